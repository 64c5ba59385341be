// Widget behaviour driven the way a player drives it: through the engine's
// input state on the headless host, with the event system as the widget pass.
// The screen is 1280 x 720, so one canvas unit is one pixel and a canvas
// point (x, y) is the screen point (x, 720 - y).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/scrollbar.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/toggle.hpp"
#include "platform/headless/headless.hpp"

namespace gb {
namespace {

// What the board would see: presses no widget took and keys left over.
class BoardProbe : public ComponentBase<BoardProbe> {
 public:
  // Presses that landed on no widget. A failing count here means a click leaked through the
  // interface to the board.
  int presses = 0;
  int spaces = 0;
  // The probe reads the shared input after the widget pass. A press over a widget, or a Space that
  // a widget has used, must therefore already be marked as taken when this runs.
  void Update() override {
    if (input().pointerDown() && !input().pointerOverWidget()) ++presses;
    if (input().GetKeyDown(Key::Space)) ++spaces;
  }
};

// Flips y, because the tests lay widgets out from the bottom of the canvas while the pointer is
// fed from the top of the screen: canvas (150, 120) becomes screen (150, 600).
Vec2 Screen(Vec2 canvas) { return {canvas.x, 720 - canvas.y}; }

class Widgets : public ::testing::Test {
 public:
  // Registers a builder under screen 5, opens it and runs a frame, so the pointers a test fills
  // inside its builder are ready on return. A test may call it again to get a fresh screen on the
  // same host, and probe then points at the new board.
  void Open(std::function<void(Scene&, GameObject*)> build) {
    events.Install(host.engine());
    // The builder is captured by value because the engine keeps this function after Open has
    // returned.
    host.engine().RegisterScreen(5, [this, build](Scene& s) {
      GameObject* canvas = s.CreateObject("Canvas");
      canvas->AddComponent<Canvas>();
      probe = s.CreateObject("Board")->AddComponent<BoardProbe>();
      build(s, canvas);
    });
    host.engine().OpenScreen(5);
    host.Step();
  }
  // A widget object whose bottom-left corner is at `at` (canvas units).
  static GameObject* Widget(Scene& s, GameObject* parent, const char* name, Vec2 at, Vec2 size) {
    // The position is measured from the parent's bottom-left corner. Callers pass the canvas as
    // parent, which is why the same numbers serve for layout and for ClickAt and Drag.
    GameObject* o = s.CreateObject(name, parent);
    o->AddComponent<RectTransform>()->SetFixed({0, 0}, at, size, {0, 0});
    return o;
  }
  // A 100 x 40 button. Pass null for clicks when the test does not count them; otherwise the
  // counter must outlive the screen, since the listener keeps only its address.
  static Button* MakeButton(Scene& s, GameObject* parent, Vec2 at, int* clicks) {
    GameObject* o = Widget(s, parent, "Button", at, {100, 40});
    auto* b = o->AddComponent<Button>();
    b->targetGraphic = o->AddComponent<Image>();
    if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }
  InputField* MakeField(Scene& s, GameObject* parent, Vec2 at) {
    GameObject* o = Widget(s, parent, "Field", at, {300, 40});
    auto* f = o->AddComponent<InputField>();
    f->targetGraphic = o->AddComponent<Image>();
    GameObject* t = s.CreateObject("Text", o);
    t->AddComponent<RectTransform>()->SetStretch();
    f->textComponent = t->AddComponent<Label>("", 20);
    // Left alignment on a stretched label puts the first letter at the field's left edge, which
    // the caret test relies on when it turns letter counts into click positions.
    f->textComponent->alignment = TextAlign::Left;
    return f;
  }
  // Modifiers go down before the key and come up after it, so the widget pass sees the
  // combination, such as Shift+Tab or Ctrl+V.
  void Press(Key k, bool ctrl = false, bool shift = false) {
    if (ctrl) host.input().FeedKey(Key::LeftCtrl, true);
    if (shift) host.input().FeedKey(Key::LeftShift, true);
    host.PressKey(k);
    if (ctrl) host.input().FeedKey(Key::LeftCtrl, false);
    if (shift) host.input().FeedKey(Key::LeftShift, false);
    host.Step();
  }
  // Delivers the whole string as text input in a single frame, with no key events. A test that
  // needs the key as well has to feed both itself.
  void Type(const std::string& text) {
    host.input().FeedText(text);
    host.Step();
  }
  void ClickAt(Vec2 canvas) {
    host.Click(Screen(canvas));
    host.Step();
  }
  // Holds the button for a frame at the start, then moves in equal parts with a frame for each, so
  // widgets see a drag in progress and not a jump. From x = 160 to 900 in four steps the pointer
  // passes 345, 530, 715 and 900. The release gets a frame of its own at the end point.
  void Drag(Vec2 from, Vec2 to, int steps = 4) {
    host.input().FeedPointerMove(Screen(from));
    host.input().FeedPointerButton(true);
    host.Step();
    for (int i = 1; i <= steps; ++i) {
      float t = static_cast<float>(i) / steps;
      host.input().FeedPointerMove(Screen(from + (to - from) * t));
      host.Step();
    }
    host.input().FeedPointerButton(false);
    host.Step();
  }

