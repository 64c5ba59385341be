/*
 * Reset assigns over the one shared object, so references to it stay valid.
 */
#include "data/data.hpp"

namespace gb {

Data& Data::Instance() {
  static Data instance;
  return instance;
}

void Data::Reset() { Instance() = Data(); }

}  // namespace gb
