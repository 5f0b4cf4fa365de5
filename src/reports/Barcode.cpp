/*
 * Turns a label's barcode text into a GS1 DataMatrix and paints it. labelElementString normalises
 * the parenthesised AIs and validates them through gs1::parse. gs1DataMatrix encodes the bracketed
 * result with zint and keeps the dark rectangles in module units. paintMatrix scales those modules
 * into a box. A Matrix carries either modules or an error, so callers chain the three and painting
 * does nothing when it is null.
 */
#include "reports/Barcode.h"

#include "base/Gs1Scan.h"

#include <QDate>
#include <QPainter>
#include <QRegularExpression>

#include <zint.h>

#include <algorithm>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace reports {

QString labelElementString(const QString& text, QString* error)
{
    // Each match is a two-digit AI in parentheses plus everything up to the next '('. For example,
    // "(10) B12 (17)" gives AI 10 with the trimmed value "B12" and an empty AI 17, which is
    // skipped.
    static const QRegularExpression field(u"\\((\\d{2})\\)([^(]*)"_s);
    QString hri;
    for (const auto& m : field.globalMatch(text)) {
        QString value = m.captured(2).trimmed();
        if (value.isEmpty())
            continue;
        // AI 17 is the expiry: a day-month-year or year-month-day value is rewritten as two-digit
        // year, month and day. Anything neither format reads passes on unchanged for gs1::parse to
        // judge.
        if (m.captured(1) == u"17"_s) {
            QDate d = QDate::fromString(value, u"dd-MM-yyyy"_s);
            if (!d.isValid())
                d = QDate::fromString(value, u"yyyy-MM-dd"_s);
            if (d.isValid())
                value = d.toString(u"yyMMdd"_s);
        }
        hri += u'(' + m.captured(1) + u')' + value;
    }
    if (hri.isEmpty()) {
        if (error)
            *error = u"no data"_s;
        return {};
    }
    const gs1::Result r = gs1::parse(hri);
    if (!r.ok()) {
        if (error)
            *error = r.error;
        return {};
    }
    return r.scan.bracketed();
}

Matrix gs1DataMatrix(const QString& bracketed)
{
    Matrix m;
    if (bracketed.isEmpty()) {
        m.error = u"no data"_s;
        return m;
    }
    // ZBarcode_Delete frees the symbol on every return path.
    std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> sym(ZBarcode_Create(), ZBarcode_Delete);
    sym->symbology = BARCODE_DATAMATRIX;
    sym->input_mode = GS1_MODE;
    sym->option_3 = DM_SQUARE;
    sym->show_hrt = 0;
    sym->whitespace_width = 0;
    sym->whitespace_height = 0;
    sym->border_width = 0;
    sym->scale = 0.5f; // one module is one unit of the vector output
    const QByteArray data = bracketed.toLatin1();
    const int rc = ZBarcode_Encode(sym.get(), reinterpret_cast<const unsigned char*>(data.constData()), data.size());
    if (rc >= ZINT_ERROR || ZBarcode_Buffer_Vector(sym.get(), 0) >= ZINT_ERROR || !sym->vector) {
        m.error = QString::fromLatin1(sym->errtxt);
        return m;
    }
    m.columns = sym->width;
    m.rows = sym->rows;
    // Dividing by the size of one module in zint's vector units brings each rectangle back to
    // modules; max guards a zero width or row count.
    const double unitX = sym->vector->width / std::max(1, sym->width);
    const double unitY = sym->vector->height / std::max(1, sym->rows);
    for (const zint_vector_rect* r = sym->vector->rectangles; r; r = r->next)
        if (r->colour == -1 || r->colour == 7)
            m.dark.append(QRectF(r->x / unitX, r->y / unitY, r->width / unitX, r->height / unitY));
    return m;
}

void paintMatrix(QPainter& p, const QRectF& box, const Matrix& m)
{
    if (m.isNull())
        return;
    // one module of quiet zone on each side
    const double module = std::min(box.width() / (m.columns + 2), box.height() / (m.rows + 2));
    const QPointF origin(box.center().x() - module * m.columns / 2, box.center().y() - module * m.rows / 2);
    p.save();
    // Without antialiasing neighbouring modules leave no seam between them.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (const QRectF& r : m.dark)
        p.drawRect(
            QRectF(origin.x() + r.x() * module, origin.y() + r.y() * module, r.width() * module, r.height() * module));
    p.restore();
}

} // namespace reports
