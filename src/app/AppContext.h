#pragma once

#include <QString>

class Tdm;
class Messages;
class QWidget;

// Who is logged in. All text, empty at start, overwritten by every login.
struct LoginSession {
    QString user_uuid;   // sent as var_admin by every write
    QString user_role;   // role key, "admin_farmasi" for the central pharmacy's administrator
    QString unit_uuid;
    QString unit_nama;
    QString unit_jenis;  // "p" central pharmacy, "i" internal unit, "e" external
    QString user_nip;
    QString user_nama;
    QString menuakses;   // access mask
};

// Moving between cards; implemented by the main window.
class Navigator {
public:
    virtual ~Navigator() = default;
    virtual void setHeader(const QString& title) = 0;
    virtual void showCard(QWidget* card) = 0;
    virtual void showDashboard() = 0;
    // Writes one panel of the status bar (0 server, 1 unit, 2 scaling, 3 version, 4 database).
    virtual void setStatusPanel(int panel, const QString& text) = 0;
};

// What every card shares: the data module, the message door, the session,
// the grid settings and the way to other cards.
struct AppContext {
    Tdm* dm = nullptr;
    Messages* messages = nullptr;
    Navigator* nav = nullptr;

    LoginSession session;

    const QString AppName = QStringLiteral("Gudarin Persediaan Farmasi");
    const QString AppNickName = QStringLiteral("GUDARIN");
    const QString app_version = QStringLiteral("104");

    double sx = 100;
    int GridRowHeight = 20;
    int GridFontSize = 10;
};
