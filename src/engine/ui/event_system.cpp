/*
 * Turns a frame's input into presses, hovering, focus, scrolling and text editing on the widgets
 * of the scene. Process first flattens the visible widget trees into a list in drawing order, then
 * drops remembered widgets that are gone, and after that handles the pointer, further touches, the
 * wheel and the keys. Hit tests read the list backwards, so the topmost widget wins. Input that a
 * widget uses is consumed or marked, to keep the game from acting on it too.
 */
#include "engine/ui/event_system.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/scrollbar.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/toggle.hpp"

namespace gb {

namespace {

// Key of the main pointer in pointers_, where further touches are stored under their own ids.
constexpr int64_t kMouse = std::numeric_limits<int64_t>::min();

// The blocker belongs to the list's tree but not to its panel, so a press on it counts as outside.
// A null list or object is also outside.
bool InsideList(const Dropdown* d, const GameObject* o) {
  const GameObject* panel = d ? d->listPanel() : nullptr;
  return panel && o && (o == panel || o->IsDescendantOf(panel));
}

}  // namespace

EventSystem::EventSystem() = default;

void EventSystem::Install(Engine& engine) {
  engine_ = &engine;
  // These callbacks hold `this`, so the event system must outlive the engine's use of them.
  engine.uiPass = [this](Engine& e) { Process(e); };
  engine.measureText = [this](const Label& l, const std::string& text) { return Measure(l, text); };
  // The handler already installed is kept and runs after Reset, so it can start from a clean
  // state.
  auto previous = engine.onScreenOpened;
  engine.onScreenOpened = [this, previous](Engine& e) {
    Reset();
    if (previous) previous(e);
  };
}

// Forgets the widgets without writing to them, since they may belong to a screen that no longer
// exists. Their hovered, pressed and focused flags are left as they are.
void EventSystem::Reset() {
  canvases_.clear();
  nodes_.clear();
  alive_.clear();
  active_.clear();
  scrollViews_.clear();
  navigation_.clear();
  pointers_.clear();
  hover_ = focus_ = nullptr;
  editing_ = nullptr;
  open_ = nullptr;
  caretRect_ = {};
}

// Looks up the address without dereferencing it, so a pointer kept from an earlier frame can be
// tested after its widget was destroyed. The answer is as fresh as the last Gather, which fills
// alive_.
template <class T>
T* EventSystem::Valid(T* p) const {
  return p && alive_.count(static_cast<const void*>(p)) ? p : nullptr;
}

// ---------------------------------------------------------------- the tree

void EventSystem::Gather(Engine& engine) {
  canvases_.clear();
  nodes_.clear();
  alive_.clear();
  active_.clear();
  scrollViews_.clear();
  const Scene& scene = engine.scene();
  std::vector<GameObject*> roots;
  for (const auto& obj : scene.objects()) {
    GameObject* o = obj.get();
    if (!o->alive()) continue;
    for (const auto& c : o->components()) {
      // Widgets on inactive objects are recorded as well: they still exist, so Validate may write
      // to them when it lets them go. Those that can be used are collected separately in active_.
      if (auto* s = dynamic_cast<Selectable*>(c.get())) alive_.insert(static_cast<const void*>(s));
      else if (auto* sv = dynamic_cast<ScrollView*>(c.get())) alive_.insert(static_cast<const void*>(sv));
    }
    if (!o->activeInHierarchy()) continue;
    const auto* canvas = o->GetComponent<Canvas>();
    // A canvas below another one is reached while its outer tree is visited; making it a root too
    // would list its widgets twice.
    if (canvas && canvas->enabled() && (!o->parent() || !CanvasOf(o->parent()))) roots.push_back(o);
  }
  // The stable sort leaves canvases of equal order in scene order, with the later one on top.
  std::stable_sort(roots.begin(), roots.end(), [](const GameObject* a, const GameObject* b) {
    return a->GetComponent<Canvas>()->sortingOrder < b->GetComponent<Canvas>()->sortingOrder;
  });
  for (GameObject* root : roots) {
    const Canvas* c = root->GetComponent<Canvas>();
    Vec2 size = c->Size(screen_);
    canvases_.push_back({c, c->ScaleFactor(screen_), Rect{0, 0, size.x, size.y}});
    int index = static_cast<int>(canvases_.size()) - 1;
    Visit(root, index, canvases_.back().full, nullptr, nullptr);
  }
  // A canvas with a raycast target over all of it (a dialog's backdrop, an
  // open dropdown's blocker) hides the canvases below from the keyboard too.
  firstReachableCanvas_ = 0;
  modalShown_ = false;
  // Searches from the top for a raycast node that covers its canvas to within half a unit, which
  // absorbs rounding. Canvases below that one are then closed to the keyboard, and its modal flag
  // decides whether the game is shut out as well.
  for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
    const Rect& full = canvases_[static_cast<std::size_t>(it->canvasIndex)].full;
    if (it->raycast && it->rect.x <= full.x + 0.5f && it->rect.y <= full.y + 0.5f &&
        it->rect.x + it->rect.w >= full.w - 0.5f && it->rect.y + it->rect.h >= full.h - 0.5f) {
      firstReachableCanvas_ = it->canvasIndex;
      modalShown_ = it->canvas->modal;
      break;
    }
  }
}

