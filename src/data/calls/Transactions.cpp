#include "data/calls/Transactions.h"

using namespace Qt::Literals::StringLiterals;

namespace calls {

const Proc P_trans_master_cekstatus{u"CALL `trans_master_cekstatus`(:trans_uuid) "_s, {u"trans_status"_s}};
const Proc P_trans_master_updatestatus{u"CALL `trans_master_updatestatus`(:var_uuid, :var_index, :var_admin) "_s,
                                       {}};

std::optional<QString> trans_master_cekstatus(Tdm& dm, const QString& transUuid)
{
    const auto r = dm.open(P_trans_master_cekstatus, {{u"trans_uuid"_s, transUuid}});
    if (!r)
        return std::nullopt;
    return r->rowCount() > 0 ? r->value(0, u"trans_status"_s) : QString();
}

bool trans_master_updatestatus(Tdm& dm, const QString& transUuid, const QString& index, const QString& admin)
{
    return dm.exec(P_trans_master_updatestatus,
                   {{u"var_uuid"_s, transUuid}, {u"var_index"_s, index}, {u"var_admin"_s, admin}});
}

const Proc P_transaksi_master_tambah{
    u"CALL `transaksi_master_tambah`(:var_jenis, :var_unit, :var_unit_tujuan, :var_sumberdana, "
    u":var_tanggal, :var_no, :var_keterangan, :var_admin) "_s,
    {}};
const Proc P_transaksi_master_ubah{u"CALL `transaksi_master_ubah`(:var_sumberdana, :var_tanggal, :var_no, "
                                   u":var_keterangan, :var_uuid, :var_admin) "_s,
                                   {}};

bool transaksi_master_tambah(Tdm& dm, const QString& jenis, const QString& unit, const QString& unitTujuan,
                             const HeaderValues& v, const QString& admin)
{
    return dm.exec(P_transaksi_master_tambah,
                   {{u"var_jenis"_s, jenis},
                    {u"var_unit"_s, unit},
                    {u"var_unit_tujuan"_s, unitTujuan},
                    {u"var_sumberdana"_s, v.sumberdana},
                    {u"var_tanggal"_s, v.tanggal},
                    {u"var_no"_s, v.nomor},
                    {u"var_keterangan"_s, v.keterangan},
                    {u"var_admin"_s, admin}},
                   CallTexts::save());
}

bool transaksi_master_ubah(Tdm& dm, const QString& transUuid, const HeaderValues& v, const QString& admin)
{
    return dm.exec(P_transaksi_master_ubah,
                   {{u"var_sumberdana"_s, v.sumberdana},
                    {u"var_tanggal"_s, v.tanggal},
                    {u"var_no"_s, v.nomor},
                    {u"var_keterangan"_s, v.keterangan},
                    {u"var_uuid"_s, transUuid},
                    {u"var_admin"_s, admin}},
                   CallTexts::save());
}

QList<const Proc*> transactionProcs()
{
    return {&P_trans_master_cekstatus, &P_trans_master_updatestatus, &P_transaksi_master_tambah,
            &P_transaksi_master_ubah};
}

} // namespace calls
