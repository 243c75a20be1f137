#include "Host/Audio/SongParser.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "Host/Audio/AudioFileError.h"
#include "Host/Audio/SynthVoice.h"
#include "Host/Core/CappedFile.h"
#include "Host/Core/ContentFile.h"
#include "Host/Core/Quoted.h"

namespace host {

namespace {

// A line that holds at least one word. The words are views into the text given to SplitLines, so
// that text must outlive the lines.
struct Line {
  int number = 0;
  bool indented = false;
  std::vector<std::string_view> words{};
};

// Cuts the text into lines and words. Lines left without words once their comment is gone are
// dropped but still counted, so the numbers in messages match the file. A carriage return counts
// as white space, so CRLF files read the same.
std::vector<Line> SplitLines(std::string_view text) {
  std::vector<Line> lines;
  int number = 0;
  size_t begin = 0;
  while (begin <= text.size()) {
    size_t end = text.find('\n', begin);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(begin, end - begin);
    begin = end + 1;
    ++number;
    // A comment starts at a '#' that begins a word, so sharps such as F#4 are notes.
    for (size_t hash = raw.find('#'); hash != std::string_view::npos; hash = raw.find('#', hash + 1)) {
      if (hash == 0 || std::isspace(static_cast<unsigned char>(raw[hash - 1]))) {
        raw = raw.substr(0, hash);
        break;
      }
    }
    // The first character alone decides: one blank indents a line as much as eight do.
    Line line{.number = number, .indented = !raw.empty() && (raw[0] == ' ' || raw[0] == '\t')};
    size_t at = 0;
    while (at < raw.size()) {
      while (at < raw.size() && std::isspace(static_cast<unsigned char>(raw[at]))) ++at;
      size_t stop = at;
      while (stop < raw.size() && !std::isspace(static_cast<unsigned char>(raw[stop]))) ++stop;
      if (stop > at) line.words.push_back(raw.substr(at, stop - at));
      at = stop;
    }
    if (!line.words.empty()) lines.push_back(std::move(line));
    if (end == text.size()) break;
  }
  return lines;
}

// A pitch such as C4, F#3 or Bb-1 as a MIDI note number (C4 = 60).
std::optional<float> PitchOf(std::string_view word) {
  static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  // The length test also makes the look at word[1] below valid.
  if (word.size() < 2 || word[0] < 'A' || word[0] > 'G') return std::nullopt;
  int semitone = kSemitones[word[0] - 'A'];
  size_t at = 1;
  if (word[at] == '#') {
    ++semitone;
    ++at;
  } else if (word[at] == 'b') {
    --semitone;
    ++at;
  }
  int octave = 0;
  const auto [end, ec] = std::from_chars(word.data() + at, word.data() + word.size(), octave);
  // The octave must use up the rest of the word: "C4x" stops at the x and "C#" has no digits, so
  // both are refused.
  if (ec != std::errc() || end != word.data() + word.size() || octave < -1 || octave > 9) {
    return std::nullopt;
  }
  // F#3 gives 12 * 4 + 6 = 54, and Cb4 gives 60 - 1 = 59, the B below it. The range must be tested
  // again here because an octave within bounds can still miss: Cb-1 comes to -1 and G#9 to 128.
  const int note = 12 * (octave + 1) + semitone;
  if (note < 0 || note > 127) return std::nullopt;
  return static_cast<float>(note);
}

// What one file may ask of the synthesiser: the clip is kept whole in memory (192 KB a second)
// and every note is a voice to render, so a small file must not ask for gigabytes or minutes.
constexpr double kMaxSeconds = 600.0;
constexpr size_t kMaxNotes = 200000;
constexpr double kMaxVoiceSeconds = 40000.0;  // the notes' lengths with their releases, summed
// The limit on notes does not cover this work, since a pattern of rests adds none. A one-step
// pattern at 48 steps a beat fills 4000 beats with 192000 passes, so 21 such lanes go over the
// limit.
constexpr size_t kMaxArrangeSteps = 4000000;   // pattern passes while the order is laid out

// Velocity of a step token's suffix: ! accented, ? ghosted, none normal.
constexpr float kNormalVelocity = 0.8f;
constexpr float kAccentVelocity = 1.0f;
constexpr float kGhostVelocity = 0.45f;

// A note placed by step number; it gets its time in Arrange. `steps` grows by one for each "-"
// that holds it.
struct PatternNote {
  int step = 0;
  int steps = 1;
  float note = 60.0f;
  float velocity = kNormalVelocity;
  int instrument = 0;
};

// `steps` counts the steps read so far, rests and holds included. It is the position of the next
// token while the pattern is read and the pattern's length afterwards. `holding` has indices, not
// pointers, because `notes` may move as it grows.
struct Pattern {
  int line = 0;
  int instrument = -1;  // -1: a drum pattern
  int stepsPerBeat = 4;
  int steps = 0;
  std::vector<PatternNote> notes;
  std::vector<size_t> holding;  // notes that a "-" on the next step lengthens
};

struct Part {
  const Pattern* pattern = nullptr;
  int transpose = 0;
};

// The lanes start together and sound at once. A section without lanes is allowed and gives silence
// for its length.
struct Section {
  int line = 0;
  double bars = 0.0;
  std::vector<std::vector<Part>> lanes;
};

struct Drum {
  int instrument = 0;
  float note = 60.0f;
};

enum class Block { None, Instrument, Pattern, Section };

// The state of one parse. Run moves the song out at its end, so a Reader serves a single text.
// Patterns and sections are kept in std::map because its elements stay at their addresses as
// others are added: pattern_, section_, order_ and the pointers in Part depend on that.
class Reader {
 public:
  Reader(const std::string& file, const std::string& name) {
    song_.file = file;
    song_.name = name;
  }

