#pragma once
// A vector that its copies share until one of them is given new contents:
// for tables filled when a screen is set up and only read afterwards, in
// components that are copied with every saved screen. Reading goes through
// the const interface (or the conversion to a const std::vector); writing
// replaces the contents as a whole.

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace gb {

template <class T>
class SharedVector {
 public:
  SharedVector() = default;
  SharedVector(std::vector<T> v) { Set(std::move(v)); }  // NOLINT: converts like the vector it stands for
  SharedVector(std::initializer_list<T> l) { Set(std::vector<T>(l)); }
  SharedVector& operator=(std::vector<T> v) {
    Set(std::move(v));
    return *this;
  }

  const std::vector<T>& get() const { return data_ ? *data_ : Empty(); }
  operator const std::vector<T>&() const { return get(); }  // NOLINT: reads as the vector
  std::size_t size() const { return get().size(); }
  bool empty() const { return get().empty(); }
  const T& operator[](std::size_t i) const { return get()[i]; }
  typename std::vector<T>::const_iterator begin() const { return get().begin(); }
  typename std::vector<T>::const_iterator end() const { return get().end(); }

  // Equal contents; the same shared table is equal at once.
  bool operator==(const SharedVector& o) const { return data_ == o.data_ || get() == o.get(); }

 private:
  void Set(std::vector<T> v) {
    if (v.empty())
      data_.reset();
    else
      data_ = std::make_shared<const std::vector<T>>(std::move(v));
  }
  static const std::vector<T>& Empty() {
    static const std::vector<T> none;
    return none;
  }
  std::shared_ptr<const std::vector<T>> data_;
};

}  // namespace gb
