#pragma once

#include <QObject>
#include <QString>

class QLineEdit;

// Drops the typed characters an edit does not accept. Keys that type no
// character (arrows, Home, Delete) pass. `allowed` lists the accepted
// characters; backspace always passes; `shortcuts` lets Ctrl+A, Ctrl+C and
// Ctrl+V through as well.
class KeyFilter : public QObject {
    Q_OBJECT
public:
    static KeyFilter* install(QLineEdit* edit, const QString& allowed, bool shortcuts = false);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyFilter(QObject* parent, const QString& allowed, bool shortcuts);
    QString allowed_;
    bool shortcuts_;
};
