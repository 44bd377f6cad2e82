#pragma once
#include "catalogue/card_form.h"

class QCheckBox;
class QToolButton;

// The perfumery group's card form ("ДУХИ И ТУАЛЕТНАЯ ВОДА").
class TNC_perfum_frm : public CardForm
{
    Q_OBJECT
public:
    explicit TNC_perfum_frm(PageContext *context = nullptr, QWidget *parent = nullptr);

    // The engine's show; an empty table lists own cards again, the name is rebuilt, and the first
    // show offers the brands to the main window's label line.
    void FormShow() override;
    // The engine's check; a card added to the table is refused when a row has its name.
    bool CheckCard() override;
    // The perfume type chooses the code: "ДУХИ" the perfume's, any other the toilet water's.
    void cbTipTNVedChange();
    // A row loaded into the editor: a gender, type or code that no entry holds is named, and
    // the row's own code stands after the type chose one.
    void RowLoaded();
    // An opened card sheet is as wide as the card table.
    void CardSheetOpened(StringTable &table) override;
    // A permit date that doesn't read stops the table's feed before anything goes.
    bool UnreadableDatesRefused() const override;
    // The table's own check: the count, the kinds and the GTINs, then backslashes to "/" only.
    nk::SendCheck CheckPreparedRows(StringTable &table) override;
    // The missing GTINs asked for in one call; a catalogue that hands out none is told and the
    // table goes without them, a reply that doesn't read is told and nothing goes.
    bool FillMissingGtins() override;
    // The total is emptied first, and the question is asked in "TK" even over an empty table.
    bool AskBeforeListing() override;

    // "Стандартные настройки" of this form: the pickers and the key reset without a question; with a
    // participant the stored range and key are emptied and the tab closes, without one the tab stays.
    void StandardSettingsClick();

    // The list shown: "РЕКВИЗИТЫ" stays hidden, the form has none.
    void OwnCardsListed() override;
    // The settings tab's boxes the rework's names follow (ticked, not stored).
    QCheckBox *cbBrand = nullptr;
    QCheckBox *cbVolume = nullptr;
    // The catalogue's import template filled with the table's perfume cards, beside the program.
    void sbXlsClick();
    // The template's button shows while the table holds cards being prepared.
    void ShowTemplateButton();
    QWidget *pXlsx = nullptr;
    QToolButton *sbXls = nullptr;

private:
    bool m_brandsOffered = false;
};
