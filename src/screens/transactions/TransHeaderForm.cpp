/*
 * Implements TransHeaderForm::save: the checks stop at the first refused field, and only when all
 * of them pass is a calls::TransHeader built and sent to the add or the change procedure.
 */
#include "screens/transactions/TransHeaderForm.h"

#include "data/HiddenText.h"
#include "shell/AppContext.h"
#include "data/Tdm.h"
#include "data/calls/Transactions.h"
#include "base/Messages.h"

using namespace Qt::Literals::StringLiterals;

namespace TransHeaderForm {

bool save(AppContext& ctx, const Values& v, const std::function<void(Field)>& focus)
{
    // Each refusal returns false through this helper. An empty warning, such as an empty
    // counterpartWarning, skips the message, but the focus still moves.
    const auto refuse = [&](const QString& warning, Field field) {
        if (!warning.isEmpty())
            ctx.messages->warning(warning);
        focus(field);
        return false;
    };
    if (v.nomor.isEmpty())
        return refuse(u"Isikan Nomor Transaksi | minimal 1 karakter!"_s, Field::Nomor);
    if (Formats::hasHiddenCharacter(v.nomor))
        return refuse(Formats::hiddenCharacterText(u"Nomor transaksi"_s), Field::Nomor);
    // The counterpart is required only when the form shows it, so a kind without one passes with
    // an empty key.
    if (v.counterpartShown && v.counterpartText.isEmpty())
        return refuse(v.counterpartWarning, Field::Counterpart);
    if (v.keterangan.isEmpty())
        return refuse(u"Isikan keterangan transaksi | minimal 1 karakter!"_s, Field::Keterangan);
    if (Formats::hasHiddenCharacter(v.keterangan, true))
        return refuse(Formats::hiddenCharacterText(u"Keterangan"_s), Field::Keterangan);

    calls::TransHeader header;
    header.sumberdanaUuid = v.counterpartKey;
    header.tanggal = v.tanggal;
    header.nomor = v.nomor;
    header.keterangan = v.keterangan;
    // Adding sends the kind, the session's unit, unitTujuan and the session user. Changing sends
    // only transUuid, the header and the user, so kind and unitTujuan are not used there.
    if (v.adding) {
        // One eight-argument procedure serves the card and the opening-stock
        // dialog; the card names no unit of its own.
        if (!ctx.dm->exec(calls::transaksi_master_tambah(v.kind, ctx.session.unit_uuid, v.unitTujuan, header,
                                                         ctx.session.user_uuid),
                          CallTexts::save()))
            return false;
        // exec has already shown any failure with CallTexts::save(), so a false return adds no
        // second message.
        ctx.messages->information(u"Berhasil manambahkan data!"_s);
    } else {
        if (!ctx.dm->exec(calls::transaksi_master_ubah(v.transUuid, header, ctx.session.user_uuid), CallTexts::save()))
            return false;
        ctx.messages->information(u"Berhasil melakukan update data!"_s);
    }
    return true;
}

} // namespace TransHeaderForm
