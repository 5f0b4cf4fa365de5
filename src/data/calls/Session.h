#pragma once
// Login, access, password and the version check.

#include "data/calls/Proc.h"

namespace calls {

extern const Proc P_login_cek;
extern const Proc P_akses_cek2;
extern const Proc P_login_cek_passlama;
extern const Proc P_login_update_pass;
extern const Proc P_app_version_cek_rolling;

// The account with that NIP and password: one row, or none.
Call login_cek(const QString& nip, const QString& password);
// The access mask of the user's role (column "akses").
Call akses_cek2(const QString& userUuid);
// One row when `password` is the user's present password.
Call login_cek_passlama(const QString& userUuid, const QString& password);
Call login_update_pass(const QString& userUuid, const QString& newPassword);
// The recommended and minimum versions and the update link.
Call app_version_cek_rolling();

QList<const Proc*> sessionProcs();

} // namespace calls
