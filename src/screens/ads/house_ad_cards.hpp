#pragma once
// The house ads' full-screen cards, drawn with the game's widgets on a
// modal canvas over whatever screen is open: while one shows, nothing
// behind it takes the pointer or a key. The provider (ads/house_ads.hpp)
// decides what a card is and when it may close; the card counts its real
// time and shows it.

#include <cstdint>
#include <functional>

#include "ads/house_ads.hpp"
#include "engine/component.hpp"

namespace gb {

class Button;
class Engine;
class GameObject;
class Image;
class Label;
class Scene;

class HouseAdCard : public ComponentBase<HouseAdCard> {
 public:
  HouseCardClock clock{HouseCardKind::Interstitial};
  std::function<void(bool rewardEarned)> closed;
  Button* closeButton = nullptr;
  Label* closeCaption = nullptr;  // the button's caption
  Label* closeHint = nullptr;     // in its place until it may be pressed
  Label* countLabel = nullptr;    // the seconds left, in the ring
  Label* countCaption = nullptr;  // "Reward in 5 s", then "Reward earned!"
  Image* ring = nullptr;
  Image* badge = nullptr;         // shown once the reward is earned

  void Update() override;
  void OnDestroy() override;
  // The close button: tells the provider and takes the card away.
  void Close();
  // Shows the clock as it stands.
  void Refresh();
  // Real time from here on counts (the frame the card appears).
  void StartCounting(int64_t nowMicros) { last_ = nowMicros; }

 private:
  int64_t last_ = -1;
  bool done_ = false;
};

// The card over `scene`; its root object (a modal canvas).
GameObject* BuildHouseAdCard(Scene& scene, HouseCard card);

// The presenter the desktop's house ads draw with: cards go onto the
// engine's current screen.
class HouseAdCards final : public HouseCardPresenter {
 public:
  explicit HouseAdCards(Engine& engine) : engine_(engine) {}
  bool Present(HouseCard card) override;

 private:
  Engine& engine_;
};

}  // namespace gb
