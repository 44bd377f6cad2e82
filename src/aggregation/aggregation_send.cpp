// The packaging panel's two roads out: the signed package documents sent to the national
// system (one document, or one per package of the table with an account of each) and the
// XML files for upload by hand.
#include "aggregation/aggregation_page.h"
#include "aggregation/core/aggregation_body.h"
#include "aggregation/core/aggregation_checks.h"
#include "aggregation/core/aggregation_files.h"
#include "aggregation/core/aggregation_texts.h"
#include "aggregation/pack_contents_view.h"
#include "aggregation/package_files_panel.h"
#include "aggregation/print_run_panel.h"
#include "codes/code_table.h"
#include "connection/core/document_sender.h"
#include "core/shared_state.h"
#include "core/string_table.h"
#include "pages/page_context.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/gui/tray_balloon.h"
#include "services/upload_xml.h"
#include "widgets/form_problem.h"
#include "widgets/required_field.h"
#include "widgets/string_grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QSystemTrayIcon>

#include <algorithm>
#include <functional>

using aggregation::AggregationKind;
using aggregation::PackageDocument;
using aggregation::PackageType;
using aggregation::TablePackage;

namespace {

// The questions below are put through ConfirmedOk before a document is built or a run begins; a
// refusal leaves nothing sent.
const QString kAskAggregation = QStringLiteral("Вы уверены, что хотите отправить документ агрегации в ГИС МТ?");
const QString kAskAllInOne = QStringLiteral("Вы уверены, что хотите создать один общий документ агрегации в ГИС МТ?");
const QString kAskSets = QStringLiteral("Вы уверены, что хотите сформировать наборы в ГИС МТ?");
const QString kAskTransform = QStringLiteral("Вы уверены, что хотите отправить документ трансформации в ГИС МТ?");
const QString kAskRemoveAll = QStringLiteral("Вы уверены, что хотите изъять все коды из упаковок?");
const QString kAskLoadContents =
    QStringLiteral("Для изъятия всех кодов из упаковок необходимо их получить \r\nиз ГИС МТ. Этот процесс может "
                   "занять продолжительное время\r\n\r\nВы уверены, что Вам это действительно нужно?");
const QString kAskDisaggregateAll =
    QStringLiteral("ВНИМАНИЕ!\r\nБудут расформированы ВСЕ!!! упаковки в таблице и Вы не сможете их больше "
                   "использовать\r\nВы уверены, что именно этого хотите?");
const QString kAskDisaggregateOne =
    QStringLiteral("ВНИМАНИЕ!\r\nУпаковка будет расформирована и Вы не сможете ее больше использовать\r\nВы уверены, "
                   "что хотите расформировать упаковку в ГИС МТ?");
const QString kAllAggregationsSent = QStringLiteral("Все документы агрегации yспешно отправлены");
const QString kBalloonTitle = QStringLiteral("Korvana уведомление!!!");

// The number is spelled out so the user sees how many separate documents will be created: with 3
// packages the question speaks of "3 шт.".
QString AskEach(int packages)
{
    return QStringLiteral("Вы уверены, что хотите создать ") + QString::number(packages)
           + QStringLiteral(" шт. документов агрегация в ГИС МТ?");
}

// The text is both a report and a question: it quotes the answer, and the user's reply decides in
// AgregatEachDoc whether the run goes on.
QString AggregationRefused(const QString &answer)
{
    return QStringLiteral("Ошибка создания документа агрегации: \r\n") + answer + QStringLiteral("\r\n")
           + QStringLiteral("Продолжить дальнейшее создание?");
}

bool AgregatTable()
{
    return TableMode == QLatin1String("Agregat");
}

// This is a reference to the grid's own table, not a snapshot, so whoever keeps it sees later
// changes of the rows.
const StringTable &TableCodes(PageContext &context)
{
    return context.Codes().Grid()->Table();
}

QString Json(const PackageDocument &document)
{
    return QString::fromStdString(document.body.dump());
}

// The sender with its dialogs: it reports what came of the document itself.
void Send(PageContext &context, const PackageDocument &document)
{
    context.Sender().Send(Json(document), document.type, context.Thumbprint());
}

// What a run of one document per package came to.
struct PackageRun {
    // After a run, created plus the sizes of refused and notSent equals total: an attempted
    // package is counted as created or refused, and the others land in notSent.
    qsizetype total = 0;
    int created = 0;
    QStringList refused; // "PACKAGE: answer"
    QStringList notSent; // the packages left when the run was ended
};

// The lines of a run that was not all created: the refused packages by name, and where
// an ended run stopped, so the user knows what is still to send.
QString RunAccount(const QString &createdLead, const PackageRun &run)
{
    // With 5 packages, 3 created, 1 refused and 1 left, the text reads "3 из 5", then lists the
    // refused package with its answer, then says that 1 was not sent and names it.
    QString text = createdLead + QString::number(run.created) + QStringLiteral(" из ") + QString::number(run.total);
    if (!run.refused.isEmpty())
        text += QStringLiteral("\r\n\r\nНе созданы документы упаковок:\r\n") + run.refused.join(QStringLiteral("\r\n"));
    if (!run.notSent.isEmpty())
        text += QStringLiteral("\r\n\r\nСоздание прервано. Не отправлено упаковок: ")
                + QString::number(run.notSent.size()) + QStringLiteral(", первая из них ") + run.notSent.front();
    return text;
}

// The short success text is used only when the counts match; a refusal or an early stop brings the
// detailed account.
QString AggregationRunAccount(const PackageRun &run)
{
    if (run.created == run.total)
        return kAllAggregationsSent;
    return RunAccount(QStringLiteral("Создано документов агрегации: "), run);
}

// Unlike the aggregation account, this one gives the count even when everything was created.
QString RemovalRunAccount(const PackageRun &run)
{
    return RunAccount(QStringLiteral("Создано документов изъятия кодов из упаковок: "), run);
}

// While a run sends its documents the main window shows the progress bar and a stop button
// beside it; the user's input to the rest of the window waits, so the table and the panel
// the run reads stay as they are, and the window is not closed under the run.
class PackageRunScope : public QObject
{
public:
    // The constructor switches the window into its running state and the destructor restores it,
    // so the object must live exactly as long as the sending loop.
    PackageRunScope(PageContext &context, qsizetype count)
        : m_window(context.Window()),
          m_progress(context.Codes().Progress())
    {
        m_progress->setRange(0, int(count));
        m_progress->setValue(0);
        m_progress->show();
        QStatusBar *status = context.Codes().Status();
        m_stop = new QPushButton(QStringLiteral("Остановить"), status);
        m_stop->setObjectName(QStringLiteral("btnStopPackages"));
        m_stop->setToolTip(QStringLiteral("Остановить отправку документов после текущей упаковки"));
        status->addPermanentWidget(m_stop);
        m_stop->show();
        // The click only sets a flag. The loop reads it between packages, so a document being
        // posted is finished and recorded first.
        connect(m_stop, &QPushButton::clicked, this, [this] { m_stopped = true; });
        // Installed on the application, the filter sees events for objects throughout the program,
        // which is why eventFilter has to narrow them down to the main window.
        qApp->installEventFilter(this);
    }
    ~PackageRunScope() override
    {
        // The filter goes first, because it compares widgets with m_stop, which is deleted next.
        // As a destructor this also runs when the loop ends early.
        qApp->removeEventFilter(this);
        delete m_stop;
        m_progress->reset();
        m_progress->hide();
    }
    PackageRunScope(const PackageRunScope &) = delete;
    PackageRunScope &operator=(const PackageRunScope &) = delete;

