/*
 * Converts between Unicode and Windows-1252, reads RTF into a QTextDocument, and fills "[name]"
 * references from a Provider, both in that document and in raw RTF bytes. Reader walks the bytes
 * once. It keeps a stack of group states for character formatting and destination, plus a single
 * paragraph state that \pard resets. Text collects in pending_ and is inserted by flush whenever a
 * formatting change, group boundary or paragraph end arrives, so each run has one format. At each
 * insertion placeCursor decides whether text goes into a table cell, a new row or table, or after
 * a table. Paper size and margins read along the way come back in millimetres through RtfPage.
 */
#include "reports/Rtf.h"

#include <QAbstractTextDocumentLayout>
#include <QColor>
#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QVector>

namespace reports {

// ---- Windows-1252 -------------------------------------------------------------

namespace {
// 0x80..0x9F; 0 where the code page has no character
const char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                            0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                            0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
} // namespace

// Bytes below 0x80 and from 0xA0 up equal their Unicode code points. Only 0x80..0x9F go through
// the table, and its empty entries become U+FFFD.
QChar cp1252Char(unsigned char b)
{
    if (b >= 0x80 && b < 0xA0)
        return kHigh[b - 0x80] ? QChar(kHigh[b - 0x80]) : QChar(0xFFFD);
    return QChar(b);
}

char cp1252Byte(QChar c)
{
    const char16_t u = c.unicode();
    // Reverses cp1252Char: code points equal to their byte pass through, and others are searched
    // in the table. A result of 0 means no byte exists, which callers must tell apart from a real
    // NUL.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return char(u);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] && kHigh[i] == u)
            return char(0x80 + i);
    return 0;
}

QByteArray toCp1252(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char b = cp1252Byte(c);
        // A zero byte from cp1252Byte is kept only for a real U+0000. Any other unmappable
        // character becomes "?".
        out += (b || c.unicode() == 0) ? b : '?';
    }
    return out;
}

QByteArray rtfEscape(const QString& text)
{
    QByteArray out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Backslash and braces are escaped because they are RTF syntax.
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\n' || u == QChar::LineSeparator) {
            out += "\\line ";
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u < 0x80) {
            out += char(u);
        } else {
            out += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
    return out;
}

// ---- reader -------------------------------------------------------------------

namespace {

// Lengths of text formats are given in 96 dpi pixels; the document layout
// scales them to its paint device.
double twipsToDots(int tw)
{
    // There are 1440 twips and 96 dots to an inch, so 720 twips (half an inch) gives 48.
    return tw * 96.0 / 1440.0;
}

// Character formatting of a group. It is copied into each nested group and restored when that
// group closes; halfPoints 24 is 12 pt.
struct CharState {
    int font = -1;
    int halfPoints = 24;
    bool bold = false, italic = false, underline = false, strike = false;
    // Index into the colour table. 0 leaves the text colour unset.
    int color = 0;
    int vertical = 0; // 1 super, 2 sub
};

// Paragraph formatting, with lengths in twips. It is not on the group stack, so a closing brace
// does not restore it; only \pard resets it.
struct ParaState {
    int align = 0;
    int li = 0, ri = 0, fi = 0, sb = 0, sa = 0, sl = 0;
    bool slmult = false;
    bool intbl = false;
    bool pageBreakBefore = false;
    bool bottomRule = false; // a bottom border: drawn as a rule under the paragraph
    // The side that the following border style words apply to. Only 'b', set by \brdrb, lets a
    // style word turn on bottomRule.
    char borderSide = 0;
    QList<QTextOption::Tab> tabs;
    // Set by \tqr, \tqc or \tqdec and used by the next \tx or \tb, which then resets it to left.
    int pendingTabType = 0; // 0 left, 1 center, 2 right, 3 decimal
};

// Where a group's text goes: into the body, nowhere, the font table or the colour table.
enum class Dest { Normal, Skip, FontTable, ColorTable };

struct GroupState {
    CharState ch;
    Dest dest = Dest::Normal;
    int uc = 1;
};

class Reader {
public:
    explicit Reader(const QByteArray& data) : d_(data) {}

