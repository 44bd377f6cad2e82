// The new-order form of the order page: the lists of the product group, the key rules
// of its fields, and the lines of the new order, sets with enclosures included.
#include "orders/order_station_page.h"

#include "core/text_helpers.h"
#include "orders/result_grid.h"
#include "orders/suz_context.h"

#include "catalogue/core/catalogue_calls.h"
#include "core/shared_state.h"
#include "orders/core/order_profiles.h"
#include "orders/order_station_page.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "services/json_reply.h"
#include "widgets/required_field.h"
#include "widgets/string_grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <nlohmann/json.hpp>

namespace {

using namespace order_text;

// The limit holds for one line, both when it is added and when a repeated GTIN is summed into it.
const int kMaxQuantity = 150000;
// The title row and 1 000 lines.
const int kMaxNewOrderRows = 1001;
// Columns 0 to 8 are what the user reads and column 9 ties the lines of a set together. The count
// must stay above kSetIdCol.
const int kNewOrderCols = 10;
const int kSetIdCol = 9;
// A "1" in this column of the GTIN list marks a row as taken into the order.
const int kMarkCol = 21;

const QString kTooManyCodes = QStringLiteral("Количество GTIN в одном заказе не должно превышать 150000!");
const QString kNoQuantity = QStringLiteral("Введите количество кодов для заказа");

// The profile is looked up afresh at each use, so a change of product group takes effect without
// any stored copy to renew.
const OrderProfile &CurrentProfile(const SuzContext &ctx)
{
    return OrderProfileOf(ProductGroup, ctx.GroupCaption());
}

void FillList(QComboBox *box, const QStringList &items, int current)
{
    box->clear();
    box->addItems(items);
    // An index beyond the list falls back to the first entry: 5 in a list of three selects 0.
    box->setCurrentIndex(current < box->count() ? current : 0);
}

void Choose(QComboBox *box, const QString &item)
{
    const int index = box->findText(item, Qt::MatchExactly);
    // A text the list does not have leaves the present choice alone; passing -1 on would clear the
    // box.
    if (index >= 0)
        box->setCurrentIndex(index);
}

// Which typed keys a field takes: digits and Backspace, with copy and paste where
// allowed. Keys that type no character into the field (arrows, Home, Delete, Tab, Enter,
// Escape) pass; Ctrl with a letter types a control character and is refused unless it
// is copy or paste.
bool KeyRefused(const QKeyEvent *key, bool copyPaste)
{
    // Copy and paste have to be settled first, because the Ctrl-with-letter rule below would
    // refuse them in every field.
    if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste))
        return !copyPaste;
    if (key->key() == Qt::Key_Backspace)
        return false;
    if ((key->modifiers() & Qt::ControlModifier) && key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z)
        return true;
    const QString text = key->text();
    if (text.isEmpty())
        return false;
    // Control characters such as Enter or Tab carry a text but type nothing visible, so they pass.
    // Of the rest only a single digit does: "7" is accepted, "a" or two characters at once are
    // refused.
    const char16_t first = text.at(0).unicode();
    if (first < 0x20 || first == 0x7f)
        return false;
    return !(text.size() == 1 && first >= u'0' && first <= u'9');
}

bool IsDigitKey(const QKeyEvent *key)
{
    // Ctrl with a digit is left out, as it enters nothing and must not be handed to the field as
    // input.
    const QString text = key->text();
    return text.size() == 1 && text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9')
           && !(key->modifiers() & Qt::ControlModifier);
}

