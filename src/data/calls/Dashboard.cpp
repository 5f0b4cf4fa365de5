/*
 * Defines the dashboard's procedure descriptors and the builders that pair each one with its named
 * arguments. A descriptor is SQL with named placeholders plus the column names its rows carry. The
 * two dashboard reads are marked Proc::Repeat::Read; the wrong-password listing passes no third
 * argument.
 */
#include "data/calls/Dashboard.h"

using namespace Qt::Literals::StringLiterals;

namespace calls {

const Proc P_dashboard_ringkasan{u"CALL `dashboard_ringkasan`(:var_unit) "_s,
                                 {u"kelompok"_s, u"kunci"_s, u"keterangan"_s, u"jumlah"_s, u"nilai"_s, u"lingkup"_s},
                                 Proc::Repeat::Read};

const Proc P_dashboard_rincian{u"CALL `dashboard_rincian`(:var_unit, :var_kelompok, :var_kunci) "_s,
                               {u"sed_nama"_s, u"unit_nama"_s, u"sed_batch"_s, u"sed_ed"_s, u"dana_nama"_s,
                                u"jumlah_stok"_s, u"stok_optimal"_s, u"nilai"_s},
                               Proc::Repeat::Read};

// No Proc::Repeat::Read here, unlike the two dashboard reads above.
const Proc P_login_tebakan_tampildata{u"CALL `login_tebakan_tampildata`(:var_admin) "_s,
                                      {u"akun"_s, u"sumber"_s, u"jumlah"_s, u"terakhir"_s, u"ditolak"_s}};

Call login_tebakan_tampildata(const QString& admin)
{
    return {&P_login_tebakan_tampildata, {{u"var_admin"_s, admin}}};
}

// The returned Call points at a namespace-scope descriptor, so it stays valid for the whole
// program.
Call dashboard_ringkasan(const QString& unit)
{
    return {&P_dashboard_ringkasan, {{u"var_unit"_s, unit}}};
}

Call dashboard_rincian(const QString& unit, const QString& kelompok, const QString& kunci)
{
    return {&P_dashboard_rincian, {{u"var_unit"_s, unit}, {u"var_kelompok"_s, kelompok}, {u"var_kunci"_s, kunci}}};
}

// Registers all three descriptors for calls::all(); findBySql cannot find any descriptor that this
// list omits.
QList<const Proc*> dashboardProcs()
{
    return {&P_dashboard_ringkasan, &P_dashboard_rincian, &P_login_tebakan_tampildata};
}

} // namespace calls
