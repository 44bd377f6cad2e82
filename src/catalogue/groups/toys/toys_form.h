#pragma once
#include "catalogue/card_form.h"

// The toys group's card form ("ИГРЫ И ИГРУШКИ ДЛЯ ДЕТЕЙ"). The ten-digit TN VED code decides the
// categories, the drive type and the OKPD2 entries; the category the kinds and materials; a mixed
// material asks for the composition.
class TNC_toys_frm : public CardForm
{
    Q_OBJECT
public:
    explicit TNC_toys_frm(PageContext *context = nullptr, QWidget *parent = nullptr);

    // The engine's first show, then the OKPD2 entry every first show offers.
    void FormShow() override;
    // The engine's group change, then (but for a set) the code's own lists.
    void cbTnved_GChange() override;
    // A row's code brings its lists before its cells choose from them.
    void RowLoaded(int row) override;

    // The ten-digit code changed: its categories, drive type and OKPD2 entries, then the kinds and
    // materials of its first category.
    void edTNVEDChange();
    // The kinds and materials of a category into the form's lists; another name leaves both empty.
    void FillKindList(const QString &category);
    void FillOkpdList();
    // The composition row follows a mixed material, then the name.
    void acbMaterialChange();
    // "МОЖНО НЕ УКАЗЫВАТЬ" beside the service life unless the usage is "СРОК СЛУЖБЫ".
    void cbCharakterChange();
    // A permit number left: the attach box follows whether any of the three holds text.
    void edDSExit();

    QStringList ToysMaterialList;
    QStringList ToysOkpdList;

private:
    bool m_firstShowDone = false;
};
