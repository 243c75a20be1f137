#include "App/Application.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "App/DataDir.h"
#include "App/FrameLoop.h"
#include "App/GameSetup.h"
#include "App/OutputPath.h"
#include "App/Registration.h"
#include "App/VerifyLimits.h"
#include "Host/Audio/RenderToWav.h"
#include "Host/Core/ContentError.h"
#include "Host/Core/InputScript.h"
#include "Host/Core/Quoted.h"
#include "Host/Core/ReplayPlayback.h"
#include "Host/Core/Runtime.h"
#include "Host/Replay/ReplayWatch.h"
#include "Host/Video/SpriteAtlas.h"
#include "Scripts/RecordedChoices.h"
#include "Scripts/SceneIndex.h"

namespace {

// Returns an index into sceneNames(), or -1 with the reason in error. Text of one to three digits
// is tried as an index first and then as a name, so "12" in a game of five scenes is still looked
// up by name.
int FirstScene(const host::Runtime& rt, const std::string& scene, std::string& error) {
  if (scene.empty()) return 0;
  const auto& names = rt.sceneNames();
  // At most three digits reach stoi, so it cannot overflow or throw; "0012" is tried as a name
  // only.
  if (scene.find_first_not_of("0123456789") == std::string::npos && scene.size() < 4) {
    const int index = std::stoi(scene);
    if (index < static_cast<int>(names.size())) return index;
  }
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == scene) return static_cast<int>(i);
  error = "--scene: there is no scene " + host::Quoted(scene) + " (there are " + std::to_string(names.size()) + ")";
  return -1;
}

bool WriteReport(host::Runtime& rt, const std::string& where) {
  const std::string text = rt.Report().dump(2) + "\n";
  if (where == "-") {
    std::fwrite(text.data(), 1, text.size(), stdout);
    return std::fflush(stdout) == 0;
  }
  std::ofstream out(where);
  out << text;
  return static_cast<bool>(out);
}

// Exit codes of --verify: 0 the same end, 1 another end, 2 no replay this build can play, 3 out of
// time (kVerifyOutOfTime; out of memory, 4, is caught where the process ends).
int VerifyReplay(host::Runtime& rt, const host::Replay& replay, const Options& options,
                 std::chrono::steady_clock::time_point started) {
  const std::string& file = options.replay;
  // Every frame ends, so a look at the clock between frames keeps the whole check to its time.
  const auto deadline = started + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                      std::chrono::duration<double>(options.verifyTimeLimit));
  bool outOfTime = false;
  const std::optional<host::ReplayResult> replayed = host::PlayReplay(rt, replay, [&] {
    outOfTime = options.verifyTimeLimit > 0 && std::chrono::steady_clock::now() >= deadline;
    return !outOfTime;
  });
  if (outOfTime) {
    std::fprintf(stderr, "bogie-drift: %s\n", OutOfTimeMessage(file, options.verifyTimeLimit).c_str());
    return kVerifyOutOfTime;
  }
  const std::string recorded = host::DescribeResult(replay.result);
  if (replayed && host::SameResult(*replayed, replay.result)) {
    std::printf("%s: verified: %s\n", host::ShownPath(file).c_str(), recorded.c_str());
    return 0;
  }
  std::printf("%s: the run ends otherwise\n  recorded: %s\n  replayed: %s\n", host::ShownPath(file).c_str(), recorded.c_str(),
              replayed ? host::DescribeResult(*replayed).c_str() : "no end");
  return 1;
}

}  // namespace

