/*
 * Builds the JSON body of a write-off from the page's fields and the code table. WriteOffJson
 * assembles the object, translating the reason text through kReasons, and WriteOffBody turns it
 * into bytes. The same table supplies the page's list and its default, so the order of its rows
 * matters.
 */
#include "documents/core/writeoff_body.h"

#include "core/string_table.h"
#include "documents/core/introduction_body.h"
#include "services/document_rules.h"

#include <iterator>

namespace documents {

namespace {

using Json = nlohmann::ordered_json;

struct Reason {
    const char16_t *text;
    const char *code;
};

// The first four are the ones the page offers.
constexpr Reason kReasons[] = {
    {u"Выбытие до обязательности маркировки", "BEFORE_MARKING"},
    {u"Повреждение / брак", "DEFECT"},
    {u"Уничтожение", "DESTRUCTION"},
    {u"Утрата", "DAMAGE_LOSS"},
    {u"Экспорт за пределы стран ЕАЭС", "BEYOND_EEC_EXPORT"},
    {u"Рекламации", "COMPLAINTS"},
    {u"Конфискация", "CONFISCATION"},
    {u"Демонстрационные образцы", "DEMO_SAMPLES"},
    {u"Трансграничная продажа в страны ЕАЭС", "EAS_TRADE"},
    {u"Истечение срока годности", "EXPIRY"},
    {u"Ликвидация", "LIQUIDATION"},
    {u"Тестовые образцы", "PRODUCT_TESTING"},
    {u"Отзыв с рынка", "PRODUCT_RECALL"},
    {u"Лабораторные образцы", "QA_SAMPLES"},
    {u"Списание для собственных нужд с уплатой акциза", "OWN_USE_EXCISE"},
};
// Counts rows from the top of kReasons, so moving or inserting a row there changes what the page
// offers.
constexpr int kOfferedReasons = 4;

} // namespace

// Row 1, "Повреждение / брак"; it has to stay among the offered rows to be found in the list.
const QString kWriteOffDefaultReason = QString::fromUtf16(kReasons[1].text);

// The codes are separate from those of the withdrawal: "Утрата" is DAMAGE_LOSS here and LOSS
// there.
QString WriteOffReasonCode(const QString &reason)
{
    for (const Reason &r : kReasons)
        if (reason == QStringView(r.text))
            return QString::fromLatin1(r.code);
    return QStringLiteral("OTHER");
}

QStringList WriteOffReasonItems()
{
    QStringList items;
    for (int i = 0; i < kOfferedReasons; ++i)
        items << QString::fromUtf16(kReasons[i].text);
    return items;
}

Json WriteOffJson(const WriteOffParams &p)
{
    Json codes = Json::array();
    const int rows = p.sgKod ? p.sgKod->RowCount() : 0;
    // The json type has no reserve of its own, so the underlying array is reached for it.
    codes.get_ref<Json::array_t &>().reserve(size_t(rows));
    // Codes go in exactly as the cells hold them, while the typed page fields below are trimmed.
    for (int row = 0; row < rows; ++row)
        codes.push_back(p.sgKod->Cells(kCodeColumn, row).toStdString());

    // The ordered json type keeps insertion order, so the order of these assignments is the order
    // of the keys in the body.
    Json body = Json::object();
    body["participantId"] = p.INN_CZ.trimmed().toStdString();
    body["dropoutReason"] = WriteOffReasonCode(p.cbReason).toStdString();
    body["sntins"] = std::move(codes);
    if (p.cbVidAkt == WriteOffDocumentKind::DestructionAct) {
        body["sourceDocType"] = "DESTRUCTION_ACT";
    } else {
        body["sourceDocType"] = "OTHER";
        // The name is sent only for this kind; a destruction act leaves the key out altogether.
        body["sourceDocName"] = p.edNamePD.trimmed().toStdString();
    }
    body["sourceDocDate"] = IsoDate(p.DateKill).toStdString();
    body["sourceDocNum"] = p.DocKill.trimmed().toStdString();
    return body;
}

QByteArray WriteOffBody(const WriteOffParams &p)
{
    // With the replace handler, invalid UTF-8 becomes a replacement character where dump would
    // otherwise throw. Indent -1 gives the compact form, and false keeps non-ASCII letters
    // unescaped.
    return QByteArray::fromStdString(WriteOffJson(p).dump(-1, ' ', false, Json::error_handler_t::replace));
}

} // namespace documents
