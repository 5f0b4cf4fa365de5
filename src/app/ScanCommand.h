#pragma once

// gudarin --scan TEXT reads one barcode scan without a server or display:
// name=value lines on standard output and exit 0, or the reason on
// standard error and exit 2.
bool isScanCommand(int argc, char** argv);
int scanMain(int argc, char** argv);
