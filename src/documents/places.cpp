// Places of activity of the withdrawal and utilisation pages: listing the participant's
// places into their fields, the stored place, the place of production from the order
// station and the FIAS id of a typed address.
#include "documents/places.h"

#include "connection/national_system.h"
#include "core/shared_state.h"
#include "core/text_helpers.h"
#include "documents/core/places.h"
#include "documents/document_faces.h"
#include "orders/utilisation_face.h"
#include "pages/page_context.h"
#include "platform/dialogs.h"
#include "platform/ini_file.h"
#include "services/json_reply.h"
#include "services/service_texts.h"
#include "widgets/required_field.h"

#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QPushButton>
#include <QStringListModel>

namespace {

// A reply that consists of just this empty element counts as "address not found", although its
// status is 200.
const QString kNoSuggestions = QStringLiteral("<SuggestResponse/>");
// With the button shrunk to nothing a combo looks like a plain text field; an empty style sheet
// brings the button back.
const QString kPlainField = QStringLiteral("QComboBox::drop-down { width: 0px; border: none; }");
// Backgrounds for the address and id fields after bbMyFiasClick: greenish for an id found, reddish
// for none.
const QColor kFound(204, 255, 204);
const QColor kNotFound(255, 221, 221);
// Places of production are offered for dietary supplements only.
const QString kSupplementsGroupId = QStringLiteral("17");
// The narrower width leaves room for the КПП panel; when that is hidden, the field is 136 pixels
// wider (401 - 265).
constexpr int kCompanyFiasWidth = 265;
constexpr int kPersonFiasWidth = 401;

// A combo that takes typing without a drop-down button, or a list to choose from.
void SetPlainField(QComboBox *box, bool plain, bool editable)
{
    box->setEditable(editable);
    box->setStyleSheet(plain ? kPlainField : QString());
}

// Gives typing suggestions from the items. A combo that is not editable has no line edit to
// complete in, so it is left alone.
void SetCompletion(QComboBox *box, const QStringList &items)
{
    if (!box->isEditable())
        return;
    QCompleter *completer = box->completer();
    if (!completer) {
        completer = new QCompleter(box);
        box->setCompleter(completer);
    }
    // The completer owns its list: the previous one goes with it.
    completer->setModel(new QStringListModel(items, completer));
}

// An empty list has no position 0, so it keeps its state.
void SelectFirst(QComboBox *box)
{
    if (box->count() > 0)
        box->setCurrentIndex(0);
}

// Keeps the parallel lists on one place: position 2 chosen in one selects position 2 in the
// others. An index of -1, or one past the end of another list, changes nothing there; pressing
// Enter in an editable combo may add an entry that the other lists lack.
void SelectSamePosition(QComboBox *from, std::initializer_list<QComboBox *> others)
{
    const int index = from->currentIndex();
    for (QComboBox *box : others)
        if (index >= 0 && index < box->count())
            box->setCurrentIndex(index);
}

} // namespace

// Connects nothing yet: the page controls are first touched in ConnectHandlers.
PlacesOfActivity::PlacesOfActivity(PageContext &context, WithdrawalFace &receipt, UtilisationFace &utilisation,
                                   QObject *parent)
    : QObject(parent),
      m_ctx(context),
      m_receipt(receipt),
      m_utilisation(utilisation)
{
}