// Adds a parent before its children and earlier siblings before later ones, which is the order the
// backward hit test relies on. The nearest enabled selectable and scroll view are handed down, so
// a press on a button's label reaches the button. The clip is passed by value and can only shrink
// on the way down, so nested viewports intersect.
void EventSystem::Visit(GameObject* o, int canvasIndex, Rect clip, Selectable* sel, ScrollView* scroll) {
  if (!o->activeInHierarchy()) return;
  UiPlacement p = PlaceWidget(o, screen_);
  if (!p.valid) return;
  if (ViewportOwner(o)) clip = clip.Intersect(p.rect);
  Node n;
  n.object = o;
  n.canvas = canvases_[static_cast<std::size_t>(canvasIndex)].canvas;
  n.canvasIndex = canvasIndex;
  n.rect = p.rect;
  n.clip = clip;
  for (const auto& c : o->components()) {
    if (!c->enabled()) continue;
    if (auto* s = dynamic_cast<Selectable*>(c.get())) {
      sel = s;
      active_.insert(s);
      // An expanded dropdown is picked up here even if other code called Show, so it gets the keys
      // and the outside press too.
      if (auto* d = dynamic_cast<Dropdown*>(s); d && d->expanded()) open_ = d;
    } else if (auto* sv = dynamic_cast<ScrollView*>(c.get())) {
      scroll = sv;
      scrollViews_.push_back(sv);
    } else if (auto* g = dynamic_cast<Graphic*>(c.get())) {
      if (g->raycastTarget) n.raycast = true;
    }
  }
  n.selectable = sel;
  n.scroll = scroll;
  nodes_.push_back(n);
  for (GameObject* child : o->children()) Visit(child, canvasIndex, clip, sel, scroll);
}

Vec2 EventSystem::ToCanvas(int canvasIndex, Vec2 screenPos) const {
  return ScreenToCanvas(*canvases_[static_cast<std::size_t>(canvasIndex)].canvas, screenPos, screen_);
}

// A raycast node without a selectable still stops the search, so a plain panel shields what lies
// behind it. The clip test leaves out parts scrolled out of a viewport. The returned pointer leads
// into nodes_ and is good until the next Gather.
const EventSystem::Node* EventSystem::HitTest(Vec2 pos) const {
  for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
    if (!it->raycast) continue;
    Vec2 q = ToCanvas(it->canvasIndex, pos);
    if (it->rect.Contains(q) && it->clip.Contains(q)) return &*it;
  }
  return nullptr;
}

// Children carry their parent's selectable in their nodes, so the object is compared too, to find
// the widget's own node. The widget must still exist, because its object is read.
const EventSystem::Node* EventSystem::NodeOf(const Selectable* s) const {
  if (!s) return nullptr;
  for (const Node& n : nodes_)
    if (n.selectable == s && n.object == s->gameObject()) return &n;
  return nullptr;
}

// Must follow Gather. Each remembered pointer goes through Valid before it is dereferenced: a
// destroyed widget is simply forgotten, while one that is hidden or no longer interactable also
// has its flag cleared, its edit ended or its list closed.
void EventSystem::Validate() {
  auto gone = [&](const Selectable* s) { return !Valid(s) || !active_.count(s) || !s->IsInteractable(); };
  hover_ = Valid(hover_);
  if (hover_ && gone(hover_)) {
    hover_->hovered = false;
    hover_ = nullptr;
  }
  editing_ = Valid(editing_);
  // The field may have ended the edit by itself; then there is nothing to end and the pointer is
  // just dropped.
  if (editing_ && (gone(editing_) || !editing_->editing())) {
    if (editing_->editing()) editing_->EndEdit();
    editing_ = nullptr;
  }
  focus_ = Valid(focus_);
  if (focus_ && gone(focus_)) {
    focus_->focused = false;
    focus_ = nullptr;
  }
  open_ = Valid(open_);
  if (open_ && (!open_->expanded() || gone(open_))) {
    open_->Hide();
    open_ = nullptr;
  }
  for (auto& [id, p] : pointers_) {
    p.scroll = Valid(p.scroll);
    p.press = Valid(p.press);
    if (p.press && gone(p.press)) {
      p.press->pressed = false;
      // The pointer stays down without a widget, so its later release clicks nothing.
      p.press = nullptr;
      p.drag = Drag::None;
    }
  }
}

