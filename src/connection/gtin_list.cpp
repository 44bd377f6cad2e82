// The participant's GTIN list: its files, its True API requests and the national-system
// window's request flow and saved-list view.
#include "connection/gtin_list.h"

#include "catalogue/core/group_services.h"
#include "connection/core/suz_text.h"
#include "connection/shell_links.h"
#include "connection/suz_form.h"
#include "connection/true_api_page.h"
#include "connection/zakaz_grid.h"
#include "core/product_groups.h"
#include "core/shared_state.h"
#include "core/string_table.h"
#include "core/text_helpers.h"
#include "orders/order_station_page.h"
#include "platform/cp1251.h"
#include "platform/dialogs.h"
#include "platform/program_dir.h"
#include "services/json_reply.h"
#include "services/service_texts.h"
#include "services/true_api_request.h"
#include "services/web_request.h"
#include "widgets/busy.h"
#include "widgets/required_field.h"
#include "widgets/string_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QToolButton>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

using json = nlohmann::json;

// Double quotes inside a name or brand are held as this entity while a row is still text, and
// CleanQuotes turns them back once the row is in the grid. The entity itself contains ";", so
// DelimitedRow puts any field holding it in double quotes when the list is saved.
const QString kQuot = QStringLiteral("&quot;");
// Cards per page of product/gtin and product/search, GTINs per product/info request.
const int kGtinPageSize = 10000;
// The progress bar sums in GetGtinListTrueApi have this size and the page size written in as plain
// numbers: 10 blocks to a page, and the divisions by 1000. A change to either constant has to be
// carried over there.
const int kBlockSize = 1000;

// Everything up to and including U+0020 counts, so a plain space is enough to quote a field, as
// are tabs and line breaks. An empty field needs no quotes.
bool NeedsQuotes(const QString &field)
{
    for (const QChar c : field)
        if (c.unicode() <= 0x20 || c == QLatin1Char(';') || c == QLatin1Char('"'))
            return true;
    return false;
}

QString JsonText(const json &object, const char *key)
{
    return MemberText(object, key);
}

// The type is tested before the value is taken, because get<bool>() throws on a value of another
// type. A missing key, null, 1 or the text "true" therefore all count as false.
bool JsonTrue(const json &object, const char *key)
{
    const auto it = object.is_object() ? object.find(key) : object.end();
    return it != object.end() && it->is_boolean() && it->get<bool>();
}

// Adds the closing separator as well as the quotes, so calls can simply be chained to build a row.
// Quotes inside the value are not doubled here; GtinRowsDefault passes the name and the brand
// through WithQuot first for that reason.
QString Quoted(const QString &value)
{
    return QLatin1Char('"') + value + QStringLiteral("\";");
}

QString WithQuot(QString value)
{
    return value.replace(QLatin1Char('"'), kQuot);
}

// The lines of a list file as the writers left them; false when it can't be read.
bool ReadListLines(const QString &path, QStringList &lines)
{
    // Reads into a local text first, so the caller's lines keep their old content when the read
    // fails.
    QString text;
    if (!ReadCp1251File(path, text))
        return false;
    lines = SplitTextLines(text);
    return true;
}

} // namespace

// A caption with no profile, or a profile with an empty tag, falls back to the group code. Groups
// that share a code need a tag of their own, otherwise their lists would land in one file and
// overwrite each other.
QString GtinGroupTag(const QString &caption, const QString &productGroup)
{
    const GroupProfile *profile = GroupProfileByCaption(caption);
    return profile && !profile->gtinListTag.isEmpty() ? profile->gtinListTag : productGroup;
}

QString GtinFileName(const QString &caption, const QString &productGroup, const QString &inn, const QString &extension)
{
    // The INN comes from a field and the tag from the settings: cleaned, neither can hold
    // a folder separator, so the file stays beside the program.
    return ProgramFile(QStringLiteral("Gtin_") + CleanFileName(GtinGroupTag(caption, productGroup)) + QLatin1Char('_')
                       + CleanFileName(inn) + extension);
}

static QString MainCaption()
{
    return MainGroupCaption();
}

