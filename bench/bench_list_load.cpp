// A list of N rows x 8 text columns (N the first argument, 100,000 when not
// given), loaded four ways in the same run, every one as a user's own
// account (TLS verified against the CA, the role set, then the database
// chosen), as the client connects after a login:
//  (a) MariaDB Connector/C alone: connect, CALL, mysql_use_result + fetch loop, close;
//  (a') the same CALL and fetch on a connection that is already open;
//  (b) the `mariadb --batch` command-line client running the same CALL (process wall time);
//  (c) the program's own path: loadGrid into a shown StringGrid, AutoSizeCol
//      included, until the grid's first paint is done.
// Each is run several times and the median is reported; the figure that
// counts is (c)/(a), since the program connects for every call as (a) does;
// (c)/(a') shows what the connection adds on top of that. The peak memory of
// the loader path, first load and reload, is measured in a child process
// (this program re-run with --loader-once), so that the other cases do not
// count.
//
// Run it under `taskset -c 0` for the one-core figures: the private server is
// started by this program and inherits its CPU set (bench/run does both).
//
// The server: a private one started through TestServer, or an already running
// one on GUDARIN_BENCH_PORT (its root socket in GUDARIN_BENCH_SOCKET to create
// the data, without it the data must already be there; its CA in
// GUDARIN_BENCH_SSL_CA, without it the certificate is not verified). The
// account is the demo data's administrator of the central pharmacy.

#include "shell/AppContext.h"
#include "SqlTdm.h"
#include "ScriptedMessages.h"
#include "BenchKit.h"
#include "TestServer.h"
#include "ui/GridLoader.h"
#include "ui/StringGrid.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QEvent>
#include <QProcess>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <mysql.h>
#include <cstring>
#include <ctime>
#include <sched.h>
#include <vector>

namespace {

constexpr int kDefaultRows = 100000;
const char* const kCall = "CALL `bench_sediaan_tampildata`()";

// The data, %1 rows.
const QString kFixture = QStringLiteral(R"sql(
DROP TABLE IF EXISTS bench_sediaan;
CREATE TABLE bench_sediaan (
  pos INT PRIMARY KEY,
  bs_uuid CHAR(36) NOT NULL,
  bs_kode VARCHAR(20) NOT NULL,
  bs_nama VARCHAR(100) NOT NULL,
  bs_satuan VARCHAR(20) NOT NULL,
  bs_batch VARCHAR(20) NOT NULL,
  bs_expired_formatted VARCHAR(10) NOT NULL,
  bs_jumlah_formatted VARCHAR(20) NOT NULL,
  bs_harga_formatted VARCHAR(24) NOT NULL
) DEFAULT CHARSET = utf8mb4;
INSERT INTO bench_sediaan
SELECT seq, UUID(), CONCAT('OBT-', LPAD(seq, 6, '0')),
       CONCAT(ELT(1 + seq % 8, 'Paracetamol', 'Amoksisilin', 'Metformin', 'Captopril', 'Ibuprofen',
                  'Deksametason', 'Asam Mefenamat', 'Klorfeniramin Maleat'),
              ' ', (seq % 9 + 1) * 50, ' mg ',
              ELT(1 + seq % 5, 'Tablet', 'Kapsul', 'Sirup 60 ml', 'Tablet Salut Selaput', 'Kaplet')),
       ELT(1 + seq % 4, 'Tablet', 'Botol', 'Kapsul', 'Tube'),
       CONCAT('B', HEX(seq * 7919 % 1048576), 'X'),
       DATE_FORMAT(DATE '2025-01-01' + INTERVAL (seq % 900) DAY, '%d-%m-%Y'),
       FORMAT(seq % 25000, 0, 'id_ID'),
       FORMAT((seq % 997) * 137.5, 2, 'id_ID')
FROM seq_1_to_%1;
DROP PROCEDURE IF EXISTS bench_sediaan_tampildata;
DELIMITER $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE bench_sediaan_tampildata()
  SQL SECURITY DEFINER
BEGIN
  SELECT bs_uuid, bs_kode, bs_nama, bs_satuan, bs_batch, bs_expired_formatted,
         bs_jumlah_formatted, bs_harga_formatted
  FROM bench_sediaan ORDER BY pos;
END$$
DELIMITER ;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.bench_sediaan_tampildata TO gudarin_pengguna;
)sql");

QList<GridColumn> columns()
{
    return {GridColumn::key(QStringLiteral("bs_uuid")),
            GridColumn::number(),
            GridColumn::data(QStringLiteral("KODE"), QStringLiteral("bs_kode")),
            GridColumn::data(QStringLiteral("NAMA SEDIAAN"), QStringLiteral("bs_nama"), 250),
            GridColumn::data(QStringLiteral("SATUAN"), QStringLiteral("bs_satuan")),
            GridColumn::data(QStringLiteral("BATCH"), QStringLiteral("bs_batch")),
            GridColumn::data(QStringLiteral("EXPIRED"), QStringLiteral("bs_expired_formatted")),
            GridColumn::data(QStringLiteral("JUMLAH"), QStringLiteral("bs_jumlah_formatted")),
            GridColumn::data(QStringLiteral("HARGA"), QStringLiteral("bs_harga_formatted"))};
}

// A "VmRSS"/"VmHWM" line of /proc/self/status in kB. (getrusage's maxrss
// would carry over the parent's peak across fork and exec.)
long statusKb(const char* field)
{
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f)
        return -1;
    char line[256];
    long kb = -1;
    const size_t n = std::strlen(field);
    while (std::fgets(line, sizeof line, f)) {
        if (std::strncmp(line, field, n) == 0 && line[n] == ':') {
            kb = std::atol(line + n + 1);
            break;
        }
    }
    std::fclose(f);
    return kb;
}

