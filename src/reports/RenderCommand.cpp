/*
 * Runs a layout from the command line, without the main window. It reads the layout, CSV datasets,
 * variables and an optional RTF template, checks the layout's references against the datasets, and
 * prepares the pages. It then writes a PDF and, when asked, an XLSX. Every failure prints a
 * message to standard error and ends with exit code 2; success prints the page count and returns
 * 0.
 */
#include "reports/RenderCommand.h"

#include "reports/Csv.h"
#include "reports/Xlsx.h"
#include "reports/Engine.h"
#include "reports/Export.h"
#include "reports/Reports.h"
#include "reports/Rtf.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QTextDocument>
#include <QTextStream>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace reports {
namespace {

int fail(const QString& message)
{
    // Exit code 2 marks every failure: bad arguments, missing files and failed preparation or
    // export.
    std::fprintf(stderr, "gudarin --render: %s\n", qPrintable(message));
    return 2;
}

const char* const kUsage =
    "usage: gudarin --render LAYOUT --dataset NAME=FILE.csv [--dataset ...] [--var NAME=VALUE]...\n"
    "                [--rtf TEMPLATE.rtf] --pdf OUT.pdf [--xlsx OUT.xlsx]";

QString findLayout(const QString& name)
{
    // An existing file is used as given; otherwise the name is looked up under Report/, first as
    // written and then with ".fr3" added, so "var" finds "Report/var.fr3".
    if (QFileInfo(name).isFile())
        return name;
    for (const QString& candidate : {name, name + QStringLiteral(".fr3")}) {
        const QString p = Reports::resolve(QStringLiteral("Report/") + candidate);
        if (!p.isEmpty())
            return p;
    }
    return QString();
}

} // namespace

bool isRenderCommand(int argc, char** argv)
{
    // "--render" may stand anywhere among the arguments, not only first.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--render") == 0)
            return true;
    return false;
}

