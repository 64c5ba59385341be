/*
 * Flattens the active part of a scene into a draw list for one screen size. A single pass over the
 * objects turns sprites, batches and tile layers into world draws, and picks out the camera and
 * the outermost canvases. The world draws are then sorted, and last each canvas tree is walked
 * depth first to append interface draws. World draws stay in world units, while interface
 * rectangles are already in screen pixels.
 */
#include "engine/draw_list.hpp"

#include <algorithm>

#include "engine/camera.hpp"
#include "engine/scene.hpp"
#include "engine/sprite_batch.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/tile_layer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/selectable.hpp"

namespace gb {

namespace {

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Holds what is fixed for one canvas during the walk; clip and owner change on the way down, so
// they travel as arguments.
struct UiWalk {
  Vec2 screen;
  const Canvas* canvas;
  float scale;
  std::vector<UiDraw>* out;

  Rect ToScreen(const Rect& r) const {
    // Widget rectangles have y up, so the top-left corner is at y + h: with y 10 and h 20 it is y
    // 30. Converted, that corner is the origin of the y-down screen rectangle.
    Vec2 a = CanvasToScreen(*canvas, {r.x, r.y + r.h}, screen);
    return {a.x, a.y, r.w * scale, r.h * scale};
  }

  void Visit(const GameObject* o, Rect clip, const Selectable* owner) {
    if (!o->activeInHierarchy()) return;
    UiPlacement p = PlaceWidget(o, screen);
    // Returning here, as for an inactive object, leaves out the whole subtree and not just this
    // widget.
    if (!p.valid) return;
    Rect sr = ToScreen(p.rect);
    // A scroll view's viewport cuts what lies inside it (not the view's
    // scroll bar, which sits beside the viewport).
    if (ViewportOwner(o)) clip = clip.Intersect(sr);
    // The nearest Selectable at or above a graphic owns it, so a nested one replaces the outer one
    // for its own subtree.
    if (const auto* s = o->GetComponent<Selectable>()) owner = s;
    for (const auto& c : o->components()) {
      if (!c->enabled()) continue;
      const auto* g = dynamic_cast<const Graphic*>(c.get());
      if (!g) continue;
      // Works on a copy, leaving the graphic's own color alone. In a widget that is not
      // interactable, graphics other than the target have their alpha scaled by 0.6, so 0.5
      // becomes 0.3.
      Color color = g->color;
      // The state tint goes on the widget's target graphic only.
      if (owner && owner->targetGraphic == g) color = Multiply(color, owner->CurrentTint());
      else if (owner && !owner->interactable) color.a *= 0.6f;
      UiDraw d;
      d.rect = sr;
      d.clip = clip;
      d.color = color;
      d.owner = owner;
      d.graphic = g;
      d.canvasScale = scale;
      // A graphic that is neither an Image nor a Label adds no draw.
      if (const auto* img = dynamic_cast<const Image*>(g)) {
        d.kind = UiDraw::Kind::Image;
        d.sprite = img->sprite;
        d.sliced = img->sliced;
        d.preserveAspect = img->preserveAspect;
        out->push_back(d);
      } else if (const auto* lbl = dynamic_cast<const Label*>(g)) {
        d.kind = UiDraw::Kind::Text;
        d.label = lbl;
        // Narrows only this draw's clip; the children still get the wider one.
        if (lbl->clipToRect) d.clip = d.clip.Intersect(sr);
        d.fontPixels = lbl->fontSize * scale;
        out->push_back(d);
      }
    }
    // Children follow their parent's graphics in the list, and the interface draws are not sorted
    // afterwards. Clip and owner are passed by value, so a change made in one child's subtree does
    // not reach its siblings.
    for (const GameObject* child : o->children()) Visit(child, clip, owner);
  }
};

}  // namespace

void BuildDrawList(const Scene& scene, Vec2 screen, DrawList& out) {
  out.Clear();
  out.screen = screen;
  const Camera* cam = nullptr;
  std::vector<const GameObject*> canvases;
  for (const auto& obj : scene.objects()) {
    const GameObject* o = obj.get();
    if (!o->activeInHierarchy()) continue;
    for (const auto& c : o->components()) {
      // The role stands in for a dynamic_cast: the static casts below are valid only if a
      // component's role matches its real type.
      if (c->role() == Component::Role::None || !c->enabled()) continue;
      if (c->role() == Component::Role::Sprite) {
        const auto* sr = static_cast<const SpriteRenderer*>(c.get());
        if (!sr->sprite) continue;
        WorldDraw d;
        d.kind = WorldDraw::Kind::Sprite;
        d.sprite = sr->sprite;
        d.position = o->position().xy();
        d.rotation = o->rotation();
        Vec3 s = o->lossyScale();
        d.scale = {s.x, s.y};
        d.color = sr->color;
        d.flipX = sr->flipX;
        d.flipY = sr->flipY;
        d.order = sr->sortingOrder;
        d.sequence = sr->sequence();
        out.world.push_back(d);
      } else if (c->role() == Component::Role::Sprites) {
        const auto* batch = static_cast<const SpriteBatch*>(c.get());
        if (batch->pieces.empty()) continue;
        // Rotation and scale are the object's and the same for all pieces, so they are read once
        // before the loop.
        const float turn = o->rotation();
        const Vec3 s = o->lossyScale();
        for (const SpriteBatch::Piece& p : batch->pieces) {
          if (!p.sprite) continue;
          WorldDraw d;
          d.kind = WorldDraw::Kind::Sprite;
          d.sprite = p.sprite;
          d.position = o->TransformPoint(p.position);
          // Angles add up: an object turned by 30 with a piece turned by 15 draws at 45.
          d.rotation = turn + p.rotation;
          d.scale = {s.x, s.y};
          d.color = batch->color;
          d.order = batch->sortingOrder;
          // One number for the whole batch: the stable sort keeps its pieces in list order.
          d.sequence = batch->sequence();
          out.world.push_back(d);
        }
      } else if (c->role() == Component::Role::Tiles) {
        const auto* tl = static_cast<const TileLayer*>(c.get());
        WorldDraw d;
        d.kind = WorldDraw::Kind::Tiles;
        d.layer = tl;
        d.position = o->position().xy();
        d.color = tl->color;
        d.order = tl->sortingOrder;
        d.sequence = tl->sequence();
        out.world.push_back(d);
      } else if (c->role() == Component::Role::Camera) {
        const auto* cm = static_cast<const Camera*>(c.get());
        // The first enabled camera in scene object order wins; later ones are ignored.
        if (!cam) cam = cm;
      } else if (c->role() == Component::Role::Canvas) {
        // A canvas inside another is reached by the outer one's walk; listing it here as well
        // would draw it twice.
        if (!o->parent() || !CanvasOf(o->parent())) canvases.push_back(o);
      }
    }
  }
  // Sorting order decides first and creation order breaks ties: order 0 with sequence 20 comes
  // before order 1 with sequence 9.
  std::stable_sort(out.world.begin(), out.world.end(), [](const WorldDraw& a, const WorldDraw& b) {
    return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
  });
  // With no active camera, the camera fields stay as Clear left them.
  if (cam) {
    out.hasCamera = true;
    out.cameraCenter = cam->gameObject()->position().xy();
    out.orthographicSize = cam->orthographicSize;
    out.background = cam->backgroundColor;
  }
  // Canvases with equal sorting order keep their scene order, because the sort is stable.
  std::stable_sort(canvases.begin(), canvases.end(), [](const GameObject* a, const GameObject* b) {
    return a->GetComponent<Canvas>()->sortingOrder < b->GetComponent<Canvas>()->sortingOrder;
  });
  for (const GameObject* c : canvases) {
    UiWalk w{screen, c->GetComponent<Canvas>(), c->GetComponent<Canvas>()->ScaleFactor(screen), &out.ui};
    // Each walk starts with the whole screen as clip and no owning widget.
    w.Visit(c, Rect{0, 0, screen.x, screen.y}, nullptr);
  }
}

}  // namespace gb