// Until the viewport of `grid` has been painted by the event loop, as after
// any load in the program.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* viewport) { viewport->installEventFilter(this); }
    bool painted = false;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

bool firstPaint(StringGrid* grid)
{
    PaintWatch watch(grid->viewport());
    QElapsedTimer t;
    t.start();
    while (!watch.painted && t.elapsed() < 5000)
        QApplication::processEvents();
    return watch.painted;
}

// Starts a new peak (VmHWM) at the present resident size; false when the
// kernel does not allow it.
bool resetPeak()
{
    FILE* f = std::fopen("/proc/self/clear_refs", "w");
    if (!f)
        return false;
    const bool ok = std::fputs("5", f) >= 0;
    return std::fclose(f) == 0 && ok;
}

int cpusAvailable()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0)
        return -1;
    return CPU_COUNT(&set);
}

// CPU time (ns) of this process, every thread.
qint64 ownCpuNs()
{
    timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// CPU time (ns) that the threads of process `pid` have run, from
// /proc/PID/task/*/schedstat; -1 when it cannot be read.
qint64 processCpuNs(qint64 pid)
{
    if (pid <= 0)
        return -1;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    const QStringList ids = tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    if (ids.isEmpty())
        return -1;
    qint64 sum = 0;
    for (const QString& id : ids) {
        QFile f(tasks.filePath(id + QStringLiteral("/schedstat")));
        if (f.open(QIODevice::ReadOnly))
            sum += f.readAll().split(' ').value(0).toLongLong();
    }
    return sum;
}

// The CPU that a case used in the client and in the server together: on one
// core, what its wall time would be without anybody else on that core.
struct CpuMeter {
    qint64 serverPid = -1;
    qint64 client0 = 0, server0 = 0;
    void start()
    {
        client0 = ownCpuNs();
        server0 = processCpuNs(serverPid);
    }
    // Milliseconds since start(), client and server; -1 when the server's share is unknown.
    double clientMs = 0, serverMs = 0;
    double ms()
    {
        const qint64 server = processCpuNs(serverPid);
        clientMs = double(ownCpuNs() - client0) / 1e6;
        if (server < 0 || server0 < 0)
            return -1;
        serverMs = double(server - server0) / 1e6;
        return clientMs + serverMs;
    }
};

// The demo data's administrator of the central pharmacy: its own account.
const QString kNip = QStringLiteral("198001012006041001");
const QString kPassword = QStringLiteral("Farmasi#2024");

// A connection as the client makes it (TLS, the account, its role, then the
// database); null after printing the reason.
MYSQL* rawConnect(const ConnectionSettings& s)
{
    MYSQL* m = mysql_init(nullptr);
    mysql_options(m, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    const my_bool on = 1;
    const QByteArray ca = QFile::encodeName(s.sslCa);
    mysql_options(m, MYSQL_OPT_SSL_ENFORCE, &on);
    if (!s.sslCa.isEmpty()) {
        mysql_options(m, MYSQL_OPT_SSL_CA, ca.constData());
        mysql_options(m, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &on);
    }
    const QByteArray host = s.server.toUtf8(), user = s.user.toUtf8(), pass = s.password.toUtf8();
    const QByteArray setRole = "SET ROLE `" + s.role.toUtf8() + '`', useDb = "USE `" + s.database.toUtf8() + '`';
    mysql_options(m, MYSQL_INIT_COMMAND, setRole.constData());
    mysql_options(m, MYSQL_INIT_COMMAND, useDb.constData());
    if (!mysql_real_connect(m, host.constData(), user.constData(), pass.constData(), nullptr, unsigned(s.port), nullptr,
                            CLIENT_MULTI_RESULTS)) {
        std::fprintf(stderr, "connect: %s\n", mysql_error(m));
        mysql_close(m);
        return nullptr;
    }
    return m;
}

// The CALL on connection `m`, every row fetched; the rows, or -1.
long long rawCall(MYSQL* m)
{
    if (mysql_real_query(m, kCall, unsigned(std::strlen(kCall))) != 0) {
        std::fprintf(stderr, "query: %s\n", mysql_error(m));
        return -1;
    }
    long long rows = 0;
    if (MYSQL_RES* res = mysql_use_result(m)) {
        unsigned long bytes = 0;
        while (mysql_fetch_row(res)) {
            bytes += mysql_fetch_lengths(res)[2];
            ++rows;
        }
        mysql_free_result(res);
        if (bytes == 0)
            rows = -1;
    }
    while (mysql_next_result(m) == 0) {
        if (MYSQL_RES* extra = mysql_use_result(m))
            mysql_free_result(extra);
    }
    return rows;
}

// (a) the client library alone, a connection for the call; the rows fetched, or -1.
long long rawFetch(const ConnectionSettings& s)
{
    MYSQL* m = rawConnect(s);
    if (!m)
        return -1;
    const long long rows = rawCall(m);
    mysql_close(m);
    return rows;
}

// (b) the command-line client, output discarded.
bool cliFetch(const ConnectionSettings& s)
{
    QStringList args = {QStringLiteral("--no-defaults"),
                        QStringLiteral("--batch"),
                        QStringLiteral("--ssl"),
                        QStringLiteral("-h"),
                        s.server,
                        QStringLiteral("-P"),
                        QString::number(s.port),
                        QStringLiteral("-u"),
                        s.user,
                        QStringLiteral("-p") + s.password,
                        QStringLiteral("--init-command=SET ROLE `%1`").arg(s.role),
                        QStringLiteral("-e"),
                        QStringLiteral("USE `%1`; %2").arg(s.database, QString::fromLatin1(kCall))};
    if (!s.sslCa.isEmpty())
        args << QStringLiteral("--ssl-ca=") + s.sslCa << QStringLiteral("--ssl-verify-server-cert");
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QStringLiteral("mariadb"), args);
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

struct Loader {
    explicit Loader(const ConnectionSettings& s) : dm(s, &messages)
    {
        ctx.dm = &dm;
        ctx.messages = &messages;
    }
    int load(StringGrid* grid)
    {
        // the benchmark's procedure, declared as the catalogue declares one
        static const Proc proc{QString::fromLatin1(kCall) + QLatin1Char(' '), {}};
        return loadGrid(ctx, grid, nullptr, calls::Call{&proc, {}}, columns());
    }
    ScriptedMessages messages;
    SqlTdm dm;
    AppContext ctx;
};

StringGrid* shownGrid()
{
    auto* g = new StringGrid;
    g->resize(1200, 700);
    g->show();
    QApplication::processEvents();
    return g;
}

// The own account on the server at `port` (`ca` its CA, or empty), as the
// client connects after a login.
ConnectionSettings ownAccount(int port, const QString& ca)
{
    ConnectionSettings s;
    s.port = port;
    s.sslCa = ca;
    s.readTimeoutSeconds = 120;
    return s.forUser(kNip, kPassword);
}

// Child mode: a load into a shown grid and a reload into the same grid, each
// up to its first paint; prints the resident size before and the peak of each.
int loaderOnce(const ConnectionSettings& s, int rows)
{
    Loader loader(s);
    StringGrid* grid = shownGrid();
    const long before = statusKb("VmRSS");
    const int n = loader.load(grid);
    firstPaint(grid);
    const long firstPeak = statusKb("VmHWM");
    const long afterFirst = statusKb("VmRSS");
    long reloadPeak = -1;
    int n2 = rows;
    if (resetPeak()) {
        n2 = loader.load(grid);
        firstPaint(grid);
        reloadPeak = statusKb("VmHWM");
    }
    std::printf("rows=%d rss_before_kb=%ld first_peak_kb=%ld rss_after_first_kb=%ld reload_peak_kb=%ld\n", n, before,
                firstPeak, afterFirst, reloadPeak);
    delete grid;
    return n == rows && n2 == rows ? 0 : 1;
}

bool rootSql(const QString& socket, const QString& statements)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("mariadb"), {QStringLiteral("--no-defaults"), QStringLiteral("--socket=") + socket,
                                        QStringLiteral("-uroot"), QStringLiteral("farmasi_kalisora")});
    p.write(statements.toUtf8());
    p.closeWriteChannel();
    if (!p.waitForFinished(300000) || p.exitCode() != 0) {
        std::fprintf(stderr, "fixture: %s\n", p.readAll().constData());
        return false;
    }
    return true;
}