    // Lets the window paint and the stop button answer; true when the user stopped the run.
    bool Stopped()
    {
        // Waiting events are handled before the flag is read, so a click on the stop button made
        // during the last post counts in this very call. Once set, the flag stays set.
        QCoreApplication::processEvents();
        return m_stopped;
    }
    void Step() { m_progress->setValue(m_progress->value() + 1); }

protected:
    // Returning true swallows the event. Input types fall through to the widget test at the end,
    // while painting, timers and other types pass at once, so the window stays alive.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        // Only the closing of the main window is blocked; a question box of the run can still be
        // closed.
        case QEvent::Close: return watched == m_window;
        case QEvent::Shortcut:
            // The main window's menu and tool-bar shortcuts.
            return !watched->isWidgetType();
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::Drop: break;
        default: return false;
        }
        // The questions of the run and other windows take their input.
        const auto *widget = qobject_cast<const QWidget *>(watched);
        // A dialog is its own window(), so its controls do not match m_window and keep working.
        // Objects that are not widgets give a null cast and pass. Within the main window only the
        // stop button gets input.
        return widget && widget->window() == m_window && widget != m_stop;
    }

private:
    // The window and the progress bar are borrowed; only the stop button is created and deleted by
    // this object.
    QWidget *m_window;
    QProgressBar *m_progress;
    QPushButton *m_stop = nullptr;
    bool m_stopped = false;
};