    std::shared_ptr<QTextDocument> run(RtfPage* page, QString* error)
    {
        // Whitespace is allowed before "{\rtf". Anything else is refused with an error and no
        // document.
        if (!d_.trimmed().startsWith("{\\rtf")) {
            *error = QStringLiteral("not an RTF document");
            return nullptr;
        }
        doc_ = std::make_shared<QTextDocument>();
        doc_->documentLayout()->setPaintDevice(measureDevice());
        // A zero document margin keeps the text at the page margins read from the template.
        doc_->setDocumentMargin(0);
        cur_ = QTextCursor(doc_.get());
        // The base state for text outside every group. It is never popped, since the pop below
        // keeps at least one entry.
        stack_.push_back(GroupState());
        int depth = 0;
        // depth counts open braces. The loop stops at the brace that closes the outermost group,
        // so bytes after the document's end are ignored.
        while (pos_ < d_.size()) {
            const char c = d_[pos_];
            if (c == '{') {
                // Pending text is flushed before the group changes, so it keeps the formatting of
                // the group it was written in.
                flush();
                stack_.push_back(stack_.back());
                ++depth;
                ++pos_;
                skipUc_ = 0;
            } else if (c == '}') {
                flush();
                if (stack_.size() > 1)
                    stack_.pop_back();
                --depth;
                ++pos_;
                skipUc_ = 0;
                if (depth <= 0)
                    break;
            } else if (c == '\\') {
                controlWord();
            } else if (c == '\r' || c == '\n') {
                ++pos_;
            } else {
                ++pos_;
                // Bytes above 0x7F written directly are read as Windows-1252.
                text(QChar(uchar(c) < 0x80 ? QChar(uchar(c)) : cp1252Char(uchar(c))));
            }
        }
        flush();
        if (!cur_.block().text().isEmpty())
            applyBlockFormat(); // a last paragraph without \par
        if (cur_.block().text().isEmpty() && cur_.block().previous().isValid() && !cur_.currentTable()) {
            // the paragraph mark after the last \par
            cur_.deletePreviousChar();
        }
        // Twips become millimetres: 11906 twips wide gives 210.0 mm. Values never given stay 0.
        if (page) {
            page->paper = QSizeF(paperW_ * 25.4 / 1440.0, paperH_ * 25.4 / 1440.0);
            page->margins = QMarginsF(margL_ * 25.4 / 1440.0, margT_ * 25.4 / 1440.0, margR_ * 25.4 / 1440.0,
                                      margB_ * 25.4 / 1440.0);
        }
        return doc_;
    }

private:
    GroupState& st() { return stack_.back(); }

