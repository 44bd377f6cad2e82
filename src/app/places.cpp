// Places of activity of the main window: listing the participant's places into
// the withdrawal and utilisation fields, adding one through TModFrm, the place
// of production from the order station and the FIAS id of a typed address.
#include "app/places.h"

#include "app/markirovka.h"
#include "app/mod_form.h"
#include "connection/national_system.h"
#include "core/product_groups.h"
#include "core/text_helpers.h"
#include "documents/withdrawal_page.h"
#include "orders/order_station_page.h"
#include "orders/utilisation_page.h"
#include "platform/dialogs.h"
#include "services/json_reply.h"
#include "services/service_texts.h"
#include "services/suz_request.h"
#include "services/true_api_request.h"
#include "services/web_request.h"
#include "widgets/required_field.h"

#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QPushButton>
#include <QStringListModel>
#include <QUrl>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

namespace {

const QString kNothingFound = QStringLiteral("<SuggestResponse/>");
// Takes away the arrow, so an editable combo looks like an ordinary line edit.
const QString kPlainField = QStringLiteral("QComboBox::drop-down { width: 0px; border: none; }");
const QColor kFound(204, 255, 204);
const QColor kNotFound(255, 221, 221);
// Places of production are offered for dietary supplements only.
const QString kSupplementsGroupId = QStringLiteral("17");
// Widths of the FIAS field: the wider one is used for a person, when the KPP panel is hidden.
constexpr int kCompanyFiasWidth = 265;
constexpr int kPersonFiasWidth = 401;

// Gives null for a non-object, a missing key or a value that is not an array, so callers need a
// single test. The pointer leads into the passed object, which must outlive it; callers therefore
// keep the parsed reply in a local variable.
const nlohmann::json *ArrayMember(const nlohmann::json &object, const char *key)
{
    if (!object.is_object())
        return nullptr;
    const auto it = object.find(key);
    return it != object.end() && it->is_array() ? &*it : nullptr;
}

// Status 0 stands for no answer at all; the reply is then emptied, so callers have text only when
// the server really answered.
WebReply Send(const WebRequest &r, int &status, QString &reply)
{
    const WebReply answer = SendRequest(r);
    status = answer.status;
    reply = answer.status == 0 ? QString() : answer.text;
    return answer;
}

// A combo that takes typing without a drop-down button, or a list to choose from.
void SetPlainField(QComboBox *box, bool plain, bool editable)
{
    box->setEditable(editable);
    box->setStyleSheet(plain ? kPlainField : QString());
}

void SetCompletion(QComboBox *box, const QStringList &items)
{
    // A combo that is not editable has no line edit and so nothing to attach a completer to.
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

void SelectFirst(QComboBox *box)
{
    if (box->count() > 0)
        box->setCurrentIndex(0);
}

// Keeps parallel lists on one place by copying the index, not by comparing texts. With index 2
// chosen, a list of three entries moves to its third one, while a list of one entry is left alone;
// index -1 changes nothing.
void SelectSamePosition(QComboBox *from, std::initializer_list<QComboBox *> others)
{
    const int index = from->currentIndex();
    for (QComboBox *box : others)
        if (index >= 0 && index < box->count())
            box->setCurrentIndex(index);
}

} // namespace

// Asks for the places registered for the current product group; the outcome comes back through
// status and reply, as Send sets them.
void GetModsList(int &status, QString &reply)
{
    const WebRequest r = TrueApiRequest(QStringLiteral("GET"), QStringLiteral("/api/v3/true-api/mods/list"),
                                        QStringLiteral("?productGroups=") + PercentEncoded(ProductGroup));
    Send(r, status, reply);
}

// The counterpart of GetModsList for the order station: it needs the station's omsId and a client
// token, and its reply is read by ProductionPlacesFromReply.
void GetSuzMods(const QString &omsId, const QString &clientToken, int &status, QString &reply)
{
    const WebRequest r = SuzClientRequest(QStringLiteral("GET"), QStringLiteral("/api/v3/mod"),
                                          SuzQuery({{"omsId", omsId}, {"productGroup", ProductGroup}}), clientToken);
    Send(r, status, reply);
}

// Keeps the order of the reply. A reply without a "result" array gives an empty list, which
// ListPlaces treats as no places registered.
QList<PlaceOfActivity> PlacesFromReply(const QString &reply)
{
    QList<PlaceOfActivity> places;
    const nlohmann::json json = ParseReply(reply);
    if (const nlohmann::json *result = ArrayMember(json, "result"))
        for (const nlohmann::json &item : *result)
            places.append({MemberText(item, "fiasId"), MemberText(item, "address"), MemberText(item, "kpp")});
    return places;
}

// Takes the places of all groups and keeps groupId with each, because the choice by group is made
// later, in bbGetFiasClick.
QList<PlaceOfProduction> ProductionPlacesFromReply(const QString &reply)
{
    QList<PlaceOfProduction> places;
    const nlohmann::json json = ParseReply(reply);
    if (const nlohmann::json *info = ArrayMember(json, "manufactureInfo"))
        for (const nlohmann::json &item : *info)
            places.append({MemberText(item, "groupId"), MemberText(item, "vetisGuid"), MemberText(item, "address"),
                           MemberText(item, "kpp")});
    return places;
}

// Collects general errors first, then those of single fields, each followed by a line break. One
// general error A and one field error B give A, break, B, break; with neither array the result is
// empty.
QString SuzErrorLines(const QString &reply)
{
    QString lines;
    const nlohmann::json json = ParseReply(reply);
    if (const nlohmann::json *global = ArrayMember(json, "globalErrors"))
        for (const nlohmann::json &item : *global)
            lines += MemberText(item, "error") + kCrLf;
    if (const nlohmann::json *fields = ArrayMember(json, "fieldErrors"))
        for (const nlohmann::json &item : *fields)
            lines += MemberText(item, "fieldError") + kCrLf;
    return lines;
}

// The return value tells only whether the XML could be read. If an element on the path is missing,
// pugixml yields empty nodes down to an empty text, so the result is true with an empty id and
// callers must test both.
bool FiasIdFromSuggestion(const QString &reply, QString &fiasId)
{
    fiasId.clear();
    const QByteArray utf8 = reply.toUtf8();
    pugi::xml_document doc;
    // The encoding is forced because the text has just been converted to UTF-8; an XML declaration
    // naming another encoding must not be followed.
    if (!doc.load_buffer(utf8.constData(), size_t(utf8.size()), pugi::parse_default, pugi::encoding_utf8)
        || !doc.document_element())
        return false;
    fiasId = QString::fromUtf8(doc.document_element().child("suggestions").child("data").child("fias_id").text().get());
    return true;
}

// Leaves out empty values instead of sending them as empty strings. Group g with KPP 123456789 and
// no FIAS id gives {"mods":[{"productGroup":["g"],"kpp":"123456789"}]}. The ordered type keeps
// members in the order they are added; the plain json type would sort them by name.
QByteArray ModsAddBody(const QString &productGroup, const QString &kpp, const QString &fiasId)
{
    nlohmann::ordered_json mod;
    mod["productGroup"] = nlohmann::ordered_json::array({productGroup.toStdString()});
    if (!kpp.isEmpty())
        mod["kpp"] = kpp.toStdString();
    if (!fiasId.isEmpty())
        mod["fiasId"] = fiasId.toStdString();
    nlohmann::ordered_json body;
    body["mods"] = nlohmann::ordered_json::array({mod});
    return QByteArray::fromStdString(body.dump());
}

// Needs the widgets of both pages to exist and must run once: a second call would connect every
// lambda again, and one click would then send its request twice.
void TMarkirovka::ConnectPlaceHandlers()
{
    tsReceipt->acbAdresReceipt->setToolTip(QStringLiteral("Адрес места осуществления деятельности"));
    tsReceipt->acbFiasReceipt->setToolTip(QStringLiteral("Код ФИАС места осуществления деятельности"));
    tsReceipt->acbKppReceipt->setToolTip(QStringLiteral("КПП"));
    tsUtilisation->acbFias->setToolTip(QStringLiteral("Идентификатор ВЕТИС места осуществления деятельности"));
    for (QPushButton *b : {tsReceipt->bbMyMod, tsUtilisation->bbMyModUtil, tsUtilisation->bbGetFias})
        b->setToolTip(QStringLiteral("Запросить места осуществления деятельности"));
    for (QPushButton *b : {tsReceipt->bbAddMod, tsUtilisation->bbAddModUtil})
        b->setToolTip(QStringLiteral("Добавить место осуществления деятельности (МОД)"));
    tsUtilisation->bbMyFias->setToolTip(QStringLiteral("Запросить ФИАС ID адреса"));

    // The FIAS and KPP fields stay editable through every listing, so their limits hold.
    const auto limit = [](QComboBox *box, int length) {
        // A combo that is not editable has no line edit, so it gets no limit.
        if (box->lineEdit())
            box->lineEdit()->setMaxLength(length);
    };
    limit(tsReceipt->acbFiasReceipt, 36);
    limit(tsUtilisation->acbFiasUtil, 36);
    limit(tsReceipt->acbKppReceipt, 9);
    limit(tsUtilisation->acbKppUtil, 9);

    connect(tsReceipt->bbMyMod, &QPushButton::clicked, this, [this] { bbMyModClick(); });
    connect(tsReceipt, &WithdrawalPage::placesWanted, this, [this] { bbMyModClick(); });
    connect(tsReceipt, &WithdrawalPage::placeFieldsCleared, this, [this] { ClearPlaceCombos(); });
    connect(tsReceipt, &WithdrawalPage::storedPlaceWanted, this, [this] { LoadPlacesFromIni(); });
    connect(tsUtilisation->bbMyModUtil, &QPushButton::clicked, this, [this] { bbMyModUtilClick(); });
    connect(tsReceipt->bbAddMod, &QPushButton::clicked, this, [this] { bbAddModClick(); });
    connect(tsUtilisation->bbAddModUtil, &QPushButton::clicked, this, [this] { bbAddModUtilClick(); });
    connect(tsUtilisation->bbGetFias, &QPushButton::clicked, this, [this] { bbGetFiasClick(); });
    connect(tsUtilisation->bbMyFias, &QPushButton::clicked, this, [this] { bbMyFiasClick(); });
    // The activated signal comes from the user's choice only. The handlers set indexes of other
    // combos from code, and with currentIndexChanged the address and KPP handlers would set each
    // other off.
    connect(tsReceipt->acbAdresReceipt, qOverload<int>(&QComboBox::activated), this,
            [this] { acbAdresReceiptSelect(); });
    connect(tsReceipt->acbKppReceipt, qOverload<int>(&QComboBox::activated), this, [this] { acbKppReceiptSelect(); });
    connect(tsUtilisation->acbAdresUtil, qOverload<int>(&QComboBox::activated), this, [this] { acbAdresUtilSelect(); });
    connect(tsUtilisation->acbKppUtil, qOverload<int>(&QComboBox::activated), this, [this] { acbKppUtilSelect(); });
}

// Switches both pages between the company and the person layout. An INN of 10 digits shows the KPP
// panels and gives the FIAS fields a width of 265; any other length, empty included, hides them
// and gives 401.
void TMarkirovka::ChangeYUL_FL()
{
    const bool company = INN_CZ->text().trimmed().size() == 10;
    tsReceipt->pKpp->setVisible(company);
    tsUtilisation->pKppUtil->setVisible(company);
    const int width = company ? kCompanyFiasWidth : kPersonFiasWidth;
    tsReceipt->acbFiasReceipt->setFixedWidth(width);
    tsUtilisation->acbFiasUtil->setFixedWidth(width);
}

void TMarkirovka::ClearUtilPlaceCombos()
{
    for (QComboBox *box : {tsUtilisation->acbAdresUtil, tsUtilisation->acbFiasUtil, tsUtilisation->acbKppUtil}) {
        box->clear();
        // Has to come before the completer and the text are touched, since a combo has neither
        // until it is editable.
        SetPlainField(box, true, true);
        if (QCompleter *c = box->completer())
            c->setModel(nullptr);
        box->setEditText(QString());
    }
}

void TMarkirovka::bbMyModClick()
{
    ListPlaces(true);
}

void TMarkirovka::bbMyModUtilClick()
{
    ListPlaces(false);
}

// One path for both pages; the flag only picks the three combos and the way they are cleared.
// Clearing comes before the request, so after a failed one the fields are empty and do not show
// places of an earlier listing.
void TMarkirovka::ListPlaces(bool receiptPage)
{
    QComboBox *address = receiptPage ? tsReceipt->acbAdresReceipt : tsUtilisation->acbAdresUtil;
    QComboBox *fias = receiptPage ? tsReceipt->acbFiasReceipt : tsUtilisation->acbFiasUtil;
    QComboBox *kpp = receiptPage ? tsReceipt->acbKppReceipt : tsUtilisation->acbKppUtil;

    ChangeYUL_FL();
    if (receiptPage)
        ClearPlaceCombos();
    else
        ClearUtilPlaceCombos();

    int status = 0;
    QString reply;
    GetModsList(status, reply);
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
        // Returns only after the form is closed. If a place was added, ShowAddedPlace has by then
        // typed it into these combos, which are still editable.
        OpenModForm(address);
    } else {
        // Entries of one position in the three lists belong to one place; a
        // missing value keeps its position with a blank.
        QStringList fiasCompletion;
        QStringList addressCompletion;
        for (const PlaceOfActivity &p : places) {
            // A place without a KPP adds a single space to the KPP list, so the next place still
            // has the same index in all three. The blanks are kept out of the completion lists.
            fias->addItem(p.fiasId.isEmpty() ? QStringLiteral(" ") : p.fiasId);
            address->addItem(p.address.isEmpty() ? QStringLiteral(" ") : p.address);
            kpp->addItem(p.kpp.isEmpty() ? QStringLiteral(" ") : p.kpp);
            if (!p.fiasId.isEmpty())
                fiasCompletion << p.fiasId;
            if (!p.address.isEmpty())
                addressCompletion << p.address;
        }
        SetCompletion(fias, fiasCompletion);
        SetCompletion(address, addressCompletion);
    }

