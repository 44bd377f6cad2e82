// The order list of the order page: loading it from the order station, the status
// check of its sub-orders, the status filter, the product data of its lines and the
// readiness reminder.
#include "orders/order_station_page.h"

#include "connection/true_api_page.h"
#include "core/product_groups.h"
#include "orders/core/order_register.h"
#include "orders/result_grid.h"
#include "orders/suz_context.h"
#include "pages/page_context.h"

#include "connection/core/code_tables.h"
#include "connection/core/suz_text.h"
#include "connection/zakaz_grid.h"
#include "core/shared_state.h"
#include "orders/core/order_list_reply.h"
#include "orders/core/suz_calls.h"
#include "orders/option_suz_form.h"
#include "orders/order_station_page.h"
#include "platform/clock.h"
#include "platform/gui/tray_balloon.h"
#include "platform/ini_file.h"
#include "platform/program_dir.h"
#include "services/json_reply.h"
#include "services/service_texts.h"
#include "widgets/busy.h"
#include "widgets/string_grid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <nlohmann/json.hpp>

#include <optional>

namespace {

using ListJson = nlohmann::json;

// Loads the order list from the station into the result grid, adds product data to its lines, and
// keeps it current through status checks and a filter. A full load parses the reply, sorts and
// fills the rows, fits and titles the columns, then copies the finished grid into sgZakazShad. The
// status filter rebuilds the visible grid from that copy, so a status check writes its answers
// into both grids. Row 0 holds the titles, and a sub-order is identified by column 1 (order id)
// together with column 3 (GTIN). Product data goes in before the columns are fitted, because the
// fitted widths decide which titles appear and which columns are hidden.
const QString kRedLabel = QStringLiteral("color: rgb(255, 0, 0);");
const QString kAnyStatus = QStringLiteral("Любой");
const QString kClosed = QStringLiteral("Закрыт");
const QString kRejected = QStringLiteral("Отклонен");

// The status texts of the filter in their order.
const char16_t *const kFilterStatuses[] = {u"Создан",  u"Ожидание", u"Отклонен", u"Подтвержден", u"Доступен",
                                           u"Активен", u"Закрыт",   u"Получен",  u"Неизвестен"};
// Sub-orders the status check does not ask for again.
const char16_t *const kSettledStatuses[] = {u"Активен", u"Закрыт", u"Отклонен", u"Получен"};

// What a line's code kind says: A looks at isSim first, B at isSet and isKit, C only at
// isTechGtin; each falls through to the next.
enum class Kind { A, B, C };

// Columns 14 and 15 of the order lines (title and product key) and the code kind of
// column 16, by product group. A null title leaves the column untitled.
struct GroupAttributes {
    // Compared exactly with ProductGroup in AttributesOf, so the spelling and case must match.
    const char *group;
    const char16_t *title14;
    // Member name in the station's product reply; null leaves column 14 unfilled. It is
    // independent of the title, so a column can be filled and still have no heading, as for
    // "gadgets".
    const char *key14;
    const char16_t *title15;
    const char *key15;
    Kind kind;
};

// One row per group with its own attributes. For "shoes", column 14 is filled from "color", column
// 15 from "productSize", and Kind::C limits column 16 to the isTechGtin test.
const GroupAttributes kGroupAttributes[] = {
    {"grocery", u"Вес/объем", "volumeWeight", u"Тип упаковки", "packageType", Kind::A},
    {"sweets", u"Вес/объем", "netWeight", u"Тип упаковки", "packageType", Kind::A},
    {"nabeer", u"Объем", "consumerPackageVolume", u"Тип упаковки", "packageType", Kind::A},
    {"softdrinks", u"Объем", "volumeProduct", u"Тип упаковки", "packageType", Kind::A},
    {"lp", u"Цвет", "color", u"Размер", "size", Kind::B},
    {"furslp", u"Цвет", "color", u"Размер", "size", Kind::B},
    {"shoes", u"Цвет", "color", u"Размер", "productSize", Kind::C},
    {"toys", u"Артикул", "model", u"Материал", "productMaterial", Kind::B},
    {"radio", u"Товарный знак", "brand", u"Артикул", "model", Kind::A},
    {"gadgets", nullptr, "brand", nullptr, "model", Kind::A},
    {"chemistry", u"Брэнд", "brand", u"Объем/вес", "nominalQuantity", Kind::B},
    {"perfumery", u"Брэнд", "brand", u"Объем/вес", "nominalQuantity", Kind::B},
};
// With null titles and null keys, columns 14 and 15 are neither titled nor filled for an unlisted
// group, while column 16 still gets the fullest test, Kind::A.
const GroupAttributes kOtherGroup = {"", nullptr, nullptr, nullptr, nullptr, Kind::A};

// Returns a reference into static tables, so callers may keep it; an unknown or empty group yields
// kOtherGroup and there is no failure result to test for.
const GroupAttributes &AttributesOf(const QString &group)
{
    for (const GroupAttributes &g : kGroupAttributes)
        if (group == QLatin1String(g.group))
            return g;
    return kOtherGroup;
}

// The comparison is exact, with no trimming or case folding, so the cell must hold the same status
// text that the tables here list.
bool OneOfStatuses(const QString &text, const auto &list)
{
    for (const char16_t *item : list)
        if (text == QString::fromUtf16(item))
            return true;
    return false;
}

// The flag is compared as text: whatever does not read exactly "true" counts as not set.
bool IsTrue(const ListJson &product, const char *key)
{
    return MemberText(product, key) == QLatin1String("true");
}

// The first matching flag wins, so the order of the tests is the priority. Kind::A with isSim
// unset and isKit set moves on to B and gives "Комплект"; the same product under Kind::C skips
// both set tests and is judged by isTechGtin alone.
QString KindText(const ListJson &product, Kind kind)
{
    if (kind == Kind::A) {
        // isSet has two meanings: together with isSim it picks the "ИМ" wording, and without isSim
        // it is tested again in the B step.
        if (IsTrue(product, "isSim"))
            return IsTrue(product, "isSet") ? QStringLiteral("Набор ИМ") : QStringLiteral("Карточка ИМ");
        kind = Kind::B;
    }
    if (kind == Kind::B) {
        if (IsTrue(product, "isSet"))
            return QStringLiteral("Набор");
        if (IsTrue(product, "isKit"))
            return QStringLiteral("Комплект");
    }
    return IsTrue(product, "isTechGtin") ? QStringLiteral("Техническая карточка") : QStringLiteral("Единица товара");
}

// The milk options of the order-options window: name, pack, weight, fat.
struct MilkOptions {
    bool name = false;
    bool pack = false;
    bool weight = false;
    bool fat = false;
};

MilkOptions ReadMilkOptions()
{
    // Without the options window all four options read as off; column 12 then stays blank for milk
    // and column 16 shows the code kind instead of the fat content.
    if (!OptionSUZform)
        return {};
    return {OptionSUZform->cbNameMilk->isChecked(), OptionSUZform->cbPackMilk->isChecked(),
            OptionSUZform->cbWeightMilk->isChecked(), OptionSUZform->cbFatMilk->isChecked()};
}

// The one sub-order of a status reply (a one-element array).
ListJson ReadStatusReply(const QString &reply)
{
    const ListJson root = ParseReply(reply);
    // An empty array, several elements or an unparsable reply all end as a null value, which the
    // status check recognises with is_object() and skips.
    if (root.is_array() && root.size() == 1)
        return root.front();
    return ListJson();
}

// Has to run again after each sort, filter or deletion, since the numbers are plain cell text and
// do not follow the row positions.
void NumberRows(StringGrid *grid)
{
    for (int r = 1; r < grid->RowCount(); ++r)
        grid->SetCells(0, r, QString::number(r));
}

// The row of the grid holding the sub-order, or -1.
int RowOfSubOrder(const StringGrid &grid, const QString &orderId, const QString &gtin)
{
    // The search starts below the titles, so a hit is at least 1 and the caller can test for ">
    // 0". Both keys are needed because one order may have several lines with different GTINs.
    for (int r = 1; r < grid.RowCount(); ++r)
        if (grid.Cells(1, r) == orderId && grid.Cells(3, r) == gtin)
            return r;
    return -1;
}

void FitListColumns(OrderStationPage &f)
{
    for (int c = 0; c < f.Results().sgZakaz->ColCount(); ++c)
        ResultGrid::AutoSizeColumn(f.Results().sgZakaz, c);
}

// Columns narrower than 10 pixels are hidden, the order id and the sort key always.
void HideNarrowColumns(StringGrid *grid)
{
    // A width of 9 is hidden and a width of 10 stays. Columns 1 and 10 are hidden but keep their
    // cells, which the status check and the sorting read.
    for (int c = 0; c < grid->ColCount(); ++c)
        if (grid->ColWidths(c) < 10 || c == 1 || c == 10)
            grid->SetColWidths(c, -1);
}

// The title row. Titles of columns that may stay empty are written only when their
// column shows something after fitting.
void WriteOrderTitles(StringGrid *grid)
{
    const auto title = [grid](int col, const char16_t *text) { grid->SetCells(col, 0, QString::fromUtf16(text)); };
    // The width measured before titling tells whether the column has data. The test is strict: at
    // the default limit a column 10 pixels wide gets no title and one of 11 does. Columns 13 and
    // 17 ask for more than 20.
    const auto titleWhenShown = [&](int col, const char16_t *text, int minWidth = 10) {
        if (grid->ColWidths(col) > minWidth)
            title(col, text);
    };
    title(0, u"№");
    title(2, u"Время заказа");
    title(3, u"GTIN товара");
    titleWhenShown(4, u"Кол-во");
    titleWhenShown(5, u"Тип КМ");
    title(6, u"Статус");
    titleWhenShown(7, u"Заказано");
    titleWhenShown(8, u"Получено");
    titleWhenShown(9, u"Доступно");
    titleWhenShown(11, u"Способ выпуска");
    titleWhenShown(13, u"Причина отклонения заказа", 20);
    titleWhenShown(17, u"Идентификатор заказа", 20);
    // Milk titles follow the same options that FillOrderLineAttributes uses to fill the cells; the
    // two must be changed together, or a heading will stand over the wrong data.
    if (GroupRulesOf(ProductGroup).nameParts == NameParts::Milk) {
        const MilkOptions milk = ReadMilkOptions();
        if (milk.name)
            titleWhenShown(12, u"Наименование");
        if (milk.pack)
            title(14, u"Упаковка");
        if (milk.weight)
            title(15, u"Вес/Объем");
        // Column 16 is shared: it shows fat content when that option is on and the code kind
        // otherwise.
        title(16, milk.fat ? u"Жирность" : u"Тип кодов");
        return;
    }
    titleWhenShown(12, u"Наименование");
    const GroupAttributes &g = AttributesOf(ProductGroup);
    // A null title must be skipped here, since the title helper passes the pointer straight to
    // fromUtf16.
    if (g.title14)
        title(14, g.title14);
    if (g.title15)
        title(15, g.title15);
    title(16, u"Тип кодов");
}

// Keeps the progress bar and the hourglass of the status check for its run.
class CheckProgress
{
public:
    CheckProgress(QProgressBar *bar, int rows) : m_bar(bar)
    {
        m_hourglass.emplace();
        // The row count passed in includes the title row. Three sub-orders give 4 rows and a range
        // of 1 to 4, so three steps from 1 end exactly at the maximum. The qMax keeps the range
        // valid for an empty grid.
        m_bar->setRange(1, qMax(rows, 1));
        m_bar->setValue(1);
        m_bar->show();
    }
    // Runs on the early returns of the status check too, so an error reply cannot leave the bar or
    // the hourglass on screen.
    ~CheckProgress() { End(); }
    CheckProgress(const CheckProgress &) = delete;
    CheckProgress &operator=(const CheckProgress &) = delete;

