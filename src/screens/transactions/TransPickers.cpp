/*
 * Gives the transaction screens one place to open each picker dialog: every function forwards the
 * context, the caller tag pemanggil and the opener widget to that dialog's static open, which
 * takes the tag before the opener.
 */
#include "screens/transactions/TransPickers.h"

#include "dialogs/TfPilihPBF.h"
#include "dialogs/TfPilihPrincipal.h"
#include "dialogs/TfPilihSediaan.h"
#include "dialogs/TfPilihSpecimen.h"
#include "dialogs/TfPilihSumberDana.h"
#include "dialogs/TfPilihUnit.h"

namespace TransPickers {

void sumberDana(AppContext& ctx, QWidget* opener, const QString& pemanggil)
{
    TfPilihSumberDana::open(ctx, pemanggil, opener);
}

void unit(AppContext& ctx, QWidget* opener, const QString& pemanggil)
{
    TfPilihUnit::open(ctx, pemanggil, opener);
}

void specimen(AppContext& ctx, QWidget* opener, const QString& pemanggil)
{
    TfPilihSpecimen::open(ctx, pemanggil, opener);
}

void pbf(AppContext& ctx, QWidget* opener, const QString& pemanggil)
{
    TfPilihPBF::open(ctx, pemanggil, opener);
}

void principal(AppContext& ctx, QWidget* opener, const QString& pemanggil)
{
    TfPilihPrincipal::open(ctx, pemanggil, opener);
}

void sediaan(AppContext& ctx, QWidget* opener, const QString& pemanggil)
{
    TfPilihSediaan::open(ctx, pemanggil, opener);
}

} // namespace TransPickers
