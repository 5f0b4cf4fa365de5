// The dashboard's charts with Qt Charts: the module libgudarin_charts.so,
// opened by DashboardCharts::instance() once the dashboard is built. It
// links Qt only; the program's own code stays outside it.
#include "app/DashboardCharts.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>

namespace {

// Gives a chart with no legend, square corners, thin margins and no animation. Every view starts
// with one, and each redraw builds a fresh one.
QChart* emptyChart()
{
    auto* chart = new QChart;
    chart->legend()->hide();
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(2, 2, 2, 2));
    chart->setAnimationOptions(QChart::NoAnimation);
    return chart;
}

// The view must be one that newView made, because the cast does not check. The chart it held is
// deleted after the swap, so each view keeps exactly one chart.
void replaceChart(QWidget* view, QChart* chart)
{
    auto* v = static_cast<QChartView*>(view);
    QChart* old = v->chart();
    v->setChart(chart);
    delete old;
}

class Charts final : public DashboardCharts {
public:
    QWidget* newView(QWidget* parent) override
    {
        auto* view = new QChartView(emptyChart(), parent);
        view->setRenderHint(QPainter::Antialiasing);
        return view;
    }

    void showBars(QWidget* view, const QList<Bar>& bars, double top, const QFont& axisFont) override
    {
        QChart* chart = emptyChart();
        auto* series = new QBarSeries;
        series->setLabelsVisible(true);
        series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
        QStringList categories;
        // one set per bar so that each keeps its own colour
        for (int i = 0; i < bars.size(); ++i) {
            auto* set = new QBarSet(bars[i].legend);
            // Bar i has its value at category i and zero elsewhere: bars 5, 7 and 2 give the sets
            // {5,0,0}, {0,7,0} and {0,0,2}.
            for (int j = 0; j < bars.size(); ++j)
                *set << (i == j ? bars[i].value : 0.0);
            set->setColor(bars[i].colour);
            set->setBorderColor(bars[i].colour);
            set->setLabelColor(Qt::black);
            if (const auto clicked = bars[i].clicked)
                QObject::connect(set, &QBarSet::clicked, view, [clicked](int index) {
                    // The callback runs only when the reported index is not negative.
                    if (index >= 0)
                        clicked();
                });
            series->append(set);
            categories << bars[i].category;
        }
        // Each category shows one bar that is not zero, so that bar fills most of its slot.
        series->setBarWidth(0.9);
        chart->addSeries(series);
        auto* x = new QBarCategoryAxis;
        x->append(categories);
        x->setLabelsFont(axisFont);
        chart->addAxis(x, Qt::AlignBottom);
        series->attachAxis(x);
        auto* y = new QValueAxis;
        y->setLabelFormat(QStringLiteral("%d"));
        // The axis starts at 0 to top; applyNiceNumbers may widen it to round tick values, and
        // labels are shown as integers.
        y->setRange(0, top);
        y->setTickCount(5);
        y->applyNiceNumbers();
        y->setLabelsFont(axisFont);
        chart->addAxis(y, Qt::AlignLeft);
        series->attachAxis(y);
        replaceChart(view, chart);
    }

    void showPie(QWidget* view, const QList<Slice>& slices) override
    {
        QChart* pie = emptyChart();
        auto* series = new QPieSeries;
        series->setPieSize(0.9);
        for (const Slice& s : slices) {
            auto* slice = series->append(s.label, s.value);
            slice->setColor(s.colour);
            slice->setBorderColor(Qt::white);
            slice->setLabelVisible(s.labelVisible);
            slice->setLabelPosition(QPieSlice::LabelInsideHorizontal);
            slice->setLabelColor(Qt::white);
            if (const auto clicked = s.clicked)
                QObject::connect(slice, &QPieSlice::clicked, view, clicked);
        }
        pie->addSeries(series);
        replaceChart(view, pie);
    }

    void clear(QWidget* view) override { replaceChart(view, emptyChart()); }
};

} // namespace

// The entry openModule() resolves: the charts, as the interface's pointer.
extern "C" Q_DECL_EXPORT void* gudarin_dashboard_charts()
{
    // One instance for the process, created on the first call and returned to every later caller.
    static Charts charts;
    return static_cast<DashboardCharts*>(&charts);
}