    void Step() { m_bar->setValue(m_bar->value() + 1); }
    // May be called more than once: hiding a hidden bar and resetting an empty optional change
    // nothing. The status check relies on this, calling End() itself before the destructor does.
    void End()
    {
        m_bar->hide();
        m_hourglass.reset();
    }

private:
    // Borrowed from the page that shows it; it must outlive this object and is not deleted here.
    QProgressBar *m_bar;
    // Optional so that End() can drop the hourglass before the object itself goes out of scope.
    std::optional<HourglassScope> m_hourglass;
};

} // namespace

// Reloads the whole list. The old rows and the message are cleared first, so each early return
// leaves an empty list with the reason beside it instead of outdated orders. Also called by
// tmr2Timer.
void OrderStationPage::btnStatusClick()
{
    m_grid.ClearZakazGrid();
    // cbStatusZakazSelect acts only in this mode; without it the status filter would ignore the
    // loaded orders.
    ZakazGridMode = QStringLiteral("ZAKAZ");
    m_ctx.MessageLine()->clear();
    m_ctx.MessageLine()->setStyleSheet(kRedLabel);
    m_grid.sgZakaz->SetColCount(kOrderCols);
    m_grid.sgZakaz->SetCells(13, 0, QString());
    m_grid.pColGtin->clear();

    // Comes before the token test, so the token field is read after the connection check has run.
    m_ctx.CheckConnection();
    if (edToken->text().isEmpty()) {
        m_ctx.MessageLine()->setText(kNoSuzDynamicToken);
        return;
    }

    btnGetKode->setEnabled(false);
    btnGetKodeTwise->setEnabled(false);
    // Stays disabled on each early return below and is enabled again only once a list has been
    // loaded.
    sbClozeAllZakaz->setEnabled(false);
    cbViborKod->hide();
    HourglassScope hourglass;

    const suz::Reply reply = suz::GetOrderList(m_ctx.Connection());
    // Status 0 is handled apart from the HTTP codes, because there is no code worth showing to the
    // user.
    if (reply.status == 0) {
        m_ctx.MessageLine()->setText(kStationTryLater);
        return;
    }
    if (reply.status != 200) {
        QString text = reply.text;
        const QString errors = suz::GlobalErrors(reply.text);
        // The extracted error texts replace the raw reply only when there are some; otherwise the
        // user sees the reply as it came.
        if (!errors.trimmed().isEmpty())
            text = errors;
        m_ctx.MessageLine()->setText(QStringLiteral("Ошибка (") + QString::number(reply.status) + QStringLiteral(") ")
                                     + text);
        return;
    }
    // Shorter than any list that holds an order.
    if (reply.text.size() < 50) {
        m_ctx.MessageLine()->setText(QStringLiteral("У Вас нет ни одного активного заказа!"));
        return;
    }

    const OrderListRead list = ReadOrderList(reply.text, ProductGroup, Now().toSecsSinceEpoch());
    if (!list.parsed) {
        m_grid.ClearZakazGrid();
        return;
    }
    // The reply was readable but left no rows for the current product group, so the message
    // differs from the one for a reply without orders.
    if (list.rows.isEmpty()) {
        m_ctx.MessageLine()->setText(QStringLiteral("У Вас нет ни одного доступного заказа!"));
        m_grid.sbSaveGtinXls->hide();
        m_grid.ClearZakazGrid();
        btnAccess->setEnabled(false);
        return;
    }

    m_grid.sgZakaz->BeginUpdate();
    // One extra row for the titles; list row i therefore lands in grid row i + 1.
    m_grid.sgZakaz->SetRowCount(int(list.rows.size()) + 1);
    m_grid.sgZakaz->SetColCount(kOrderCols);
    m_grid.sgZakaz->SetGridLineWidth(1);
    for (int i = 0; i < list.rows.size(); ++i) {
        QStringList row = list.rows[i];
        // Column 13 holds the rejection reason, in which quotes travel as kQuoteCarry; they are
        // turned back here before the text is displayed. Each row must have at least 14 entries
        // for this access.
        row[13].replace(kQuoteCarry, QLatin1Char('"'));
        m_grid.sgZakaz->SetRows(i + 1, row);
    }
    m_grid.sgZakaz->SetFixedRows(1);
    m_grid.sgZakaz->SetFixedCols(1);
    m_grid.sgZakaz->EndUpdate();
    m_grid.nViewDoc->setVisible(false);
    sbAllZ->setChecked(false);

    // Newest first.
    ZakazSortMode = 2;
    // Sorting comes before NumberRows, otherwise the numbers in column 0 would move with their
    // rows. Column 10 is the sort key and is still filled although it gets hidden below.
    SortZakazRows(m_grid.sgZakaz, 10, 2);
    FillOrderLineAttributes();
    NumberRows(m_grid.sgZakaz);
    // Fitted twice: this first pass measures the data so WriteOrderTitles can tell which columns
    // show something, and the second pass makes room for the titles just written.
    FitListColumns(*this);
    WriteOrderTitles(m_grid.sgZakaz);
    FitListColumns(*this);
    HideNarrowColumns(m_grid.sgZakaz);
    if (m_grid.sgZakaz->RowCount() > 2)
        m_grid.sgZakaz->SetRow(2);

    m_grid.pStatusZ->show();
    sbClozeAllZakaz->setEnabled(true);
    m_grid.pSearsh->hide();
    FillStatusFilter();
    // Taken only after sorting, product data and titles are in place, because choosing "Любой"
    // later restores the grid from this copy as it is.
    CopyGrid(*m_grid.sgZakaz, *m_grid.sgZakazShad);
    btnAccess->setEnabled(m_grid.sgZakaz->RowCount() > 1);
    m_grid.sgZakaz->SetRow(1);
    m_ctx.GridRowChosen();
}

