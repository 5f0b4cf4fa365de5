#pragma once

#include <QString>

// The one door through which every modal message and confirmation passes.
// The program shows real message boxes; tests install a scripted version that
// records what was said and answers the confirmations.
class Messages {
public:
    enum class Kind { Information, Warning, Error, Confirmation };

    virtual ~Messages() = default;
    virtual void information(const QString& text) = 0;
    virtual void warning(const QString& text) = 0;
    virtual void error(const QString& text) = 0;
    // A Yes/No question; true for Yes.
    virtual bool confirm(const QString& text) = 0;

    // Shows a message of any kind; the answer of a confirmation (true for
    // Yes), true for the other kinds.
    bool show(Kind kind, const QString& text);
};
