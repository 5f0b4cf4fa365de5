#include "app/DashboardCard.h"

#include "app/Look.h"
#include "ui/Fonts.h"

#include <QLabel>
#include <QVBoxLayout>

DashboardCard::DashboardCard(AppContext& ctx, QWidget* parent) : Card(ctx, QStringLiteral("cDashboard"), parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 16, 10, 10);

    cDashboard_l1 = new QLabel(this);
    cDashboard_l1->setObjectName(QStringLiteral("cDashboard_l1"));
    cDashboard_l1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    cDashboard_l1->setFont(Fonts::make(QStringLiteral("Segoe UI Semibold"), 27, true));
    QPalette greetingColours = cDashboard_l1->palette();
    greetingColours.setColor(QPalette::WindowText, QColor(0x2D, 0x4E, 0x69));
    cDashboard_l1->setPalette(greetingColours);
    layout->addWidget(cDashboard_l1);

    auto* emblem = new QLabel(this);
    emblem->setPixmap(Look::logo(180));
    emblem->setAlignment(Qt::AlignCenter);
    layout->addStretch(1);
    layout->addWidget(emblem);

    auto* caption = new QLabel(QStringLiteral("Gudarin Persediaan Farmasi\nPemerintah Kota Kalisora"), this);
    caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    caption->setFont(Fonts::make(QStringLiteral("Segoe UI"), 16));
    QPalette captionColours = caption->palette();
    captionColours.setColor(QPalette::WindowText, QColor(0x5A, 0x6B, 0x7A));
    caption->setPalette(captionColours);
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
