/*
 * Turns the codes of the marking system into the Russian text shown for them and, in one table, a
 * Russian text into a quoted JSON value. Each public function goes through Table(), which picks a
 * table by its CodeTableId and builds it on first use; after that the table is only read. The rows
 * are UTF-8 literals made into QString, and those of the document types are first multiplied by
 * DocTypeRows(). Each table also carries its own rule for how a found row is shown and what stands
 * in for a code without a row.
 */
#include "connection/core/code_tables.h"

#include "core/code_text_table.h"

#include <QStringList>

#include <initializer_list>
#include <utility>
#include <vector>

namespace {

using CodeTable = CodeTextTable;
using Shown = CodeTextTable::Shown;
using Missing = CodeTextTable::Missing;

CodeTextTable::Rows Rows(std::initializer_list<CodeTextTable::Row> rows)
{
    return CodeTextTable::Utf8Rows(rows);
}

// Document types: most come also as "<CODE>_CSV" and "<CODE>_XML" with the
// text followed by " (csv)" / " (xml)".
enum class Variants { None, Csv, CsvXml };

// One entry stands for one to three rows of the table, which DocTypeRows() writes out, so a type
// with its file forms needs a single entry.
struct DocType {
    const char *code;
    const char *text;
    Variants variants;
    // Has a default, so an entry names it only to differ: LP_INTRODUCE_GOODS_CROSSBORDER_CSD sets
    // it empty, and its text runs straight into the suffix as "(контракт)(csv)".
    const char *gap = " "; // between the text and the "(csv)" / "(xml)" suffix
};

// The tables keep one row a line, as they are read.
// clang-format off

// "Отгрузка c выводом из оборота" holds a Latin "c"; keep it so.
const DocType kDocTypes[] = {
    {"AGGREGATION_DOCUMENT", "Агрегация", Variants::CsvXml},
    {"SETS_AGGREGATION", "Формирование наборов", Variants::CsvXml},
    {"DISAGGREGATION_DOCUMENT", "Расформирование агрегата", Variants::CsvXml},
    {"REAGGREGATION_DOCUMENT", "Трансформация агрегата", Variants::CsvXml},
    {"LP_INTRODUCE_GOODS", "Ввод в оборот. Производство РФ", Variants::CsvXml},
    {"LP_SHIP_GOODS", "Отгрузка", Variants::CsvXml},
    {"LP_SHIP_RECEIPT", "Отгрузка c выводом из оборота", Variants::CsvXml},
    {"LP_SHIP_GOODS_CROSSBORDER", "Отгрузка при трансграничной торговле", Variants::None},
    {"LP_ACCEPT_GOODS", "Приемка", Variants::CsvXml},
    {"LK_REMARK", "Перемаркировка", Variants::CsvXml},
    {"LP_GOODS_IMPORT", "Ввод в оборот. Импорт", Variants::CsvXml},
    {"LP_CANCEL_SHIPMENT", "Отмена отгрузки", Variants::None},
    {"LP_CANCEL_SHIPMENT_CROSSBORDER", "Отмена отгрузки при трансграничной торговле", Variants::None},
    {"LK_KM_CANCELLATION", "Списание ненанесенных КМ", Variants::CsvXml},
    {"LK_APPLIED_KM_CANCELLATION", "Списание нанесенных КМ", Variants::CsvXml},
    {"LK_CONTRACT_COMMISSIONING", "Ввод в оборот товара. Контрактное производство РФ", Variants::CsvXml},
    {"LK_INDI_COMMISSIONING", "Ввод в оборот товара. Полученных от физических лиц", Variants::CsvXml},
    {"LP_RETURN", "Возврат в оборот", Variants::CsvXml},
    {"OST_DESCRIPTION", "Описание остатков товара", Variants::CsvXml},
    {"LP_INTRODUCE_OST", "Ввод в оборот остатков", Variants::CsvXml},
    {"CROSSBORDER", "Ввод в оборот (трансграничная торговля)", Variants::CsvXml},
    {"LK_RECEIPT", "Вывод из оборота", Variants::CsvXml},
    {"LK_GTIN_RECEIPT", "Вывод из оборота ОСУ", Variants::None},
    {"LK_GTIN_RECEIPT_CANCEL", "Отмена вывода из оборота ОСУ", Variants::None},
    {"LP_INTRODUCE_GOODS_CROSSBORDER_CSD", "Ввод в оборот. Трансграничная торговля (контракт)", Variants::CsvXml, ""},
    {"LP_FTS_INTRODUCE", "Ввод в оборот. Импорт с ФТС", Variants::CsvXml},
    {"LP_FTS_INTRODUCE_RESPONSE", "Декларация на товар", Variants::None},
    {"ATK_AGGREGATION", "Формирование АТК", Variants::CsvXml},
    {"ATK_TRANSFORMATION", "Трансформация АТК", Variants::CsvXml},
    {"ATK_DISAGGREGATION", "Расформирование АТК", Variants::CsvXml},
    {"LK_LOAN_RECEIPT", "Вывод из оборота (договор рассрочки)", Variants::CsvXml},
    {"RECEIPT", "Вывод из оборота (ОФД)", Variants::None},
    {"RECEIPT_RETURN", "Возврат в оборот (ОФД)", Variants::None},
    {"RECEIPT_CORRECTION", "Чек коррекции (ОФД)", Variants::None},
    {"RECEIPT_CORRECTION_FOR_RETURN", "Чек коррекции возврата (ОФД)", Variants::None},
    {"EAS_CROSSBORDER", "Отгрузка из ЕАЭС с признанием КИ", Variants::None},
    {"EAS_CROSSBORDER_EXPORT", "Отгрузка в ЕАЭС с признанием КИ (экспорт)", Variants::Csv},
    {"CIS_INFORMATION_CHANGE", "Корректировка сведений о кодах", Variants::None},
    {"WRITE_OFF", "Списание (общий документ)", Variants::None},
    {"LK_RECEIPT_CANCEL", "Отмена вывода из оборота", Variants::None},
    {"UNIVERSAL_TRANSFER_DOCUMENT", "Универсальный передаточный документ (УПД)", Variants::None},
};

// AGGREGATION_DOCUMENT comes out as three rows: the plain code with "Агрегация",
// AGGREGATION_DOCUMENT_CSV with "Агрегация (csv)" and AGGREGATION_DOCUMENT_XML with "Агрегация
// (xml)". Lookups need no cutting of suffixes, since each form is a row of its own.
std::vector<std::pair<QString, QString>> DocTypeRows()
{
    std::vector<std::pair<QString, QString>> out;
    for (const DocType &d : kDocTypes) {
        const QString code = QString::fromUtf8(d.code);
        const QString text = QString::fromUtf8(d.text);
        const QString gap = QString::fromUtf8(d.gap);
        out.emplace_back(code, text);
        // Both Csv and CsvXml get this row, so the test is against None. EAS_CROSSBORDER_EXPORT,
        // marked Csv, gets it and no XML row: two rows in all.
        if (d.variants != Variants::None)
            out.emplace_back(code + QStringLiteral("_CSV"), text + gap + QStringLiteral("(csv)"));
        if (d.variants == Variants::CsvXml)
            out.emplace_back(code + QStringLiteral("_XML"), text + gap + QStringLiteral("(xml)"));
    }
    return out;
}

// Each case holds its table in a static local, built when that case is first reached and kept
// until the program ends, so the reference returned stays good between calls. C++ guards the first
// construction against two threads at once. The switch has no default, which lets a compiler warn
// about an id without a case.
const CodeTable &Table(CodeTableId id)
{
    switch (id) {
    case CodeTableId::TypeDocument: {
        static const CodeTable t(DocTypeRows(), {Shown::Text, Missing::Code});
        return t;
    }
    case CodeTableId::LK_Prichina: {
        // Several codes share one text, as OWN_USE, NO_RETAIL_USE and ENTERPRISE_USE do, so a text
        // can't be turned back into its code. KM_CANCELATION and KM_CANCELLATION differ by one
        // letter but are two keys with different texts: don't merge them or even out the spelling.
        static const CodeTable t(Rows({
            {"DONATION", "Безвозмездная передача"},
            {"PRODUCTION_USE", "Использование для производственных целей"},
            {"OWN_USE", "Использование для собственных нужд"},
            {"NO_RETAIL_USE", "Использование для собственных нужд"},
            {"ENTERPRISE_USE", "Использование для собственных нужд"},
            {"OWN_USE_EXCISE", "Списание для собственных нужд с уплатой акциза"},
            {"EXPIRATION", "Истечение срока годности"},
            {"EXPIRY", "Истечение срока годности"},
            {"CONFISCATION", "Конфискация"},
            {"STATE_CONTRACT", "Продажа по государственному (муниципальному) контракту"},
            {"STATE_ENTERPRISE", "Приобретение гос. предприятием"},
            {"STATE_SECRET", "Продажа по сделке с государственной тайной"},
            {"EAS_TRADE", "Трансграничная продажа в страны ЕАЭС"},
            {"EEC_EXPORT", "Трансграничная продажа в страны ЕАЭС"},
            {"EEC_EXPORT_RETURN", "Возврат ранее экспортированного в ЕАЭС"},
            {"DESTRUCTION", "Уничтожение"},
            {"KM_DESTROYED", "Уничтожение"},
            {"UTILIZATION", "Утилизация"},
            {"LOSS", "Утрата"},
            {"DAMAGE_LOSS", "Утрата"},
            {"KM_LOST", "Утрата"},
            {"BEYOND_EEC_EXPORT", "Экспорт за пределы стран ЕАЭС"},
            {"OTHER", "Прочее"},
            {"RETAIL", "Розничная продажа"},
            {"RETAIL_RETURN", "Возврат розничной продажи"},
            {"DISTANCE", "Дистанционная продажа"},
            {"REMOTE_SALE", "Дистанционная продажа"},
            {"DISAGGREGATION", "РАСФОРМИРОВАН"},
            {"BY_SAMPLES", "Продажа по образцам"},
            {"REMOTE_SALE_RETURN", "Возврат дистанционной продажи"},
            {"VENDING", "Продажа через вендинговый аппарат"},
            {"PACKING", "Фасовка"},
            {"AUTO_CANCELLATION", "Аннулирование неиспользованных КМ по истечении срока"},
            {"BALANCE_CORRECTION", "Корректировка остатков(ОСУ)"},
            {"BEFORE_MARKING", "Выбытие до обязательности маркировки"},
            {"COMPLAINTS", "Рекламации"},
            {"DEFECT", "Повреждение / брак"},
            {"KM_SPOILED", "Испорчен"},
            {"KM_SPOILED_OR_LOST", "Испорчено либо утеряно СИ с КМ"},
            {"DEMO_SAMPLES", "Демонстрационные образцы"},
            {"DESCRIPTION_ERRORS", "Выявлены ошибки описания товара"},
            {"INTERNAL_RETURN", "Реализация приобретенных ранее для собственных нужд"},
            {"LEGAL_RETURN", "Возврат от конечного покупателя"},
            {"KM_CANCELATION", "Списание при трансформации"},
            {"KM_CANCELLATION", "Аннулирование неиспользованных КМ по инициативе УОТ"},
            {"LIQUIDATION", "Ликвидация"},
            {"PRODUCT_TESTING", "Тестовые образцы"},
            {"PRODUCT_RECALL", "Отзыв с рынка"},
            {"RECALL", "Отзыв с рынка"},
            {"QA_SAMPLES", "Лабораторные образцы"},
            {"RETURN", "Возврат физическому лицу"},
            {"REMAINS_CANCELLATION", "Аннулирование остатков, описанных по короткому атрибутивному составу"},
        }), {Shown::Text, Missing::Code});
        return t;
    }
    case CodeTableId::StatusDocument: {
        // The texts are coarser than the codes: CHECKED_NOT_OK, PARSE_ERROR and FAILED read the
        // same, as do IN_PROGRESS and WAIT_FOR_CONTINUATION. Code that must tell them apart has to
        // compare the codes.
        static const CodeTable t(Rows({
            {"IN_PROGRESS", "Проверяется"},
            {"WAIT_FOR_CONTINUATION", "Проверяется"},
            {"CHECKED_OK", "Обработан"},
            {"SUCCESS", "Обработан успешно"},
            {"ACCEPTED", "Принят"},
            {"CHECKED_NOT_OK", "Обработан с ошибками"},
            {"PARSE_ERROR", "Обработан с ошибками"},
            {"FAILED", "Обработан с ошибками"},
            {"PROCESSING_ERROR", "Техническая ошибка"},
            {"UNDEFINED", "Не определён"},
            {"CANCELLED", "Аннулирован"},
            {"WAIT_ACCEPTANCE", "Ожидает приемку"},
            {"WAIT_PARTICIPANT_REGISTRATION", "Ожидает регистрации участника в ГИС МТ"},
            {"PARTIALLY", "Обработан частично"},
        }), {Shown::Text, Missing::Code});
        return t;
    }
    case CodeTableId::EmissionType: {
        // Set to Shown::TextAndCode, unlike the document tables above, so the result isn't the
        // bare text of the row and must not be compared with it.
        static const CodeTable t(Rows({
            {"LOCAL", "Производство РФ"},
            {"FOREIGN", "Ввезен в РФ"},
            {"REMAINS", "Маркировка остатков"},
            {"CROSSBORDER", "Ввезен из стран ЕАЭС"},
            {"REMARK", "Перемаркировка"},
            {"REAPPLY", "Маркировка вне производства"},
            {"COMMISSION", "Принят на комиссию"},
        }), {Shown::TextAndCode, Missing::Code});
        return t;
    }
    case CodeTableId::StatusExtKM: {
        // EMPTY has a row with no text, so it is a known code that shows nothing. This is the one
        // table with Missing::Empty: a code without a row leaves the text blank too, and the
        // caller can't tell the two apart.
        static const CodeTable t(Rows({
            {"EMPTY", ""},
            {"WAIT_SHIPMENT", "Ожидает приемку"},
            {"WAIT_TRANSFER_TO_OWNER", "Ожидает передачу"},
            {"REMARK_RETIRED", "Перемаркирован"},
            {"RETIRED_CANCELLATION", "Списание"},
            {"WAIT_REMARK", "Ожидает перемаркировку"},
        }), {Shown::Text, Missing::Empty});
        return t;
    }
    case CodeTableId::TipUpak: {
        // The one table with Missing::FixedAndCode: an unknown code is shown with "Не определен"
        // and the code itself, so the user can still see what came.
        static const CodeTable t(Rows({
            {"UNIT", "Единица товара"},
            {"LEVEL1", "Упаковка 1-го уровня"},
            {"LEVEL2", "Упаковка 2-го уровня(Коробка)"},
            {"LEVEL3", "Упаковка 3-го уровня(Паллета)"},
            {"LEVEL4", "Упаковка 4-го уровня"},
            {"LEVEL5", "Упаковка 5-го уровня"},
            {"GROUP", "Групповая упаковка"},
            {"BUNDLE", "Комплект"},
            {"SET", "Набор"},
            {"ATK", "Агрегированный таможенный код"},
        }), {Shown::TextAndCode, Missing::FixedAndCode, "Не определен"});
        return t;
    }
    case CodeTableId::StatusKM: {
        // RETIRED and WITHDRAWN share a text, but DISAGGREGATION and DISAGGREGATED are two codes
        // with two texts. WAIT_SHIPMENT and REMARK_RETIRED stand in StatusExtKM as well, and
        // REMARK_RETIRED is written in another letter case there, so a change here doesn't reach
        // that table.
        static const CodeTable t(Rows({
            {"EMITTED", "ЭМИТИРОВАН"},
            {"APPLIED", "НАНЕСЕН"},
            {"INTRODUCED", "В ОБОРОТЕ"},
            {"RECYCLED", "УТИЛИЗИРОВАН"},
            {"RETIRED", "ВЫБЫЛ"},
            {"WITHDRAWN", "ВЫБЫЛ"},
            {"WRITTEN_OFF", "СПИСАН"},
            {"DISAGGREGATION", "РАСФОРМИРОВАН"},
            {"RESERVED_NOT_USED", "ЗАРЕЗЕРВИРОВАН"},
            {"INTRODUCED_RETURNED", "ВОЗВРАЩЕН В ОБОРОТ"},
            {"DISAGGREGATED", "ДЕЗАГРЕГИРОВАН"},
            {"WAIT_SHIPMENT", "Ожидает приемку"},
            {"EXPORTED", "ЭКСПОРТ"},
            {"LOAN_RETIRED", "РАССРОЧКА"},
            {"REMARK_RETIRED", "ПЕРЕМАРКИРОВАН"},
            {"APPLIED_NOT_PAID", "НЕ ОПЛАЧЕН"},
            {"FTS_RESPOND_NOT_OK", "ОТКЛОНЕН ФТС"},
            {"FTS_RESPOND_WAITING", "ОЖИДАНИЕ ФТС"},
            {"FTS_CONTROL", "НА КОНТРОЛЕ ФТС"},
        }), {Shown::Text, Missing::Code});
        return t;
    }
    case CodeTableId::OrderStatus: {
        // With Missing::Fixed a code without a row reads "Неизвестен" and the code itself is lost,
        // so a new status needs a row to be recognised on screen.
        static const CodeTable t(Rows({
            {"CREATED", "Создан"},
            {"PENDING", "Ожидание"},
            {"DECLINED", "Отклонен"},
            {"REJECTED", "Отклонен"},
            {"APPROVED", "Подтвержден"},
            {"READY", "Доступен"},
            {"ACTIVE", "Активен"},
            {"CLOSED", "Закрыт"},
            {"EXHAUSTED", "Получен"},
        }), {Shown::Text, Missing::Fixed, "Неизвестен"});
        return t;
    }
    // Runs the other way from the tables above: the key is the Russian text and the result a code.
    // "Производство в РФ" here isn't the "Производство РФ" of EmissionType, so the text of one
    // can't be looked up in the other. An unknown text gives a bare pair of quotes, an empty JSON
    // string, which keeps the JSON well formed.
    case CodeTableId::ReleaseMethod: {
        // The result goes straight after a JSON key, quotes included.
        static const CodeTable t(Rows({
            {"Производство в РФ", "\"PRODUCTION\""},
            {"Ввезен в РФ (Импорт)", "\"IMPORT\""},
            {"Перемаркировка", "\"REMARK\""},
            {"Принят на комиссию", "\"COMMISSION\""},
            {"Маркировка остатков", "\"REMAINS\""},
            {"Вне производства, импорта", "\"REAPPLY\""},
        }), {Shown::Text, Missing::Fixed, "\"\""});
        return t;
    }
    case CodeTableId::PermitDocType: {
        static const CodeTable t(Rows({
            {"CONFORMITY_CERTIFICATE", "Сертификат соответствия"},
            {"CONFORMITY_DECLARATION", "Декларация о соответствии"},
            {"STATE_REGISTRATION_CERTIFICATE", "Свидетельство о гос. регистрации"},
        }), {Shown::Text, Missing::Code});
        return t;
    }
    }
    // Reached only with an id that has no case above, and then the behaviour is undefined, so a
    // new CodeTableId needs its case before anyone passes it.
    Q_UNREACHABLE();
}

// clang-format on

} // namespace

