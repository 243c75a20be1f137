#include "Host/Video/XpmReader.h"

#include <cctype>
#include <filesystem>
#include <map>
#include <unordered_map>
#include <sstream>
#include <vector>

#include "Host/Core/CappedFile.h"
#include "Host/Core/ContentError.h"
#include "Host/Core/ContentFile.h"
#include "Host/Core/Quoted.h"

namespace host {
namespace {

// The line is where the text opens, and is kept so that later checks can name it.
struct Literal {
  std::string text;
  int line;
};

[[noreturn]] void Fail(const std::string& file, int line, const std::string& what) {
  throw ContentError(file + ":" + std::to_string(line) + ": " + what);
}

// The C string literals of the file in order, comments skipped.
std::vector<Literal> Literals(const std::string& text, const std::string& file) {
  std::vector<Literal> out;
  int line = 1;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n') ++line;
    else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      const size_t end = text.find("*/", i + 2);
      if (end == std::string::npos) Fail(file, line, "a comment is never closed");
      // Line breaks inside the comment are counted here because the jump below skips them; without
      // this, later messages would name too low a line.
      for (size_t k = i; k < end; ++k) line += text[k] == '\n';
      // This lands on the closing slash, and the loop's own step moves past it.
      i = end + 1;
    } else if (c == '"') {
      Literal lit{"", line};
      for (++i; i < text.size() && text[i] != '"'; ++i) {
        if (text[i] == '\n') Fail(file, line, "a text is not closed on its line");
        // The character after a backslash is taken as it stands, so an escaped quote becomes part
        // of the text instead of ending it.
        if (text[i] == '\\' && i + 1 < text.size()) ++i;
        lit.text += text[i];
      }
      if (i >= text.size()) Fail(file, line, "a text is never closed");
      out.push_back(std::move(lit));
    }
  }
  return out;
}

// Gives false for a value it does not know and leaves the message to the caller, which has the
// line. "None" becomes 0, fully transparent; the other colours get full alpha.
bool ParseColour(std::string value, uint32_t& rgba) {
  for (char& ch : value) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (value == "none") {
    rgba = 0;
    return true;
  }
  static const std::map<std::string, uint32_t> names = {
      {"black", 0x000000}, {"white", 0xFFFFFF}, {"red", 0xFF0000}, {"green", 0x00FF00}, {"blue", 0x0000FF},
      {"yellow", 0xFFFF00}, {"cyan", 0x00FFFF}, {"magenta", 0xFF00FF}, {"gray", 0xBEBEBE}, {"grey", 0xBEBEBE}};
  uint32_t rgb = 0;
  if (const auto it = names.find(value); it != names.end()) {
    rgb = it->second;
  } else {
    if (value.size() < 2 || value[0] != '#') return false;
    const std::string hex = value.substr(1);
    for (char ch : hex)
      if (!std::isxdigit(static_cast<unsigned char>(ch))) return false;
    // Only 3, 6, 9 or 12 digits pass, so a channel has one to four digits and the conversion below
    // cannot overflow.
    if (hex.size() % 3 != 0 || hex.size() > 12) return false;
    const size_t n = hex.size() / 3;  // digits per channel: keep the top byte of each
    for (size_t k = 0; k < 3; ++k) {
      std::string part = hex.substr(k * n, n);
      unsigned v = static_cast<unsigned>(std::stoul(part, nullptr, 16));
      // A single digit is repeated: F becomes 15 · 17 = 255 and 8 becomes 0x88. Longer channels
      // lose their low digits: ABCD shifts right by 8 bits to AB, while two digits shift by
      // nothing.
      if (n == 1) v *= 17;
      else v >>= 4 * (n - 2);
      rgb = (rgb << 8) | (v & 0xFF);
    }
  }
  // RGBA with red in the low byte.
  rgba = ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16) | 0xFF000000u;
  return true;
}

}  // namespace

