#pragma once

#include <QString>
#include <optional>

// The calculations of the line editors.
namespace TransLineMath {

struct Attribution {
    qint64 nilai = 0;     // attribution value, rounded up to a whole number
    double perolehan = 0; // acquisition price = invoice price + attribution value
};

// From the invoice price and the percent as typed ("." decimal separator);
// nullopt when either is not a number.
std::optional<Attribution> attribution(const QString& hargaFaktur, const QString& persen);

// A number in general form: fraction digits only when there are any, never
// an exponent.
QString generalNumber(double v);

// "dd-mm-yyyy" as typed in the expiry field -> "yyyy-mm-dd".
QString expiryToServer(const QString& masked);

// A whole number as shown with "." between thousands ("1.200" -> 1200);
// nullopt when the text is not a whole number.
std::optional<qint64> wholeNumber(const QString& shown);

} // namespace TransLineMath
