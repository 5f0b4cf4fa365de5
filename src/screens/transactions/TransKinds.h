#pragma once

#include "dialogs/TfPilihSediaan.h"
#include "dialogs/TfPilihUnit.h"

#include <QString>
#include <optional>

struct LoginSession;

// What the transaction kind (cTransMaster_jenis) decides on the transaction
// screens: the list's starting toolbar, the status menu entries a unit may
// use, the header editor and its counterpart, the line editor.
namespace TransKinds {

// The transaction kinds (cTransMaster_jenis), as the menu entries set them
// and the server names them. Screens compare kinds through these names.
inline const QString Pengadaan = QStringLiteral("pengadaan");
inline const QString AlokasiMasuk = QStringLiteral("alokasi_masuk");
inline const QString TransferMasuk = QStringLiteral("transfer_masuk");
// The allocations of the central pharmacy addressed to the own unit, read-only.
inline const QString AlokasiDiterima = QStringLiteral("alokasi_diterima");
inline const QString StokAwal = QStringLiteral("stok_awal");
inline const QString Pemakaian = QStringLiteral("pemakaian");
inline const QString AlokasiKeluar = QStringLiteral("alokasi_keluar");
inline const QString UsulTransfer = QStringLiteral("usul_transfer");
inline const QString UsulPenghapusan = QStringLiteral("usul_penghapusan");
inline const QString UsulRetur = QStringLiteral("usul_retur");
inline const QString UsulBonobat = QStringLiteral("usul_bonobat");
inline const QString UsulVaksin = QStringLiteral("usul_vaksin");
inline const QString ScoringTransfer = QStringLiteral("scoring_transfer");
inline const QString ScoringPenghapusan = QStringLiteral("scoring_penghapusan");
inline const QString ScoringRetur = QStringLiteral("scoring_retur");
inline const QString VerifikasiUsulVaksin = QStringLiteral("verifikasi_usul_vaksin");
inline const QString VerifikasiUsulBonobat = QStringLiteral("verifikasi_usul_bonobat");
inline const QString VerifikasiUsulLplpo = QStringLiteral("verifikasi_usul_lplpo");

// Enabled state a kind gives a toolbar button when its list opens.
enum class Toggle { On, Off, Unchanged };

struct ListSetup {
    Toggle tambah = Toggle::Unchanged;
    Toggle ubah = Toggle::Unchanged;
    Toggle hapus = Toggle::Unchanged;
    Toggle status = Toggle::Unchanged;
    // The all-units flag: nullopt leaves it as the previous entry left it.
    enum class Flag { Unchanged, AdminFarmasi, CentralPharmacy } flag = Flag::Unchanged;
};

// The starting toolbar of a kind that opens the list; nullopt for kinds that
// open other screens.
std::optional<ListSetup> listSetup(const QString& kind);
// The all-units flag after opening a kind, from the flag it had before.
bool allUnitsFlag(ListSetup::Flag rule, const LoginSession& session, bool previous);

// Visibility of the status menu entries; nullopt keeps what the entry showed
// the last time the menu opened.
struct StatusMenuRule {
    bool popup = false; // false: the unit kind gets no menu
    std::optional<bool> setujui, tolak, diajukan, draft;
};
StatusMenuRule statusMenuRule(const QString& kind, const QString& unitJenis);

// Header editing.
enum class HeaderEditor { None, Card, Dialog };
// Adding: stok_awal and alokasi_keluar go through the opening-stock dialog.
HeaderEditor addEditor(const QString& kind);
// Changing: only stok_awal uses the dialog.
HeaderEditor changeEditor(const QString& kind);

struct CounterpartSetup {
    QString titleAdd, titleChange;
    bool shown = false;
    QString buttonCaption;
};
CounterpartSetup counterpart(const QString& kind);

// Which picker the card's counterpart button opens.
enum class CounterpartPicker { None, SumberDana, Unit };
CounterpartPicker counterpartPicker(const QString& kind);

// The units the unit picker lists for a kind (the header's counterpart, the
// opening stock's unit, the usage editor's unit).
UnitList unitList(const QString& kind);

// What the preparation picker lists for a kind: the stock on hand of the
// logged-in unit, or for "pemakaian" of `usageUnit`, or the catalogue.
// `load` is the opener's own.
SediaanList sediaanList(const QString& kind, const LoginSession& session, SediaanList::Load load,
                        const QString& usageUnit = {});

// Lines.
enum class LineEditor { None, Masuk, Transfer, BonObat };
LineEditor lineEditor(const QString& kind);
// Request kinds whose detail shows usulan / persetujuan panes and no amounts.
bool isRequest(const QString& kind);
// Kinds whose lines are added and deleted, never changed.
bool linesUnchangeable(const QString& kind);

// The kinds whose list the card's "Simpan" re-opens through the menu entry,
// by menu component.
QString menuComponent(const QString& kind);

} // namespace TransKinds
