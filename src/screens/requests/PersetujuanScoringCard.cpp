#include "screens/requests/PersetujuanScoringCard.h"

#include "shell/AppContext.h"
#include "data/calls/Requests.h"
#include "dialogs/TfPilihSediaan.h"
#include "dialogs/PilihDialog.h"
#include "screens/requests/RequestsUi.h"
#include "base/Messages.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

PersetujuanScoringCard::PersetujuanScoringCard(AppContext& ctx, QWidget* parent)
    : Card(ctx, u"cmPersetujuanScoring"_s, parent)
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(16, 12, 16, 12);
    cmPersetujuanScoring_lbSediaanDiminta = requests_ui::valueLabel(this, u"cmPersetujuanScoring_lbSediaanDiminta"_s);
    root->addWidget(cmPersetujuanScoring_lbSediaanDiminta);
    auto* grid = new QGridLayout;
    int row = 0;
    auto line = [&](const QString& caption, const QString& name) {
        QLabel* value = requests_ui::valueLabel(this, name);
        grid->addWidget(new QLabel(caption, this), row, 0);
        grid->addWidget(new QLabel(u":"_s, this), row, 1);
        grid->addWidget(value, row, 2);
        ++row;
        return value;
    };
    cmPersetujuanScoring_lbNama = line(u"Nama Sediaan"_s, u"cmPersetujuanScoring_lbNama"_s);
    cmPersetujuanScoring_lbBatch = line(u"Kode Batch"_s, u"cmPersetujuanScoring_lbBatch"_s);
    cmPersetujuanScoring_lbED = line(u"Tanggal kadaluarsa"_s, u"cmPersetujuanScoring_lbED"_s);
    cmPersetujuanScoring_lbJumlah = line(u"Jumlah Stok"_s, u"cmPersetujuanScoring_lbJumlah"_s);
    cmPersetujuanScoring_lbHargaPerolehan = line(u"Harga Perolehan"_s, u"cmPersetujuanScoring_lbHargaPerolehan"_s);
    cmPersetujuanScoring_lbSumbereDana = line(u"Sumber Dana"_s, u"cmPersetujuanScoring_lbSumbereDana"_s);
    grid->setColumnStretch(2, 1);
    root->addLayout(grid);
    cmPersetujuanScoring_btPilih = new QPushButton(u"Pilih Sediaan"_s, this);
    cmPersetujuanScoring_btPilih->setObjectName(u"cmPersetujuanScoring_btPilih"_s);
    auto* pick = new QHBoxLayout;
    pick->addWidget(cmPersetujuanScoring_btPilih);
    pick->addStretch(1);
    root->addLayout(pick);
    auto* qty = new QHBoxLayout;
    qty->addWidget(new QLabel(u"Jumlah Disetujui"_s, this));
    cmPersetujuanScoring_edJumlah = new QSpinBox(this);
    cmPersetujuanScoring_edJumlah->setObjectName(u"cmPersetujuanScoring_edJumlah"_s);
    cmPersetujuanScoring_edJumlah->setRange(0, 999999999);
    cmPersetujuanScoring_edJumlah->setGroupSeparatorShown(true);
    cmPersetujuanScoring_edJumlah->setLocale(QLocale(QLocale::Indonesian, QLocale::Indonesia));
    cmPersetujuanScoring_edJumlah->setMinimumWidth(140);
    qty->addWidget(cmPersetujuanScoring_edJumlah);
    qty->addStretch(1);
    root->addLayout(qty);
    auto* buttons = new QHBoxLayout;
    cmPersetujuanScoring_btSimpan = new QPushButton(u"Simpan"_s, this);
    cmPersetujuanScoring_btSimpan->setObjectName(u"cmPersetujuanScoring_btSimpan"_s);
    cmPersetujuanScoring_btBatal = new QPushButton(u"Batal"_s, this);
    cmPersetujuanScoring_btBatal->setObjectName(u"cmPersetujuanScoring_btBatal"_s);
    buttons->addWidget(cmPersetujuanScoring_btSimpan);
    buttons->addWidget(cmPersetujuanScoring_btBatal);
    buttons->addStretch(1);
    root->addLayout(buttons);
    root->addStretch(1);

    connect(cmPersetujuanScoring_btPilih, &QPushButton::clicked, this, [this] { cmPersetujuanScoring_btPilihClick(); });
    connect(cmPersetujuanScoring_btSimpan, &QPushButton::clicked, this, [this] { cmPersetujuanScoring_btSimpanClick(); });
    connect(cmPersetujuanScoring_btBatal, &QPushButton::clicked, this, [this] {
        if (done_)
            done_(false);
    });
}

