/*
 * Measures text widths in one font. The constructor fills a table of per-character advances in
 * 1/64 px, but only for a fixed-pitch font. width, widthUtf8 and widthOfNumber add up table
 * entries and hand the whole text to QFontMetrics as soon as a character has no entry or the table
 * is off. forFont hands out shared meters from a short most-recently-used list guarded by a mutex,
 * so grids in the same font build the table once.
 */
#include "ui/GridTextMeter.h"

#include "data/PlainAscii.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <mutex>
#include <vector>

GridTextMeter::GridTextMeter(const QFont& font) : font_(font), metrics_(font)
{
    advance64_.fill(-1);
    // Only a fixed-pitch font fills the table; for any other font tableUsable_ stays false and
    // every width call goes to slowWidth.
    tableUsable_ = QFontInfo(font).fixedPitch();
    if (!tableUsable_)
        return;
    const QFontMetricsF exact(font);
    for (int c = 0; c < 256; ++c) {
        // Control characters (tabs expand, others may draw nothing or a box)
        // and the soft hyphen go to QFontMetrics with their whole text.
        if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0xAD)
            continue;
        const qreal w = exact.horizontalAdvance(QChar(c));
        // An advance of 7.0 px is stored as 448; rounding each character to 1/64 px keeps the sum
        // in whole units.
        advance64_[size_t(c)] = qint32(qRound(w * 64));
    }
    // Starts from the space's advance and becomes -1 at the first printable ASCII character that
    // differs, which turns off the plain-ASCII shortcut in widthUtf8 and makes uniformAscii false.
    asciiAdvance64_ = advance64_[0x20];
    for (int c = 0x21; c < 0x7F; ++c) {
        if (advance64_[size_t(c)] != asciiAdvance64_) {
            asciiAdvance64_ = -1;
            break;
        }
    }
}

int GridTextMeter::width(QStringView text) const
{
    if (!tableUsable_)
        return slowWidth(text);
    qint64 sum = 0;
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u > 0xFF)
            return slowWidth(text);
        const qint32 a = advance64_[u];
        if (a < 0)
            return slowWidth(text);
        sum += a;
    }
    // round64 adds 32 before dividing by 64, so the sum rounds to the nearest pixel: three
    // characters of 448 give 1344, and (1344 + 32) >> 6 = 21.
    return round64(sum);
}

int GridTextMeter::widthUtf8(QByteArrayView utf8) const
{
    const auto* p = reinterpret_cast<const uchar*>(utf8.data());
    const qsizetype n = utf8.size();
    if (!tableUsable_)
        return slowWidth(QString::fromUtf8(utf8));
    // The usual cell: printable ASCII only, every character the same width.
    if (asciiAdvance64_ >= 0 && isPlainAscii(p, n))
        return round64(qint64(n) * asciiAdvance64_);
    qint64 sum = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const uchar c = p[i];
        // A byte of 0x80 or more starts a multi-byte character, so the text is decoded and passed
        // to width, which can still use the table for Latin-1 characters.
        if (c >= 0x80)
            return width(QString::fromUtf8(utf8));
        const qint32 a = advance64_[c];
        if (a < 0)
            return slowWidth(QString::fromUtf8(utf8));
        sum += a;
    }
    return round64(sum);
}

int GridTextMeter::widthOfNumber(qint64 n) const
{
    if (!tableUsable_)
        return slowWidth(QString::number(n));
    qint64 sum = 0;
    // The do-while measures one digit even for n = 0, and 120 is read as 0, 2, 1; digits are
    // printable, so a usable table has entries for all of them.
    do {
        sum += advance64_[size_t('0' + n % 10)];
        n /= 10;
    } while (n > 0);
    return round64(sum);
}

std::shared_ptr<const GridTextMeter> GridTextMeter::forFont(const QFont& font)
{
    // The last few fonts asked for, the latest at the end.
    static std::mutex mutex;
    static std::vector<std::shared_ptr<const GridTextMeter>> recent;
    constexpr size_t kKept = 4;
    const std::lock_guard lock(mutex);
    // A meter that is found moves to the end, so the front always holds the one least recently
    // asked for.
    for (auto it = recent.begin(); it != recent.end(); ++it) {
        if ((*it)->font() == font) {
            auto meter = *it;
            recent.erase(it);
            recent.push_back(meter);
            return meter;
        }
    }
    auto meter = std::make_shared<const GridTextMeter>(font);
    // With four kept, the oldest is dropped; grids still holding it keep it alive through their
    // shared_ptr.
    if (recent.size() == kKept)
        recent.erase(recent.begin());
    recent.push_back(meter);
    return meter;
}
