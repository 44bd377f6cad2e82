// The price dialog of the outgoing УПД: changes to every goods row, the price template and
// the price files.
#include "edo/edit_table_edo_form.h"

#include "codes/core/xlsx_reader.h"
#include "codes/core/xlsx_writer.h"
#include "connection/gtin_list.h"
#include "core/settings_keys.h"
#include "core/string_table.h"
#include "core/text_helpers.h"
#include "edo/core/price_reader.h"
#include "edo/core/upd_columns.h"
#include "edo/core/upd_sums.h"
#include "edo/core/vat_rates.h"
#include "edo/edo_out_form.h"
#include "platform/dialogs.h"
#include "platform/ini_file.h"
#include "widgets/busy.h"
#include "widgets/form_builder.h"
#include "widgets/string_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSaveFile>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace ui;

namespace {

// The order of the filters matters here and in the price file filter: index 1 means workbook, 2
// text and 3 CSV in WithFilterExtension and in the branches of the save and open handlers.
const QString kEdoTableFilter = QStringLiteral("Таблица в формате Excel (*.xlsx)|*.xlsx|Текстовый файл (*.txt)|*.txt|"
                                               "CSV-значения разделенные запятыми (*.csv)|*.csv");
const QString kPriceFileFilter =
    QStringLiteral("Файл c ценами Excel(*.xlsx)|*.xlsx|Текстовый файл c ценами (*.txt)|*.txt|"
                   "CSV-значения разделенные запятыми с ценами (*.csv)|*.csv");
const QString kTemplateSaved = QStringLiteral("Шаблон для заполнения сохранен в файл  ");
// Compared with the text of edEDO_id to recognise a buyout document.
const QString kVikup = QStringLiteral("vikupWB");

// The folder of the last price file.
const SettingKey kPathUpd{"Application", "PathUPD"};
// The participant's section: the rate last applied to all rows and its VAT-included box.
SettingName SnoWB(const QString &inn)
{
    return {inn, QStringLiteral("SnoWB")};
}
SettingName SnoWBvkl(const QString &inn)
{
    return {inn, QStringLiteral("SnoWBvkl")};
}

// A name typed without an extension gets that of the chosen filter, as the system's save
// dialog gives it.
QString WithFilterExtension(const QString &name, int filterIndex)
{
    // Whatever follows the last point counts as an extension, so "prices.v2" stays as typed even
    // if the filter says xlsx.
    if (!QFileInfo(name).suffix().isEmpty())
        return name;
    static const char *const extensions[] = {"xlsx", "txt", "csv"};
    // The filter index starts at 1 and the array at 0; the clamp keeps an index of 0 or above 3
    // inside the array.
    return name + QLatin1Char('.') + QLatin1String(extensions[std::clamp(filterIndex, 1, 3) - 1]);
}

bool IsControlText(const QString &text)
{
    // Codes below 32 include backspace (8), Tab (9) and Enter (13). The empty test comes first
    // because at(0) needs a character.
    return text.isEmpty() || text.at(0).unicode() < 32;
}

} // namespace