void EventSystem::BuildNavigation() {
  navigation_.clear();
  for (const Node& n : nodes_) {
    Selectable* s = n.selectable;
    // The comparison with the selectable's own object lets a widget in once, not again for its
    // children. The resulting Tab order is the drawing order.
    if (!s || n.object != s->gameObject() || n.canvasIndex < firstReachableCanvas_) continue;
    if (s->navigable && s->IsInteractable()) navigation_.push_back(s);
  }
}

// ---------------------------------------------------------------- a frame

void EventSystem::Process(Engine& engine) {
  engine_ = &engine;
  if (!engine.hasScene()) return;
  screen_ = engine.screenSize();
  Input& in = engine.input();
  // These two come first because the rest of the frame dereferences the remembered widgets and
  // searches nodes_.
  Gather(engine);
  Validate();
  if (modalShown_) {
    // Nothing behind a modal canvas keeps the focus, an edit or an open list.
    const Node* f = NodeOf(focus_);
    if (focus_ && (!f || f->canvasIndex < firstReachableCanvas_)) SetFocus(nullptr);
    const Node* d = open_ ? NodeOf(open_) : nullptr;
    if (open_ && (!d || d->canvasIndex < firstReachableCanvas_)) {
      open_->Hide();
      open_ = nullptr;
    }
  }
  for (ScrollView* sv : scrollViews_) sv->Refresh(screen_);
  BuildNavigation();
  // The requested widget may have gone since the request was made, so it is looked up before use.
  // One behind a modal canvas is refused.
  if (Selectable* wanted = Valid(engine.TakeFocusRequest())) {
    const Node* n = NodeOf(wanted);
    if (n && wanted->IsInteractable() && (!modalShown_ || n->canvasIndex >= firstReachableCanvas_)) SetFocus(wanted);
  }

  shift_ = in.shift();
  HandlePointer(pointers_[kMouse], in.pointerPosition(), in.pointerDown(), in.pointerHeld(), in.pointerUp(), true);
  const Pointer& mouse = pointers_[kMouse];
  // A press that began on a widget still counts as over one after it has been dragged off, so the
  // game does not take up the drag halfway.
  bool over = HitTest(in.pointerPosition()) != nullptr ||
              (mouse.down && (mouse.press || mouse.scrolling || mouse.swallowed || mouse.drag != Drag::None));

  // Further fingers press widgets of their own (holding one button while
  // tapping another); the first finger is the pointer.
  std::vector<int64_t> seen;
  for (const Touch& t : in.touches()) {
    if (t.primary) continue;
    seen.push_back(t.id);
    Pointer& p = pointers_[t.id];
    bool ended = t.phase == Touch::Phase::Ended;
    // A quick tap can first be seen when it has already ended. It is then treated as beginning
    // too, and HandlePointer runs the press and the release in one call.
    bool began = t.phase == Touch::Phase::Began || (ended && !p.down);
    HandlePointer(p, t.position, began, !ended, ended, false);
  }
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    // A finger missing from this frame's touches is released without a click. One that has been
    // lifted already holds no widget, so its entry is just removed.
    if (it->first != kMouse && (std::find(seen.begin(), seen.end(), it->first) == seen.end() || !it->second.down)) {
      Release(it->second);
      it = pointers_.erase(it);
    } else {
      ++it;
    }
  }
  in.SetPointerOverWidget(over || modalShown_);
  HandleWheel(in);
  HandleKeys(in);
  if (modalShown_) in.BlockKeys();
  UpdateCaretRect();
}

// ---------------------------------------------------------------- pointer

void EventSystem::HandlePointer(Pointer& p, Vec2 pos, bool wentDown, bool held, bool wentUp, bool hovers) {
  // This order lets a press and release within one frame go through completely. A pointer that is
  // no longer held is released even if no release was reported.
  if (wentDown) PointerDown(p, pos);
  if (p.down) PointerMove(p, pos);
  if (p.down && (wentUp || !held)) PointerUp(p, pos);
  if (!hovers) return;
  if (p.down) {
    const Node* h = HitTest(pos);
    // While pressed, the pointer hovers over nothing but the pressed widget, so dragging across
    // others does not light them up.
    SetHover(p.press && h && h->selectable == p.press ? p.press : nullptr);
    return;
  }
  const Node* h = HitTest(pos);
  Selectable* s = h ? h->selectable : nullptr;
  if (s && !s->IsInteractable()) s = nullptr;
  SetHover(s);
  if (open_ && s && InsideList(open_, s->gameObject())) open_->HighlightRow(s->gameObject());
}

