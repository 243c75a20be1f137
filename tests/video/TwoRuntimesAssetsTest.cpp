// Two runtimes in one process, as a replay watched inside the game runs beside it: a scene's
// clips, mixer groups and sprites are those of its own runtime's sound system and content folder,
// whichever runtime was made last.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "Host/Audio/AudioSource.h"
#include "Host/Audio/AudioSystem.h"
#include "Host/Core/Runtime.h"
#include "Host/HostComponents.h"
#include "Host/Video/SpriteAtlas.h"
#include "Host/Video/SpriteRenderer.h"

namespace {

namespace fs = std::filesystem;

/// A runtime on a content folder of its own (one sprite, "dot"), with its own sound system.
struct Side {
  static host::RuntimeDef Def(const fs::path& content) {
    fs::create_directories(content / "Sprites");
    fs::copy_file(BOGIE_TEST_DATA "/menu/Sprites/dot.xpm", content / "Sprites/dot.xpm",
                  fs::copy_options::overwrite_existing);
    host::RuntimeDef def;
    def.contentDir = content.string();
    return def;
  }
  explicit Side(const fs::path& content) : rt(Def(content)) {
    rt.log().SetEcho(false);
    audio = &rt.AddSubsystem(std::make_unique<host::AudioSystem>(
        rt, host::AudioSystemDef{.folder = BOGIE_CONTENT_DIR "/Audio", .output = host::AudioOutput::Silent}));
  }
  /// Loads a scene whose one object names a clip, a mixer group and a sprite.
  host::GameObject& LoadScene() {
    rt.LoadSceneFromJson(nlohmann::json::parse(R"({"objects": [{"name": "Named", "components": [
        {"type": "AudioSource", "clip": "switch-click", "output": "sounds"},
        {"type": "SpriteRenderer", "sprite": "dot"}]}]})"),
                         "named.json");
    return *rt.Find("Named");
  }
  host::Runtime rt;
  host::AudioSystem* audio;
};

TEST(TwoRuntimes, EachSceneFindsItsOwnClipsMixerGroupsAndSprites) {
  host::RegisterHostComponents();
  const fs::path root = fs::temp_directory_path() / ("bogie-two-runtimes-" + std::to_string(::getpid()));
  {
    Side first(root / "first");
    Side second(root / "second");  // made after the first, which still loads its scene after it
    for (Side* side : {&first, &second}) {
      SCOPED_TRACE(side == &first ? "first" : "second");
      host::GameObject& named = side->LoadScene();
      const auto* source = named.GetComponent<host::AudioSource>();
      const auto* renderer = named.GetComponent<host::SpriteRenderer>();
      ASSERT_TRUE(source && renderer);
      ASSERT_TRUE(renderer->sprite) << "each content folder has a \"dot\" of its own";
      EXPECT_EQ(source->clip().ptr, side->audio->library().Get("switch-click").get());
      EXPECT_EQ(source->outputAudioMixerGroup().ptr, side->audio->FindGroup("sounds"));
      EXPECT_EQ(renderer->sprite.ptr, host::SpriteAtlas::ForContent(side->rt.contentDir()).FindSprite("dot"));
    }
  }
  fs::remove_all(root);
}

}  // namespace
