#pragma once

#include <QString>

class QFont;
class QPlainTextEdit;
class QWidget;
struct AppContext;

// The signatory buttons of the print panels: chooses a signatory, shows it
// in the panel's own `memo` and sets it as party 1 or 2 of the documents.
// False when the list was closed without a choice (nothing changes).
// The read-only memo of a print panel showing a signatory: its four lines
// ("NIP", "Nama", "Jab", "Unit") whole, unwrapped, with a scroll bar only
// for a line longer than the panel; in `font` when given.
QPlainTextEdit* signatoryMemo(QWidget* parent, const QString& name, const QFont* font = nullptr);

bool pickSignatory(AppContext& ctx, int party, QPlainTextEdit* memo, QWidget* parent, const QString& caption);