  HeadlessHost host;
  // Declared after the host, so it is destroyed first, while the engine it was installed in still
  // exists.
  EventSystem events;
  BoardProbe* probe = nullptr;
};

// Three enabled buttons and a disabled one: b[0], the disabled one and b[1] stand in a row at y =
// 500, and b[2] lies below b[0] at y = 300. Tab follows the order of creation, the arrows follow
// the positions.
TEST_F(Widgets, KeyboardFocusFollowsTreeOrderAndDirections) {
  int clicks[3] = {0, 0, 0};
  Button* b[3];
  Button* disabled = nullptr;
  Open([&](Scene& s, GameObject* c) {
    b[0] = MakeButton(s, c, {100, 500}, &clicks[0]);
    disabled = MakeButton(s, c, {300, 500}, nullptr);
    disabled->interactable = false;
    b[1] = MakeButton(s, c, {500, 500}, &clicks[1]);
    b[2] = MakeButton(s, c, {100, 300}, &clicks[2]);
  });
  // Nothing is focused yet: the arrows and Space belong to the board.
  Press(Key::Right);
  Press(Key::Space);
  EXPECT_EQ(events.focused(), nullptr);
  EXPECT_EQ(probe->spaces, 1);

  Press(Key::Tab);
  EXPECT_EQ(events.focused(), b[0]);
  Press(Key::Tab);  // the disabled button is skipped
  EXPECT_EQ(events.focused(), b[1]);
  Press(Key::Tab);
  Press(Key::Tab);  // wraps around
  EXPECT_EQ(events.focused(), b[0]);
  // Shift+Tab goes backwards and wraps too, from the first button to the last.
  Press(Key::Tab, false, true);
  EXPECT_EQ(events.focused(), b[2]);
  Press(Key::Up);  // the nearest widget above
  EXPECT_EQ(events.focused(), b[0]);
  Press(Key::Right);  // passes the disabled one
  EXPECT_EQ(events.focused(), b[1]);
  EXPECT_TRUE(b[1]->focused);
  EXPECT_FALSE(b[0]->focused);

  Press(Key::Enter);
  Press(Key::Space);
  // One click from Enter and one from Space.
  EXPECT_EQ(clicks[1], 2);
  EXPECT_EQ(probe->spaces, 1) << "a focused widget takes Space";
  // Enter and Space in one frame: one press, and neither key is left for the board.
  host.input().FeedKey(Key::Enter, true);
  host.input().FeedKey(Key::Space, true);
  host.Step();
  host.input().FeedKey(Key::Enter, false);
  host.input().FeedKey(Key::Space, false);
  host.Step();
  EXPECT_EQ(clicks[1], 3);
  EXPECT_EQ(probe->spaces, 1);
  Press(Key::Escape);
  EXPECT_EQ(events.focused(), nullptr);
  // With the focus dropped, Space goes to the board again.
  Press(Key::Space);
  EXPECT_EQ(probe->spaces, 2);
}

TEST_F(Widgets, PointerReachesWidgetsFirst) {
  int clicks = 0, downs = 0, ups = 0;
  Button* b = nullptr;
  Button* off = nullptr;
  Open([&](Scene& s, GameObject* c) {
    b = MakeButton(s, c, {100, 100}, &clicks);
    b->onPointerDown.AddListener([&] { ++downs; });
    b->onPointerUp.AddListener([&] { ++ups; });
    off = MakeButton(s, c, {300, 100}, nullptr);
    // Not interactable, but still drawn and still in the pointer's way.
    off->interactable = false;
  });
  ClickAt({150, 120});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 1);
  EXPECT_EQ(probe->presses, 0) << "the board must not see a press a widget took";
  EXPECT_EQ(events.focused(), nullptr) << "a click does not take the board's arrow keys";

