/*
 * Builds one page of working UI widgets to try by hand. BuildWidgetSampler first obtains its
 * shared sprites, drawn in code and kept in the engine's assets by name, then hands them with the
 * scene to a Kit whose helpers create placed boxes, labels and buttons. The left panel holds
 * single controls, the right one a scrolling list. Handlers report through one status label at the
 * bottom, except the slider's, which updates its own value label. FitCanvas and StatePreview go on
 * working after the builder returns: one adapts the canvas to the window, the other holds a button
 * in a fixed look.
 */
#include "screens/dev/widget_sampler.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/camera.hpp"
#include "engine/engine.hpp"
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

const Color kText{0.93f, 0.94f, 0.96f, 1};
const Color kMuted{0.62f, 0.66f, 0.73f, 1};
const Color kPanel{0.14f, 0.16f, 0.20f, 1};
const Color kAccent{0.24f, 0.50f, 0.86f, 1};
// Tint for the "ui.frame" sprite, whose inside is only 0.28 bright: the outline shows this colour,
// while the fill comes out near {0.14, 0.16, 0.19}, almost the same as kPanel.
const Color kField{0.50f, 0.57f, 0.68f, 1};

// Red goes in the top byte and alpha in the lowest. Channels are clamped to 0..1 before scaling,
// so none can spill into its neighbour; Pack(1, 0.5, 0, 1) gives 0xFF8000FF.
uint32_t Pack(float r, float g, float b, float a) {
  auto c = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return c(r) << 24 | c(g) << 16 | c(b) << 8 | c(a);
}

// Signed distance from a pixel centre to a rounded square's edge (negative inside).
float RoundedDistance(int x, int y, int size, float radius) {
  float h = size * 0.5f;
  // Folds the square into one quadrant and measures from the centre of the corner arc. With size
  // 48 and radius 10, pixel (0, 24) gives px = 9.5 and py = -13.5, so the distance is 9.5 - 10 =
  // -0.5, just inside. Pixel (0, 0) gives 9.5 on both axes, about 13.4 - 10 = 3.4, outside.
  float px = std::fabs(x + 0.5f - h) - (h - radius), py = std::fabs(y + 0.5f - h) - (h - radius);
  float ox = std::max(px, 0.0f), oy = std::max(py, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(px, py), 0.0f) - radius;
}

// A white rounded square for nine-slicing; `ring` > 0 leaves the inside at
// `inside` brightness, so one tint colours the outline and the fill.
SpriteId RoundedSprite(Assets& a, const char* name, float radius, float ring, float inside) {
  // The name alone is the key: when it is found, the other arguments are ignored. A new shape
  // therefore needs a new name, or the caller gets the old picture.
  if (SpriteId id = a.FindSprite(name)) return id;
  const int size = 48;
  SpriteAsset s;
  s.name = name;
  s.width = s.height = size;
  s.pixels.resize(static_cast<std::size_t>(size * size));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float d = RoundedDistance(x, y, size, radius);
      // Spreads the edge over one pixel of distance: fully opaque at d = -0.5, half at 0, clear
      // from 0.5 outwards.
      float alpha = std::clamp(0.5f - d, 0.0f, 1.0f);
      float v = 1;
      // Brightness is 1 within `ring` pixels of the edge and falls to `inside` over the next one.
      // For ring = 2, d = -1.5 gives 1 and d = -2.5 gives 0.28. With ring = 0 this is skipped and
      // `inside` has no effect.
      if (ring > 0) v = inside + (1 - inside) * std::clamp(d + ring + 0.5f, 0.0f, 1.0f);
      s.pixels[static_cast<std::size_t>(x + y * size)] = Pack(v, v, v, alpha);
    }
  // The borders leave a middle to stretch, even for a pill.
  float b = std::min(radius + 2, size * 0.5f - 1);
  s.border[0] = s.border[1] = s.border[2] = s.border[3] = b;
  return a.AddSprite(std::move(s));
}

