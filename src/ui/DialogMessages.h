#pragma once

#include "base/Messages.h"

class QWidget;

// Message boxes with one OK button (Yes and No for confirmations). A message
// asked for from another thread is shown by the thread that owns the windows,
// and the asking thread waits for it.
class DialogMessages : public Messages {
public:
    explicit DialogMessages(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    void information(const QString& text) override;
    void warning(const QString& text) override;
    void error(const QString& text) override;
    bool confirm(const QString& text) override;

private:
    QWidget* parent_;
};