  SongDefinition Run(std::string_view text) {
    for (const Line& line : SplitLines(text)) {
      // Must be set before the line is handled: Fail takes its line number from here, and Word,
      // Arity and Float read their words from it.
      line_ = &line;
      if (line.indented) {
        BlockLine(line);
      } else {
        Directive(line);
      }
    }
    line_ = nullptr;
    FinishInstrument();
    Arrange();
    return std::move(song_);
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw AudioFileError(song_.file, line_ ? line_->number : 0, what);
  }
  [[noreturn]] void FailAt(int line, const std::string& what) const {
    throw AudioFileError(song_.file, line, what);
  }

  std::string Word(size_t index) const { return std::string(line_->words[index]); }

  // Checks the number of values after the keyword, which is not counted itself: "drum k kick" has
  // two. It has to run before values are read by index, as Word and Float do not check the index.
  void Arity(size_t least, size_t most) const {
    const size_t args = line_->words.size() - 1;
    if (args < least || args > most) {
      std::ostringstream what;
      what << "'" << Word(0) << "' takes ";
      if (least == most) {
        what << least;
      } else {
        what << least << " to " << most;
      }
      what << " value" << (most == 1 ? "" : "s") << ", not " << args;
      Fail(what.str());
    }
  }

  // Takes the word only if all of it is a number. from_chars ignores the locale, so the decimal
  // mark is a point everywhere. It also accepts "inf" and "nan"; the isfinite test is needed
  // because NaN would pass the range test, where both comparisons come out false.
  double Number(std::string_view word, double low, double high, const std::string& what) const {
    double value = 0.0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) {
      Fail(what + " must be a number, not '" + std::string(word) + "'");
    }
    if (value < low || value > high) {
      std::ostringstream message;
      message << what << " must be between " << low << " and " << high << ", not " << word;
      Fail(message.str());
    }
    return value;
  }
  float Float(size_t index, double low, double high, const std::string& what) const {
    return static_cast<float>(Number(line_->words[index], low, high, what));
  }

  float Pitch(std::string_view word) const {
    if (const auto pitch = PitchOf(word)) return *pitch;
    Fail("'" + std::string(word) + "' is not a note (like C4, F#3 or Bb2)");
  }

  // Each kind has its own map, so a pattern and an instrument may share a name. Refusing a second
  // definition also keeps a finished pattern or section from being changed after others have
  // pointed to it.
  void Unique(std::map<std::string, int>& names, const std::string& kind) {
    const std::string name = Word(1);
    if (const auto it = names.find(name); it != names.end()) {
      Fail(kind + " '" + name + "' is already defined on line " + std::to_string(it->second));
    }
    names[name] = line_->number;
  }