// Passes status and text on unjudged; FillOrderLineAttributes ignores the status and decides by
// whether the body parses to an object.
void OrderStationPage::GetOrderProducts(const QString &orderId, int &status, QString &reply)
{
    const suz::Reply answer = suz::GetOrderProducts(m_ctx.Connection(), orderId);
    status = answer.status;
    reply = answer.text;
}

// Asks the station once per order, not per line, then writes each returned product to the rows
// with its GTIN. Lines that already have a name do not cause a request, so a repeated call after a
// status check asks only for what is still blank.
void OrderStationPage::FillOrderLineAttributes()
{
    // Orders whose lines have no product data yet.
    QStringList orderIds;
    for (int r = 1; r < m_grid.sgZakaz->RowCount(); ++r) {
        const QString id = m_grid.sgZakaz->Cells(1, r);
        // Column 12, the product name, serves as the mark for "already loaded". The contains()
        // test keeps an order with three blank lines from being asked three times.
        if (m_grid.sgZakaz->Cells(12, r).trimmed().isEmpty() && !id.isEmpty() && !orderIds.contains(id))
            orderIds << id;
    }
    orderIds.sort(Qt::CaseInsensitive);

    const bool milk = GroupRulesOf(ProductGroup).nameParts == NameParts::Milk;
    // Read once before the loop, so all rows of this run follow the same options.
    const MilkOptions options = milk ? ReadMilkOptions() : MilkOptions();
    const GroupAttributes &group = AttributesOf(ProductGroup);
    for (const QString &orderId : orderIds) {
        int status = 0;
        QString reply;
        GetOrderProducts(orderId, status, reply);
        // The products by GTIN; whatever else came back is passed over.
        const ListJson products = ParseReply(reply);
        // One failed or odd reply must not stop the others, so the loop goes on and the lines of
        // this order keep their blank cells.
        if (!products.is_object())
            continue;
        for (auto it = products.begin(); it != products.end(); ++it) {
            const ListJson &product = it.value();
            if (!product.is_object())
                continue;
            const QString gtin = QString::fromStdString(it.key());
            // No break after a match: the same GTIN can occur in several orders, and each of those
            // rows gets the data.
            for (int r = 1; r < m_grid.sgZakaz->RowCount(); ++r) {
                if (m_grid.sgZakaz->Cells(3, r) != gtin)
                    continue;
                const QString name = MemberText(product, "name");
                if (milk) {
                    // With the name option off the cell is blanked, so these lines count as not
                    // loaded and their orders are asked again on the next call.
                    m_grid.sgZakaz->SetCells(12, r, options.name ? name : QString());
                    if (options.pack)
                        m_grid.sgZakaz->SetCells(14, r, MemberText(product, "packageType"));
                    if (options.weight)
                        m_grid.sgZakaz->SetCells(15, r, MemberText(product, "volumeWeight"));
                    m_grid.sgZakaz->SetCells(16, r,
                                             options.fat ? MemberText(product, "fat") : KindText(product, Kind::A));
                    continue;
                }
                m_grid.sgZakaz->SetCells(12, r, name);
                if (group.key14)
                    m_grid.sgZakaz->SetCells(14, r, MemberText(product, group.key14));
                if (group.key15)
                    m_grid.sgZakaz->SetCells(15, r, MemberText(product, group.key15));
                m_grid.sgZakaz->SetCells(16, r, KindText(product, group.kind));
            }
        }
    }
}

