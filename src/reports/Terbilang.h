#pragma once

#include <QString>

namespace reports {

// A whole number of at most fifteen digits in Indonesian words, with the
// blanks as built ("Satu Juta Lima Ratus  Ribu "); callers trim. "0" and the
// empty text give the empty text. Input that is not plain digits, or longer
// than fifteen significant digits, gives the empty text.
QString Terbilang(const QString& digits);

// "dd-mm-yyyy" -> "Tanggal Lima Bulan Maret Tahun Dua Ribu Dua Puluh Empat".
QString TanggalTerbilang(const QString& date);

// A raw amount as the server sends it ("1500000", "1500000.00",
// "1500000.5") as the whole digits Terbilang takes, rounded half up; the
// empty text when it is not a plain non-negative number.
QString wholeDigits(const QString& amount);

} // namespace reports
