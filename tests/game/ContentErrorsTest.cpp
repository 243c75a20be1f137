// Every loader of content, given one small broken file, stops with one message naming the file,
// the place in it and the fault; none lets the JSON library's own exception through. A file or
// folder that cannot be read says so with the system's reason, not as a fault of its contents.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "Host/Animation/AnimatorController.h"
#include "Host/Audio/AudioLibrary.h"
#include "Host/Core/ContentError.h"
#include "Host/Service/GameService.h"
#include "Host/Video/SortingLayers.h"
#include "Host/Video/SpriteAtlas.h"
#include "Host/Video/SpriteSheet.h"
#include "Scripts/World/Level/PresetDefinition.h"
#include "Scripts/World/Level/PresetLibrary.h"
#include "tests/support/GameRuntime.h"

namespace {

namespace fs = std::filesystem;

// Puts a broken file into a temporary content folder, runs the matching loader on it and compares
// the error text with the file's path followed by the expected message. Load turns each way a
// loader reports a fault into one string, so the table test needs no case for the kind of loader
// when comparing. Two further tests use the same folder for a missing scene list and for a scene
// nested too deeply.
constexpr const char* kScenes = R"({"scenes": ["a"]})";
// A well-formed image of 2 by 1 pixels, so that loading the sheet gets as far as the description
// beside it.
constexpr const char* kSheet = "/* XPM */\nstatic char * x[] = {\n\"2 1 1 1\",\n\"a c #FFFFFF\",\n\"aa\"\n};\n";

// Which loader reads the broken file.
enum class Loader { SceneList, Scene, Template, Animation, SortingLayers, SpriteSheet, Preset, Library, Service, Sounds, Sprites };

// Rows fill these fields by position, so moving or inserting one changes the meaning of every row
// in the table.
struct BrokenFile {
  const char* what;
  Loader loader;
  const char* file;     // under the content folder
  const char* text;     // null: a folder stands where the file should
  const char* message;  // what follows "CONTENT/FILE: ", or how it begins
};

// GoogleTest finds this by argument type and prints the row's description instead of the struct's
// raw bytes.
void PrintTo(const BrokenFile& c, std::ostream* os) { *os << c.what; }

class ContentFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("content-errors-" + std::to_string(::getpid()) + "-" +
                                        std::to_string(counter_++));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  void Write(const std::string& file, const std::string& text) {
    fs::create_directories((dir_ / file).parent_path());
    std::ofstream(dir_ / file) << text;
  }
  // Runs the loader on the content folder; the ContentError's text, or "" when there was none.
  std::string Load(Loader loader) {
    const std::string content = dir_.string();
    try {
      host::RuntimeDef def;
      def.contentDir = content;
      switch (loader) {
        case Loader::SceneList: MakeGameRuntime(def, BOGIE_CONTENT_DIR "/Audio"); break;
        case Loader::Scene: MakeGameRuntime(def, BOGIE_CONTENT_DIR "/Audio")->LoadSceneNow(0); break;
        case Loader::Template: MakeGameRuntime(def, BOGIE_CONTENT_DIR "/Audio")->LoadTemplate("T"); break;
        case Loader::Animation: {
          std::string error;
          host::Runtime rt(def);
          if (!host::AnimatorController::Find(rt, content, "a", error)) return error;
          break;
        }
        case Loader::SortingLayers: host::SortingLayers::ForContent(content); break;
        case Loader::SpriteSheet: host::SpriteSheet::Load(content + "/Sprites/s.xpm"); break;
        case Loader::Preset: PresetDefinition::Load(content, "p"); break;
        case Loader::Library: PresetLibrary::Load(content, "Presets/library"); break;
        case Loader::Service: host::GameService::Of(*MakeGameRuntime(def, BOGIE_CONTENT_DIR "/Audio")); break;
        case Loader::Sounds: host::AudioLibrary{content + "/Audio"}; break;
        case Loader::Sprites: host::SpriteAtlas{content + "/Sprites"}; break;
      }
    } catch (const host::ContentError& e) {
      return e.what();
    }
    return "";
  }
  fs::path dir_;
  static inline int counter_ = 0;
};

class ContentErrors : public ContentFolder, public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(ContentErrors, NameTheFileThePlaceAndTheFault) {
  const BrokenFile& c = GetParam();
  Write("Sprites/s.xpm", kSheet);
  // Scene and template rows need a valid list beside the broken file, so that the fault reported
  // is the row's own.
  if (c.loader == Loader::Scene || c.loader == Loader::Template) Write("Scenes/scenes.json", kScenes);
  if (c.text) Write(c.file, c.text);
  else fs::create_directories(dir_ / c.file);
  const std::string expected = (dir_ / c.file).string() + ": " + c.message;
  const std::string e = Load(c.loader);
  // Compares only as many characters as expected, so a row may give just the beginning of a
  // message. An empty result, meaning no error, fails too.
  EXPECT_EQ(e.substr(0, expected.size()), expected) << e;
}

