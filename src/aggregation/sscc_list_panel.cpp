// The SSCC panel: lists of new SSCC codes, their check, the division into SSCC packages,
// the packaging workbook and the print of every SSCC label.
#include "aggregation/sscc_list_panel.h"

#include "aggregation/aggregation_face.h"
#include "aggregation/agregat_form.h"
#include "aggregation/core/aggregation_panel_state.h"
#include "aggregation/core/packaging_checks.h"
#include "aggregation/core/sscc_lists_body.h"
#include "aggregation/core/sscc_settings.h"
#include "aggregation/package_files_panel.h"
#include "aggregation/print_run_panel.h"
#include "codes/code_table.h"
#include "core/settings_keys.h"
#include "core/shared_state.h"
#include "core/string_table.h"
#include "core/text_helpers.h"
#include "pages/page_context.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/ini_file.h"
#include "platform/program_dir.h"
#include "widgets/busy.h"
#include "widgets/form_builder.h"
#include "widgets/form_problem.h"
#include "widgets/inn_field.h"
#include "widgets/required_field.h"
#include "widgets/string_grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

using namespace ui;

namespace {

// These two captions double as the state of sbPrintAllSSCC: its handler compares the text with
// kPrepare to choose between printing at once and the print run. Changing the button's text
// anywhere changes what the next click does.
const QString kPrintAllSscc = QStringLiteral("Распечатать все SSCC");
const QString kPrepare = QStringLiteral("Подготовить для печати");
const QString kNoSscc = QStringLiteral("В таблице нет ни одного кода SSCC транспортной упаковки");
// The folder of the last packaging workbook saved.
const SettingKey kPathSscc{"Application", "PathSSCC"};

// The folder serves twice: the lists of codes are written there, and the workbook's save dialog
// opens there until another folder has been stored.
QString SsccFolder()
{
    return ProgramFile(QStringLiteral("SSCC"));
}

void ProcessAllPending()
{
    QApplication::processEvents();
}

// The buttons as the table and the token now allow.
void RefreshButtons(PageContext &context)
{
    context.ControlsChanged();
    if (!CurrentToken.isEmpty())
        context.ShowTokenState(true);
}

// The list's file in SSCC\ beside the program, with what came of it told.
void SaveList(const QStringList &codes)
{
    ProcessAllPending();
    ShowMessage(aggregation::SaveSsccList(SsccFolder(), codes, Now()).message);
}

// The next running number into the participant's settings.
void StoreNext(const PageContext &context, const QString &next)
{
    // The running number is kept per INN, so with a blank INN there is nothing to file it under
    // and nothing is written.
    const QString inn = context.Inn().trimmed();
    if (!inn.isEmpty())
        aggregation::WriteSsccNamber(inn, aggregation::SsccSerial(next));
}

} // namespace

SsccListPanel::SsccListPanel(AggregationFace &page, QWidget *parent)
    : QGroupBox(QStringLiteral("Создание и печать SSCC кодов"), parent),
      m_page(page)
{
    setObjectName(QStringLiteral("pSSCCxxx"));
    Build();
}

