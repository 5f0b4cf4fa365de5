#pragma once

#include <QString>

class QPlainTextEdit;
class QWidget;
struct AppContext;

// The signatory buttons of the print panels: chooses a signatory, shows it
// in the panel's own `memo` and sets it as party 1 or 2 of the documents.
// False when the list was closed without a choice (nothing changes).
bool pickSignatory(AppContext& ctx, int party, QPlainTextEdit* memo, QWidget* parent, const QString& caption);
