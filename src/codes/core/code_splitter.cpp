/*
 * Cuts a line into a code and a tail by the first rule in a table that fits it, so the order of
 * the rules decides when several would fit. The Rule methods fill in one rule and return it, which
 * lets calls be chained. SplitLine then tests the line, rewrites it if the rule says so, takes the
 * code, takes the tail, inserts separators and shortens the tail, in that order. It works on views
 * into the line or the caller's scratch text, which the next rule that builds text clears.
 */
#include "codes/core/code_splitter.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace splitter {

namespace {

bool Holds(std::string_view text, const TextAt &at)
{
    if (at.pos < 1 || at.text.empty())
        return false;
    const size_t from = size_t(at.pos - 1);
    // The text must not occur any earlier: in "0101", "01" at position 3 holds as a plain marker
    // but fails here, being found at position 1.
    if (at.first)
        return text.find(at.text) == from;
    // The length test guards compare, which throws when its start lies past the end.
    return from + at.text.size() <= text.size() && text.compare(from, at.text.size(), at.text) == 0;
}

// An empty list sets no condition. Length and GS are tested on the line as it came, so a GS that
// ReplaceWithGs would produce does not count.
bool Fits(const Rule &rule, std::string_view line, std::string_view group)
{
    if (!rule.lengths.empty()
        && std::find(rule.lengths.begin(), rule.lengths.end(), int(line.size())) == rule.lengths.end())
        return false;
    if (rule.needsGs && line.find(kGs) == std::string_view::npos)
        return false;
    for (const TextAt &marker : rule.markers)
        if (!Holds(line, marker))
            return false;
    if (!rule.groups.empty() && std::find(rule.groups.begin(), rule.groups.end(), group) == rule.groups.end())
        return false;
    return true;
}

// Bytes from..from+length-1 (1-based; length 0: to the end), empty past the end.
std::string_view Part(std::string_view text, size_t from, size_t length)
{
    if (from < 1 || from > text.size())
        return {};
    return text.substr(from - 1, length ? length : std::string_view::npos);
}

} // namespace

Rule &Rule::Lengths(std::vector<int> n)
{
    lengths = std::move(n);
    return *this;
}

Rule &Rule::HoldsGs()
{
    needsGs = true;
    return *this;
}

// The text is kept as a view and has to outlive the rule.
Rule &Rule::At(int pos, std::string_view text)
{
    markers.push_back({pos, text, false});
    return *this;
}

Rule &Rule::FirstAt(int pos, std::string_view text)
{
    markers.push_back({pos, text, true});
    return *this;
}

Rule &Rule::InGroups(std::vector<std::string_view> g)
{
    groups = std::move(g);
    return *this;
}

Rule &Rule::ReplaceWithGs(std::string_view text)
{
    replaceWithGs = text;
    return *this;
}

Rule &Rule::WholeLine()
{
    code = Code::Whole;
    return *this;
}

Rule &Rule::CodeTo(int length)
{
    code = Code::Prefix;
    codeLength = length;
    return *this;
}

// Also makes the tail start at the GS, so a TailFrom meant to override that has to be called after
// this one.
Rule &Rule::CodeBeforeGs()
{
    code = Code::BeforeGs;
    tailFrom = 0;
    return *this;
}

Rule &Rule::NoCode()
{
    code = Code::None;
    return *this;
}

Rule &Rule::TailFrom(int from, int length)
{
    tailFrom = from;
    tailLength = length;
    return *this;
}

Rule &Rule::GsBefore(std::vector<int> places)
{
    gsBefore = std::move(places);
    return *this;
}

Rule &Rule::CutTail(std::vector<TextAt> when, int keep)
{
    cuts.push_back({std::move(when), keep});
    return *this;
}

