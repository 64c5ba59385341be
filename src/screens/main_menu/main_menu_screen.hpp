#pragma once
// Screen 0: the main menu with its options, statistics, credits and patch
// notes, and the level select (campaign pages, custom list, map preview).

namespace gb {

class Scene;

constexpr int kMainMenuScreen = 0;

void BuildMainMenuScreen(Scene& scene);

}  // namespace gb