// After a package's document: whether the run goes on.
using PackageAnswered = std::function<bool(const QString &answer, bool created)>;

// One document per package, without the sender's dialogs, one after the other.
PackageRun RunPackages(PageContext &context, const std::vector<TablePackage> &packages,
                       const std::function<PackageDocument(const TablePackage &)> &build,
                       const PackageAnswered &answered)
{
    PackageRun run;
    run.total = qsizetype(packages.size());
    // Being local, the scope ends when the function returns, so callers show their final message
    // with the window's input already restored.
    PackageRunScope scope(context, run.total);
    // next moves on as a package is taken, before it is posted. A package already attempted is
    // therefore never listed among those not sent.
    size_t next = 0;
    // The stop flag is checked before the first package too, and the bounds test comes first, so
    // no events are processed here once the list is used up.
    while (next < packages.size() && !scope.Stopped()) {
        const TablePackage &package = packages[next++];
        const PackageDocument document = build(package);
        QString answer;
        int status = 0; // stays so when the national system is not reached
        context.Sender().Post(Json(document), document.type, ProductGroup, context.Thumbprint(), answer, status);
        // Only 200 and 201 count as created. Any other status, including the initial 0, puts the
        // package among the refused ones with its answer.
        const bool created = status == 201 || status == 200;
        if (created)
            ++run.created;
        else
            run.refused << package.code + QStringLiteral(": ") + answer;
        // The bar advances for refused packages as well, since it shows packages handled, not
        // documents created.
        scope.Step();
        if (!answered(answer, created))
            break;
    }
    // With 5 packages and a run ended by the answer to the third, next is 3 here, so the fourth
    // and fifth are recorded as not sent.
    for (; next < packages.size(); ++next)
        run.notSent << packages[next].code;
    return run;
}

// The clamp keeps the cast within the enumeration: -1 from an empty list becomes 0, and an index
// past the end becomes Disaggregation. The items must stand in the enumerators' order.
AggregationKind KindOf(const AggregationPage &page)
{
    return AggregationKind(std::clamp(page.cbAgregat->currentIndex(), 0, int(AggregationKind::Disaggregation)));
}

// Depends on the item order set in ApplyGroup, where index 3, the last one, is the set that short
// lists leave out.
PackageType TypeOf(const AggregationPage &page)
{
    return PackageType(std::clamp(page.cbTypeUpak->currentIndex(), 0, int(PackageType::Kin)));
}

