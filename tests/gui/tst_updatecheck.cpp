/*
 * Tests the update check end to end: a version row is written to the test database, a local
 * TinyHttp serves the installer bytes, and each test runs UpdateCheck either at start (cekUpdate)
 * or from the menu (CekUpdate1Click), then compares what ScriptedMessages recorded, the HTTP
 * request lines, the recorded launch paths and the quit count. makeCheck replaces launch and quit
 * with recorders, so nothing is started or ended except in savedInstallerRuns. initTestCase points
 * TMPDIR at a private temporary folder, and init empties the message log, the recorders and any
 * gudarin-update-* file before each test. serverDown stops the database server and starts it again
 * before it ends.
 */
#include "shell/AppContext.h"
#include "app/UpdateCheck.h"
#include "data/Tdm.h"

#include "ScriptedMessages.h"
#include "TestServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QCryptographicHash>
#include <QtTest>
#include <memory>

namespace {

// The exact texts UpdateCheck is expected to show; the tests compare against them whole or by
// prefix, so any change to the wording there must be made here too.
const QString kCheckFailed = QStringLiteral("Gagal terhubung ke Sistem !");
const QString kUpToDate = QStringLiteral("Aplikasi dalam status up to date, tidak perlu dilakukan update!");
const QString kUpdateDue =
    QStringLiteral("Terdapat update aplikasi yang perlu dipasang, aplikasi akan melakukan update!,\r\rKeterangan : ");
const QString kDownloadFailed = QStringLiteral("Gagal mengunduh update aplikasi!");

// A small HTTP server on 127.0.0.1 that gives every request the same canned
// answer (status line, headers and body as written) and then closes the
// connection; a silent one reads the request and never answers. It takes at
// most a few connections and stops with the object.
class TinyHttp : public QObject {
public:
    // The server listens on port 0, so the system picks a free port; url() reads it back, and each
    // instance gets a port of its own.
    explicit TinyHttp(QByteArray response, bool silent = false) : response_(std::move(response)), silent_(silent)
    {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, this, [this] { accept(); });
    }

    static QByteArray answer(int status, const QByteArray& reason, const QByteArray& body, qint64 contentLength = -1)
    {
        // contentLength lets the header announce a size other than the body's. For example, the
        // "truncated body" row sends the 10 bytes "MZ12345678" under a Content-Length of 1000, and
        // the check is expected to report "10 dari 1000 byte".
        return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\nContent-Type: application/octet-stream"
               + "\r\nContent-Length: " + QByteArray::number(contentLength < 0 ? body.size() : contentLength)
               + "\r\nConnection: close\r\n\r\n" + body;
    }

    // The default path is the one update() expects in its single GET line; savedInstallerRuns
    // passes "/setup" to get a saved file without a suffix.
    QString url(const QString& path = QStringLiteral("/setup.exe")) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
    }

    // Only the first line of each request ("GET /setup.exe HTTP/1.1") is kept, one entry per
    // request, so tests can count downloads.
    QByteArrayList requests; // request lines received

private:
    void accept()
    {
        while (QTcpSocket* s = server_.nextPendingConnection()) {
            s->setParent(this);
            // After the fourth accepted connection the listener is closed and later connects are
            // refused; sockets already accepted keep being served.
            if (++connections_ >= 4)
                server_.close();
            QObject::connect(s, &QTcpSocket::readyRead, this, [this, s] {
                // Reads can arrive in pieces, so each socket's bytes collect in pending_ until the
                // blank line that ends the headers. Any request body is ignored, and the buffer is
                // cleared so a second request on the same socket would be recorded separately.
                QByteArray& buf = pending_[s];
                buf += s->readAll();
                if (!buf.contains("\r\n\r\n"))
                    return;
                requests << buf.left(buf.indexOf("\r\n"));
                buf.clear();
                // A silent server has already recorded the request line but never writes, so the
                // client is left waiting until its own timeout runs out.
                if (silent_)
                    return;
                s->write(response_);
                s->disconnectFromHost();
            });
            // Each socket is also parented to this object, so one still open when the TinyHttp
            // goes away is destroyed with it.
            QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        }
    }

    QTcpServer server_;
    QByteArray response_;
    bool silent_;
    int connections_ = 0;
    QHash<QTcpSocket*, QByteArray> pending_;
};