  ClickAt({350, 120});  // a disabled button still covers the board
  ClickAt({800, 600});  // nothing there: the board's
  // Two presses were made but only one counts: the press at (350, 120) stopped at the disabled
  // button.
  EXPECT_EQ(probe->presses, 1);

  // Pressed on the button, released elsewhere: no click, but the hold ends.
  Drag({150, 120}, {700, 400});
  EXPECT_EQ(clicks, 1);
  // The release is reported to the button that was pressed, even though the pointer has left it.
  // Code that acts while a button is held depends on this to stop.
  EXPECT_EQ(ups, 2);
  EXPECT_FALSE(b->pressed);

  // Hover follows the mouse.
  host.input().FeedPointerMove(Screen({150, 120}));
  host.Step();
  EXPECT_TRUE(b->hovered);
  host.input().FeedPointerMove(Screen({900, 120}));
  host.Step();
  EXPECT_FALSE(b->hovered);
}

// Each case starts from an empty field on a newly opened screen, runs its keys and compares the
// text, the caret and the label. The host is shared by the cases, so the clipboard carries over,
// and the cases that paste set it first.
TEST_F(Widgets, InputFieldEditsUtf8Text) {
  struct Case {
    const char* name;
    // Takes the fixture as an argument, so the table's functions need no captures.
    std::function<void(Widgets&)> actions;
    const char* text;
    // Counted in letters, not bytes: "Túneis" takes seven bytes in UTF-8, yet its caret ends at 6.
    int caret;
  };
  // Two cases traced. "Opções" leaves the caret at 6, two Lefts bring it to 4, and Backspace
  // removes the whole "õ", which gives "Opçes" with the caret at 3. In the copy case End drops the
  // selection before the paste; without it the paste would replace "xy" and the text would stay
  // "xy".
  const std::vector<Case> cases = {
      {"typing", [](Widgets& w) { w.Type("Túneis"); }, "Túneis", 6},
      {"backspace removes a whole accented letter",
       [](Widgets& w) { w.Type("Opções"); w.Press(Key::Left); w.Press(Key::Left); w.Press(Key::Backspace); },
       "Opçes", 3},
      {"delete forward", [](Widgets& w) { w.Type("abc"); w.Press(Key::Home); w.Press(Key::Delete); }, "bc", 0},
      {"selection replaced by typing",
       [](Widgets& w) { w.Type("Fácil 2"); w.Press(Key::Left); w.Press(Key::Home, false, true); w.Type("Muito "); },
       "Muito 2", 6},
      {"select all and cut",
       [](Widgets& w) { w.Type("mapa"); w.Press(Key::A, true); w.Press(Key::X, true); }, "", 0},
      {"paste drops bytes that are not UTF-8 and line breaks",
       [](Widgets& w) {
         w.Type("ab");
         w.Press(Key::Left);
         // Of these bytes only "é" and "ç" survive the paste. They go in after the "a", moving the
         // caret from 1 to 3.
         w.host.input().clipboard = std::string("é\xff\nç");
         w.Press(Key::V, true);
       },
       "aéçb", 3},
      {"copy then paste", [](Widgets& w) { w.Type("xy"); w.Press(Key::A, true); w.Press(Key::C, true); w.Press(Key::End); w.Press(Key::V, true); },
       "xyxy", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InputField* f = nullptr;
    Open([&](Scene& s, GameObject* canvas) { f = MakeField(s, canvas, {100, 100}); });
    // Inside the field, which spans x from 100 to 400 and y from 100 to 140. The click starts the
    // edit.
    ClickAt({200, 120});
    ASSERT_TRUE(f->editing());
    c.actions(*this);
    EXPECT_EQ(f->text(), c.text);
    EXPECT_EQ(f->caret(), c.caret);
    EXPECT_EQ(f->textComponent->text, c.text);
  }
}

TEST_F(Widgets, InputFieldFocusAndKeysStayInTheField) {
  InputField* f = nullptr;
  // Collects the text reported at the end of each edit, so the test can check both how often edits
  // ended and with what.
  std::vector<std::string> ended;
  Open([&](Scene& s, GameObject* c) {
    f = MakeField(s, c, {100, 100});
    f->characterLimit = 4;
    f->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });
    MakeButton(s, c, {100, 300}, nullptr);
  });
  Press(Key::Tab);
  // Reaching a field with Tab starts the edit at once; no Enter is needed.
  ASSERT_EQ(events.editing(), f);
  // The Space key and the text arrive in the same frame, as from a real keyboard. The field must
  // keep the letter and also keep the key from the board.
  host.input().FeedKey(Key::Space, true);
  host.input().FeedText(" ab cd");
  host.Step();
  host.input().FeedKey(Key::Space, false);
  host.Step();
  EXPECT_EQ(f->text(), " ab ") << "typed text stops at the character limit";
  EXPECT_EQ(probe->spaces, 0) << "keys typed into a field are not the board's";

