// The main window's part of label printing: the layouts it holds, the DataMatrix
// preview, the saved symbol bitmap and the [Sticker] label options.
#include "app/markirovka.h"

#include "core/settings_keys.h"
#include "labels/label_check.h"
#include "labels/label_print_page.h"
#include "labels/label_render.h"
#include "platform/dialogs.h"
#include "platform/ini_file.h"
#include "widgets/busy.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace {

const QString kSticker = QStringLiteral("Sticker");
// Side of the bitmap the symbol is saved as.
constexpr int kSavedSymbolSide = 720;

QString Flag(const QCheckBox *box)
{
    return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

labels::LabelLayout &TMarkirovka::Layout(int index)
{
    if (m_layouts.empty()) {
        for (int i = 0; i < labels::kBuiltInLayoutCount; ++i)
            m_layouts.push_back(labels::BuiltInLayout(i));
    }
    if (index < 0 || index >= int(m_layouts.size()))
        index = 0;
    return m_layouts[size_t(index)];
}

labels::LabelLayout &TMarkirovka::UserLayout()
{
    return Layout(labels::kUserLayoutIndex);
}

void TMarkirovka::DrawDataMatrix(const QByteArray &text, int row)
{
    tsPrint->imgBarcode->clear();
    m_dataMatrix = labels::Symbol();
    if (text.isEmpty())
        return;
    labels::Symbol symbol = labels::EncodeDataMatrix(text);
    // The table holds more than marking codes (notes, a search's rows): ASCII that is no
    // GS1 data is shown as it stands, without FNC1. Labels are never made of it.
    const QByteArray data = text.mid(1);
    if (!symbol.error.isEmpty() && text.startsWith(labels::kFnc1First)
        && std::all_of(data.begin(), data.end(), [](char c) { return uchar(c) < 128; }))
        symbol = labels::EncodeDataMatrix(data);
    if (!symbol.error.isEmpty()) {
        labels::LogSymbolFault(symbol.error, row);
        CurrentDialogs().ShowMessage(labels::SymbolFaultText(text, row));
        return;
    }
    m_dataMatrix = std::move(symbol);
    QImage picture(tsPrint->imgBarcode->size(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing, false);
        labels::PaintSymbol(painter, m_dataMatrix, QRectF(QPointF(0, 0), QSizeF(picture.size())), true,
                            Qt::AlignCenter);
    }
    tsPrint->imgBarcode->setPixmap(QPixmap::fromImage(picture));
}

void TMarkirovka::SpeedButton5Click()
{
    if (HourglassShown())
        return;
    const QString name = CurrentDialogs().SaveFile(QStringLiteral("Сохранить Data Matrix как рисунок"), QString(),
                                                   QStringLiteral("Картинка в формате bmp (*.bmp)|*.bmp"), QString());
    if (name.isEmpty())
        return;
    // The whole symbol, scaled into the bitmap at whole pixels per module.
    QImage bitmap = labels::MatrixImage(m_dataMatrix, kSavedSymbolSide);
    if (bitmap.isNull()) {
        bitmap = QImage(kSavedSymbolSide, kSavedSymbolSide, QImage::Format_RGB32);
        bitmap.fill(Qt::white);
    }
    const QString file = name + QStringLiteral(".bmp");
    if (!bitmap.save(file, "BMP"))
        CurrentDialogs().ShowMessage(QStringLiteral("Не удалось сохранить файл ") + file);
}

void TMarkirovka::SaveStickerSettings()
{
    TIniFile ini(SettingsFileName());
    ini.WriteString(kSticker, QStringLiteral("Printer"), tsPrint->cbPrint->currentText());
    ini.WriteString(kSticker, QStringLiteral("TipLabel"), QString::number(tsPrint->cbRazm->currentIndex()));
    WriteSetting(ini, keys::Purpose(ProductGroup), tsPrint->cbGender->currentText());
    WriteSetting(ini, keys::Manufacture(ProductGroup), tsPrint->cbProduction->currentText());
    ini.WriteString(kSticker, QStringLiteral("Ds3") + ProductGroup, tsPrint->edDS3->text());
    ini.WriteString(kSticker, QStringLiteral("Ds4") + ProductGroup, tsPrint->edDS4->text());
    ini.WriteString(kSticker, QStringLiteral("PrintCZ"), Flag(tsPrint->cbCZ));
    ini.WriteString(kSticker, QStringLiteral("PrintNom"), Flag(tsPrint->cbNom));
    ini.WriteString(kSticker, QStringLiteral("Preview"), Flag(tsPrint->cbView));
}
