#pragma once

#include "reports/Engine.h"

#include <QString>

namespace reports {

// Each export writes a temporary file beside the target and renames it over
// the target only when the whole document has been written: a cancelled or
// failed export leaves no file behind (and an existing file untouched). The
// target is replaced without asking.

// PDF through render(); print, modify, copy and annotate are not restricted.
bool exportPdf(const PreparedReport& report, const QString& path, QString* error, const ProgressFn& progress = {});

// RTF: minutes as their filled template; other documents page by page, each
// text in a frame at its place with its font and borders, lines as borders.
bool exportRtf(const PreparedReport& report, const QString& path, QString* error, const ProgressFn& progress = {});

// CSV: one line per printed row of texts, left to right; separator ",",
// Windows-1252 text, quotes only where a value needs them. Column headings
// and page footers of the pages after the first are left out.
QByteArray csvBytes(const PreparedReport& report);
bool exportCsv(const PreparedReport& report, const QString& path, QString* error);

} // namespace reports
