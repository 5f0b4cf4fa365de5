/*
 * Wraps the session procedures: the login check, the role's access mask, the check and change of a
 * password, and the version check. Each function pairs one Proc with the values its placeholders
 * name, and passwords are passed as given. Only the access and version reads carry Repeat::Read.
 */
#include "data/calls/Session.h"

using namespace Qt::Literals::StringLiterals;

namespace calls {

const Proc P_login_cek{u"CALL `login_cek`(:var_user,:var_pass) "_s,
                       {u"user_uuid"_s, u"user_unit"_s, u"user_nip"_s, u"user_nama"_s, u"user_role_uuid"_s,
                        u"unit_nama"_s, u"unit_jenis"_s}};
const Proc P_akses_cek2{u"CALL `akses_cek2`(:var_user) "_s, {u"akses"_s}, Proc::Repeat::Read};
// Declares no columns, so the only thing a caller can go by is whether a row came back.
const Proc P_login_cek_passlama{u"CALL `login_cek_passlama`(:var_useruuid, :var_pass) "_s, {}};
const Proc P_login_update_pass{u"CALL `login_update_pass`(:var_useruuid, :var_pass) "_s, {}};
const Proc P_app_version_cek_rolling{
    u"call app_version_cek_rolling() "_s,
    {u"app_version_recommended"_s, u"keterangan_recommended"_s, u"update_link"_s, u"update_sha256"_s},
    Proc::Repeat::Read};

Call login_cek(const QString& nip, const QString& password)
{
    return {&P_login_cek, {{u"var_user"_s, nip}, {u"var_pass"_s, password}}};
}

Call akses_cek2(const QString& userUuid)
{
    return {&P_akses_cek2, {{u"var_user"_s, userUuid}}};
}

Call login_cek_passlama(const QString& userUuid, const QString& password)
{
    // Binds the same two placeholders as login_update_pass, so the same userUuid can be used for
    // checking the old password and then storing the new one.
    return {&P_login_cek_passlama, {{u"var_useruuid"_s, userUuid}, {u"var_pass"_s, password}}};
}

Call login_update_pass(const QString& userUuid, const QString& newPassword)
{
    return {&P_login_update_pass, {{u"var_useruuid"_s, userUuid}, {u"var_pass"_s, newPassword}}};
}

Call app_version_cek_rolling()
{
    return {&P_app_version_cek_rolling, {}};
}

QList<const Proc*> sessionProcs()
{
    // Returns all five Procs of this file.
    return {&P_login_cek, &P_akses_cek2, &P_login_cek_passlama, &P_login_update_pass, &P_app_version_cek_rolling};
}

} // namespace calls
