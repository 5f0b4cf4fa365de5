// The page preparer: lays the bands of a layout out on pages over the
// datasets, measuring texts against the 600 dpi device.

#include "reports/Engine.h"

#include "reports/Barcode.h"
#include "reports/EngineText.h"
#include "reports/Terbilang.h"

#include <QAbstractTextDocumentLayout>
#include <QDate>
#include <QFont>
#include <QFontMetricsF>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <map>

namespace reports {

namespace {

// The value of a number as the database writes it ("1234.00", "-5"): the
// digits, exact below 2^53, over an exact power of ten give the same double
// as a full conversion. Anything else takes QString::toDouble.
double toNumber(const QString& text, bool* ok = nullptr)
{
    // Powers up to 1e15 are exact doubles, so dividing an exact mantissa by one of them is a
    // single correctly rounded operation. For example, "1234.00" gives 123400 / 1e2 = 1234.
    static constexpr double kPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const QStringView v = QStringView(text).trimmed();
    qsizetype i = 0;
    // Only a leading minus is handled here. A plus sign, an exponent or a comma stops the scan and
    // leaves the text to the fallback.
    const bool neg = !v.isEmpty() && v[0] == QLatin1Char('-');
    if (neg)
        ++i;
    qint64 mantissa = 0;
    int digits = 0, decimals = 0;
    bool point = false, before = false, after = false;
    for (; i < v.size(); ++i) {
        const char16_t c = v[i].unicode();
        if (c >= u'0' && c <= u'9') {
            // Leading zeros are not counted as significant, so "0007.5" still takes the fast path.
            if (mantissa || c != u'0')
                ++digits;
            mantissa = mantissa * 10 + (c - u'0');
            (point ? after : before) = true;
            if (point)
                ++decimals;
            // Past 15 significant digits the mantissa may no longer be exact. The loop breaks
            // without advancing i, so the check below falls back.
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

// Text is written where the total page count belongs. run replaces it once the last page exists,
// because the count is unknown while pages are still being laid out.
const QString kTotalPagesMark = QStringLiteral("\x01TP\x01");

// Each Preparer serves a single run call: run fills out_ and moves it out. It holds the layout,
// datasets, provider and progress callback by reference. The caches below are keyed by addresses
// inside the layout, so the layout must outlive it.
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
        // footerTop_ is the lowest y a body band may reach. The page footer is always placed
        // there, at the bottom margin minus the footer's height, whatever the body filled.
        footerTop_ = out_.pageSize.height() - mmToDots(lay_.margins.bottom()) - (footer ? mmToDots(footer->height) : 0);

        const Band* master = nullptr;
        // Only the first MasterData band drives the rows; any later ones are ignored.
        for (const Band& b : lay_.bands)
            if (b.kind == BandKind::MasterData && !master)
                master = &b;
        // If the master band names no dataset, or an unknown one, masterRows_ stays null. rows is
        // then 0 and the band is printed once further below.
        masterRows_ = master && !master->dataset.isEmpty() ? ds_.find(master->dataset) : nullptr;
        masterName_ = master ? master->dataset : QString();
        const int rows = masterRows_ ? masterRows_->rowCount() : 0;
        scopeFrom_ = 0;
        scopeTo_ = rows;

        // the first page: the report title, then the page header
        out_.pages.emplace_back();
        // freshY_ marks the top of a page's free area. Page breaks happen only when something
        // already lies below it, so a band taller than a page still lands on an empty page instead
        // of breaking forever.
        y_ = freshY_ = top_;
        for (const Band& b : lay_.bands)
            if (b.kind == BandKind::ReportTitle)
                emitBand(b);
        // The first page's header is placed without a break check, after any title bands.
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
                    // Only consecutive keys are compared. A key that reappears after another one
                    // starts a new group, so rows need to arrive ordered by it.
                    const QString key = evalTemplate(gh->conditionParts);
                    if (r == 0 || key != groupKey) {
                        if (r > 0 && gf)
                            emitScoped(*gf, groupFrom, r, r - 1);
                        groupKey = key;
                        groupFrom = r;
                        // emitScoped left row_ on the previous row; the group header must read the
                        // new group's first row.
                        row_ = r;
                        emitBand(*gh);
                    }
                }
                // The master band is scoped to its own row, so Count gives 1 and Sum gives that
                // row's value.
                emitScoped(*master, r, r + 1, r);
                // The callback is asked every 200 rows, for example (200, rows) after row 199.
                // Returning false stops preparation with "cancelled" written to *error.
                if (progress_ && (r % 200 == 199) && !progress_(r + 1, rows)) {
                    *error = QStringLiteral("cancelled");
                    return std::nullopt;
                }
            }
            // A group footer is only emitted when a group header also exists, since groups are
            // detected by the header's key.
            if (rows > 0 && gh && gf)
                emitScoped(*gf, groupFrom, rows, rows - 1);
            // Summary bands read master fields from the last row. Their Count and Sum use the full
            // scope [0, rows) set above.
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
        // Each item is checked for the marker because it can sit in any text, including the page
        // header and footer on every page.
        for (auto& page : out_.pages)
            for (PItem& it : page)
                if (it.type == PItem::Type::Text && it.text.contains(kTotalPagesMark))
                    it.text.replace(kTotalPagesMark, total);
        return std::move(out_);
    }

private:
    // Count and Sum see the [from, to) rows only while this band is emitted; the outer scope is
    // restored afterwards. row_ is not restored.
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

