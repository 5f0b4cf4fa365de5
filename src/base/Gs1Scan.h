#pragma once

#include <QDate>
#include <QString>

// Reading what a barcode scanner (or a person) types from the 2D barcode of
// a medicine pack: a GS1 element string.
//
// Accepted forms:
//   * the raw element string a GS1 DataMatrix or QR code carries, optionally
//     behind a symbology identifier ("]d2" DataMatrix, "]Q3" QR, "]C1"
//     GS1-128); variable-length fields end at a group separator (ASCII 29)
//     or at the end;
//   * the human-readable form with the AIs in parentheses:
//     "(01)08992112003019(17)270500(10)B2301";
//   * the digits of a linear EAN/UPC (8, 12, 13 or 14 digits), read as the GTIN.
//
// Application identifiers read:
//   (01) GTIN-14, check digit verified; shorter GTINs are kept as 14 digits
//   (10) batch, at most 20 characters
//   (11) production date, (15) best-before date: checked, not kept
//   (17) expiry YYMMDD: day 00 is the last day of that month, the century by
//        the GS1 rule (a year 51 or more ahead of today is the last century,
//        49 or more behind is the next one)
//   (21) serial, at most 20 characters
//   (90) the marketing authorisation number (NIE, such as "DKL1234567890A1"),
//        at most 30 characters. GS1 has no identifier of its own for a
//        national registration number; (90) is the one it keeps for
//        information agreed between trading partners, and it is what packs
//        use for the number where they carry it at all
//   (91)..(99) company-internal information: skipped
// Anything else is refused with a message in Indonesian that says what is wrong.
namespace gs1 {

constexpr QChar GroupSeparator = QChar(29);

struct Scan {
    QString gtin; // 14 digits, or empty
    QString batch;
    QDate expiry; // invalid when the code carries none
    QString serial;
    QString nie;

    // name=value lines, in the order gtin, batch, expiry, serial, nie; only
    // what the code carries.
    QString lines() const;
    // The element string in the human-readable form: "(01)...(17)...(10)...".
    QString humanReadable() const;
    // The same with AIs in square brackets, as barcode encoders take it.
    QString bracketed() const;
};

struct Result {
    Scan scan;
    QString error; // empty when read
    bool ok() const { return error.isEmpty(); }
};

// Reads one scan. `today` decides the century of two-digit years.
Result parse(const QString& text, const QDate& today = QDate::currentDate());

// True when a text looks like what a scanner sends for a GS1 code: a
// symbology identifier, a parenthesised AI, or an element string that begins
// with a known AI followed by a valid field. Used to tell a scan from typing.
bool looksLikeScan(const QString& text);

// The check digit of the digits before it (GTIN, GLN, SSCC alike).
int checkDigit(const QString& digitsWithoutCheck);

} // namespace gs1
