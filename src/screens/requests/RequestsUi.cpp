#include "screens/requests/RequestsUi.h"

#include "shell/AppContext.h"
#include "ui/StringGrid.h"

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QRegularExpression>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace requests_ui {

const QStringList& bulan()
{
    static const QStringList names{u"Januari"_s, u"Februari"_s, u"Maret"_s,     u"April"_s,   u"Mei"_s,      u"Juni"_s,
                                   u"Juli"_s,    u"Agustus"_s,  u"September"_s, u"Oktober"_s, u"November"_s, u"Desember"_s};
    return names;
}

void fillBulan(QComboBox* box)
{
    box->clear();
    box->addItems(bulan());
    box->setEditable(false);
    box->setMaxVisibleItems(12);
    box->setCurrentIndex(QDate::currentDate().month() - 1);
}

std::optional<QString> periodeKey(const QString& year, int monthIndex)
{
    static const QRegularExpression fourDigits(u"^[0-9]{4}$"_s);
    if (!fourDigits.match(year).hasMatch() || monthIndex < 0 || monthIndex > 11)
        return std::nullopt;
    return year + QString::number(monthIndex + 1).rightJustified(2, u'0');
}

QLabel* valueLabel(QWidget* parent, const QString& name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

QToolButton* flatButton(QWidget* parent, const QString& name, const QString& caption, const QString& hint)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(caption);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

bool hasDataRow(const StringGrid* grid)
{
    return grid->FixedRows() == 1 && grid->RowCount() > 1;
}

int showResult(AppContext& ctx, StringGrid* grid, QLabel* counter, std::optional<ResultSet> result,
               const QList<GridColumn>& columns, const QString& counterPrefix)
{
    grid->setFontSize(ctx.GridFontSize);
    if (!result)
        return -1;
    const int rows = loadGridFromResult(ctx, grid, nullptr, std::make_shared<const ResultSet>(std::move(*result)), columns);
    if (rows < 0)
        return -1;
    if (counter)
        counter->setText(counterPrefix + QString::number(rows));
    if (rows == 0)
        KosongkanGrid(grid);
    return rows;
}

StringGrid* listGrid(QWidget* parent, const QString& name)
{
    auto* g = new StringGrid(parent);
    g->setObjectName(name);
    g->setDefaultColWidth(80);
    KosongkanGrid(g);
    return g;
}

} // namespace requests_ui