// Call once, after both pages have created their controls, as the pointers are used unchecked. A
// second call would connect the lambdas again and run each handler twice per click.
void PlacesOfActivity::ConnectHandlers()
{
    m_receipt.acbAdresReceipt->setToolTip(QStringLiteral("Адрес места осуществления деятельности"));
    m_receipt.acbFiasReceipt->setToolTip(QStringLiteral("Код ФИАС места осуществления деятельности"));
    m_receipt.acbKppReceipt->setToolTip(QStringLiteral("КПП"));
    m_utilisation.acbFias->setToolTip(QStringLiteral("Идентификатор ВЕТИС места осуществления деятельности"));
    for (QPushButton *b : {m_receipt.bbMyMod, m_utilisation.bbMyModUtil, m_utilisation.bbGetFias})
        b->setToolTip(QStringLiteral("Запросить места осуществления деятельности"));
    for (QPushButton *b : {m_receipt.bbAddMod, m_utilisation.bbAddModUtil})
        b->setToolTip(QStringLiteral("Добавить место осуществления деятельности (МОД)"));
    m_utilisation.bbMyFias->setToolTip(QStringLiteral("Запросить ФИАС ID адреса"));

    // The FIAS and KPP fields stay editable through every listing, so their limits hold.
    const auto limit = [](QComboBox *box, int length) {
        if (box->lineEdit())
            box->lineEdit()->setMaxLength(length);
    };
    limit(m_receipt.acbFiasReceipt, 36);
    limit(m_utilisation.acbFiasUtil, 36);
    limit(m_receipt.acbKppReceipt, 9);
    limit(m_utilisation.acbKppUtil, 9);

    connect(m_receipt.bbMyMod, &QPushButton::clicked, this, [this] { bbMyModClick(); });
    // The page may ask for the listing itself, and so take the same road as a click on the button.
    m_receipt.OnPlacesWanted(this, [this] { bbMyModClick(); });
    m_receipt.OnPlaceFieldsCleared(this, [this] { ClearPlaceCombos(); });
    m_receipt.OnStoredPlaceWanted(this, [this] { LoadPlacesFromIni(); });
    connect(m_utilisation.bbMyModUtil, &QPushButton::clicked, this, [this] { bbMyModUtilClick(); });
    m_utilisation.OnFiasWanted(this, [this] { bbGetFiasClick(); });
    m_utilisation.OnPlacesWanted(this, [this] { bbMyModUtilClick(); });
    connect(m_receipt.bbAddMod, &QPushButton::clicked, this, [this] { bbAddModClick(); });
    connect(m_utilisation.bbAddModUtil, &QPushButton::clicked, this, [this] { bbAddModUtilClick(); });
    connect(m_utilisation.bbGetFias, &QPushButton::clicked, this, [this] { bbGetFiasClick(); });
    connect(m_utilisation.bbMyFias, &QPushButton::clicked, this, [this] { bbMyFiasClick(); });
    // activated comes from the user's choice and not from setCurrentIndex in code. That is why
    // filling the lists, or one handler moving the other combos, does not set off further
    // handlers.
    connect(m_receipt.acbAdresReceipt, qOverload<int>(&QComboBox::activated), this,
            [this] { acbAdresReceiptSelect(); });
    connect(m_receipt.acbKppReceipt, qOverload<int>(&QComboBox::activated), this, [this] { acbKppReceiptSelect(); });
    connect(m_utilisation.acbAdresUtil, qOverload<int>(&QComboBox::activated), this, [this] { acbAdresUtilSelect(); });
    connect(m_utilisation.acbKppUtil, qOverload<int>(&QComboBox::activated), this, [this] { acbKppUtilSelect(); });
}

// A company's INN has 10 digits, a person's 12. Any other length, an empty INN included, is laid
// out as for a person: no КПП and the wide FIAS field.
void PlacesOfActivity::ChangeYUL_FL()
{
    const bool company = m_ctx.Inn().trimmed().size() == 10;
    m_receipt.pKpp->setVisible(company);
    m_utilisation.pKppUtil->setVisible(company);
    const int width = company ? kCompanyFiasWidth : kPersonFiasWidth;
    m_receipt.acbFiasReceipt->setFixedWidth(width);
    m_utilisation.acbFiasUtil->setFixedWidth(width);
}

// Resets the place fields of both pages, so listing places for the withdrawal page also empties
// those of the utilisation page. ClearUtilPlaceCombos touches its own page alone.
void PlacesOfActivity::ClearPlaceCombos()
{
    for (QComboBox *box : {m_receipt.acbAdresReceipt, m_receipt.acbFiasReceipt, m_receipt.acbKppReceipt,
                           m_utilisation.acbAdresUtil, m_utilisation.acbFiasUtil, m_utilisation.acbKppUtil}) {
        box->clear();
        // Without a model the completer stops suggesting the places of the previous listing.
        if (QCompleter *c = box->completer())
            c->setModel(nullptr);
        // An earlier listing may have left the address as a list to choose from, and setEditText
        // has no effect without a line edit, so editing is turned on first.
        box->setEditable(true);
        box->setEditText(QString());
        // A plain editable field: no drop-down button.
        box->setStyleSheet(QStringLiteral("QComboBox::drop-down { width: 0px; border: none; }"));
    }
}

