#pragma once

#include <QGroupBox>
#include <QString>
#include <QStringList>

class QBoxLayout;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Small building blocks of editor cards and forms, so that every editor
// looks and behaves alike (the parts of list screens are in ui/ListKit).
namespace FormUi {

// The frame of an editor card: a titled box at the top left of the card,
// `width` pixels wide; the fields go into the returned layout.
QGroupBox* editorBox(QWidget* card, const QString& title, int width);
// A caption above an edit, both added to `layout`; the edit is returned.
QLineEdit* labelledEdit(QBoxLayout* layout, QWidget* parent, const QString& name, const QString& caption);
// A bold label that shows the name of a record chosen in a selection dialog.
QLabel* choiceLabel(QWidget* parent, const QString& name);
// A bold, selectable label showing a value.
QLabel* valueLabel(QWidget* parent, const QString& name);
// An empty label known by its name, filled later with a value.
QLabel* namedLabel(QWidget* parent, const QString& name);
// A one-line edit of a form, `maxWidth` pixels at most; numbers align right.
QLineEdit* lineEdit(QWidget* parent, const QString& name, Qt::Alignment align = Qt::AlignLeft, int maxWidth = 260);
// A push button of an editor.
QPushButton* button(QWidget* parent, const QString& name, const QString& text);
// Simpan and Batal in a row at the bottom of a form: at the right of an
// editor box, or (Qt::AlignLeft) under the fields of a card.
void saveCancelRow(QBoxLayout* layout, QPushButton* simpan, QPushButton* batal, Qt::Alignment side = Qt::AlignRight);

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
