// The synthesiser: pitch, note lengths, seamless loops and reproducible noise.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Host/Audio/AudioLibrary.h"
#include "Host/Audio/SongParser.h"
#include "Host/Audio/SongRenderer.h"

namespace host {
namespace {

// Renders short sounds written as text and checks the samples themselves: pitch by counting zero
// crossings, length by frames, a loop by the step across its joint. Clips are interleaved stereo,
// so frame i has its left sample at 2 * i, and most checks read only that side. Parsing and
// rendering go through this helper in one call. The last test also renders in slices and through
// the library's background worker, and expects the same samples as from a direct render.
std::shared_ptr<AudioClip> Render(const std::string& text) {
  return SongRenderer::RenderClip(SongParser::Parse(text, "t.sound", "t"));
}

// A wave that rises through zero once a period gives one crossing per cycle. A sample of exactly
// zero counts as already up, so it is not counted twice.
int RisingZeroCrossings(const AudioClip& clip, int64_t from, int64_t to) {
  int crossings = 0;
  for (int64_t i = from + 1; i < to; ++i) {
    crossings += clip.Samples()[2 * (i - 1)] < 0 && clip.Samples()[2 * i] >= 0;
  }
  return crossings;
}

TEST(Synth, NotesSoundAtTheirPitch) {
  struct Case {
    const char* osc;
    const char* note;
    int hertz;
  };
  // The last two play an octave above their written note: octave 1 takes A3 from 220 to 440 Hz,
  // and detune 1200 takes E4 from about 329.6 to 659 Hz.
  for (const Case& c : {Case{"sine", "A4", 440}, Case{"triangle", "A3", 220},
                        Case{"square octave 1", "A3", 440}, Case{"saw detune 1200", "E4", 659}}) {
    // The envelope holds full level for the whole 1 s note. The count below starts 2400 frames in
    // and covers 38400 frames, 0.8 s, hence the division; one crossing more or less shifts the
    // result by 1.25 Hz, inside the tolerance of 2.
    const auto clip = Render(std::string("instrument a\n  osc ") + c.osc +
                             "\n  envelope 0 0 1 0.01\nnote a " + c.note + " 0 1\n");
    // One second of the held note, away from its start and end.
    EXPECT_NEAR(RisingZeroCrossings(*clip, 2400, 2400 + 38400) / 0.8, c.hertz, 2.0) << c.osc << " " << c.note;
  }
}

TEST(Synth, ClipLastsTheNotesPlusTheirRelease) {
  const auto clip = Render("instrument a\n  osc sine\n  envelope 0 0 1 0.25\nnote a C5 0.5 1\n");
  // The start at 0.5 s, 1 s of note and 0.25 s of release make 1.75 s, or 84000 frames.
  EXPECT_EQ(clip->Frames(), 48000 * 7 / 4);
  EXPECT_TRUE(clip->IsComplete());
  float tail = 0.0f;
  for (int64_t i = clip->Frames() - 100; i < clip->Frames(); ++i) tail = std::max(tail, std::fabs(clip->SampleAt(2 * i)));
  EXPECT_LT(tail, 0.001f) << "the release has died away by the clip's end";
}

TEST(Synth, LoopJoinsItsEndToItsStartWithoutAJump) {
  // A note that rings across the loop point, with an echo: the start must carry on from the end.
  const auto clip = Render(
      "loop\nlength 2\n"
      "instrument pad\n  osc triangle\n  envelope 0.05 0.1 0.8 0.3\n  echo 0.25 0.5 0.5\n"
      "note pad A3 1.4 1.2\n");
  // The note ends at 2.6 s, past the loop's 2 s, yet the clip keeps its set length; what rings on
  // is mixed in at the start.
  ASSERT_EQ(clip->Frames(), 96000);
  const auto s = [&](int64_t i) { return clip->SampleAt(i); };
  float largestStep = 0.0f;
  for (int64_t i = 1; i < clip->Frames(); ++i) largestStep = std::max(largestStep, std::fabs(s(2 * i) - s(2 * i - 2)));
  // The step from the last frame to the first is what a listener hears at the joint. It may be no
  // larger than the steps found inside the clip, bar one per cent.
  const float joint = std::fabs(s(0) - s(2 * (clip->Frames() - 1)));
  EXPECT_GT(std::fabs(s(0)) + std::fabs(s(200)), 0.0f) << "the wrapped note sounds at the start";
  EXPECT_LE(joint, largestStep * 1.01f);
}

TEST(Synth, RenderingIsReproducibleAndTheLibraryMatchesADirectRender) {
  const std::string text = "instrument n\n  osc noise\n  envelope 0 0.2 0 0.1\nnote n C6 0 0.3\n";
  const auto a = Render(text);
  const auto b = Render(text);
  ASSERT_EQ(a->Frames(), b->Frames());
  EXPECT_TRUE(std::equal(a->Samples(), a->Samples() + 2 * a->Frames(), b->Samples()));

  // Rendering in slices, as the background worker does, gives the same samples.
  const SongDefinition song = SongParser::Parse(text, "t.sound", "t");
  const auto sliced = SongRenderer::MakeClip(song);
  SongRenderer renderer(song, *sliced);
  int slices = 0;
  while (renderer.Step(1000)) ++slices;
  // Shows that the clip was really made in pieces, so that the comparison below means something.
  EXPECT_GT(slices, 10);
  EXPECT_EQ(renderer.Remaining(), 0);
  EXPECT_TRUE(std::equal(a->Samples(), a->Samples() + 2 * a->Frames(), sliced->Samples()));

  AudioLibrary library(BOGIE_CONTENT_DIR "/Audio");
  const auto fromLibrary = library.Get("explosion");
  ASSERT_TRUE(fromLibrary);
  EXPECT_EQ(library.Get("explosion"), fromLibrary) << "one clip per name";
  EXPECT_EQ(fromLibrary->ReadyFrames(), 0) << "nothing is made before something is to play it";
  // Asking twice must do no harm: the clip still has to match the direct render.
  library.Request(*fromLibrary);
  library.Request(*fromLibrary);
  // The samples are filled in the background, so they may be compared only after this wait.
  fromLibrary->WaitUntilComplete();
  const auto direct = SongRenderer::RenderClip(*library.Definition("explosion"));
  ASSERT_EQ(direct->Frames(), fromLibrary->Frames());
  EXPECT_TRUE(std::equal(direct->Samples(), direct->Samples() + 2 * direct->Frames(), fromLibrary->Samples()));
  EXPECT_EQ(library.Get("no-such-sound"), nullptr);
}

}  // namespace
}  // namespace host
