/*
 * Works out what the packaging panel shows and allows, as plain values computed from the choices
 * passed in. PanelActions fills the action list, ActionOfCaption turns the chosen text back into
 * an action, and PanelState and PanelButtonState derive visibility and enabling from it.
 * ReadPackageList separately turns a server reply into package codes or a message. No state is
 * kept between calls, so after any choice changes the caller has to compute the views again.
 */
#include "aggregation/core/aggregation_panel_state.h"

#include "services/json_reply.h"
#include "services/service_texts.h"

#include <array>
#include <nlohmann/json.hpp>

namespace aggregation {

namespace {

// Plain pointers instead of QString let the table be constexpr; the texts are converted when asked
// for.
struct ActionRow {
    PanelAction action;
    const char16_t *caption;
    const char *help;
};

// The order is that of the items in the list. AnyType must stay last, because PanelActions selects
// it by position.
constexpr std::array<ActionRow, 4> kActions{{
    {PanelAction::Single, u"Создание единичной упаковки", "/agregat/#onesscc"},
    {PanelAction::GenerateSscc, u"Генерация SSCC и печать транспортных этикеток", "/agregat/#bigsscc"},
    {PanelAction::SsccPackages, u"Агрегация в упаковки с генерацией SSCC", "/agregat/#onlysscc"},
    {PanelAction::AnyType, u"Агрегация в упаковки любого типа", "/agregat/#fixsscc"},
}};

const ActionRow *RowOf(PanelAction action)
{
    for (const ActionRow &row : kActions)
        if (row.action == action)
            return &row;
    // PanelAction::None has no row, so callers have to expect null.
    return nullptr;
}

} // namespace

QString ActionCaption(PanelAction action)
{
    const ActionRow *row = RowOf(action);
    return row ? QString::fromUtf16(row->caption) : QString();
}

// The caption is the key and must match exactly. The result does not depend on the item index,
// which differs between the long and the short list: AnyType is item 3 of four but item 1 of two.
PanelAction ActionOfCaption(const QString &caption)
{
    for (const ActionRow &row : kActions)
        if (caption == QString::fromUtf16(row.caption))
            return row.action;
    return PanelAction::None;
}

QString ActionHelpPath(PanelAction action)
{
    const ActionRow *row = RowOf(action);
    return row ? QString::fromLatin1(row->help) : QString();
}

ActionList PanelActions(AggregationKind kind, PackageType type, bool agregatMode)
{
    ActionList list;
    for (const ActionRow &row : kActions)
        if (type == PackageType::Sscc || row.action == PanelAction::Single || row.action == PanelAction::AnyType)
            list.items << QString::fromUtf16(row.caption);
    // The last item is AnyType in both lists: index 3 for SSCC packages, 1 for the other types.
    // Otherwise selected stays 0, which is Single.
    if (kind == AggregationKind::Aggregation && agregatMode)
        list.selected = int(list.items.size()) - 1;
    return list;
}

// The action is normalised first: None, or any action under a kind other than aggregation, counts
// as Single. The later conditions use that value, so a stale action left from aggregation cannot
// hide or show panels for the other kinds.
PanelView PanelState(const PanelInput &in)
{
    const bool aggregation = in.kind == AggregationKind::Aggregation;
    // The action row belongs to aggregation; the other kinds work one package.
    const PanelAction a = aggregation && in.action != PanelAction::None ? in.action : PanelAction::Single;
    const bool generation = a == PanelAction::GenerateSscc;

    PanelView v;
    v.pActionSSCC = aggregation;
    v.pVidAgregat = !generation;
    v.pTipUpak = aggregation && !generation;
    // In "Agregat" mode the packages stand in column 2: no package is typed.
    v.pSSCC = aggregation && !in.agregatMode && a == PanelAction::Single;
    v.pKITU = !aggregation;
    v.pTipAgregat = in.kind == AggregationKind::Transformation;
    switch (in.kind) {
    case AggregationKind::Aggregation:
        // Here the box means one document for all packages, which makes sense only for a table
        // that already holds them.
        v.pKillAll = in.agregatMode && !generation;
        v.killAllCaption = QStringLiteral("Единый документ на все агрегации");
        v.fileCaption = QStringLiteral("Создать файл для агрегации");
        break;
    case AggregationKind::Transformation:
        v.pKillAll = in.removal;
        // While adding, the row is hidden and the box has to be cleared as well; PanelButtonState
        // would otherwise still see it checked and disable the choice of a package.
        v.uncheckKillAll = !in.removal;
        v.killAllCaption = QStringLiteral("Очистить все упаковки из таблицы");
        v.fileCaption = QStringLiteral("Создать файл для трансформации");
        break;
    case AggregationKind::Disaggregation:
        v.pKillAll = true;
        v.killAllCaption = QStringLiteral("Расформировать все упаковки из таблицы");
        v.fileCaption = QStringLiteral("Создать файл расформирования");
        break;
    }
    const bool sscc = in.type == PackageType::Sscc;
    v.lbSsCc = sscc ? QStringLiteral("SSCC-код: ") : QStringLiteral("Код упаковки: ");
    // Needs both an SSCC type and a table outside "Agregat" mode, since there the codes come from
    // column 2.
    v.ssccButtons = sscc && !in.agregatMode;
    // This action works with SSCC packages only, so the type is locked while it is chosen.
    v.cbTypeUpakEnabled = a != PanelAction::SsccPackages;
    v.sbTsdAgrShown = sscc;
    v.sbTsdAgrEnabled = aggregation;
    // Shown for both actions that generate SSCCs; of these two only GenerateSscc also keeps
    // pGenerateSSCC.
    v.pSSCCxxx = generation || a == PanelAction::SsccPackages;
    v.pGenerateSSCC = a != PanelAction::SsccPackages;
    v.pDivide = !generation;
    v.pMassKitu = a == PanelAction::AnyType;
    v.pOpenXlsTsd = aggregation;
    v.pOpenCsvAgr = true;
    return v;
}

QString PackageColumnTitle(PackageType type)
{
    switch (type) {
    case PackageType::Kigu: return QStringLiteral("Групповая упаковка (КИГУ)");
    case PackageType::Sscc: return QStringLiteral("Транспортная упаковка (SSCC)");
    case PackageType::Kitu: return QStringLiteral("Транспортная упаковка (КИТУ)");
    case PackageType::Kin: return QStringLiteral("Упаковка набора (КИН)");
    }
    // Reached only by a value outside the enum, which gives an empty title.
    return QString();
}

PanelButtons PanelButtonState(const ButtonsInput &in)
{
    // Actions other than a single package send the packages of a divided table only.
    const bool single = in.action == PanelAction::Single || in.action == PanelAction::None;
    // For AnyType with codes, sending is off and division on until the table is in "Agregat" mode;
    // then the two swap. For Single both are on as soon as there are codes.
    const bool sendable = in.codes && (single || in.agregatMode);
    PanelButtons b;
    // Visibility follows the token and the codes, not sendable, so the button can be shown yet
    // disabled.
    b.sendShown = in.tokenHeld && in.codes;
    b.sendEnabled = sendable;
    b.fileEnabled = sendable;
    // A table already divided into packages is not divided again.
    b.divisionEnabled = in.codes && (single || !in.agregatMode);
    // Generated SSCC lists are checked and printed, not the codes of goods.
    b.listEnabled = in.codes && (in.action != PanelAction::GenerateSscc || in.firstRowSscc);
    b.checkEnabled = in.tokenHeld && b.listEnabled;
    b.killAllEnabled = in.codes;
    // All packages of the table are worked: none is chosen.
    b.packageEnabled = !in.killAllChecked;
    b.requestEnabled = in.tokenHeld && !in.killAllChecked;
    return b;
}

// Meant for the `none` parameter of ReadPackageList. The extern declaration in the header is what
// gives these const objects external linkage.
const QString kNoBoxes = QStringLiteral("Не найдено ни одной транспортной упаковки");
const QString kNoAtk = QStringLiteral("Не найдено ни одного агрегированного таможенного кода");

// Every early return leaves refill false, so the caller keeps the list it has and only shows the
// message.
PackageList ReadPackageList(int status, const QString &reply, const QString &packageType, const QString &none)
{
    PackageList list;
    // Status 0 stands for no answer at all, so the reply is not parsed.
    if (status == 0) {
        list.message = kTrueApiNoAnswer;
        return list;
    }
    const nlohmann::json json = ParseReply(reply);
    if (status != 200) {
        QString error;
        // The type is tested first because get<std::string>() throws on another type. Without a
        // usable text the message ends after the status, as in "Ошибка (500) ".
        if (json.is_object() && json.contains("error_message") && json["error_message"].is_string())
            error = QString::fromStdString(json["error_message"].get<std::string>());
        list.message = QStringLiteral("Ошибка (") + QString::number(status) + QStringLiteral(") ") + error;
        return list;
    }
    if (!json.is_object() || !json.contains("result") || !json["result"].is_array()) {
        list.message = QStringLiteral("Сервер вернул пустой ответ. Повторите запрос позже");
        return list;
    }
    const nlohmann::json &result = json["result"];
    // An empty result returns before refill is set. A result with items but none of the wanted
    // type does set it, so there the old list is replaced by nothing; the message is the same in
    // both cases.
    if (result.empty()) {
        list.message = none;
        return list;
    }
    list.refill = true;
    const std::string wanted = packageType.toStdString();
    for (const nlohmann::json &item : result) {
        if (!item.is_object())
            continue;
        const auto type = item.find("generalPackageType");
        const auto cis = item.find("cis");
        // The end and type tests must precede each read. An item that fails one is skipped without
        // failing the whole reply, and the type has to match exactly, including case.
        if (type != item.end() && type->is_string() && type->get<std::string>() == wanted && cis != item.end()
            && cis->is_string() && !cis->get_ref<const std::string &>().empty())
            list.codes << QString::fromStdString(cis->get<std::string>());
    }
    if (list.codes.isEmpty())
        list.message = none;
    return list;
}

} // namespace aggregation
