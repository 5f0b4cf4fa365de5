/*
 * Fills a grid row by row: caption in column 0, field in 1, companion in 2. Each addRow adds one
 * row and advances row_.
 */
#include "ui/FormGrid.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>

FormGrid::FormGrid(QWidget* owner, QBoxLayout* into) : owner_(owner), grid_(new QGridLayout)
{
    grid_->setHorizontalSpacing(12);
    grid_->setVerticalSpacing(7);
    into->addLayout(grid_);
}

void FormGrid::addRow(const QString& caption, QWidget* field, QWidget* extra, QLabel* captionLabel)
{
    QLabel* c = captionLabel ? captionLabel : new QLabel(owner_);
    c->setText(caption);
    grid_->addWidget(c, row_, 0);
    grid_->addWidget(field, row_, 1);
    if (extra)
        grid_->addWidget(extra, row_, 2, Qt::AlignLeft);
    ++row_;
}

void FormGrid::addRow(const QString& caption, QWidget* field, QLayout* extra)
{
    addRow(caption, field);
    // The row is added first, so the layout goes into row_ - 1, the row just made.
    grid_->addLayout(extra, row_ - 1, 2);
}

void FormGrid::stretchLast()
{
    // Column 3 holds no widget, so it takes all leftover width.
    grid_->setColumnStretch(3, 1);
}
