/*
 * Builds full-screen ad cards and runs them until they close. Present hands a card to
 * BuildHouseAdCard, which creates the widgets and gives the HouseAdCard component its clock and
 * its closed callback. Update then feeds elapsed time to the clock, and Refresh redraws the
 * countdown and buttons from it. Closing the card or losing its screen reports through the
 * callback whether the reward was earned, once in either case.
 */
#include "screens/ads/house_ad_cards.hpp"

#include <string>
#include <utility>

#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "screens/ads/ad_texts.hpp"
#include "screens/common/menu_look.hpp"
#include "screens/common/ui_kit.hpp"

namespace gb {

namespace {

// Above every screen's own canvases and dialogs.
constexpr int kCardSortingOrder = 1000;

// Replaces only the first %d; a text without one comes back unchanged.
std::string WithNumber(std::string text, int n) {
  const auto at = text.find("%d");
  if (at != std::string::npos) text.replace(at, 2, std::to_string(n));
  return text;
}

// Refresh calls this on every update, so SetActive is reached only when the state really changes.
void Show(GameObject* o, bool on) {
  if (o && o->activeSelf() != on) o->SetActive(on);
}

struct Message {
  const char* title;
  const char* text;
};
// Holds text ids, not texts, so the language is looked up when a card is built. The order must
// match kPictures, and entry 1 must stay the undo card, because the builder draws the move count
// for that index.
constexpr Message kMessages[HouseAds::kMessages] = {
    {"AD_EDITOR_TITLE", "AD_EDITOR_TEXT"},
    {"AD_UNDO_TITLE", "AD_UNDO_TEXT"},
    {"AD_STARS_TITLE", "AD_STARS_TEXT"},
    {"AD_RECORD_TITLE", "AD_RECORD_TEXT"},
};

Label* Text(Scene& s, const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size,
            const std::string& text, float fontSize, Color color, TextAlign align) {
  Label* l = ui::Widget(s, name, parent, anchor, pos, size)->AddComponent<Label>(text, fontSize);
  l->color = color;
  l->alignment = align;
  // Lets a longer translation shrink to fit its box, down to the minimum size set below.
  l->bestFit = true;
  l->minFontSize = 12;
  return l;
}

Image* Picture(Scene& s, const std::string& name, GameObject* parent, Vec2 pos, float size, SpriteId sprite,
               Color color = Color::White()) {
  Image* img = ui::Widget(s, name, parent, {0, 0.5f}, pos, {size, size})->AddComponent<Image>(sprite, color);
  img->preserveAspect = true;
  img->raycastTarget = false;
  return img;
}

}  // namespace

void HouseAdCard::Update() {
  const int64_t now = engine().frameTimeMicros();
  // Frame times are in microseconds, so a step of 20000 advances the clock by 0.02 s. A negative
  // last_ means there is no earlier frame to measure from, and a time that has not moved forward
  // adds nothing.
  if (last_ >= 0 && now > last_) clock.Advance(static_cast<double>(now - last_) / 1e6);
  last_ = now;
  Refresh();
}

void HouseAdCard::Refresh() {
  const bool closable = clock.closable();
  if (closeButton) Show(closeButton->gameObject(), closable);
  if (closeHint) {
    Show(closeHint->gameObject(), !closable);
    // Adding 0.999 before truncating rounds up: 2.4 s left gives 3.399 and shows 3, while exactly
    // 2 s shows 2. The floor of 1 below keeps the hint from reading 0.
    const int wait = static_cast<int>(HouseCardClock::kInterstitialCloseAfter - clock.shown() + 0.999);
    closeHint->text = WithNumber(AdText("AD_CLOSE_IN"), wait < 1 ? 1 : wait);
  }
  // What follows concerns the reward countdown, whose widgets an interstitial card does not have.
  if (clock.kind() != HouseCardKind::Rewarded) return;
  const bool earned = clock.rewardEarned();
  if (countLabel) {
    Show(countLabel->gameObject(), !earned);
    countLabel->text = std::to_string(clock.secondsLeft());
  }
  if (ring) Show(ring->gameObject(), !earned);
  if (badge) Show(badge->gameObject(), earned);
  if (countCaption) countCaption->text = earned ? AdText("AD_SKIP_EARNED") : WithNumber(AdText("AD_SKIP_COUNT"), clock.secondsLeft());
  if (closeCaption) closeCaption->text = AdText(earned ? "AD_SKIP_COLLECT" : "AD_CLOSE");
  if (closeButton && closeButton->targetGraphic && earned) closeButton->targetGraphic->color = Color{0.31f, 0.75f, 0.35f, 1};
}

void HouseAdCard::Close() {
  if (done_) return;
  // Set before the callback, so that neither a second click nor the OnDestroy that follows Destroy
  // reports the card again.
  done_ = true;
  if (closed) closed(clock.rewardEarned());
  Destroy(gameObject());
}

void HouseAdCard::OnDestroy() {
  // Gone with its screen: the provider hears of it all the same.
  if (done_) return;
  done_ = true;
  // Losing the screen early passes on the reward state reached so far.
  if (closed) closed(clock.rewardEarned());
}

GameObject* BuildHouseAdCard(Scene& s, HouseCard card) {
  const MenuLook& m = MenuLookFor(s.engine().assets());
  const PanelStyle& st = m.style;
  const bool rewarded = card.kind == HouseCardKind::Rewarded;

  GameObject* root = s.CreateObject("Ad card");
  root->AddComponent<RectTransform>()->SetStretch();
  Canvas* canvas = root->AddComponent<Canvas>();
  canvas->sortingOrder = kCardSortingOrder;
  canvas->modal = true;
  GameObject* backdrop = s.CreateObject("Ad backdrop", root);
  backdrop->AddComponent<RectTransform>()->SetStretch();
  backdrop->AddComponent<Image>(0, Color{0.03f, 0.03f, 0.06f, 0.97f});

  GameObject* frame = ui::Widget(s, "Ad frame", root, {0.5f, 0.5f}, {0, 0}, {840, 480});
  Color face = m.card;
  // Makes the panel opaque whatever alpha the menu's card colour has.
  face.a = 1;
  ui::Backdrop(frame, st.panelSprite, face);

  // Who speaks: a small tag in the corner.
  GameObject* tag = ui::Widget(s, "Ad tag", frame, {0, 1}, {76, -34}, {108, 32});
  Image* pill = ui::Backdrop(tag, st.buttonSprite, Color{0.26f, 0.28f, 0.36f, 1});
  pill->raycastTarget = false;
  Text(s, "Ad tag text", tag, {0.5f, 0.5f}, {0, 0}, {100, 28}, AdText("AD_TAG"), 17, st.dim, TextAlign::Center);

  // The picture on the left, on a soft light.
  const Vec2 picture{170, 14};
  Picture(s, "Ad light", frame, picture, 300, m.glow, Color{st.accent.r, st.accent.g, st.accent.b, 0.35f});

  // The words on the right.
  const float column = 560, width = 500;
  // The remainder keeps the index inside the array and makes the messages repeat: with four of
  // them, message 5 shows entry 1. A rewarded card uses its own texts instead.
  const Message& msg = kMessages[static_cast<std::size_t>(card.message) % HouseAds::kMessages];
  Text(s, "Ad title", frame, {0, 1}, {column, -100}, {width, 56}, AdText(rewarded ? "AD_SKIP_TITLE" : msg.title), 36,
       st.accent, TextAlign::Left)
      ->bold = true;
  Label* body = Text(s, "Ad text", frame, {0, 1}, {column, -218}, {width, 150},
                     AdText(rewarded ? "AD_SKIP_TEXT" : msg.text), 23, st.text, TextAlign::TopLeft);
  body->minFontSize = 14;

  HouseAdCard* c = root->AddComponent<HouseAdCard>();
  c->clock = HouseCardClock(card.kind);
  // Only the callback is moved out, so card.message can still be read below.
  c->closed = std::move(card.closed);
  if (rewarded) {
    c->ring = Picture(s, "Ad ring", frame, picture, 170, m.unsolved);
    // The "5" is a placeholder that the Refresh at the end of this function overwrites.
    c->countLabel = Text(s, "Ad count", frame, {0, 0.5f}, picture, {120, 90}, "5", 64, st.text, TextAlign::Center);
    c->countLabel->bold = true;
    c->badge = Picture(s, "Ad reward", frame, picture, 170, m.solved);
    c->countCaption = Text(s, "Ad count caption", frame, {0, 1}, {column, -334}, {width, 44}, "", 26, st.accent,
                           TextAlign::Left);
  } else {
    static const SpriteId* const kPictures[HouseAds::kMessages] = {&m.plus, &m.unsolved, &m.star, &m.solved};
    Picture(s, "Ad picture", frame, picture, 170, *kPictures[static_cast<std::size_t>(card.message) % HouseAds::kMessages]);
    // The undo card's ring holds its number of moves.
    if (card.message % HouseAds::kMessages == 1)
      Text(s, "Ad moves", frame, {0, 0.5f}, picture, {120, 80}, "50", 56, st.text, TextAlign::Center)->bold = true;
    // Only interstitial cards get a hint; on a rewarded card closeHint stays unset, which is why
    // Refresh tests it.
    c->closeHint = Text(s, "Ad close hint", frame, {1, 0}, {-210, 54}, {360, 36}, "", 19, st.dim, TextAlign::Right);
  }
  c->closeButton = ui::StyledButton(s, st, "Ad close", frame, {1, 0}, {-136, 54}, {210, 58}, AdText("AD_CLOSE"), 24);
  // Relies on StyledButton making the label the button's first child.
  c->closeCaption = c->closeButton->gameObject()->GetChild(0)->GetComponent<Label>();
  HouseAdCard* self = c;
  // The raw pointer is enough because the button sits beneath the object that owns the component,
  // so both go together.
  c->closeButton->onClick.AddListener([self] { self->Close(); });
  c->StartCounting(s.engine().frameTimeMicros());
  // Sets the captions and visibility at once, so the card does not appear with empty labels before
  // its first Update.
  c->Refresh();
  return root;
}

bool HouseAdCards::Present(HouseCard card) {
  // Without a scene no card is built and the closed callback is not called; the false result is
  // the caller's only notice.
  if (!engine_.hasScene()) return false;
  BuildHouseAdCard(engine_.scene(), std::move(card));
  return true;
}

}  // namespace gb
