#pragma once

#include <QByteArrayView>
#include <QFont>
#include <QFontMetrics>
#include <QStringView>
#include <array>
#include <memory>

// Text widths in one font, as QFontMetrics::horizontalAdvance gives them, at
// the cost of a table look-up per character. For a fixed-pitch font the
// advance of every Latin-1 character is measured once (in 1/64 px, the unit in
// which Qt adds advances up) and a text's width is the rounded sum; texts with
// other characters, control characters, or a font that is not fixed-pitch are
// measured by QFontMetrics itself.
class GridTextMeter {
public:
    explicit GridTextMeter(const QFont& font);
    // The meter of `font`, shared: the grids of a window mostly use one or two
    // fonts, and building a meter measures every Latin-1 character.
    static std::shared_ptr<const GridTextMeter> forFont(const QFont& font);

    int width(QStringView text) const;
    int widthUtf8(QByteArrayView utf8) const;
    // Width of the decimal text of n (n >= 0).
    int widthOfNumber(qint64 n) const;
    // True when every printable ASCII character has the same advance; then a
    // text of n such characters is widthOfPlainAscii(n) wide, and a longer one
    // never narrower.
    bool uniformAscii() const { return asciiAdvance64_ >= 0; }
    int widthOfPlainAscii(qsizetype n) const { return round64(qint64(n) * asciiAdvance64_); }
    const QFont& font() const { return font_; }

private:
    int slowWidth(QStringView text) const { return metrics_.horizontalAdvance(text.toString()); }
    static int round64(qint64 v) { return int((v + 32) >> 6); }

    QFont font_;
    QFontMetrics metrics_;
    bool tableUsable_ = false;
    std::array<qint32, 256> advance64_{}; // -1: not measurable by the table
    qint32 asciiAdvance64_ = -1;          // when every printable ASCII character has the same advance
};
