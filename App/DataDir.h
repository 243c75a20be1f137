#pragma once
// Where the game keeps the player's progress.

#include <string>

/// The data folder: `override` when given, else $XDG_DATA_HOME/bogie-drift, else
/// ~/.local/share/bogie-drift. Created when missing; empty with a reason in `error` on failure.
std::string ResolveDataDir(const std::string& override, std::string& error);
