#pragma once

#include <QDate>
#include <QString>

// One transaction header as trans_master_ambildata gives it to an editor.
struct HeaderRecord {
    QString trans_uuid;
    QDate trans_date;
    QString trans_no;
    QString trans_keterangan;
    QString xlabel;           // name of the counterpart
    QString trans_sumberdana; // key of the counterpart
    QString unit_nama;        // opening stock: the unit it is for
};