void EventSystem::SetHover(Selectable* s) {
  if (s == hover_) return;
  if (hover_) hover_->hovered = false;
  hover_ = s;
  if (hover_) hover_->hovered = true;
}

void EventSystem::PointerDown(Pointer& p, Vec2 pos) {
  // Ends a press still pending on this pointer, so that its button hears PointerUp before a new
  // press begins.
  Release(p);
  p.down = true;
  p.start = p.last = pos;
  const Node* hit = HitTest(pos);
  if (open_ && !(hit && InsideList(open_, hit->object))) {
    // A press beside an open list closes it and does nothing else.
    open_->Hide();
    open_ = nullptr;
    p.swallowed = true;
    return;
  }
  Selectable* s = hit ? hit->selectable : nullptr;
  if (s && !s->IsInteractable()) s = nullptr;
  // The scroll view is remembered even if the widget hit is not interactable, so a list can be
  // dragged by a disabled row or plain text.
  if (hit) {
    p.scroll = hit->scroll;
    p.canvasIndex = hit->canvasIndex;
  }
  // A press elsewhere ends an edit and drops the keyboard focus.
  if (focus_ && focus_ != s) SetFocus(nullptr);
  if (!s) return;
  p.press = s;
  s->pressed = true;
  // Buttons, sliders, scrollbars and text fields respond on the way down. Toggles and dropdowns
  // wait for PointerUp, which leaves time to slide off or to start scrolling instead.
  if (auto* b = dynamic_cast<Button*>(s)) {
    p.sentDown = true;
    b->PointerDown();
  } else if (auto* sl = dynamic_cast<Slider*>(s)) {
    p.drag = Drag::Slider;
    DragSlider(sl, pos, p.canvasIndex);
  } else if (auto* bar = dynamic_cast<Scrollbar*>(s)) {
    p.drag = Drag::Scrollbar;
    // The grip is measured before the handle moves and then kept for the whole drag.
    p.grab = ScrollbarGrab(bar, pos, p.canvasIndex);
    DragScrollbar(bar, pos, p.canvasIndex, p.grab);
  } else if (auto* f = dynamic_cast<InputField*>(s)) {
    if (focus_ != f) SetFocus(f);
    if (f->editing()) {
      f->SetCaret(CaretIndexAt(f, pos), shift_);
      p.drag = Drag::Text;
    }
  }
}

void EventSystem::PointerMove(Pointer& p, Vec2 pos) {
  switch (p.drag) {
    case Drag::Slider:
      if (auto* s = dynamic_cast<Slider*>(p.press)) DragSlider(s, pos, p.canvasIndex);
      break;
    case Drag::Scrollbar:
      if (auto* b = dynamic_cast<Scrollbar*>(p.press)) DragScrollbar(b, pos, p.canvasIndex, p.grab);
      break;
    case Drag::Text:
      if (auto* f = dynamic_cast<InputField*>(p.press); f && f->editing() && pos != p.last)
        f->SetCaret(CaretIndexAt(f, pos), true);
      break;
    case Drag::None: {
      Vec2 d = pos - p.start;
      // The distance is measured from where the press began, so a slow drag gets past the
      // threshold too. A view whose content fits does not scroll, and the press stays with its
      // widget.
      if (p.scroll && !p.scrolling && !p.swallowed && std::hypot(d.x, d.y) > dragThreshold) {
        Vec2 over = p.scroll->Overflow(screen_);
        if ((p.scroll->vertical && over.y > 0) || (p.scroll->horizontal && over.x > 0)) {
          // The press becomes a drag of the list: the button under it lets go.
          p.scrolling = true;
          if (p.press) {
            p.press->pressed = false;
            if (auto* b = dynamic_cast<Button*>(p.press); b && p.sentDown) b->PointerUp();
            p.press = nullptr;
            p.sentDown = false;
          }
        }
      }
      // Moves by the step since the last call, so the content does not jump by the threshold
      // distance when scrolling starts.
      if (p.scrolling)
        DragScroll(p.scroll, pos - p.last, canvases_[static_cast<std::size_t>(p.canvasIndex)].scale);
      if (p.press) {
        const Node* h = HitTest(pos);
        // Sliding off the widget releases its pressed look, and sliding back restores it.
        p.press->pressed = h && h->selectable == p.press;
      }
      break;
    }
  }
  p.last = pos;
}

