/*
 * A card with old, new and confirm password fields and one button. BitBtn5Click checks that every
 * field has at least 8 characters and that the two new ones match. It then checks the old password
 * through login_cek_passlama, where an empty result means no match. It stores the new password
 * with login_update_pass and shows the dashboard. When the data module is on the user's own
 * account, it switches that account to the new password before the success message.
 */
#include "screens/system/UbahPasswordCard.h"

#include "shell/AppContext.h"
#include "shell/MenuTable.h"
#include "data/Tdm.h"
#include "data/calls/Session.h"
#include "base/Messages.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

UbahPasswordCard::UbahPasswordCard(AppContext& ctx, QWidget* parent) : Card(ctx, Name, parent)
{
    auto* box = new QGroupBox(QStringLiteral("[ Ubah Password ]"), this);
    box->setFixedWidth(420);
    auto* form = new QFormLayout(box);
    form->setContentsMargins(18, 18, 18, 18);
    form->setVerticalSpacing(10);

    auto makeField = [this, box](const QString& name) {
        auto* e = new QLineEdit(box);
        e->setObjectName(name);
        // All three fields hide what is typed.
        e->setEchoMode(QLineEdit::Password);
        return e;
    };
    edLama = makeField(QStringLiteral("edLama"));
    edBaru1 = makeField(QStringLiteral("edBaru1"));
    edBaru2 = makeField(QStringLiteral("edBaru2"));
    form->addRow(QStringLiteral("Password Lama"), edLama);
    form->addRow(QStringLiteral("Password Baru"), edBaru1);
    form->addRow(QStringLiteral("Password Baru (konfirmasi)"), edBaru2);

    BitBtn5 = new QPushButton(QStringLiteral("Ubah Password"), box);
    BitBtn5->setObjectName(QStringLiteral("BitBtn5"));
    BitBtn5->setMinimumHeight(30);
    form->addRow(QString(), BitBtn5);
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(20, 20, 20, 20);
    auto* row = new QHBoxLayout;
    row->addWidget(box);
    row->addStretch(1);
    outer->addLayout(row);
    outer->addStretch(1);
}

void UbahPasswordCard::enter(const MenuEntry& entry)
{
    Card::enter(entry);
    // Each entry puts the cursor in the old password field.
    focusOld();
}

void UbahPasswordCard::focusOld()
{
    edLama->setFocus();
}

void UbahPasswordCard::BitBtn5Click()
{
    Messages& msg = *ctx.messages;
    // The checks run in field order, and the first failing one stops and focuses its field.
    if (edLama->text().size() < 8) {
        msg.warning(QStringLiteral("Masukkan password lama, minimal 8 karakter!"));
        edLama->setFocus();
        return;
    }
    if (edBaru1->text().size() < 8) {
        msg.warning(QStringLiteral("Masukkan password baru, minimal 8 karakter!"));
        edBaru1->setFocus();
        return;
    }
    if (edBaru2->text().size() < 8) {
        msg.warning(QStringLiteral("Masukkan password baru, minimal 8 karakter!"));
        edBaru2->setFocus();
        return;
    }
    // A mismatch sends the focus back to the first new password field.
    if (edBaru1->text() != edBaru2->text()) {
        msg.warning(QStringLiteral("Inputan password baru tidak sesuai!"));
        edBaru1->setFocus();
        return;
    }

    const auto rs = ctx.dm->open(calls::login_cek_passlama(ctx.session.user_uuid, edLama->text()));
    // A failed open returns with no message of its own here.
    if (!rs)
        return;
    // No row back means the old password did not match the user's account.
    if (rs->rowCount() == 0) {
        msg.warning(QStringLiteral("Password lama tidak sesuai!"));
        return;
    }

    // If the update fails, nothing below runs, so the account switch and the dashboard are
    // skipped.
    if (!ctx.dm->exec(calls::login_update_pass(ctx.session.user_uuid, edBaru1->text())))
        return;
    // the user's own account has the new password now
    if (ctx.dm->onUserAccount())
        ctx.dm->useUserAccount(ctx.session.user_nip, edBaru1->text());
    msg.information(QStringLiteral("Password berhasil diupdate!"));
    ctx.nav->showDashboard();
}
