/*
 * Loads the network module once and returns its access object.
 */
#include "data/NetAccess.h"

#include "base/Module.h"

NetAccess* NetAccess::instance(QString* why)
{
    return moduleOnce<NetAccess>(QStringLiteral("libgudarin_net.so"), GUDARIN_NET_ENTRY, why);
}