void PersetujuanScoringCard::prepare(const QString& documentUuid, const QString& diminta, std::function<void(bool)> done)
{
    document_ = documentUuid;
    done_ = std::move(done);
    cmPersetujuanScoring_lbSediaanDiminta->setText(diminta);
    setBatch({});
    cmPersetujuanScoring_edJumlah->setValue(0);
    ctx.nav->showCard(this);
}

void PersetujuanScoringCard::setBatch(const Batch& batch)
{
    batch_ = batch;
    cmPersetujuanScoring_lbNama->setText(batch.nama);
    cmPersetujuanScoring_lbBatch->setText(batch.batch);
    cmPersetujuanScoring_lbED->setText(batch.ed);
    cmPersetujuanScoring_lbJumlah->setText(batch.jumlahText);
    cmPersetujuanScoring_lbHargaPerolehan->setText(batch.harga);
    cmPersetujuanScoring_lbSumbereDana->setText(batch.sumberdanaNama);
}

void PersetujuanScoringCard::cmPersetujuanScoring_btPilihClick()
{
    // The batches on hand of the session unit (the central pharmacy).
    SediaanList list;
    list.cariStock = true;
    list.unit = ctx.session.unit_uuid;
    const auto row = TfPilihSediaan::choose(ctx, list, this);
    if (!row)
        return;
    Batch b;
    b.sedUuid = row->value(u"sed_uuid"_s);
    b.sumberdanaUuid = row->value(u"sed_sumberdana"_s);
    b.jumlah = row->value(u"jumlah_stok"_s).toLongLong();
    b.hargaSatuan = row->value(u"nilai_perolehan"_s).toLongLong();
    b.nama = row->value(u"sed_nama"_s);
    b.batch = row->value(u"sed_batch"_s);
    b.ed = row->value(u"ed_formatted"_s);
    b.jumlahText = row->has(u"jumlah_stok_formatted"_s) ? row->value(u"jumlah_stok_formatted"_s) : row->value(u"jumlah_stok"_s);
    b.harga = row->has(u"nilai_perolehan_formatted"_s) ? row->value(u"nilai_perolehan_formatted"_s)
                                                       : row->value(u"nilai_perolehan"_s);
    b.sumberdanaNama = row->value(u"dana_nama"_s);
    setBatch(b);
    cmPersetujuanScoring_edJumlah->setFocus();
}

void PersetujuanScoringCard::cmPersetujuanScoring_btSimpanClick()
{
    if (batch_.nama.isEmpty()) {
        ctx.messages->warning(u"Pilih dulu sediaan nya!"_s);
        cmPersetujuanScoring_btPilih->setFocus();
        return;
    }
    const int qty = cmPersetujuanScoring_edJumlah->value();
    if (qty > batch_.jumlah) {
        ctx.messages->warning(u"Jumlah persetujuan tidak boleh melebihi stok tersedia!"_s);
        cmPersetujuanScoring_edJumlah->setFocus();
        return;
    }
    if (qty < 1) {
        ctx.messages->warning(u"Jumlah persetujuan harus lebih dari 0!"_s);
        cmPersetujuanScoring_edJumlah->setFocus();
        return;
    }
    // The batch's expiry as a date ("dd-mm-yyyy" as the picker lists it; an
    // empty one is a batch without expiry).
    QString ed;
    if (!batch_.ed.isEmpty()) {
        const QDate d = QDate::fromString(batch_.ed, u"dd-MM-yyyy"_s);
        if (!d.isValid()) {
            ctx.messages->warning(u"Tanggal kadaluarsa sediaan tidak valid!"_s);
            return;
        }
        ed = d.toString(Qt::ISODate);
    }
    if (!calls::scoring_persetujuan_tambah(*ctx.dm, {document_, batch_.sedUuid, QString::number(qty), batch_.batch,
                                                     batch_.sumberdanaUuid, batch_.hargaSatuan, ed,
                                                     ctx.session.user_uuid}))
        return;
    ctx.messages->information(u"Nominal persetujuan berhasil disimpan!"_s);
    if (done_)
        done_(true);
}
