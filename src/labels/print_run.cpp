// The label printing run of the print page: the checks of the table before printing,
// the print of the whole table and of one row, with or without the preview, the print
// journal entry of each print, and the numbering of the labels.
#include "codes/code_split.h"
#include "codes/code_table.h"
#include "codes/diapazon_form.h"
#include "codes/drop_form.h"
#include "core/settings_keys.h"
#include "core/shared_state.h"
#include "core/string_table.h"
#include "core/text_helpers.h"
#include "labels/core/ean13.h"
#include "labels/core/label_template.h"
#include "labels/core/print_journal.h"
#include "labels/label_check.h"
#include "labels/label_print_page.h"
#include "labels/label_printer.h"
#include "labels/label_printing.h"
#include "labels/label_render.h"
#include "labels/label_values.h"
#include "labels/one_label.h"
#include "labels/prepared_report.h"
#include "labels/report_preview.h"
#include "pages/page_context.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/ini_file.h"
#include "widgets/string_grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageRanges>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QStatusBar>

#include <algorithm>
#include <memory>

namespace labels {

namespace {

const QString kSticker = QStringLiteral("Sticker");

// Rows of the table above which a print asks first, and the most it recommends.
constexpr int kLargeTable = 6000;
constexpr int kRecommendedRows = 5000;
constexpr int kLargePackagingTable = 25000;

bool IsSscc(const QString &code)
{
    return code.size() == 18 || code.size() == 20;
}

bool TailLengthOk(const QString &tail)
{
    return tail.size() == 54 || tail.size() == 98 || tail.size() == 7;
}

int AskDialog(const QString &message, MsgDlgType kind, MsgDlgButtons buttons)
{
    return CurrentDialogs().AskDialog(message, kind, buttons);
}

void ShowPrintRefusal(const QString &list, int count)
{
    AskDialog(QStringLiteral("ПЕЧАТЬ НЕ ВОЗМОЖНА!\r\n\r\nВ кодах  ") + CutRowList(list, count)
                  + QStringLiteral(" обнаружены ошибки") + kCrLf
                  + QStringLiteral("Такие этикетки не будут соответствовать стандартам GS1 Data Matrix") + kCrLf
                  + QStringLiteral("Удалите ошибочные коды (выделены красным цветом в таблице) и попробуйте "
                                   "рапечатать этикетки еще раз")
                  + kCrLf + kCrLf,
              MsgDlgType::Error, mbOK);
}

// Column 3 holds the marks of the checks: added hidden when missing, emptied.
void ClearMarkColumn(CodeTable &codes)
{
    StringGrid *grid = codes.Grid();
    StringGrid *titles = codes.Titles();
    if (grid->ColCount() < 4) {
        grid->SetColCount(4);
        titles->SetColCount(4);
        grid->SetColWidths(3, -1);
        titles->SetColWidths(3, -1);
    }
    grid->EditTable([](StringTable &t) {
        for (int r = 0; r < t.RowCount(); ++r)
            t.SetCells(3, r, QString());
    });
}

// The print wants a tail of a full length after a GS; the packaging print lets a code go
// without a tail unless it has the form of a code whose tail was cut off.
enum class TailRule { Print, Aggregation };

// The mark of a code (not an SSCC) with its tail under the rule; empty when it is fine.
QString TailMark(const QString &code, const QString &tail, TailRule rule)
{
    if (rule == TailRule::Print) {
        if (!TailLengthOk(tail))
            return QStringLiteral("ОШИБКА ДЛИНЫ КОДА");
    } else if (tail.trimmed().isEmpty()) {
        if ((code.size() == 24 || code.size() == 31 || code.size() == 38) && code.startsWith(QStringLiteral("010"))
            && code.mid(16, 2) == QStringLiteral("21"))
            return QStringLiteral("ОТСУТСТВУЕТ КРИПТОХВОСТ");
        return {};
    }
    if (!tail.startsWith(kGroupSeparator))
        return QStringLiteral("ОШИБКА GS");
    return {};
}

// Marks in column 3 the rows whose tails break the rule; `list` gets their numbers, the
// count is returned. SSCC rows pass; the print also clears their not-found note.
int MarkTails(CodeTable &codes, TailRule rule, QString &list)
{
    ClearMarkColumn(codes);
    int errors = 0;
    codes.Grid()->EditTable([&](StringTable &t) {
        for (int r = 0; r < t.RowCount(); ++r) {
            const QString code = t.Cells(1, r).trimmed();
            if (IsSscc(code)) {
                if (rule == TailRule::Print && t.ColCount() >= 5
                    && t.Cells(5, r).trimmed() == QStringLiteral("КМ/КИ не найден"))
                    t.SetCells(5, r, QString());
                continue;
            }
            const QString mark = TailMark(code, t.Cells(2, r), rule);
            if (mark.isEmpty())
                continue;
            t.SetCells(3, r, mark);
            list += QString::number(r + 1) + QStringLiteral(", ");
            ++errors;
        }
    });
    codes.CorrektColumn();
    return errors;
}

// What the print run hands to the layout: label i of the run is record records[i] of the
// window's values. A layout without a DataMatrix object asks for none, so nothing is
// encoded for it.
class RunValues : public LabelValueSource
{
public:
    RunValues(LabelValueSource &inner, const std::vector<int> &records, bool drawsSymbol)
        : m_inner(inner),
          m_records(records),
          m_drawsSymbol(drawsSymbol)
    {
    }

