/*
 * Builds the modal window that reports on one marking code, keeps its two pictures current, and
 * prints or saves its text. The report lives in reKod and the digits in edEanT; a change of digits
 * redraws the EAN-13, while the DataMatrix is taken from the page context at activation. Printing
 * and saving read these widgets as they stand, so they work only until the window closes. Closing
 * goes through done(), which empties the report and sends both browsers to rest.
 */
#include "info/info_km.h"

#include "core/program_log.h"
#include "core/text_helpers.h"
#include "info/ean13_image.h"
#include "info/info_page.h"
#include "info/simple_browser.h"
#include "labels/label_printing.h"
#include "pages/page_context.h"
#include "platform/cp1251.h"
#include "platform/dialogs.h"
#include "platform/ini_file.h"
#include "platform/program_dir.h"
#include "widgets/form_builder.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

using ui::Make;

namespace {

// Serves both as the label's fixed size and as the size the symbol is drawn at, so the bars reach
// the screen without rescaling.
const QSize kEanSize(129, 64);
const QSize kBarcodeSize(154, 154);
// reKod's design font: height -11 of a 96-dpi screen.
constexpr double kReportPoints = 8.25;

// The field is passed by reference, so the form's own member is filled before addTab() takes the
// page.
QWidget *KmPage(QTabWidget *pages, QWidget *&member, const char *name, const QString &caption)
{
    Make(member, name, pages);
    pages->addTab(member, caption);
    return member;
}

} // namespace

TInfoKM::TInfoKM(PageContext &context, QWidget *parent) : ActivatedDialog(parent), m_ctx(context)
{
    Log(QStringLiteral("Создание формы информации о КМ"));
    setObjectName(QStringLiteral("InfoKM"));
    setWindowTitle(QStringLiteral("Информация о коде маркировки"));
    setModal(true);
    resize(900, 640);
    // Has to come before the connection below, because edEanT is still null until the widgets are
    // built.
    BuildUi();
    // The barcode object of the window is drawn straight into imgEan13.
    connect(edEanT, &QLineEdit::textChanged, this, [this] { edEanTChange(); });
    // edEanT is empty at this point, so this leaves imgEan13 blank.
    Barcode1Change();
    Log(QStringLiteral("Форма информации о КМ создана"));
}

