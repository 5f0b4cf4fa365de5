/*
 * Reads a line-based layout text into a Layout. Each line is split into words, and its first word
 * names a statement: page, margins, font, band, or an object kind. Objects are attached to the
 * band declared most recently before them. Texts and group conditions are split by parseTemplate
 * into literal segments and bracketed references, and parseExpr turns each reference into an Expr,
 * where SUM and TERBILANG hold a nested argument. Parsing stops at the first bad line and reports
 * its number, and load adds the path to that message. Once parsed, findObject, band and references
 * walk the bands in file order.
 */
#include "reports/Layout.h"

#include <QFile>
#include <QHash>
#include <QStringList>

namespace reports {
namespace {

// True only when the text is non-empty, starts with a letter or underscore, and goes on with
// letters, digits or underscores: "_a1" passes, while "1a" and "a-b" fail.
bool isIdent(const QString& s)
{
    if (s.isEmpty() || !(s[0].isLetter() || s[0] == QLatin1Char('_')))
        return false;
    for (const QChar c : s)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_')))
            return false;
    return true;
}

// Tries a call first, then dataset.column, then a bare name. For "SUM(items.price)", fn is "SUM"
// and the inner text "items.price" is parsed again, giving a Field with dataset "items" and name
// "price".
bool parseExpr(QString s, Expr* e, QString* error)
{
    s = s.trimmed();
    const int paren = s.indexOf(QLatin1Char('('));
    // A call needs a "(" that is not the first character and a ")" at the very end. So "(x)" is
    // not a call and falls through to the identifier check, which fails.
    if (paren > 0 && s.endsWith(QLatin1Char(')'))) {
        const QString fn = s.left(paren).trimmed().toUpper();
        // Takes the text between the first "(" and the last character. For "SUM(a.b)", size is 8
        // and paren is 3, so mid(4, 3) gives "a.b".
        const QString inner = s.mid(paren + 1, s.size() - paren - 2).trimmed();
        if (fn == QLatin1String("COUNT")) {
            e->kind = Expr::Kind::Count;
            // The dataset is stored before it is checked, so a failed COUNT leaves the bad name in
            // e.
            e->dataset = inner;
            if (!isIdent(inner)) {
                *error = QStringLiteral("COUNT needs a dataset name: %1").arg(s);
                return false;
            }
            return true;
        }
        // Function names are compared upper-cased, so "sum(a.b)" is accepted as well.
        if (fn != QLatin1String("SUM") && fn != QLatin1String("TERBILANG")) {
            *error = QStringLiteral("unknown function %1").arg(s.left(paren));
            return false;
        }
        e->kind = fn == QLatin1String("SUM") ? Expr::Kind::Sum : Expr::Kind::Terbilang;
        e->arg = std::make_shared<Expr>();
        // Recursion allows any expression inside, so "TERBILANG(SUM(a.b))" becomes Terbilang over
        // Sum over Field.
        return parseExpr(inner, e->arg.get(), error);
    }
    // Only the first dot splits the text. "a.b.c" gives the name "b.c", which isIdent then
    // rejects.
    const int dot = s.indexOf(QLatin1Char('.'));
    if (dot > 0) {
        e->kind = Expr::Kind::Field;
        e->dataset = s.left(dot).trimmed();
        e->name = s.mid(dot + 1).trimmed();
        if (!isIdent(e->dataset) || !isIdent(e->name)) {
            *error = QStringLiteral("cannot read the reference [%1]").arg(s);
            return false;
        }
        return true;
    }
    if (!isIdent(s)) {
        *error = QStringLiteral("cannot read the reference [%1]").arg(s);
        return false;
    }
    // Keywords are matched ignoring case. The name keeps the case as written, including for the
    // keywords.
    const QString l = s.toLower();
    if (l == QLatin1String("page"))
        e->kind = Expr::Kind::Page;
    else if (l == QLatin1String("totalpages"))
        e->kind = Expr::Kind::TotalPages;
    else if (l == QLatin1String("line"))
        e->kind = Expr::Kind::Line;
    else if (l == QLatin1String("date"))
        e->kind = Expr::Kind::Date;
    else
        e->kind = Expr::Kind::Variable;
    e->name = s;
    return true;
}

// Splits a statement into words; "quoted text" with \" \\ \n escapes is one
// word (also as the value of key="..."); # outside quotes starts a comment.
bool tokenize(const QString& line, QStringList* out, QString* error)
{
    // inWord marks that cur holds a word even when it is empty, so "" yields an empty word instead
    // of nothing.
    QString cur;
    bool inWord = false, quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            // Inside quotes, a backslash keeps the character after it, except that n becomes a
            // newline. A backslash as the last character is kept as is, and the text is then
            // reported as unterminated.
            if (c == QLatin1Char('\\') && i + 1 < line.size()) {
                const QChar n = line[++i];
                cur += n == QLatin1Char('n') ? QChar(QLatin1Char('\n')) : n;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                cur += c;
            }
            continue;
        }
        // A quote can open in the middle of a word, so fill="light blue" becomes the single word
        // fill=light blue, with the quotes dropped.
        if (c == QLatin1Char('"')) {
            quoted = true;
            inWord = true;
        } else if (c.isSpace()) {
            if (inWord)
                out->append(cur);
            cur.clear();
            inWord = false;
        } else if (c == QLatin1Char('#') && !inWord) {
            break;
        } else {
            cur += c;
            inWord = true;
        }
    }
    if (quoted) {
        *error = QStringLiteral("unterminated quoted text");
        return false;
    }
    if (inWord)
        out->append(cur);
    return true;
}

