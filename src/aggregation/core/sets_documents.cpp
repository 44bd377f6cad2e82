/*
 * Prepares what leaves the program for finished sets: JSON documents, an XML file, the layout and
 * names of saved files, and the questions and checks around them. SetsAggregationDocument and
 * WriteSetsFile walk the same rows from the top, but only the first cleans the members. Dissolving
 * a set and checking the INN are handed to the general DisaggregationDocument and CheckATK, so a
 * change there reaches the sets as well.
 */
#include "aggregation/core/sets_documents.h"

#include "core/form_check.h"
#include "core/text_helpers.h"
#include "services/upload_xml.h"

#include <nlohmann/json.hpp>

namespace aggregation {

namespace {

using Json = nlohmann::ordered_json;

} // namespace

PackageDocument SetsAggregationDocument(const SetsParams &p)
{
    Json units = Json::array();
    for (const SetRow &set : p.sets) {
        Json sntins = Json::array();
        for (const QString &member : set.members) {
            // Trimming comes before the emptiness test. Members "A", "" and "B" give two entries;
            // a set with none left still gets its unit, with an empty array.
            const QString code = TrimControls(member);
            if (!code.isEmpty())
                sntins.push_back(Utf8(code));
        }
        Json unit = Json::object();
        unit["aggregationType"] = "SETS_AGGREGATION";
        // Unlike the members, the set code is passed on untrimmed.
        unit["unitSerialNumber"] = Utf8(set.code);
        unit["sntins"] = std::move(sntins);
        units.push_back(std::move(unit));
    }
    // ordered_json keeps keys in the order they are assigned, so moving these lines reorders the
    // document.
    Json body = Json::object();
    body["participantId"] = Utf8(TrimControls(p.INN_CZ));
    body["aggregationUnits"] = std::move(units);
    return {QStringLiteral("SETS_AGGREGATION"), std::move(body)};
}

PackageDocument SetDisaggregationDocument(const QString &inn, const QString &setCode)
{
    return DisaggregationDocument({.INN_CZ = inn, .cbKillAll = false, .cbATK = setCode, .sgKod = nullptr});
}

QString WriteSetsFile(const QString &path, const SetsParams &p)
{
    upload_xml::Writer xml(path);
    // After a failed start no element is written, and Finish supplies the message, as it does at
    // the end for the whole file.
    if (xml.Failed())
        return xml.Finish();
    xml.Declaration();
    xml.Start(0, "unit_pack", {{"action_id", QStringLiteral("30")}, {"version", QStringLiteral("1")}});
    xml.Start(0, "organisation");
    xml.Start(0, "id_info");
    xml.Empty(0, "LP_info", {{"LP_TIN", TrimControls(p.INN_CZ)}});
    xml.End(0, "id_info");
    xml.End(0, "organisation");
    for (const SetRow &set : p.sets) {
        xml.Start(0, "pack_content");
        xml.Cdata(0, "pack_code", set.code);
        // Empty members are not skipped here, unlike in the JSON document.
        for (const QString &member : set.members)
            xml.Cdata(6, "cis", member);
        xml.End(0, "pack_content");
    }
    xml.End(0, "unit_pack");
    return xml.Finish();
}

FileDialogTexts SetsFileDialog(const QString &inn, const QDate &today)
{
    // The INN is joined as given. Day and month are padded to two digits, so day 5 of month 3
    // begins "05.03".
    return {QStringLiteral("Сохранение файла формирования наборов"),
            QStringLiteral("Файл для формирования наборов (*.xml)|*.xml"),
            QStringLiteral("Наборы ИНН") + inn + QStringLiteral("_") + today.toString(QStringLiteral("dd.MM.yyyy"))};
}

QString SetsFileWritten(const QString &name)
{
    // The two blanks before the name are the program's own.
    return upload_xml::FileWritten(QStringLiteral("Документ формирования наборов успешно записан в файл  "), name);
}

WorkbookLayout SetsWorkbookLayout(std::vector<int> columnPixels)
{
    WorkbookLayout layout;
    layout.sheetName = QStringLiteral("Описание наборов");
    layout.cellBorders = true;
    layout.columnPixels = std::move(columnPixels);
    return layout;
}

const QString kSetsWorkbookFilter = QStringLiteral("Таблица в формате Excel (*.xlsx)|*.xlsx");

QString SetsWorkbookName(const QString &inn)
{
    return QStringLiteral("Описание наборов Korvana ИНН ") + inn;
}

const QString kSetsSendQuestion = QStringLiteral("Вы уверены, что хотите отправить документ в ГИС МТ?");
const QString kSetsPrintQuestion = QStringLiteral("Вы хотите распечатать этикетки?");
const QString kNoSetToDissolve = QStringLiteral("Выберите в таблице набор, который нужно расформировать");

QString SetDissolveQuestion(const QString &setCode)
{
    return QStringLiteral("Расформировать набор ") + setCode + QStringLiteral("?");
}

AtkCheck CheckSetsInn(const QString &inn)
{
    // Forming an ATK checks the INN alone, with the same texts.
    return CheckATK({.INN_CZ = inn, .kind = AtkKind::Forming, .cbATK_A = {}});
}

AtkCheck CheckSetDissolving(const QString &inn, const QString &setCode)
{
    // Trimming serves only this test, so a code with nothing left after it counts as no selection.
    // The INN is not checked until a set is chosen.
    if (TrimControls(setCode).isEmpty())
        return StopCheck<AtkCheck>(kNoSetToDissolve, "sgNabor");
    return CheckSetsInn(inn);
}

} // namespace aggregation