void EventSystem::PointerUp(Pointer& p, Vec2 pos) {
  Selectable* s = p.press;
  Drag drag = p.drag;
  bool sentDown = p.sentDown;
  // The pointer is reset before the widget's handlers run, so they find the press already
  // finished. What is still needed was copied above.
  p = Pointer{};
  if (!s) return;
  const Node* h = HitTest(pos);
  bool over = h && h->selectable == s;
  s->pressed = false;
  if (auto* b = dynamic_cast<Button*>(s)) {
    // PointerUp is sent wherever the release happens, so a button that acts while held stops; a
    // click also needs the pointer to be over it.
    if (sentDown) b->PointerUp();
    if (over && drag == Drag::None) b->Click();
  } else if (auto* t = dynamic_cast<Toggle*>(s)) {
    if (over) t->Flip();
  } else if (auto* d = dynamic_cast<Dropdown*>(s)) {
    if (over) {
      d->Show();
      // Show may decline to open, so the list is taken over only when it did.
      if (d->expanded()) open_ = d;
    }
  }
}

// Cancels a press: the button hears PointerUp, but no click follows. Releasing an idle pointer
// just resets it.
void EventSystem::Release(Pointer& p) {
  if (p.press) {
    p.press->pressed = false;
    if (auto* b = dynamic_cast<Button*>(p.press); b && p.sentDown) b->PointerUp();
  }
  p = Pointer{};
}

void EventSystem::HandleWheel(Input& in) {
  float w = in.wheel();
  if (w == 0) return;
  const Node* hit = HitTest(in.pointerPosition());
  // Away from widgets the wheel is left unconsumed for the game.
  if (!hit) return;
  if (open_ && InsideList(open_, hit->object)) {
    // Rounds up to whole rows so that a small turn still moves the list: 0.3 scrolls one row up,
    // -1.5 two rows down.
    open_->ScrollList(w > 0 ? -static_cast<int>(std::ceil(w)) : static_cast<int>(std::ceil(-w)));
  } else if (hit->scroll) {
    hit->scroll->ScrollBy(w * hit->scroll->scrollSensitivity, screen_);
  }
  // Over a widget the wheel is the widget's, even when it does nothing.
  in.ConsumeWheel();
}

// ---------------------------------------------------------------- dragging

void EventSystem::DragSlider(Slider* s, Vec2 pos, int canvasIndex) {
  // Measures along the parent of the handle, else the parent of the fill, else the slider itself.
  const GameObject* track = s->gameObject();
  if (s->handleRect && s->handleRect->gameObject()->parent()) track = s->handleRect->gameObject()->parent();
  else if (s->fillRect && s->fillRect->gameObject()->parent()) track = s->fillRect->gameObject()->parent();
  UiPlacement r = PlaceWidget(track, screen_);
  if (!r.valid || r.rect.w <= 0) return;
  Vec2 q = ToCanvas(canvasIndex, pos);
  // On a track 200 wide that starts at x = 100, a pointer at x = 150 gives 0.25. Past either end
  // the value stays at 0 or 1.
  s->SetNormalizedValue(std::clamp((q.x - r.rect.x) / r.rect.w, 0.0f, 1.0f));
}

// Returns how far into the handle the pointer grips, as a fraction of the track. With size 0.2 and
// value 0.5 the handle spans 0.4 to 0.6: a press at 0.45 grips at 0.05, and one at 0.9 misses it
// and gives 0.1, the middle.
float EventSystem::ScrollbarGrab(Scrollbar* b, Vec2 pos, int canvasIndex) const {
  const GameObject* track = b->handleRect && b->handleRect->gameObject()->parent()
                                ? b->handleRect->gameObject()->parent()
                                : b->gameObject();
  UiPlacement r = PlaceWidget(track, screen_);
  float s = std::clamp(b->size, 0.05f, 1.0f);
  if (!r.valid) return s * 0.5f;
  Vec2 q = ToCanvas(canvasIndex, pos);
  float f = b->vertical ? (q.y - r.rect.y) / std::max(1e-3f, r.rect.h) : (q.x - r.rect.x) / std::max(1e-3f, r.rect.w);
  float lo = (1 - s) * b->value;
  // Taken by the handle: it keeps its grip. On the track: the handle jumps
  // there, centred on the pointer.
  return (f >= lo && f <= lo + s) ? f - lo : s * 0.5f;
}

