#pragma once

#include <QString>

struct AppContext;

// The selection dialogs that the master editors open. Each writes the
// chosen record's key into the editor's key field (ctx.screen) and its name
// into the editor's control named by `pemanggil`.
namespace MasterPickers {

void pilihJenis(AppContext& ctx);   // cmSediaan_edJenis
void pilihSatuan(AppContext& ctx);  // cmSediaan_edSatuan
void pilihProgram(AppContext& ctx); // cmSediaan_edProgram
void pilihRole(AppContext& ctx);    // cmUser_edRole
// cmUser_edNamaUnit or cmSpecimen_edUnit
void pilihUnit(AppContext& ctx, const QString& pemanggil);

} // namespace MasterPickers
