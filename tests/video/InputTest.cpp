// Window events to the game's input: keys, mouse, touches, focus, and pointer events on colliders.

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Host/Core/Runtime.h"
#include "Host/Input/HitArea.h"
#include "Host/Input/PhoneScreen.h"
#include "Host/Input/PointerDispatcher.h"
#include "Host/Input/SdlEventTranslator.h"
#include "Host/Interface/Canvas.h"
#include "Host/Interface/RectTransform.h"
#include "Host/Physics/BoxCollider2D.h"
#include "Host/Video/Camera.h"

namespace {

using host::InputEvent;
using host::Key;
using T = InputEvent::Type;

// Follows input along its whole path: SDL events become InputEvents in SdlEventTranslator, the
// runtime takes those from its queue, and the game sees them as Input state or as pointer calls on
// components. The first tests check the translator alone, the next read rt.input(), and the last
// read what PointerLog wrote down. Wherever a runtime is involved the order is queue, Frame, then
// check, because the results are read as of that frame. Events carry places as fractions from the
// top-left, while Input answers in pixels from the bottom-left, so y turns over on the way.
SDL_Event KeyEvent(Uint32 type, SDL_Scancode code, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = code;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

// The defaults make a primary press of an ordinary mouse; passing SDL_TOUCH_MOUSEID as which makes
// the mouse event that SDL synthesizes from a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  e.button.button = button;
  return e;
}

SDL_Event MouseMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// Unlike the mouse helpers, which take window coordinates, x and y here are already fractions of
// the window, as SDL reports touches.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event WindowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

// Writes each event as type:key:x,y:id and a space. The type is its enum number, so the expected
// strings depend on the order of InputEvent::Type: 2 to 4 are pointer down, move and up, 5 to 7
// the same for a touch as down, move and up, 8 and 9 focus lost and gained, 10 quit.
std::string Describe(const std::vector<InputEvent>& events) {
  std::string out;
  for (const InputEvent& e : events) {
    // Key::Count stands for "no key" and prints as a dash. Cutting to four characters turns
    // 0.250000 into 0.25; it drops digits and does not round.
    out += std::to_string(static_cast<int>(e.type)) + ":" + (e.key < Key::Count ? host::KeyName(e.key) : "-") + ":" +
           std::to_string(e.x).substr(0, 4) + "," + std::to_string(e.y).substr(0, 4) + ":" + std::to_string(e.id) + " ";
  }
  return out;
}

TEST(SdlEvents, EachReadKeyBecomesItsKeyAndRepeatsAndOtherKeysAreDropped) {
  struct Case {
    SDL_Scancode code;
    Key key;
  };
  // Two pairs of scancodes share a key: both Enter keys give Return, and both Shift keys give
  // Shift.
  const Case cases[] = {{SDL_SCANCODE_UP, Key::Up},       {SDL_SCANCODE_DOWN, Key::Down},     {SDL_SCANCODE_LEFT, Key::Left},
                        {SDL_SCANCODE_RIGHT, Key::Right}, {SDL_SCANCODE_I, Key::I},           {SDL_SCANCODE_K, Key::K},
                        {SDL_SCANCODE_W, Key::W},         {SDL_SCANCODE_E, Key::E},           {SDL_SCANCODE_S, Key::S},
                        {SDL_SCANCODE_D, Key::D},         {SDL_SCANCODE_SPACE, Key::Space},   {SDL_SCANCODE_RETURN, Key::Return},
                        {SDL_SCANCODE_KP_ENTER, Key::Return}, {SDL_SCANCODE_ESCAPE, Key::Escape}, {SDL_SCANCODE_F11, Key::F11},
                        // keys a player may bind, by their place on the keyboard
                        {SDL_SCANCODE_Q, Key::Q}, {SDL_SCANCODE_0, Key::Num0}, {SDL_SCANCODE_9, Key::Num9},
                        {SDL_SCANCODE_TAB, Key::Tab}, {SDL_SCANCODE_LSHIFT, Key::Shift}, {SDL_SCANCODE_RSHIFT, Key::Shift},
                        {SDL_SCANCODE_APOSTROPHE, Key::Quote}, {SDL_SCANCODE_F12, Key::F12}};
  host::SdlEventTranslator tr;
  for (const Case& c : cases) {
    std::vector<InputEvent> out;
    tr.Translate(KeyEvent(SDL_KEYDOWN, c.code), out);
    tr.Translate(KeyEvent(SDL_KEYDOWN, c.code, true), out);
    tr.Translate(KeyEvent(SDL_KEYUP, c.code), out);
    // Three events went in and two must come out, the repeat being dropped. ASSERT stops here on a
    // wrong count, before out[0] and out[1] are read.
    ASSERT_EQ(out.size(), 2u) << host::KeyName(c.key);
    EXPECT_EQ(out[0].type, T::KeyDown);
    EXPECT_EQ(out[0].key, c.key);
    EXPECT_EQ(out[1].type, T::KeyUp);
    EXPECT_EQ(out[1].key, c.key);
  }
  std::vector<InputEvent> out;
  tr.Translate(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_CAPSLOCK), out);
  EXPECT_TRUE(out.empty());
}

