#include "app/LoginCard.h"

#include "shell/AppContext.h"
#include "app/Look.h"
#include "data/PreparedCall.h"
#include "data/Tdm.h"
#include "data/calls/Session.h"
#include "base/Messages.h"
#include "ui/FocusField.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <cmath>

LoginCard::LoginCard(AppContext& ctx, QWidget* parent) : Card(ctx, Name, parent)
{
    cLogin_gbLogin = new QGroupBox(QStringLiteral("[ Login ]"), this);
    cLogin_gbLogin->setObjectName(QStringLiteral("cLogin_gbLogin"));
    cLogin_gbLogin->setFixedSize(291, 329);
    cLogin_gbLogin->setAlignment(Qt::AlignHCenter);

    auto* layout = new QVBoxLayout(cLogin_gbLogin);
    layout->setContentsMargins(24, 18, 24, 18);
    layout->setSpacing(4);

    auto* logo = new QLabel(cLogin_gbLogin);
    logo->setObjectName(QStringLiteral("cLogin_imgLogo"));
    logo->setPixmap(Look::logo(84));
    logo->setAlignment(Qt::AlignCenter);
    layout->addWidget(logo);
    layout->addSpacing(10);

    layout->addWidget(new QLabel(QStringLiteral("NIP"), cLogin_gbLogin));
    cLogin_edUsername = new QLineEdit(cLogin_gbLogin);
    cLogin_edUsername->setObjectName(QStringLiteral("cLogin_edUsername"));
    cLogin_edUsername->setMaxLength(18);
    cLogin_edUsername->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,18}")), cLogin_edUsername));
    layout->addWidget(cLogin_edUsername);
    layout->addSpacing(6);

    layout->addWidget(new QLabel(QStringLiteral("Password"), cLogin_gbLogin));
    cLogin_edPassword = new QLineEdit(cLogin_gbLogin);
    cLogin_edPassword->setObjectName(QStringLiteral("cLogin_edPassword"));
    cLogin_edPassword->setEchoMode(QLineEdit::Password);
    layout->addWidget(cLogin_edPassword);

    cLogin_cbShowPassword = new QCheckBox(QStringLiteral("Tampilkan Password"), cLogin_gbLogin);
    cLogin_cbShowPassword->setObjectName(QStringLiteral("cLogin_cbShowPassword"));
    layout->addWidget(cLogin_cbShowPassword);
    layout->addStretch(1);

    cLogin_btLogin = new QPushButton(QStringLiteral("Login"), cLogin_gbLogin);
    cLogin_btLogin->setObjectName(QStringLiteral("cLogin_btLogin"));
    cLogin_btLogin->setMinimumHeight(30);
    cLogin_btLogin->setAutoDefault(false);
    layout->addWidget(cLogin_btLogin);

    connect(cLogin_btLogin, &QPushButton::clicked, this, [this] { cLogin_btLoginClick(); });
    connect(cLogin_cbShowPassword, &QCheckBox::clicked, this, [this] { cLogin_cbShowPasswordClick(); });
    // Enter in either field acts like the button.
    connect(cLogin_edUsername, &QLineEdit::returnPressed, this, [this] { cLogin_btLoginClick(); });
    connect(cLogin_edPassword, &QLineEdit::returnPressed, this, [this] { cLogin_btLoginClick(); });
}

void LoginCard::cLogin_cbShowPasswordClick()
{
    cLogin_edPassword->setEchoMode(cLogin_cbShowPassword->isChecked() ? QLineEdit::Normal : QLineEdit::Password);
}

void LoginCard::cLogin_btLoginClick()
{
    if (cLogin_edUsername->text().size() < 18) {
        ctx.messages->information(QStringLiteral("Isikan NIP, 18 digit!"));
        cLogin_edUsername->setFocus();
        return;
    }
    if (cLogin_edPassword->text().size() < 8) {
        ctx.messages->information(QStringLiteral("Isikan password!"));
        cLogin_edPassword->setFocus();
        return;
    }

    const auto rs = logIn(cLogin_edUsername->text(), cLogin_edPassword->text());
    if (!rs)
        return;

    if (rs->rowCount() > 0) {
        LoginSession& s = ctx.session;
        s.user_uuid = rs->value(0, QStringLiteral("user_uuid"));
        s.unit_uuid = rs->value(0, QStringLiteral("user_unit"));
        s.user_nip = rs->value(0, QStringLiteral("user_nip"));
        s.user_nama = rs->value(0, QStringLiteral("user_nama"));
        s.user_role = rs->value(0, QStringLiteral("user_role_uuid"));
        s.unit_nama = rs->value(0, QStringLiteral("unit_nama"));
        s.unit_jenis = rs->value(0, QStringLiteral("unit_jenis"));
        ctx.nav->setStatusPanel(1, QStringLiteral("Unit : ") + s.unit_nama);
    } else {
        ctx.messages->error(QStringLiteral("Login gagal!\r\rperiksa apakah user dan password sudah sesuai"));
        focusField(cLogin_edUsername);
        return;
    }

    if (onLoggedIn)
        onLoggedIn();
}

// The user's own database account checks the password: the connection is
// made with it, and login_cek names the user it belongs to. A refusal that
// may mean the user has no account yet (from before accounts were made per
// user) is followed by a first login through the application account, which
// checks the password against the stored hash, makes the account, and
// answers nothing for anyone else; the password travels there as a bound
// parameter, never in a statement text. Blocked after too many wrong
// passwords, the user is told so; a source refused by the throttle is
// refused on the application account too.
std::optional<ResultSet> LoginCard::logIn(const QString& nip, const QString& password)
{
    ctx.dm->useUserAccount(nip, password);
    if (ctx.dm->ServerConnect()) {
        ctx.dm->ServerClose();
        auto rs = ctx.dm->open(calls::login_cek(nip, QString()));
        if (!rs || rs->rowCount() == 0)
            ctx.dm->useApplicationAccount();
        return rs;
    }
    const int refusal = ctx.dm->lastErrorNumber();
    ctx.dm->useApplicationAccount();
    if (refusal == Tdm::kAccountBlocked) {
        ctx.messages->error(Tdm::accountBlockedText());
        return std::nullopt;
    }
    if (refusal == kAccountLocked)
        return ResultSet(); // an inactive user: a failed login like a wrong password
    if (!mayLackAccount(refusal))
        return ctx.dm->open(calls::login_cek(nip, QString())); // shows why the server cannot be reached
    CallTexts texts;
    texts.connectFailed = Tdm::accountBlockedText();
    auto rs = openPrepared(*ctx.dm, calls::login_cek(nip, password), texts);
    if (rs && rs->rowCount() > 0)
        ctx.dm->useUserAccount(nip, password);
    return rs;
}

bool LoginCard::mayLackAccount(int refusal)
{
    return refusal == 1045 || refusal == 1698;
}

void LoginCard::reset()
{
    ctx.dm->useApplicationAccount();
    cLogin_edUsername->clear();
    cLogin_edPassword->clear();
    // The next user's password must not show in plain text.
    cLogin_cbShowPassword->setChecked(false);
    cLogin_edPassword->setEchoMode(QLineEdit::Password);
    centreBox();
}

void LoginCard::focusUsername()
{
    cLogin_edUsername->setFocus();
}

void LoginCard::centreBox()
{
    // Halves go to the even neighbour.
    const double left = width() / 2.0 - cLogin_gbLogin->width() / 2.0;
    const double top = height() / 2.0 - cLogin_gbLogin->height() / 2.0;
    cLogin_gbLogin->move(int(std::nearbyint(left)), int(std::nearbyint(top)));
}

void LoginCard::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    centreBox();
}
