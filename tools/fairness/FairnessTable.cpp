/*
 * Sorts finished runs into groups and prints them as a report. PrintTable gathers pointers by
 * train and by train and world, has PrintRow sum up each group, then splits the runs into unfair
 * crashes, other failures and unplayable runs for the lists below the table. The groups point into
 * the caller's vector, which must not change while they are in use.
 */
#include "tools/fairness/FairnessTable.h"

#include <algorithm>
#include <map>
#include <string>

namespace {
// The order here sets the columns of both the heading and the rows. A cause that is not listed
// gets no column.
const char* const kCauses[] = {"hazard", "body", "torn", "backwards"};
constexpr size_t kListed = 40;  // crashes listed in full; the rest are counted

std::string Joined(const std::vector<std::string>& names) {
  std::string s;
  for (const std::string& n : names) s += (s.empty() ? "" : " ") + n;
  return s.empty() ? "-" : s;
}

void PrintRow(const char* label, const std::vector<const RunResult*>& runs, std::FILE* out) {
  std::vector<float> times;
  std::map<std::string, int> causes;
  int reached = 0, unfair = 0;
  for (const RunResult* r : runs) {
    times.push_back(r->time);
    reached += r->survived;
    unfair += r->unfair;
    if (!r->cause.empty()) ++causes[r->cause];
  }
  // 150 of 200 runs give 75.0; an empty group gives 0 instead of a division by zero.
  const double share = runs.empty() ? 0 : 100.0 * reached / static_cast<double>(runs.size());
  // The four calls may run in any order, since each sorts the same vector and returns a copy of
  // one value.
  std::fprintf(out, "%-9s %5zu %5d %6.1f%% %7.1f %7.1f %7.1f %7.1f", label, runs.size(), reached, share,
               Quantile(times, 0), Quantile(times, 0.05f), Quantile(times, 0.25f), Quantile(times, 0.5f));
  // Looking up a cause that did not occur adds it with a count of 0, which is what the column
  // shows.
  for (const char* c : kCauses) std::fprintf(out, " %9d", causes[c]);
  std::fprintf(out, " %7d\n", unfair);
}

void PrintCrashes(const char* title, const std::vector<const RunResult*>& crashes, std::FILE* out) {
  std::fprintf(out, "\n%s: %zu\n", title, crashes.size());
  for (size_t i = 0; i < crashes.size() && i < kListed; ++i) {
    const RunResult& r = *crashes[i];
    std::fprintf(out, "  train %d world %d seed %llu: %s at %.1f s, (%.2f, %.2f), presets %s", r.spec.train,
                 r.spec.world, static_cast<unsigned long long>(r.spec.seed), r.cause.c_str(), r.time, r.x, r.y,
                 Joined(r.presets).c_str());
    if (r.stuckTime >= 0) std::fprintf(out, "; no way past x %.1f since %.1f s", r.stuckX, r.stuckTime);
    // Asks for 120 frames beyond the run's own count, two seconds at 60 a second, so the replay
    // goes past the crash: 1500 frames become 1620.
    std::fprintf(out, "\n    %s\n", r.Command(r.frames + 120).c_str());
  }
  if (crashes.size() > kListed) std::fprintf(out, "  ... and %zu more\n", crashes.size() - kListed);
}
}  // namespace

float Quantile(std::vector<float>& values, float q) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // Rounds down to a value that occurred, without interpolating: for 200 values and q = 0.05, 9.95
  // becomes index 9, the tenth smallest.
  const size_t i = static_cast<size_t>(q * static_cast<float>(values.size() - 1));
  return values[std::min(i, values.size() - 1)];
}

void PrintTable(const std::vector<RunResult>& runs, std::FILE* out) {
  std::fprintf(out, "%-9s %5s %5s %7s %7s %7s %7s %7s", "run", "runs", "end", "share", "min", "5%", "25%", "50%");
  for (const char* c : kCauses) std::fprintf(out, " %9s", c);
  std::fprintf(out, " %7s\n", "unfair");
  // Both maps are ordered by key, so rows come by train, then by world, whatever order the workers
  // delivered the runs in.
  std::map<int, std::vector<const RunResult*>> byTrain;
  std::map<std::pair<int, int>, std::vector<const RunResult*>> byStart;
  for (const RunResult& r : runs) {
    byTrain[r.spec.train].push_back(&r);
    byStart[{r.spec.train, r.spec.world}].push_back(&r);
  }
  for (const auto& [train, all] : byTrain) {
    for (const auto& [start, some] : byStart) {
      if (start.first != train) continue;
      const std::string label = "t" + std::to_string(train) + " w" + std::to_string(start.second);
      PrintRow(label.c_str(), some, out);
    }
    const std::string label = "t" + std::to_string(train) + " all";
    PrintRow(label.c_str(), all, out);
  }
  std::vector<const RunResult*> unfair, weak, broken;
  for (const RunResult& r : runs) {
    // Errors are tested first: a run that could not be played has not survived either and would
    // otherwise be listed as the autopilot's crash.
    if (!r.error.empty()) broken.push_back(&r);
    else if (r.unfair) unfair.push_back(&r);
    else if (!r.survived) weak.push_back(&r);
  }
  PrintCrashes("Unfair spots (no surviving way in view while the train ran as planned)", unfair, out);
  PrintCrashes("Other crashes (the autopilot's weakness)", weak, out);
  for (const RunResult* r : broken)
    std::fprintf(out, "\nrun train %d world %d seed %llu could not be played: %s\n", r->spec.train, r->spec.world,
                 static_cast<unsigned long long>(r->spec.seed), r->error.c_str());
}