  // Gives an index because the instruments may move in memory when another is added.
  int InstrumentIndex(std::string_view name) const {
    for (size_t i = 0; i < song_.instruments.size(); ++i) {
      if (song_.instruments[i].name == name) return static_cast<int>(i);
    }
    Fail("instrument '" + std::string(name) + "' is not defined (define it above its first use)");
  }

  // ---- top-level lines ---------------------------------------------------------------------

  void Directive(const Line& line) {
    // An unindented line ends the open block, so the instrument above it is checked first. With
    // block_ back at None, an indented line after, say, 'tempo' is refused instead of being added
    // to the earlier block.
    FinishInstrument();
    block_ = Block::None;
    const std::string_view word = line.words[0];
    if (word == "tempo") {
      Arity(1, 1);
      // Echo delays and 'note' lines are turned from beats into seconds as they are read, so a
      // later change of tempo would leave them at the old one.
      if (!song_.instruments.empty() || !song_.notes.empty()) {
        Fail("'tempo' must come before the first instrument");
      }
      song_.tempo = Float(1, 20, 400, "tempo (beats per minute)");
    } else if (word == "bar") {
      Arity(1, 1);
      // Not used until Arrange, like 'swing' and 'length', so the last value in the file holds for
      // the whole song, sections above it included.
      beatsPerBar_ = Float(1, 1, 16, "beats per bar");
    } else if (word == "swing") {
      Arity(1, 1);
      swing_ = Float(1, 0, 0.5, "swing");
    } else if (word == "gain") {
      Arity(1, 1);
      song_.gain = Float(1, 0, 4, "gain");
    } else if (word == "loop") {
      Arity(0, 0);
      song_.loop = true;
    } else if (word == "length") {
      Arity(1, 1);
      // The lower bound is above zero because a length_ of 0 means that no length was given.
      length_ = Number(line.words[1], 0.001, 100000, "length (beats)");
    } else if (word == "reverb") {
      Arity(1, 3);
      song_.reverb.size = Float(1, 0, 1, "reverb size");
      song_.reverb.damp = line.words.size() > 2 ? Float(2, 0, 1, "reverb damping") : 0.5f;
      // The default level here is 0.3, while a song without this line keeps 0, so "reverb 0.5"
      // alone is enough to turn the room on.
      song_.reverb.wet = line.words.size() > 3 ? Float(3, 0, 2, "reverb level") : 0.3f;
    } else if (word == "instrument") {
      Arity(1, 1);
      Unique(instrumentNames_, "instrument");
      song_.instruments.push_back({.name = Word(1)});
      instrumentLine_ = line.number;
      block_ = Block::Instrument;
    } else if (word == "drum") {
      Arity(2, 3);
      // DrumStep reads a token character by character, so a name can be only one. Lower case keeps
      // it apart from the marks '.', '-', '|', '!' and '?'.
      if (line.words[1].size() != 1 || !std::islower(static_cast<unsigned char>(line.words[1][0]))) {
        Fail("a drum is named by one lower-case letter, not '" + Word(1) + "'");
      }
      Unique(drumNames_, "drum");
      const int instrument = InstrumentIndex(line.words[2]);
      // This line has closed the instrument's block, so its default note can no longer change.
      const float note = line.words.size() > 3 ? Pitch(line.words[3])
                                               : song_.instruments[static_cast<size_t>(instrument)].defaultNote;
      drums_[line.words[1][0]] = {instrument, note};
    } else if (word == "pattern") {
      PatternHeader(line);
    } else if (word == "section") {
      Arity(2, 2);
      Unique(sectionNames_, "section");
      Section& section = sections_[Word(1)];
      section.line = line.number;
      section.bars = Number(line.words[2], 0.25, 1000, "section length (bars)");
      section_ = &section;
      block_ = Block::Section;
    } else if (word == "order") {
      Arity(1, 100000);
      for (size_t i = 1; i < line.words.size(); ++i) {
        const auto it = sections_.find(Word(i));
        if (it == sections_.end()) {
          Fail("section '" + Word(i) + "' is not defined (define it above the order)");
        }
        // Appends, so several 'order' lines play one after another, and a section may be named as
        // often as wanted.
        order_.push_back(&it->second);
      }
    } else if (word == "note") {
      NoteLine(line);
    } else {
      Fail("unknown directive '" + std::string(word) +
           "' (lines inside an instrument, pattern or section are indented)");
    }
  }

