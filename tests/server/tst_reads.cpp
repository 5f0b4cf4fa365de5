// Reads follow the role and unit the way writes do: a health centre reads
// its own unit and its sub-units, the central pharmacy and the
// monitoring-only role (wherever it sits) the whole office, the user list
// only a role holding the users menu. Each reader connects with its own
// account through the client's data layer and calls the catalogued
// procedure; a refused read answers with the reason and no rows, a list
// over the office keeps to the reader's scope.

#include "data/Tdm.h"
#include "data/calls/Proc.h"
#include "ScriptedMessages.h"
#include "ServerCalls.h"
#include "TestServer.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {

TestServer& srv()
{
    return TestServer::instance();
}

const QString kOther = u"Anda tidak berhak melihat data unit lain!"_s;
const QString kUsers = u"Anda tidak berhak melihat daftar pengguna!"_s;
const QString kBantarwangi = u"a0000000-0000-4000-8000-000000000002"_s;

struct Reader {
    QString nip;
    QString pass;
    QString uuid;
};

// The readers: a health centre (PKM Bantarwangi), the central pharmacy's
// administrator, the monitoring role at the central pharmacy and the same
// role at a health centre (a fixture user).
const QMap<QString, Reader>& readers()
{
    static const QMap<QString, Reader> r = {
        {u"pkm"_s, {u"198502022010012002"_s, u"Puskesmas#2024"_s, u"b0000000-0000-4000-8000-000000000002"_s}},
        {u"farmasi"_s, {u"198001012006041001"_s, u"Farmasi#2024"_s, u"b0000000-0000-4000-8000-000000000001"_s}},
        {u"pimpinan"_s, {u"197505052000031005"_s, u"Pimpinan#2024"_s, u"b0000000-0000-4000-8000-000000000005"_s}},
        {u"pimpinan_pkm"_s, {u"199501012020011099"_s, u"Pimpinan#2024"_s, u"b0000000-0000-4000-8000-0000000000f1"_s}},
    };
    return r;
}

const Proc* procNamed(const QString& name)
{
    for (const Proc* p : calls::all())
        if (p->name() == name)
            return p;
    return nullptr;
}

} // namespace

class TestReads : public QObject {
    Q_OBJECT

    ScriptedMessages msg;
    // Placeholders of the table ("{name}") and their values in this database.
    QMap<QString, QString> keys;
    QStringList pkmScope; // the names of PKM Bantarwangi and its sub-units