    // One place or none leaves the address open for typing; with two or more it becomes a list to
    // choose from. A place typed by the add form survives this step: the lists are empty, the
    // combo is already editable, and SelectFirst skips empty boxes.
    const bool several = address->count() >= 2;
    SetPlainField(address, !several, !several);
    // The KPP stays editable even with several places: making it non-editable would destroy its
    // line edit together with the length limit of 9.
    SetPlainField(kpp, kpp->count() < 2, true);
    SelectFirst(address);
    SelectFirst(kpp);
    SelectFirst(fias);
}

// Called by TModFrm after a successful addition and fills both pages, each according to its own
// state. If one page lists three places and the other none, the first gets a fourth entry at index
// 3 and the second gets the values as typed text.
void TMarkirovka::ShowAddedPlace(const PlaceOfActivity &place, bool withKpp)
{
    const auto show = [&](QComboBox *address, QComboBox *fias, QComboBox *kpp) {
        // The address decides for all three combos, as it is the one ListPlaces makes non-editable
        // when there are several places.
        if (address->isEditable()) {
            address->setEditText(place.address);
            fias->setEditText(place.fiasId);
            if (withKpp)
                kpp->setEditText(place.kpp);
            return;
        }
        // A list to choose from takes no typed text: the place joins the
        // listed ones at one position of all three lists and is chosen.
        const auto add = [](QComboBox *box, const QString &value) {
            box->addItem(value.isEmpty() ? QStringLiteral(" ") : value);
            box->setCurrentIndex(box->count() - 1);
        };
        add(address, place.address);
        add(fias, place.fiasId);
        // A blank is added even without a KPP, otherwise this list would be one entry shorter than
        // the others and later choices would no longer match.
        add(kpp, withKpp ? place.kpp : QString());
    };
    show(tsReceipt->acbAdresReceipt, tsReceipt->acbFiasReceipt, tsReceipt->acbKppReceipt);
    show(tsUtilisation->acbAdresUtil, tsUtilisation->acbFiasUtil, tsUtilisation->acbKppUtil);
}

