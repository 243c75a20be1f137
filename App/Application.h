#pragma once
// Runs the game: sets up the runtime on a back end, plays frames, writes the report.

#include "App/Backend.h"
#include "App/CommandLine.h"

/// Runs the game to the end; returns the process exit code.
int RunApplication(const Options& options, Backend& backend);
