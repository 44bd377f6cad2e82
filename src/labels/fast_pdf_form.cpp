/*
 * Gives csv code files the names of their products and makes a label PDF from each renamed file.
 * Three steps collect the csv folder, a workbook that maps GTINs to product names, and the label
 * template. spb4Click checks these and lists each file with its product in the hidden grid
 * sgFiles. RenameFiles and then MakeLabels walk that list; the order matters, because MakeLabels
 * opens the files under their new names. MakeLabels loads each file into the main code table, so a
 * run replaces what that table held.
 */
#include "labels/fast_pdf_form.h"

#include "codes/code_table.h"
#include "codes/core/xlsx_reader.h"
#include "core/shared_state.h"
#include "core/text_helpers.h"
#include "labels/core/label_template.h"
#include "labels/label_check.h"
#include "labels/label_pdf.h"
#include "labels/label_printing.h"
#include "labels/label_values.h"
#include "pages/page_context.h"
#include "platform/cp1251.h"
#include "platform/dialogs.h"
#include "platform/ini_file.h"
#include "widgets/busy.h"
#include "widgets/form_builder.h"
#include "widgets/string_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

#include <numeric>
#include <vector>

namespace {

// A step panel is red while its choice is missing and green once it is made.
const QColor kStepOpen(255, 0, 0);
const QColor kStepDone(0, 255, 0);

// The characters a product name may not hold, as it becomes a file name in the folder:
// those Windows refuses, and (so no name can leave the folder or hide a line break)
// control characters.
bool IllegalFileName(const QString &name)
{
    static const QString refused = QStringLiteral("\\/:*\"?<>|");
    for (QChar c : name) {
        // The last range is the C1 controls, 0x80 to 0x9F; a no-break space, 0xA0, is accepted.
        if (refused.contains(c) || c.unicode() < 0x20 || c.unicode() == 0x7F
            || (c.unicode() >= 0x80 && c.unicode() < 0xA0))
            return true;
    }
    // ".", ".." and the like name no file of their own.
    const QString bare = name.trimmed();
    // Outer blanks are ignored, so " .. " is refused: two dots in two characters. An empty name is
    // not illegal here; the callers treat it as a product without a name.
    return !bare.isEmpty() && bare.count(QLatin1Char('.')) == bare.size();
}

// The lines of a text file as a string list reads them: CR LF, LF or CR end a line,
// and a line break at the end makes no empty last line.
QStringList TextLines(const QString &text)
{
    // CR LF is folded before the single CR, otherwise it would count as two line ends. "A\r\nB\r"
    // becomes "A\nB\n" and gives the two lines A and B.
    QString all = text;
    all.replace(kCrLf, QStringLiteral("\n"));
    all.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = all.split(QLatin1Char('\n'));
    // Splitting an empty text yields one empty string, which goes here, so an empty file has no
    // lines. Only one empty line is dropped: a blank line before the final break stays.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

// QSaveFile writes to a temporary file and puts it in place on commit, so a failure leaves an
// existing target as it was. A failed write needs no check of its own, because commit then returns
// false.
bool WriteWhole(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(bytes);
    return file.commit();
}

// `name` + extension as a file directly inside `folder`; empty when it would be anywhere else.
QString InFolder(const QString &folder, const QString &name)
{
    // The parent of the joined path must be the folder itself. A name such as sub/x.csv has the
    // parent folder/sub and gives an empty path, which the callers skip.
    const QString path = QDir(folder).filePath(name);
    if (QFileInfo(path).absolutePath() != QFileInfo(folder).absoluteFilePath())
        return QString();
    return path;
}

} // namespace

TFastPdfForm::TFastPdfForm(labels::LabelPrinting &printing, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      m_printing(printing)
{
    setObjectName(QStringLiteral("FastPdfForm"));
    setWindowTitle(QStringLiteral("Сохранение этикеток в pdf-файлы"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    auto *steps = new QGridLayout;
    // The references bind to the member pointers, so the one loop below both creates the widgets
    // and stores them in the class.
    struct Step {
        QWidget *&panel;
        const char *panelName;
        QPushButton *&button;
        const char *buttonName;
        const char *caption;
        QString hint;
        QLineEdit *&edit;
        const char *editName;
    } rows[] = {
        {pStep1, "pStep1", spb1, "spb1", "1", QStringLiteral("Выбор каталога с файлами csv"), edGtin, "edGtin"},
        {pStep2, "pStep2", spb2, "spb2", "2", QStringLiteral("Выбор файла с описанием ГТИН"), edNameGtin, "edNameGtin"},
        {pStep3, "pStep3", spb3, "spb3", "3", QStringLiteral("Выбор шаблона этикетки"), edShablon, "edShablon"},
    };
    int row = 0;
    for (Step &s : rows) {
        ui::Make(s.panel, s.panelName, this);
        s.panel->setFixedSize(16, 24);
        s.panel->setAutoFillBackground(true);
        ui::Make(s.button, s.buttonName, QString::fromLatin1(s.caption), this);
        s.button->setToolTip(s.hint);
        s.button->setFixedWidth(32);
        ui::Make(s.edit, s.editName, this);
        // The paths come only from the choosing dialogs or the settings, so they can't be
        // mistyped.
        s.edit->setReadOnly(true);
        s.edit->setMinimumWidth(420);
        // Each step takes two grid rows, the hint above and the controls below: step 2 has row 1
        // and uses grid rows 2 and 3.
        steps->addWidget(s.panel, row * 2 + 1, 0);
        steps->addWidget(new QLabel(s.hint, this), row * 2, 1, 1, 2);
        steps->addWidget(s.button, row * 2 + 1, 1);
        steps->addWidget(s.edit, row * 2 + 1, 2);
        SetStep(s.panel, false);
        ++row;
    }
    layout->addLayout(steps);

    ui::Make(cbOnlyName, "cbOnlyName", QStringLiteral("Только переименовывать"), this);
    layout->addWidget(cbOnlyName);
    ui::Make(spb4, "spb4", QStringLiteral("Выполнить !"), this);
    layout->addWidget(spb4);
    ui::Make(pb1, "pb1", this);
    pb1->setValue(0);
    pb1->setTextVisible(false);
    layout->addWidget(pb1);

    // Serves as a lookup table and is not shown: column 0 holds the GTIN, column 1 the product
    // name. With no fixed rows, row 0 is data as well.
    ui::Make(sgFast, "sgFast", this);
    sgFast->SetFixedRows(0);
    sgFast->SetFixedCols(0);
    sgFast->SetColCount(2);
    sgFast->hide();
    // The work list of a run, also hidden: column 0 holds the file name without its extension,
    // column 1 the product name, or nothing if none was found.
    ui::Make(sgFiles, "sgFiles", this);
    sgFiles->SetFixedRows(0);
    sgFiles->SetFixedCols(0);
    sgFiles->SetColCount(2);
    sgFiles->hide();

    connect(spb1, &QPushButton::clicked, this, &TFastPdfForm::spb1Click);
    connect(spb2, &QPushButton::clicked, this, &TFastPdfForm::spb2Click);
    connect(spb3, &QPushButton::clicked, this, &TFastPdfForm::spb3Click);
    connect(spb4, &QPushButton::clicked, this, &TFastPdfForm::spb4Click);
}

// Each show goes through FormShow, so the saved paths are read and checked again every time the
// dialog opens.
void TFastPdfForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (QWidget *main = parentWidget())
        move(main->frameGeometry().center() - rect().center());
    FormShow();
}

// The Window colour is visible only because the constructor turned on autoFillBackground for the
// panels.
void TFastPdfForm::SetStep(QWidget *panel, bool done)
{
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, done ? kStepDone : kStepOpen);
    panel->setPalette(palette);
}

void TFastPdfForm::EnableButtons(bool enabled)
{
    for (QPushButton *b : {spb1, spb2, spb3, spb4})
        b->setEnabled(enabled);
}

// The name depends on the global ProductGroup, so each product group keeps its own three paths.
QString TFastPdfForm::SettingsSection() const
{
    return QStringLiteral("Mark") + ProductGroup;
}

// Restores the template and the workbook, and clears a path whose file has gone. The csv folder is
// not restored; its saved path is only where the folder dialog of spb1Click starts.
void TFastPdfForm::FormShow()
{
    EnableButtons(true);
    TPlatformIniFile ini(SettingsFileName());
    const QString section = SettingsSection();

    edShablon->setText(ini.ReadString(section, QStringLiteral("Pathmaket"), QString()));
    if (edShablon->text().isEmpty()) {
        SetStep(pStep3, false);
    } else if (QFileInfo::exists(edShablon->text())) {
        SetStep(pStep3, true);
    } else {
        edShablon->clear();
        SetStep(pStep3, false);
    }

    edNameGtin->setText(ini.ReadString(section, QStringLiteral("Pathgtin"), QString()));
    if (edNameGtin->text().isEmpty()) {
        SetStep(pStep2, false);
    } else if (QFileInfo::exists(edNameGtin->text())) {
        // The names are not checked for illegal characters here; ProductNameOf refuses such a name
        // when it is looked up.
        SetStep(pStep2, LoadGtinWorkbook(edNameGtin->text()));
    } else {
        edNameGtin->clear();
        SetStep(pStep2, false);
    }
}

// Replaces the contents of sgFast with the first sheet of the workbook. The grid is reset before
// the status is looked at, so a failed read does not keep the names of an earlier workbook.
bool TFastPdfForm::LoadGtinWorkbook(const QString &fileName)
{
    XlsxReadResult read = ReadXlsxFirstSheet(fileName);
    sgFast->BeginUpdate();
    sgFast->Clear();
    sgFast->SetRowCount(1);
    if (read.status == XlsxReadStatus::Ok) {
        const XlsxSheet &sheet = read.sheet;
        sgFast->SetRowCount(sheet.rowCount);
        // Only the first two columns are copied; a sheet with a single column leaves the names
        // empty.
        for (int r = 0; r < sheet.rowCount; ++r)
            for (int c = 0; c < 2 && c < sheet.colCount; ++c)
                sgFast->SetCells(c, r, sheet.cells.Cells(c, r));
    }
    sgFast->EndUpdate();
    if (read.status != XlsxReadStatus::Ok) {
        CurrentDialogs().ShowMessage(QStringLiteral("Не удалось прочитать xlsx-файл"));
        return false;
    }
    return true;
}

// Empty names pass, so a workbook with gaps is accepted; files of such products are counted later
// as having no name.
QList<int> TFastPdfForm::RowsWithIllegalNames() const
{
    QList<int> rows;
    for (int r = 0; r < sgFast->RowCount(); ++r) {
        if (IllegalFileName(sgFast->Cells(1, r)))
            rows << r;
    }
    return rows;
}

// The GTIN must match as text, character for character. With duplicate GTINs the first row wins,
// even if its name is empty or illegal. An empty result means the file is neither renamed nor
// printed.
QString TFastPdfForm::ProductNameOf(const QString &gtin) const
{
    for (int r = 0; r < sgFast->RowCount(); ++r) {
        if (sgFast->Cells(0, r) == gtin) {
            const QString name = sgFast->Cells(1, r);
            // A workbook changed since it was checked: such a name names no file.
            return IllegalFileName(name) ? QString() : name;
        }
    }
    return QString();
}

void TFastPdfForm::spb1Click()
{
    TPlatformIniFile ini(SettingsFileName());
    const QString folder = CurrentDialogs().ChooseFolder(
        QStringLiteral("Выберите каталог"), ini.ReadString(SettingsSection(), QStringLiteral("Pathcsv"), QString()));
    // A choice that returns nothing reopens this step, unlike steps 2 and 3, which then keep the
    // earlier file.
    edGtin->setText(folder);
    SetStep(pStep1, !folder.isEmpty());
}

void TFastPdfForm::spb2Click()
{
    TPlatformIniFile ini(SettingsFileName());
    const QString file =
        CurrentDialogs().OpenFile(QStringLiteral("Открыть файл с описанием ГТИН"),
                                  ini.ReadString(SettingsSection(), QStringLiteral("Pathgtin"), QString()),
                                  QStringLiteral("Файлы c описанием ГТИН товаров (*.xlsx)|*.xlsx"));
    if (file.isEmpty())
        return;
    // By now the names of the former workbook have been replaced, so its path must go as well.
    if (!LoadGtinWorkbook(file)) {
        CurrentDialogs().ShowMessage(QStringLiteral("Ошибка! Не удалось открыть файл с описанием ГТИН"));
        edNameGtin->clear();
        SetStep(pStep2, false);
        return;
    }
    // One illegal name turns the whole workbook down. sgFast still holds its rows, but the cleared
    // path stops spb4Click from using them.
    const QList<int> illegal = RowsWithIllegalNames();
    if (!illegal.isEmpty()) {
        QStringList rows;
        for (int r : illegal)
            rows << QString::number(r);
        CurrentDialogs().ShowMessage(QStringLiteral("В названиях товаров (") + QString::number(illegal.size())
                                     + QStringLiteral(") присутствуют не допустимые символы \\ / : \" * ? < > |\r\n")
                                     + QStringLiteral("Строка ") + rows.join(QStringLiteral(", "))
                                     + QStringLiteral("\r\nЗамените эти символы и попробуйте открыть файл снова"));
        edNameGtin->clear();
        SetStep(pStep2, false);
        return;
    }
    // The path is only shown here; spb4Click writes it to the settings once the folder has proved
    // usable.
    edNameGtin->setText(file);
    SetStep(pStep2, true);
}

void TFastPdfForm::spb3Click()
{
    TPlatformIniFile ini(SettingsFileName());
    const QString file = CurrentDialogs().OpenFile(
        labels::kTemplateTitle, ini.ReadString(SettingsSection(), QStringLiteral("Pathmaket"), QString()),
        labels::kTemplateFilter);
    if (file.isEmpty())
        return;
    // Only the path is taken. Whether the template can be read shows in MakeLabels, where a
    // failure clears it again.
    edShablon->setText(file);
    SetStep(pStep3, true);
}

// Checks the three choices, pairs files with products, saves the paths, makes the folder for the
// originals, and then renames and prints. No csv file is touched before the user has agreed to go
// on without the missing names.
void TFastPdfForm::spb4Click()
{
    Dialogs &dialogs = CurrentDialogs();
    if (edGtin->text().isEmpty()) {
        dialogs.ShowMessage(QStringLiteral("Нужно выбрать папку с расположением csv-файлов кнопкой 1"));
        return;
    }
    // The file may have been moved or deleted since it was chosen, so its existence is checked
    // again at the start of each run.
    if (edNameGtin->text().isEmpty() || !QFileInfo::exists(edNameGtin->text())) {
        edNameGtin->clear();
        SetStep(pStep2, false);
        dialogs.ShowMessage(QStringLiteral("Нужно выбрать csv файл с описанием ГТИН кнопкой 2"));
        return;
    }
    // A run that only renames needs no template.
    if (!cbOnlyName->isChecked() && (edShablon->text().isEmpty() || !QFileInfo::exists(edShablon->text()))) {
        edShablon->clear();
        SetStep(pStep3, false);
        dialogs.ShowMessage(QStringLiteral("Нужно выбрать макет этикетки кнопкой 3"));
        return;
    }
    EnableButtons(false);

    const QString folder = edGtin->text();
    // Only the folder itself is listed, not its subfolders, so the originals kept in "old" are not
    // picked up again by a later run.
    const QStringList files =
        QDir(folder).entryList({QStringLiteral("*.csv")}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    if (files.isEmpty()) {
        edGtin->clear();
        SetStep(pStep1, false);
        EnableButtons(true);
        dialogs.ShowMessage(QStringLiteral("В выбранной Вами папке не найдены csv-файлы"));
        return;
    }

    const QString marker = QStringLiteral("_gtin_");
    bool anyCodeFile = false;
    int withoutName = 0;
    sgFiles->BeginUpdate();
    sgFiles->Clear();
    sgFiles->SetRowCount(int(files.size()));
    for (int r = 0; r < files.size(); ++r) {
        // Cuts the four characters of ".csv". For "order_gtin_04612345678901_1" the marker is at 5
        // and is 6 long, so the 14 characters from position 11, 04612345678901, are looked up as
        // the GTIN.
        const QString name = files[r].left(files[r].size() - 4);
        QString product;
        const qsizetype at = name.indexOf(marker);
        if (at >= 0) {
            // The marker alone is enough here, even if the workbook doesn't know the GTIN; a
            // folder where no name has it is turned down below.
            anyCodeFile = true;
            product = ProductNameOf(name.mid(at + marker.size(), 14));
        }
        sgFiles->SetCells(0, r, name);
        sgFiles->SetCells(1, r, product);
        // Files without the marker count as well. Their rows stay in the list but are skipped by
        // RenameFiles and MakeLabels.
        if (product.isEmpty())
            ++withoutName;
    }
    sgFiles->EndUpdate();
    if (!anyCodeFile) {
        edGtin->clear();
        SetStep(pStep1, false);
        EnableButtons(true);
        dialogs.ShowMessage(QStringLiteral("В выбранной Вами папке не найдены csv-файлы из Честного знака"));
        return;
    }

    {
        // Saved before the question below, so the paths are remembered even if the user cancels
        // there.
        TPlatformIniFile ini(SettingsFileName());
        const QString section = SettingsSection();
        ini.WriteString(section, QStringLiteral("Pathcsv"), edGtin->text());
        ini.WriteString(section, QStringLiteral("Pathgtin"), edNameGtin->text());
        ini.WriteString(section, QStringLiteral("Pathmaket"), edShablon->text());
    }

    // The question appears only if a name is missing, and an answer other than OK stops the run.
    if (withoutName > 0
        && dialogs.AskDialog(QStringLiteral("ВНИМАНИЕ! Для части файлов (") + QString::number(withoutName)
                                 + QStringLiteral(") не найдены описания ГТИН. Продолжаем?"),
                             MsgDlgType::Warning, mbOK | mbCancel)
               != mrOk) {
        edNameGtin->clear();
        SetStep(pStep2, false);
        return;
    }

    const QString old = QDir(folder).filePath(QStringLiteral("old"));
    // An existing folder is reused. A plain file called "old" fails the isDir test and makes mkdir
    // fail too, which ends in the message.
    if (!QFileInfo(old).isDir() && !QDir().mkdir(old)) {
        dialogs.ShowMessage(QStringLiteral("У Вас не достаточно прав для сохранения файлов в выбранном разделе\r\n"
                                           "Перенесите программу на рабочий стол или в папку документы"));
        return;
    }

    RenameFiles(folder);
    if (cbOnlyName->isChecked()) {
        dialogs.ShowMessage(
            QStringLiteral("Все файлы успешно переименованы. Оригинальные файлы находятся в папке old"));
        return;
    }
    MakeLabels(folder);
}

// For each file with a product, keeps a copy in "old" under the original name, writes one under
// the product name and then removes the source. A file that fails is passed over and the rest go
// on; the result is false if one failed, while rows without a product don't count.
bool TFastPdfForm::RenameFiles(const QString &folder)
{
    const QString old = QDir(folder).filePath(QStringLiteral("old"));
    bool all = true;
    for (int r = 0; r < sgFiles->RowCount(); ++r) {
        const QString product = sgFiles->Cells(1, r);
        if (product.isEmpty())
            continue;
        const QString name = sgFiles->Cells(0, r) + QStringLiteral(".csv");
        const QString source = QDir(folder).filePath(name);
        const QString kept = InFolder(old, name);
        const QString renamed = InFolder(folder, product + QStringLiteral(".csv"));
        QFile in(source);
        if (kept.isEmpty() || renamed.isEmpty() || !in.open(QIODevice::ReadOnly)) {
            all = false;
            continue;
        }
        const QByteArray bytes = in.readAll();
        // Windows does not delete a file that is still open, so it is closed well before the
        // remove.
        in.close();
        // Both copies stand before the file goes: a failed write loses nothing.
        if (!WriteWhole(kept, bytes) || !WriteWhole(renamed, bytes)) {
            all = false;
            continue;
        }
        // If the product name equals the file's own name, the renamed copy is the source, and
        // removing it would lose the new file.
        if (QFileInfo(renamed) != QFileInfo(source))
            QFile::remove(source);
    }
    return all;
}

// The table and the picture go together: MakeLabels fills this same table with one file after
// another, and hides both while it works.
void TFastPdfForm::ShowMainTable(bool shown)
{
    m_printing.Context().Codes().Grid()->setVisible(shown);
    m_printing.ShowDataMatrixPicture(shown);
}

// Works through the rows that have a product: the renamed csv goes into the main code table, the
// template is loaded, the whole run is checked, and then the PDF is written beside the csv. A
// refused file is noted and the next one follows; a template that can't be loaded ends everything.
void TFastPdfForm::MakeLabels(const QString &folder)
{
    PageContext &ctx = m_printing.Context();
    pb1->setRange(0, sgFiles->RowCount());
    pb1->setValue(0);
    // The files whose labels can't all be made, each with what stops them: they get no PDF.
    QStringList refused;
    for (int r = 0; r < sgFiles->RowCount(); ++r) {
        pb1->setValue(r + 1);
        // The loop does not return to the event loop between files, so the bar has to be painted
        // at once.
        pb1->repaint();
        const QString product = sgFiles->Cells(1, r);
        if (product.isEmpty())
            continue;
        const QString codes = InFolder(folder, product + QStringLiteral(".csv"));
        QString text;
        if (codes.isEmpty() || !ReadCp1251File(codes, text))
            continue;
        const QStringList lines = TextLines(text);

        m_printing.SetProductKind(product);
        StringGrid *grid = ctx.Codes().Grid();
        grid->BeginUpdate();
        grid->Clear();
        grid->SetColCount(3);
        grid->SetRowCount(int(lines.size()));
        for (int i = 0; i < lines.size(); ++i) {
            const QString &line = lines[i];
            // An empty line keeps its row, so row i still belongs to line i and the numbers in
            // column 0 match the lines of the file.
            if (line.isEmpty())
                continue;
            grid->SetCells(0, i, QString::number(i + 1));
            // Up to 31 characters stay whole in column 1. From 32 on, the first 31 go there and
            // the rest to column 2: a line of 40 is split into 31 and 9.
            grid->SetCells(1, i, line.size() < 32 ? line : line.left(31));
            grid->SetCells(2, i, line.size() < 32 ? QString() : line.mid(31));
        }
        grid->EndUpdate();
        ctx.Codes().SetCodeColumns();
        ctx.Codes().CorrektColumn();
        ctx.ControlsChanged();

        ShowMainTable(false);
        SingleLabelMode = false;
        QString error;
        // The same template serves every file, so a failure stops the whole run instead of being
        // reported file by file. The dialog stays open with step 3 red, and the csv files keep the
        // names RenameFiles gave them.
        if (!m_printing.LoadUserTemplate(edShablon->text(), error)) {
            CurrentDialogs().ShowMessage(
                QStringLiteral("Не удалось загрузить шаблон этикетки или он имеет не правильный формат"));
            edShablon->clear();
            SetStep(pStep3, false);
            pb1->setValue(0);
            EnableButtons(true);
            ShowMainTable(true);
            return;
        }
        // A file without codes makes no labels.
        if (lines.isEmpty())
            continue;
        const QString pdf = InFolder(folder, product + QStringLiteral(".pdf"));
        HourglassScope hourglass;
        labels::MainLabelValues values(m_printing, labels::kUserLayoutIndex);
        std::vector<int> records(lines.size());
        // Every row is a record, numbered from 0: three lines give 0, 1 and 2.
        std::iota(records.begin(), records.end(), 0);
        // The check covers all records before the PDF is begun, so a file with one bad label gets
        // no PDF instead of a partial one.
        const QString refusal = labels::CheckLabelRun(values, m_printing.UserLayout(), records, 1);
        if (!refusal.isEmpty()) {
            refused << QStringLiteral("Файл ") + product + QStringLiteral(".csv: ") + refusal;
            continue;
        }
        // The last record is inclusive. Files without lines were skipped above, so it is at least
        // 0. A failed write is shown at once, and the run goes on with the next file.
        if (!labels::WriteLabelsPdf(pdf, m_printing.UserLayout(), values, 0, int(lines.size()) - 1,
                                    labels::PdfExportInfo(), &error))
            CurrentDialogs().ShowMessage(error);
    }
    pb1->setValue(0);
    EnableButtons(true);
    // The refused files come in one message at the end, each with its reason and set apart by a
    // blank line, so they don't interrupt the run.
    CurrentDialogs().ShowMessage(refused.isEmpty() ? QStringLiteral("Все задачи выполнены")
                                                   : QStringLiteral("Не все задачи выполнены.\r\n\r\n")
                                                         + refused.join(QStringLiteral("\r\n\r\n")));
    sgFiles->BeginUpdate();
    sgFiles->Clear();
    sgFiles->SetRowCount(1);
    sgFiles->EndUpdate();
    // Only the folder is forgotten; the workbook and the template stay chosen for the next folder.
    edGtin->clear();
    SetStep(pStep1, false);
    close();
    // Every way out of the loop must show the table again, as this line and the template failure
    // above do.
    ShowMainTable(true);
}