// Gives the keys as they are looked up: for TypeDocument that includes the derived _CSV and _XML
// codes, for ReleaseMethod the Russian texts. A first call builds the table.
QStringList CodeTableCodes(CodeTableId table)
{
    return Table(table).Codes();
}

// Takes the code with its suffix: LP_RETURN_CSV gives "Возврат в оборот (csv)".
QString TypeDocument(const QString &code)
{
    return Table(CodeTableId::TypeDocument).Lookup(code);
}
QString LK_Prichina(const QString &code)
{
    return Table(CodeTableId::LK_Prichina).Lookup(code);
}
QString StatusDocument(const QString &code)
{
    return Table(CodeTableId::StatusDocument).Lookup(code);
}
QString EmissionType(const QString &code)
{
    return Table(CodeTableId::EmissionType).Lookup(code);
}
QString StatusExtKM(const QString &code)
{
    return Table(CodeTableId::StatusExtKM).Lookup(code);
}
QString TipUpak(const QString &code)
{
    return Table(CodeTableId::TipUpak).Lookup(code);
}
QString StatusKM(const QString &code)
{
    return Table(CodeTableId::StatusKM).Lookup(code);
}
QString OrderStatusText(const QString &code)
{
    return Table(CodeTableId::OrderStatus).Lookup(code);
}
// The result already carries its quotes: Перемаркировка gives "REMARK" as eight characters.
// Another pair of quotes around it would break the JSON.
QString ReleaseMethodCode(const QString &releaseMethodText)
{
    return Table(CodeTableId::ReleaseMethod).Lookup(releaseMethodText);
}
QString PermitDocTypeName(const QString &code)
{
    return Table(CodeTableId::PermitDocType).Lookup(code);
}
