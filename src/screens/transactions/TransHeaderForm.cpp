#include "screens/transactions/TransHeaderForm.h"

#include "app/AppContext.h"
#include "app/Formats.h"
#include "data/calls/Transactions.h"
#include "ui/Messages.h"

using namespace Qt::Literals::StringLiterals;

namespace TransHeaderForm {

bool save(AppContext& ctx, const Values& v, const std::function<void(Field)>& focus)
{
    const auto refuse = [&](const QString& warning, Field field) {
        if (!warning.isEmpty())
            ctx.messages->warning(warning);
        focus(field);
        return false;
    };
    if (v.nomor.isEmpty())
        return refuse(u"Isikan Nomor Transaksi | minimal 1 karakter!"_s, Field::Nomor);
    if (v.counterpartShown && v.counterpartText.isEmpty())
        return refuse(v.counterpartWarning, Field::Counterpart);
    if (v.keterangan.isEmpty())
        return refuse(u"Isikan keterangan transaksi | minimal 1 karakter!"_s, Field::Keterangan);

    const calls::HeaderValues values{v.counterpartKey, Formats::recordDate(v.tanggal), v.nomor, v.keterangan};
    if (v.adding) {
        if (!calls::transaksi_master_tambah(*ctx.dm, v.kind, ctx.session.unit_uuid, v.unitTujuan, values,
                                            ctx.session.user_uuid))
            return false;
        ctx.messages->information(u"Berhasil manambahkan data!"_s);
    } else {
        if (!calls::transaksi_master_ubah(*ctx.dm, v.transUuid, values, ctx.session.user_uuid))
            return false;
        ctx.messages->information(u"Berhasil melakukan update data!"_s);
    }
    return true;
}

} // namespace TransHeaderForm
