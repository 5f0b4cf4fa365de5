#pragma once

#include <QDate>
#include <QString>
#include <functional>

struct AppContext;

// The check and save of a transaction header, shared by the header card
// (cmTransMaster) and the opening-stock dialog (fStokAwal_Edit).
namespace TransHeaderForm {

// The fields of the header form that a refusal puts the focus on.
enum class Field { Nomor, Counterpart, Keterangan };

struct Values {
    QString kind;       // the transaction kind
    bool adding = true; // "tambah" (else "ubah")
    QString transUuid;  // the header changed
    QString unitTujuan; // destination unit (the opening-stock dialog)
    bool counterpartShown = false;
    QString counterpartText; // the name shown for the funding source / counterpart
    QString counterpartKey;
    QString counterpartWarning; // said when it is missing (empty: nothing said, the focus still moves)
    QDate tanggal;
    QString nomor, keterangan;
};

// Checks in order — number, counterpart (when shown), description — with a
// warning and `focus` on the first refused field; then adds or changes the
// header. On success shows "Berhasil manambahkan data!" or "Berhasil
// melakukan update data!" and returns true; a failed call has been shown
// (with the server's reason when it refused) and false is returned.
bool save(AppContext& ctx, const Values& v, const std::function<void(Field)>& focus);

} // namespace TransHeaderForm