  void PatternHeader(const Line& line) {
    if (line.words.size() != 3 && line.words.size() != 5) {
      Fail("a pattern is 'pattern NAME INSTRUMENT' or 'pattern NAME INSTRUMENT steps N'");
    }
    Unique(patternNames_, "pattern");
    Pattern& pattern = patterns_[Word(1)];
    pattern.line = line.number;
    // The word "drums" is taken before any instrument of that name. It leaves the index at -1,
    // which makes StepLine read the tokens as drum letters.
    if (line.words[2] != "drums") {
      pattern.instrument = InstrumentIndex(line.words[2]);
    } else if (drums_.empty()) {
      Fail("a drum pattern needs 'drum' lines above it");
    }
    if (line.words.size() == 5) {
      if (line.words[3] != "steps") Fail("expected 'steps N' after the instrument, not '" + Word(3) + "'");
      const double steps = Number(line.words[4], 1, 48, "steps per beat");
      if (steps != std::floor(steps)) Fail("steps per beat must be a whole number");
      pattern.stepsPerBeat = static_cast<int>(steps);
    }
    pattern_ = &pattern;
    block_ = Block::Pattern;
  }

  void NoteLine(const Line& line) {
    Arity(4, 5);
    if (song_.notes.size() == kMaxNotes) TooManyNotes();
    const int instrument = InstrumentIndex(line.words[1]);
    const float pitch = line.words[2] == "x" ? song_.instruments[static_cast<size_t>(instrument)].defaultNote
                                             : Pitch(line.words[2]);
    // At 120 beats per minute a beat is 0.5 s, so a start of 3 becomes 1.5 s. These times are
    // final: bars, swing and the instrument's gate do not touch them.
    const double beat = 60.0 / song_.tempo;
    NoteEvent note{.start = Number(line.words[3], 0, 100000, "note start (beats)") * beat,
                   .duration = Number(line.words[4], 0, 100000, "note length (beats)") * beat,
                   .note = pitch,
                   .velocity = line.words.size() > 5 ? Float(5, 0, 1, "velocity") : 1.0f,
                   .instrument = instrument};
    song_.notes.push_back(note);
  }

  // ---- indented lines ----------------------------------------------------------------------

  void BlockLine(const Line& line) {
    switch (block_) {
      case Block::Instrument: InstrumentLine(line); break;
      case Block::Pattern: StepLine(line); break;
      case Block::Section: SectionLine(line); break;
      case Block::None: Fail("indented line outside an instrument, pattern or section");
    }
  }

  void InstrumentLine(const Line& line) {
    // The last instrument is the open one, since block_ becomes Instrument only when one has just
    // been added.
    InstrumentDefinition& in = song_.instruments.back();
    const std::string_view word = line.words[0];
    if (word == "osc") {
      Oscillator(line, in);
    } else if (word == "envelope") {
      Arity(4, 4);
      in.envelope = {Float(1, 0, 30, "attack (seconds)"), Float(2, 0, 30, "decay (seconds)"),
                     Float(3, 0, 1, "sustain level"), Float(4, 0, 30, "release (seconds)")};
    } else if (word == "filter") {
      Filter(line, in.filter);
    } else if (word == "echo") {
      Arity(3, 3);
      // Kept in seconds: half a beat at 120 beats per minute is stored as 0.25.
      in.echo = {static_cast<float>(Number(line.words[1], 0.01, 16, "echo delay (beats)") * 60.0 / song_.tempo),
                 Float(2, 0, 0.95, "echo feedback"), Float(3, 0, 2, "echo level")};
    } else if (word == "volume") {
      Arity(1, 1);
      in.volume = Float(1, 0, 4, "volume");
    } else if (word == "pan") {
      Arity(1, 1);
      in.pan = Float(1, -1, 1, "pan");
    } else if (word == "glide") {
      Arity(2, 2);
      in.glideSemitones = Float(1, -48, 48, "glide (semitones)");
      in.glideTime = Float(2, 0.001, 10, "glide time (seconds)");
    } else if (word == "vibrato") {
      Arity(2, 3);
      in.vibratoRate = Float(1, 0, 30, "vibrato rate (Hz)");
      in.vibratoCents = Float(2, 0, 1200, "vibrato depth (cents)");
      in.vibratoDelay = line.words.size() > 3 ? Float(3, 0, 30, "vibrato delay (seconds)") : 0.0f;
    } else if (word == "drive") {
      Arity(1, 1);
      in.drive = Float(1, 0, 4, "drive");
    } else if (word == "reverb") {
      Arity(1, 1);
      in.reverbSend = Float(1, 0, 2, "reverb send");
    } else if (word == "note") {
      Arity(1, 1);
      in.defaultNote = Pitch(line.words[1]);
    } else if (word == "gate") {
      Arity(1, 1);
      in.gate = Float(1, 0.05, 1, "gate");
    } else {
      Fail("unknown instrument setting '" + std::string(word) + "'");
    }
  }