// Asks for the status of each unsettled sub-order in the visible grid, one request at a time, and
// updates the grid, its copy and the order register. Rejected and closed rows are removed only
// after the loop, so row numbers stay valid while it runs. An error return keeps what was already
// written.
void OrderStationPage::btnAccessClick()
{
    m_ctx.MessageLine()->clear();
    m_ctx.MessageLine()->setStyleSheet(kRedLabel);
    m_grid.pColGtin->clear();
    m_ctx.CheckConnection();
    if (edToken->text().isEmpty()) {
        m_ctx.MessageLine()->setText(kNoSuzDynamicToken);
        return;
    }

    CheckProgress progress(m_ctx.TrueApi()->pbStat, m_grid.sgZakaz->RowCount());
    TPlatformIniFile orders(OrdersRegisterFile(ParticipantInn()));
    for (int row = 1; row < m_grid.sgZakaz->RowCount(); ++row) {
        // Settled rows cost no request and leave the register alone; closed and rejected ones
        // among them are still removed from the grid further down.
        if (OneOfStatuses(m_grid.sgZakaz->Cells(6, row), kSettledStatuses))
            continue;
        const QString orderId = m_grid.sgZakaz->Cells(1, row);
        const QString gtin = m_grid.sgZakaz->Cells(3, row);
        const suz::Reply reply = suz::GetOrderStatus(m_ctx.Connection(), orderId, gtin);
        if (reply.status == 0) {
            m_ctx.MessageLine()->setText(kStationTryLater);
            return;
        }
        if (reply.status != 200) {
            const QString text = suz::GlobalErrors(reply.text);
            // The station no longer knows the sub-order: the next one is asked.
            if (text.contains(QStringLiteral("[\"Идентификатор заказа"))) {
                Wait(1);
                continue;
            }
            if (reply.status == 400)
                m_ctx.MessageLine()->setText(
                    QStringLiteral("Ошибка (400) Операция не выполнена. Неверные входные параметры ") + text);
            else
                m_ctx.MessageLine()->setText(QStringLiteral("Ошибка (") + QString::number(reply.status)
                                             + QLatin1Char(')') + text);
            return;
        }

        const ListJson buffer = ReadStatusReply(reply.text);
        if (!buffer.is_object())
            continue;
        const QString status = OrderStatusText(MemberText(buffer, "bufferStatus"));
        const QString totalCodes = MemberText(buffer, "totalCodes");
        const QString totalPassed = MemberText(buffer, "totalPassed");
        const QString availableCodes = MemberText(buffer, "availableCodes");
        const QString reason = MemberText(buffer, "rejectionReason");
        const std::pair<int, QString> cells[] = {
            {6, status}, {7, totalCodes}, {8, totalPassed}, {9, availableCodes}, {13, reason}};
        // The hidden copy may hold more rows than a filtered grid: the sub-order is
        // found by its order id and GTIN.
        const int copyRow = RowOfSubOrder(*m_grid.sgZakazShad, orderId, gtin);
        // The same five columns go to both grids, so a later filter choice rebuilds from the new
        // statuses and counts.
        for (const auto &[col, text] : cells) {
            m_grid.sgZakaz->SetCells(col, row, text);
            if (copyRow > 0)
                m_grid.sgZakazShad->SetCells(col, copyRow, text);
        }
        progress.Step();

        const QString section = orderId + QLatin1Char('_') + gtin;
        // Only sub-orders already in the register are updated; the check adds no sections. The key
        // joins id and GTIN, so order "A1" with GTIN "046" would be section "A1_046".
        if (!orders.SectionExists(section))
            continue;
        // A closed sub-order leaves the register altogether, while other statuses, rejected
        // included, overwrite the stored values.
        if (status == kClosed) {
            orders.EraseSection(section);
        } else {
            orders.WriteString(section, QStringLiteral("orderStatus"), status);
            orders.WriteString(section, QStringLiteral("totalCodes"), totalCodes);
            orders.WriteString(section, QStringLiteral("totalPassed"), totalPassed);
            orders.WriteString(section, QStringLiteral("availableCodes"), availableCodes);
            orders.WriteString(section, QStringLiteral("rejectionReason"), reason);
        }
    }
    // Ends the progress display before the grid is rebuilt, not at the end of the method.
    progress.End();

    m_grid.sgZakaz->BeginUpdate();
    // Runs from the bottom up: deleting a row shifts those below it, and going downwards would
    // skip the row that moves into the gap.
    for (int row = m_grid.sgZakaz->RowCount() - 1; row >= 1; --row) {
        const QString status = m_grid.sgZakaz->Cells(6, row);
        if (status == kRejected || status == kClosed)
            m_grid.sgZakaz->DeleteRow(row);
    }
    m_grid.sgZakaz->EndUpdate();

    // One remaining row is just the titles, so this is the empty list.
    if (m_grid.sgZakaz->RowCount() < 2) {
        m_grid.ClearZakazGrid();
        m_ctx.MessageLine()->setText(QStringLiteral("Активные заказы отсутствуют"));
        m_ctx.ShowGtinList();
        return;
    }
    FillOrderLineAttributes();
    m_ctx.GridRowChosen();
    NumberRows(m_grid.sgZakaz);
    FitListColumns(*this);
    HideNarrowColumns(m_grid.sgZakaz);
    FillStatusFilter();
}