    // The footer goes on the current page at footerTop_, even when the page holds little else.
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
        double height = 0; // measured, dots (stretch texts)
    };

    // The result has one entry per object in band order, so placeBand can index it alongside
    // b.objects. Only Text and DataMatrix entries get text, and only stretch texts get a height;
    // the rest keep 0.
    std::vector<Placed> evalObjects(const Band& b)
    {
        std::vector<Placed> v(b.objects.size());
        for (size_t i = 0; i < b.objects.size(); ++i) {
            const LayoutObject& o = b.objects[i];
            if (o.kind == LayoutObject::Kind::DataMatrix)
                v[i].text = labelElementString(evalTemplate(o.parts));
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

    // A band is never shorter than its design height, and it grows to the tallest stretch text.
    double bandHeight(const Band& b, const std::vector<Placed>& v) const
    {
        double h = mmToDots(b.height);
        for (const Placed& p : v)
            h = std::max(h, p.height);
        return h;
    }

    void emitBand(const Band& b)
    {
        // A forced break is skipped on a page that is still empty, so a leading band does not
        // leave a blank page.
        if (b.newPage && y_ > freshY_ + 0.5)
            newPage();
        for (const LayoutObject& o : b.objects)
            if (o.kind == LayoutObject::Kind::Rich) {
                emitRichBand(b, o);
                return;
            }
        const auto v = evalObjects(b);
        const double h = bandHeight(b, v);
        // A band moves to the next page when it would cross footerTop_, unless the page is empty.
        // The 0.5-dot margin absorbs rounding.
        if (y_ + h > footerTop_ + 0.5 && y_ > freshY_ + 0.5)
            newPage();
        placeBand(b, v, h);
    }

    void placeBand(const Band& b, const std::vector<Placed>& v, double h = -1)
    {
        if (h < 0)
            h = bandHeight(b, v);
        // grow is how much taller the band got than its design height, in dots. Only stretch texts
        // can make it positive.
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
                // For a line the rectangle holds its two end points rather than an area.
                it.rect = QRectF(QPointF(left_ + mmToDots(o.rect.left()), y_ + mmToDots(o.rect.top())),
                                 QPointF(left_ + mmToDots(o.rect.right()), y_ + mmToDots(o.rect.bottom())));
                it.width = mmToDots(o.lineWidth);
                break;
            case LayoutObject::Kind::Frame:
                it.type = PItem::Type::Rect;
                it.rect = r;
                it.width = mmToDots(o.lineWidth);
                break;
            case LayoutObject::Kind::DataMatrix:
                // A DataMatrix with empty content is dropped. It also keeps its design size
                // instead of growing with the band.
                if (v[i].text.isEmpty())
                    continue;
                it.type = PItem::Type::DataMatrix;
                it.rect = QRectF(left_ + mmToDots(o.rect.x()), y_ + mmToDots(o.rect.y()), mmToDots(o.rect.width()),
                                 mmToDots(o.rect.height()));
                it.text = v[i].text;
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
        // The document always starts on a page with nothing below the header.
        if (y_ > freshY_ + 0.5)
            newPage();
        if (!rich_) {
            placeBand(b, evalObjects(b));
            return;
        }
        const double w = mmToDots(rich.rect.width());
        // pageH is the room between the header and footerTop_ below the object's offset, but never
        // less than 100 dots. Every page of the document gets this same height.
        const double pageH = std::max(100.0, footerTop_ - freshY_ - mmToDots(rich.rect.y()));
        // The document is laid out against the same measuring device as the texts, with no margin,
        // so pageCount matches the rectangles placed here.
        rich_->documentLayout()->setPaintDevice(measureDevice());
        rich_->setDocumentMargin(0);
        rich_->setPageSize(QSizeF(w, pageH));
        const int n = std::max(1, rich_->pageCount());
        // Items refer to the document by its index in out_.docs. Each call appends another entry.
        out_.docs.push_back(rich_);
        const int docIndex = int(out_.docs.size()) - 1;
        for (int p = 0; p < n; ++p) {
            if (p > 0)
                newPage();
            if (p == 0) {
                const double y0 = y_;
                placeBand(b, evalObjects(b));
                // The band's other objects are placed, but y_ goes back so the document's first
                // page starts at the band's top.
                y_ = y0;
            }
            PItem it;
            it.type = PItem::Type::Rich;
            it.band = b.kind;
            it.rect = QRectF(left_ + mmToDots(rich.rect.x()), y_ + mmToDots(rich.rect.y()), w, pageH);
            it.doc = docIndex;
            it.docPage = p;
            out_.pages.back().push_back(it);
            // y_ jumps to footerTop_, so the next page or band breaks onto a new page.
            y_ = footerTop_;
        }
    }

    struct Measure {
        QFontMetricsF fm;
        double lineHeight;
        // Cached heights are per object, since the same text measures differently under another
        // style.
        QHash<QString, double> heights; // names, units and sources recur row after row

        // The height of a text in a column `w` wide, with the object's flags.
        double height(const QString& text, double w, int flags)
        {
            auto it = heights.constFind(text);
            if (it != heights.constEnd())
                return *it;
            // The cache is emptied once it reaches 20000 texts, which bounds its memory.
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
            // One line's height is measured from a sample string with the same flags, so
            // single-line texts match the wrapped measurement.
            const double lh =
                fm.boundingRect(QRectF(0, 0, 1e6, 1e7), textFlags(o.style), QStringLiteral("Ag")).height();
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
        // Consecutive objects often share a style, so the last match is tried before the linear
        // search. Equal styles end up stored only once in out_.styles.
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

    // Lookups are cached per expression address. An unknown dataset leaves rs null, and later
    // calls return the cached failure.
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
        // The row is clamped into range. For example, row 7 of a 3-row dataset reads row 2.
        return b.rs->value(std::clamp(row, 0, b.rs->rowCount() - 1), b.column);
    }

    // Fields of the master dataset follow the current row; fields of any other dataset always read
    // its first row.
    int rowFor(const Expr& e) { return bind(e).rs == masterRows_.get() ? row_ : 0; }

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
            // The current page is the last one in out_, so this is its 1-based number.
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
            // The count is the size of the current scope: 1 in the master band, the group's rows
            // in a group footer, and all rows elsewhere.
            v = QString::number(scopeTo_ - scopeFrom_);
            break;
        case Expr::Kind::Sum: {
            double sum = 0;
            const Expr& a = *e.arg;
            // A master-dataset field is summed over the scope rows. For example, "1234.00" and
            // "-5" give "1229.00". Anything else converts a single value, and texts that do not
            // parse add 0.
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
        // Any non-empty format applies: "n2" gives two decimals and every other format none.
        // Values that do not parse as numbers are left as they are.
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
        // A template that is a single literal is returned without building a new string.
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
    // All positions are in dots. y_ is where the next band starts on the current page.
    double left_ = 0, top_ = 0, footerTop_ = 0, y_ = 0, freshY_ = 0;
    int row_ = 0, scopeFrom_ = 0, scopeTo_ = 0, lastStyle_ = -1;
};

} // namespace

QStringList checkReferences(const Layout& layout, const Datasets& datasets)
{
    QStringList errors;
    // Each missing dataset is reported once, however many bands and fields refer to it.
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
        // For Count only the dataset is checked, since no column is read.
        if (e->kind == Expr::Kind::Count) {
            checkDataset(e->dataset);
            continue;
        }
        if (e->kind != Expr::Kind::Field)
            continue;
        const auto rs = checkDataset(e->dataset);
        // A field's column is checked only when its dataset exists, so a missing dataset does not
        // also list all of its fields.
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
    // A new Preparer is made for each call. The result is empty only when the progress callback
    // cancels.
    Preparer p(layout, datasets, provider, std::move(rich), progress);
    return p.run(error);
}

} // namespace reports
