#pragma once

#include "reports/DocumentVariables.h"
#include "reports/Engine.h"
#include "reports/Layout.h"
#include "reports/Preview.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class Messages;

namespace reports {

// A report object: the layout it last loaded, the PDF name its export
// proposes, and the pages it last prepared.
struct ReportObject {
    QString name; // "fr" or "frba"
    std::optional<Layout> layout;
    QString layoutPath;
    QString pdfFileName;
    std::shared_ptr<const PreparedReport> prepared;
};

// The report objects `fr` (lists, books, cards, labels, issue notes) and
// `frba` (minutes from an RTF template), the named datasets the layouts read,
// the variable providers, and the two ways of showing a document. One for
// the program's lifetime.
class Reports {
public:
    Reports(Messages* messages, DocumentVariables* doc, PreviewDoor* door) : messages_(messages), doc_(doc), door_(door)
    {
        fr.name = QStringLiteral("fr");
        frba.name = QStringLiteral("frba");
    }

    ReportObject fr, frba;
    Datasets datasets;
    // captions of the availability report's three months
    QString bulan0, bulan1, bulan2;

    // Variable providers; names compared ignoring case; nothing for a name
    // they do not know.
    std::optional<QString> frGetValue(const QString& name) const;
    std::optional<QString> frbaGetValue(const QString& name) const;

    // Loads the layout into `fr`, prepares it over the datasets and shows it.
    // False (after a message) when the layout cannot be read or names a
    // dataset or field that is not there.
    bool TampilkanLaporan(const QString& layoutFile, const QString& pdfName);
    // Loads the minutes layout into `frba`, makes the RTF template the content
    // of its object "Rich1" with every variable reference filled, prepares and
    // shows it. Without "Rich1" nothing is shown and nothing said; a template
    // that cannot be opened ends with the file-open error.
    bool TampilkanBeritaAcara(const QString& layoutFile, const QString& templateFile, const QString& pdfName);

    void setPreviewDoor(PreviewDoor* door) { door_ = door; }
    void setMessages(Messages* m) { messages_ = m; }
    DocumentVariables& doc() { return *doc_; }

    // A file under the report folder, written "Report/x" or "report/x": found
    // beside the program (or up to two folders above it) or in the working
    // folder, folder and file names compared ignoring case. Empty when absent.
    static QString resolve(const QString& relativePath);
    // Where resolve() looks first (tests point it at the checkout).
    static void setSearchRoots(const QStringList& roots);

    // The file-open error for a path.
    static QString fileOpenError(const QString& path, const QString& reason);

private:
    bool loadLayout(ReportObject& obj, const QString& layoutFile);
    ShownDocument describe(const ReportObject& obj, const QString& layoutFile) const;
    void show(const ShownDocument& d);

    Messages* messages_;
    DocumentVariables* doc_;
    PreviewDoor* door_;
};

} // namespace reports
