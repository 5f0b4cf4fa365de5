// The page painter: draws prepared pages onto a painter, a printer or a PDF
// writer.

#include "reports/Engine.h"

#include "reports/Barcode.h"
#include "reports/EngineText.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QGlyphRun>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRawFont>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <map>

namespace reports {

namespace {

// Paints prepared pages. Kept for a whole document so that fonts and the
// glyphs of texts that recur (units, names, prices) are worked out once.
// A page is painted in three layers: fills, then every line (table borders
// merged into as few strokes as possible), then the texts, one glyph run per
// style and font; rich text last.
class PagePainter {
public:
    PagePainter(QPainter& p, const PreparedReport& rep) : p_(p), rep_(rep), styles_(rep.styles.size()) {}

    void paint(int page)
    {
        if (page < 0 || page >= rep_.pageCount())
            return;
        p_.setRenderHint(QPainter::Antialiasing, true);
        p_.setRenderHint(QPainter::TextAntialiasing, true);
        const auto& items = rep_.pages[page];
        paintFills(items);
        paintLines(items);
        paintTexts(items);
        for (const PItem& it : items)
            if (it.type == PItem::Type::DataMatrix)
                paintMatrix(p_, it.rect, gs1DataMatrix(it.text));
        for (const PItem& it : items)
            if (it.type == PItem::Type::Rich)
                paintRich(it);
    }

private:
    void paintFills(const std::vector<PItem>& items)
    {
        for (const PItem& it : items)
            if (it.type == PItem::Type::Text) {
                const QColor& fill = rep_.styles[it.style].fill;
                if (fill.isValid())
                    p_.fillRect(it.rect, fill);
            }
    }

    // Lines and frames; the borders of texts merged into as few strokes as
    // possible.
    void paintLines(const std::vector<PItem>& items)
    {
        strokes_.clear();
        for (const PItem& it : items) {
            if (it.type == PItem::Type::Line) {
                addLine(it.width, Qt::FlatCap, it.rect.topLeft(), it.rect.bottomRight());
            } else if (it.type == PItem::Type::Rect) {
                p_.setPen(QPen(Qt::black, it.width));
                p_.setBrush(Qt::NoBrush);
                p_.drawRect(it.rect);
            } else if (it.type == PItem::Type::Text && rep_.styles[it.style].borders) {
                const TextStyle& st = rep_.styles[it.style];
                const double w = mmToDots(st.borderWidth);
                const QRectF& r = it.rect;
                if (st.borders & BorderLeft)
                    addLine(w, Qt::SquareCap, r.topLeft(), r.bottomLeft());
                if (st.borders & BorderTop)
                    addLine(w, Qt::SquareCap, r.topLeft(), r.topRight());
                if (st.borders & BorderRight)
                    addLine(w, Qt::SquareCap, r.topRight(), r.bottomRight());
                if (st.borders & BorderBottom)
                    addLine(w, Qt::SquareCap, r.bottomLeft(), r.bottomRight());
            }
        }
        strokeLines();
    }

    // The texts: those drawn from cached glyphs are gathered into one glyph
    // run per font and colour and drawn together after the others, so that
    // a page of cells switches font and colour a few times instead of at
    // every cell.
    void paintTexts(const std::vector<PItem>& items)
    {
        batches_.clear();
        for (const PItem& it : items)
            if (it.type == PItem::Type::Text && !it.text.isEmpty())
                addText(it);
        for (const Batch& b : batches_) {
            QGlyphRun run;
            run.setRawFont(b.font);
            run.setGlyphIndexes(b.glyphs);
            run.setPositions(b.positions);
            p_.setPen(b.colour);
            p_.drawGlyphRun(QPointF(0, 0), run);
        }
    }

    // ---- lines

    // Lines of one pen; horizontal and vertical ones are kept apart so that
    // touching pieces (the shared edges of table cells) become one stroke.
    struct Stroke {
        double width;
        Qt::PenCapStyle cap;
        std::vector<QLineF> lines;
    };

    void addLine(double width, Qt::PenCapStyle cap, QPointF a, QPointF b)
    {
        Stroke* s = nullptr;
        for (Stroke& x : strokes_)
            if (x.width == width && x.cap == cap)
                s = &x;
        if (!s)
            s = &strokes_.emplace_back(Stroke{width, cap, {}});
        s->lines.emplace_back(a, b);
    }

