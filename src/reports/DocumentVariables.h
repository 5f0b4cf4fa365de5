#pragma once

#include <QString>

// The texts the minutes take: the two signing parties, chosen with the
// signatory picker, and the number, date and amounts that the print
// operations fill. Kept between prints; each operation overwrites only what
// it sets.
struct DocumentVariables {
    QString nip1, nama1, jabatan1, unit1, nip2, nama2, jabatan2, unit2, nomor, tanggal, tanggalterbilang, nominal,
        nominalterbilang, nominal_expired, nominal_expired_terbilang;
};
