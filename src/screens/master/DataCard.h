#pragma once

#include "shell/Card.h"
#include "screens/master/MasterEditor.h"
#include "ui/GridLoader.h"

#include <QList>

class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;
class StringGrid;

// One master list of the master data screen: what it loads and deletes,
// its grid, the editor that adds and changes its records, and what the
// list's Cetak and status button do.
struct MasterList {
    enum class Print { Nothing, StockDocuments, NotAvailable };

    QString jenis; // cData_jenis: "sediaan", "zat", ...
    QString menu;  // the menu entry that opens it ("MasterSediaan")
    calls::Call (*listCall)(const QString& keyword) = nullptr;
    calls::Call (*deleteCall)(const QString& uuid, const QString& admin) = nullptr;
    QList<GridColumn> columns; // the first is the record's key
    QString editor;            // editor card ("cmSediaan")
    QString addTitle;          // header text of the editor opened by Tambah
    QString changeTitle;       // ... and by Ubah
    QString fixedField;        // a row with "1" in this result column is neither changed nor deleted
    Print print = Print::Nothing;
    bool statusToggle = false; // "Ubah Status Keaktifan"
};

// The nine master lists, in the order of their menu entries.
const QList<MasterList>& masterLists();
const MasterList* findMasterList(const QString& jenis);

// The master data screen: one grid that shows the list named by
// cData_jenis, with search, Tambah, Ubah, Hapus, Cetak and, on the user
// list, the status toggle. F5, F6 and F7 run Tambah, Ubah and Hapus.
class DataCard : public Card {
    Q_OBJECT
public:
    static constexpr auto Name = u"cData";

    DataCard(AppContext& ctx, QWidget* parent = nullptr);

    void enter(const MenuEntry& entry) override;

    // The master list shown ("sediaan", "zat", ...): the mode of the menu
    // entry that opened the card; Cari, the editors and the actions act on it.
    QString cData_jenis;
    bool functionKey(int key) override;

    // Loads the current list with the trimmed keyword; false when the call failed.
    bool TampilData();
    void cData_btCariClick();
    void cData_btTambahClick();
    void cData_btUbahClick();
    void cData_btHapusClick();
    void cData_btCetakClick();
    void cData_btUbahStatusClick();
    void KartuStok1Click();
    void LabelStok1Click();
    void LepasTombol_cData();

    StringGrid* grid() const { return sgData; }
    // The pop-up of Cetak on the preparation list.
    QMenu* printMenu() const { return pmCetak; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The print menu (stock card, stock label, shelf label) and its actions.
    void buildPrintMenu();
    void layOutWidgets();
    // What an editor opened from this list calls back.
    MasterEditor::ListLink editorLink();
    bool isFixed(const MasterList& list, int row) const;
    const MasterList* current() const;

    QLineEdit* cData_sb1;
    QToolButton* PngSpeedButton13;
    QToolButton* cData_btTambah;
    QToolButton* cData_btUbah;
    QToolButton* cData_btHapus;
    QToolButton* cData_btCetak;
    QToolButton* cData_btUbahStatus;
    QLabel* cData_lbJumlah;
    StringGrid* sgData;
    QMenu* pmCetak;
};

// The confirmation before a master record is deleted.
QString deleteConfirmationText();
