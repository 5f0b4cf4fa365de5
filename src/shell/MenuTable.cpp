/*
 * Declares the whole post-login menu tree as one flat list in display order, built once on first
 * use, and checks such a list for structural faults. Small builders fill a MenuEntry for each kind
 * of row. Entries that share a card, such as the many rows that open cTransMaster, differ only by
 * the mode they hand that card. menuTableProblems walks the list in the same order, so the row
 * order is itself a rule: a menu must come before anything that stands in it.
 */
#include "shell/MenuTable.h"

#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace {

using K = MenuEntry::Kind;
using G = MenuGuard;

// A submenu has a parent menu but no card, title or mode. Its component becomes a valid parent for
// the rows after it.
MenuEntry submenu(const QString& parent, const QString& component, const QString& caption)
{
    MenuEntry e;
    e.kind = K::Submenu;
    e.parent = parent;
    e.component = component;
    e.caption = caption;
    return e;
}

// A bar menu is a submenu with an empty parent and kind Menu; menuTableProblems reports any Menu
// whose parent is set.
MenuEntry menu(const QString& component, const QString& caption)
{
    MenuEntry e = submenu({}, component, caption);
    e.kind = K::Menu;
    return e;
}

// A separator carries only a parent and no component. Many separators can therefore share a menu
// without clashing in the duplicate check, which skips them.
MenuEntry separator(const QString& parent)
{
    MenuEntry e;
    e.kind = K::Separator;
    e.parent = parent;
    return e;
}

// The parameters run mask, card, title, mode, guard, scoringMode, while the braces below follow
// MenuEntry's field order (maskPosition, guard, card, title, mode, scoringMode). Moving a field in
// MenuEntry would shift these values silently. An empty card marks an entry the shell handles
// itself, such as Logout or Tutup Aplikasi.
MenuEntry entry(const QString& parent, const QString& component, const QString& caption, int mask, const QString& card,
                const QString& title, const QString& mode = {}, G guard = G::None, const QString& scoringMode = {})
{
    return {K::Action, parent, component, caption, mask, guard, card, title, mode, scoringMode};
}