    static void mergeAxis(std::vector<QLineF>& in, bool horizontal, std::vector<QLineF>& out)
    {
        // as (position across, from, to) with from <= to
        struct Seg {
            double at, from, to;
        };
        std::vector<Seg> segs;
        segs.reserve(in.size());
        for (const QLineF& l : in) {
            if (horizontal)
                segs.push_back({l.y1(), std::min(l.x1(), l.x2()), std::max(l.x1(), l.x2())});
            else
                segs.push_back({l.x1(), std::min(l.y1(), l.y2()), std::max(l.y1(), l.y2())});
        }
        std::sort(segs.begin(), segs.end(),
                  [](const Seg& a, const Seg& b) { return a.at != b.at ? a.at < b.at : a.from < b.from; });
        // cells computed from different sums meet within a hair of each other
        constexpr double eps = 0.01;
        for (size_t i = 0; i < segs.size();) {
            Seg cur = segs[i++];
            while (i < segs.size() && std::fabs(segs[i].at - cur.at) <= eps && segs[i].from <= cur.to + eps) {
                cur.to = std::max(cur.to, segs[i].to);
                ++i;
            }
            out.push_back(horizontal ? QLineF(cur.from, cur.at, cur.to, cur.at)
                                     : QLineF(cur.at, cur.from, cur.at, cur.to));
        }
    }

    void strokeLines()
    {
        std::vector<QLineF> hor, ver, out;
        for (Stroke& s : strokes_) {
            hor.clear();
            ver.clear();
            out.clear();
            for (const QLineF& l : s.lines) {
                if (l.y1() == l.y2() && l.x1() != l.x2())
                    hor.push_back(l);
                else if (l.x1() == l.x2() && l.y1() != l.y2())
                    ver.push_back(l);
                else
                    out.push_back(l);
            }
            mergeAxis(hor, true, out);
            mergeAxis(ver, false, out);
            p_.setPen(QPen(Qt::black, s.width, Qt::SolidLine, s.cap));
            p_.drawLines(out.data(), int(out.size()));
        }
    }

    // ---- texts

    // A text laid out on one line at the origin.
    struct Shaped {
        QList<QGlyphRun> runs;
        double natural = 0; // width of the ink-bearing text
        double advance = 0; // horizontal advance of the line
        double height = 0;
        bool simple = false; // one line, left to right, nothing else to draw
    };

    struct StyleFonts {
        bool made = false;
        bool fast = false; // one-line texts may be drawn from cached glyphs
        QFont font;        // as set on the painter
        int flags = 0;
        double pad = 0;
        int cache = -1; // index into shaped_: styles of one font share it
    };

    StyleFonts& fontsOf(int style)
    {
        StyleFonts& sf = styles_[style];
        if (!sf.made) {
            const TextStyle& st = rep_.styles[style];
            const double dpi = p_.device() ? p_.device()->logicalDpiY() : kDotsPerInch;
            QFont f = fontOf(st);
            f.setPointSizeF(st.size * kDotsPerInch / dpi);
            sf.font = p_.device() ? QFont(f, p_.device()) : f;
            sf.flags = textFlags(st);
            sf.pad = mmToDots(st.padding);
            // justified and decorated texts keep the painter's own text layout
            sf.fast = st.halign != 3 && !st.underline && p_.device();
            for (size_t i = 0; i < styles_.size() && sf.cache < 0; ++i)
                if (styles_[i].made && styles_[i].font == sf.font)
                    sf.cache = styles_[i].cache;
            if (sf.cache < 0) {
                sf.cache = int(shaped_.size());
                shaped_.emplace_back();
            }
            sf.made = true;
        }
        return sf;
    }

    // The shapes of one font. Long documents are full of texts seen once
    // (line numbers, batches, amounts); those made of characters that shape
    // alone, where each pair of neighbours is known (shaped once) to have no
    // kerning or ligature between them, are put together from their
    // characters instead of being shaped.
    struct FontShapes {
        QHash<QString, Shaped> shaped;
        int shapedCount = 0;
        QHash<QChar, std::pair<quint32, double>> alone; // glyph and advance
        QHash<QChar, bool> tried;                       // whether it shapes alone
        QHash<quint32, bool> pairs;                     // whether a pair sits side by side
        QRawFont font;
        double baseline = 0, height = 0;
    };

