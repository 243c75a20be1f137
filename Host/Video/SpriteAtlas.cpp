#include "Host/Video/SpriteAtlas.h"

#include <algorithm>
#include <filesystem>
#include <future>

#include "Host/Core/ContentError.h"
#include "Host/Core/Quoted.h"
#include "Host/Platform/Platform.h"
#include "Host/Video/SpriteSheet.h"

namespace host {
namespace {
constexpr int kGutter = 1;
constexpr int kAtlasWidth = 1024;
}  // namespace

SpriteAtlas::SpriteAtlas(const std::string& spritesDir) {
  namespace fs = std::filesystem;
  std::vector<std::string> files;
  std::error_code error;
  fs::path listing = spritesDir;  // the folder a failure to list is in
  if (fs::is_directory(spritesDir, error)) {
    for (fs::recursive_directory_iterator it(spritesDir, error), end; !error && it != end; it.increment(error)) {
      const bool regular = it->is_regular_file(error);
      if (error == std::errc::no_such_file_or_directory) error.clear();  // a link to nothing is no image
      if (regular && it->path().extension() == ".xpm") files.push_back(it->path().string());
      // The next step opens this entry when it is a folder, and reads on in its parent otherwise.
      std::error_code ignored;
      listing = it->is_directory(ignored) ? it->path() : it->path().parent_path();
    }
  }
  // A folder of sprites that is missing leaves the game without them (tests build no sprites);
  // one that is there but cannot be read is a fault of the content.
  if (error && error != std::errc::no_such_file_or_directory)
    throw ContentError(ShownPath(listing.string()) + ": cannot read the folder (" + error.message() + ")");
  std::sort(files.begin(), files.end());

  std::map<std::string, std::string> spriteFile;  // where each name came from, for the clash message
  for (const std::string& file : files) {
    SpriteSheet sheet = SpriteSheet::Load(file);
    const std::string& texName = sheet.texture->name;
    if (const auto it = textureByName_.find(texName); it != textureByName_.end())
      throw ContentError(file + ": an image named \"" + texName + "\" already exists (" + it->second->file + ")");
    for (Sprite& s : sheet.sprites) {
      if (const auto it = spriteFile.find(s.name); it != spriteFile.end())
        throw ContentError(file + ": the sprite name \"" + s.name + "\" is already used by " + it->second);
      spriteFile[s.name] = file;
      auto owned = std::make_unique<Sprite>(std::move(s));
      spriteByName_[owned->name] = owned.get();
      if (owned->name == texName) sheet.texture->whole = owned.get();
      sprites_.push_back(std::move(owned));
    }
    textureByName_[texName] = sheet.texture.get();
    textures_.push_back(std::move(sheet.texture));
  }

  whiteTexture_ = std::make_unique<Texture>();
  whiteTexture_->name = "white";
  whiteTexture_->width = whiteTexture_->height = 4;
  whiteTexture_->palette.assign(1, 0xFFFFFFFFu);
  whiteTexture_->indices.assign(16, 0);
  auto white = std::make_unique<Sprite>();
  white->name = "white";
  white->texture = whiteTexture_.get();
  white->width = white->height = 4;
  white_ = white.get();
  whiteTexture_->whole = white_;
  sprites_.push_back(std::move(white));
  Pack();
}

void SpriteAtlas::Pack() {
  std::vector<Sprite*> order;
  int widest = 0;
  for (auto& s : sprites_) {
    order.push_back(s.get());
    widest = std::max(widest, s->width + 2 * kGutter);
  }
  // Tallest first, so a shelf's first sprite sets its height and little room is lost above the
  // rest. Stable, so equal heights keep their load order.
  std::stable_sort(order.begin(), order.end(), [](const Sprite* a, const Sprite* b) { return a->height > b->height; });
  // Doubled until the widest sprite fits with its border: 1100 pixels need 1102, which gives 2048.
  width_ = kAtlasWidth;
  while (width_ < widest) width_ *= 2;

  // Shelves: sprites left to right, a new shelf below when the row is full.
  int x = 0, y = 0, shelf = 0;
  for (Sprite* s : order) {
    const int w = s->width + 2 * kGutter, h = s->height + 2 * kGutter;
    // At width 1024, sprites 16 wide take 18 each: 56 fill 1008, and the 57th would reach 1026, so
    // it opens a new shelf.
    if (x + w > width_) {
      x = 0;
      y += shelf;
      shelf = 0;
    }
    placed_.push_back({s, x + kGutter, y + kGutter});
    x += w;
    shelf = std::max(shelf, h);
  }
  height_ = std::max(1, y + shelf);
  for (const Placed& p : placed_) {
    Sprite& s = *p.sprite;
    // The coordinates span the sprite's own pixels and leave the border out.
    s.u0 = static_cast<float>(p.x) / static_cast<float>(width_);
    s.v0 = static_cast<float>(p.y) / static_cast<float>(height_);
    s.u1 = static_cast<float>(p.x + s.width) / static_cast<float>(width_);
    s.v1 = static_cast<float>(p.y + s.height) / static_cast<float>(height_);
  }
}

void SpriteAtlas::CopyRows(int firstRow, int rows, uint32_t* out) const {
  const size_t width = static_cast<size_t>(width_);
  // Gaps between sprites are not written below, so they must be cleared here.
  std::fill_n(out, width * static_cast<size_t>(rows), 0u);
  for (const Placed& p : placed_) {
    const Sprite& s = *p.sprite;
    // Clips the sprite and its border to the requested rows; for a sprite outside them top is not
    // below bottom and the loop does not run.
    const int top = std::max(firstRow, p.y - kGutter), bottom = std::min(firstRow + rows, p.y + s.height + kGutter);
    // The border repeats the sprite's own edge: its rows above and below are the edge rows again.
    for (int row = top; row < bottom; ++row) {
      // For height 16 placed at y 1, atlas row 0 gives -1, clamped to source row 0, and row 17
      // gives 16, clamped to 15.
      const int sy = s.y + std::clamp(row - p.y, 0, s.height - 1);
      uint32_t* dst = out + static_cast<size_t>(row - firstRow) * width + static_cast<size_t>(p.x);
      s.texture->CopyRgba(static_cast<size_t>(sy) * static_cast<size_t>(s.texture->width) + static_cast<size_t>(s.x),
                          s.width, dst);
      // dst is the sprite's first own pixel; Pack placed it kGutter in from the left, so dst[-g]
      // stays within the row.
      for (int g = 1; g <= kGutter; ++g) {
        dst[-g] = dst[0];
        dst[s.width - 1 + g] = dst[s.width - 1];
      }
    }
  }
}

const Sprite* SpriteAtlas::FindSprite(const std::string& name) const {
  const auto it = spriteByName_.find(name);
  return it == spriteByName_.end() ? nullptr : it->second;
}

const Texture* SpriteAtlas::FindTexture(const std::string& name) const {
  const auto it = textureByName_.find(name);
  return it == textureByName_.end() ? nullptr : it->second;
}

namespace {
std::map<std::string, std::unique_ptr<SpriteAtlas>>& Built() {
  static std::map<std::string, std::unique_ptr<SpriteAtlas>> built;
  return built;
}
// Asked for on the main thread only; each future's thread builds a SpriteAtlas and nothing else.
std::map<std::string, std::future<std::unique_ptr<SpriteAtlas>>>& Building() {
  static std::map<std::string, std::future<std::unique_ptr<SpriteAtlas>>> building;
  return building;
}
}  // namespace

const SpriteAtlas& SpriteAtlas::ForContent(const std::string& contentDir) {
  auto& slot = Built()[contentDir];
  if (!slot) {
    if (const auto ahead = Building().find(contentDir); ahead != Building().end()) {
      std::future<std::unique_ptr<SpriteAtlas>> f = std::move(ahead->second);
      // Erased before get, so after a failed build the slot is still null and the next call builds
      // on its own thread.
      Building().erase(ahead);
      slot = f.get();  // a content fault of the build is thrown here
    } else {
      slot = std::make_unique<SpriteAtlas>(contentDir + "/Sprites");
    }
  }
  return *slot;
}

void SpriteAtlas::BuildAhead(const std::string& contentDir) {
  if (!platform::HasThreads() || Built().count(contentDir) || Building().count(contentDir)) return;
  Building()[contentDir] =
      std::async(std::launch::async, [spritesDir = contentDir + "/Sprites"] { return std::make_unique<SpriteAtlas>(spritesDir); });
}

void SpriteAtlas::AwaitAhead() {
  // Waits without taking the result, so ForContent can still collect the atlas or its error.
  for (auto& [dir, f] : Building()) f.wait();
}

}  // namespace host
