// Presets: connection codes, the compact preset form and its rules, the shipped library, the
// built templates, and removal behind the camera.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "Host/Animation/Animator.h"
#include "Host/Core/ContentError.h"
#include "Scripts/World/Level/ConnectionCode.h"
#include "Scripts/World/Level/DestroyOnDistance.h"
#include "Scripts/World/Level/DirectionLight.h"
#include "Scripts/World/Level/PresetBuilder.h"
#include "Scripts/World/Level/PresetLibrary.h"
#include "Scripts/World/Level/PresetValidator.h"
#include "Scripts/World/Level/Rail.h"
#include "tests/support/GameRuntime.h"
#include "tests/world/LevelFixture.h"

namespace {

TEST(ConnectionCodeTest, ClassifiesLayouts) {
  // Two heights give 1 when they are one apart, in either order, and 3 when they are further
  // apart. Three heights give 2 whatever their values, as {5, -1, 7} shows. No height, a single
  // one, or four of them give 0.
  const std::vector<std::pair<std::vector<float>, int>> cases = {
      {{0}, 0}, {{0, 1}, 1}, {{1, 0}, 1}, {{0, 2}, 3}, {{0, 3}, 3}, {{0, 1, 2}, 2}, {{5, -1, 7}, 2}, {{}, 0}, {{0, 1, 2, 3}, 0}};
  for (const auto& [heights, code] : cases) EXPECT_EQ(ConnectionCode(heights), code) << ::testing::PrintToString(heights);
}

// A valid split: one rail in, two adjacent rails out.
nlohmann::json Split() {
  // Row 0 runs from column 0.5 to 4.5 in steps of one, and the branch of "b" lands on "f", 1.5
  // columns ahead and one row up. The exits go from the lowest row to the highest. The limits hold
  // one pair per column, upper row first: column 1, where the branch is still climbing, has 0.5 as
  // its upper value, and the columns after it have 1. The table below patches this preset, so a
  // change here reaches each of its cases.
  return nlohmann::json::parse(R"({
    "width": 5,
    "rails": [
      {"id": "a", "at": [0.5, 0]}, {"id": "b", "at": [1.5, 0], "type": "up"}, {"id": "c", "at": [2.5, 0]},
      {"id": "d", "at": [3.5, 0]}, {"id": "e", "at": [4.5, 0]}, {"id": "f", "at": [3.0, 1]}, {"id": "g", "at": [4.0, 1]}
    ],
    "enterings": ["a"], "exits": ["e", "g"],
    "limits": [[0, 0], [0.5, 0], [1, 0], [1, 0], [1, 0]]
  })");
}

// Problems come out in two ways: Parse throws a ContentError when the file cannot be read as a
// preset, while broken rules come back as a list of messages. The tests that use this helper
// expect the second way, so their JSON must still parse.
std::vector<std::string> Faults(const nlohmann::json& j) {
  return ValidatePreset(PresetDefinition::Parse(j, "split", "split.json"));
}

// This is the baseline of the table below: only because the unpatched split has no faults can a
// fault there be put down to the patch.
TEST(PresetRulesTest, AValidSplitPasses) { EXPECT_TRUE(Faults(Split()).empty()) << ::testing::PrintToString(Faults(Split())); }

struct BrokenCase {
  const char* what;
  const char* patch;      // JSON merge patch applied to the split
  const char* expected;   // part of the message
};

// GoogleTest finds this function through the namespace of BrokenCase and uses it to print the
// parameter. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.what; }

class PresetRules : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(PresetRules, NameFilePieceAndRule) {
  nlohmann::json j = Split();
  // A merge patch replaces an array as a whole, so a case that moves a single piece must list all
  // the rails again. Keys that the patch leaves out keep the values of the split.
  j.merge_patch(nlohmann::json::parse(GetParam().patch));
  const auto faults = Faults(j);
  // This has to be an ASSERT, because front() below must not be called on an empty list.
  ASSERT_FALSE(faults.empty()) << GetParam().what;
  bool found = false;
  // One patch may break several rules at once, so the expected text may stand in any of the
  // messages, not just the first.
  for (const auto& f : faults) found = found || f.find(GetParam().expected) != std::string::npos;
  EXPECT_TRUE(found) << GetParam().what << ": " << ::testing::PrintToString(faults);
  // Calling rfind with position 0 can match only at the very start, so this is a test for the
  // prefix.
  EXPECT_EQ(faults.front().rfind("split.json: ", 0), 0u) << "names the file";
}

