#pragma once
#include <string>
#include <string_view>
#include <vector>

// Cutting a line of a code file into the code proper and its crypto tail. Every reader
// that cuts lines runs this one engine with a rule table of its own: the readers differ
// in the lengths they know, where they look for AIs and whether the tail gets a GS, and
// those differences are data, kept apart per reader.
//
// Lines are bytes in the program's code page, so a position is a byte and a length is a
// byte count, as the files count them. Positions are counted from 1.

namespace splitter {

inline constexpr char kGs = '\x1d';

// No line of a code file comes near this length; a longer one means the file is something else.
inline constexpr size_t kMaxLine = 65536;

// `text` stands at `pos`; with `first`, its first occurrence in the line is there.
struct TextAt {
    int pos = 1;
    std::string_view text;
    bool first = false;
};

// The tail is cut to its first `keep` bytes when every text stands at its place, counted
// in the tail as it is by then (a GS put in front counts).
struct TailCut {
    std::vector<TextAt> when;
    int keep = 0;
};

enum class Code {
    Whole,    // the whole line
    Prefix,   // bytes 1..codeLength
    BeforeGs, // the text before the first GS
    None,     // nothing: the line carries no code this table knows
};

// One rule: when the line fits every condition, it is cut as the rule says. Empty
// conditions hold for every line. Tables are written with the setters below, e.g.
// Rule().Lengths({37}).At(32, "93").CodeTo(31).TailFrom(32).GsBefore({1}).
struct Rule {
    std::vector<int> lengths;             // byte counts the rule applies to
    bool needsGs = false;                 // the line holds a GS
    std::vector<TextAt> markers;          // texts at their places in the line
    std::vector<std::string_view> groups; // product groups the rule applies in
    // Before cutting, every occurrence becomes one GS (an arrow written in UTF-8 for a GS).
    std::string_view replaceWithGs;
    Code code = Code::Whole;
    int codeLength = 0;
    // First byte of the tail; 0: the first GS; -1: no tail.
    int tailFrom = -1;
    // Bytes the tail takes; 0: to the end of the line.
    int tailLength = 0;
    // Places in the tail (1-based, as taken from the line) before which a GS is put.
    std::vector<int> gsBefore;
    // Tried in order, each on the tail as the ones before left it.
    std::vector<TailCut> cuts;

    Rule &Lengths(std::vector<int> n);
    Rule &HoldsGs();
    Rule &At(int pos, std::string_view text);
    Rule &FirstAt(int pos, std::string_view text);
    Rule &InGroups(std::vector<std::string_view> g);
    Rule &ReplaceWithGs(std::string_view text);
    Rule &WholeLine();
    Rule &CodeTo(int length);
    Rule &CodeBeforeGs(); // the tail from that GS on
    Rule &NoCode();
    Rule &TailFrom(int from, int length = 0);
    Rule &GsBefore(std::vector<int> places);
    Rule &CutTail(std::vector<TextAt> when, int keep);
};

// A reader's rules, tried in order; the first that fits cuts the line.
struct RuleTable {
    std::string_view name;
    std::vector<Rule> rules;
};

// The code and the tail of a line. They point into the line or into the caller's scratch
// text, which the next call reuses: copy them before cutting the next line.
struct Cut {
    std::string_view code;
    std::string_view tail;
    int rule = -1; // index of the rule that cut the line; -1 when none fitted (whole line)
};

Cut SplitLine(const RuleTable &table, std::string_view line, std::string_view group, std::string &scratch);

// Blanks and control characters (code 32 and below) off both ends, as TrimControls trims text.
std::string_view Trim(std::string_view text);

// Number of non-overlapping occurrences of a non-empty pattern, scanning from the left.
int CountOccurrences(std::string_view pattern, std::string_view text);

} // namespace splitter
