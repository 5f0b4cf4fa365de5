/*
 * Builds the standard widgets of a list screen with the object names, sizes and texts they are
 * given. showResult sets the grid font size from the settings, binds a result that was already
 * read into the grid through loadGridFromResult, and writes the row count into the counter label.
 */
#include "ui/ListKit.h"

#include "ui/DateEdit.h"
#include "ui/Fonts.h"
#include "ui/StringGrid.h"

#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace ListKit {

StringGrid* listGrid(QWidget* parent, const QString& name, GridLook look)
{
    auto* g = new StringGrid(parent);
    g->setObjectName(name);
    // setDefaultRowHeight also sets the heading row to the same height, so monitoring grids have a
    // 38-high header and lists a 30-high one.
    g->setDefaultRowHeight(look == GridLook::Monitoring ? 38 : 30);
    g->horizontalHeader()->setSectionsMovable(look == GridLook::List);
    if (look == GridLook::Monitoring)
        g->horizontalHeader()->setDefaultSectionSize(100);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    return g;
}

QToolButton* flatButton(QWidget* parent, const QString& name, const QString& text, const QString& hint)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

QToolButton* toolButton(QWidget* parent, const QString& name, const QString& text, const QString& hint)
{
    // Builds on flatButton and adds checkability, a minimum size and focus by Tab only, so a click
    // does not take the focus away from the grid.
    QToolButton* b = flatButton(parent, name, text, hint);
    b->setCheckable(true);
    b->setMinimumSize(72, 32);
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

QLineEdit* searchEdit(QWidget* parent, const QString& name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setFont(Fonts::make(QStringLiteral("Segoe UI"), 16));
    e->setPlaceholderText(QStringLiteral("Cari data ..."));
    e->setClearButtonEnabled(true);
    e->setMinimumWidth(320);
    return e;
}

QLabel* counterLabel(QWidget* parent, const QString& name)
{
    auto* l = new QLabel(QStringLiteral("Jumlah data : 0"), parent);
    l->setObjectName(name);
    return l;
}

DateBar dateBar(QWidget* parent, const QString& caption, const QString& fromName, const QString& toName,
                const QString& loadName)
{
    DateBar bar;
    // The layout is created without a parent; it is owned only once the caller adds it to another
    // layout or sets it on a widget.
    bar.layout = new QHBoxLayout;
    bar.layout->addWidget(new QLabel(caption, parent));
    bar.from = DateEdit::make(parent, fromName, QStringLiteral("Tanggal Awal"));
    bar.layout->addWidget(bar.from);
    bar.layout->addWidget(new QLabel(QStringLiteral("s/d"), parent));
    bar.to = DateEdit::make(parent, toName, QStringLiteral("Tanggal Akhir"));
    bar.layout->addWidget(bar.to);
    bar.load = new QPushButton(QStringLiteral("Tampilkan Data "), parent);
    bar.load->setObjectName(loadName);
    // Without autoDefault the button does not become a dialog's default button when it takes the
    // focus.
    bar.load->setAutoDefault(false);
    bar.layout->addWidget(bar.load);
    return bar;
}

void setCurrentMonth(const DateBar& bar)
{
    const QDate today = QDate::currentDate();
    bar.from->setDate(QDate(today.year(), today.month(), 1));
    // daysInMonth gives the last day, so a 30-day month runs from day 1 to day 30.
    bar.to->setDate(QDate(today.year(), today.month(), today.daysInMonth()));
}

int showResult(const GridEnv& env, StringGrid* grid, QLabel* counter, std::optional<ResultSet> result,
               const QList<GridColumn>& columns, const QString& counterPrefix)
{
    // The font size is set before the failure check, so the grid takes the settings' size even
    // when the call failed.
    grid->setFontSize(env.fontSize);
    if (!result)
        return -1;
    // The counter is passed as null so that only this function writes it, with counterPrefix. The
    // result is moved into a shared_ptr that the grid then shares.
    const int rows =
        loadGridFromResult(env, grid, nullptr, std::make_shared<const ResultSet>(std::move(*result)), columns);
    if (rows < 0)
        return -1;
    // With the default prefix, 12 rows give "Jumlah data : 12"; on failure the counter keeps its
    // old text.
    if (counter)
        counter->setText(counterPrefix + QString::number(rows));
    return rows;
}

} // namespace ListKit
