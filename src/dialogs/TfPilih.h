#pragma once

#include "dialogs/PilihDialog.h"

#include <QSize>

// The reference lists the simple picker offers.
enum class PilihList { SumberDana, Jenis, Satuan, Program, Role, Principal, PBF, Specimen };

// One simple picker: its objectName, default caption, client size, list
// procedure (by keyword) and grid columns. The key column is named
// `key`, the name the caller shows `name`.
struct PilihDef {
    QString objectName; // "TfPilihJenis"
    QString caption;    // "Pilih Jenis"
    QSize size;
    const Proc* proc = nullptr;
    QList<GridColumn> columns;
    QString key;  // "jenis_uuid"
    QString name; // "jenis_nama"
    bool doubleClickPicks = true;
};

const PilihDef& pilihDef(PilihList list);

// A picker of one reference list, driven by its definition.
//
//   if (const auto row = TfPilih::choose(ctx, PilihList::Jenis, this)) {
//       jenis_uuid = row->value(u"jenis_uuid"_s);
//       edJenis->setText(row->value(u"jenis_nama"_s));
//   }
class TfPilih : public PilihDialog {
    Q_OBJECT
public:
    TfPilih(AppContext& ctx, PilihList list, QWidget* parent = nullptr);

    // Opens the list modally with `caption` (empty: the list's own), loaded
    // for the empty keyword; the chosen row, or nothing when closed without one.
    static std::optional<PilihRow> choose(AppContext& ctx, PilihList list, QWidget* parent,
                                          const QString& caption = {});

    const PilihDef& def() const { return def_; }

protected:
    const Proc& proc() const override { return *def_.proc; }
    QList<GridColumn> columns() const override { return def_.columns; }
    bool doubleClickPicks() const override { return def_.doubleClickPicks; }

private:
    const PilihDef& def_;
};

// The four lines a signatory's memo shows ("NIP  : ...", "Nama : ...",
// "Jab  : ...", "Unit : ...") for a row of the signatory list.
QString signatoryLines(const PilihRow& row);
