// Packing sprites from XPM files: names, pivots, cuts, borders against bleeding, and the one
// message a bad sprite file gets.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "Host/Core/ContentError.h"
#include "Host/Video/SpriteAtlas.h"

namespace {

namespace fs = std::filesystem;

// Builds atlases from small XPM and JSON files in a temporary directory and checks the composed
// pixels and the error messages. A test writes its files first and constructs the SpriteAtlas
// afterwards, since the constructor is what reads the directory and throws on bad content. Sprites
// and textures are looked up by name and give their place as fractions of the atlas, which the
// tests multiply back into pixels and compare with rows from CopyRows. Those pixels hold alpha in
// the top byte, then blue, green and red, so opaque red is 0xFF0000FF.
class SpriteFiles : public ::testing::Test {
 protected:
  // The process id and the test's name keep tests that run at the same time out of each other's
  // directories.
  SpriteFiles() : dir(fs::temp_directory_path() / ("bogie-atlas-" + std::to_string(::getpid()) + "-" + Name())) {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~SpriteFiles() override { fs::remove_all(dir); }
  static std::string Name() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }
  void Write(const std::string& name, const std::string& text) {
    fs::create_directories((dir / name).parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before an
    // atlas reads it.
    std::ofstream(dir / name) << text;
  }
  // An XPM of the given rows, colours: r red, g green, b blue, . transparent.
  void Xpm(const std::string& name, const std::vector<std::string>& rows) {
    // The header gives width, height, four colours and one character a pixel. The width comes from
    // the first row, so there must be at least one row and all must be equally long.
    std::string t = "/* XPM */\nstatic char * x_xpm[] = {\n\"" + std::to_string(rows[0].size()) + " " +
                    std::to_string(rows.size()) + " 4 1\",\n\"r c #FF0000\",\n\"g c #00FF00\",\n\"b c #0000FF\",\n\". c None\",\n";
    for (size_t i = 0; i < rows.size(); ++i) t += "\"" + rows[i] + "\"" + (i + 1 < rows.size() ? ",\n" : "\n");
    Write(name, t + "};\n");
  }
  // Returns the message of the ContentError that building an atlas raises, or an empty string if
  // it builds. Other exceptions pass through and fail the test.
  std::string Error() {
    try {
      SpriteAtlas atlas(dir.string());
    } catch (const host::ContentError& e) {
      return e.what();
    }
    return "";
  }
  using SpriteAtlas = host::SpriteAtlas;
  fs::path dir;
};

// CopyRows writes full rows, so the buffer has to be as wide as the atlas even for a single pixel.
uint32_t AtlasPixel(const host::SpriteAtlas& a, int x, int y) {
  std::vector<uint32_t> row(static_cast<size_t>(a.width()));
  a.CopyRows(y, 1, row.data());
  return row[static_cast<size_t>(x)];
}

TEST_F(SpriteFiles, GridCellsKeepTheirPixelsAndABorderOfTheirOwnEdge) {
  Xpm("cells.xpm", {"rrgg", "rrgg"});
  Write("cells.json", R"({ "grid": [2, 2], "pivot": [0.5, 0] })");
  SpriteAtlas atlas(dir.string());
  const auto* red = atlas.FindSprite("cells_0");
  const auto* green = atlas.FindSprite("cells_1");
  ASSERT_TRUE(red && green);
  EXPECT_EQ(red->pivot, (host::Vec2{0.5f, 0}));
  // Sixteen pixels make one world unit, so a cell of 2 x 2 pixels is 0.125 units a side.
  EXPECT_EQ(red->worldSize(), (host::Vec2{2.0f / 16, 2.0f / 16}));
  // Every pixel of the cell and the one-pixel ring around it is the cell's colour, so sampling
  // at the edge never picks up the neighbour that was next to it in the file.
  for (const auto* s : {red, green}) {
    // Adding a half before the cast rounds to the nearest pixel; a product that came out as 4.9999
    // would otherwise be cut to 4.
    const int x0 = static_cast<int>(s->u0 * static_cast<float>(atlas.width()) + 0.5f);
    const int y0 = static_cast<int>(s->v0 * static_cast<float>(atlas.height()) + 0.5f);
    const uint32_t want = s == red ? 0xFF0000FFu : 0xFF00FF00u;
    // From one before the cell to one past its two pixels: 4 x 4 samples, of which the outer
    // twelve are the border.
    for (int y = y0 - 1; y <= y0 + 2; ++y)
      for (int x = x0 - 1; x <= x0 + 2; ++x) EXPECT_EQ(AtlasPixel(atlas, x, y), want) << s->name << " " << x << "," << y;
  }
  // The whole file is a sprite too, and a texture readable from the bottom row up.
  const auto* tex = atlas.FindTexture("cells");
  ASSERT_TRUE(tex && tex->whole);
  EXPECT_EQ(tex->whole->width, 4);
  EXPECT_EQ(tex->GetPixel(3, 0).g, 1.0f);
  EXPECT_EQ(tex->GetPixel(0, 1).r, 1.0f);
  EXPECT_EQ(tex->GetPixel(4, 0).a, 0.0f);  // outside
}

TEST_F(SpriteFiles, TheAtlasImageIsTheSameWhateverBandsItIsComposedIn) {
  // Sprites of several heights, so that shelves, borders and band edges fall across each other.
  Xpm("tall.xpm", {"rg", "gb", "br", "rr", "gg"});
  Xpm("wide.xpm", {"rgbrgb", "bgrbgr"});
  Xpm("sheet.xpm", {"rrgg", "rrgg", "bb..", "bb.."});
  Write("sheet.json", R"({ "grid": [2, 2] })");
  SpriteAtlas atlas(dir.string());
  const size_t width = static_cast<size_t>(atlas.width());
  std::vector<uint32_t> whole(width * static_cast<size_t>(atlas.height()));
  atlas.CopyRows(0, atlas.height(), whole.data());
  for (const int band : {1, 2, 3, 7}) {
    // The filler differs from the zeros that `whole` started with, so a pixel that CopyRows leaves
    // unwritten shows up as a difference.
    std::vector<uint32_t> banded(whole.size(), 0xDEADBEEFu);
    for (int y = 0; y < atlas.height(); y += band)
      atlas.CopyRows(y, std::min(band, atlas.height() - y), &banded[static_cast<size_t>(y) * width]);
    EXPECT_EQ(banded, whole) << "bands of " << band << " rows";
  }
  // Every sprite's pixels are there, read back through its atlas coordinates.
  const auto* wide = atlas.FindSprite("wide");
  ASSERT_TRUE(wide);
  const size_t x0 = static_cast<size_t>(wide->u0 * static_cast<float>(atlas.width()) + 0.5f);
  // v0 marks the sprite's top row and atlas rows run downwards, so y0 + 1 is the file's second
  // row, "bgrbgr": blue at its start and red at offset 5.
  const size_t y0 = static_cast<size_t>(wide->v0 * static_cast<float>(atlas.height()) + 0.5f);
  EXPECT_EQ(whole[y0 * width + x0], 0xFF0000FFu);
  EXPECT_EQ(whole[(y0 + 1) * width + x0 + 5], 0xFF0000FFu);
  EXPECT_EQ(whole[(y0 + 1) * width + x0], 0xFFFF0000u);
}

TEST_F(SpriteFiles, NamedCutsAndFilesInSubfolders) {
  Xpm("world/forest/trees.xpm", {"rgb.", "rgb."});
  Write("world/forest/trees.json", R"({ "sprites": [ { "name": "trunk", "rect": [0, 0, 1, 2], "pivot": [0.5, 0] },
                                                     { "name": "crown", "rect": [1, 0, 2, 1] } ] })");
  Xpm("plain.xpm", {"b"});
  SpriteAtlas atlas(dir.string());
  ASSERT_TRUE(atlas.FindSprite("trunk") && atlas.FindSprite("crown") && atlas.FindSprite("trees") && atlas.FindSprite("plain"));
  EXPECT_EQ(atlas.FindSprite("trunk")->pivot, (host::Vec2{0.5f, 0}));
  // A cut without a pivot of its own gets the centre.
  EXPECT_EQ(atlas.FindSprite("crown")->pivot, (host::Vec2{0.5f, 0.5f}));
  EXPECT_EQ(atlas.FindSprite("crown")->width, 2);
  // Two cuts, the two whole images and the white square. Cutting a file up does not remove the
  // sprite of the whole image.
  EXPECT_EQ(atlas.spriteCount(), 5u);  // with the white square
}

