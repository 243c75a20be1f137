// Where the focus goes on a layout shaped like the menu's: Tab's reading order and the nearest
// control each way.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "Host/Input/FocusLayout.h"

namespace {

using host::PixelRect;

// Pixels from the bottom-left of a 1920 x 1080 screen.
enum { Back, Store, Trophy, TrainUp, WorldUp, Star, Start, Music, None };
const std::vector<PixelRect> kMenu = {
    {0, 900, 100, 100},    {1550, 900, 100, 100}, {1800, 900, 100, 100}, {0, 560, 100, 100},
    {1800, 600, 100, 100}, {500, 480, 60, 60},    {600, 460, 200, 100},  {1500, 0, 100, 100},
};

TEST(FocusLayout, TabReadsRowsFromTheTopEachFromTheLeft) {
  // The train's and the world's up buttons make one row, as their heights overlap; so do the star
  // and the start sign; the list's own order counts for nothing.
  EXPECT_EQ(host::ReadingOrder(kMenu), (std::vector<size_t>{Back, Store, Trophy, TrainUp, WorldUp, Star, Start, Music}));
  const std::vector<PixelRect> shuffled = {kMenu[Music], kMenu[Start], kMenu[Back]};
  EXPECT_EQ(host::ReadingOrder(shuffled), (std::vector<size_t>{2, 1, 0}));
  // A stack whose heights do not overlap is one row each, from the top.
  const std::vector<PixelRect> stack = {{0, 0, 50, 50}, {0, 120, 50, 50}, {0, 60, 50, 50}};
  EXPECT_EQ(host::ReadingOrder(stack), (std::vector<size_t>{1, 2, 0}));
  EXPECT_TRUE(host::ReadingOrder({}).empty());
}

TEST(FocusLayout, TheArrowsGoToTheNearestControlThatWay) {
  struct Case {
    int from, dx, dy, to;
    const char* why;
  } cases[] = {
      {Back, 1, 0, Store, "straight along the top row, past the nearer start sign off to a side"},
      {Back, 0, -1, TrainUp, "the button below"},
      {Back, -1, 0, None, "nothing further left"},
      {Back, 0, 1, None, "nothing above"},
      {Start, 1, 0, WorldUp, "the world's button, nearly level, over the music far below"},
      {Start, -1, 0, Star, "the star beside it"},
      {Star, -1, 0, TrainUp, "the train's button"},
      {Music, 0, 1, Store, "straight up the column"},
      {Trophy, 0, -1, WorldUp, "down the right edge"},
      {WorldUp, -1, 0, Start, "back to the start sign, not up to the nearer page button"},
      {Music, 1, 0, WorldUp, "the nearest off to a side when nothing lies straight ahead"},
  };
  for (const Case& c : cases) {
    const std::optional<size_t> to = host::Nearest(kMenu[static_cast<size_t>(c.from)], kMenu, c.dx, c.dy);
    if (c.to == None) EXPECT_FALSE(to) << c.why;
    else EXPECT_EQ(to, std::optional<size_t>(static_cast<size_t>(c.to))) << c.why;
  }
}

}  // namespace
