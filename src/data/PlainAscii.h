#pragma once

#include <QtGlobal>
#include <cstring>

// True when every byte is printable ASCII (0x20 to 0x7E); eight bytes at a time.
inline bool isPlainAscii(const uchar* p, qsizetype n)
{
    constexpr quint64 ones = 0x0101010101010101ull;
    constexpr quint64 highs = 0x8080808080808080ull;
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 x;
        std::memcpy(&x, p + i, 8);
        const quint64 below20 = (x - ones * 0x20) & ~x;  // high bit set where a byte < 0x20 (or >= 0x80)
        const quint64 y = x ^ (ones * 0x7F);
        const quint64 is7F = (y - ones) & ~y;             // high bit set where a byte == 0x7F
        if ((x | below20 | is7F) & highs)
            return false;
    }
    for (; i < n; ++i) {
        if (p[i] < 0x20 || p[i] >= 0x7F)
            return false;
    }
    return true;
}
