// The set documents of the page "Наборы": the sets XML file, the workbook, SETS_AGGREGATION
// and the dissolving of one set.
#include "aggregation/core/sets_documents.h"
#include "aggregation/sets_page.h"
#include "codes/core/xlsx_writer.h"
#include "connection/core/document_sender.h"
#include "core/shared_state.h"
#include "core/text_helpers.h"
#include "labels/label_printing.h"
#include "pages/page_context.h"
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
    // No problem means nothing is painted, shown or focused.
    if (!check.problem)
        return true;
    // The check names the field only by its object name, so it is looked up among the window's
    // children. When none is found the message is still shown, without painting or focus.
    QWidget *field = window->findChild<QWidget *>(check.problem->control);
    if (field && check.paint)
        PaintRequired(field, true);
    // The field is painted before the message, so it is already marked while the user reads; focus
    // is set once the dialog has been answered.
    CurrentDialogs().AskDialog(check.problem->message, MsgDlgType::Error, mbOK);
    if (field)
        field->setFocus();
    return false;
}

// The table is read anew at each call, so a document holds the rows as they stand at that moment.
// Rows whose status is not "НАБОР" are left out by SetRows.
aggregation::SetsParams SetsOf(const PageContext &context, const StringGrid &sgNabor)
{
    return {context.Inn(), SetRows(sgNabor.Table())};
}

} // namespace

void SetsPage::sbSaveNaborXmlClick()
{
    // A click that comes while the wait cursor is shown is dropped before the INN is even checked.
    if (HourglassShown() || !Passed(m_ctx.Window(), aggregation::CheckSetsInn(m_ctx.Inn())))
        return;
    SaveSetsXml();
}

// True only when the file was written. A cancelled dialog and a failed write both give false, but
// only the failure is told to the user.
bool SetsPage::SaveSetsXml()
{
    const aggregation::SetsParams sets = SetsOf(m_ctx, *sgNabor);
    const aggregation::FileDialogTexts texts = aggregation::SetsFileDialog(TrimControls(sets.INN_CZ), Today());
    const QString chosen = CurrentDialogs().SaveFile(texts.title, QString(), texts.filter, texts.proposedName);
    if (chosen.isEmpty())
        return false;
    const QString name = upload_xml::XmlFileName(chosen);
    // An empty string stands for success here; any other text is the message to show.
    const QString error = aggregation::WriteSetsFile(name, sets);
    ShowMessage(error.isEmpty() ? aggregation::SetsFileWritten(name) : error);
    return error.isEmpty();
}

void SetsPage::sbSaveNaborXlsxClick()
{
    if (HourglassShown())
        return;
    QString name = CurrentDialogs().SaveFile(QString(), QString(), aggregation::kSetsWorkbookFilter,
                                             aggregation::SetsWorkbookName(m_ctx.Inn()));
    if (name.isEmpty())
        return;
    // The comparison ignores case: "sets.XLSX" is kept, "sets" becomes "sets.xlsx", and "sets.xls"
    // becomes "sets.xls.xlsx".
    if (!name.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        name += QStringLiteral(".xlsx");
    // Column widths belong to the grid and not to the table passed to the writer, so they are
    // collected separately and travel in the layout.
    std::vector<int> widths;
    for (int c = 0; c < sgNabor->ColCount(); ++c)
        widths.push_back(sgNabor->ColWidths(c));
    QString error;
    if (!WriteWorkbook(name, aggregation::SetsWorkbookLayout(std::move(widths)), sgNabor->Table(), &error))
        CurrentDialogs().AskDialog(TableNotSavedText(name, error), MsgDlgType::Error, mbOK);
}

void SetsPage::sbSaveGISClick()
{
    if (HourglassShown() || !Passed(m_ctx.Window(), aggregation::CheckSetsInn(m_ctx.Inn())))
        return;
    if (CurrentDialogs().AskDialog(aggregation::kSetsSendQuestion, MsgDlgType::Warning, mbOK | mbCancel) != mrOk)
        return;
    QCoreApplication::processEvents();
    SendSetsAggregation();
    // The mode is set before the token is tested, so it holds even when the handler ends at the
    // next line.
    TableMode = QStringLiteral("NABOR");
    if (CurrentToken.isEmpty())
        return;
    m_ctx.ControlsChanged();
    m_ctx.ShowTokenState(true);
    QCoreApplication::processEvents();
    if (CurrentDialogs().AskDialog(aggregation::kSetsPrintQuestion, MsgDlgType::Warning, mbOK | mbCancel) != mrOk)
        return;
    QCoreApplication::processEvents();
    // The numbers are written before the label page opens, so that page starts with the column
    // already filled.
    NumberSets();
    m_ctx.Labels().ShowPage();
}

void SetsPage::SendSetsAggregation()
{
    const aggregation::PackageDocument document = aggregation::SetsAggregationDocument(SetsOf(m_ctx, *sgNabor));
    m_ctx.Sender().Send(QString::fromStdString(document.body.dump()), document.type, m_ctx.Thumbprint());
}

void SetsPage::nClearNaborClick()
{
    const int row = sgNabor->Row();
    // With no valid row selected the code is empty, and Cells is not asked for a row outside the
    // table; the check below then judges the empty code.
    const QString code = row >= 0 && row < sgNabor->RowCount() ? sgNabor->Cells(1, row) : QString();
    if (!Passed(m_ctx.Window(), aggregation::CheckSetDissolving(m_ctx.Inn(), code)))
        return;
    // The national system dissolves a set for good: the user confirms which one.
    if (CurrentDialogs().AskDialog(aggregation::SetDissolveQuestion(TrimControls(code)), MsgDlgType::Confirmation,
                                   mbOK | mbCancel)
        != mrOk)
        return;
    const aggregation::PackageDocument document = aggregation::SetDisaggregationDocument(m_ctx.Inn(), code);
    m_ctx.Sender().Send(QString::fromStdString(document.body.dump()), document.type, m_ctx.Thumbprint());
}