  void Oscillator(const Line& line, InstrumentDefinition& in) {
    if (line.words.size() < 2) Fail("'osc' needs a wave: sine, triangle, square, saw or noise");
    if (in.oscillators.size() == SynthVoice::kMaxOscillators) {
      Fail("an instrument has at most " + std::to_string(SynthVoice::kMaxOscillators) + " oscillators");
    }
    static const std::map<std::string_view, Waveform> kWaves = {
        {"sine", Waveform::Sine}, {"triangle", Waveform::Triangle}, {"square", Waveform::Square},
        {"saw", Waveform::Saw}, {"noise", Waveform::Noise}};
    const auto wave = kWaves.find(line.words[1]);
    if (wave == kWaves.end()) {
      Fail("unknown wave '" + Word(1) + "' (sine, triangle, square, saw or noise)");
    }
    OscillatorDefinition osc{.wave = wave->second};
    // With the keyword and the wave counted, complete pairs make an even number of words: "osc saw
    // level 0.5" has four. An odd number means a key without its value.
    if (line.words.size() % 2 != 0) Fail("'osc' options come in pairs, like 'level 0.5'");
    for (size_t i = 2; i + 1 < line.words.size(); i += 2) {
      const std::string_view key = line.words[i];
      if (key == "level") {
        osc.level = Float(i + 1, 0, 4, "oscillator level");
      } else if (key == "detune") {
        osc.detuneCents = Float(i + 1, -1200, 1200, "detune (cents)");
      } else if (key == "octave") {
        const float octave = Float(i + 1, -4, 4, "octave");
        if (octave != std::floor(octave)) Fail("octave must be a whole number");
        osc.octave = static_cast<int>(octave);
      } else if (key == "duty") {
        osc.duty = Float(i + 1, 0.05, 0.95, "duty");
      } else {
        Fail("unknown oscillator option '" + std::string(key) + "' (level, detune, octave, duty)");
      }
    }
    in.oscillators.push_back(osc);
  }

  void Filter(const Line& line, FilterDefinition& filter) {
    if (line.words.size() != 3 && line.words.size() != 4 && line.words.size() != 7) {
      Fail("a filter is 'filter KIND CUTOFF [Q] [sweep OCTAVES SECONDS]'");
    }
    static const std::map<std::string_view, FilterKind> kKinds = {
        {"lowpass", FilterKind::LowPass}, {"highpass", FilterKind::HighPass},
        {"bandpass", FilterKind::BandPass}};
    const auto kind = kKinds.find(line.words[1]);
    if (kind == kKinds.end()) Fail("unknown filter '" + Word(1) + "' (lowpass, highpass or bandpass)");
    filter.kind = kind->second;
    filter.cutoff = Float(2, 20, 24000, "cutoff (Hz)");
    size_t at = 3;
    if (line.words.size() == 4 || (line.words.size() == 7 && line.words[3] != "sweep")) {
      filter.resonance = Float(3, 0.1, 30, "resonance (Q)");
      ++at;
    }
    if (at < line.words.size()) {
      if (line.words[at] != "sweep" || at + 3 != line.words.size()) {
        Fail("a filter is 'filter KIND CUTOFF [Q] [sweep OCTAVES SECONDS]'");
      }
      filter.envelopeOctaves = Float(at + 1, -8, 8, "sweep (octaves)");
      filter.envelopeTime = Float(at + 2, 0.001, 30, "sweep time (seconds)");
    }
  }

