#pragma once

#include "screens/transactions/CmTransMasterCard.h"

#include <QObject>

struct AppContext;
class QWidget;

// What the header actions need of the list they act on.
class TransHeaderList {
public:
    // The transaction kind the list shows.
    virtual QString kind() const = 0;
    virtual bool hasDataRow() const = 0;
    virtual QString selectedKey() const = 0;
    virtual QString selectedCell(const QString& field) const = 0;
    // Loads the list again.
    virtual void cTransMaster_btTampildataClick() = 0;
    // Shows the list again under its own title.
    virtual void showAgain() = 0;
    virtual void LepasTombol_cTransMaster() = 0;

protected:
    ~TransHeaderList() = default;
};

// "Tambah", "Ubah" and "Hapus" of the transaction list: open the header
// editor of the kind (the card cmTransMaster or the dialog TfStokAwal_Edit)
// for a new or the selected header, or delete the selected draft header.
class TransHeaderActions : public QObject {
    Q_OBJECT
public:
    // `parent` owns the actions; `list` is the list they act on.
    TransHeaderActions(AppContext& ctx, QWidget* parent, TransHeaderList* list);

    void cTransMaster_btTambahClick();
    void cTransMaster_btUbahClick();
    void cTransMaster_btHapusClick();

private:
    // Where the header editor returns.
    CmTransMasterCard::Done editorDone(const QString& kind);

    AppContext& ctx;
    QWidget* parent_;
    TransHeaderList* list_;
};
