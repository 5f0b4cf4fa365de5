#pragma once

#include "shell/Card.h"

class QLabel;

// The start screen after login, with the greeting `cDashboard_l1`.
class DashboardCard : public Card {
    Q_OBJECT
public:
    explicit DashboardCard(AppContext& ctx, QWidget* parent = nullptr);
    void setGreeting(const QString& text);
    QString greeting() const;

private:
    QLabel* cDashboard_l1;
};
