/*
 * Turns the values of a write-off page into the JSON document that reports it. WriteOffJson fills
 * an ordered object, so its members are written in the order they are assigned, and WriteOffBody
 * dumps that object to compact UTF-8 bytes. The page holds the reason as Russian text; one table
 * both fills the page's list and maps the text back to a code.
 */
#include "documents/writeoff_body.h"

#include "core/string_table.h"
#include "documents/introduction_body.h"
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
// Counts from the start of kReasons, so moving an entry across this border changes what the page
// offers.
constexpr int kOfferedReasons = 4;

std::string Utf8(const QString &text)
{
    return text.toStdString();
}

} // namespace

// Taken by position: the second entry, "Повреждение / брак". It has to stay among the offered
// ones.
const QString kWriteOffDefaultReason = QString::fromUtf16(kReasons[1].text);

QString WriteOffReasonCode(const QString &reason)
{
    // The match is exact: "Утрата" gives DAMAGE_LOSS, while "утрата" or an empty text falls
    // through to OTHER.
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
    // Without a grid the document still carries "sntins", as an empty array.
    const int rows = p.sgKod ? p.sgKod->RowCount() : 0;
    codes.get_ref<Json::array_t &>().reserve(size_t(rows));
    for (int row = 0; row < rows; ++row)
        codes.push_back(Utf8(p.sgKod->Cells(kCodeColumn, row)));

    Json body = Json::object();
    body["participantId"] = Utf8(p.INN_CZ.trimmed());
    body["dropoutReason"] = Utf8(WriteOffReasonCode(p.cbReason));
    body["sntins"] = std::move(codes);
    // A destruction act is named by its type alone; any other kind also needs the name typed on
    // the page.
    if (p.cbVidAkt == WriteOffDocumentKind::DestructionAct) {
        body["sourceDocType"] = "DESTRUCTION_ACT";
    } else {
        body["sourceDocType"] = "OTHER";
        body["sourceDocName"] = Utf8(p.edNamePD.trimmed());
    }
    body["sourceDocDate"] = Utf8(IsoDate(p.DateKill));
    body["sourceDocNum"] = Utf8(p.DocKill.trimmed());
    return body;
}

QByteArray WriteOffBody(const WriteOffParams &p)
{
    // Text that isn't valid UTF-8 gets replacement characters; the default handler would throw
    // here.
    return QByteArray::fromStdString(WriteOffJson(p).dump(-1, ' ', false, Json::error_handler_t::replace));
}

} // namespace documents
