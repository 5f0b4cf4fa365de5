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

// An amount or quantity as a user types it, read the way the grids show
// numbers: "." between groups of exactly three digits ("2.500",
// "1.250.000"), "," before decimals ("2,5"); a single "." followed by one or
// two digits is a decimal point too ("2.5", "2.50").
struct Amount {
    enum class Status { Ok, Empty, Malformed, TooLarge, NotWhole };
    Status status = Status::Empty;
    double value = 0;
    QString canonical; // for the server: digits, "." before decimals, no grouping
    bool ok() const { return status == Status::Ok; }
};
// At most `maxWholeDigits` digits before the decimals and `maxDecimals` after.
Amount readAmount(const QString& text, int maxWholeDigits = 12, int maxDecimals = 2);
// A whole quantity ("1.200" -> 1200); decimals are NotWhole.
Amount readWhole(const QString& text, int maxDigits = 9);
// "Rp 2.500,00": an amount the Indonesian way with two decimals.
QString rupiah(double value);
// "1.200" / "2,5": a number the Indonesian way, decimals only when there are any.
QString grouped(double value, int maxDecimals = 2);
// A whole number as the database writes it ("-2500000000") grouped digit by
// digit ("-2.500.000.000"), exact at any size; other text as grouped() does.
QString groupedWhole(const QString& text);

} // namespace Formats