  // Runs at each unindented line and once more after the last line, so an instrument that ends the
  // file is checked too. The message names the line that opened the instrument, not the one that
  // closed it.
  void FinishInstrument() {
    if (block_ == Block::Instrument && song_.instruments.back().oscillators.empty()) {
      FailAt(instrumentLine_, "instrument '" + song_.instruments.back().name + "' has no 'osc' line");
    }
  }

  // Reads one line of steps. Position and held notes carry over from the line before, so a pattern
  // may be split anywhere and a line may begin with "-". "C4 - | . E4" takes four steps: C4 lasts
  // two, the third is a rest, E4 is the fourth, and the bar line takes no time.
  void StepLine(const Line& line) {
    Pattern& pattern = *pattern_;
    for (std::string_view token : line.words) {
      if (token == "|") continue;
      if (token == ".") {
        pattern.holding.clear();
      } else if (token == "-") {
        if (pattern.holding.empty()) Fail("'-' holds a note, but no note sounds before it");
        // A chord is held as a whole, so each of its notes grows.
        for (size_t index : pattern.holding) ++pattern.notes[index].steps;
      } else if (pattern.instrument < 0) {
        DrumStep(pattern, token);
      } else {
        NoteStep(pattern, token);
      }
      ++pattern.steps;
    }
  }

  // Cuts the mark off the caller's token, so what remains can be read as a pitch. A mark that
  // stands alone is left in place and then fails as a note.
  static float Velocity(std::string_view& token) {
    if (token.size() > 1 && token.back() == '!') {
      token.remove_suffix(1);
      return kAccentVelocity;
    }
    if (token.size() > 1 && token.back() == '?') {
      token.remove_suffix(1);
      return kGhostVelocity;
    }
    return kNormalVelocity;
  }

  // Adds the notes of one step, joined by '+', at the same position. "C4+E4!" gives C4 at velocity
  // 0.8 and E4 at 1.0, as a mark belongs to its own note only. They replace the held notes, so a
  // following "-" lengthens just this chord.
  void NoteStep(Pattern& pattern, std::string_view token) {
    pattern.holding.clear();
    const InstrumentDefinition& in = song_.instruments[static_cast<size_t>(pattern.instrument)];
    size_t begin = 0;
    // The test includes the end of the token, so "C4+" yields an empty last part and is refused.
    while (begin <= token.size()) {
      size_t end = token.find('+', begin);
      if (end == std::string_view::npos) end = token.size();
      std::string_view part = token.substr(begin, end - begin);
      if (part.empty()) Fail("'" + std::string(token) + "' has an empty chord note");
      const float velocity = Velocity(part);
      const float pitch = part == "x" ? in.defaultNote : Pitch(part);
      pattern.holding.push_back(pattern.notes.size());
      pattern.notes.push_back({.step = pattern.steps, .note = pitch, .velocity = velocity,
                               .instrument = pattern.instrument});
      begin = end + 1;
    }
  }

  void DrumStep(Pattern& pattern, std::string_view token) {
    // Stays empty for drums, so a "-" right after a hit is an error.
    pattern.holding.clear();
    for (size_t i = 0; i < token.size(); ++i) {
      const auto drum = drums_.find(token[i]);
      if (drum == drums_.end()) {
        Fail("'" + std::string(1, token[i]) + "' in '" + std::string(token) + "' is not a drum");
      }
      float velocity = kNormalVelocity;
      if (i + 1 < token.size() && (token[i + 1] == '!' || token[i + 1] == '?')) {
        // Steps over the mark as well, so it is not looked up as a drum. In "kh!" the k gets 0.8
        // and the h 1.0, both on the same step.
        velocity = token[++i] == '!' ? kAccentVelocity : kGhostVelocity;
      }
      pattern.notes.push_back({.step = pattern.steps, .note = drum->second.note, .velocity = velocity,
                               .instrument = drum->second.instrument});
    }
  }