    bool Variable(LabelLayout &layout, int label, const QString &name, QString &value) override
    {
        if (Blank(label)) {
            value.clear();
            return true;
        }
        return m_inner.Variable(layout, Record(label), name, value);
    }
    Symbol DataMatrix(int label) override
    {
        return Blank(label) || !m_drawsSymbol ? Symbol() : m_inner.DataMatrix(Record(label));
    }
    QString BarCodeText(int label) override { return Blank(label) ? QString() : m_inner.BarCodeText(Record(label)); }
    bool LogoVisible(int label) override { return !Blank(label) && m_inner.LogoVisible(Record(label)); }

private:
    // A cell left empty so that the next copy of a sheet starts on a sheet of its own.
    bool Blank(int label) const { return label < 0 || size_t(label) >= m_records.size() || m_records[label] < 0; }
    int Record(int label) const { return m_records[size_t(label)]; }

    LabelValueSource &m_inner;
    const std::vector<int> &m_records;
    bool m_drawsSymbol;
};

// The records of the pages of a run (counted from 1; a sheet counts as one page), in
// order: every page when pages is null.
std::vector<int> PagesRecords(const LabelLayout &layout, const std::vector<int> &records, const QPageRanges *pages)
{
    const int perPage = std::max(1, layout.LabelsPerPage());
    const int pageCount = layout.PageCount(int(records.size()));
    std::vector<int> once;
    for (int p = 1; p <= pageCount; ++p) {
        if (pages && !pages->contains(p))
            continue;
        const size_t from = size_t(p - 1) * size_t(perPage);
        for (size_t i = from; i < records.size() && i < from + size_t(perPage); ++i)
            once.push_back(records[i]);
    }
    return once;
}

// Paints the labels of `once` onto the printer, the whole of it `copies` times over.
bool PaintRun(QPrinter &printer, LabelLayout &layout, LabelValueSource &values, const std::vector<int> &once,
              int copies, QString *error)
{
    const int perPage = std::max(1, layout.LabelsPerPage());
    std::vector<int> run;
    for (int c = 0; c < std::max(1, copies); ++c) {
        if (c > 0)
            while (run.size() % size_t(perPage) != 0)
                run.push_back(-1);
        run.insert(run.end(), once.begin(), once.end());
    }
    RunValues runValues(values, run, layout.Shows(ObjectKind::DataMatrix));
    return PrintLabels(printer, layout, runValues, 0, int(run.size()) - 1, error);
}

// The page range the print options name: "3-5", "7", "1-3,5"; an open end ("3-") runs to
// the last page, an empty start from the first.
QPageRanges RangesOf(const QString &text, int pageCount)
{
    QPageRanges ranges;
    for (const QString &part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const qsizetype dash = part.indexOf(QLatin1Char('-'));
        bool okFrom = true, okTo = true;
        int from = 0, to = 0;
        if (dash < 0) {
            from = to = part.trimmed().toInt(&okFrom);
        } else {
            const QString a = part.left(dash).trimmed(), b = part.mid(dash + 1).trimmed();
            from = a.isEmpty() ? 1 : a.toInt(&okFrom);
            to = b.isEmpty() ? pageCount : b.toInt(&okTo);
        }
        from = std::max(from, 1);
        to = std::min(to, pageCount);
        if (okFrom && okTo && from <= to)
            ranges.addRange(from, to);
    }
    return ranges;
}

// The template of the user-template report loaded for a run: its file when that exists;
// a missing one is picked in the template dialog (starting in `folder`) when `pickMissing`,
// else the report prints with the design it holds. False, with the loader's message shown,
// when the file does not load, and when the dialog is cancelled; only a file that loaded
// becomes LabelTemplateFile.
bool LoadRunTemplate(LabelPrinting &printing, bool pickMissing, const QString &folder)
{
    QString file = LabelTemplateFile;
    if (!QFile::exists(file)) {
        if (!pickMissing)
            return true;
        file = CurrentDialogs().OpenFile(labels::kTemplateTitle, folder, labels::kTemplateFilter);
        if (file.isEmpty())
            return false;
    }
    QString error;
    if (!printing.LoadUserTemplate(file, error)) {
        ShowMessage(error);
        return false;
    }
    LabelTemplateFile = file;
    return true;
}

} // namespace

// The range dialog over the code table shows the main window's RangeFrom and RangeTo and
// writes the chosen range back there; false when it was not confirmed.
bool AskRowRange(CodeTable &codes, int &from, int &to)
{
    codes.RangeFrom = from;
    codes.RangeTo = to;
    if (!Diapazon_frm || Diapazon_frm->exec() != QDialog::Accepted)
        return false;
    from = codes.RangeFrom;
    to = codes.RangeTo;
    return true;
}

// One print of labels: which layout, which records, and what each label shows.
struct LabelRun {
    explicit LabelRun(LabelPrinting &p) : printing(p) { }

