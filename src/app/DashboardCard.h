#pragma once

#include "shell/Card.h"

#include <QColor>
#include <QList>

class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;
class QToolButton;

// The start screen after login, with the greeting `cDashboard_l1` and the
// warnings of the logged-in unit (the whole office for the central pharmacy):
// expired and soon-expiring batches, preparations out of stock or below
// their optimal stock, stock value by funding source. Each figure opens the
// list of the batches or preparations it counts with one click, on its bar
// or slice or on its line under the chart.
class DashboardCard : public Card {
    Q_OBJECT
public:
    static constexpr auto Name = u"cDashboard";

    explicit DashboardCard(AppContext& ctx, QWidget* parent = nullptr);
    void setGreeting(const QString& text);
    QString greeting() const;

    // One figure as the server computed it.
    struct Figure {
        QString kelompok; // expired, akan_expired, kosong, kurang, dana
        QString kunci;    // the funding source of a "dana" figure
        QString keterangan;
        qint64 jumlah = 0; // batches or preparations
        double nilai = 0;  // whole rupiah, for the charts' proportions
        QString nilaiText; // the same exactly, as the server wrote it
    };

    // Reads the figures of the session's unit and draws them; false when the
    // call failed (shown). Without a unit (logged out) the charts are hidden.
    bool loadFigures();
    void clearFigures();
    const QList<Figure>& figures() const { return figures_; }

    // Opens the list behind one figure (a window of its own, not modal).
    QWidget* openRincian(const Figure& f);

private:
    QLabel* cDashboard_lbLingkup;
    // The recalled batches the unit holds (hidden when none).
    QLabel* cDashboard_lbPenarikan = nullptr;
    QToolButton* cDashboard_btReload;
    QLabel* cDashboard_lbTebakan;
    void build();
    QWidget* chartPanel(const QString& name, const QString& title, QWidget* view, QVBoxLayout** lines);
    QPushButton* lineButton(const Figure& f, const QString& text);
    void clearLines(QVBoxLayout* lines);
    void showRecalls();
    // The figure of that group (zero when the server sent none).
    Figure figure(const QString& kelompok) const;
    // Two figures as two bars of their own colours.
    void showBars(QWidget* view, const QList<Figure>& pair, const QList<QColor>& colours);
    // The stock value by funding source: a pie and a line per source.
    void showFunding();
    // The accounts and addresses with wrong passwords in the last day.
    void loadGuesses();

    QLabel* cDashboard_l1;
    QWidget* figuresArea_ = nullptr;
    QWidget* emblemArea_ = nullptr;
    // the chart views (QChartView, from the chart module), null without it
    QWidget* expiredView_ = nullptr;
    QWidget* stokView_ = nullptr;
    QWidget* danaView_ = nullptr;
    QVBoxLayout* expiredLines_ = nullptr;
    QVBoxLayout* stokLines_ = nullptr;
    QVBoxLayout* danaLines_ = nullptr;
    QList<Figure> figures_;
};
