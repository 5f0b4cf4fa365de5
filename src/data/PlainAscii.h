#pragma once

#include <QtGlobal>
#include <cstring>

// True when every byte is printable ASCII (0x20 to 0x7E); eight bytes at a time.
inline bool isPlainAscii(const uchar* p, qsizetype n)
{
    constexpr quint64 ones = 0x0101010101010101ull;
    constexpr quint64 highs = 0x8080808080808080ull;
    const auto plainWord = [](quint64 x) {
        const quint64 below20 = (x - ones * 0x20) & ~x;  // high bit set where a byte < 0x20 (or >= 0x80)
        const quint64 y = x ^ (ones * 0x7F);
        const quint64 is7F = (y - ones) & ~y;             // high bit set where a byte == 0x7F
        return ((x | below20 | is7F) & highs) == 0;
    };
    quint64 x;
    if (n < 8) {
        x = ones * 0x20;  // padded with spaces
        if (n > 0)
            std::memcpy(&x, p, size_t(n));
        return plainWord(x);
    }
    for (qsizetype i = 0; i + 8 < n; i += 8) {
        std::memcpy(&x, p + i, 8);
        if (!plainWord(x))
            return false;
    }
    // The last eight bytes (overlapping what was checked).
    std::memcpy(&x, p + n - 8, 8);
    return plainWord(x);
}