TEST(SdlEvents, MouseIsThePointerOnADesktopAndFingerZeroOnAPhone) {
  host::SdlEventTranslator desk;
  // Mouse places are divided by this area: (50, 25) in 200 x 100 becomes (0.25, 0.25).
  desk.SetArea(200, 100);
  std::vector<InputEvent> out;
  desk.Translate(MouseMotion(50, 25), out);
  // A press comes out as two events, a move to its place and then the button, so the pointer is
  // already there when it goes down. The release below gives a single event.
  desk.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 50), out);
  desk.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 50, 0, SDL_BUTTON_RIGHT), out);  // not the primary button
  desk.Translate(MouseButton(SDL_MOUSEBUTTONUP, 150, 75), out);
  desk.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID), out);  // SDL's copy of a touch
  EXPECT_EQ(Describe(out), "3:-:0.25,0.25:0 3:-:0.50,0.50:0 2:-:0.50,0.50:0 4:-:0.75,0.75:0 ");

  host::SdlEventTranslator phone;
  phone.SetArea(1080, 1920);
  // From here the mouse speaks as finger 0: press, held motion and release become touch down, move
  // and up, with no pointer events beside them.
  phone.SetMouseAsTouch(true);
  out.clear();
  phone.Translate(MouseMotion(540, 960), out);  // hovering is no touch
  phone.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 540, 960), out);
  phone.Translate(MouseMotion(1080, 480), out);
  phone.Translate(MouseButton(SDL_MOUSEBUTTONUP, 1080, 480), out);
  EXPECT_EQ(Describe(out), "5:-:0.50,0.50:0 6:-:1.00,0.25:0 7:-:1.00,0.25:0 ");
}

TEST(SdlEvents, FingersGetSmallNumbersFocusAndQuitPassThrough) {
  host::SdlEventTranslator tr;
  std::vector<InputEvent> out;
  // SDL's finger ids can be any number, so the translator deals out small ones instead: 9001
  // becomes 0 and 77 becomes 1. A finger keeps its number until it lifts.
  tr.Translate(Finger(SDL_FINGERDOWN, 9001, 0.1f, 0.2f), out);
  tr.Translate(Finger(SDL_FINGERDOWN, 77, 0.9f, 0.8f), out);
  tr.Translate(Finger(SDL_FINGERMOTION, 9001, 0.3f, 0.2f), out);
  tr.Translate(Finger(SDL_FINGERUP, 9001, 0.3f, 0.2f), out);
  tr.Translate(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f), out);  // takes the freed number 0
  tr.Translate(Finger(SDL_FINGERMOTION, 123, 0.5f, 0.5f), out);  // never went down: ignored
  // Focus and quit events carry neither key nor place, hence the dash and zeros in the expected
  // text.
  tr.Translate(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), out);
  tr.Translate(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), out);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  tr.Translate(quit, out);
  EXPECT_EQ(Describe(out),
            "5:-:0.10,0.20:0 5:-:0.90,0.80:1 6:-:0.30,0.20:0 7:-:0.30,0.20:0 5:-:0.50,0.50:0 8:-:0.00,0.00:0 "
            "9:-:0.00,0.00:0 10:-:0.00,0.00:0 ");
}

// ---- through the runtime ---------------------------------------------------------------------

host::RuntimeDef Square() {
  host::RuntimeDef def;
  // With 1000 pixels each way, a fraction of 0.2 is pixel 200 and the expected numbers can be
  // worked out by eye.
  def.screen.width = def.screen.height = 1000;
  def.screen.safeArea = {0, 0, 1000, 1000};
  return def;
}