// A white disc of radius 23 in a 48-pixel square, used for the slider's handle. As with
// RoundedSprite, a second call returns the sprite already stored under the name.
SpriteId DiscSprite(Assets& a) {
  if (SpriteId id = a.FindSprite("ui.disc")) return id;
  const int size = 48;
  SpriteAsset s;
  s.name = "ui.disc";
  s.width = s.height = size;
  s.pixels.resize(static_cast<std::size_t>(size * size));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float d = std::hypot(x + 0.5f - size * 0.5f, y + 0.5f - size * 0.5f) - (size * 0.5f - 1);
      // Darkens the rim by 12%: the shade starts to drop 6 pixels inside the edge and reaches 0.88
      // at 5 pixels inside.
      float shade = 1 - 0.12f * std::clamp(d + 6, 0.0f, 1.0f);
      s.pixels[static_cast<std::size_t>(x + y * size)] = Pack(shade, shade, shade, std::clamp(0.5f - d, 0.0f, 1.0f));
    }
  return a.AddSprite(std::move(s));
}

// A small picture for the image widget: a mirror tile, drawn here.
SpriteId MirrorSprite(Assets& a) {
  if (SpriteId id = a.FindSprite("sampler.mirror")) return id;
  const int size = 64;
  SpriteAsset s;
  s.name = "sampler.mirror";
  s.width = s.height = size;
  s.pixels.resize(static_cast<std::size_t>(size * size));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      bool edge = x < 3 || y < 3 || x >= size - 3 || y >= size - 3;
      bool check = ((x / 8) + (y / 8)) % 2 == 0;
      float base = edge ? 0.30f : (check ? 0.20f : 0.24f);
      uint32_t p = Pack(base, base + 0.02f, base + 0.05f, 1);
      // Zero where x + y = 63, the diagonal running from one corner to the opposite one. The
      // bright band covers -3 to 3 and the dim one 4 to 7, so they never overlap, and the limits
      // on x stop both short of the tile's left and right edges.
      int diag = x - (size - 1 - y);
      if (std::abs(diag) <= 3 && x > 6 && x < size - 6) p = Pack(0.78f, 0.88f, 1.0f, 1);
      if (diag > 3 && diag <= 7 && x > 6 && x < size - 6) p = Pack(0.45f, 0.5f, 0.58f, 1);
      s.pixels[static_cast<std::size_t>(x + y * size)] = p;
    }
  return a.AddSprite(std::move(s));
}

// Keeps the whole 1280 x 720 page on the canvas: narrower windows follow the
// width, wider ones the height.
class FitCanvas : public ComponentBase<FitCanvas> {
 public:
  void Update() override {
    auto* c = gameObject()->GetComponent<Canvas>();
    Vec2 screen = engine().screenSize();
    // Set again on each Update because the window can change size. A 1024 x 768 window has a ratio
    // of 1.33, below 1.78, and gets 0; 1920 x 800 has 2.4 and gets 1. The height check avoids
    // dividing by zero.
    if (c && screen.y > 0) c->matchWidthOrHeight = screen.x / screen.y < 16.0f / 9.0f ? 0.0f : 1.0f;
  }
};

// Shows a widget's look in one state, whatever the pointer does.
class StatePreview : public ComponentBase<StatePreview> {
 public:
  bool hovered = false, pressed = false, focused = false;
  void Update() override {
    if (auto* s = gameObject()->GetComponent<Selectable>()) {
      // All three flags are written, the false ones too, so a real hover or focus is overwritten
      // as well as the previewed state being kept.
      s->hovered = hovered;
      s->pressed = pressed;
      s->focused = focused;
    }
  }
};

// Holds what the helpers share. It is filled by position, so the order of the fields must match
// the initializer in BuildWidgetSampler. It lives only while the page is built, so handlers must
// not capture it.
struct Kit {
  Scene& s;
  SpriteId round, frame, disc, pill;