// The name is worked out afresh on each call from the current caption, ProductGroup and INN. A
// change of any of them in the main window makes the next save, view or existence check use
// another file.
QString GtinBaseFile()
{
    return GtinFileName(MainCaption(), ProductGroup, MainInn(), QStringLiteral(".txt"));
}

QString GtinCardIniFile()
{
    return GtinFileName(MainCaption(), ProductGroup, MainInn(), QStringLiteral(".ini"));
}

// The separator goes before every field but the first, so there is none at the end of the line.
// The fields 1, Milk 1l and a"b give 1;"Milk 1l";"a""b".
QString DelimitedRow(const QStringList &fields)
{
    QString out;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i)
            out += QLatin1Char(';');
        const QString &f = fields[i];
        if (NeedsQuotes(f))
            out += QLatin1Char('"') + QString(f).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
        else
            out += f;
    }
    return out;
}

// A code outside the table, the empty one of a card without a status included, gives the "Не
// известно" text.
QString CardStatusText(const QString &code)
{
    static const QHash<QString, QString> texts = {
        {QStringLiteral("draft"), QStringLiteral("Черновик")},
        {QStringLiteral("moderation"), QStringLiteral("На модерации")},
        {QStringLiteral("errors"), QStringLiteral("Требует изменений")},
        {QStringLiteral("notsigned"), QStringLiteral("Ожидает подписания")},
        {QStringLiteral("published"), QStringLiteral("Опубликована")},
        {QStringLiteral("archived"), QStringLiteral("В архиве")},
    };
    return texts.value(code, QStringLiteral("Не известно"));
}

// Only a JSON integer is accepted: "12" as a text or 12.5 gives the fallback. The number is
// clamped before it is narrowed to int, so 5000000000 becomes 2147483647 and a negative total
// becomes 0.
int ReadReplyTotal(const QString &reply, int fallback)
{
    const json root = ParseReply(reply);
    const auto it = root.is_object() ? root.find("total") : root.end();
    if (it == root.end() || !it->is_number_integer())
        return fallback;
    return int(std::clamp<long long>(it->get<long long>(), 0, std::numeric_limits<int>::max()));
}

// Entries without a readable GTIN are skipped, so the list can be shorter than `results`.
// GetGtinListTrueApi sizes its progress bar by the length of this list.
QStringList ReadReplyGtins(const QString &reply)
{
    QStringList gtins;
    const json root = ParseReply(reply);
    const auto it = root.is_object() ? root.find("results") : root.end();
    if (it == root.end() || !it->is_array())
        return gtins;
    for (const json &item : *it) {
        const QString gtin = JsonText(item, "gtin");
        if (!gtin.isEmpty())
            gtins << gtin;
    }
    return gtins;
}

