#pragma once

#include <QCursor>
#include <QGuiApplication>

// The busy pointer for as long as the object lives (nothing without a GUI).
class WaitCursor {
public:
    WaitCursor() : active_(qGuiApp != nullptr)
    {
        if (active_)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~WaitCursor()
    {
        if (active_)
            QGuiApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool active_;
};