bool toNumber(const QString& s, double* v)
{
    bool ok = false;
    *v = s.toDouble(&ok);
    return ok;
}

// Keys are lower case, so callers lower-case the word before the lookup. The table is built once,
// on the first call.
const QHash<QString, BandKind>& bandKinds()
{
    static const QHash<QString, BandKind> k = {
        {QStringLiteral("reporttitle"), BandKind::ReportTitle}, {QStringLiteral("pageheader"), BandKind::PageHeader},
        {QStringLiteral("groupheader"), BandKind::GroupHeader}, {QStringLiteral("masterdata"), BandKind::MasterData},
        {QStringLiteral("groupfooter"), BandKind::GroupFooter}, {QStringLiteral("summary"), BandKind::Summary},
        {QStringLiteral("pagefooter"), BandKind::PageFooter}};
    return k;
}

// "all", "none", or the sides as letters of "ltrb".
bool parseBorders(const QString& b, int* borders)
{
    *borders = 0;
    // The caller has already lower-cased the value. "lb" gives 1|8 = 9, a repeated letter changes
    // nothing, and an empty value gives 0 and succeeds.
    if (b == QLatin1String("all")) {
        *borders = BorderAll;
        return true;
    }
    if (b == QLatin1String("none"))
        return true;
    for (const QChar c : b) {
        if (c == QLatin1Char('l'))
            *borders |= BorderLeft;
        else if (c == QLatin1Char('t'))
            *borders |= BorderTop;
        else if (c == QLatin1Char('r'))
            *borders |= BorderRight;
        else if (c == QLatin1Char('b'))
            *borders |= BorderBottom;
        else
            return false;
    }
    return true;
}

// The alignments by their place in TextStyle's halign and valign.
const QStringList kHorizontal = {QStringLiteral("left"), QStringLiteral("center"), QStringLiteral("right"),
                                 QStringLiteral("justify")};
const QStringList kVertical = {QStringLiteral("top"), QStringLiteral("center"), QStringLiteral("bottom")};

