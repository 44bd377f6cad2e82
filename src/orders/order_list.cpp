// The order list of the order page: loading it from the order station, the status
// check of its sub-orders, the status filter, the product data of its lines and the
// readiness reminder.
#include "orders/order_list.h"
#include "connection/true_api_page.h"
#include "core/product_groups.h"

#include "app/main_helpers.h"
#include "app/markirovka.h"
#include "app/windows.h"
#include "connection/core/code_tables.h"
#include "connection/core/suz_text.h"
#include "connection/suz_form.h"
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

using json = nlohmann::json;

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
    const char *group;
    const char16_t *title14;
    const char *key14;
    const char16_t *title15;
    const char *key15;
    Kind kind;
};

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
const GroupAttributes kOtherGroup = {"", nullptr, nullptr, nullptr, nullptr, Kind::A};

const GroupAttributes &AttributesOf(const QString &group)
{
    for (const GroupAttributes &g : kGroupAttributes)
        if (group == QLatin1String(g.group))
            return g;
    return kOtherGroup;
}

bool OneOf(const QString &text, const auto &list)
{
    for (const char16_t *item : list)
        if (text == QString::fromUtf16(item))
            return true;
    return false;
}

bool IsTrue(const json &product, const char *key)
{
    return MemberText(product, key) == QLatin1String("true");
}

QString KindText(const json &product, Kind kind)
{
    if (kind == Kind::A) {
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
    if (!OptionSUZform)
        return {};
    return {OptionSUZform->cbNameMilk->isChecked(), OptionSUZform->cbPackMilk->isChecked(),
            OptionSUZform->cbWeightMilk->isChecked(), OptionSUZform->cbFatMilk->isChecked()};
}

// The one sub-order of a status reply (a one-element array).
json ReadStatusReply(const QString &reply)
{
    const json root = ParseReply(reply);
    if (root.is_array() && root.size() == 1)
        return root.front();
    return json();
}

void NumberRows(StringGrid *grid)
{
    for (int r = 1; r < grid->RowCount(); ++r)
        grid->SetCells(0, r, QString::number(r));
}

// The row of the grid holding the sub-order, or -1.
int RowOfSubOrder(const StringGrid &grid, const QString &orderId, const QString &gtin)
{
    for (int r = 1; r < grid.RowCount(); ++r)
        if (grid.Cells(1, r) == orderId && grid.Cells(3, r) == gtin)
            return r;
    return -1;
}

void FitColumns(TSUZ_Form &f)
{
    for (int c = 0; c < f.sgZakaz->ColCount(); ++c)
        f.AutoSizeZakazGridColumn(f.sgZakaz, c);
}

// Columns narrower than 10 pixels are hidden, the order id and the sort key always.
void HideNarrowColumns(StringGrid *grid)
{
    for (int c = 0; c < grid->ColCount(); ++c)
        if (grid->ColWidths(c) < 10 || c == 1 || c == 10)
            grid->SetColWidths(c, -1);
}

// The title row. Titles of columns that may stay empty are written only when their
// column shows something after fitting.
void WriteOrderTitles(StringGrid *grid)
{
    const auto title = [grid](int col, const char16_t *text) { grid->SetCells(col, 0, QString::fromUtf16(text)); };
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
    if (GroupRulesOf(ProductGroup).nameParts == NameParts::Milk) {
        const MilkOptions milk = ReadMilkOptions();
        if (milk.name)
            titleWhenShown(12, u"Наименование");
        if (milk.pack)
            title(14, u"Упаковка");
        if (milk.weight)
            title(15, u"Вес/Объем");
        title(16, milk.fat ? u"Жирность" : u"Тип кодов");
        return;
    }
    titleWhenShown(12, u"Наименование");
    const GroupAttributes &g = AttributesOf(ProductGroup);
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
        m_bar->setRange(1, qMax(rows, 1));
        m_bar->setValue(1);
        m_bar->show();
    }
    ~CheckProgress() { End(); }
    CheckProgress(const CheckProgress &) = delete;
    CheckProgress &operator=(const CheckProgress &) = delete;

    void Step() { m_bar->setValue(m_bar->value() + 1); }
    void End()
    {
        m_bar->hide();
        m_hourglass.reset();
    }

private:
    QProgressBar *m_bar;
    std::optional<HourglassScope> m_hourglass;
};

} // namespace

QString OrdersRegisterFile()
{
    return ProgramFile(QStringLiteral("Orders_") + CleanFileName(ProductGroup) + QLatin1Char('_')
                       + CleanFileName(ParticipantInn()) + QStringLiteral(".ini"));
}

