#pragma once
// Drawing as part of the frame: after LateUpdate it records what the cameras see; with a window
// it draws and presents that at once. Headless, nobody looks at most frames, so a frame is
// recorded only when somebody asks for it (a screenshot, the run report, a test) and rasterised
// only for screenshots.

#include <SDL.h>

#include <memory>
#include <string>

#include "Host/Core/Subsystem.h"
#include "Host/Video/DrawList.h"
#include "Host/Video/FrameRecorder.h"
#include "Host/Video/OffscreenSurface.h"
#include "Host/Video/TextCache.h"

namespace host {

class Runtime;
class SpriteAtlas;

class VideoSystem : public Subsystem {
 public:
  /// Draws into a window's renderer, presenting every frame; with null, draws off-screen on
  /// demand. Packs the content's sprites; throws ContentError when a sprite file is bad.
  explicit VideoSystem(Runtime& runtime, SDL_Renderer* window = nullptr);
  ~VideoSystem() override;

  void FrameEnd() override;
  /// A frame that ends in a scene load showed the old scene: headless, that frame is recorded
  /// before the old scene goes, so a screenshot or report of it shows what a window showed, not
  /// the new scene's objects before their first frame.
  void SceneUnloading() override { RecordIfAsked(); }

  /// The window drawn into, or null off-screen: where another runtime's video system draws too.
  SDL_Renderer* window() const { return window_; }
  /// While held, a frame's end draws nothing: whoever holds it shows the frame by Present (a
  /// replay played faster than the display, or standing still while paused).
  void HoldFrames(bool held) { held_ = held; }
  /// Records the scene as it stands now and, with a window, draws and presents it.
  void Present();

  /// Records the frame without drawing it (with a window FrameEnd does this and draws).
  void Record();
  /// The last frame as an RGBA32 surface the caller frees; null with the reason in `error`.
  SDL_Surface* Capture(std::string& error);
  /// Writes the last frame as PNG; false with the reason in `error`.
  bool Screenshot(const std::string& path, std::string& error);

  /// The last frame's draw list, recorded now if it was not yet.
  const DrawList& lastFrame();
  /// Counts of the last frame, recorded now if it was not yet.
  const FrameRecorder& recorder();
  /// The packed sprites.
  const SpriteAtlas& atlas() const { return atlas_; }

 private:
  SDL_Texture* AtlasTexture(SDL_Renderer* r);
  void Submit(SDL_Renderer* r);
  void SubmitList(SDL_Renderer* r);
  void RecordIfAsked();

  Runtime& runtime_;
  const SpriteAtlas& atlas_;
  SDL_Renderer* window_;
  std::unique_ptr<OffscreenSurface> offscreen_;
  SDL_Renderer* atlasOwner_ = nullptr;
  SDL_Texture* atlasTexture_ = nullptr;
  DrawList list_;
  TextCache text_;
  FrameRecorder recorder_;
  bool unrecorded_ = false;
  bool presented_ = false;  // the window has shown a frame
  bool held_ = false;  // a headless frame ended and its draw list was not built yet
};

}  // namespace host
