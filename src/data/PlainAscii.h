#pragma once

#include <QtGlobal>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// True when every byte is printable ASCII (0x20 to 0x7E): sixteen bytes at a
// time where SSE2 is there, eight at a time otherwise.
inline bool isPlainAscii(const uchar* p, qsizetype n)
{
#if defined(__SSE2__)
    if (n >= 16) {
        // As signed bytes, everything below 0x20 and everything from 0x80 on
        // is less than 0x20; 0x7F is the one other byte that is not plain.
        const __m128i space = _mm_set1_epi8(0x20);
        const __m128i del = _mm_set1_epi8(0x7F);
        const auto plain16 = [&](const uchar* at) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
            const __m128i bad = _mm_or_si128(_mm_cmplt_epi8(x, space), _mm_cmpeq_epi8(x, del));
            return _mm_movemask_epi8(bad) == 0;
        };
        for (qsizetype i = 0; i + 16 < n; i += 16) {
            if (!plain16(p + i))
                return false;
        }
        // The last sixteen bytes (overlapping what was checked).
        return plain16(p + n - 16);
    }
#endif
    constexpr quint64 ones = 0x0101010101010101ull;
    constexpr quint64 highs = 0x8080808080808080ull;
    const auto plainWord = [](quint64 x) {
        const quint64 below20 = (x - ones * 0x20) & ~x; // high bit set where a byte < 0x20 (or >= 0x80)
        const quint64 y = x ^ (ones * 0x7F);
        const quint64 is7F = (y - ones) & ~y; // high bit set where a byte == 0x7F
        return ((x | below20 | is7F) & highs) == 0;
    };
    quint64 x;
    if (n < 8) {
        x = ones * 0x20; // padded with spaces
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
