#include "platform/database/ResultMemory.h"

#include <malloc.h>

namespace db {

void keepResultMemory() {
    // Fixing the trim threshold stops glibc from adjusting the mapping threshold by itself,
    // so both are set: otherwise every block above 128 KB (SQLite's sorter, its page cache)
    // would be mapped and unmapped on each use.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
}

}  // namespace db