  // The default anchor {0, 1} is the parent's top left corner and y points up, so boxes lower on
  // the page have a more negative y. The same anchor is passed for the box itself, which is why
  // right-hand items use negative x.
  GameObject* Box(GameObject* parent, const char* name, Vec2 at, Vec2 size, Vec2 anchor = {0, 1}) {
    GameObject* o = s.CreateObject(name, parent);
    o->AddComponent<RectTransform>()->SetFixed(anchor, at, size, anchor);
    return o;
  }
  Label* Text(GameObject* parent, const std::string& text, float size, TextAlign align, Color color = kText) {
    GameObject* o = s.CreateObject("Text", parent);
    o->AddComponent<RectTransform>()->SetStretch();
    auto* l = o->AddComponent<Label>(text, size);
    l->alignment = align;
    l->color = color;
    return l;
  }
  Label* Caption(GameObject* parent, const std::string& text, Vec2 at, float width, float size = 20,
                 Color color = kMuted) {
    GameObject* o = Box(parent, "Caption", at, {width, 28});
    auto* l = o->AddComponent<Label>(text, size);
    l->alignment = TextAlign::Left;
    l->color = color;
    return l;
  }
  // Takes the Selectable base so that buttons, the toggle, slider, input field, dropdown and
  // scroll bar all react alike. White for normal leaves the graphic's own colour unchanged.
  static void ButtonLooks(Selectable* b) {
    b->colors.normal = {1, 1, 1, 1};
    b->colors.highlighted = {1.22f, 1.22f, 1.22f, 1};
    b->colors.selected = {1.12f, 1.12f, 1.12f, 1};
    b->colors.pressed = {0.72f, 0.72f, 0.78f, 1};
    b->colors.disabled = {0.42f, 0.42f, 0.46f, 0.7f};
  }
  Button* MakeButton(GameObject* parent, const std::string& text, Vec2 at, Vec2 size, Color color = kAccent) {
    GameObject* o = Box(parent, "Button", at, size);
    auto* img = o->AddComponent<Image>(round, color);
    img->sliced = true;
    auto* b = o->AddComponent<Button>();
    b->targetGraphic = img;
    ButtonLooks(b);
    // The label is a child stretched over the button. The state previews below find it with
    // GetComponentInChildren to shrink its font.
    Text(o, text, 22, TextAlign::Center)->bold = true;
    return b;
  }
};

}  // namespace

