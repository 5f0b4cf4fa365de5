/*
 * Thin wrappers that open each selection dialog, owned by the application's active window, and
 * tell it which editor control receives the chosen name; only pilihUnit takes that control name
 * from its caller.
 */
#include "screens/master/MasterPickers.h"

#include "app/AppContext.h"
#include "dialogs/TfPilihJenis.h"
#include "dialogs/TfPilihProgram.h"
#include "dialogs/TfPilihRole.h"
#include "dialogs/TfPilihSatuan.h"
#include "dialogs/TfPilihUnit.h"

#include <QApplication>

namespace {

QWidget* owner()
{
    // QApplication::activeWindow returns null when no window of the application is active, so the
    // owner passed on may be null.
    return QApplication::activeWindow();
}

} // namespace

namespace MasterPickers {

void pilihJenis(AppContext& ctx)
{
    TfPilihJenis::open(ctx, QStringLiteral("cmSediaan_edJenis"), owner());
}

void pilihSatuan(AppContext& ctx)
{
    TfPilihSatuan::open(ctx, QStringLiteral("cmSediaan_edSatuan"), owner());
}

void pilihProgram(AppContext& ctx)
{
    TfPilihProgram::open(ctx, QStringLiteral("cmSediaan_edProgram"), owner());
}

void pilihRole(AppContext& ctx)
{
    TfPilihRole::open(ctx, QStringLiteral("cmUser_edRole"), owner());
}

void pilihUnit(AppContext& ctx, const QString& pemanggil)
{
    TfPilihUnit::open(ctx, pemanggil, owner());
}

} // namespace MasterPickers
