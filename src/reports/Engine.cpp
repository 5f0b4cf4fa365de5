#include "reports/Engine.h"

#include "reports/Terbilang.h"

#include <QAbstractTextDocumentLayout>
#include <QDate>
#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <map>

namespace reports {

// ---- datasets ---------------------------------------------------------------

void Datasets::set(const QString& name, std::shared_ptr<const ResultSet> rows)
{
    sets_.insert(name.toLower(), {name, std::move(rows)});
}

std::shared_ptr<const ResultSet> Datasets::find(const QString& name) const
{
    const auto it = sets_.constFind(name.toLower());
    return it == sets_.constEnd() ? nullptr : it->second;
}

void Datasets::remove(const QString& name)
{
    sets_.remove(name.toLower());
}

QStringList Datasets::names() const
{
    QStringList out;
    for (const auto& v : sets_)
        out << v.first;
    out.sort(Qt::CaseInsensitive);
    return out;
}

// ---- helpers ----------------------------------------------------------------

QPaintDevice* measureDevice()
{
    static QImage img = [] {
        QImage i(1, 1, QImage::Format_ARGB32);
        const int dpm = qRound(kDotsPerInch / 0.0254);
        i.setDotsPerMeterX(dpm);
        i.setDotsPerMeterY(dpm);
        return i;
    }();
    return &img;
}

QString formatNumber(double value, int decimals)
{
    const bool neg = value < 0;
    const QString s = QString::number(std::fabs(value), 'f', decimals);
    const int dot = s.indexOf(QLatin1Char('.'));
    const QString whole = dot < 0 ? s : s.left(dot);
    QString out;
    for (int i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0)
            out += QLatin1Char('.');
        out += whole[i];
    }
    if (dot >= 0)
        out += QLatin1Char(',') + s.mid(dot + 1);
    return neg ? QLatin1Char('-') + out : out;
}

