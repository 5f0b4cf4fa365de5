/*
 * Writes a prepared report out as PDF, CSV or RTF. Each writer goes through QSaveFile, so the
 * target is replaced only when commit succeeds and a cancellation discards the output. PDF reuses
 * render at 600 dpi. CSV rebuilds table rows from the positions of text items. RTF writes the
 * report's prepared template bytes when there are any; otherwise it places each item as an
 * absolutely positioned frame paragraph, with a font table built from the styles.
 */
#include "reports/Export.h"

#include "reports/Rtf.h"

#include <QFont>
#include <QMap>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

namespace reports {
namespace {

bool commit(QSaveFile& f, QString* error)
{
    if (!f.commit()) {
        *error = f.errorString();
        return false;
    }
    return true;
}

int dotsToTwips(double d)
{
    // A twip is 1/1440 inch, so 600 dots become 1440 twips and 100 dots become 240.
    return int(std::lround(d * 1440.0 / kDotsPerInch));
}

QByteArray csvField(const QString& v)
{
    QString s = v;
    s.replace(QChar::LineSeparator, QLatin1Char('\n'));
    // A value holding a comma, quote or line break is wrapped in quotes with inner quotes doubled,
    // so a"b becomes "a""b".
    const bool quote = s.contains(QLatin1Char(',')) || s.contains(QLatin1Char('"')) || s.contains(QLatin1Char('\n'))
                       || s.contains(QLatin1Char('\r'));
    if (quote)
        s = QLatin1Char('"') + s.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    return toCp1252(s);
}

} // namespace

bool exportPdf(const PreparedReport& report, const QString& path, QString* error, const ProgressFn& progress)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        *error = f.errorString();
        return false;
    }
    bool ok = false;
    {
        QPdfWriter w(&f);
        w.setResolution(int(kDotsPerInch));
        w.setPdfVersion(QPagedPaintDevice::PdfVersion_1_6);
        w.setCreator(QStringLiteral("GUDARIN"));
        ok = render(w, report, progress);
    }
    if (!ok) {
        f.cancelWriting();
        *error = QStringLiteral("cancelled");
        return false;
    }
    return commit(f, error);
}

QByteArray csvBytes(const PreparedReport& report)
{
    QByteArray out;
    for (int p = 0; p < report.pageCount(); ++p) {
        // rows: texts grouped by their top edge, then left to right
        QMap<qint64, std::vector<const PItem*>> rows;
        for (const PItem& it : report.pages[p]) {
            // Only text items form rows. Page footers are left out everywhere and page headers
            // after the first page, so repeated headings appear once.
            if (it.type != PItem::Type::Text)
                continue;
            if (it.band == BandKind::PageFooter)
                continue;
            if (p > 0 && it.band == BandKind::PageHeader)
                continue;
            // Tops are rounded to whole dots, and items whose tops round alike share a row; QMap
            // keeps the rows ordered top to bottom.
            rows[qint64(std::lround(it.rect.top()))].push_back(&it);
        }
        for (auto& row : rows) {
            // stable_sort keeps items with the same left edge in page order.
            std::stable_sort(row.begin(), row.end(),
                             [](const PItem* a, const PItem* b) { return a->rect.left() < b->rect.left(); });
            bool first = true;
            for (const PItem* it : row) {
                if (!first)
                    out += ',';
                first = false;
                out += csvField(it->text);
            }
            out += "\r\n";
        }
        // A rich document is written once, from its item on the document's first page, with one
        // single-field row per paragraph or newline.
        for (const PItem& it : report.pages[p])
            if (it.type == PItem::Type::Rich && it.doc >= 0 && it.docPage == 0)
                for (const QString& line : report.docs[it.doc]->toPlainText().split(QChar::ParagraphSeparator))
                    for (const QString& l : line.split(QLatin1Char('\n')))
                        out += csvField(l) + "\r\n";
    }
    return out;
}

bool exportCsv(const PreparedReport& report, const QString& path, QString* error)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        *error = f.errorString();
        return false;
    }
    f.write(csvBytes(report));
    return commit(f, error);
}

namespace {

// The font families of every style, in the order of the font table.
QStringList rtfFamilies(const PreparedReport& report)
{
    QStringList families;
    for (const TextStyle& st : report.styles)
        if (!families.contains(st.family))
            families << st.family;
    // With no styles the table still gets one font, so font 0 named by deff0 exists.
    if (families.isEmpty())
        families << QStringLiteral("Liberation Serif");
    return families;
}

// The document's head: the font table and the page.
QByteArray rtfHead(const PreparedReport& report, const QStringList& families)
{
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
    for (int i = 0; i < families.size(); ++i)
        out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 " + rtfEscape(families[i]) + ";}";
    out += "}\n";
    const QSizeF tw(dotsToTwips(report.pageSize.width()), dotsToTwips(report.pageSize.height()));
    out += "\\paperw" + QByteArray::number(int(tw.width())) + "\\paperh" + QByteArray::number(int(tw.height()))
           + "\\margl0\\margr0\\margt0\\margb0";
    if (tw.width() > tw.height())
        out += "\\landscape";
    out += "\n";
    return out;
}