// Some of the numbers: in the first case "f" moves from 3.0 to 3.5, so the branch of "b" would
// have to reach 2 columns instead of 1.5. In the second, "c" at 2.5 and "d" at 6.5 are 4 columns
// apart, which at 2.25 units a column makes the 9 units of the message. The barrier by the right
// edge stands at 4.0 of 5 columns, so only 1 column is left. The limits [0, 0] of column 3 miss
// the rail that runs there on row 1.
INSTANTIATE_TEST_SUITE_P(
    Table, PresetRules,
    ::testing::Values(
        BrokenCase{"branch lands too far", R"({"rails": [{"id": "a", "at": [0.5, 0]}, {"id": "b", "at": [1.5, 0], "type": "up"},
            {"id": "c", "at": [2.5, 0]}, {"id": "d", "at": [3.5, 0]}, {"id": "e", "at": [4.5, 0]}, {"id": "f", "at": [3.5, 1]},
            {"id": "g", "at": [4.0, 1]}]})",
                   "rail \"b\": its up branch finds no piece on row 1"},
        BrokenCase{"straight gap beyond the joint", R"({"width": 8, "limits": [[0,0],[0,0],[1,0],[1,0],[1,0],[1,0],[1,0],[1,0]],
            "rails": [{"id": "a", "at": [0.5, 0]}, {"id": "b", "at": [1.5, 0], "type": "up"}, {"id": "c", "at": [2.5, 0]},
            {"id": "d", "at": [6.5, 0]}, {"id": "e", "at": [7.5, 0]}, {"id": "f", "at": [3.0, 1]}, {"id": "g", "at": [6.0, 1]},
            {"id": "h", "at": [7.0, 1]}], "exits": ["e", "h"]})",
                   "rail \"c\": the next piece on its rail, \"d\", is 9 units ahead"},
        BrokenCase{"exits out of order", R"({"exits": ["g", "e"]})", "must be listed from the lowest rail to the highest"},
        BrokenCase{"exit rails two rows and more apart", R"({"rails": [{"id": "a", "at": [0.5, 0]}, {"id": "b", "at": [1.5, 0]},
            {"id": "c", "at": [2.5, 0]}, {"id": "d", "at": [3.5, 0]}, {"id": "e", "at": [4.5, 0]}, {"id": "f", "at": [3.0, 3]},
            {"id": "g", "at": [4.0, 3]}]})",
                   "two rails stand one row apart"},
        BrokenCase{"entering off the edge", R"({"rails": [{"id": "a", "at": [1.0, 0]}, {"id": "b", "at": [1.5, 0], "type": "up"},
            {"id": "c", "at": [2.5, 0]}, {"id": "d", "at": [3.5, 0]}, {"id": "e", "at": [4.5, 0]}, {"id": "f", "at": [3.0, 1]},
            {"id": "g", "at": [4.0, 1]}]})",
                   "an entering piece stands at column 0.5"},
        BrokenCase{"limits per column", R"({"limits": [[0, 0], [1, 0]]})", "has 2 entries for 5 columns"},
        BrokenCase{"limits miss a rail", R"({"limits": [[0, 0], [0.5, 0], [1, 0], [0, 0], [1, 0]]})",
                   "limits[3]: [0, 0] does not hold the rails of this column"},
        BrokenCase{"outHeight off the lowest exit", R"({"outHeight": 1})", "must be the row of the lowest exit"},
        BrokenCase{"hazard on the only way", R"({"rails": [{"id": "a", "at": [0.5, 0]}, {"id": "b", "at": [1.5, 0], "type": "up", "onePass": true},
            {"id": "c", "at": [2.5, 0]}, {"id": "d", "at": [3.5, 0]}, {"id": "e", "at": [4.5, 0]}, {"id": "f", "at": [3.0, 1]},
            {"id": "g", "at": [4.0, 1]}], "hazards": [{"kind": "rock", "at": [2.0, 0]}]})",
                   "cannot reach an exit without meeting a hazard"},
        BrokenCase{"barrier where a one-pass switch parts the train",
                   R"({"rails": [{"id": "a", "at": [0.5, 0]}, {"id": "b", "at": [1.5, 0], "type": "up", "onePass": true},
            {"id": "c", "at": [2.5, 0]}, {"id": "d", "at": [3.5, 0]}, {"id": "e", "at": [4.5, 0]}, {"id": "f", "at": [3.0, 1]},
            {"id": "g", "at": [4.0, 1]}], "hazards": [{"kind": "barrier", "at": [3.5, 0.5]}]})",
                   "stands between the rails that one-pass rail \"b\" splits the train onto"},
        BrokenCase{"barrier by the right edge", R"({"hazards": [{"kind": "barrier", "at": [4.0, 0.5]}]})",
                   "stands within 2 columns of the right edge"},
        BrokenCase{"barrier across the only branch", R"({"rails": [{"id": "a", "at": [0.5, 0]},
            {"id": "b", "at": [1.5, 0], "type": "just_up"}, {"id": "f", "at": [3.0, 1]}, {"id": "g", "at": [4.0, 1]}],
            "exits": ["g"], "outHeight": 1, "hazards": [{"kind": "barrier", "at": [2.0, 0.5]}],
            "limits": [[0, 0], [0.5, 0], [1, 1], [1, 1], [1, 1]]})",
                   "cannot reach an exit without meeting a hazard"},
        BrokenCase{"gate too close after the switch, where the turning bogie is still low", R"({"rails": [{"id": "a", "at": [0.5, 0]},
            {"id": "b", "at": [1.5, 0], "type": "just_up"}, {"id": "f", "at": [3.0, 1]}, {"id": "g", "at": [4.0, 1]}],
            "exits": ["g"], "outHeight": 1, "hazards": [{"kind": "gate", "at": [2.0, 0]}],
            "limits": [[0, 0], [0.5, 0], [1, 1], [1, 1], [1, 1]]})",
                   "cannot reach an exit without meeting a hazard"},
        BrokenCase{"dead end without a stop", R"({"rails": [{"id": "a", "at": [0.5, 0]}, {"id": "b", "at": [1.5, 0], "type": "up"},
            {"id": "f", "at": [3.0, 1]}, {"id": "g", "at": [4.0, 1]}], "exits": ["g"], "outHeight": 1,
            "limits": [[0, 0], [0.5, 0], [1, 1], [1, 1], [1, 1]]})",
                   "rail \"b\": its straight way ends without a next piece"},
        BrokenCase{"unreachable piece", R"({"rails": [{"id": "a", "at": [0.5, 0]}, {"id": "b", "at": [1.5, 0], "type": "up"},
            {"id": "c", "at": [2.5, 0]}, {"id": "d", "at": [3.5, 0]}, {"id": "e", "at": [4.5, 0]}, {"id": "f", "at": [3.0, 1]},
            {"id": "g", "at": [4.0, 1]}, {"id": "x", "at": [2.5, 2]}]})",
                   "rail \"x\": no bogie entering the preset can reach this piece"}));

