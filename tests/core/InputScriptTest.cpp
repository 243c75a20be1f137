// Scripts of inputs and how they become the input of a frame.

#include <gtest/gtest.h>

#include "Host/Core/ContentError.h"
#include "Host/Core/Input.h"
#include "Host/Core/InputScript.h"

namespace {

using host::InputEvent;

TEST(InputScript, ParsesEveryEventAndOrdersByFrame) {
  // Frame 10 is written before frame 3, so the events come out in order only if the parser sorts
  // them.
  host::InputScript s = host::InputScript::Parse(
      "# a comment\n"
      "\n"
      "10 key-down Up   # hold the front bogie up\n"
      "3 key Space\n"
      "12 touch-down 1 0.75 0.25\n"
      "13 touch-move 1 0.8 0.25\n"
      "14 touch-up 1\n"
      "15 pointer-down 0.5 1\n"
      "16 pointer-up\n"
      "17 focus-lost\n"
      "20 quit\n",
      "t.txt");
  const auto& e = s.events();
  // Nine event lines give ten events, since "key" stands for a press and a release. The assertion
  // stops the test here on a wrong count, before the indexing below could run past the end.
  ASSERT_EQ(e.size(), 10u);
  EXPECT_EQ(e[0].frame, 3);
  EXPECT_EQ(e[0].event.type, InputEvent::Type::KeyDown);
  EXPECT_EQ(e[1].frame, 4) << "key is released on the next frame";
  EXPECT_EQ(e[1].event.type, InputEvent::Type::KeyUp);
  // Space took the first two places with frames 3 and 4, so the key-down of frame 10 comes third.
  EXPECT_EQ(e[2].event.key, host::Key::Up);
  EXPECT_EQ(e[3].event.id, 1);
  EXPECT_FLOAT_EQ(e[3].event.x, 0.75f);
  EXPECT_EQ(e[9].event.type, InputEvent::Type::Quit);

  std::vector<InputEvent> frame;
  s.EventsOf(3, frame);
  EXPECT_EQ(frame.size(), 1u);
  // Emptied by hand, so the check on frame 5 cannot be upset by the event left from frame 3.
  frame.clear();
  s.EventsOf(5, frame);
  EXPECT_TRUE(frame.empty());
}

TEST(InputScript, ABadLineNamesTheFileTheLineAndTheFault) {
  const std::pair<const char*, const char*> cases[] = {
      {"x key Up", "s.txt:1: \"x\" is not a frame number (0 to 1000000000000)"},
      {"-1 key Up", "s.txt:1: \"-1\" is not a frame number (0 to 1000000000000)"},
      {"9223372036854775807 key Up", "s.txt:1: \"9223372036854775807\" is not a frame number (0 to 1000000000000)"},
      {"5 key \x1b[2J", "s.txt:1: unknown key \"\\x1b[2J\""},
      {"\n\n5 jump", "s.txt:3: unknown event \"jump\""},
      {"5 key Plunger", "s.txt:1: unknown key \"Plunger\""},
      {"5 key F11", "s.txt:1: unknown key \"F11\""},
      {"5 pad-add 16", "s.txt:1: \"16\" is not a pad number (0 to 15)"},
      {"5 pad-button 0 Z", "s.txt:1: unknown pad button \"Z\" (sticks and triggers move with pad-axis)"},
      {"5 pad-button-down 0 LeftStickUp", "s.txt:1: unknown pad button \"LeftStickUp\" (sticks and triggers move with pad-axis)"},
      {"5 pad-axis 0 LeftZ 0.5", "s.txt:1: unknown pad axis \"LeftZ\""},
      {"5 pad-axis 0 LeftY -1.5", "s.txt:1: axis position \"-1.5\" is not a number from -1 to 1"},
      {"5 pad-axis 0 LeftY nan", "s.txt:1: axis position \"nan\" is not a number from -1 to 1"},
      {"5 pad-axis 0 LeftY", "s.txt:1: \"pad-axis\" takes 3 arguments, not 2"},
      {"5 key", "s.txt:1: \"key\" takes 1 argument, not 0"},
      {"5 touch-down 1 0.5", "s.txt:1: \"touch-down\" takes 3 arguments, not 2"},
      {"5 pointer-down 1.5 0", "s.txt:1: x \"1.5\" is not a fraction of the screen (0 to 1)"},
      {"5 touch-up a", "s.txt:1: \"a\" is not a finger id (0 to 1000)"},
      {"5", "s.txt:1: an event name must follow the frame number"},
  };
  for (const auto& [text, message] : cases) {
    try {
      host::InputScript::Parse(text, "s.txt");
      // A bad line that parses throws nothing, and without this the case would pass unnoticed.
      ADD_FAILURE() << "accepted: " << text;
    } catch (const host::ContentError& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
  }
  EXPECT_THROW(host::InputScript::Load("/no/such/script.txt"), host::ContentError);
  EXPECT_THROW(host::InputScript::Load("/tmp"), host::ContentError) << "a folder is no script";
  // The last frame a script may name still has room for a key's release.
  const auto last = host::InputScript::Parse("1000000000000 key Up", "s.txt");
  // The limit applies to the frame written in the script, not to the release derived from it,
  // which lands one past it. That number is also far beyond 32 bits, so frames need a 64-bit type.
  ASSERT_EQ(last.events().size(), 2u);
  EXPECT_EQ(last.events()[1].frame, 1000000000001);
}

TEST(InputScript, PadLinesBecomePadEvents) {
  host::InputScript s = host::InputScript::Parse(
      "1 pad-add 2\n"
      "2 pad-button 2 Start\n"
      "3 pad-axis 2 RightY -0.75\n"
      "4 pad-button-down 2 DPadUp\n"
      "5 pad-button-up 2 DPadUp\n"
      "6 pad-remove 2\n",
      "p.txt");
  const auto& e = s.events();
  // Six lines make seven events, because pad-button expands into a press and a release.
  ASSERT_EQ(e.size(), 7u);
  using T = InputEvent::Type;
  const T types[] = {T::PadAdded, T::PadButtonDown, T::PadButtonUp, T::PadAxisMoved, T::PadButtonDown, T::PadButtonUp, T::PadRemoved};
  for (size_t i = 0; i < e.size(); ++i) {
    EXPECT_EQ(e[i].event.type, types[i]) << i;
    EXPECT_EQ(e[i].event.id, 2) << i;
  }
  EXPECT_EQ(e[1].event.button, host::PadButton::Start);
  EXPECT_EQ(e[2].frame, 3) << "a pad-button is released on the next frame";
  EXPECT_EQ(e[2].event.button, host::PadButton::Start);
  EXPECT_EQ(e[3].event.axis, host::PadAxis::RightY);
  EXPECT_FLOAT_EQ(e[3].event.value, -0.75f);
}

TEST(Input, KeysPointerAndTouchesFollowTheEventsOfEachFrame) {
  host::Input in;
  host::Screen screen;  // 1920 x 1080
  // Positions are passed as fractions of the screen measured from the top-left, and Apply turns
  // them into pixels.
  auto apply = [&](InputEvent::Type t, host::Key k = host::Key::Count, float x = 0, float y = 0, int id = 0) {
    InputEvent e;
    e.type = t;
    e.key = k;
    e.x = x;
    e.y = y;
    e.id = id;
    in.Apply(e, screen);
  };
  in.BeginFrame();
  apply(InputEvent::Type::KeyDown, host::Key::W);
  apply(InputEvent::Type::TouchDown, host::Key::Count, 0.25f, 0.25f, 4);
  EXPECT_TRUE(in.GetKeyDown(host::Key::W));
  EXPECT_TRUE(in.GetKey(host::Key::W));
  ASSERT_EQ(in.touchCount(), 1);
  // x is 0.25 * 1920 = 480, and y is flipped: (1 - 0.25) * 1080 = 810. The argument 0 is a place
  // in the list of touches, not the finger id, which is 4.
  EXPECT_EQ(in.GetTouch(0).position, (host::Vec2{480, 810})) << "touches are measured from the bottom-left";
  EXPECT_EQ(in.GetTouch(0).phase, host::TouchPhase::Began);

  // A new frame drops the "went down" news but keeps the key held, and a touch that has not moved
  // since turns from Began to Stationary.
  in.BeginFrame();
  EXPECT_FALSE(in.GetKeyDown(host::Key::W));
  EXPECT_TRUE(in.GetKey(host::Key::W));
  EXPECT_EQ(in.GetTouch(0).phase, host::TouchPhase::Stationary);
  apply(InputEvent::Type::TouchMove, host::Key::Count, 0.5f, 0.25f, 4);
  EXPECT_EQ(in.GetTouch(0).phase, host::TouchPhase::Moved);
  // The finger went from 480 to 0.5 * 1920 = 960, a step of 480, with its height unchanged.
  EXPECT_EQ(in.GetTouch(0).deltaPosition, (host::Vec2{480, 0}));
  apply(InputEvent::Type::KeyUp, host::Key::W);
  EXPECT_TRUE(in.GetKeyUp(host::Key::W));

  in.BeginFrame();
  apply(InputEvent::Type::TouchUp, host::Key::Count, 0, 0, 4);
  // An ended touch stays readable for the rest of its frame, so game code can see the end; the
  // next BeginFrame removes it.
  EXPECT_EQ(in.GetTouch(0).phase, host::TouchPhase::Ended);
  in.BeginFrame();
  EXPECT_EQ(in.touchCount(), 0);

  apply(InputEvent::Type::PointerDown, host::Key::Count, 1, 0);
  EXPECT_TRUE(in.GetMouseButtonDown());
  // Fraction 0 is the top edge, which is the full height of 1080 when measured from the bottom.
  EXPECT_EQ(in.mousePosition(), (host::Vec2{1920, 1080}));
  // Releasing everything counts as a real release: the button reports going up as well as no
  // longer being held.
  in.ReleaseAll();
  EXPECT_TRUE(in.GetMouseButtonUp());
  EXPECT_FALSE(in.GetMouseButton());
}

}  // namespace
