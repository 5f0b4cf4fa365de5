#pragma once

#include <QString>

class QBoxLayout;
class QGridLayout;
class QLabel;
class QLayout;
class QWidget;

// The form of the line editors: one row per field, the caption at the left,
// the field in the middle and an optional companion (a button, a hint or a
// small layout) at its right. Rows are added top to bottom.
class FormGrid {
public:
    // The grid is added to `into`; captions are created as children of `owner`.
    FormGrid(QWidget* owner, QBoxLayout* into);

    // `captionLabel`, when given, is the caption's own label (a screen that
    // renames the caption later keeps it); it receives `caption` as its text.
    void addRow(const QString& caption, QWidget* field, QWidget* extra = nullptr, QLabel* captionLabel = nullptr);
    void addRow(const QString& caption, QWidget* field, QLayout* extra);
    // The fields keep their width; the space left goes to an empty last column.
    void stretchLast();

private:
    QWidget* owner_;
    QGridLayout* grid_;
    int row_ = 0;
};