void EventSystem::DragScrollbar(Scrollbar* b, Vec2 pos, int canvasIndex, float grab) {
  const GameObject* track = b->handleRect && b->handleRect->gameObject()->parent()
                                ? b->handleRect->gameObject()->parent()
                                : b->gameObject();
  UiPlacement r = PlaceWidget(track, screen_);
  float s = std::clamp(b->size, 0.05f, 1.0f);
  // A handle as long as the track has no room to move, and the division below would be by zero.
  if (!r.valid || s >= 1) return;
  Vec2 q = ToCanvas(canvasIndex, pos);
  float f = b->vertical ? (q.y - r.rect.y) / std::max(1e-3f, r.rect.h) : (q.x - r.rect.x) / std::max(1e-3f, r.rect.w);
  // Reverses the placement used in ScrollbarGrab. For size 0.2, a pointer at 0.45 gripping at 0.05
  // gives 0.4 / 0.8 = 0.5, so taking hold of the handle does not move it.
  b->SetValue((f - grab) / (1 - s));
  ScrollbarChanged(b);
}

void EventSystem::ScrollbarChanged(Scrollbar* b) {
  for (ScrollView* sv : scrollViews_)
    if (sv->verticalScrollbar == b) sv->SetVerticalNormalizedPosition(b->value);
}

// Converts pixels to canvas units and then to a share of the overflow: at scale 2 with an overflow
// of 300, a drag of 60 pixels moves the position by 30 / 300 = 0.1. The checks on the overflow
// also prevent a division by zero.
void EventSystem::DragScroll(ScrollView* sv, Vec2 delta, float scale) {
  if (!sv || scale <= 0) return;
  Vec2 over = sv->Overflow(screen_);
  // Screen y grows downward: dragging down pulls the content down, toward its top end.
  if (sv->vertical && over.y > 0)
    sv->SetVerticalNormalizedPosition(sv->verticalNormalizedPosition() + delta.y / scale / over.y);
  if (sv->horizontal && over.x > 0)
    sv->SetHorizontalNormalizedPosition(sv->horizontalNormalizedPosition() - delta.x / scale / over.x);
}

// ---------------------------------------------------------------- text

float EventSystem::Measure(const Label& l, const std::string& text) const {
  if (measureText) return measureText(l, text, l.fontSize);
  // Without a measuring function, 0.55 of the font size stands for the width of a character: 5
  // characters at size 20 count as 55.
  return 0.55f * l.fontSize * static_cast<float>(utf8::Length(text));
}

int EventSystem::CaretIndexAt(InputField* f, Vec2 pos) const {
  const Label* l = f->textComponent;
  const Node* fn = NodeOf(f);
  // Without a placed label there is nothing to measure against, so the caret goes to the end of
  // the text.
  if (!l || !l->gameObject() || !fn) return f->length();
  UiPlacement r = PlaceWidget(l->gameObject(), screen_);
  if (!r.valid) return f->length();
  const std::string& text = f->text();
  float caretX = Measure(*l, text.substr(0, utf8::ByteOffset(text, f->caret())));
  // The shift of the text depends on the current caret as well as the alignment, so it is computed
  // as for display before the pointer is compared.
  float offset = InputField::TextOffset(r.rect.w, Measure(*l, text), caretX, l->alignment);
  float x = ToCanvas(fn->canvasIndex, pos).x - r.rect.x - offset;
  float previous = 0;
  int n = f->length();
  for (int i = 1; i <= n; ++i) {
    float w = Measure(*l, text.substr(0, utf8::ByteOffset(text, i)));
    // The caret goes to the nearer side of the character under the pointer. With characters 10
    // wide, x = 14 is past 5 but before 15, so the answer is 1. Whole prefixes are measured, and
    // indices count characters rather than bytes.
    if (x < (previous + w) * 0.5f) return i - 1;
    previous = w;
  }
  return n;
}

void EventSystem::UpdateCaretRect() {
  caretRect_ = {};
  if (!editing_ || !editing_->textComponent || !editing_->textComponent->gameObject()) return;
  const Node* fn = NodeOf(editing_);
  UiPlacement r = PlaceWidget(editing_->textComponent->gameObject(), screen_);
  if (!fn || !r.valid) return;
  const Canvas& c = *canvases_[static_cast<std::size_t>(fn->canvasIndex)].canvas;
  // The top edge in canvas units, y + h, becomes the top-left corner on the screen, where y grows
  // downward. The result covers the whole text component, not just the caret.
  Vec2 a = CanvasToScreen(c, {r.rect.x, r.rect.y + r.rect.h}, screen_);
  float s = c.ScaleFactor(screen_);
  caretRect_ = {a.x, a.y, r.rect.w * s, r.rect.h * s};
}

