#pragma once
// StringGrid moved to ui/; this name stays for the files not yet changed over.
#include "ui/StringGrid.h"
