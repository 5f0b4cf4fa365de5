#include "screens/master/StokDocuments.h"

#include "app/AppContext.h"
#include "ui/Messages.h"

// The two documents have no layout yet; until they have, the user is told
// that the report is not available rather than shown nothing.
namespace StokDocuments {

void cetakKartuStok(AppContext& ctx, const QString& sedUuid, const QString& sedNama)
{
    Q_UNUSED(sedUuid);
    Q_UNUSED(sedNama);
    ctx.messages->information(QStringLiteral("Laporan belum tersedia!"));
}

void cetakLabelStok(AppContext& ctx, const QString& sedUuid, const QString& sedNama)
{
    Q_UNUSED(sedUuid);
    Q_UNUSED(sedNama);
    ctx.messages->information(QStringLiteral("Laporan belum tersedia!"));
}

} // namespace StokDocuments
