#pragma once
// A value that its copies share until one of them changes it: for state
// that a component copied with every saved screen changes only now and then
// (a save then holds one pointer instead of its own copy).

#include <memory>

namespace gb {

template <class T>
class CopyOnWrite {
 public:
  const T& operator*() const { return *data_; }
  const T* operator->() const { return data_.get(); }
  // The value to change: this copy's own from here on.
  T& Edit() {
    if (data_.use_count() > 1) data_ = std::make_shared<T>(*data_);
    return *data_;
  }
  // Equal values; the same shared one is equal at once.
  bool operator==(const CopyOnWrite& o) const { return data_ == o.data_ || *data_ == *o.data_; }

 private:
  std::shared_ptr<T> data_ = std::make_shared<T>();
};

}  // namespace gb
