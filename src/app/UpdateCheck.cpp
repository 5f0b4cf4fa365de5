/*
 * Decides whether a newer client version is due and, if so, installs it and ends the program.
 * cekUpdate reads the recommended version, a note, the download link and the installer's SHA-256
 * from the server, then compares whole version numbers. install checks the hash format and the
 * link, download fetches the body in one blocking call, and the body's hash is compared with the
 * server's. saveInstaller then writes an executable temporary file, launch starts it, and quit
 * ends the program. need_update holds "1" or "0" for CekUpdate1Click to read afterwards.
 */
#include "app/UpdateCheck.h"

#include "shell/AppContext.h"
#include "data/Tdm.h"
#include "data/calls/Session.h"
#include "base/Messages.h"
#include "data/BlockingCall.h"
#include "data/NetAccess.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QTimer>
#include <QUrl>

namespace {

const QString kCheckFailed = QStringLiteral("Gagal terhubung ke Sistem !");
const QString kUpdateDue =
    QStringLiteral("Terdapat update aplikasi yang perlu dipasang, aplikasi akan melakukan update!,\r\rKeterangan : ");
const QString kUpToDate = QStringLiteral("Aplikasi dalam status up to date, tidak perlu dilakukan update!");
const QString kDownloadFailed = QStringLiteral("Gagal mengunduh update aplikasi!");
const QString kSaveFailed = QStringLiteral("Gagal menyimpan update aplikasi!");
const QString kStartFailed = QStringLiteral("Gagal menjalankan update aplikasi!");

// A whole number, blanks around it ignored.
bool toWholeNumber(const QString& text, int* value)
{
    // Base 10 only, so " 105 " gives 105, while "1.05" or an empty text gives false.
    bool ok = false;
    *value = text.trimmed().toInt(&ok, 10);
    return ok;
}

} // namespace

