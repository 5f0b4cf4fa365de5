// Start-up time: from process start to the login card shown, against a bare
// Qt window in the same run. Each sample is a fresh process; the time runs
// from just before the parent starts it to the moment the child, once its
// window is exposed, reads the monotonic clock.
//
//   bench_startup            run both, print medians and the ratio
//   bench_startup bare       child: a bare QWidget shown
//   bench_startup bare-text  child: the same with one label
//   bench_startup gudarin    child: the real start-up up to the login card
//   bench_startup gudarin-checked   the same, until the update check is done
#include "TestServer.h"

#include "app/Application.h"
#include "app/TfMain.h"
#include "data/Tdm.h"
#include "ui/Messages.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QWindow>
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

// Until the window is exposed and its first paint is done. (QTest's own wait
// sleeps in steps of 10 ms, too coarse for what is measured here.)
bool waitShown(QWidget& w)
{
    QElapsedTimer t;
    t.start();
    while (!(w.windowHandle() && w.windowHandle()->isExposed())) {
        if (t.elapsed() > 10000)
            return false;
        QCoreApplication::processEvents();
    }
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return true;
}

// Messages that say nothing: a benchmark has nobody to click OK.
class SilentMessages : public Messages {
public:
    void information(const QString&) override {}
    void warning(const QString& t) override { std::fprintf(stderr, "warning: %s\n", qPrintable(t)); }
    void error(const QString& t) override { std::fprintf(stderr, "error: %s\n", qPrintable(t)); }
    bool confirm(const QString&) override { return false; }
};

// A bare window; with `text`, one line of text on it, so that the font
// system is started as in any window that shows words.
int childBare(int argc, char** argv, bool text)
{
    QApplication app(argc, argv);
    QWidget w;
    w.resize(1121, 582);
    if (text)
        new QLabel(QStringLiteral("Login"), &w);
    w.show();
    if (!waitShown(w))
        return 2;
    ready(0);
}

// The real start: deployment settings, the connection opened once, the main
// window shown on its login card; with `untilChecked`, also until the update
// check that follows the first paint has asked the server.
int childGudarin(int argc, char** argv, bool untilChecked)
{
    QApplication app(argc, argv);
    prepareApplication(app);
    SilentMessages messages;
    Tdm dm(ConnectionSettings::fromDeployment(QCoreApplication::applicationDirPath()), &messages);
    TfMain window(&dm, &messages);
    window.show();
    if (!waitShown(window))
        return 2;
    if (untilChecked) {
        QElapsedTimer t;
        t.start();
        while (!window.formShown() && t.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (!window.formShown())
            return 3;
    }
    if (window.activeCard()->objectName() != QLatin1String("cLogin"))
        return 4;
    ready(0);
}

double sample(const QString& mode)
{
    QProcess p;
    const auto start = std::chrono::steady_clock::now().time_since_epoch();
    p.start(QCoreApplication::applicationFilePath(), {mode});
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

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && QByteArray(argv[1]) == "bare")
        return childBare(argc, argv, false);
    if (argc > 1 && QByteArray(argv[1]) == "bare-text")
        return childBare(argc, argv, true);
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

    const int runs = 9;
    QList<double> bare, bareText, gudarin, checked;
    sample(QStringLiteral("bare"));  // warm the file cache
    sample(QStringLiteral("gudarin"));
    for (int i = 0; i < runs; ++i) {
        bare << sample(QStringLiteral("bare"));
        bareText << sample(QStringLiteral("bare-text"));
        gudarin << sample(QStringLiteral("gudarin"));
        checked << sample(QStringLiteral("gudarin-checked"));
    }
    QFile::remove(conf);
    const double b = median(bare), t = median(bareText), g = median(gudarin), c = median(checked);
    std::printf("startup (median of %d, platform %s)\n", runs, qgetenv("QT_QPA_PLATFORM").isEmpty()
                                                                 ? "xcb" : qgetenv("QT_QPA_PLATFORM").constData());
    std::printf("  bare Qt window shown        %8.1f ms\n", b);
    std::printf("  bare Qt window with a label %8.1f ms\n", t);
    std::printf("  GUDARIN login card shown    %8.1f ms\n", g);
    std::printf("  ratio to the bare window    %8.2f x   (target <= 1.5)\n", b > 0 ? g / b : 0.0);
    std::printf("  ratio to the labelled one   %8.2f x\n", t > 0 ? g / t : 0.0);
    std::printf("  ... and update check done   %8.1f ms\n", c);
    return 0;
}