    LabelPrinting &printing;
    int layoutIndex = 0;
    std::vector<int> records;
    // The code of each label of the run, for the journal.
    QStringList codes;
    // What the labels show, made when the run is checked: a preview and every print from
    // it show the same labels.
    std::unique_ptr<MainLabelValues> values;

    LabelLayout &Layout() const { return printing.Layout(layoutIndex); }

    // The check of the labels of `some` before any of them is written, with a progress
    // window while the table is built when showProgress; false when refused.
    bool Approve(const std::vector<int> &some, bool showProgress)
    {
        values = std::make_unique<MainLabelValues>(printing, layoutIndex);
        std::unique_ptr<QProgressDialog> progress;
        if (showProgress) {
            progress = std::make_unique<QProgressDialog>(QStringLiteral("Построение этикеток"), QString(), 0,
                                                         int(some.size()), printing.Context().Window());
            progress->setObjectName(QStringLiteral("LabelProgress"));
            progress->setMinimumDuration(0);
            progress->setWindowModality(Qt::WindowModal);
        }
        int checked = 0;
        return ApproveLabelRun(printing, *values, Layout(), some, [&](int) {
            if (progress && checked % 100 == 0)
                progress->setValue(checked);
            // Gone before the last label is checked, so no message of the check is behind it.
            if (++checked == int(some.size()))
                progress.reset();
            return true;
        });
    }

    // The labels of the pages chosen (all when pages is null); a range without a label
    // is told and gives none.
    std::vector<int> Chosen(const QPageRanges *pages, const QString &pageRange) const
    {
        std::vector<int> once = PagesRecords(Layout(), records, pages);
        if (once.empty())
            ShowMessage(NoLabelsInRangeText(pageRange, Layout().PageCount(int(records.size()))));
        return once;
    }

