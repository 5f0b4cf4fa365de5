#include "base/Messages.h"

#include <QApplication>
#include <QMessageBox>

bool Messages::show(Kind kind, const QString& text)
{
    switch (kind) {
    case Kind::Information: information(text); break;
    case Kind::Warning: warning(text); break;
    case Kind::Error: error(text); break;
    case Kind::Confirmation: return confirm(text);
    }
    return true;
}

namespace {
QString title() { return QApplication::applicationDisplayName(); }

// A "?" or "!" after a space stays on the line of the word before it when
// the box wraps a long text.
QString shown(const QString& text)
{
    QString t = text;
    t.replace(QStringLiteral(" ?"), QStringLiteral("\u00A0?"));
    t.replace(QStringLiteral(" !"), QStringLiteral("\u00A0!"));
    return t;
}
}

void DialogMessages::information(const QString& text)
{
    QMessageBox::information(parent_, title(), shown(text), QMessageBox::Ok);
}

void DialogMessages::warning(const QString& text)
{
    QMessageBox::warning(parent_, title(), shown(text), QMessageBox::Ok);
}

void DialogMessages::error(const QString& text)
{
    QMessageBox::critical(parent_, title(), shown(text), QMessageBox::Ok);
}

bool DialogMessages::confirm(const QString& text)
{
    return QMessageBox::question(parent_, title(), shown(text), QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No)
        == QMessageBox::Yes;
}