  // Each indented line of a section becomes one lane, its patterns played in turn. A lane is not
  // empty, since a line has at least one word; Arrange takes a remainder by the lane's size and
  // needs that.
  void SectionLine(const Line& line) {
    std::vector<Part> lane;
    for (std::string_view word : line.words) {
      Part part;
      std::string_view name = word;
      if (const size_t colon = word.find(':'); colon != std::string_view::npos) {
        name = word.substr(0, colon);
        const std::string_view shift = word.substr(colon + 1);
        int semitones = 0;
        // from_chars accepts a minus sign but not a plus, so the plus is skipped by hand.
        const char* first = shift.data() + (!shift.empty() && shift[0] == '+' ? 1 : 0);
        const auto [end, ec] = std::from_chars(first, shift.data() + shift.size(), semitones);
        if (shift.empty() || ec != std::errc() || end != shift.data() + shift.size() ||
            semitones < -48 || semitones > 48) {
          Fail("'" + std::string(word) + "': a transposition is whole semitones, like bass:+5 or bass:-2");
        }
        part.transpose = semitones;
      }
      const auto it = patterns_.find(std::string(name));
      if (it == patterns_.end()) {
        Fail("pattern '" + std::string(name) + "' is not defined (define it above the section)");
      }
      // A pattern without steps would not move Arrange forward in its lane, and the loop there
      // would run until the limit on passes stopped it.
      if (it->second.steps == 0) Fail("pattern '" + std::string(name) + "' has no steps");
      part.pattern = &it->second;
      lane.push_back(part);
    }
    section_->lanes.push_back(std::move(lane));
  }

  // ---- resolving the arrangement into notes ------------------------------------------------

  double StepBeat(const Pattern& pattern, int step) const {
    const double length = 1.0 / pattern.stepsPerBeat;
    // Swing delays every second step if the beat divides evenly into pairs. With 4 steps a beat
    // and swing 0.5, step 1 moves from 0.25 to 0.375 beats while step 2 stays at 0.5; with 3 steps
    // a beat nothing moves. Ends of notes go through here too, so a note held up to a swung step
    // still meets it.
    const bool swung = pattern.stepsPerBeat % 2 == 0 && step % 2 == 1;
    return step * length + (swung ? swing_ * length : 0.0);
  }

