#pragma once
// Routes the pointer, touches, the wheel, keys and typed text to the widgets
// of the current screen, before the board sees them. Installed as the
// engine's widget pass, it runs once per frame:
//
//  - Hit-testing walks the active canvases topmost first (the reverse of the
//    drawing order); the first raycast target under a point takes it, and
//    its nearest selectable handles it. A press anywhere on a widget sets
//    Input::pointerOverWidget, so the board ignores it.
//  - Buttons click when released over the press; sliders and scroll bars
//    drag; a scroll view scrolls with the wheel, by dragging its content
//    (past a small threshold, which cancels the pressed button) and through
//    its scroll bar.
//  - Keyboard focus: Tab / Shift+Tab step through the widgets in tree
//    order, arrows move to the nearest widget in their direction (or step a
//    slider), Enter or Space activate, Escape closes an open dropdown, ends
//    an edit or drops the focus. Keys a widget handles are consumed.
//  - A pointer press does not give keyboard focus (the board's arrow keys
//    keep working after a click), except to an input field, which then edits
//    the typed text, with a caret, a selection and the clipboard.
//  - A modal canvas that covers the screen (Canvas::modal) keeps the focus
//    and every key to itself: what lies behind it hears nothing.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/math.hpp"
#include "engine/ui/graphic.hpp"

namespace gb {

class Engine;
class Input;
class Canvas;
class GameObject;
class Selectable;
class ScrollView;
class Scrollbar;
class Slider;
class InputField;
class Dropdown;

class EventSystem {
 public:
  // Width of `text` drawn with `label`'s font at `fontSize` canvas units, in
  // canvas units. The platform supplies its font's measure; the default
  // guesses from the font size (enough for headless checks).
  using MeasureText = std::function<float(const Label& label, const std::string& utf8, float fontSize)>;

  EventSystem();
  // Becomes the engine's widget pass and forgets every widget when a screen opens.
  void Install(Engine& engine);
  // One frame's pass; the engine calls it through `uiPass`.
  void Process(Engine& engine);
  // Forgets hover, presses, drags and focus (the widgets may be gone).
  void Reset();

  // The widget with keyboard focus, the input field being edited, the open dropdown.
  Selectable* focused() const { return focus_; }
  InputField* editing() const { return editing_; }
  Dropdown* openDropdown() const { return open_; }
  // Whether the platform should collect typed text (and show a screen keyboard).
  bool wantsTextInput() const { return editing_ != nullptr; }
  // Where the caret of the edited field is, in screen pixels (for the
  // platform's input method window); empty when nothing is edited.
  Rect caretScreenRect() const { return caretRect_; }

  // Gives keyboard focus (null drops it); an input field starts editing.
  void SetFocus(Selectable* widget);
  // The widgets Tab steps through this frame, in order.
  const std::vector<Selectable*>& navigationOrder() const { return navigation_; }

  MeasureText measureText;
  // How far (screen pixels) a press must move before it drags a scroll view.
  float dragThreshold = 10;

 private:
  struct Node {
    GameObject* object = nullptr;
    const Canvas* canvas = nullptr;
    int canvasIndex = 0;
    Rect rect;  // canvas units
    Rect clip;  // canvas units
    bool raycast = false;
    Selectable* selectable = nullptr;  // the nearest one, this object or above
    ScrollView* scroll = nullptr;      // the nearest scroll view above
  };
  struct CanvasInfo {
    const Canvas* canvas = nullptr;
    float scale = 1;
    Rect full;
  };
  enum class Drag { None, Slider, Scrollbar, Text };
  struct Pointer {
    bool down = false;
    Vec2 start, last;
    Selectable* press = nullptr;
    bool sentDown = false;    // a button's onPointerDown fired
    bool swallowed = false;   // the press closed a dropdown, nothing else
    Drag drag = Drag::None;
    ScrollView* scroll = nullptr;
    bool scrolling = false;
    float grab = 0;           // scroll bar handle: where it was taken
    int canvasIndex = 0;
  };

  void Gather(Engine& engine);
  void Visit(GameObject* o, int canvasIndex, Rect clip, Selectable* sel, ScrollView* scroll);
  const Node* HitTest(Vec2 screenPos) const;
  Vec2 ToCanvas(int canvasIndex, Vec2 screenPos) const;
  const Node* NodeOf(const Selectable* s) const;
  template <class T>
  T* Valid(T* p) const;
  void Validate();

  void HandlePointer(Pointer& p, Vec2 pos, bool wentDown, bool held, bool wentUp, bool hovers);
  void PointerDown(Pointer& p, Vec2 pos);
  void PointerMove(Pointer& p, Vec2 pos);
  void PointerUp(Pointer& p, Vec2 pos);
  void Release(Pointer& p);
  void SetHover(Selectable* s);
  void HandleWheel(Input& in);
  void HandleKeys(Input& in);
  bool HandleEditKeys(Input& in);
  void Activate(Selectable* s);
  void MoveFocus(Vec2 direction);
  void BuildNavigation();
  void ScrollIntoView(const Selectable* s);
  void UpdateCaretRect();

  void DragSlider(Slider* s, Vec2 pos, int canvasIndex);
  void DragScrollbar(Scrollbar* b, Vec2 pos, int canvasIndex, float grab);
  float ScrollbarGrab(Scrollbar* b, Vec2 pos, int canvasIndex) const;
  void ScrollbarChanged(Scrollbar* b);
  void DragScroll(ScrollView* sv, Vec2 screenDelta, float scale);
  int CaretIndexAt(InputField* f, Vec2 pos) const;
  float Measure(const Label& l, const std::string& text) const;

  Engine* engine_ = nullptr;
  Vec2 screen_{1280, 720};
  std::vector<CanvasInfo> canvases_;
  std::vector<Node> nodes_;
  // Every selectable and scroll view of the screen, active or not: a stored
  // pointer is only followed while it is found here.
  std::unordered_set<const void*> alive_;
  std::unordered_set<const Selectable*> active_;
  std::vector<ScrollView*> scrollViews_;
  std::vector<Selectable*> navigation_;
  int firstReachableCanvas_ = 0;
  bool modalShown_ = false;  // the covering canvas is modal

  std::map<int64_t, Pointer> pointers_;
  Selectable* hover_ = nullptr;
  Selectable* focus_ = nullptr;
  InputField* editing_ = nullptr;
  Dropdown* open_ = nullptr;
  Rect caretRect_;
  bool shift_ = false;
};

}  // namespace gb
