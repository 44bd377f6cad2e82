// Set codes as the sets table holds them: read from files, cut from their tails, and the
// composition of each set from the National Catalogue's card.
#include "aggregation/core/sets_reader.h"

#include "codes/core/code_import.h"
#include "codes/core/code_splitter.h"
#include "core/product_groups.h"
#include "platform/cp1251.h"
#include "services/json_reply.h"

#include <QFileInfo>

#include <nlohmann/json.hpp>

#include <cstring>

namespace {

using splitter::Rule;
using splitter::RuleTable;

const QString kSetStatus = QStringLiteral("НАБОР");
const QString kErrorStatus = QStringLiteral("ОШИБКА");

// A line shorter than this is no set code.
constexpr size_t kMinSetCodeLine = 24;
// No card of a real set comes near this many units; more means the reply is something else.
constexpr int kMaxSetUnits = 10000;

// The cut of the sets table: a line without GS is cut only where its length and the
// tail's identifiers agree. `code25` adds the 31-character codes with "93" at 26.
RuleTable MakeSetCodeRules(bool code25)
{
    RuleTable table{code25 ? "sets, 25-character codes" : "sets", {}};
    table.rules.push_back(Rule().HoldsGs().CodeBeforeGs());
    table.rules.push_back(Rule().Lengths({30}).At(25, "93").CodeTo(24).TailFrom(25).GsBefore({1}));
    if (code25)
        table.rules.push_back(Rule().Lengths({31}).At(26, "93").CodeTo(25).TailFrom(26).GsBefore({1}));
    table.rules.push_back(Rule().Lengths({32}).At(27, "93").CodeTo(26).TailFrom(27).GsBefore({1}));
    // The "91" key and the "92" signature, each after a GS.
    table.rules.push_back(Rule().Lengths({76}).At(25, "91").At(31, "92").CodeTo(24).TailFrom(25).GsBefore({1, 7}));
    table.rules.push_back(Rule().Lengths({83, 127}).At(32, "91").At(38, "92").CodeTo(31).TailFrom(32).GsBefore({1, 7}));
    return table;
}

const RuleTable &SetCodeRules(bool code25)
{
    static const RuleTable withCode25 = MakeSetCodeRules(true);
    static const RuleTable plain = MakeSetCodeRules(false);
    return code25 ? withCode25 : plain;
}

SetCodeParts CutLine(std::string_view line, bool code25, std::string &scratch)
{
    const splitter::Cut cut = splitter::SplitLine(SetCodeRules(code25), line, {}, scratch);
    return {FromCp1251(cut.code.data(), qsizetype(cut.code.size())),
            FromCp1251(cut.tail.data(), qsizetype(cut.tail.size()))};
}

SetCodeParts SplitSetCode(const QString &line, bool code25)
{
    // The rules count code-page bytes; a text beyond the code page is no code they know.
    if (!FitsCp1251(line))
        return {line, QString()};
    const QByteArray bytes = ToCp1251(line);
    std::string scratch;
    return CutLine(std::string_view(bytes.constData(), size_t(bytes.size())), code25, scratch);
}

// Calls visit(line) for every line of the text: a line ends at CR LF, LF or a lone CR.
template <class Visit>
void ForEachLine(std::string_view text, Visit visit)
{
    while (!text.empty()) {
        const size_t stop = text.find_first_of("\r\n");
        visit(text.substr(0, stop));
        if (stop == std::string_view::npos)
            break;
        const size_t next = text.compare(stop, 2, "\r\n") == 0 ? stop + 2 : stop + 1;
        text.remove_prefix(next);
    }
}

QString SetsNotTextMessage(const QString &path)
{
    return QStringLiteral("Файл ") + QFileInfo(path).fileName()
           + QStringLiteral(" не является текстовым файлом с кодами наборов");
}

// One unit or several of one member of a set card.
struct Member {
    QString gtin; // empty: the member's column stays empty
    int copies = 1;
};

struct Card {
    bool set = false;
    QString name;
    std::vector<Member> members;
};

// The cards of a catalogue answer; false when the answer has another shape.
bool ReadCards(const QString &answer, std::vector<Card> &cards)
{
    const nlohmann::json reply = ParseReply(answer);
    if (!reply.is_object())
        return false;
    const auto result = reply.find("result");
    if (result == reply.end() || !result->is_array())
        return false;
    for (const nlohmann::json &item : *result) {
        if (!item.is_object())
            return false;
        Card card;
        card.set = MemberText(item, "is_set") == QLatin1String("true");
        card.name = MemberText(item, "good_name");
        if (card.set) {
            const auto members = item.find("set_gtins");
            if (members == item.end() || !members->is_array())
                return false;
            int units = 0;
            for (const nlohmann::json &entry : *members) {
                if (!entry.is_object())
                    return false;
                Member member;
                const QString gtin = MemberText(entry, "gtin");
                if (!gtin.trimmed().isEmpty())
                    member.gtin = gtin;
                bool number = false;
                const int quantity = MemberText(entry, "quantity").toInt(&number);
                member.copies = number ? qMax(quantity, 1) : 1;
                if (member.gtin.isEmpty())
                    member.copies = 1;
                units += member.copies;
                if (member.copies > kMaxSetUnits || units > kMaxSetUnits)
                    return false;
                card.members.push_back(member);
            }
        }
        cards.push_back(std::move(card));
    }
    return true;
}

} // namespace