void TMarkirovka::acbAdresReceiptSelect()
{
    SelectSamePosition(tsReceipt->acbAdresReceipt, {tsReceipt->acbFiasReceipt, tsReceipt->acbKppReceipt});
}

// Goes by position, so two places with the same KPP still lead to their own addresses.
void TMarkirovka::acbKppReceiptSelect()
{
    SelectSamePosition(tsReceipt->acbKppReceipt, {tsReceipt->acbAdresReceipt, tsReceipt->acbFiasReceipt});
}

void TMarkirovka::acbAdresUtilSelect()
{
    SelectSamePosition(tsUtilisation->acbAdresUtil, {tsUtilisation->acbFiasUtil, tsUtilisation->acbKppUtil});
}

void TMarkirovka::acbKppUtilSelect()
{
    SelectSamePosition(tsUtilisation->acbKppUtil, {tsUtilisation->acbAdresUtil, tsUtilisation->acbFiasUtil});
}

void TMarkirovka::bbAddModClick()
{
    OpenModForm(tsReceipt->acbAdresReceipt);
}

void TMarkirovka::bbAddModUtilClick()
{
    OpenModForm(tsUtilisation->acbAdresUtil);
}

// Prepares the shared form and shows it modally. Nothing is returned: an added place comes back
// through ShowAddedPlace while the form is still open.
void TMarkirovka::OpenModForm(const QComboBox *address)
{
    if (!ModFrm)
        return;
    const QString text = address->currentText().trimmed();
    // An empty field leaves the address from the previous opening in the form.
    if (!text.isEmpty())
        ModFrm->edAdres->setText(text);
    ModFrm->edPriznak->setText(QStringLiteral("CZ"));
    // Cleared first because the form is reused and the groups of earlier openings would pile up;
    // AddMod sends the group selected here.
    ModFrm->cbPg->clear();
    ModFrm->cbPg->addItem(ProductGroup);
    ModFrm->cbPg->setCurrentIndex(0);
    ModFrm->exec();
}

