#pragma once

#include <QDialog>
#include <QPushButton>
#include <functional>

struct AppContext;
class JejakView;

// "Riwayat" of one stock document: who changed its header and lines, when,
// and what they said before and after, newest first.
class TfRiwayat : public QDialog {
    Q_OBJECT
public:
    TfRiwayat(AppContext& ctx, const QString& documentUuid, const QString& caption, QWidget* parent = nullptr);

    // Opens the document's history modally; nothing when it cannot be read
    // (the failure has been shown).
    static void tampilkan(AppContext& ctx, const QString& documentUuid, const QString& caption, QWidget* parent);
    // The "Riwayat" button of a document's screen: opens the history of the
    // document that `document` names when pressed (its key, its caption).
    static QPushButton* button(AppContext& ctx, QWidget* parent, const QString& name,
                               std::function<std::pair<QString, QString>()> document);

    JejakView* view;
};
