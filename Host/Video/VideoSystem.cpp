#include "Host/Video/VideoSystem.h"

#include <SDL_image.h>

#include <algorithm>
#include <vector>

#include "Host/Core/FreedMemory.h"
#include "Host/Core/Runtime.h"
#include "Host/Video/RenderRegistry.h"
#include "Host/Video/SpriteAtlas.h"

namespace host {

VideoSystem::VideoSystem(Runtime& runtime, SDL_Renderer* window)
    : runtime_(runtime), atlas_(SpriteAtlas::ForContent(runtime.contentDir())), window_(window) {
  // Made now rather than when the first renderer enables inside a frame's subsystem loop.
  RenderRegistry::Of(runtime);
  runtime.AddReportSection([this](nlohmann::json& report) {
    RecordIfAsked();
    report["video"] = {{"drawn", recorder_.drawn()},
                       {"culled", recorder_.culled()},
                       {"geometryCalls", list_.geometryCalls()}};
  });
}

VideoSystem::~VideoSystem() {
  // Members are destroyed after this body, so textures made on the offscreen renderer go before
  // that renderer does.
  text_.DropTextures();
  if (atlasTexture_) SDL_DestroyTexture(atlasTexture_);
}

void VideoSystem::Record() {
  DrawContext ctx{list_, text_, atlas_};
  recorder_.Record(RenderRegistry::Of(runtime_), runtime_.screen(), ctx);
  // Ageing the texts after recording keeps the ones just recorded, so the text numbers in the list
  // stay good until the next Record.
  text_.EndFrame();
  unrecorded_ = false;
}

// What gets recorded is the runtime's state at the moment of asking; later requests reuse that
// list until another frame is marked.
void VideoSystem::RecordIfAsked() {
  if (unrecorded_) Record();
}

const DrawList& VideoSystem::lastFrame() {
  RecordIfAsked();
  return list_;
}

const FrameRecorder& VideoSystem::recorder() {
  RecordIfAsked();
  return recorder_;
}

void VideoSystem::FrameEnd() {
  if (!window_ || held_) {
    unrecorded_ = true;
    return;
  }
  Present();
}

// Does not look at `held_`, so a direct call shows a frame even while FrameEnd holds them back. It
// records afresh each time, whether or not a frame was marked.
void VideoSystem::Present() {
  if (!window_) {
    unrecorded_ = true;
    return;
  }
  Record();
  Submit(window_);
  if (!presented_) {
    // Loading and the driver's first shaders leave memory freed; handed back before the first
    // present maps the window's image, it does not stand beside that image at start-up's peak.
    SDL_RenderFlush(window_);
    ReturnFreedMemory();
    presented_ = true;
  }
  SDL_RenderPresent(window_);
}

SDL_Texture* VideoSystem::AtlasTexture(SDL_Renderer* r) {
  // A failed creation leaves the texture null, so the next call tries again even for the same
  // renderer.
  if (atlasOwner_ == r && atlasTexture_) return atlasTexture_;
  if (atlasTexture_) SDL_DestroyTexture(atlasTexture_);
  // Text textures have no owner of their own on record and must leave together with the atlas
  // texture, since SDL textures work only with the renderer that made them.
  text_.DropTextures();
  atlasOwner_ = r;
  atlasTexture_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, atlas_.width(), atlas_.height());
  if (atlasTexture_) {
    // A band at a time, so the atlas image never stands whole in memory beside the renderer's copy.
    constexpr int kBandRows = 64;
    std::vector<uint32_t> band(static_cast<size_t>(atlas_.width()) * kBandRows);
    for (int y = 0; y < atlas_.height(); y += kBandRows) {
      // The last band may be shorter: an atlas 100 high is sent as 64 rows and then 36.
      const int rows = std::min(kBandRows, atlas_.height() - y);
      atlas_.CopyRows(y, rows, band.data());
      const SDL_Rect area{0, y, atlas_.width(), rows};
      SDL_UpdateTexture(atlasTexture_, &area, band.data(), atlas_.width() * 4);
    }
    SDL_SetTextureBlendMode(atlasTexture_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(atlasTexture_, SDL_ScaleModeNearest);
  }
  return atlasTexture_;
}

void VideoSystem::Submit(SDL_Renderer* r) {
  // A screen other than the window's (a replay recorded at another size) is fitted into it,
  // bordered in black.
  int logicalW = 0, logicalH = 0, outW = 0, outH = 0;
  SDL_RenderGetLogicalSize(r, &logicalW, &logicalH);
  // A logical size already set on the renderer is the size drawing is measured in, so it takes the
  // place of the output size and is put back afterwards.
  if (logicalW > 0) {
    outW = logicalW;
    outH = logicalH;
  } else {
    SDL_GetRendererOutputSize(r, &outW, &outH);
  }
  const Screen& screen = runtime_.screen();
  const bool fitted = screen.width > 0 && screen.height > 0 && (screen.width != outW || screen.height != outH);
  if (fitted) {
    // SDL scales evenly and centres: a screen of 800 x 600 in a 1920 x 1080 window becomes 1440 x
    // 1080 with bars 240 wide. The clear paints those bars too.
    SDL_RenderSetLogicalSize(r, screen.width, screen.height);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
  }
  SubmitList(r);
  if (fitted) SDL_RenderSetLogicalSize(r, logicalW, logicalH);
}

void VideoSystem::SubmitList(SDL_Renderer* r) {
  // Comes before the loop because it may drop text textures of another renderer, which TextureOf
  // then makes again on this one.
  SDL_Texture* atlas = AtlasTexture(r);
  const auto vertices = list_.vertices();
  const auto indices = list_.indices();
  for (const DrawCommand& c : list_.commands()) {
    SDL_RenderSetClipRect(r, &c.clip);
    if (c.fill) {
      // Without blending, a fill replaces what lies beneath, alpha included.
      SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
      SDL_RenderFillRect(r, &c.clip);
      continue;
    }
    SDL_Texture* tex = c.texture == kAtlasTexture ? atlas : c.texture > 0 ? text_.TextureOf(c.texture, r) : nullptr;
    // Indices count from the command's own first vertex, as the vertex pointer is already moved
    // there. A null texture draws plain vertex colours.
    SDL_RenderGeometry(r, tex, &vertices[static_cast<size_t>(c.firstVertex)], c.vertexCount,
                       &indices[static_cast<size_t>(c.firstIndex)], c.indexCount);
  }
  SDL_RenderSetClipRect(r, nullptr);
}

// The caller owns the returned surface and must free it; null means failure.
SDL_Surface* VideoSystem::Capture(std::string& error) {
  RecordIfAsked();
  if (window_) {
    // Draws without presenting, because the back buffer's contents are not dependable after a
    // present.
    Submit(window_);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(window_, &w, &h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s || SDL_RenderReadPixels(window_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) != 0) {
      error = std::string("cannot read the window's pixels: ") + SDL_GetError();
      if (s) SDL_FreeSurface(s);
      return nullptr;
    }
    return s;
  }
  const Screen& screen = runtime_.screen();
  if (!offscreen_ || offscreen_->width() != screen.width || offscreen_->height() != screen.height) {
    // The textures go before their renderer is replaced. The owner is cleared as well, since a new
    // renderer could get the old one's address and pass for it in AtlasTexture.
    if (offscreen_ && atlasOwner_ == offscreen_->renderer()) {
      SDL_DestroyTexture(atlasTexture_);
      text_.DropTextures();
      atlasTexture_ = nullptr;
      atlasOwner_ = nullptr;
    }
    offscreen_ = std::make_unique<OffscreenSurface>(screen.width, screen.height);
  }
  if (!offscreen_->ok()) {
    error = offscreen_->error();
    return nullptr;
  }
  Submit(offscreen_->renderer());
  // SDL batches its drawing, so the pixels reach the surface only with the flush; the copy leaves
  // the offscreen surface free for the next capture.
  SDL_RenderFlush(offscreen_->renderer());
  return SDL_DuplicateSurface(offscreen_->surface());
}

bool VideoSystem::Screenshot(const std::string& path, std::string& error) {
  SDL_Surface* s = Capture(error);
  if (!s) return false;
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  if (!ok) error = "cannot write " + path + ": " + IMG_GetError();
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace host
