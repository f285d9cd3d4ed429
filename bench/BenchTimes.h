// The times the goals are judged by: the median of a benchmark's repetitions when it has several,
// else its one run's (the mean, deviation and variation lines are passed over). A benchmark that
// measures its own CPU time (a step run in a process of its own, or timed by hand) hands it over
// in its "cpu_ms" counter, which is then taken in place of the CPU time the library measured.
#pragma once

#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The min and max statistics the figures are reported with beside the median.
inline double BenchMin(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}
inline double BenchMax(const std::vector<double>& v) {
    return *std::max_element(v.begin(), v.end());
}

struct BenchTimes {
    struct Times {
        double real = 0;
        double cpu = 0;
        // The least and the most wall and CPU time of the repetitions; 0 when there were none.
        double minReal = 0;
        double maxReal = 0;
        double minCpu = 0;
        double maxCpu = 0;
        // The median run's statements and added memory, when the benchmark counts them.
        std::optional<double> statements;
        std::optional<double> memoryMb;
    };
    void take(const benchmark::BenchmarkReporter::Run& run)
    {
        Times& times = byName[run.run_name.function_name];
        if (run.run_type == benchmark::BenchmarkReporter::Run::RT_Aggregate) {
            if (run.aggregate_name == "min") {
                times.minReal = run.GetAdjustedRealTime();
                times.minCpu = cpuOf(run);
            } else if (run.aggregate_name == "max") {
                times.maxReal = run.GetAdjustedRealTime();
                times.maxCpu = cpuOf(run);
            }
            if (run.aggregate_name != "median") {
                return;
            }
        }
        times.real = run.GetAdjustedRealTime();
        times.cpu = cpuOf(run);
        times.statements = counter(run, "statements");
        times.memoryMb = counter(run, "memory_MB");
    }
    // The first's time over the second's, wall and CPU; 0 when either is missing.
    Times ratio(const std::string& first, const std::string& second) const
    {
        const auto a = byName.find(first);
        const auto b = byName.find(second);
        if (a == byName.end() || b == byName.end() || b->second.real <= 0 || b->second.cpu <= 0) {
            return {};
        }
        Times times;
        times.real = a->second.real / b->second.real;
        times.cpu = a->second.cpu / b->second.cpu;
        return times;
    }
    std::map<std::string, Times> byName;

private:
    static std::optional<double> counter(const benchmark::BenchmarkReporter::Run& run,
                                         const char* name)
    {
        const auto found = run.counters.find(name);
        return found == run.counters.end() ? std::nullopt
                                           : std::optional<double>(double(found->second));
    }
    static double cpuOf(const benchmark::BenchmarkReporter::Run& run)
    {
        return counter(run, "cpu_ms").value_or(run.GetAdjustedCPUTime());
    }
};

// One benchmark's line beside its goal: the wall and the CPU time's min, median and max, in the
// benchmark's own unit, with its statements and added memory when it counts them.
inline void PrintGoalLine(const BenchTimes& times, const std::string& name, const char* what,
                          const char* goal) {
    const auto found = times.byName.find(name);
    if (found == times.byName.end()) {
        std::printf("  %-46s not run\n", what);
        return;
    }
    const BenchTimes::Times& t = found->second;
    std::printf("  %-46s wall %8.1f / %8.1f / %8.1f, cpu %8.1f / %8.1f / %8.1f  (goal %s)", what,
                t.minReal, t.real, t.maxReal, t.minCpu, t.cpu, t.maxCpu, goal);
    if (t.statements) {
        std::printf("  %.0f statements", *t.statements);
    }
    if (t.memoryMb) {
        std::printf(", %+.1f MB", *t.memoryMb);
    }
    std::printf("\n");
}

// The console report, then the goals printed beside the figures once every benchmark has run.
class GoalReporter : public benchmark::ConsoleReporter {
public:
    explicit GoalReporter(std::function<void(const BenchTimes&)> printGoals) : m_printGoals(std::move(printGoals)) {}
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            m_times.take(run);
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        m_printGoals(m_times);
    }

private:
    std::function<void(const BenchTimes&)> m_printGoals;
    BenchTimes m_times;
};
