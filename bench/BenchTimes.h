// The times the goals are judged by: the median of a benchmark's repetitions when it has several,
// else its one run's (the mean, deviation and variation lines are passed over).
#pragma once

#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct BenchTimes {
    struct Times {
        double real = 0;
        double cpu = 0;
        // The least and the most wall and CPU time of the repetitions; 0 when there were none.
        double minReal = 0;
        double maxReal = 0;
        double minCpu = 0;
        double maxCpu = 0;
    };
    void take(const benchmark::BenchmarkReporter::Run& run)
    {
        Times& times = byName[run.run_name.function_name];
        if (run.run_type == benchmark::BenchmarkReporter::Run::RT_Aggregate) {
            if (run.aggregate_name == "min") {
                times.minReal = run.GetAdjustedRealTime();
                times.minCpu = run.GetAdjustedCPUTime();
            } else if (run.aggregate_name == "max") {
                times.maxReal = run.GetAdjustedRealTime();
                times.maxCpu = run.GetAdjustedCPUTime();
            }
            if (run.aggregate_name != "median") {
                return;
            }
        }
        times.real = run.GetAdjustedRealTime();
        times.cpu = run.GetAdjustedCPUTime();
    }
    // The first's time over the second's, wall and CPU; 0 when either is missing.
    Times ratio(const std::string& first, const std::string& second) const
    {
        const auto a = byName.find(first);
        const auto b = byName.find(second);
        if (a == byName.end() || b == byName.end() || b->second.real <= 0 || b->second.cpu <= 0) {
            return {};
        }
        return {a->second.real / b->second.real, a->second.cpu / b->second.cpu};
    }
    std::map<std::string, Times> byName;
};

// One benchmark's line beside its goal: the wall and the CPU time's min, median and max, in the
// benchmark's own unit.
inline void PrintGoalLine(const BenchTimes& times, const std::string& name, const char* what,
                          const char* goal) {
    const auto found = times.byName.find(name);
    if (found == times.byName.end()) {
        std::printf("  %-40s not run\n", what);
        return;
    }
    const BenchTimes::Times& t = found->second;
    std::printf("  %-40s wall %8.1f / %8.1f / %8.1f, cpu %8.1f / %8.1f / %8.1f  (goal %s)\n", what,
                t.minReal, t.real, t.maxReal, t.minCpu, t.cpu, t.maxCpu, goal);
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