void row(QTextStream& out, const QString& name, const std::vector<double>& v)
{
    if (v.empty()) {
        out << QStringLiteral("%1 %2\n").arg(name, -52).arg(QStringLiteral("failed"), 10);
        return;
    }
    out << QStringLiteral("%1 %2 %3 %4\n")
               .arg(name, -52)
               .arg(bench::median(v), 10, 'f', 1)
               .arg(*std::min_element(v.begin(), v.end()), 8, 'f', 1)
               .arg(*std::max_element(v.begin(), v.end()), 8, 'f', 1);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 5 && args[1] == QLatin1String("--loader-once"))
        return loaderOnce(ownAccount(args[2].toInt(), args[4]), args[3].toInt());
    const int rows = args.size() >= 2 ? args[1].toInt() : bench::size(kDefaultRows, 200);
    if (rows < 1) {
        std::fprintf(stderr, "usage: bench_list_load [ROWS]   (default %d)\n", kDefaultRows);
        return 2;
    }

    const int runs = bench::runs(7);
    ConnectionSettings s;
    qint64 serverPid = -1; // known for the private server only
    if (qEnvironmentVariableIsSet("GUDARIN_BENCH_PORT")) {
        s = ownAccount(qEnvironmentVariableIntValue("GUDARIN_BENCH_PORT"),
                       qEnvironmentVariable("GUDARIN_BENCH_SSL_CA"));
        const QString socket = qEnvironmentVariable("GUDARIN_BENCH_SOCKET");
        if (!socket.isEmpty() && !rootSql(socket, kFixture.arg(rows)))
            return 1;
    } else {
        TestServer& server = TestServer::instance();
        if (!server.sql(kFixture.arg(rows)))
            return 1;
        s = ownAccount(server.port(), server.caFile());
        QFile pidFile(server.query(QStringLiteral("SELECT @@pid_file")));
        if (pidFile.open(QIODevice::ReadOnly))
            serverPid = pidFile.readAll().trimmed().toLongLong();
    }

    QTextStream out(stdout);
    out << QStringLiteral("bench_list_load: %1 rows x 8 text columns from one CALL; grid of %2 columns; "
                          "median of %3 runs (after one warm-up); %4 CPU core(s) for client and server\n")
               .arg(rows)
               .arg(columns().size())
               .arg(runs)
               .arg(cpusAvailable());
    out << QStringLiteral("%1 %2 %3 %4\n")
               .arg(QStringLiteral("case"), -52)
               .arg(QStringLiteral("median ms"), 10)
               .arg(QStringLiteral("min ms"), 8)
               .arg(QStringLiteral("max ms"), 8);
    out.flush();

    // The cases take turns within each round, so that a busy moment of the
    // machine falls on all of them alike; round 0 is the warm-up.
    Loader loader(s);
    StringGrid* grid = nullptr;
    std::vector<double> raw, rawOpen, cli, load, paint, reload, call, fillOnly, ratios, openRatios;
    const auto load1 = [&](StringGrid* g) { return loader.load(g) == rows; };
    std::vector<double> rawCpu, paintCpu, cpuRatios, rawClient, loadClient, firstPaintClient;
    CpuMeter cpu;
    cpu.serverPid = serverPid;
    MYSQL* openConnection = rawConnect(s);
    bool failed = !openConnection;
    for (int i = 0; i <= runs && !failed; ++i) {
        QElapsedTimer t;
        cpu.start();
        t.start();
        failed |= rawFetch(s) != rows;
        const double a = double(t.nsecsElapsed()) / 1e6;
        const double aCpu = cpu.ms();
        const double aClient = cpu.clientMs;

        t.restart();
        failed |= rawCall(openConnection) != rows;
        const double aOpen = double(t.nsecsElapsed()) / 1e6;

        delete grid;
        grid = shownGrid();
        cpu.start();
        t.restart();
        failed |= !load1(grid);
        const double c = double(t.nsecsElapsed()) / 1e6;
        const qint64 paintStart = ownCpuNs();
        failed |= !firstPaint(grid);
        const double paintClient = double(ownCpuNs() - paintStart) / 1e6;
        const double cPaint = double(t.nsecsElapsed()) / 1e6;
        const double cCpu = cpu.ms();
        const double cClient = cpu.clientMs;

        t.restart();
        failed |= !load1(grid);
        failed |= !firstPaint(grid);
        const double cReload = double(t.nsecsElapsed()) / 1e6;

        t.restart();
        failed |= !cliFetch(s);
        const double b = double(t.nsecsElapsed()) / 1e6;

        // The loader's two halves: the call read into a result, the fill from it.
        t.restart();
        std::optional<ResultSet> rs = loader.dm.open(QString::fromLatin1(kCall), {});
        const double opened = double(t.nsecsElapsed()) / 1e6;
        failed |= !rs || rs->rowCount() != rows;
        auto kept = std::make_shared<const ResultSet>(rs ? std::move(*rs) : ResultSet());
        rs.reset();
        t.restart();
        failed |= loadGridFromResult(loader.ctx, grid, nullptr, kept, columns()) != rows;
        const double filled = double(t.nsecsElapsed()) / 1e6;

        if (i == 0)
            continue;
        raw.push_back(a);
        rawOpen.push_back(aOpen);
        openRatios.push_back(cPaint / aOpen);
        load.push_back(c);
        paint.push_back(cPaint);
        reload.push_back(cReload);
        cli.push_back(b);
        call.push_back(opened);
        fillOnly.push_back(filled);
        ratios.push_back(cPaint / a);
        if (aCpu > 0 && cCpu > 0) {
            rawCpu.push_back(aCpu);
            paintCpu.push_back(cCpu);
            rawClient.push_back(aClient);
            loadClient.push_back(cClient);
            firstPaintClient.push_back(paintClient);
            cpuRatios.push_back(cCpu / aCpu);
        }
    }
    delete grid;
    if (openConnection)
        mysql_close(openConnection);
    if (failed) {
        out << "a case failed (no server, or the data is missing)\n";
        return 1;
    }
    row(out, QStringLiteral("(a) Connector/C: connect, CALL, use_result fetch"), raw);
    row(out, QStringLiteral("(a') Connector/C: CALL, fetch on an open connection"), rawOpen);
    row(out, QStringLiteral("(b) mariadb --batch, process wall time"), cli);
    row(out, QStringLiteral("(c) loadGrid into a new StringGrid + first paint"), paint);
    row(out, QStringLiteral("    of which loadGrid (AutoSizeCol incl.)"), load);
    row(out, QStringLiteral("    reload into the same grid + first paint"), reload);
    row(out, QStringLiteral("    of which Tdm::open (call read into a ResultSet)"), call);
    row(out, QStringLiteral("    of which the fill (loadGridFromResult)"), fillOnly);
    out.flush();

    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--loader-once"), QString::number(s.port), QString::number(rows), s.sslCa});
    child.waitForFinished(120000);
    const QString childOut = QString::fromLatin1(child.readAllStandardOutput()).trimmed();
    const auto field = [&](const QString& name) {
        for (const QString& part : childOut.split(QLatin1Char(' '))) {
            if (part.startsWith(name + QLatin1Char('=')))
                return part.mid(name.size() + 1).toLong();
        }
        return -1L;
    };
    const long before = field(QStringLiteral("rss_before_kb")), firstPeak = field(QStringLiteral("first_peak_kb")),
               reloadPeak = field(QStringLiteral("reload_peak_kb"));
    const auto mb = [](long kb) { return QString::number(double(kb) / 1024, 'f', 1); };

    out << "\n";
    out << QStringLiteral("(c)/(a) = %1 by medians, %2 as the median of the rounds' ratios   "
                          "(first paint included; target <= 1.30 on one core)\n")
               .arg(bench::median(paint) / bench::median(raw), 0, 'f', 2)
               .arg(bench::median(ratios), 0, 'f', 2);
    out << QStringLiteral("(c)/(a') = %1 by medians, %2 as the median of the rounds' ratios   "
                          "(against the fetch alone; (a) - (a') = %3 ms for the connection)\n")
               .arg(bench::median(paint) / bench::median(rawOpen), 0, 'f', 2)
               .arg(bench::median(openRatios), 0, 'f', 2)
               .arg(bench::median(raw) - bench::median(rawOpen), 0, 'f', 1);
    out << QStringLiteral("(c) faster than (b): %1   (%2 ms vs %3 ms)\n")
               .arg(bench::median(paint) < bench::median(cli) ? QStringLiteral("yes") : QStringLiteral("no"))
               .arg(bench::median(paint), 0, 'f', 1)
               .arg(bench::median(cli), 0, 'f', 1);
    if (!cpuRatios.empty()) {
        out << QStringLiteral("CPU time, client + server: (a) %1 ms (client %2), (c) %3 ms (client %4, of which the "
                              "first paint %5); (c)/(a) = %6 as the median of the rounds' ratios   (what one core "
                              "would take with nobody else on it)\n")
                   .arg(bench::median(rawCpu), 0, 'f', 1)
                   .arg(bench::median(rawClient), 0, 'f', 1)
                   .arg(bench::median(paintCpu), 0, 'f', 1)
                   .arg(bench::median(loadClient), 0, 'f', 1)
                   .arg(bench::median(firstPaintClient), 0, 'f', 1)
                   .arg(bench::median(cpuRatios), 0, 'f', 2);
    }
    if (firstPeak > 0) {
        out << QStringLiteral("loader path peak memory (VmHWM, own process): first load %1 MB, reload %2 MB   "
                              "(%3 MB before the load; target: reload = first load)\n")
                   .arg(mb(firstPeak), reloadPeak > 0 ? mb(reloadPeak) : QStringLiteral("n/a"), mb(before));
    } else {
        out << QStringLiteral("loader path peak memory: child failed (%1)\n").arg(childOut);
    }
    out.flush();
    return child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 ? 0 : 1;
}
