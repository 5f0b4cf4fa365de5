#pragma once

#include <QDate>
#include <QString>

// The text forms of dates and numbers used program-wide: to the server, dates
// go in four patterns; to the user, editor fields show day-month-year. The
// decimal separator is always "." whatever the machine's locale says.
namespace Formats {

// "yyyy-mm-dd 00:00:01": the start of a date range.
QString rangeStart(const QDate& d);
// "yyyy-mm-dd 23:59:59": the end of a date range.
QString rangeEnd(const QDate& d);
// "yyyy-mm-dd 01:01:01": a record's own date.
QString recordDate(const QDate& d);
// "yyyy-mm-dd": a plain date, and the short date format of the program.
QString plainDate(const QDate& d);
// "dd-mm-yyyy": a date shown in an editor field.
QString displayDate(const QDate& d);

// A number as text with "." as the decimal separator (no grouping).
QString number(double value);
// Reads a number typed with "." as the decimal separator; ok=false otherwise.
double toNumber(const QString& text, bool* ok = nullptr);

} // namespace Formats
