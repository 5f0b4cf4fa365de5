#pragma once

#include "data/GridLoader.h"

#include <QDialog>
#include <QString>

struct AppContext;
class QButtonGroup;
class QLineEdit;
class QPushButton;
class StringGrid;

// The preparation and stock picker. Depending on the transaction kind last
// active in the main window (ctx.screen.cTransMaster_jenis) it lists master
// preparations or the stock batches a unit holds now (within one
// preparation the batch that expires first comes first). Creating it loads
// the list for the empty keyword at once. Callers (`pemanggil`):
// "cmTransDetail_edSediaan", "cmTransDetail_BonObat_edSediaan",
// "cmTransDetail_Transfer_edSediaan", "cmPemakaian_edNama",
// "cmPersetujuanScoring_lbNama"; Pilih writes the selected row into their
// fields and controls (dialogs/PilihRouting) and closes.
class TfPilihSediaan : public QDialog {
    Q_OBJECT
public:
    enum class Layout { Empty, Preparation, StockCari, StockBar, UsageBar };

    explicit TfPilihSediaan(AppContext& ctx, QWidget* parent = nullptr);
    ~TfPilihSediaan() override;

    // Opens the dialog as the caller `pemanggil` does (caption "Pilih
    // Sediaan", centred, the caller's own reload: the letter "A" for the two
    // line editors of the catalogue, Cari for the usage editor), modally,
    // and routes the choice; true when a row was picked. The usage editor
    // checks its unit before calling this.
    static bool open(AppContext& ctx, const QString& pemanggil, QWidget* parent = nullptr);

    QString pemanggil;

    QWidget* pBG1 = nullptr;        // holds the alphabet bar (not shown)
    QButtonGroup* BG1 = nullptr;    // items 0 ">>", 1 "A", ..., 26 "Z"
    QLineEdit* edKeyword = nullptr;
    QPushButton* btCari = nullptr;
    StringGrid* sgData = nullptr;
    QPushButton* btPilih = nullptr;

    // The layout of the last successful load.
    Layout layout() const { return layout_; }
    bool picked() const { return picked_; }

    // The item captions of the alphabet bar.
    static QString itemCaption(int index);
    // The grid columns of a layout.
    static QList<GridColumn> layoutColumns(Layout layout);

public slots:
    // Loads by the keyword as typed.
    void btCariClick();
    // Loads by the caption of alphabet-bar item `index`.
    void BG1ButtonClicked(int index);
    // Hands the selected row to the caller and closes.
    void btPilihClick();
    void sgDataDblClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void load(const QString& sql, const Params& params, Layout layout);
    // The unit whose stock is listed.
    QString stockUnit() const;

    AppContext& ctx;
    Layout layout_ = Layout::Empty;
    bool picked_ = false;
};
