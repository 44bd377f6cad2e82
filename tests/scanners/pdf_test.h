#pragma once
// What the PDF and EPS import tests share: marking codes with their tails, PDF pages of
// their symbols, and files read back whole.
#include "labels/core/symbols.h"

#include <QByteArray>
#include <QChar>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace pdf_test {

inline const QString GS = QString(QChar(0x1D));

// A code of the test GTIN with its tail of 54 characters; `n` makes the serial.
inline QString CodeLine(int n)
{
    return QStringLiteral("0104600000000015") + QStringLiteral("21")
           + QStringLiteral("abcdEFGHij%1").arg(n, 3, 10, QLatin1Char('0')) + GS + QStringLiteral("91EE06") + GS
           + QStringLiteral("92") + QStringLiteral("dGVzdGRhdGFkR1ZrZXN0ZGF0YWRHVnpkR1JoZEdFPQ==");
}

inline QByteArray FileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A symbol of a test page made unreadable: its data turned to a checkerboard (the finder
// and timing kept, so it still looks like a symbol), or covered by a black square.
enum class Spoil { Data, Covered };

// A page of `count` GS1 DataMatrix symbols of `mm` millimetres in rows of `across`,
// `gap` millimetres apart, from the top left corner 10 mm in.
struct SymbolPage {
    int count;
    double mm;
    double gap;
    int across;
    std::map<int, Spoil> spoiled = {};
};

// An A4 PDF of the pages, the symbols made with zint for CodeLine(1), CodeLine(2), ...;
// the codes of the symbols left readable, in order.
inline QStringList SymbolsPdf(const QString &path, const std::vector<SymbolPage> &pages)
{
    QStringList readable;
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p(&writer);
    p.scale(writer.resolution() / 25.4, writer.resolution() / 25.4);
    int n = 0;
    for (size_t page = 0; page < pages.size(); ++page) {
        if (page > 0)
            writer.newPage();
        const SymbolPage &sp = pages[page];
        for (int i = 0; i < sp.count; ++i) {
            const QString code = CodeLine(++n);
            const labels::Symbol s = labels::EncodeDataMatrix(labels::kFnc1First + code.toLatin1());
            const QRectF at(10 + (i % sp.across) * (sp.mm + sp.gap), 10 + (i / sp.across) * (sp.mm + sp.gap), sp.mm,
                            sp.mm);
            labels::PaintSymbol(p, s, at);
            const auto spoil = sp.spoiled.find(i);
            if (spoil == sp.spoiled.end()) {
                readable << code;
            } else if (spoil->second == Spoil::Covered) {
                p.fillRect(at, Qt::black);
            } else {
                const double module = sp.mm / s.columns;
                for (int r = 2; r < s.rows - 2; ++r)
                    for (int c = 2; c < s.columns - 2; ++c)
                        p.fillRect(QRectF(at.x() + c * module, at.y() + r * module, module, module),
                                   (r + c) % 2 ? Qt::black : Qt::white);
            }
        }
    }
    return readable;
}

} // namespace pdf_test
