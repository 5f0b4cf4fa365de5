#pragma once
// Keys of the demo data (server/seed/) that tests act as or on.

#include <QString>

namespace demo {

// Units.
inline const QString kUnitIF = QStringLiteral("a0000000-0000-4000-8000-000000000001");     // Instalasi Farmasi, "p"
inline const QString kUnitBantar = QStringLiteral("a0000000-0000-4000-8000-000000000002"); // PKM Bantarwangi, "i"
inline const QString kUnitCikar = QStringLiteral("a0000000-0000-4000-8000-000000000003");  // PKM Cikarangsa, "i"

// Users.
inline const QString kAdmFarmasi = QStringLiteral("b0000000-0000-4000-8000-000000000001"); // Instalasi Farmasi
inline const QString kAdmBantar = QStringLiteral("b0000000-0000-4000-8000-000000000002");  // PKM Bantarwangi

// Funding sources.
inline const QString kDanaAPBD = QStringLiteral("c0000000-0000-4000-8000-000000000001"); // "APBD Kota"
inline const QString kDanaDAK = QStringLiteral("c0000000-0000-4000-8000-000000000002");  // "APBN / DAK"

} // namespace demo
