#pragma once
#include "codes/codes_test.h"
#include "connection/suz_form.h"
#include "core/shared_state.h"
#include "fake/cis_history_fake.h"
#include "fake/true_api_docs_fake.h"
#include "info/info_km.h"
#include "platform/ini_file.h"
#include "platform/program_dir.h"
#include "platform/secret_store.h"

#include <QAction>
#include <QColor>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

// Results give their text as UTF-8.
#ifndef ZX_USE_UTF8
#define ZX_USE_UTF8
#endif
#include <ZXing/ReadBarcode.h>

#include <functional>

// A code of a product with GTIN 04601234567893 (EAN-13 4601234567893); its serial holds
// characters special to JSON and to a query string.
inline const QString kCode = QStringLiteral("0104601234567893215Ab\"c%+efgh1");
inline const QString kEan = QStringLiteral("4601234567893");

// One line of the report box as the user sees it.
struct ReportLine {
    QString text;
    QColor colour;
    double size = 0;
    bool operator==(const ReportLine &o) const { return text == o.text && colour == o.colour; }
};

inline std::ostream &operator<<(std::ostream &os, const ReportLine &l)
{
    return os << '[' << l.colour.name().toStdString() << "] \"" << l.text.toStdString() << '"';
}

// Runs `act` once the window has shown, from its own event loop.
struct ShowWatch : QObject {
    ShowWatch(QWidget *w, std::function<void()> act) : window(w), act(std::move(act))
    {
        window->installEventFilter(this);
    }
    ~ShowWatch() override { window->removeEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == window && event->type() == QEvent::Show && !seen) {
            seen = true;
            QTimer::singleShot(0, this, [this] { act(); });
        }
        return false;
    }
    QWidget *window;
    std::function<void()> act;
    bool seen = false;
};

// The program with codes in its table, a valid token (the pop-up item "Проверить в ГИС
// МТ" shows) and the True API pointed at the fake.
class InfoTest : public CodesTest
{
protected:
    void SetUp() override
    {
        CodesTest::SetUp();
        if (HasFatalFailure())
            return;
        WriteSettings(TrueApiDocsFake::HostSettings(fake, TempProgramHome::Path())
                      + QStringLiteral("[CRPT]\nTokenDate=")
                      + PinnedNow().addSecs(5 * 3600).toString(QStringLiteral("dd.MM.yyyy hh:mm:00")) + "\n");
        StoreSecret(QStringLiteral("TokenCRPT"), QStringLiteral("tok-1"));
        FillCodes({QStringLiteral("0104601234567893210000000000001"), kCode + QChar(0x1D) + QStringLiteral("93abcd")});
        // The user comes back to the main window: the stored token is taken up.
        m->FormActivate();
        ASSERT_EQ(CurrentToken, QStringLiteral("tok-1"));
        ASSERT_TRUE(m->N9->isVisible());
        ASSERT_TRUE(m->N9->isEnabled());
        ZakazGridMode = QStringLiteral("GTIN");
    }
    void TearDown() override
    {
        CodesTest::TearDown();
        CurrentToken.clear();
        ZakazGridMode.clear();
    }

    // Selects the row and picks "Проверить в ГИС МТ" from the table's pop-up menu; runs
    // `inside` while the code-information window is shown, then closes it unless
    // `inside` did. False when the window did not open.
    bool CheckRow(int row, const std::function<void()> &inside = {})
    {
        Grid()->SetRow(row);
        ShowWatch watch(InfoKM, [&] {
            if (inside)
                inside();
            if (InfoKM->isVisible())
                InfoKM->SpeedButton2->click();
        });
        m->N9->trigger();
        return watch.seen;
    }

    // The report as it stands, line by line with colours and sizes.
    static QList<ReportLine> Report()
    {
        QList<ReportLine> lines;
        const QTextDocument *doc = InfoKM->reKod->document();
        if (doc->isEmpty())
            return lines;
        for (QTextBlock b = doc->begin(); b != doc->end(); b = b.next()) {
            const QTextBlock::iterator it = b.begin();
            const QTextCharFormat format = it.atEnd() ? b.charFormat() : it.fragment().charFormat();
            lines << ReportLine{b.text(), format.foreground().color(), format.fontPointSize()};
        }
        return lines;
    }
    // The report read while the window is shown.
    QList<ReportLine> ReportOfRow(int row)
    {
        QList<ReportLine> lines;
        EXPECT_TRUE(CheckRow(row, [&] { lines = Report(); }));
        return lines;
    }

    FakeService fake;
};

// A picture cut to its symbol, with the white quiet zone it has no room for.
inline QImage WithQuietZone(const QImage &image, int border = 16)
{
    QImage out(image.width() + 2 * border, image.height() + 2 * border, QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter painter(&out);
    painter.drawImage(border, border, image);
    return out;
}

// The symbols zxing-cpp finds in an image, as "format:text".
inline QStringList DecodedSymbols(const QImage &image)
{
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    ZXing::DecodeHints hints;
    hints.setTryHarder(true);
    QStringList found;
    for (const ZXing::Result &r :
         ZXing::ReadBarcodes(ZXing::ImageView(gray.constBits(), gray.width(), gray.height(), ZXing::ImageFormat::Lum,
                                              int(gray.bytesPerLine())),
                             hints))
        found << QString::fromLatin1(ZXing::ToString(r.format())) + QLatin1Char(':') + QString::fromStdString(r.text());
    return found;
}
