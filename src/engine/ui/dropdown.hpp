#pragma once
// A button that opens a list of options; picking one closes the list,
// shows the option on `captionText` and fires `onValueChanged`.
//
// The open list is a widget tree of its own: a root object with a canvas
// drawn above every other canvas, a see-through blocker over the whole
// screen (a press outside the list closes it) and one button per visible
// row. It goes away when the list closes.

#include <string>
#include <vector>

#include "engine/ui/graphic.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_event.hpp"

namespace gb {

class Dropdown : public ComponentBase<Dropdown, Selectable> {
 public:
  std::vector<std::string> options;
  Label* captionText = nullptr;
  // Height of one row of the open list, and rows shown before it scrolls.
  float itemHeight = 44;
  int maxVisibleItems = 6;
  UiEvent<int> onValueChanged;

  // Looks of the open list (a sprite of 0 draws plain rectangles).
  SpriteId listSprite = 0;
  SpriteId itemSprite = 0;
  Color listColor{0.13f, 0.15f, 0.19f, 1};
  Color itemColor{0.13f, 0.15f, 0.19f, 1};
  Color itemHighlightColor{0.25f, 0.42f, 0.68f, 1};
  Color itemSelectedColor{0.19f, 0.25f, 0.35f, 1};
  Color itemTextColor{0.94f, 0.95f, 0.97f, 1};
  float itemFontSize = 0;  // 0 = the caption's size

  int value() const { return value_; }
  // Picks an option (clamped to the list); notifies when it changed.
  void SetValue(int v, bool notify = true);
  bool expanded() const { return expanded_; }
  void Show();
  void Hide();
  // The row the keyboard or pointer is on while the list is open.
  int highlighted = -1;
  // First row shown when the list has more rows than fit.
  int scrollOffset = 0;
  // Moves the keyboard highlight (keeping it in view) or scrolls the list.
  void MoveHighlight(int delta);
  void ScrollList(int rows);
  // Picks the highlighted row and closes the list.
  void PickHighlighted();
  // The pointer rests on a row of the open list: it becomes the highlight.
  void HighlightRow(const GameObject* row);
  // The open list's root object (null while closed).
  GameObject* listObject() const { return list_; }
  // The list's own panel (the rest of the list's canvas is the blocker).
  GameObject* listPanel() const { return panel_; }

  void Start() override { RefreshCaption(); }
  void OnDisable() override { Hide(); }
  void OnDestroy() override { Hide(); }
  void RefreshCaption();
  void RemapReferences(const ReferenceMap& m) override {
    Selectable::RemapReferences(m);
    m.Fix(captionText);
    // A copy starts closed; the list belongs to the original.
    list_ = panel_ = nullptr;
    rows_.clear();
    expanded_ = false;
  }

 private:
  void BuildList();
  void RefreshList();
  int visibleRows() const;

  int value_ = 0;
  bool expanded_ = false;
  GameObject* list_ = nullptr;
  GameObject* panel_ = nullptr;
  std::vector<GameObject*> rows_;
};

}  // namespace gb