// Several numbers are chosen to slip through a careless conversion: 4294967297 is 2^32 + 1 and
// would wrap to layer 1, 1.5 would truncate to the valid body type 1, and 1e39 fits a double but
// exceeds the largest float, about 3.4e38. 1e400 exceeds even a double, so it is reported for the
// whole file, without a place.
INSTANTIATE_TEST_SUITE_P(
    Table, ContentErrors,
    ::testing::Values(
        BrokenFile{"a scene name that is no text", Loader::SceneList, "Scenes/scenes.json", R"({"scenes": [1]})",
                   "scenes[0]: expected a text, not 1"},
        BrokenFile{"a number beyond a double", Loader::SceneList, "Scenes/scenes.json", R"({"scenes": [], "x": 1e400})",
                   "holds a number beyond the range of numbers"},
        BrokenFile{"a scene replaced by a folder", Loader::Scene, "Scenes/a.json", nullptr, "is a folder, not a file"},
        BrokenFile{"a controller replaced by a folder", Loader::Animation, "Animations/a.json", nullptr,
                   "is a folder, not a file"},
        BrokenFile{"a body type beyond the enum", Loader::Scene, "Scenes/a.json",
                   R"({"objects": [{"name": "B", "components": [{"type": "Rigidbody2D", "bodyType": 7}]}]})",
                   "object \"B\": Rigidbody2D.bodyType: expected one of 0 (Dynamic), 1 (Kinematic), 2 (Static), not 7"},
        BrokenFile{"a body type between its values", Loader::Scene, "Scenes/a.json",
                   R"({"objects": [{"name": "B", "components": [{"type": "Rigidbody2D", "bodyType": 1.5}]}]})",
                   "object \"B\": Rigidbody2D.bodyType: expected one of 0 (Dynamic), 1 (Kinematic), 2 (Static), not 1.5"},
        BrokenFile{"a body type below the enum", Loader::Scene, "Scenes/a.json",
                   R"({"objects": [{"name": "B", "components": [{"type": "Rigidbody2D", "bodyType": -3}]}]})",
                   "object \"B\": Rigidbody2D.bodyType: expected one of 0 (Dynamic), 1 (Kinematic), 2 (Static), not -3"},
        BrokenFile{"a sorting order beyond an int", Loader::Scene, "Scenes/a.json",
                   R"({"objects": [{"name": "S", "components": [{"type": "SpriteRenderer", "sortingOrder": 1e10}]}]})",
                   "object \"S\": SpriteRenderer.sortingOrder: expected a whole number from -2147483648 to 2147483647, "
                   "not 10000000000.0"},
        BrokenFile{"a layer beyond an int", Loader::Template, "Templates/T.json", R"({"layer": 4294967297})",
                   "object \"T\": layer: expected a whole number from 0 to 31, not 4294967297"},
        BrokenFile{"a position beyond a float", Loader::Template, "Templates/T.json", R"({"position": [1, 1e39]})",
                   "object \"T\": position[1]: the number 1e+39 is beyond the range of a float"},
        BrokenFile{"a frame rate that is no number", Loader::Animation, "Animations/a.json",
                   R"({"states": {"idle": {"frameRate": "fast"}}})", "state \"idle\": frameRate: expected a number, not \"fast\""},
        BrokenFile{"a sorting layer that is no text", Loader::SortingLayers, "Sprites/sorting-layers.json",
                   R"({"sortingLayers": ["Back", 2]})", "sortingLayers[1]: expected a text, not 2"},
        BrokenFile{"a grid cell beyond an int", Loader::SpriteSheet, "Sprites/s.json", R"({"grid": [1e10, 1]})",
                   "grid[0]: expected a whole number from 0 to 8192, not 10000000000.0"},
        BrokenFile{"a preset wider than an int", Loader::Preset, "Presets/p.json", R"({"width": 1e10})",
                   "top level: \"width\": expected a whole number from 1 to 10000, not 10000000000.0"},
        BrokenFile{"a library tier that is no object", Loader::Library, "Presets/library.json", R"({"tiers": [5]})",
                   "tiers[0]: a tier is { \"tutorial\": NAME, \"p1x1\": [NAME, ...], ... }"},
        BrokenFile{"a service id that is no text", Loader::Service, "Service/game-service.json",
                   R"({"achievements": [{"id": 5}], "leaderboards": []})", "achievements[0].id: expected a text, not 5"}));

// How a place of the content folder is made unreadable.
enum class Unreadable {
  Closed,     // a folder without permissions (chmod 000), read by a user other than its owner
  LinkLoop,   // a link to a link to it (ELOOP, for any user)
  FailingRead // a link to a file whose every read fails (/proc/self/mem reads EIO at address 0)
};

struct UnreadablePlace {
  const char* what;
  Loader loader;
  const char* file;     // under the content folder
  Unreadable how;
  const char* message;  // what follows "CONTENT/FILE: "
};

