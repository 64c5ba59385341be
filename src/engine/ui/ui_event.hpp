#pragma once
// A list of listeners, like a button's click event. Copies share the list
// until one of them changes it, and two events are equal when they hold the
// very same list (listeners themselves cannot be compared).

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace gb {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;
  void AddListener(Listener l) {
    auto list = listeners_ ? std::make_shared<std::vector<Listener>>(*listeners_)
                           : std::make_shared<std::vector<Listener>>();
    list->push_back(std::move(l));
    listeners_ = std::move(list);
  }
  void RemoveAllListeners() { listeners_.reset(); }
  std::size_t listenerCount() const { return listeners_ ? listeners_->size() : 0; }
  void Invoke(Args... args) const {
    // A listener may add or remove listeners (or destroy the screen's
    // objects): the list called is held until the call ends, unchanged.
    const std::shared_ptr<const std::vector<Listener>> list = listeners_;
    if (!list) return;
    for (const auto& l : *list)
      if (l) l(args...);
  }
  bool operator==(const UiEvent&) const = default;

 private:
  std::shared_ptr<const std::vector<Listener>> listeners_;
};

}  // namespace gb
