/*
 * Times two pieces of work in alternation and turns the times into a printed verdict. RunPaired
 * calls both callables, keeps the times and ratio of each complete pair, and sets ok only after
 * the last one; a failed call ends it early with the error filled in. Both goal functions share
 * one routine that looks at ok first, then holds the median ratio against the goal. ShellCommand
 * gives callers the text of a reference command to pass in.
 */
#include "paired_runs.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace {

// Sorts its own copy, so the caller's vector keeps the order of the runs. An even count averages
// the two middle values: 1, 2, 4, 9 gives 3. Empty input gives 0.
double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

double Least(const std::vector<double> &values)
{
    return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

double Most(const std::vector<double> &values)
{
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

bool Report(const std::string &label, const PairedRuns &paired, double goal, const std::string &referenceCommand,
            bool speedup)
{
    if (!paired.ok) {
        std::printf("%s: not measured (%s); goal %s%.2fx: NOT met\n", label.c_str(), paired.error.c_str(),
                    speedup ? ">= " : "<= ", goal);
        std::printf("  reference: %s\n", referenceCommand.c_str());
        return false;
    }
    // Inverted before the median, min and max are taken, so for a speedup goal min is the smallest
    // speedup: stored ratios 0.25 and 0.5 become 4 and 2, min 2. A stored 0 stays 0 rather than
    // becoming a divisor.
    std::vector<double> ratios = paired.ratios;
    if (speedup)
        for (double &r : ratios)
            r = r > 0 ? 1 / r : 0;
    const double median = Median(ratios);
    const bool met = speedup ? median >= goal : median <= goal;
    std::printf("%s: program %.1f ms, reference %.1f ms (medians); median paired ratio %.2fx (min %.2fx, max %.2fx, "
                "%zu pairs), goal %s%.2fx: %s\n",
                label.c_str(), paired.MedianProgram() * 1e3, paired.MedianReference() * 1e3, median, Least(ratios),
                Most(ratios), ratios.size(), speedup ? ">= " : "<= ", goal, met ? "met" : "NOT met");
    std::printf("  machine: %s; reference: %s\n", MachineLoad().c_str(), referenceCommand.c_str());
    std::fflush(stdout);
    return met;
}

} // namespace

double PairedRuns::MedianRatio() const
{
    return Median(ratios);
}
double PairedRuns::MinRatio() const
{
    return Least(ratios);
}
double PairedRuns::MaxRatio() const
{
    return Most(ratios);
}
double PairedRuns::MedianProgram() const
{
    return Median(programSeconds);
}
double PairedRuns::MedianReference() const
{
    return Median(referenceSeconds);
}
double PairedRuns::BestProgram() const
{
    return Least(programSeconds);
}
double PairedRuns::BestReference() const
{
    return Least(referenceSeconds);
}

int PairedRunCount(int runs)
{
    const char *env = std::getenv("KORVANA_BENCH_RUNS");
    const int asked = env ? std::atoi(env) : 0;
    // An unset or non-numeric variable counts as 0, so it can only raise the number: with runs at
    // 7, a variable of 3 gives 7 and one of 20 gives 20.
    return std::max({5, runs, asked});
}

PairedRuns RunPaired(const std::string &name, const BenchSide &programSide, const BenchSide &referenceSide, int runs,
                     int warmup)
{
    PairedRuns paired;
    paired.name = name;
    // Returns a copy of what was gathered: pairs finished before the failure stay in it, and ok
    // stays false.
    auto fail = [&](const char *side) {
        paired.error = std::string(side) + " run failed";
        std::fprintf(stderr, "%s: the %s\n", name.c_str(), paired.error.c_str());
        return paired;
    };
    for (int i = 0; i < warmup; ++i) {
        if (!programSide())
            return fail("program");
        if (!referenceSide())
            return fail("reference");
    }
    const int pairs = PairedRunCount(runs);
    for (int i = 0; i < pairs; ++i) {
        const std::optional<double> program = programSide();
        if (!program)
            return fail("program");
        const std::optional<double> reference = referenceSide();
        if (!reference)
            return fail("reference");
        // Stored only once both sides have succeeded, so the three vectors stay equally long and
        // one index means the same pair in each. 0.3 s against 0.2 s gives 1.5.
        paired.programSeconds.push_back(*program);
        paired.referenceSeconds.push_back(*reference);
        paired.ratios.push_back(*reference > 0 ? *program / *reference : 0);
    }
    paired.ok = true;
    return paired;
}

bool ReportGoal(const std::string &label, const PairedRuns &paired, double goal, const std::string &referenceCommand)
{
    return Report(label, paired, goal, referenceCommand, false);
}

bool ReportSpeedupGoal(const std::string &label, const PairedRuns &paired, double goal,
                       const std::string &referenceCommand)
{
    return Report(label, paired, goal, referenceCommand, true);
}

std::string MachineLoad()
{
    std::ifstream loadavg("/proc/loadavg");
    // Stays as it is when the file cannot be opened, as on a system without /proc.
    std::string load = "?";
    loadavg >> load;
    return "load " + load + " (1 min), " + std::to_string(std::thread::hardware_concurrency()) + " cores";
}

std::string ShellCommand(const std::vector<std::string> &words)
{
    std::string line;
    for (const std::string &word : words) {
        if (!line.empty())
            line += ' ';
        // An empty word is not plain: it is written as '' so that it does not vanish from the
        // command.
        const bool plain = !word.empty()
                           && word.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                     "0123456789-_./=:,+@%")
                                  == std::string::npos;
        if (plain) {
            line += word;
            continue;
        }
        line += '\'';
        for (char c : word)
            line += c == '\'' ? std::string("'\\''") : std::string(1, c);
        line += '\'';
    }
    return line;
}