    // Sends the approved labels `once` to the printer; the print journal, the counted EAN-13
    // moved on past the last label, the after-print step of the user template; false when
    // the printer refused.
    bool Print(LabelPrinter &printer, const QString &pageRange, const std::vector<int> &once, int copies)
    {
        QString error;
        // A printer that makes no copies of its own gets the run as often as asked.
        const int runs = printer.Printer().supportsMultipleCopies() ? 1 : copies;
        if (!PaintRun(printer.Printer(), Layout(), *values, once, runs, &error)) {
            ShowMessage(error.isEmpty() ? QStringLiteral("Ошибка печати") : error);
            return false;
        }
        // The two small layouts keep no journal.
        if (layoutIndex != 7 && layoutIndex != 8) {
            PrintJournalEntry entry;
            entry.copies = copies;
            entry.sourceFile = printing.Context().Codes().StatusPanel(1)->text();
            entry.printer = printer.Name();
            entry.layout = printing.Page().cbRazm->currentText();
            entry.pageRange = pageRange;
            entry.codes = codes;
            WritePrintJournal(AdminPassword, PrintJournalFile, Now(), entry);
        }
        if (values->CountsEan()) {
            const QString next = CountedEan13(values->EanStart(), *std::max_element(once.begin(), once.end()) + 1);
            if (!next.isEmpty())
                printing.Page().edEan13->setText(next);
        }
        if (layoutIndex == kUserLayoutIndex)
            printing.frxReportMarkXAfterPrintReport();
        return true;
    }

    // Prints without the preview: the printer of the print page, one copy, the pages of
    // `pageRange`, checked first.
    void PrintDirect(const QString &pageRange, bool showProgress)
    {
        const QPageRanges pages = RangesOf(pageRange, Layout().PageCount(int(records.size())));
        const std::vector<int> once = Chosen(&pages, pageRange);
        if (once.empty() || !Approve(once, showProgress))
            return;
        LabelPrinter printer(printing.Page().cbPrint->currentText());
        printer.Printer().setCopyCount(1);
        Print(printer, pageRange, once, 1);
    }

    // The preview over the main window, from which the user prints; every label is
    // checked before it opens. False when it did not open.
    bool Preview(bool showProgress)
    {
        if (!Approve(records, showProgress))
            return false;
        LabelPrinter printer(printing.Page().cbPrint->currentText());
        // The run's labels as one part of a report on the layout, which stays the page's.
        PreparedReport report;
        PreparedReport::Part part;
        part.layout = std::shared_ptr<LabelLayout>(&Layout(), [](LabelLayout *) {});
        part.values = std::make_shared<RunValues>(*values, records, Layout().Shows(ObjectKind::DataMatrix));
        part.labels = int(records.size());
        part.codes = codes;
        report.Append(std::move(part));
        ShowLabelPreview(*printing.Context().Window(), printer, report, [&](const QPageRanges &chosen) {
            const std::vector<int> once = Chosen(chosen.isEmpty() ? nullptr : &chosen, chosen.toString());
            if (once.empty())
                return;
            Print(printer, chosen.toString(), once, std::max(1, printer.Printer().copyCount()));
        });
        return true;
    }
};

void PreviewDataLabels(LabelPrinting &printing, const LabelLayout &layout)
{
    LabelLayout &report = printing.UserLayout();
    const LabelLayout held = report;
    report = layout;
    LabelRun run{printing};
    run.layoutIndex = kUserLayoutIndex;
    const StringGrid &data = *printing.Page().sgKodData;
    for (int r = 0; r < data.RowCount(); ++r) {
        run.records.push_back(r);
        run.codes << data.Cells(1, r);
    }
    run.Preview(false);
    report = held;
}

} // namespace labels

using labels::LabelRun;