Cut SplitLine(const RuleTable &table, std::string_view line, std::string_view group, std::string &scratch)
{
    for (size_t index = 0; index < table.rules.size(); ++index) {
        const Rule &rule = table.rules[index];
        if (!Fits(rule, line, group))
            continue;

        // The scratch text holds the rewritten line and the built tail one after the other;
        // room for both is taken first, so views into it stay valid.
        std::string_view work = line;
        const bool builds = !rule.replaceWithGs.empty() || !rule.gsBefore.empty();
        if (builds) {
            scratch.clear();
            // The rewritten line and the tail are each at most as long as the line, and each place
            // adds one GS. Growing the buffer midway would break the tail view while it is being
            // copied from.
            scratch.reserve(2 * line.size() + rule.gsBefore.size() + 1);
        }
        if (!rule.replaceWithGs.empty()) {
            for (size_t at = 0; at < line.size();) {
                if (line.compare(at, rule.replaceWithGs.size(), rule.replaceWithGs) == 0) {
                    scratch += kGs;
                    at += rule.replaceWithGs.size();
                } else {
                    scratch += line[at++];
                }
            }
            work = std::string_view(scratch);
        }

        Cut cut;
        cut.rule = int(index);
        const size_t gs = work.find(kGs);
        switch (rule.code) {
        case Code::Whole: cut.code = work; break;
        case Code::Prefix: cut.code = work.substr(0, size_t(rule.codeLength)); break;
        // Without a GS, gs is npos and the code is the whole line.
        case Code::BeforeGs: cut.code = work.substr(0, gs); break;
        case Code::None: break;
        }

        std::string_view tail;
        // Zero starts the tail at the GS itself, a positive number at that 1-based byte, and a
        // negative one leaves it empty.
        if (rule.tailFrom == 0)
            tail = gs == std::string_view::npos ? std::string_view() : work.substr(gs);
        else if (rule.tailFrom > 0)
            tail = Part(work, size_t(rule.tailFrom), size_t(rule.tailLength));
        if (!rule.gsBefore.empty() && !tail.empty()) {
            const size_t start = scratch.size();
            size_t taken = 0;
            for (const int place : rule.gsBefore) {
                // Places count from 1 in the tail before any insertion: "ABCDEF" with places 1 and
                // 4 becomes GS ABC GS DEF. A place past the end puts its GS last, and one lower
                // than its predecessor is skipped.
                const size_t upTo = std::min(size_t(std::max(place, 1) - 1), tail.size());
                if (upTo < taken)
                    continue;
                scratch.append(tail.substr(taken, upTo - taken));
                scratch += kGs;
                taken = upTo;
            }
            scratch.append(tail.substr(taken));
            tail = std::string_view(scratch).substr(start);
        }
        // Marker positions count the GS inserted above. Each cut is tested on what the earlier
        // ones left, and one without conditions applies to every tail.
        for (const TailCut &tailCut : rule.cuts) {
            if (std::all_of(tailCut.when.begin(), tailCut.when.end(),
                            [tail](const TextAt &at) { return Holds(tail, at); }))
                tail = tail.substr(0, size_t(tailCut.keep));
        }
        cut.tail = tail;
        return cut;
    }
    // No rule fits: the line comes back uncut, with -1 for the rule.
    return Cut{line, {}, -1};
}

std::string_view Trim(std::string_view text)
{
    size_t first = 0;
    size_t last = text.size();
    // GS is byte 29, so it is trimmed at the ends as well. The cast keeps Cyrillic cp1251 bytes,
    // negative in a signed char, from passing as small values.
    while (first < last && uint8_t(text[first]) <= 32)
        ++first;
    while (last > first && uint8_t(text[last - 1]) <= 32)
        --last;
    return text.substr(first, last - first);
}

int CountOccurrences(std::string_view pattern, std::string_view text)
{
    // An empty pattern would match at 0 without shortening the text, and the loop would not end.
    if (pattern.empty())
        return 0;
    // Once the pattern is missing, the rest of the text is only shortened: nothing more counts.
    int count = 0;
    for (size_t at = text.find(pattern); at != std::string_view::npos; at = text.find(pattern)) {
        ++count;
        // Matches do not overlap: "aa" counts twice in "aaaa" and once in "aaa".
        text.remove_prefix(at + pattern.size());
    }
    return count;
}

} // namespace splitter
