#pragma once
#include "catalogue/card_form.h"

class QGroupBox;

// The medical-device group's card form ("МЕДИЦИНСКИЕ ИЗДЕЛИЯ"). The category decides the
// panels, the kinds, the sizes and the codes of the kind of goods; the two glove and plastics
// groups narrow their categories by the ten-digit code; a set shows group 9619 and keeps its code; the
// certificate's models come from the public register of medical devices.
class TNC_wheelchairs_frm : public CardForm
{
    Q_OBJECT
public:
    explicit TNC_wheelchairs_frm(PageContext *context = nullptr, QWidget *parent = nullptr);

    // The engine's group setup, then its first category applied.
    void ApplyTnvedGroup(int heading) override;
    // The engine's group change, then (but for a set) the kinds of the category, the first chosen.
    void cbTnved_GChange() override;
    // The engine's kind switch; "Набор" shows the sets' group 9619 without applying it.
    void cbTovarGtinSelect() override;
    // A row's category (among its code's), with its panels, marks and lists, then the size and the
    // code of the kind of goods chosen from the lists the category gives.
    void RowLoaded(int row) override;

    // The category's panels, marks, sizes and codes of the kind of goods (the kinds follow it
    // through the engine).
    void FillKindList(const QString &category);
    void FillSizeList(const QString &key);
    // A ten-digit code chosen: for groups 3926 and 4015 its own categories.
    void edTNVEDChange();
    // A category chosen: its panels and kinds, the first kind chosen.
    void cbKategoriyaChange();

    // The register look-up and the choice of a model.
    void SpeedButton2Click();
    void sgModelZdravDblClick();

    QGroupBox *pBigRek = nullptr; // "Выбор модели из регистрационного удостоверения"
    StringGrid *sgModelZdrav = nullptr;

private:
    void RefillKinds();
    // The categories of a ten-digit code of groups 3926 and 4015; false for another code.
    bool NarrowCategories(const QString &code);
    int ColumnOfCode() const;
    bool m_groupChanging = false;
};
