/*
 * Adds usage of one batch on one day. The user picks a unit or sub-unit, then a batch on hand
 * there, either from a picker or by scanning, and enters a quantity. prepare must be called first;
 * it stores the day and the Done callback and empties the form. The chosen unit, preparation and
 * funding source are kept in unit_, sediaan_ and sumberdana_, while the batch code is read back
 * from its label when stock is reloaded and when saving. A save checks the quantity against the
 * stock shown, then either clears for another entry under the same unit or returns through the
 * callback.
 */
#include "screens/transactions/PemakaianEditCard.h"

#include "ui/FormUi.h"
#include "shell/AppContext.h"
#include "data/Tdm.h"
#include "data/calls/Requests.h"
#include "dialogs/TfPilihSediaan.h"
#include "dialogs/TfPilihUnit.h"
#include "base/Messages.h"
#include "ui/ScanCatcher.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

PemakaianEditCard::PemakaianEditCard(AppContext& ctx, QWidget* parent) : Card(ctx, Name, parent)
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(16, 12, 16, 12);
    auto* grid = new QGridLayout;
    int row = 0;
    // Each call adds one caption and value label to the grid row, with an optional button in the
    // third column, and advances the shared row counter; the order of calls sets the order of
    // rows.
    auto value = [&](const QString& caption, const QString& name, QPushButton* button = nullptr) {
        QLabel* v = FormUi::valueLabel(this, name);
        grid->addWidget(new QLabel(caption, this), row, 0);
        grid->addWidget(v, row, 1);
        if (button)
            grid->addWidget(button, row, 2);
        ++row;
        return v;
    };
    auto button = [this](const QString& name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        return b;
    };
    cmPemakaian_btPilihUnit = button(u"cmPemakaian_btPilihUnit"_s, u"Pilih Unit / Sub Unit"_s);
    cmPemakaian_btPilihSediaan = button(u"cmPemakaian_btPilihSediaan"_s, u"Pilih Sediaan"_s);
    cmPemakaian_btReloadStok = button(u"cmPemakaian_btReloadStok"_s, u"Reload Stok"_s);
    cmPemakaian_edNamaUnit = value(u"Nama unit / Sub Unit"_s, u"cmPemakaian_edNamaUnit"_s, cmPemakaian_btPilihUnit);
    cmPemakaian_edNamaSediaan = value(u"Nama Sediaan"_s, u"cmPemakaian_edNamaSediaan"_s, cmPemakaian_btPilihSediaan);
    cmPemakaian_edBatch = value(u"Kode Batch"_s, u"cmPemakaian_edBatch"_s);
    cmPemakaian_edExpired = value(u"Tanggal kadaluarsa"_s, u"cmPemakaian_edExpired"_s);
    cmPemakaian_edHarga = value(u"Harga Perolehan"_s, u"cmPemakaian_edHarga"_s);
    cmPemakaian_edSumberDana = value(u"Sumber Dana"_s, u"cmPemakaian_edSumberDana"_s);
    cmPemakaian_edStok = value(u"Jumlah Stok"_s, u"cmPemakaian_edStok"_s, cmPemakaian_btReloadStok);
    cmPemakaian_edStokDigunakan = new QSpinBox(this);
    cmPemakaian_edStokDigunakan->setObjectName(u"cmPemakaian_edStokDigunakan"_s);
    // The quantity allows 0 to 999999999; 0 is its reset value, and save refuses it.
    cmPemakaian_edStokDigunakan->setRange(0, 999999999);
    cmPemakaian_edStokDigunakan->setMinimumWidth(140);
    grid->addWidget(new QLabel(u"Jumlah digunakan"_s, this), row, 0);
    grid->addWidget(cmPemakaian_edStokDigunakan, row, 1, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);
    root->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    cmPemakaian_btSimpan = button(u"cmPemakaian_btSimpan"_s, u"Simpan"_s);
    cmPemakaian_btBatal = button(u"cmPemakaian_btBatal"_s, u"Batal"_s);
    buttons->addWidget(cmPemakaian_btSimpan);
    buttons->addWidget(cmPemakaian_btBatal);
    buttons->addStretch(1);
    root->addLayout(buttons);
    root->addStretch(1);

    connect(cmPemakaian_btPilihUnit, &QPushButton::clicked, this, [this] { cmPemakaian_btPilihUnitClick(); });
    connect(cmPemakaian_btPilihSediaan, &QPushButton::clicked, this, [this] { cmPemakaian_btPilihSediaanClick(); });
    connect(cmPemakaian_btReloadStok, &QPushButton::clicked, this, [this] { cmPemakaian_btReloadStokClick(); });
    connect(cmPemakaian_btSimpan, &QPushButton::clicked, this, [this] { cmPemakaian_btSimpanClick(); });
    // A scan caught on this card goes through applyScan into the same batch choice as the Pilih
    // Sediaan button.
    connect(new ScanCatcher(this, ctx.messages), &ScanCatcher::scanned, this,
            [this](const gs1::Scan& scan) { applyScan(scan); });
    connect(cmPemakaian_btBatal, &QPushButton::clicked, this, [this] {
        if (done_)
            done_(false);
    });
}

