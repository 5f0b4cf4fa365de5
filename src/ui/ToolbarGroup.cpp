/*
 * Creates flat, text-only, checkable buttons and keeps each one in a list, so that release can
 * uncheck them all together.
 */
#include "ui/ToolbarGroup.h"

#include <QToolButton>

QToolButton* ToolbarGroup::add(QWidget* parent, const QString& objectName, const QString& caption)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(objectName);
    b->setText(caption);
    // Checkable, so a clicked button stays down until release unchecks it.
    b->setCheckable(true);
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumHeight(28);
    buttons_.append(b);
    return b;
}

void ToolbarGroup::release()
{
    for (QToolButton* b : buttons_)
        b->setChecked(false);
}
