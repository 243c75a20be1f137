#include "Host/Video/VideoContent.h"

#include "Host/Core/Assets.h"
#include "Host/Video/SpriteAtlas.h"

namespace host {

void UseVideoContent(Runtime& runtime, const std::string& contentDir) {
  AssetLibrary<Sprite>::SetFinder(runtime, [contentDir](const std::string& name, std::string& error) -> const Sprite* {
    const Sprite* s = SpriteAtlas::ForContent(contentDir).FindSprite(name);
    if (!s) error = "there is no sprite \"" + name + "\" in " + contentDir + "/Sprites";
    return s;
  });
  AssetLibrary<Texture>::SetFinder(runtime, [contentDir](const std::string& name, std::string& error) -> const Texture* {
    const Texture* t = SpriteAtlas::ForContent(contentDir).FindTexture(name);
    if (!t) error = "there is no image \"" + name + "\" in " + contentDir + "/Sprites";
    return t;
  });
}

}  // namespace host
