/*
 * Finds report files on disk, answers report variables by name, and drives the two report flows.
 * TampilkanLaporan and TampilkanBeritaAcara each load a layout through loadLayout, prepare pages
 * over the shared datasets with a variable provider, build a ShownDocument with describe and hand
 * it to the preview door. Each flow writes only its own ReportObject, fr or frba, and replaces its
 * layout and prepared pages on every call. Failures are reported through messages_ when it is set;
 * otherwise the false return is the only sign. The search roots are process-wide and should be set
 * before resolve is relied on.
 */
#include "reports/Reports.h"

#include "reports/Preview.h"
#include "reports/Rtf.h"
#include "base/Messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextDocument>

namespace reports {
namespace {

// A function-local static, so the list exists on first use whichever of setSearchRoots or resolve
// runs first. It stays empty until setSearchRoots runs.
QStringList& searchRoots()
{
    static QStringList roots;
    return roots;
}

// The entry of `dir` named `name` ignoring case, or empty.
QString entryIgnoringCase(const QDir& dir, const QString& name)
{
    // The exact name is tried first, so the folder is listed only when the case differs. When
    // several entries differ from the name only in case, the first one listed wins.
    if (dir.exists(name))
        return dir.filePath(name);
    for (const QString& e : dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(e);
    return QString();
}

} // namespace

void Reports::setSearchRoots(const QStringList& roots)
{
    searchRoots() = roots;
}

QString Reports::resolve(const QString& relativePath)
{
    // Search order is the configured roots, then the program's folder, its parent and its
    // grandparent, then the working folder. The first root under which every part resolves to a
    // file wins.
    QStringList roots = searchRoots();
    // Without an application object there is no program folder, so only the configured roots and
    // the working folder are searched.
    if (QCoreApplication::instance()) {
        QDir app(QCoreApplication::applicationDirPath());
        roots << app.absolutePath();
        if (app.cdUp()) {
            roots << app.absolutePath();
            if (app.cdUp())
                roots << app.absolutePath();
        }
    }
    roots << QDir::currentPath();
    // Backslashes become slashes and empty parts are dropped, so "report//x" and a leading slash
    // behave like "report/x".
    const QStringList parts = QDir::fromNativeSeparators(relativePath).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& root : roots) {
        QString path = root;
        for (const QString& part : parts) {
            // Each step descends one level and matches the next part ignoring case. An empty
            // result means this root lacks that part, and the next root is tried.
            path = entryIgnoringCase(QDir(path), part);
            if (path.isEmpty())
                break;
        }
        // A path that ends at a folder does not count, so "report" alone never resolves.
        if (!path.isEmpty() && QFileInfo(path).isFile())
            return QFileInfo(path).absoluteFilePath();
    }
    return QString();
}

QString Reports::fileOpenError(const QString& path, const QString& reason)
{
    return QStringLiteral("Cannot open file \"%1\". %2").arg(QDir::toNativeSeparators(path), reason);
}

std::optional<QString> Reports::frGetValue(const QString& name) const
{
    // Lowercasing the name makes "Bulan0" and "BULAN0" reach the same caption.
    const QString n = name.toLower();
    if (n == QLatin1String("bulan0"))
        return bulan0;
    if (n == QLatin1String("bulan1"))
        return bulan1;
    if (n == QLatin1String("bulan2"))
        return bulan2;
    return std::nullopt;
}

std::optional<QString> Reports::frbaGetValue(const QString& name) const
{
    // doc_ is dereferenced without a check, so the Reports object must have been built with a
    // DocumentVariables.
    const DocumentVariables& d = *doc_;
    const QString n = name.toLower();
    if (n == QLatin1String("nip1"))
        return d.nip1;
    if (n == QLatin1String("nama1"))
        return d.nama1;
    if (n == QLatin1String("jabatan1"))
        return d.jabatan1;
    if (n == QLatin1String("unit1"))
        return d.unit1;
    if (n == QLatin1String("nip2"))
        return d.nip2;
    if (n == QLatin1String("nama2"))
        return d.nama2;
    if (n == QLatin1String("jabatan2"))
        return d.jabatan2;
    if (n == QLatin1String("unit2"))
        return d.unit2;
    if (n == QLatin1String("nomor"))
        return d.nomor;
    if (n == QLatin1String("tanggal"))
        return d.tanggal;
    if (n == QLatin1String("tanggalterbilang"))
        return d.tanggalterbilang;
    if (n == QLatin1String("nominal"))
        return d.nominal;
    if (n == QLatin1String("nominalterbilang"))
        return d.nominalterbilang;
    if (n == QLatin1String("nominal_expired"))
        return d.nominal_expired;
    if (n == QLatin1String("nominal_expired_terbilang"))
        return d.nominal_expired_terbilang;
    return std::nullopt;
}

bool Reports::loadLayout(ReportObject& obj, const QString& layoutFile)
{
    // Clearing both first means a failed load leaves the object with no layout and no pages, not
    // those of the previous report.
    obj.layout.reset();
    obj.prepared.reset();
    obj.layoutPath = resolve(layoutFile);
    if (obj.layoutPath.isEmpty()) {
        if (messages_)
            messages_->error(fileOpenError(layoutFile, QStringLiteral("The layout file was not found.")));
        return false;
    }
    QString err;
    // Layout::load fills err on failure, and that text goes into the message below.
    obj.layout = Layout::load(obj.layoutPath, &err);
    if (!obj.layout) {
        if (messages_)
            messages_->error(QStringLiteral("Layout laporan tidak dapat dibaca: %1").arg(err));
        return false;
    }
    return true;
}

ShownDocument Reports::describe(const ReportObject& obj, const QString& layoutFile) const
{
    ShownDocument d;
    d.reportObject = obj.name;
    d.layout = layoutFile;
    d.layoutPath = obj.layoutPath;
    d.pdfName = obj.pdfFileName;
    d.pages = obj.prepared;
    // Every name in these two lists is one its provider answers, so the dereferences below always
    // find a value.
    for (const char* n : {"bulan0", "bulan1", "bulan2"})
        d.variables.insert(QLatin1String(n), *frGetValue(QLatin1String(n)));
    for (const char* n :
         {"nip1", "nama1", "jabatan1", "unit1", "nip2", "nama2", "jabatan2", "unit2", "nomor", "tanggal",
          "tanggalterbilang", "nominal", "nominalterbilang", "nominal_expired", "nominal_expired_terbilang"})
        d.variables.insert(QLatin1String(n), *frbaGetValue(QLatin1String(n)));
    // Only datasets the layout names, through a band or an expression, are attached. A name used
    // in several places is inserted again under the same key, and names that datasets does not
    // find are left out.
    if (obj.layout) {
        QStringList names;
        for (const Band& b : obj.layout->bands)
            if (!b.dataset.isEmpty())
                names << b.dataset;
        for (const Expr* e : obj.layout->references())
            if (!e->dataset.isEmpty())
                names << e->dataset;
        for (const QString& n : names)
            if (auto rs = datasets.find(n))
                d.datasets.insert(n, rs);
    }
    return d;
}

void Reports::show(const ShownDocument& d)
{
    if (door_)
        door_->show(d);
}

bool Reports::TampilkanLaporan(const QString& layoutFile, const QString& pdfName)
{
    // The PDF name is stored before loading, so it is set even when the load fails.
    fr.pdfFileName = pdfName;
    if (!loadLayout(fr, layoutFile))
        return false;
    // Every unresolved dataset or field is collected and reported in one message, joined with ";
    // ", before any preparation starts.
    const QStringList bad = checkReferences(*fr.layout, datasets);
    if (!bad.isEmpty()) {
        if (messages_)
            messages_->error(QStringLiteral("Laporan tidak dapat disiapkan (%1): %2")
                                 .arg(QFileInfo(fr.layoutPath).fileName(), bad.join(QStringLiteral("; "))));
        return false;
    }
    QString err;
    std::optional<PreparedReport> prepared;
    {
        // The progress dialog goes with this scope, before the preview shows.
        const ProgressFn progress = door_ ? door_->progress(QStringLiteral("Menyiapkan laporan...")) : ProgressFn();
        // fr prepares with no rich document, and its variables come from frGetValue.
        prepared = prepare(
            *fr.layout, datasets, [this](const QString& n) { return frGetValue(n); }, nullptr, &err, progress);
    }
    // An empty result from prepare is treated as cancellation, so no message is given.
    if (!prepared)
        return false; // cancelled
    // The prepared pages are shared, so the shown document and fr hold the same pages.
    fr.prepared = std::make_shared<const PreparedReport>(std::move(*prepared));
    show(describe(fr, layoutFile));
    return true;
}

bool Reports::TampilkanBeritaAcara(const QString& layoutFile, const QString& templateFile, const QString& pdfName)
{
    frba.pdfFileName = pdfName;
    if (!loadLayout(frba, layoutFile))
        return false;
    // The minutes layout must hold a rich object named "Rich1". Without it the call returns false
    // and gives no message.
    LayoutObject* rich = frba.layout->findObject(QStringLiteral("Rich1"));
    if (!rich || rich->kind != LayoutObject::Kind::Rich)
        return false;
    QString path = resolve(templateFile);
    // When resolve finds nothing, the unresolved name serves only as the file's name: no open is
    // attempted and the error reason is fixed.
    QFile f(path.isEmpty() ? templateFile : path);
    if (path.isEmpty() || !f.open(QIODevice::ReadOnly)) {
        if (messages_)
            messages_->error(fileOpenError(templateFile, path.isEmpty() ? QStringLiteral("No such file or directory")
                                                                        : f.errorString()));
        return false;
    }
    const QByteArray bytes = f.readAll();
    QString err;
    RtfPage page;
    auto doc = readRtf(bytes, &page, &err);
    if (!doc) {
        if (messages_)
            messages_->error(QStringLiteral("Templat berita acara tidak dapat dibaca (%1): %2").arg(templateFile, err));
        return false;
    }
    // One provider serves both the parsed document and the raw RTF copy, so both carry the same
    // values.
    const Provider provider = [this](const QString& n) { return frbaGetValue(n); };
    fillReferences(doc.get(), provider);
    // The layout is copied, so a page size and widths taken from this template do not stay in
    // frba.layout for the next call.
    Layout lay = *frba.layout;
    // Example: a template on 210 mm paper with 25 mm side margins gives a rich object at x 0 a
    // width of 160, in the page size's units, which are millimetres when taken from readRtf.
    if (lay.pageFromRtf && page.hasPaper()) {
        lay.pageSize = page.paper;
        lay.margins = page.margins;
        // the object takes the width between the template's margins
        for (Band& b : lay.bands)
            for (LayoutObject& o : b.objects)
                if (o.kind == LayoutObject::Kind::Rich)
                    o.rect.setWidth(lay.pageSize.width() - lay.margins.left() - lay.margins.right() - o.rect.x());
    }
    // Unlike TampilkanLaporan, a failed preparation here is reported with its error text.
    auto prepared = prepare(lay, datasets, provider, doc, &err);
    if (!prepared) {
        if (messages_)
            messages_->error(QStringLiteral("Berita acara tidak dapat disiapkan: %1").arg(err));
        return false;
    }
    // The raw template bytes, with each known reference replaced by its escaped value, are kept
    // beside the pages.
    prepared->rtf = fillRtfReferences(bytes, provider);
    frba.prepared = std::make_shared<const PreparedReport>(std::move(*prepared));
    ShownDocument d = describe(frba, layoutFile);
    // This is the resolved path, since resolve must have succeeded for execution to reach this
    // line.
    d.templatePath = f.fileName();
    show(d);
    return true;
}

} // namespace reports
