#pragma once

#include "data/ResultSet.h"
#include "shell/Card.h"
#include <functional>
#include <optional>

struct AppContext;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

// The login box: NIP and password, checked by the server.
class LoginCard : public Card {
    Q_OBJECT
public:
    static constexpr auto Name = u"cLogin";

    LoginCard(AppContext& ctx, QWidget* parent = nullptr);

    // Runs after the session fields are filled by a successful login.
    std::function<void()> onLoggedIn;

    void cLogin_btLoginClick();
    void cLogin_cbShowPasswordClick();

    // Logout: empty both fields, hide the password again, centre the box.
    void reset();
    void centreBox();
    void focusUsername();

    QGroupBox* box() const { return cLogin_gbLogin; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    // Whether the server's refusal of a user's own account may mean that the
    // account does not exist: a wrong password (1045) and an account that
    // does not exist (1698, also what ed25519 and unix_socket answer then).
    static bool mayLackAccount(int refusal);
    // The server's refusal of a locked account (the user is inactive).
    static constexpr int kAccountLocked = 4151;
    std::optional<ResultSet> logIn(const QString& nip, const QString& password);

    QGroupBox* cLogin_gbLogin;
    QLineEdit* cLogin_edUsername;
    QLineEdit* cLogin_edPassword;
    QCheckBox* cLogin_cbShowPassword;
    QPushButton* cLogin_btLogin;
};