void TInfoKM::BuildUi()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Make(pcInfo, "pcInfo", this);
    layout->addWidget(pcInfo, 1);
    KmPage(pcInfo, tsInfo, "tsInfo", QStringLiteral("Информация"));
    KmPage(pcInfo, tsKatalog, "tsKatalog", QStringLiteral("Каталог ЧЗ"));
    KmPage(pcInfo, tsFoto, "tsFoto", QStringLiteral("Фотография"));
    // Both browser tabs start hidden, and the code here only hides them, on failure and on
    // closing; showing one is up to whoever fills it. indexOf() keeps these calls right if the
    // tabs are reordered.
    pcInfo->setTabVisible(pcInfo->indexOf(tsKatalog), false);
    pcInfo->setTabVisible(pcInfo->indexOf(tsFoto), false);

    // KmPage "Информация": the pictures on the left, the report beside them.
    auto *info = new QHBoxLayout(tsInfo);
    info->setContentsMargins(0, 0, 0, 0);
    info->setSpacing(0);
    Panel2 = ui::Panel("Panel2", tsInfo);
    // 154 pixels of kBarcodeSize plus the 5-pixel margin on each side; a larger picture needs a
    // wider panel.
    Panel2->setFixedWidth(164);
    // Without this a plain child widget does not paint its palette's Window colour, and the white
    // set below would not show.
    Panel2->setAutoFillBackground(true);
    QPalette white = Panel2->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel2->setPalette(white);
    auto *pictures = new QVBoxLayout(Panel2);
    pictures->setContentsMargins(5, 5, 5, 5);
    Make(imgBarcode, "imgBarcode", Panel2);
    imgBarcode->setFixedSize(kBarcodeSize);
    imgBarcode->setAlignment(Qt::AlignCenter);
    Make(imgEan13, "imgEan13", Panel2);
    imgEan13->setFixedSize(kEanSize);
    Make(edEanT, "edEanT", Panel2);
    // Never shown or laid out: the field only carries the digits, and its textChanged signal also
    // fires when code sets the text.
    edEanT->hide();
    pictures->addWidget(imgBarcode, 0, Qt::AlignHCenter);
    pictures->addWidget(imgEan13, 0, Qt::AlignHCenter);
    pictures->addStretch(1);
    info->addWidget(Panel2);

    Make(reKod, "reKod", tsInfo);
    reKod->setReadOnly(true);
    reKod->setAcceptRichText(true);
    reKod->setLineWrapMode(QTextEdit::NoWrap);
    reKod->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    reKod->setFont(ReportFont(kReportPoints));
    // Stays after setReadOnly(), which changes these flags itself. Text can be selected by mouse
    // and keyboard but not edited.
    reKod->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    info->addWidget(reKod, 1);

    Make(pmReKod, "pmReKod", reKod);
    nSelectAll = ui::MenuItem("nSelectAll", QStringLiteral("Выделить все"), pmReKod);
    nSelectAll->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    nCopy = ui::MenuItem("nCopy", QStringLiteral("Копировать"), pmReKod);
    nCopy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    nCopy->setToolTip(QStringLiteral("Копировать выделенный текст в буфер обмена"));
    nCopy->setStatusTip(nCopy->toolTip());
    pmReKod->setToolTipsVisible(true);
    for (QAction *a : {nSelectAll, nCopy}) {
        // A WidgetShortcut works only while a widget holding the action has the focus, so the
        // actions are added to reKod as well as to the menu.
        a->setShortcutContext(Qt::WidgetShortcut);
        reKod->addAction(a);
    }
    connect(nSelectAll, &QAction::triggered, reKod, &QTextEdit::selectAll);
    connect(nCopy, &QAction::triggered, reKod, &QTextEdit::copy);
    // Replaces the editor's built-in menu with pmReKod. The requested point is in viewport
    // coordinates, hence the mapping through viewport().
    reKod->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(reKod, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { pmReKod->popup(reKod->viewport()->mapToGlobal(at)); });

    auto *catalogue = new QVBoxLayout(tsKatalog);
    catalogue->setContentsMargins(0, 0, 0, 0);
    Make(wbKatalog, "wbKatalog", SimpleBrowser::Content::Page, tsKatalog);
    catalogue->addWidget(wbKatalog);
    auto *photo = new QVBoxLayout(tsFoto);
    photo->setContentsMargins(0, 0, 0, 0);
    Make(wbFoto, "wbFoto", SimpleBrowser::Content::Picture, tsFoto);
    photo->addWidget(wbFoto);
    // A page its browser could not fetch or show is hidden.
    connect(wbKatalog, &SimpleBrowser::failed, this,
            [this] { pcInfo->setTabVisible(pcInfo->indexOf(tsKatalog), false); });
    connect(wbFoto, &SimpleBrowser::failed, this, [this] { pcInfo->setTabVisible(pcInfo->indexOf(tsFoto), false); });

    Panel1 = ui::Panel("Panel1", this);
    auto *buttons = new QHBoxLayout(Panel1);
    SpeedButton1 = ui::Button("SpeedButton1", QStringLiteral("Распечатать"), Panel1);
    SpeedButton3 = ui::Button("SpeedButton3", QStringLiteral("Сохранить"), Panel1);
    SpeedButton2 = ui::Button("SpeedButton2", QStringLiteral("Закрыть"), Panel1);
    buttons->addWidget(SpeedButton1);
    buttons->addWidget(SpeedButton3);
    buttons->addStretch(1);
    buttons->addWidget(SpeedButton2);
    // Otherwise Enter in the dialog could press one of these buttons, for example starting a
    // print.
    for (QPushButton *b : {SpeedButton1, SpeedButton3, SpeedButton2})
        b->setAutoDefault(false);
    layout->addWidget(Panel1);

    connect(SpeedButton1, &QPushButton::clicked, this, &TInfoKM::SpeedButton1Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &TInfoKM::SpeedButton3Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TInfoKM::SpeedButton2Click);
}

// The settings are opened at each call, so an edited address is used from the next closing on.
QString TInfoKM::CatalogueStartPage()
{
    TIniFile ini(SettingsFileName());
    return ini.ReadString(QStringLiteral("Application"), QStringLiteral("CatalogueStartPage"),
                          QStringLiteral("https://национальный-каталог.рф/"));
}

void TInfoKM::ShowModal()
{
    // The report is read from its first line and column, not from where the last line ended.
    reKod->moveCursor(QTextCursor::Start);
    reKod->horizontalScrollBar()->setValue(0);
    // By the time exec() returns, done() has emptied the report, so reKod must be filled again
    // before each showing.
    exec();
}