QByteArray installerBytes()
{
    // Big enough to arrive in many pieces; includes zero bytes and line ends.
    QByteArray b(200 * 1024, Qt::Uninitialized);
    // The fixed seed makes every call return the same bytes. unverifiedInstaller_data hashes one
    // call's result while unverifiedInstaller serves another's, and the hashes match only because
    // of that.
    QRandomGenerator gen(104);
    for (char& c : b)
        c = char(gen.bounded(256));
    // The first five bytes are fixed, so the body always holds a zero byte and a CR LF pair even
    // at its start.
    b[0] = 'M';
    b[1] = 'Z';
    b[2] = '\0';
    b[3] = '\r';
    b[4] = '\n';
    return b;
}

} // namespace

class TestUpdateCheck : public QObject {
    Q_OBJECT

    ScriptedMessages messages;
    // Created in initTestCase, once the test server's settings are available; ctx keeps only the
    // raw pointer.
    std::unique_ptr<Tdm> dm;
    AppContext ctx;
    QTemporaryDir tmp; // the user's temporary folder for these tests

    QStringList launched;
    int quits = 0;

    // A check whose launch and quit are recorded instead of done.
    std::unique_ptr<UpdateCheck> makeCheck(bool launchSucceeds = true)
    {
        auto check = std::make_unique<UpdateCheck>(ctx);
        // Each launch records the path it was given and reports launchSucceeds, so launchFailure
        // can make the start fail without running anything.
        check->launch = [this, launchSucceeds](const QString& path) {
            launched << path;
            return launchSucceeds;
        };
        check->quit = [this] { ++quits; };
        return check;
    }

    static QString sha(const QByteArray& body)
    {
        // Lower-case hex. update() stores it upper-cased and still expects the installer to be
        // accepted, so the comparison must ignore letter case.
        return QString::fromLatin1(QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex());
    }

    // The version row; `hash` "NULL" stores none.
    static bool recommend(const QString& version, const QString& note, const QString& link,
                          const QString& hash = QString(64, QLatin1Char('a')))
    {
        // "NULL" goes into the SQL unquoted, so the column gets SQL NULL; any other value, the
        // empty string included, is quoted. The default of 64 'a' characters is well-formed, so
        // rows that use it get past the check for a hash.
        const QString value = hash == QLatin1String("NULL") ? hash : QLatin1Char('\'') + hash + QLatin1Char('\'');
        return TestServer::instance().sql(
            QStringLiteral("DELETE FROM app_version; INSERT INTO app_version(app_version_recommended, "
                           "keterangan_recommended, update_link, update_sha256) VALUES ('%1','%2','%3',%4);")
                .arg(version, note, link, value));
    }

    // What was said, as "I: text" / "W: text".
    QStringList said() const
    {
        QStringList out;
        for (const ScriptedMessages::Entry& e : messages.log) {
            // Any other message kind becomes "?: ", which matches no expected entry, so an
            // unexpected kind fails the comparison.
            const char* kind = e.kind == Messages::Kind::Information ? "I: "
                               : e.kind == Messages::Kind::Warning   ? "W: "
                                                                     : "?: ";
            out << QLatin1String(kind) + e.text;
        }
        return out;
    }

    QStringList downloadedFiles() const
    {
        // Downloads are expected under this name pattern in the temporary folder; init uses the
        // list to delete leftovers, and the failure tests use it to prove nothing was saved.
        return QDir(QDir::tempPath()).entryList({QStringLiteral("gudarin-update-*")}, QDir::Files);
    }

private slots:
    void initTestCase()
    {
        dm = std::make_unique<Tdm>(TestServer::instance().settings(), &messages);
        ctx.dm = dm.get();
        ctx.messages = &messages;
        QVERIFY(tmp.isValid());
        // QDir::tempPath follows TMPDIR on Unix; the comparison uses the canonical path because
        // tempPath resolves links, and it confirms the downloads will land in tmp.
        qputenv("TMPDIR", tmp.path().toLocal8Bit());
        QCOMPARE(QDir::tempPath(), QDir(tmp.path()).canonicalPath());
    }

    void init()
    {
        messages.clear();
        launched.clear();
        quits = 0;
        for (const QString& f : downloadedFiles())
            QFile::remove(QDir::tempPath() + QLatin1Char('/') + f);
    }

