// Advice to the host about large, fresh memory.
#pragma once

#include <cstddef>

namespace orv {

// Asks for transparent huge pages over the 2 MiB-aligned part of a large
// block that has not been touched yet: the lists of a big area file then
// fault in a few large pages instead of tens of thousands of small ones.
// Only advice; nothing changes where the host does not follow it.
void AdviseHugePages(void* block, std::size_t bytes);

}  // namespace orv
