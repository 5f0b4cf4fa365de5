#pragma once

#include <QList>
#include <QString>

class QToolButton;
class QWidget;

// A toolbar of flat speed buttons that stay pressed after a click until the
// screen releases them all at once (after its action has run).
class ToolbarGroup {
public:
    // A new checkable flat button named `objectName` with `caption`.
    QToolButton* add(QWidget* parent, const QString& objectName, const QString& caption);
    // Releases every button of the group.
    void release();
    const QList<QToolButton*>& buttons() const { return buttons_; }

private:
    QList<QToolButton*> buttons_;
};
