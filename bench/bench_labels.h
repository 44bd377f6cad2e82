#pragma once
// The labels benchmark's codes and the values the main window gives layout 0 for them,
// shared by the benchmarks that write and read its PDF.
#include "labels/core/label_layout.h"
#include "labels/core/symbols.h"

#include <QString>

#include <vector>

// `count` codes of one GTIN with serials 0, 1, ... and the same tail of 54 characters.
inline std::vector<QString> BenchLabelCodes(int count)
{
    const QString tail = QStringLiteral("\x1d"
                                        "91EE06"
                                        "\x1d"
                                        "92dGVzdGRhdGFkR1ZrZXN0ZGF0YWRHVnpkR1JoZEdFPQ==");
    std::vector<QString> codes;
    codes.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        codes.push_back(QStringLiteral("0104600000000015"
                                       "21")
                        + QStringLiteral("abcd%1").arg(i, 9, 10, QLatin1Char('0')) + tail);
    return codes;
}

// What the main window answers for layout 0 of a table row: the code's parts, the
// row number, the symbol of FNC1 + code + tail.
class BenchValues : public labels::LabelValueSource
{
public:
    explicit BenchValues(const std::vector<QString> &codes) : m_codes(codes) { }
    bool Variable(labels::LabelLayout &, int record, const QString &name, QString &value) override
    {
        const QString &code = m_codes[size_t(record)];
        if (name == QLatin1String("GTIN"))
            value = code.mid(2, 14);
        else if (name == QLatin1String("KM"))
            value = code.mid(18, 13);
        else if (name == QLatin1String("Nm"))
            value = QString::number(record + 1);
        else if (name == QLatin1String("Vid"))
            value = QStringLiteral("Витамин C");
        else
            value.clear();
        return true;
    }
    labels::Symbol DataMatrix(int record) override
    {
        return labels::EncodeDataMatrix(labels::kFnc1First + m_codes[size_t(record)].toLatin1());
    }
    QString BarCodeText(int) override { return QString(); }
    bool LogoVisible(int) override { return true; }

private:
    const std::vector<QString> &m_codes;
};
