// Set codes as the sets table holds them.
#include "aggregation/sets_reader.h"

#include "core/product_groups.h"
#include "core/string_table.h"

namespace {

const QChar kGs(0x1d);

// The characters at 1-based position `from` are `id`.
bool At(const QString &line, int from, const char *id)
{
    // `from` counts from 1 while mid() counts from 0, hence the minus one. Past the end of the
    // line mid() gives a shorter string, and the comparison simply fails.
    return line.mid(from - 1, 2) == QLatin1String(id);
}

} // namespace

namespace {

SetCodeParts Split(const QString &line, bool cut25)
{
    // A GS already present decides the cut alone: it stays as the first character of the tail, and
    // the length cases below are not reached.
    const qsizetype gs = line.indexOf(kGs);
    if (gs >= 0)
        return {line.left(gs), line.mid(gs)};
    const auto cut = [&line](int codeLength) {
        return SetCodeParts{line.left(codeLength), kGs + line.mid(codeLength)};
    };
    // GS before "91" and before "92" (positions from the code's end).
    const auto cutTwice = [&line](int codeLength) {
        // For 76 characters: 24 of code, GS, the 6 that begin with "91", GS, then the remaining 46
        // that begin with "92".
        return SetCodeParts{line.left(codeLength), kGs + line.mid(codeLength, 6) + kGs + line.mid(codeLength + 6)};
    };
    switch (line.size()) {
    case 30:
        if (At(line, 25, "93"))
            return cut(24);
        break;
    case 31:
        // Without `cut25` a 31-character line leaves the switch and is returned whole, with an
        // empty tail.
        if (At(line, 26, "93") && cut25)
            return cut(25);
        break;
    case 32:
        if (At(line, 27, "93"))
            return cut(26);
        break;
    case 76:
        if (At(line, 25, "91") && At(line, 31, "92"))
            return cutTwice(24);
        break;
    case 83:
    case 127:
        if (At(line, 32, "91") && At(line, 38, "92"))
            return cutTwice(31);
        break;
    default: break;
    }
    return {line, QString()};
}

} // namespace

SetCodeParts SplitSetCode(const QString &line, const QString &productGroup)
{
    return Split(line, GroupRulesOf(productGroup).code25BeforeCheck);
}

SetCodeParts SplitSetCodeAnyGroup(const QString &line)
{
    return Split(line, true);
}

std::vector<SetRow> SetRows(const StringTable &sets)
{
    std::vector<SetRow> rows;
    for (int r = 0; r < sets.RowCount(); ++r) {
        if (sets.Cells(3, r) != QStringLiteral("НАБОР"))
            continue;
        // `row` keeps the table's own index, because skipped rows make it differ from the position
        // in the result.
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