  // A click on the field puts the caret at the nearest gap between letters
  // (the headless measure makes each letter 0.55 x 20 = 11 units wide).
  ClickAt({100 + 11 * 2 + 4, 120});
  // The click lies 26 units into the text, or 2.36 letters, so the gap after the second letter is
  // nearest. The next one lies at 29 units, or 2.64 letters, and goes to the gap after the third.
  EXPECT_EQ(f->caret(), 2);
  ClickAt({100 + 11 * 2 + 7, 120});
  EXPECT_EQ(f->caret(), 3);

  Press(Key::Enter);
  EXPECT_FALSE(f->editing());
  EXPECT_EQ(events.focused(), f) << "Enter ends the edit but keeps the focus";
  Press(Key::Enter);
  EXPECT_TRUE(f->editing());
  ClickAt({900, 600});  // a press elsewhere ends the edit
  EXPECT_FALSE(f->editing());
  EXPECT_EQ(events.focused(), nullptr);
  // One report for the Enter and one for the press elsewhere. The second edit changed nothing and
  // is reported all the same.
  EXPECT_EQ(ended, (std::vector<std::string>{" ab ", " ab "}));
}

TEST_F(Widgets, SliderFollowsPointerAndKeys) {
  Slider* s = nullptr;
  std::vector<float> seen;
  Open([&](Scene& sc, GameObject* c) {
    GameObject* o = Widget(sc, c, "Slider", {100, 100}, {200, 20});
    s = o->AddComponent<Slider>();
    s->targetGraphic = o->AddComponent<Image>();
    s->minValue = 0;
    s->maxValue = 10;
    // Values snap to whole numbers, so a pointer between two steps picks the nearer one.
    s->wholeNumbers = true;
    GameObject* area = sc.CreateObject("Handle Area", o);
    area->AddComponent<RectTransform>()->SetStretch();
    GameObject* handle = sc.CreateObject("Handle", area);
    s->handleRect = handle->AddComponent<RectTransform>();
    handle->AddComponent<Image>();
    s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  });
  ClickAt({100 + 200 * 0.31f, 110});
  // The slider spans x from 100 to 300 for the values 0 to 10, so the click at 31 percent means
  // 3.1, which rounds to 3.
  EXPECT_EQ(s->value, 3);
  Drag({160, 110}, {900, 110});
  EXPECT_EQ(s->value, 10) << "dragging past the end clamps";
  Drag({300, 110}, {100 - 50, 110});
  EXPECT_EQ(s->value, 0);
  // Both drags ended far outside the slider, but they began on it, so the board saw no press.
  EXPECT_EQ(probe->presses, 0);
  Press(Key::Tab);
  Press(Key::Right);
  Press(Key::Right);
  // Each arrow key moves the value by one, from 0 to 2.
  EXPECT_EQ(s->value, 2);
  EXPECT_EQ(seen.back(), 2);
  Press(Key::Left);
  Press(Key::Left);
  Press(Key::Left);
  // The third Left has nowhere to go and stops at minValue.
  EXPECT_EQ(s->value, 0);
}

