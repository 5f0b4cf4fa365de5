#pragma once

#include "shell/Card.h"
#include "data/ResultSet.h"

#include <QString>
#include <memory>

namespace gs1 {
struct Scan;
}

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class StringGrid;

// The counted stock take of the user's unit: start a count, count the
// sheet (by typed or scanned batch code, optionally blind), watch the
// progress, finish with the differences booked, and print the minutes.
class HitungStokCard : public Card {
    Q_OBJECT
public:
    static constexpr auto Name = u"cHitungStok";

    explicit HitungStokCard(AppContext& ctx, QWidget* parent = nullptr);
    void enter(const MenuEntry& entry) override;
    bool functionKey(int key) override;

    // Differences of the counted lines of a count sheet.
    struct Ringkasan {
        int terhitung = 0, belum = 0, selisihBaris = 0;
        qint64 kurangQty = 0, lebihQty = 0, kurangNilai = 0, lebihNilai = 0;
    };
    static Ringkasan ringkas(const ResultSet& lines);

    void cHitungStok_btMulaiClick();
    void cHitungStok_btMuatClick();
    // Loads the count chosen in the list (the open one when the screen opens).
    void loadHitung();
    void cHitungStok_edKodeReturn();
    void cHitungStok_btSimpanClick();
    void cHitungStok_btTemuanClick();
    void cHitungStok_btSelesaiClick();
    void cHitungStok_btBatalClick();
    void cHitungStok_btPilihSpecimen1Click();
    void cHitungStok_btPilihSpecimen2Click();
    bool cHitungStok_btCetakClick();
    void applyScan(const gs1::Scan& scan);

    QComboBox* cHitungStok_cbHitung;
    QLabel* cHitungStok_lbInfo;
    QPushButton* cHitungStok_btMulai;
    QPushButton* cHitungStok_btMuat;
    QPushButton* cHitungStok_btSelesai;
    QPushButton* cHitungStok_btBatal;
    QComboBox* cHitungStok_cbUrut;
    QCheckBox* cHitungStok_cbButa;
    QLabel* cHitungStok_lbProgres;
    QLineEdit* cHitungStok_edKode;
    QLineEdit* cHitungStok_edJumlah;
    QPushButton* cHitungStok_btSimpan;
    QPushButton* cHitungStok_btTemuan;
    StringGrid* sgHitungStok;
    QLabel* cHitungStok_lbSelisih;
    QPushButton* cHitungStok_btPilihSpecimen1;
    QPlainTextEdit* cHitungStok_mSpecimen1;
    QPushButton* cHitungStok_btPilihSpecimen2;
    QPlainTextEdit* cHitungStok_mSpecimen2;
    QPushButton* cHitungStok_btCetak;

    // The count shown and its state.
    QString hitung_uuid, hitung_nomor, hitung_tanggal;
    int hitung_status = -1; // -1 none, 0 open, 1 finished, 2 cancelled

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadList(const QString& keep);
    void showLines();
    void selectLine(const QString& sed, const QString& batch);
    void lineChosen();
    void setButtons();
    std::shared_ptr<const ResultSet> lines_;
    // the line the quantity field belongs to
    QString sed_, batch_;
};