namespace {

QFont fontOf(const TextStyle& st)
{
    QFont f(st.family);
    f.setPointSizeF(st.size);
    f.setBold(st.bold);
    f.setItalic(st.italic);
    f.setUnderline(st.underline);
    return f;
}

int textFlags(const TextStyle& st)
{
    int f = 0;
    switch (st.halign) {
    case 1: f |= Qt::AlignHCenter; break;
    case 2: f |= Qt::AlignRight; break;
    case 3: f |= Qt::AlignJustify; break;
    default: f |= Qt::AlignLeft; break;
    }
    switch (st.valign) {
    case 1: f |= Qt::AlignVCenter; break;
    case 2: f |= Qt::AlignBottom; break;
    default: f |= Qt::AlignTop; break;
    }
    if (st.wrap)
        f |= Qt::TextWordWrap;
    return f;
}

// The value of a number as the database writes it ("1234.00", "-5"): the
// digits, exact below 2^53, over an exact power of ten give the same double
// as a full conversion. Anything else takes QString::toDouble.
double toNumber(const QString& text, bool* ok = nullptr)
{
    static constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const QStringView v = QStringView(text).trimmed();
    qsizetype i = 0;
    const bool neg = !v.isEmpty() && v[0] == QLatin1Char('-');
    if (neg)
        ++i;
    qint64 mantissa = 0;
    int digits = 0, decimals = 0;
    bool point = false, before = false, after = false;
    for (; i < v.size(); ++i) {
        const char16_t c = v[i].unicode();
        if (c >= u'0' && c <= u'9') {
            if (mantissa || c != u'0')
                ++digits;
            mantissa = mantissa * 10 + (c - u'0');
            (point ? after : before) = true;
            if (point)
                ++decimals;
            if (digits > 15)
                break;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (i != v.size() || !before || (point && !after) || decimals > 15)
        return text.trimmed().toDouble(ok);
    if (ok)
        *ok = true;
    const double d = double(mantissa) / kPow10[decimals];
    return neg ? -d : d;
}

const QString kTotalPagesMark = QStringLiteral("\x01TP\x01");

class Preparer {
public:
    Preparer(const Layout& lay, const Datasets& ds, const Provider& prov, std::shared_ptr<QTextDocument> rich,
             const ProgressFn& progress)
        : lay_(lay), ds_(ds), prov_(prov), rich_(std::move(rich)), progress_(progress)
    {
    }

    std::optional<PreparedReport> run(QString* error)
    {
        out_.pageSize = QSizeF(mmToDots(lay_.pageSize.width()), mmToDots(lay_.pageSize.height()));
        left_ = mmToDots(lay_.margins.left());
        top_ = mmToDots(lay_.margins.top());
        const Band* footer = lay_.band(BandKind::PageFooter);
        footerTop_ = out_.pageSize.height() - mmToDots(lay_.margins.bottom()) - (footer ? mmToDots(footer->height) : 0);

        const Band* master = nullptr;
        for (const Band& b : lay_.bands)
            if (b.kind == BandKind::MasterData && !master)
                master = &b;
        masterRows_ = master && !master->dataset.isEmpty() ? ds_.find(master->dataset) : nullptr;
        masterName_ = master ? master->dataset : QString();
        const int rows = masterRows_ ? masterRows_->rowCount() : 0;
        scopeFrom_ = 0;
        scopeTo_ = rows;

        // the first page: the report title, then the page header
        out_.pages.emplace_back();
        y_ = freshY_ = top_;
        for (const Band& b : lay_.bands)
            if (b.kind == BandKind::ReportTitle)
                emitBand(b);
        if (const Band* ph = lay_.band(BandKind::PageHeader))
            placeBand(*ph, evalObjects(*ph));
        freshY_ = y_;

        const Band* gh = lay_.band(BandKind::GroupHeader);
        const Band* gf = lay_.band(BandKind::GroupFooter);
        if (master && masterRows_) {
            QString groupKey;
            int groupFrom = 0;
            for (int r = 0; r < rows; ++r) {
                row_ = r;
                if (gh) {
                    const QString key = evalTemplate(gh->conditionParts);
                    if (r == 0 || key != groupKey) {
                        if (r > 0 && gf)
                            emitScoped(*gf, groupFrom, r, r - 1);
                        groupKey = key;
                        groupFrom = r;
                        row_ = r;
                        emitBand(*gh);
                    }
                }
                emitScoped(*master, r, r + 1, r);
                if (progress_ && (r % 200 == 199) && !progress_(r + 1, rows)) {
                    *error = QStringLiteral("cancelled");
                    return std::nullopt;
                }
            }
            if (rows > 0 && gh && gf)
                emitScoped(*gf, groupFrom, rows, rows - 1);
            row_ = rows > 0 ? rows - 1 : 0;
        } else if (master) {
            row_ = 0;
            emitBand(*master);
        }
        for (const Band& b : lay_.bands)
            if (b.kind == BandKind::Summary)
                emitBand(b);
        finishPage();

        const QString total = QString::number(out_.pages.size());
        for (auto& page : out_.pages)
            for (PItem& it : page)
                if (it.type == PItem::Type::Text && it.text.contains(kTotalPagesMark))
                    it.text.replace(kTotalPagesMark, total);
        return std::move(out_);
    }

private:
    void emitScoped(const Band& b, int from, int to, int row)
    {
        const int f = scopeFrom_, t = scopeTo_;
        scopeFrom_ = from;
        scopeTo_ = to;
        row_ = row;
        emitBand(b);
        scopeFrom_ = f;
        scopeTo_ = t;
    }

    void startPage()
    {
        out_.pages.emplace_back();
        y_ = top_;
        if (const Band* ph = lay_.band(BandKind::PageHeader))
            placeBand(*ph, evalObjects(*ph));
        freshY_ = y_;
    }

    void finishPage()
    {
        if (const Band* pf = lay_.band(BandKind::PageFooter)) {
            y_ = footerTop_;
            placeBand(*pf, evalObjects(*pf));
        }
    }

    void newPage()
    {
        finishPage();
        startPage();
    }

    struct Placed {
        QString text;
        double height = 0;  // measured, dots (stretch texts)
    };

    std::vector<Placed> evalObjects(const Band& b)
    {
        std::vector<Placed> v(b.objects.size());
        for (size_t i = 0; i < b.objects.size(); ++i) {
            const LayoutObject& o = b.objects[i];
            if (o.kind != LayoutObject::Kind::Text)
                continue;
            v[i].text = evalTemplate(o.parts);
            if (o.stretch) {
                Measure& m = measure(o);
                const double pad = mmToDots(o.style.padding);
                const double w = std::max(1.0, mmToDots(o.rect.width()) - 2 * pad);
                const double h = m.height(v[i].text, w, textFlags(o.style));
                // a little room for the difference between measuring and printing devices
                v[i].height = mmToDots(o.rect.y()) + h * 1.02 + 2 * pad;
            }
        }
        return v;
    }

    double bandHeight(const Band& b, const std::vector<Placed>& v) const
    {
        double h = mmToDots(b.height);
        for (const Placed& p : v)
            h = std::max(h, p.height);
        return h;
    }

    void emitBand(const Band& b)
    {
        if (b.newPage && y_ > freshY_ + 0.5)
            newPage();
        for (const LayoutObject& o : b.objects)
            if (o.kind == LayoutObject::Kind::Rich) {
                emitRichBand(b, o);
                return;
            }
        const auto v = evalObjects(b);
        const double h = bandHeight(b, v);
        if (y_ + h > footerTop_ + 0.5 && y_ > freshY_ + 0.5)
            newPage();
        placeBand(b, v, h);
    }

    void placeBand(const Band& b, const std::vector<Placed>& v, double h = -1)
    {
        if (h < 0)
            h = bandHeight(b, v);
        const double grow = h - mmToDots(b.height);
        auto& page = out_.pages.back();
        for (size_t i = 0; i < b.objects.size(); ++i) {
            const LayoutObject& o = b.objects[i];
            QRectF r(left_ + mmToDots(o.rect.x()), y_ + mmToDots(o.rect.y()), mmToDots(o.rect.width()),
                     mmToDots(o.rect.height()));
            // objects that reach the band's bottom grow with it, so a row's cells keep one height
            if (grow > 0 && o.kind != LayoutObject::Kind::Line && o.rect.bottom() >= b.height - 0.01)
                r.setHeight(r.height() + grow);
            PItem it;
            it.band = b.kind;
            switch (o.kind) {
            case LayoutObject::Kind::Text:
                it.type = PItem::Type::Text;
                it.rect = r;
                it.text = v[i].text;
                it.style = styleIndex(o);
                break;
            case LayoutObject::Kind::Line:
                it.type = PItem::Type::Line;
                it.rect = QRectF(QPointF(left_ + mmToDots(o.rect.left()), y_ + mmToDots(o.rect.top())),
                                 QPointF(left_ + mmToDots(o.rect.right()), y_ + mmToDots(o.rect.bottom())));
                it.width = mmToDots(o.lineWidth);
                break;
            case LayoutObject::Kind::Frame:
                it.type = PItem::Type::Rect;
                it.rect = r;
                it.width = mmToDots(o.lineWidth);
                break;
            case LayoutObject::Kind::Rich:
                continue;
            }
            page.push_back(std::move(it));
        }
        y_ += h;
    }

    // A band with the rich-text object: the document flows over as many pages
    // as it needs; the band's other objects print on the first.
    void emitRichBand(const Band& b, const LayoutObject& rich)
    {
        if (y_ > freshY_ + 0.5)
            newPage();
        if (!rich_) {
            placeBand(b, evalObjects(b));
            return;
        }
        const double w = mmToDots(rich.rect.width());
        const double pageH = std::max(100.0, footerTop_ - freshY_ - mmToDots(rich.rect.y()));
        rich_->documentLayout()->setPaintDevice(measureDevice());
        rich_->setDocumentMargin(0);
        rich_->setPageSize(QSizeF(w, pageH));
        const int n = std::max(1, rich_->pageCount());
        out_.docs.push_back(rich_);
        const int docIndex = int(out_.docs.size()) - 1;
        for (int p = 0; p < n; ++p) {
            if (p > 0)
                newPage();
            if (p == 0) {
                const double y0 = y_;
                placeBand(b, evalObjects(b));
                y_ = y0;
            }
            PItem it;
            it.type = PItem::Type::Rich;
            it.band = b.kind;
            it.rect = QRectF(left_ + mmToDots(rich.rect.x()), y_ + mmToDots(rich.rect.y()), w, pageH);
            it.doc = docIndex;
            it.docPage = p;
            out_.pages.back().push_back(it);
            y_ = footerTop_;
        }
    }

    struct Measure {
        QFontMetricsF fm;
        double lineHeight;
        QHash<QString, double> heights;  // names, units and sources recur row after row

        // The height of a text in a column `w` wide, with the object's flags.
        double height(const QString& text, double w, int flags)
        {
            auto it = heights.constFind(text);
            if (it != heights.constEnd())
                return *it;
            if (heights.size() >= 20000)
                heights.clear();
            double h = lineHeight;
            // most texts fit on one line: no need to lay them out
            if (text.contains(QLatin1Char('\n')) || fm.horizontalAdvance(text) > w)
                h = fm.boundingRect(QRectF(0, 0, w, 1e7), flags, text).height();
            heights.insert(text, h);
            return h;
        }
    };

    Measure& measure(const LayoutObject& o)
    {
        auto it = measures_.find(&o);
        if (it == measures_.end()) {
            QFontMetricsF fm(fontOf(o.style), measureDevice());
            const double lh = fm.boundingRect(QRectF(0, 0, 1e6, 1e7), textFlags(o.style), QStringLiteral("Ag")).height();
            it = measures_.emplace(&o, Measure{fm, lh, {}}).first;
        }
        return it->second;
    }

    int styleIndex(const LayoutObject& o)
    {
        const auto it = styleOf_.constFind(&o);
        if (it != styleOf_.constEnd())
            return *it;
        const int i = styleIndex(o.style);
        styleOf_.insert(&o, i);
        return i;
    }

    int styleIndex(const TextStyle& st)
    {
        if (lastStyle_ >= 0 && out_.styles[lastStyle_] == st)
            return lastStyle_;
        for (size_t i = 0; i < out_.styles.size(); ++i)
            if (out_.styles[i] == st)
                return lastStyle_ = int(i);
        out_.styles.push_back(st);
        return lastStyle_ = int(out_.styles.size()) - 1;
    }

    // ---- expressions

    // The dataset and column of a field reference, looked up once.
    struct Bound {
        const ResultSet* rs = nullptr;
        int column = -1;
    };

    const Bound& bind(const Expr& e)
    {
        auto it = bound_.find(&e);
        if (it == bound_.end()) {
            Bound b;
            if (const auto rs = ds_.find(e.dataset)) {
                b.rs = rs.get();
                b.column = rs->columnIndex(e.name);
            }
            it = bound_.emplace(&e, b).first;
        }
        return it->second;
    }

    QString fieldValue(const Expr& e, int row)
    {
        const Bound& b = bind(e);
        if (!b.rs || b.column < 0 || b.rs->rowCount() == 0)
            return QString();
        return b.rs->value(std::clamp(row, 0, b.rs->rowCount() - 1), b.column);
    }

    int rowFor(const Expr& e)
    {
        return bind(e).rs == masterRows_.get() ? row_ : 0;
    }

    QString eval(const Expr& e)
    {
        QString v;
        switch (e.kind) {
        case Expr::Kind::Field:
            v = fieldValue(e, rowFor(e));
            break;
        case Expr::Kind::Variable:
            if (prov_)
                v = prov_(e.name).value_or(QString());
            break;
        case Expr::Kind::Page:
            v = QString::number(out_.pages.size());
            break;
        case Expr::Kind::TotalPages:
            v = kTotalPagesMark;
            break;
        case Expr::Kind::Line:
            v = QString::number(row_ + 1);
            break;
        case Expr::Kind::Date:
            v = QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy"));
            break;
        case Expr::Kind::Count:
            v = QString::number(scopeTo_ - scopeFrom_);
            break;
        case Expr::Kind::Sum: {
            double sum = 0;
            const Expr& a = *e.arg;
            if (a.kind == Expr::Kind::Field && a.dataset.compare(masterName_, Qt::CaseInsensitive) == 0) {
                for (int r = scopeFrom_; r < scopeTo_; ++r)
                    sum += toNumber(fieldValue(a, r));
            } else {
                sum = toNumber(eval(a));
            }
            v = QString::number(sum, 'f', 2);
            break;
        }
        case Expr::Kind::Terbilang:
            v = Terbilang(wholeDigits(eval(*e.arg))).simplified();
            break;
        }
        if (!e.format.isEmpty()) {
            bool ok = false;
            const double d = toNumber(v, &ok);
            if (ok)
                v = formatNumber(d, e.format == QLatin1String("n2") ? 2 : 0);
        }
        return v;
    }

    QString evalTemplate(const Template& t)
    {
        if (t.size() == 1 && t[0].literal)
            return t[0].text;
        QString s;
        for (const Segment& seg : t)
            s += seg.literal ? seg.text : eval(seg.expr);
        return s;
    }

    const Layout& lay_;
    const Datasets& ds_;
    const Provider& prov_;
    std::shared_ptr<QTextDocument> rich_;
    const ProgressFn& progress_;
    PreparedReport out_;
    std::shared_ptr<const ResultSet> masterRows_;
    QString masterName_;
    std::map<const Expr*, Bound> bound_;
    QHash<const LayoutObject*, int> styleOf_;
    std::map<const LayoutObject*, Measure> measures_;
    double left_ = 0, top_ = 0, footerTop_ = 0, y_ = 0, freshY_ = 0;
    int row_ = 0, scopeFrom_ = 0, scopeTo_ = 0, lastStyle_ = -1;
};

} // namespace

QStringList checkReferences(const Layout& layout, const Datasets& datasets)
{
    QStringList errors;
    auto checkDataset = [&](const QString& name) -> std::shared_ptr<const ResultSet> {
        auto rs = datasets.find(name);
        if (!rs) {
            const QString m = QStringLiteral("unknown dataset \"%1\"").arg(name);
            if (!errors.contains(m))
                errors << m;
        }
        return rs;
    };
    for (const Band& b : layout.bands)
        if (!b.dataset.isEmpty())
            checkDataset(b.dataset);
    for (const Expr* e : layout.references()) {
        if (e->kind == Expr::Kind::Count) {
            checkDataset(e->dataset);
            continue;
        }
        if (e->kind != Expr::Kind::Field)
            continue;
        const auto rs = checkDataset(e->dataset);
        if (rs && !rs->hasColumn(e->name)) {
            const QString m = QStringLiteral("unknown field \"%1\" of dataset \"%2\"").arg(e->name, e->dataset);
            if (!errors.contains(m))
                errors << m;
        }
    }
    return errors;
}

std::optional<PreparedReport> prepare(const Layout& layout, const Datasets& datasets, const Provider& provider,
                                      std::shared_ptr<QTextDocument> rich, QString* error, const ProgressFn& progress)
{
    Preparer p(layout, datasets, provider, std::move(rich), progress);
    return p.run(error);
}

QString PreparedReport::pageText(int page) const
{
    if (page < 0 || page >= pageCount())
        return QString();
    QStringList lines;
    for (const PItem& it : pages[page]) {
        if (it.type == PItem::Type::Text && !it.text.isEmpty())
            lines << it.text;
        else if (it.type == PItem::Type::Rich && it.doc >= 0)
            lines << docs[it.doc]->toPlainText();
    }
    return lines.join(QLatin1Char('\n'));
}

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

        // fills
        for (const PItem& it : items)
            if (it.type == PItem::Type::Text) {
                const QColor& fill = rep_.styles[it.style].fill;
                if (fill.isValid())
                    p_.fillRect(it.rect, fill);
            }

        // lines and frames
        strokes_.clear();
        for (const PItem& it : items) {
            switch (it.type) {
            case PItem::Type::Line:
                addLine(it.width, Qt::FlatCap, it.rect.topLeft(), it.rect.bottomRight());
                break;
            case PItem::Type::Rect:
                p_.setPen(QPen(Qt::black, it.width));
                p_.setBrush(Qt::NoBrush);
                p_.drawRect(it.rect);
                break;
            case PItem::Type::Text: {
                const TextStyle& st = rep_.styles[it.style];
                if (!st.borders)
                    break;
                const double w = mmToDots(st.borderWidth);
                const QRectF& r = it.rect;
                if (st.borders & BorderLeft) addLine(w, Qt::SquareCap, r.topLeft(), r.bottomLeft());
                if (st.borders & BorderTop) addLine(w, Qt::SquareCap, r.topLeft(), r.topRight());
                if (st.borders & BorderRight) addLine(w, Qt::SquareCap, r.topRight(), r.bottomRight());
                if (st.borders & BorderBottom) addLine(w, Qt::SquareCap, r.bottomLeft(), r.bottomRight());
                break;
            }
            case PItem::Type::Rich:
                break;
            }
        }
        strokeLines();

        // texts
        for (const PItem& it : items)
            if (it.type == PItem::Type::Text && !it.text.isEmpty())
                addText(it);

        for (const PItem& it : items)
            if (it.type == PItem::Type::Rich)
                paintRich(it);
    }

private:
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
        struct Seg { double at, from, to; };
        std::vector<Seg> segs;
        segs.reserve(in.size());
        for (const QLineF& l : in) {
            if (horizontal)
                segs.push_back({l.y1(), std::min(l.x1(), l.x2()), std::max(l.x1(), l.x2())});
            else
                segs.push_back({l.x1(), std::min(l.y1(), l.y2()), std::max(l.y1(), l.y2())});
        }
        std::sort(segs.begin(), segs.end(), [](const Seg& a, const Seg& b) {
            return a.at != b.at ? a.at < b.at : a.from < b.from;
        });
        // cells computed from different sums meet within a hair of each other
        constexpr double eps = 0.01;
        for (size_t i = 0; i < segs.size();) {
            Seg cur = segs[i++];
            while (i < segs.size() && std::fabs(segs[i].at - cur.at) <= eps && segs[i].from <= cur.to + eps) {
                cur.to = std::max(cur.to, segs[i].to);
                ++i;
            }
            out.push_back(horizontal ? QLineF(cur.from, cur.at, cur.to, cur.at) : QLineF(cur.at, cur.from, cur.at, cur.to));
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
        double natural = 0;  // width of the ink-bearing text
        double advance = 0;  // horizontal advance of the line
        double height = 0;
        bool simple = false;  // one line, left to right, nothing else to draw
    };

