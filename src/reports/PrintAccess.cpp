/*
 * Hands out the printing of the separately loaded print module, opened once by its file name and
 * entry point.
 */
#include "reports/PrintAccess.h"

#include "base/Module.h"

PrintAccess* PrintAccess::instance(QString* why)
{
    return moduleOnce<PrintAccess>(QStringLiteral("libgudarin_print.so"), GUDARIN_PRINT_ENTRY, why);
}
