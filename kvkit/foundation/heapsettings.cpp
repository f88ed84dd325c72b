#include "foundation/heapsettings.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace kv {

void settleLargeBlockThreshold()
{
#if defined(__GLIBC__)
    // Below 4 MiB the answers' buffers are reused from the heap as before (a lower threshold made each
    // decode of a week's shifts map and fault in its buffers, a third slower).
    constexpr int largeBlock = 4 * 1024 * 1024;
    (void)::mallopt(M_MMAP_THRESHOLD, largeBlock);
#endif
}

} // namespace kv