// Offers only statuses present in the grid, in the fixed order of kFilterStatuses. Refilling does
// not start the filter, because the handler hangs on activated, which Qt emits for a user's choice
// and not for changes made in code.
void OrderStationPage::FillStatusFilter()
{
    m_grid.cbStatusZakaz->clear();
    m_grid.cbStatusZakaz->addItem(kAnyStatus);
    // mid(1) drops the title cell of the status column.
    const QStringList shown = m_grid.sgZakaz->Cols(6).mid(1);
    for (const char16_t *status : kFilterStatuses) {
        const QString text = QString::fromUtf16(status);
        if (shown.contains(text))
            m_grid.cbStatusZakaz->addItem(text);
    }
    m_grid.cbStatusZakaz->setCurrentIndex(0);
}

// Always filters from the full copy, never from the visible rows, so switching from one status to
// another does not lose the rows the first one left out.
void OrderStationPage::cbStatusZakazSelect()
{
    // The filter stays in sight when another list takes the grid; it narrows orders only.
    if (ZakazGridMode != QLatin1String("ZAKAZ"))
        return;
    const QString entry = m_grid.cbStatusZakaz->currentText();
    if (entry == kAnyStatus) {
        CopyGrid(*m_grid.sgZakazShad, *m_grid.sgZakaz);
        return;
    }
    // Starts with the title row of the copy; three matching orders therefore make a grid of four
    // rows.
    QList<QStringList> rows{m_grid.sgZakazShad->Rows(0)};
    for (int r = 1; r < m_grid.sgZakazShad->RowCount(); ++r)
        if (m_grid.sgZakazShad->Cells(6, r) == entry)
            rows << m_grid.sgZakazShad->Rows(r);
    m_grid.sgZakaz->BeginUpdate();
    m_grid.sgZakaz->SetRowCount(int(rows.size()));
    m_grid.sgZakaz->SetColCount(m_grid.sgZakazShad->ColCount());
    for (int r = 0; r < rows.size(); ++r)
        m_grid.sgZakaz->SetRows(r, rows[r]);
    // The copied numbers come from the full list and would have gaps, so the visible rows are
    // counted anew.
    NumberRows(m_grid.sgZakaz);
    m_grid.sgZakaz->EndUpdate();
}

void OrderStationPage::tmZakazTimer()
{
    // It only measures the expected preparation time.
    tmZakaz->stop();
}

// Announces the order named in edZakaz and reloads the list. The number has to be read for the
// balloon before the field is cleared.
void OrderStationPage::tmr2Timer()
{
    // A QTimer repeats until stopped; stopping it first keeps the reminder from coming again on
    // the next interval.
    tmr2->stop();
    ShowTrayBalloon(m_ctx.TrayIcon(),
                    {QStringLiteral("Korvana сообщение!"),
                     QStringLiteral("Заказ ") + edZakaz->text() + QStringLiteral(" готов к получению"),
                     QSystemTrayIcon::Information, 10000});
    edZakaz->clear();
    btnStatusClick();
}
