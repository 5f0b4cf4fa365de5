#pragma once

#include "shell/Card.h"
#include "screens/transactions/TransHeaderActions.h"
#include "ui/ListKit.h"
#include "ui/ToolbarGroup.h"

class QCheckBox;
class DateEdit;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;
class StringGrid;
class TransPrintPanel;
class TransStatusMenu;

// cTransMaster: the list of transaction headers of one kind in a date range,
// with the toolbar from which headers are added, changed, deleted, opened in
// detail and moved between statuses, and the print panel of a finished one.
class TransMasterCard : public Card, public TransHeaderList {
    Q_OBJECT
public:
    static constexpr auto Name = u"cTransMaster";

    explicit TransMasterCard(AppContext& ctx, QWidget* parent = nullptr);

    void enter(const MenuEntry& entry) override;

    // The transaction kind ("pengadaan", "usul_transfer", ...): the mode of
    // the menu entry that opened the list. The detail screen and the editors
    // opened from here receive it.
    QString cTransMaster_jenis;

    QString kind() const override;
    void cTransMaster_btTampildataClick() override;
    void sgTransMasterClick();
    void cTransMaster_btDetailClick();
    void KosongkanGrid_sgTransMaster();
    void LepasTombol_cTransMaster() override;
    // Shows the list again under its own title (after an editor was left).
    void showAgain() override;

    // What the header actions, the status menu and the detail screen read.
    StringGrid* grid() const { return sgTransMaster; }
    bool hasDataRow() const override;
    QString selectedKey() const override;
    QString selectedCell(const QString& field) const override;
    QString selectedStatus() const;
    QString selectedCounterpart() const;
    DateEdit* dtAwal() const { return dates_.from; }
    DateEdit* dtAkhir() const { return dates_.to; }
    TransPrintPanel* printPanel() const { return cTransMaster_pSpecimen; }
    TransStatusMenu* statusMenu() const { return statusMenu_; }

private:
    QHBoxLayout* buildFilter();
    QHBoxLayout* buildToolbar();
    // The toolbar after a load, from the status of the selected row.
    void toolbarAfterLoad();

    QString title_;
    // cTransMaster_dtAwal, cTransMaster_dtAkhir and cTransMaster_btTampildata
    ListKit::DateBar dates_;
    QCheckBox* cTransMaster_cbUnit;
    ToolbarGroup toolbar_;
    QToolButton* cTransMaster_btTambah;
    QToolButton* cTransMaster_btUbah;
    QToolButton* cTransMaster_btHapus;
    QToolButton* cTransMaster_btDetail;
    QToolButton* cTransMaster_btStatus;
    QLabel* cTransMaster_lbJumlah;
    StringGrid* sgTransMaster;
    TransPrintPanel* cTransMaster_pSpecimen;
    TransStatusMenu* statusMenu_;
    TransHeaderActions* headerActions_;
    // What the list's kind allows at all; a row's status narrows it.
    bool ubahAllowed_ = true;
    bool hapusAllowed_ = true;
};
