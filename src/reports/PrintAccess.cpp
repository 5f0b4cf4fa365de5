#include "reports/PrintAccess.h"

#include "base/Module.h"

PrintAccess* PrintAccess::instance(QString* why)
{
    static QString failure;
    static PrintAccess* const access = [] {
        return static_cast<PrintAccess*>(
            openModule(QStringLiteral("libgudarin_print.so"), GUDARIN_PRINT_ENTRY, &failure));
    }();
    if (why)
        *why = failure;
    return access;
}