// Builds the controls in the state that matches unticked boxes: the fields that depend on a box
// start disabled, and the VAT box is hidden because the first rate is the one without VAT. The
// click handlers connected at the end keep that state in step from then on.
TditTableEDOfrm::TditTableEDOfrm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("ditTableEDOfrm"));
    setWindowTitle(QStringLiteral("Редактирование данных табличной части УПД"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);

    Make(lbWarning, "lbWarning", QStringLiteral("ВНИМАНИЕ! ИЗМЕНЕНИЯ БУДУТ ПРИМЕНЕНЫ ДЛЯ КАЖДОЙ СТРОКИ В ДОКУМЕНТЕ"),
         this);
    QFont bold = lbWarning->font();
    bold.setBold(true);
    lbWarning->setFont(bold);
    layout->addWidget(lbWarning);

    auto *grid = new QGridLayout;
    Make(cbPercent, "cbPercent", QStringLiteral("Уменьшить цену на:"), this);
    Make(edPercent, "edPercent", this);
    edPercent->setMaxLength(2);
    edPercent->setText(QStringLiteral("0"));
    edPercent->setFixedWidth(40);
    Make(udPercent, "udPercent", this);
    // Agrees with the two characters the field accepts.
    udPercent->setRange(0, 99);
    udPercent->setFixedWidth(50);
    auto *percentRow = new QHBoxLayout;
    percentRow->addWidget(edPercent);
    percentRow->addWidget(udPercent);
    percentRow->addWidget(new QLabel(QStringLiteral(" % "), this));
    percentRow->addStretch();
    grid->addWidget(cbPercent, 0, 0);
    grid->addLayout(percentRow, 0, 1);

    Make(cbPriceAll, "cbPriceAll", QStringLiteral("Установить единую цену: "), this);
    Make(edPriceAll, "edPriceAll", this);
    edPriceAll->setText(upd::ZeroAmount(SystemDecimalSeparator()));
    edPriceAll->setEnabled(false);
    grid->addWidget(cbPriceAll, 1, 0);
    grid->addWidget(edPriceAll, 1, 1);
    Make(cbPriceNul, "cbPriceNul", QStringLiteral("Только в строках с нулевой ценой "), this);
    cbPriceNul->setEnabled(false);
    grid->addWidget(cbPriceNul, 2, 1);

    Make(cbNalogSt, "cbNalogSt", QStringLiteral("Установить ставку налога: "), this);
    cbStavkaNds = Combo("cbStavkaNds", this);
    cbStavkaNds->addItems(upd::VatRateTexts());
    cbStavkaNds->setCurrentIndex(0);
    cbStavkaNds->setEnabled(false);
    grid->addWidget(cbNalogSt, 3, 0);
    grid->addWidget(cbStavkaNds, 3, 1);
    Make(cbNdsVkl, "cbNdsVkl", QStringLiteral("НДС включен в стоимость"), this);
    cbNdsVkl->setEnabled(false);
    cbNdsVkl->setVisible(false);
    grid->addWidget(cbNdsVkl, 4, 1);
    layout->addLayout(grid);

    auto *buttons = new QHBoxLayout;
    sbXlsx =
        Tool("sbXlsx", QStringLiteral("Сохранить шаблон"), this, QStringLiteral("Сохранить шаблон для загрузки цен"));
    sbOpenXls =
        Tool("sbOpenXls", QString(), this, QStringLiteral("Открыть Excel файл с данными для заказа кодов маркировки"));
    sbOpenXls->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    // Some styles draw no such icon: the caption keeps the button readable.
    sbOpenXls->setText(QStringLiteral("Открыть..."));
    sbOpenXls->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    SpeedButton1 = Tool("SpeedButton1", QStringLiteral("Применить"), this);
    SpeedButton2 = Tool("SpeedButton2", QStringLiteral("Отмена"), this);
    buttons->addWidget(sbXlsx);
    buttons->addWidget(sbOpenXls);
    buttons->addStretch();
    buttons->addWidget(SpeedButton1);
    buttons->addWidget(SpeedButton2);
    layout->addLayout(buttons);

    // clicked comes only from the user, not from setChecked. A handler that unticks another box
    // therefore has to call that box's handler itself where its fields must follow, as
    // cbPercentClick does.
    connect(cbPercent, &QCheckBox::clicked, this, [this] { cbPercentClick(); });
    connect(cbPriceAll, &QCheckBox::clicked, this, [this] { cbPriceAllClick(); });
    connect(cbNalogSt, &QCheckBox::clicked, this, [this] { cbNalogStClick(); });
    connect(cbStavkaNds, &QComboBox::activated, this, [this] { cbStavkaNdsSelect(); });
    // textEdited is not sent for setText, so the number the spin box writes into the field does
    // not come back through edPercentKeyDown.
    connect(edPercent, &QLineEdit::textEdited, this, [this] { edPercentKeyDown(); });
    connect(udPercent, &QSpinBox::valueChanged, this, [this](int value) {
        // The up-down writes its position into the field it belongs to.
        if (edPercent->text() != QString::number(value))
            edPercent->setText(QString::number(value));
    });
    // Sent on Enter and when the field loses the focus, not on each key.
    connect(edPriceAll, &QLineEdit::editingFinished, this, [this] { edPriceAllExit(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(sbXlsx, &QToolButton::clicked, this, [this] { sbXlsxClick(); });
    connect(sbOpenXls, &QToolButton::clicked, this, [this] { sbOpenXlsClick(); });
    // Key presses of these two fields go through eventFilter before the fields see them.
    edPriceAll->installEventFilter(this);
    edPercent->installEventFilter(this);
}

void TditTableEDOfrm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Modal: the document kind can't change while it stands, so each showing is an activation.
    FormActivate();
}

bool TditTableEDOfrm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent *>(event)->text();
        // True swallows the key, false lets the field handle it. Only key presses are checked, so
        // text pasted from the context menu does not pass here.
        if (watched == edPriceAll)
            return edPriceAllKeyPress(text);
        if (watched == edPercent)
            return edPercentKeyPress(text);
    }
    return QDialog::eventFilter(watched, event);
}