SetCodeParts SplitSetCode(const QString &line, const QString &productGroup)
{
    return SplitSetCode(line, GroupRulesOf(productGroup).code25BeforeCheck);
}

SetCodeParts SplitSetCodeAnyGroup(const QString &line)
{
    return SplitSetCode(line, true);
}

SetCodeLoad ReadSetCodeFiles(const QStringList &paths, const QString &productGroup)
{
    const bool code25 = GroupRulesOf(productGroup).code25BeforeCheck;
    SetCodeLoad load;
    std::vector<SetCodeParts> codes;
    std::string scratch;
    for (const QString &path : paths) {
        const std::optional<QByteArray> bytes = ReadFileBytes(path);
        if (!bytes || bytes->isEmpty()) {
            load.message = QStringLiteral("Не удалось открыть файл с кодами наборов");
            return load;
        }
        // A zip, a workbook or a UTF-16 file: its lines would make no codes.
        if (std::memchr(bytes->constData(), '\0', size_t(bytes->size()))) {
            load.message = SetsNotTextMessage(path);
            return load;
        }
        std::string_view text(bytes->constData(), size_t(bytes->size()));
        if (text.substr(0, 3) == "\xEF\xBB\xBF")
            text.remove_prefix(3);
        bool tooLong = false;
        ForEachLine(text, [&](std::string_view raw) {
            tooLong = tooLong || raw.size() > splitter::kMaxLine;
            const std::string_view line = splitter::Trim(raw);
            if (!tooLong && line.size() >= kMinSetCodeLine)
                codes.push_back(CutLine(line, code25, scratch));
        });
        if (tooLong) {
            load.message = SetsNotTextMessage(path);
            return load;
        }
    }
    if (codes.empty()) {
        load.message = QStringLiteral("В выбранном Вами файле отсутствуют коды маркировки");
        return load;
    }
    load.table = StringTable(3, int(codes.size()));
    for (int row = 0; row < int(codes.size()); ++row)
        load.table.SetRows(row, {QString::number(row + 1), codes[size_t(row)].code, codes[size_t(row)].tail});
    return load;
}

QString SetGtinOf(const QString &code)
{
    return code.mid(3, 13);
}

bool ReadSetComposition(StringTable &sets, int row, const QString &answer)
{
    std::vector<Card> cards;
    if (!ReadCards(answer, cards)) {
        sets.SetCells(3, row, kErrorStatus);
        sets.SetCells(4, row, QStringLiteral("Не найден"));
        return false;
    }
    // Each card in turn, as the catalogue lists them: a later one writes over an earlier one.
    for (const Card &card : cards) {
        sets.SetCells(3, row, card.set ? kSetStatus : kErrorStatus);
        int col = 5;
        for (const Member &member : card.members) {
            // A member without GTIN keeps its place, left empty as it is.
            if (member.gtin.isEmpty()) {
                ++col;
                continue;
            }
            const int end = col + member.copies;
            if (end > sets.ColCount())
                sets.SetColCount(end);
            for (; col < end; ++col)
                sets.SetCells(col, row, member.gtin);
        }
        sets.SetCells(4, row, card.name);
    }
    return true;
}

std::vector<SetRow> SetRows(const StringTable &sets)
{
    std::vector<SetRow> rows;
    for (int r = 0; r < sets.RowCount(); ++r) {
        if (sets.Cells(3, r) != kSetStatus)
            continue;
        SetRow set{r, sets.Cells(1, r), sets.Cells(2, r), {}};
        for (int c = 5; c < sets.ColCount(); ++c) {
            const QString cell = sets.Cells(c, r);
            if (!cell.isEmpty())
                set.members << cell;
        }
        rows.push_back(std::move(set));
    }
    return rows;
}