// Texts and choices are copied at this moment, but sgKod points to the live table. The result must
// not outlive the table, and the rows should stay unchanged while documents are built from it.
aggregation::AggregationParams BodyParams(const AggregationPage &page)
{
    aggregation::AggregationParams p;
    p.INN_CZ = page.Context().Inn();
    p.edSSCC = page.edSSCC->text();
    p.cbTypeUpak = TypeOf(page);
    p.ProductGroup = ProductGroup;
    p.sgKod = &TableCodes(page.Context());
    return p;
}

// The operation is recognised by its caption, the same text that ApplyPanelView compares; both
// places must change together if the caption does.
bool Removing(const AggregationPage &page)
{
    return page.cbTipOperaz->currentText() == QStringLiteral("Изъятие");
}

// Asks for the file's name and writes it; the message names the file written.
void SaveXmlFile(const aggregation::FileDialogTexts &texts, const std::function<QString(const QString &)> &write,
                 QString (*written)(const QString &))
{
    // An empty name means the user cancelled: nothing is written and no message appears.
    const QString chosen = CurrentDialogs().SaveFile(texts.title, QString(), texts.filter, texts.proposedName);
    if (chosen.isEmpty())
        return;
    // The name passes through XmlFileName first, and the writer and the message both get that
    // result, so the user is told the name actually used.
    const QString name = upload_xml::XmlFileName(chosen);
    // The writer reports success as an empty string and a failure as the text to show.
    const QString error = write(name);
    ShowMessage(error.isEmpty() ? written(name) : error);
}

} // namespace

void AggregationPage::ConnectSending()
{
    connect(btnAgregat, &QPushButton::clicked, this, [this] { btnAgregatClick(); });
    connect(cbtnAgregatXML, &QPushButton::clicked, this, [this] { cbtnAgregatXMLClick(); });
}

// Hands the panel's state to the check of the same name in the aggregation namespace and presents
// the outcome in one of two ways: a problem tied to a table row moves the grid there after a
// message, any other goes through ShowFormProblem. It sends nothing and changes no codes.
bool AggregationPage::CheckAgregat()
{
    aggregation::AggregationCheckParams p;
    p.INN_CZ = m_ctx.Inn();
    p.kind = KindOf(*this);
    p.type = TypeOf(*this);
    p.agregatMode = AgregatTable();
    p.edSSCC = edSSCC->text();
    p.cbATK = cbATK->currentText();
    p.cbKillAll = cbKillAll->isChecked();
    p.sgKod = &TableCodes(m_ctx);
    const aggregation::AggregationCheck check = aggregation::CheckAgregat(p);
    if (!check.problem)
        return true;
    // A selectRow of 0 is a real row, the first; negative values mean the problem belongs to no
    // row.
    if (check.selectRow >= 0) {
        MessageBox(check.problem->message, QString(), MB_OK | MB_ICONERROR);
        m_ctx.Codes().Grid()->SetRow(check.selectRow);
        return false;
    }
    // The control is looked up by object name from the top-level window, so it may lie outside
    // this page. If no such widget exists, the painting is skipped.
    if (check.paint)
        if (QWidget *control = window()->findChild<QWidget *>(check.problem->control))
            PaintRequired(control, true);
    ShowFormProblem(window(), check.problem);
    return false;
}

// Counts with the same grouping that the run of AgregatEachDoc uses, so the number in the question
// matches the documents about to be created.
int AggregationPage::CountTablePackages() const
{
    return int(aggregation::TablePackages(TableCodes(m_ctx)).size());
}

// The check comes before any question, so the user is not asked to confirm a document the panel
// would refuse. The kind then selects the path, and each path asks for its own confirmation.
void AggregationPage::btnAgregatClick()
{
    if (!CheckAgregat())
        return;
    switch (KindOf(*this)) {
    case AggregationKind::Aggregation: SendAggregation(); return;
    case AggregationKind::Transformation: SendTransformation(); return;
    case AggregationKind::Disaggregation: {
        // The box is read once, so the question shown and the document built refer to the same
        // scope: the whole table or the single package in cbATK.
        const bool all = cbKillAll->isChecked();
        if (!ConfirmedOk(all ? kAskDisaggregateAll : kAskDisaggregateOne, MsgDlgType::Confirmation))
            return;
        Send(m_ctx, aggregation::DisaggregationDocument({m_ctx.Inn(), all, cbATK->currentText(), &TableCodes(m_ctx)}));
        return;
    }
    }
}