// Applies one attribute word to a text style; false when it is not one.
bool applyStyle(const QString& key, const QString& value, TextStyle* st, LayoutObject* obj, QString* error)
{
    // Flag words such as bold ignore any "=value". stretch, name and width are accepted only when
    // an object is given; without one they are reported as unknown. The error returns assign the
    // message and then yield false through the comma operator.
    double v = 0;
    if (key == QLatin1String("font")) {
        st->family = value;
    } else if (key == QLatin1String("size")) {
        if (!toNumber(value, &v) || v <= 0)
            return *error = QStringLiteral("bad size"), false;
        st->size = v;
    } else if (key == QLatin1String("bold")) {
        st->bold = true;
    } else if (key == QLatin1String("italic")) {
        st->italic = true;
    } else if (key == QLatin1String("underline")) {
        st->underline = true;
    } else if (key == QLatin1String("align")) {
        // indexOf gives -1 for an unknown word, and the value is lower-cased first, so "Right"
        // becomes 2.
        st->halign = int(kHorizontal.indexOf(value.toLower()));
        if (st->halign < 0)
            return *error = QStringLiteral("bad align"), false;
    } else if (key == QLatin1String("valign")) {
        st->valign = int(kVertical.indexOf(value.toLower()));
        if (st->valign < 0)
            return *error = QStringLiteral("bad valign"), false;
    } else if (key == QLatin1String("border")) {
        if (!parseBorders(value.toLower(), &st->borders))
            return *error = QStringLiteral("bad border"), false;
    } else if (key == QLatin1String("borderwidth")) {
        if (!toNumber(value, &v) || v < 0)
            return *error = QStringLiteral("bad borderwidth"), false;
        st->borderWidth = v;
    } else if (key == QLatin1String("padding")) {
        if (!toNumber(value, &v) || v < 0)
            return *error = QStringLiteral("bad padding"), false;
        st->padding = v;
    } else if (key == QLatin1String("fill")) {
        // An empty or unreadable colour gives an invalid QColor and is rejected, so fill cannot be
        // set to "none" this way.
        st->fill = QColor(value);
        if (!st->fill.isValid())
            return *error = QStringLiteral("bad fill colour"), false;
    } else if (key == QLatin1String("color")) {
        st->color = QColor(value);
        if (!st->color.isValid())
            return *error = QStringLiteral("bad colour"), false;
    } else if (key == QLatin1String("nowrap")) {
        st->wrap = false;
    } else if (key == QLatin1String("stretch") && obj) {
        obj->stretch = true;
    } else if (key == QLatin1String("name") && obj) {
        obj->name = value;
    } else if (key == QLatin1String("width") && obj) {
        if (!toNumber(value, &v) || v < 0)
            return *error = QStringLiteral("bad width"), false;
        obj->lineWidth = v;
    } else {
        *error = QStringLiteral("unknown attribute %1").arg(key);
        return false;
    }
    return true;
}

// Follows each reference through its arg chain, outer first. "[SUM(a.b)]" pushes the Sum and then
// the Field.
void collect(const Template& t, std::vector<const Expr*>* out)
{
    for (const Segment& s : t)
        if (!s.literal)
            for (const Expr* e = &s.expr; e; e = e->arg.get())
                out->push_back(e);
}

} // namespace

