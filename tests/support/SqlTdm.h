#pragma once
// The data module with its statement-text entries open: for tests and
// benchmarks that call test procedures, make up a statement to provoke a
// failure, or time a call without the catalogue. The program itself has
// only the catalogue's calls (Tdm keeps these entries protected).

#include "data/Tdm.h"

class SqlTdm : public Tdm {
public:
    using Tdm::exec;
    using Tdm::open;
    using Tdm::run;
    using Tdm::Tdm;
};