void TMarkirovka::bbGetFiasClick()
{
    const OrderStationLink link = CheckedOrderStationLink();
    if (!link.window)
        return;
    // The token goes into the order station request, so without one the request is not sent.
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
    // Tested before the combos are cleared, so an answer without places leaves the earlier entries
    // in them.
    if (places.isEmpty()) {
        MessageBox(QStringLiteral("ОШИБКА! Отправка отчета не возможна") + kCrLf
                       + QStringLiteral("Места осуществления деятельности не найдены") + kCrLf
                       + QStringLiteral("Добавьте их в личном кабинете честного знака"),
                   QStringLiteral("Запрост мест осуществления деятельности (МОД)"), MB_OK | MB_ICONERROR);
        return;
    }
    // The three lists are filled together so that one position is one place.
    for (QComboBox *box : {tsUtilisation->acbFias, tsUtilisation->edAdresVib, tsUtilisation->edKPP})
        box->clear();
    for (const PlaceOfProduction &p : places) {
        // Skips the place before any of the three lists is touched, which keeps their positions
        // equal.
        if (p.groupId != kSupplementsGroupId)
            continue;
        tsUtilisation->acbFias->addItem(p.vetisGuid);
        tsUtilisation->edAdresVib->addItem(p.address);
        tsUtilisation->edKPP->addItem(p.kpp);
    }
    for (QComboBox *box : {tsUtilisation->acbFias, tsUtilisation->edAdresVib, tsUtilisation->edKPP})
        SelectFirst(box);
}

