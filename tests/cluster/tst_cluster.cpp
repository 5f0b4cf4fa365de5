// GUDARIN on a three-node Galera cluster of its own (scripts/dbctl cluster):
// finishes competing on different nodes, the last administrators and new
// preparations changed at once on two nodes, a node killed while clients
// work, a node joining again by an encrypted full copy, a server list whose
// first server is down, servers that accept a connection and never answer,
// and the cluster stopped and started again at once.

#include "ScriptedMessages.h"
#include "TestCluster.h"
#include "TestServer.h"

#include "data/ServerProbe.h"
#include "SqlTdm.h"
#include "data/calls/Master.h"
#include "data/calls/Session.h"
#include "data/calls/Pilih.h"
#include "data/calls/Transactions.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>
#include <atomic>
#include <csignal>
#include <latch>
#include <mutex>
#include <thread>
#include <vector>

namespace {

const QString kAdmFarmasi = QStringLiteral("b0000000-0000-4000-8000-000000000001");
const QString kUnitIF = QStringLiteral("a0000000-0000-4000-8000-000000000001");
const QString kUnitBantar = QStringLiteral("a0000000-0000-4000-8000-000000000002");
const QString kUnitCikar = QStringLiteral("a0000000-0000-4000-8000-000000000003");
const QString kDanaAPBD = QStringLiteral("c0000000-0000-4000-8000-000000000001");

TestCluster* cl = nullptr;

QString amox()
{
    static const QString s = cl->sql(1, QStringLiteral("SELECT sed_uuid FROM master_sediaan WHERE sed_index = 6"));
    return s;
}

// One call on a client of its own; the server's text in *error.
bool call(const ConnectionSettings& s, const QString& sql, const Params& params, QString* error = nullptr)
{
    ScriptedMessages msg;
    SqlTdm dm(s, &msg);
    const bool ok = dm.exec(sql, params);
    if (error)
        *error = ok ? QString() : dm.lastError();
    return ok;
}

QString header(const ConnectionSettings& s, const QString& jenis, const QString& tujuan, const QString& nomor)
{
    if (!call(s, calls::P_transaksi_master_tambah.sql,
              {{"var_jenis", jenis},
               {"var_unit", kUnitIF},
               {"var_unit_tujuan", tujuan},
               {"var_sumberdana", kDanaAPBD},
               {"var_tanggal", "2031-03-15 01:01:01"},
               {"var_no", nomor},
               {"var_keterangan", "uji"},
               {"var_admin", kAdmFarmasi}}))
        return QString();
    return cl->sql(1, QStringLiteral("SELECT trans_uuid FROM transaksi_master WHERE trans_no = '%1'").arg(nomor));
}

Params line(const QString& trans, int qty, const QString& batch, bool out)
{
    return {{"var_trans_uuid", trans},
            {"var_sed_uuid", amox()},
            {"var_sumberdana", out ? kDanaAPBD : QString()},
            {"var_pbf_uuid", ""},
            {"var_prcp_uuid", ""},
            {"var_sed_qty", QString::number(qty)},
            {"var_sed_batch", batch},
            {"var_sed_ed", out ? "2000-01-01" : "2030-06-30"},
            {"var_sed_hargasatuan", out ? "0.00" : "1000"},
            {"var_atribusi", "0"},
            {"var_admin", kAdmFarmasi}};
}

Params finish(const QString& trans)
{
    return {{"var_uuid", trans}, {"var_index", "2"}, {"var_admin", kAdmFarmasi}};
}

// Headers numbered `tag`-... that are not posted whole or not at all: a
// FINISH header has its posting and `rowsPerLine` ledger rows per line, any
// other none.
QString halfPosted(int n, const QString& tag, int rowsPerLine)
{
    return cl->sql(
        n, QStringLiteral("SELECT COUNT(*) FROM transaksi_master m WHERE m.trans_no LIKE '%1-%%' AND NOT ("
                          " (m.trans_status = 2 AND m.trans_posted_at IS NOT NULL"
                          "  AND (SELECT COUNT(*) FROM stok_kartu k WHERE k.ks_ref_uuid = m.trans_uuid)"
                          "    = %2 * (SELECT COUNT(*) FROM transaksi_detail d WHERE d.trans_uuid = m.trans_uuid))"
                          " OR (m.trans_status <> 2 AND m.trans_posted_at IS NULL"
                          "  AND NOT EXISTS (SELECT 1 FROM stok_kartu k WHERE k.ks_ref_uuid = m.trans_uuid)))")
               .arg(tag)
               .arg(rowsPerLine));
}

// The rows of a table that two nodes do not hold alike (for the failure message).
QString differing(int a, int b, const QString& table)
{
    const QString all = QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(table);
    const QStringList ra = cl->sql(a, all).split('\n'), rb = cl->sql(b, all).split('\n');
    QStringList out;
    for (const QString& r : ra)
        if (!rb.contains(r))
            out << QStringLiteral("only on %1: %2").arg(a).arg(r);
    for (const QString& r : rb)
        if (!ra.contains(r))
            out << QStringLiteral("only on %1: %2").arg(b).arg(r);
    return out.mid(0, 10).join('\n');
}

// Runs two calls at the same instant, each on a connection of its own made
// beforehand; the server's text of each ("" when it was accepted).
QStringList atOnce(const ConnectionSettings& a, const calls::Call& ca, const ConnectionSettings& b,
                   const calls::Call& cb)
{
    QStringList errors(2);
    std::latch go(2);
    auto one = [&](const ConnectionSettings& s, const calls::Call& c, int i) {
        ScriptedMessages msg;
        SqlTdm dm(s, &msg);
        const bool connected = dm.ServerConnect();
        go.arrive_and_wait();
        if (!connected || !dm.run(c.proc->sql, c.params, nullptr))
            errors[i] = dm.lastError().isEmpty() ? QStringLiteral("failed") : dm.lastError();
        dm.ServerClose();
    };
    std::thread first(one, std::cref(a), std::cref(ca), 0);
    one(b, cb, 1);
    first.join();
    return errors;
}

// Balance = ledger for every batch, and nothing negative.
QString ledgerMismatches(int n)
{
    return cl->sql(n, QStringLiteral("SELECT COUNT(*) FROM stok_saldo s WHERE s.stok_qty < 0 OR s.stok_qty <>"
                                     " (SELECT COALESCE(SUM(k.ks_masuk - k.ks_keluar), 0) FROM stok_kartu k WHERE "
                                     "k.ks_stok_uuid = s.stok_uuid)"));
}

} // namespace