    // Versions that lead to no download: at start nothing or only the warning,
    // from the menu followed by the up-to-date note.
    void noUpdate_data()
    {
        QTest::addColumn<QString>("recommended");
        QTest::addColumn<bool>("fromMenu");
        QTest::addColumn<QStringList>("expected");

        const QString upToDate = QStringLiteral("I: ") + kUpToDate;
        const QString failed = QStringLiteral("W: ") + kCheckFailed;
        // Only the menu path adds the up-to-date note; at start a version that needs no update
        // stays silent.
        QTest::newRow("same version, at start") << "104" << false << QStringList();
        QTest::newRow("same version, from menu") << "104" << true << QStringList{upToDate};
        QTest::newRow("older, at start") << "103" << false << QStringList();
        // Blanks around the number must not make it fail to parse.
        QTest::newRow("older, from menu") << " 103 " << true << QStringList{upToDate};
        QTest::newRow("not a number, at start") << "abc" << false << QStringList{failed};
        // A version that cannot be read gives the connection warning and is then treated as no
        // update, so from the menu the up-to-date note still follows.
        QTest::newRow("not a number, from menu") << "abc" << true << QStringList{failed, upToDate};
        // A decimal counts as unreadable and is not compared as a number; likewise for trailing
        // letters and the empty string below.
        QTest::newRow("decimal, from menu") << "1.05" << true << QStringList{failed, upToDate};
        QTest::newRow("digits then text") << "105b" << false << QStringList{failed};
        QTest::newRow("empty") << "" << false << QStringList{failed};
    }

    void noUpdate()
    {
        QFETCH(QString, recommended);
        QFETCH(bool, fromMenu);
        QFETCH(QStringList, expected);

        TinyHttp http(TinyHttp::answer(200, "OK", "MZ"));
        QVERIFY(recommend(recommended, QStringLiteral("Perbaikan laporan"), http.url()));
        auto check = makeCheck();
        if (fromMenu)
            check->CekUpdate1Click();
        else
            check->cekUpdate();

        QCOMPARE(said(), expected);
        // need_update is the string "0" or "1", not a flag.
        QCOMPARE(check->need_update, QStringLiteral("0"));
        // With no update due, the link is never fetched.
        QVERIFY(http.requests.isEmpty());
        QVERIFY(launched.isEmpty());
        QCOMPARE(quits, 0);
    }

    void update_data()
    {
        QTest::addColumn<QString>("recommended");
        QTest::addColumn<QString>("note");
        QTest::addColumn<bool>("fromMenu");

        QTest::newRow("newer, at start") << "105"
                                         << "Perbaikan laporan" << false;
        // The note is expected trimmed, as the single message in update() shows.
        QTest::newRow("newer with blanks") << " 105 "
                                           << "  Perbaikan laporan " << false;
        QTest::newRow("newer, from menu") << "105"
                                          << "Perbaikan laporan" << true;
        QTest::newRow("much newer") << "1000"
                                    << "Perbaikan laporan" << false;
    }

    // The note is shown, the exact bytes land in a new executable file in the
    // temporary folder, that file is started and the program ends.
    void update()
    {
        QFETCH(QString, recommended);
        QFETCH(QString, note);
        QFETCH(bool, fromMenu);

        const QByteArray body = installerBytes();
        TinyHttp http(TinyHttp::answer(200, "OK", body));
        // Upper-casing the hash checks that the comparison ignores letter case.
        QVERIFY(recommend(recommended, note, http.url(), sha(body).toUpper()));
        auto check = makeCheck();
        if (fromMenu)
            check->CekUpdate1Click();
        else
            check->cekUpdate();

        QCOMPARE(said(), QStringList{QStringLiteral("I: ") + kUpdateDue + QStringLiteral("Perbaikan laporan")});
        QCOMPARE(check->need_update, QStringLiteral("1"));
        // Exactly one request, so the body must not be fetched twice.
        QCOMPARE(http.requests, QByteArrayList{"GET /setup.exe HTTP/1.1"});

        QCOMPARE(launched.size(), 1);
        const QFileInfo installer(launched.first());
        // The installer must be saved in the temporary folder, with the suffix taken from the
        // link's path.
        QCOMPARE(installer.absolutePath(), QDir::tempPath());
        QCOMPARE(installer.suffix(), QStringLiteral("exe"));
        QFile f(installer.filePath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll() == body);
        // The saved file has to be executable by its owner so it can be started directly.
        QVERIFY(installer.permissions().testFlag(QFileDevice::ExeOwner));
        QCOMPARE(quits, 1);
    }

