#pragma once
// The data of printed documents.

#include "data/calls/Proc.h"

namespace calls {

// The lines of a goods issue note (SBBK): of a transaction, and of a
// request's approval. Both answer with the same columns.
extern const Proc P_cetak_sbbk_master;
extern const Proc P_cetak_sbbk_scoring;

Call cetak_sbbk_master(const QString& transUuid);
Call cetak_sbbk_scoring(const QString& transUuid);

QList<const Proc*> reportProcs();

} // namespace calls
