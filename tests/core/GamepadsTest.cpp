// Game pads as the runtime's input holds them: sticks and triggers as buttons with a dead zone and
// hysteresis, several pads with the first one pressed leading, and the lead's loss.

#include <gtest/gtest.h>

#include "Host/Core/Input.h"

namespace {

using host::InputEvent;
using host::PadAxis;
using host::PadButton;
using T = InputEvent::Type;

struct PadInput {
  host::Input in;
  host::Screen screen;
  void Send(T type, int pad, PadButton b = PadButton::Count, PadAxis a = PadAxis::Count, float v = 0) {
    InputEvent e;
    e.type = type;
    e.id = pad;
    e.button = b;
    e.axis = a;
    e.value = v;
    in.Apply(e, screen);
  }
  void Axis(int pad, PadAxis a, float v) { Send(T::PadAxisMoved, pad, PadButton::Count, a, v); }
  void Button(int pad, PadButton b, bool down) { Send(down ? T::PadButtonDown : T::PadButtonUp, pad, b); }
};

TEST(Gamepads, AStickPressesPastHalfItsTravelAndReleasesOnlyUnderThreeTenths) {
  // One stick moving through positions, one frame each: what its up button does.
  struct Step {
    float y;
    bool held, down, up;
  };
  const Step steps[] = {
      {-0.1f, false, false, false},  // resting a little off centre
      {-0.45f, false, false, false}, // nearly there
      {-0.5f, true, true, false},    // past half: pressed
      {-0.35f, true, false, false},  // back a little: still held, no flicker
      {-0.6f, true, false, false},
      {-0.29f, false, false, true},  // under three tenths: released
      {-0.45f, false, false, false}, // must pass half again
      {0.9f, false, false, false},   // the other way is the down button's
  };
  PadInput p;
  for (const Step& s : steps) {
    p.in.BeginFrame();
    p.Axis(0, PadAxis::LeftY, s.y);
    EXPECT_EQ(p.in.GetPadButton(PadButton::LeftStickUp), s.held) << s.y;
    EXPECT_EQ(p.in.GetPadButtonDown(PadButton::LeftStickUp), s.down) << s.y;
    EXPECT_EQ(p.in.GetPadButtonUp(PadButton::LeftStickUp), s.up) << s.y;
  }
  EXPECT_TRUE(p.in.GetPadButton(PadButton::LeftStickDown));
  EXPECT_FALSE(p.in.GetPadButton(PadButton::LeftStickUp));
}

TEST(Gamepads, EveryAxisRestingAtATenthPressesNothing) {
  PadInput p;
  for (const float v : {0.1f, -0.1f})
    for (int a = 0; a < static_cast<int>(PadAxis::Count); ++a) p.Axis(0, static_cast<PadAxis>(a), v);
  for (int b = 0; b < static_cast<int>(PadButton::Count); ++b)
    EXPECT_FALSE(p.in.GetPadButton(static_cast<PadButton>(b))) << host::PadButtonName(static_cast<PadButton>(b));
  EXPECT_EQ(p.in.pads().lead(), host::Gamepads::kNone) << "a resting pad takes no lead";
  // A trigger pulled all the way is its button; the axis itself reads back.
  p.Axis(0, PadAxis::RightTrigger, 1.0f);
  EXPECT_TRUE(p.in.GetPadButton(PadButton::RightTrigger));
  EXPECT_FLOAT_EQ(p.in.pads().Axis(PadAxis::RightTrigger), 1.0f);
}

TEST(Gamepads, TheFirstPadPressedLeadsUntilItIsUnplugged) {
  PadInput p;
  p.Send(T::PadAdded, 0);
  p.Send(T::PadAdded, 1);
  EXPECT_EQ(p.in.pads().count(), 2);
  p.Button(1, PadButton::A, true);
  EXPECT_EQ(p.in.pads().lead(), 1);
  EXPECT_TRUE(p.in.GetPadButtonDown(PadButton::A));
  EXPECT_EQ(p.in.lastDevice(), host::InputDevice::Pad);
  p.in.BeginFrame();
  p.Button(0, PadButton::Start, true);  // the other pad is not read
  EXPECT_FALSE(p.in.GetPadButton(PadButton::Start));
  p.Send(T::PadRemoved, 0);
  EXPECT_FALSE(p.in.pads().leadLost()) << "a pad that does not lead goes quietly";
  p.in.BeginFrame();
  p.Send(T::PadRemoved, 1);
  EXPECT_TRUE(p.in.pads().leadLost());
  EXPECT_TRUE(p.in.GetPadButtonUp(PadButton::A)) << "what the lead held is let go";
  EXPECT_FALSE(p.in.GetPadButton(PadButton::A));
  EXPECT_EQ(p.in.pads().count(), 0);
  p.in.BeginFrame();
  EXPECT_FALSE(p.in.pads().leadLost()) << "the loss is news for one frame";
  // A pad heard of without being added is plugged in by its first event, and leads once pressed.
  p.Button(3, PadButton::B, true);
  EXPECT_EQ(p.in.pads().lead(), 3);
  EXPECT_EQ(p.in.pads().count(), 1);
}

TEST(Gamepads, LosingFocusReleasesThePadAndTheLastDeviceFollowsEachPress) {
  PadInput p;
  p.Axis(0, PadAxis::RightY, -1);
  EXPECT_TRUE(p.in.GetPadButton(PadButton::RightStickUp));
  p.in.BeginFrame();
  p.in.ReleaseAll();
  EXPECT_FALSE(p.in.GetPadButton(PadButton::RightStickUp));
  EXPECT_FLOAT_EQ(p.in.pads().Axis(PadAxis::RightY), 0.0f);
  InputEvent key;
  key.type = T::KeyDown;
  key.key = host::Key::Q;
  p.in.Apply(key, p.screen);
  EXPECT_EQ(p.in.lastDevice(), host::InputDevice::Keys);
  EXPECT_EQ(p.in.firstKeyDown(), host::Key::Q);
  p.Axis(0, PadAxis::RightY, 0.2f);  // moving a stick a little is no press
  EXPECT_EQ(p.in.lastDevice(), host::InputDevice::Keys);
}

}  // namespace
