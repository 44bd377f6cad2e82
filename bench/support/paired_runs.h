#pragma once
// How every benchmark holds the program against a reference doing the same work: the two
// sides run alternately (A B A B ...) after a warm-up of each, the ratio is taken pair by
// pair, and only the median of those ratios decides whether a goal is met. A machine busy
// with other work slows both sides of a pair alike, so the pair's ratio moves little even
// when each side's time moves a lot.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

// One side of a comparison: one run of the work, its wall time in seconds, or nothing when
// the run failed.
using BenchSide = std::function<std::optional<double>()>;

struct PairedRuns {
    std::string name;
    std::vector<double> programSeconds;   // one per pair, in the order run
    std::vector<double> referenceSeconds; // the same
    std::vector<double> ratios;           // program / reference, pair by pair
    bool ok = false;                      // every run of both sides succeeded
    std::string error;

    double MedianRatio() const;
    double MinRatio() const;
    double MaxRatio() const;
    double MedianProgram() const;
    double MedianReference() const;
    double BestProgram() const;
    double BestReference() const;
};

// The number of pairs: KORVANA_BENCH_RUNS when set and larger, never below five.
int PairedRunCount(int runs = 5);

// Runs `warmup` of each side, then `runs` pairs (PairedRunCount(runs)) alternately, program
// first. Stops at the first failed run and says so on stderr.
PairedRuns RunPaired(const std::string &name, const BenchSide &programSide, const BenchSide &referenceSide,
                     int runs = 5, int warmup = 1);

// The goal line: "<label>: program <median> ms, reference <median> ms; median ratio <r>
// (min, max, n pairs), goal <= <goal>x: met|NOT met", then the machine (1-minute load, cores)
// and the reference command as run. Returns whether the goal is met (false when the runs failed).
bool ReportGoal(const std::string &label, const PairedRuns &paired, double goal, const std::string &referenceCommand);

// The same for goals of "at least <goal>x less time": the ratio printed and held is
// reference / program, pair by pair.
bool ReportSpeedupGoal(const std::string &label, const PairedRuns &paired, double goal,
                       const std::string &referenceCommand);

// The 1-minute load average (/proc/loadavg) and the number of cores, as one phrase.
std::string MachineLoad();

// A shell-like rendering of a command line, quoting words that need it, so that a reader
// can paste it.
std::string ShellCommand(const std::vector<std::string> &words);

// The wall time of one call of `work`, in seconds; nothing when `work` returns false.
template <class Work>
std::optional<double> TimedRun(Work &&work)
{
    const auto start = std::chrono::steady_clock::now();
    if constexpr (std::is_same_v<decltype(work()), bool>) {
        if (!work())
            return std::nullopt;
    } else {
        work();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
