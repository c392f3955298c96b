// madvise for huge pages where the host has it; nothing elsewhere.
#include "platform/memory_advice.h"

#include <sys/mman.h>

#include <cstdint>

namespace orv {

void AdviseHugePages(void* block, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
  constexpr uintptr_t kHuge = uintptr_t{2} << 20;
  // Start rounds up and end down: 3 MiB from address 1 MiB gives 2 to 4 MiB.
  const uintptr_t start = (reinterpret_cast<uintptr_t>(block) + kHuge - 1) & ~(kHuge - 1);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(block) + bytes) & ~(kHuge - 1);
  if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
#else
  (void)block;
  (void)bytes;
#endif
}

}  // namespace orv
