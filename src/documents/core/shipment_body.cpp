/*
 * Builds the JSON of a shipment to an EAES country and checks the pages of that shipment and of a
 * domestic one. Each check returns its first problem, or an empty result when there is none. A
 * domestic shipment has separate checks for its fields and its goods, while the EAES one has a
 * single check. The builder tests no field itself, so the check has to run before it.
 */
#include "documents/core/shipment_body.h"

#include "core/string_table.h"
#include "core/text_helpers.h"
#include "documents/core/documents_texts.h"
#include "services/document_rules.h"

#include <string>

namespace documents {

namespace {

using Json = nlohmann::ordered_json;

constexpr int kShipmentCodeColumn = 1;

// StopCheck does not take the box flag, so it is set afterwards; callers that leave it out get
// false.
ShipmentCheck ShipmentStop(const QString &message, const char *control, bool paint, bool box = false)
{
    ShipmentCheck check = StopCheck<ShipmentCheck>(message, control, paint);
    check.box = box;
    return check;
}

} // namespace

// Compared with the chosen country's text in both the builder and the check, so it must match that
// text letter for letter. Otherwise the GLN would be neither checked nor sent.
const QString kBelarus = QStringLiteral("Республика Беларусь");

const QString kShipmentReceiverInnMissing = QStringLiteral("Вы не указали ИНН получателя");
const QString kShipmentReceiverInnWrongQuestion =
    QStringLiteral("Внимание!!! Введен некорректный ИНН получателя, продолжаем?");
const QString kShipmentNoQuantity =
    QStringLiteral("  Ни в одной строке не указано количество кодов, отгружать нечего!\r\n"
                   "Введите количество кодов для отгрузки в одноименную колонку таблицы ");
const QString kShipmentNoCodes = QStringLiteral("Не введено ни одного кода маркировки, отгружать нечего!\r\n"
                                                "  Считайте Data Matrix сканером или загрузите из csv (pdf).");
const QString kEaesTooManyCodes = QStringLiteral("Количество кодов в одном документе не должно превышать 30 000");
const QString kEaesReceiverMissing = QStringLiteral("Вы не указали ID получателя");
const QString kEaesGlnLength =
    QStringLiteral("Глобальный номер места нахождения покупателя (GLN) должен быть тринадцати значным");
const QString kShipmentUpdCaption = QStringLiteral("Создать УПД на отгрузку");
const QString kShipmentEaesCaption = QStringLiteral("Отправить в ГИС МТ");

// The country is found by its exact name, and an unlisted one gives an empty text. The codes are
// kept as text because 051 would lose its leading zero as a number.
QString EaesCountryCode(const QString &country)
{
    static const struct {
        const char *country;
        const char *code;
    } kCodes[] = {
        {"Республика Беларусь", "112"},
        {"Республика Казахстан", "398"},
        {"Республика Армения", "051"},
    };
    for (const auto &c : kCodes)
        if (country == QString::fromUtf8(c.country))
            return QString::fromLatin1(c.code);
    return QString();
}

nlohmann::ordered_json EaesShipmentJson(const EaesShipmentParams &p)
{
    Json body = Json::object();
    body["sender_inn"] = Utf8(p.INN_CZ);
    body["receiver_inn"] = Utf8(p.INN_Resiv);
    const QString country = EaesCountryCode(p.cbContryEAES);
    // A country without a code leaves the member out instead of sending it empty.
    if (!country.isEmpty())
        body["receiver_country_code"] = Utf8(country);
    if (p.cbContryEAES == kBelarus)
        body["receiver_gln"] = Utf8(p.edGln);
    body["document_num"] = Utf8(p.DocNamber);
    body["document_date"] = Utf8(IsoDate(p.DateDoc));
    body["transfer_date"] = Utf8(IsoDate(p.DateOtgr));
    Json products = Json::array();
    // Without a table the products stay an empty array. The doubled braces make each entry an
    // object with one member; single ones would make an array of two texts.
    if (p.sgKod)
        for (int row = 0; row < p.sgKod->RowCount(); ++row)
            products.push_back(Json{{"cis", Utf8(p.sgKod->Cells(kShipmentCodeColumn, row))}});
    body["products"] = std::move(products);
    return body;
}

QByteArray EaesShipmentBody(const EaesShipmentParams &p)
{
    const std::string text = EaesShipmentJson(p).dump();
    return QByteArray(text.data(), qsizetype(text.size()));
}

// A wrong receiver number is only a question, so it comes last: when the user goes on, no other
// field of this check is left unread. The missing number is tested before it and does stop.
ShipmentCheck CheckShipmentFields(const DomesticShipmentParams &p)
{
    if (!CheckINN(p.INN_CZ.trimmed()))
        return ShipmentStop(kParticipantInnIncorrect, "INN_CZ", true);
    if (p.DocNamber.trimmed().isEmpty())
        return ShipmentStop(kPrimaryDocumentNumberMissing, "DocNamber", true);
    const QString receiver = p.INN_Resiv.trimmed();
    if (receiver.isEmpty())
        return ShipmentStop(kShipmentReceiverInnMissing, "INN_Resiv", true);
    if (!CheckINN(receiver))
        return AskCheck<ShipmentCheck>(kShipmentReceiverInnWrongQuestion, "INN_Resiv");
    return {};
}

// Sorting by volume needs quantities instead of codes, and one filled line is enough. The
// quantities are texts, so both an empty one and "0" count as none: "", "0", "5" passes at the
// third line.
ShipmentCheck CheckShipmentGoods(const DomesticShipmentParams &p)
{
    if (p.volumeSort) {
        for (const GtinQuantity &line : p.osu)
            if (!line.quantity.isEmpty() && line.quantity != QLatin1String("0"))
                return {};
        return ShipmentStop(kShipmentNoQuantity, "", false);
    }
    if (!p.hasCode)
        return ShipmentStop(kShipmentNoCodes, "", false);
    return {};
}

ShipmentCheck CheckEaesFields(const EaesCheckParams &p)
{
    // The limit itself still passes; one code more stops. It comes first because no change to a
    // field could cure it.
    if (p.codes > kEaesMaxCodes)
        return ShipmentStop(kEaesTooManyCodes, "", false, true);
    // The system would take a document without its receiver; the user is told here instead.
    if (p.INN_Resiv.trimmed().isEmpty())
        return ShipmentStop(kEaesReceiverMissing, "INN_Resiv", true);
    if (p.DocNamber.isEmpty())
        return ShipmentStop(kPrimaryDocumentNumberMissing, "DocNamber", true);
    // The GLN matters for Belarus only, the one country for which the builder sends it. Only its
    // length without outer blanks is tested, so 12 digits stop here and an empty field does too.
    if (p.cbContryEAES == kBelarus && p.edGln.trimmed().size() != kGlnLength)
        return ShipmentStop(kEaesGlnLength, "edGln", true, true);
    return {};
}

} // namespace documents