void BuildWidgetSampler(Scene& s) {
  Assets& assets = s.engine().assets();
  Kit k{s, RoundedSprite(assets, "ui.round", 10, 0, 1), RoundedSprite(assets, "ui.frame", 8, 2, 0.28f),
        DiscSprite(assets), RoundedSprite(assets, "ui.pill", 22, 0, 1)};

  auto* cam = s.CreateObject("Main Camera")->AddComponent<Camera>();
  cam->backgroundColor = {0.07f, 0.08f, 0.10f, 1};
  GameObject* root = s.CreateObject("Canvas");
  root->AddComponent<Canvas>();
  // Must sit on the same object as the Canvas, since FitCanvas looks for it there and does nothing
  // without one.
  root->AddComponent<FitCanvas>();
  // A fixed page of 1280 x 720, centred, so all positions below can be plain numbers in that
  // space.
  GameObject* canvas = s.CreateObject("Page", root);
  canvas->AddComponent<RectTransform>()->SetFixed({0.5f, 0.5f}, {0, 0}, {1280, 720});

  GameObject* title = k.Box(canvas, "Title", {40, -24}, {900, 48});
  auto* tl = title->AddComponent<Label>("Gridbeam · Amostra de widgets", 34);
  tl->bold = true;
  tl->alignment = TextAlign::Left;
  tl->color = kText;
  GameObject* status = k.Box(canvas, "Status", {40, 22}, {1200, 32}, {0, 0});
  Label* statusText = status->AddComponent<Label>("Tab, setas, Enter e Esc também funcionam.", 20);
  statusText->alignment = TextAlign::Left;
  statusText->color = kMuted;
  // Handlers copy this small lambda, and with it the label's pointer, so they stay valid after
  // this function returns as long as the label exists.
  auto say = [statusText](const std::string& t) { statusText->text = t; };

  // Left: the controls.
  GameObject* left = k.Box(canvas, "Controls", {40, -92}, {600, 560});
  left->AddComponent<Image>(k.round, kPanel)->sliced = true;

  k.Caption(left, "Botões", {28, -20}, 540);
  Button* play = k.MakeButton(left, "Jogar", {28, -54}, {170, 52});
  play->onClick.AddListener([say] { say("Clicou em: Jogar"); });
  Button* options = k.MakeButton(left, "Opções", {214, -54}, {170, 52}, {0.30f, 0.36f, 0.46f, 1});
  options->onClick.AddListener([say] { say("Clicou em: Opções"); });
  Button* tunnels = k.MakeButton(left, "Túneis", {400, -54}, {170, 52});
  tunnels->interactable = false;

  // Toggle: a box with a check mark.
  GameObject* toggleRow = k.Box(left, "Toggle", {28, -132}, {260, 40});
  GameObject* box = k.Box(toggleRow, "Box", {0, 0}, {40, 40}, {0, 0.5f});
  box->GetComponent<RectTransform>()->pivot = {0, 0.5f};
  auto* boxImg = box->AddComponent<Image>(k.frame, kField);
  boxImg->sliced = true;
  auto* toggle = toggleRow->AddComponent<Toggle>();
  toggle->targetGraphic = boxImg;
  Kit::ButtonLooks(toggle);
  GameObject* check = k.Box(box, "Check", {0, 0}, {40, 40}, {0.5f, 0.5f});
  auto* checkLabel = check->AddComponent<Label>("✓", 30);
  checkLabel->bold = true;
  checkLabel->color = {0.55f, 0.85f, 1.0f, 1};
  toggle->graphic = checkLabel;
  // Set before the listener is added, so the starting state cannot replace the keyboard hint in
  // the status line.
  toggle->isOn = true;
  // No sprite and no colour, so nothing is seen; it gives the toggle a graphic over the whole 260
  // x 40 row, text included, rather than just the box.
  toggleRow->AddComponent<Image>(0, Color::Clear());
  GameObject* toggleText = k.Box(toggleRow, "Label", {54, 0}, {200, 40}, {0, 0.5f});
  toggleText->GetComponent<RectTransform>()->pivot = {0, 0.5f};
  auto* ttl = toggleText->AddComponent<Label>("Som ligado", 22);
  ttl->alignment = TextAlign::Left;
  ttl->color = kText;
  toggle->onValueChanged.AddListener([say](bool on) { say(on ? "Som ligado" : "Som desligado"); });

  // Slider with its value.
  k.Caption(left, "Volume", {28, -184}, 200);
  GameObject* valueBox = k.Box(left, "Value", {470, -184}, {100, 28});
  // Written by hand to match the starting value of 80 below; the listener only refreshes it on
  // later changes.
  auto* valueLabel = valueBox->AddComponent<Label>("80%", 20);
  valueLabel->alignment = TextAlign::Right;
  valueLabel->color = kText;
  GameObject* sliderObj = k.Box(left, "Slider", {28, -214}, {542, 36});
  sliderObj->AddComponent<Image>(0, Color::Clear());
  auto* slider = sliderObj->AddComponent<Slider>();
  GameObject* track = k.Box(sliderObj, "Track", {0, 0}, {542, 10}, {0, 0.5f});
  // Replaces the fixed rectangle from Box. Insets of 13 above and below in a 36-high slider leave
  // a bar 10 high, and the fill area uses the same insets so the fill lies exactly over the track.
  track->GetComponent<RectTransform>()->SetStretch(0, 13, 0, 13);
  track->AddComponent<Image>(k.pill, Color{0.25f, 0.28f, 0.34f, 1})->sliced = true;
  GameObject* fillArea = s.CreateObject("Fill Area", sliderObj);
  fillArea->AddComponent<RectTransform>()->SetStretch(0, 13, 0, 13);
  GameObject* fill = s.CreateObject("Fill", fillArea);
  slider->fillRect = fill->AddComponent<RectTransform>();
  slider->fillRect->sizeDelta = {0, 0};
  fill->AddComponent<Image>(k.pill, kAccent)->sliced = true;
  GameObject* handleArea = s.CreateObject("Handle Area", sliderObj);
  handleArea->AddComponent<RectTransform>()->SetStretch(0, 0, 0, 0);
  GameObject* handle = s.CreateObject("Handle", handleArea);
  slider->handleRect = handle->AddComponent<RectTransform>();
  slider->handleRect->sizeDelta = {36, 0};
  auto* handleImg = handle->AddComponent<Image>(k.disc, Color{0.95f, 0.96f, 0.98f, 1});
  handleImg->preserveAspect = true;
  slider->targetGraphic = handleImg;
  Kit::ButtonLooks(slider);
  slider->minValue = 0;
  slider->maxValue = 100;
  // With whole numbers, the cast to int in the listener loses nothing.
  slider->wholeNumbers = true;
  slider->value = 80;
  slider->onValueChanged.AddListener([valueLabel](float v) { valueLabel->text = std::to_string(static_cast<int>(v)) + "%"; });

  // Input field.
  k.Caption(left, "Nome do mapa", {28, -262}, 300);
  GameObject* fieldObj = k.Box(left, "Input Field", {28, -292}, {542, 50});
  auto* fieldImg = fieldObj->AddComponent<Image>(k.frame, kField);
  fieldImg->sliced = true;
  auto* field = fieldObj->AddComponent<InputField>();
  field->targetGraphic = fieldImg;
  Kit::ButtonLooks(field);
  field->characterLimit = 40;
  GameObject* fieldText = s.CreateObject("Text", fieldObj);
  // The same insets as the placeholder's, so typed text starts where the hint stood.
  fieldText->AddComponent<RectTransform>()->SetStretch(16, 4, 16, 4);
  field->textComponent = fieldText->AddComponent<Label>("", 22);
  field->textComponent->alignment = TextAlign::Left;
  field->textComponent->wrap = false;
  field->textComponent->color = kText;
  GameObject* placeholder = s.CreateObject("Placeholder", fieldObj);
  placeholder->AddComponent<RectTransform>()->SetStretch(16, 4, 16, 4);
  field->placeholder = placeholder->AddComponent<Label>("Digite um nome…", 22);
  field->placeholder->alignment = TextAlign::Left;
  field->placeholder->color = {0.55f, 0.59f, 0.66f, 1};
  field->SetText("Túneis de gelo", false);
  field->onEndEdit.AddListener([say](const std::string& t) { say("Nome: " + t); });

  // Dropdown.
  k.Caption(left, "Dificuldade", {28, -360}, 300);
  GameObject* ddObj = k.Box(left, "Dropdown", {28, -390}, {542, 50});
  auto* ddImg = ddObj->AddComponent<Image>(k.frame, kField);
  ddImg->sliced = true;
  auto* dd = ddObj->AddComponent<Dropdown>();
  dd->targetGraphic = ddImg;
  Kit::ButtonLooks(dd);
  dd->options = {"Dificuldade 1 - Muito fácil", "Dificuldade 2 - Fácil", "Dificuldade 3 - Média",
                 "Dificuldade 4 - Difícil", "Dificuldade 5 - Muito difícil", "Dificuldade 6 - Impossível",
                 "Dificuldade 7 - Só para quem não desiste"};
  dd->itemHeight = 44;
  dd->listSprite = k.frame;
  dd->listColor = {0.62f, 0.70f, 0.82f, 1};
  dd->itemSprite = k.round;
  dd->itemColor = Color::Clear();
  dd->itemSelectedColor = {0.27f, 0.32f, 0.41f, 1};
  GameObject* caption = s.CreateObject("Caption", ddObj);
  // The right inset of 52 clears the arrow, which is 40 wide and 8 from the edge, with 4 to spare.
  caption->AddComponent<RectTransform>()->SetStretch(16, 4, 52, 4);
  dd->captionText = caption->AddComponent<Label>("", 22);
  dd->captionText->alignment = TextAlign::Left;
  dd->captionText->wrap = false;
  dd->captionText->color = kText;
  GameObject* arrow = k.Box(ddObj, "Arrow", {-8, 0}, {40, 50}, {1, 0.5f});
  auto* arrowLabel = arrow->AddComponent<Label>("▾", 26);
  arrowLabel->color = kMuted;
  // Indexes start at 0, so this picks "Dificuldade 2 - Fácil". It comes after the options and the
  // caption label are set, and before the listener, which uses the index directly on options.
  dd->SetValue(1, false);
  dd->onValueChanged.AddListener([say, dd](int v) { say("Escolheu: " + dd->options[static_cast<std::size_t>(v)]); });

  // Images, beside the toggle.
  GameObject* pic = k.Box(left, "Image", {430, -124}, {56, 56});
  pic->AddComponent<Image>(MirrorSprite(assets))->preserveAspect = true;
  GameObject* pic2 = k.Box(left, "Image Tinted", {500, -124}, {56, 56});
  pic2->AddComponent<Image>(MirrorSprite(assets), Color{1.0f, 0.75f, 0.45f, 1})->preserveAspect = true;
  k.Caption(left, "Imagens", {300, -138}, 120)->alignment = TextAlign::Right;

  // The looks of a button in each state.
  k.Caption(left, "Estados", {28, -458}, 300);
  const char* const kStates[] = {"Normal", "Realce", "Pressionado", "Em foco"};
  for (int i = 0; i < 4; ++i) {
    // A step of 138 with a width of 128 leaves gaps of 10; the last button starts at 442 and ends
    // at 570, level with the controls above.
    Button* b = k.MakeButton(left, kStates[i], {28 + i * 138.0f, -490}, {128, 40});
    b->gameObject()->GetComponentInChildren<Label>()->fontSize = 18;
    auto* p = b->gameObject()->AddComponent<StatePreview>();
    p->hovered = i == 1;
    p->pressed = i == 2;
    p->focused = i == 3;
  }

  // Right: a scroll view of levels.
  GameObject* right = k.Box(canvas, "Levels", {680, -92}, {560, 560});
  right->AddComponent<Image>(k.round, kPanel)->sliced = true;
  k.Caption(right, "Fases (role com a roda, arraste ou use a barra)", {28, -20}, 520);
  GameObject* view = k.Box(right, "Scroll View", {20, -56}, {520, 484});
  auto* sv = view->AddComponent<ScrollView>();
  view->AddComponent<Image>(k.round, Color{0.10f, 0.11f, 0.14f, 1})->sliced = true;
  GameObject* viewport = s.CreateObject("Viewport", view);
  sv->viewport = viewport->AddComponent<RectTransform>();
  // Leaves 520 - 38 = 482 across, the width of the rows, and 484 - 16 = 468 down, the height of
  // the scroll bar. The 30 on the right holds the bar's 14 with 8 on either side.
  sv->viewport->SetStretch(8, 8, 30, 8);
  viewport->AddComponent<Image>(0, Color::Clear());
  GameObject* content = s.CreateObject("Content", viewport);
  sv->content = content->AddComponent<RectTransform>();
  const int rows = 20;
  const float rowH = 56, gap = 8;
  // Each row takes 64, less the gap after the last: 20 * 64 - 8 = 1272. With 468 visible, 804
  // remain to scroll. Changing the rows or their height must keep this sum right, or the end of
  // the list is cut off or followed by empty space.
  sv->content->sizeDelta = {482, rows * (rowH + gap) - gap};
  static const char* const kNames[] = {"Primeiros passos", "Espelhos", "Túneis", "Gelo fino", "Lava",
                                       "Esteiras", "Torres", "Blocos pesados", "Bombas", "Faróis"};
  for (int i = 0; i < rows; ++i) {
    std::string name = "Fase " + std::to_string(i + 1) + " · " + kNames[i % 10];
    GameObject* row = k.Box(content, "Row", {0, -i * (rowH + gap)}, {482, rowH});
    auto* img = row->AddComponent<Image>(k.round, Color{0.20f, 0.23f, 0.29f, 1});
    img->sliced = true;
    auto* b = row->AddComponent<Button>();
    b->targetGraphic = img;
    Kit::ButtonLooks(b);
    // The first 14 rows can be opened; the last six show the disabled look, with no stars and a
    // muted colour.
    b->interactable = i < 14;
    GameObject* t = s.CreateObject("Text", row);
    t->AddComponent<RectTransform>()->SetStretch(18, 0, 110, 0);
    auto* l = t->AddComponent<Label>(name, 21);
    l->alignment = TextAlign::Left;
    l->wrap = false;
    l->color = kText;
    GameObject* stars = s.CreateObject("Stars", row);
    stars->AddComponent<RectTransform>()->SetStretch(380, 0, 16, 0);
    // Sample scores that run 0, 3, 2, 1 and repeat, so each star count appears among the open
    // rows.
    int got = i < 14 ? (i * 7) % 4 : 0;
    auto* sl = stars->AddComponent<Label>(std::string(got >= 1 ? "★" : "☆") + (got >= 2 ? "★" : "☆") +
                                              (got >= 3 ? "★" : "☆"),
                                          22);
    sl->alignment = TextAlign::Right;
    sl->color = i < 14 ? Color{1.0f, 0.80f, 0.30f, 1} : kMuted;
    // The name is captured by value because it is local to this pass of the loop.
    b->onClick.AddListener([say, name] { say("Abriu: " + name); });
  }
  GameObject* barObj = k.Box(view, "Scrollbar", {-8, 0}, {14, 468}, {1, 0.5f});
  barObj->GetComponent<RectTransform>()->pivot = {1, 0.5f};
  auto* barBg = barObj->AddComponent<Image>(k.pill, Color{0.18f, 0.20f, 0.25f, 1});
  barBg->sliced = true;
  auto* bar = barObj->AddComponent<Scrollbar>();
  GameObject* barHandle = s.CreateObject("Handle", barObj);
  bar->handleRect = barHandle->AddComponent<RectTransform>();
  auto* barHandleImg = barHandle->AddComponent<Image>(k.pill, Color{0.55f, 0.60f, 0.70f, 1});
  barHandleImg->sliced = true;
  bar->targetGraphic = barHandleImg;
  Kit::ButtonLooks(bar);
  bar->navigable = false;
  // The only link between the bar and the list; without it the two would be separate widgets.
  sv->verticalScrollbar = bar;
}

}  // namespace gb