// ---------------------------------------------------------------- keys

void EventSystem::SetFocus(Selectable* s) {
  // Focusing the same field again resumes editing, as when Enter is pressed on a field whose edit
  // Enter had ended.
  if (s == focus_) {
    if (auto* f = dynamic_cast<InputField*>(s); f && !editing_) {
      f->BeginEdit();
      if (f->editing()) editing_ = f;
    }
    return;
  }
  if (editing_) {
    InputField* e = editing_;
    // Cleared before EndEdit, so that whatever runs from there does not find the old edit still
    // current.
    editing_ = nullptr;
    e->EndEdit();
  }
  if (focus_) focus_->focused = false;
  focus_ = s;
  if (!s) return;
  s->focused = true;
  if (auto* f = dynamic_cast<InputField*>(s)) {
    f->BeginEdit();
    if (f->editing()) editing_ = f;
  }
  ScrollIntoView(s);
}

void EventSystem::ScrollIntoView(const Selectable* s) {
  const Node* n = NodeOf(s);
  if (!n || !n->scroll || !n->scroll->viewport) return;
  n->scroll->ScrollIntoView(s->gameObject(), screen_);
}

void EventSystem::Activate(Selectable* s) {
  if (!s || !s->IsInteractable()) return;
  // Sends a button the same sequence as a pointer does, so one that acts on down and up works from
  // the keyboard too.
  if (auto* b = dynamic_cast<Button*>(s)) {
    b->PointerDown();
    b->PointerUp();
    b->Click();
  } else if (auto* t = dynamic_cast<Toggle*>(s)) {
    t->Flip();
  } else if (auto* d = dynamic_cast<Dropdown*>(s)) {
    d->Show();
    if (d->expanded()) open_ = d;
  } else if (auto* f = dynamic_cast<InputField*>(s)) {
    SetFocus(f);
  }
}

void EventSystem::MoveFocus(Vec2 dir) {
  const Node* from = NodeOf(focus_);
  if (!from) return;
  // Centres are compared in screen pixels, which puts widgets of different canvases on one scale
  // and matches the arrow directions, where up is negative y.
  auto centre = [&](const Node& n) {
    return CanvasToScreen(*n.canvas, n.rect.center(), screen_);
  };
  Vec2 c = centre(*from);
  Selectable* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (Selectable* s : navigation_) {
    if (s == focus_) continue;
    const Node* n = NodeOf(s);
    if (!n) continue;
    Vec2 d = centre(*n) - c;
    float along = d.x * dir.x + d.y * dir.y;
    // A candidate must lie more than a pixel ahead in the direction pressed; if none does, the
    // focus stays.
    if (along <= 1) continue;
    float across = std::fabs(d.x * dir.y - d.y * dir.x);
    // Sideways distance counts double, so a widget in line beats a nearer one off to the side: 100
    // ahead and 10 across scores 120, against 140 for 60 ahead and 40 across.
    float score = along + 2 * across;
    if (score < bestScore) {
      bestScore = score;
      best = s;
    }
  }
  if (best) SetFocus(best);
}

bool EventSystem::HandleEditKeys(Input& in) {
  InputField* f = editing_;
  bool shift = in.shift(), ctrl = in.ctrl();
  auto take = [&](Key k) {
    if (!in.GetKeyDownOrRepeat(k)) return false;
    in.ConsumeKeyDown(k);
    return true;
  };
  if (take(Key::Escape)) {
    // Escape ends the edit and drops the focus, whereas Enter below ends the edit but keeps the
    // focus on the field.
    SetFocus(nullptr);
    return true;
  }
  if (take(Key::Enter)) {
    editing_ = nullptr;
    f->EndEdit();
    return true;
  }
  if (in.GetKeyDown(Key::Tab)) {
    in.ConsumeKeyDown(Key::Tab);
    editing_ = nullptr;
    f->EndEdit();
    auto& order = navigation_;
    if (!order.empty()) {
      auto it = std::find(order.begin(), order.end(), f);
      int n = static_cast<int>(order.size());
      int i = it == order.end() ? 0 : static_cast<int>(it - order.begin());
      // Adding n keeps the index from going negative: Shift+Tab from the first of three gives (0 -
      // 1 + 3) % 3 = 2.
      SetFocus(order[static_cast<std::size_t>((i + (shift ? -1 : 1) + n) % n)]);
    }
    return true;
  }
  if (take(Key::Left)) f->MoveCaret(-1, shift);
  if (take(Key::Right)) f->MoveCaret(1, shift);
  if (take(Key::Home)) f->MoveHome(shift);
  if (take(Key::End)) f->MoveEnd(shift);
  if (take(Key::Backspace)) f->Backspace();
  if (take(Key::Delete)) f->DeleteForward();
  if (ctrl) {
    if (take(Key::A)) f->SelectAll();
    if (take(Key::C) && f->hasSelection()) in.clipboard = f->selectedText();
    if (take(Key::X) && f->hasSelection()) in.clipboard = f->Cut();
    if (take(Key::V)) f->Insert(in.clipboard);
  } else if (shift && take(Key::Insert)) {
    f->Insert(in.clipboard);
  }
  // Text that arrives while Ctrl is held belongs to a shortcut and is discarded by the ConsumeText
  // below.
  if (!ctrl && !in.typedText().empty()) f->Insert(in.typedText());
  in.ConsumeText();
  // Letters typed into the field are not the board's shortcuts.
  std::vector<Key> rest = in.keysDown();
  // Runs over a copy of the list, so that consuming keys cannot disturb the loop.
  for (Key k : rest) in.ConsumeKeyDown(k);
  return true;
}