// Stays silent and folds every failure into false: no answer, an error status, no match,
// unreadable XML or an empty id. The field is written only on success; messages and colours are
// left to bbMyFiasClick.
bool TMarkirovka::RequestFiasId(const QString &address)
{
    int status = 0;
    QString reply;
    TModFrm::SuggestAddress(address, status, reply);
    if (status != 200 || reply.trimmed() == kNothingFound)
        return false;
    QString fiasId;
    if (!FiasIdFromSuggestion(reply, fiasId) || fiasId.isEmpty())
        return false;
    tsUtilisation->acbFias->setEditText(fiasId);
    return true;
}

void TMarkirovka::bbMyFiasClick()
{
    const QString address = tsUtilisation->edAdresVib->currentText().trimmed();
    if (address.isEmpty()) {
        ShowMessage(QStringLiteral("Необходимо ввести корректный адрес"));
        tsUtilisation->edAdresVib->setFocus();
        return;
    }
    if (RequestFiasId(address)) {
        PaintColor(tsUtilisation->acbFias, kFound);
        PaintColor(tsUtilisation->edAdresVib, kFound);
        return;
    }
    ShowMessage(QStringLiteral(" Не удалось получить ФИАС ID по указанному адресу") + kCrLf
                + QStringLiteral("Уточните адрес или сократите его вплоть до региона"));
    tsUtilisation->edAdresVib->setFocus();
    // An id found for an earlier address must not stay beside the new one, so the field is emptied
    // before both are painted as not found.
    tsUtilisation->acbFias->setEditText(QString());
    PaintColor(tsUtilisation->acbFias, kNotFound);
    PaintColor(tsUtilisation->edAdresVib, kNotFound);
}
