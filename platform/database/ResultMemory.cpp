#include "platform/database/ResultMemory.h"

#include <malloc.h>

namespace db {

void keepResultMemory() {
    // Fixing the trim threshold stops glibc from adjusting the mapping threshold by itself.
    // Blocks mapped apart (by default those above 128 KB, at most those above 32 MB: a
    // report's text, a large result's row list) are unmapped when freed and faulted in afresh
    // at their next use, so none is mapped; the heap's top is trimmed past 64 MB, keeping
    // 256 MB. The pad is also what the heap grows by beyond each request: address space, not
    // memory, until it is written.
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TOP_PAD, 256 * 1024 * 1024);
}

void releaseResultMemory() { malloc_trim(0); }

}  // namespace db