// The header shows the day as dd-MM-yyyy. clearEntry(false) also drops the unit, so each call
// starts from an empty form.
void PemakaianEditCard::prepare(const QDate& day, std::function<void(bool)> done)
{
    day_ = day;
    done_ = std::move(done);
    ctx.nav->setHeader(u"TAMBAH PEMAKAIAN SEDIAAN TANGGAL "_s + day.toString(u"dd-MM-yyyy"_s));
    clearEntry(false);
    ctx.nav->showCard(this);
}

// With keepUnit true, unit_ and its label stay. Either way the batch keys, the batch labels and
// the quantity are cleared.
void PemakaianEditCard::clearEntry(bool keepUnit)
{
    if (!keepUnit)
        setUnit(QString(), QString());
    sediaan_.clear();
    sumberdana_.clear();
    for (QLabel* l : {cmPemakaian_edNamaSediaan, cmPemakaian_edBatch, cmPemakaian_edExpired, cmPemakaian_edHarga,
                      cmPemakaian_edSumberDana, cmPemakaian_edStok})
        l->clear();
    cmPemakaian_edStokDigunakan->setValue(0);
    cmPemakaian_btPilihSediaan->setEnabled(true);
}

void PemakaianEditCard::setUnit(const QString& uuid, const QString& name)
{
    unit_ = uuid;
    cmPemakaian_edNamaUnit->setText(name);
}

void PemakaianEditCard::setBatch(const QString& sediaanUuid, const QString& sumberdanaUuid)
{
    sediaan_ = sediaanUuid;
    sumberdana_ = sumberdanaUuid;
}

void PemakaianEditCard::cmPemakaian_btPilihUnitClick()
{
    // The unit and its sub-units.
    const auto row = TfPilihUnit::choose(ctx, UnitList::Pemakaian, this, u"Pilih Unit / Sub Unit"_s);
    if (!row)
        return;
    const QString chosen = row->value(u"unit_uuid"_s);
    // Choosing a different unit clears the batch, because it was picked from the previous unit's
    // stock; choosing the same unit keeps it.
    if (chosen != unit_)
        clearEntry(true);
    setUnit(chosen, row->value(u"unit_nama"_s));
}

void PemakaianEditCard::applyScan(const gs1::Scan& scan)
{
    pilihSediaan(&scan);
}

void PemakaianEditCard::cmPemakaian_btPilihSediaanClick()
{
    pilihSediaan(nullptr);
}

