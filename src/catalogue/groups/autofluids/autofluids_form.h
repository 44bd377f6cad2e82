#pragma once
#include "catalogue/card_form.h"

// The automotive-fluids group's card form ("МОТОРНЫЕ МАСЛА"). Its TN VED code decides the
// group, and the group the OKPD2 codes, categories, kinds and purposes offered and whether the
// grade of an oil or the class of a brake fluid or antifreeze is described.
class TNC_autofluids_frm : public CardForm
{
    Q_OBJECT
public:
    explicit TNC_autofluids_frm(PageContext *context = nullptr, QWidget *parent = nullptr);

    // The engine's show; the lists start again from the oils, with the package's defaults.
    void FormShow() override;
    // The lists of a group: OKPD2 (none chosen), purposes and their default, the kind's default
    // and the grade's or the class's box. Any other group empties the lists and leaves the rest.
    void FillOkpdList(int group);
    // A code chosen: its group's lists.
    void edTNVEDSelect();
    // A group handed over (the reference's pick): the seven codes stay, the group's lists follow.
    void ApplyTnvedGroup(int heading) override;
    // The engine's clearing; the code box keeps its seven codes, none chosen.
    void ClearCardPanel() override;

protected:
    // A sheet of an older workbook names the grades with "?" for their subscripts.
    void CardSheetOpened(StringTable &table) override;

private:
    void FollowCode();
};
