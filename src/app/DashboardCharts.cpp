#include "app/DashboardCharts.h"

#include "base/Module.h"

#include <QtDebug>

namespace {

DashboardCharts* open()
{
    QString why;
    void* charts = openModule(QStringLiteral("libgudarin_charts.so"), GUDARIN_CHARTS_ENTRY, &why);
    if (!charts)
        qWarning("The dashboard's chart module could not be opened: %s", qPrintable(why));
    return static_cast<DashboardCharts*>(charts);
}

} // namespace

DashboardCharts* DashboardCharts::instance()
{
    static DashboardCharts* const charts = open();
    return charts;
}
