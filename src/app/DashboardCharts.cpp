#include "app/DashboardCharts.h"

#include "base/Module.h"

#include <QtDebug>

DashboardCharts* DashboardCharts::instance()
{
    // the warning once, when the module is first asked for
    static DashboardCharts* const charts = [] {
        QString why;
        auto* c = moduleOnce<DashboardCharts>(QStringLiteral("libgudarin_charts.so"), GUDARIN_CHARTS_ENTRY, &why);
        if (!c)
            qWarning("The dashboard's chart module could not be opened: %s", qPrintable(why));
        return c;
    }();
    return charts;
}
