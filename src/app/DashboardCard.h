#pragma once

#include <QWidget>

class QLabel;

// The start screen after login, with the greeting `cDashboard_l1`.
class DashboardCard : public QWidget {
    Q_OBJECT
public:
    explicit DashboardCard(QWidget* parent = nullptr);
    void setGreeting(const QString& text);
    QString greeting() const;

private:
    QLabel* cDashboard_l1;
};