TEST(RuntimeInput, KeysMouseAndTouchesAsTheGameReadsThem) {
  host::Runtime rt(Square());
  host::SdlEventTranslator tr;
  tr.SetArea(500, 500);  // a high-DPI window: events in points, the screen in pixels
  std::vector<InputEvent> events;
  tr.Translate(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE), events);
  // (100, 400) in a 500-point window is (0.2, 0.8) from the top-left. On the 1000-pixel screen
  // that is x 200 and, counted from the bottom, y (1 - 0.8) * 1000 = 200.
  tr.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 400), events);
  tr.Translate(Finger(SDL_FINGERDOWN, 42, 0.75f, 0.25f), events);
  for (const auto& e : events) rt.QueueEvent(e);
  rt.Frame(1.0 / 60);
  const host::Input& in = rt.input();
  EXPECT_TRUE(in.GetKey(Key::Space));
  EXPECT_TRUE(in.GetKeyDown(Key::Space));
  EXPECT_TRUE(in.GetMouseButtonDown());
  // From the bottom-left, in screen pixels.
  EXPECT_NEAR(in.mousePosition().x, 200, 1e-3);
  // The finger queued after the press does not pull the pointer to its own place, as the mouse
  // button already holds it.
  EXPECT_NEAR(in.mousePosition().y, 200, 1e-3);
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_NEAR(in.GetTouch(0).position.x, 750, 1e-3);
  EXPECT_NEAR(in.GetTouch(0).position.y, 750, 1e-3);
  EXPECT_EQ(in.GetTouch(0).phase, host::TouchPhase::Began);

  events.clear();
  tr.Translate(Finger(SDL_FINGERMOTION, 42, 0.5f, 0.25f), events);
  for (const auto& e : events) rt.QueueEvent(e);
  rt.Frame(1.0 / 60);
  EXPECT_TRUE(in.GetKey(Key::Space));
  // GetKeyDown is true just for the frame of the press, while GetKey stays true until the release.
  EXPECT_FALSE(in.GetKeyDown(Key::Space));
  EXPECT_FALSE(in.GetMouseButtonDown());
  EXPECT_TRUE(in.GetMouseButton());
  EXPECT_EQ(in.GetTouch(0).phase, host::TouchPhase::Moved);
  // The change since the last frame, in pixels: (0.5 - 0.75) * 1000 = -250.
  EXPECT_NEAR(in.GetTouch(0).deltaPosition.x, -250, 1e-3);
  EXPECT_NEAR(in.GetTouch(0).deltaPosition.y, 0, 1e-3);

  // Losing focus lets go of everything.
  events.clear();
  // No key, button or finger is released here by an event of its own. The loss of focus must still
  // show as ordinary releases, so that game code waiting for an up or an Ended sees one.
  tr.Translate(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), events);
  for (const auto& e : events) rt.QueueEvent(e);
  rt.Frame(1.0 / 60);
  EXPECT_FALSE(in.GetKey(Key::Space));
  EXPECT_TRUE(in.GetKeyUp(Key::Space));
  EXPECT_TRUE(in.GetMouseButtonUp());
  EXPECT_EQ(in.GetTouch(0).phase, host::TouchPhase::Ended);
}