    Shaped layOut(const QFont& font, const QString& text) const
    {
        Shaped s;
        QTextLayout layout(text, font, p_.device());
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(1e7);
        line.setPosition(QPointF(0, 0));
        const bool oneLine = !layout.createLine().isValid();
        layout.endLayout();
        if (oneLine && line.textLength() == text.size()) {
            s.runs = line.glyphRuns();
            s.natural = line.naturalTextWidth();
            s.advance = line.horizontalAdvance();
            s.height = line.ascent() + line.descent(); // as placed, not rounded up
            s.simple = true;
            for (const QGlyphRun& g : s.runs)
                if (g.flags()
                    & (QGlyphRun::Overline | QGlyphRun::Underline | QGlyphRun::StrikeOut | QGlyphRun::RightToLeft))
                    s.simple = false;
        }
        return s;
    }

    // A text of characters that shape alone, put together; false when one
    // of them, or a pair of neighbours, does not.
    bool compose(FontShapes& fs, const QFont& font, const QString& text, Shaped* out) const
    {
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (!admit(fs, font, text[i]))
                return false;
            if (i > 0) {
                const quint32 key = quint32(text[i - 1].unicode()) << 16 | text[i].unicode();
                auto it = fs.pairs.constFind(key);
                if (it == fs.pairs.constEnd()) {
                    const QString pair = text.mid(i - 1, 2);
                    it = fs.pairs.insert(key, sideBySide(fs, pair, layOut(font, pair)));
                }
                if (!*it)
                    return false;
            }
        }
        QList<quint32> glyphs;
        QList<QPointF> positions;
        glyphs.reserve(text.size());
        positions.reserve(text.size());
        double x = 0;
        for (QChar c : text) {
            const auto& g = fs.alone[c];
            glyphs.push_back(g.first);
            positions.push_back(QPointF(x, fs.baseline));
            x += g.second;
        }
        QGlyphRun run;
        run.setRawFont(fs.font);
        run.setGlyphIndexes(glyphs);
        run.setPositions(positions);
        out->runs = {run};
        out->natural = out->advance = x;
        out->height = fs.height;
        out->simple = true;
        return true;
    }

    // Whether `shaped` is exactly the glyphs of `text` side by side.
    bool sideBySide(const FontShapes& fs, const QString& text, const Shaped& shaped) const
    {
        if (!shaped.simple || shaped.runs.size() != 1 || !(shaped.runs[0].rawFont() == fs.font)
            || shaped.height != fs.height)
            return false;
        const QList<quint32> glyphs = shaped.runs[0].glyphIndexes();
        const QList<QPointF> positions = shaped.runs[0].positions();
        if (glyphs.size() != text.size() || positions.size() != text.size())
            return false;
        double x = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const auto& g = fs.alone[text[i]];
            if (glyphs[i] != g.first || positions[i] != QPointF(x, fs.baseline))
                return false;
            x += g.second;
        }
        return shaped.natural == x && shaped.advance == x;
    }

    // Whether a character shapes alone to one glyph of the font's own face
    // (printable ASCII only: blanks change where a line ends).
    bool admit(FontShapes& fs, const QFont& font, QChar c) const
    {
        auto it = fs.tried.constFind(c);
        if (it != fs.tried.constEnd())
            return *it;
        bool ok = false;
        if (c.unicode() > 0x20 && c.unicode() < 0x7f) {
            const Shaped one = layOut(font, QString(c));
            if (one.simple && one.runs.size() == 1 && one.runs[0].glyphIndexes().size() == 1) {
                const QGlyphRun& run = one.runs[0];
                if (fs.alone.isEmpty()) {
                    fs.font = run.rawFont();
                    fs.baseline = run.positions()[0].y();
                    fs.height = one.height;
                }
                ok = run.rawFont() == fs.font && run.positions()[0] == QPointF(0, fs.baseline)
                     && one.height == fs.height && one.natural == one.advance;
                if (ok)
                    fs.alone.insert(c, {run.glyphIndexes()[0], one.advance});
            }
        }
        fs.tried.insert(c, ok);
        return ok;
    }

    const Shaped& shape(StyleFonts& sf, const QString& text)
    {
        FontShapes& fs = shaped_[sf.cache];
        auto it = fs.shaped.find(text);
        if (it != fs.shaped.end())
            return *it;
        // texts that never recur (line numbers, batches) would fill it without end
        if (fs.shaped.size() >= 20000)
            fs.shaped.clear();
        Shaped s;
        static const QString specials =
            QStringLiteral("\n\r\t&") + QChar(QChar::LineSeparator) + QChar(QChar::ParagraphSeparator);
        bool plain = true;
        for (QChar c : text)
            if (specials.contains(c)) {
                plain = false;
                break;
            }
        // a short document is shaped text by text; checking characters pays
        // off only when many texts come
        if (plain && !(++fs.shapedCount > 300 && compose(fs, sf.font, text, &s)))
            s = layOut(sf.font, text);
        return *fs.shaped.insert(text, std::move(s));
    }

