// The procedure catalogue against the loaded server: every CALL the client
// can send names a procedure with that many parameters
// that the users' role (or, before a login, the application account) may
// execute; and a refusal by a procedure
// reaches the user as the screen's failure message with the server's reason under it.

#include "data/Tdm.h"
#include "data/calls/Proc.h"
#include "ScriptedMessages.h"
#include "TestServer.h"

#include <QSet>
#include <QtTest>

class TstCatalogue : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(TestServer::instance().port() > 0); }

    void everyCallMatchesAGrantedProcedure()
    {
        const auto procs = calls::all();
        QVERIFY(!procs.isEmpty());
        QSet<QString> seen;
        for (const Proc* p : procs) {
            const QString name = p->name();
            QVERIFY2(!name.isEmpty(), qPrintable(p->sql));
            QVERIFY2(!seen.contains(p->sql), qPrintable(u"listed twice: "_qs + p->sql));
            seen.insert(p->sql);
            const QString actual = TestServer::instance().query(
                QStringLiteral("SELECT COALESCE(GROUP_CONCAT(PARAMETER_NAME ORDER BY ORDINAL_POSITION), '')"
                               " FROM information_schema.PARAMETERS WHERE SPECIFIC_SCHEMA = 'farmasi_kalisora'"
                               " AND SPECIFIC_NAME = '%1' AND ROUTINE_TYPE = 'PROCEDURE'")
                    .arg(name));
            const QString exists = TestServer::instance().query(
                QStringLiteral("SELECT COUNT(*) FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA ="
                               " 'farmasi_kalisora' AND ROUTINE_NAME = '%1' AND ROUTINE_TYPE = 'PROCEDURE'")
                    .arg(name));
            QVERIFY2(exists == u"1"_qs, qPrintable(u"no procedure "_qs + name));
            // The names guard the order of several parameters; a single one
            // is bound by position whatever the text calls it (the master list
            // and the selection dialog call sumberdana_tampildata with two spellings).
            const QStringList serverParams = actual.isEmpty() ? QStringList() : actual.split(u',');
            const bool same = p->params().size() == 1
                                  ? serverParams.size() == 1
                                  : actual.compare(p->params().join(u','), Qt::CaseInsensitive) == 0;
            QVERIFY2(same, qPrintable(name + u": server has ("_qs + actual + u"), the client sends ("_qs
                                      + p->params().join(u',') + u')'));
            const QString granted = TestServer::instance().query(
                QStringLiteral("SELECT COUNT(*) FROM mysql.procs_priv WHERE User IN ('gudarin_pengguna', 'farmasi_app')"
                               " AND Routine_name = '%1' AND FIND_IN_SET('Execute', Proc_priv)")
                    .arg(name));
            QVERIFY2(granted.toInt() >= 1, qPrintable(u"not granted: "_qs + name));
        }
    }

    // A procedure's own refusal (SIGNAL 45000) is shown under the screen's
    // message; an error of the server itself is not.
    void refusalShowsTheServersReason()
    {
        QVERIFY(TestServer::instance().sql(
            QStringLiteral("USE farmasi_kalisora;\n"
                           "DROP PROCEDURE IF EXISTS tst_refuse;\n"
                           "DELIMITER $$\n"
                           "CREATE DEFINER = CURRENT_USER PROCEDURE tst_refuse(IN var_a TEXT)\n"
                           "BEGIN\n"
                           "  IF var_a = 'x' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Stok tidak mencukupi';\n"
                           "  ELSE CALL no_such_procedure(); END IF;\n"
                           "END$$\n"
                           "DELIMITER ;\n"
                           "GRANT EXECUTE ON PROCEDURE farmasi_kalisora.tst_refuse TO gudarin_pengguna;\n")));
        const Proc refuse{u"CALL `tst_refuse`(:var_a) "_qs, {}};
        ScriptedMessages msg;
        Tdm dm(TestServer::instance().settings(), &msg);

        QVERIFY(!dm.exec(calls::Call{&refuse, {{u"var_a"_qs, u"x"_qs}}}, CallTexts::save()));
        QCOMPARE(msg.lastText(), u"Gagal menyimpan data!\nStok tidak mencukupi"_qs);
        QCOMPARE(dm.serverReason(), u"Stok tidak mencukupi"_qs);
        QVERIFY(!dm.isConnected());

        QVERIFY(!dm.exec(calls::Call{&refuse, {{u"var_a"_qs, u"y"_qs}}}));
        QCOMPARE(msg.lastText(), u"Gagal mengambil data!"_qs);
        QVERIFY(dm.serverReason().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstCatalogue)
#include "tst_catalogue.moc"
