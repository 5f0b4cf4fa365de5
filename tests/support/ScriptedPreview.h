#pragma once

#include "reports/Preview.h"

#include <QList>

// The preview door for tests: records every document that would be shown,
// without opening a window.
class ScriptedPreview : public reports::PreviewDoor {
public:
    void show(const reports::ShownDocument& doc) override { shown.append(doc); }

    const reports::ShownDocument& last() const { return shown.last(); }
    // All text of the last document's pages, page after page.
    QString lastText() const
    {
        if (shown.isEmpty() || !shown.last().pages)
            return QString();
        QStringList out;
        for (int p = 0; p < shown.last().pages->pageCount(); ++p)
            out << shown.last().pages->pageText(p);
        return out.join(QLatin1Char('\n'));
    }

    QList<reports::ShownDocument> shown;
};