// By default launch starts the saved installer detached with no arguments, so it outlives this
// process; it returns false if the start fails.
UpdateCheck::UpdateCheck(AppContext& ctx)
    : launch([](const QString& path) { return QProcess::startDetached(path, {}); }),
      // Leaves the event loop without going through the window's close
      // handling (which would ask before closing). Queued, so that it also
      // works when the check runs before the main loop has started.
      quit([] {
          QMetaObject::invokeMethod(
              QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
      }),
      ctx_(ctx)
{
}

void UpdateCheck::cekUpdate()
{
    // Reset on every call, so any return before the comparison leaves "0" as the outcome that
    // CekUpdate1Click reads.
    need_update = QStringLiteral("0");

    // Both the connection failure and the call failure show the same short text here, instead of
    // the default messages.
    CallTexts texts;
    texts.connectFailed = kCheckFailed;
    texts.callFailed = kCheckFailed;
    const std::optional<ResultSet> rs = ctx_.dm->open(calls::app_version_cek_rolling(), texts);
    if (!rs)
        return; // already shown; the connection is closed

    // Only the first row is read, and each value is trimmed of blanks.
    const QString recommended = rs->value(0, QStringLiteral("app_version_recommended")).trimmed();
    const QString note = rs->value(0, QStringLiteral("keterangan_recommended")).trimmed();
    const QString link = rs->value(0, QStringLiteral("update_link")).trimmed();
    // Lower-cased so that it can match the lower-case hex from toHex, whatever case the server
    // stores.
    const QString sha256 = rs->value(0, QStringLiteral("update_sha256")).trimmed().toLower();

    int recommendedNumber = 0;
    int ownNumber = 0;
    // Both versions must be whole numbers. Own "105" against recommended "110" gives "1"; an equal
    // or lower recommendation gives "0"; if either fails to parse, a warning is shown and "0"
    // stays.
    if (!toWholeNumber(recommended, &recommendedNumber) || !toWholeNumber(ctx_.app_version, &ownNumber)) {
        ctx_.messages->warning(kCheckFailed);
        return;
    }
    need_update = recommendedNumber > ownNumber ? QStringLiteral("1") : QStringLiteral("0");

    // The note is shown first; install then runs and, if every step succeeds, ends the program.
    if (need_update == QLatin1String("1")) {
        ctx_.messages->information(kUpdateDue + note);
        install(link, sha256);
    }
}

// The menu path: the same check, plus a message when no update is due.
void UpdateCheck::CekUpdate1Click()
{
    cekUpdate();
    if (need_update == QLatin1String("0"))
        ctx_.messages->information(kUpToDate);
}

void UpdateCheck::install(const QString& link, const QString& sha256)
{
    // Only an installer whose hash the server vouches for is downloaded and run.
    static const QRegularExpression hexHash(QStringLiteral("^[0-9a-f]{64}$"));
    // Exactly 64 lower-case hex digits; an empty or shorter value stops the update before anything
    // is downloaded.
    if (!hexHash.match(sha256).hasMatch()) {
        ctx_.messages->warning(kDownloadFailed
                               + QStringLiteral("\nServer tidak mencantumkan sidik SHA-256 pemasang yang sah; "
                                                "update tidak diunduh."));
        return;
    }

    const QUrl url(link, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        ctx_.messages->warning(kDownloadFailed + QStringLiteral("\nAlamat unduhan tidak valid: \"%1\"").arg(link));
        return;
    }

    QString path;
    {
        // The client and the buffer live only for this block.
        const Download d = download(url);
        if (!d.error.isEmpty()) {
            ctx_.messages->warning(kDownloadFailed + QLatin1Char('\n') + d.error);
            return;
        }
        // The whole body is hashed and hex-encoded in lower case, then compared with the value the
        // server gave.
        if (QString::fromLatin1(QCryptographicHash::hash(d.body, QCryptographicHash::Sha256).toHex()) != sha256) {
            ctx_.messages->warning(kDownloadFailed
                                   + QStringLiteral("\nSidik SHA-256 berkas unduhan tidak cocok dengan yang tercatat "
                                                    "di server; berkas tidak dipasang."));
            return;
        }
        QString error;
        // An empty path means failure, with the reason left in error.
        path = saveInstaller(d.body, url, &error);
        if (path.isEmpty()) {
            ctx_.messages->warning(kSaveFailed + QLatin1Char('\n') + error);
            return;
        }
    }

    // If the start fails, the saved file stays and its path is shown.
    if (!launch(path)) {
        ctx_.messages->warning(kStartFailed
                               + QStringLiteral("\nBerkas pemasang: %1").arg(QDir::toNativeSeparators(path)));
        return;
    }
    // Reached only after launch reports success; every earlier failure returns and the program
    // keeps running.
    quit();
}

UpdateCheck::Download UpdateCheck::download(const QUrl& url) const
{
    Download result;
    blocking::BusyPointer busy;

    QString why;
    // A null result means no network module; why then carries the reason.
    NetAccess* net = NetAccess::instance(&why);
    if (!net) {
        result.error = QStringLiteral("Tidak dapat mengunduh dari %1: modul jaringan tidak dapat dibuka (%2).")
                           .arg(url.toDisplayString(), why);
        return result;
    }
    const NetAccess::Reply reply = net->get(url, downloadTimeoutMs);

    // The checks run in this order: timeout, then a non-2xx status, then a body shorter than the
    // announced length, then a transport error, then an empty body. Status 0 skips the two
    // status-based checks. For example, status 200 with length 1000 and a 600-byte body reports
    // 600 of 1000.
    if (reply.timedOut) {
        // Milliseconds to seconds for the message; 30000 shows as 30.
        result.error = QStringLiteral("Server unduhan tidak menjawab dalam %1 detik (%2).")
                           .arg(downloadTimeoutMs / 1000.0)
                           .arg(url.toDisplayString());
    } else if (reply.status != 0 && (reply.status < 200 || reply.status > 299)) {
        QString answer = QStringLiteral("HTTP %1").arg(reply.status);
        if (!reply.reason.isEmpty())
            answer += QLatin1Char(' ') + reply.reason;
        result.error = QStringLiteral("Server unduhan menjawab %1 (%2).").arg(answer, url.toDisplayString());
    } else if (reply.status != 0 && reply.length >= 0 && reply.body.size() < reply.length) {
        result.error =
            QStringLiteral("Unduhan tidak lengkap: %1 dari %2 byte diterima.").arg(reply.body.size()).arg(reply.length);
    } else if (!reply.error.isEmpty()) {
        result.error = QStringLiteral("Tidak dapat mengunduh dari %1: %2").arg(url.toDisplayString(), reply.error);
    } else if (reply.body.isEmpty()) {
        result.error = QStringLiteral("Server unduhan mengirim berkas kosong (%1).").arg(url.toDisplayString());
    } else {
        result.body = reply.body;
    }
    return result;
}

// The suffix is what follows the last dot of the URL path: "/dl/setup.exe" gives ".exe",
// "/dl/setup.tar.gz" gives ".gz", and "/dl/get" gives none.
QString UpdateCheck::saveInstaller(const QByteArray& body, const QUrl& url, QString* error)
{
    // Keep the kind of file the address names (".exe", ".msi", ...), so that
    // the system knows how to start it; only a plain suffix is taken over.
    QString suffix = QFileInfo(url.path()).suffix();
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9]{1,10}$"));
    suffix = plain.match(suffix).hasMatch() ? QLatin1Char('.') + suffix : QString();

    // QTemporaryFile replaces the XXXXXX with unique characters, and the suffix after them is
    // kept, so concurrent or repeated downloads do not collide.
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/gudarin-update-XXXXXX") + suffix);
    // The file must survive this object's destruction, because launch starts it after this
    // function returns.
    file.setAutoRemove(false);
    if (!file.open()) {
        *error = QStringLiteral("Berkas di %1 tidak dapat dibuat: %2")
                     .arg(QDir::toNativeSeparators(QDir::tempPath()), file.errorString());
        return {};
    }
    const QString path = file.fileName();
    // Counts as written only if every byte went out and the flush succeeded.
    const bool written = file.write(body) == body.size() && file.flush();
    // Captured before close, for the message when the write failed.
    const QString writeError = file.errorString();
    file.close();
    // Owner read, write and execute, so the file can be started where an executable bit is needed.
    // On any failure the file is removed and an empty path returned.
    if (!written || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)) {
        *error = QStringLiteral("Berkas %1 tidak dapat ditulis: %2")
                     .arg(QDir::toNativeSeparators(path), written ? file.errorString() : writeError);
        QFile::remove(path);
        return {};
    }
    return path;
}
