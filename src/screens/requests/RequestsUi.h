#pragma once
// Small pieces shared by the request screens: the month list and the
// period key.

#include <QString>
#include <QStringList>
#include <optional>

class QComboBox;

namespace requests_ui {

// "Januari" .. "Desember".
const QStringList& bulan();
// A read-only month list holding the twelve months, the current one selected.
void fillBulan(QComboBox* box);
// The period key: the four-digit year followed by the two-digit month of
// `monthIndex` (0 for January); nullopt when the year is not four digits or
// no month is chosen.
std::optional<QString> periodeKey(const QString& year, int monthIndex);

} // namespace requests_ui
