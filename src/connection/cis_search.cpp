// Search of the participant's own codes in the national system, and the codes of its
// sale receipts: both fill the main code table.
#include "connection/suz_form.h"

#include "codes/code_table.h"
#include "connection/cis_info.h"
#include "connection/shell_links.h"
#include "connection/true_api_page.h"
#include "core/shared_state.h"
#include "core/string_table.h"
#include "core/text_helpers.h"
#include "documents/documents_journal.h"
#include "pages/page_context.h"
#include "platform/dialogs.h"
#include "services/json_reply.h"
#include "services/service_texts.h"
#include "services/true_api_request.h"
#include "services/web_request.h"
#include "widgets/busy.h"
#include "widgets/colors.h"
#include "widgets/string_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>

#include <nlohmann/json.hpp>

#include <optional>

namespace {

using ordered_json = nlohmann::ordered_json;

const QString kSearchPath = QStringLiteral("/api/v4/true-api/cises/search");
const QString kReceiptPath = QStringLiteral("/api/v4/true-api/receipt/list");
const QString kCodesError = QStringLiteral("Ошибка получения кодов маркировки (");
// With kFirstSgtin this is the paging key of a search's first request; each later request of
// GetMyCisTrueApi sends the date and sgtin of the last code taken instead.
const char kFirstEmissionDate[] = "2019-01-01T00:00:00.000Z";
const char kFirstSgtin[] = "0000000000000000000000000000";
constexpr int kPerPage = 1000;
// The service serves no more codes than this for one filter, so no more are asked for
// or kept.
constexpr int kMaxCodes = 10000;
const QString kCodeLimit = QStringLiteral("Показаны первые 10 000 кодов: сервис отдает не больше. Уточните фильтр.");
// The column counts must match the cells that SearchRow and ReceiptRow return and the titles shown
// above them.
constexpr int kSearchColumns = 10;
constexpr int kReceiptColumns = 9;
using colors::kGreen;
using colors::kRed;

// The hourglass as the old program's screen cursor had it: one switch, not nested,
// so a step that restores it restores it for good.
std::optional<HourglassScope> &Hourglass()
{
    static std::optional<HourglassScope> cursor;
    return cursor;
}
void ShowHourglass()
{
    if (!Hourglass())
        Hourglass().emplace();
}
void RestoreCursor()
{
    // Does nothing when the hourglass is already gone, so an error path may restore it before a
    // message and btnGetMyCISClick may restore it once more.
    Hourglass().reset();
}

// While a search runs, the user can't close the window (its Close command is greyed);
// the search itself closes it when it is done.
class CloseGuard : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only a close that comes from the window system is spontaneous. The close() that
        // GetMyCisTrueApi calls is not, so it passes even while the guard is installed.
        if (event->type() == QEvent::Close && event->spontaneous()) {
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

const char kCloseGuardName[] = "CisSearchCloseGuard";

// The filter of the search from the page's controls; members only where a control
// asks for one.
ordered_json SearchFilter(const TrueApiPage &page)
{
    // The order follows the entries of cbStatKM from index 1, so a change in the combo box needs
    // the same change here; the emission types follow cbTipEmiss in the same way.
    static const char *const kStates[] = {"EMITTED", "APPLIED",     "INTRODUCED",
                                          "RETIRED", "WRITTEN_OFF", "DISAGGREGATION"};
    static const char *const kEmissionTypes[] = {"LOCAL", "FOREIGN", "REMAINS", "CROSSBORDER", "REMARK", "COMMISSION"};
    ordered_json filter = ordered_json::object();
    const int state = page.cbStatKM->currentIndex();
    // Index 0 or -1 adds no member and so sets no limit on the status. Index 3 takes kStates[2]
    // and gives "states":[{"status":"INTRODUCED"}].
    if (state >= 1 && state <= 6)
        filter["states"] = ordered_json::array({{{"status", kStates[state - 1]}}});
    const int emission = page.cbTipEmiss->currentIndex();
    if (emission >= 1 && emission <= 6)
        filter["emissionTypes"] = ordered_json::array({kEmissionTypes[emission - 1]});
    const QString gtin = TrimControls(page.GtEdit->text());
    if (!gtin.isEmpty())
        filter["gtins"] = ordered_json::array({Utf8(gtin)});
    if (page.cbKITU->isChecked())
        filter["haveChildren"] = true;
    if (page.cbAgr->currentIndex() == 1)
        filter["isAggregated"] = true;
    else if (page.cbAgr->currentIndex() == 2)
        filter["isAggregated"] = false;
    // Whole days, both ends included: the same day in both controls gives that day from
    // T00:00:00.001Z to T23:59:59.999Z. The chosen dates are stamped as UTC without conversion
    // from local time.
    if (page.cbDateEmis->isChecked()) {
        ordered_json period = ordered_json::object();
        period["from"] =
            Utf8(page.dtEmisN->date().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("T00:00:00.001Z"));
        period["to"] =
            Utf8(page.dtEmisEnd->date().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("T23:59:59.999Z"));
        filter["emissionDatePeriod"] = period;
    }
    // A string: an INN may begin with 0, which a number can't carry.
    const QString inn = TrimControls(page.InnEdit->text());
    if (!inn.isEmpty())
        filter["producerInns"] = ordered_json::array({Utf8(inn)});
    filter["productGroups"] = ordered_json::array({Utf8(ProductGroup)});
    return filter;
}

// The key is an emission date and an sgtin together, so both must come from the same code.
ordered_json Pagination(const std::string &lastEmissionDate, const std::string &sgtin)
{
    ordered_json pagination = ordered_json::object();
    pagination["perPage"] = kPerPage;
    pagination["lastEmissionDate"] = lastEmissionDate;
    pagination["sgtin"] = sgtin;
    pagination["direction"] = 1;
    return pagination;
}

QByteArray SearchBody(const ordered_json &filter, const ordered_json &pagination)
{
    ordered_json body = ordered_json::object();
    body["filter"] = filter;
    body["pagination"] = pagination;
    return QByteArray::fromStdString(body.dump());
}

WebReply PostSearch(const QByteArray &body, int keepAlive)
{
    WebRequest r = TrueApiRequest(QStringLiteral("POST"), kSearchPath);
    r.keepAlive = keepAlive;
    r.body = body;
    r.logLines = {QStringLiteral("Document: ") + QString::fromUtf8(body)};
    return SendRequest(r);
}

// One page of the search reply.
struct SearchPage {
    nlohmann::json codes = nlohmann::json::array(); // the items of `result` that are objects
    bool isLast = false;
};

// A reply that is not a JSON object gives an empty page with isLast false. GetMyCisTrueApi tests
// for an empty page first, so such a reply ends the search and can't keep it looping.
SearchPage ReadPage(const QString &reply)
{
    SearchPage page;
    const nlohmann::json json = ParseReply(reply);
    if (!json.is_object())
        return page;
    const auto last = json.find("isLastPage");
    // The flag is taken as a boolean or as the text "true". Without it the page counts as not the
    // last, and the search goes on until an empty page, a repeat or the limit ends it.
    if (last != json.end())
        page.isLast =
            (last->is_boolean() && last->get<bool>()) || (last->is_string() && last->get<std::string>() == "true");
    const auto result = json.find("result");
    if (result != json.end() && result->is_array())
        for (const nlohmann::json &item : *result)
            if (item.is_object())
                page.codes.push_back(item);
    return page;
}

QString CodeOf(const nlohmann::json &item, const char *main, const char *other)
{
    const QString code = MemberText(item, main);
    return code.isEmpty() ? MemberText(item, other) : code;
}

// The ten cells of one found code; column 0 is numbered when the rows are shown.
QStringList SearchRow(const nlohmann::json &item)
{
    const QString parent = MemberText(item, "parent");
    // A parent of 25 characters is labelled as АТК, one of another length as КИТУ; without a
    // parent the cell stays empty.
    QString packed;
    if (!parent.isEmpty())
        packed = (parent.size() == 25 ? QStringLiteral("УПАКОВАН! АТК=") : QStringLiteral("УПАКОВАН! КИТУ=")) + parent;
    const QString stamp = TrimControls(MemberText(item, "emissionDate"));
    // The pieces are cut by position: day from 8, month from 5, year from 0, hours and minutes
    // from 11, so yyyy-MM-ddTHH:mm:ss becomes dd.MM.yyyy HH:mm with no change of time zone. A text
    // of 16 characters or fewer gives a single space.
    const QString date = stamp.size() > 16 ? stamp.mid(8, 2) + QLatin1Char('.') + stamp.mid(5, 2) + QLatin1Char('.')
                                                 + stamp.left(4) + QLatin1Char(' ') + stamp.mid(11, 5)
                                           : QStringLiteral(" ");
    // The order must stay that of SearchTitles(), and the code must stay in cell 1, where take()
    // reads it for the set of seen codes.
    return {QString(),
            CodeOf(item, "cis", "uitu"),
            QString(),
            TSUZ_Form::StatusKM(MemberText(item, "status")),
            packed,
            MemberText(item, "productName"),
            MemberText(item, "ownerName"),
            MemberText(item, "ownerInn"),
            TSUZ_Form::EmissionType(MemberText(item, "emissionType")),
            date};
}

// Cells 0 to 7 keep the order of SearchRow, so MyCISReturn can reuse the first eight titles; cell
// 8 holds the date of the last status change in place of the emission type.
QStringList ReceiptRow(const nlohmann::json &item)
{
    const QString changed = MemberText(item, "lastStatusChangeDate");
    return {QString(),
            CodeOf(item, "uit", "uitu"),
            QString(),
            TSUZ_Form::StatusKM(MemberText(item, "status")),
            QString(),
            MemberText(item, "productName"),
            MemberText(item, "ownerName"),
            MemberText(item, "ownerInn"),
            changed.size() > 9 ? IsoDateToStr(changed) : changed};
}

// Rows gathered off screen and shown in one go.
class FoundRows
{
public:
    explicit FoundRows(int columns) : m_table(columns, 1) { }
    int Count() const { return m_count; }
    void Add(const QStringList &cells)
    {
        // The table is built with one row, which the first code fills; appending it would leave
        // that row blank on top. The number of codes is therefore m_count, not the number of rows.
        if (m_count == 0)
            m_table.SetRows(0, cells);
        else
            m_table.AppendRow(cells);
        ++m_count;
    }
    // Numbers column 0 from 1 and hands the table over.
    StringTable Take()
    {
        for (int row = 0; row < m_count; ++row)
            m_table.SetCells(0, row, QString::number(row + 1));
        // Moves the table out, so call it once and add nothing afterwards; Count() keeps its
        // value.
        return std::move(m_table);
    }

private:
    StringTable m_table;
    int m_count = 0;
};

QString ErrorMessage(const QString &reply)
{
    return MemberText(ParseReply(reply), "error_message");
}

// Puts the rows into the code table, fits its columns and titles them.
void ShowRows(CodeTable &codes, FoundRows &rows, int columns, const QStringList &titles, bool keepNumberColumn)
{
    StringGrid *grid = codes.Grid();
    StringGrid *header = codes.Titles();
    grid->SetGridLineWidth(1);
    grid->SetTable(rows.Take());
    for (int c = 0; c < columns; ++c) {
        grid->FitColumnToText(c, 10);
        // A column that fits in less than 20 gets the width -1, which the code below takes as not
        // shown and gives no title.
        if (grid->ColWidths(c) < 20)
            grid->SetColWidths(c, -1);
    }
    // The numbers of a short list may fit in less than 20; with keepNumberColumn the column then
    // comes back at 22. A wider one keeps its fitted width.
    if (keepNumberColumn && grid->ColWidths(0) < 0)
        grid->SetColWidths(0, 22);
    header->SetColCount(columns);
    for (int c = 0; c < columns; ++c) {
        header->SetColWidths(c, grid->ColWidths(c));
        if (grid->ColWidths(c) >= 0)
            header->SetCells(c, 0, titles.value(c));
    }
}

const QStringList &SearchTitles()
{
    static const QStringList titles{QStringLiteral("№"),
                                    QStringLiteral("КИ (код идентификации)"),
                                    QStringLiteral("Ключ и код проверки"),
                                    QStringLiteral("Статус"),
                                    QStringLiteral("Расширинный статус"),
                                    QStringLiteral("Наименование (Pr3)"),
                                    QStringLiteral("Владелец (4)"),
                                    QStringLiteral("ИНН (5)"),
                                    QStringLiteral("Тип эмиссии"),
                                    QStringLiteral("Дата эмиссии")};
    return titles;
}

} // namespace

void TSUZ_Form::btnGetMyCISClick()
{
    ShowHourglass();
    lbErr->clear();
    TableMode = QStringLiteral("CZ");
    // Cleared before the search, since the loop over the pages stops when it finds this true; set
    // again at the end.
    SuzStopped = false;
    // processEvents() in the search lets clicks through, and the disabled button keeps a second
    // search from starting inside the first.
    LockCisSearch();
    QString gtin = TrimControls(TabSheet2->GtEdit->text());
    if (!gtin.isEmpty()) {
        // Pads to 14 characters: 12345 gets nine zeros in front, while a text of 14 or more stays
        // as it is. SearchFilter reads the control, so the padded text must be put back before the
        // search.
        while (gtin.size() <= 13)
            gtin.prepend(QLatin1Char('0'));
        TabSheet2->GtEdit->setText(gtin);
    }
    GetMyCisTrueApi();
    RestoreCursor();
    // Runs after the search may have called close(), so the form must outlive its closing.
    UnlockCisSearch();
    SuzStopped = true;
}

// Gathers the pages in rows and fills the main table only at the end. Trouble with the first page
// goes to lbErr and leaves the window open; after that page, each break from the loop still leads
// to the display of what was gathered.
void TSUZ_Form::GetMyCisTrueApi()
{
    PageContext *main = MainWindowLinks().context;
    const QString noCodes = QStringLiteral("Коды маркировки в статусе \"") + TabSheet2->cbStatKM->currentText()
                            + QStringLiteral("\" отсутствуют");
    const ordered_json filter = SearchFilter(*TabSheet2);
    QCoreApplication::processEvents();
    WebReply got = PostSearch(SearchBody(filter, Pagination(kFirstEmissionDate, kFirstSgtin)), 100);
    if (got.status == 0) {
        lbErr->setText(kTrueApiUnreachable);
        RestoreCursor();
        return;
    }
    if (got.status != 200) {
        lbErr->setText(kCodesError + QString::number(got.status) + QStringLiteral("):  ") + ErrorMessage(got.text));
        return;
    }
    // Cleared only after a reply of status 200, so a failed first request leaves the old codes in
    // the table.
    if (main)
        main->Codes().Clear();
    SearchPage page = ReadPage(got.text);
    if (page.codes.empty()) {
        lbErr->setText(noCodes);
        RestoreCursor();
        return;
    }

    TabSheet2->pWait->show();
    FoundRows rows(kSearchColumns);
    // Codes already taken, so a reply that serves the same codes again is noticed.
    QSet<QString> seen;
    // The key of the last code taken; take() moves it on and the loop builds the next request from
    // it.
    std::string lastSgtin;
    std::string lastDate;
    // True when the page holds a code not taken before.
    const auto fresh = [&](const SearchPage &p) {
        for (const nlohmann::json &item : p.codes)
            if (!seen.contains(CodeOf(item, "cis", "uitu")))
                return true;
        return false;
    };
    // Takes the page's codes up to the limit; true when the limit leaves codes on the
    // service, so no further page is asked for.
    const auto take = [&](const SearchPage &p) {
        qsizetype taken = 0;
        for (const nlohmann::json &item : p.codes) {
            if (rows.Count() >= kMaxCodes)
                break;
            const QStringList cells = SearchRow(item);
            seen.insert(cells[1]);
            rows.Add(cells);
            ++taken;
        }
        // The next page starts after the last code of this one.
        if (taken > 0) {
            const nlohmann::json &last = p.codes[size_t(taken - 1)];
            lastSgtin = Utf8(MemberText(last, "sgtin"));
            lastDate = Utf8(MemberText(last, "emissionDate"));
        }
        // With 9500 rows held and a page of 1000, 500 are taken and 500 < 1000 gives true. When
        // the page ends exactly at 10000 rows, only isLast tells whether more codes remain.
        return taken < qsizetype(p.codes.size()) || (!p.isLast && rows.Count() >= kMaxCodes);
    };
    const auto limited = [&] {
        RestoreCursor();
        ShowMessage(kCodeLimit);
    };
    const auto repeated = [&] {
        RestoreCursor();
        ShowMessage(QStringLiteral("Получение кодов маркировки остановлено: сервер повторно прислал уже "
                                   "полученные коды. Получено кодов: ")
                    + QString::number(rows.Count()));
    };
    bool full = take(page);
    TabSheet2->lbKol->setText(QString::number(rows.Count()));
    TabSheet2->Gauge1->setValue(10);
    QCoreApplication::processEvents();
    if (full)
        limited();

    bool isLast = page.isLast;
    while (!isLast && !full) {
        // take() overwrites the key, so the one sent is kept to see at the end whether it moved.
        const std::string keySgtin = lastSgtin;
        const std::string keyDate = lastDate;
        got = PostSearch(SearchBody(filter, Pagination(keyDate, keySgtin)), 100);
        // The window closes after the rows are shown, and lbErr with it, so a failed request from
        // here on is told in a message box.
        if (got.status == 0) {
            RestoreCursor();
            ShowMessage(kTrueApiUnreachable);
            break;
        }
        if (got.status != 200) {
            QString text = kCodesError + QString::number(got.status) + QStringLiteral(") ") + ErrorMessage(got.text);
            const QString description = MemberText(ParseReply(got.text), "description");
            if (!description.isEmpty())
                text += QStringLiteral(". Описание: ") + description;
            RestoreCursor();
            ShowMessage(text);
            break;
        }
        page = ReadPage(got.text);
        if (page.codes.empty()) {
            lbErr->setText(noCodes);
            RestoreCursor();
            break;
        }
        if (!fresh(page)) {
            repeated();
            break;
        }
        isLast = page.isLast;
        full = take(page);
        TabSheet2->lbKol->setText(QString::number(rows.Count()));
        // The number of pages isn't known, so the gauge only turns over: page 1 sets 10, page 9
        // reaches 90, page 10 goes back to 0 and switches the colour.
        int step = TabSheet2->Gauge1->value() + 10;
        if (step >= 100) {
            step = 0;
            QPalette gauge = TabSheet2->Gauge1->palette();
            gauge.setColor(QPalette::Highlight, gauge.color(QPalette::Highlight) == kGreen ? kRed : kGreen);
            TabSheet2->Gauge1->setPalette(gauge);
        }
        TabSheet2->Gauge1->setValue(step);
        QCoreApplication::processEvents();
        // processEvents() above is where a stop can come in. The page is already taken by then, so
        // its codes are shown too.
        if (SuzStopped) {
            TabSheet2->lbKol->clear();
            TabSheet2->Gauge1->setValue(0);
            TabSheet2->pWait->hide();
            break;
        }
        if (full) {
            limited();
            break;
        }
        // The same key again would bring the same page for ever: what came is kept.
        if (!isLast && lastSgtin == keySgtin && lastDate == keyDate) {
            repeated();
            break;
        }
    }

    // Without a main window there is no table to fill, and this window stays open.
    if (!main)
        return;
    main->Codes().Grid()->SetColCount(kSearchColumns);
    ShowRows(main->Codes(), rows, kSearchColumns, SearchTitles(), true);
    main->ControlsChanged();
    TabSheet2->lbKol->clear();
    TabSheet2->Gauge1->setValue(0);
    TabSheet2->pWait->hide();
    if (!CurrentToken.isEmpty())
        MainWindowLinks().tokenHeld();
    RestoreCursor();
    // The program's own close(), so the guard still installed lets it pass; btnGetMyCISClick
    // removes the guard afterwards.
    close();
}

void GetOnlyAgregat(int &status, QString &reply)
{
    ordered_json filter = ordered_json::object();
    filter["haveChildren"] = true;
    filter["productGroups"] = ordered_json::array({Utf8(ProductGroup)});
    const WebReply got = PostSearch(SearchBody(filter, Pagination(kFirstEmissionDate, kFirstSgtin)), 100);
    // status keeps the caller's value here, so the caller must set it before the call; only reply
    // is emptied.
    if (got.status == 0) {
        reply.clear();
        return;
    }
    status = got.status;
    reply = got.text;
}

// One request, without paging or locking of the controls. saleKind chooses only the wording of the
// message for an empty result; the request doesn't carry it.
void TSUZ_Form::MyCISReturn(const QString &saleKind)
{
    PageContext *main = MainWindowLinks().context;
    ShowHourglass();
    WebRequest r = TrueApiRequest(QStringLiteral("GET"), kReceiptPath,
                                  QStringLiteral("?limit=10000&order=DESC&orderColumn=docDate&pageDir=NEXT&pg=")
                                      + PercentEncoded(ProductGroup));
    r.keepAlive = 300;
    const WebReply got = SendRequest(r);
    if (got.status != 200) {
        RestoreCursor();
        ShowMessage(kCodesError + QString::number(got.status) + QLatin1Char(')'));
        return;
    }
    if (main)
        main->Codes().Clear();
    const nlohmann::json json = ParseReply(got.text);
    FoundRows rows(kReceiptColumns);
    if (json.is_object()) {
        const auto results = json.find("results");
        if (results != json.end() && results->is_array())
            for (const nlohmann::json &item : *results)
                if (item.is_object())
                    rows.Add(ReceiptRow(item));
    }
    if (rows.Count() == 0) {
        RestoreCursor();
        ShowMessage(
            QStringLiteral("Коды маркировки проданные ")
            + (saleKind == QLatin1String("RETAIL") ? QStringLiteral("в розницу") : QStringLiteral("дистанционно"))
            + QStringLiteral(" отсутствуют"));
        return;
    }
    if (!main) {
        RestoreCursor();
        return;
    }
    main->Codes().Grid()->SetColCount(kReceiptColumns);
    QStringList titles = SearchTitles().mid(0, 8);
    titles << QStringLiteral("Дата (6)");
    ShowRows(main->Codes(), rows, kReceiptColumns, titles, false);
    main->ControlsChanged();
    if (!CurrentToken.isEmpty())
        MainWindowLinks().tokenHeld();
    close();
    RestoreCursor();
}

void TSUZ_Form::LockCisSearch()
{
    // A lock on top of a lock finds the guard in place, so the window doesn't get a second one.
    if (!findChild<QObject *>(QString::fromLatin1(kCloseGuardName), Qt::FindDirectChildrenOnly)) {
        auto *guard = new CloseGuard(this);
        guard->setObjectName(QString::fromLatin1(kCloseGuardName));
        installEventFilter(guard);
    }
    for (QWidget *w :
         std::initializer_list<QWidget *>{TabSheet2->sbGetGtin, TabSheet2->gbDokument->sbAllDok, TabSheet2->btnGetMyCIS,
                                          TabSheet2->cmbCertificates, TabSheet2->pOtbor})
        w->setEnabled(false);
}

void TSUZ_Form::UnlockCisSearch()
{
    // Qt drops the event filter of a deleted object, and delete on null does nothing, so an unlock
    // without a lock only enables the controls.
    delete findChild<QObject *>(QString::fromLatin1(kCloseGuardName), Qt::FindDirectChildrenOnly);
    for (QWidget *w :
         std::initializer_list<QWidget *>{TabSheet2->sbGetGtin, TabSheet2->gbDokument->sbAllDok, TabSheet2->btnGetMyCIS,
                                          TabSheet2->cmbCertificates, TabSheet2->pOtbor})
        w->setEnabled(true);
}