class TstCluster : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!TestCluster::available())
            QSKIP("galera-4 is not installed (/usr/lib/galera/libgalera_smm.so): no cluster to test");
        cl = new TestCluster;
        QElapsedTimer t;
        t.start();
        QVERIFY2(cl->start(), qPrintable(cl->output()));
        qInfo("cluster started and loaded in %lld ms", t.elapsed());
        QVERIFY(cl->dbctl("status"));
        for (int n = 1; n <= 3; ++n)
            QVERIFY2(cl->output().contains(QStringLiteral("node %1 %2 Synced size 3").arg(n).arg(cl->address(n))),
                     qPrintable(cl->output()));
        QVERIFY(!amox().isEmpty());
    }

    void cleanupTestCase()
    {
        delete cl;
        cl = nullptr;
    }

    // Headers wanting together more than two batches hold are finished at
    // once on all three nodes, their lines naming the batches in opposite
    // orders: as many finish as the stock covers, each is posted once, the
    // rest are refused for stock, and every node holds the same balances,
    // equal to its ledger.
    void competingFinishesOnDifferentNodes()
    {
        const ConnectionSettings n1 = TestCluster::client({cl->address(1)});
        for (const char* batch : {"K1A", "K1B"}) {
            const QString h = header(n1, "pengadaan", "", QStringLiteral("K1IN-%1").arg(batch));
            QVERIFY(!h.isEmpty());
            QVERIFY(call(n1, calls::P_transaksi_detail_tambah.sql, line(h, 100, batch, false)));
            QVERIFY(call(n1, calls::P_trans_master_updatestatus.sql, finish(h)));
        }
        constexpr int kHeaders = 12;
        QStringList headers;
        for (int i = 0; i < kHeaders; ++i) {
            const QString h =
                header(n1, "alokasi_keluar", i % 2 ? kUnitBantar : kUnitCikar, QStringLiteral("K1-%1").arg(i));
            QVERIFY(!h.isEmpty());
            QVERIFY(call(n1, calls::P_transaksi_detail_tambah.sql, line(h, 30, i % 2 ? "K1A" : "K1B", true)));
            QVERIFY(call(n1, calls::P_transaksi_detail_tambah.sql, line(h, 30, i % 2 ? "K1B" : "K1A", true)));
            headers << h;
        }
        QVERIFY(cl->agree({1, 2, 3}));

        std::latch go(kHeaders);
        std::vector<QString> errors(kHeaders);
        std::vector<int> accepted(kHeaders, 0);
        std::vector<std::thread> threads;
        for (int i = 0; i < kHeaders; ++i)
            threads.emplace_back([&, i] {
                const ConnectionSettings s = TestCluster::client({cl->address(1 + i % 3)});
                go.arrive_and_wait();
                QString e;
                accepted[size_t(i)] = call(s, calls::P_trans_master_updatestatus.sql, finish(headers[i]), &e) ? 1 : 0;
                errors[size_t(i)] = e;
            });
        for (auto& th : threads)
            th.join();

        int finished = 0;
        for (int i = 0; i < kHeaders; ++i) {
            finished += accepted[size_t(i)];
            if (!accepted[size_t(i)])
                QVERIFY2(errors[size_t(i)].contains(QLatin1String("Stok tidak mencukupi")),
                         qPrintable(errors[size_t(i)]));
        }
        QCOMPARE(finished, 3);
        QVERIFY(cl->agree({1, 2, 3}));
        for (int n = 1; n <= 3; ++n) {
            QCOMPARE(cl->sql(n, "SELECT SUM(stok_qty) FROM stok_saldo WHERE stok_unit = '" + kUnitIF
                                    + "' AND sed_batch IN ('K1A','K1B')"),
                     QStringLiteral("20"));
            QCOMPARE(cl->sql(n, "SELECT COUNT(*) FROM stok_kartu WHERE sed_batch IN ('K1A','K1B')"),
                     QString::number(2 + 4 * finished));
            QCOMPARE(halfPosted(n, "K1", 2), QStringLiteral("0"));
            QCOMPARE(ledgerMismatches(n), QStringLiteral("0"));
        }
        QCOMPARE(cl->checksums(2), cl->checksums(1));
        QCOMPARE(cl->checksums(3), cl->checksums(1));
    }

    // The last two active administrators of the central pharmacy deactivate
    // each other at the same instant, each on another node, round after
    // round: one change holds, the other is refused (its actor is no longer
    // active, or it would remove the last one), and every node keeps exactly
    // one of them active.
    void lastAdministratorsAcrossNodes()
    {
        const QString nip2 = QStringLiteral("199002022015011002"), pass2 = QStringLiteral("Kedua#2024x");
        {
            ScriptedMessages msg;
            SqlTdm dm(TestCluster::client({cl->address(1)}), &msg);
            QVERIFY2(dm.exec(calls::user_tambah(kUnitIF, nip2, QStringLiteral("Admin Farmasi Kedua"), pass2,
                                                QStringLiteral("admin_farmasi"), kAdmFarmasi)),
                     qPrintable(msg.lastText()));
        }
        const QString second =
            cl->sql(1, QStringLiteral("SELECT user_uuid FROM master_user WHERE user_nip_aktif = '%1'").arg(nip2));
        QVERIFY(!second.isEmpty());
        const QString activeAdmins = QStringLiteral("SELECT COUNT(*) FROM master_user WHERE user_role_uuid = "
                                                    "'admin_farmasi' AND user_status = 1 AND user_deleted_at IS NULL");
        QCOMPARE(cl->sql(1, activeAdmins), QStringLiteral("2"));
        QVERIFY(cl->agree({1, 2, 3}));
        // a round that fails leaves both active again (with their accounts
        // unlocked), so that the later tests can still log in
        const auto bothActive = qScopeGuard([&] {
            cl->sql(1, QStringLiteral("UPDATE master_user SET user_status = 1 WHERE user_uuid IN ('%1', '%2');"
                                      " CALL akun_selaras('%1', NULL); CALL akun_selaras('%2', NULL);")
                           .arg(kAdmFarmasi, second));
            cl->agree({1, 2, 3});
        });

        for (int round = 0; round < 4; ++round) {
            const ConnectionSettings firstOn1 = TestCluster::client({cl->address(1)});
            const ConnectionSettings secondOn2 = TestCluster::client({cl->address(2)}).forUser(nip2, pass2);
            const QStringList errors = atOnce(firstOn1, calls::user_ubah_status(second, kAdmFarmasi), secondOn2,
                                              calls::user_ubah_status(kAdmFarmasi, second));
            QVERIFY2(errors.count(QString()) == 1,
                     qPrintable(QStringLiteral("round %1: %2").arg(round).arg(errors.join(" | "))));
            const QString refusal = errors[0].isEmpty() ? errors[1] : errors[0];
            // the loser is refused as the last administrator, or, when its
            // own user was the one just deactivated, as no longer a user
            // who may act (whichever check meets the winner's change first);
            // or both ran at once, each on its node, and the loser's commit
            // met the winner's at certification and was rolled back whole
            QVERIFY2(refusal.contains(QLatin1String("Admin Farmasi aktif terakhir tidak bisa dinonaktifkan"))
                         || refusal.contains(QLatin1String("Pengguna tidak dikenal atau tidak aktif!"))
                         || refusal.contains(
                             QLatin1String("Hanya pengguna yang sedang login yang bisa melakukan perubahan ini!"))
                         || refusal.contains(QLatin1String("Deadlock found when trying to get lock")),
                     qPrintable(refusal));
            QVERIFY(cl->agree({1, 2, 3}));
            for (int n = 1; n <= 3; ++n)
                QCOMPARE(cl->sql(n, activeAdmins), QStringLiteral("1"));
            // the one left active brings the other back for the next round
            const bool firstWon = errors[0].isEmpty();
            ScriptedMessages msg;
            SqlTdm dm(firstWon ? firstOn1 : secondOn2, &msg);
            QVERIFY2(dm.exec(calls::user_ubah_status(firstWon ? second : kAdmFarmasi, firstWon ? kAdmFarmasi : second)),
                     qPrintable(msg.lastText()));
            QVERIFY(cl->agree({1, 2, 3}));
        }
    }

    // Preparations added at the same instant on two nodes, round after round:
    // both are kept, with catalogue numbers of their own that follow on.
    void preparationsAddedAtOnceOnTwoNodes()
    {
        calls::Sediaan s;
        s.jenisUuid = cl->sql(1, QStringLiteral("SELECT jenis_uuid FROM master_jenis WHERE jenis_nama = 'Obat'"));
        s.satuanUuid = cl->sql(1, QStringLiteral("SELECT satuan_uuid FROM master_satuan WHERE satuan_nama = 'Tablet'"));
        s.dosis = QStringLiteral("10 tablet");
        QVERIFY(!s.jenisUuid.isEmpty() && !s.satuanUuid.isEmpty());
        const QString before = cl->sql(1, QStringLiteral("SELECT MAX(sed_index) FROM master_sediaan"));
        constexpr int kRounds = 4;
        for (int round = 0; round < kRounds; ++round) {
            calls::Sediaan a = s, b = s;
            a.nama = QStringLiteral("Sediaan Kluster %1A").arg(round);
            b.nama = QStringLiteral("Sediaan Kluster %1B").arg(round);
            const QStringList errors =
                atOnce(TestCluster::client({cl->address(1)}), calls::sediaan_tambah(a, kAdmFarmasi),
                       TestCluster::client({cl->address(2)}), calls::sediaan_tambah(b, kAdmFarmasi));
            QVERIFY2(errors.count(QString()) == 2,
                     qPrintable(QStringLiteral("round %1: %2").arg(round).arg(errors.join(" | "))));
        }
        QVERIFY(cl->agree({1, 2, 3}));
        const QString added = QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT sed_index), MIN(sed_index) - %1, "
                                             "MAX(sed_index) - %1 FROM master_sediaan"
                                             " WHERE sed_nama LIKE 'Sediaan Kluster %%'")
                                  .arg(before);
        for (int n = 1; n <= 3; ++n)
            QCOMPARE(cl->sql(n, added), QStringLiteral("%1\t%1\t1\t%1").arg(2 * kRounds));
    }

    // Clients keep finishing headers while one node is killed: the clients
    // on it move to another node and go on, a write cut off is reported and
    // never silently repeated, every header is posted whole or not at all,
    // the survivors agree, and the killed node rejoins and catches up.
    void nodeLossUnderLoad()
    {
        constexpr int kClients = 3;
        constexpr int kHeadersEach = 6;
        std::atomic<int> done{0};
        std::atomic<qint64> killedAt{0};
        std::atomic<qint64> firstAfterKill{0};
        std::mutex logMutex;
        QStringList moved, uncertain, failures;
        QElapsedTimer clock;
        clock.start();
        std::vector<std::thread> threads;
        for (int c = 0; c < kClients; ++c)
            threads.emplace_back([&, c] {
                // each client starts on another node; all of them know the three
                QStringList order;
                for (int k = 0; k < 3; ++k)
                    order << cl->address(1 + (c + 2 + k) % 3);
                ScriptedMessages msg;
                SqlTdm dm(TestCluster::client(order, 3, 20), &msg);
                // a write; the first that started after the kill and committed is timed
                const auto write = [&](const QString& sql, const Params& params) {
                    const bool afterKill = killedAt.load() != 0;
                    const bool ok = dm.exec(sql, params);
                    qint64 none = 0;
                    if (ok && afterKill)
                        firstAfterKill.compare_exchange_strong(none, clock.elapsed());
                    return ok;
                };
                // every header counts as done, also one whose number was not found
                for (int i = 0; i < kHeadersEach; ++i, ++done) {
                    const QString nomor = QStringLiteral("K2-%1-%2").arg(c).arg(i);
                    bool ok = write(calls::P_transaksi_master_tambah.sql, {{"var_jenis", "pengadaan"},
                                                                           {"var_unit", kUnitIF},
                                                                           {"var_unit_tujuan", ""},
                                                                           {"var_sumberdana", kDanaAPBD},
                                                                           {"var_tanggal", "2031-04-01 01:01:01"},
                                                                           {"var_no", nomor},
                                                                           {"var_keterangan", "beban"},
                                                                           {"var_admin", kAdmFarmasi}});
                    // the client reloads what it cannot be sure of: its header by number
                    auto found =
                        dm.open(calls::P_transaksi_master_tampildata.sql, {{"var_jenis", "pengadaan"},
                                                                           {"var_unit", kUnitIF},
                                                                           {"var_dstart", "2031-04-01 00:00:01"},
                                                                           {"var_dend", "2031-04-01 23:59:59"}});
                    QString h;
                    if (found) {
                        for (int r = 0; r < found->rowCount(); ++r)
                            if (found->value(r, "trans_no") == nomor)
                                h = found->value(r, "trans_uuid");
                    } else {
                        // what the server or the library said, beside the user's message
                        std::lock_guard lock(logMutex);
                        failures << QStringLiteral("reload failed on %1: %2").arg(dm.currentServer(), dm.lastError());
                    }
                    if (h.isEmpty())
                        continue;
                    for (int l = 0; l < 3 && ok; ++l)
                        ok = write(calls::P_transaksi_detail_tambah.sql,
                                   line(h, 5 + l, QStringLiteral("K2-%1-%2").arg(c).arg(l), false));
                    if (ok)
                        ok = write(calls::P_trans_master_updatestatus.sql, finish(h));
                }
                std::lock_guard lock(logMutex);
                for (const auto& e : msg.log) {
                    if (e.text.contains(QLatin1String("GUDARIN kini bekerja dengan server")))
                        moved << e.text;
                    else if (e.text.contains(QLatin1String("mungkin sudah tersimpan")))
                        uncertain << e.text;
                    else
                        failures << e.text;
                }
            });
        // kill node 3 in the middle of the run, by its process id
        while (done.load() < kClients * kHeadersEach / 3)
            QThread::msleep(5);
        const pid_t victim = cl->pid(3);
        QVERIFY(victim > 0);
        ::kill(victim, SIGKILL);
        killedAt = clock.elapsed();
        for (auto& th : threads)
            th.join();
        QVERIFY2(!moved.isEmpty(), "no client told its user that it moved");
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(" | ")));
        if (firstAfterKill.load())
            qInfo("failover: the first write that started after the kill committed %lld ms after it",
                  firstAfterKill.load() - killedAt.load());
        qInfo("cut-off writes reported: %lld", qint64(uncertain.size()));

        QVERIFY(cl->agree({1, 2}));
        QCOMPARE(halfPosted(1, "K2", 1), QStringLiteral("0"));
        QCOMPARE(ledgerMismatches(1), QStringLiteral("0"));
        QVERIFY2(cl->checksums(2) == cl->checksums(1), qPrintable(differing(1, 2, "stok_saldo")));
        // every finished header posted exactly its lines, once
        QCOMPARE(cl->sql(1,
                         "SELECT COUNT(*) FROM transaksi_master m WHERE m.trans_no LIKE 'K2-%' AND m.trans_status = 2"
                         " AND (SELECT COUNT(*) FROM stok_kartu k WHERE k.ks_ref_uuid = m.trans_uuid) <> 3"),
                 QStringLiteral("0"));

        QVERIFY2(cl->dbctl("rejoin 3"), qPrintable(cl->output()));
        QVERIFY(cl->agree({1, 2, 3}));
        QCOMPARE(cl->checksums(3), cl->checksums(1));
        QVERIFY(cl->dbctl("status"));
        QVERIFY2(cl->output().contains(QStringLiteral("node 3 %1 Synced size 3").arg(cl->address(3))),
                 qPrintable(cl->output()));
    }

    // A node that lost its data joins again by a full copy from a donor,
    // which goes through stunnel with the nodes' certificates checked
    // against their CA: the copy arrives whole and the node serves again.
    void encryptedStateTransfer()
    {
        QVERIFY2(cl->dbctl("kill 3"), qPrintable(cl->output()));
        QVERIFY(QDir(cl->nodeDir(3)).removeRecursively());
        QFile::remove(cl->nodeDir(3) + QStringLiteral(".run/mysqld.log"));
        QVERIFY2(cl->dbctl("rejoin 3"), qPrintable(cl->output()));
        QVERIFY(cl->agree({1, 2, 3}));
        QCOMPARE(cl->checksums(3), cl->checksums(1));
        QFile log(cl->nodeDir(3) + QStringLiteral(".run/mysqld.log"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(log.readAll());
        QVERIFY2(text.contains(QLatin1String("rsync SST started on joiner")), "no full copy was made");
        QVERIFY2(text.contains(QLatin1String("Using stunnel for SSL encryption"))
                     && text.contains(QLatin1String("ssl-mode='VERIFY_CA'")),
                 "the copy did not go through stunnel with the certificates checked");
        QVERIFY(!text.contains(QLatin1String("ssl-mode='DISABLED'")));
    }

    // Three servers, the first down: the program's probe finds the second,
    // the login goes through it, and the user is told once.
    void loginThroughSecondWhenFirstDown()
    {
        const QString down = QStringLiteral("127.0.0.1:%1").arg(freeLocalPort());
        const ConnectionSettings s = TestCluster::client({down, cl->address(2), cl->address(3)});
        ServerProbe probe(s);
        QSignalSpy finished(&probe, &ServerProbe::finished);
        probe.start();
        QVERIFY(finished.wait(10000));
        QCOMPARE(finished.first().at(0).toBool(), true);

        ScriptedMessages msg;
        SqlTdm dm(s, &msg);
        const auto r = dm.open(calls::login_cek(QStringLiteral("198001012006041001"), QStringLiteral("Farmasi#2024")));
        QVERIFY(r.has_value());
        QCOMPARE(r->rowCount(), 1);
        QCOMPARE(dm.currentServer(), cl->address(2));
        QCOMPARE(msg.log.size(), 1);
        QVERIFY2(msg.lastText().contains(down) && msg.lastText().contains(cl->address(2)), qPrintable(msg.lastText()));
        // the next call stays there and says nothing more
        QVERIFY(dm.open(calls::login_cek(QStringLiteral("198001012006041001"), QStringLiteral("Farmasi#2024"))));
        QCOMPARE(msg.log.size(), 1);
    }

    // A server that accepts the connection and never answers: a listening
    // socket that never speaks, and a node stopped with SIGSTOP. Alone it
    // costs the connect timeout and a message saying so; with a second
    // server the call goes on there. The window keeps being served meanwhile.
    void hungServer_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("second");
        QTest::newRow("silent socket alone") << "socket" << false;
        QTest::newRow("silent socket, then a node") << "socket" << true;
        QTest::newRow("stopped node alone") << "stopped" << false;
        QTest::newRow("stopped node, then another node") << "stopped" << true;
    }
    void hungServer()
    {
        QFETCH(QString, kind);
        QFETCH(bool, second);
        QTcpServer silent;
        QString hung;
        if (kind == "socket") {
            QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
            hung = QStringLiteral("127.0.0.1:%1").arg(silent.serverPort());
        } else {
            hung = cl->address(2);
            cl->pause(2);
        }
        QStringList list{hung};
        if (second)
            list << cl->address(1);
        ScriptedMessages msg;
        SqlTdm dm(TestCluster::client(list, 2, 2), &msg);
        QWidget window;
        window.show();
        int ticks = 0;
        QTimer tick;
        connect(&tick, &QTimer::timeout, [&] { ++ticks; });
        tick.start(50);
        QElapsedTimer t;
        t.start();
        // a read: a write would wait for the stopped node as long as the cluster still counts it
        const auto r = dm.open(calls::P_pilihSediaan_unit_Now.sql, {{"var_unit", kUnitIF}, {"var_a", "para"}});
        const qint64 waited = t.elapsed();
        tick.stop();
        cl->resume(2);
        QVERIFY2(waited < 5000, qPrintable(QString::number(waited)));
        QVERIFY2(ticks >= 10, "the event loop was not served while the call waited");
        if (second) {
            QVERIFY(r.has_value());
            QCOMPARE(dm.currentServer(), cl->address(1));
            QVERIFY2(msg.lastText().contains(QLatin1String("GUDARIN kini bekerja dengan server")),
                     qPrintable(msg.lastText()));
        } else {
            QVERIFY(!r.has_value());
            QCOMPARE(msg.lastText(),
                     QStringLiteral("Gagal terhubung ke Sistem !\nServer tidak menjawab dalam 2 detik."));
        }
        if (kind == "stopped")
            QVERIFY(cl->agree({1, 2}, 30000));
    }

    // Stopping the cluster returns once every node's process has exited
    // (a node removes its pid file before it has), so starting it again at
    // once finds no node still holding its data directory.
    void stopThenStartAtOnce()
    {
        QVERIFY2(cl->dbctl(QStringLiteral("stop")), qPrintable(cl->output()));
        for (int n = 1; n <= 3; ++n)
            QCOMPARE(serverProcessesOn(cl->nodeDir(n)), QStringList());
        QVERIFY2(cl->dbctl(QStringLiteral("start")), qPrintable(cl->output()));
        QVERIFY2(!cl->output().contains(QLatin1String("waiting for the server that is stopping")),
                 qPrintable(cl->output()));
        QVERIFY(cl->dbctl(QStringLiteral("status")));
        for (int n = 1; n <= 3; ++n)
            QVERIFY2(cl->output().contains(QStringLiteral("node %1 %2 Synced size 3").arg(n).arg(cl->address(n))),
                     qPrintable(cl->output()));
    }
};

QTEST_MAIN(TstCluster)
#include "tst_cluster.moc"