int renderMain(int argc, char** argv)
{
    // Without a display, and with no platform chosen, Qt's offscreen platform is used so that text
    // and fonts can still be laid out.
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QString layoutName, pdfPath, rtfPath, xlsxPath;
    QList<QPair<QString, QString>> datasetArgs;
    QHash<QString, QString> vars;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        // value takes the next argument and moves i past it; at the end of the list it reports
        // that the value is missing.
        auto value = [&](QString* out) {
            if (i + 1 >= args.size())
                return false;
            *out = args[++i];
            return true;
        };
        QString v;
        if (a == QLatin1String("--render")) {
            if (!value(&layoutName))
                return fail(QStringLiteral("--render needs a layout\n%1").arg(QLatin1String(kUsage)));
        } else if (a == QLatin1String("--pdf")) {
            if (!value(&pdfPath))
                return fail(QStringLiteral("--pdf needs a file name"));
        } else if (a == QLatin1String("--xlsx")) {
            if (!value(&xlsxPath))
                return fail(QStringLiteral("--xlsx needs a file name"));
        } else if (a == QLatin1String("--rtf")) {
            if (!value(&rtfPath))
                return fail(QStringLiteral("--rtf needs a template file"));
        } else if (a == QLatin1String("--dataset") || a == QLatin1String("--var")) {
            // The name must be at least one character long: "x" and "=x" are both rejected.
            if (!value(&v) || v.indexOf(QLatin1Char('=')) <= 0)
                return fail(
                    QStringLiteral("%1 needs NAME=%2")
                        .arg(a, a == QLatin1String("--var") ? QStringLiteral("VALUE") : QStringLiteral("FILE.csv")));
            const int eq = v.indexOf(QLatin1Char('='));
            // The value is split at the first '=', so "a=b=c" gives name "a" and value "b=c".
            // Variable names are lowercased here and in the provider, so their case does not
            // matter, and a repeated name keeps its last value.
            if (a == QLatin1String("--var"))
                vars.insert(v.left(eq).toLower(), v.mid(eq + 1));
            else
                datasetArgs.append({v.left(eq), v.mid(eq + 1)});
        } else {
            return fail(QStringLiteral("unknown argument %1\n%2").arg(a, QLatin1String(kUsage)));
        }
    }
    if (layoutName.isEmpty() || pdfPath.isEmpty())
        return fail(QLatin1String(kUsage));

    const QString layoutPath = findLayout(layoutName);
    if (layoutPath.isEmpty())
        return fail(QStringLiteral("layout %1 not found (looked for it as a file and under Report/)").arg(layoutName));
    QString err;
    const auto layout = Layout::load(layoutPath, &err);
    if (!layout)
        return fail(err);

    Datasets datasets;
    for (const auto& [name, file] : datasetArgs) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("dataset %1: cannot open %2: %3").arg(name, file, f.errorString()));
        auto rs = readCsv(f.readAll(), &err);
        if (!rs)
            return fail(QStringLiteral("dataset %1: %2: %3").arg(name, file, err));
        datasets.set(name, std::move(*rs));
    }
    // Every reference the layout makes to a missing dataset or field is reported at once, joined
    // by "; ".
    const QStringList bad = checkReferences(*layout, datasets);
    if (!bad.isEmpty())
        return fail(QStringLiteral("%1: %2").arg(QFileInfo(layoutPath).fileName(), bad.join(QStringLiteral("; "))));

    const Provider provider = [&vars](const QString& name) -> std::optional<QString> {
        const auto it = vars.constFind(name.toLower());
        if (it == vars.constEnd())
            return std::nullopt;
        return *it;
    };

    // The layout is copied because its page size, margins and rich object widths may be changed
    // below.
    Layout lay = *layout;
    std::shared_ptr<QTextDocument> rich;
    bool hasRich = false;
    for (const Band& b : lay.bands)
        for (const LayoutObject& o : b.objects)
            hasRich = hasRich || o.kind == LayoutObject::Kind::Rich;
    if (hasRich) {
        if (rtfPath.isEmpty())
            return fail(QStringLiteral("the layout has a rich-text object: give its template with --rtf"));
        // The template is used as a file when it exists, otherwise it is looked up under Report/.
        QString p = QFileInfo(rtfPath).isFile() ? rtfPath : Reports::resolve(QStringLiteral("Report/") + rtfPath);
        QFile f(p.isEmpty() ? rtfPath : p);
        if (p.isEmpty() || !f.open(QIODevice::ReadOnly))
            return fail(Reports::fileOpenError(rtfPath, p.isEmpty() ? QStringLiteral("No such file or directory")
                                                                    : f.errorString()));
        RtfPage page;
        rich = readRtf(f.readAll(), &page, &err);
        if (!rich)
            return fail(QStringLiteral("%1: %2").arg(rtfPath, err));
        // The template's references are filled from the --var values before preparation.
        fillReferences(rich.get(), provider);
        // When the layout takes its page from the template, each rich object is widened to reach
        // the right margin. Example: a page 2100 wide with margins of 100 and an object at x 50
        // gets a width of 1850.
        if (lay.pageFromRtf && page.hasPaper()) {
            lay.pageSize = page.paper;
            lay.margins = page.margins;
            for (Band& b : lay.bands)
                for (LayoutObject& o : b.objects)
                    if (o.kind == LayoutObject::Kind::Rich)
                        o.rect.setWidth(lay.pageSize.width() - lay.margins.left() - lay.margins.right() - o.rect.x());
        }
    }

    auto prepared = prepare(lay, datasets, provider, rich, &err);
    if (!prepared)
        return fail(err);
    // The PDF is written without progress; the XLSX is written only after the PDF has succeeded.
    if (!exportPdf(*prepared, pdfPath, &err))
        return fail(QStringLiteral("cannot write %1: %2").arg(pdfPath, err));
    std::printf("%s: %d page(s)\n", qPrintable(pdfPath), prepared->pageCount());
    if (!xlsxPath.isEmpty()) {
        if (!exportXlsx(*prepared, xlsxPath, &err))
            return fail(QStringLiteral("cannot write %1: %2").arg(xlsxPath, err));
        std::printf("%s: written\n", qPrintable(xlsxPath));
    }
    return 0;
}

} // namespace reports