// Each row has 13 fields: number, GTIN, name, brand, product type, six attributes, card kind and
// status. TitleGridDefault sets its titles in the same order, so a field added or moved here has
// to be moved there too. True means only that `results` held something; when the filters drop
// every card, rows stays as it was, and callers test it separately.
bool GtinRowsDefault(const QString &reply, const QString &productGroup, bool onlyPublished, QStringList &rows,
                     QStringList &gtins)
{
    const json root = ParseReply(reply);
    const auto it = root.is_object() ? root.find("results") : root.end();
    if (it == root.end() || !it->is_array() || it->empty())
        return false;
    // The groups of the fall-back that keep only their own cards, and the fields they add.
    struct Extra {
        const char *groupId;
        std::vector<const char *> keys;
    };
    static const QHash<QString, Extra> extras = {
        {QStringLiteral("grocery"), {"37", {"volumeWeight", "packageType", "packMaterial"}}},
        {QStringLiteral("sweets"), {"45", {"netWeight", "packageType", "packMaterial", "filling", "structure"}}},
        {QStringLiteral("nabeer"),
         {"22", {"consumerPackageVolume", "packageType", "packMaterial", "volumeFractionEthylAlcohol"}}},
    };
    // A group found in the table takes only the cards whose productGroupId matches its own; for
    // any other group that check is passed over and all six attributes are blank.
    const auto extra = extras.constFind(productGroup);
    // Counts dropped cards too and starts again at 1 with each reply, so the numbers can have gaps
    // and repeats. RenumberGrid puts them right once the rows are in the grid.
    int counter = 0;
    for (const json &item : *it) {
        ++counter;
        // Archived cards are dropped whatever onlyPublished says; the other statuses are dropped
        // only when it is set.
        const QString status = JsonText(item, "goodStatus");
        if (status == QLatin1String("archived"))
            continue;
        if (onlyPublished && status != QLatin1String("published"))
            continue;
        if (extra != extras.constEnd() && JsonText(item, "productGroupId") != QLatin1String(extra->groupId))
            continue;
        const QString gtin = JsonText(item, "gtin");
        QString row = QString::number(counter) + QLatin1Char(';') + gtin + QLatin1Char(';')
                      + Quoted(WithQuot(JsonText(item, "name"))) + Quoted(WithQuot(JsonText(item, "brand")))
                      + Quoted(JsonText(item, "productType"));
        // Fills up to six attribute fields so that the kind and the status stay in columns 11 and
        // 12. With the three keys of "grocery" three blanks follow, with the five of "sweets" one.
        // A group given more than six keys would push the last two columns to the right.
        int added = 0;
        if (extra != extras.constEnd())
            for (const char *key : extra->keys) {
                row += Quoted(JsonText(item, key));
                ++added;
            }
        for (; added < 6; ++added)
            row += Quoted(QStringLiteral(" "));
        // The order of the tests decides for a card with several flags: a kit is called a kit even
        // if it is also a set, and isSet is looked at only after isKit and isTechGtin have failed.
        QString kind;
        if (JsonTrue(item, "isKit"))
            kind = QStringLiteral("Комплект");
        else if (JsonTrue(item, "isTechGtin"))
            kind = QStringLiteral("Техническая карточка");
        else if (JsonTrue(item, "isSim"))
            kind = JsonTrue(item, "isSet") ? QStringLiteral("Набор ИМ") : QStringLiteral("Карточка ИМ");
        else
            kind = JsonTrue(item, "isSet") ? QStringLiteral("Набор") : QStringLiteral("Единица товара");
        row += kind + QLatin1Char(';') + Quoted(CardStatusText(status));
        rows << row;
        gtins << gtin;
    }
    return true;
}

// Clearing both outputs first matters because GetGtinListTrueApi passes the same two variables for
// each page: without it, a page that got no answer would still show the 200 and the text of the
// page before.
void GetProductGtins(bool includeSubaccount, int limit, int page, QString &reply, int &status)
{
    reply.clear();
    status = 0;
    const QString query = QStringLiteral("?includeSubaccount=")
                          + (includeSubaccount ? QStringLiteral("true") : QStringLiteral("false"))
                          + QStringLiteral("&limit=") + QString::number(limit) + QStringLiteral("&page=")
                          + QString::number(page) + QStringLiteral("&pg=") + PercentEncoded(ProductGroup);
    const WebReply got =
        SendRequest(TrueApiRequest(QStringLiteral("GET"), QStringLiteral("/api/v4/true-api/product/gtin"), query));
    if (got.status == 0)
        return;
    status = got.status;
    reply = got.text;
}

void GetProductInfo(const QStringList &gtins, QString &reply, int &status)
{
    // The array is created before the loop, so an empty GTIN list is sent as [] and not as a
    // missing key. toStdString gives UTF-8, which dump() requires.
    json body = json::object();
    body["gtins"] = json::array();
    for (const QString &g : gtins)
        body["gtins"].push_back(g.toStdString());
    WebRequest r = TrueApiRequest(QStringLiteral("POST"), QStringLiteral("/api/v4/true-api/product/info"));
    r.body = QByteArray::fromStdString(body.dump());
    r.logLines = {QStringLiteral("Document: ") + QString::fromUtf8(r.body)};
    const WebReply got = SendRequest(r);
    if (got.status == 0)
        return;
    status = got.status;
    reply = got.text;
}