// Each menu or submenu row comes before its children, because the check walks the list in that
// order. The request entries under PermintaanInventory1 carry HealthCentreOnly. The verification
// entries and PenarikanBatch1 carry CentralPharmacyOnly.
QList<MenuEntry> build()
{
    // These card names are shared by many rows. For example, Pengadaan1 and Alokasi1 both open
    // cTransMaster and differ only by their mode, pengadaan versus alokasi_masuk.
    const QString cData = u"cData"_s;
    const QString cTrans = u"cTransMaster"_s;
    const QString cScoring = u"cScoringPermintaan"_s;
    // Only some verification rows carry a scoringMode. Scoring1 repeats its own mode. ScoringBO1
    // has the mode verifikasi_usul_bonobat but the scoringMode usul_bonobat. ScoringRetur1 and the
    // other cTransMaster scoring rows leave it empty.
    return {
        menu(u"Sistem1"_s, u"Sistem"_s),
        entry(u"Sistem1"_s, u"CekUpdate1"_s, u"Cek Update"_s, 0, {}, {}),
        entry(u"Sistem1"_s, u"UbahPassword1"_s, u"Ubah Password"_s, 0, u"cUbahPassword"_s, u"UBAH PASSWORD"_s),
        entry(u"Sistem1"_s, u"TentangAplikasi1"_s, u"Tentang Aplikasi"_s, 0, {}, {}),
        separator(u"Sistem1"_s),
        entry(u"Sistem1"_s, u"Login1"_s, u"Logout"_s, 0, {}, {}),
        separator(u"Sistem1"_s),
        entry(u"Sistem1"_s, u"TutupAplikasi1"_s, u"Tutup Aplikasi"_s, 0, {}, {}),

        menu(u"Sistem2"_s, u"Master Data"_s),
        entry(u"Sistem2"_s, u"MasterUnit"_s, u"Data Unit"_s, 1, u"cUnit"_s, u"DATA MASTER UNIT"_s, u"unit"_s),
        separator(u"Sistem2"_s),
        entry(u"Sistem2"_s, u"MasterSediaan"_s, u"Data Sediaan"_s, 2, cData, u"DATA MASTER SEDIAAN BARANG"_s,
              u"sediaan"_s),
        entry(u"Sistem2"_s, u"MasterBahan"_s, u"Bahan / Zat"_s, 3, cData, u"DATA BAHAN / ZAT"_s, u"zat"_s),
        entry(u"Sistem2"_s, u"MasterJenis"_s, u"Jenis Inventory"_s, 4, cData, u"DATA JENIS SEDIAAN"_s, u"jenis"_s),
        separator(u"Sistem2"_s),
        entry(u"Sistem2"_s, u"MasterSumberDana"_s, u"Sumber Dana"_s, 5, cData, u"DATA SUMBER DANA"_s, u"sumberdana"_s),
        separator(u"Sistem2"_s),
        entry(u"Sistem2"_s, u"MasterPBF"_s, u"PBF / Supplier"_s, 6, cData, u"DATA PBF / SUPPPLYER"_s, u"pbf"_s),
        entry(u"Sistem2"_s, u"MasterPrincipal"_s, u"Principal / Produsen Obat"_s, 7, cData,
              u"DATA PRINCIPAL / PRODUSEN"_s, u"principal"_s),

        menu(u"Transaksi1"_s, u"Transaksi"_s),
        entry(u"Transaksi1"_s, u"Dashboard1"_s, u"Dashboard"_s, 0, u"cDashboard"_s, u"DASHBOARD"_s),
        submenu(u"Transaksi1"_s, u"TransaksiMasuk1"_s, u"Sediaan Masuk"_s),
        entry(u"TransaksiMasuk1"_s, u"Pengadaan1"_s, u"Pengadaan"_s, 26, cTrans, u"DATA PENGADAAN"_s, u"pengadaan"_s),
        entry(u"TransaksiMasuk1"_s, u"Alokasi1"_s, u"Alokasi"_s, 27, cTrans, u"DATA ALOKASI MASUK"_s,
              u"alokasi_masuk"_s),
        separator(u"TransaksiMasuk1"_s),
        entry(u"TransaksiMasuk1"_s, u"ransfer1"_s, u"Transfer"_s, 28, cTrans, u"DATA TRANSFER MASUK"_s,
              u"transfer_masuk"_s),
        // The finished allocations (SBBK) other units sent to this one, to read
        // and print; whoever sees incoming transfers sees them.
        entry(u"TransaksiMasuk1"_s, u"AlokasiDiterima1"_s, u"Alokasi Diterima (SBBK)"_s, 28, cTrans,
              u"DATA ALOKASI DITERIMA"_s, u"alokasi_diterima"_s),
        separator(u"TransaksiMasuk1"_s),
        entry(u"TransaksiMasuk1"_s, u"StokAwal1"_s, u"Stok Awal"_s, 29, cTrans, u"DATA STOK AWAL"_s, u"stok_awal"_s),
        submenu(u"Transaksi1"_s, u"TransaksiKeluar1"_s, u"Sediaan Keluar"_s),
        entry(u"TransaksiKeluar1"_s, u"Pemakaian1"_s, u"Pemakaian"_s, 31, u"cPemakaian"_s,
              u"DATA PEMAKAIAN SEDIAAN / DISTRIBUSI KE SUB UNIT"_s, u"pemakaian"_s),
        entry(u"TransaksiKeluar1"_s, u"Alokasi3"_s, u"Alokasi"_s, 32, cTrans, u"DATA ALOKASI KELUAR"_s,
              u"alokasi_keluar"_s),
        separator(u"TransaksiKeluar1"_s),
        entry(u"TransaksiKeluar1"_s, u"Transfer1"_s, u"Transfer"_s, 33, cTrans, u"DATA USULAN TRANSFER KELUAR"_s,
              u"usul_transfer"_s),
        entry(u"TransaksiKeluar1"_s, u"Penghapusan1"_s, u"Penghapusan"_s, 34, cTrans, u"DATA USUL PENGHAPUSAN"_s,
              u"usul_penghapusan"_s),
        entry(u"TransaksiKeluar1"_s, u"Retur1"_s, u"Retur"_s, 35, cTrans, u"DATA USULAN RETUR"_s, u"usul_retur"_s),
        submenu(u"Transaksi1"_s, u"PermintaanInventory1"_s, u"Permintaan Sediaan"_s),
        entry(u"PermintaanInventory1"_s, u"LPLPO1"_s, u"LPLPO"_s, 36, u"cLPLPO"_s,
              u"LAPORAN PENGGUNAAN DAN LAPORAN PERMINTAAN OBAT (LPLPO)"_s, u"lplpo"_s, G::HealthCentreOnly),
        entry(u"PermintaanInventory1"_s, u"BO1"_s, u"Bon Obat"_s, 37, cTrans, u"DATA PERMINTAAN BON OBAT"_s,
              u"usul_bonobat"_s, G::HealthCentreOnly),
        entry(u"PermintaanInventory1"_s, u"Vaksin1"_s, u"Vaksin"_s, 0, cTrans, u"PERMINTAAN VAKSIN"_s, u"usul_vaksin"_s,
              G::HealthCentreOnly),
        entry(u"Transaksi1"_s, u"StokOpname1"_s, u"Stok Opname"_s, 38, u"cStokOpname"_s, u"STOK OPNAME - "_s),
        entry(u"Transaksi1"_s, u"PenarikanBatch1"_s, u"Penarikan Batch"_s, 40, u"cPenarikan"_s,
              u"PENARIKAN BATCH SEDIAAN FARMASI"_s, {}, G::CentralPharmacyOnly),
        // counting the shelves: the same right as the month's stock opname
        entry(u"Transaksi1"_s, u"HitungStok1"_s, u"Hitung Stok"_s, 38, u"cHitungStok"_s, u"HITUNG STOK - "_s),
        separator(u"Transaksi1"_s),
        submenu(u"Transaksi1"_s, u"Varifikasi1"_s, u"Verifikasi"_s),
        entry(u"Varifikasi1"_s, u"Scoring1"_s, u"Scoring LPLPO"_s, 41, u"cScoringLPLPO"_s,
              u"DATA SCORING LAPORAN PENGGUNAAN DAN LAPORAN PERMINTAAN OBAT (LPLPO)"_s, u"verifikasi_usul_lplpo"_s,
              G::CentralPharmacyOnly, u"verifikasi_usul_lplpo"_s),
        entry(u"Varifikasi1"_s, u"ScoringRetur1"_s, u"Scoring Retur"_s, 0, cTrans,
              u"DATA SCORING RETUR SEDIAAN FARMASI"_s, u"scoring_retur"_s, G::CentralPharmacyOnly),
        entry(u"Varifikasi1"_s, u"ScoringPenghapusan1"_s, u"Scoring Penghapusan"_s, 44, cTrans,
              u"DATA SCORING PENGHAPUSAN SEDIAAN FARMASI"_s, u"scoring_penghapusan"_s, G::CentralPharmacyOnly),
        entry(u"Varifikasi1"_s, u"ScoringTransfer1"_s, u"Scoring Transfer"_s, 43, cTrans,
              u"DATA SCORING TRANSFER ANTAR PUSKESMAS / KPM"_s, u"scoring_transfer"_s, G::CentralPharmacyOnly),
        entry(u"Varifikasi1"_s, u"ScoringBO1"_s, u"Scoring Bon Obat"_s, 42, cScoring,
              u"DATA SCORING PERMINTAAN BON OBAT"_s, u"verifikasi_usul_bonobat"_s, G::CentralPharmacyOnly,
              u"usul_bonobat"_s),
        entry(u"Varifikasi1"_s, u"ScoringVaksin1"_s, u"Scoring Vaksin"_s, 0, cScoring, u"SCORING PERMINTAAN VAKSIN"_s,
              u"verifikasi_usul_vaksin"_s, G::CentralPharmacyOnly, u"usul_vaksin"_s),
        entry(u"Transaksi1"_s, u"Laporan3"_s, u"Perencanaan / RKO"_s, 46, u"cRKO"_s, u"DATA RENCANA KEBUTUHAN OBAT"_s),

        menu(u"Pengaturan1"_s, u"Pengaturan"_s),
        entry(u"Pengaturan1"_s, u"SettingAplikasi1"_s, u"Setting Aplikasi (client)"_s, 0, u"cSettingApp"_s,
              u"PENGATURAN APLIKASI"_s),
        entry(u"Pengaturan1"_s, u"SettingSistem1"_s, u"Setting Sistem"_s, 0, {}, {}),
        separator(u"Pengaturan1"_s),
        entry(u"Pengaturan1"_s, u"Specimen1"_s, u"Specimen"_s, 13, cData,
              u"PENGATURAN SPECIMEN / PEJABAT PENANDATANGAN DOKUMEN"_s, u"specimen"_s),
        separator(u"Pengaturan1"_s),
        entry(u"Pengaturan1"_s, u"User1"_s, u"User"_s, 14, cData, u"MANAJEMEN DATA PENGGUNA APLIKASI"_s, u"user"_s),
        entry(u"Pengaturan1"_s, u"RoleHakAkses1"_s, u"Role / Hak Akses"_s, 15, cData,
              u"MANAJEMEN DATA ROLE / HAK AKSES PENGGUNA APLIKASI"_s, u"role"_s),
        separator(u"Pengaturan1"_s),
        entry(u"Pengaturan1"_s, u"JejakAudit1"_s, u"Jejak Audit"_s, 45, u"cJejakAudit"_s,
              u"JEJAK AUDIT PERUBAHAN DATA"_s),

        menu(u"Monitoring1"_s, u"Monitoring"_s),
        entry(u"Monitoring1"_s, u"Stok1"_s, u"Stok Gudang"_s, 0, u"cMonitoring_Stok"_s,
              u"MONITORING STOK GUDANG FARMASI SEMUA UNIT"_s, u"stok_gudang"_s),
        entry(u"Monitoring1"_s, u"StokPersediaan1"_s, u"Stok Persediaan"_s, 0, u"cMonitoring_Stok"_s,
              u"MONITORING PERSEDIAAN FARMASI SEMUA UNIT"_s, u"stok_persediaan"_s),
        separator(u"Monitoring1"_s),
        entry(u"Monitoring1"_s, u"SediaanKadaluarsa1"_s, u"Monitoring Stok Kadaluarsa - Gudang"_s, 0,
              u"cMonitoring_Expired"_s, u"MONITORING STOK KADALUARSA - STOK GUDANG FARMASI SEMUA UNIT"_s,
              u"stok_gudang_expired"_s),
        entry(u"Monitoring1"_s, u"StokPersediaanMonitoringStokKadaluarsa1"_s,
              u"Monitoring Stok Kadaluarsa - Persediaan"_s, 0, u"cMonitoring_Expired"_s,
              u"MONITORING STOK KADALUARSA - STOK PERSEDIAAN FARMASI SEMUA UNIT"_s, u"stok_persediaan_expired"_s),
        separator(u"Monitoring1"_s),
        entry(u"Monitoring1"_s, u"Laporan4"_s, u"Laporan"_s, 0, u"cLaporan"_s, u"LAPORAN"_s),
        separator(u"Monitoring1"_s),
        entry(u"Monitoring1"_s, u"SediaanMasuk1"_s, u"Sediaan Masuk"_s, 0, u"cMonitoring_SediaanMasuk"_s,
              u"MONITORING SEDIAAN MASUK"_s),
    };
}

} // namespace