bool labels::LabelPrinting::CheckBeforePrint()
{
    if (m_page.cbTail->isChecked()) {
        m_page.cbTail->setChecked(false);
        m_page.cbTailClick();
    }
    CodeTable &codes = m_ctx.Codes();
    StringGrid *sgKod = codes.Grid();

    const auto stop = [&] {
        if (sgKod->Cells(1, 0).isEmpty()) {
            codes.StatusPanel(0)->clear();
            codes.StatusPanel(1)->clear();
        }
        m_ctx.ControlsAndTokenChanged();
        return false;
    };

    const int rows = sgKod->RowCount();
    if (rows > kLargeTable) {
        if (!codes.StatusPanel(1)->text().isEmpty()) {
            const int answer =
                MessageBox(QStringLiteral("ВНИМАНИЕ!!!\r\nВы выбрали файл с ") + QString::number(rows)
                               + QStringLiteral(" кодами маркировки") + kCrLf
                               + QStringLiteral("Рекомендуется распечатывать не более 5000 кодов.") + kCrLf
                               + QStringLiteral("Разделить исходный файл на насколько частей?"),
                           QStringLiteral("Предупреждение о большом файле"), MB_YESNOCANCEL | MB_ICONINFORMATION);
            if (answer == mrYes) {
                if (frmDrop) {
                    frmDrop->exec();
                    if (SplitPartCount != 0 && SplitPartCount != 1)
                        ShowMessage(QStringLiteral("Файл успешно разделен на ") + QString::number(SplitPartCount)
                                    + QStringLiteral(" частей"));
                }
                return stop();
            }
            if (answer != mrNo)
                return stop();
        } else {
            const int answer =
                MessageBox(QStringLiteral("ВНИМАНИЕ! Количество кодов в таблице ") + QString::number(rows) + kCrLf
                               + QStringLiteral("Рекомендуется распечатывать не более 5000") + kCrLf + kCrLf
                               + QStringLiteral("     Уменьшить количество кодов?"),
                           QStringLiteral("Предупреждение о большом файле"), MB_YESNOCANCEL | MB_ICONINFORMATION);
            if (answer == mrYes) {
                int from = kRecommendedRows + 1;
                int to = rows;
                if (!AskRowRange(m_ctx.Codes(), from, to))
                    return false;
                if (to - from + 1 == sgKod->RowCount()) {
                    codes.Clear();
                    if (QWidget *inn = m_ctx.Window()->findChild<QWidget *>(QStringLiteral("INN_CZ")))
                        inn->setFocus();
                } else {
                    const int first = from - 1;
                    const int count = to - from + 1;
                    sgKod->EditTable([first, count](StringTable &t) { t.DeleteRows(first, count); });
                    m_ctx.ControlsAndTokenChanged();
                    return false;
                }
            } else if (answer != mrNo) {
                return false;
            }
        }
    }

    if (TableMode == QLatin1String("AgregatPrint"))
        return CheckCodeTails();

    QString list;
    const int errors = MarkTails(codes, TailRule::Print, list);
    sgKod->viewport()->update();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    if (list.isEmpty())
        return true;
    ShowPrintRefusal(list, errors);
    return false;
}

bool labels::LabelPrinting::CheckCodeTails()
{
    CodeTable &codes = m_ctx.Codes();
    if (codes.Grid()->RowCount() > kLargePackagingTable
        && AskDialog(QStringLiteral("ВНИМАНИЕ!!!\r\nРаспечатывать более 20000 этикеток не рекомендуется\r\nВы "
                                    "уверены, что хотите распечатать все количество?"),
                     MsgDlgType::Warning, mbOK | mbCancel)
               != mrOk)
        return false;

    QString list;
    const int errors = MarkTails(codes, TailRule::Aggregation, list);
    if (errors == 0)
        return true;
    ShowPrintRefusal(list, errors);
    return false;
}

void LabelPrintPage::cbNomClick()
{
    cbNom->setText(cbNom->isChecked() ? QStringLiteral("Нумеровать этикетки начиная с №")
                                      : QStringLiteral("Печатать номер этикетки"));
    edFirstNMB->setVisible(cbNom->isChecked());
}

void LabelPrintPage::edFirstNMBExit()
{
    if (edFirstNMB->text().isEmpty())
        edFirstNMB->setText(QStringLiteral("1"));
    StringGrid *sgKod = m_ctx.Codes().Grid();
    if (sgKod->RowCount() == 1 && sgKod->Cells(1, 0).isEmpty())
        return;
    bool ok = false;
    int start = edFirstNMB->text().toInt(&ok);
    if (!ok)
        start = 1;
    sgKod->EditTable([start](StringTable &t) {
        for (int r = 0; r < t.RowCount(); ++r)
            t.SetCells(0, r, QString::number(qint64(start) + r));
    });
    sgKod->FitColumnToText(0, 10);
    m_ctx.Codes().Titles()->SetColWidths(0, sgKod->ColWidths(0));
}