// The result is either the reply or a text ready to be shown, and only the status tells which, so
// callers must test it before parsing. On 403 the whole reply is quoted as it came; for other
// failures the text is taken from `error_message`, with "unknown error" when that is empty.
QString SearchProducts(int limit, int offset, int page, int &status)
{
    const QString query = QStringLiteral("?limit=") + QString::number(limit) + QStringLiteral("&offset=")
                          + QString::number(offset) + QStringLiteral("&page=") + QString::number(page)
                          + QStringLiteral("&pg=") + PercentEncoded(ProductGroup);
    const WebReply got =
        SendRequest(TrueApiRequest(QStringLiteral("GET"), QStringLiteral("/api/v3/product/search"), query));
    if (got.status == 0) {
        status = 0;
        return QStringLiteral("ОШИБКА! Сервер \"Честного знака\" не доступен или отсутствует интернет");
    }
    status = got.status;
    if (got.status == 200)
        return got.text;
    if (got.status == 403)
        return QStringLiteral("ОШИБКА!  Описание: ") + got.text;
    QString error = JsonText(ParseReply(got.text), "error_message");
    if (error.isEmpty())
        error = QStringLiteral("unknown error");
    return QStringLiteral("ОШИБКА!  при получения GTIN. (") + QString::number(got.status)
           + QStringLiteral("). Описание: ") + error;
}

// ---- The national-system window ----

