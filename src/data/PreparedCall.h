#pragma once

#include "data/ResultSet.h"
#include "data/Tdm.h"
#include "data/calls/Proc.h"

#include <optional>

// A call whose parameters travel apart from its statement text: the
// server prepares the CALL with "?" in place of each parameter and
// executes it with the values bound. The statement text other clients of
// the same account can see (the process list) then holds no value: for a
// call that carries a password through the shared application account.
// The same pattern as Tdm::open: connect with dm's settings, call, close;
// messages as Tdm shows them. nullopt after a failure, already shown.
std::optional<ResultSet> openPrepared(Tdm& dm, const calls::Call& call, const CallTexts& texts = {});

// The statement that is prepared for `proc`: its named placeholders as "?".
QByteArray preparedText(const Proc& proc);