    // Every check that downloads writes a file of its own: an earlier
    // installer (or anything else in the folder) is never overwritten.
    void eachDownloadGetsItsOwnFile()
    {
        TinyHttp http(TinyHttp::answer(200, "OK", "first"));
        QVERIFY(recommend("105", "x", http.url(), sha("first")));
        auto check = makeCheck();
        check->cekUpdate();
        // A second server on another port and a replaced version row; the first file must still
        // hold "first" after the second download.
        TinyHttp http2(TinyHttp::answer(200, "OK", "second"));
        QVERIFY(recommend("105", "x", http2.url(), sha("second")));
        check->cekUpdate();

        QCOMPARE(launched.size(), 2);
        QVERIFY(launched[0] != launched[1]);
        QFile first(launched[0]);
        QVERIFY(first.open(QIODevice::ReadOnly));
        QCOMPARE(first.readAll(), QByteArray("first"));
    }

    void downloadFailure_data()
    {
        QTest::addColumn<QByteArray>("response");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<QString>("link"); // "SERVER": the test server's address
        QTest::addColumn<QString>("reason");

        // The "connection refused" row uses a port from freeLocalPort, not the TinyHttp's port.
        const QString refused = QStringLiteral("http://127.0.0.1:%1/setup.exe").arg(freeLocalPort());
        QTest::newRow("HTTP 404") << TinyHttp::answer(404, "Not Found", "<html>gone</html>") << false << "SERVER"
                                  << "HTTP 404 Not Found";
        QTest::newRow("HTTP 500") << TinyHttp::answer(500, "Internal Server Error", "") << false << "SERVER"
                                  << "HTTP 500";
        QTest::newRow("truncated body") << TinyHttp::answer(200, "OK", "MZ12345678", 1000) << false << "SERVER"
                                        << "tidak lengkap: 10 dari 1000 byte";
        QTest::newRow("empty body") << TinyHttp::answer(200, "OK", "") << false << "SERVER"
                                    << "kosong";
        QTest::newRow("connection refused") << QByteArray() << false << refused << "Tidak dapat mengunduh dari";
        QTest::newRow("no answer") << QByteArray() << true << "SERVER"
                                   << "tidak menjawab";
        // An empty link or a plain file path is rejected before any connection is made.
        QTest::newRow("no address") << QByteArray() << false << ""
                                    << "Alamat unduhan tidak valid";
        QTest::newRow("a path, not an address") << QByteArray() << false << "d:/temp.exe"
                                                << "Alamat unduhan tidak valid";
    }

    // A failed download is named in a warning; nothing is saved or started and
    // the program goes on.
    void downloadFailure()
    {
        QFETCH(QByteArray, response);
        QFETCH(bool, silent);
        QFETCH(QString, link);
        QFETCH(QString, reason);

        TinyHttp http(response, silent);
        if (link == QLatin1String("SERVER"))
            link = http.url();
        QVERIFY(recommend("105", "Perbaikan laporan", link));
        auto check = makeCheck();
        // Keeps the "no answer" row to half a second instead of the default wait.
        check->downloadTimeoutMs = 500;
        check->cekUpdate();

        const QStringList texts = said();
        // Exactly two messages: the update note, then one warning that starts with kDownloadFailed
        // and a line break and then names the reason.
        QCOMPARE(texts.size(), 2);
        QCOMPARE(texts[0], QStringLiteral("I: ") + kUpdateDue + QStringLiteral("Perbaikan laporan"));
        QVERIFY2(texts[1].startsWith(QStringLiteral("W: ") + kDownloadFailed + QLatin1Char('\n')),
                 qPrintable(texts[1]));
        QVERIFY2(texts[1].contains(reason), qPrintable(texts[1]));
        QVERIFY(launched.isEmpty());
        QCOMPARE(quits, 0);
        QCOMPARE(downloadedFiles(), QStringList());
    }

