#pragma once

#include "shell/Card.h"
#include "screens/transactions/TransDetailHeader.h"
#include "ui/ToolbarGroup.h"

#include <functional>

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
    static constexpr auto Name = u"cTransDetail";

    using Header = TransDetailHeader;

    explicit TransDetailCard(AppContext& ctx, QWidget* parent = nullptr);

    // cTransMaster_btDetailClick after its check: prepares and shows the
    // screen for a header of `kind`; `back` is what its back button does.
    void open(const QString& kind, const Header& header, std::function<void()> back);
    // Opens the screen again for the same header (after a line was saved).
    void reopen() { open(kind_, header_, back_); }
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
    // Lines may be added (or the selected one changed or deleted: `needsLine`)
    // while the header is DRAFT, asked of the server now; otherwise says
    // why not with `verb` ("ditambah", "diubah", "dihapus").
    bool mayEditLines(const QString& verb, bool needsLine);

    // Where the line editors return: reopened after a save, shown after Batal.
    LineEditorDone lineEditorDone(bool reopenAfterSave);

    QString kind_;
    Header header_;
    std::function<void()> back_;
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
