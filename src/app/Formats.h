#pragma once
// Formats moved to data/; this name stays for the files not yet changed over.
#include "data/Formats.h"