// "[[" and "]]" stand for one literal bracket. A reference runs from "[" to the next "]", so
// references cannot contain brackets. "Total [SUM(a.b):n2]" gives the literal "Total " and a Sum
// formatted n2. A lone "]" stays literal text.
bool parseTemplate(const QString& text, Template* out, QString* error)
{
    out->clear();
    QString lit;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('[') && i + 1 < text.size() && text[i + 1] == QLatin1Char('[')) {
            lit += c;
            ++i;
            continue;
        }
        if (c == QLatin1Char(']') && i + 1 < text.size() && text[i + 1] == QLatin1Char(']')) {
            lit += c;
            ++i;
            continue;
        }
        if (c != QLatin1Char('[')) {
            lit += c;
            continue;
        }
        const int end = text.indexOf(QLatin1Char(']'), i + 1);
        if (end < 0) {
            *error = QStringLiteral("unbalanced [ in \"%1\"").arg(text);
            return false;
        }
        QString body = text.mid(i + 1, end - i - 1);
        Segment seg;
        seg.literal = false;
        // The last colon is taken as a format only if no ")" comes after it and it is not the
        // first character. "SUM(a.b):n0" takes the format n0, while "f(a:b)" keeps its colon
        // inside the expression.
        const int colon = body.lastIndexOf(QLatin1Char(':'));
        if (colon > 0 && body.indexOf(QLatin1Char(')'), colon) < 0) {
            seg.expr.format = body.mid(colon + 1).trimmed().toLower();
            body = body.left(colon);
            if (seg.expr.format != QLatin1String("n0") && seg.expr.format != QLatin1String("n2")) {
                *error = QStringLiteral("unknown format :%1").arg(seg.expr.format);
                return false;
            }
        }
        if (!parseExpr(body, &seg.expr, error))
            return false;
        // Pending literal text is pushed only after the reference parses, so segments stay in
        // their written order.
        if (!lit.isEmpty()) {
            Segment l;
            l.text = lit;
            out->push_back(l);
            lit.clear();
        }
        // The reference keeps its original text, brackets and format included.
        seg.text = text.mid(i, end - i + 1);
        out->push_back(seg);
        i = end;
    }
    if (!lit.isEmpty()) {
        Segment l;
        l.text = lit;
        out->push_back(l);
    }
    return true;
}

