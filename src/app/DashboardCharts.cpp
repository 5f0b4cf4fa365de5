#include "app/DashboardCharts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QtDebug>

namespace {

// Beside the program (installed, or the build tree's own program), else one
// folder up (the build tree's tests and benchmarks live in folders of their
// own under it).
DashboardCharts* open()
{
    const QDir here(QCoreApplication::applicationDirPath());
    QString why;
    for (const QString& dir : {here.path(), here.filePath(QStringLiteral(".."))}) {
        QLibrary lib(QDir(dir).filePath(QStringLiteral("libgudarin_charts.so")));
        if (!QFileInfo::exists(lib.fileName()))
            continue;
        using Entry = DashboardCharts* (*)();
        if (auto entry = reinterpret_cast<Entry>(lib.resolve(GUDARIN_CHARTS_ENTRY)))
            return entry(); // the library stays loaded: nothing unloads it
        why = lib.errorString();
    }
    qWarning("The dashboard's chart module could not be opened: %s",
             qPrintable(why.isEmpty() ? QStringLiteral("libgudarin_charts.so not found") : why));
    return nullptr;
}

} // namespace

DashboardCharts* DashboardCharts::instance()
{
    static DashboardCharts* const charts = open();
    return charts;
}
