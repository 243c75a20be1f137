#pragma once
// How the game sets up its runtime for a command line: shared by the game and by the tools that
// play it headless, so a run of a tool is the run the game would play with the same options.

#include <string>

#include "App/Backend.h"
#include "App/CommandLine.h"
#include "Host/Core/Runtime.h"

/// The runtime's setup for `options` in the content folder `content` on `backend`: the screen,
/// the recorded scene, the seed and the start-up choices (no data folder: the game finds its own);
/// false with the reason.
bool GameRuntimeDef(const Options& options, const std::string& content, Backend& backend, host::RuntimeDef& def,
                    std::string& error);
/// Adds the game's sound and the back end's drawing and input to `rt`; false with the reason.
bool AttachGameSystems(host::Runtime& rt, const Options& options, Backend& backend, std::string& error);
