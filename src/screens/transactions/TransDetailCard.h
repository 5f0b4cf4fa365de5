#pragma once

#include "shell/Card.h"
#include "ui/ToolbarGroup.h"

class QHBoxLayout;
class QLabel;
class QPushButton;
class QSplitter;
class QToolButton;
class StringGrid;

// cTransDetail: one transaction header with its lines (left pane) and, for a
// finished request, the approved quantities (right pane). Lines are added,
// changed and deleted here through the line editors while the header is DRAFT.
class TransDetailCard : public Card {
    Q_OBJECT
public:
    // The list row the screen shows, as it was when "Detail" was pressed.
    struct Header {
        QString trans_uuid;
        QString trans_status;
        QString tanggal, nomor, keterangan, counterpart;
    };

    explicit TransDetailCard(AppContext& ctx, QWidget* parent = nullptr);

    // cTransMaster_btDetailClick after its check: prepares and shows the screen.
    void open(const Header& header);
    // Opens the screen again for the same header (after a line was saved).
    void reopen() { open(header_); }
    const Header& header() const { return header_; }

    void cTransDetail_btReloadClick();
    void cTransDetail_btReloadPersetujuanClick();
    void cTransDetail_btTambahClick();
    void cTransDetail_btUbahClick();
    void cTransDetail_btHapusClick();
    void cTransDetail_btBackClick();
    void LepasTombol_cTransDetail();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QHBoxLayout* buildHeader();
    void buildLinesPane(QSplitter* splitter);
    void buildApprovalsPane(QSplitter* splitter);
    void shareWidth();
    QSplitter* splitter_ = nullptr;
    bool hasLine() const;

    Header header_;
    QLabel* cTransDetail_dtTanggal;
    QLabel* cTransDetail_edNomor;
    QLabel* cTransDetail_edKeterangan;
    QLabel* cTransDetail_lbSumberDana;
    QLabel* cTransDetail_edSumberDana;
    QLabel* cTransDetail_lbNominal;
    QLabel* cTransDetail_edNominal;
    QPushButton* cTransDetail_btBack;
    QWidget* cTransDetail_lyLeft;
    QWidget* cTransDetail_lyRight;
    QLabel* cTransDetail_pDetail;
    QLabel* cTransDetail_pPersetujuan;
    ToolbarGroup toolbar_;
    QToolButton* cTransDetail_btReload;
    QToolButton* cTransDetail_btTambah;
    QToolButton* cTransDetail_btUbah;
    QToolButton* cTransDetail_btHapus;
    QToolButton* cTransDetail_btDetail;
    QToolButton* cTransDetail_btCetak;
    QLabel* cTransDetail_lbJumlah;
    StringGrid* sgTransDetail;
    QPushButton* cTransDetail_btReloadPersetujuan;
    QLabel* cTransPersetujuan_lbJumlah;
    StringGrid* sgTransPersetujuan;
};