// The key rules of the form's fields, put on at the window's first showing (nothing can
// be typed into it before).
class OrderFormKeys : public QObject
{
public:
    // The form is the parent and so deletes the filter with itself. The object name is what
    // InstallOrderFormKeys looks for.
    explicit OrderFormKeys(OrderStationPage &form) : QObject(&form), m_form(form)
    {
        setObjectName(QStringLiteral("OrderFormKeys"));
        // The editable GTIN box takes the keys itself and hands them to its line edit.
        for (QObject *o :
             std::initializer_list<QObject *>{form.edQuantity, form.cbGtin, form.edProdInn, form.Results().sgNew})
            o->installEventFilter(this);
        // Cell editors of the order grid are made on the grid's viewport as editing starts.
        form.Results().sgNew->viewport()->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Each new cell editor gets the filter the moment it appears; without it, letters could be
        // typed into a quantity. The event itself is passed on, since the grid may need it too.
        if (event->type() == QEvent::ChildAdded && watched == m_form.Results().sgNew->viewport()) {
            QObject *child = static_cast<QChildEvent *>(event)->child();
            if (child->isWidgetType())
                child->installEventFilter(this);
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // The grid and its cell editors take neither copy nor paste. The fields of the form,
        // handled below, take both.
        if (watched == m_form.Results().sgNew || watched->parent() == m_form.Results().sgNew->viewport())
            return KeyRefused(key, false);
        if (KeyRefused(key, true))
            return true;
        if (watched == m_form.edProdInn)
            return OwnerInnKey(key, event);
        return false;
    }

private:
    // Backspace marks the owner's INN as to be filled; a digit that completes 10 or 12
    // characters checks it.
    bool OwnerInnKey(const QKeyEvent *key, QEvent *event)
    {
        QLineEdit *inn = m_form.edProdInn;
        // The mark is painted before the key takes effect, and the key then goes on to the field
        // as usual.
        if (key->key() == Qt::Key_Backspace) {
            PaintRequired(inn, true);
            return false;
        }
        if (!IsDigitKey(key))
            return false;
        // The digit is delivered to the field here, so that the text read next already contains
        // it. Returning true then keeps Qt from delivering the same key again, which would type
        // the digit twice.
        static_cast<QObject *>(inn)->event(event);
        const QString text = inn->text();
        // At other lengths the mark stays as it was: a valid INN of ten digits clears it, an
        // eleventh digit changes nothing, and the twelfth brings a new check.
        if (text.size() == 10 || text.size() == 12)
            PaintRequired(inn, !CheckINN(text));
        return true;
    }

    OrderStationPage &m_form;
};

// May be called any number of times for a form. SetOrderKindLists does so whenever it runs, and a
// second filter on the same fields would handle every key twice.
void InstallOrderFormKeys(OrderStationPage &form)
{
    if (!form.findChild<QObject *>(QStringLiteral("OrderFormKeys"), Qt::FindDirectChildrenOnly))
        new OrderFormKeys(form);
}

// Leaves the title row and one empty row, which the first call of AppendLine must fill instead of
// adding another. The set id column gets no title here; that comes with the first set with
// enclosures.
void SetUpNewOrderGrid(StringGrid *grid, const OrderProfile &profile)
{
    grid->SetColCount(kNewOrderCols);
    grid->SetRowCount(2);
    grid->SetFixedRows(1);
    grid->SetFixedCols(1);
    grid->SetGridLineWidth(1);
    const QStringList titles = {QStringLiteral("№"),      QStringLiteral("GTIN"),   QStringLiteral("Способ выпуска"),
                                QStringLiteral("Кол-во"), QStringLiteral("Тип КМ"), QStringLiteral("Наименование")};
    for (int c = 0; c < titles.size(); ++c)
        grid->SetCells(c, 0, titles[c]);
    // Columns 6 to 8 hold three attributes whose titles depend on the product group.
    // TakeFromGtinList and AddEnclosures fill them in the same order.
    for (int i = 0; i < 3; ++i)
        grid->SetCells(6 + i, 0, profile.titles[i]);
}

// A line in a new row below the others, or in the empty first row that the set-up leaves
// below the titles; its row.
int AppendLine(StringGrid *grid, bool firstRow, const QString &gtin, const QString &method, qint64 quantity,
               const QString &kind, const QString &setId)
{
    int row = 1;
    if (!firstRow) {
        // Rows count from 0, so the old row count is the index of the new row: a grid of 4 rows
        // grows to 5 and the line goes into row 4.
        row = grid->RowCount();
        grid->SetRowCount(row + 1);
    }
    grid->SetCells(0, row, QString::number(row));
    grid->SetCells(1, row, gtin);
    grid->SetCells(2, row, method);
    grid->SetCells(3, row, QString::number(quantity));
    grid->SetCells(4, row, kind);
    grid->SetCells(kSetIdCol, row, setId);
    return row;
}

void FitNewOrderColumns(OrderStationPage &form)
{
    for (int c = 0; c < form.Results().sgNew->ColCount(); ++c)
        ResultGrid::AutoSizeColumn(form.Results().sgNew, c);
}

// Name and attributes of a line from the first GTIN-list row of its GTIN, which is then
// marked as taken into the order.
void TakeFromGtinList(OrderStationPage &form, const OrderProfile &profile, int line, const QString &gtin)
{
    StringGrid *list = form.Results().sgZakaz;
    for (int r = 1; r < list->RowCount(); ++r) {
        // The GTINs are compared as text, so the line must hold the same 14-character form as the
        // list. If none matches, the name and attributes stay empty.
        if (list->Cells(1, r) != gtin)
            continue;
        form.Results().sgNew->SetCells(5, line, list->Cells(2, r));
        for (int i = 0; i < 3; ++i)
            if (profile.listColumns[i] >= 0)
                form.Results().sgNew->SetCells(6 + i, line, list->Cells(profile.listColumns[i], r));
        list->SetCells(kMarkCol, r, QStringLiteral("1"));
        break;
    }
    list->viewport()->update();
}

// "Nabor" + the set line's number + the Unix seconds of the local time.
QString NewSetId(int line)
{
    const QDateTime now = Now().toLocalTime();
    // Local date and time are relabelled as UTC before the seconds are taken, so the number
    // follows the wall clock: at UTC+3 it is 10800 more than the true Unix time. The line number
    // in front helps to tell apart sets added within one second.
    return QStringLiteral("Nabor") + QString::number(line)
           + QString::number(QDateTime(now.date(), now.time(), Qt::UTC).toSecsSinceEpoch());
}

// The enclosed GTINs of a set from the National Catalogue, each a line of its own under
// the set's id. Every failure leaves the set line as it is.
void AddEnclosures(OrderStationPage &form, const OrderProfile &profile, int setLine, const QString &gtin,
                   const QString &method)
{
    int status = 0;
    QString reply;
    // The set line is already in the grid at this point, so each early return below leaves it
    // there, and the messages ask the user to add the units by hand.
    GetNkProduct(gtin, status, reply);
    if (status == 0) {
        ShowMessage(QStringLiteral("Не удалось получить информацию о составе набора\r\n"
                                   "Национальный каталог не доступен или отсутствует интернет"));
        return;
    }
    if (status != 200) {
        ShowMessage(QStringLiteral("Ошибка получения информации о наборе (") + QString::number(status)
                    + QStringLiteral(")\r\nПопробуйте позже или добавьте коды единиц самостоятельно"));
        return;
    }
    const nlohmann::json root = ParseReply(reply);
    // Both pointers look into root and are valid only while it lives. Only the first product of
    // the reply is used.
    const nlohmann::json *first = nullptr;
    if (root.is_object()) {
        const auto result = root.find("result");
        if (result != root.end() && result->is_array() && !result->empty())
            first = &result->front();
    }
    const nlohmann::json *enclosed = nullptr;
    if (first && first->is_object()) {
        const auto set = first->find("set_gtins");
        if (set != first->end() && set->is_array() && !set->empty())
            enclosed = &*set;
    }
    // A reply that is not an object, has no products or has an empty enclosure list ends up here
    // alike, with one message for all these cases.
    if (!enclosed) {
        CurrentDialogs().AskDialog(QStringLiteral("ОШИБКА!\r\nНе удалось получить информацию по наборам\r\n"
                                                  "Попробуйте позже или добавьте коды единиц самостоятельно"),
                                   MsgDlgType::Error, mbOK);
        return;
    }
    // Enclosures alone are not enough: the card must also call itself a set, otherwise none of its
    // GTINs are added.
    if (MemberText(*first, "is_set") != QLatin1String("true")) {
        CurrentDialogs().AskDialog(
            QStringLiteral("ОШИБКА!\r\nВы добавляете ГТИН не от набора и он не содержит вложений\r\n"
                           "Выберите другой ГТИН для заказа наборов с вложениями"),
            MsgDlgType::Error, mbOK);
        return;
    }

    StringGrid *grid = form.Results().sgNew;
    const QString setId = grid->Cells(kSetIdCol, setLine);
    bool setNumber = false;
    qint64 setQuantity = grid->Cells(3, setLine).toLongLong(&setNumber);
    // A quantity cell that does not read as a number counts as one set.
    if (!setNumber)
        setQuantity = 1;
    for (const nlohmann::json &item : *enclosed) {
        QString itemGtin = MemberText(item, "gtin");
        // Shorter GTINs get leading zeros up to 14 characters, the form used by the grid and the
        // lists they are looked up in.
        while (itemGtin.size() <= 13)
            itemGtin.prepend(QLatin1Char('0'));
        bool itemNumber = false;
        const qint64 each = MemberText(item, "quantity").toLongLong(&itemNumber);
        // A set line of 50 with 3 pieces in each set gives a line of 150 units; if the catalogue
        // names no readable quantity, the line gets 1. The line is always a new one, even for a
        // GTIN already present, because it belongs to this set's id.
        const int line = AppendLine(grid, false, itemGtin, method, itemNumber ? each * setQuantity : 1, kUnit, setId);
        // Every row of the full list with the GTIN; a later one overwrites an earlier one.
        StringGrid *full = form.Results().sgTovarShad;
        for (int r = 1; r < full->RowCount(); ++r) {
            if (full->Cells(1, r) != itemGtin)
                continue;
            grid->SetCells(5, line, full->Cells(2, r));
            for (int i = 0; i < 3; ++i)
                if (profile.enclosureColumns[i] >= 0)
                    grid->SetCells(6 + i, line, full->Cells(profile.enclosureColumns[i], r));
            form.Results().sgZakaz->SetCells(kMarkCol, r, QStringLiteral("1"));
        }
    }
    form.Results().sgZakaz->viewport()->update();
    FitNewOrderColumns(form);
}

} // namespace