TEST(RuntimeInput, TheFirstFingerAlsoDrivesThePointerUntilItLifts) {
  host::Runtime rt(Square());
  const host::Input& in = rt.input();
  // What Input should say after one event and one frame: down and up mark the frame of the change,
  // held lasts between them.
  struct Step {
    InputEvent event;
    bool down, held, up;
    float x, y;  // pointer pixels from the bottom-left
  };
  // Whichever presses first, finger or mouse, owns the pointer until it lets go, and the other's
  // moves and releases are ignored meanwhile. Finger 4 owns it first; its lift carries the place
  // (0, 0), yet the pointer stays at its last place, (300, 500). Later the mouse owns it, and
  // finger 2 changes nothing.
  const Step steps[] = {
      {{T::TouchDown, Key::Count, 0.2f, 0.1f, 4}, true, true, false, 200, 900},
      {{T::TouchDown, Key::Count, 0.9f, 0.9f, 7}, false, true, false, 200, 900},  // a second finger does not press again
      {{T::TouchMove, Key::Count, 0.9f, 0.5f, 7}, false, true, false, 200, 900},
      {{T::TouchMove, Key::Count, 0.3f, 0.5f, 4}, false, true, false, 300, 500},
      {{T::PointerMove, Key::Count, 0.6f, 0.6f, 0}, false, true, false, 300, 500},  // the mouse waits for the finger
      {{T::PointerUp, Key::Count, 0.6f, 0.6f, 0}, false, true, false, 300, 500},
      {{T::TouchUp, Key::Count, 0, 0, 4}, false, false, true, 300, 500},
      {{T::TouchUp, Key::Count, 0, 0, 7}, false, false, false, 300, 500},
      {{T::PointerDown, Key::Count, 0.5f, 0.5f, 0}, true, true, false, 500, 500},
      {{T::TouchDown, Key::Count, 0.1f, 0.1f, 2}, false, true, false, 500, 500},  // the mouse button holds it
      {{T::PointerUp, Key::Count, 0.5f, 0.5f, 0}, false, false, true, 500, 500},
      {{T::TouchUp, Key::Count, 0, 0, 2}, false, false, false, 500, 500},
  };
  for (const Step& s : steps) {
    rt.QueueEvent(s.event);
    rt.Frame(1.0 / 60);
    // The index comes from the address of s, which works because the loop binds a reference into
    // the array; a copy would break it.
    const std::string at = "after event " + std::to_string(&s - steps);
    EXPECT_EQ(in.GetMouseButtonDown(), s.down) << at;
    EXPECT_EQ(in.GetMouseButton(), s.held) << at;
    EXPECT_EQ(in.GetMouseButtonUp(), s.up) << at;
    EXPECT_NEAR(in.mousePosition().x, s.x, 1e-3) << at;
    EXPECT_NEAR(in.mousePosition().y, s.y, 1e-3) << at;
  }
}

TEST(RuntimeInput, PhoneScreenIsPortraitWithASafeAreaInsideTheNotch) {
  const host::Screen s = host::PhoneScreen();
  EXPECT_TRUE(s.portrait());
  EXPECT_TRUE(s.isMobile);
  EXPECT_EQ(s.safeArea.y, static_cast<float>(host::kPhoneBottomInset));
  // The safe area is measured from the bottom, so its y is the bottom inset, and its top edge lies
  // the top inset below the full height.
  EXPECT_EQ(s.safeArea.y + s.safeArea.height, static_cast<float>(host::kPhoneHeight - host::kPhoneTopInset));
  EXPECT_EQ(s.safeArea.width, static_cast<float>(host::kPhoneWidth));
}

// ---- pointer events on colliders -------------------------------------------------------------

class PointerLog : public host::Component {
  BOGIE_COMPONENT(PointerLog)
 public:
  // One list shared by all PointerLogs, so the order of calls across different objects shows too.
  // Being static it outlives each test, and the fixture has to empty it.
  static std::vector<std::string>& lines() {
    static std::vector<std::string> l;
    return l;
  }
  void OnPointerDown(const host::PointerEvent& e) override { Note("down", e); }
  void OnPointerUp(const host::PointerEvent& e) override { Note("up", e); }
  void OnPointerDrag(const host::PointerEvent& e) override { Note("drag", e); }
  void OnPointerEnter(const host::PointerEvent& e) override { Note("enter", e); }
  void OnPointerExit(const host::PointerEvent& e) override { Note("exit", e); }

 private:
  // Writes lines such as "Button down -1". The id is -1 for the mouse and the finger's number for
  // a touch.
  void Note(const char* what, const host::PointerEvent& e) {
    lines().push_back(gameObject().name() + " " + what + " " + std::to_string(e.pointerId));
  }
};