void SsccListPanel::Build()
{
    auto *rows = new QVBoxLayout(this);
    Make(pGenerateSSCC, "pGenerateSSCC", this);
    Make(edKolSSCC, "edKolSSCC", QStringLiteral("10"), pGenerateSSCC);
    // Five characters limit one list to 99999 codes; whether the numbers still fit is decided
    // later by RangeRefused.
    edKolSSCC->setMaxLength(5);
    edKolSSCC->setToolTip(QStringLiteral("Количество SSCC-кодов, которое необходимо сгенерировать"));
    sbGenerate = Button("sbGenerate", QStringLiteral("Сгенерировать"), pGenerateSSCC);
    sbCheckSSCC = Button("sbCheckSSCC", QStringLiteral("Проверить"), pGenerateSSCC);
    sbCheckSSCC->setEnabled(false);
    auto *generate = new QHBoxLayout(pGenerateSSCC);
    generate->setContentsMargins(0, 0, 0, 0);
    generate->addWidget(edKolSSCC);
    generate->addWidget(sbGenerate);
    generate->addWidget(sbCheckSSCC);
    generate->addStretch(1);

    Make(pDivide, "pDivide", this);
    bDivSScc = Button("bDivSScc", QStringLiteral("Распределить по"), pDivide);
    Make(edDivSScc, "edDivSScc", QStringLiteral("10"), pDivide);
    edDivSScc->setMaxLength(6);
    auto *divide = new QHBoxLayout(pDivide);
    divide->setContentsMargins(0, 0, 0, 0);
    divide->addWidget(bDivSScc);
    divide->addWidget(edDivSScc);
    divide->addWidget(new QLabel(QStringLiteral("шт. в упаковку"), pDivide));
    divide->addStretch(1);

    Make(pSaveXlsx, "pSaveXlsx", this);
    sbSaveSsccExcel = Button("sbSaveSsccExcel", QStringLiteral("Сохранить для распечатки"), pSaveXlsx,
                             QStringLiteral("Сохранить таблицу в Excel"));
    auto *save = new QHBoxLayout(pSaveXlsx);
    save->setContentsMargins(0, 0, 0, 0);
    save->addWidget(sbSaveSsccExcel);
    save->addStretch(1);

    Make(pPrintSSCC, "pPrintSSCC", this);
    sbPrintAllSSCC = Button("sbPrintAllSSCC", QStringLiteral("Распечатать все SSCC"), pPrintSSCC);
    auto *print = new QHBoxLayout(pPrintSSCC);
    print->setContentsMargins(0, 0, 0, 0);
    print->addWidget(sbPrintAllSSCC);
    print->addStretch(1);

    for (QWidget *w : {pGenerateSSCC, pDivide, pSaveXlsx, pPrintSSCC})
        rows->addWidget(w);

    for (QLineEdit *digits : {edKolSSCC, edDivSScc})
        InstallInnKeyFilter(digits);
    connect(sbGenerate, &QPushButton::clicked, this, [this] { sbGenerateClick(); });
    connect(sbCheckSSCC, &QPushButton::clicked, this, [this] { sbCheckSSCCClick(); });
    connect(bDivSScc, &QPushButton::clicked, this, [this] { bDivSSccClick(); });
    connect(sbSaveSsccExcel, &QPushButton::clicked, this, [this] { sbSaveSsccExcelClick(); });
    connect(sbPrintAllSSCC, &QPushButton::clicked, this, [this] { sbPrintAllSSCCClick(); });
}

// Callers take the prefix and the start number from the returned check instead of reading the
// fields again, so both come from the same validated input.
std::optional<aggregation::SsccParamsCheck> SsccListPanel::SsccParams(bool division)
{
    AggregationFace &p = m_page;
    aggregation::SsccParamsCheck check = aggregation::CheckSsccParams({p.edGCP->text(), p.edNmSSCC->text(), division});
    if (!check.problem) {
        p.edGCP->setText(check.gcp);
        return check;
    }
    // The settings panel may be hidden at this point, so it is shown together with the painting;
    // otherwise the mark would be out of sight.
    if (check.paint) {
        PaintRequired(p.edGCP, true);
        p.pSSccCreate->show();
    }
    if (check.resetNumber)
        p.edNmSSCC->setText(QStringLiteral("1"));
    ShowFormProblem(window(), check.problem);
    return std::nullopt;
}

// `codes` is how many numbers will be used up from `start` on. Starting at 999995, 5 codes end at
// 999999 and fit, while 10 would end at 1000004, which has seven digits.
bool SsccListPanel::RangeRefused(int start, qint64 codes)
{
    const FormCheck beyond = aggregation::CheckSsccRange(start, codes);
    if (!beyond)
        return false;
    PaintRequired(m_page.edNmSSCC, true);
    m_page.pSSccCreate->show();
    ShowFormProblem(window(), beyond);
    return true;
}

