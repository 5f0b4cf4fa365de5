/*
 * Shows the audit trail filtered by table, user NIP and an optional date range, in a JejakView.
 * Tampilkan, or Enter in the user field, sends the current filters to calls::audit_tampildata and
 * loads the result into the view. enter sets the range to the last seven days, shows the card and
 * loads. Cetak puts the view's result and a one-row summary of the filters into the report
 * datasets, then opens the audit report.
 */
#include "screens/system/JejakAuditCard.h"

#include "base/Messages.h"
#include "data/ResultSet.h"
#include "data/calls/Jejak.h"
#include "dialogs/JejakView.h"
#include "reports/Reports.h"
#include "shell/AppContext.h"
#include "shell/MenuTable.h"
#include "ui/DateEdit.h"
#include "ui/FormUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// The tables the trail records, as the filter offers them.
const QList<std::pair<QString, QString>>& tables()
{
    // Each pair is a caption shown in the filter and the table name stored as the item's data.
    // That table name is what is sent to the call, and the first entry carries an empty one.
    static const QList<std::pair<QString, QString>> all = {
        {u"Semua tabel"_s, QString()},
        {u"Transaksi (header)"_s, u"transaksi_master"_s},
        {u"Transaksi (baris)"_s, u"transaksi_detail"_s},
        {u"Persetujuan"_s, u"scoring_persetujuan"_s},
        {u"Pemakaian"_s, u"pemakaian"_s},
        {u"LPLPO (header)"_s, u"lplpo_master"_s},
        {u"LPLPO (baris)"_s, u"lplpo_detail"_s},
        {u"Stok opname"_s, u"stok_opname"_s},
        {u"Hitung stok"_s, u"opname_hitung"_s},
        {u"Hitung stok (baris)"_s, u"opname_hitung_baris"_s},
        {u"Hitung stok (penyesuaian)"_s, u"opname_hitung_penyesuaian"_s},
        {u"Sediaan"_s, u"master_sediaan"_s},
        {u"Komposisi sediaan"_s, u"sediaan_komposisi"_s},
        {u"Unit dan sub unit"_s, u"master_unit"_s},
        {u"Pengguna"_s, u"master_user"_s},
        {u"Role"_s, u"master_role"_s},
        {u"Sumber dana"_s, u"master_sumberdana"_s},
        {u"PBF / supplier"_s, u"master_pbf"_s},
        {u"Principal"_s, u"master_principal"_s},
        {u"Jenis"_s, u"master_jenis"_s},
        {u"Specimen"_s, u"master_specimen"_s},
        {u"Bahan / zat"_s, u"master_zat"_s},
        {u"Satuan"_s, u"master_satuan"_s},
        {u"Program"_s, u"master_program"_s},
        {u"Penarikan batch"_s, u"batch_recall"_s}};
    return all;
}

} // namespace

