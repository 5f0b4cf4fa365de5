#pragma once

#include <QRectF>
#include <QString>
#include <QVector>

class QPainter;

namespace reports {

// A GS1 DataMatrix as dark modules: squares in module units (the symbol is
// `columns` x `rows` modules, without its quiet zone).
struct Matrix {
    int columns = 0, rows = 0;
    QVector<QRectF> dark;
    QString error; // why nothing could be encoded
    bool isNull() const { return dark.isEmpty(); }
};

// The element string a label's barcode object asks for: its text with the
// AIs in parentheses, "(01)[gtin](17)[expiry](10)[batch]". An AI whose value
// came out empty (no GTIN known) is left out; an expiry may be written as a
// date (dd-mm-yyyy or yyyy-mm-dd) and becomes YYMMDD. Gives the AIs in
// square brackets, as the encoder takes them, or empty when nothing
// readable is left (the error says why).
QString labelElementString(const QString& text, QString* error = nullptr);

// Encodes a bracketed GS1 element string ("[01]...[17]...[10]...") as a
// square DataMatrix.
Matrix gs1DataMatrix(const QString& bracketed);

// Paints the symbol as large as fits in `box`, centred, with its quiet zone
// of one module kept inside the box.
void paintMatrix(QPainter& p, const QRectF& box, const Matrix& m);

} // namespace reports