// The section is the INN and the key ends with the product group, so each participant has a
// separate place per group. Without an INN there is no section to read and the fields stay as they
// are.
void PlacesOfActivity::LoadPlacesFromIni()
{
    const QString inn = m_ctx.Inn().trimmed();
    if (inn.isEmpty())
        return;
    TIniFile ini(SettingsFileName());
    const auto read = [&](const QString &key) { return ini.ReadString(inn, key + ProductGroup, QString()); };
    if (TableMode == QLatin1String("WB")) {
        // In this mode the key with "WB_" goes first: for a group G, "fiasWB_G" is tried, then
        // "fias_G" if that is missing or empty. Each of the three values falls back by itself, so
        // they may come from different keys.
        const auto readWB = [&](const QString &key) {
            const QString wb = ini.ReadString(inn, key + QStringLiteral("WB_") + ProductGroup, QString());
            return wb.isEmpty() ? read(key + QStringLiteral("_")) : wb;
        };
        m_receipt.acbFiasReceipt->setEditText(readWB(QStringLiteral("fias")));
        m_receipt.acbAdresReceipt->setEditText(readWB(QStringLiteral("adres")));
        m_receipt.acbKppReceipt->setEditText(readWB(QStringLiteral("kpp")));
        // The utilisation page is left untouched in this mode.
        return;
    }
    const QString fias = read(QStringLiteral("fias_"));
    const QString adres = read(QStringLiteral("adres_"));
    const QString kpp = read(QStringLiteral("kpp_"));
    // Shown by combos that are editable at this moment; one turned into a list to choose from
    // ignores setEditText.
    m_receipt.acbFiasReceipt->setEditText(fias);
    m_utilisation.acbFiasUtil->setEditText(fias);
    m_receipt.acbAdresReceipt->setEditText(adres);
    m_utilisation.acbAdresUtil->setEditText(adres);
    m_receipt.acbKppReceipt->setEditText(kpp);
    m_utilisation.acbKppUtil->setEditText(kpp);
}

// Leaves the withdrawal page's fields alone, which lets ListPlaces refresh one page without losing
// the other's place.
void PlacesOfActivity::ClearUtilPlaceCombos()
{
    for (QComboBox *box : {m_utilisation.acbAdresUtil, m_utilisation.acbFiasUtil, m_utilisation.acbKppUtil}) {
        box->clear();
        // Must precede setEditText below, which needs the line edit of an editable combo.
        SetPlainField(box, true, true);
        if (QCompleter *c = box->completer())
            c->setModel(nullptr);
        box->setEditText(QString());
    }
}

void PlacesOfActivity::bbMyModClick()
{
    ListPlaces(true);
}

void PlacesOfActivity::bbMyModUtilClick()
{
    ListPlaces(false);
}

