#pragma once

#include <QString>

struct AppContext;
class QWidget;

// The selection dialogs the transaction screens open. Each is modal, loads
// its list before it shows, and writes the chosen row into the opener's
// controls and state fields named by `pemanggil`; closing it without a
// choice changes nothing.
namespace TransPickers {

void sumberDana(AppContext& ctx, QWidget* opener, const QString& pemanggil);
void unit(AppContext& ctx, QWidget* opener, const QString& pemanggil);
void specimen(AppContext& ctx, QWidget* opener, const QString& pemanggil);
void pbf(AppContext& ctx, QWidget* opener, const QString& pemanggil);
void principal(AppContext& ctx, QWidget* opener, const QString& pemanggil);
// The preparation / stock picker; how it first loads is the caller's own
// (the catalogue editors start with the letter "A").
void sediaan(AppContext& ctx, QWidget* opener, const QString& pemanggil);

} // namespace TransPickers