// Accepting, rejecting and the title bar's close button all end here, so the reset needs no
// handler of its own for each. It runs before the base class hides the dialog and ends exec().
void TInfoKM::done(int result)
{
    FormClose();
    QDialog::done(result);
}

void TInfoKM::FormActivate()
{
    // The unscaled picture is kept for printing and only the label gets a fitted copy: 308 x 308
    // is shown as 154 x 154, and 100 x 50 as 154 x 77.
    m_dataMatrix = m_ctx.Labels().DataMatrixPicture();
    if (m_dataMatrix.isNull())
        imgBarcode->clear();
    else
        imgBarcode->setPixmap(m_dataMatrix.scaled(kBarcodeSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    Barcode1Change();
}

void TInfoKM::FormClose()
{
    // Hidden pages fetch nothing: the catalogue page only rests at the start page.
    wbKatalog->Rest(QUrl(CatalogueStartPage()));
    wbFoto->Rest(QUrl());
    // Hidden again so that the next code does not open with tabs left over from this one.
    pcInfo->setTabVisible(pcInfo->indexOf(tsKatalog), false);
    pcInfo->setTabVisible(pcInfo->indexOf(tsFoto), false);
    reKod->clear();
}

void TInfoKM::edEanTChange()
{
    Barcode1Change();
}

// Digits that make no symbol clear the label, so the previous code's bars never stay beside a new
// report: 4601234567893 is drawn, while 4601234567894 has a wrong check digit and gives a blank.
void TInfoKM::Barcode1Change()
{
    const QImage ean = Ean13Image(edEanT->text(), kEanSize);
    if (ean.isNull())
        imgEan13->clear();
    else
        imgEan13->setPixmap(QPixmap::fromImage(ean));
}

// Takes a snapshot independent of the widgets. A null DataMatrix becomes a null image, which the
// page painter skips, and toPlainText() drops any rich formatting.
InfoPage TInfoKM::PrintedPage() const
{
    InfoPage page;
    page.dataMatrix = m_dataMatrix.toImage();
    page.eanDigits = edEanT->text();
    page.text = reKod->toPlainText();
    return page;
}

void TInfoKM::SpeedButton1Click()
{
    // A new preview each time: the page is prepared afresh from what the window shows now.
    const InfoPage page = PrintedPage();
    QPrintPreviewDialog preview(this);
    preview.setObjectName(QStringLiteral("InfoKMPreview"));
    // The preview asks for painting again whenever its page settings change, and each pass paints
    // the same snapshot. The lambda may hold `page` by reference because exec() returns only after
    // the preview closes.
    connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
            [&page](QPrinter *printer) { PrintInfoPage(*printer, page); });
    preview.exec();
}

void TInfoKM::SpeedButton2Click()
{
    reject();
}

void TInfoKM::SpeedButton3Click()
{
    const QString chosen =
        CurrentDialogs().SaveFile(QString(), QString(), QStringLiteral("Текстовые файлы (*.txt)|*.txt"), QString());
    // An empty name means the dialog was cancelled.
    if (chosen.isEmpty())
        return;
    QString name = chosen;
    // "report" becomes "report.txt" and "report.doc" becomes "report.doc.txt", while "report.TXT"
    // is kept.
    if (!name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive))
        name += QStringLiteral(".txt");

    QString text;
    const QString plain = reKod->toPlainText();
    // Splitting an empty string yields one empty line, so without this test an empty report would
    // be saved as a blank line instead of an empty file. Otherwise the last line also gets its CR
    // LF.
    if (!plain.isEmpty()) {
        for (const QString &line : plain.split(QLatin1Char('\n')))
            text += line + kCrLf;
    }
    const QByteArray bytes = ToCp1251(text);

    // Written beside the target and renamed over it, so a failure leaves no partial file.
    QSaveFile file(name);
    // Opened without the Text flag, since the line ends are already in the bytes. The steps run in
    // order and stop at the first failure; a short write counts as one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || file.write(bytes) != bytes.size()
        || !file.commit()) {
        file.cancelWriting();
        ShowMessage(QStringLiteral("Ошибка создания файла"));
        return;
    }
    CurrentDialogs().AskDialog(QStringLiteral("Информация успешно записана в файл  ") + name, MsgDlgType::Information,
                               mbOK);
}
