// Reading song and sound files: what the notes become, and one clear message for each fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Host/Audio/AudioFileError.h"
#include "Host/Audio/SongParser.h"

namespace host {
namespace {

// Feeds small song texts to the parser and checks what comes back: the timed notes of a good text,
// or the ContentError of a bad one. Good texts are checked by note number, start, duration and
// velocity, with times in seconds worked out from the tempo. Bad ones are checked by their
// message, which names the file and, where one line is at fault, that line. This header gives some
// of the tests a ready instrument, so that their text can begin with patterns; the error tables do
// without it.
constexpr const char* kHeader =
    "tempo 120\n"
    "instrument lead\n"
    "  osc square\n"
    "  note A4\n";

// The body follows an instrument, so it cannot set a tempo of its own: the parser takes that line
// only before the first instrument. Beats here are thus 0.5 s.
SongDefinition Parse(const std::string& body) { return SongParser::Parse(std::string(kHeader) + body, "t.song", "t"); }

TEST(SongParser, PatternsBecomeTimedNotes) {
  // At 120 beats per minute a step of four per beat is 0.125 s.
  const SongDefinition song = Parse(
      "pattern p lead\n"
      "  C4 - - . | E4! x? C4+G4 .\n"
      "section s 1\n"
      "  p p:+12\n"
      "order s\n");
  // Patterns on one line of a section play one after the other. Each copy has 8 steps of 0.125 s,
  // so 1 s, and 5 notes, as the bar line is no step and the chord gives two. Two copies make 10
  // notes and fill the section's one bar of four beats, 2 s.
  ASSERT_EQ(song.notes.size(), 10u);
  EXPECT_DOUBLE_EQ(song.length, 2.0);
  const NoteEvent& held = song.notes[0];
  EXPECT_EQ(held.note, 60.0f);
  EXPECT_DOUBLE_EQ(held.start, 0.0);
  EXPECT_DOUBLE_EQ(held.duration, 0.375) << "C4 held for three steps";
  EXPECT_EQ(song.notes[1].note, 64.0f);
  EXPECT_FLOAT_EQ(song.notes[1].velocity, 1.0f) << "! accents";
  EXPECT_EQ(song.notes[2].note, 69.0f) << "x plays the instrument's note";
  EXPECT_FLOAT_EQ(song.notes[2].velocity, 0.45f) << "? ghosts";
  EXPECT_EQ(song.notes[3].note, 60.0f);
  EXPECT_EQ(song.notes[4].note, 67.0f) << "+ makes a chord on one step";
  // The chord is on the seventh step, so six steps come before it: 6 * 0.125 = 0.75 s.
  EXPECT_DOUBLE_EQ(song.notes[4].start, 0.75);
  EXPECT_EQ(song.notes[5].note, 72.0f) << "the second copy is an octave up";
  EXPECT_DOUBLE_EQ(song.notes[5].start, 1.0);
}

TEST(SongParser, SectionLanesRepeatToFillAndCutAtTheEnd) {
  const SongDefinition song = Parse(
      "bar 2\n"
      "pattern three lead steps 1\n"
      "  C4 D4 E4\n"
      "section s 2\n"
      "  three\n"
      "order s s\n");
  // Four beats a section: C D E C, twice.
  ASSERT_EQ(song.notes.size(), 8u);
  // A section of 2 bars of 2 beats is 4 beats, but the pattern has only 3 steps of one beat. It
  // starts again on the fourth beat and is cut after its C, which makes 4 notes a section. The
  // order plays the section twice, so the fifth note starts at 4 * 0.5 = 2 s.
  EXPECT_EQ(song.notes[3].note, 60.0f);
  EXPECT_DOUBLE_EQ(song.notes[4].start, 2.0);
  EXPECT_DOUBLE_EQ(song.length, 4.0);
}

TEST(SongParser, SwingDelaysTheOffBeatsAndDrumsMapLetters) {
  const SongDefinition song = SongParser::Parse(
      "tempo 60\nswing 0.5\nbar 1\n"
      "instrument kick\n  osc sine\n  note C2\n"
      "instrument hat\n  osc noise\n  note C8\n"
      "drum k kick\ndrum h hat C7\n"
      "pattern d drums steps 2\n  kh h!\n"
      "section s 1\n  d\norder s\n",
      "d.song", "d");
  // Two drum letters written together sound on the same step, so the two steps give three notes.
  ASSERT_EQ(song.notes.size(), 3u);
  EXPECT_EQ(song.notes[0].note, 36.0f);
  EXPECT_EQ(song.notes[1].note, 96.0f) << "the drum line's own note wins";
  // At 60 beats per minute with two steps a beat, a step is 0.5 s. The second step would start at
  // 0.5 s, and a swing of 0.5 adds half a step: 0.5 + 0.25 = 0.75 s.
  EXPECT_DOUBLE_EQ(song.notes[2].start, 0.75) << "half a step late";
  EXPECT_FLOAT_EQ(song.notes[2].velocity, 1.0f);
}

TEST(SongParser, SoundNotesAreInBeatsOfItsTempo) {
  const SongDefinition sound = SongParser::Parse(
      "instrument blip\n  osc sine\nnote blip C5 0.1 0.2 0.5\nnote blip x 0 0.05\n", "b.sound", "b");
  // The notes come out in order of time, not of writing: the second line starts at 0 and so
  // becomes notes[0]. The first line, at 0.1 for 0.2, ends last and gives the length of 0.3 s.
  ASSERT_EQ(sound.notes.size(), 2u);
  EXPECT_DOUBLE_EQ(sound.notes[1].start, 0.1) << "sorted by start; a sound's beat is a second";
  EXPECT_FLOAT_EQ(sound.notes[1].velocity, 0.5f);
  EXPECT_NEAR(sound.length, 0.3, 1e-12);
}

// One row of the error table. The text is parsed without kHeader, so the line number in the
// message counts from the text's own first line.
struct BadFile {
  const char* text;
  const char* message;
};

// GoogleTest finds this by the argument's namespace and uses it to show a failing row by its
// message instead of its raw bytes.
void PrintTo(const BadFile& bad, std::ostream* out) { *out << bad.message; }

class SongParserErrors : public ::testing::TestWithParam<BadFile> {};

TEST_P(SongParserErrors, NameFileLineAndFault) {
  try {
    SongParser::Parse(GetParam().text, "Content/Audio/bad.song", "bad");
    FAIL() << "accepted:\n" << GetParam().text;
  } catch (const ContentError& e) {
    // The whole message is compared, so a change of wording in the parser needs the same change in
    // the table.
    EXPECT_EQ(std::string(e.what()), GetParam().message);
  }
}

// The line named is where the reader should look, not always where the parser noticed: a missing
// 'osc' is reported at the instrument's first line, though only the lines after it show that none
// came. A fault of the file as a whole, such as having no note, has no line number.
INSTANTIATE_TEST_SUITE_P(
    Table, SongParserErrors,
    ::testing::Values(
        BadFile{"tempo fast\n", "Content/Audio/bad.song:1: tempo (beats per minute) must be a number, not 'fast'"},
        BadFile{"tempo 1000\n", "Content/Audio/bad.song:1: tempo (beats per minute) must be between 20 and 400, not 1000"},
        BadFile{"\n# comment\nvolume 3\n",
                "Content/Audio/bad.song:3: unknown directive 'volume' (lines inside an instrument, pattern or section are indented)"},
        BadFile{"instrument a\n  osc sine\n  envelope 0.1 0.1 2 0.1\n",
                "Content/Audio/bad.song:3: sustain level must be between 0 and 1, not 2"},
        BadFile{"instrument a\n  osc wobble\n",
                "Content/Audio/bad.song:2: unknown wave 'wobble' (sine, triangle, square, saw or noise)"},
        BadFile{"instrument a\n  envelope 0 0 1 0\ninstrument b\n  osc sine\n",
                "Content/Audio/bad.song:1: instrument 'a' has no 'osc' line"},
        BadFile{"instrument a\n  osc sine\npattern p a\n  C4 H4\n",
                "Content/Audio/bad.song:4: 'H4' is not a note (like C4, F#3 or Bb2)"},
        BadFile{"instrument a\n  osc sine\npattern p a\n  . - C4\n",
                "Content/Audio/bad.song:4: '-' holds a note, but no note sounds before it"},
        BadFile{"pattern p lead\n  C4\n",
                "Content/Audio/bad.song:1: instrument 'lead' is not defined (define it above its first use)"},
        BadFile{"instrument a\n  osc sine\npattern p a\n  C4\nsection s 1\n  p q\n",
                "Content/Audio/bad.song:6: pattern 'q' is not defined (define it above the section)"},
        BadFile{"instrument a\n  osc sine\npattern p a\n  C4\nsection s 1\n  p:up\n",
                "Content/Audio/bad.song:6: 'p:up': a transposition is whole semitones, like bass:+5 or bass:-2"},
        BadFile{"instrument a\n  osc sine\npattern p a\n  C4\nsection s 1\n  p\norder s t\n",
                "Content/Audio/bad.song:7: section 't' is not defined (define it above the order)"},
        BadFile{"instrument a\n  osc sine\ninstrument a\n  osc saw\n",
                "Content/Audio/bad.song:3: instrument 'a' is already defined on line 1"},
        BadFile{"instrument a\n  osc sine\ndrum k a\npattern p drums\n  k z\n",
                "Content/Audio/bad.song:5: 'z' in 'z' is not a drum"},
        BadFile{"  osc sine\n", "Content/Audio/bad.song:1: indented line outside an instrument, pattern or section"},
        BadFile{"instrument a\n  osc sine\n  echo 0.5 0.3\n",
                "Content/Audio/bad.song:3: 'echo' takes 3 values, not 2"},
        BadFile{"instrument a\n  osc sine\ntempo 90\n",
                "Content/Audio/bad.song:3: 'tempo' must come before the first instrument"},
        BadFile{"instrument a\n  osc sine\n", "Content/Audio/bad.song: plays no note: give it an 'order' of sections, or 'note' lines"}));

TEST(SongParser, AFileThatAsksForTooMuchIsRefused) {
  // At tempo 20 a beat lasts 3 s, so modest numbers of beats become long times: 20000 beats are
  // 60000 s. The envelope's release adds 30 s to each note.
  const std::string lead = "tempo 20\ninstrument lead\n  osc sine\n  envelope 0.01 0.1 0.5 30\n";
  std::string manyNotes = lead, longOrder = lead + "pattern p lead\n  C4\nsection s 100\n  p\norder";
  // Starts wrap at 100 beats, so the song itself stays near 300 s, under the limit on length. It
  // is the sum that is too much: 2000 notes of 3 s plus 30 s of release sound for 66000 s.
  for (int i = 0; i < 2000; ++i) manyNotes += "note lead C4 " + std::to_string(i % 100) + " 1\n";
  for (int i = 0; i < 1000; ++i) longOrder += " s";
  // At tempo 400 a beat is 0.15 s, so 1000 bars of four beats last 600 s, which the length limit
  // still allows. The one-step pattern repeats four times a beat with 100 notes each time, 1.6
  // million in all, so the limit on notes has to catch it.
  std::string drums = "tempo 400\ninstrument k\n  osc noise\ndrum k k\npattern p drums\n  " + std::string(100, 'k') +
                      "\nsection s 1000\n  p\norder s\n";
  const std::pair<std::string, const char*> cases[] = {
      {lead + "length 20000\nnote lead C4 0 1\n", "bad.song: lasts 60000 s; a song or sound may last at most 600 s"},
      {lead + "note lead C4 0 100000\n", "bad.song: lasts 300000 s"},
      {longOrder + "\n", "bad.song: lasts 1200000 s"},
      {manyNotes, "bad.song: its notes sound for"},
      {drums, "bad.song: more than 200000 notes"},
  };
  for (const auto& [text, message] : cases) {
    try {
      SongParser::Parse(text, "bad.song", "bad");
      ADD_FAILURE() << "accepted: " << text.substr(0, 200);
    } catch (const ContentError& e) {
      // rfind from position 0 matches only at the start, so a case may give just the beginning of
      // its message.
      EXPECT_EQ(std::string(e.what()).rfind(message, 0), 0u) << e.what();
    }
  }
}

TEST(SongParser, MissingFileIsNamed) {
  EXPECT_THROW(
      {
        try {
          SongParser::Load("/nonexistent/x.song");
        } catch (const ContentError& e) {
          EXPECT_STREQ(e.what(), "/nonexistent/x.song: cannot be read (No such file or directory)");
          throw;
        }
      },
      ContentError);
}

}  // namespace
}  // namespace host