// Puts the form into the state of the current product group. The short-code box is cleared as well
// as hidden, since OrderTemplateId reads it whether it is visible or not.
void OrderStationPage::SetOrderKindLists()
{
    InstallOrderFormKeys(*this);
    cbShort->setChecked(false);
    cbShort->hide();
    edQuantity->setFixedWidth(169);

    const OrderProfile &profile = CurrentProfile(m_ctx);
    // For a group without a known profile the code kinds, methods and payment keep their previous
    // entries.
    if (profile.known) {
        FillList(cbTipKM, profile.codeKinds, 0);
        FillList(cbMetod, profile.methods, profile.method);
        // Index 1 is payment by application and stays open to change; index 0, by emission, is
        // locked. A profile with neither leaves the payment box untouched.
        if (profile.payment == OrderPayment::ByApplication) {
            cbOplata->setEnabled(true);
            cbOplata->setCurrentIndex(1);
        } else if (profile.payment == OrderPayment::ByEmission) {
            cbOplata->setCurrentIndex(0);
            cbOplata->setEnabled(false);
        }
        if (profile.shortCode) {
            // The quantity field gives up width only while the short-code box is shown.
            cbShort->show();
            edQuantity->setFixedWidth(49);
        }
    }
    if (profile.kindsFixed)
        cbTipKM->setCurrentIndex(0);
    cbTipKM->setEnabled(!profile.kindsFixed);
}

