#include "tests/support/ProcessMemory.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QRandomGenerator>
#include <vector>

namespace {

struct Region {
    quint64 from = 0;
    quint64 to = 0;
};

// The readable mappings of this process, without the kernel's own pages and the sanitizer's
// reserved shadow ranges (terabytes of nothing).
std::vector<Region> readableRegions() {
    std::vector<Region> regions;
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return regions;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 2 || !fields.at(1).startsWith('r')) continue;
        if (line.contains("[vvar]") || line.contains("[vsyscall]")) continue;
        const QList<QByteArray> range = fields.at(0).split('-');
        Region region{range.value(0).toULongLong(nullptr, 16),
                      range.value(1).toULongLong(nullptr, 16)};
        if (region.to - region.from > (quint64(1) << 32)) continue;
        regions.push_back(region);
    }
    return regions;
}

}  // namespace

ShiftedSecret::ShiftedSecret() {
    static const char alphabet[] = "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    for (int i = 0; i < 14; ++i) {
        const char c = alphabet[QRandomGenerator::global()->bounded(int(sizeof alphabet) - 1)];
        m_shifted.append(char(c + 1));
    }
}

int ShiftedSecret::occurrencesInMemory() const {
    const int fd = ::open("/proc/self/mem", O_RDONLY);
    if (fd < 0) return -1;
    const qsizetype n = m_shifted.size();
    const auto matchesUtf8 = [&](const unsigned char* p) {
        for (qsizetype j = 0; j < n; ++j)
            if (char(p[j] + 1) != m_shifted.at(j)) return false;
        return true;
    };
    const auto matchesUtf16 = [&](const unsigned char* p) {
        for (qsizetype j = 0; j < n; ++j)
            if (char(p[2 * j] + 1) != m_shifted.at(j) || p[2 * j + 1] != 0) return false;
        return true;
    };
    int found = 0;
    std::vector<unsigned char> buffer;
    for (const Region& region : readableRegions()) {
        buffer.resize(region.to - region.from);
        const ssize_t read = pread(fd, buffer.data(), buffer.size(), off_t(region.from));
        if (read <= 0) continue;
        const unsigned char* bytes = buffer.data();
        for (ssize_t i = 0; i + 2 * n <= read; ++i) {
            if (char(bytes[i] + 1) != m_shifted.at(0)) continue;
            if (matchesUtf8(bytes + i)) ++found;
            if (matchesUtf16(bytes + i)) ++found;
        }
    }
    std::fill(buffer.begin(), buffer.end(), 0);
    ::close(fd);
    return found;
}