namespace {

// A missing word counts as no number, so a short statement fails instead of reading past the end.
bool number(const QStringList& w, int i, double* v)
{
    return i < w.size() && toNumber(w[i], v);
}

// A "key=value" word: the key in lower case, the value as written.
std::pair<QString, QString> attribute(const QString& word)
{
    // Only the first "=" splits the word, so later ones stay in the value. A word with no "="
    // gives an empty value, which flag words such as newpage rely on.
    const qsizetype eq = word.indexOf(QLatin1Char('='));
    return {(eq < 0 ? word : word.left(eq)).toLower(), eq < 0 ? QString() : word.mid(eq + 1)};
}

// "page rtf", or "page A4|F4|Letter|Legal|<width> <height> [portrait|landscape]".
bool parsePage(const QStringList& w, Layout* lay, QString* error)
{
    // w.value returns an empty string past the end. Named sizes are portrait millimetres, and
    // "page A4 landscape" transposes 210x297 to 297x210. "page rtf" returns before any other word
    // is read.
    const QString sz = w.value(1).toLower();
    if (sz == QLatin1String("rtf")) {
        lay->pageFromRtf = true;
        return true;
    }
    int next = 2;
    if (sz == QLatin1String("a4"))
        lay->pageSize = {210, 297};
    else if (sz == QLatin1String("f4"))
        lay->pageSize = {215, 330};
    else if (sz == QLatin1String("letter"))
        lay->pageSize = {215.9, 279.4};
    else if (sz == QLatin1String("legal"))
        lay->pageSize = {215.9, 355.6};
    else {
        double pw = 0, ph = 0;
        if (!number(w, 1, &pw) || !number(w, 2, &ph) || pw <= 0 || ph <= 0)
            return *error = QStringLiteral("page needs A4, F4, Letter, Legal or a width and height in mm"), false;
        lay->pageSize = {pw, ph};
        next = 3;
    }
    const QString orient = w.value(next).toLower();
    if (orient == QLatin1String("landscape"))
        lay->pageSize.transpose();
    else if (!orient.isEmpty() && orient != QLatin1String("portrait"))
        return *error = QStringLiteral("page orientation is portrait or landscape"), false;
    return true;
}

// "band <kind> <height> [dataset=..] [condition=..] [newpage]".
bool parseBand(const QStringList& w, Band* b, QString* error)
{
    // The band kind is matched ignoring case, and a height of 0 is allowed. A repeated attribute
    // overwrites the earlier one.
    const auto kind = bandKinds().find(w.value(1).toLower());
    if (kind == bandKinds().end())
        return *error = QStringLiteral("unknown band kind %1").arg(w.value(1)), false;
    b->kind = *kind;
    if (!number(w, 2, &b->height) || b->height < 0)
        return *error = QStringLiteral("band needs a height in mm"), false;
    for (int i = 3; i < w.size(); ++i) {
        const auto [key, val] = attribute(w[i]);
        if (key == QLatin1String("dataset"))
            b->dataset = val;
        else if (key == QLatin1String("condition")) {
            b->condition = val;
            // The condition is parsed here, so a bad reference is reported on the band's own line.
            if (!parseTemplate(val, &b->conditionParts, error))
                return false;
        } else if (key == QLatin1String("newpage"))
            b->newPage = true;
        else
            return *error = QStringLiteral("unknown band attribute %1").arg(key), false;
    }
    // condition="" leaves conditionParts empty and is rejected. A condition of plain text still
    // makes one literal segment and is accepted.
    if (b->kind == BandKind::GroupHeader && b->conditionParts.empty())
        return *error = QStringLiteral("a group header needs condition=\"[...]\""), false;
    return true;
}

bool isObjectStatement(const QString& cmd)
{
    return cmd == QLatin1String("text") || cmd == QLatin1String("line") || cmd == QLatin1String("frame")
           || cmd == QLatin1String("rich") || cmd == QLatin1String("datamatrix");
}

// "text|line|frame|datamatrix <4 numbers> ..." or "rich <name> <4 numbers> ...":
// the rectangle (a line's two ends), the content in quotes of a text or
// data matrix, then style attributes; in the layout's font unless they say.
bool parseObject(const QString& cmd, const QStringList& w, const Layout& lay, LayoutObject* o, QString* error)
{
    // Each object starts from the layout's current font, so a font statement affects only the
    // objects after it. This relies on o being freshly made, so that "text" keeps the default kind
    // Text.
    o->style = TextStyle();
    o->style.family = lay.fontFamily;
    o->style.size = lay.fontSize;
    // i points at the first number. A rich object has its name word first, so its numbers start
    // one word later.
    int i = 1;
    if (cmd == QLatin1String("rich")) {
        o->kind = LayoutObject::Kind::Rich;
        o->name = w.value(1);
        i = 2;
    } else if (cmd == QLatin1String("line")) {
        o->kind = LayoutObject::Kind::Line;
    } else if (cmd == QLatin1String("frame")) {
        o->kind = LayoutObject::Kind::Frame;
    } else if (cmd == QLatin1String("datamatrix")) {
        o->kind = LayoutObject::Kind::DataMatrix;
    }
    double a, b, c, d;
    if (!number(w, i, &a) || !number(w, i + 1, &b) || !number(w, i + 2, &c) || !number(w, i + 3, &d))
        return *error = QStringLiteral("%1 needs four numbers (mm)").arg(cmd), false;
    o->rect = o->kind == LayoutObject::Kind::Line ? QRectF(QPointF(a, b), QPointF(c, d)) : QRectF(a, b, c, d);
    i += 4;
    // Only text and data matrix objects read a content word. Lines, frames and rich objects go
    // straight on to their attributes.
    if (o->kind == LayoutObject::Kind::Text || o->kind == LayoutObject::Kind::DataMatrix) {
        if (i >= w.size())
            return *error = QStringLiteral("%1 needs its content in quotes").arg(cmd), false;
        o->content = w[i++];
        if (!parseTemplate(o->content, &o->parts, error))
            return false;
    }
    for (; i < w.size(); ++i) {
        const auto [key, val] = attribute(w[i]);
        if (!applyStyle(key, val, &o->style, o, error))
            return false;
    }
    return true;
}

// One statement (its words, the first the statement's name) into the layout.
bool parseStatement(const QStringList& w, Layout* lay, QString* error)
{
    // Statement names are matched ignoring case. A font family is one word, so a family with
    // spaces must be quoted.
    const QString cmd = w[0].toLower();
    if (cmd == QLatin1String("page"))
        return parsePage(w, lay, error);
    if (cmd == QLatin1String("margins")) {
        double l, t, r, b;
        if (!number(w, 1, &l) || !number(w, 2, &t) || !number(w, 3, &r) || !number(w, 4, &b))
            return *error = QStringLiteral("margins needs left top right bottom in mm"), false;
        // Margins are taken as written, with no check on range or sign.
        lay->margins = QMarginsF(l, t, r, b);
        return true;
    }
    if (cmd == QLatin1String("font")) {
        double s = 0;
        if (w.size() < 3 || !number(w, 2, &s) || s <= 0)
            return *error = QStringLiteral("font needs a family and a size"), false;
        lay->fontFamily = w[1];
        lay->fontSize = s;
        return true;
    }
    if (cmd == QLatin1String("band")) {
        Band b;
        if (!parseBand(w, &b, error))
            return false;
        lay->bands.push_back(b);
        return true;
    }
    // An object always goes into the band declared last, and an object before any band is an
    // error.
    if (isObjectStatement(cmd)) {
        if (lay->bands.empty())
            return *error = QStringLiteral("%1 outside a band").arg(cmd), false;
        LayoutObject o;
        if (!parseObject(cmd, w, *lay, &o, error))
            return false;
        lay->bands.back().objects.push_back(o);
        return true;
    }
    return *error = QStringLiteral("unknown statement %1").arg(w[0]), false;
}

} // namespace

