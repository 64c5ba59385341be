#pragma once
// Services the game reaches by their type, installed by whoever starts the
// engine (the desktop game, a test) and owned by the engine, so that they
// outlast every screen. The engine knows nothing of what they are.

#include <map>
#include <memory>
#include <typeindex>

namespace gb {

class ServiceLocator {
 public:
  // Installs `service` as the one T (replacing any earlier one).
  template <class T>
  T& Provide(std::shared_ptr<T> service) {
    T& ref = *service;
    services_[std::type_index(typeid(T))] = std::move(service);
    return ref;
  }
  // The installed T, or null.
  template <class T>
  T* Find() const {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
  }
  template <class T>
  void Remove() {
    services_.erase(std::type_index(typeid(T)));
  }
  void Clear() { services_.clear(); }

 private:
  std::map<std::type_index, std::shared_ptr<void>> services_;
};

}  // namespace gb
