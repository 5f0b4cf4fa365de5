#pragma once

#include "base/Gs1Scan.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>

class Messages;
class QLineEdit;
class QWidget;

// Tells a barcode scanner from a person anywhere in one screen. A scanner
// that works as a keyboard types a whole code in a burst and ends it with
// Enter; a person types slower. The catcher watches every key press of the
// application that goes to its screen or to a widget inside it (so a scan
// is caught whichever field has the focus, and a scan into another window
// is not). A burst of at least `minimumLength` characters, each within
// `maximumGap` ms of the one before, that ends in Enter and has the shape
// of a GS1 code is a scan: what it typed into the focused field is undone,
// the Enter goes no further, and `scanned` gives what it carried — or the
// reason it cannot be read goes to the messages as a warning.
class ScanCatcher : public QObject {
    Q_OBJECT
public:
    // Watches the key presses meant for `screen` while it lives.
    ScanCatcher(QWidget* screen, Messages* messages);
    ~ScanCatcher() override;

    int maximumGap = 50;
    int minimumLength = 8;

signals:
    void scanned(const gs1::Scan& scan);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool mine(QObject* watched) const;
    void reset();
    void finish();

    QWidget* screen_;
    Messages* messages_;
    QString burst_;
    QElapsedTimer clock_;
    qint64 last_ = -1; // when the last key was typed (ms)
    // The field the burst typed into and its text before the burst.
    QPointer<QLineEdit> field_;
    QString fieldBefore_;
};
