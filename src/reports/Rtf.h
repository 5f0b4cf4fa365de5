#pragma once

#include "reports/Engine.h"

#include <QByteArray>
#include <QMarginsF>
#include <QSizeF>
#include <QString>
#include <memory>

class QTextDocument;

namespace reports {

// Paper and margins an RTF document declares (mm); zero when it declares none.
struct RtfPage {
    QSizeF paper;
    QMarginsF margins;
    bool hasPaper() const { return paper.width() > 0 && paper.height() > 0; }
};

// Reads an RTF document as common word processors write it: paragraphs,
// fonts and sizes, bold/italic/underline, colours, alignment, indents and
// spacing, tabs, tables, page breaks, \uN and \'hh characters. Pictures,
// headers, footers and other destinations are skipped. Lengths are laid out
// for the 600 dpi measuring device. Null and a message when the text is not RTF.
std::shared_ptr<QTextDocument> readRtf(const QByteArray& rtf, RtfPage* page, QString* error);

// Replaces every "[name]" whose name the provider knows by its value,
// keeping the character format of the reference. Returns how many it replaced.
int fillReferences(QTextDocument* doc, const Provider& provider);

// The same on RTF text (for RTF export of the minutes): "[name]" written
// contiguously in the RTF is replaced by the value, escaped for RTF.
QByteArray fillRtfReferences(const QByteArray& rtf, const Provider& provider);

// Text as RTF: \, { and } escaped, non-ASCII as \uN?, line breaks as \line.
QByteArray rtfEscape(const QString& text);

// Windows-1252: the byte of a character (0 when it has none), and the
// character of a byte.
char cp1252Byte(QChar c);
QChar cp1252Char(unsigned char b);
QByteArray toCp1252(const QString& text);

} // namespace reports