void AggregationPage::SendAggregation()
{
    const aggregation::AggregationParams params = BodyParams(*this);
    // Outside the packages mode the whole table goes into the one package named in edSSCC, and the
    // method returns without opening the print parameters.
    if (!AgregatTable()) {
        if (ConfirmedOk(kAskAggregation, MsgDlgType::Confirmation))
            Send(m_ctx, aggregation::OnePackageDocument(params));
        return;
    }
    const std::vector<TablePackage> packages = aggregation::TablePackages(TableCodes(m_ctx));
    // Sets are tested before the box: they go out as one document whether or not cbKillAll is
    // ticked. For other types the box chooses between one common document and one per package.
    if (params.cbTypeUpak == PackageType::Kin) {
        if (!ConfirmedOk(kAskSets, MsgDlgType::Confirmation))
            return;
        Send(m_ctx, aggregation::AllInOneDocument(params, packages));
    } else if (cbKillAll->isChecked()) {
        if (!ConfirmedOk(kAskAllInOne, MsgDlgType::Confirmation))
            return;
        Send(m_ctx, aggregation::AllInOneDocument(params, packages));
    } else {
        if (!ConfirmedOk(AskEach(CountTablePackages()), MsgDlgType::Confirmation))
            return;
        AgregatEachDoc();
    }
    // Reached after a confirmed send in the packages mode, even if some documents were refused;
    // declining a question returns earlier.
    pMassKitu->pParamPrint->show();
}

void AggregationPage::AgregatEachDoc()
{
    const aggregation::AggregationParams params = BodyParams(*this);
    const PackageRun run = RunPackages(
        m_ctx, aggregation::TablePackages(TableCodes(m_ctx)),
        [&params](const TablePackage &package) { return aggregation::EachPackageDocument(params, package); },
        [](const QString &answer, bool created) {
            // A created document continues without a question, because the right side is evaluated
            // only after a refusal. Declining there ends the run, and the rest is reported as not
            // sent.
            return created || ConfirmedOk(AggregationRefused(answer), MsgDlgType::Confirmation);
        });
    ShowMessage(AggregationRunAccount(run));
}

// Without the box ticked this is one document for the package in cbATK. With it ticked, the
// members of all packages in the table are removed, which needs the table in the packages mode.
void AggregationPage::SendTransformation()
{
    if (!cbKillAll->isChecked()) {
        if (!ConfirmedOk(kAskTransform, MsgDlgType::Confirmation))
            return;
        Send(m_ctx,
             aggregation::TransformDocument({m_ctx.Inn(), Removing(*this), cbATK->currentText(), &TableCodes(m_ctx)}));
        return;
    }
    // The conditions run left to right and the first false one ends the method: the user agrees,
    // the contents load, the status check passes. Only then is the final removal question asked.
    if (!AgregatTable()) {
        // The members of the table's packages come first: the table becomes them.
        if (!ConfirmedOk(kAskLoadContents, MsgDlgType::Confirmation) || !packContents->LoadPackContents()
            || !packContents->CheckPackStatus())
            return;
    }
    if (ConfirmedOk(kAskRemoveAll, MsgDlgType::Confirmation))
        ClearAllPackages();
}

