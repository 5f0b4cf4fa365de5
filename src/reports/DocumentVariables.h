#pragma once

#include <QString>

// The texts that printed documents take as report variables: the two
// signing parties and the document's number, date and amounts (in figures
// and in words). The print operations fill them before showing a document;
// they keep the values of the last operation that set them.
struct DocumentVariables {
    QString nip1, nama1, jabatan1, unit1;
    QString nip2, nama2, jabatan2, unit2;
    QString nomor, tanggal, tanggalterbilang;
    QString nominal, nominalterbilang;
    QString nominal_expired, nominal_expired_terbilang;
};
