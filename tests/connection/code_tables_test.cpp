#include "connection/core/code_tables.h"
#include "support/test_text.h"

#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

using Lookup = QString (*)(const QString &);

struct TableCase {
    const char *name;
    Lookup lookup;
    const char *code;
    const char *expected;
};

} // namespace

TEST(CodeTables, TextsAndFallbacks)
{
    const TableCase cases[] = {
        {"TypeDocument base", TypeDocument, "LK_RECEIPT", "Вывод из оборота"},
        {"TypeDocument xml", TypeDocument, "LK_RECEIPT_XML", "Вывод из оборота (xml)"},
        {"TypeDocument csv", TypeDocument, "AGGREGATION_DOCUMENT_CSV", "Агрегация (csv)"},
        {"TypeDocument csd csv", TypeDocument, "LP_INTRODUCE_GOODS_CROSSBORDER_CSD_CSV",
         "Ввод в оборот. Трансграничная торговля (контракт)(csv)"},
        {"TypeDocument csd xml", TypeDocument, "LP_INTRODUCE_GOODS_CROSSBORDER_CSD_XML",
         "Ввод в оборот. Трансграничная торговля (контракт)(xml)"},
        {"TypeDocument csv only", TypeDocument, "EAS_CROSSBORDER_EXPORT_CSV",
         "Отгрузка в ЕАЭС с признанием КИ (экспорт) (csv)"},
        {"TypeDocument no xml variant", TypeDocument, "EAS_CROSSBORDER_EXPORT_XML", "EAS_CROSSBORDER_EXPORT_XML"},
        {"TypeDocument no variants", TypeDocument, "RECEIPT_CSV", "RECEIPT_CSV"},
        {"TypeDocument last row", TypeDocument, "UNIVERSAL_TRANSFER_DOCUMENT",
         "Универсальный передаточный документ (УПД)"},
        {"TypeDocument unknown", TypeDocument, "NO_SUCH_DOC", "NO_SUCH_DOC"},
        {"TypeDocument lower case", TypeDocument, "lk_receipt", "lk_receipt"},
        {"TypeDocument blank after", TypeDocument, "LK_RECEIPT ", "LK_RECEIPT "},
        {"TypeDocument empty", TypeDocument, "", ""},
        {"LK_Prichina shared text", LK_Prichina, "KM_LOST", "Утрата"},
        {"LK_Prichina second of two", LK_Prichina, "EXPIRY", "Истечение срока годности"},
        {"LK_Prichina cancelation spelling", LK_Prichina, "KM_CANCELATION", "Списание при трансформации"},
        {"LK_Prichina cancellation spelling", LK_Prichina, "KM_CANCELLATION",
         "Аннулирование неиспользованных КМ по инициативе УОТ"},
        {"LK_Prichina unknown", LK_Prichina, "GIFT", "GIFT"},
        {"StatusDocument", StatusDocument, "CHECKED_OK", "Обработан"},
        {"StatusDocument third of three", StatusDocument, "FAILED", "Обработан с ошибками"},
        {"StatusDocument yo", StatusDocument, "UNDEFINED", "Не определён"},
        {"StatusDocument lower case", StatusDocument, "checked_ok", "checked_ok"},
        {"EmissionType", EmissionType, "LOCAL", "Производство РФ (LOCAL)"},
        {"EmissionType unknown", EmissionType, "MARS", "MARS"},
        {"StatusExtKM EMPTY", StatusExtKM, "EMPTY", ""},
        {"StatusExtKM", StatusExtKM, "WAIT_REMARK", "Ожидает перемаркировку"},
        {"StatusExtKM unknown", StatusExtKM, "RETIRED", ""},
        {"TipUpak", TipUpak, "LEVEL2", "Упаковка 2-го уровня(Коробка) (LEVEL2)"},
        {"TipUpak unknown", TipUpak, "PALLET", "Не определен (PALLET)"},
        {"TipUpak empty", TipUpak, "", "Не определен ()"},
        {"StatusKM", StatusKM, "WITHDRAWN", "ВЫБЫЛ"},
        {"StatusKM mixed case text", StatusKM, "WAIT_SHIPMENT", "Ожидает приемку"},
        {"StatusKM unknown", StatusKM, "LOST", "LOST"},
        {"OrderStatusText", OrderStatusText, "REJECTED", "Отклонен"},
        {"OrderStatusText unknown", OrderStatusText, "ready", "Неизвестен"},
        {"OrderStatusText empty", OrderStatusText, "", "Неизвестен"},
        {"ReleaseMethodCode", ReleaseMethodCode, "Производство в РФ", "\"PRODUCTION\""},
        {"ReleaseMethodCode brackets", ReleaseMethodCode, "Ввезен в РФ (Импорт)", "\"IMPORT\""},
        {"ReleaseMethodCode comma", ReleaseMethodCode, "Вне производства, импорта", "\"REAPPLY\""},
        {"ReleaseMethodCode unknown", ReleaseMethodCode, "Импорт", "\"\""},
        {"PermitDocTypeName", PermitDocTypeName, "CONFORMITY_DECLARATION", "Декларация о соответствии"},
        {"PermitDocTypeName unknown", PermitDocTypeName, "PASSPORT", "PASSPORT"},
    };
    for (const TableCase &c : cases)
        EXPECT_EQ(c.lookup(U(c.code)), U(c.expected)) << c.name;
}

