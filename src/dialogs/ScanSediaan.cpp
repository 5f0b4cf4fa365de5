/*
 * Finds the preparation a GS1 scan names, and handles a code that no preparation carries. find
 * tries the GTIN first and then the authorisation number through lookUp, and stops at the first
 * hit or at the first failed call. Only when both miss does it reach the unknown-code path. There
 * it either warns, or, when mayAttach allows it, lets the user pick a catalogue preparation and
 * stores the code against it.
 */
#include "dialogs/ScanSediaan.h"

#include "base/Messages.h"
#include "data/Tdm.h"
#include "data/calls/SediaanKode.h"
#include "dialogs/TfPilihSediaan.h"
#include "shell/AppContext.h"

using namespace Qt::Literals::StringLiterals;

namespace ScanSediaan {

namespace {

// Mask positions: 1 the master data menu, 2 its preparation list.
bool shows(const QString& mask, int position)
{
    // mid takes one character at the 0-based index position - 1, so position 1 reads the mask's
    // first character; a mask too short yields an empty string and reads as not shown.
    return mask.mid(position - 1, 1) == u"x"_s;
}

// failed is set only when the call itself fails, so the caller can tell "no row" (nullopt, failed
// still false) from a failed call.
std::optional<ScannedSediaan> lookUp(AppContext& ctx, const QString& kode, bool* failed)
{
    std::optional<ResultSet> rs = ctx.dm->open(calls::sediaan_cari_kode(kode));
    if (!rs) {
        *failed = true;
        return std::nullopt;
    }
    if (rs->rowCount() == 0)
        return std::nullopt;
    return ScannedSediaan{rs->value(0, u"sed_uuid"_s), rs->value(0, u"sed_nama"_s), rs->value(0, u"satuan_nama"_s)};
}

} // namespace

bool mayAttach(const AppContext& ctx)
{
    return ctx.session.unit_jenis == u"p"_s && shows(ctx.session.menuakses, 1) && shows(ctx.session.menuakses, 2);
}

std::optional<ScannedSediaan> find(AppContext& ctx, const gs1::Scan& scan, Unknown unknown, QWidget* parent)
{
    if (!ctx.dm || (scan.gtin.isEmpty() && scan.nie.isEmpty()))
        return std::nullopt;
    bool failed = false;
    for (const QString& kode : {scan.gtin, scan.nie}) {
        if (kode.isEmpty())
            continue;
        if (auto found = lookUp(ctx, kode, &failed))
            return found;
        // A failed call ends the search at once: the other code is not tried and no attach is
        // offered.
        if (failed)
            return std::nullopt;
    }
    // With both codes present and both unknown, the GTIN is the one named and attached; the
    // authorisation number is used only when there is no GTIN.
    const QString kode = scan.gtin.isEmpty() ? scan.nie : scan.gtin;
    const QString what = scan.gtin.isEmpty() ? u"Nomor izin edar "_s : u"GTIN "_s;
    if (unknown == Unknown::Tell || !mayAttach(ctx)) {
        ctx.messages->warning(what + kode
                              + u" belum terdaftar pada sediaan mana pun. Minta Admin Instalasi "
                                u"Farmasi mengaitkannya ke sediaan yang benar."_s);
        return std::nullopt;
    }
    if (!ctx.messages->confirm(what + kode + u" belum terdaftar pada sediaan mana pun. Kaitkan ke sediaan?"_s))
        return std::nullopt;
    SediaanList catalogue;
    catalogue.load = SediaanList::Load::Letter;
    // The default bar is Catalogue, so the letter load lists master preparations in the
    // Preparation layout, whose row carries sed_uuid, sed_nama and satuan_nama.
    const auto row = TfPilihSediaan::choose(ctx, catalogue, parent);
    if (!row)
        return std::nullopt;
    // When the code cannot be stored, nothing is returned, so the caller never gets a preparation
    // the code was not attached to.
    if (!ctx.dm->exec(calls::sediaan_kode_tambah(row->value(u"sed_uuid"_s), kode, ctx.session.user_uuid),
                      CallTexts::save()))
        return std::nullopt;
    ctx.messages->information(what + kode + u" dikaitkan ke "_s + row->value(u"sed_nama"_s) + u"."_s);
    return ScannedSediaan{row->value(u"sed_uuid"_s), row->value(u"sed_nama"_s), row->value(u"satuan_nama"_s)};
}

} // namespace ScanSediaan
