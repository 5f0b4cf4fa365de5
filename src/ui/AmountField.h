#pragma once

#include "data/Formats.h"

#include <QObject>
#include <QString>

class Messages;
class QLabel;
class QLineEdit;

// A money, percent or quantity field read the way the grids show numbers
// ("2.500", "2,5"): typing is limited to digits, "." and ","; a money
// field's echo label shows the amount as read ("Rp 2.500,00") while typing.
class AmountField : public QObject {
    Q_OBJECT
public:
    enum class Kind { Money, Percent, Quantity };

    // `name` names the field in messages ("Harga Faktur"); `echo`, when
    // given, shows what is read.
    static AmountField* attach(QLineEdit* edit, const QString& name, Kind kind, QLabel* echo = nullptr);

    Formats::Amount amount() const;
    // True when the text reads as an amount. Otherwise warns (`emptyText`
    // for an empty field, a message naming the field and the fault for any
    // other text), puts the focus on the field with its text selected, and
    // returns false.
    bool accept(Messages& messages, const QString& emptyText) const;
    // The message for a text that does not read (empty for one that does).
    QString problem() const;

private:
    AmountField(QLineEdit* edit, const QString& name, Kind kind, QLabel* echo);
    void showEcho();
    QLineEdit* edit_;
    QString name_;
    Kind kind_;
    QLabel* echo_;
};
