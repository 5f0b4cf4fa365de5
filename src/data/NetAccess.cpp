#include "data/NetAccess.h"

#include "base/Module.h"

NetAccess* NetAccess::instance(QString* why)
{
    static QString failure;
    static NetAccess* const net = [] {
        return static_cast<NetAccess*>(openModule(QStringLiteral("libgudarin_net.so"), GUDARIN_NET_ENTRY, &failure));
    }();
    if (why)
        *why = failure;
    return net;
}
