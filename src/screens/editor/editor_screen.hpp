#pragma once
// Screen 1, the map editor: the board in five tile layers with the grid and
// the marker, the palettes' column left of it (with the map settings and
// the turret settings in its place when they are open), the column of map
// actions right of it, and the save result and the unsaved-changes question
// over everything.
//
// How the editor was opened comes from the shared state (Data::editor): a
// campaign map in development mode, a map file, or else the custom map the
// menu handed over.

#include "data/screen_numbers.hpp"

namespace gb {

class Scene;
enum class PictureSet;

void BuildMapEditorScreen(Scene& scene);
// With a chosen set of pictures (tests of the real art run headless).
void BuildMapEditorScreen(Scene& scene, PictureSet pictures);

}  // namespace gb
