#pragma once
#include "labels/label_render.h"

#include <memory>

class StringTable;

namespace labels {

class LabelPrinting;

// The main window's answers to a layout (its value handler): the label of record r
// reads row 0 of the hidden grid sgKodData in single-label mode, else row r of
// the code table sgKod. `layoutIndex` is the index of the layout list, 0 .. 8;
// kUserLayoutIndex (6) is the user-template report, which answers every variable.
//
//   layouts 0, 1, 4, 5: GTIN KM Pr3 Nm Vid Prz INN User Ost
//   layouts 2, 3:       GTIN KM Nm Vid Prz INN User Ost (KM cut to 13 characters on 3)
//   user template:      the above (KM cut to 13), Pr<n> (column n + 2), Ds3 Ds4 SSCC GTINW KMW KW
//   layout 7:           Nm (always empty); layout 8: Vid
//
// On layouts 0, 1 and 4 a Pr3 answered from a table of 6 or more columns hides
// the layout's Memo3 and Memo5 for good (the layout object is changed).
//
// Bar-code mode 2 counts from the EAN-13 of edEan13 as it is when the values are made:
// record r shows that number counted up r times, however often a label is painted.
class MainLabelValues : public LabelValueSource
{
public:
    MainLabelValues(LabelPrinting &printing, int layoutIndex);
    // The values of a batch of the packaging run, as the user-template report answers
    // them: record r is row r of `rows` (the label data of the batch), the bar-code mode
    // and the first EAN-13 of mode 2 are those of the batch when it was prepared; the
    // DataMatrix holds the tail whatever cbTail says.
    MainLabelValues(LabelPrinting &printing, StringTable rows, int barcodeMode, const QString &eanStart);
    ~MainLabelValues() override;

    bool Variable(LabelLayout &layout, int record, const QString &name, QString &value) override;
    // Encodes DataMatrixText; a refused text leaves the picture empty (the runs check
    // every label before painting one).
    Symbol DataMatrix(int record) override;
    QString BarCodeText(int record) override;
    bool LogoVisible(int record) override;

    // The bytes of the label's DataMatrix (0xE8 + code + tail unless cbTail is ticked;
    // "00" + SSCC without FNC1 on layouts 7 and 8; 0xE8 + "00" + SSCC in bar-code mode 4
    // of the user template, the SSCC label).
    QByteArray DataMatrixText(int record) const;
    // Whether the bar code counts up per label (mode 2 on layouts 5 and 6), from EanStart().
    bool CountsEan() const;
    const QString &EanStart() const { return m_eanStart; }

private:
    // The table and row the label's values come from.
    const StringTable &Grid() const;
    // The bar-code mode the labels are made in.
    int Mode() const;
    int Row(int record) const;
    QString Cell(int col, int record) const;
    // Column 1 of sgKodData at the record (the SSCC of the packaging run).
    QString DataCell(int record) const;

    LabelPrinting &m_printing;
    int m_layout;
    QString m_eanStart;
    // The batch of the packaging run; null: the window's grids.
    std::unique_ptr<StringTable> m_rows;
    int m_mode = -1;
};

} // namespace labels