void PrintTo(const UnreadablePlace& c, std::ostream* os) { *os << c.what; }

// Permissions bind every user but root; tests run as root here, so the load runs as nobody.
class AsAnotherUser {
 public:
  AsAnotherUser() : was_(::geteuid()) {
    if (was_ == 0 && ::seteuid(kNobody) != 0) ADD_FAILURE() << "cannot act as another user";
  }
  ~AsAnotherUser() {
    if (was_ == 0 && ::seteuid(0) != 0) ADD_FAILURE() << "cannot act as root again";
  }
  AsAnotherUser(const AsAnotherUser&) = delete;
  AsAnotherUser& operator=(const AsAnotherUser&) = delete;

 private:
  static constexpr uid_t kNobody = 65534;
  uid_t was_;
};

class UnreadableContent : public ContentFolder, public ::testing::WithParamInterface<UnreadablePlace> {};

TEST_P(UnreadableContent, SaysSoWithTheSystemsReason) {
  const UnreadablePlace& c = GetParam();
  Write("Sprites/s.xpm", kSheet);
  if (c.loader == Loader::Scene) Write("Scenes/scenes.json", kScenes);
  const fs::path place = dir_ / c.file;
  fs::create_directories(place.parent_path());
  std::string e;
  switch (c.how) {
    case Unreadable::Closed: {
      fs::create_directories(place);
      ASSERT_EQ(::chmod(place.c_str(), 0), 0);
      const AsAnotherUser nobody;
      e = Load(c.loader);
      break;
    }
    case Unreadable::LinkLoop:
      fs::remove_all(place);
      fs::create_symlink(place.string() + "-back", place);
      fs::create_symlink(place, place.string() + "-back");
      e = Load(c.loader);
      break;
    case Unreadable::FailingRead:
      fs::remove_all(place);
      fs::create_symlink("/proc/self/mem", place);
      e = Load(c.loader);
      break;
  }
  ::chmod(place.c_str(), 0755);
  EXPECT_EQ(e, place.string() + ": " + c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Table, UnreadableContent,
    ::testing::Values(
        UnreadablePlace{"a closed folder of sounds", Loader::Sounds, "Audio", Unreadable::Closed,
                        "cannot read the folder (Permission denied)"},
        UnreadablePlace{"a closed folder of sprites", Loader::Sprites, "Sprites", Unreadable::Closed,
                        "cannot read the folder (Permission denied)"},
        UnreadablePlace{"a closed folder among the sprites", Loader::Sprites, "Sprites/Background", Unreadable::Closed,
                        "cannot read the folder (Permission denied)"},
        UnreadablePlace{"a folder of sprites in a loop of links", Loader::Sprites, "Sprites", Unreadable::LinkLoop,
                        "cannot read the folder (Too many levels of symbolic links)"},
        UnreadablePlace{"an image that fails to read", Loader::SpriteSheet, "Sprites/s.xpm", Unreadable::FailingRead,
                        "cannot be read (Input/output error)"},
        UnreadablePlace{"a sound that fails to read", Loader::Sounds, "Audio/click.sound", Unreadable::FailingRead,
                        "cannot be read (Input/output error)"},
        UnreadablePlace{"a scene that fails to read", Loader::Scene, "Scenes/a.json", Unreadable::FailingRead,
                        "cannot be read (Input/output error)"}));

TEST_F(ContentFolder, AMissingSceneListIsNamedWhenTheGameAsksForItsFirstScene) {
  // Nothing was written to the folder, so building the runtime must tolerate the missing list and
  // the error must come from loading scene 0.
  EXPECT_EQ(Load(Loader::Scene), (dir_ / "Scenes/scenes.json").string() + ": cannot read the file, or it lists no scene");
}

// Building nested children recurses; thousands of levels must be refused before the stack runs out.
TEST_F(ContentFolder, ChildrenNestedTooDeepAreRefused) {
  Write("Scenes/scenes.json", kScenes);
  std::string scene = R"({"objects": [)";
  for (int i = 0; i < 5000; ++i) scene += R"({"name": "N", "children": [)";
  // Each "]}" closes one children array and its object; the last one, added below, closes the
  // objects array and the root. The JSON is well formed, so only its depth can be refused.
  for (int i = 0; i < 5000; ++i) scene += "]}";
  Write("Scenes/a.json", scene + "]}");
  const std::string e = Load(Loader::Scene);
  // rfind with position 0 tests for a prefix. The path repeats a name for each level, so its start
  // and the limit's message are checked separately, and failure output is cut to 200 characters.
  EXPECT_EQ(e.rfind((dir_ / "Scenes/a.json").string() + ": object \"N/N/N/", 0), 0u) << e.substr(0, 200);
  EXPECT_NE(e.find(": children nested deeper than 64 levels"), std::string::npos) << e.substr(0, 200);
}

}  // namespace
