/*
 * Sends each kind to its virtual call; only a confirmation returns its answer, and every other
 * kind returns true.
 */
#include "base/Messages.h"

bool Messages::show(Kind kind, const QString& text)
{
    switch (kind) {
    case Kind::Information:
        information(text);
        break;
    case Kind::Warning:
        warning(text);
        break;
    case Kind::Error:
        error(text);
        break;
    case Kind::Confirmation:
        return confirm(text);
    }
    return true;
}