// The content is 1000 high in a viewport of 200, which leaves 800 units to scroll. The expected
// positions below are fractions of that 800, with 1 at the top and 0 at the bottom.
TEST_F(Widgets, ScrollViewClampsAndFollowsItsBar) {
  ScrollView* sv = nullptr;
  Scrollbar* bar = nullptr;
  int clicks = 0;
  Open([&](Scene& s, GameObject* c) {
    GameObject* view = Widget(s, c, "Scroll View", {100, 100}, {320, 200});
    sv = view->AddComponent<ScrollView>();
    view->AddComponent<Image>();
    GameObject* vp = s.CreateObject("Viewport", view);
    sv->viewport = vp->AddComponent<RectTransform>();
    // Leaves 20 units free for the scrollbar, so the viewport is as wide as the 300 of its rows.
    sv->viewport->SetStretch(0, 0, 20, 0);
    vp->AddComponent<Image>();
    GameObject* content = s.CreateObject("Content", vp);
    sv->content = content->AddComponent<RectTransform>();
    sv->content->sizeDelta = {300, 1000};
    for (int i = 0; i < 10; ++i) {
      GameObject* row = s.CreateObject("Row", content);
      // Rows hang from the top of the content, 100 apart and 90 high, with a gap of 10 between
      // them.
      row->AddComponent<RectTransform>()->SetFixed({0, 1}, {0, -100.0f * i}, {300, 90}, {0, 1});
      auto* b = row->AddComponent<Button>();
      b->targetGraphic = row->AddComponent<Image>();
      b->onClick.AddListener([&] { ++clicks; });
    }
    GameObject* barObj = s.CreateObject("Scrollbar", view);
    barObj->AddComponent<RectTransform>()->SetFixed({1, 0}, {0, 0}, {20, 200}, {1, 0});
    bar = barObj->AddComponent<Scrollbar>();
    bar->targetGraphic = barObj->AddComponent<Image>();
    GameObject* handle = s.CreateObject("Handle", barObj);
    bar->handleRect = handle->AddComponent<RectTransform>();
    handle->AddComponent<Image>();
    sv->verticalScrollbar = bar;
  });
  host.Step();
  EXPECT_FLOAT_EQ(sv->verticalNormalizedPosition(), 1);
  // The handle covers the visible share of the content, 200 of 1000.
  EXPECT_FLOAT_EQ(bar->size, 0.2f);

  // The wheel toward the user scrolls down; far enough, it stops at the end.
  host.input().FeedPointerMove(Screen({200, 200}));
  host.input().FeedWheel(-4);
  host.Step();
  // Four notches moved the content by 160 units, 40 for each.
  EXPECT_NEAR(sv->verticalNormalizedPosition(), 1 - 160.0f / 800, 1e-4);
  host.input().FeedWheel(-100);
  host.Step();
  EXPECT_FLOAT_EQ(sv->verticalNormalizedPosition(), 0);
  EXPECT_FLOAT_EQ(bar->value, 0);

  // Dragging the content up by 200 from the bottom end is clamped; down by 200 moves 200.
  Drag({200, 150}, {200, 350});
  EXPECT_FLOAT_EQ(sv->verticalNormalizedPosition(), 0);
  Drag({200, 250}, {200, 50});
  EXPECT_NEAR(sv->verticalNormalizedPosition(), 200.0f / 800, 1e-3);
  // Both drags pressed down on a row: the first at y = 150 on the last row, the second at y = 250
  // on the one before it.
  EXPECT_EQ(clicks, 0) << "a drag of the list is not a click on a row";

  // The bar's handle dragged to the top shows the top; the view follows.
  float handleY = 100 + 0.8f * 200 * bar->value + 20;
  // With the bar at 0.25 the handle is 40 high and starts 40 above the bar's bottom, so its middle
  // is at 100 + 40 + 20 = 160. The drag ends well above the bar and clamps to the top.
  Drag({410, handleY}, {410, 700});
  EXPECT_FLOAT_EQ(bar->value, 1);
  EXPECT_FLOAT_EQ(sv->verticalNormalizedPosition(), 1);

  // Rows scrolled out of the viewport cannot be clicked through its edge.
  ClickAt({200, 90});  // below the view: the board's
  // The list is at its top, so the third row reaches from y = 100 down to 10 and would lie under
  // the click at 90. Only the clipping by the viewport leaves the press to the board.
  EXPECT_EQ(probe->presses, 1);
  ClickAt({200, 290});  // the first row
  EXPECT_EQ(clicks, 1);
}

