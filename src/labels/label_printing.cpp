// The label printing the print page shares: the layouts it holds, the DataMatrix
// preview, the saved symbol bitmap and the [Sticker] label options.
#include "labels/label_printing.h"

#include "core/settings_keys.h"
#include "core/shared_state.h"
#include "labels/label_check.h"
#include "labels/label_pdf.h"
#include "labels/label_print_page.h"
#include "labels/label_render.h"
#include "pages/page_context.h"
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

// Side of the bitmap the symbol is saved as.
constexpr int kSavedSymbolSide = 720;

QString Flag(const QCheckBox *box)
{
    return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

namespace labels {

LabelPrinting::LabelPrinting(PageContext &ctx, LabelPrintPage &page) : m_ctx(ctx), m_page(page)
{
    // The PDF export settings belong to the main window: a new one starts from the defaults.
    ResetPdfExportInfo();
}

LabelLayout &LabelPrinting::Layout(int index)
{
    if (m_layouts.empty()) {
        for (int i = 0; i < labels::kBuiltInLayoutCount; ++i)
            m_layouts.push_back(labels::BuiltInLayout(i));
    }
    if (index < 0 || index >= int(m_layouts.size()))
        index = 0;
    return m_layouts[size_t(index)];
}

LabelLayout &LabelPrinting::UserLayout()
{
    return Layout(kUserLayoutIndex);
}

void LabelPrinting::DrawDataMatrix(const QByteArray &text, int row)
{
    m_page.imgBarcode->clear();
    m_dataMatrix = Symbol();
    if (text.isEmpty())
        return;
    Symbol symbol = EncodeDataMatrix(text);
    // The table holds more than marking codes (notes, a search's rows): ASCII that is no
    // GS1 data is shown as it stands, without FNC1. Labels are never made of it.
    const QByteArray data = text.mid(1);
    if (!symbol.error.isEmpty() && text.startsWith(kFnc1First)
        && std::all_of(data.begin(), data.end(), [](char c) { return uchar(c) < 128; }))
        symbol = EncodeDataMatrix(data);
    if (!symbol.error.isEmpty()) {
        LogSymbolFault(symbol.error, row);
        CurrentDialogs().ShowMessage(SymbolFaultText(text, row));
        return;
    }
    m_dataMatrix = std::move(symbol);
    QImage picture(m_page.imgBarcode->size(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing, false);
        PaintSymbol(painter, m_dataMatrix, QRectF(QPointF(0, 0), QSizeF(picture.size())), true, Qt::AlignCenter);
    }
    m_page.imgBarcode->setPixmap(QPixmap::fromImage(picture));
}

void LabelPrinting::SaveStickerSettings()
{
    TIniFile ini(SettingsFileName());
    WriteSetting(ini, keys::LabelPrinter, m_page.cbPrint->currentText());
    WriteSetting(ini, keys::LabelSize, QString::number(m_page.cbRazm->currentIndex()));
    WriteSetting(ini, keys::Purpose(ProductGroup), m_page.cbGender->currentText());
    WriteSetting(ini, keys::Manufacture(ProductGroup), m_page.cbProduction->currentText());
    WriteSetting(ini, keys::Ds3(ProductGroup), m_page.edDS3->text());
    WriteSetting(ini, keys::Ds4(ProductGroup), m_page.edDS4->text());
    WriteSetting(ini, keys::LabelPrintCode, Flag(m_page.cbCZ));
    WriteSetting(ini, keys::LabelPrintName, Flag(m_page.cbNom));
    WriteSetting(ini, keys::LabelPreview, Flag(m_page.cbView));
}

StringGrid *LabelPrinting::LabelData() const
{
    return m_page.sgKodData;
}

QString LabelPrinting::CountedEan13() const
{
    return m_page.edEan13->text();
}

void LabelPrinting::SetCountedEan13(const QString &ean)
{
    m_page.edEan13->setText(ean);
}

QPixmap LabelPrinting::DataMatrixPicture() const
{
    return m_page.imgBarcode ? m_page.imgBarcode->pixmap() : QPixmap();
}

void LabelPrinting::ShowPage()
{
    m_ctx.OpenPage(&m_page);
}

LabelTexts LabelPrinting::Texts() const
{
    LabelTexts texts;
    texts.gender = m_page.cbGender->currentText();
    texts.production = m_page.cbProduction->currentText();
    texts.ds3 = m_page.edDS3->text();
    texts.ds4 = m_page.edDS4->text();
    texts.numbered = m_page.cbNom->isChecked();
    texts.logo = m_page.cbCZ->isChecked();
    texts.withoutTail = m_page.cbTail->isChecked();
    return texts;
}

void LabelPrinting::frxReportMarkXAfterPrintReport()
{
    if (!m_page.cbEAN13->isChecked() || BarcodeMode != 2)
        return;
    // The print has moved the field on to the number after its last label: the next
    // run, also after a restart, starts there.
    const QString inn = m_ctx.Inn().trimmed();
    TIniFile ini(SettingsFileName());
    WriteSetting(ini, keys::Ean13(inn.isEmpty() ? QStringLiteral("Sticker") : inn), m_page.edEan13->text());
}

void LabelPrinting::ShowDataMatrixPicture(bool shown)
{
    m_page.imgBarcode->setVisible(shown);
}

void LabelPrinting::SetProductKind(const QString &kind)
{
    m_page.cbGender->setEditText(kind);
}

QString LabelPrinting::PrinterName() const
{
    return m_page.cbPrint->currentText();
}

QString LabelPrinting::LayoutCaption() const
{
    return m_page.cbRazm->currentText();
}

} // namespace labels

void LabelPrintPage::SpeedButton5Click()
{
    if (HourglassShown())
        return;
    const QString name = CurrentDialogs().SaveFile(QStringLiteral("Сохранить Data Matrix как рисунок"), QString(),
                                                   QStringLiteral("Картинка в формате bmp (*.bmp)|*.bmp"), QString());
    if (name.isEmpty())
        return;
    // The whole symbol, scaled into the bitmap at whole pixels per module.
    QImage bitmap = labels::MatrixImage(m_printing->DataMatrixSymbol(), kSavedSymbolSide);
    if (bitmap.isNull()) {
        bitmap = QImage(kSavedSymbolSide, kSavedSymbolSide, QImage::Format_RGB32);
        bitmap.fill(Qt::white);
    }
    const QString file = name + QStringLiteral(".bmp");
    if (!bitmap.save(file, "BMP"))
        CurrentDialogs().ShowMessage(QStringLiteral("Не удалось сохранить файл ") + file);
}