// Splits on "\n" only. A trailing "\r" is blank space to tokenize, so CRLF text reads the same.
// Empty and comment-only lines are skipped. n counts from 1 for the message, and statements act on
// one Layout in file order.
std::optional<Layout> Layout::parse(const QString& text, QString* error)
{
    Layout lay;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int n = 1; n <= lines.size(); ++n) {
        QStringList w;
        QString err;
        if (!tokenize(lines[n - 1], &w, &err) || (!w.isEmpty() && !parseStatement(w, &lay, &err))) {
            *error = QStringLiteral("line %1: %2").arg(n).arg(err);
            return std::nullopt;
        }
    }
    return lay;
}

// The whole file is read as UTF-8, and fileName is set only when parsing succeeds.
std::optional<Layout> Layout::load(const QString& path, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot open %1: %2").arg(path, f.errorString());
        return std::nullopt;
    }
    QString err;
    auto lay = parse(QString::fromUtf8(f.readAll()), &err);
    if (!lay) {
        *error = QStringLiteral("%1: %2").arg(path, err);
        return std::nullopt;
    }
    lay->fileName = path;
    return lay;
}

// Returns the first match in band order, ignoring case. The pointer stays valid only while bands
// and their objects are not resized.
LayoutObject* Layout::findObject(const QString& name)
{
    for (Band& b : bands)
        for (LayoutObject& o : b.objects)
            if (o.name.compare(name, Qt::CaseInsensitive) == 0)
                return &o;
    return nullptr;
}

// The first band of that kind in file order, or null when the layout has none.
const Band* Layout::band(BandKind kind) const
{
    for (const Band& b : bands)
        if (b.kind == kind)
            return &b;
    return nullptr;
}

// For each band, its condition's references come first, then those of its objects. The pointers
// point into this layout and last only as long as it is unchanged.
std::vector<const Expr*> Layout::references() const
{
    std::vector<const Expr*> out;
    for (const Band& b : bands) {
        collect(b.conditionParts, &out);
        for (const LayoutObject& o : b.objects)
            collect(o.parts, &out);
    }
    return out;
}

} // namespace reports