int RunApplication(const Options& options, Backend& backend) {
  const auto started = std::chrono::steady_clock::now();
  RegisterAllComponents();
  std::string error;
  // Capped before the file is read: a replay from a stranger is what could ask for too much.
  if (options.verifyMemoryLimit > 0 && !CapMemory(options.verifyMemoryLimit, options.replay, error)) {
    std::fprintf(stderr, "bogie-drift: --verify-memory-limit: %s\n", error.c_str());
    return 1;
  }
  // What the run writes at its end is checked at its start, so a long run is not lost to a bad path.
  const std::pair<const char*, const std::string*> outputs[] = {{"--report", &options.report},
                                                                {"--screenshot", &options.screenshot},
                                                                {"--capture-audio", &options.captureAudio},
                                                                {"--render-audio", &options.renderAudioFile}};
  for (const auto& [option, path] : outputs) {
    if (!path->empty() && !CanWriteOutput(*path, error)) {
      std::fprintf(stderr, "bogie-drift: %s: %s\n", option, error.c_str());
      return 2;
    }
  }
  // Another content folder tries damaged or new content without a rebuild.
  const std::string content = options.contentDir.empty() ? std::string(BOGIE_CONTENT_DIR) : options.contentDir;
  if (std::error_code ec; !std::filesystem::is_directory(content, ec)) {
    std::fprintf(stderr, "bogie-drift: --content: %s is not a folder\n", host::Quoted(content).c_str());
    return 2;
  }
  if (!options.renderAudioName.empty()) {
    try {
      host::RenderToWav(content + "/Audio", options.renderAudioName, options.renderAudioFile);
      return 0;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "bogie-drift: %s\n", e.what());
      return 1;
    }
  }
  host::RuntimeDef def;
  def.contentDir = content;
  // A replay this build cannot play is refused before a window opens.
  host::Replay replay;
  if (!options.replay.empty()) {
    try {
      replay = host::LoadReplay(options.replay);
    } catch (const host::ContentError& e) {
      std::fprintf(stderr, "bogie-drift: %s\n", e.what());
      return 2;
    }
    if (const std::string why = host::ReplayVersionMismatch(replay.header, def.contentDir); !why.empty()) {
      std::fprintf(stderr, "bogie-drift: %s: %s\n", host::ShownPath(options.replay).c_str(), why.c_str());
      return 2;
    }
    // This build records runs of its run scene only.
    if (replay.header.sceneIndex != SceneIndex::game) {
      std::fprintf(stderr, "bogie-drift: %s: the scene %d is not the run's scene %d\n", host::ShownPath(options.replay).c_str(),
                   replay.header.sceneIndex, SceneIndex::game);
      return 2;
    }
    if (const std::string why = RecordedChoicesProblem(replay.header.launch); !why.empty()) {
      std::fprintf(stderr, "bogie-drift: %s: %s\n", host::ShownPath(options.replay).c_str(), host::Printable(why).c_str());
      return 2;
    }
  }
  // The sprites are packed while the window opens; whichever way this returns, not under them.
  host::SpriteAtlas::BuildAhead(content);
  struct AtlasAhead {
    ~AtlasAhead() { host::SpriteAtlas::AwaitAhead(); }
  } awaitAtlas;
  if (!GameRuntimeDef(options, content, backend, def, error) ||
      (def.dataDir = ResolveDataDir(options.dataDir, error)).empty()) {
    std::fprintf(stderr, "bogie-drift: %s\n", error.c_str());
    return 1;
  }

  if (!options.replay.empty()) {
    // Watching or checking a run never touches the player's data.
    def.dataDir.clear();
    if (options.verify) {
      const host::RuntimeDef replayed = host::ReplayRuntimeDef(replay.header, def.contentDir);
      def.seed = replayed.seed;
      def.launch = replayed.launch;
      def.recordScene = replayed.recordScene;
      def.screen = replayed.screen;
    }
  }

  host::InputScript script;
  try {
    if (!options.inputScript.empty()) script = host::InputScript::Load(options.inputScript);
  } catch (const host::ContentError& e) {
    std::fprintf(stderr, "bogie-drift: %s\n", e.what());
    return 2;
  }
  // What the frames use lives on the heap: in a browser they run after this function returned.
  struct Run {
    std::unique_ptr<host::Runtime> runtime;
    host::InputScript script;
    std::vector<host::InputEvent> events;
    int64_t frame = 0;
    bool failed = false;
    std::chrono::steady_clock::time_point started;
  };
  auto run = std::make_shared<Run>();
  run->script = std::move(script);
  run->started = started;
  try {
    run->runtime = std::make_unique<host::Runtime>(def);
    host::Runtime& rt = *run->runtime;
    const int first = FirstScene(rt, options.scene, error);
    if (first < 0) {
      std::fprintf(stderr, "bogie-drift: %s\n", error.c_str());
      return 2;
    }
    if (!AttachGameSystems(rt, options, backend, error)) {
      std::fprintf(stderr, "bogie-drift: %s\n", error.c_str());
      return 1;
    }
    if (options.verify) return VerifyReplay(rt, replay, options, started);
    if (!options.replay.empty()) {
      // Watched from the command line, the game has nothing else to show: leaving the replay quits.
      host::Runtime* watching = &rt;
      if (!host::WatchReplay(rt, options.replay, [watching](host::WatchEnd) { watching->Quit(); }, error)) {
        std::fprintf(stderr, "bogie-drift: %s\n", error.c_str());
        return 2;
      }
    } else {
      rt.LoadSceneNow(first);
    }
  } catch (const host::ContentError& e) {
    std::fprintf(stderr, "bogie-drift: %s\n", e.what());
    return 1;
  }
  const auto frame = [run, &options, &backend] {
    host::Runtime& rt = *run->runtime;
    if ((options.frames >= 0 && run->frame >= options.frames) || rt.quitRequested()) return false;
    try {
      run->events.clear();
      run->script.EventsOf(run->frame, run->events);
      for (const host::InputEvent& e : run->events) rt.QueueEvent(e);
      rt.Frame(backend.BeginFrame(rt));
      // How long a player waits for the first picture, for the start-up benchmark; kept out of
      // the report, which repeats exactly from run to run.
      if (run->frame == 0 && options.startupTime) {
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - run->started).count();
        std::printf("first frame %.6f s after the start\n", seconds);
        std::fflush(stdout);
      }
    } catch (const host::ContentError& e) {
      std::fprintf(stderr, "bogie-drift: %s\n", e.what());
      run->failed = true;
      return false;
    }
    ++run->frame;
    return true;
  };
  const auto finish = [run, &options, &backend] {
    if (run->failed) return 1;
    host::Runtime& rt = *run->runtime;
    std::string why;
    rt.NotifyQuit();
    int code = 0;
    if (!options.screenshot.empty() && !backend.Screenshot(rt, options.screenshot, why)) {
      std::fprintf(stderr, "bogie-drift: --screenshot: %s\n", why.c_str());
      code = 1;
    }
    if (!options.report.empty() && !WriteReport(rt.shown(), options.report)) {
      std::fprintf(stderr, "bogie-drift: cannot write the report to %s\n", host::Quoted(options.report).c_str());
      code = 1;
    }
    return code;
  };
  return RunFrames(frame, finish);
}