// A small scene for pointer events: two cameras and three boxes, each 2 units wide and logging
// what it hears. At 100 pixels a unit, Button covers pixels 400 to 600 both ways, while Pad and
// Behind both cover 100 to 300.
class PointerOnColliders : public ::testing::Test {
 protected:
  PointerOnColliders() : rt(Square()) {
    PointerLog::lines().clear();
    // The main camera shows 10 x 10 units (100 pixels each) around the origin.
    auto& cam = rt.CreateObject("Main Camera").AddComponent<host::Camera>();
    cam.gameObject().SetTag("MainCamera");
    cam.transform().SetPosition({0, 0, -10});
    cam.orthographicSize = 5;
    // The two masks are complements, so each box is seen by exactly one camera: Pad by the
    // interface camera, Button and Behind by this one.
    cam.cullingMask = ~(1 << 5);
    // The interface camera, drawn later, sees only layer 5.
    auto& ui = rt.CreateObject("UI Camera").AddComponent<host::Camera>();
    ui.transform().SetPosition({0, 0, -10});
    ui.depth = 1;
    ui.cullingMask = 1 << 5;
    Box("Button", {0, 0}, 0);
    Box("Pad", {-3, -3}, 5);
    Box("Behind", {-3, -3}, 0);
    host::PointerDispatcher::Of(rt);
  }
  void Box(const std::string& name, host::Vec2 at, int layer) {
    host::GameObject& o = rt.CreateObject(name);
    o.SetLayer(layer);
    o.transform().SetPosition({at.x, at.y, 0});
    o.AddComponent<host::BoxCollider2D>().size = {2, 2};
    // Comes after the place and the size are set, so that the collider is built from the final
    // values.
    o.GetComponent<host::BoxCollider2D>()->Rebuild();
    o.AddComponent<PointerLog>();
  }
  // Screen fractions from the top-left, as window events carry them.
  void Send(T type, float x, float y, int id = 0) {
    // One frame for each event, so that the lines taken afterwards belong to that event alone.
    // Key::Count fills the key's slot, as a pointer event has none.
    rt.QueueEvent({type, Key::Count, x, y, id});
    rt.Frame(1.0 / 60);
  }
  // Empties the log as it reads it, so each check covers what happened since the last one. The
  // clear is needed because a moved-from vector is not guaranteed to be empty.
  std::vector<std::string> Take() {
    auto l = std::move(PointerLog::lines());
    PointerLog::lines().clear();
    return l;
  }
  host::Runtime rt;
};

using Lines = std::vector<std::string>;

TEST_F(PointerOnColliders, DragThatLeavesTheColliderStillEndsOnIt) {
  Send(T::PointerMove, 0.5f, 0.5f);
  EXPECT_EQ(Take(), (Lines{"Button enter -1"}));
  Send(T::PointerDown, 0.5f, 0.5f);
  EXPECT_EQ(Take(), (Lines{"Button down -1"}));
  // Pixel 950 lies beyond the button's edge at 600. The exit is reported once, before the drag,
  // and drags keep going to the object that was pressed.
  Send(T::PointerMove, 0.95f, 0.5f);  // off the button, still held
  EXPECT_EQ(Take(), (Lines{"Button exit -1", "Button drag -1"}));
  Send(T::PointerMove, 0.9f, 0.1f);
  EXPECT_EQ(Take(), (Lines{"Button drag -1"}));
  Send(T::PointerUp, 0.9f, 0.1f);  // released outside: the pressed button hears it
  EXPECT_EQ(Take(), (Lines{"Button up -1"}));
  // With the button up the pointer is over nothing, and the exit was already told, so no line may
  // follow.
  Send(T::PointerMove, 0.9f, 0.2f);
  EXPECT_EQ(Take(), Lines{});
}

TEST_F(PointerOnColliders, TheInterfaceCameraIsAskedFirst) {
  // (-3, -3) is pixel (200, 200) from the bottom-left: the pad on the interface layer covers the
  // collider behind it.
  Send(T::PointerDown, 0.2f, 0.8f);
  // No move came first, so the press itself brings the enter, ahead of the down. Behind, in the
  // same place, hears nothing.
  EXPECT_EQ(Take(), (Lines{"Pad enter -1", "Pad down -1"}));
  Send(T::PointerUp, 0.2f, 0.8f);
  // The mouse still rests on the pad after the release, so there is no exit, unlike a finger's
  // lift.
  EXPECT_EQ(Take(), (Lines{"Pad up -1"}));
}

TEST_F(PointerOnColliders, AFingerPointsOnlyWhileItTouchesAndIsNotAlsoTheMouse) {
  Send(T::PointerMove, 0.5f, 0.5f);
  EXPECT_EQ(Take(), (Lines{"Button enter -1"}));
  // The finger takes the pointer: the mouse leaves, and the press is the finger's alone.
  Send(T::TouchDown, 0.5f, 0.5f, 3);
  EXPECT_EQ(Take(), (Lines{"Button exit -1", "Button enter 3", "Button down 3"}));
  // Pixel 520 is still on the button, so this is a drag with no exit.
  Send(T::TouchMove, 0.52f, 0.5f, 3);
  EXPECT_EQ(Take(), (Lines{"Button drag 3"}));
  Send(T::TouchUp, 0.52f, 0.5f, 3);
  // A lifted finger points at nothing, so the exit follows the up. The mouse, though it last stood
  // over the button, does not enter again by itself.
  EXPECT_EQ(Take(), (Lines{"Button up 3", "Button exit 3"}));
  Send(T::PointerMove, 0.5f, 0.5f);  // the mouse points again once it moves
  EXPECT_EQ(Take(), (Lines{"Button enter -1"}));
}

