#pragma once
// A list of listeners, like a button's click event.

#include <functional>
#include <utility>
#include <vector>

namespace gb {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;
  void AddListener(Listener l) { listeners_.push_back(std::move(l)); }
  void RemoveAllListeners() { listeners_.clear(); }
  std::size_t listenerCount() const { return listeners_.size(); }
  void Invoke(Args... args) const {
    // A listener may add or remove listeners (or destroy the screen's objects);
    // call a copy.
    auto copy = listeners_;
    for (auto& l : copy)
      if (l) l(args...);
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace gb