void TSUZ_Form::btnStatusClick()
{
    ClearZakazGrid();
    ZakazGridMode = QStringLiteral("ZAKAZ");
    lbErr->clear();
    lbErr->setStyleSheet(kRedLabel);
    sgZakaz->SetColCount(kOrderCols);
    sgZakaz->SetCells(13, 0, QString());
    pColGtin->clear();

    btnProverkaClick();
    if (tsSUZ->edToken->text().isEmpty()) {
        lbErr->setText(kNoSuzDynamicToken);
        return;
    }

    tsSUZ->btnGetKode->setEnabled(false);
    tsSUZ->btnGetKodeTwise->setEnabled(false);
    tsSUZ->sbClozeAllZakaz->setEnabled(false);
    tsSUZ->cbViborKod->hide();
    HourglassScope hourglass;

    const suz::Reply reply = suz::GetOrderList(Connection());
    if (reply.status == 0) {
        lbErr->setText(kStationTryLater);
        return;
    }
    if (reply.status != 200) {
        QString text = reply.text;
        const QString errors = suz::GlobalErrors(reply.text);
        if (!errors.trimmed().isEmpty())
            text = errors;
        lbErr->setText(QStringLiteral("Ошибка (") + QString::number(reply.status) + QStringLiteral(") ") + text);
        return;
    }
    // Shorter than any list that holds an order.
    if (reply.text.size() < 50) {
        lbErr->setText(QStringLiteral("У Вас нет ни одного активного заказа!"));
        return;
    }

    const OrderListRead list = ReadOrderList(reply.text, ProductGroup, Now().toSecsSinceEpoch());
    if (!list.parsed) {
        ClearZakazGrid();
        return;
    }
    if (list.rows.isEmpty()) {
        lbErr->setText(QStringLiteral("У Вас нет ни одного доступного заказа!"));
        sbSaveGtinXls->hide();
        ClearZakazGrid();
        tsSUZ->btnAccess->setEnabled(false);
        return;
    }

    sgZakaz->BeginUpdate();
    sgZakaz->SetRowCount(int(list.rows.size()) + 1);
    sgZakaz->SetColCount(kOrderCols);
    sgZakaz->SetGridLineWidth(1);
    for (int i = 0; i < list.rows.size(); ++i) {
        QStringList row = list.rows[i];
        row[13].replace(kQuoteCarry, QLatin1Char('"'));
        sgZakaz->SetRows(i + 1, row);
    }
    sgZakaz->SetFixedRows(1);
    sgZakaz->SetFixedCols(1);
    sgZakaz->EndUpdate();
    nViewDoc->setVisible(false);
    tsSUZ->sbAllZ->setChecked(false);

    // Newest first.
    ZakazSortMode = 2;
    SortZakazRows(sgZakaz, 10, 2);
    FillOrderLineAttributes();
    NumberRows(sgZakaz);
    FitColumns(*this);
    WriteOrderTitles(sgZakaz);
    FitColumns(*this);
    HideNarrowColumns(sgZakaz);
    if (sgZakaz->RowCount() > 2)
        sgZakaz->SetRow(2);

    pStatusZ->show();
    tsSUZ->sbClozeAllZakaz->setEnabled(true);
    pSearsh->hide();
    FillStatusFilter();
    CopyGrid(*sgZakaz, *sgZakazShad);
    tsSUZ->btnAccess->setEnabled(sgZakaz->RowCount() > 1);
    sgZakaz->SetRow(1);
    sgZakazClick();
}

void TSUZ_Form::GetOrderProducts(const QString &orderId, int &status, QString &reply)
{
    const suz::Reply answer = suz::GetOrderProducts(Connection(), orderId);
    status = answer.status;
    reply = answer.text;
}

void TSUZ_Form::FillOrderLineAttributes()
{
    // Orders whose lines have no product data yet.
    QStringList orderIds;
    for (int r = 1; r < sgZakaz->RowCount(); ++r) {
        const QString id = sgZakaz->Cells(1, r);
        if (sgZakaz->Cells(12, r).trimmed().isEmpty() && !id.isEmpty() && !orderIds.contains(id))
            orderIds << id;
    }
    orderIds.sort(Qt::CaseInsensitive);

    const bool milk = GroupRulesOf(ProductGroup).nameParts == NameParts::Milk;
    const MilkOptions options = milk ? ReadMilkOptions() : MilkOptions();
    const GroupAttributes &group = AttributesOf(ProductGroup);
    for (const QString &orderId : orderIds) {
        int status = 0;
        QString reply;
        GetOrderProducts(orderId, status, reply);
        // The products by GTIN; whatever else came back is passed over.
        const json products = ParseReply(reply);
        if (!products.is_object())
            continue;
        for (auto it = products.begin(); it != products.end(); ++it) {
            const json &product = it.value();
            if (!product.is_object())
                continue;
            const QString gtin = QString::fromStdString(it.key());
            for (int r = 1; r < sgZakaz->RowCount(); ++r) {
                if (sgZakaz->Cells(3, r) != gtin)
                    continue;
                const QString name = MemberText(product, "name");
                if (milk) {
                    sgZakaz->SetCells(12, r, options.name ? name : QString());
                    if (options.pack)
                        sgZakaz->SetCells(14, r, MemberText(product, "packageType"));
                    if (options.weight)
                        sgZakaz->SetCells(15, r, MemberText(product, "volumeWeight"));
                    sgZakaz->SetCells(16, r, options.fat ? MemberText(product, "fat") : KindText(product, Kind::A));
                    continue;
                }
                sgZakaz->SetCells(12, r, name);
                if (group.key14)
                    sgZakaz->SetCells(14, r, MemberText(product, group.key14));
                if (group.key15)
                    sgZakaz->SetCells(15, r, MemberText(product, group.key15));
                sgZakaz->SetCells(16, r, KindText(product, group.kind));
            }
        }
    }
}

