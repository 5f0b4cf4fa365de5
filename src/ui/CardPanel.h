#pragma once

#include <QList>
#include <QWidget>

// A panel of cards of which exactly one is visible and fills the panel
// (inside its border). Cards that are not shown are left alone: their
// layouts are not asked for size hints until they are first shown, so a
// window with many cards starts as fast as one with a single card.
class CardPanel : public QWidget {
    Q_OBJECT
public:
    explicit CardPanel(QWidget* parent = nullptr);

    void addCard(QWidget* card);
    void setCurrentCard(QWidget* card);
    QWidget* currentCard() const { return current_; }
    const QList<QWidget*>& cards() const { return cards_; }

    void setBorderWidth(int pixels);

    QSize sizeHint() const override { return {800, 500}; }
    QSize minimumSizeHint() const override { return {200, 150}; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void showCurrent();
    QRect cardArea() const;

    QList<QWidget*> cards_;
    QWidget* current_ = nullptr;
    int border_ = 0;
};