// The owner's INN, the payment and the list of code kinds all depend on the method, so they are
// brought in line here after each change of it.
void OrderStationPage::cbMetodChange()
{
    const OrderProfile &profile = CurrentProfile(m_ctx);
    const QString method = cbMetod->currentText();
    const bool outside = method == kOutside;
    // The group box grows with the panel by its layout.
    pProdInn->setVisible(profile.ownerInn && (method == kRemarking || method == kLeftovers || outside));

    // Production outside locks the payment at its first entry. Going back to another method
    // unlocks it only where the profile ties payment to the method.
    if (outside) {
        cbOplata->setCurrentIndex(0);
        cbOplata->setEnabled(false);
    } else if (profile.paymentByMethod) {
        cbOplata->setCurrentIndex(1);
        cbOplata->setEnabled(true);
    }

    // Groups with a separate list for the other methods get it swapped in here. Refilling selects
    // the first kind, so an earlier choice of kind is lost; outside, that first kind is also
    // fixed.
    if (!profile.kindsOutsideMethod.isEmpty()) {
        FillList(cbTipKM, outside ? profile.codeKinds : profile.kindsOutsideMethod, 0);
        cbTipKM->setEnabled(!outside);
    }
}

// Every refusal comes before the grid is touched, and where the right choice is known it is set in
// the form, so that pressing again can succeed. An accepted line is either summed into an equal
// one or appended.
void OrderStationPage::actionAddGtinZakazExecute()
{
    if (m_ctx.Pages()->currentWidget() != this)
        return;
    if (cbGtin->currentText().isEmpty()) {
        ShowMessage(QStringLiteral("Вы не ввели GTIN, который хотите добавить в заказ!"));
        cbGtin->setFocus();
        return;
    }
    QString gtin = cbGtin->currentText().trimmed();
    // A 13-digit code gets one leading zero and is shown that way in the box. Shorter ones are
    // refused here, while longer ones pass and are caught by the length check of the creation run.
    if (gtin.size() == 13) {
        gtin.prepend(QLatin1Char('0'));
        cbGtin->setEditText(gtin);
    }
    if (gtin.size() <= 13) {
        ShowMessage(QStringLiteral("Длина GTIN должна быть 14 символов!"));
        cbGtin->setFocus();
        return;
    }

    const OrderProfile &profile = CurrentProfile(m_ctx);
    const QString method = cbMetod->currentText();
    const QString kind = cbTipKM->currentText();
    // The prefix 029 marks the GTIN of a technical card, which may be neither produced nor
    // imported nor used for sets.
    const bool technical = gtin.startsWith(QLatin1String("029"));
    if (technical && (method == kProduction || method == kImport)) {
        const QStringList &allowed = profile.technicalMethods;
        if (allowed.size() > 1) {
            QStringList quoted;
            for (const QString &m : allowed)
                quoted << QLatin1Char('"') + m + QLatin1Char('"');
            ShowMessage(QStringLiteral("Вы добавляете технический ГТИН. Способ выпуска для него может быть только ")
                        + quoted.join(QStringLiteral(" или ")));
        } else {
            ShowMessage(QStringLiteral("Вы добавляете ГТИН технической карточки!\r\nСпособ выпуска для него может "
                                       "быть только ПЕРЕМАРКИРОВКА"));
        }
        // The first allowed method is preselected, but the line is not added until the user
        // confirms by adding it again.
        if (!allowed.isEmpty())
            Choose(cbMetod, allowed.first());
        cbMetod->setFocus();
        return;
    }
    if (technical && (kind == kSet || kind == kSetWithEnclosures)) {
        ShowMessage(QStringLiteral("Вы добавляете ГТИН технической карточки. Он не может использоваться для наборов"));
        Choose(cbTipKM, kUnit);
        cbTipKM->setFocus();
        return;
    }
    // The first line sets the method for the whole order. A grid with only its titles has no such
    // line, so then any method will do.
    if (m_grid.sgNew->RowCount() >= 2 && method != m_grid.sgNew->Cells(2, 1)) {
        CurrentDialogs().AskDialog(
            QStringLiteral("Способ выпуска товаров в пределах одного заказа должен быть одинаков: ")
                + m_grid.sgNew->Cells(2, 1),
            MsgDlgType::Error, mbOK);
        cbMetod->setFocus();
        return;
    }
    // The field takes digits only, but may be left empty or pasted into: no line then.
    bool isNumber = false;
    qint64 quantity = edQuantity->text().trimmed().toLongLong(&isNumber);
    if (!isNumber) {
        ShowMessage(kNoQuantity);
        edQuantity->setFocus();
        return;
    }
    // Too large a number is cut and the line still added: 200000 becomes 150000 in the field and
    // in the grid.
    if (quantity > kMaxQuantity) {
        ShowMessage(kTooManyCodes);
        edQuantity->setText(QString::number(kMaxQuantity));
        quantity = kMaxQuantity;
    }

    m_grid.pSgNew->show();
    btnZakasCreate->setEnabled(true);

    // A line counts as the same only if GTIN, method and kind all agree. Its quantities are then
    // summed, 100 and 50 giving 150, and no new row is made.
    for (int row = 1; row < m_grid.sgNew->RowCount(); ++row) {
        if (m_grid.sgNew->Cells(1, row) != gtin || m_grid.sgNew->Cells(2, row) != method
            || m_grid.sgNew->Cells(4, row) != kind)
            continue;
        // A quantity cell emptied by hand counts as none.
        const qint64 sum = m_grid.sgNew->Cells(3, row).toLongLong() + quantity;
        if (sum > kMaxQuantity) {
            ShowMessage(kTooManyCodes);
            m_grid.sgNew->SetCells(3, row, QString::number(quantity));
        } else {
            m_grid.sgNew->SetCells(3, row, QString::number(sum));
        }
        return;
    }

    // The title row and 1000 lines fill the grid. At ten products to an order that makes the 100
    // orders named in the message.
    if (m_grid.sgNew->RowCount() >= kMaxNewOrderRows) {
        ShowMessage(QStringLiteral("Одновременно можно создать не более 100 заказов\r\nСоздайте заказы, получите и "
                                   "продолжите создание оставшихся"));
        return;
    }
    // Without a line the grid is set up from scratch, which also brings its attribute titles up to
    // date with the product group.
    const bool firstLine = m_grid.sgNew->RowCount() < 2;
    if (firstLine) {
        SetUpNewOrderGrid(m_grid.sgNew, profile);
    } else if (m_grid.sgNew->ColCount() < kNewOrderCols) {
        // Lines read from a file have fewer columns.
        m_grid.sgNew->SetColCount(kNewOrderCols);
    }
    const bool set = kind == kSetWithEnclosures;
    if (set)
        m_grid.sgNew->SetCells(kSetIdCol, 0, QStringLiteral("Id набора"));
    // The line is appended with an empty set id first, because the id is built from the row number
    // that AppendLine returns.
    const int line = AppendLine(m_grid.sgNew, firstLine, gtin, method, quantity, kind, QString());
    if (set)
        m_grid.sgNew->SetCells(kSetIdCol, line, NewSetId(line));
    TakeFromGtinList(*this, profile, line, gtin);

    FitNewOrderColumns(*this);
    m_grid.sbClearZ->show();
    m_grid.sbDelString->show();

    // Comes last, since the enclosures take their set id and the number of sets from the finished
    // set line.
    if (set)
        AddEnclosures(*this, profile, line, gtin, method);
}

