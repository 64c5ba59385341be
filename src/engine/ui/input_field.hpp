#pragma once
// A one-line text field that edits UTF-8 text: a caret, a selection, typing,
// backspace, delete, and copy, cut and paste through the input's clipboard.
// Positions are counted in code points, so accented letters count as one.

#include <string>

#include "engine/ui/graphic.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_event.hpp"

namespace gb {

class InputField : public ComponentBase<InputField, Selectable> {
 public:
  enum class ContentType { Standard, IntegerNumber };

  Label* textComponent = nullptr;  // shows the text
  Label* placeholder = nullptr;    // shown while the text is empty
  ContentType contentType = ContentType::Standard;
  int characterLimit = 0;  // 0 = no limit
  Color selectionColor{0.35f, 0.6f, 1.0f, 0.45f};
  Color caretColor{1, 1, 1, 1};
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  // Sets the text (invalid UTF-8 bytes are dropped), caret at the end.
  void SetText(const std::string& t, bool notify = true);

  int caret() const { return caret_; }
  int selectionAnchor() const { return anchor_; }
  bool hasSelection() const { return caret_ != anchor_; }
  std::string selectedText() const;
  int length() const;  // code points

  // Editing, as the keyboard does it.
  void Insert(const std::string& utf8);
  void Backspace();
  void DeleteForward();
  void MoveCaret(int delta, bool extendSelection);
  void MoveHome(bool extendSelection);
  void MoveEnd(bool extendSelection);
  void SelectAll();
  void SetCaret(int position, bool extendSelection);
  std::string Cut();

  // Focus: the widget system calls these; ending the edit fires onEndEdit.
  void BeginEdit();
  void EndEdit();
  bool editing() const { return editing_; }

  // Where the text starts inside its label's rectangle (any unit): by the
  // label's alignment while the text fits, else shifted left just enough to
  // keep the caret in view. The renderer and the pointer agree through this.
  static float TextOffset(float boxWidth, float textWidth, float caretX, TextAlign align);

  void Start() override { Refresh(); }
  void OnDisable() override { EndEdit(); focused = false; }
  void Refresh();
  void RemapReferences(const ReferenceMap& m) override {
    Selectable::RemapReferences(m);
    m.Fix(textComponent);
    m.Fix(placeholder);
  }

 private:
  void ReplaceSelection(const std::string& utf8);
  std::string text_;
  int caret_ = 0;
  int anchor_ = 0;
  bool editing_ = false;

 public:
  bool operator==(const InputField&) const = default;
};

// UTF-8 helpers shared by the text widgets.
namespace utf8 {
// Drops invalid sequences; returns valid UTF-8.
std::string Sanitize(const std::string& s);
bool IsValid(const std::string& s);
int Length(const std::string& s);
// Byte offset of code point `index` (clamped to the end).
std::size_t ByteOffset(const std::string& s, int index);
}  // namespace utf8

}  // namespace gb