void LabelPrintPage::cbViewClick()
{
    // The printer and the range serve only the print without preview, as does the PDF export.
    const bool direct = !cbView->isChecked();
    if (auto *form = qobject_cast<QFormLayout *>(Panel9->layout()))
        if (QWidget *label = form->labelForField(cbPrint))
            label->setVisible(direct);
    cbPrint->setVisible(direct);
    edN->parentWidget()->setVisible(direct);
    sbPrintPdf->setVisible(direct);
}

void LabelPrintPage::sbPrintCsvClick()
{
    labels::LabelPrinting &printing = *m_printing;
    if (!printing.CheckBeforePrint())
        return;
    const bool progress = [] {
        TIniFile ini(SettingsFileName());
        return ReadSettingBool(ini, keys::Progress, true);
    }();
    printing.SaveStickerSettings();
    const StringGrid *sgKod = m_ctx.Codes().Grid();
    if (sgKod->Cells(0, 0) != edFirstNMB->text())
        edFirstNMBExit();

    SingleLabelMode = false;
    LabelRun run{printing};
    const int rows = sgKod->RowCount();
    run.records.reserve(size_t(rows));
    for (int r = 0; r < rows; ++r)
        run.records.push_back(r);
    run.codes = sgKod->Cols(1);

    run.layoutIndex = printing.ChooseLabelReport();
    if (FileTemplates) {
        TIniFile ini(SettingsFileName());
        ini.WriteString(labels::kSticker, QStringLiteral("Path"), LabelTemplateFile);
        ini.WriteString(labels::kSticker, QStringLiteral("PathDir"), QFileInfo(LabelTemplateFile).absolutePath());
    }
    const bool user = run.layoutIndex == labels::kUserLayoutIndex;
    const bool preview = cbView->isChecked();
    if (user
        && !labels::LoadRunTemplate(
            printing, preview,
            TIniFile(SettingsFileName()).ReadString(labels::kSticker, QStringLiteral("PathDIR"), QString())))
        return;

    if (!preview) {
        run.PrintDirect(edN->text() + QLatin1Char('-') + edK->text(), !progress);
        return;
    }
    if (run.Preview(!progress) && user) {
        TIniFile ini(SettingsFileName());
        WriteSetting(ini, keys::LabelTemplate, LabelTemplateFile);
        ini.WriteString(labels::kSticker, QStringLiteral("PathDIR"), QFileInfo(LabelTemplateFile).absolutePath());
    }
}

void LabelPrintPage::N2Click()
{
    if (cbTail->isChecked()) {
        cbTail->setChecked(false);
        cbTailClick();
    }
    const StringGrid *sgKod = m_ctx.Codes().Grid();
    const int row = sgKod->Row();
    const QString code = sgKod->Cells(1, row).trimmed();
    if (!labels::IsSscc(code) && !labels::TailLengthOk(sgKod->Cells(2, row))) {
        labels::AskDialog(
            QStringLiteral("  ОШИБКА !  ПЕЧАТЬ  ЭТИКЕТКИ  НЕ  ВОЗМОЖНА !\r\n\r\nДлина кода не соответствует "
                           "стандартам GS1 Data Matrix\r\nПопробуйте  распечатать  другую  этикетку  из "
                           "таблицы\r\n"),
            MsgDlgType::Error, mbOK);
        return;
    }

    SingleLabelMode = true;
    labels::LabelPrinting &printing = *m_printing;
    printing.SaveStickerSettings();
    sgKodData->SetColCount(sgKod->ColCount());
    sgKodData->SetRowCount(1);
    sgKodData->SetRows(0, sgKod->Rows(row));

    LabelRun run{printing};
    run.records = {0};
    run.codes = {sgKodData->Cells(1, 0)};
    run.layoutIndex = printing.ChooseLabelReport();
    const bool preview = cbView->isChecked();
    if (run.layoutIndex == labels::kUserLayoutIndex && !labels::LoadRunTemplate(printing, preview, QString()))
        return;
    if (preview)
        run.Preview(false);
    else
        run.PrintDirect(QStringLiteral("1"), false);
}
