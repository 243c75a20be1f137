#pragma once
// Files the game writes at the end of a run (the report, the screenshot, a rendered sound) are
// checked before it, so a run of minutes is not lost to a path that was never writable.

#include <string>

/// True when `path` can be created or replaced: its folder exists and takes files, and no folder
/// stands at the path itself. "-" (standard output) always can. Otherwise says why in `error`.
bool CanWriteOutput(const std::string& path, std::string& error);
