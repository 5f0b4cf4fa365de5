/*
 * Holds the report engine's shared pieces: the case-insensitive dataset registry, the 600 dpi
 * measuring device, dotted-thousands number formatting, style-to-font and style-to-flags
 * conversion, and the plain text of a prepared page.
 */
#include "reports/Engine.h"

#include "reports/EngineText.h"

#include <QFont>
#include <QImage>
#include <QTextDocument>
#include <cmath>

namespace reports {

// ---- datasets ---------------------------------------------------------------

void Datasets::set(const QString& name, std::shared_ptr<const ResultSet> rows)
{
    // The key is the lower-cased name while the pair keeps the spelling given, so names() lists
    // names as they were set. Setting a name again in another case replaces the entry.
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
    // Built once, on first use. 600 dpi is about 23622 dots per metre, so text measured against
    // this image comes out in report dots.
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
        // A dot goes before each digit that starts a group of three counted from the right. For
        // "1234567" that is before index 1 and index 4, giving "1.234.567".
        if (i > 0 && (whole.size() - i) % 3 == 0)
            out += QLatin1Char('.');
        out += whole[i];
    }
    if (dot >= 0)
        out += QLatin1Char(',') + s.mid(dot + 1);
    // The sign is added after grouping because the digits were formatted from the absolute value.
    return neg ? QLatin1Char('-') + out : out;
}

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
    // halign 0 or any unknown value gives left alignment; valign likewise falls back to top.
    switch (st.halign) {
    case 1:
        f |= Qt::AlignHCenter;
        break;
    case 2:
        f |= Qt::AlignRight;
        break;
    case 3:
        f |= Qt::AlignJustify;
        break;
    default:
        f |= Qt::AlignLeft;
        break;
    }
    switch (st.valign) {
    case 1:
        f |= Qt::AlignVCenter;
        break;
    case 2:
        f |= Qt::AlignBottom;
        break;
    default:
        f |= Qt::AlignTop;
        break;
    }
    if (st.wrap)
        f |= Qt::TextWordWrap;
    return f;
}

QString PreparedReport::pageText(int page) const
{
    if (page < 0 || page >= pageCount())
        return QString();
    QStringList lines;
    for (const PItem& it : pages[page]) {
        // Empty text items are skipped, and a rich item contributes its whole document's plain
        // text.
        if (it.type == PItem::Type::Text && !it.text.isEmpty())
            lines << it.text;
        else if (it.type == PItem::Type::Rich && it.doc >= 0)
            lines << docs[it.doc]->toPlainText();
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace reports