TEST_F(SpriteFiles, ImagesOfFewAndOfManyColoursKeepEveryPixel) {
  // One row of `colours` pixels, each its own colour; two characters a pixel give room for more
  // colours than a palette of bytes holds.
  for (const int colours : {3, 256, 257, 600}) {
    fs::remove_all(dir);
    const auto key = [](int i) { return std::string{static_cast<char>('A' + i / 26), static_cast<char>('a' + i % 26)}; };
    // No two colours coincide up to 600. Red repeats only after 256 steps, because 37 is odd, and
    // by then blue has moved on by 64: colour 0 is (0, 5, 0) and colour 256 is (0, 5, 64).
    const auto rgb = [](int i) { return std::array<int, 3>{(i * 37) & 0xFF, (i * 11 + 5) & 0xFF, i >> 2}; };
    std::string text = "\"" + std::to_string(colours) + " 1 " + std::to_string(colours) + " 2\",\n";
    char hex[24];
    for (int i = 0; i < colours; ++i) {
      const auto c = rgb(i);
      std::snprintf(hex, sizeof hex, "#%02X%02X%02X", c[0], c[1], c[2]);
      text += "\"" + key(i) + " c " + hex + "\",\n";
    }
    text += "\"";
    for (int i = colours - 1; i >= 0; --i) text += key(i);  // the last colour first
    Write("many.xpm", text + "\"");
    SpriteAtlas atlas(dir.string());
    const auto* tex = atlas.FindTexture("many");
    ASSERT_TRUE(tex && tex->whole) << colours;
    const int x0 = static_cast<int>(tex->whole->u0 * static_cast<float>(atlas.width()) + 0.5f);
    const int y0 = static_cast<int>(tex->whole->v0 * static_cast<float>(atlas.height()) + 0.5f);
    for (int x = 0; x < colours; ++x) {
      // The row was written backwards, so pixel x holds colour `colours - 1 - x`. A reader that
      // took the table's order for the pixels' order would fail here.
      const auto c = rgb(colours - 1 - x);
      EXPECT_EQ(tex->GetPixel(x, 0).r * 255, static_cast<float>(c[0])) << colours << " colours, pixel " << x;
      EXPECT_EQ(tex->GetPixel(x, 0).b * 255, static_cast<float>(c[2])) << colours << " colours, pixel " << x;
      EXPECT_EQ(AtlasPixel(atlas, x0 + x, y0), 0xFF000000u | static_cast<uint32_t>(c[2] << 16 | c[1] << 8 | c[0]))
          << colours << " colours, pixel " << x;
    }
  }
}

