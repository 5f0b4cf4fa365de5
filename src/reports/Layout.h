#pragma once

#include <QColor>
#include <QLineF>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace reports {

// A reference inside "[...]" of a text object or a group condition.
struct Expr {
    enum class Kind { Field, Variable, Page, TotalPages, Line, Date, Sum, Count, Terbilang };
    Kind kind = Kind::Variable;
    QString dataset;           // Field: the dataset name as written
    QString name;              // Field: column; Variable: variable name
    std::shared_ptr<Expr> arg; // Sum, Terbilang
    QString format;            // "n0", "n2" or empty
};

// A text with its references: literal parts and references in turn.
struct Segment {
    bool literal = true;
    QString text;
    Expr expr;
};
using Template = std::vector<Segment>;

struct TextStyle {
    QString family;
    double size = 10; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int halign = 0; // 0 left, 1 center, 2 right, 3 justify
    int valign = 0; // 0 top, 1 center, 2 bottom
    QColor color = Qt::black;
    QColor fill;               // invalid: none
    int borders = 0;           // bits: 1 left, 2 top, 4 right, 8 bottom
    double borderWidth = 0.25; // mm
    double padding = 0.8;      // mm
    bool wrap = true;
    bool operator==(const TextStyle&) const = default;
};

enum BorderBits { BorderLeft = 1, BorderTop = 2, BorderRight = 4, BorderBottom = 8, BorderAll = 15 };

struct LayoutObject {
    enum class Kind { Text, Line, Frame, Rich, DataMatrix };
    Kind kind = Kind::Text;
    QString name;
    QRectF rect; // mm, relative to the band; a line runs from topLeft to bottomRight
    TextStyle style;
    QString content; // as written
    Template parts;
    bool stretch = false;    // the band grows to fit the whole text
    double lineWidth = 0.25; // mm, lines and frames
};

enum class BandKind { ReportTitle, PageHeader, GroupHeader, MasterData, GroupFooter, Summary, PageFooter };

struct Band {
    BandKind kind = BandKind::MasterData;
    double height = 0; // mm
    QString dataset;   // MasterData: the rows it repeats for (empty: printed once)
    QString condition; // GroupHeader: a new group starts when this text changes
    Template conditionParts;
    bool newPage = false; // start on a fresh page
    std::vector<LayoutObject> objects;
};

// A report layout as read from its file (see Report/README.md).
struct Layout {
    QString fileName;
    QSizeF pageSize{210, 297};         // mm
    QMarginsF margins{15, 12, 15, 12}; // mm
    bool pageFromRtf = false;          // minutes: paper and margins of the RTF template
    QString fontFamily = QStringLiteral("Liberation Serif");
    double fontSize = 10;
    std::vector<Band> bands;

    static std::optional<Layout> parse(const QString& text, QString* error);
    static std::optional<Layout> load(const QString& path, QString* error);

    // The object of that name (ignoring case), or null.
    LayoutObject* findObject(const QString& name);
    const Band* band(BandKind kind) const;
    // Every reference of every text and condition, for checking against the datasets.
    std::vector<const Expr*> references() const;
};

// "[a] and [b.c:n0]" -> segments; false and a message on an unbalanced bracket
// or an expression it cannot read.
bool parseTemplate(const QString& text, Template* out, QString* error);

} // namespace reports