// These faults make Parse itself throw, so no list of faults exists and the first problem found is
// the one reported. The rules of ValidatePreset are not reached.
TEST(PresetRulesTest, BadFilesGetOneClearMessage) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {R"({"width": 2, "rails": [{"id": "a", "at": [0.5, 0], "type": "sideways"}], "enterings": ["a"], "exits": ["a"], "limits": []})",
       "bad.json: rail \"a\": unknown type \"sideways\""},
      {R"({"width": 2, "rails": [{"id": "a", "at": [0.5, 0]}], "enterings": ["z"], "exits": ["a"], "limits": []})",
       "bad.json: enterings: there is no rail \"z\""},
      {R"({"width": 2, "rails": [{"id": "a", "at": [0.5, 0.5]}], "enterings": ["a"], "exits": ["a"], "limits": []})",
       "bad.json: rail \"a\": the row must be a whole number"},
      {R"({"width": 2, "rails": [], "enterings": [], "exits": [], "limits": []})", "\"rails\" must be a list of at least one"}};
  for (const auto& [text, message] : cases) {
    try {
      PresetDefinition::Parse(nlohmann::json::parse(text), "bad", "bad.json");
      // Reached only when Parse returns normally. ADD_FAILURE does not leave the function, so the
      // remaining texts are still tried.
      ADD_FAILURE() << "accepted " << text;
    } catch (const host::ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
}

// ---- the shipped library ------------------------------------------------------------------

class ShippedLibrary : public LevelFixture {
 protected:
  // The runtime is used already in the initializer list, so LevelFixture must create it in its
  // constructor; SetUp would run too late. The definitions are only read here, and checking them
  // against the rules is left to the first test.
  ShippedLibrary() : lib(PresetLibrary::Load(rt->contentDir(), "Presets/library")) {
    for (const auto& n : lib.Names()) defs.emplace(n, PresetDefinition::Load(rt->contentDir(), n));
  }
  PresetLibrary lib;
  std::map<std::string, PresetDefinition> defs;
};

TEST_F(ShippedLibrary, EveryPresetAndTheLibraryPassTheRules) {
  for (const auto& [name, d] : defs) EXPECT_TRUE(ValidatePreset(d).empty()) << ::testing::PrintToString(ValidatePreset(d));
  // The lambda names its return type because a deduced one would drop the reference and copy each
  // definition. A name that is not among the loaded ones makes at() throw, which fails the test.
  const auto faults = ValidateLibrary(lib, [&](const std::string& n) -> const PresetDefinition& { return defs.at(n); });
  EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

// The rules picture bogies, pieces and hazards by the sizes of their triggers; the templates the
// game builds them from must have the same.
TEST_F(ShippedLibrary, TheRulesSeeTheTriggerSizesTheTemplatesHave) {
  // Reads the template's JSON directly, without building the object, and returns half the size of
  // its first BoxCollider2D. A template without one is reported as a failure, and the zero vector
  // merely lets the test go on.
  const auto half = [&](const std::string& name) {
    std::ifstream in(std::string(BOGIE_CONTENT_DIR "/Templates/") + name + ".json");
    const nlohmann::json t = nlohmann::json::parse(in);
    for (const auto& c : t["components"])
      if (c["type"] == "BoxCollider2D") return host::Vec2{c["size"][0].get<float>() / 2, c["size"][1].get<float>() / 2};
    ADD_FAILURE() << name << " has no box trigger";
    return host::Vec2{};
  };
  const BogieReach reach;
  const host::Vec2 bogie = half("Train/Bogie"), piece = half("Rails/Piece");
  EXPECT_FLOAT_EQ(reach.bogieHalf.x, bogie.x);
  EXPECT_FLOAT_EQ(reach.bogieHalf.y, bogie.y);
  // Two boxes touch when their centres are no further apart than the sum of their half sizes, so
  // the reach is compared with the bogie's half plus the piece's half. Changing the collider in
  // either template therefore calls for a change in BogieReach too.
  EXPECT_FLOAT_EQ(reach.halfWidths, bogie.x + piece.x);
  EXPECT_FLOAT_EQ(reach.halfHeights, bogie.y + piece.y);
  // The kind is also the file name of the template under Hazards, so a kind in this table without
  // such a file fails here.
  for (const auto& [kind, extent] : reach.hazardHalf) {
    EXPECT_FLOAT_EQ(extent.x, half("Hazards/" + kind).x) << kind;
    EXPECT_FLOAT_EQ(extent.y, half("Hazards/" + kind).y) << kind;
  }
}

TEST_F(ShippedLibrary, HasNineTiersWithEveryGroupInTheFirst) {
  // The tiers are indexed below, so a wrong count has to end the test here.
  ASSERT_EQ(lib.tiers.size(), 9u);
  for (int e = 0; e < 4; ++e)
    for (int x = 0; x < 4; ++x) {
      // Using find keeps a missing group a plain check failure that names the group, and the end
      // test must come before the iterator is read.
      const auto it = lib.tiers[0].lists.find(PresetLibrary::GroupName(e, x));
      EXPECT_TRUE(it != lib.tiers[0].lists.end() && !it->second.empty()) << PresetLibrary::GroupName(e, x);
    }
  for (const auto& t : lib.tiers) EXPECT_FALSE(t.tutorial.empty());
  // The limits have one entry per column, so their count is the width of the preset: at most 2
  // columns, which makes at most 10 for five in a row.
  EXPECT_LE(defs.at(lib.singles.at("s1")).limits.size(), 2u) << "five s1 fit the transition pattern";
}

TEST_F(ShippedLibrary, LaterTiersBringHazardsAndOnePassSwitches) {
  // Counts over the tiers from "from" up to but not including "to". It counts listings and not
  // distinct presets, so a preset named in two groups counts twice. Tutorials and singles are not
  // looked at, since only the group lists are walked.
  auto count = [&](size_t from, size_t to, auto&& pred) {
    int n = 0;
    for (size_t t = from; t < to; ++t)
      for (const auto& [key, names] : lib.tiers[t].lists)
        for (const auto& name : names) n += pred(defs.at(name)) ? 1 : 0;
    return n;
  };
  auto hazards = [](const PresetDefinition& d) { return d.hazards.size() > 0; };
  auto onePass = [](const PresetDefinition& d) {
    for (const auto& r : d.rails)
      if (r.onePass) return true;
    return false;
  };
  // Rocks do not count here; a preset matches only when it has a barrier or a gate.
  auto body = [](const PresetDefinition& d) {
    for (const auto& h : d.hazards)
      if (h.kind == "barrier" || h.kind == "gate") return true;
    return false;
  };
  EXPECT_EQ(count(0, 1, onePass), 0) << "the first tier has no one-pass switch yet";
  // Tiers are numbered from 0 and the end is left out, so (2, 3) is the third tier alone, (0, 3)
  // the first three and (3, 9) the last six.
  EXPECT_GT(count(2, 3, onePass), 0);
  EXPECT_GT(count(1, 2, hazards), 0);
  EXPECT_EQ(count(0, 3, body), 0) << "hazards the body hits come with the second train";
  EXPECT_GT(count(3, 9, body), 0);
}

TEST_F(ShippedLibrary, LoadsIntoTemplatesWithRailsLampsAndHazards) {
  library->LoadLibrary("Presets/library");
  ASSERT_EQ(library->world.size(), 9u);
  for (int e = 0; e < 4; ++e)
    for (int x = 0; x < 4; ++x) EXPECT_FALSE(library->world[0].Group(e, x).empty());
  EXPECT_TRUE(library->s1 && library->s2 && library->s3 && library->s3o);
  EXPECT_TRUE(library->w0intro && library->w1intro && library->w2intro);
  // The next line reads the first element, so an empty list must stop the test.
  ASSERT_FALSE(library->mutaters.byEntering[1].empty());
  EXPECT_EQ(library->mutaters.byEntering[1][0].Root()->GetComponent<RailPreset>()->enterings.size(), 2u);
  // The entering lists hold the tier's groups of that entering.
  size_t groups = 0;
  // Adds up the groups of entering 0 over the four exits. The entering list must have exactly that
  // many entries, so no preset may be dropped or added on the way.
  for (int x = 0; x < 4; ++x) groups += library->world[0].Group(0, x).size();
  EXPECT_EQ(library->world[0].byEntering[0].size(), groups);
}

TEST_F(ShippedLibrary, BuiltPresetPlacesPiecesOnTheGridInWorldUnits) {
  const PresetDefinition& d = defs.at("t2/tutorial");
  host::ObjectBuilder builder(*rt, d.file);
  // The built tree is only the source of the copy. What the checks below look at is the instance
  // that Instantiate puts under the level.
  host::DormantTree tree = builder.BuildOne(BuildPresetObject(d), "t2/tutorial");
  host::GameObject* o = rt->Instantiate(*tree.root, &level->transform());
  const RailPreset& p = *o->GetComponent<RailPreset>();
  EXPECT_EQ(p.width, static_cast<float>(d.width));
  EXPECT_EQ(p.limits.size(), d.limits.size());
  ASSERT_EQ(p.exits.size(), d.exits.size());
  // The exits of a definition are indices into its rails, while those of the built RailPreset
  // refer to live pieces. Both lists keep the same order, so entry 0 is the same exit in each.
  const auto& exit = d.rails[static_cast<size_t>(d.exits[0])];
  // A column is 2.25 units wide and a row 1.8125 high, so a piece at column 4.5 on row 1 stands at
  // x 10.125 and y 1.8125. World positions are compared, which works only while the level itself
  // stands at the origin.
  EXPECT_FLOAT_EQ(p.exits[0].gameObject->transform().position().x, exit.x * 2.25f);
  EXPECT_FLOAT_EQ(p.exits[0].gameObject->transform().position().y, static_cast<float>(exit.row) * 1.8125f);
  // The lossy scale includes the scales of all parents, so any scale set above the piece has to be
  // cancelled out before it reaches the piece.
  EXPECT_NEAR(p.exits[0].gameObject->transform().lossyScale().x, 1, 1e-5) << "pieces draw at the sprites' own scale";
  Frames(2);
  // The one-pass switch started before its lamp: the lamp shows the way the rail drew.
  int onePass = 0;
  for (Rail* r : o->GetComponentsInChildren<Rail>()) {
    if (!r->onePass) continue;
    ++onePass;
    ASSERT_TRUE(r->directionLight);
    // The way is held in three places: the rail's passState, the state of the DirectionLight and
    // the "state" parameter of the lamp's animator. After the start all three must agree.
    EXPECT_EQ(r->directionLight->GetComponent<DirectionLight>()->state, r->passState);
    EXPECT_EQ(r->directionLight->GetComponent<host::Animator>()->GetInteger("state"), r->passState);
  }
  // Without this count the loop would also pass on a preset that has no one-pass rail at all.
  EXPECT_EQ(onePass, 1);
}

TEST(PresetLibraryLoad, ABrokenPresetStopsTheLoadNamingFileAndRule) {
  RegisterGameComponents();
  host::RuntimeDef def;
  // The runtime is made by hand instead of taken from LevelFixture, because its content has to
  // come from the test data and not from the shipped files.
  def.contentDir = BOGIE_TEST_DATA "/world";
  host::Runtime rt(def);
  rt.log().SetEcho(false);
  PersistentLevel& level = rt.CreateObject("Logic").AddComponent<PersistentLevel>();
  try {
    level.LoadLibrary("Presets/broken/library");
    ADD_FAILURE() << "a broken preset was loaded";
  } catch (const host::ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("Presets/broken/split.json: \"limits\": has 4 entries for 5 columns"),
              std::string::npos)
        << e.what();
  }
  // Loading is all or nothing: the world may be filled only once the presets have passed, or a
  // caught error would leave half a library behind.
  EXPECT_TRUE(level.world.empty()) << "nothing of a broken library is used";
}

TEST_F(ShippedLibrary, APresetIsBuiltOnceWhenFirstAskedFor) {
  library->LoadLibrary("Presets/library");
  // A reference, so this is the library's own template and not a copy. It tests true before the
  // test has asked for its root.
  const host::Template& first = library->s1;
  ASSERT_TRUE(first);
  host::GameObject* root = first.Root();
  ASSERT_NE(root, nullptr);
  // The root is named after the last part of the template's path. A name without a slash would
  // also work, since npos + 1 wraps round to 0 and keeps the whole name.
  EXPECT_EQ(root->name(), first.name.substr(first.name.rfind('/') + 1));
  EXPECT_NE(root->GetComponent<RailPreset>(), nullptr);
  EXPECT_FALSE(root->inScene()) << "a template stays out of the scene";
  // Every copy of the template in the library's lists shares the one build.
  const host::Template copy = first;
  // The same pointer, not merely an equal object, shows that the copy did not build a second tree.
  EXPECT_EQ(copy.Root(), root);
}

TEST(PresetLibraryLoad, ABrokenTemplateOfThePiecesStopsTheLoadBeforeAnyRun) {
  namespace fs = std::filesystem;
  // The process id keeps test runs that go on at the same time out of each other's directory.
  const fs::path content = fs::temp_directory_path() / ("bogie-preset-templates-" + std::to_string(::getpid()));
  // A directory left under this name must go first, because a copy without an overwrite option
  // fails on files that already exist.
  fs::remove_all(content);
  fs::copy(BOGIE_CONTENT_DIR, content, fs::copy_options::recursive);
  for (const char* broken : {"Rails/LaidPiece", "Rails/Lamp", "Hazards/rock"}) {
    const fs::path file = content / "Templates" / (std::string(broken) + ".json");
    const fs::path kept = file.string() + ".kept";
    // The good file is set aside and put back at the end of the pass, so exactly one template is
    // broken at a time and the error can be tied to it.
    fs::rename(file, kept);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the library reads the file. The text is JSON cut off in the middle.
    std::ofstream(file) << "{ \"name\": ";
    host::RuntimeDef def;
    def.contentDir = content.string();
    // Each pass gets its own runtime and level, so the world checked below starts empty and holds
    // nothing from the pass before.
    auto rt = MakeGameRuntime(def);
    PersistentLevel& level = rt->CreateObject("Logic").AddComponent<PersistentLevel>();
    try {
      level.LoadLibrary("Presets/library");
      ADD_FAILURE() << "the library was loaded with " << broken << " broken";
    } catch (const host::ContentError& e) {
      // The message must contain the full path as built from contentDir, not just the name of the
      // template.
      EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
    EXPECT_TRUE(level.world.empty()) << "nothing of the library is used with " << broken << " broken";
    fs::remove(file);
    fs::rename(kept, file);
  }
  fs::remove_all(content);
}

// ---- removal behind the camera ------------------------------------------------------------

TEST_F(LevelFixture, PresetGoesPast36AndOtherObjectsPast40) {
  host::GameObject* preset = rt->Instantiate(*Preset("p", {0}, {0}).root, &level->transform());
  preset->AddComponent<DestroyOnDistance>().isPreset = true;
  host::GameObject& plain = rt->CreateObject("plain");
  plain.AddComponent<DestroyOnDistance>();
  // The distance of a preset is measured from its exit, that of a plain object from its own
  // position, here x 0. The exit has to be read now, as the preset is gone after the second step.
  const float exitX = preset->GetComponent<RailPreset>()->exits[0].gameObject->transform().position().x;
  // These references turn false once their object is destroyed, whereas the raw pointers would be
  // left dangling.
  host::Ref<host::GameObject> presetRef(preset), plainRef(&plain);
  struct Step {
    float cameraX;
    bool presetKept, plainKept;
  };
  // The steps must run with the camera moving forward, since a removed object does not come back.
  // Exactly 36 or 40 units still keeps the object and 0.01 more removes it. The second step
  // expects the plain object to remain, so exitX + 36.01 must not exceed 40.
  for (const Step s : {Step{exitX + 36, true, true}, Step{exitX + 36.01f, false, true}, Step{40, false, true},
                       Step{40.01f, false, false}}) {
    camera->transform().SetPosition({s.cameraX, 0, -10});
    Frames(1);
    EXPECT_EQ(static_cast<bool>(presetRef), s.presetKept) << "camera at " << s.cameraX;
    EXPECT_EQ(static_cast<bool>(plainRef), s.plainKept) << "camera at " << s.cameraX;
  }
}

}  // namespace
