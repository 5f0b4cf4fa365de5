#pragma once

#include "shell/Card.h"

#include <QDate>
#include <QString>
#include <functional>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

// The line editor of a count: a batch found on the shelf that the count
// sheet does not hold, with its preparation, batch code, expiry and the
// quantity counted.
class CmHitungStokCard : public Card {
    Q_OBJECT
public:
    static constexpr auto Name = u"cmHitungStok";

    explicit CmHitungStokCard(AppContext& ctx, QWidget* parent = nullptr);
    // `done(saved)` hands control back to the count. A scanned pack fills
    // what it carries: its preparation, batch code and expiry.
    struct Awal {
        QString sed_uuid, sed_nama, batch;
        QDate ed;
    };
    void prepareAdd(const QString& hitung, const Awal& awal, std::function<void(bool saved)> done);

    void cmHitungStok_btSediaanClick();
    void cmHitungStok_btSimpanClick();
    void cmHitungStok_btBatalClick();

    QLabel* cmHitungStok_lbSediaan;
    QPushButton* cmHitungStok_btSediaan;
    QLineEdit* cmHitungStok_edBatch;
    QDateEdit* cmHitungStok_dtExpired;
    QCheckBox* cmHitungStok_cbTanpaExpired;
    QLineEdit* cmHitungStok_edJumlah;
    QPushButton* cmHitungStok_btSimpan;
    QPushButton* cmHitungStok_btBatal;

private:
    QString hitung_, sed_uuid_;
    std::function<void(bool)> done_;
};