bool TditTableEDOfrm::VikupDocument() const
{
    // The main form and its field are tested first, so without them the document simply counts as
    // no buyout.
    return EDO_OutForm && EDO_OutForm->edEDO_id && EDO_OutForm->edEDO_id->text() == kVikup;
}

void TditTableEDOfrm::FormActivate()
{
    // A buyout document's amounts always include VAT.
    const bool vikup = VikupDocument();
    // Set at each showing, so a tick from an earlier showing does not carry over to another
    // document.
    cbNdsVkl->setChecked(vikup);
    cbNdsVkl->setEnabled(!vikup);
}

bool TditTableEDOfrm::edPriceAllKeyPress(const QString &text)
{
    // Keys that type no character (arrows, Delete) and backspace pass.
    if (IsControlText(text))
        return false;
    if (text == QLatin1String(",") || text == QLatin1String(".")) {
        const QChar separator = SystemDecimalSeparator();
        // Point and comma both type the system separator, so "12.5" becomes "12,5" where that is a
        // comma. A second one is dropped because the text already contains it.
        if (!edPriceAll->text().contains(separator))
            edPriceAll->insert(QString(separator));
        // Swallowed in either case: the separator was put in by hand above, and passing the key on
        // would type it again.
        return true;
    }
    // isDigit also accepts digits of other scripts; the limit of 128 leaves 0 to 9.
    return !(text.size() == 1 && text.at(0).isDigit() && text.at(0).unicode() < 128);
}

bool TditTableEDOfrm::edPercentKeyPress(const QString &text)
{
    if (IsControlText(text))
        return false;
    return !(text.size() == 1 && text.at(0).unicode() >= '0' && text.at(0).unicode() <= '9');
}

void TditTableEDOfrm::edPercentKeyDown()
{
    bool ok = false;
    const int value = edPercent->text().toInt(&ok);
    // Without the blocker the spin box would rewrite the field during typing: an emptied field
    // would jump to "0" and "05" to "5".
    const QSignalBlocker quiet(udPercent);
    udPercent->setValue(ok ? value : 0);
}

void TditTableEDOfrm::edPriceAllExit()
{
    edPriceAll->setText(upd::PriceText(edPriceAll->text(), SystemDecimalSeparator()));
}

void TditTableEDOfrm::cbPriceAllClick()
{
    const bool on = cbPriceAll->isChecked();
    edPriceAll->setEnabled(on);
    cbPriceNul->setEnabled(on);
    if (on) {
        // One price for all and a percentage exclude each other. Only the tick is removed; the
        // percentage itself stays in its field.
        cbPercent->setChecked(false);
        return;
    }
    // Reached only when the box is off: the price goes back to zero and the zero-price restriction
    // is lifted, so neither waits unseen for the next tick.
    edPriceAll->setText(upd::ZeroAmount(SystemDecimalSeparator()));
    cbPriceNul->setChecked(false);
}

void TditTableEDOfrm::cbPercentClick()
{
    if (cbPercent->isChecked() && cbPriceAll->isChecked()) {
        cbPriceAll->setChecked(false);
        // setChecked sends no clicked, so the price field and its restriction are reset by calling
        // the handler.
        cbPriceAllClick();
    }
}

void TditTableEDOfrm::cbNalogStClick()
{
    const bool on = cbNalogSt->isChecked();
    cbStavkaNds->setEnabled(on);
    // In a buyout document the box stays locked even when a rate is being set.
    cbNdsVkl->setEnabled(on && !VikupDocument());
}

void TditTableEDOfrm::cbStavkaNdsSelect()
{
    // Compared with the first item of the list the combo was filled from. Without VAT there is
    // nothing to include; every other rate, "0%" too, shows the box.
    cbNdsVkl->setVisible(cbStavkaNds->currentText() != upd::VatRateTexts().constFirst());
}

