#include "dialogs/JejakView.h"

#include "data/Tdm.h"
#include "shell/AppContext.h"
#include "ui/FormUi.h"
#include "ui/ListKit.h"
#include "ui/GridLoader.h"
#include "ui/StringGrid.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

QPlainTextEdit* valuePane(QWidget* parent, const QString& name)
{
    auto* m = new QPlainTextEdit(parent);
    m->setObjectName(name);
    m->setReadOnly(true);
    m->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    return m;
}

QWidget* titled(QWidget* parent, const QString& title, QWidget* content)
{
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(title, box));
    column->addWidget(content, 1);
    return box;
}

} // namespace

JejakView::JejakView(AppContext& ctx, const QString& prefix, QWidget* parent) : QWidget(parent), ctx(ctx)
{
    sgData = ListKit::listGrid(this, prefix + u"_sgData"_s);
    mLama = valuePane(this, prefix + u"_mLama"_s);
    mBaru = valuePane(this, prefix + u"_mBaru"_s);
    lbJumlah = ListKit::counterLabel(this, prefix + u"_lbJumlah"_s);

    auto* values = new QWidget(this);
    auto* sideBySide = new QHBoxLayout(values);
    sideBySide->setContentsMargins(0, 0, 0, 0);
    sideBySide->addWidget(titled(values, u"Nilai lama"_s, mLama), 1);
    sideBySide->addWidget(titled(values, u"Nilai baru"_s, mBaru), 1);

    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(sgData);
    split->addWidget(values);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(lbJumlah, 0, Qt::AlignRight);
    column->addWidget(split, 1);
}

int JejakView::load(const calls::Call& call)
{
    auto rs = ctx.dm->open(call);
    if (!rs)
        return -1;
    result_ = std::make_shared<const ResultSet>(std::move(*rs));
    const QList<GridColumn> cols = {
        GridColumn::number(u"No."_s),
        GridColumn::data(u"WAKTU"_s, u"audit_waktu"_s, 140),
        GridColumn::data(u"NIP"_s, u"user_nip"_s, 140),
        GridColumn::data(u"PENGGUNA"_s, u"user_nama"_s, 200),
        GridColumn::data(u"TABEL"_s, u"audit_tabel"_s, 140),
        GridColumn::data(u"KUNCI"_s, u"audit_kunci"_s, 250),
        GridColumn::data(u"AKSI"_s, u"audit_aksi"_s, 60)};
    const int n = loadGridFromResult(ctx, sgData, lbJumlah, result_, cols);
    if (n >= 0) {
        connect(sgData->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &JejakView::showSelected,
                Qt::UniqueConnection);
        if (n > 0)
            sgData->setRow(1);
    }
    showSelected();
    return n;
}

void JejakView::showSelected()
{
    const int row = sgData->Row() - 1;
    const bool has = result_ && row >= 0 && row < result_->rowCount();
    mLama->setPlainText(has ? result_->value(row, u"audit_lama"_s) : QString());
    mBaru->setPlainText(has ? result_->value(row, u"audit_baru"_s) : QString());
}
