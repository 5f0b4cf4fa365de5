/*
 * Shows one stock document's change history in a modal dialog. The constructor builds a JejakView
 * and a close button, then loads the audit_dokumen call at once. tampilkan runs the dialog only
 * when that load reports success. button makes a push button whose callback supplies the key and
 * caption each time it is clicked.
 */
#include "dialogs/TfRiwayat.h"

#include "data/calls/Jejak.h"
#include "dialogs/JejakView.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

TfRiwayat::TfRiwayat(AppContext& ctx, const QString& documentUuid, const QString& caption, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(u"TfRiwayat"_s);
    // An empty caption leaves the bare title.
    setWindowTitle(caption.isEmpty() ? u"Riwayat"_s : u"Riwayat - "_s + caption);
    resize(900, 560);
    view = new JejakView(ctx, u"TfRiwayat"_s, this);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* tutup = buttons->addButton(u"Tutup"_s, QDialogButtonBox::RejectRole);
    tutup->setObjectName(u"TfRiwayat_btTutup"_s);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* column = new QVBoxLayout(this);
    column->addWidget(view, 1);
    column->addWidget(buttons);
    view->load(calls::audit_dokumen(documentUuid));
}

QPushButton* TfRiwayat::button(AppContext& ctx, QWidget* parent, const QString& name,
                               std::function<std::pair<QString, QString>()> document)
{
    auto* b = new QPushButton(u"Riwayat"_s, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    // The lambda keeps ctx by reference, so the context must outlive the button. document() runs
    // on every click, so the history shown is of whatever document is current then.
    QObject::connect(b, &QPushButton::clicked, parent, [&ctx, parent, document] {
        const auto [key, caption] = document();
        tampilkan(ctx, key, caption, parent);
    });
    return b;
}

void TfRiwayat::tampilkan(AppContext& ctx, const QString& documentUuid, const QString& caption, QWidget* parent)
{
    TfRiwayat dialog(ctx, documentUuid, caption, parent);
    if (!dialog.view->result())
        return;
    dialog.exec();
}
