// The menu's pattern texture: four worlds of eight rows, every cell a sprite role, and ground under
// each world's rail.

#include <gtest/gtest.h>

#include <cmath>

#include "Host/Core/Assets.h"
#include "Host/Core/Runtime.h"
#include "Host/Video/Texture.h"
#include "Host/Video/VideoContent.h"

namespace {

TEST(MenuPattern, FourWorldsOfRolesWithGroundUnderEachRail) {
  host::Runtime rt;
  host::UseVideoContent(rt, BOGIE_CONTENT_DIR);
  const host::Texture* pattern = host::AssetLibrary<host::Texture>::Get(rt, "menu-pattern").ptr;
  ASSERT_TRUE(pattern);
  ASSERT_EQ(pattern->height, 32);
  constexpr int kRoles = 61, kNothing = 47;  // the role table's size and its empty role
  for (int y = 0; y < pattern->height; ++y)
    for (int x = 0; x < pattern->width; ++x) {
      const int role = static_cast<int>(std::lround(pattern->GetPixel(x, y).r * 255));
      EXPECT_LT(role, kRoles) << "cell " << x << ", " << y;
      // A world's rail runs along its fourth row; an empty cell there would leave it over nothing.
      if (y % 8 == 3) {
        EXPECT_NE(role, kNothing) << "rail row " << y << ", column " << x;
      }
    }
}

}  // namespace