    // Where the painter's own text drawing would put a line: the same
    // alignment, positions cut to 1/64 as its layout cuts them.
    static double toFixed(double v) { return std::trunc(v * 64.0) / 64.0; }

    void addText(const PItem& it)
    {
        StyleFonts& sf = fontsOf(it.style);
        const QRectF r = it.rect.adjusted(sf.pad, sf.pad * 0.6, -sf.pad, -sf.pad * 0.6);
        if (sf.fast) {
            const Shaped& s = shape(sf, it.text);
            // a text that wraps, or is clipped, is left to the painter
            if (s.simple && s.natural <= r.width() && s.height <= r.height()) {
                double x = r.x(), y = r.y();
                if (sf.flags & Qt::AlignRight)
                    x += r.width() - s.advance;
                else if (sf.flags & Qt::AlignHCenter)
                    x += (r.width() - s.advance) / 2;
                if (sf.flags & Qt::AlignBottom)
                    y += r.height() - s.height;
                else if (sf.flags & Qt::AlignVCenter)
                    y += (r.height() - s.height) / 2;
                const QPointF origin(toFixed(x), toFixed(y));
                for (const QGlyphRun& g : s.runs)
                    queue(origin, g, rep_.styles[it.style].color);
                return;
            }
        }
        p_.setFont(sf.font);
        p_.setPen(rep_.styles[it.style].color);
        p_.drawText(r, sf.flags, it.text);
    }

    // Glyphs of one font and colour, anywhere on the page.
    struct Batch {
        QRawFont font;
        QColor colour;
        QList<quint32> glyphs;
        QList<QPointF> positions;
    };

    void queue(QPointF origin, const QGlyphRun& g, const QColor& colour)
    {
        Batch* b = nullptr;
        const QRawFont font = g.rawFont();
        for (Batch& x : batches_)
            if (x.colour == colour && x.font == font)
                b = &x;
        if (!b)
            b = &batches_.emplace_back(Batch{font, colour, {}, {}});
        b->glyphs += g.glyphIndexes();
        for (const QPointF& at : g.positions())
            b->positions.push_back(origin + at);
    }

    // ---- rich text

    void paintRich(const PItem& it)
    {
        if (it.doc < 0 || it.doc >= int(rep_.docs.size()))
            return;
        QTextDocument* doc = rep_.docs[it.doc].get();
        p_.save();
        p_.setClipRect(it.rect);
        const double pageH = it.rect.height();
        p_.translate(it.rect.left(), it.rect.top() - it.docPage * pageH);
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.clip = QRectF(0, it.docPage * pageH, it.rect.width(), pageH);
        ctx.palette.setColor(QPalette::Text, Qt::black);
        doc->documentLayout()->draw(&p_, ctx);
        p_.restore();
    }

    QPainter& p_;
    const PreparedReport& rep_;
    std::vector<StyleFonts> styles_;
    std::vector<FontShapes> shaped_;
    std::vector<Stroke> strokes_;
    std::vector<Batch> batches_;
};

} // namespace

void paintPage(QPainter& p, const PreparedReport& rep, int page)
{
    PagePainter(p, rep).paint(page);
}

bool render(QPagedPaintDevice& device, const PreparedReport& rep, const ProgressFn& progress)
{
    const QSizeF mm = rep.pageSizeMm();
    const bool landscape = mm.width() > mm.height();
    const QPageSize size(landscape ? mm.transposed() : mm, QPageSize::Millimeter);
    device.setPageLayout(
        QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter p;
    if (!p.begin(&device))
        return false;
    const double scale = device.logicalDpiX() / kDotsPerInch;
    PagePainter painter(p, rep);
    const int n = rep.pageCount();
    for (int i = 0; i < n; ++i) {
        if (i > 0)
            device.newPage();
        p.save();
        p.scale(scale, scale);
        painter.paint(i);
        p.restore();
        if (progress && !progress(i + 1, n)) {
            p.end();
            return false;
        }
    }
    p.end();
    return true;
}

} // namespace reports
