#pragma once

#include "data/BlockingCall.h"

// The busy pointer for as long as the object lives (nothing without windows,
// or off the thread that owns them).
using WaitCursor = blocking::BusyPointer;
