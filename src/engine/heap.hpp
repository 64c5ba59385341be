#pragma once
// The process heap, where the C library's allocator allows a say in it.

namespace gb {

// Hands the heap memory freed so far back to the system now. An allocator
// that keeps freed memory may otherwise return a large amount in one go, at
// whichever later free happens to trigger it (after a search lets go of
// its stored boards, tens of milliseconds in one frame). Freeing in parts
// and calling this after each part spreads that work. Does nothing where
// the allocator offers no such call.
void ReturnFreedHeap();

}  // namespace gb