void TSUZ_Form::btnAccessClick()
{
    lbErr->clear();
    lbErr->setStyleSheet(kRedLabel);
    pColGtin->clear();
    btnProverkaClick();
    if (tsSUZ->edToken->text().isEmpty()) {
        lbErr->setText(kNoSuzDynamicToken);
        return;
    }

    CheckProgress progress(TabSheet2->pbStat, sgZakaz->RowCount());
    TPlatformIniFile orders(OrdersRegisterFile());
    for (int row = 1; row < sgZakaz->RowCount(); ++row) {
        if (OneOf(sgZakaz->Cells(6, row), kSettledStatuses))
            continue;
        const QString orderId = sgZakaz->Cells(1, row);
        const QString gtin = sgZakaz->Cells(3, row);
        const suz::Reply reply = suz::GetOrderStatus(Connection(), orderId, gtin);
        if (reply.status == 0) {
            lbErr->setText(kStationTryLater);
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
                lbErr->setText(QStringLiteral("Ошибка (400) Операция не выполнена. Неверные входные параметры ")
                               + text);
            else
                lbErr->setText(QStringLiteral("Ошибка (") + QString::number(reply.status) + QLatin1Char(')') + text);
            return;
        }

        const json buffer = ReadStatusReply(reply.text);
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
        const int copyRow = RowOfSubOrder(*sgZakazShad, orderId, gtin);
        for (const auto &[col, text] : cells) {
            sgZakaz->SetCells(col, row, text);
            if (copyRow > 0)
                sgZakazShad->SetCells(col, copyRow, text);
        }
        progress.Step();

        const QString section = orderId + QLatin1Char('_') + gtin;
        if (!orders.SectionExists(section))
            continue;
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
    progress.End();

    sgZakaz->BeginUpdate();
    for (int row = sgZakaz->RowCount() - 1; row >= 1; --row) {
        const QString status = sgZakaz->Cells(6, row);
        if (status == kRejected || status == kClosed)
            DeleteARow(sgZakaz, row);
    }
    sgZakaz->EndUpdate();

    if (sgZakaz->RowCount() < 2) {
        ClearZakazGrid();
        lbErr->setText(QStringLiteral("Активные заказы отсутствуют"));
        sbViewGtinClick();
        return;
    }
    FillOrderLineAttributes();
    sgZakazClick();
    NumberRows(sgZakaz);
    FitColumns(*this);
    HideNarrowColumns(sgZakaz);
    FillStatusFilter();
}

void TSUZ_Form::FillStatusFilter()
{
    cbStatusZakaz->clear();
    cbStatusZakaz->addItem(kAnyStatus);
    const QStringList shown = sgZakaz->Cols(6).mid(1);
    for (const char16_t *status : kFilterStatuses) {
        const QString text = QString::fromUtf16(status);
        if (shown.contains(text))
            cbStatusZakaz->addItem(text);
    }
    cbStatusZakaz->setCurrentIndex(0);
}

void TSUZ_Form::cbStatusZakazSelect()
{
    // The filter stays in sight when another list takes the grid; it narrows orders only.
    if (ZakazGridMode != QLatin1String("ZAKAZ"))
        return;
    const QString entry = cbStatusZakaz->currentText();
    if (entry == kAnyStatus) {
        CopyGrid(*sgZakazShad, *sgZakaz);
        return;
    }
    QList<QStringList> rows{sgZakazShad->Rows(0)};
    for (int r = 1; r < sgZakazShad->RowCount(); ++r)
        if (sgZakazShad->Cells(6, r) == entry)
            rows << sgZakazShad->Rows(r);
    sgZakaz->BeginUpdate();
    sgZakaz->SetRowCount(int(rows.size()));
    sgZakaz->SetColCount(sgZakazShad->ColCount());
    for (int r = 0; r < rows.size(); ++r)
        sgZakaz->SetRows(r, rows[r]);
    NumberRows(sgZakaz);
    sgZakaz->EndUpdate();
}

void TSUZ_Form::tmZakazTimer()
{
    // It only measures the expected preparation time.
    tsSUZ->tmZakaz->stop();
}

void TSUZ_Form::tmr2Timer()
{
    tsSUZ->tmr2->stop();
    ShowTrayBalloon(Markirovka ? Markirovka->CoolTrayIcon1 : nullptr,
                    {QStringLiteral("Korvana сообщение!"),
                     QStringLiteral("Заказ ") + tsSUZ->edZakaz->text() + QStringLiteral(" готов к получению"),
                     QSystemTrayIcon::Information, 10000});
    tsSUZ->edZakaz->clear();
    btnStatusClick();
}
