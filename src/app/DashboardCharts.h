#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <functional>

class QWidget;

// The dashboard's charts. They are drawn with Qt Charts by a module of their
// own (libgudarin_charts.so, beside the program) that is opened when the
// dashboard is first built, after login: the program does not link Qt Charts,
// so its start to the login card does not load it. The module knows Qt only;
// what to draw comes in the plain values below.
class DashboardCharts {
public:
    // One bar of a bar chart, in a colour and a category of its own.
    struct Bar {
        QString category; // under the bar
        QString legend;   // the bar set's name
        double value = 0;
        QColor colour;
        std::function<void()> clicked;
    };
    // One slice of a pie.
    struct Slice {
        QString label;
        double value = 0;
        QColor colour;
        bool labelVisible = true;
        std::function<void()> clicked;
    };

    virtual ~DashboardCharts() = default;
    // An empty chart view (a QChartView) in `parent`.
    virtual QWidget* newView(QWidget* parent) = 0;
    // Replaces the view's chart by bars on a value axis from zero to at least
    // `top`, the axes' labels in `axisFont`.
    virtual void showBars(QWidget* view, const QList<Bar>& bars, double top, const QFont& axisFont) = 0;
    // Replaces the view's chart by a pie of `slices`.
    virtual void showPie(QWidget* view, const QList<Slice>& slices) = 0;
    // Replaces the view's chart by an empty one.
    virtual void clear(QWidget* view) = 0;

    // The module's charts, opened on first use and kept for the process;
    // null (with a warning on the log) when the module cannot be opened: the
    // dashboard then shows its figures without charts.
    static DashboardCharts* instance();
};

// The module's one entry point, resolved by name.
#define GUDARIN_CHARTS_ENTRY "gudarin_dashboard_charts"