// Serves both pages: picks the page's three combos, empties them, requests the places and fills
// the lists in parallel. The old entries are gone before the request, so a failed one leaves blank
// fields.
void PlacesOfActivity::ListPlaces(bool receiptPage)
{
    QComboBox *address = receiptPage ? m_receipt.acbAdresReceipt : m_utilisation.acbAdresUtil;
    QComboBox *fias = receiptPage ? m_receipt.acbFiasReceipt : m_utilisation.acbFiasUtil;
    QComboBox *kpp = receiptPage ? m_receipt.acbKppReceipt : m_utilisation.acbKppUtil;

    // The INN may have changed since the last layout, so the КПП panel and the widths are set
    // again first.
    ChangeYUL_FL();
    if (receiptPage)
        ClearPlaceCombos();
    else
        ClearUtilPlaceCombos();

    int status = 0;
    QString reply;
    GetModsList(status, reply);
    // Status 0 stands for no answer at all and has its own message; any other status but 200 shows
    // the service's error text.
    if (status == 0) {
        ShowMessage(kTrueApiNoAnswer);
        return;
    }
    if (status != 200) {
        ShowMessage(QStringLiteral("Ошибка (") + QString::number(status) + QStringLiteral(") при выполнении запроса: ")
                    + kCrLf + MemberText(ParseReply(reply), "error_message"));
        return;
    }

    const QList<PlaceOfActivity> places = PlacesFromReply(reply);
    if (places.isEmpty()) {
        const int answer =
            MessageBox(QStringLiteral("ОШИБКА!   Места осуществления деятельности не найдены") + kCrLf
                           + QStringLiteral("Добавьте их в профиле личного кабинете честного знака") + kCrLf + kCrLf
                           + QStringLiteral("Добавить МОД из программы?"),
                       QStringLiteral("Запрос мест осуществления деятельности (МОД)"), MB_YESNO | MB_ICONERROR);
        if (answer != mrYes)
            return;
        // Control then goes on to the lines below the branch. With 0 entries listed they keep the
        // fields plain and select nothing.
        AskPlaceForm(address);
    } else {
        // Entries of one position in the three lists belong to one place; a
        // missing value keeps its position with a blank.
        QStringList fiasCompletion;
        QStringList addressCompletion;
        for (const PlaceOfActivity &p : places) {
            fias->addItem(p.fiasId.isEmpty() ? QStringLiteral(" ") : p.fiasId);
            address->addItem(p.address.isEmpty() ? QStringLiteral(" ") : p.address);
            kpp->addItem(p.kpp.isEmpty() ? QStringLiteral(" ") : p.kpp);
            // The completion lists take real values alone, so the blanks that hold positions are
            // not suggested.
            if (!p.fiasId.isEmpty())
                fiasCompletion << p.fiasId;
            if (!p.address.isEmpty())
                addressCompletion << p.address;
        }
        SetCompletion(fias, fiasCompletion);
        SetCompletion(address, addressCompletion);
    }

    // With one place or none the address is a plain text field; from two on it becomes a list to
    // choose from. The КПП stays editable in both cases and just gains its drop-down button.
    const bool several = address->count() >= 2;
    SetPlainField(address, !several, !several);
    SetPlainField(kpp, kpp->count() < 2, true);
    // Position 0 in all three, so the fields start on one and the same place.
    SelectFirst(address);
    SelectFirst(kpp);
    SelectFirst(fias);
}

// Puts the place on both pages, judging each page by its own address combo: one may take it as
// text while the other adds it to its list.
void PlacesOfActivity::ShowAddedPlace(const PlaceOfActivity &place, bool withKpp)
{
    const auto show = [&](QComboBox *address, QComboBox *fias, QComboBox *kpp) {
        if (address->isEditable()) {
            address->setEditText(place.address);
            fias->setEditText(place.fiasId);
            // Without a КПП the text already in the field is kept, unlike the list case, which
            // adds a blank.
            if (withKpp)
                kpp->setEditText(place.kpp);
            return;
        }
        // A list to choose from takes no typed text: the place joins the
        // listed ones at one position of all three lists and is chosen.
        const auto add = [](QComboBox *box, const QString &value) {
            box->addItem(value.isEmpty() ? QStringLiteral(" ") : value);
            // The new entry is the last one: after adding to a list of 3 the count is 4 and index
            // 3 is chosen.
            box->setCurrentIndex(box->count() - 1);
        };
        add(address, place.address);
        add(fias, place.fiasId);
        // A blank is added even without a КПП, because a skipped entry would shift the КПП of
        // places added later.
        add(kpp, withKpp ? place.kpp : QString());
    };
    show(m_receipt.acbAdresReceipt, m_receipt.acbFiasReceipt, m_receipt.acbKppReceipt);
    show(m_utilisation.acbAdresUtil, m_utilisation.acbFiasUtil, m_utilisation.acbKppUtil);
}

void PlacesOfActivity::acbAdresReceiptSelect()
{
    SelectSamePosition(m_receipt.acbAdresReceipt, {m_receipt.acbFiasReceipt, m_receipt.acbKppReceipt});
}

// Works by position, not by text, so two places that share a КПП still lead to their own
// addresses.
void PlacesOfActivity::acbKppReceiptSelect()
{
    SelectSamePosition(m_receipt.acbKppReceipt, {m_receipt.acbAdresReceipt, m_receipt.acbFiasReceipt});
}

void PlacesOfActivity::acbAdresUtilSelect()
{
    SelectSamePosition(m_utilisation.acbAdresUtil, {m_utilisation.acbFiasUtil, m_utilisation.acbKppUtil});
}

void PlacesOfActivity::acbKppUtilSelect()
{
    SelectSamePosition(m_utilisation.acbKppUtil, {m_utilisation.acbAdresUtil, m_utilisation.acbFiasUtil});
}

void PlacesOfActivity::bbAddModClick()
{
    AskPlaceForm(m_receipt.acbAdresReceipt);
}

