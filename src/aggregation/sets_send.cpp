// The set documents of the page "Наборы": the sets XML file, the workbook, SETS_AGGREGATION
// and the dissolving of one set.
#include "aggregation/core/sets_documents.h"
#include "aggregation/sets_page.h"
#include "app/main_helpers.h"
#include "app/markirovka.h"
#include "app/windows.h"
#include "codes/core/xlsx_writer.h"
#include "connection/suz_form.h"
#include "core/shared_state.h"
#include "core/text_helpers.h"
#include "labels/label_print_page.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "services/upload_xml.h"
#include "widgets/busy.h"
#include "widgets/required_field.h"
#include "widgets/string_grid.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTabWidget>

namespace {

// Shows what a check of the page found: the message, the field painted and focused.
bool Passed(QWidget *window, const aggregation::AtkCheck &check)
{
    if (!check.problem)
        return true;
    QWidget *field = window->findChild<QWidget *>(check.problem->control);
    if (field && check.paint)
        PaintRequired(field, true);
    ShowAskDialog(check.problem->message, MsgDlgType::Error, mbOK);
    if (field)
        field->setFocus();
    return false;
}

aggregation::SetsParams SetsOf(const TMarkirovka &m, const StringGrid &sgNabor)
{
    return {m.INN_CZ->text(), SetRows(sgNabor.Table())};
}

} // namespace

void SetsPage::sbSaveNaborXmlClick()
{
    if (HourglassShown() || !Passed(&Shell(), aggregation::CheckSetsInn(Shell().INN_CZ->text())))
        return;
    SaveSetsXml();
}

bool SetsPage::SaveSetsXml()
{
    const aggregation::SetsParams sets = SetsOf(Shell(), *sgNabor);
    const aggregation::FileDialogTexts texts = aggregation::SetsFileDialog(TrimControls(sets.INN_CZ), Today());
    const QString chosen = CurrentDialogs().SaveFile(texts.title, QString(), texts.filter, texts.proposedName);
    if (chosen.isEmpty())
        return false;
    const QString name = upload_xml::XmlFileName(chosen);
    const QString error = aggregation::WriteSetsFile(name, sets);
    ShowMessage(error.isEmpty() ? aggregation::SetsFileWritten(name) : error);
    return error.isEmpty();
}

void SetsPage::sbSaveNaborXlsxClick()
{
    if (HourglassShown())
        return;
    QString name = CurrentDialogs().SaveFile(QString(), QString(), aggregation::kSetsWorkbookFilter,
                                             aggregation::SetsWorkbookName(Shell().INN_CZ->text()));
    if (name.isEmpty())
        return;
    if (!name.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        name += QStringLiteral(".xlsx");
    std::vector<int> widths;
    for (int c = 0; c < sgNabor->ColCount(); ++c)
        widths.push_back(sgNabor->ColWidths(c));
    if (!WriteWorkbook(name, aggregation::SetsWorkbookLayout(std::move(widths)), sgNabor->Table()))
        ShowAskDialog(kTableNotSaved + name, MsgDlgType::Error, mbOK);
}

void SetsPage::sbSaveGISClick()
{
    TMarkirovka &m = Shell();
    if (HourglassShown() || !Passed(&m, aggregation::CheckSetsInn(m.INN_CZ->text())))
        return;
    if (ShowAskDialog(aggregation::kSetsSendQuestion, MsgDlgType::Warning, mbOK | mbCancel) != mrOk)
        return;
    QCoreApplication::processEvents();
    SendSetsAggregation();
    TableMode = QStringLiteral("NABOR");
    if (CurrentToken.isEmpty())
        return;
    m.EnableButton();
    m.GoodToken();
    QCoreApplication::processEvents();
    if (ShowAskDialog(aggregation::kSetsPrintQuestion, MsgDlgType::Warning, mbOK | mbCancel) != mrOk)
        return;
    QCoreApplication::processEvents();
    NumberSets();
    m.PageControl1->setCurrentWidget(m.tsPrint);
}

void SetsPage::SendSetsAggregation()
{
    const aggregation::PackageDocument document = aggregation::SetsAggregationDocument(SetsOf(Shell(), *sgNabor));
    SUZ_Form->CreateDocTrueApi(QString::fromStdString(document.body.dump()), document.type);
}

void SetsPage::nClearNaborClick()
{
    TMarkirovka &m = Shell();
    const int row = sgNabor->Row();
    const QString code = row >= 0 && row < sgNabor->RowCount() ? sgNabor->Cells(1, row) : QString();
    if (!Passed(&m, aggregation::CheckSetDissolving(m.INN_CZ->text(), code)))
        return;
    // The national system dissolves a set for good: the user confirms which one.
    if (ShowAskDialog(aggregation::SetDissolveQuestion(TrimControls(code)), MsgDlgType::Confirmation, mbOK | mbCancel)
        != mrOk)
        return;
    const aggregation::PackageDocument document = aggregation::SetDisaggregationDocument(m.INN_CZ->text(), code);
    SUZ_Form->CreateDocTrueApi(QString::fromStdString(document.body.dump()), document.type);
}