// A text's borders, alignment and font after its frame.
QByteArray rtfTextFormat(const TextStyle& st, const QStringList& families)
{
    QByteArray f;
    // borderWidth is taken in millimetres and turned into twips, at least 1; for example, 0.5 mm
    // gives 28.
    const QByteArray bw = QByteArray::number(std::max(1, int(std::lround(st.borderWidth * 1440 / 25.4))));
    if (st.borders & BorderTop)
        f += "\\brdrt\\brdrs\\brdrw" + bw;
    if (st.borders & BorderLeft)
        f += "\\brdrl\\brdrs\\brdrw" + bw;
    if (st.borders & BorderBottom)
        f += "\\brdrb\\brdrs\\brdrw" + bw;
    if (st.borders & BorderRight)
        f += "\\brdrr\\brdrs\\brdrw" + bw;
    static const char* const al[] = {"\\ql", "\\qc", "\\qr", "\\qj"};
    // halign is clamped into the four codes, so out-of-range values become left or justified.
    f += al[std::clamp(st.halign, 0, 3)];
    // A family missing from the table falls back to font 0. \fs takes half-points, so 10.5 pt
    // gives 21.
    f += "\\f" + QByteArray::number(std::max<qsizetype>(0, families.indexOf(st.family)));
    f += "\\fs" + QByteArray::number(int(std::lround(st.size * 2)));
    if (st.bold)
        f += "\\b";
    if (st.italic)
        f += "\\i";
    if (st.underline)
        f += "\\ul";
    return f;
}

// One printed item as a positioned frame paragraph (nothing for other kinds).
QByteArray rtfItem(const PreparedReport& report, const PItem& it, const QStringList& families)
{
    const QRectF r = it.rect.normalized();
    // \phpg and \pvpg measure the position from the page edges; the minus after \absh makes the
    // height exact rather than a minimum.
    QByteArray frame = "\\pard\\plain\\phpg\\pvpg\\posx" + QByteArray::number(dotsToTwips(r.left())) + "\\posy"
                       + QByteArray::number(dotsToTwips(r.top())) + "\\absw"
                       + QByteArray::number(std::max(1, dotsToTwips(r.width()))) + "\\absh-"
                       + QByteArray::number(std::max(1, dotsToTwips(r.height())));
    if (it.type == PItem::Type::Text)
        return frame + rtfTextFormat(report.styles[it.style], families) + " " + rtfEscape(it.text) + "\\par\n";
    if (it.type == PItem::Type::Line || it.type == PItem::Type::Rect) {
        const QByteArray bw = QByteArray::number(std::max(1, dotsToTwips(it.width)));
        // A line becomes one border of its frame: the top border when it is wider than tall, the
        // left border otherwise. A rectangle gets a full box.
        if (it.type == PItem::Type::Rect)
            frame += "\\box\\brdrs\\brdrw" + bw;
        else if (std::fabs(it.rect.height()) < std::fabs(it.rect.width()))
            frame += "\\brdrt\\brdrs\\brdrw" + bw;
        else
            frame += "\\brdrl\\brdrs\\brdrw" + bw;
        // \fs2 gives 1 pt text, so the empty paragraph stays small inside the frame.
        return frame + "\\fs2 \\par\n";
    }
    // Rich text is exported as its plain text only, without its formatting.
    if (it.type == PItem::Type::Rich && it.doc >= 0)
        return frame + " " + rtfEscape(report.docs[it.doc]->toPlainText()) + "\\par\n";
    return QByteArray();
}

} // namespace

bool exportRtf(const PreparedReport& report, const QString& path, QString* error, const ProgressFn& progress)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        *error = f.errorString();
        return false;
    }
    // Minutes carry ready-made RTF, which is written as it is and never reaches the progress
    // callback.
    if (!report.rtf.isEmpty()) {
        f.write(report.rtf);
        return commit(f, error);
    }
    const QStringList families = rtfFamilies(report);
    QByteArray out = rtfHead(report, families);
    const int n = report.pageCount();
    for (int p = 0; p < n; ++p) {
        for (const PItem& it : report.pages[p])
            out += rtfItem(report, it, families);
        if (p + 1 < n)
            out += "\\pard\\plain\\page\n";
        // Progress is reported after each page; a false return abandons the file, leaving any
        // existing target untouched.
        if (progress && !progress(p + 1, n)) {
            f.cancelWriting();
            *error = QStringLiteral("cancelled");
            return false;
        }
    }
    out += "}\n";
    f.write(out);
    return commit(f, error);
}

} // namespace reports