void OrderStationPage::cbTipKMSelect()
{
    if (ZakazGridMode == QLatin1String("ZAKAZ"))
        return;
    const QString kind = cbTipKM->currentText();
    const bool enclosures = kind == kSetWithEnclosures;
    // A set with enclosures takes no production order id, so the field is locked and given the
    // button colour to look inactive.
    edID->setEnabled(!enclosures);
    PaintColor(edID, QApplication::palette().color(enclosures ? QPalette::Button : QPalette::Base));

    // The GTIN list shows the cards of the kind.
    QString cardKind;
    if (kind == kSet || enclosures)
        cardKind = kSet;
    else if (kind == kKit || kind == kGroupPack)
        cardKind = kind;
    else
        cardKind = QStringLiteral("то");
    // The page's own search does the filtering: the card type is entered as if by hand, searched
    // for, and the search fields are then reset for the user.
    m_grid.cbSearch->setCurrentIndex(m_grid.cbSearch->findText(QStringLiteral("Тип карточки"), Qt::MatchExactly));
    m_grid.edSearch->setText(cardKind);
    m_grid.sbSearchClick();
    m_grid.edSearch->clear();
    m_grid.cbSearch->setCurrentIndex(0);
    // The first card found is selected and the page told of it, as no click has done so; with no
    // card found the choice is left alone.
    if (m_grid.sgZakaz->RowCount() >= 2) {
        m_grid.sgZakaz->SetRow(1);
        m_ctx.GridRowChosen();
    }
}