void PlacesOfActivity::bbAddModUtilClick()
{
    AskPlaceForm(m_utilisation.acbAdresUtil);
}

// Passes on the address typed so far; showing the form is up to the signal's receiver.
void PlacesOfActivity::AskPlaceForm(const QComboBox *address)
{
    emit placeFormWanted(address->currentText().trimmed());
}

// Lists places of production from the order station, which needs the link's id and token. The
// returns before the lists are cleared leave an earlier listing in place.
void PlacesOfActivity::bbGetFiasClick()
{
    const OrderStationLink link = CheckedOrderStationLink();
    // No window means no usable link; this method ends without a message of its own.
    if (!link.window)
        return;
    if (link.token.isEmpty()) {
        ShowMessage(kNoDynamicToken);
        return;
    }

    int status = 0;
    QString reply;
    GetSuzMods(link.omsId, link.token, status, reply);
    if (status == 0) {
        ShowMessage(kTrueApiNoAnswer);
        return;
    }
    if (status != 200) {
        ShowMessage(QStringLiteral("Ошибка (") + QString::number(status) + QStringLiteral(") при выполнении запроса: ")
                    + kCrLf + SuzErrorLines(reply));
        return;
    }
    const QList<PlaceOfProduction> places = ProductionPlacesFromReply(reply);
    if (places.isEmpty()) {
        MessageBox(QStringLiteral("ОШИБКА! Отправка отчета не возможна") + kCrLf
                       + QStringLiteral("Места осуществления деятельности не найдены") + kCrLf
                       + QStringLiteral("Добавьте их в личном кабинете честного знака"),
                   QStringLiteral("Запрост мест осуществления деятельности (МОД)"), MB_OK | MB_ICONERROR);
        return;
    }
    // The three lists are filled together so that one position is one place.
    for (QComboBox *box : {m_utilisation.acbFias, m_utilisation.edAdresVib, m_utilisation.edKPP})
        box->clear();
    for (const PlaceOfProduction &p : places) {
        // A place of another group is skipped for all three lists at once, which keeps their
        // positions matched.
        if (p.groupId != kSupplementsGroupId)
            continue;
        m_utilisation.acbFias->addItem(p.vetisGuid);
        m_utilisation.edAdresVib->addItem(p.address);
        m_utilisation.edKPP->addItem(p.kpp);
    }
    for (QComboBox *box : {m_utilisation.acbFias, m_utilisation.edAdresVib, m_utilisation.edKPP})
        SelectFirst(box);
}

// True when an id was found and written into the field. On failure the field is not changed here;
// bbMyFiasClick decides what to show.
bool PlacesOfActivity::RequestFiasId(const QString &address)
{
    int status = 0;
    QString reply;
    GetAddressSuggestion(address, status, reply);
    if (status != 200 || reply.trimmed() == kNoSuggestions)
        return false;
    QString fiasId;
    // A reply that yields no id, or an empty one, counts as not found.
    if (!FiasIdFromSuggestion(reply, fiasId) || fiasId.isEmpty())
        return false;
    m_utilisation.acbFias->setEditText(fiasId);
    return true;
}

// Asks for the id of the address typed or chosen in edAdresVib and colours both fields by the
// outcome. An empty address is turned away before any request.
void PlacesOfActivity::bbMyFiasClick()
{
    const QString address = m_utilisation.edAdresVib->currentText().trimmed();
    if (address.isEmpty()) {
        ShowMessage(QStringLiteral("Необходимо ввести корректный адрес"));
        m_utilisation.edAdresVib->setFocus();
        return;
    }
    if (RequestFiasId(address)) {
        PaintColor(m_utilisation.acbFias, kFound);
        PaintColor(m_utilisation.edAdresVib, kFound);
        return;
    }
    ShowMessage(QStringLiteral(" Не удалось получить ФИАС ID по указанному адресу") + kCrLf
                + QStringLiteral("Уточните адрес или сократите его вплоть до региона"));
    m_utilisation.edAdresVib->setFocus();
    // Cleared so that an id found for an earlier address does not remain beside one that gave
    // none.
    m_utilisation.acbFias->setEditText(QString());
    PaintColor(m_utilisation.acbFias, kNotFound);
    PaintColor(m_utilisation.edAdresVib, kNotFound);
}