void PemakaianEditCard::pilihSediaan(const gs1::Scan* scan)
{
    // The batch list depends on a unit, so without one the user is sent to the unit button.
    if (unit_.isEmpty()) {
        ctx.messages->warning(u"Pilih dulu unit nya!"_s);
        cmPemakaian_btPilihUnit->setFocus();
        return;
    }
    // The batches on hand of this unit.
    SediaanList list;
    // The picker lists the stock of unit_; the scan, when given, is passed on to it.
    list.cariStock = true;
    list.bar = SediaanList::Bar::Usage;
    list.unit = unit_;
    list.load = SediaanList::Load::Keyword;
    const auto row = TfPilihSediaan::choose(ctx, list, this, scan);
    if (!row)
        return;
    setBatch(row->value(u"sed_uuid"_s), row->value(u"sed_sumberdana"_s));
    cmPemakaian_edNamaSediaan->setText(row->value(u"sed_nama"_s));
    cmPemakaian_edBatch->setText(row->value(u"sed_batch"_s));
    cmPemakaian_edExpired->setText(row->value(u"ed_formatted"_s));
    // The price shows the formatted value when the row has it, otherwise the raw value.
    cmPemakaian_edHarga->setText(row->has(u"nilai_perolehan_formatted"_s) ? row->value(u"nilai_perolehan_formatted"_s)
                                                                          : row->value(u"nilai_perolehan"_s));
    cmPemakaian_edSumberDana->setText(row->value(u"dana_nama"_s));
    cmPemakaian_edStok->setText(row->value(u"jumlah_stok"_s));
    // The stock taken from the row is replaced at once by a fresh query.
    cmPemakaian_btReloadStokClick();
    cmPemakaian_edStokDigunakan->setFocus();
}

void PemakaianEditCard::cmPemakaian_btReloadStokClick()
{
    // Nothing is queried until both a unit and a batch are chosen.
    if (unit_.isEmpty() || sediaan_.isEmpty())
        return;
    // The index sent is the preparation key, the funding key and the batch text joined with no
    // separator; "A", "B" and "C" give "ABC". When the call yields nothing, the stock shown stays
    // as it was.
    if (const auto stok = ctx.dm->open(
            calls::pilihSediaan_unit_Now_byIndex(unit_, sediaan_ + sumberdana_ + cmPemakaian_edBatch->text())))
        cmPemakaian_edStok->setText(*stok);
}

void PemakaianEditCard::cmPemakaian_btSimpanClick()
{
    if (sediaan_.isEmpty() || cmPemakaian_edNamaSediaan->text().isEmpty()) {
        ctx.messages->warning(u"Pilih dulu sediaannya!"_s);
        cmPemakaian_btPilihSediaan->setFocus();
        return;
    }
    bool stokOk = false;
    // Thousands dots are removed before parsing, so "1.250" reads as 1250. Text that still fails
    // to parse, such as an empty label, stops the save.
    const qint64 stok = cmPemakaian_edStok->text().remove(u'.').toLongLong(&stokOk);
    if (!stokOk) {
        ctx.messages->warning(u"Jumlah stok tersedia tidak valid!"_s);
        cmPemakaian_btReloadStok->setFocus();
        return;
    }
    const int qty = cmPemakaian_edStokDigunakan->value();
    if (qty == 0) {
        ctx.messages->warning(u"isikan jumlah penggunaan sediaanya!"_s);
        cmPemakaian_edStokDigunakan->setFocus();
        return;
    }
    // With 1250 on hand, 1250 is accepted and 1251 is refused.
    if (qty > stok) {
        ctx.messages->warning(u"Stok digunakan tidak boleh melebihi stok tersedia saat ini!"_s);
        cmPemakaian_edStokDigunakan->setFocus();
        return;
    }
    // The day is sent with a fixed time of 01:01:01, the quantity as text, and the session user.
    const bool saved = ctx.dm->exec(
        calls::pemakaian_tambah({unit_, day_.toString(u"yyyy-MM-dd 01:01:01"_s), sediaan_, sumberdana_,
                                 cmPemakaian_edBatch->text(), QString::number(qty), ctx.session.user_uuid}));
    // A failed save keeps the input and asks nothing more.
    if (!saved)
        return;
    ctx.messages->information(u"Data berhasil ditambahkan!"_s);
    // Confirming keeps the unit and clears only the batch for the next entry; declining returns to
    // the caller with saved true.
    if (ctx.messages->confirm(u"Tambah pemakaian lainnya?"_s)) {
        clearEntry(true);
        return;
    }
    if (done_)
        done_(true);
}
