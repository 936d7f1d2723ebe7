/*
 * Reads the heap bytes in use: the sanitizer's count, or glibc's arena bytes plus mmapped blocks,
 * which uordblks leaves out.
 */
#include "support/allocated_bytes.h"

#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's own count.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace lh {

size_t AllocatedBytes() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}

}  // namespace lh