void SsccListPanel::sbGenerateClick()
{
    // Nothing is returned only after the problem has been shown, so the handler can leave without
    // a message of its own.
    const std::optional<aggregation::SsccParamsCheck> params = SsccParams(false);
    // A start past the six digits is told once, before the save would tell it again.
    if (!params || RangeRefused(params->start, 1))
        return;
    // A refused save has told why; the codes are made all the same.
    m_page.btnSaveSSCCClick();
    // The count is judged after the parameters; a bad one is replaced by "1" before the message
    // appears.
    const aggregation::CountCheck count = aggregation::CheckSsccCount(edKolSSCC->text());
    if (count.problem) {
        edKolSSCC->setText(QStringLiteral("1"));
        ShowFormProblem(window(), count.problem);
        return;
    }
    // The first range check covered the start number alone. Now that the count is known, the whole
    // run is judged: 999995 passes there, but is refused here with a count of 10.
    if (RangeRefused(params->start, count.count))
        return;
    PageContext &m = m_page.Context();
    // The first row's code cell stands for the whole table: when it is empty the question is
    // skipped. Up to this point neither the table nor the running number has been touched by the
    // generation, so cancelling leaves both as they are.
    if (!m.Codes().Grid()->Cells(1, 0).isEmpty()
        && CurrentDialogs().AskDialog(
               QStringLiteral("ВНИМАНИЕ!!!\r\nДанные в таблице будут очищены и заполнены новыми кодами SSCC"
                              "\r\nВы уверены, что именно этого и хотите?"),
               MsgDlgType::Warning, mbOK | mbCancel)
               != mrOk)
        return;

    // The list must not be empty, because last() is called on it next; this relies on
    // CheckSsccCount letting through only counts of at least one.
    const QStringList codes =
        aggregation::SsccRange(m_page.cbRSScc->currentIndex(), params->gcp, params->start, count.count);
    m_page.edSSCC->setText(codes.last());
    // The field moves on to the first unused number: from 1 with 10 codes, numbers 1 to 10 are
    // taken and 11 is written. StoreNext later saves this same text, so the field must be updated
    // before it.
    m_page.edNmSSCC->setText(QString::number(params->start + count.count));

    m.Codes().Clear();
    // The resizing and filling are enclosed between BeginUpdate and EndUpdate, and the row count
    // is set before the rows are written.
    m.Codes().Grid()->BeginUpdate();
    m.Codes().Grid()->SetColCount(2);
    m.Codes().Grid()->SetGridLineWidth(1);
    m.Codes().Grid()->SetRowCount(int(codes.size()));
    m.Codes().Grid()->EditTable([&codes](StringTable &t) {
        // Column 0 gets the line number counted from 1, column 1 the code.
        for (int r = 0; r < codes.size(); ++r)
            t.SetRows(r, {QString::number(r + 1), codes[r]});
    });
    m.Codes().Grid()->EndUpdate();
    m.Codes().Titles()->SetColCount(2);
    SaveList(codes);
    m.Codes().Titles()->SetCells(1, 0, QStringLiteral("КИТУ (SSCC)"));
    // "CZ" is one of the two modes the print button accepts; in it SsccLabelCodes is called with
    // `agregat` false.
    TableMode = QStringLiteral("CZ");
    m.Codes().CorrektColumn();
    StoreNext(m_page.Context(), m_page.edNmSSCC->text().trimmed());
    // An earlier saved workbook may have left the caption at kPrepare. Without this reset the next
    // click would start the print run instead of printing the new codes.
    sbPrintAllSSCC->setText(kPrintAllSscc);
    // The buttons are refreshed last, when the table, its headings and TableMode have their final
    // values.
    RefreshButtons(m_page.Context());
}

