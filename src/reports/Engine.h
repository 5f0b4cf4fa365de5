#pragma once

#include "data/ResultSet.h"
#include "reports/Layout.h"

#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QPagedPaintDevice;
class QPaintDevice;
class QTextDocument;

namespace reports {

// Prepared pages are laid out in dots of 1/600 inch.
constexpr double kDotsPerInch = 600.0;
inline double mmToDots(double mm)
{
    return mm * kDotsPerInch / 25.4;
}
inline double dotsToMm(double d)
{
    return d * 25.4 / kDotsPerInch;
}

// A variable provider: the value of a name, or nothing when it does not know
// the name.
using Provider = std::function<std::optional<QString>(const QString& name)>;

// Named datasets a layout reads ("frSBBK" ...); names compared ignoring case.
class Datasets {
public:
    void set(const QString& name, std::shared_ptr<const ResultSet> rows);
    void set(const QString& name, ResultSet rows) { set(name, std::make_shared<const ResultSet>(std::move(rows))); }
    std::shared_ptr<const ResultSet> find(const QString& name) const;
    void remove(const QString& name);
    QStringList names() const;

private:
    QHash<QString, std::pair<QString, std::shared_ptr<const ResultSet>>> sets_;
};

// One thing placed on a prepared page.
struct PItem {
    enum class Type : quint8 { Text, Line, Rect, Rich, DataMatrix };
    Type type = Type::Text;
    BandKind band = BandKind::MasterData;
    int style = -1;   // Text: index into PreparedReport::styles
    QRectF rect;      // dots; Line: from topLeft to bottomRight
    QString text;     // DataMatrix: the GS1 element string, AIs in square brackets
    double width = 0; // Line, Rect: pen width in dots
    int doc = -1;     // Rich: document index, and its page
    int docPage = 0;
};

struct PreparedReport {
    QSizeF pageSize; // dots
    std::vector<TextStyle> styles;
    std::vector<std::vector<PItem>> pages;
    std::vector<std::shared_ptr<QTextDocument>> docs;
    QByteArray rtf; // minutes: the template with its references filled, for RTF export

    int pageCount() const { return int(pages.size()); }
    // The texts of a page in reading order, one item per line (tests, find).
    QString pageText(int page) const;
    QSizeF pageSizeMm() const { return {dotsToMm(pageSize.width()), dotsToMm(pageSize.height())}; }
};

// Called with (pages or rows done, total); returns false to cancel.
using ProgressFn = std::function<bool(int done, int total)>;

// References to datasets that are not bound or fields a bound dataset does
// not have, as readable messages; empty when every reference resolves.
QStringList checkReferences(const Layout& layout, const Datasets& datasets);

// Lays the bands out on pages over the datasets. `rich` is the content of
// the layout's rich-text object (may be null). Null and a message when the
// progress function cancels.
std::optional<PreparedReport> prepare(const Layout& layout, const Datasets& datasets, const Provider& provider,
                                      std::shared_ptr<QTextDocument> rich, QString* error,
                                      const ProgressFn& progress = {});

// Paints one page; the painter maps dots to its device (scale it by
// device dpi / 600 first).
void paintPage(QPainter& painter, const PreparedReport& report, int page);

// Every page onto a printer or PDF writer (sets its page size, no margins).
// False when the progress function cancelled.
bool render(QPagedPaintDevice& device, const PreparedReport& report, const ProgressFn& progress = {});

// The 600 dpi device against which text is measured and rich text laid out.
QPaintDevice* measureDevice();

// 1234567.5 -> "1.234.568" (n0) or "1.234.567,50" (n2).
QString formatNumber(double value, int decimals);

} // namespace reports