// Texts after the last declared row are ignored, while missing ones are an error.
std::unique_ptr<Texture> ParseXpm(const std::string& text, const std::string& file) {
  const std::vector<Literal> lits = Literals(text, file);
  if (lits.empty()) Fail(file, 1, "not an XPM image (no texts found)");
  std::istringstream header(lits[0].text);
  long w = 0, h = 0, colours = 0, cpp = 0;
  // Four characters a pixel is the most that fits the 32-bit key packed further down. The side
  // limit of 8192 keeps w * h at 67,108,864 or less, within even a 32-bit long.
  if (!(header >> w >> h >> colours >> cpp) || w <= 0 || h <= 0 || colours <= 0 || cpp <= 0 || cpp > 4 ||
      w > 8192 || h > 8192)
    Fail(file, lits[0].line, "the first text must be \"WIDTH HEIGHT COLOURS CHARS_PER_PIXEL\", not " + Quoted(lits[0].text));
  // Compared before any sum, so a colour count near the limit of a long cannot wrap around.
  if (colours > static_cast<long>(lits.size()) - 1)
    Fail(file, lits.back().line, "declares " + std::to_string(colours) + " colours but has fewer");
  std::map<std::string, uint32_t> byKey;
  for (long i = 1; i <= colours; ++i) {
    const Literal& l = lits[static_cast<size_t>(i)];
    if (static_cast<long>(l.text.size()) < cpp) Fail(file, l.line, "a colour line is shorter than its key");
    // The key is cut off by length before the rest is split at spaces, because a space is a valid
    // key character.
    const std::string key = l.text.substr(0, static_cast<size_t>(cpp));
    std::istringstream rest(l.text.substr(static_cast<size_t>(cpp)));
    std::map<std::string, std::string> byContext;
    std::string token, context;
    // After the key, "c #FF0000 m white" gives "#FF0000" for c and "white" for m. Words following
    // one context are joined with a space, so a value of several words stays whole. Words before
    // the first context are dropped.
    while (rest >> token) {
      if (token == "c" || token == "m" || token == "g" || token == "g4" || token == "s") context = token, byContext[context];
      else if (!context.empty()) byContext[context] += (byContext[context].empty() ? "" : " ") + token;
    }
    // Colour is preferred, then grey, then monochrome. Values for g4 and s are collected only so
    // that they do not run into their neighbours. If none of the three is there, the value is
    // empty and is refused below.
    const std::string value = byContext.count("c") ? byContext["c"] : byContext.count("g") ? byContext["g"] : byContext["m"];
    uint32_t rgba;
    if (value.empty() || !ParseColour(value, rgba))
      Fail(file, l.line, "the colour of \"" + key + "\" is not #RRGGBB, None or a basic colour name: \"" + l.text + "\"");
    if (byKey.count(key)) Fail(file, l.line, "the colour key \"" + key + "\" is defined twice");
    byKey[key] = rgba;
  }
  // Cannot be negative, since the colour count was compared with the number of texts above.
  const long rowsGiven = static_cast<long>(lits.size()) - 1 - colours;
  if (rowsGiven < h)
    Fail(file, lits.back().line, "declares " + std::to_string(h) + " rows but has " + std::to_string(rowsGiven));
  auto tex = std::make_unique<Texture>();
  tex->file = file;
  tex->name = std::filesystem::path(file).stem().string();
  tex->width = static_cast<int>(w);
  tex->height = static_cast<int>(h);
  // Few colours (as pixel art has) are kept as a byte a pixel naming one; more, as the colours.
  const bool indexed = colours <= static_cast<long>(Texture::kMaxPaletteColours);
  if (indexed) tex->indices.resize(static_cast<size_t>(w * h));
  else tex->pixels.resize(static_cast<size_t>(w * h));
  // Keys are at most four characters: packed into a number, a pixel is looked up without
  // making a string, and runs of one colour not at all.
  const auto pack = [cpp](const char* p) {
    // The key "ab" packs to 0x6162. All keys in a file have the same length, so different keys
    // give different numbers; the unsigned cast stops a byte above 127 from spreading its sign
    // over the others.
    uint32_t k = 0;
    for (long i = 0; i < cpp; ++i) k = (k << 8) | static_cast<unsigned char>(p[i]);
    return k;
  };
  std::vector<uint32_t> palette;
  std::unordered_map<uint32_t, uint32_t> packed;  // key to place in the palette
  // The palette follows the sorted order of the keys, not the order of the colour lines in the
  // file.
  for (const auto& [key, rgba] : byKey) {
    packed.emplace(pack(key.data()), static_cast<uint32_t>(palette.size()));
    palette.push_back(rgba);
  }
  for (long y = 0; y < h; ++y) {
    const Literal& l = lits[static_cast<size_t>(1 + colours + y)];
    // The exact length is what makes the unchecked pointer steps below stay inside the text.
    if (static_cast<long>(l.text.size()) != w * cpp)
      Fail(file, l.line, "row " + std::to_string(y + 1) + " has " + std::to_string(l.text.size()) + " characters, not " +
                             std::to_string(w * cpp));
    const size_t rowStart = static_cast<size_t>(y * w);
    // Tells the first pixel of a row from a repeat, as the starting lastKey of 0 is not a key that
    // was looked up.
    bool known = false;
    uint32_t lastKey = 0, lastColour = 0;
    for (long x = 0; x < w; ++x) {
      const uint32_t key = pack(l.text.data() + x * cpp);
      if (!known || key != lastKey) {
        const auto it = packed.find(key);
        if (it == packed.end())
          Fail(file, l.line, "row " + std::to_string(y + 1) + " uses the undefined colour key \"" +
                                 l.text.substr(static_cast<size_t>(x * cpp), static_cast<size_t>(cpp)) + "\"");
        known = true;
        lastKey = key;
        lastColour = it->second;
      }
      const size_t at = rowStart + static_cast<size_t>(x);
      if (indexed) tex->indices[at] = static_cast<uint8_t>(lastColour);
      else tex->pixels[at] = palette[lastColour];
    }
  }
  // Moved only after the loop, which still reads the palette when storing full colours.
  if (indexed) tex->palette = std::move(palette);
  return tex;
}

std::unique_ptr<Texture> ReadXpm(const std::string& path) {
  return ParseCappedFile(path, kContentFileMostBytes, "a content file",
                         [&](const std::string& text) { return ParseXpm(text, path); });
}

}  // namespace host
