#pragma once

#include "ui/GridLoader.h"
#include "dialogs/PilihDialog.h"

#include <QDialog>
#include <QString>
#include <optional>

struct AppContext;
namespace gs1 {
struct Scan;
}
struct Proc;
class QButtonGroup;
class QLineEdit;
class QPushButton;
class StringGrid;

// What the preparation picker lists, as its opener says: by keyword
// ("Cari Data") the catalogue or the stock of `unit`; by the letter bar the
// catalogue, the stock of `unit`, or the usage layout of that stock. The
// transaction screens derive it from their kind (TransKinds::sediaanList).
struct SediaanList {
    enum class Bar { Catalogue, Stock, Usage };
    enum class Load {
        Creation, // the list loaded when the dialog was created only
        Letter,   // then the letter "A" of the alphabet bar
        Keyword,  // then Cari with the emptied keyword
    };
    bool cariStock = false; // Cari lists the stock of `unit` (else the catalogue)
    Bar bar = Bar::Catalogue;
    QString unit;              // the unit whose stock is listed
    bool withRecalled = false; // recalled batches too (a return or write-off)
    Load load = Load::Creation;
    // Stock lists: only the batches of this preparation while the keyword is
    // empty (a keyword searches the whole stock).
    QString onlySediaan;
    // Stock lists: only preparations of this group of kinds ("vaksin", ...).
    QString onlyKelompok;
};

// The preparation and stock picker: master preparations, or the stock
// batches a unit holds now (within one preparation the batch that expires
// first comes first). Creating it loads the list for the empty keyword at
// once. Pilih keeps the selected row and closes; the row's columns are the
// result columns of the list shown ("sed_uuid", "sed_nama", "sed_batch",
// "ed_formatted", "nilai_perolehan[_formatted]", "jumlah_stok[_formatted]",
// "dana_nama", "sed_sumberdana"; in the catalogue "jenis_nama", "satuan_nama").
class TfPilihSediaan : public QDialog {
    Q_OBJECT
public:
    enum class Layout { Empty, Preparation, StockCari, StockBar, UsageBar };

    TfPilihSediaan(AppContext& ctx, const SediaanList& list, QWidget* parent = nullptr);
    ~TfPilihSediaan() override;

    // Opens the picker modally (caption "Pilih Sediaan", centred, then the
    // opener's load), and returns the chosen row, or nothing when closed
    // without one. The usage editor checks its unit before calling this.
    // With `scan`, the scanned pack is looked for at once (applyScan): a
    // single matching row is chosen without the dialog being shown.
    static std::optional<PilihRow> choose(AppContext& ctx, const SediaanList& list, QWidget* parent,
                                          const gs1::Scan* scan = nullptr);

    QWidget* pBG1 = nullptr;     // holds the alphabet bar (not shown)
    QButtonGroup* BG1 = nullptr; // items 0 ">>", 1 "A", ..., 26 "Z"
    QLineEdit* edKeyword = nullptr;
    QPushButton* btCari = nullptr;
    StringGrid* sgData = nullptr;
    QPushButton* btPilih = nullptr;

    // The layout of the last successful load.
    Layout layout() const { return layout_; }
    const std::optional<PilihRow>& chosen() const { return chosen_; }
    bool picked() const { return chosen_.has_value(); }

    // The item captions of the alphabet bar.
    static QString itemCaption(int index);
    // The grid columns of a layout.
    static QList<GridColumn> layoutColumns(Layout layout);

public slots:
    // Loads by the keyword as typed.
    void btCariClick();
    // Loads by the caption of alphabet-bar item `index`.
    void BG1ButtonClicked(int index);
    // Keeps the selected row and closes.
    void btPilihClick();
    void sgDataDblClick();
    // A scanned pack: its preparation (by code) listed, and the row of its
    // batch (in a stock list) selected; when it is the only such row, it is
    // chosen. False when nothing matches (said to the user).
    bool applyScan(const gs1::Scan& scan);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const Proc& stockProc() const;
    void load(const Proc& proc, const Params& params, Layout layout);

    AppContext& ctx;
    SediaanList list_;
    Layout layout_ = Layout::Empty;
    std::optional<PilihRow> chosen_;
};
