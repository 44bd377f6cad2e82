#pragma once
#include "catalogue/card_form.h"

// The antiseptic group's card form ("АНТИСЕПТИКИ"). Its TN VED code decides the heading, and
// the heading the kinds, the category and whether the filling shows.
class TNC_antiseptic_frm : public CardForm
{
    Q_OBJECT
public:
    explicit TNC_antiseptic_frm(PageContext *context = nullptr, QWidget *parent = nullptr);

    // The engine's show; the purpose and (but for a card made like a product) the brand start
    // anew, and the code's kinds are offered again unless the editor holds such a card.
    void FormShow() override;
    // The engine's activation; the end of the list's range is read from the settings.
    void FormActivate() override;
    // The code box always offers both codes; the heading sets up its kinds and category.
    void ApplyTnvedGroup(int heading) override;
    // The head of the name (the kind, the purpose or both), then the engine's pieces.
    void UpdateMemo() override;
    // Without alcohol the other active substance is needed, after the engine's steps before
    // the GTIN.
    bool CheckCard() override;
    // The engine's clearing; the code box keeps both codes, none chosen.
    void ClearCardPanel() override;
    // The engine's new card from the public card of the GTIN, marked so the next show keeps its code.
    bool NewTechKart(const QString &gtin) override;

    // The code's choice as the show runs it: its heading's kinds, the first of them chosen, its
    // category, the name.
    void edTNVEDSelect();
    // The alcohol's kind and share, or the other substance.
    void cbSpirtClick();
    // "Заполнить" asks before a chosen country goes only when more than one card would take it.
    bool AskCountryForEveryRow() const override;
    // A row loaded into the editor: a card kind none of the form's (loaded as a technical card)
    // and a code no entry begins with are named, the code's list dropped down.
    void RowLoaded();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The stored end of the list's range into its picker (the form never writes it).
    void ReadStopDate();
    // The hidden group, the kinds, the category and the filling follow the code.
    void FollowCode();
    void FillHeading(int heading);
    // The engine's check steps before the GTIN's.
    nk::CardDescriptor m_beforeGtin;
};
