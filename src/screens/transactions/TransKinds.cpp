/*
 * Answers, per transaction kind string, what the transaction screens ask. Lookup tables built once
 * on first use give the list toolbar, the header editor's titles and counterpart, and the menu
 * entry. Chains of comparisons give the editors, the pickers, the line editor and the preparation
 * list. A kind a lookup does not name gets nullopt, an empty or default value, or the None/Umum
 * fallback.
 */
#include "screens/transactions/TransKinds.h"

#include "shell/AppContext.h"

#include <QHash>

using namespace Qt::Literals::StringLiterals;

namespace TransKinds {

namespace {
using T = Toggle;
using F = ListSetup::Flag;
} // namespace

std::optional<ListSetup> listSetup(const QString& kind)
{
    // Row fields in order: tambah, ubah, hapus, status, all-units flag rule. E.g. stok_awal opens
    // with add and status on, change and delete off, and the flag taken from the admin_farmasi
    // role. Pemakaian and the verification kinds are absent and get nullopt.
    static const QHash<QString, ListSetup> table = {
        {Pengadaan, {T::On, T::On, T::On, T::On, F::AdminFarmasi}},
        {AlokasiMasuk, {T::On, T::On, T::On, T::On, F::CentralPharmacy}},
        {TransferMasuk, {T::Off, T::Off, T::Off, T::Off, F::AdminFarmasi}},
        {AlokasiDiterima, {T::Off, T::Off, T::Off, T::Off, F::AdminFarmasi}},
        {StokAwal, {T::On, T::Off, T::Off, T::On, F::AdminFarmasi}},
        {AlokasiKeluar, {T::On, T::On, T::On, T::On, F::Unchanged}},
        {UsulTransfer, {T::On, T::On, T::On, T::On, F::Unchanged}},
        {UsulPenghapusan, {T::On, T::On, T::On, T::On, F::Unchanged}},
        {UsulRetur, {T::On, T::On, T::On, T::On, F::Unchanged}},
        // The requests and the verification lists set their buttons as well,
        // so that what a previous list (or the empty list at start) disabled
        // does not lock them: a health centre must be able to add and submit
        // its requests, the central pharmacy to decide the proposals.
        {UsulBonobat, {T::On, T::On, T::On, T::On, F::Unchanged}},
        {UsulVaksin, {T::On, T::On, T::On, T::On, F::Unchanged}},
        {ScoringRetur, {T::Off, T::Off, T::Off, T::On, F::Unchanged}},
        {ScoringPenghapusan, {T::Off, T::Off, T::Off, T::On, F::Unchanged}},
        {ScoringTransfer, {T::Off, T::Off, T::Off, T::On, F::Unchanged}},
    };
    const auto it = table.constFind(kind);
    if (it == table.constEnd())
        return std::nullopt;
    return *it;
}

bool allUnitsFlag(ListSetup::Flag rule, const LoginSession& session, bool previous)
{
    // AdminFarmasi and CentralPharmacy both overwrite the previous flag, setting it to false when
    // the session fails the test; only Unchanged carries `previous` through.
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
    static const QStringList scoring = {ScoringRetur, ScoringPenghapusan, ScoringTransfer};
    // A scoring kind or a unit of jenis "p" gets the menu with all four entries. Any unit other
    // than "i" gets no menu, with every entry left nullopt.
    if (scoring.contains(kind) || unitJenis == u"p"_s) {
        r.popup = true;
        r.setujui = r.tolak = r.diajukan = r.draft = true;
        return r;
    }
    if (unitJenis != u"i"_s)
        return r;
    // A unit "i" never sees tolak. For a kind in neither list below (e.g. alokasi_masuk), setujui,
    // diajukan and draft stay nullopt. Example: usul_vaksin at a unit "i" shows only diajukan.
    r.popup = true;
    r.tolak = false;
    static const QStringList requests = {UsulRetur, UsulVaksin, UsulPenghapusan, UsulTransfer, UsulBonobat};
    static const QStringList own = {Pengadaan, StokAwal, AlokasiKeluar};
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
    // alokasi_keluar is tested first because its counterpart entry has no add title; otherwise it
    // would get None. Other kinds get the card only when counterpart() gives an add title, which
    // unlisted kinds never have.
    if (kind == StokAwal || kind == AlokasiKeluar)
        return HeaderEditor::Dialog;
    return counterpart(kind).titleAdd.isEmpty() ? HeaderEditor::None : HeaderEditor::Card;
}

HeaderEditor changeEditor(const QString& kind)
{
    // alokasi_keluar is added in the dialog but changed in the card, because its counterpart entry
    // carries a change title.
    if (kind == StokAwal)
        return HeaderEditor::Dialog;
    return counterpart(kind).titleChange.isEmpty() ? HeaderEditor::None : HeaderEditor::Card;
}

CounterpartSetup counterpart(const QString& kind)
{
    // Fields: add title, change title, whether the counterpart is shown, button caption. value()
    // returns a default-constructed setup for unlisted kinds: empty titles, not shown.
    static const QHash<QString, CounterpartSetup> table = {
        {Pengadaan, {u"TAMBAH DATA PENGADAAN"_s, u"UBAH DATA PENGADAAN"_s, true, u"Pilih Sumber Dana"_s}},
        {AlokasiMasuk,
         {u"TAMBAH DATA ALOKASI MASUK"_s, u"UBAH DATA ALOKASI MASUK"_s, true, u"Pilih Pemberi Alokasi"_s}},
        {AlokasiKeluar, {QString(), u"UBAH DATA TRANSAKSI ALOKASI KELUAR"_s, true, u"Pilih Unit Tujuan"_s}},
        {UsulTransfer,
         {u"TAMBAH DATA TRANSAKSI USULAN TRANSFER SEDIAAN"_s, u"UBAH DATA TRANSAKSI USULAN TRANSFER SEDIAAN"_s, true,
          u"Pilih Tujuan Transfer"_s}},
        {UsulPenghapusan,
         {u"TAMBAH DATA TRANSAKSI USULAN PENGHAPUSAN"_s, u"UBAH DATA TRANSAKSI USULAN PENGHAPUSAN"_s, false, {}}},
        {UsulRetur, {u"TAMBAH DATA TRANSAKSI USUL RETUR"_s, u"UBAH DATA TRANSAKSI USUL RETUR"_s, false, {}}},
        {UsulBonobat, {u"TAMBAH DATA USUL BON OBAT"_s, u"UBAH DATA USUL BON OBAT"_s, false, {}}},
        {UsulVaksin, {u"TAMBAH DATA PERMINTAAN VAKSIN"_s, u"UBAH DATA PERMINTAAN VAKSIN"_s, false, {}}},
        {StokAwal, {QString(), u"UBAH DATA STOK AWAL"_s, false, {}}},
    };
    return table.value(kind);
}

CounterpartPicker counterpartPicker(const QString& kind)
{
    if (kind == Pengadaan || kind == UsulBonobat || kind == AlokasiMasuk)
        return CounterpartPicker::SumberDana;
    if (kind == AlokasiKeluar || kind == UsulTransfer)
        return CounterpartPicker::Unit;
    // Kinds in neither test, the scoring kinds among them, get None.
    return CounterpartPicker::None;
}

LineEditor lineEditor(const QString& kind)
{
    // The kind sets do not overlap. The two request kinds share the BonObat editor, and scoring or
    // unknown kinds get None.
    if (kind == Pengadaan || kind == AlokasiMasuk || kind == StokAwal)
        return LineEditor::Masuk;
    if (kind == AlokasiKeluar || kind == UsulTransfer || kind == UsulRetur || kind == UsulPenghapusan)
        return LineEditor::Transfer;
    if (isRequest(kind))
        return LineEditor::BonObat;
    return LineEditor::None;
}

bool isRequest(const QString& kind)
{
    return kind == UsulBonobat || kind == UsulVaksin;
}

bool linesUnchangeable(const QString& kind)
{
    // True for the kinds edited with the Transfer line editor plus the two request kinds; the
    // Masuk kinds get false.
    return kind == AlokasiKeluar || kind == UsulTransfer || kind == UsulRetur || kind == UsulPenghapusan
           || isRequest(kind);
}

QString menuComponent(const QString& kind)
{
    static const QHash<QString, QString> table = {
        {Pengadaan, u"Pengadaan1"_s},
        {AlokasiMasuk, u"Alokasi1"_s},
        {StokAwal, u"StokAwal1"_s},
        {AlokasiKeluar, u"Alokasi3"_s},
        {UsulTransfer, u"Transfer1"_s},
        {UsulPenghapusan, u"Penghapusan1"_s},
        {UsulRetur, u"Retur1"_s},
        {UsulBonobat, u"BO1"_s},
        {UsulVaksin, u"Vaksin1"_s},
        {ScoringRetur, u"ScoringRetur1"_s},
        {ScoringPenghapusan, u"ScoringPenghapusan1"_s},
        {ScoringTransfer, u"ScoringTransfer1"_s},
    };
    // An unlisted kind (e.g. alokasi_diterima) returns an empty string, for which editorDone runs
    // no menu entry.
    return table.value(kind);
}

UnitList unitList(const QString& kind)
{
    // The first match wins; every kind not named here, pengadaan included, gets Umum.
    if (kind == StokAwal)
        return UnitList::SubUnit;
    if (kind == UsulTransfer)
        return UnitList::Puskesmas;
    if (kind == AlokasiMasuk)
        return UnitList::Pemasok;
    if (kind == AlokasiKeluar)
        return UnitList::AlokasiKeluar;
    if (kind == Pemakaian)
        return UnitList::Pemakaian;
    return UnitList::Umum;
}

SediaanList sediaanList(const QString& kind, const LoginSession& session, SediaanList::Load load,
                        const QString& usageUnit)
{
    // Kinds whose Cari lists the stock on hand.
    static const QStringList cariStock = {
        UsulTransfer,         UsulPenghapusan,       UsulRetur,           AlokasiKeluar,
        VerifikasiUsulVaksin, VerifikasiUsulBonobat, VerifikasiUsulLplpo, Pemakaian};
    // Kinds whose alphabet bar lists the stock on hand.
    static const QStringList barStock = {UsulTransfer, UsulRetur, AlokasiKeluar};
    // Example: usul_retur sets cariStock, the Stock bar and withRecalled for the session unit.
    // Pengadaan gets the Catalogue bar with cariStock false. Pemakaian sets cariStock and the
    // Usage bar, with usageUnit in place of the session unit.
    SediaanList list;
    list.load = load;
    list.cariStock = cariStock.contains(kind);
    list.withRecalled = kind == UsulRetur || kind == UsulPenghapusan;
    if (kind == Pemakaian) {
        list.bar = SediaanList::Bar::Usage;
        list.unit = usageUnit;
    } else {
        list.bar = barStock.contains(kind) ? SediaanList::Bar::Stock : SediaanList::Bar::Catalogue;
        list.unit = session.unit_uuid;
    }
    return list;
}

} // namespace TransKinds
