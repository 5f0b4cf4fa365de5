#pragma once

#include "reports/DocumentVariables.h"

#include <QObject>
#include <QString>

class Card;
class Tdm;
namespace reports {
class Reports;
}
class Messages;
class QWidget;

// Who is logged in. All text, empty at start, overwritten by every login.
struct LoginSession {
    QString user_uuid; // sent as var_admin by every write
    QString user_role; // role key, "admin_farmasi" for the central pharmacy's administrator
    QString unit_uuid;
    QString unit_nama;
    QString unit_jenis; // "p" central pharmacy, "i" internal unit, "e" external
    QString user_nip;
    QString user_nama;
    QString menuakses; // access mask
};

// The name of the card class C (its `static constexpr auto Name`).
template <typename C> QString cardName()
{
    return QStringView(C::Name).toString();
}

// Moving between cards; implemented by the main window.
class Navigator {
public:
    virtual ~Navigator() = default;
    virtual void setHeader(const QString& title) = 0;
    virtual void showCard(QWidget* card) = 0;
    // The card of that name, built the first time it is asked for. An
    // unknown name is a programming error: it is reported loudly and gives null.
    virtual Card* card(const QString& name) = 0;
    // The card of class C, by the name the class gives itself:
    // `ctx.nav->card<CmTransMasterCard>()`.
    template <typename C> C* card() { return qobject_cast<C*>(card(cardName<C>())); }
    // A card whose name comes from a table (the master lists name their
    // editors), as the class the table promises; null when it is another.
    template <typename C> C* cardAs(const QString& name) { return qobject_cast<C*>(card(name)); }
    // Shows the named card (built if needed) and returns it; null for an unknown name.
    virtual Card* showCard(const QString& name) = 0;
    // Shows the card of class C (built if needed) and returns it.
    template <typename C> C* showCard() { return qobject_cast<C*>(showCard(cardName<C>())); }
    virtual void showDashboard() = 0;
    // Runs a menu entry as if the user chose it: its guard, then its card.
    virtual void runMenuEntry(const QString& component) = 0;
    // Writes one panel of the status bar (0 server, 1 unit, 2 scaling, 3 version, 4 database).
    virtual void setStatusPanel(int panel, const QString& text) = 0;
};

// What every card shares: the data module, the message door, the reports,
// the session, the grid settings, the document variables and the way to
// other cards. A screen's mode is its own: the card keeps the menu entry's
// mode it was opened with and hands the kind to the editors it opens.
struct AppContext {
    Tdm* dm = nullptr;
    Messages* messages = nullptr;
    Navigator* nav = nullptr;
    // The report objects, datasets and preview (owned by the main window).
    reports::Reports* reports = nullptr;

    LoginSession session;
    DocumentVariables doc;

    const QString AppName = QStringLiteral("Gudarin Persediaan Farmasi");
    const QString AppNickName = QStringLiteral("GUDARIN");
    const QString app_version = QStringLiteral(GUDARIN_VERSION_CODE);

    double sx = 100;
    int GridRowHeight = 20;
    int GridFontSize = 10;
};