    void controlWord()
    {
        ++pos_; // backslash
        if (pos_ >= d_.size())
            return;
        const char c = d_[pos_];
        // \'hh gives a Windows-1252 byte from two hex digits, and pos_ skips the quote and both
        // digits. If the two digits are not there, '?' is used.
        if (c == '\'') {
            const bool ok = pos_ + 2 < d_.size();
            const int v = ok ? d_.mid(pos_ + 1, 2).toInt(nullptr, 16) : '?';
            pos_ += 3;
            text(cp1252Char(uchar(v)));
            return;
        }
        // A control symbol is a backslash and one non-letter, and pos_ has already passed both.
        if (!std::isalpha(uchar(c))) {
            ++pos_;
            switch (c) {
            case '\\':
            case '{':
            case '}':
                text(QChar(uchar(c)));
                break;
            case '~':
                text(QChar(0x00A0));
                break;
            case '_':
                text(QChar(0x2011));
                break;
            case '-':
                break; // optional hyphen
            // \* drops the rest of the group. Destination words that apply checks before its skip
            // test, such as \fonttbl, can still switch it.
            case '*':
                flush();
                st().dest = Dest::Skip;
                break;
            // A backslash followed by a line break ends a paragraph, the same as \par.
            case '\r':
            case '\n':
                paragraphEnd();
                break;
            default:
                break;
            }
            return;
        }
        // A control word is its letters, then an optional signed number, then one optional space
        // that belongs to the word and is consumed.
        int start = pos_;
        while (pos_ < d_.size() && std::isalpha(uchar(d_[pos_])))
            ++pos_;
        const QByteArray word = d_.mid(start, pos_ - start);
        bool hasNum = false;
        int num = 0;
        start = pos_;
        // Example: "\fs24 Hello" gives the word "fs" with num 24, and text resumes at "Hello".
        // "\b0" gives "b" with 0.
        if (pos_ < d_.size() && (d_[pos_] == '-' || std::isdigit(uchar(d_[pos_])))) {
            ++pos_;
            while (pos_ < d_.size() && std::isdigit(uchar(d_[pos_])))
                ++pos_;
            num = d_.mid(start, pos_ - start).toInt();
            hasNum = true;
        }
        if (pos_ < d_.size() && d_[pos_] == ' ')
            ++pos_;
        apply(word, hasNum, num);
    }