    // An installer is run only with the hash the version row names: a row
    // without a (well-formed) hash downloads nothing, a download with another
    // hash is neither saved nor started. Each is a warning with the reason.
    void unverifiedInstaller_data()
    {
        QTest::addColumn<QString>("hash");
        QTest::addColumn<bool>("downloads");
        QTest::addColumn<QString>("reason");
        const QByteArray body = installerBytes();
        QTest::newRow("no hash") << "NULL" << false << "tidak mencantumkan sidik SHA-256";
        QTest::newRow("empty hash") << "" << false << "tidak mencantumkan sidik SHA-256";
        // 63 digits is rejected as no hash at all, before anything is downloaded.
        QTest::newRow("hash too short") << sha(body).left(63) << false << "tidak mencantumkan sidik SHA-256";
        QTest::newRow("another file's hash") << sha("MZ") << true << "tidak cocok";
        // Changes only the first hex digit, to "1" if it was "0" and otherwise to "0", so the
        // value stays well-formed but no longer matches.
        QTest::newRow("one digit changed")
            << sha(body).replace(0, 1, sha(body).startsWith('0') ? "1" : "0") << true << "tidak cocok";
    }
    void unverifiedInstaller()
    {
        QFETCH(QString, hash);
        QFETCH(bool, downloads);
        QFETCH(QString, reason);
        TinyHttp http(TinyHttp::answer(200, "OK", installerBytes()));
        QVERIFY(recommend("105", "Perbaikan laporan", http.url(), hash));
        auto check = makeCheck();
        check->cekUpdate();

        const QStringList texts = said();
        QCOMPARE(texts.size(), 2);
        QVERIFY2(texts[1].startsWith(QStringLiteral("W: ") + kDownloadFailed + QLatin1Char('\n')),
                 qPrintable(texts[1]));
        QVERIFY2(texts[1].contains(reason), qPrintable(texts[1]));
        // A missing or malformed hash stops the check before any request; a mismatching one is
        // found only after the download.
        QCOMPARE(http.requests.size(), downloads ? 1 : 0);
        QVERIFY(launched.isEmpty());
        QCOMPARE(quits, 0);
        QCOMPARE(downloadedFiles(), QStringList());
    }

    // An installer that cannot be started is reported with its path; the
    // program does not end.
    void launchFailure()
    {
        TinyHttp http(TinyHttp::answer(200, "OK", "MZ"));
        QVERIFY(recommend("105", "x", http.url(), sha("MZ")));
        auto check = makeCheck(false);
        check->cekUpdate();

        QCOMPARE(launched.size(), 1);
        QCOMPARE(messages.lastKind(), Messages::Kind::Warning);
        QVERIFY(messages.lastText().startsWith(QStringLiteral("Gagal menjalankan update aplikasi!\n")));
        // The path in the warning is in native separators, so it is compared that way.
        QVERIFY(messages.lastText().contains(QDir::toNativeSeparators(launched.first())));
        QCOMPARE(quits, 0);
    }

#ifdef Q_OS_UNIX
    // With the real launch the saved file runs as a process of its own.
    void savedInstallerRuns()
    {
        const QString marker = tmp.filePath(QStringLiteral("installer-ran"));
        // A shell script that writes a marker file; the served file has to keep its bytes and
        // become executable for the real launch to run it.
        const QByteArray script = "#!/bin/sh\necho ran > '" + marker.toUtf8() + "'\n";
        TinyHttp http(TinyHttp::answer(200, "OK", script));
        QVERIFY(recommend("105", "x", http.url(QStringLiteral("/setup")), sha(script)));
        // No makeCheck: launch keeps its real behaviour, and only quit is recorded.
        UpdateCheck check(ctx);
        check.quit = [this] { ++quits; };
        check.cekUpdate();

        QCOMPARE(quits, 1);
        // The process runs on its own, so the marker is polled for rather than expected at once.
        QTRY_VERIFY(QFile::exists(marker));
        QCOMPARE(downloadedFiles().size(), 1);
        // The link's path "/setup" has no suffix, so neither has the saved file.
        QCOMPARE(QFileInfo(downloadedFiles().first()).suffix(), QString());
    }
#endif

    // With the database server down the check warns and goes on as if no
    // update were due.
    void serverDown()
    {
        // The stop affects the shared server; it is started again below so that tests running
        // after this one still have it.
        TestServer::instance().stop();
        auto check = makeCheck();
        check->cekUpdate();
        QCOMPARE(said(), QStringList{QStringLiteral("W: ") + kCheckFailed});
        messages.clear();
        check->CekUpdate1Click();
        // From the menu the failure warning is followed by the up-to-date note, as with an
        // unreadable version.
        QCOMPARE(said(), (QStringList{QStringLiteral("W: ") + kCheckFailed, QStringLiteral("I: ") + kUpToDate}));
        QCOMPARE(check->need_update, QStringLiteral("0"));
        QVERIFY(launched.isEmpty());
        QCOMPARE(quits, 0);

        QVERIFY(TestServer::instance().start());
        // Resets the version row to "104" with no note or link; the menu check then reports only
        // the up-to-date note.
        QVERIFY(recommend("104", "", ""));
        messages.clear();
        check->CekUpdate1Click();
        QCOMPARE(said(), QStringList{QStringLiteral("I: ") + kUpToDate});
    }
};

QTEST_MAIN(TestUpdateCheck)
#include "tst_updatecheck.moc"
