#pragma once

#include <QString>

// The modes the menu sets and several screens read. Everything else a
// screen needs lives in that screen and is set by whoever opens it
// (prepareAdd / prepareChange). All text; empty until a menu entry sets it.
struct ScreenState {
    // Master list shown ("sediaan", "zat", ..., "unit"). Written by DataCard
    // and UnitCard when a master menu entry opens them; read by DataCard and
    // UnitCard (which list, which editor).
    QString cData_jenis;
    // Transaction kind ("pengadaan", "usul_transfer", ...). Written by
    // TransMasterCard when a transaction menu entry opens it; read by the
    // transaction list, detail, header and line editors and the status menu.
    QString cTransMaster_jenis;
    // Request kind of the verification screens. Written by TransMasterCard
    // from the menu entry; read by the verification screens.
    QString cScoring_jenis;
    // Stock monitoring view ("stok_gudang", "stok_persediaan", "..._expired").
    // Written by the monitoring menu entries; read by the monitoring screens.
    QString monitoring_jenis;
};