    void apply(const QByteArray& w, bool hasNum, int n)
    {
        GroupState& s = st();
        // A toggle without a number, or with a nonzero one, turns on, while "\b0" turns bold off.
        const bool on = !hasNum || n != 0;
        // destinations
        static const QList<QByteArray> skipped = {"stylesheet",
                                                  "info",
                                                  "pict",
                                                  "header",
                                                  "headerl",
                                                  "headerr",
                                                  "headerf",
                                                  "footer",
                                                  "footerl",
                                                  "footerr",
                                                  "footerf",
                                                  "footnote",
                                                  "fldinst",
                                                  "object",
                                                  "themedata",
                                                  "listtable",
                                                  "listoverridetable",
                                                  "rsidtbl",
                                                  "pgdsctbl",
                                                  "xmlnstbl",
                                                  "mmathPr",
                                                  "latentstyles",
                                                  "datastore",
                                                  "generator",
                                                  "bkmkstart",
                                                  "bkmkend",
                                                  "shp",
                                                  "shpinst",
                                                  "nonshppict",
                                                  "colorschememapping",
                                                  "filetbl",
                                                  "revtbl",
                                                  "userprops",
                                                  "xe",
                                                  "tc",
                                                  "template",
                                                  "annotation"};
        // These destination words are tested before the Skip check, so they take effect even after
        // \*.
        if (w == "fonttbl") {
            flush();
            s.dest = Dest::FontTable;
            return;
        }
        if (w == "colortbl") {
            flush();
            s.dest = Dest::ColorTable;
            // Components start at 0, so an entry with no \red, \green or \blue, such as the first
            // "auto" entry before the first ";", yields black.
            colorR_ = colorG_ = colorB_ = 0;
            return;
        }
        if (w == "*") {
            flush();
            s.dest = Dest::Skip;
            return;
        }
        if (skipped.contains(w)) {
            flush();
            s.dest = Dest::Skip;
            return;
        }
        // In a skipped group only the destination words above are acted on.
        if (s.dest == Dest::Skip)
            return;
        if (s.dest == Dest::FontTable) {
            // \f in the font table starts an entry, and text() gathers its name up to ";".
            if (w == "f") {
                fontNum_ = n;
                fontName_.clear();
            }
            return;
        }
        if (s.dest == Dest::ColorTable) {
            if (w == "red")
                colorR_ = n;
            else if (w == "green")
                colorG_ = n;
            else if (w == "blue")
                colorB_ = n;
            return;
        }
        // unicode
        if (w == "uc") {
            s.uc = n;
            return;
        }
        if (w == "u") {
            text(QChar(char16_t(n < 0 ? n + 65536 : n)));
            skipUc_ = s.uc;
            return;
        }
        // document
        if (w == "deff") {
            defaultFont_ = n;
            return;
        }
        if (w == "paperw") {
            paperW_ = n;
            return;
        }
        if (w == "paperh") {
            paperH_ = n;
            return;
        }
        if (w == "margl") {
            margL_ = n;
            return;
        }
        if (w == "margr") {
            margR_ = n;
            return;
        }
        if (w == "margt") {
            margT_ = n;
            return;
        }
        if (w == "margb") {
            margB_ = n;
            return;
        }
        // Section values fill in only what the document-level words left at 0, and a later \margl
        // still overrides them.
        if (w == "marglsxn") {
            if (!margL_)
                margL_ = n;
            return;
        }
        if (w == "margrsxn") {
            if (!margR_)
                margR_ = n;
            return;
        }
        if (w == "margtsxn") {
            if (!margT_)
                margT_ = n;
            return;
        }
        if (w == "margbsxn") {
            if (!margB_)
                margB_ = n;
            return;
        }
        if (w == "pgwsxn") {
            if (!paperW_)
                paperW_ = n;
            return;
        }
        if (w == "pghsxn") {
            if (!paperH_)
                paperH_ = n;
            return;
        }
        // paragraph borders: a bottom one is kept as a rule
        if (w == "brdrt" || w == "brdrl" || w == "brdrr" || w == "box") {
            para_.borderSide = 0;
            return;
        }
        if (w == "brdrb") {
            para_.borderSide = 'b';
            return;
        }
        if (w == "brdrnone") {
            // \brdrnone after \brdrb cancels the rule.
            if (para_.borderSide == 'b')
                para_.bottomRule = false;
            para_.borderSide = 0;
            return;
        }
        if ((w == "brdrs" || w == "brdrdb" || w == "brdrth" || w == "brdrsh") && para_.borderSide == 'b') {
            para_.bottomRule = true;
            return;
        }
        // character
        CharState& c = s.ch;
        // \plain resets character formatting to the defaults: 12 pt, no font number and no
        // emphasis.
        if (w == "plain") {
            flush();
            c = CharState();
            return;
        }
        // Each character change flushes first, so text already collected keeps the old format.
        if (w == "b") {
            flush();
            c.bold = on;
            return;
        }
        if (w == "i") {
            flush();
            c.italic = on;
            return;
        }
        if (w == "ul" || w == "uld" || w == "uldb" || w == "ulw" || w == "uldash" || w == "ulth") {
            flush();
            c.underline = on;
            return;
        }
        if (w == "ulnone") {
            flush();
            c.underline = false;
            return;
        }
        if (w == "strike") {
            flush();
            c.strike = on;
            return;
        }
        if (w == "f") {
            flush();
            c.font = n;
            return;
        }
        if (w == "fs") {
            flush();
            // Sizes are in half points, so \fs24 is 12 pt; zero or a negative value falls back to
            // 24.
            c.halfPoints = n > 0 ? n : 24;
            return;
        }
        if (w == "cf") {
            flush();
            c.color = n;
            return;
        }
        if (w == "super") {
            flush();
            c.vertical = 1;
            return;
        }
        if (w == "sub") {
            flush();
            c.vertical = 2;
            return;
        }
        if (w == "nosupersub") {
            flush();
            c.vertical = 0;
            return;
        }
        // paragraph
        if (w == "pard") {
            flush();
            para_ = ParaState();
            return;
        }
        if (w == "ql") {
            para_.align = 0;
            return;
        }
        if (w == "qc") {
            para_.align = 1;
            return;
        }
        if (w == "qr") {
            para_.align = 2;
            return;
        }
        if (w == "qj") {
            para_.align = 3;
            return;
        }
        if (w == "li") {
            para_.li = n;
            return;
        }
        if (w == "ri") {
            para_.ri = n;
            return;
        }
        if (w == "fi") {
            para_.fi = n;
            return;
        }
        if (w == "sb") {
            para_.sb = n;
            return;
        }
        if (w == "sa") {
            para_.sa = n;
            return;
        }
        if (w == "sl") {
            para_.sl = n;
            return;
        }
        if (w == "slmult") {
            para_.slmult = n != 0;
            return;
        }
        if (w == "intbl") {
            para_.intbl = true;
            return;
        }
        if (w == "pagebb") {
            para_.pageBreakBefore = true;
            return;
        }
        if (w == "tqr") {
            para_.pendingTabType = 2;
            return;
        }
        if (w == "tqc") {
            para_.pendingTabType = 1;
            return;
        }
        if (w == "tqdec") {
            para_.pendingTabType = 3;
            return;
        }
        // The stop position is converted from twips, and a decimal stop aligns on ",".
        if (w == "tx" || w == "tb") {
            static const QTextOption::TabType types[] = {QTextOption::LeftTab, QTextOption::CenterTab,
                                                         QTextOption::RightTab, QTextOption::DelimiterTab};
            QTextOption::Tab t(twipsToDots(n), types[para_.pendingTabType],
                               para_.pendingTabType == 3 ? QChar(QLatin1Char(',')) : QChar());
            para_.tabs.append(t);
            para_.pendingTabType = 0;
            return;
        }
        // table rows
        if (w == "trowd") {
            flush();
            cellx_.clear();
            rowBorders_ = false;
            trLeft_ = 0;
            return;
        }
        if (w == "cellx") {
            // \cellx values are right edges in twips, measured from the same origin as \trleft and
            // listed in column order.
            cellx_.append(n);
            return;
        }
        if (w == "trleft") {
            trLeft_ = n;
            return;
        }
        if (w == "trgaph" || w == "trpaddl") {
            cellPad_ = n;
            return;
        }
        // Any cell or row border word turns borders on for a table built from this row definition.
        if (w.startsWith("clbrdr") || w == "trbrdrt" || w == "trbrdrl" || w == "trbrdrb" || w == "trbrdrr") {
            rowBorders_ = true;
            return;
        }
        // special characters and breaks
        if (w == "par") {
            paragraphEnd();
            return;
        }
        if (w == "sect") {
            paragraphEnd();
            return;
        }
        if (w == "line") {
            text(QChar::LineSeparator);
            return;
        }
        if (w == "tab") {
            text(QLatin1Char('\t'));
            return;
        }
        if (w == "page") {
            paragraphEnd();
            // \page ends the current paragraph and makes the next one begin a page.
            pageBreakNext_ = true;
            return;
        }
        if (w == "cell") {
            cellEnd();
            return;
        }
        if (w == "row") {
            rowEnd();
            return;
        }
        if (w == "emdash") {
            text(QChar(0x2014));
            return;
        }
        if (w == "endash") {
            text(QChar(0x2013));
            return;
        }
        if (w == "bullet") {
            text(QChar(0x2022));
            return;
        }
        if (w == "lquote") {
            text(QChar(0x2018));
            return;
        }
        if (w == "rquote") {
            text(QChar(0x2019));
            return;
        }
        if (w == "ldblquote") {
            text(QChar(0x201C));
            return;
        }
        if (w == "rdblquote") {
            text(QChar(0x201D));
            return;
        }
        // everything else is ignored
    }

