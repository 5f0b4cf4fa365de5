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
    // The server's "access denied" for a wrong password or an unknown account.
    static constexpr int kAccessDenied = 1045;
    std::optional<ResultSet> logIn(const QString& nip, const QString& password);

    QGroupBox* cLogin_gbLogin;
    QLineEdit* cLogin_edUsername;
    QLineEdit* cLogin_edPassword;
    QCheckBox* cLogin_cbShowPassword;
    QPushButton* cLogin_btLogin;
};
