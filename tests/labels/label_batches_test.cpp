// Long runs into a PDF file: the values of many labels are asked before they are painted
// and their symbols encoded together, yet every page shows its own label.
#include "labels/core/label_layout.h"
#include "labels/core/symbols.h"
#include "labels/label_check.h"
#include "labels/label_render.h"
#include "labels/label_test.h"
#include "labels/pdf_file.h"
#include "support/qt_printers.h"

#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace labels;

namespace {

QByteArray CodeOf(int record)
{
    return "0104600000000015"
           "21"
           + QByteArray::number(record).rightJustified(13, 's');
}

// Every label its own code and number; the logo only on even labels, hidden by the
// values as the main window's values hide objects. Notes the order of the questions.
class NumberedValues : public LabelValueSource
{
public:
    explicit NumberedValues(int offset = 0) : m_offset(offset) { }
    bool Variable(LabelLayout &, int record, const QString &name, QString &value) override
    {
        asked.push_back(record);
        value = name == QLatin1String("Nm") ? QString::number(record + 1) : QString();
        return true;
    }
    Symbol DataMatrix(int record) override
    {
        asked.push_back(record);
        return EncodeDataMatrix(kFnc1First + CodeOf(record + m_offset));
    }
    QString BarCodeText(int) override { return QString(); }
    bool LogoVisible(int record) override { return record % 2 == 0; }

    std::vector<int> asked; // the record of each question, in order

private:
    int m_offset; // added to the record for the code
};

struct Written {
    bool ok = false;
    QString error;
};

Written WriteRun(const QString &path, NumberedValues &values, int last, const LabelProgress &progress = {})
{
    LabelLayout layout = BuiltInLayout(0);
    Written w;
    QPdfWriter pdf(path);
    w.ok = PrintLabels(pdf, layout, values, 0, last, &w.error, progress);
    return w;
}

} // namespace

// Labels on both sides of the batches the run asks for: each page its own symbol and its
// own logo, and the questions still come label after label.
TEST(LabelBatches, EveryPageShowsItsOwnLabel)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("run.pdf"));
    NumberedValues values;
    constexpr int kLabels = 600;
    const Written w = WriteRun(path, values, kLabels - 1);
    ASSERT_TRUE(w.ok) << w.error;
    for (size_t i = 1; i < values.asked.size(); ++i)
        ASSERT_LE(values.asked[i - 1], values.asked[i]) << "question " << i;

    const PdfFile pdf(path);
    ASSERT_EQ(pdf.Pages(), kLabels);
    for (int page : {0, 1, 254, 255, 256, 257, 510, 511, 512, 513, kLabels - 1}) {
        EXPECT_EQ(pdf.Symbol(page), label_test::Shown("]d2" + CodeOf(page))) << "page " << page;
        EXPECT_EQ(pdf.Text(page).contains(QStringLiteral("ЧЕСТНЫЙ")), page % 2 == 0) << "page " << page;
    }
}

// A report of many small pieces (a packaging run: a package label, then its items) is
// asked for across the pieces, each label with its own piece's values and layout.
TEST(LabelBatches, SmallPiecesKeepTheirOwnValues)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("run.pdf"));
    LabelLayout items = BuiltInLayout(0);
    LabelLayout packages = BuiltInLayout(0);
    NumberedValues itemValues;
    NumberedValues packageValues(100000);
    constexpr int kPieces = 40;
    constexpr int kPerPiece = 7;
    std::vector<LabelPiece> pieces;
    for (int p = 0; p < kPieces; ++p)
        pieces.push_back(p % 2 ? LabelPiece{&packages, &packageValues, p * kPerPiece, p * kPerPiece + kPerPiece - 1}
                               : LabelPiece{&items, &itemValues, p * kPerPiece, p * kPerPiece + kPerPiece - 1});
    {
        QPdfWriter pdf(path);
        QString error;
        ASSERT_TRUE(PrintLabelPieces(pdf, pieces, &error)) << error;
    }
    const PdfFile pdf(path);
    ASSERT_EQ(pdf.Pages(), kPieces * kPerPiece);
    for (int page : {0, 6, 7, 13, 252, 255, 256, 257, 259, kPieces * kPerPiece - 1}) {
        const int offset = (page / kPerPiece) % 2 ? 100000 : 0;
        EXPECT_EQ(pdf.Symbol(page), label_test::Shown("]d2" + CodeOf(page + offset))) << "page " << page;
        EXPECT_EQ(pdf.Text(page).contains(QStringLiteral("ЧЕСТНЫЙ")), page % 2 == 0) << "page " << page;
    }
}

// A run stopped by its progress finishes the page begun and paints no label after it.
TEST(LabelBatches, StoppedRunEndsAtTheLabelItStoppedAt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("run.pdf"));
    NumberedValues values;
    std::vector<int> heard;
    const Written w = WriteRun(path, values, 399, [&](int record) {
        heard.push_back(record);
        return record < 300;
    });
    ASSERT_TRUE(w.ok) << w.error;
    ASSERT_EQ(heard.size(), 301u);
    EXPECT_EQ(heard.back(), 300);
    const PdfFile pdf(path);
    ASSERT_EQ(pdf.Pages(), 301);
    EXPECT_EQ(pdf.Symbol(299), label_test::Shown("]d2" + CodeOf(299)));
}

// The check before a run finds refused symbols on both sides of the batches it encodes
// together, names each record once, and hears of every record in order.
TEST(LabelBatches, CheckFindsEveryRefusedRecord)
{
    constexpr int kRecords = 2500;
    const std::vector<int> refused = {0, 1023, 1024, 2047, 2048, kRecords - 1};
    std::vector<int> records;
    for (int r = 0; r < kRecords; ++r)
        records.push_back(r);
    std::vector<int> heard;
    const SymbolFaults faults = FindSymbolFaults(
        records,
        [&](int record) {
            const bool bad = std::find(refused.begin(), refused.end(), record) != refused.end();
            // A label of two symbols: the second one refused, or both good.
            return QByteArrayList{kFnc1First + CodeOf(record),
                                  bad ? kFnc1First + CodeOf(record) + "\xC0" : kFnc1First + CodeOf(record + 1)};
        },
        [&](int record) {
            heard.push_back(record);
            return true;
        });
    EXPECT_EQ(faults.records, refused);
    EXPECT_EQ(faults.text, kFnc1First + CodeOf(0) + "\xC0");
    EXPECT_FALSE(faults.reason.isEmpty());
    EXPECT_EQ(heard, records);
}
