/*
 * Each message kind goes through one helper. The helper builds a modal QMessageBox titled with the
 * application's display name and keeps a "?" or "!" on the line of the word before it. It runs the
 * box on the application's thread and blocks a caller on any other thread until the box closes.
 * Only confirm() uses the result: true only for Yes.
 */
#include "ui/DialogMessages.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>

namespace {

QString title()
{
    return QApplication::applicationDisplayName();
}

// A "?" or "!" after a space stays on the line of the word before it when
// the box wraps a long text.
QString shown(const QString& text)
{
    QString t = text;
    t.replace(QStringLiteral(" ?"), QStringLiteral("\u00A0?"));
    t.replace(QStringLiteral(" !"), QStringLiteral("\u00A0!"));
    return t;
}

// Widgets live on the application's thread only.
template <typename F> auto onWindowThread(F&& show) -> decltype(show())
{
    QCoreApplication* app = QCoreApplication::instance();
    // With no application object, or on its thread already, the box is shown here; otherwise the
    // call is queued to the application object and this thread blocks until it returns, which
    // keeps the by-reference capture of `answer` valid.
    if (!app || QThread::currentThread() == app->thread())
        return show();
    decltype(show()) answer{};
    QMetaObject::invokeMethod(
        app, [&] { answer = show(); }, Qt::BlockingQueuedConnection);
    return answer;
}

int box(QMessageBox::Icon icon, QWidget* parent, const QString& text, QMessageBox::StandardButtons buttons)
{
    return onWindowThread([&] {
        QMessageBox box(icon, title(), shown(text), buttons, parent);
        // No is the default button whenever it is offered, so Enter on a confirmation answers No.
        box.setDefaultButton(buttons.testFlag(QMessageBox::No) ? QMessageBox::No : QMessageBox::Ok);
        return box.exec();
    });
}

} // namespace

void DialogMessages::information(const QString& text)
{
    box(QMessageBox::Information, parent_, text, QMessageBox::Ok);
}

void DialogMessages::warning(const QString& text)
{
    box(QMessageBox::Warning, parent_, text, QMessageBox::Ok);
}

void DialogMessages::error(const QString& text)
{
    box(QMessageBox::Critical, parent_, text, QMessageBox::Ok);
}

bool DialogMessages::confirm(const QString& text)
{
    return box(QMessageBox::Question, parent_, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}
