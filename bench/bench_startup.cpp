// Start-up time: from process start to the first paint of the login card,
// against a separate minimal Qt Widgets program (bench_minimal_label, beside
// this one) from its start to the first paint of its one label, in turns in
// the same run. Each sample is a fresh process; the time runs from just before
// the parent starts it to the moment the child, once the paint is done, reads
// the monotonic clock, which all processes share.
//
//   bench_startup            run both, print medians and the ratio
//   bench_startup gudarin    child: the program's own start-up (what main()
//                            does) up to the login card's first paint
//   bench_startup gudarin-checked   the same, until the update check is done
#include "BenchKit.h"
#include "TestServer.h"

#include "app/Application.h"
#include "app/TfMain.h"
#include "data/Tdm.h"
#include "base/Messages.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <unistd.h>

namespace {

// The child tells the moment it is ready on the monotonic clock, which all
// processes share, and leaves without tearing down: start-up ends there.
[[noreturn]] void ready(int code)
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::printf("%lld\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    std::fflush(stdout);
    _exit(code);
}

class PaintWatch : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

// Runs the event loop until `w` has had its first paint. (QTest's own wait
// sleeps in steps of 10 ms, too coarse for what is measured here.)
bool waitPainted(QWidget* w)
{
    PaintWatch watch;
    w->installEventFilter(&watch);
    QElapsedTimer t;
    t.start();
    while (!watch.painted && t.elapsed() < 10000)
        QCoreApplication::processEvents();
    w->removeEventFilter(&watch);
    return watch.painted;
}

// Messages that say nothing: a benchmark has nobody to click OK.
class SilentMessages : public Messages {
public:
    void information(const QString&) override {}
    void warning(const QString& t) override { std::fprintf(stderr, "warning: %s\n", qPrintable(t)); }
    void error(const QString& t) override { std::fprintf(stderr, "error: %s\n", qPrintable(t)); }
    bool confirm(const QString&) override { return false; }
};

// The real start, as main() does it: deployment settings, the data module,
// the main window shown on its login card, until that card's first paint;
// with `untilChecked`, also until the update check that follows has asked the
// server.
int childGudarin(int argc, char** argv, bool untilChecked)
{
    QApplication app(argc, argv);
    prepareApplication(app);
    SilentMessages messages;
    Tdm dm(ConnectionSettings::fromDeployment(QCoreApplication::applicationDirPath()), &messages);
    TfMain window(&dm, &messages);
    window.show();
    QWidget* card = window.activeCard();
    if (!card || card->objectName() != QLatin1String("cLogin"))
        return 4;
    if (!waitPainted(card))
        return 2;
    if (untilChecked) {
        QElapsedTimer t;
        t.start();
        while (!window.formShown() && t.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (!window.formShown())
            return 3;
    }
    ready(0);
}

// One start of `program` (with `args`); milliseconds to its ready line, or -1.
double sample(const QString& program, const QStringList& args)
{
    const QString mode = QFileInfo(program).fileName() + QLatin1Char(' ') + args.join(QLatin1Char(' '));
    QProcess p;
    const auto start = std::chrono::steady_clock::now().time_since_epoch();
    p.start(program, args);
    p.waitForFinished(60000);
    const long long readyAt = p.readAllStandardOutput().trimmed().toLongLong();
    const double ms = (readyAt - std::chrono::duration_cast<std::chrono::nanoseconds>(start).count()) / 1e6;
    if (p.exitCode() != 0 || readyAt == 0) {
        std::fprintf(stderr, "%s failed (%d): %s\n", qPrintable(mode), p.exitCode(),
                     p.readAllStandardError().constData());
        return -1;
    }
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && QByteArray(argv[1]) == "gudarin")
        return childGudarin(argc, argv, false);
    if (argc > 1 && QByteArray(argv[1]) == "gudarin-checked")
        return childGudarin(argc, argv, true);

    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    // The child reads its server from the deployment file beside the program.
    TestServer& server = TestServer::instance();
    const QString conf = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("gudarin.conf"));
    QFile f(conf);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    f.write(QStringLiteral("server=127.0.0.1\nport=%1\n").arg(server.port()).toUtf8());
    f.close();

    const QString self = QCoreApplication::applicationFilePath();
    const QString label = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("bench_minimal_label"));
    const int runs = bench::runs(9);
    QList<double> minimal, gudarin, checked;
    sample(label, {}); // warm the file cache
    sample(self, {QStringLiteral("gudarin")});
    for (int i = 0; i < runs; ++i) {
        minimal << sample(label, {});
        gudarin << sample(self, {QStringLiteral("gudarin")});
        checked << sample(self, {QStringLiteral("gudarin-checked")});
    }
    QFile::remove(conf);
    if (minimal.contains(-1) || gudarin.contains(-1) || checked.contains(-1))
        return 1;
    const double m = bench::median(minimal), g = bench::median(gudarin), c = bench::median(checked);
    std::printf("startup, process start to first paint (median of %d, platform %s)\n", runs,
                qgetenv("QT_QPA_PLATFORM").isEmpty() ? "xcb" : qgetenv("QT_QPA_PLATFORM").constData());
    std::printf("  minimal Qt Widgets program, one label   %8.1f ms\n", m);
    std::printf("  GUDARIN, login card                     %8.1f ms\n", g);
    std::printf("  ratio                                   %8.2f x   (target <= 1.3)\n", m > 0 ? g / m : 0.0);
    std::printf("  GUDARIN, until the update check is done %8.1f ms\n", c);
    return 0;
}
