// The start-up benchmark's baseline: the smallest Qt Widgets program that
// shows words, a window holding one label. It is a program of its own, built
// from this file and Qt Widgets only. Like the GUDARIN side of the benchmark
// it prints the monotonic clock (ns) once the label's first paint is done and
// leaves at once.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <chrono>
#include <cstdio>
#include <unistd.h>

namespace {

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

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Login"));
    label.resize(1121, 582);
    PaintWatch watch;
    label.installEventFilter(&watch);
    label.show();
    QElapsedTimer t;
    t.start();
    while (!watch.painted && t.elapsed() < 10000)
        QCoreApplication::processEvents();
    if (!watch.painted)
        return 2;
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::printf("%lld\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    std::fflush(stdout);
    _exit(0);
}
