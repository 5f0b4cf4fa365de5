#pragma once
// The selection lists: reference lists, units, preparations and stock on hand.

#include "data/calls/Proc.h"

namespace calls {

// Reference lists by keyword (`var_a`); the funding sources are listed by
// P_sumberdana_tampildata of the master data (data/calls/Master.h).
extern const Proc P_pilihJenis;
extern const Proc P_pilihSatuan;
extern const Proc P_pilihProgram;
extern const Proc P_pilihRole;
extern const Proc P_pilihPrincipal;
extern const Proc P_pilihPBF;
extern const Proc P_pilihSpecimen;

// Unit lists by keyword (`var_keyword`); the "su" lists take the logged-in
// unit (`var_uuid`) too.
extern const Proc P_unit_pi_tampildata;       // central pharmacy and health centres
extern const Proc P_unit_su_tampildata;       // the unit and its sub-units
extern const Proc P_unit_su2_tampildata;      // the unit and its sub-units, for issuing and usage
extern const Proc P_unit_i_tampildata;        // health centres
extern const Proc P_unit_i_tujuan_tampildata; // health centres but the unit given (`var_uuid`): transfer destinations
extern const Proc P_unit_s_tampildata;        // suppliers of allocations
extern const Proc P_unit_ie_tampildata;       // health centres and outside parties

// Preparations of the catalogue (`var_a`), and the stock a unit holds now
// (`var_unit`, `var_a`), the batch expiring first first.
extern const Proc P_pilihSediaan;
extern const Proc P_pilihSediaan_unit_Now;
// The same stock with recalled batches: the picker of returns and write-offs.
extern const Proc P_pilihSediaan_unit_Now_retur;

QList<const Proc*> pilihProcs();

} // namespace calls