TEST_F(SpriteFiles, EachFaultNamesTheFileAndWhatIsWrong) {
  struct Case {
    const char* file;
    const char* text;
    const char* expected;
  };
  // The large numbers probe integer limits. 4294967296 is 2^32 and would turn into a valid 0 if
  // cut to 32 bits; 2147483647 plus the width of 1 would overflow an int; 9223372036854775807 is
  // the largest signed 64-bit value. Among the plainer cases, a rect at x 3 with width 2 ends at
  // 5, past the image's 4 columns, and "#FFF" is accepted as a colour, so that case fails at the
  // pixel row instead.
  const Case cases[] = {
      {"broken.xpm", "/* XPM */\nstatic char * x[] = {\n\"4 1 1 1\",\n\"a c #FFFFFF\",\n\"aa\"\n};\n", "broken.xpm:5: row 1 has 2 characters, not 4"},
      {"broken.xpm", "/* XPM */\nstatic char * x[] = {\n\"2 3 1 1\",\n\"a c #FFFFFF\",\n\"aa\"\n};\n", "broken.xpm:5: declares 3 rows but has 1"},
      {"broken.xpm", "\"1 1 1 1\",\n\"a c fuchsia-ish\",\n\"a\"", "broken.xpm:2: the colour of \"a\" is not #RRGGBB"},
      {"broken.xpm", "\"1 1 1 1\",\n\"a c #FFF\",\n\"b\"", "broken.xpm:3: row 1 uses the undefined colour key \"b\""},
      {"broken.xpm", "not an image at all", "broken.xpm:1: not an XPM image"},
      {"bad.json", "{ \"grid\": [3, 2] }", "bad.json: grid cells of 3 x 2 do not divide the 4 x 2 image"},
      {"bad.json", "{ \"pivot\": 1 }", "bad.json: pivot: expected two numbers"},
      {"bad.json", "{ \"sprites\": [ { \"name\": \"x\", \"rect\": [3, 0, 2, 2] } ] }", "does not lie inside the 4 x 2 image"},
      {"bad.json", "{ \"grid\": [2, 2], \"colour\": 1 }", "bad.json: unknown key \"colour\""},
      {"bad.json", "{ \"grid\": ", "bad.json: not valid JSON"},
      {"broken.xpm", "\"1 1 9223372036854775807 1\",\n\"a c #FFF\",\n\"a\"",
       "broken.xpm:3: declares 9223372036854775807 colours but has fewer"},
      {"bad.json", "{ \"sprites\": [ { \"name\": \"x\", \"rect\": [2147483647, 0, 1, 1] } ] }",
       "bad.json: sprites[0].rect[0]: expected a whole number from 0 to 8192, not 2147483647"},
      {"bad.json", "{ \"sprites\": [ { \"name\": \"x\", \"rect\": [4294967296, 0, 1, 1] } ] }",
       "bad.json: sprites[0].rect[0]: expected a whole number from 0 to 8192, not 4294967296"},
  };
  for (const Case& c : cases) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    // A good 4 x 2 image is present in each case. The bad.json cases need it as the image they
    // describe, and their messages quote its size.
    Xpm("bad.xpm", {"rrgg", "rrgg"});
    Write(c.file, c.text);
    const std::string error = Error();
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    EXPECT_NE(error.find((dir / c.file).string()), std::string::npos) << error;
  }
}

TEST_F(SpriteFiles, ASpriteNameUsedTwiceIsRefused) {
  Xpm("a/lamp.xpm", {"r"});
  Xpm("b/lamp.xpm", {"g"});
  // Folders are not part of a sprite's name, so the two files clash.
  EXPECT_NE(Error().find("an image named \"lamp\" already exists"), std::string::npos);
  // Clears the first clash, leaving a/lamp.xpm to collide with a cut named in JSON, which is
  // reported with a different message.
  fs::remove_all(dir / "b");
  Xpm("b/other.xpm", {"g"});
  Write("b/other.json", R"({ "sprites": [ { "name": "lamp", "rect": [0, 0, 1, 1] } ] })");
  EXPECT_NE(Error().find("the sprite name \"lamp\" is already used by"), std::string::npos) << Error();
}

}  // namespace