    void text(QChar ch)
    {
        if (skipUc_ > 0) {
            --skipUc_;
            return;
        }
        GroupState& s = st();
        if (s.dest == Dest::Skip)
            return;
        if (s.dest == Dest::FontTable) {
            // A ";" ends the font name, which is stored under the number from the last \f.
            if (ch == QLatin1Char(';')) {
                fonts_.insert(fontNum_, fontName_.trimmed());
                fontName_.clear();
            } else {
                fontName_ += ch;
            }
            return;
        }
        if (s.dest == Dest::ColorTable) {
            // Each ";" closes a colour entry, so indexes in colors_ match \cf numbers.
            if (ch == QLatin1Char(';')) {
                colors_.append(QColor(colorR_, colorG_, colorB_));
                colorR_ = colorG_ = colorB_ = 0;
            }
            return;
        }
        // A run takes its format from its first character. flush runs before any character
        // formatting changes, so the rest of the run shares that format.
        if (pending_.isEmpty())
            pendingFormat_ = s.ch;
        pending_ += ch;
    }

    QTextCharFormat charFormat(const CharState& c) const
    {
        QTextCharFormat f;
        // A negative font means none was set and uses \deff, and an unknown number also falls back
        // to the default font's family. With no family known, none is set.
        const QString family = fonts_.value(c.font < 0 ? defaultFont_ : c.font, fonts_.value(defaultFont_));
        if (!family.isEmpty())
            f.setFontFamilies({family});
        f.setFontPointSize(c.halfPoints / 2.0);
        f.setFontWeight(c.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(c.italic);
        f.setFontUnderline(c.underline);
        f.setFontStrikeOut(c.strike);
        // Index 0 and numbers past the end of the table leave the colour unset.
        if (c.color > 0 && c.color < colors_.size())
            f.setForeground(colors_[c.color]);
        if (c.vertical == 1)
            f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        else if (c.vertical == 2)
            f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
        return f;
    }

    QTextBlockFormat blockFormat() const
    {
        QTextBlockFormat b;
        static const Qt::Alignment al[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};
        // align is 0..3, chosen by \ql, \qc, \qr and \qj.
        b.setAlignment(al[para_.align]);
        b.setLeftMargin(twipsToDots(para_.li));
        b.setRightMargin(twipsToDots(para_.ri));
        b.setTextIndent(twipsToDots(para_.fi));
        b.setTopMargin(twipsToDots(para_.sb));
        b.setBottomMargin(twipsToDots(para_.sa));
        if (!para_.tabs.isEmpty())
            b.setTabPositions(para_.tabs);
        // With \slmult a positive \sl is a multiple of single spacing, where 240 is single, so 360
        // gives 150 percent. A negative value is an exact height (-240 gives a fixed 16 dots); any
        // other value is a minimum height.
        if (para_.sl != 0) {
            if (para_.slmult && para_.sl > 0)
                b.setLineHeight(para_.sl * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
            else if (para_.sl < 0)
                b.setLineHeight(twipsToDots(-para_.sl), QTextBlockFormat::FixedHeight);
            else
                b.setLineHeight(twipsToDots(para_.sl), QTextBlockFormat::MinimumHeight);
        }
        if (para_.pageBreakBefore)
            b.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        // A bottom border is drawn as a full-width rule under the block.
        if (para_.bottomRule)
            b.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth,
                          QTextLength(QTextLength::PercentageLength, 100));
        return b;
    }

    // Puts the cursor where the paragraph that has begun belongs: into the
    // current table cell, a new table or row, or after a table.
    void placeCursor()
    {
        if (para_.intbl) {
            if (!table_) {
                // The column count comes from the row definition in force when the first table
                // paragraph arrives, and later rows reuse it.
                const int cols = std::max<int>(1, int(cellx_.size()));
                QTextTableFormat tf;
                // Padding defaults to 55 twips when no \trgaph or \trpaddl was given.
                tf.setCellPadding(twipsToDots(cellPad_ > 0 ? cellPad_ : 55));
                tf.setCellSpacing(0);
                tf.setBorder(rowBorders_ ? 1.0 : 0);
                tf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
                tf.setBorderBrush(Qt::black);
                tf.setBorderCollapse(true);
                tf.setAlignment(Qt::AlignLeft);
                const double left = std::max(0.0, twipsToDots(trLeft_));
                tf.setLeftMargin(left);
                // The cells' boundaries, each cell's padding and border
                // within them, and the whole table within the text width.
                QVector<double> spans;
                // Spans are the differences between successive right edges, starting from \trleft.
                // A boundary that is not right of the previous one gives 0.
                int prev = trLeft_;
                double total = 0;
                for (int x : cellx_) {
                    spans.append(std::max(0.0, twipsToDots(x - prev)));
                    total += spans.last();
                    prev = x;
                }
                // The text width is known only when \paperw was given. Example: 11906 twips wide
                // with 1440 on each side gives 601.7 dots, less the left offset.
                const double textWidth = paperW_ > 0 ? twipsToDots(paperW_ - margL_ - margR_) - left : 0;
                // Tables only shrink here. Cells ending at 5000 and 10000 twips total 666.7 dots,
                // which is above 601.7, so every span is scaled by about 0.903.
                const double scale = textWidth > 0 && total > textWidth ? textWidth / total : 1.0;
                // Column width constraints exclude padding and border, so these are taken off each
                // span, and each column stays at least 1 dot wide.
                const double inner = 2 * tf.cellPadding() + tf.border();
                QVector<QTextLength> widths;
                for (double s : spans)
                    widths.append(QTextLength(QTextLength::FixedLength, std::max(1.0, s * scale - inner)));
                if (!widths.isEmpty()) {
                    tf.setColumnWidthConstraints(widths);
                    tf.setWidth(QTextLength(QTextLength::FixedLength, total * scale));
                }
                table_ = cur_.insertTable(1, cols, tf);
                row_ = 0;
                col_ = 0;
                rowOpen_ = true;
                cur_ = table_->cellAt(0, 0).firstCursorPosition();
            } else if (!rowOpen_) {
                // A table paragraph after \row opens a new row, and the cursor moves to its first
                // cell.
                table_->appendRows(1);
                ++row_;
                col_ = 0;
                rowOpen_ = true;
                cur_ = table_->cellAt(row_, 0).firstCursorPosition();
            }
        } else if (table_) {
            // A paragraph outside a table while one is open ends that table, and the cursor moves
            // to the block after it.
            cur_ = table_->lastCursorPosition();
            cur_.movePosition(QTextCursor::NextBlock);
            table_ = nullptr;
            rowOpen_ = false;
        }
    }

    void flush()
    {
        if (pending_.isEmpty())
            return;
        // placeCursor runs before inserting, so the first text of a paragraph lands in the right
        // cell, row or after the table.
        placeCursor();
        cur_.insertText(pending_, charFormat(pendingFormat_));
        pending_.clear();
    }

    // The paragraph's properties go on its block when it ends; a \page
    // before it makes it start a page.
    void applyBlockFormat()
    {
        QTextBlockFormat f = blockFormat();
        if (pageBreakNext_)
            f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        pageBreakNext_ = false;
        cur_.setBlockFormat(f);
        // The block's character format follows the current group, so an empty paragraph takes the
        // height of the current font.
        cur_.setBlockCharFormat(charFormat(st().ch));
    }

    void paragraphEnd()
    {
        flush();
        placeCursor();
        applyBlockFormat();
        // \pagebb applies only to the paragraph just ended.
        para_.pageBreakBefore = false;
        // The new block inherits alignment, indents and spacing, but not the rule or page break,
        // which belong to the ended paragraph.
        QTextBlockFormat next = blockFormat();
        next.clearProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
        next.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
        cur_.insertBlock(next, charFormat(st().ch));
    }

    void cellEnd()
    {
        flush();
        if (!para_.intbl)
            para_.intbl = true; // a \cell always belongs to a table
        placeCursor();
        applyBlockFormat();
        // Moves to the next cell of the row. \cell marks beyond the column count leave the cursor
        // in the last cell.
        if (table_ && col_ + 1 < table_->columns()) {
            ++col_;
            cur_ = table_->cellAt(row_, col_).firstCursorPosition();
        }
    }

    void rowEnd()
    {
        flush();
        // The next table paragraph will append a row in placeCursor.
        rowOpen_ = false;
    }

    // A reference, so the bytes must outlive the Reader; readRtf uses the Reader only within the
    // call.
    const QByteArray& d_;
    int pos_ = 0;
    std::shared_ptr<QTextDocument> doc_;
    QTextCursor cur_;
    std::vector<GroupState> stack_;
    ParaState para_;
    QString pending_;
    CharState pendingFormat_;
    int skipUc_ = 0;
    // Set by \page and consumed by the next applyBlockFormat.
    bool pageBreakNext_ = false;
    QHash<int, QString> fonts_;
    int fontNum_ = 0;
    QString fontName_;
    int defaultFont_ = 0;
    QList<QColor> colors_; // entry 0 is the automatic colour
    int colorR_ = 0, colorG_ = 0, colorB_ = 0;
    QList<int> cellx_;
    int trLeft_ = 0, cellPad_ = 0;
    bool rowBorders_ = false;
    // Belongs to doc_, and is null whenever the cursor is not inside a table.
    QTextTable* table_ = nullptr;
    int row_ = 0, col_ = 0;
    // False after \row until the next table paragraph opens a row.
    bool rowOpen_ = false;
    int paperW_ = 0, paperH_ = 0, margL_ = 0, margR_ = 0, margT_ = 0, margB_ = 0;
};

const QRegularExpression& referencePattern()
{
    // Matches "[name]" where the name starts with a letter or underscore: "[nomor]" captures
    // "nomor", while "[1a]" or "[a b]" is no reference.
    static const QRegularExpression re(QStringLiteral("\\[([A-Za-z_][A-Za-z0-9_]*)\\]"));
    return re;
}

} // namespace

std::shared_ptr<QTextDocument> readRtf(const QByteArray& rtf, RtfPage* page, QString* error)
{
    Reader r(rtf);
    return r.run(page, error);
}

int fillReferences(QTextDocument* doc, const Provider& provider)
{
    int n = 0;
    QTextCursor c(doc);
    while (true) {
        // When the cursor holds a selection, find resumes after it. An unknown name is thus passed
        // over, and an inserted value is not searched again.
        c = doc->find(referencePattern(), c);
        if (c.isNull())
            break;
        const QString sel = c.selectedText();
        // The brackets are stripped, so "[nomor]" asks the provider for "nomor". Without a
        // provider, or for an unknown name, the text stays as it is.
        const auto value = provider ? provider(sel.mid(1, sel.size() - 2)) : std::nullopt;
        if (!value)
            continue;
        QTextCursor at(doc);
        // QTextCursor::charFormat gives the format of the character before the position, here the
        // opening bracket, so the value takes the bracket's formatting.
        at.setPosition(c.selectionStart() + 1);
        const QTextCharFormat f = at.charFormat();
        c.insertText(*value, f);
        ++n;
    }
    // The count of references replaced.
    return n;
}

QByteArray fillRtfReferences(const QByteArray& rtf, const Provider& provider)
{
    // Latin-1 maps each byte to one character, so match offsets are byte offsets into rtf. A
    // reference split by control words or groups in the source is not matched.
    const QString text = QString::fromLatin1(rtf);
    QByteArray out;
    int last = 0;
    auto it = referencePattern().globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        const auto value = provider ? provider(m.captured(1)) : std::nullopt;
        if (!value)
            continue;
        out += rtf.mid(last, m.capturedStart() - last);
        // The value is escaped, so braces, backslashes and non-ASCII text stay valid RTF.
        out += rtfEscape(*value);
        last = m.capturedEnd();
    }
    out += rtf.mid(last);
    return out;
}

} // namespace reports
