#pragma once

#include <QString>
#include <functional>

// The list row a detail screen shows, as it was when "Detail" was pressed;
// the line editors show it above their fields.
struct TransDetailHeader {
    QString trans_uuid;
    QString trans_status;
    QString tanggal, nomor, keterangan, counterpart;
};

// How a line editor hands control back to the screen that opened it:
// `saved` after a successful save, false after Batal.
using LineEditorDone = std::function<void(bool saved)>;