TEST_F(Widgets, DropdownOpensPicksAndCloses) {
  Dropdown* d = nullptr;
  std::vector<int> picked;
  Open([&](Scene& s, GameObject* c) {
    GameObject* o = Widget(s, c, "Dropdown", {100, 500}, {300, 40});
    d = o->AddComponent<Dropdown>();
    d->targetGraphic = o->AddComponent<Image>();
    d->options = {"Fácil", "Médio", "Difícil", "Túneis"};
    d->itemHeight = 40;
    // One fewer than the options, so the list has to scroll to show the last one.
    d->maxVisibleItems = 3;
    GameObject* t = s.CreateObject("Caption", o);
    t->AddComponent<RectTransform>()->SetStretch();
    d->captionText = t->AddComponent<Label>();
    d->onValueChanged.AddListener([&](int v) { picked.push_back(v); });
  });
  EXPECT_EQ(d->captionText->text, "Fácil");
  ClickAt({150, 520});
  ASSERT_TRUE(d->expanded());
  // The list hangs below: rows of 40 from y = 500 - 4.
  ClickAt({150, 496 - 40 * 2 - 20});
  EXPECT_FALSE(d->expanded());
  // The click was at y = 396. The rows span 496 to 456, 456 to 416 and 416 to 376, so it hit the
  // third, index 2.
  EXPECT_EQ(d->value(), 2);
  EXPECT_EQ(d->captionText->text, "Difícil");

  // A press beside the open list closes it, changes nothing and is not the board's.
  ClickAt({150, 520});
  ASSERT_TRUE(d->expanded());
  ClickAt({900, 100});
  EXPECT_FALSE(d->expanded());
  EXPECT_EQ(probe->presses, 0);

  // By keyboard: Enter opens, Down moves past the visible rows, Enter picks.
  Press(Key::Tab);
  Press(Key::Enter);
  ASSERT_TRUE(d->expanded());
  Press(Key::Down);
  // The highlight starts at the current value, 2, and Down moves it to 3. Three rows fit, so the
  // list scrolls by one.
  EXPECT_EQ(d->scrollOffset, 1) << "the highlight stays in view";
  // Already on the last option, so this Down changes nothing and Enter picks 3.
  Press(Key::Down);
  Press(Key::Enter);
  EXPECT_EQ(d->value(), 3);
  EXPECT_FALSE(d->expanded());
  Press(Key::Enter);
  Press(Key::Up);
  Press(Key::Escape);
  EXPECT_FALSE(d->expanded());
  EXPECT_EQ(d->value(), 3);
  EXPECT_EQ(events.focused(), d) << "Escape closed the list, not the focus";
  // Only real picks are reported. Closing the list by a press beside it or by Escape adds nothing.
  EXPECT_EQ(picked, (std::vector<int>{2, 3}));
  host.Step();
  EXPECT_EQ(host.scene().FindObjectByName("Dropdown List"), nullptr) << "a closed list is gone";
}

TEST_F(Widgets, ToggleFlipsAndSecondFingerPressesItsOwnButton) {
  Toggle* t = nullptr;
  int downs = 0, ups = 0;
  Open([&](Scene& s, GameObject* c) {
    GameObject* o = Widget(s, c, "Toggle", {100, 100}, {40, 40});
    t = o->AddComponent<Toggle>();
    t->targetGraphic = o->AddComponent<Image>();
    Button* b = MakeButton(s, c, {600, 100}, nullptr);
    b->onPointerDown.AddListener([&] { ++downs; });
    b->onPointerUp.AddListener([&] { ++ups; });
  });
  ClickAt({120, 120});
  EXPECT_TRUE(t->isOn);
  Press(Key::Tab);
  Press(Key::Space);
  // Space on the focused toggle flips it back, as a click would.
  EXPECT_FALSE(t->isOn);
  Press(Key::Escape);

  // A touch, not the mouse: it goes down on the button in one frame and lifts in another. The same
  // object is fed again with only its phase changed, so the lift belongs to the press.
  Touch finger{7, Touch::Phase::Began, Screen({650, 120}), false};
  host.input().FeedTouch(finger);
  host.Step();
  EXPECT_EQ(downs, 1);
  finger.phase = Touch::Phase::Ended;
  host.input().FeedTouch(finger);
  host.Step();
  EXPECT_EQ(ups, 1);
}

}  // namespace
}  // namespace gb
