#include "ui/CardPanel.h"

CardPanel::CardPanel(QWidget* parent) : QWidget(parent) {}

void CardPanel::addCard(QWidget* card)
{
    if (!card || cards_.contains(card))
        return;
    if (card->parentWidget() != this)
        card->setParent(this);
    cards_.append(card);
    card->hide();
}

void CardPanel::setCurrentCard(QWidget* card)
{
    if (!card || !cards_.contains(card) || card == current_)
        return;
    QWidget* previous = current_;
    current_ = card;
    if (previous)
        previous->hide();
    // While the panel is not on screen the card is only remembered, so a
    // card chosen and replaced before the first show is never laid out.
    if (isVisible())
        showCurrent();
}

void CardPanel::showCurrent()
{
    current_->setGeometry(cardArea());
    current_->show();
    current_->raise();
}

void CardPanel::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (current_ && current_->isHidden())
        showCurrent();
}

void CardPanel::setBorderWidth(int pixels)
{
    border_ = pixels;
    if (current_)
        current_->setGeometry(cardArea());
}

QRect CardPanel::cardArea() const
{
    return rect().adjusted(border_, border_, -border_, -border_);
}

void CardPanel::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (current_)
        current_->setGeometry(cardArea());
}