// Applies the ticked changes to the grid in a fixed order: price or percentage, then rate, then
// recomputation of each line, then totals. The changes themselves only prepare the rows; the
// amounts follow from the recomputation, so a new kind of change belongs before that loop.
void TditTableEDOfrm::SpeedButton1Click()
{
    TEDO_OutForm *f = EDO_OutForm;
    // Without the main form there is nothing to change, and the dialog just closes.
    if (!f) {
        accept();
        return;
    }
    const QChar separator = SystemDecimalSeparator();
    if (cbPriceAll->isChecked()) {
        // A click on a tool button does not normally take the focus, so editingFinished may not
        // have come yet and the price is brought into form here before it is read.
        edPriceAllExit();
        const QString price = edPriceAll->text();
        const bool onlyZero = cbPriceNul->isChecked();
        f->sgEDO->EditTable([&](StringTable &rows) { upd::SetPriceOfRows(rows, price, onlyZero, separator); });
    }
    // A ticked box with 0 percent changes no price.
    if (cbPercent->isChecked() && udPercent->value() != 0) {
        const int percent = udPercent->value();
        f->sgEDO->EditTable([&](StringTable &rows) { upd::LowerPrices(rows, percent, separator); });
    }
    if (cbNalogSt->isChecked()) {
        const QString rate = cbStavkaNds->currentText();
        const bool included = cbNdsVkl->isChecked();
        f->sgEDO->EditTable([&](StringTable &rows) { upd::SetRateOfRows(rows, rate, included); });
        const QString inn = f->ParticipantInn();
        // The INN is the section name of both settings, so without one they are not saved.
        if (!inn.isEmpty()) {
            TPlatformIniFile ini(SettingsFileName());
            WriteSetting(ini, SnoWB(inn), rate);
            WriteSetting(ini, SnoWBvkl(inn), included ? QStringLiteral("1") : QStringLiteral("0"));
        }
    }
    // Row 0 holds the titles. Each line is recomputed, not just those whose price changed, because
    // a new rate affects the VAT of all of them.
    for (int r = 1; r < f->sgEDO->RowCount(); ++r)
        f->PereshetNDS(r);
    f->CalkSumm();
    f->MinGridColumn(f->sgEDO);
    accept();
}

void TditTableEDOfrm::SpeedButton2Click()
{
    reject();
}

void TditTableEDOfrm::sbXlsxClick()
{
    TEDO_OutForm *f = EDO_OutForm;
    if (!f)
        return;
    // Passed in as the preselected filter and read back as the one chosen.
    int filterIndex = 1;
    QString name = CurrentDialogs().SaveFile(QString(), QString(), kEdoTableFilter,
                                             QStringLiteral("Шаблон для загрузки цен в УПД"), &filterIndex);
    if (name.isEmpty())
        return;
    name = WithFilterExtension(name, filterIndex);
    const StringTable &rows = f->sgEDO->Table();

    // The chosen filter decides the format; an extension typed by hand changes only the name.
    if (filterIndex == 2 || filterIndex == 3) {
        // Written beside the target and renamed over it: a failed write leaves no half file.
        QSaveFile file(name);
        const QByteArray text = upd::PriceTextTemplate(rows);
        // The checks run left to right: if opening fails or fewer bytes are written than asked
        // for, commit is not reached and an existing target stays as it was.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || file.write(text) != text.size()
            || !file.commit()) {
            ShowMessage(QStringLiteral("Ошибка создания файла"));
            return;
        }
        CurrentDialogs().AskDialog(kTemplateSaved + name, MsgDlgType::Information, mbOK);
        return;
    }

    bool written = false;
    {
        // The inner block ends the hourglass before one of the messages below opens.
        HourglassScope hourglass;
        std::vector<int> widths;
        for (int c = 0; c < upd::kColumnCount; ++c)
            widths.push_back(f->sgEDO->ColWidths(c));
        // Before the grid has its titles the GTIN column is still called so.
        QString gtinTitle = rows.Cells(upd::kGtin, 0);
        if (gtinTitle.isEmpty())
            gtinTitle = QStringLiteral("GTIN");
        const WorkbookLayout layout = upd::PriceTemplateLayout(gtinTitle, widths);
        // The writer counts data rows from 0 and the table has its titles there, hence row + 1: a
        // table of 4 rows gives 3 data rows, taken from rows 1 to 3. The max keeps an empty table
        // from giving -1.
        written = WriteWorkbook(name, layout, 6, std::max(rows.RowCount() - 1, 0),
                                [&rows](int col, int row) { return upd::PriceTemplateCellText(rows, col, row + 1); });
    }
    if (!written) {
        CurrentDialogs().AskDialog(QStringLiteral("Не удалось сохранить шаблон ") + name, MsgDlgType::Error, mbOK);
        return;
    }
    CurrentDialogs().AskDialog(kTemplateSaved + name, MsgDlgType::Information, mbOK);
}

