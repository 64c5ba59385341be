#pragma once
// Screen 0: the main menu with its options, statistics, credits and patch
// notes, and the level select (campaign pages, custom list, map preview).

#include "data/screen_numbers.hpp"

namespace gb {

class Scene;

void BuildMainMenuScreen(Scene& scene);

}  // namespace gb
