#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

struct AppContext;
class Card;
class QWidget;

// Builds a card for the card panel.
using CardFactory = std::function<Card*(AppContext& ctx, QWidget* parent)>;

struct CardType {
    QString name; // objectName of the card, as menus and other cards name it
    CardFactory make;
};

// Every card the shell can show, by name: one line per card class, named by
// its `Name` (the reference editors by their definitions).
const QList<CardType>& cardRegistry();

// The factory of a card name; null for a name no line registers.
CardFactory findCardFactory(const QString& name);
QStringList registeredCardNames();
