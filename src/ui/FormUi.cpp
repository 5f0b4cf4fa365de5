/*
 * Factory functions create widgets parented to the given widget, with object names, sizes and
 * fonts, so editors share one look. RadioGroup numbers its buttons 0 to n-1 in a QButtonGroup and
 * places them row by row. itemIndex() and setItemIndex() speak in those ids.
 */
#include "ui/FormUi.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace FormUi {

QGroupBox* editorBox(QWidget* card, const QString& title, int width)
{
    auto* box = new QGroupBox(title, card);
    box->setFixedWidth(width);
    return box;
}

QLineEdit* labelledEdit(QBoxLayout* layout, QWidget* parent, const QString& name, const QString& caption)
{
    auto* label = new QLabel(caption, parent);
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMinimumHeight(28);
    // Setting the buddy lets the caption's mnemonic move the focus to the edit.
    label->setBuddy(e);
    layout->addWidget(label);
    layout->addWidget(e);
    layout->addSpacing(4);
    return e;
}

namespace {

QLabel* boldLabel(QWidget* parent, const QString& name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    // Starting from the label's own font keeps its family and size, and only the weight changes.
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

QLabel* valueLabel(QWidget* parent, const QString& name)
{
    QLabel* l = boldLabel(parent, name);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

QLabel* choiceLabel(QWidget* parent, const QString& name)
{
    QLabel* l = boldLabel(parent, name);
    l->setWordWrap(true);
    l->setMinimumHeight(24);
    return l;
}

QLabel* namedLabel(QWidget* parent, const QString& name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    return l;
}

QLineEdit* lineEdit(QWidget* parent, const QString& name, Qt::Alignment align, int maxWidth)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setAlignment(align);
    e->setMaximumWidth(maxWidth);
    return e;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // With auto-default off, the button does not become a dialog's default button when it gets the
    // focus.
    b->setAutoDefault(false);
    b->setMinimumSize(96, 30);
    return b;
}

void saveCancelRow(QBoxLayout* layout, QPushButton* simpan, QPushButton* batal, Qt::Alignment side)
{
    auto* row = new QHBoxLayout;
    // Without Qt::AlignLeft, the stretch comes before the buttons and pushes them right. With it,
    // the stretch comes after and holds them left.
    if (!(side & Qt::AlignLeft))
        row->addStretch(1);
    row->addWidget(simpan);
    row->addWidget(batal);
    if (side & Qt::AlignLeft)
        row->addStretch(1);
    layout->addSpacing(8);
    layout->addLayout(row);
}

} // namespace FormUi

RadioGroup::RadioGroup(const QString& name, const QString& title, const QStringList& items, int columns,
                       QWidget* parent)
    : QGroupBox(title, parent), group_(new QButtonGroup(this))
{
    setObjectName(name);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(10, 6, 10, 6);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], this);
        // Each button is named after the group with its index, so "jenis" gives "jenis_0",
        // "jenis_1" and so on.
        b->setObjectName(name + QStringLiteral("_") + QString::number(i));
        group_->addButton(b, i);
        // Items fill rows left to right: with 5 items in 2 columns, item 4 lands in row 2, column
        // 0.
        grid->addWidget(b, i / columns, i % columns);
    }
}

int RadioGroup::itemIndex() const
{
    // checkedId() gives -1 when no button is checked.
    return group_->checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    // button() finds only ids that were added, so -1 or any index past the last item falls through
    // and clears the selection.
    if (QAbstractButton* b = group_->button(index)) {
        b->setChecked(true);
        return;
    }
    // none selected
    group_->setExclusive(false);
    for (QAbstractButton* b : group_->buttons())
        b->setChecked(false);
    group_->setExclusive(true);
}

int RadioGroup::count() const
{
    return int(group_->buttons().size());
}