    QString expand(QString text) const
    {
        for (auto it = keys.cbegin(); it != keys.cend(); ++it)
            text.replace(u'{' + it.key() + u'}', it.value());
        return text;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(srv().reload());
        // the monitoring role at a health centre
        QVERIFY(srv().sql(
            u"INSERT INTO master_user (user_uuid, user_unit, user_nip, user_nama, user_role_uuid, user_status,"
            " user_pass_salt, user_pass_hash, user_pass_updated_at)"
            " SELECT '%1', 'a0000000-0000-4000-8000-000000000003', '%2', 'Pengamat Cikarangsa', 'pimpinan', 1,"
            " s, hash_sandi('%3', s), NOW() FROM (SELECT buat_salt() AS s) x;"
            " CALL akun_selaras('%1', '%3');"_s.arg(readers()[u"pimpinan_pkm"_s].uuid, readers()[u"pimpinan_pkm"_s].nip,
                                                    readers()[u"pimpinan_pkm"_s].pass)));
        const auto one = [](const QString& where) {
            return support::q(u"SELECT m.trans_uuid FROM transaksi_master m WHERE "_s + where
                              + u" ORDER BY m.trans_date DESC LIMIT 1"_s);
        };
        const QString bw = u"'"_s + kBantarwangi + u"'"_s;
        const QString central = u"'a0000000-0000-4000-8000-000000000001'"_s;
        keys[u"bw"_s] = kBantarwangi;
        keys[u"bwSub"_s] = support::q(u"SELECT unit_uuid FROM master_unit WHERE unit_induk = %1 LIMIT 1"_s.arg(bw));
        keys[u"if"_s] = support::q(u"SELECT unit_uuid FROM master_unit WHERE unit_jenis = 'p'"_s);
        keys[u"ck"_s] = u"a0000000-0000-4000-8000-000000000003"_s;
        keys[u"ckSub"_s] =
            support::q(u"SELECT unit_uuid FROM master_unit WHERE unit_induk = '%1' LIMIT 1"_s.arg(keys[u"ck"_s]));
        // documents: a transfer of the centre's own, an allocation sent to it
        // by the central pharmacy, a procurement of the central pharmacy, a
        // vaccine request of another centre
        keys[u"tOwn"_s] =
            one(u"m.trans_unit = %1 AND m.trans_jenis = 'usul_transfer' AND m.trans_status = 2"_s.arg(bw));
        keys[u"tTo"_s] =
            one(u"m.trans_unit = %1 AND m.trans_unit_tujuan = %2 AND m.trans_status = 2"_s.arg(central, bw));
        keys[u"tIf"_s] = one(u"m.trans_unit = %1 AND m.trans_jenis = 'pengadaan'"_s.arg(central));
        keys[u"tCk"_s] = one(u"m.trans_unit = '%1' AND m.trans_jenis = 'usul_vaksin'"_s.arg(keys[u"ck"_s]));
        keys[u"lineOwn"_s] = support::q(
            u"SELECT transd_uuid FROM transaksi_detail WHERE trans_uuid = '%1' LIMIT 1"_s.arg(keys[u"tOwn"_s]));
        keys[u"lineIf"_s] = support::q(
            u"SELECT transd_uuid FROM transaksi_detail WHERE trans_uuid = '%1' LIMIT 1"_s.arg(keys[u"tIf"_s]));
        keys[u"periode"_s] =
            support::q(u"SELECT lplpo_periode FROM lplpo_master GROUP BY 1 ORDER BY COUNT(*) DESC LIMIT 1"_s);
        keys[u"lOwn"_s] = support::q(
            u"SELECT lplpo_uuid FROM lplpo_master WHERE lplpo_unit = %1 ORDER BY lplpo_periode DESC LIMIT 1"_s.arg(bw));
        keys[u"lCk"_s] =
            support::q(u"SELECT lplpo_uuid FROM lplpo_master WHERE lplpo_unit = '%1' LIMIT 1"_s.arg(keys[u"ck"_s]));
        keys[u"sed"_s] =
            support::q(u"SELECT sed_uuid FROM stok_saldo WHERE stok_unit = %1 AND stok_qty > 0 LIMIT 1"_s.arg(bw));
        // a lifted recall of a batch the centre holds (lifted: the other reads see the batch as before)
        QVERIFY(
            srv().sql(u"INSERT INTO batch_recall (recall_uuid, sed_uuid, sed_batch, recall_alasan, recall_dicabut_at)"
                      " SELECT 'recall-baca', sed_uuid, sed_batch, 'Uji baca', NOW() FROM stok_saldo"
                      " WHERE stok_unit = %1 AND stok_qty > 0 LIMIT 1;"_s.arg(bw)));
        keys[u"recall"_s] = u"recall-baca"_s;
        keys[u"from"_s] = QDate::currentDate().addYears(-2).toString(Qt::ISODate);
        keys[u"to"_s] = QDate::currentDate().toString(Qt::ISODate);
        keys[u"year"_s] = QString::number(QDate::currentDate().year());
        keys[u"month"_s] = QDate::currentDate().toString(u"yyyyMM"_s);
        for (const QString& k : keys.keys())
            QVERIFY2(!keys[k].isEmpty(), qPrintable(k));
        for (const Reader& r : readers())
            keys[u"self:"_s + r.nip] = r.uuid;
        pkmScope = support::q(u"SELECT GROUP_CONCAT(unit_nama SEPARATOR '|') FROM master_unit"
                              " WHERE unit_uuid = %1 OR unit_induk = %1"_s.arg(bw))
                       .split(u'|');
    }

    void init() { msg.clear(); }

