// The player's pad mappings file: the lines SDL would take for this platform, in its own way of
// reading such a file.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Host/Input/PadMappings.h"

namespace {

constexpr const char* kLinuxPad =
    "03000000de2800000112000001000000,Steam Deck,a:b0,b:b1,x:b2,y:b3,back:b6,start:b7,leftx:a0,lefty:a1,platform:Linux,";

TEST(PadMappings, OnlyTheLinesForThisPlatformAreTaken) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> lines;
  };
  const std::string pad = kLinuxPad;
  const Case cases[] = {
      {"one line", pad + "\n", {pad}},
      {"no end of line", pad, {pad}},
      {"a Windows end of line", pad + "\r\n", {pad}},
      {"comments and blank lines", "# mine\n\n" + pad + "\n#" + pad + "\n", {pad}},
      {"another platform", "03000000,Pad,a:b0,platform:Windows,\n" + pad + "\n", {pad}},
      {"the platform in other letters", "03000000,Pad,a:b0,platform:linux,\n", {"03000000,Pad,a:b0,platform:linux,"}},
      {"no platform", "03000000,Pad,a:b0,\n", {}},
      {"a platform never closed", "03000000,Pad,a:b0,platform:Linux\n", {}},
      {"a platform that only begins the same", "03000000,Pad,a:b0,platform:Linuxish,\n", {}},
      {"a NUL inside", std::string("03000000,Pad,a:b0,\0platform:Linux,\n", 35), {}},
  };
  for (const Case& c : cases) EXPECT_EQ(host::PadMappingLines(c.text, "Linux"), c.lines) << c.what;
}

}  // namespace
