#pragma once
// The fairness check's table: per train and starting world, the runs, how many reached the end,
// the quantiles of the run clock at the end, the crashes by cause; then every unfair spot (a crash
// where the planner found no surviving way while the train ran as planned) and every other crash
// (where the autopilot was the weakness), each with its presets, its place and the command that
// plays it again.

#include <cstdio>
#include <vector>

#include "tools/fairness/FairnessRun.h"

/// The quantile q (0 to 1) of `values`, sorted in place; 0 for none.
float Quantile(std::vector<float>& values, float q);

/// Prints the table of `runs` to `out`.
void PrintTable(const std::vector<RunResult>& runs, std::FILE* out);