JejakAuditCard::JejakAuditCard(AppContext& ctx, QWidget* parent) : Card(ctx, Name, parent)
{
    cJejakAudit_cbTabel = new QComboBox(this);
    cJejakAudit_cbTabel->setObjectName(u"cJejakAudit_cbTabel"_s);
    for (const auto& [caption, table] : tables())
        cJejakAudit_cbTabel->addItem(caption, table);
    cJejakAudit_edUser = FormUi::lineEdit(this, u"cJejakAudit_edUser"_s, Qt::AlignLeft, 180);
    cJejakAudit_edUser->setPlaceholderText(u"NIP (kosong: semua)"_s);
    // The NIP filter is trimmed before use and capped at 64 characters.
    cJejakAudit_edUser->setMaxLength(64);
    cJejakAudit_cbPeriode = new QCheckBox(u"Periode"_s, this);
    cJejakAudit_cbPeriode->setObjectName(u"cJejakAudit_cbPeriode"_s);
    // The period starts checked, so both date edits start enabled.
    cJejakAudit_cbPeriode->setChecked(true);
    cJejakAudit_dtAwal = new DateEdit(this);
    cJejakAudit_dtAwal->setObjectName(u"cJejakAudit_dtAwal"_s);
    cJejakAudit_dtAkhir = new DateEdit(this);
    cJejakAudit_dtAkhir->setObjectName(u"cJejakAudit_dtAkhir"_s);
    cJejakAudit_btTampil = FormUi::button(this, u"cJejakAudit_btTampil"_s, u"Tampilkan"_s);
    cJejakAudit_btCetak = FormUi::button(this, u"cJejakAudit_btCetak"_s, u"Cetak / Export"_s);
    view = new JejakView(ctx, u"cJejakAudit"_s, this);

    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(u"Tabel"_s, this));
    bar->addWidget(cJejakAudit_cbTabel);
    bar->addSpacing(8);
    bar->addWidget(new QLabel(u"Pengguna"_s, this));
    bar->addWidget(cJejakAudit_edUser);
    bar->addSpacing(8);
    bar->addWidget(cJejakAudit_cbPeriode);
    bar->addWidget(cJejakAudit_dtAwal);
    bar->addWidget(new QLabel(u"s/d"_s, this));
    bar->addWidget(cJejakAudit_dtAkhir);
    bar->addWidget(cJejakAudit_btTampil);
    bar->addStretch(1);
    bar->addWidget(cJejakAudit_btCetak);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->addLayout(bar);
    column->addWidget(view, 1);

    connect(cJejakAudit_btTampil, &QPushButton::clicked, this, [this] { cJejakAudit_btTampilClick(); });
    connect(cJejakAudit_edUser, &QLineEdit::returnPressed, this, [this] { cJejakAudit_btTampilClick(); });
    connect(cJejakAudit_btCetak, &QPushButton::clicked, this, [this] { cJejakAudit_btCetakClick(); });
    // Unchecking only disables the date edits. The dates are kept, but an unchecked period sends
    // empty strings in their place.
    connect(cJejakAudit_cbPeriode, &QCheckBox::toggled, this, [this](bool on) {
        cJejakAudit_dtAwal->setEnabled(on);
        cJejakAudit_dtAkhir->setEnabled(on);
    });
}

void JejakAuditCard::enter(const MenuEntry& entry)
{
    ctx.nav->setHeader(entry.title);
    // The card is shown before the dates are set and the first load runs.
    ctx.nav->showCard(this);
    const QDate today = QDate::currentDate();
    // The range covers today and the seven days before it.
    cJejakAudit_dtAwal->setDate(today.addDays(-7));
    cJejakAudit_dtAkhir->setDate(today);
    cJejakAudit_btTampilClick();
}

void JejakAuditCard::cJejakAudit_btTampilClick()
{
    const bool periode = cJejakAudit_cbPeriode->isChecked();
    // Dates go to the call as yyyy-MM-dd, and an empty user text is passed as it is.
    view->load(calls::audit_tampildata(cJejakAudit_cbTabel->currentData().toString(),
                                       cJejakAudit_edUser->text().trimmed(),
                                       periode ? cJejakAudit_dtAwal->date().toString(u"yyyy-MM-dd"_s) : QString(),
                                       periode ? cJejakAudit_dtAkhir->date().toString(u"yyyy-MM-dd"_s) : QString()));
}

void JejakAuditCard::cJejakAudit_btCetakClick()
{
    // The check covers both a view with no result yet and an empty result, and either way nothing
    // goes to the report.
    if (!view->result() || view->result()->rowCount() == 0) {
        ctx.messages->warning(u"Tidak ada data jejak audit untuk dicetak!"_s);
        return;
    }
    // The summary row uses dd-MM-yyyy dates. It replaces an empty user filter with "Semua
    // pengguna" and an unchecked period with "Semua waktu".
    ResultSet info;
    info.setColumns({u"tabel"_s, u"pengguna"_s, u"periode"_s});
    info.appendRow(
        {cJejakAudit_cbTabel->currentText(),
         cJejakAudit_edUser->text().trimmed().isEmpty() ? u"Semua pengguna"_s : cJejakAudit_edUser->text().trimmed(),
         cJejakAudit_cbPeriode->isChecked() ? cJejakAudit_dtAwal->date().toString(u"dd-MM-yyyy"_s) + u" s/d "_s
                                                  + cJejakAudit_dtAkhir->date().toString(u"dd-MM-yyyy"_s)
                                            : u"Semua waktu"_s});
    // Both datasets are set before the report opens, since the report reads them by these names.
    ctx.reports->datasets.set(u"frJejak"_s, view->result());
    ctx.reports->datasets.set(u"frJejakInfo"_s, std::move(info));
    ctx.reports->TampilkanLaporan(u"Report/jejak_audit.fr3"_s, u"Jejak Audit.pdf"_s);
}
