// The game's own songs and sounds: all present and readable, and the run tracks in time.
#include <gtest/gtest.h>

#include "AudioMeasures.h"
#include "Host/Audio/AudioLibrary.h"
#include "Host/Audio/SongRenderer.h"

namespace host {
namespace {

const char* const kAudioFolder = BOGIE_CONTENT_DIR "/Audio";

struct Expected {
  const char* name;
  bool loop;
  double longest;  // seconds the clip may last at most
};

// What the scenes name, whether it must loop, and how long it may be: effects that are played
// "unless already playing" must be short, or a second press would be swallowed.
const Expected kContent[] = {
    {"music100", true, 90},        {"music100-lose", false, 6}, {"music120", true, 90},
    {"music120-lose", false, 6},   {"music140", true, 90},      {"music140-lose", false, 6},
    {"music160", true, 90},        {"menu", true, 90},          {"intro", false, 60},
    {"trailer", true, 90},         {"trailer-beaten", true, 90}, {"title", false, 5},
    {"switch-click", false, 0.3},  {"switch-success", false, 0.4}, {"switch-late", false, 1.2},
    {"switch-noise", true, 3},     {"explosion", false, 3},     {"button", false, 0.3},
    {"world-change", false, 0.6},  {"train-change", false, 0.6}, {"toggle", false, 0.3},
    {"run-cart", true, 4},         {"run-steam", true, 4},      {"run-highspeed", true, 4},
    {"trailer-screech", false, 7},
};

class Content : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { library = new AudioLibrary(kAudioFolder); }
  static void TearDownTestSuite() { delete library; }
  static AudioLibrary* library;
};
AudioLibrary* Content::library = nullptr;

TEST_F(Content, EverySongAndSoundTheGameNamesIsThereAndFitsItsUse) {
  for (const Expected& e : kContent) {
    const SongDefinition* song = library->Definition(e.name);
    ASSERT_NE(song, nullptr) << e.name << " is missing from " << kAudioFolder;
    EXPECT_EQ(song->loop, e.loop) << e.name;
    const double seconds = static_cast<double>(SongRenderer::Frames(*song)) / kAudioSampleRate;
    EXPECT_LE(seconds, e.longest) << e.name;
  }
}

TEST_F(Content, EffectsAreAudibleAndNeverClip) {
  for (const Expected& e : kContent) {
    if (e.longest > 10) continue;  // the songs have their own test below
    const auto clip = SongRenderer::RenderClip(*library->Definition(e.name));
    const float peak = measure::Peak(*clip);
    EXPECT_GT(peak, 0.1f) << e.name << " is too quiet to read at once";
    EXPECT_LT(peak, 0.99f) << e.name << " clips";
    if (e.loop) {
      EXPECT_LT(measure::SeamJump(*clip), 4.0) << e.name << " clicks where it loops";
    }
  }
}

TEST_F(Content, MusicStingsAndTheTitleSoundAreEquallyLoud) {
  // Near -16.5 dBFS while they sound, so the mix of a run sits near -16 dBFS with the train's
  // sounds on top, and no sting drops out under the level the player has set for the music.
  for (const char* name : {"music100", "music120", "music140", "music160", "menu", "intro", "trailer",
                           "trailer-beaten", "music100-lose", "music120-lose", "music140-lose", "title"}) {
    const double loudness = measure::ActiveRmsDb(*SongRenderer::RenderClip(*library->Definition(name)));
    EXPECT_NEAR(loudness, -16.5, 1.0) << name;
  }
}

struct RunTrack {
  const char* name;
  double tempo;
};

void PrintTo(const RunTrack& track, std::ostream* out) { *out << track.name; }

class RunTracks : public Content, public ::testing::WithParamInterface<RunTrack> {};

TEST_P(RunTracks, BeatIsAtTheTempoWithoutClippingOrLongSilence) {
  const SongDefinition& song = *library->Definition(GetParam().name);
  EXPECT_EQ(song.tempo, GetParam().tempo) << "the beat of the game's bobbing assumes this tempo";
  const auto clip = SongRenderer::RenderClip(song);
  const double expected = 60.0 / GetParam().tempo;
  const double measured = measure::BeatPeriod(*clip, expected);
  EXPECT_NEAR(measured, expected, 0.01 * expected) << "measured " << 60.0 / measured << " beats per minute";
  EXPECT_LT(measure::Peak(*clip), 0.99f) << "clips";
  EXPECT_LT(measure::LongestSilence(*clip), 4 * expected) << "a silence longer than a bar";
  EXPECT_LT(measure::SeamJump(*clip), 4.0) << "clicks where it loops";
}

INSTANTIATE_TEST_SUITE_P(Music, RunTracks,
                         ::testing::Values(RunTrack{"music100", 100}, RunTrack{"music120", 120},
                                           RunTrack{"music140", 140}, RunTrack{"music160", 160}),
                         [](const auto& track) { return std::string(track.param.name); });

}  // namespace
}  // namespace host