namespace {

// Writes every row of the grid, titles first, as delimited cp1251 lines; the file is
// replaced whole or not at all.
bool WriteGtinList(const StringGrid &grid, const QString &path)
{
    QString text;
    for (int r = 0; r < grid.RowCount(); ++r)
        text += DelimitedRow(grid.Rows(r)) + kCrLf;
    // QSaveFile writes to a temporary file and puts it in place of the old list only in commit().
    // A short write is cancelled, so the list saved earlier survives a full disk. The file is
    // opened without the Text flag, so the line ends go out exactly as kCrLf has them.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = ToCp1251(text);
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// Row 0 holds the titles and is left alone; the first card gets number 1.
void RenumberGrid(StringGrid &grid)
{
    for (int r = 1; r < grid.RowCount(); ++r)
        grid.SetCells(0, r, QString::number(r));
}

// "&quot;" back to a double quote in the name-like columns, from `firstRow` on.
void CleanQuotes(StringGrid &grid, int firstRow, bool savedList)
{
    // These are grid column numbers, counted from 0 with the row number as column 0, so 2 is the
    // name and 3 the brand. They depend on the row layout, and a column moved in a row maker must
    // be moved here as well.
    QList<int> cols = {2, 3, 4, 5, 9};
    const GroupRules &rules = GroupRulesOf(ProductGroup);
    if (rules.listHasVetColumns)
        cols << 13 << 14 << 15 << 16;
    if (savedList && rules.savedListQuotedAttributes)
        cols << 7 << 8;
    for (int r = firstRow; r < grid.RowCount(); ++r)
        for (int c : cols) {
            const QString cell = grid.Cells(c, r);
            if (cell.contains(kQuot))
                grid.SetCells(c, r, QString(cell).replace(kQuot, QStringLiteral("\"")));
        }
}

} // namespace

// The text is shown in a message and also left in lbErr, so it can still be read after the message
// is closed. Status 0 stands for no answer at all, when there is no reply to take a description
// from.
void TSUZ_Form::PrintErrorTrueApi(const QString &reply, int status)
{
    QString text;
    if (status == 0)
        text = kTrueApiNoAnswer;
    else
        text = QStringLiteral("Ошибка (") + QString::number(status) + QStringLiteral(").  ")
               + JsonText(ParseReply(reply), "error_message");
    ShowMessage(text);
    lbErr->setText(text);
}

void GetInfoGtinTrueApi(const QStringList &gtins, QString &reply, int &status)
{
    GetProductInfo(gtins, reply, status);
}

void TSUZ_Form::TitleGridOfGroup()
{
    // A caption without a built group, or a group without titles, gets the fall-back's.
    const nk::CardDescriptor *group = nk::DescriptorOfCaption(GroupCaption());
    if (!group || group->services.orderGridTitles.isEmpty()) {
        TitleGridDefault();
        return;
    }
    // The columns are fitted before the titles are asked for, because OrderGridTitles is given the
    // current widths, and fitted again afterwards because the new titles change the content. A
    // null title leaves its cell as it is, while an empty one would overwrite it.
    StringGrid *grid = m_results->sgZakaz;
    m_results->FitZakazColumns();
    QList<int> widths;
    for (int c = 0; c < grid->ColCount(); ++c)
        widths << grid->ColWidths(c);
    const QStringList titles = nk::OrderGridTitles(group->services, widths);
    for (int c = 0; c < titles.size() && c < grid->ColCount(); ++c)
        if (!titles[c].isNull())
            grid->SetCells(c, 0, titles[c]);
    m_results->FitZakazColumns();
}

// Appends to GtinRowList and cbGtin without clearing either, which lets GetGtinListTrueApi call it
// block by block and collect one list. Whoever starts a new list has to clear both first.
bool TSUZ_Form::ViewGtinNKOfGroup(const QString &reply)
{
    const nk::CardDescriptor *group = nk::DescriptorOfCaption(GroupCaption());
    const bool onlyPublished = TabSheet2->cbOnlyPub->isChecked();
    QStringList gtins;
    const bool ok = group && group->services.gtinRows
                        ? nk::GroupGtinRows(*group, reply, onlyPublished, GtinRowList, gtins, MainInn())
                        : GtinRowsDefault(reply, ProductGroup, onlyPublished, GtinRowList, gtins);
    if (!ok && group && group->services.gtinRows && !group->services.noCardsText.isEmpty())
        ShowMessage(group->services.noCardsText);
    tsSUZ->cbGtin->addItems(gtins);
    return ok;
}

void TSUZ_Form::TitleGridDefault()
{
    m_results->FitZakazColumns();
    QStringList titles = {QStringLiteral("№"), QStringLiteral("GTIN"), QStringLiteral("Наименование товара"),
                          QStringLiteral("Товарный знак"), QStringLiteral("Тип продукта")};
    // Without titles for the group, six null ones hold the places of the attribute columns, so the
    // kind and status titles still stand over columns 11 and 12.
    const QStringList &attributeTitles = GroupRulesOf(ProductGroup).gtinListTitles;
    titles << (attributeTitles.isEmpty() ? QStringList(6, QString()) : attributeTitles);
    titles << QStringLiteral("Тип карточки") << QStringLiteral("Статус");
    for (int c = 0; c < titles.size(); ++c)
        m_results->sgZakaz->SetCells(c, 0, titles[c]);
    m_results->FitZakazColumns();
}

// Moves the rows made by the group's row maker into sgZakaz (rows numbered from 1) under
// the group's titles.
void TSUZ_Form::FillZakazFromRowList(int columns)
{
    // The column count must be set before TitleGridOfGroup runs, since titles beyond the last
    // column are dropped. The row list is emptied at the end, so from here on the grid holds the
    // only copy, and the callers save the file from it.
    m_results->sgZakaz->BeginUpdate();
    m_results->sgZakaz->SetRowCount(int(GtinRowList.size()) + 1);
    m_results->sgZakaz->SetColCount(columns);
    m_results->sgZakaz->SetFixedRows(1);
    m_results->sgZakaz->SetFixedCols(1);
    m_results->sgZakaz->SetGridLineWidth(1);
    for (int i = 0; i < GtinRowList.size(); ++i)
        m_results->sgZakaz->SetRows(i + 1, SplitDelimitedRow(GtinRowList[i]));
    RenumberGrid(*m_results->sgZakaz);
    m_results->sgZakaz->EndUpdate();
    TitleGridOfGroup();
    GtinRowList.clear();
    if (tsSUZ->cbGtin->count() > 0)
        tsSUZ->cbGtin->setCurrentIndex(0);
}

// Works in two steps: product/gtin gives the GTINs page by page, then product/info gives the cards
// in blocks of up to 1000. True comes only when at least one row was made and shown; on false
// sbGetGtinClick goes on to SearchGtinList.
bool TSUZ_Form::GetGtinListTrueApi()
{
    HourglassScope hourglass;
    m_results->ClearZakazGrid();
    ZakazGridMode = QStringLiteral("GTIN");
    tsSUZ->cbGtin->clear();
    lbErr->clear();
    const bool sub = TabSheet2->cbSubAkk->isChecked();

    // A page of one GTIN is requested just for its `total`, which decides how many pages to ask
    // for and whether the user must confirm.
    QString reply;
    int status = 0;
    GetProductGtins(sub, 1, 0, reply, status);
    if (status != 200) {
        PrintErrorTrueApi(reply, status);
        return false;
    }
    const int total = ReadReplyTotal(reply, 0);
    if (total == 0) {
        CurrentDialogs().AskDialog(QStringLiteral("У Вас нет опубликованных карточек для товарной группы ")
                                       + MainCaption(),
                                   MsgDlgType::Information, mbOK);
        return false;
    }

    GtinRowList.clear();
    m_results->sgZakaz->SetRowCount(2);
    m_results->sgZakaz->SetColCount(25);
    m_results->sgZakaz->SetFixedRows(1);
    m_results->sgZakaz->SetFixedCols(1);
    m_results->sgZakaz->SetGridLineWidth(1);

    // Pages to ask for: (limit, page).
    QList<std::pair<int, int>> pages;
    bool manyPages = false;
    if (total <= kGtinPageSize) {
        pages << std::pair{total, 0};
    } else {
        const int answer = CurrentDialogs().AskDialog(
            QStringLiteral("У Вас описано более 10 000 GTIN ( Всего ") + QString::number(total)
                + QStringLiteral(" )\r\nВы уверены что хотите запросить все карточки?"),
            MsgDlgType::Warning, mbYes | mbNo | mbCancel);
        if (answer == mrCancel) {
            GtinRowList.clear();
            return false;
        }
        if (answer == mrYes) {
            manyPages = true;
            // Rounds up: 25000 GTINs give 2 + 1 = 3 pages, numbered 0 to 2, while 20000 give
            // exactly 2. Answering "No" takes the first page only, so at most 10000 GTINs.
            const int n = total / kGtinPageSize + (total % kGtinPageSize ? 1 : 0);
            for (int j = 0; j < n; ++j)
                pages << std::pair{kGtinPageSize, j};
        } else {
            pages << std::pair{kGtinPageSize, 0};
        }
    }
    TabSheet2->pbStat->setRange(0, manyPages ? 10 * int(pages.size()) : 12);
    TabSheet2->pbStat->setValue(0);
    TabSheet2->pbStat->show();
    const auto advance = [this] {
        TabSheet2->pbStat->setValue(TabSheet2->pbStat->value() + 1);
        QCoreApplication::processEvents();
    };
    // Exits from inside the page loop go through this, so that neither half-collected rows nor a
    // visible progress bar remain.
    const auto endRoad = [this] {
        GtinRowList.clear();
        TabSheet2->pbStat->setValue(0);
        TabSheet2->pbStat->hide();
    };
    advance();

    for (const auto &[limit, page] : pages) {
        GetProductGtins(sub, limit, page, reply, status);
        // When many pages are fetched, a failed page is reported and the rest are still requested,
        // so the finished list can lack its cards. With a single page there is nothing else to
        // show, and the whole request ends.
        if (status != 200) {
            PrintErrorTrueApi(reply, status);
            if (!manyPages) {
                endRoad();
                return false;
            }
            continue;
        }
        const QStringList gtins = ReadReplyGtins(reply);
        if (gtins.isEmpty()) {
            if (manyPages)
                continue;
            lbErr->setText(QStringLiteral("У Вас нет опубликованных карточек"));
            endRoad();
            return false;
        }
        // One step was made before the loop and one follows per accepted block. A single page of
        // 2500 GTINs gives 2 + 2 = 4 steps: 1 + 3 blocks. For many pages each starts at 10 steps,
        // and a short one takes the surplus off: with 25000 in three pages the last holds 5000, so
        // 30 - (9 - 5) = 26, which is 1 + 25 blocks.
        if (!manyPages)
            TabSheet2->pbStat->setMaximum(int(gtins.size()) / 1000 + 2);
        else if (gtins.size() < kGtinPageSize)
            TabSheet2->pbStat->setMaximum(TabSheet2->pbStat->maximum() - (9 - int(gtins.size()) / 1000));
        // A refused block is reported and passed over; it is not asked for again.
        for (qsizetype offset = 0; offset < gtins.size(); offset += kBlockSize) {
            // Both are made anew for each block because GetProductInfo leaves them untouched when
            // no answer comes; a 200 kept from the previous block would pass for success and add
            // its cards twice.
            QString info;
            int infoStatus = 0;
            GetInfoGtinTrueApi(gtins.mid(offset, kBlockSize), info, infoStatus);
            if (infoStatus == 200) {
                advance();
                ViewGtinNKOfGroup(info);
            } else {
                PrintErrorTrueApi(info, infoStatus);
            }
        }
    }
    TabSheet2->pbStat->setValue(0);
    TabSheet2->pbStat->hide();

    if (GtinRowList.isEmpty()) {
        lbErr->setText(QStringLiteral("Опубликованных карточек не найдено"));
        return false;
    }
    FillZakazFromRowList(23);
    // Saved before CleanQuotes, so the file keeps the entity and sbViewGtinClick cleans it after
    // loading. Without an INN nothing is written, as the file name would not say whose list it is.
    if (!MainInn().isEmpty() && !WriteGtinList(*m_results->sgZakaz, GtinBaseFile()))
        ShowMessage(QStringLiteral("Не удалось сохранить список товаров в папке с программой"));
    RenumberGrid(*m_results->sgZakaz);
    CleanQuotes(*m_results->sgZakaz, 1, false);
    CopyGrid(*m_results->sgZakaz, *m_results->sgTovarShad);
    m_results->ShowRowCount();
    return true;
}

// The other way to the list: product/search returns the cards themselves, so no product/info
// requests follow. It asks for one page, which limits the list to 10000 cards, and the user is
// told when `total` is larger.
void TSUZ_Form::SearchGtinList()
{
    HourglassScope hourglass;
    m_results->ClearZakazGrid();
    ZakazGridMode = QStringLiteral("GTIN");
    tsSUZ->cbGtin->clear();
    lbErr->clear();

    int status = 0;
    QString reply = SearchProducts(1, 0, 0, status);
    if (status == 0) {
        lbErr->setText(kTrueApiNoAnswer);
        return;
    }
    if (status != 200) {
        lbErr->setText(reply);
        return;
    }
    // An unreadable total is taken as exactly one page, which keeps the message about more than
    // 10000 cards from appearing on a guess.
    const int total = ReadReplyTotal(reply, kGtinPageSize);
    GtinRowList.clear();
    status = 0;
    reply = SearchProducts(kGtinPageSize, 0, 0, status);
    if (status != 200) {
        lbErr->setText(reply);
        return;
    }
    if (!ViewGtinNKOfGroup(reply)) {
        GtinRowList.clear();
        return;
    }
    if (total > kGtinPageSize)
        ShowMessage(QStringLiteral("У Вас описано ") + QString::number(total) + QStringLiteral(" карточек")
                    + QStringLiteral("\r\nПолучить более 10 000 ГТИН методами API ГИС МТ не возможно")
                    + QStringLiteral("\r\nИспользуйте методы национального каталога"));
    // Reached when the reply did hold cards but the filters left none of them, for instance when
    // only published ones are wanted and all are drafts.
    if (GtinRowList.isEmpty()) {
        ShowMessage(QStringLiteral("Карточки товаров для заказа кодов не найдены"));
        return;
    }
    FillZakazFromRowList(30);
    m_results->ShowRowCount();
    if (!WriteGtinList(*m_results->sgZakaz, GtinBaseFile()))
        CurrentDialogs().AskDialog(
            QStringLiteral("У Вас не достаточно прав для сохранения файлов в папку с программой \r\n"
                           "Перенесите папку с программой на рабочий стол или в \"Мои документы\""),
            MsgDlgType::Error, mbOK);
    // Runs after the file is written, for the same reason as in GetGtinListTrueApi, and before the
    // copy, so that sgTovarShad gets the readable names.
    CleanQuotes(*m_results->sgZakaz, 0, false);
    CopyGrid(*m_results->sgZakaz, *m_results->sgTovarShad);
}

void TSUZ_Form::sbGetGtinClick()
{
    QLineEdit *inn = MainWindowLinks().inn;
    const QString innText = MainInn();
    // The length is tested apart from CheckINN so that a missing or incomplete INN gets a
    // different message from one of the right length that fails the check.
    if (innText.size() != 10 && innText.size() != 12) {
        ShowMessage(QStringLiteral("Для получения списка GTIN нужен ИНН собственника."));
        if (inn)
            inn->setFocus();
        return;
    }
    if (!CheckINN(innText)) {
        ShowMessage(QStringLiteral("Введен некорректный ИНН собственника"));
        PaintRequired(inn, true);
        inn->setFocus();
        return;
    }
    // A saved list is requested again only after a "Yes"; on "No" it is opened from the file with
    // no request sent.
    if (QFileInfo::exists(GtinBaseFile())
        && MessageBox(QStringLiteral("Для Вашего ИНН уже есть сохраненные GTIN.\r\n\r\nВы уверены, что хотите "
                                     "запросить их заново?"),
                      QStringLiteral("Подтверждение запроса GTIN"), MB_YESNO | MB_ICONQUESTION)
               == mrNo) {
        sbViewGtinClick();
        return;
    }
    // The first way is tried only for published cards. The search follows when the box is clear or
    // when the first way returned false, and it empties the grid, cbGtin and lbErr itself before
    // it starts.
    if (TabSheet2->cbOnlyPub->isChecked() && GetGtinListTrueApi())
        return;
    SearchGtinList();
}

void TSUZ_Form::sbViewGtinClick()
{
    m_results->pStatusZ->hide();
    m_results->pSearsh->show();
    tsSUZ->btnGetKode->setEnabled(false);
    tsSUZ->btnGetKodeTwise->setEnabled(false);
    QStringList lines;
    // A file with fewer than two lines has titles at most and no card. The return comes before the
    // grid is cleared, so the list on the screen stays, though the panels and buttons above have
    // already been switched.
    if (!ReadListLines(GtinBaseFile(), lines) || lines.size() < 2)
        return;

    ZakazGridMode = QStringLiteral("GTIN");
    m_results->ClearZakazGrid();
    tsSUZ->cbGtin->clear();
    m_results->sgZakaz->BeginUpdate();
    m_results->sgZakaz->SetRowCount(int(lines.size()));
    m_results->sgZakaz->SetColCount(30);
    m_results->sgZakaz->SetGridLineWidth(1);
    // The file's first line is the title row and goes to row 0, so the titles are those of the
    // time of saving and are not built again from the group.
    for (int i = 0; i < lines.size(); ++i)
        m_results->sgZakaz->SetRows(i, SplitDelimitedRow(lines[i]));
    m_results->sgZakaz->SetFixedRows(1);
    m_results->sgZakaz->SetFixedCols(1);
    m_results->sgZakaz->EndUpdate();
    m_results->FitZakazColumns();
    CleanQuotes(*m_results->sgZakaz, 0, true);
    QStringList gtins;
    for (int r = 1; r < m_results->sgZakaz->RowCount(); ++r)
        gtins << m_results->sgZakaz->Cells(1, r);
    tsSUZ->cbGtin->addItems(gtins);
    // The search builds the visible list from this copy, by the columns its titles name.
    CopyGrid(*m_results->sgZakaz, *m_results->sgTovarShad);
    // Untitled columns are left out, so a position in cbSearch need not equal a grid column
    // number; the title text is what links the two.
    QStringList titles;
    for (const QString &title : m_results->sgZakaz->Rows(0))
        if (!title.isEmpty() && title != QLatin1String("\"\""))
            titles << title;
    // Guarantees an element 0 for the prompt that is put there next. In a list with the usual
    // titles the prompt takes the place of "№", so the row number is not offered as a search
    // column.
    if (titles.isEmpty())
        titles << QString();
    titles[0] = QStringLiteral("Выберите колонку для поиска");
    m_results->cbSearch->clear();
    m_results->cbSearch->addItems(titles);
    m_results->cbSearch->setCurrentIndex(0);
    if (tsSUZ->cbGtin->count() > 0)
        tsSUZ->cbGtin->setCurrentIndex(0);
    // Row 1 is the first card and exists because of the two-line check above. It is selected
    // before the click handler is called by hand, so that the handler finds a current row.
    m_results->sgZakaz->SetRow(1);
    sgZakazClick();
    m_results->pKnopki->show();
    m_results->sbOpenXls->show();
    m_results->sbSaveGtinXls->show();

    m_results->MarkTakenGtins();
    m_results->ShowRowCount();
    m_results->edSearch->clear();
    m_results->cbSearch->setCurrentIndex(0);
    m_results->cbSearch->setStyleSheet(QStringLiteral("color: gray;"));
}
