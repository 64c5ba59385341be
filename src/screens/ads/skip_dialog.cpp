/*
 * Builds the skip dialog's widgets once and afterwards switches between its states by activating
 * and deactivating them. No state variable is kept: Show sets which texts and buttons are active,
 * and shown() reads the state back from the texts. Opening and closing the panel itself is
 * separate from both.
 */
#include "screens/ads/skip_dialog.hpp"

#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "i18n/language.hpp"
#include "i18n/translation.hpp"
#include "screens/common/ui_kit.hpp"

namespace gb {

namespace {

void Show(GameObject* o, bool on) {
  // A missing object is passed over, and SetActive is called only on a real change, so showing the
  // same state twice does nothing the second time.
  if (o && o->activeSelf() != on) o->SetActive(on);
}
void Show(const Button* b, bool on) {
  if (b) Show(b->gameObject(), on);
}
void Show(const Label* l, bool on) {
  if (l) Show(l->gameObject(), on);
}
bool Shown(const Label* l) { return l && l->gameObject()->activeSelf(); }

}  // namespace

// Inside this member the plain name Show would find only the member itself; the using-declaration
// lets the calls reach the helpers above. Loading, for example, leaves its text and cancelLoading
// on and turns the other five parts off.
void SkipDialog::Show(State state) const {
  using gb::Show;
  Show(skipConfirmationText, state == State::Question);
  Show(skipLoadingText, state == State::Loading);
  Show(skipErrorText, state == State::Error);
  Show(confirm, state == State::Question);
  Show(cancel, state == State::Question);
  Show(cancelLoading, state == State::Loading);
  Show(closeError, state == State::Error);
}

// Reads each text's own active flag. Question is the fallback, so it is also the answer when the
// texts are null.
SkipDialog::State SkipDialog::shown() const {
  if (Shown(skipLoadingText)) return State::Loading;
  if (Shown(skipErrorText)) return State::Error;
  return State::Question;
}

SkipDialog BuildSkipDialog(Scene& s, GameObject* parent, const PanelStyle& st) {
  SkipDialog d;
  // Opaque: the board or the lists behind would make the question hard to read.
  PanelStyle opaque = st;
  opaque.panel.a = 1;
  d.panel = ui::StyledPanel(s, opaque, "Skip dialog", parent, {540, 270}, true);
  const TextTable* texts = &Language::Game();

  Label* title = ui::Widget(s, "Skip title", d.panel, {0.5f, 1}, {0, -40}, {480, 44})->AddComponent<Label>("", 30);
  title->color = st.accent;
  title->bold = true;
  title->bestFit = true;
  Translate(title, "MENU_SKIPMAP", texts);

  // The three texts share one place; one shows at a time.
  auto text = [&](const std::string& name, const std::string& id, Color color) {
    Label* l = ui::Widget(s, name, d.panel, {0.5f, 0.5f}, {0, 12}, {480, 96})->AddComponent<Label>("", 24);
    l->color = color;
    l->bestFit = true;
    l->minFontSize = 14;
    Translate(l, id, texts);
    return l;
  };
  d.skipConfirmationText = text("Skip question", "MENU_SKIPCONFIRM", st.text);
  d.skipLoadingText = text("Skip loading", "MENU_SKIPMAPLOADING", st.dim);
  d.skipErrorText = text("Skip error", "MENU_SKIPMAPERROR", st.defeat);

  auto button = [&](const std::string& name, float x, const std::string& id, bool go) {
    Button* b = ui::StyledButton(s, st, name, d.panel, {0.5f, 0}, {x, 48}, {210, 56}, "", 22);
    // The button that starts the video stands out.
    if (go && b->targetGraphic) b->targetGraphic->color = st.victory;
    if (GameObject* caption = b->gameObject()->GetChild(0)) Translate(caption->GetComponent<Label>(), id, texts);
    return b;
  };
  // The question's two buttons sit 232 apart and are 210 wide, which leaves 22 between them. The
  // other two share the middle, as their states never show together.
  d.confirm = button("Skip confirm", -116, "MENU_SKIPMAP", true);
  d.cancel = button("Skip cancel", 116, "EDITOR_CANCEL", false);
  d.cancelLoading = button("Skip cancel loading", 0, "EDITOR_CANCEL", false);
  d.closeError = button("Skip close", 0, "EDITOR_SETTINGSCLOSE", false);
  // Settles the parts on one state before the panel is hidden, so the dialog already holds the
  // question when it is first opened.
  d.Show(SkipDialog::State::Question);
  d.panel->SetActive(false);
  return d;
}

}  // namespace gb
