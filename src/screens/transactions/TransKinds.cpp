#include "screens/transactions/TransKinds.h"

#include "app/AppContext.h"

#include <QHash>

using namespace Qt::Literals::StringLiterals;

namespace TransKinds {

namespace {
using T = Toggle;
using F = ListSetup::Flag;
} // namespace

std::optional<ListSetup> listSetup(const QString& kind)
{
    static const QHash<QString, ListSetup> table = {
        {u"pengadaan"_s, {T::On, T::On, T::On, T::On, F::AdminFarmasi}},
        {u"alokasi_masuk"_s, {T::On, T::On, T::On, T::On, F::CentralPharmacy}},
        {u"transfer_masuk"_s, {T::Off, T::Off, T::Off, T::Off, F::AdminFarmasi}},
        {u"alokasi_diterima"_s, {T::Off, T::Off, T::Off, T::Off, F::AdminFarmasi}},
        {u"stok_awal"_s, {T::On, T::Off, T::Off, T::On, F::AdminFarmasi}},
        {u"alokasi_keluar"_s, {T::On, T::On, T::On, T::On, F::Unchanged}},
        {u"usul_transfer"_s, {T::On, T::On, T::On, T::On, F::Unchanged}},
        {u"usul_penghapusan"_s, {T::On, T::On, T::On, T::On, F::Unchanged}},
        {u"usul_retur"_s, {T::On, T::On, T::On, T::On, F::Unchanged}},
        // The requests and the verification lists set their buttons as well,
        // so that what a previous list (or the empty list at start) disabled
        // does not lock them: a health centre must be able to add and submit
        // its requests, the central pharmacy to decide the proposals.
        {u"usul_bonobat"_s, {T::On, T::On, T::On, T::On, F::Unchanged}},
        {u"usul_vaksin"_s, {T::On, T::On, T::On, T::On, F::Unchanged}},
        {u"scoring_retur"_s, {T::Off, T::Off, T::Off, T::On, F::Unchanged}},
        {u"scoring_penghapusan"_s, {T::Off, T::Off, T::Off, T::On, F::Unchanged}},
        {u"scoring_transfer"_s, {T::Off, T::Off, T::Off, T::On, F::Unchanged}},
    };
    const auto it = table.constFind(kind);
    if (it == table.constEnd())
        return std::nullopt;
    return *it;
}

bool allUnitsFlag(ListSetup::Flag rule, const LoginSession& session, bool previous)
{
    switch (rule) {
    case F::AdminFarmasi:
        return session.user_role == u"admin_farmasi"_s;
    case F::CentralPharmacy:
        return session.unit_jenis == u"p"_s;
    case F::Unchanged:
        break;
    }
    return previous;
}

StatusMenuRule statusMenuRule(const QString& kind, const QString& unitJenis)
{
    StatusMenuRule r;
    static const QStringList scoring = {u"scoring_retur"_s, u"scoring_penghapusan"_s, u"scoring_transfer"_s};
    if (scoring.contains(kind) || unitJenis == u"p"_s) {
        r.popup = true;
        r.setujui = r.tolak = r.diajukan = r.draft = true;
        return r;
    }
    if (unitJenis != u"i"_s)
        return r;
    r.popup = true;
    r.tolak = false;
    static const QStringList requests = {u"usul_retur"_s, u"usul_vaksin"_s, u"usul_penghapusan"_s,
                                         u"usul_transfer"_s, u"usul_bonobat"_s};
    static const QStringList own = {u"pengadaan"_s, u"stok_awal"_s, u"alokasi_keluar"_s};
    if (requests.contains(kind)) {
        r.setujui = false;
        r.draft = false;
        r.diajukan = true;
    } else if (own.contains(kind)) {
        r.setujui = true;
        r.draft = true;
        r.diajukan = false;
    }
    return r;
}

HeaderEditor addEditor(const QString& kind)
{
    if (kind == u"stok_awal"_s || kind == u"alokasi_keluar"_s)
        return HeaderEditor::Dialog;
    return counterpart(kind).titleAdd.isEmpty() ? HeaderEditor::None : HeaderEditor::Card;
}

HeaderEditor changeEditor(const QString& kind)
{
    if (kind == u"stok_awal"_s)
        return HeaderEditor::Dialog;
    return counterpart(kind).titleChange.isEmpty() ? HeaderEditor::None : HeaderEditor::Card;
}

CounterpartSetup counterpart(const QString& kind)
{
    static const QHash<QString, CounterpartSetup> table = {
        {u"pengadaan"_s, {u"TAMBAH DATA PENGADAAN"_s, u"UBAH DATA PENGADAAN"_s, true, u"Pilih Sumber Dana"_s}},
        {u"alokasi_masuk"_s,
         {u"TAMBAH DATA ALOKASI MASUK"_s, u"UBAH DATA ALOKASI MASUK"_s, true, u"Pilih Pemberi Alokasi"_s}},
        {u"alokasi_keluar"_s, {QString(), u"UBAH DATA TRANSAKSI ALOKASI KELUAR"_s, true, u"Pilih Unit Tujuan"_s}},
        {u"usul_transfer"_s,
         {u"TAMBAH DATA TRANSAKSI USULAN TRANSFER SEDIAAN"_s, u"UBAH DATA TRANSAKSI USULAN TRANSFER SEDIAAN"_s, true,
          u"Pilih Tujuan Transfer"_s}},
        {u"usul_penghapusan"_s,
         {u"TAMBAH DATA TRANSAKSI USULAN PENGHAPUSAN"_s, u"UBAH DATA TRANSAKSI USULAN PENGHAPUSAN"_s, false, {}}},
        {u"usul_retur"_s, {u"TAMBAH DATA TRANSAKSI USUL RETUR"_s, u"UBAH DATA TRANSAKSI USUL RETUR"_s, false, {}}},
        {u"usul_bonobat"_s, {u"TAMBAH DATA USUL BON OBAT"_s, u"UBAH DATA USUL BON OBAT"_s, false, {}}},
        {u"usul_vaksin"_s, {u"TAMBAH DATA PERMINTAAN VAKSIN"_s, u"UBAH DATA PERMINTAAN VAKSIN"_s, false, {}}},
        {u"stok_awal"_s, {QString(), u"UBAH DATA STOK AWAL"_s, false, {}}},
    };
    return table.value(kind);
}

CounterpartPicker counterpartPicker(const QString& kind)
{
    if (kind == u"pengadaan"_s || kind == u"usul_bonobat"_s || kind == u"alokasi_masuk"_s)
        return CounterpartPicker::SumberDana;
    if (kind == u"alokasi_keluar"_s || kind == u"usul_transfer"_s)
        return CounterpartPicker::Unit;
    return CounterpartPicker::None;
}

LineEditor lineEditor(const QString& kind)
{
    if (kind == u"pengadaan"_s || kind == u"alokasi_masuk"_s || kind == u"stok_awal"_s)
        return LineEditor::Masuk;
    if (kind == u"alokasi_keluar"_s || kind == u"usul_transfer"_s || kind == u"usul_retur"_s
        || kind == u"usul_penghapusan"_s)
        return LineEditor::Transfer;
    if (isRequest(kind))
        return LineEditor::BonObat;
    return LineEditor::None;
}

bool isRequest(const QString& kind)
{
    return kind == u"usul_bonobat"_s || kind == u"usul_vaksin"_s;
}

bool linesUnchangeable(const QString& kind)
{
    return kind == u"alokasi_keluar"_s || kind == u"usul_transfer"_s || kind == u"usul_retur"_s
        || kind == u"usul_penghapusan"_s || isRequest(kind);
}

QString menuComponent(const QString& kind)
{
    static const QHash<QString, QString> table = {
        {u"pengadaan"_s, u"Pengadaan1"_s},
        {u"alokasi_masuk"_s, u"Alokasi1"_s},
        {u"stok_awal"_s, u"StokAwal1"_s},
        {u"alokasi_keluar"_s, u"Alokasi3"_s},
        {u"usul_transfer"_s, u"Transfer1"_s},
        {u"usul_penghapusan"_s, u"Penghapusan1"_s},
        {u"usul_retur"_s, u"Retur1"_s},
        {u"usul_bonobat"_s, u"BO1"_s},
        {u"usul_vaksin"_s, u"Vaksin1"_s},
        {u"scoring_retur"_s, u"ScoringRetur1"_s},
        {u"scoring_penghapusan"_s, u"ScoringPenghapusan1"_s},
        {u"scoring_transfer"_s, u"ScoringTransfer1"_s},
    };
    return table.value(kind);
}

UnitList unitList(const QString& kind)
{
    if (kind == u"stok_awal"_s)
        return UnitList::SubUnit;
    if (kind == u"usul_transfer"_s)
        return UnitList::Puskesmas;
    if (kind == u"alokasi_masuk"_s)
        return UnitList::Pemasok;
    if (kind == u"alokasi_keluar"_s)
        return UnitList::AlokasiKeluar;
    if (kind == u"pemakaian"_s)
        return UnitList::Pemakaian;
    return UnitList::Umum;
}

SediaanList sediaanList(const QString& kind, const LoginSession& session, SediaanList::Load load,
                        const QString& usageUnit)
{
    // Kinds whose Cari lists the stock on hand.
    static const QStringList cariStock = {u"usul_transfer"_s,          u"usul_penghapusan"_s,
                                          u"usul_retur"_s,             u"alokasi_keluar"_s,
                                          u"verifikasi_usul_vaksin"_s, u"verifikasi_usul_bonobat"_s,
                                          u"verifikasi_usul_lplpo"_s,  u"pemakaian"_s};
    // Kinds whose alphabet bar lists the stock on hand.
    static const QStringList barStock = {u"usul_transfer"_s, u"usul_retur"_s, u"alokasi_keluar"_s};
    SediaanList list;
    list.load = load;
    list.cariStock = cariStock.contains(kind);
    if (kind == u"pemakaian"_s) {
        list.bar = SediaanList::Bar::Usage;
        list.unit = usageUnit;
    } else {
        list.bar = barStock.contains(kind) ? SediaanList::Bar::Stock : SediaanList::Bar::Catalogue;
        list.unit = session.unit_uuid;
    }
    return list;
}

} // namespace TransKinds