void SsccListPanel::sbCheckSSCCClick()
{
    PageContext &m = m_page.Context();
    // Column 1 is searched for SSCC codes first, so the check is not started for a table without
    // them.
    if (!aggregation::HasSsccCode(m.Codes().Grid()->Table(), 1)) {
        ShowMessage(kNoSscc + QStringLiteral("\r\nПроверять нечего!"));
        return;
    }
    // The check of the code table runs first, because the statuses judged below are read from the
    // table after it.
    m.Codes().btnCheckClick();
    // `relabel` is true only while the page's action is the generation of SSCC; the judging gets
    // it as a flag.
    const bool relabel =
        aggregation::ActionOfCaption(m_page.cbActionSSCC->currentText()) == aggregation::PanelAction::GenerateSscc;
    int used = 0;
    m.Codes().Grid()->EditTable([&](StringTable &t) { used = aggregation::JudgeSsccStatuses(t, relabel); });
    m.Codes().CorrektColumn();
    ShowMessage(aggregation::SsccCheckMessage(used));
}

void SsccListPanel::bDivSSccClick()
{
    // With `true` the parameters are checked for a division, which reads them trimmed.
    const std::optional<aggregation::SsccParamsCheck> params = SsccParams(true);
    if (!params)
        return;
    // The field's name goes along so that a problem can point at the package size field.
    const aggregation::CountCheck size = aggregation::CheckPackageSize(edDivSScc->text(), "edDivSScc");
    if (size.problem) {
        ShowFormProblem(window(), size.problem);
        return;
    }
    PageContext &m = m_page.Context();
    // The last package's number is judged before any package is made.
    if (RangeRefused(params->start, aggregation::PackageCount(m.Codes().Grid()->RowCount(), size.count)))
        return;

    // At least four headings are needed, since column 3 is addressed below; a wider heading row is
    // not narrowed.
    m.Codes().Titles()->SetColCount(std::max(m.Codes().Titles()->ColCount(), 4));
    m.Codes().Titles()->SetCells(1, 0, QStringLiteral("Вложения"));
    m.Codes().Titles()->SetCells(2, 0, QStringLiteral("Упаковки SSCC"));
    QStringList codes;
    // The division writes into the table and also hands back the package codes. They are captured
    // by reference because the running number and the saved list both need them afterwards.
    m.Codes().Grid()->EditTable([&](StringTable &t) {
        codes =
            aggregation::DivideIntoPackages(t, size.count, m_page.cbRSScc->currentIndex(), params->gcp, params->start);
    });
    // The number advances by the packages made, not by the items: starting at 7 with 3 packages,
    // it becomes 10.
    m_page.edNmSSCC->setText(QString::number(params->start + codes.size()));
    m.Codes().CorrektColumn();
    StoreNext(m_page.Context(), m_page.edNmSSCC->text().trimmed());
    SaveList(codes);

    // The headings are a grid of their own, so a width has to be set in both for the columns to
    // stay aligned.
    m.Codes().Grid()->SetColWidths(3, -1);
    m.Codes().Titles()->SetColWidths(3, -1);
    // In this mode the print button calls SsccLabelCodes with `agregat` true, whereas a generated
    // list is read with false.
    TableMode = QStringLiteral("Agregat");
    m_page.pKillAll->show();
    m_page.cbKillAll->setText(QStringLiteral("Единый документ на все агрегации"));
    m_page.cbKillAll->setChecked(true);
    sbSaveSsccExcel->show();
    // A fresh division starts with direct printing again; the caption turns to kPrepare only after
    // the workbook has been saved.
    sbPrintAllSSCC->setText(kPrintAllSscc);
    RefreshButtons(m_page.Context());
}

void SsccListPanel::sbSaveSsccExcelClick()
{
    // SavePackagingWorkbook processes events while it works, so a second click can arrive in the
    // middle of it. The wait cursor of the first one makes that click return here.
    if (HourglassShown())
        return;
    // A cancelled dialog or a failed write leaves the caption alone, and with it the way the print
    // button works.
    if (SavePackagingWorkbook(true))
        sbPrintAllSSCC->setText(kPrepare);
}

