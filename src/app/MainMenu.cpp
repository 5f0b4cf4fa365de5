#include "app/MainMenu.h"

#include "app/AccessMask.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

MainMenu::MainMenu(QWidget* owner, std::function<void(const QString&)> trigger)
    : trigger_(std::move(trigger)), owner_(owner), mmLogout_(new QMenuBar(owner))
{
    mmLogout_->setObjectName(QStringLiteral("mmLogout"));
    mmLogout_->setNativeMenuBar(false);
    QMenu* application = addMenu(mmLogout_, QStringLiteral("Application1"), QStringLiteral("Application"));
    add(application, QStringLiteral("Application2"), QStringLiteral("Tutup Aplikasi"), {}, {});
}

QMenuBar* MainMenu::mmLogin()
{
    if (!mmLogin_)
        buildLoginMenu();
    return mmLogin_;
}

const QList<MainMenu::Entry>& MainMenu::entries()
{
    mmLogin();
    return entries_;
}

QAction* MainMenu::action(const QString& component)
{
    mmLogin();
    return actions_.value(component);
}

QMenu* MainMenu::menu(const QString& component)
{
    mmLogin();
    return menus_.value(component);
}

void MainMenu::buildLoginMenu()
{
    mmLogin_ = new QMenuBar(owner_);
    mmLogin_->setObjectName(QStringLiteral("mmLogin"));
    mmLogin_->setNativeMenuBar(false);

    const QString cTrans = QStringLiteral("cTransMaster");
    const QString cData = QStringLiteral("cData");
    using G = Guard;

    QMenu* sistem = addMenu(mmLogin_, QStringLiteral("Sistem1"), QStringLiteral("Sistem"));
    add(sistem, QStringLiteral("CekUpdate1"), QStringLiteral("Cek Update"), {}, {});
    add(sistem, QStringLiteral("UbahPassword1"), QStringLiteral("Ubah Password"), QStringLiteral("cUbahPassword"),
        QStringLiteral("UBAH PASSWORD"));
    add(sistem, QStringLiteral("TentangAplikasi1"), QStringLiteral("Tentang Aplikasi"), {}, {});
    sistem->addSeparator();
    add(sistem, QStringLiteral("Login1"), QStringLiteral("Logout"), QStringLiteral("cLogin"), {});
    sistem->addSeparator();
    add(sistem, QStringLiteral("TutupAplikasi1"), QStringLiteral("Tutup Aplikasi"), {}, {});

    QMenu* master = addMenu(mmLogin_, QStringLiteral("Sistem2"), QStringLiteral("Master Data"));
    add(master, QStringLiteral("MasterUnit"), QStringLiteral("Data Unit"), QStringLiteral("cUnit"),
        QStringLiteral("DATA MASTER UNIT"), 1);
    master->addSeparator();
    add(master, QStringLiteral("MasterSediaan"), QStringLiteral("Data Sediaan"), cData,
        QStringLiteral("DATA MASTER SEDIAAN BARANG"), 2);
    add(master, QStringLiteral("MasterBahan"), QStringLiteral("Bahan / Zat"), cData,
        QStringLiteral("DATA BAHAN / ZAT"), 3);
    add(master, QStringLiteral("MasterJenis"), QStringLiteral("Jenis Inventory"), cData,
        QStringLiteral("DATA JENIS SEDIAAN"), 4);
    master->addSeparator();
    add(master, QStringLiteral("MasterSumberDana"), QStringLiteral("Sumber Dana"), cData,
        QStringLiteral("DATA SUMBER DANA"), 5);
    master->addSeparator();
    add(master, QStringLiteral("MasterPBF"), QStringLiteral("PBF / Supplier"), cData,
        QStringLiteral("DATA PBF / SUPPPLYER"), 6);
    add(master, QStringLiteral("MasterPrincipal"), QStringLiteral("Principal / Produsen Obat"), cData,
        QStringLiteral("DATA PRINCIPAL / PRODUSEN"), 7);

    QMenu* transaksi = addMenu(mmLogin_, QStringLiteral("Transaksi1"), QStringLiteral("Transaksi"));
    add(transaksi, QStringLiteral("Dashboard1"), QStringLiteral("Dashboard"), QStringLiteral("cDashboard"),
        QStringLiteral("DASHBOARD"));

    QMenu* masuk = addSubmenu(transaksi, QStringLiteral("TransaksiMasuk1"), QStringLiteral("Sediaan Masuk"));
    add(masuk, QStringLiteral("Pengadaan1"), QStringLiteral("Pengadaan"), cTrans, QStringLiteral("DATA PENGADAAN"), 26);
    add(masuk, QStringLiteral("Alokasi1"), QStringLiteral("Alokasi"), cTrans, QStringLiteral("DATA ALOKASI MASUK"), 27);
    masuk->addSeparator();
    add(masuk, QStringLiteral("ransfer1"), QStringLiteral("Transfer"), cTrans, QStringLiteral("DATA TRANSFER MASUK"), 28);
    masuk->addSeparator();
    add(masuk, QStringLiteral("StokAwal1"), QStringLiteral("Stok Awal"), cTrans, QStringLiteral("DATA STOK AWAL"), 29);

    QMenu* keluar = addSubmenu(transaksi, QStringLiteral("TransaksiKeluar1"), QStringLiteral("Sediaan Keluar"));
    add(keluar, QStringLiteral("Pemakaian1"), QStringLiteral("Pemakaian"), QStringLiteral("cPemakaian"),
        QStringLiteral("DATA PEMAKAIAN SEDIAAN / DISTRIBUSI KE SUB UNIT"), 31);
    add(keluar, QStringLiteral("Alokasi3"), QStringLiteral("Alokasi"), cTrans, QStringLiteral("DATA ALOKASI KELUAR"), 32);
    keluar->addSeparator();
    add(keluar, QStringLiteral("Transfer1"), QStringLiteral("Transfer"), cTrans,
        QStringLiteral("DATA USULAN TRANSFER KELUAR"), 33);
    add(keluar, QStringLiteral("Penghapusan1"), QStringLiteral("Penghapusan"), cTrans,
        QStringLiteral("DATA USUL PENGHAPUSAN"), 34);
    add(keluar, QStringLiteral("Retur1"), QStringLiteral("Retur"), cTrans, QStringLiteral("DATA USULAN RETUR"), 35);

    QMenu* permintaan = addSubmenu(transaksi, QStringLiteral("PermintaanInventory1"),
                                   QStringLiteral("Permintaan Sediaan"));
    add(permintaan, QStringLiteral("LPLPO1"), QStringLiteral("LPLPO"), QStringLiteral("cLPLPO"),
        QStringLiteral("LAPORAN PENGGUNAAN DAN LAPORAN PERMINTAAN OBAT (LPLPO)"), 36, G::HealthCentreOnly);
    add(permintaan, QStringLiteral("BO1"), QStringLiteral("Bon Obat"), cTrans,
        QStringLiteral("DATA PERMINTAAN BON OBAT"), 37, G::HealthCentreOnly);
    add(permintaan, QStringLiteral("Vaksin1"), QStringLiteral("Vaksin"), cTrans, QStringLiteral("PERMINTAAN VAKSIN"),
        0, G::HealthCentreOnly);

    add(transaksi, QStringLiteral("StokOpname1"), QStringLiteral("Stok Opname"), QStringLiteral("cStokOpname"),
        QStringLiteral("STOK OPNAME - "), 38);
    transaksi->addSeparator();

    QMenu* verifikasi = addSubmenu(transaksi, QStringLiteral("Varifikasi1"), QStringLiteral("Verifikasi"));
    add(verifikasi, QStringLiteral("Scoring1"), QStringLiteral("Scoring LPLPO"), QStringLiteral("cScoringLPLPO"),
        QStringLiteral("DATA SCORING LAPORAN PENGGUNAAN DAN LAPORAN PERMINTAAN OBAT (LPLPO)"), 41,
        G::CentralPharmacyOnly);
    add(verifikasi, QStringLiteral("ScoringRetur1"), QStringLiteral("Scoring Retur"), cTrans,
        QStringLiteral("DATA SCORING RETUR SEDIAAN FARMASI"), 0, G::CentralPharmacyOnly);
    add(verifikasi, QStringLiteral("ScoringPenghapusan1"), QStringLiteral("Scoring Penghapusan"), cTrans,
        QStringLiteral("DATA SCORING PENGHAPUSAN SEDIAAN FARMASI"), 44, G::CentralPharmacyOnly);
    add(verifikasi, QStringLiteral("ScoringTransfer1"), QStringLiteral("Scoring Transfer"), cTrans,
        QStringLiteral("DATA SCORING TRANSFER ANTAR PUSKESMAS / KPM"), 43, G::CentralPharmacyOnly);
    add(verifikasi, QStringLiteral("ScoringBO1"), QStringLiteral("Scoring Bon Obat"),
        QStringLiteral("cScoringPermintaan"), QStringLiteral("DATA SCORING PERMINTAAN BON OBAT"), 42,
        G::CentralPharmacyOnly);
    add(verifikasi, QStringLiteral("ScoringVaksin1"), QStringLiteral("Scoring Vaksin"),
        QStringLiteral("cScoringPermintaan"), QStringLiteral("SCORING PERMINTAAN VAKSIN"));

    add(transaksi, QStringLiteral("Laporan3"), QStringLiteral("Perencanaan / RKO"), QStringLiteral("cRKO"),
        QStringLiteral("DATA RENCANA KEBUTUHAN OBAT"), 46);

    QMenu* pengaturan = addMenu(mmLogin_, QStringLiteral("Pengaturan1"), QStringLiteral("Pengaturan"));
    add(pengaturan, QStringLiteral("SettingAplikasi1"), QStringLiteral("Setting Aplikasi (client)"),
        QStringLiteral("cSettingApp"), QStringLiteral("PENGATURAN APLIKASI"));
    add(pengaturan, QStringLiteral("SettingSistem1"), QStringLiteral("Setting Sistem"), {}, {});
    pengaturan->addSeparator();
    add(pengaturan, QStringLiteral("Specimen1"), QStringLiteral("Specimen"), cData,
        QStringLiteral("PENGATURAN SPECIMEN / PEJABAT PENANDATANGAN DOKUMEN"), 13);
    pengaturan->addSeparator();
    add(pengaturan, QStringLiteral("User1"), QStringLiteral("User"), cData,
        QStringLiteral("MANAJEMEN DATA PENGGUNA APLIKASI"), 14);
    add(pengaturan, QStringLiteral("RoleHakAkses1"), QStringLiteral("Role / Hak Akses"), cData,
        QStringLiteral("MANAJEMEN DATA ROLE / HAK AKSES PENGGUNA APLIKASI"), 15);

    QMenu* monitoring = addMenu(mmLogin_, QStringLiteral("Monitoring1"), QStringLiteral("Monitoring"));
    add(monitoring, QStringLiteral("Stok1"), QStringLiteral("Stok Gudang"), QStringLiteral("cMonitoring_Stok"),
        QStringLiteral("MONITORING STOK GUDANG FARMASI SEMUA UNIT"));
    add(monitoring, QStringLiteral("StokPersediaan1"), QStringLiteral("Stok Persediaan"),
        QStringLiteral("cMonitoring_Stok"), QStringLiteral("MONITORING PERSEDIAAN FARMASI SEMUA UNIT"));
    monitoring->addSeparator();
    add(monitoring, QStringLiteral("SediaanKadaluarsa1"), QStringLiteral("Monitoring Stok Kadaluarsa - Gudang"),
        QStringLiteral("cMonitoring_Expired"),
        QStringLiteral("MONITORING STOK KADALUARSA - STOK GUDANG FARMASI SEMUA UNIT"));
    add(monitoring, QStringLiteral("StokPersediaanMonitoringStokKadaluarsa1"),
        QStringLiteral("Monitoring Stok Kadaluarsa - Persediaan"), QStringLiteral("cMonitoring_Expired"),
        QStringLiteral("MONITORING STOK KADALUARSA - STOK PERSEDIAAN FARMASI SEMUA UNIT"));
    monitoring->addSeparator();
    add(monitoring, QStringLiteral("Laporan4"), QStringLiteral("Laporan"), QStringLiteral("cLaporan"),
        QStringLiteral("LAPORAN"));
    monitoring->addSeparator();
    add(monitoring, QStringLiteral("SediaanMasuk1"), QStringLiteral("Sediaan Masuk"),
        QStringLiteral("cMonitoring_SediaanMasuk"), QStringLiteral("MONITORING SEDIAAN MASUK"));
}

