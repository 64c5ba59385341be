#pragma once
// The skip dialog: the question, "Loading video ad..." and the error text in
// one place, one of them at a time, with the buttons each state offers. It
// can always be closed: the question by its "Cancel", the loading state by
// its own "Cancel", the error by "Close" (and by whatever closes the
// screen's dialogs, Escape included).

#include <string>

namespace gb {

class Button;
class GameObject;
class Label;
class Scene;
struct PanelStyle;

struct SkipDialog {
  enum class State { Question, Loading, Error };

  GameObject* panel = nullptr;
  Label *skipConfirmationText = nullptr, *skipLoadingText = nullptr, *skipErrorText = nullptr;
  Button* confirm = nullptr;        // the question's "Skip map"
  Button* cancel = nullptr;         // the question's "Cancel"
  Button* cancelLoading = nullptr;  // "Cancel" while the video loads
  Button* closeError = nullptr;     // "Close" under the error

  void Show(State state) const;
  // Which state it shows (by its texts), for checks.
  State shown() const;
};

// The dialog, inactive, centred on `parent`, its texts in the current
// language and kept translated.
SkipDialog BuildSkipDialog(Scene& scene, GameObject* parent, const PanelStyle& style);

}  // namespace gb