    struct StyleFonts {
        bool made = false;
        bool fast = false;  // one-line texts may be drawn from cached glyphs
        QFont font;         // as set on the painter
        int flags = 0;
        double pad = 0;
        int cache = -1;     // index into shaped_: styles of one font share it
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
        QHash<QChar, std::pair<quint32, double>> alone;  // glyph and advance
        QHash<QChar, bool> tried;                        // whether it shapes alone
        QHash<quint32, bool> pairs;                      // whether a pair sits side by side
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
            s.height = line.ascent() + line.descent();  // as placed, not rounded up
            s.simple = true;
            for (const QGlyphRun& g : s.runs)
                if (g.flags() & (QGlyphRun::Overline | QGlyphRun::Underline | QGlyphRun::StrikeOut
                                 | QGlyphRun::RightToLeft))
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
        static const QString specials = QStringLiteral("\n\r\t&") + QChar(QChar::LineSeparator)
            + QChar(QChar::ParagraphSeparator);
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
                p_.setPen(rep_.styles[it.style].color);
                for (const QGlyphRun& g : s.runs)
                    p_.drawGlyphRun(origin, g);
                return;
            }
        }
        p_.setFont(sf.font);
        p_.setPen(rep_.styles[it.style].color);
        p_.drawText(r, sf.flags, it.text);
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
    device.setPageLayout(QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0)));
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
