/*
 * Turns the bytes of a terminal's export into a three-column table of row number, code and tail.
 * ReadTerminalFile refuses unsuitable input, then gathers candidate lines, normalises package
 * codes and cuts each line by TerminalRules. Normalising must come before cutting, because the
 * rules choose by length and by texts at fixed places.
 */
#include "codes/core/terminal_file.h"

#include "core/gs1_check_digit.h"
#include "platform/cp1251.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using splitter::kGs;
using splitter::Rule;
using splitter::RuleTable;
using splitter::Trim;

namespace {

// True for an empty text too, so the caller checks the length first.
bool AllDigits(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The lines of the text that may carry a code, without what the terminal added around it.
std::vector<std::string> CollectLines(std::string_view text)
{
    std::vector<std::string> lines;
    const char *p = text.data();
    const char *end = p + text.size();
    while (p < end) {
        const char *lf = static_cast<const char *>(std::memchr(p, '\n', size_t(end - p)));
        if (!lf)
            lf = end;
        // The search stops at the LF, so CR, LF and CRLF each end a line.
        const char *cr = static_cast<const char *>(std::memchr(p, '\r', size_t(lf - p)));
        const char *stop = cr ? cr : lf;
        std::string_view line = Trim(std::string_view(p, size_t(stop - p)));
        // The length is tested before the marker and the tab fields are cut off, so a kept line
        // may end up shorter than 18 bytes, or even empty.
        if (line.size() >= 18) {
            if (line.front() == '\xE8') // a function-code marker
                line.remove_prefix(1);
            // Trim already removes a leading GS, a control character; this catches one that stood
            // behind the marker.
            if (!line.empty() && line.front() == kGs)
                line.remove_prefix(1);
            line = line.substr(0, line.find('\t'));
            lines.emplace_back(line);
        }
        // The last line had no line end, and stepping past it would leave the buffer.
        if (stop == end)
            break;
        p = stop + 1;
        if (*stop == '\r' && p < end && *p == '\n')
            ++p;
    }
    return lines;
}

// Package codes: fields after a ";" dropped; an 18-digit SSCC with a good check digit gets
// its "00".
void NormalisePackage(std::string &line)
{
    // Position 18 means a bare SSCC before the semicolon, 20 one that already has its "00".
    const size_t semicolon = line.find(';');
    if (semicolon == 18 || semicolon == 20)
        line.erase(semicolon);
    if (line.size() == 18 && AllDigits(line)) {
        // The zero pads the 17 digits before the check digit to 18; in front it adds nothing to
        // the GS1 sum.
        const QString body = QStringLiteral("0") + QString::fromLatin1(line.data(), 17);
        if (Gs1CheckDigit(body, 18) == QLatin1Char(line.back()))
            line.insert(0, "00");
    }
}

} // namespace

const RuleTable &TerminalRules()
{
    static const std::string_view gs(&kGs, 1);
    // Order matters: the length rules come before the GS rule, and the last rule takes whatever is
    // left. In a tail with GS, "91" plus 4 bytes, GS and "92" fill bytes 1 to 10, so an 88-byte
    // signature ends at 98 and a 44-byte one at 54. Without the two GS both ends move down by 2,
    // to 96 and 52. For "93", GS, the two digits and 4 bytes make 7.
    static const RuleTable table{
        "terminal",
        {
            // SSCC with "00" and other short codes stay whole.
            Rule().Lengths({20, 24, 25}).WholeLine(),
            Rule().Lengths({31}).FirstAt(26, "93").CodeTo(25).TailFrom(26),
            Rule().Lengths({31}).WholeLine(),
            // The tail after a GS loses what the terminal wrote behind the signature.
            Rule()
                .HoldsGs()
                .CodeBeforeGs()
                .CutTail({{97, "=="}}, 98)
                .CutTail({{8, gs}, {54, "="}}, 54)
                .CutTail({{1, gs}, {2, "93"}}, 7),
            // Tails attached without a GS.
            Rule()
                .At(1, "01")
                .At(17, "21")
                .At(32, "91")
                .At(38, "92")
                .CodeTo(31)
                .TailFrom(32)
                .CutTail({{95, "=="}}, 96)
                .CutTail({{52, "="}}, 52),
            Rule().At(1, "01").At(17, "21").At(25, "91").At(31, "92").CodeTo(24).TailFrom(25),
            Rule().At(1, "01").At(17, "21").At(32, "93").CodeTo(31).TailFrom(32, 6),
            Rule().At(1, "01").At(17, "21").At(25, "93").CodeTo(24).TailFrom(25, 6),
            Rule().At(1, "01").At(17, "21").At(26, "93").CodeTo(25).TailFrom(26, 6),
            Rule().At(1, "01").At(17, "21").WholeLine(),
            // Anything else carries no code: the row keeps only its number.
            Rule().NoCode(),
        },
    };
    return table;
}

TerminalView ReadTerminalFile(const std::optional<QByteArray> &bytes)
{
    TerminalView view;
    // A zero byte marks the file as no text, and it gets the same message as an unreadable one.
    // The outcome is still Refused by default.
    if (!bytes || std::memchr(bytes->constData(), '\0', size_t(bytes->size()))) {
        view.message = kTerminalFileUnreadable;
        return view;
    }
    if (bytes->isEmpty()) {
        view.outcome = TerminalView::Outcome::Unchanged;
        return view;
    }
    std::string_view text(bytes->constData(), size_t(bytes->size()));
    // Each byte of the UTF-8 byte-order mark goes when it stands first.
    for (const char mark : {'\xEF', '\xBB', '\xBF'})
        if (!text.empty() && text.front() == mark)
            text.remove_prefix(1);

    std::vector<std::string> lines = CollectLines(text);
    // Lengths are measured after the tab cut, so long fields behind a tab do not count. One line
    // over the limit refuses the whole file.
    const auto tooLong = std::find_if(lines.begin(), lines.end(),
                                      [](const std::string &line) { return line.size() > splitter::kMaxLine; });
    if (tooLong != lines.end()) {
        view.message = QStringLiteral("Файл не похож на файл выгрузки из ТСД: в нём есть строка длиннее %1 символов")
                           .arg(splitter::kMaxLine);
        return view;
    }
    // An SSCC completed to 20 bytes here meets the first rule and stays whole.
    for (std::string &line : lines)
        NormalisePackage(line);

    view.outcome = TerminalView::Outcome::Filled;
    view.table = StringTable(3, int(lines.size()));
    std::string scratch;
    for (int r = 0; r < int(lines.size()); ++r) {
        // Cutting at the tab or dropping the marker can bare new blanks at the ends. A line left
        // empty keeps its place in the table but gets no number.
        const std::string_view line = Trim(lines[size_t(r)]);
        if (line.empty())
            continue;
        // The group is empty because no rule in this table asks for one.
        const splitter::Cut cut = splitter::SplitLine(TerminalRules(), line, {}, scratch);
        view.table.SetRows(r, {QString::number(r + 1), FromCp1251(cut.code.data(), qsizetype(cut.code.size())),
                               FromCp1251(cut.tail.data(), qsizetype(cut.tail.size()))});
    }
    return view;
}