    // Each row: the reader, the procedure and its arguments in order, and
    // what the reader gets:
    //   "rows"     at least one row;
    //   "ok"       an answer (perhaps empty);
    //   "refused"  the reason in `check` and no rows;
    //   "scope"    only rows of the reader's scope: the column in `check`
    //              names the unit; or, for a grid with a column per unit
    //              (check starting with "0:"), the other units' columns stay 0;
    //   "office"   rows of a unit outside PKM Bantarwangi's scope are seen.
    void reads_data()
    {
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QString>("proc");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("expect");
        QTest::addColumn<QString>("check");

        const QStringList office = {u"farmasi"_s, u"pimpinan"_s, u"pimpinan_pkm"_s};
        const auto row = [](const QString& reader, const QString& proc, const QStringList& args, const QString& expect,
                            const QString& check = QString()) {
            QTest::addRow("%s: %s(%s) %s", qPrintable(reader), qPrintable(proc), qPrintable(args.join(u',')),
                          qPrintable(expect))
                << reader << proc << args << expect << check;
        };

        // Reads of one unit named by the caller: the centre reads its own
        // unit and sub-unit, not the central pharmacy or another centre's
        // sub-unit; the office readers read any unit.
        const QList<QPair<QString, QStringList>> byUnit = {
            {u"transaksi_master_tampildata"_s,
             {u"usul_transfer"_s, u"{u}"_s, u"{from} 00:00:01"_s, u"{to} 23:59:59"_s}},
            {u"transaksi_master_tampildata_transfermasuk"_s,
             {u"alokasi_keluar"_s, u"{u}"_s, u"2"_s, u"{from} 00:00:01"_s, u"{to} 23:59:59"_s}},
            {u"pemakaian_tampildata"_s, {u"{u}"_s, u"{to}"_s}},
            {u"pemakaian_monitoring"_s, {u"{u}"_s, u"{from} 00:00:01"_s, u"{to} 23:59:59"_s}},
            {u"lplpo_master_tampildata"_s, {u"{u}"_s, u"{year}"_s}},
            {u"lplpo_master_cek"_s, {u"{u}"_s, u"{periode}"_s}},
            {u"stok_opname_tampildata"_s, {u"{month}"_s, u"{u}"_s}},
            {u"dashboard_ringkasan"_s, {u"{u}"_s}},
            {u"pilihSediaan_unit_Now"_s, {u"{u}"_s, QString()}},
            {u"kartustok_cetak"_s, {u"{sed}"_s, u"{u}"_s, u"{self}"_s}},
            {u"labelrak_cetak"_s, {u"{sed}"_s, u"{u}"_s, u"{self}"_s}},
            {u"laporan_periodik_transaksi"_s, {u"{u}"_s, u"{from}"_s, u"{to}"_s}},
            {u"subunit_tampildata"_s, {u"{u}"_s}},
        };
        for (const auto& [proc, args] : byUnit) {
            const auto with = [&](const QString& unit) {
                QStringList a = args;
                a.replaceInStrings(u"{u}"_s, u'{' + unit + u'}');
                return a;
            };
            row(u"pkm"_s, proc, with(u"bw"_s), u"ok"_s);
            row(u"pkm"_s, proc, with(u"bwSub"_s), u"ok"_s);
            row(u"pkm"_s, proc, with(u"if"_s), u"refused"_s, kOther);
            row(u"pkm"_s, proc, with(u"ckSub"_s), u"refused"_s, kOther);
            for (const QString& r : office)
                row(r, proc, with(u"ck"_s), u"ok"_s);
        }

        // Reads of one document by its key: the centre reads its own
        // documents and those sent to it, not another unit's.
        const QList<QPair<QString, QStringList>> byTrans = {
            {u"trans_master_cekstatus"_s, {u"{t}"_s}},      {u"trans_master_ambildata"_s, {u"{t}"_s}},
            {u"transaksi_detail_tampildata"_s, {u"{t}"_s}}, {u"scoring_persetujuan_tampildata"_s, {u"{t}"_s}},
            {u"scoring_detail_tampildata"_s, {u"{t}"_s}},   {u"cetak_sbbk_master"_s, {u"{t}"_s}},
            {u"cetak_sbbk_scoring"_s, {u"{t}"_s}},
        };
        for (const auto& [proc, args] : byTrans) {
            const auto with = [&](const QString& doc) {
                QStringList a = args;
                a.replaceInStrings(u"{t}"_s, u'{' + doc + u'}');
                return a;
            };
            row(u"pkm"_s, proc, with(u"tOwn"_s), u"ok"_s);
            row(u"pkm"_s, proc, with(u"tTo"_s), u"ok"_s);
            row(u"pkm"_s, proc, with(u"tIf"_s), u"refused"_s, kOther);
            row(u"pkm"_s, proc, with(u"tCk"_s), u"refused"_s, kOther);
            for (const QString& r : office)
                row(r, proc, with(u"tCk"_s), u"ok"_s);
        }
        row(u"pkm"_s, u"transaksi_detail_ambildata"_s, {u"{lineOwn}"_s}, u"rows"_s);
        row(u"pkm"_s, u"transaksi_detail_ambildata"_s, {u"{lineIf}"_s}, u"refused"_s, kOther);
        row(u"farmasi"_s, u"transaksi_detail_ambildata"_s, {u"{lineOwn}"_s}, u"rows"_s);
        for (const QString& proc : {u"lplpo_detail_tampildata"_s, u"lplpo_detail_tampildata_all"_s,
                                    u"lplpo_detail_saran"_s, u"scoring_lplpo_cekstatus"_s}) {
            row(u"pkm"_s, proc, {u"{lOwn}"_s}, u"rows"_s);
            row(u"pkm"_s, proc, {u"{lCk}"_s}, u"refused"_s, kOther);
            for (const QString& r : office)
                row(r, proc, {u"{lCk}"_s}, u"rows"_s);
        }
        row(u"pkm"_s, u"lplpo_detail_permintaan_cek"_s, {u"{lCk}"_s, u"{sed}"_s}, u"refused"_s, kOther);
        row(u"farmasi"_s, u"lplpo_detail_permintaan_cek"_s, {u"{lCk}"_s, u"{sed}"_s}, u"ok"_s);

        // Lists over the whole office: the centre gets its own scope.
        const QList<std::tuple<QString, QStringList, QString>> lists = {
            {u"transaksi_master_tampildata"_s,
             {u"usul_retur"_s, QString(), u"{from} 00:00:01"_s, u"{to} 23:59:59"_s},
             u"unit_nama"_s},
            {u"transaksi_master_tampildata"_s,
             {u"scoring_retur"_s, u"{bw}"_s, u"{from} 00:00:01"_s, u"{to} 23:59:59"_s},
             u"unit_nama"_s},
            {u"transaksi_master_tampildata_allunit"_s,
             {u"pengadaan"_s, u"{from} 00:00:01"_s, u"{to} 23:59:59"_s},
             u"unit_nama"_s},
            {u"transaksi_master_tampildata_transfermasuk"_s,
             {u"alokasi_keluar"_s, QString(), u"2"_s, u"{from} 00:00:01"_s, u"{to} 23:59:59"_s},
             QString()},
            {u"scoring_master_tampildata"_s,
             {u"usul_vaksin"_s, QString(), u"{from} 00:00:01"_s, u"{to} 23:59:59"_s},
             u"unit_nama"_s},
            {u"scoring_lplpo_master_tampildata"_s, {u"{periode}"_s}, u"unit_nama"_s},
            {u"monitoring_stok_gudang_live"_s, {}, u"0:qty_if,qty_cikarangsa,qty_bkpm"_s},
            {u"monitoring_stok_persediaan_live"_s, {}, u"0:qty_if,qty_cikarangsa,qty_bkpm"_s},
            {u"monitoring_Expired_gudang_live"_s, {u"11"_s}, u"0:qty_if,qty_cikarangsa,qty_bkpm"_s},
            {u"monitoring_Expired_persediaan_live"_s, {u"11"_s}, u"0:qty_if,qty_cikarangsa,qty_bkpm"_s},
            {u"laporan_bulanan_persediaan"_s, {u"{periode}"_s}, u"0:qty_if,qty_cikarangsa,qty_bkpm"_s},
            {u"laporan_bulanan_buku_pengeluaran"_s, {u"{periode}"_s}, u"unit_nama"_s},
            {u"laporan_bulanan_buku_penerimaan"_s, {u"{periode}"_s}, u"unit_nama"_s},
            {u"laporan_periodik_sediaan_expired"_s, {u"{from}"_s, u"2099-12-31"_s}, u"unit_nama"_s},
        };
        for (const auto& [proc, args, check] : lists) {
            row(u"pkm"_s, proc, args, u"scope"_s, check);
            for (const QString& r : office)
                row(r, proc, args, u"office"_s, check);
        }
        // the incoming-stock list and the office-wide monthly reports answer
        // every reader (the centre with its own ledger)
        for (const QString& r : readers().keys()) {
            row(r, u"monitoring_sediaanmasuk"_s, {QString()}, u"ok"_s);
            for (const QString& proc : {u"laporan_bulanan_ketersediaan"_s, u"laporan_bulanan_penggunaan_obat_program"_s,
                                        u"laporan_bulanan_narkotika"_s, u"laporan_bulanan_psikotropika"_s})
                row(r, proc, {u"{periode}"_s}, u"ok"_s);
        }

        // The plan of the central pharmacy, the user list and the users'
        // masks and NIPs.
        for (const QString& proc : {u"rko_ratarata"_s, u"rko_ratarata_koreksi"_s}) {
            row(u"pkm"_s, proc, {u"{year}"_s, u"12"_s, u"10"_s, u"3"_s}, u"refused"_s, kOther);
            for (const QString& r : office)
                row(r, proc, {u"{year}"_s, u"12"_s, u"10"_s, u"3"_s}, u"ok"_s);
        }
        for (const QString& r : {u"pkm"_s, u"pimpinan"_s, u"pimpinan_pkm"_s}) {
            row(r, u"user_tampildata"_s, {QString()}, u"refused"_s, kUsers);
            row(r, u"user_nip_cek"_s, {readers()[u"farmasi"_s].nip}, u"refused"_s, kUsers);
            row(r, u"akses_cek2"_s, {u"{self}"_s}, u"rows"_s);
            row(r, u"akses_cek2"_s, {readers()[u"farmasi"_s].uuid}, u"refused"_s, kUsers);
        }
        // recalls: the office's holdings of a batch, for whole-office readers
        for (const auto& [proc, arg] :
             {std::pair{u"recall_tampildata"_s, QString()}, std::pair{u"recall_sebaran"_s, u"{recall}"_s},
              std::pair{u"recall_mutasi"_s, u"{recall}"_s}}) {
            row(u"pkm"_s, proc, {arg}, u"refused"_s, kOther);
            for (const QString& r : office)
                row(r, proc, {arg}, u"rows"_s);
        }
        row(u"farmasi"_s, u"user_tampildata"_s, {QString()}, u"rows"_s);
        row(u"farmasi"_s, u"user_nip_cek"_s, {readers()[u"pkm"_s].nip}, u"rows"_s);
        row(u"farmasi"_s, u"akses_cek2"_s, {readers()[u"pkm"_s].uuid}, u"rows"_s);
    }

