#include "screens/master/MasterPickers.h"

#include "app/AppContext.h"

namespace MasterPickers {

void pilihJenis(AppContext& ctx)
{
    Q_UNUSED(ctx);
}

void pilihSatuan(AppContext& ctx)
{
    Q_UNUSED(ctx);
}

void pilihProgram(AppContext& ctx)
{
    Q_UNUSED(ctx);
}

void pilihRole(AppContext& ctx)
{
    Q_UNUSED(ctx);
}

void pilihUnit(AppContext& ctx, const QString& pemanggil)
{
    Q_UNUSED(ctx);
    Q_UNUSED(pemanggil);
}

} // namespace MasterPickers
