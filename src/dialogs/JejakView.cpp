/*
 * Shows audit-trail records in an upper grid and, under a 3:1 splitter, a lower grid with the
 * current record's changed columns as old value beside new value. load() opens the trail call
 * through ctx.dm, keeps the result in result_ and fills sgData. It then ties sgData's current-row
 * change to showSelected(). showSelected() reads audit_lama and audit_baru of that row, splits
 * each into "kolom: nilai" lines and merges them into a three-column result for sgNilai. Grid row
 * 0 is the heading, so result row = grid row − 1.
 */
#include "dialogs/JejakView.h"

#include "data/Tdm.h"
#include "shell/AppContext.h"
#include "ui/FormUi.h"
#include "ui/ListKit.h"
#include "ui/GridLoader.h"
#include "ui/StringGrid.h"

#include <QHash>
#include <QItemSelectionModel>
#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// "kolom: nilai" lines as (column, value) pairs in their order; a line
// without a separator (a marked change such as a password) keeps its text
// as the column and an empty value.
QList<std::pair<QString, QString>> changedColumns(const QString& text)
{
    QList<std::pair<QString, QString>> out;
    for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) {
        // Splits at the first ": " only, so "catatan: a: b" gives ("catatan", "a: b"). Only the
        // column is trimmed; the value keeps its spaces.
        const qsizetype sep = line.indexOf(u": "_s);
        // With no ": " (a colon without a following space also counts), the whole trimmed line
        // becomes the column.
        if (sep < 0)
            out.append({line.trimmed(), QString()});
        else
            out.append({line.left(sep).trimmed(), line.mid(sep + 2)});
    }
    return out;
}

// One row per changed column: its name, the old value and the new one.
ResultSet sideBySide(const QString& lama, const QString& baru)
{
    // Worked example: lama "a: 1\nb: 2" and baru "b: 3\nc: 4" give the rows (a, 1, ""), (b, 2, 3)
    // and (c, "", 4). A column on only one side reads empty on the other side through
    // QHash::value.
    const auto before = changedColumns(lama);
    const auto after = changedColumns(baru);
    QStringList order;
    QHash<QString, QString> oldValue;
    QHash<QString, QString> newValue;
    for (const auto& [col, value] : before) {
        // A column repeated in one text keeps its first position, but insert() keeps its last
        // value.
        if (!order.contains(col))
            order << col;
        oldValue.insert(col, value);
    }
    for (const auto& [col, value] : after) {
        if (!order.contains(col))
            order << col;
        newValue.insert(col, value);
    }
    ResultSet rs;
    rs.setColumns({u"kolom"_s, u"lama"_s, u"baru"_s});
    for (const QString& col : order)
        rs.appendRow({col, oldValue.value(col), newValue.value(col)});
    return rs;
}

const QList<GridColumn>& valueColumns()
{
    // Built once. The field names must match the kolom/lama/baru columns that sideBySide() sets.
    static const QList<GridColumn> cols = {GridColumn::data(u"KOLOM"_s, u"kolom"_s, 160),
                                           GridColumn::data(u"NILAI LAMA"_s, u"lama"_s, 300),
                                           GridColumn::data(u"NILAI BARU"_s, u"baru"_s, 300)};
    return cols;
}

} // namespace

JejakView::JejakView(AppContext& ctx, const QString& prefix, QWidget* parent) : QWidget(parent), ctx(ctx)
{
    // Children are named from the prefix, so two views on one screen keep distinct object names.
    sgData = ListKit::listGrid(this, prefix + u"_sgData"_s);
    sgNilai = ListKit::listGrid(this, prefix + u"_sgNilai"_s);
    lbJumlah = ListKit::counterLabel(this, prefix + u"_lbJumlah"_s);

    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(sgData);
    split->addWidget(sgNilai);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(lbJumlah, 0, Qt::AlignRight);
    column->addWidget(split, 1);
}

int JejakView::load(const calls::Call& call)
{
    static const QList<GridColumn> cols = {GridColumn::number(u"No."_s),
                                           GridColumn::data(u"WAKTU"_s, u"audit_waktu"_s, 140),
                                           GridColumn::data(u"NIP"_s, u"user_nip"_s, 140),
                                           GridColumn::data(u"PENGGUNA"_s, u"user_nama"_s, 200),
                                           GridColumn::data(u"TABEL"_s, u"audit_tabel"_s, 140),
                                           GridColumn::data(u"KUNCI"_s, u"audit_kunci"_s, 250),
                                           GridColumn::data(u"AKSI"_s, u"audit_aksi"_s, 60)};
    // On a failed read, the grid is still reloaded with an empty result whose columns are the data
    // fields. This wipes the previous records and keeps the headings. The "No." column has no
    // field and is skipped.
    auto rs = ctx.dm->open(call);
    const bool failed = !rs;
    if (failed) {
        // a refused or failed read leaves no earlier records on show
        rs.emplace();
        QStringList names;
        for (const GridColumn& c : cols)
            if (!c.field.isEmpty())
                names << c.field;
        rs->setColumns(names);
    }
    // Replaced on every load. showSelected() indexes into this same result, so it always matches
    // the grid's rows.
    result_ = std::make_shared<const ResultSet>(std::move(*rs));
    const int n = loadGridFromResult(ctx, sgData, lbJumlah, result_, cols);
    if (n >= 0) {
        // Runs on every successful load. UniqueConnection keeps repeated loads from stacking
        // duplicate calls to showSelected.
        connect(sgData->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &JejakView::showSelected,
                Qt::UniqueConnection);
        // Row 1 is the first data row below the heading.
        if (n > 0)
            sgData->setRow(1);
    }
    // Called even after a failure or an empty load, so sgNilai never keeps the values of an
    // earlier record.
    showSelected();
    // A failure reports -1 even though the grid now shows zero rows.
    return failed ? -1 : n;
}

void JejakView::showSelected()
{
    // The has test covers a null result_, the heading row (row −1) and a grid row past the
    // result's end.
    const int row = sgData->Row() - 1;
    const bool has = result_ && row >= 0 && row < result_->rowCount();
    // With no valid row, sideBySide of two empty texts yields the headings with no rows, so
    // sgNilai is cleared.
    auto values = std::make_shared<const ResultSet>(
        has ? sideBySide(result_->value(row, u"audit_lama"_s), result_->value(row, u"audit_baru"_s))
            : sideBySide(QString(), QString()));
    loadGridFromResult(ctx, sgNilai, nullptr, std::move(values), valueColumns());
}
