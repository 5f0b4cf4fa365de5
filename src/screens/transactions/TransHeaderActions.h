#pragma once

#include <QObject>

struct AppContext;
class TransMasterCard;

// "Tambah", "Ubah" and "Hapus" of the transaction list: open the header
// editor of the kind (the card cmTransMaster or the dialog TfStokAwal_Edit)
// for a new or the selected header, or delete the selected draft header.
class TransHeaderActions : public QObject {
    Q_OBJECT
public:
    TransHeaderActions(AppContext& ctx, TransMasterCard* list);

    void cTransMaster_btTambahClick();
    void cTransMaster_btUbahClick();
    void cTransMaster_btHapusClick();

private:
    AppContext& ctx;
    TransMasterCard* list_;
};
