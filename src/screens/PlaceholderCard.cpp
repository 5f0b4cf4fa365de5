/*
 * Shows one centred label in a vertical layout that fills the card, with a fixed text in place of
 * a screen's content.
 */
#include "screens/PlaceholderCard.h"

#include <QLabel>
#include <QVBoxLayout>

PlaceholderCard::PlaceholderCard(AppContext& ctx, const QString& name, QWidget* parent) : Card(ctx, name, parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(QStringLiteral("Layar ini belum tersedia pada versi aplikasi ini."), this);
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(text);
}
