// Reading RTF: a minutes template as LibreOffice Writer saved it, and the
// control words a hand-written file uses.

#include "reports/Reports.h"
#include "reports/Rtf.h"

#include <QFile>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QtTest>

using namespace reports;

namespace {

// Prints readRtf's error text when no document comes back, so the caller's QVERIFY(doc) failure
// shows the reason; page stays null when the page geometry is not needed.
std::shared_ptr<QTextDocument> read(const QByteArray& rtf, RtfPage* page = nullptr)
{
    QString err;
    auto doc = readRtf(rtf, page, &err);
    if (!doc)
        qWarning("%s", qPrintable(err));
    return doc;
}

// Walks every block in document order and returns the first whose text starts with the prefix; an
// invalid block means no match, which callers check with isValid.
QTextBlock blockStarting(QTextDocument* doc, const QString& text)
{
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        if (b.text().startsWith(text))
            return b;
    return QTextBlock();
}

// Only direct children of the root frame are collected, so a table nested inside another table's
// cell is not counted.
QList<QTextTable*> tables(QTextDocument* doc)
{
    QList<QTextTable*> out;
    for (QTextFrame* f : doc->rootFrame()->childFrames())
        if (auto* t = qobject_cast<QTextTable*>(f))
            out << t;
    return out;
}

// Selects from the cell's first to its last cursor position; a cell with several paragraphs would
// come back with U+2029 between them.
QString cellText(QTextTable* t, int r, int c)
{
    QTextCursor cur = t->cellAt(r, c).firstCursorPosition();
    cur.setPosition(t->cellAt(r, c).lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return cur.selectedText();
}

} // namespace

class TestRtf : public QObject {
    Q_OBJECT
private slots:
    void libreOfficeTemplate()
    {
        QFile f(QStringLiteral(GUDARIN_SOURCE_DIR "/Report/Template BA Transaksi.rtf"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // Checks that the fixture really is the file Writer saved, not some other RTF.
        QVERIFY(bytes.contains("LibreOffice"));
        RtfPage page;
        auto doc = read(bytes, &page);
        QVERIFY(doc);
        // Values are rounded before comparing, so A4 paper reads 210 by 297 millimetres even with
        // fractional conversion.
        QCOMPARE(qRound(page.paper.width()), 210);
        QCOMPARE(qRound(page.paper.height()), 297);
        QCOMPARE(qRound(page.margins.left()), 25);
        QCOMPARE(qRound(page.margins.right()), 20);

        // the letterhead: centred, bold, the template's font and size
        const QTextBlock kop = blockStarting(doc.get(), QStringLiteral("PEMERINTAH KOTA KALISORA"));
        QVERIFY(kop.isValid());
        // Masking keeps only the horizontal flags, so a vertical alignment on the block cannot
        // fail the comparison.
        QCOMPARE(kop.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        const QTextCharFormat kf = kop.begin().fragment().charFormat();
        QCOMPARE(kf.fontFamilies().toStringList().value(0), QStringLiteral("Liberation Serif"));
        QCOMPARE(kf.fontPointSize(), 14.0);
        QVERIFY(kf.font().bold());
        const QTextBlock title = blockStarting(doc.get(), QStringLiteral("BERITA ACARA SERAH TERIMA"));
        QVERIFY(title.begin().fragment().charFormat().fontUnderline());
        const QTextBlock body = blockStarting(doc.get(), QStringLiteral("Pada hari ini, [tanggalterbilang]"));
        QVERIFY(body.isValid());
        QCOMPARE(body.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
        QCOMPARE(body.begin().fragment().charFormat().fontPointSize(), 12.0);

        // the parties as tables of four columns, the signatures as one of two
        const auto t = tables(doc.get());
        QCOMPARE(t.size(), 3);
        QCOMPARE(t[0]->columns(), 4);
        QCOMPARE(t[0]->rows(), 4);
        QCOMPARE(cellText(t[0], 0, 0), QStringLiteral("1."));
        QCOMPARE(cellText(t[0], 0, 1), QStringLiteral("Nama"));
        QCOMPARE(cellText(t[0], 0, 3), QStringLiteral("[nama1]"));
        QCOMPARE(cellText(t[1], 3, 3), QStringLiteral("[unit2]"));
        QCOMPARE(t[2]->columns(), 2);

        // references filled, keeping their format
        DocumentVariables v;
        v.nama1 = QStringLiteral("dr. Ratna Sari Dewi");
        v.unit2 = QStringLiteral("PKM Bantarwangi");
        v.nominalterbilang = QStringLiteral("Satu Juta");
        // Only the variables are given; frbaGetValue below resolves each bracketed name from them.
        Reports r(nullptr, &v, nullptr);
        // fillReferences hands each bracketed name to the lambda and returns how many references
        // it replaced; this template yields 19, and no '[' remains afterwards.
        const int n = fillReferences(doc.get(), [&r](const QString& name) { return r.frbaGetValue(name); });
        QCOMPARE(n, 19);
        const QString text = doc->toPlainText();
        QVERIFY(!text.contains(QLatin1Char('[')));
        QCOMPARE(cellText(t[0], 0, 3), QStringLiteral("dr. Ratna Sari Dewi"));
        // The replacement takes over the character format of the text it replaced, so the bold
        // name stays bold.
        QVERIFY(t[0]->cellAt(0, 3).firstCursorPosition().block().begin().fragment().charFormat().font().bold());
        QVERIFY(text.contains(QStringLiteral("(Satu Juta Rupiah)")));
    }

    // Characters, paragraph and character properties of a hand-written file.
    void controlWords()
    {
        // The header's \ansicpg1252 decides how \'xx bytes decode, and colour 1 of \colortbl is
        // red. The alternate font name, the generator, the info title and the picture group give
        // no text. \tqr applies to the tab stop that follows it.
        const QByteArray rtf =
            "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman Liberation Serif{\\*\\falt Times};}{\\f1 "
            "Liberation Mono;}}"
            "{\\colortbl;\\red255\\green0\\blue0;}"
            "{\\*\\generator Hand}{\\info{\\title ignored}}"
            "\\pard\\li720\\fi-360\\tx2880\\tqr\\tx5760 A\\tab B\\tab C\\par"
            "\\pard\\qr{\\i ital}{\\ul und}\\ulnone  {\\cf1 red}{\\f1\\fs18 mono}\\par"
            "\\pard caf\\'e9 \\u8364? \\uc2\\u8220\\'93\\'93z{\\field{\\*\\fldinst PAGE}{\\fldrslt 7}}\\line x\\~y\\par"
            "{\\pict\\pngblip 89504e47}\\pard\\sb240\\sa120\\sl-480 spaced\\page\\pard next}";
        auto doc = read(rtf);
        QVERIFY(doc);
        const QStringList lines = doc->toPlainText().split(QLatin1Char('\n'));
        QCOMPARE(lines.value(0), QStringLiteral("A\tB\tC"));
        QCOMPARE(lines.value(1), QStringLiteral("italund redmono")); // one blank ends \\ulnone
        // (plain text shows the line break as a new line and the fixed blank as a blank)
        QCOMPARE(lines.value(2), QStringLiteral("caf\u00e9 \u20ac \u201cz7"));
        QCOMPARE(lines.value(3), QStringLiteral("x y"));
        QCOMPARE(lines.value(4), QStringLiteral("spaced"));
        QCOMPARE(lines.value(5), QStringLiteral("next"));
        // Inside the block, \line is U+2028 and \~ is a no-break space; toPlainText turned them
        // into the newline and blank checked above.
        QVERIFY(doc->begin().next().next().text().contains(QStringLiteral("z7\u2028x\u00a0y")));

        const QTextBlock first = doc->begin();
        // 720 twips are half an inch, 48 px at 96 dpi; \fi-360 likewise gives -24.
        QCOMPARE(first.blockFormat().leftMargin(), 48.0); // 720 twips, in 96 dpi pixels
        QCOMPARE(first.blockFormat().textIndent(), -24.0);
        const auto tabs = first.blockFormat().tabPositions();
        QCOMPARE(tabs.size(), 2);
        // 2880 twips are two inches, 192 px; \tqr makes the second stop, at 5760 twips, a right
        // tab.
        QCOMPARE(tabs[0].position, 192.0);
        QCOMPARE(tabs[1].type, QTextOption::RightTab);
        QCOMPARE(first.begin().fragment().charFormat().fontFamilies().toStringList().value(0),
                 QStringLiteral("Liberation Serif"));

        const QTextBlock second = first.next();
        QCOMPARE(second.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        QTextBlock::iterator it = second.begin();
        QVERIFY(it.fragment().charFormat().fontItalic());
        ++it;
        QVERIFY(it.fragment().charFormat().fontUnderline());
        ++it;
        QVERIFY(!it.fragment().charFormat().fontUnderline());
        ++it;
        QCOMPARE(it.fragment().text(), QStringLiteral("red"));
        QCOMPARE(it.fragment().charFormat().foreground().color(), QColor(255, 0, 0));
        ++it;
        QCOMPARE(it.fragment().charFormat().fontFamilies().toStringList().value(0), QStringLiteral("Liberation Mono"));
        // \fs counts half-points, so \fs18 is 9 pt.
        QCOMPARE(it.fragment().charFormat().fontPointSize(), 9.0);

        const QTextBlock spaced = blockStarting(doc.get(), QStringLiteral("spaced"));
        // \sb240 is 16 px; a negative \sl gives an exact line height, hence FixedHeight.
        QCOMPARE(spaced.blockFormat().topMargin(), 16.0);
        QCOMPARE(spaced.blockFormat().lineHeightType(), int(QTextBlockFormat::FixedHeight));
        // The \page before "\pard next" becomes a forced page break before the next paragraph.
        QCOMPARE(blockStarting(doc.get(), QStringLiteral("next")).blockFormat().pageBreakPolicy(),
                 QTextFormat::PageBreak_AlwaysBefore);
    }

    void notRtf()
    {
        QString err;
        // Input without an RTF header yields no document and a non-empty error text.
        QVERIFY(!readRtf("plain text", nullptr, &err));
        QVERIFY(!err.isEmpty());
    }

    void rtfSubstitution()
    {
        // The provider matches names case-insensitively, so [NAMA1] resolves; other names return
        // nullopt.
        const Provider p = [](const QString& n) -> std::optional<QString> {
            if (n.compare(QStringLiteral("nama1"), Qt::CaseInsensitive) == 0)
                return QStringLiteral("Dédé {x}");
            return std::nullopt;
        };
        QCOMPARE(fillRtfReferences("{\\rtf1 [NAMA1] and [other]}", p),
                 QByteArray("{\\rtf1 D\\u233?d\\u233? \\{x\\} and [other]}"));
    }
};

QTEST_MAIN(TestRtf)
#include "tst_rtf.moc"