void SsccListPanel::sbPrintAllSSCCClick()
{
    // In any other mode the click is ignored without a message, including "AgregatPrint", which
    // the hand-over below sets.
    const bool agregat = TableMode == QLatin1String("Agregat");
    if (!agregat && TableMode != QLatin1String("CZ"))
        return;
    // The caption is tested before any codes are collected, because the print run takes a path of
    // its own and does not use the list of labels.
    if (sbPrintAllSSCC->text() == kPrepare) {
        HandOverToPrintRun();
        return;
    }
    const QStringList codes = aggregation::SsccLabelCodes(m_page.Context().Codes().Grid()->Table(), agregat);
    if (codes.isEmpty()) {
        ShowMessage(kNoSscc + QStringLiteral("\r\nРаспечатывать нечего!"));
        return;
    }
    m_page.PreviewSsccLabels(codes, false,
                             QStringLiteral("Не удалось открыть макет SSCC-этикетки. Попробуйте его отредактировать"));
}

void SsccListPanel::HandOverToPrintRun()
{
    // The form pointer may be null; then the order dialog is left out and the hand-over goes on.
    if (TAgregatForm *order = AgregatForm(m_page.Context()))
        order->exec();
    sbPrintAllSSCC->setText(kPrintAllSscc);
    // From here on the print button of this panel does nothing, since its handler accepts only
    // "Agregat" and "CZ".
    TableMode = QStringLiteral("AgregatPrint");
    pDivide->hide();
    m_page.pSSccCreate->hide();
    hide();
    m_page.cbActionSSCC->setCurrentIndex(
        m_page.cbActionSSCC->findText(aggregation::ActionCaption(aggregation::PanelAction::AnyType)));
    // The action's handler runs before the package panel is adjusted, so the visibility and the
    // caption set below have the last word.
    m_page.cbActionSSCCSelect();
    PackageFilesPanel &packages = *m_page.pMassKitu;
    packages.pParamPrint->show();
    packages.pParamPrint->sbStartPrint->setText(QStringLiteral("Распечатать все этикетки"));
    packages.pOpenCsvAgr->hide();
    // The refresh comes before the save button is disabled, so it cannot switch the button on
    // again afterwards.
    RefreshButtons(m_page.Context());
    // The table is a print list now: it is not saved as packages again.
    sbSaveSsccExcel->setEnabled(false);
}

bool SsccListPanel::SavePackagingWorkbook(bool hourglass)
{
    PageContext &m = m_page.Context();
    TIniFile ini(SettingsFileName());
    // The folder stored at the last save is offered first; the SSCC folder beside the program is
    // the fallback.
    const QString folder = ReadSetting(ini, kPathSscc, SsccFolder());
    const QString name =
        CurrentDialogs().SaveFile(QString(), folder, QStringLiteral("Таблица в формате Excel (*.xlsx)|*.xlsx"),
                                  QStringLiteral("Таблица для агрегации Korvana ИНН ") + m.Inn());
    if (name.isEmpty())
        return false;
    const QString fileName =
        name.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive) ? name : name + QStringLiteral(".xlsx");
    // The folder is stored before the file is written, so it is remembered even when the writing
    // fails.
    WriteSetting(ini, kPathSscc, QFileInfo(fileName).absolutePath());
    // The scope object is created only on request and lives until the function returns, so every
    // exit below ends it.
    std::optional<HourglassScope> busy;
    if (hourglass)
        busy.emplace();
    ProcessAllPending();
    ProcessAllPending();
    Wait(1000);
    ProcessAllPending();
    QString error;
    // Only the widths of columns 1 and 2 are passed along with the table. The function reports
    // failure by its result, and `error` supplies the text for the message.
    const bool written = aggregation::WritePackagingWorkbook(
        fileName, m.Codes().Grid()->Table(), m.Codes().Grid()->ColWidths(1), m.Codes().Grid()->ColWidths(2), &error);
    if (!written) {
        CurrentDialogs().AskDialog(TableNotSavedText(fileName, error), MsgDlgType::Error, mbOK);
        return false;
    }
    CurrentDialogs().AskDialog(QStringLiteral("Таблица сохранена в файл  ") + fileName, MsgDlgType::Information, mbOK);
    return true;
}