void AggregationPage::ClearAllPackages()
{
    const StringTable &table = TableCodes(m_ctx);
    const QString inn = m_ctx.Inn();
    QSystemTrayIcon *tray = m_ctx.Window()->findChild<QSystemTrayIcon *>(QStringLiteral("CoolTrayIcon1"));
    // Both the grouping and RemovalDocument work on the same live table, so its rows must not
    // change until the run is over.
    const PackageRun run = RunPackages(
        m_ctx, aggregation::TablePackages(table),
        [&](const TablePackage &package) { return aggregation::RemovalDocument(inn, table, package); },
        [tray](const QString &answer, bool created) {
            // Each answer appears as a balloon instead of a dialog, with a different lead for
            // success and refusal.
            ShowTrayBalloon(
                tray,
                {kBalloonTitle,
                 (created ? QStringLiteral("Создан документ: ") : QStringLiteral("Документ не создан: ")) + answer,
                 QSystemTrayIcon::Warning, 10000});
            // A pause for the balloon to be read; the window keeps painting meanwhile.
            Wait(500);
            // A refusal does not end this run; only the stop button does. Refused packages are
            // gathered for the account below.
            return true;
        });
    ShowMessage(RemovalRunAccount(run));
}

void AggregationPage::cbtnAgregatXMLClick()
{
    if (!CheckAgregat())
        return;
    // Some product groups have no such files; a non-empty text is the reason to show, and the
    // method ends before a file name is asked for.
    if (const QString refusal = aggregation::AggregationFilesRefusal(ProductGroup); !refusal.isEmpty()) {
        ShowMessage(refusal);
        return;
    }
    const QString inn = m_ctx.Inn().trimmed();
    const StringTable &table = TableCodes(m_ctx);
    // The complete member column, regardless of package. It serves the single package, the
    // transformation and the disaggregation; the packages mode picks its members row by row
    // instead.
    const QStringList codes = table.Cols(aggregation::kMemberColumn);
    switch (KindOf(*this)) {
    case AggregationKind::Aggregation: {
        aggregation::UnitPackFileParams params{inn, {}};
        if (AgregatTable()) {
            // If rows 0 to 2 belong to one package and rows 3 and 4 to another, the file gets two
            // packages, with three and two members.
            for (const TablePackage &package : aggregation::TablePackages(table)) {
                // The reference is used only until the next package is added, so a growing list
                // cannot leave it dangling while members are appended.
                aggregation::FilePackage &file = params.packages.emplace_back();
                file.code = package.code;
                for (int row : package.rows)
                    file.members << table.Cells(aggregation::kMemberColumn, row);
            }
        } else {
            params.packages.push_back({edSSCC->text().trimmed(), codes});
        }
        // The lambda holds params by reference. That works because SaveXmlFile calls it before
        // returning, while params still exists.
        SaveXmlFile(
            aggregation::UnitPackFileDialog(AgregatTable(), TypeOf(*this) == PackageType::Kin, edSSCC->text(), inn),
            [&params](const QString &path) { return aggregation::WriteUnitPackFile(path, params); },
            aggregation::UnitPackFileWritten);
        return;
    }
    case AggregationKind::Transformation: {
        // The parameters are fixed before the file dialog opens, so the content follows the panel
        // as it was when the button was pressed.
        const aggregation::ReaggregationFileParams params{inn, Removing(*this), cbATK->currentText(), codes};
        SaveXmlFile(
            aggregation::ReaggregationFileDialog(cbATK->currentText()),
            [&params](const QString &path) { return aggregation::WriteReaggregationFile(path, params); },
            aggregation::ReaggregationFileWritten);
        return;
    }
    case AggregationKind::Disaggregation: {
        const aggregation::DisaggregationFileParams params{inn, cbKillAll->isChecked(), cbATK->currentText(), codes};
        // The proposed name is built from the same box state and package text that go into the
        // file.
        SaveXmlFile(
            aggregation::DisaggregationFileDialog(params.cbKillAll, params.cbATK),
            [&params](const QString &path) { return aggregation::WriteDisaggregationFile(path, params); },
            aggregation::DisaggregationFileWritten);
        return;
    }
    }
}
