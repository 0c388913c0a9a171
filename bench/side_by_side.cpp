#include "side_by_side.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// Enough repetitions for a stable median on a busy machine; each stays
// short, so a whole table takes a minute or two.
constexpr const char* kDefaultFlags[] = {
    "--benchmark_repetitions=15",
    "--benchmark_enable_random_interleaving=true",
    "--benchmark_report_aggregates_only=true",
    "--benchmark_min_time=0.05",
};
constexpr double kNanosecondsPerSecond = 1e9;

struct Medians {
  // The registration index of our side, which orders the table.
  std::int64_t family = -1;
  double ours = -1;
  double theirs = -1;
};

// Google Benchmark's console output, and the medians kept for the table.
class SideBySideReporter : public benchmark::ConsoleReporter {
 public:
  SideBySideReporter(std::string_view ours, std::string_view theirs)
      : ours_(ours), theirs_(theirs) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) Keep(run);
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    PrintTable();
  }

 private:
  // The median of a repeated benchmark, or the one run of an unrepeated one.
  void Keep(const Run& run) {
    if (run.error_occurred) return;
    const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
    const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
    if (!median && !single) return;
    const std::string name = run.run_name.function_name;
    const auto slash = name.find('/');
    if (slash == std::string::npos) return;
    const std::string function = name.substr(0, slash);
    const std::string caseName = name.substr(slash + 1);
    const double nanoseconds = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(
                                                               run.time_unit) *
                               kNanosecondsPerSecond;
    if (function == ours_) {
      medians_[caseName].ours = nanoseconds;
      medians_[caseName].family = run.family_index;
    }
    if (function == theirs_) medians_[caseName].theirs = nanoseconds;
  }

  // Interleaving reports the cases in random order; the table keeps the
  // order in which they were registered.
  void PrintTable() const {
    std::vector<std::pair<std::int64_t, std::string>> order;
    for (const auto& [caseName, m] : medians_) {
      if (m.ours >= 0 && m.theirs >= 0) order.emplace_back(m.family, caseName);
    }
    std::sort(order.begin(), order.end());
    std::printf("\n| case | %s | %s | ratio |\n|---|---|---|---|\n", ours_.c_str(),
                theirs_.c_str());
    for (const auto& entry : order) {
      const Medians& m = medians_.at(entry.second);
      std::printf("| %s | %.1f ns | %.1f ns | %.2f |\n", entry.second.c_str(), m.ours, m.theirs,
                  m.ours / m.theirs);
    }
    std::fflush(stdout);
  }

  std::string ours_;
  std::string theirs_;
  std::map<std::string, Medians> medians_;
};

}  // namespace

int RunSideBySide(int argc, char** argv, std::string_view ours, std::string_view theirs) {
  // The defaults go first so that the same flags on the command line win.
  std::vector<char*> arguments{argv[0]};
  for (const char* flag : kDefaultFlags) arguments.push_back(const_cast<char*>(flag));
  for (int i = 1; i < argc; ++i) arguments.push_back(argv[i]);
  int count = static_cast<int>(arguments.size());
  arguments.push_back(nullptr);

  benchmark::Initialize(&count, arguments.data());
  if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;
  SideBySideReporter reporter(ours, theirs);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
