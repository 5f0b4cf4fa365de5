/*
 * Builds the fixed-size about dialog. A 150-pixel logo sits top left, and beside it is a text
 * column with the short name, the long name, the city and the word-wrapped credit. A Close button
 * sits bottom right. The two name labels are left empty here and are public, so the code that
 * opens the dialog fills them before exec.
 */
#include "app/TfAbout.h"

#include "app/Look.h"
#include "ui/Fonts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfAbout::TfAbout(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fAbout"));
    // Only a title bar and a close button, with no minimise or maximise; together with
    // setFixedSize the user cannot resize the box.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(869, 369);
    setFont(Fonts::make(QStringLiteral("Segoe UI"), 18, false));

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setFixedSize(150, 150);
    picture->setPixmap(Look::logo(150));

    lNickName = new QLabel(this);
    lNickName->setObjectName(QStringLiteral("lNickName"));
    lNickName->setFont(Fonts::make(QStringLiteral("Segoe UI"), 32, true));
    lName = new QLabel(this);
    lName->setObjectName(QStringLiteral("lName"));
    lName->setFont(Fonts::make(QStringLiteral("Segoe UI"), 24, true));

    auto* city = new QLabel(QStringLiteral("Pemerintah Kota Kalisora"), this);
    city->setFont(Fonts::make(QStringLiteral("Segoe UI Semibold"), 20, true));
    auto* credit =
        new QLabel(QStringLiteral("Dikembangkan oleh Tim Instalasi Farmasi Dinas Kesehatan Kota Kalisora"), this);
    credit->setObjectName(QStringLiteral("lCredit"));
    credit->setFont(Fonts::make(QStringLiteral("Segoe UI Semibold"), 20, true));
    credit->setWordWrap(true);

    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("BitBtn1"));
    close->setMinimumSize(110, 34);
    // The button goes through BitBtn1Click, so clicking it and calling that method end the dialog
    // the same way.
    connect(close, &QPushButton::clicked, this, [this] { BitBtn1Click(); });

    auto* texts = new QVBoxLayout;
    texts->addWidget(lNickName);
    texts->addWidget(lName);
    texts->addSpacing(14);
    texts->addWidget(city);
    texts->addWidget(credit);
    // The stretch keeps the texts at the top of the column when the credit wraps into fewer lines
    // than the space allows.
    texts->addStretch(1);

    auto* top = new QHBoxLayout;
    top->addWidget(picture, 0, Qt::AlignTop);
    top->addSpacing(20);
    // Stretch factor 1 gives the text column all the width the logo and the 20-pixel gap leave
    // over.
    top->addLayout(texts, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(20, 20, 20, 16);
    outer->addLayout(top, 1);
    outer->addLayout(buttons);
}

// accept() makes exec() return QDialog::Accepted; closing through the title bar instead rejects
// the dialog.
void TfAbout::BitBtn1Click()
{
    accept();
}