QMenu* MainMenu::addMenu(QMenuBar* bar, const QString& component, const QString& caption)
{
    QMenu* m = bar->addMenu(caption);
    m->setObjectName(component);
    m->menuAction()->setObjectName(component);
    m->setSeparatorsCollapsible(true);
    menus_.insert(component, m);
    return m;
}

QMenu* MainMenu::addSubmenu(QMenu* parent, const QString& component, const QString& caption)
{
    QMenu* m = parent->addMenu(caption);
    m->setObjectName(component);
    m->menuAction()->setObjectName(component);
    m->setSeparatorsCollapsible(true);
    menus_.insert(component, m);
    return m;
}

QAction* MainMenu::add(QMenu* menu, const QString& component, const QString& caption, const QString& card,
                       const QString& title, int maskPosition, Guard guard)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(component);
    entries_.append({component, component + QStringLiteral("Click"), card, title, maskPosition, guard});
    actions_.insert(component, a);
    QObject::connect(a, &QAction::triggered, a, [this, component] { trigger_(component); });
    return a;
}

const MainMenu::Entry* MainMenu::entry(const QString& component)
{
    for (const Entry& e : entries())
        if (e.component == component)
            return &e;
    return nullptr;
}

void MainMenu::applyMask(const QString& mask)
{
    for (const Entry& e : entries())
        if (e.maskPosition > 0)
            actions_.value(e.component)->setVisible(maskAllows(mask, e.maskPosition));

    // Master Data follows position 1 alone.
    menus_.value(QStringLiteral("Sistem2"))->menuAction()->setVisible(maskAllows(mask, 1));
    actions_.value(QStringLiteral("SettingSistem1"))->setVisible(false);

    // Permintaan Sediaan and Verifikasi are hidden, then shown by 36/37 and 41/42.
    menus_.value(QStringLiteral("PermintaanInventory1"))->menuAction()->setVisible(
        maskAllows(mask, 36) || maskAllows(mask, 37));
    menus_.value(QStringLiteral("Varifikasi1"))->menuAction()->setVisible(
        maskAllows(mask, 41) || maskAllows(mask, 42));
}