TEST(CodeTables, ShipReceiptTextHoldsLatinC)
{
    const QString text = TypeDocument(QStringLiteral("LP_SHIP_RECEIPT"));
    ASSERT_EQ(text.size(), 29);
    EXPECT_EQ(text.at(9), QLatin1Char('c'));
    EXPECT_EQ(TypeDocument(QStringLiteral("LP_SHIP_RECEIPT_CSV")), text + QStringLiteral(" (csv)"));
}

TEST(CodeTables, CountsAndUniqueCodes)
{
    const struct {
        CodeTableId id;
        int count;
    } tables[] = {
        {CodeTableId::TypeDocument, 92}, {CodeTableId::LK_Prichina, 52}, {CodeTableId::StatusDocument, 14},
        {CodeTableId::EmissionType, 7},  {CodeTableId::StatusExtKM, 6},  {CodeTableId::TipUpak, 10},
        {CodeTableId::StatusKM, 19},     {CodeTableId::OrderStatus, 9},  {CodeTableId::ReleaseMethod, 6},
        {CodeTableId::PermitDocType, 3},
    };
    for (const auto &t : tables) {
        const QStringList codes = CodeTableCodes(t.id);
        EXPECT_EQ(codes.size(), t.count) << int(t.id);
        EXPECT_EQ(QSet<QString>(codes.begin(), codes.end()).size(), codes.size()) << int(t.id);
    }
}

// Every listed code is found; for the tables that echo unknown codes that
// means the text differs from the code.
TEST(CodeTables, EveryListedCodeIsFound)
{
    const struct {
        CodeTableId id;
        Lookup lookup;
    } tables[] = {
        {CodeTableId::TypeDocument, TypeDocument},
        {CodeTableId::LK_Prichina, LK_Prichina},
        {CodeTableId::StatusDocument, StatusDocument},
        {CodeTableId::EmissionType, EmissionType},
        {CodeTableId::StatusKM, StatusKM},
        {CodeTableId::PermitDocType, PermitDocTypeName},
    };
    for (const auto &t : tables)
        for (const QString &code : CodeTableCodes(t.id)) {
            const QString text = t.lookup(code);
            EXPECT_FALSE(text.isEmpty()) << code.toStdString();
            EXPECT_NE(text, code) << code.toStdString();
        }
    for (const QString &code : CodeTableCodes(CodeTableId::TipUpak))
        EXPECT_FALSE(TipUpak(code).startsWith(QStringLiteral("Не определен"))) << code.toStdString();
    for (const QString &code : CodeTableCodes(CodeTableId::OrderStatus))
        EXPECT_NE(OrderStatusText(code), QStringLiteral("Неизвестен")) << code.toStdString();
    for (const QString &code : CodeTableCodes(CodeTableId::ReleaseMethod))
        EXPECT_GT(ReleaseMethodCode(code).size(), 2) << code.toStdString();
}

// Each "_CSV" / "_XML" code reads as its base code's text with the suffix.
TEST(CodeTables, VariantCodesFollowTheirBase)
{
    const QStringList codes = CodeTableCodes(CodeTableId::TypeDocument);
    int variants = 0;
    for (const QString &code : codes) {
        for (const char *kind : {"csv", "xml"}) {
            const QString suffix = QStringLiteral("_") + QString::fromLatin1(kind).toUpper();
            if (!code.endsWith(suffix))
                continue;
            ++variants;
            const QString base = code.chopped(suffix.size());
            ASSERT_TRUE(codes.contains(base)) << code.toStdString();
            const QString gap = base.endsWith(QStringLiteral("_CSD")) ? QString() : QStringLiteral(" ");
            EXPECT_EQ(TypeDocument(code), TypeDocument(base) + gap + QStringLiteral("(%1)").arg(QLatin1String(kind)))
                << code.toStdString();
        }
    }
    EXPECT_EQ(variants, 51);
}
