/*
 * Generates a random secret stored with every byte raised by one, and counts where its plain form
 * lies in this process's readable mappings, as listed by /proc/self/maps and read through
 * /proc/self/mem. The maps text and the read window live outside the heap. Each window is scanned
 * for one-byte-per-character copies and two-byte-per-character copies.
 */
#include "tests/support/ProcessMemory.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <QRandomGenerator>
#include <cstdlib>
#include <cstring>

namespace {

// The search allocates nothing from the heap: a freed buffer that still holds a secret would
// otherwise be handed out again, and overwritten, by the search itself.
constexpr size_t kMapsSize = 1 << 20;
constexpr size_t kWindow = 16 << 20;
char mapsText[kMapsSize];

size_t readMaps() {
    const int fd = ::open("/proc/self/maps", O_RDONLY);
    if (fd < 0) return 0;
    size_t size = 0;
    ssize_t n = 0;
    // Stops one byte short of the buffer so the terminating NUL at size always fits; a larger maps
    // file is cut.
    while (size < kMapsSize - 1 && (n = ::read(fd, mapsText + size, kMapsSize - 1 - size)) > 0)
        size += size_t(n);
    ::close(fd);
    mapsText[size] = '\0';
    return size;
}

}  // namespace

ShiftedSecret::ShiftedSecret() {
    static const char alphabet[] = "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    // Fourteen characters are stored, each as its code plus one, so m_shifted never equals the
    // plain secret.
    for (int i = 0; i < 14; ++i) {
        const char c = alphabet[QRandomGenerator::global()->bounded(int(sizeof alphabet) - 1)];
        m_shifted.append(char(c + 1));
    }
}

int ShiftedSecret::occurrencesInMemory() const {
    static unsigned char* window = static_cast<unsigned char*>(
        mmap(nullptr, kWindow, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    const int fd = ::open("/proc/self/mem", O_RDONLY);
    if (fd < 0 || window == MAP_FAILED) return -1;
    const char* shifted = m_shifted.constData();
    const size_t n = size_t(m_shifted.size());
    const auto matchesUtf8 = [&](const unsigned char* p) {
        for (size_t j = 0; j < n; ++j)
            if (char(p[j] + 1) != shifted[j]) return false;
        return true;
    };
    const auto matchesUtf16 = [&](const unsigned char* p) {
        for (size_t j = 0; j < n; ++j)
            if (char(p[2 * j] + 1) != shifted[j] || p[2 * j + 1] != 0) return false;
        return true;
    };
    // The window's own mapping is skipped below, since it holds the copies this search makes.
    const quint64 windowStart = quint64(reinterpret_cast<quintptr>(window));
    int found = 0;
    readMaps();
    for (char* line = mapsText; *line;) {
        char* end = std::strchr(line, '\n');
        if (end) *end = '\0';
        char* rest = nullptr;
        // A maps line starts "from-to perms"; the +1 skips the dash, and after the second parse
        // rest[1] is the first permission letter.
        const quint64 from = std::strtoull(line, &rest, 16);
        const quint64 to = std::strtoull(rest + 1, &rest, 16);
        const bool readable = rest[1] == 'r';
        // Special kernel pages and mappings over 4 GiB are not read.
        const bool skipped = std::strstr(line, "[vvar]") || std::strstr(line, "[vsyscall]") ||
                             to - from > (quint64(1) << 32) || from == windowStart;
        line = end ? end + 1 : line + std::strlen(line);
        if (!readable || skipped) continue;
        // Windows overlap by a whole UTF-16 secret, so none is cut in two.
        for (quint64 at = from; at < to; at += kWindow - 2 * n) {
            // With n = 14 the step is 16 MiB less 28 bytes, so the last 28 bytes of one read begin
            // the next.
            const size_t want = size_t(std::min<quint64>(kWindow, to - at));
            const ssize_t got = pread(fd, window, want, off_t(at));
            if (got <= 0) break;
            // Each candidate needs 2n bytes from i, so the UTF-16 check never reads past what
            // pread returned.
            for (ssize_t i = 0; i + ssize_t(2 * n) <= got; ++i) {
                if (char(window[i] + 1) != shifted[0]) continue;
                if (matchesUtf8(window + i)) ++found;
                if (matchesUtf16(window + i)) ++found;
            }
            if (at + want >= to) break;
        }
    }
    // Clears the copies of memory this search made.
    std::memset(window, 0, kWindow);
    ::close(fd);
    return found;
}