void TditTableEDOfrm::sbOpenXlsClick()
{
    if (!EDO_OutForm)
        return;
    int filterIndex = 1;
    QString name;
    {
        // The settings object lives only in this block and is gone before the price file is read.
        TPlatformIniFile ini(SettingsFileName());
        name = CurrentDialogs().OpenFile(QStringLiteral("Выбор файла с данными для УПД"), ReadSetting(ini, kPathUpd),
                                         kPriceFileFilter, &filterIndex);
        if (name.isEmpty())
            return;
        // Only the folder is kept. It is stored before loading, so a file that then fails to load
        // still moves the starting folder; a cancelled dialog does not.
        WriteSetting(ini, kPathUpd, QFileInfo(name).absolutePath());
    }

    // As with saving, the filter and not the extension picks the reader; text and CSV share the
    // one below.
    if (filterIndex == 1) {
        if (!LoadPriceWorkbook(name)) {
            ShowMessage(QStringLiteral("Ошибка! Не удалось открыть файл с ценами"));
            return;
        }
        FinishPriceFile();
        return;
    }

    const std::optional<QStringList> lines = upd::ReadPriceFileLines(name);
    // Only a missing result is a failure. A file that yields an empty list goes on and closes the
    // dialog like any other.
    if (!lines) {
        ShowMessage(QStringLiteral("Не удалось открыть файл с ценами"));
        return;
    }
    TEDO_OutForm *f = EDO_OutForm;
    std::vector<int> changed;
    // `changed` is filled through a reference while EditTable runs and read straight after, so the
    // edit has to be finished when the call returns.
    f->sgEDO->EditTable(
        [&](StringTable &rows) { changed = upd::ApplyLinePrices(rows, *lines, SystemDecimalSeparator()); });
    for (int r : changed)
        f->PereshetNDS(r);
    FinishPriceFile();
}

bool TditTableEDOfrm::LoadPriceWorkbook(const QString &fileName)
{
    TEDO_OutForm *f = EDO_OutForm;
    if (!f)
        return false;
    const XlsxReadResult read = ReadXlsxFirstSheetBesideWindow(fileName);
    // The workbook is read in full before the grid is touched, so a failed read leaves the rows
    // unchanged.
    if (read.status != XlsxReadStatus::Ok)
        return false;
    const std::vector<upd::PriceWorkbookRow> data = upd::PriceWorkbookRows(read.sheet);
    std::vector<int> changed;
    f->sgEDO->EditTable(
        [&](StringTable &rows) { changed = upd::ApplyWorkbookRows(rows, data, SystemDecimalSeparator()); });
    // A GTIN listed twice is recomputed once, from the price it was given last.
    std::sort(changed.begin(), changed.end());
    // unique drops only neighbours that are equal, which is why the rows are sorted first: 5, 2, 5
    // becomes 2, 5, 5 and then 2, 5.
    changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
    for (int r : changed)
        f->PereshetNDS(r);

    if (f->edClientINN->text().trimmed() == QLatin1String("7704217370")) {
        // Taken from the table after the prices were applied and the rows recomputed. The same ids
        // go to two files, one common and one chosen by the participant's INN; for other buyers
        // neither is written.
        const std::vector<upd::OzonIds> ids = upd::OzonIdsOfRows(f->sgEDO->Table());
        upd::WriteOzonIds(ids, GtinCardIniFile());
        upd::WriteOzonIds(ids, upd::OzonIdIniFile(f->ParticipantInn()));
    }
    // True means the workbook was read, even if no row was changed by it.
    return true;
}

// The common end of both ways of loading prices. It uses the main form without a test, so callers
// must have made sure it exists and have recomputed the changed rows, because the totals come
// next. Closing with accept does not run SpeedButton1Click, so a percentage, price or rate ticked
// in the dialog is not applied along with the file.
void TditTableEDOfrm::FinishPriceFile()
{
    TEDO_OutForm *f = EDO_OutForm;
    f->CalkSumm();
    f->TitleSgEDO();
    f->MinGridColumn(f->sgEDO);
    accept();
}