void EventSystem::HandleKeys(Input& in) {
  auto take = [&](Key k, bool repeat) {
    if (!(repeat ? in.GetKeyDownOrRepeat(k) : in.GetKeyDown(k))) return false;
    in.ConsumeKeyDown(k);
    return true;
  };
  // Both keys of a pair are taken, so that neither reaches the game too.
  auto takeEither = [&](Key a, Key b) {
    const bool first = take(a, false);
    const bool second = take(b, false);
    return first || second;
  };
  // An open list comes first, then an edit, then Tab and the focused widget. The first two return
  // early, so an arrow key that moves a highlight or a caret does not also move the focus.
  if (open_) {
    if (take(Key::Up, true)) open_->MoveHighlight(-1);
    if (take(Key::Down, true)) open_->MoveHighlight(1);
    if (take(Key::PageUp, true)) open_->MoveHighlight(-std::max(1, open_->maxVisibleItems));
    if (take(Key::PageDown, true)) open_->MoveHighlight(std::max(1, open_->maxVisibleItems));
    if (takeEither(Key::Enter, Key::Space)) {
      open_->PickHighlighted();
      open_ = nullptr;
    } else if (takeEither(Key::Escape, Key::Tab)) {
      open_->Hide();
      open_ = nullptr;
    }
    return;
  }
  if (editing_) {
    HandleEditKeys(in);
    return;
  }
  if (take(Key::Tab, false)) {
    if (navigation_.empty()) return;
    int n = static_cast<int>(navigation_.size());
    auto it = std::find(navigation_.begin(), navigation_.end(), focus_);
    int i;
    // With nothing focused, Tab enters at the first widget and Shift+Tab at the last.
    if (it == navigation_.end()) i = in.shift() ? n - 1 : 0;
    else i = (static_cast<int>(it - navigation_.begin()) + (in.shift() ? -1 : 1) + n) % n;
    SetFocus(navigation_[static_cast<std::size_t>(i)]);
    return;
  }
  if (!focus_) return;
  // While a widget has the focus, the arrows, Enter, Space and Escape are its.
  struct Arrow {
    Key key;
    Vec2 dir;
  };
  static const Arrow kArrows[] = {
      {Key::Up, {0, -1}}, {Key::Down, {0, 1}}, {Key::Left, {-1, 0}}, {Key::Right, {1, 0}}};
  for (const Arrow& a : kArrows) {
    // The focus is tested again for each arrow, because handling the one before may have changed
    // it.
    if (!take(a.key, true) || !focus_) continue;
    if (auto* s = dynamic_cast<Slider*>(focus_); s && a.dir.x != 0) {
      s->SetValue(s->value + s->step() * a.dir.x);
    } else if (auto* b = dynamic_cast<Scrollbar*>(focus_); b && b->vertical == (a.dir.y != 0)) {
      // Up has a negative y, so the sign is turned: Up raises a vertical scrollbar by 0.1. Arrows
      // across the bar's axis move the focus instead.
      b->SetValue(b->value + 0.1f * (b->vertical ? -a.dir.y : a.dir.x));
      ScrollbarChanged(b);
    } else {
      MoveFocus(a.dir);
    }
  }
  if (takeEither(Key::Enter, Key::Space)) Activate(focus_);
  if (take(Key::Escape, false)) SetFocus(nullptr);
}

}  // namespace gb
