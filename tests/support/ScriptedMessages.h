#pragma once

#include "base/Messages.h"

#include <QList>
#include <QString>

// Messages for tests: records every message with its kind and answers
// confirmations from a queue (Yes when the queue is empty, unless changed).
class ScriptedMessages : public Messages {
public:
    struct Entry {
        Kind kind;
        QString text;
    };

    void information(const QString& text) override { log.append({Kind::Information, text}); }
    void warning(const QString& text) override { log.append({Kind::Warning, text}); }
    void error(const QString& text) override { log.append({Kind::Error, text}); }
    bool confirm(const QString& text) override
    {
        log.append({Kind::Confirmation, text});
        return answers.isEmpty() ? defaultAnswer : answers.takeFirst();
    }

    QString lastText() const { return log.isEmpty() ? QString() : log.last().text; }
    Kind lastKind() const { return log.isEmpty() ? Kind::Information : log.last().kind; }
    QStringList texts() const
    {
        QStringList out;
        for (const Entry& e : log)
            out << e.text;
        return out;
    }
    void clear()
    {
        log.clear();
        answers.clear();
    }

    QList<Entry> log;
    QList<bool> answers;
    bool defaultAnswer = true;
};
