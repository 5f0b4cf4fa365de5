#pragma once

#include "data/ResultSet.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace reports {

// A comma-separated text (UTF-8) whose first line names the fields; quotes
// around a value as usual ("" inside for one quote). Null and a message
// naming the line on an unterminated quote, stray quote, a row whose number
// of values differs from the heading's, or an empty or repeated field name.
std::optional<ResultSet> readCsv(const QByteArray& bytes, QString* error);

} // namespace reports
