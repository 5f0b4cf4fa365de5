#pragma once

#include <QLineEdit>
#include <QWidget>

// Puts the focus on a field a warning is about; a line edit's text is
// selected, so that what the user types next replaces it.
inline void focusField(QWidget* field)
{
    if (!field)
        return;
    field->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        edit->selectAll();
}