// This is advice only: the box stays checked and the short code is ordered.
void OrderStationPage::cbShortClick()
{
    if (cbShort->isChecked())
        ShowMessage(QStringLiteral("Укороченный код настоятельно не рекомендуется, так как не каждый контрагент его "
                                   "принимает. Подумайте..."));
}

// Unlike adding a line, leaving the field with no number writes 0 into it and brings the focus
// back; too large a number is cut to the limit.
void OrderStationPage::edQuantityExit()
{
    bool isNumber = false;
    const qint64 quantity = edQuantity->text().toLongLong(&isNumber);
    if (!isNumber) {
        ShowMessage(kNoQuantity);
        edQuantity->setText(QStringLiteral("0"));
        edQuantity->setFocus();
        return;
    }
    if (quantity > kMaxQuantity) {
        ShowMessage(QStringLiteral("Одна товарная позиция (КТ, GTIN) в одном заказе не должна превышать 150000 "));
        edQuantity->setText(QString::number(kMaxQuantity));
    }
}

void OrderStationPage::sgNewDblClick()
{
    // Only the quantity may be changed by hand.
    m_grid.sgNew->SetEditable(m_grid.sgNew->Col() == 3);
}

void OrderStationPage::sgNewClick()
{
    // The double click opens the whole grid for editing, so a single click has to close it again
    // before another column is reached.
    m_grid.sgNew->SetEditable(false);
    m_grid.sgNew->viewport()->update();
}

void OrderStationPage::edFIOChange()
{
    PaintRequired(edFIO, edFIO->text().isEmpty());
}

void OrderStationPage::edProdInnExit()
{
    const QString inn = edProdInn->text();
    // An empty field keeps the mark it has; any other text is checked here at whatever length,
    // which also covers pasted numbers that the key rules never checked.
    if (inn.trimmed().isEmpty())
        return;
    PaintRequired(edProdInn, !CheckINN(inn));
}

void OrderStationPage::cbSposobKMChange()
{
    // Serial numbers are always the station's.
    cbSposobKM->setCurrentIndex(0);
    cbSposobKM->setEnabled(false);
}
