#include "screens/common/button_locker.hpp"

#include <string>

#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/log.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/selectable.hpp"
#include "screens/common/lock_stars.hpp"

namespace gb {

void ButtonLocker::Apply() {
  if (!enabled()) return;
  // Its work is done once: the locker steps aside (it cannot leave its
  // button, so it switches itself off).
  SetEnabled(false);
  GameObject* self = gameObject();
  const LockStars* stars = FindObjectOfType<LockStars>(true);
  if (!stars) {
    log().Warning("A locked button found no stars to open it with; it stays as it is.");
    return;
  }
  locked_ = !stars->Unlocks(isTutorial, necessaryStars);
  if (GameObject* lock = self->GetChild(1)) {
    lock->SetActive(locked_);
    // Under the lock, the stars it needs (a lock for good needs none).
    if (GameObject* need = lock->GetChild(1)) {
      need->SetActive(necessaryStars >= 0);
      if (Label* figure = need->GetComponentInChildren<Label>(true)) figure->text = std::to_string(necessaryStars);
    }
  }
  for (std::size_t covered : {2u, 3u})
    if (GameObject* c = self->GetChild(covered); c && locked_) c->SetActive(false);
  if (auto* button = self->GetComponent<Selectable>()) button->interactable = !locked_;
}

}  // namespace gb