  // Lays the sections end to end and their lanes side by side, turning beats into seconds only as
  // each note is stored. It needs the whole file read, since tempo, bar, swing and length apply to
  // all of it.
  void Arrange() {
    const double beat = 60.0 / song_.tempo;
    double orderBeats = 0.0;
    for (const Section* section : order_) orderBeats += section->bars * beatsPerBar_;
    // Tested before any note is made, so an order that is far too long fails at once. The order
    // counts in full even if 'length' is shorter.
    CheckLength(std::max(orderBeats, length_) * beat);
    size_t passes = 0;
    double at = 0.0;  // beats
    for (const Section* section : order_) {
      const double sectionBeats = section->bars * beatsPerBar_;
      for (const std::vector<Part>& lane : section->lanes) {
        double offset = 0.0;
        // The lane starts over until the section is full. In 8 beats, a lane of a 4-beat and a
        // 2-beat pattern plays them at 0 and 4, then the first again at 6, cut off at 8.
        for (size_t i = 0; offset < sectionBeats; i = (i + 1) % lane.size()) {
          const Part& part = lane[i];
          const Pattern& pattern = *part.pattern;
          if (++passes > kMaxArrangeSteps) FailAt(section->line, "the order plays too many patterns to lay out");
          for (const PatternNote& n : pattern.notes) {
            const double start = offset + StepBeat(pattern, n.step);
            // The small margin drops a note that rounding has put just before the section's end,
            // where it would last almost no time.
            if (start >= sectionBeats - 1e-9) continue;
            // Notes do not ring into the next section. In a section of 1 beat with 4 steps a beat,
            // a note on step 3 that is two steps long starts at 0.75 and is cut from 0.5 to 0.25
            // beats, and one on step 4 is left out.
            const double end = std::min(offset + StepBeat(pattern, n.step + n.steps), sectionBeats);
            const InstrumentDefinition& in = song_.instruments[static_cast<size_t>(n.instrument)];
            // Drums are shifted as well. The sum is tested here because each pitch was valid
            // before the shift.
            const float pitch = n.note + static_cast<float>(part.transpose);
            if (pitch < 0.0f || pitch > 127.0f) {
              FailAt(section->line, "transposing pattern leaves the range of notes");
            }
            if (song_.notes.size() == kMaxNotes) TooManyNotes();
            // The gate shortens the note after the cut at the section's end and leaves its start
            // alone.
            song_.notes.push_back({.start = (at + start) * beat,
                                   .duration = (end - start) * in.gate * beat,
                                   .note = pitch,
                                   .velocity = n.velocity,
                                   .instrument = n.instrument});
          }
          offset += static_cast<double>(pattern.steps) / pattern.stepsPerBeat;
        }
      }
      at += sectionBeats;
    }
    // A given length wins over the order's, even if it is shorter. With neither, as in a sound
    // made of 'note' lines, the length is where the last note to end begins its release.
    song_.length = (length_ > 0.0 ? length_ : at) * beat;
    if (song_.length <= 0.0) {
      for (const NoteEvent& note : song_.notes) {
        song_.length = std::max(song_.length, note.start + note.duration);
      }
    }
    if (song_.notes.empty()) {
      FailAt(0, "plays no note: give it an 'order' of sections, or 'note' lines");
    }
    // Needed again for that last case, which the test at the top could not see.
    CheckLength(song_.length);
    double voiceSeconds = 0.0;
    for (const NoteEvent& note : song_.notes) {
      voiceSeconds += SynthVoice::Lifetime(song_.instruments[static_cast<size_t>(note.instrument)], note);
    }
    if (voiceSeconds > kMaxVoiceSeconds) {
      FailAt(0, "its notes sound for " + std::to_string(std::lround(voiceSeconds)) +
                    " s in all, more than the " + std::to_string(std::lround(kMaxVoiceSeconds)) +
                    " s a file may ask for");
    }
    // Pattern notes come lane by lane and follow those from 'note' lines, so they are not in order
    // of time yet. The stable sort keeps notes with the same start in the order they were added.
    std::stable_sort(song_.notes.begin(), song_.notes.end(),
                     [](const NoteEvent& a, const NoteEvent& b) { return a.start < b.start; });
  }

  void CheckLength(double seconds) const {
    if (seconds > kMaxSeconds) {
      FailAt(0, "lasts " + std::to_string(std::lround(seconds)) + " s; a song or sound may last at most " +
                    std::to_string(std::lround(kMaxSeconds)) + " s (10 minutes)");
    }
  }
  [[noreturn]] void TooManyNotes() const {
    Fail("more than " + std::to_string(kMaxNotes) + " notes; a song or sound may have at most that many");
  }

  SongDefinition song_;
  // The line being read, owned by Run's loop; null outside it.
  const Line* line_ = nullptr;
  Block block_ = Block::None;
  int instrumentLine_ = 0;
  Pattern* pattern_ = nullptr;
  Section* section_ = nullptr;
  double beatsPerBar_ = 4.0;
  double swing_ = 0.0;
  double length_ = 0.0;
  // The line on which each name was defined, for the message in Unique.
  std::map<std::string, int> instrumentNames_, drumNames_, patternNames_, sectionNames_;
  std::map<char, Drum> drums_;
  std::map<std::string, Pattern> patterns_;
  std::map<std::string, Section> sections_;
  std::vector<const Section*> order_;
};

}  // namespace

SongDefinition SongParser::Parse(std::string_view text, const std::string& file, const std::string& name) {
  return Reader(file, name).Run(text);
}

SongDefinition SongParser::Load(const std::filesystem::path& path) {
  return ParseCappedFile(path.string(), kContentFileMostBytes, "a content file", [&](const std::string& text) {
    return Parse(text, ShownPath(path.string()), path.stem().string());
  });
}

}  // namespace host
