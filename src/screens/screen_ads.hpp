#pragma once
// The ads' parts put onto the screens that show them, once each screen is
// built: the interstitial step of the level player and the editor (their
// way back to the menu), and the skip dialog of the menu's map preview and
// of the level's panel, bound to their skip buttons.

namespace gb {

class Scene;

void AddMenuAds(Scene& scene);
void AddLevelAds(Scene& scene);
void AddEditorAds(Scene& scene);

}  // namespace gb