TEST_F(PointerOnColliders, ATapQuickerThanAFrameStillPressesAndLiftsInTheNext) {
  // Queued without a frame, so the down and the up from Send below meet in the same one.
  rt.QueueEvent({T::TouchDown, Key::Count, 0.5f, 0.5f, 3});
  Send(T::TouchUp, 0.5f, 0.5f, 3);
  EXPECT_EQ(Take(), (Lines{"Button enter 3", "Button down 3"}));
  // The lift waits for the next frame; if both were applied at once, a game that polls Input could
  // miss the tap.
  EXPECT_EQ(rt.input().GetTouch(0).phase, host::TouchPhase::Began);
  EXPECT_TRUE(rt.input().GetMouseButtonDown());
  EXPECT_FALSE(rt.input().GetMouseButtonUp());
  // No new event is queued: this frame delivers the lift held over from the last.
  rt.Frame(1.0 / 60);
  EXPECT_EQ(Take(), (Lines{"Button up 3", "Button exit 3"}));
  EXPECT_EQ(rt.input().GetTouch(0).phase, host::TouchPhase::Ended);
  EXPECT_TRUE(rt.input().GetMouseButtonUp());
  // Ended lasts one frame, and then the touch leaves the list.
  rt.Frame(1.0 / 60);
  EXPECT_EQ(rt.input().touchCount(), 0);
}

TEST_F(PointerOnColliders, InterfaceAreasLieOverTheWorldAndMarkTheFingersThatPressThem) {
  // Two areas on a screen-wide canvas, both over the button: the one shown later lies on top.
  host::GameObject& canvas = rt.CreateObject("Canvas");
  canvas.AddComponent<host::Canvas>();
  // The order of the names matters: Over is created second, so it is the later sibling and lies on
  // top.
  for (const char* name : {"Under", "Over"}) {
    host::GameObject& area = rt.CreateObject(name);
    area.transform().SetParent(&canvas.transform(), false);
    area.AddComponent<host::RectTransform>().sizeDelta = {200, 200};  // pixels 400..600 about the middle
    area.AddComponent<host::HitArea>();
    area.AddComponent<PointerLog>();
  }
  const host::PointerDispatcher& pointers = host::PointerDispatcher::Of(rt);
  // Pixel 450 is inside both areas and the world's button, so what is on top decides who hears the
  // press.
  Send(T::TouchDown, 0.45f, 0.5f, 2);
  EXPECT_EQ(Take(), (Lines{"Over enter 2", "Over down 2"}));
  EXPECT_TRUE(pointers.PressedOnInterface(2));
  Send(T::TouchUp, 0.45f, 0.5f, 2);
  EXPECT_EQ(Take(), (Lines{"Over up 2", "Over exit 2"}));
  EXPECT_TRUE(pointers.PressedOnInterface(2)) << "through the frame the finger lifts";
  // With the upper area inactive, the same touch must fall through to Under, and later, with both
  // inactive, to the collider.
  rt.Find("Canvas/Over")->SetActive(false);
  Send(T::TouchDown, 0.45f, 0.5f, 2);
  EXPECT_EQ(Take(), (Lines{"Under enter 2", "Under down 2"}));
  Send(T::TouchUp, 0.45f, 0.5f, 2);
  rt.Find("Canvas/Under")->SetActive(false);
  // Throws away the lines of the last lift, so that the next check starts from an empty log.
  Take();
  Send(T::TouchDown, 0.45f, 0.5f, 2);
  EXPECT_EQ(Take(), (Lines{"Button enter 2", "Button down 2"}));
  EXPECT_FALSE(pointers.PressedOnInterface(2)) << "a collider of the world is no control of the interface";
}

TEST_F(PointerOnColliders, AnObjectDestroyedWhilePressedIsForgotten) {
  Send(T::PointerDown, 0.5f, 0.5f);
  Take();
  // Destroyed while the mouse button is still down, so the dispatcher has a pressed object that is
  // about to go away.
  rt.Destroy(*rt.Find("Button"));
  rt.Frame(1.0 / 60);  // gone at the end of this frame
  Take();
  // The button is still held, so this would be a drag and the next an up for the pressed object;
  // with that gone, neither may reach anything.
  Send(T::PointerMove, 0.6f, 0.5f);
  Send(T::PointerUp, 0.6f, 0.5f);
  EXPECT_EQ(Take(), Lines{});
}

}  // namespace