const QList<MenuEntry>& menuTable()
{
    // As a function-local static, the list is initialised once by the language rules, even if
    // first calls happen concurrently. The same list is returned by reference afterwards.
    static const QList<MenuEntry> table = build();
    return table;
}

// Makes one pass in table order and collects every problem instead of stopping at the first.
// Traced: Sistem1 is a Menu with an empty parent, so it passes and enters the menu set, and
// CekUpdate1 then finds Sistem1 there. If TransaksiMasuk1's rows came before its submenu row, each
// of them would be reported as standing in an unknown menu.
QStringList menuTableProblems(const QList<MenuEntry>& table, const QStringList& knownCards)
{
    QStringList problems;
    QSet<QString> menus;
    QSet<QString> components;
    for (const MenuEntry& e : table) {
        if (e.kind == MenuEntry::Kind::Separator) {
            // Separators are checked only for their parent. They are skipped before the component
            // checks because their component is empty.
            if (!menus.contains(e.parent))
                problems << u"separator in unknown menu %1"_s.arg(e.parent);
            continue;
        }
        // An empty component and a repeated one share one message. The component is inserted
        // either way, so a third use is reported again.
        if (e.component.isEmpty() || components.contains(e.component))
            problems << u"component \"%1\" empty or used twice"_s.arg(e.component);
        components.insert(e.component);
        // A bar menu must have an empty parent; every other kind must name a menu already seen.
        if (e.kind == MenuEntry::Kind::Menu) {
            if (!e.parent.isEmpty())
                problems << u"menu %1 has a parent"_s.arg(e.component);
        } else if (!menus.contains(e.parent)) {
            problems << u"%1 stands in unknown menu \"%2\""_s.arg(e.component, e.parent);
        }
        // Menus and submenus become parents for the rows after them. Actions never do, so a row
        // that names an action as its parent is reported.
        if (e.kind != MenuEntry::Kind::Action)
            menus.insert(e.component);
        // Entries with no card skip this check. Any other card name must appear in knownCards,
        // compared exactly.
        if (!e.card.isEmpty() && !knownCards.contains(e.card))
            problems << u"%1 opens unknown card \"%2\""_s.arg(e.component, e.card);
    }
    return problems;
}
