/*
 * Asks glibc's malloc_trim to keep no extra room atop the heap.
 */
#include "engine/heap.hpp"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace gb {

void ReturnFreedHeap() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace gb