    void reads()
    {
        QFETCH(QString, reader);
        QFETCH(QString, proc);
        QFETCH(QStringList, args);
        QFETCH(QString, expect);
        QFETCH(QString, check);
        const Reader who = readers()[reader];
        const Proc* p = procNamed(proc);
        QVERIFY2(p, qPrintable(proc));
        const QStringList names = p->params();
        QCOMPARE(names.size(), args.size());
        Params params;
        for (int i = 0; i < names.size(); ++i)
            params.append({names[i], expand(QString(args[i]).replace(u"{self}"_s, who.uuid))});

        Tdm dm(srv().settings().forUser(who.nip, who.pass), &msg);
        const auto rs = dm.open(calls::Call{p, params});
        if (expect == u"refused") {
            QVERIFY2(!rs, qPrintable(u"%1 rows"_s.arg(rs ? rs->rowCount() : 0)));
            QVERIFY2(msg.lastText().endsWith(u'\n' + check), qPrintable(msg.lastText()));
            return;
        }
        QVERIFY2(rs, qPrintable(msg.texts().join(u'|')));
        if (expect == u"rows")
            QVERIFY(rs->rowCount() > 0);
        if (check.isEmpty())
            return;

        // what the rows show of units outside the centre's scope
        int foreign = 0;
        if (check.startsWith(u"0:")) {
            const QStringList others = check.mid(2).split(u',');
            for (int r = 0; r < rs->rowCount(); ++r)
                for (const QString& c : others)
                    foreign += rs->value(r, c) != u"0"_s;
        } else {
            QVERIFY2(rs->hasColumn(check), qPrintable(rs->columnNames().join(u',')));
            for (int r = 0; r < rs->rowCount(); ++r)
                foreign += !pkmScope.contains(rs->value(r, check));
        }
        if (expect == u"scope")
            QCOMPARE(foreign, 0);
        else
            QVERIFY2(foreign > 0, "the office reader sees no other unit");
    }
};

QTEST_GUILESS_MAIN(TestReads)
#include "tst_reads.moc"
