#include "app/DashboardCard.h"

#include "app/Look.h"

#include <QLabel>
#include <QVBoxLayout>

DashboardCard::DashboardCard(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("cDashboard"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 16, 10, 10);

    cDashboard_l1 = new QLabel(this);
    cDashboard_l1->setObjectName(QStringLiteral("cDashboard_l1"));
    cDashboard_l1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont f(QStringLiteral("Segoe UI Semibold"));
    f.setPixelSize(27);
    f.setBold(true);
    cDashboard_l1->setFont(f);
    cDashboard_l1->setStyleSheet(QStringLiteral("color: #2D4E69;"));
    layout->addWidget(cDashboard_l1);

    auto* emblem = new QLabel(this);
    emblem->setPixmap(Look::logo(180));
    emblem->setAlignment(Qt::AlignCenter);
    layout->addStretch(1);
    layout->addWidget(emblem);

    auto* caption = new QLabel(QStringLiteral("Gudarin Persediaan Farmasi\nPemerintah Kota Kalisora"), this);
    caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont cf(QStringLiteral("Segoe UI"));
    cf.setPixelSize(16);
    caption->setFont(cf);
    caption->setStyleSheet(QStringLiteral("color: #5A6B7A;"));
    layout->addWidget(caption);
    layout->addStretch(2);
}

void DashboardCard::setGreeting(const QString& text)
{
    cDashboard_l1->setText(text);
}

QString DashboardCard::greeting() const
{
    return cDashboard_l1->text();
}
