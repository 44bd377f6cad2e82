#include "labels/label_values.h"

#include "codes/code_table.h"
#include "core/shared_state.h"
#include "core/string_table.h"
#include "labels/core/ean13.h"
#include "labels/label_printing.h"
#include "pages/page_context.h"
#include "platform/cp1251.h"
#include "widgets/string_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace labels {
namespace {

enum Handler { Standard, Short, User, Only15, Only20 };

Handler HandlerOf(int layout)
{
    switch (layout) {
    case 2:
    case 3: return Short;
    case kUserLayoutIndex: return User;
    case 7: return Only15;
    case 8: return Only20;
    default: return Standard;
    }
}

QString WithSsccPrefix(const QString &value)
{
    return value.size() == 18 ? QStringLiteral("00") + value : value;
}

} // namespace

MainLabelValues::MainLabelValues(LabelPrinting &printing, int layoutIndex)
    : m_printing(printing),
      m_layout(layoutIndex),
      m_eanStart(printing.CountedEan13())
{
}

MainLabelValues::MainLabelValues(LabelPrinting &printing, StringTable rows, int barcodeMode, const QString &eanStart)
    : m_printing(printing),
      m_layout(kUserLayoutIndex),
      m_eanStart(eanStart),
      m_rows(std::make_unique<StringTable>(std::move(rows))),
      m_mode(barcodeMode)
{
}

MainLabelValues::~MainLabelValues() = default;

const StringTable &MainLabelValues::Grid() const
{
    if (m_rows)
        return *m_rows;
    return SingleLabelMode ? m_printing.LabelData()->Table() : m_printing.Context().Codes().Grid()->Table();
}

int MainLabelValues::Row(int record) const
{
    return SingleLabelMode && !m_rows ? 0 : record;
}

int MainLabelValues::Mode() const
{
    return m_rows ? m_mode : BarcodeMode;
}

QString MainLabelValues::Cell(int col, int record) const
{
    const StringTable &grid = Grid();
    const int row = Row(record);
    // A cell that isn't there reads empty.
    if (col < 0 || row < 0 || col >= grid.ColCount() || row >= grid.RowCount())
        return QString();
    return grid.Cells(col, row);
}

QString MainLabelValues::DataCell(int record) const
{
    const StringTable &data = m_rows ? *m_rows : m_printing.LabelData()->Table();
    if (record < 0 || record >= data.RowCount() || data.ColCount() < 2)
        return QString();
    return data.Cells(1, record);
}

bool MainLabelValues::Variable(LabelLayout &layout, int record, const QString &name, QString &value)
{
    const Handler handler = HandlerOf(m_layout);
    const QString code = Cell(1, record);
    if (handler == Only15) {
        if (name != QLatin1String("Nm"))
            return false;
        value.clear();
        return true;
    }
    if (handler == Only20) {
        if (name != QLatin1String("Vid"))
            return false;
        value = m_printing.Texts().gender;
        return true;
    }

    if (name == QLatin1String("GTIN")) {
        value = code.mid(2, 14);
    } else if (name == QLatin1String("KM")) {
        value = (m_layout == 3 || handler == User) ? code.mid(18, 13) : code.mid(18);
    } else if (name == QLatin1String("Nm")) {
        value = m_printing.Texts().numbered ? Cell(0, record) : QString();
    } else if (name == QLatin1String("Vid")) {
        value = m_printing.Texts().gender;
    } else if (name == QLatin1String("Prz")) {
        value = m_printing.Texts().production;
    } else if (name == QLatin1String("INN")) {
        value = m_printing.Context().Inn();
    } else if (name == QLatin1String("User")) {
        value = m_printing.Context().ParticipantName();
    } else if (name == QLatin1String("Ost")) {
        value.clear();
    } else if (name == QLatin1String("Pr3") && handler == Standard) {
        const bool wide = Grid().ColCount() >= 6;
        value = wide ? Cell(5, record) : QString();
        // The extra column takes the place of the two free lines, until restart.
        if (wide && (m_layout == 0 || m_layout == 1 || m_layout == 4)) {
            for (const char *hidden : {"Memo3", "Memo5"}) {
                if (LabelObject *o = layout.Find(QString::fromLatin1(hidden))) {
                    o->visible = false;
                    o->printable = false;
                }
            }
        }
    } else if (handler != User) {
        return false;
    } else if (m_rows && (name == QLatin1String("Ds3") || name == QLatin1String("Ds4"))) {
        // The packaging run's report has no extra label fields.
        return false;
    } else if (name == QLatin1String("Ds3")) {
        value = m_printing.Texts().ds3;
    } else if (name == QLatin1String("Ds4")) {
        value = m_printing.Texts().ds4;
    } else if (name == QLatin1String("SSCC")) {
        const QString sscc = DataCell(record);
        value = sscc.size() == 20 ? sscc.mid(2) : sscc;
    } else if (name == QLatin1String("GTINW")) {
        value = code.mid(2, 14) + code.mid(18, 2);
    } else if (name == QLatin1String("KMW")) {
        value = code.mid(20, 9);
    } else if (name == QLatin1String("KW")) {
        value = code.mid(29, 2);
    } else if (name.startsWith(QLatin1String("Pr")) && name != QLatin1String("Prz")) {
        bool ok = false;
        int n = name.mid(2).toInt(&ok);
        if (!ok)
            n = 0;
        value = Grid().ColCount() >= n + 2 ? Cell(n + 2, record) : QString();
    } else {
        return false;
    }
    return true;
}

QByteArray MainLabelValues::DataMatrixText(int record) const
{
    const QByteArray code = ToCp1251(Cell(1, record));
    const QByteArray tail = ToCp1251(Cell(2, record));
    // The SSCC label: a GS1 DataMatrix of the SSCC with its AI, as a GS1 scanner reads (00).
    if (HandlerOf(m_layout) == User && Mode() == 4)
        return kFnc1First + ToCp1251(WithSsccPrefix(DataCell(record)));
    if (m_rows)
        return kFnc1First + code + tail;
    if (m_layout == 7 || m_layout == 8) {
        if (code.size() == 18 || code.size() == 20)
            return code.size() == 18 ? "00" + code : code;
        return kFnc1First + code + tail;
    }
    return kFnc1First + code + (m_printing.Texts().withoutTail ? QByteArray() : tail);
}

Symbol MainLabelValues::DataMatrix(int record)
{
    return EncodeDataMatrix(DataMatrixText(record));
}

bool MainLabelValues::CountsEan() const
{
    return Mode() == 2 && (m_layout == 5 || m_layout == kUserLayoutIndex);
}

QString MainLabelValues::BarCodeText(int record)
{
    const QString code = Cell(1, record);
    if (m_layout != 5 && m_layout != kUserLayoutIndex)
        return code.mid(3, 13);
    switch (Mode()) {
    case 1: return m_printing.CountedEan13();
    case 2: return CountedEan13(m_eanStart, record);
    case 3: return Cell(m_printing.EanColumn, record);
    case 4:
        if (m_layout == kUserLayoutIndex) {
            const QString sscc = DataCell(record);
            if (sscc.size() == 18)
                return QStringLiteral("00") + sscc;
            return sscc.size() == 20 ? sscc : QStringLiteral("0");
        }
        return code.mid(3, 13);
    default: return code.mid(3, 13);
    }
}

bool MainLabelValues::LogoVisible(int)
{
    return m_printing.Texts().logo;
}

} // namespace labels
