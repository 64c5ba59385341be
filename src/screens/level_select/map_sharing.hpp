#pragma once
// Sharing maps from the level select: "Copy code" on a custom map's preview
// puts the map's share code on the clipboard; "Paste code" on the custom
// list opens a dialog with a text field (the clipboard's code already in it
// when it holds one) that imports the code as a new custom map. A code that
// does not read is refused in the dialog and nothing is written.

#include <string>

#include "engine/component.hpp"

namespace gb {

class Button;
class GameObject;
class InputField;
class Label;
class MainMenu;
class Scene;
struct LevelSelectWidgets;
struct MenuLook;

class MapSharing : public ComponentBase<MapSharing> {
 public:
  MainMenu* menu = nullptr;
  GameObject* dialog = nullptr;
  InputField* codeField = nullptr;
  Label* message = nullptr;
  GameObject* copiedNote = nullptr;  // over the preview's buttons, for a few seconds
  Label* copiedText = nullptr;

  // The previewed custom map's code onto the clipboard; false when no
  // custom map is previewed or its file does not read.
  bool CopyCode();
  void OpenPaste();
  // The code in the field as a new custom map; the menu then opens on it.
  // False, with the reason shown in the dialog, when it is refused.
  bool Import();

  void Update() override;

 private:
  float noteSeconds_ = 0;
};

// The buttons (into the custom list's group and the custom preview's
// field) and the dialog (into the menu's dialog canvas).
MapSharing* BuildMapSharing(Scene& s, const MenuLook& m, GameObject* customGroup, GameObject* playCustomField,
                            GameObject* dialogs, MainMenu& menu);

}  // namespace gb
