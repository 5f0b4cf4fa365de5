#pragma once

#include <QGroupBox>
#include <QString>
#include <QStringList>

class QBoxLayout;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;
class StringGrid;

// Small building blocks of lists and editor cards, so that every list and
// every editor looks and behaves alike.
namespace FormUi {

// A flat toolbar button that stays pressed once clicked (until released).
QToolButton* toolButton(QWidget* parent, const QString& name, const QString& text, const QString& hint = {});
// The search box of a list: "Segoe UI" 16 px.
QLineEdit* searchEdit(QWidget* parent, const QString& name);
// A list grid with the design settings of the main window's lists.
StringGrid* listGrid(QWidget* parent, const QString& name);
// The row counter label of a list.
QLabel* counterLabel(QWidget* parent, const QString& name);

// The frame of an editor card: a titled box at the top left of the card,
// `width` pixels wide; the fields go into the returned layout.
QGroupBox* editorBox(QWidget* card, const QString& title, int width);
// A caption above an edit, both added to `layout`; the edit is returned.
QLineEdit* labelledEdit(QBoxLayout* layout, QWidget* parent, const QString& name, const QString& caption);
// A bold label that shows the name of a record chosen in a selection dialog.
QLabel* choiceLabel(QWidget* parent, const QString& name);
// An empty label known by its name, filled later with a value.
QLabel* namedLabel(QWidget* parent, const QString& name);
// A one-line edit of a form, `maxWidth` pixels at most; numbers align right.
QLineEdit* lineEdit(QWidget* parent, const QString& name, Qt::Alignment align = Qt::AlignLeft, int maxWidth = 260);
// A push button of an editor.
QPushButton* button(QWidget* parent, const QString& name, const QString& text);
// Simpan and Batal in a row at the bottom of a form: at the right of an
// editor box, or (Qt::AlignLeft) under the fields of a card.
void saveCancelRow(QBoxLayout* layout, QPushButton* simpan, QPushButton* batal,
                   Qt::Alignment side = Qt::AlignRight);

// True when the grid shows data rows and one of them is selected.
bool hasSelectedRow(const StringGrid* grid);

} // namespace FormUi

// A titled group of radio buttons in columns, read and set by item index
// (-1: none selected).
class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(const QString& name, const QString& title, const QStringList& items, int columns,
               QWidget* parent = nullptr);
    int itemIndex() const;
    void setItemIndex(int index);
    int count() const;

private:
    QButtonGroup* group_;
};
