// The audit trail: what writes of two users leave in it, deletions, no
// password, nobody but the owner changes it, who may read it. Batch
// recall: where the batch is, which movements it stops and which it lets
// through, lifting, who may recall.

#include "SqlTdm.h"
#include "TransaksiFixture.h"
#include "data/calls/Jejak.h"
#include "data/calls/Master.h"
#include "data/calls/Requests.h"

#include <QtTest>
#include <functional>
#include <vector>

using namespace fx;
using namespace Qt::Literals::StringLiterals;

namespace {

// Checks the server's audit trail table audit_jejak and its batch recall procedures through
// SqlTdm. Each trail case makes one write, over a user's own database account from own() or over
// the fixtures' account that names the acting user. trail() then expects exactly one new record
// with the right user, action and old and new lines, and expects the audit screen's call to return
// it. Each recall case arranges a movement on a tagged batch, recalls the batch and tries the
// movement. It expects a refusal that changes nothing, or acceptance for returns and write-offs.
// Each _data slot passes only an index into a vector that the test builds again, so both must see
// the same order.
const QString kAdmNip = u"198001012006041001"_s;
const QString kAdmPass = u"Farmasi#2024"_s;
const QString kPkmNip = u"198502022010012002"_s;
const QString kPkmPass = u"Puskesmas#2024"_s;

// A connection of the data layer: a user's own account, or the fixtures'
// account (which names the acting user itself).
struct Conn {
    // msg is declared before dm because members are built in declaration order and dm's
    // constructor is handed &msg, so msg must already exist when dm is made.
    ScriptedMessages msg;
    SqlTdm dm;
    explicit Conn(const ConnectionSettings& s) : dm(s, &msg) {}
    // The text of the data layer's last error, which the tests print when a call fails or search
    // for the server's refusal message.
    QString reason() const { return dm.lastError(); }
};

// Settings for logging in as the given user instead of the fixtures' account, so the server sees
// that user's own account and role.
ConnectionSettings own(const QString& nip, const QString& pass)
{
    return srv().settings().forUser(nip, pass);
}

// The newest trail record of a row: "user|aksi|lama|baru" (the lines of
// the values as the command-line client writes them, "\n", made lines again).
QString newest(const QString& tabel, const QString& kunci)
{
    // CONCAT_WS skips NULL arguments, so the COALESCEs keep every field at a fixed position:
    // without them a NULL audit_lama on an added row would move audit_baru into field 2. The
    // replace turns the two-character sequence backslash-n into a real line break, so the value
    // can be split into lines and compared with what the data layer reads.
    return q(QStringLiteral(
                 "SELECT CONCAT_WS('|', COALESCE(audit_user, ''), audit_aksi, COALESCE(audit_lama, ''),"
                 " COALESCE(audit_baru, '')) FROM audit_jejak WHERE audit_tabel = '%1' AND audit_kunci = '%2'"
                 " ORDER BY audit_id DESC LIMIT 1")
                 .arg(tabel, kunci))
        .replace(u"\\n"_s, u"\n"_s);
}

// Counts trail records matching a raw SQL condition, for example "audit_tabel = 'pemakaian'",
// which callers build themselves.
int records(const QString& where)
{
    return q(u"SELECT COUNT(*) FROM audit_jejak WHERE "_s + where).toInt();
}

// Builds a line of the amox preparation for header trans with the given quantity and batch and
// fixed remaining values. Only quantity and batch vary, so a change between two such lines touches
// sed_qty alone.
calls::TransLine line(const QString& trans, const QString& qty, const QString& batch)
{
    return {trans, amox(), QString(), QString(), QString(), qty, batch, u"2030-06-30"_s, u"1000"_s, u"0"_s};
}

// Kind and unit are the first non-deleted rows by key, so two calls with different names differ
// only in sed_nama. The preparation trail case relies on this to expect one changed column on each
// side.
calls::Sediaan preparation(const QString& nama)
{
    calls::Sediaan s;
    s.nama = nama;
    s.jenisUuid =
        q(u"SELECT jenis_uuid FROM master_jenis WHERE jenis_deleted_at IS NULL ORDER BY jenis_uuid LIMIT 1"_s);
    s.satuanUuid =
        q(u"SELECT satuan_uuid FROM master_satuan WHERE satuan_deleted_at IS NULL ORDER BY satuan_uuid LIMIT 1"_s);
    s.dosis = u"10 mg"_s;
    return s;
}

// A user of the fixtures made by the administrator; its key.
QString fixtureUser(const QString& nip, const QString& pass)
{
    // Made through the fixtures' account acting as kAdmFarmasi, so the arrangement does not run
    // through the account under test. An empty return tells the caller that arranging failed.
    Conn c(srv().settings());
    if (!c.dm.exec(calls::user_tambah(kUnitBantar, nip, u"Pengguna Jejak"_s, pass, u"admin_puskesmas"_s, kAdmFarmasi)))
        return QString();
    // The user is found by user_nip_aktif, so the NIP given must not already belong to another
    // user.
    return q(QStringLiteral("SELECT user_uuid FROM master_user WHERE user_nip_aktif = '%1'").arg(nip));
}

// One write of the trail table: who writes it through which account, what
// it changes, and the record it must leave.
struct TrailCase {
    // Used as the QTest row tag in trail_data.
    const char* name;
    QString user;                     // the acting user
    bool ownAccount;                  // through the user's own account (else the fixtures' account naming them)
    QString nip, pass;                // the own account
    // Returns the key of the row the change will touch, or an empty string when arranging failed;
    // trail() stops on empty.
    std::function<QString()> arrange; // the row's key, before the change
    // Gets the connection of the chosen account and the key from arrange, and returns whether the
    // server accepted the change.
    std::function<bool(Tdm&, const QString& key)> act; // the change
    QString tabel, aksi;
    QStringList lama, baru; // lines the record must hold
};

// A fresh vector on each call; the lambdas capture nothing, so the copy taken in trail() behaves
// like the original.
std::vector<TrailCase> trailCases()
{
    return {
        {"usage by the health centre's own account",
         kAdmBantar,
         true,
         kPkmNip,
         kPkmPass,
         [] { return stockAt(kUnitBantar, u"JU1"_s, 40).isEmpty() ? QString() : u"-"_s; },
         [](Tdm& dm, const QString&) {
             // Records 7 units of batch JU1 for today at a fixed time of day. The added row has no
             // old values, which is why the case lists no old lines.
             return dm.exec(
                 calls::pemakaian_tambah({kUnitBantar, QDate::currentDate().toString(u"yyyy-MM-dd 01:01:01"_s), amox(),
                                          kDanaAPBD, u"JU1"_s, u"7"_s, kAdmBantar}));
         },
         u"pemakaian"_s,
         u"tambah"_s,
         {},
         {u"sed_batch: JU1"_s, u"sed_qty: 7"_s}},
        {"a line's quantity by the administrator's own account",
         kAdmFarmasi,
         true,
         kAdmNip,
         kAdmPass,
         [] {
             // The case expects the draft's line to start at quantity 10, and the key is that
             // line's transd_uuid.
             const QString h = draftIn(u"JU2"_s, 10);
             return q(QStringLiteral("SELECT transd_uuid FROM transaksi_detail WHERE trans_uuid = '%1'").arg(h));
         },
         [](Tdm& dm, const QString& key) {
             // act only receives the line key, so the header key needed by line() is read back
             // from transaksi_detail.
             const QString h =
                 q(QStringLiteral("SELECT trans_uuid FROM transaksi_detail WHERE transd_uuid = '%1'").arg(key));
             // 10 becomes 12 with the same batch, so the record must hold sed_qty on both sides
             // and nothing else.
             return dm.exec(calls::transaksi_detail_ubah(key, line(h, u"12"_s, u"JU2"_s), kAdmFarmasi));
         },
         u"transaksi_detail"_s,
         u"ubah"_s,
         {u"sed_qty: 10"_s},
         {u"sed_qty: 12"_s}},
        {"a header's status through the fixtures' account",
         kAdmFarmasi,
         false,
         {},
         {},
         [] { return draftIn(u"JU3"_s, 10); },
         [](Tdm& dm, const QString& key) {
             // Run over the fixtures' account, yet the case expects kAdmFarmasi as the record's
             // user, because the trail takes the user named in the call rather than the database
             // account.
             return dm.exec(calls::trans_master_updatestatus(key, u"1"_s, kAdmFarmasi));
         },
         u"transaksi_master"_s,
         u"ubah"_s,
         {u"trans_status: 0"_s},
         {u"trans_status: 1"_s}},
        {"a preparation's name",
         kAdmFarmasi,
         true,
         kAdmNip,
         kAdmPass,
         [] {
             // The preparation is added over the fixtures' account; only the rename runs over the
             // administrator's own account.
             Conn c(srv().settings());
             if (!c.dm.exec(calls::sediaan_tambah(preparation(u"Sediaan Jejak Lama"_s), kAdmFarmasi)))
                 return QString();
             return q(u"SELECT sed_uuid FROM master_sediaan WHERE sed_nama = 'Sediaan Jejak Lama'"_s);
         },
         [](Tdm& dm, const QString& key) {
             return dm.exec(calls::sediaan_ubah(key, preparation(u"Sediaan Jejak Baru"_s), kAdmFarmasi));
         },
         u"master_sediaan"_s,
         u"ubah"_s,
         {u"sed_nama: Sediaan Jejak Lama"_s},
         {u"sed_nama: Sediaan Jejak Baru"_s}},
        {"a user's role",
         kAdmFarmasi,
         true,
         kAdmNip,
         kAdmPass,
         [] { return fixtureUser(u"199912312020121001"_s, u"Jejak#Pertama2026"_s); },
         [](Tdm& dm, const QString& key) {
             // Unit, NIP and name match those given by fixtureUser, so the role is the only column
             // that changes, from admin_puskesmas to operator_gudang.
             return dm.exec(calls::user_ubah_nopass(key, kUnitBantar, u"199912312020121001"_s, u"Pengguna Jejak"_s,
                                                    u"operator_gudang"_s, kAdmFarmasi));
         },
         u"master_user"_s,
         u"ubah"_s,
         {u"user_role_uuid: admin_puskesmas"_s},
         {u"user_role_uuid: operator_gudang"_s}},
    };
}

// A recalled movement: the header (or LPLPO) it finishes, and the finish.
struct RecallCase {
    // Used as the QTest row tag in movements_data.
    const char* name;
    // Gets the batch tag made from the row index and returns the document key act needs, or an
    // empty string when arranging failed.
    std::function<QString(const QString& tag)> arrange;
    // Tries the movement and writes the server's error text into err, which movements() checks for
    // the recall's wording.
    std::function<bool(const QString& key, const QString& tag, QString* err)> act;
    bool refused; // while the batch is recalled
};

// Shared act of the header cases: it moves the header to status 2 as kAdmFarmasi and passes the
// error pointer through to status().
auto finish()
{
    return [](const QString& t, const QString&, QString* e) { return status(kAdmFarmasi, t, "2", e); };
}

// An approval of `qty` of the central pharmacy's batch `tag` for document
// `ref` of kind `jenis`, as the verification screen records it.
bool approve(const QString& ref, const QString& jenis, const QString& tag, int qty)
{
    // The arg calls fill placeholders in steps. The first fills %1 to %3, .arg(qty) takes the
    // lowest remaining one, %4, and the last fills %5 and %6 with the central pharmacy and the
    // tag. The INSERT ... SELECT copies the central pharmacy's stock rows of that batch, so a
    // batch without such a row adds no approval.
    return srv().sql(
        QStringLiteral(
            "USE farmasi_kalisora; INSERT INTO scoring_persetujuan (persetujuan_ref, persetujuan_jenis, "
            "persetujuan_unit,"
            " persetujuan_unit_tujuan, sed_uuid, sed_sumberdana, sed_batch, sed_ed, sed_hargaperolehan, sed_qty)"
            " SELECT '%1', '%2', stok_unit, '%3', sed_uuid, sed_sumberdana, sed_batch, sed_ed, sed_hargaperolehan, %4"
            " FROM stok_saldo WHERE stok_unit = '%5' AND sed_batch = '%6'")
            .arg(ref, jenis, kUnitBantar)
            .arg(qty)
            .arg(kUnitIF, tag));
}

std::vector<RecallCase> recallCases()
{
    // The vector's order fixes each row's tag: movements() names the batch RC plus the two-digit
    // index, so reordering cases changes the tags.
    return {
        {"allocation out",
         [](const QString& tag) {
             // Needs 100 units of the batch at the central pharmacy before drafting an allocation
             // of 30 to Bantarwangi.
             return stockAt(kUnitIF, tag, 100).isEmpty() ? QString()
                                                         : draftOut("alokasi_keluar", kUnitIF, kUnitBantar, tag, {30});
         },
         finish(), true},
        {"transfer between health centres",
         [](const QString& tag) {
             if (stockAt(kUnitBantar, tag, 80).isEmpty())
                 return QString();
             // A transfer proposal from Bantarwangi to Cikarangsa with a line of 30, moved to
             // status 1 so that finish() can complete it.
             const QString h = header(kAdmBantar, "usul_transfer", kUnitBantar, "", kUnitCikar, nomor(tag));
             return h.isEmpty() || !lineOut(kAdmBantar, h, amox(), kDanaAPBD, 30, tag) || !status(kAdmBantar, h, "1")
                        ? QString()
                        : h;
         },
         finish(), true},
        {"daily usage", [](const QString& tag) { return stockAt(kUnitBantar, tag, 50); },
         [](const QString&, const QString& tag, QString* e) {
             Conn c(srv().settings());
             const bool ok = c.dm.exec(
                 calls::pemakaian_tambah({kUnitBantar, QDate::currentDate().toString(u"yyyy-MM-dd 01:01:01"_s), amox(),
                                          kDanaAPBD, tag, u"5"_s, kAdmBantar}));
             *e = c.reason();
             return ok;
         },
         true},
        {"drug loan",
         [](const QString& tag) {
             if (stockAt(kUnitIF, tag, 100).isEmpty())
                 return QString();
             const QString h = header(kAdmBantar, "usul_bonobat", kUnitBantar, "", "", nomor(tag));
             // The loan line carries no batch; the batch enters through the approval added
             // afterwards, which takes 25 of the tagged batch from the central pharmacy.
             if (h.isEmpty() || !call(kTambahDetail, lineParams(h, amox(), "", "25", "", "", "", "", kAdmBantar))
                 || !status(kAdmBantar, h, "1"))
                 return QString();
             return approve(h, u"usul_bonobat"_s, tag, 25) ? h : QString();
         },
         finish(), true},
        {"LPLPO approval",
         [](const QString& tag) {
             if (stockAt(kUnitIF, tag, 100).isEmpty())
                 return QString();
             // The LPLPO key is built from the tag, so each run of this row targets its own
             // report.
             const QString lp = u"lp-"_s + tag;
             // Inserted directly at status 1. The period is "19" plus the tag's last four
             // characters: for tag RC04 that is 19RC04. An approval of 20 is then added for the
             // report.
             const bool ok =
                 srv().sql(QStringLiteral("USE farmasi_kalisora; INSERT INTO lplpo_master (lplpo_uuid, lplpo_unit,"
                                          " lplpo_periode, lplpo_status) VALUES ('%1', '%2', '%3', 1);")
                               .arg(lp, kUnitBantar, u"19"_s + tag.right(4)));
             return ok && approve(lp, u"lplpo"_s, tag, 20) ? lp : QString();
         },
         [](const QString& lp, const QString&, QString* e) {
             Conn c(srv().settings());
             // Finishing an LPLPO is a status change of the report to 2 rather than of a
             // transaction header.
             const bool ok = c.dm.exec(calls::scoring_lplpo_updatestatus(lp, u"2"_s, kAdmFarmasi));
             *e = c.reason();
             return ok;
         },
         true},
        {"return to the supplier",
         [](const QString& tag) {
             // A return of all 50 units of the batch; refused is false because returns must pass
             // while the batch is recalled.
             return stockAt(kUnitBantar, tag, 50).isEmpty() ? QString()
                                                            : draftOut("usul_retur", kUnitBantar, "", tag, {50});
         },
         finish(), false},
        {"write-off",
         [](const QString& tag) {
             // A write-off of 20 units, also expected to pass during a recall.
             return stockAt(kUnitBantar, tag, 50).isEmpty() ? QString()
                                                            : draftOut("usul_penghapusan", kUnitBantar, "", tag, {20});
         },
         finish(), false},
    };
}

QString recallOf(const QString& tag)
{
    // Only a recall not yet lifted counts, so the result is empty once lift() succeeded, and the
    // batch is matched by code alone.
    return q(QStringLiteral("SELECT recall_uuid FROM batch_recall WHERE sed_batch = '%1' AND recall_dicabut_at IS NULL")
                 .arg(tag));
}

// The recall is always of amox, with a fixed reason that movements() later expects to find in the
// refusal text.
bool recall(const QString& tag, const QString& admin = kAdmFarmasi, QString* error = nullptr)
{
    Conn c(srv().settings());
    const bool ok = c.dm.exec(calls::recall_tambah(amox(), tag, u"Uji stabilitas gagal"_s, admin));
    // The error is written only when the caller asks for it.
    if (error)
        *error = c.reason();
    return ok;
}

bool lift(const QString& recallUuid, const QString& admin = kAdmFarmasi, QString* error = nullptr)
{
    Conn c(srv().settings());
    // Lifting is recall_hapus on the recall's key; the recall itself stays listed, as recallRights
    // shows.
    const bool ok = c.dm.exec(calls::recall_hapus(recallUuid, admin));
    if (error)
        *error = c.reason();
    return ok;
}

QStringList pickerBatches(const Proc& proc, const QString& unit)
{
    // Lists the batches a picker procedure offers the unit, with an empty var_a.
    const auto rs = support::open(proc.sql, {{"var_unit", unit}, {"var_a", ""}});
    // On a failed open the list holds only "(gagal)", so a check that expects the tag to be
    // offered fails.
    return rs ? support::column(*rs, u"sed_batch"_s) : QStringList{u"(gagal)"_s};
}

} // namespace

class TestJejak : public QObject {
    Q_OBJECT

private slots:
    // Every case uses the amox preparation's key, so a missing key stops the run before any case.
    void initTestCase() { QVERIFY(!amox().isEmpty()); }

    // ------------------------------------------------------------ the trail

    void trail_data()
    {
        // Rows carry an index into trailCases() rather than the case, because the lambdas and
        // field types are not registered as QTest column types.
        QTest::addColumn<int>("index");
        const auto all = trailCases();
        for (int i = 0; i < int(all.size()); ++i)
            QTest::newRow(all[size_t(i)].name) << i;
    }

    void trail()
    {
        QFETCH(int, index);
        const TrailCase c = trailCases()[size_t(index)];
        const QString key = c.arrange();
        QVERIFY2(!key.isEmpty(), "arranging the case failed");
        // Counted per table, so a write that left records in another table as well would not
        // disturb this count.
        const int before = records(u"audit_tabel = '"_s + c.tabel + u"'"_s);

        // The own account when the case asks for it, else the fixtures' account, which names the
        // acting user inside the call.
        Conn conn(c.ownAccount ? own(c.nip, c.pass) : srv().settings());
        QVERIFY2(c.act(conn.dm, key), qPrintable(conn.reason()));

        // one record of that change, in the acting user's name
        QCOMPARE(records(u"audit_tabel = '"_s + c.tabel + u"'"_s), before + 1);
        // The usage row's key comes from the newest pemakaian record, because that case's arrange
        // returned no real key.
        const QString rowKey =
            c.tabel == u"pemakaian"_s ? q(
                u"SELECT audit_kunci FROM audit_jejak WHERE audit_tabel = 'pemakaian' ORDER BY audit_id DESC LIMIT 1"_s)
                                      : key;
        const QStringList record = newest(c.tabel, rowKey).split(u'|');
        QCOMPARE(record.value(0), c.user);
        QCOMPARE(record.value(1), c.aksi);
        const QStringList lama = record.value(2).split(u'\n', Qt::SkipEmptyParts);
        const QStringList baru = record.value(3).split(u'\n', Qt::SkipEmptyParts);
        for (const QString& l : c.lama)
            QVERIFY2(lama.contains(l), qPrintable(record.value(2)));
        for (const QString& l : c.baru)
            QVERIFY2(baru.contains(l), qPrintable(record.value(3)));
        // For a change the old and new sides list the same columns; in the quantity case one line
        // each, sed_qty: 10 and sed_qty: 12.
        if (c.aksi == u"ubah"_s)
            QCOMPARE(lama.size(), baru.size()); // only the changed columns, on both sides

        // what the screen reads
        Conn reader(own(kAdmNip, kAdmPass));
        const auto rs = reader.dm.open(calls::audit_tampildata(
            c.tabel, c.user, QDate::currentDate().toString(Qt::ISODate), QDate::currentDate().toString(Qt::ISODate)));
        // Row 0 is expected to be this change, so the screen returns the newest record first.
        QVERIFY2(rs && rs->rowCount() > 0, qPrintable(reader.reason()));
        QCOMPARE(rs->value(0, u"audit_kunci"_s), rowKey);
        // The screen shows the user's NIP looked up from master_user, while the record stores the
        // user key.
        QCOMPARE(rs->value(0, u"user_nip"_s),
                 q(QStringLiteral("SELECT user_nip FROM master_user WHERE user_uuid = '%1'").arg(c.user)));
        // Matches because newest() turned the command-line text's backslash-n back into line
        // breaks.
        QCOMPARE(rs->value(0, u"audit_baru"_s), record.value(3));
    }

    // Deleting a line keeps its earlier records and adds one with the old values.
    void deletionKeepsHistory()
    {
        // A draft whose single line starts at quantity 10, then changed to 15 over the
        // administrator's own account.
        const QString h = draftIn(u"JH1"_s, 10);
        QVERIFY(!h.isEmpty());
        const QString l = q(QStringLiteral("SELECT transd_uuid FROM transaksi_detail WHERE trans_uuid = '%1'").arg(h));
        Conn c(own(kAdmNip, kAdmPass));
        QVERIFY(c.dm.exec(calls::transaksi_detail_ubah(l, line(h, u"15"_s, u"JH1"_s), kAdmFarmasi)));
        // A fingerprint of every record of the line so far, to show later that the deletion left
        // them as they were.
        const QString earlier =
            q(QStringLiteral("SELECT GROUP_CONCAT(audit_id, audit_aksi, audit_baru ORDER BY audit_id)"
                             " FROM audit_jejak WHERE audit_kunci = '%1'")
                  .arg(l));
        // Two records before the deletion: the adding of the line and its change.
        QCOMPARE(records(u"audit_kunci = '"_s + l + u"'"_s), 2);

        QVERIFY2(c.dm.exec(calls::transaksi_detail_hapus(l, kAdmFarmasi)), qPrintable(c.reason()));
        // The records other than the deletion are compared with the earlier fingerprint, so none
        // was rewritten or removed.
        QCOMPARE(q(QStringLiteral("SELECT GROUP_CONCAT(audit_id, audit_aksi, audit_baru ORDER BY audit_id)"
                                  " FROM audit_jejak WHERE audit_kunci = '%1' AND audit_aksi <> 'hapus'")
                       .arg(l)),
                 earlier);
        const QStringList record = newest(u"transaksi_detail"_s, l).split(u'|');
        QCOMPARE(record.value(1), u"hapus"_s);
        // The deletion keeps the last values, quantity 15 and the line's header key, on the old
        // side and nothing on the new side.
        QVERIFY2(record.value(2).split(u'\n').contains(u"sed_qty: 15"_s), qPrintable(record.value(2)));
        QVERIFY2(record.value(2).split(u'\n').contains(u"trans_uuid: "_s + h), qPrintable(record.value(2)));
        QCOMPARE(record.value(3), QString());
        // the document's history still shows the deleted line
        const auto rs = c.dm.open(calls::audit_dokumen(h));
        QVERIFY(rs);
        QVERIFY(support::column(*rs, u"audit_aksi"_s).contains(u"hapus"_s));
    }

    // Neither a password nor its salt or hash reaches the trail: a new user,
    // a new password, the user's own change of it.
    void noPassword()
    {
        // The first password is set by fixtureUser and the second by user_ubah over the
        // administrator's own account, so both a new user and a password change leave records.
        const QString nip = u"199812312020121002"_s;
        const QString first = u"Rahasia#Awal2026"_s, second = u"Rahasia#Kedua2026"_s;
        const QString key = fixtureUser(nip, first);
        QVERIFY(!key.isEmpty());
        Conn c(own(kAdmNip, kAdmPass));
        QVERIFY2(c.dm.exec(calls::user_ubah(key, kUnitBantar, nip, u"Pengguna Jejak"_s, second, u"admin_puskesmas"_s,
                                            kAdmFarmasi)),
                 qPrintable(c.reason()));
        // The stored salt and hash, joined by '|', are split again below so that neither may
        // appear in the trail.
        const QString secrets = q(QStringLiteral("SELECT CONCAT(user_pass_salt, '|', user_pass_hash) FROM master_user"
                                                 " WHERE user_uuid = '%1'")
                                      .arg(key));
        // All old and new values of the user's records as one text; it must not be empty, or the
        // checks below would pass trivially.
        const QString trail =
            q(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', audit_lama, audit_baru) SEPARATOR '|')"
                             " FROM audit_jejak WHERE audit_kunci = '%1'")
                  .arg(key));
        QVERIFY(!trail.isEmpty());
        for (const QString& secret :
             QStringList{first, second, secrets.section(u'|', 0, 0), secrets.section(u'|', 1, 1)})
            QVERIFY2(!trail.contains(secret), qPrintable(trail));
        // the change is marked
        QVERIFY2(newest(u"master_user"_s, key).contains(u"user_pass_hash: (diubah)"_s),
                 qPrintable(newest(u"master_user"_s, key)));
    }

    // The users' role cannot change or delete a record, nor add one by hand;
    // no stored routine writes the trail but the triggers.
    void appendOnly()
    {
        // Count and SHA-256 of all records, taken before the attempts and compared afterwards.
        const QString before =
            q(u"SELECT CONCAT(COUNT(*), '/', SHA2(GROUP_CONCAT(audit_id, audit_lama, audit_baru), 256))"
              " FROM audit_jejak"_s);
        // Both the administrator's own account and the fixtures' account are tried, each with an
        // update, a delete and an insert by hand.
        for (const ConnectionSettings& account : {own(kAdmNip, kAdmPass), srv().settings()}) {
            for (const QString& sql :
                 {u"UPDATE farmasi_kalisora.audit_jejak SET audit_baru = 'x'"_s,
                  u"DELETE FROM farmasi_kalisora.audit_jejak"_s,
                  u"INSERT INTO farmasi_kalisora.audit_jejak (audit_tabel, audit_kunci, audit_aksi)"
                  " VALUES ('x', 'x', 'x')"_s}) {
                // A new connection for each statement, so each refusal is the result of that
                // statement alone.
                Conn c(account);
                QVERIFY2(!c.dm.exec(sql), qPrintable(account.user + u": "_s + sql));
            }
        }
        QCOMPARE(q(u"SELECT CONCAT(COUNT(*), '/', SHA2(GROUP_CONCAT(audit_id, audit_lama, audit_baru), 256))"
                   " FROM audit_jejak"_s),
                 before);
        // Only stored procedures and functions are listed in ROUTINES, and only UPDATE or DELETE
        // FROM on audit_jejak is matched.
        QCOMPARE(q(u"SELECT COUNT(*) FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA = 'farmasi_kalisora'"
                   " AND ROUTINE_DEFINITION REGEXP '(UPDATE|DELETE FROM)[[:space:]]+audit_jejak'"_s),
                 u"0"_s);
    }

    // A health centre's role does not hold the trail's entry: refused. The
    // central pharmacy's administrator reads it.
    void readRights()
    {
        // The health centre's own account is refused the trail list even with every filter empty.
        Conn pkm(own(kPkmNip, kPkmPass));
        QVERIFY(!pkm.dm.open(calls::audit_tampildata({}, {}, {}, {})));
        QVERIFY2(pkm.reason().contains(u"Role pengguna tidak berhak melihat jejak audit!"_s), qPrintable(pkm.reason()));
        // nor another unit's document
        const QString h = draftIn(u"JR1"_s, 10);
        QVERIFY(!pkm.dm.open(calls::audit_dokumen(h)));
        Conn adm(own(kAdmNip, kAdmPass));
        // The administrator's list of header records is filtered by NIP, and its newest row must
        // be the draft just made.
        const auto rs = adm.dm.open(calls::audit_tampildata(u"transaksi_master"_s, kAdmNip, {}, {}));
        QVERIFY2(rs && rs->rowCount() > 0, qPrintable(adm.reason()));
        QCOMPARE(rs->value(0, u"audit_kunci"_s), h); // newest first
    }

    // ------------------------------------------------------------ recall

    // The spread of a batch the demo data left in several units is each
    // unit's stock of it.
    void spreadIsTheStock()
    {
        // The batch with positive stock in the most units, ties broken by batch code, returned as
        // "sed_uuid|batch"; section(u'|', 1) keeps the whole rest.
        const QString batch =
            q(u"SELECT CONCAT(sed_uuid, '|', sed_batch) FROM stok_saldo WHERE stok_qty > 0 AND sed_batch <> ''"
              " GROUP BY sed_uuid, sed_batch ORDER BY COUNT(DISTINCT stok_unit) DESC, sed_batch LIMIT 1"_s);
        const QString sed = batch.section(u'|', 0, 0), code = batch.section(u'|', 1);
        Conn c(srv().settings());
        QVERIFY2(c.dm.exec(calls::recall_tambah(sed, code, u"Partikel asing"_s, kAdmFarmasi)), qPrintable(c.reason()));
        const QString key =
            q(QStringLiteral("SELECT recall_uuid FROM batch_recall WHERE sed_uuid = '%1' AND sed_batch = '%2'"
                             " AND recall_dicabut_at IS NULL")
                  .arg(sed, code));
        const auto rs = c.dm.open(calls::recall_sebaran(key));
        QVERIFY(rs);
        // More than one row, so the batch really is held by several units.
        QVERIFY(rs->rowCount() > 1);
        QStringList spread;
        // Each unit as "unit=stock"; sorting gives the unit order the GROUP_CONCAT below uses, so
        // the two texts compare directly.
        for (int r = 0; r < rs->rowCount(); ++r)
            spread << rs->value(r, u"unit_uuid"_s) + u'=' + rs->value(r, u"jumlah_stok"_s);
        spread.sort();
        QCOMPARE(
            spread.join(u','),
            q(QStringLiteral("SELECT GROUP_CONCAT(u, '=', n ORDER BY u) FROM (SELECT stok_unit AS u, SUM(stok_qty) AS n"
                             " FROM stok_saldo WHERE sed_uuid = '%1' AND sed_batch = '%2' GROUP BY stok_unit"
                             " HAVING n > 0) t")
                  .arg(sed, code)));
        // its movements are the ledger's rows of the batch
        const auto moves = c.dm.open(calls::recall_mutasi(key));
        QVERIFY(moves);
        // The movements count equals the number of ledger rows of that preparation and batch.
        QCOMPARE(QString::number(moves->rowCount()),
                 q(QStringLiteral("SELECT COUNT(*) FROM stok_kartu WHERE sed_uuid = '%1' AND sed_batch = '%2'")
                       .arg(sed, code)));
        // each holding unit sees it on its dashboard
        for (int r = 0; r < rs->rowCount(); ++r) {
            // recall_unit of each holding unit must list this recall's key.
            const auto mine = c.dm.open(calls::recall_unit(rs->value(r, u"unit_uuid"_s)));
            QVERIFY(mine && support::column(*mine, u"recall_uuid"_s).contains(key));
        }
        // Lifted at the end so the batch is not left recalled for later tests.
        QVERIFY(lift(key));
    }

    void movements_data()
    {
        // As in trail_data, rows carry only an index into recallCases().
        QTest::addColumn<int>("index");
        const auto all = recallCases();
        for (int i = 0; i < int(all.size()); ++i)
            QTest::newRow(all[size_t(i)].name) << i;
    }

    // While recalled a batch is not handed on or used, and the refusal names
    // the batch and the recall; returns and write-offs go through. Lifting
    // the recall lets the refused movement through.
    void movements()
    {
        QFETCH(int, index);
        const RecallCase c = recallCases()[size_t(index)];
        // The tag is RC plus the index padded to two digits: index 3 gives RC03, so each row has
        // its own batch.
        const QString tag = QStringLiteral("RC%1").arg(index, 2, 10, QLatin1Char('0'));
        const QString key = c.arrange(tag);
        QVERIFY2(!key.isEmpty(), "arranging the case failed");
        QString error;
        // The recall is made after the arrangement, so drafting the movement itself was not
        // blocked.
        QVERIFY2(recall(tag, kAdmFarmasi, &error), qPrintable(error));
        const QString recallUuid = recallOf(tag);

        // fingerprint() is taken just before the attempt so that a refused movement can be shown
        // to have changed nothing.
        const QString before = fingerprint();
        const bool ok = c.act(key, tag, &error);
        // Returns and write-offs must pass while recalled; the recall is lifted so it does not
        // stay active.
        if (!c.refused) {
            QVERIFY2(ok, qPrintable(error));
            QVERIFY(lift(recallUuid));
            return;
        }
        QVERIFY2(!ok, "accepted while recalled");
        // The refusal names the batch, says it is being recalled and quotes the reason given by
        // recall().
        QVERIFY2(error.contains(u"Batch "_s + tag) && error.contains(u"sedang ditarik"_s)
                     && error.contains(u"Uji stabilitas gagal"_s),
                 qPrintable(error));
        QCOMPARE(fingerprint(), before);

        // The same key is used again after lifting, so the refused attempt must have left the
        // arranged document usable.
        QVERIFY(lift(recallUuid));
        QVERIFY2(c.act(key, tag, &error), qPrintable(error));
    }

    // No picker offers a recalled batch but that of returns and write-offs;
    // lifting brings it back.
    void pickers()
    {
        const QString tag = u"RCP"_s;
        // Bantarwangi must hold batch RCP before the recall.
        QVERIFY(!stockAt(kUnitBantar, tag, 10).isEmpty());
        QVERIFY(recall(tag));
        // The ordinary picker of the unit leaves the recalled batch out; the returns picker still
        // offers it.
        QVERIFY(!pickerBatches(calls::P_pilihSediaan_unit_Now, kUnitBantar).contains(tag));
        QVERIFY(pickerBatches(calls::P_pilihSediaan_unit_Now_retur, kUnitBantar).contains(tag));
        QVERIFY(lift(recallOf(tag)));
        // After lifting, the ordinary picker offers the batch again.
        QVERIFY(pickerBatches(calls::P_pilihSediaan_unit_Now, kUnitBantar).contains(tag));
    }

    // Only the central pharmacy recalls and lifts; a reason is required; a
    // batch is recalled once at a time.
    void recallRights()
    {
        const QString tag = u"RCR"_s;
        QVERIFY(!stockAt(kUnitBantar, tag, 10).isEmpty());
        QString error;
        // A health centre administrator may not recall; the message names the central pharmacy.
        QVERIFY(!recall(tag, kAdmBantar, &error));
        QVERIFY2(error.contains(u"Penarikan batch hanya bisa dilakukan oleh Instalasi Farmasi!"_s), qPrintable(error));
        {
            Conn c(srv().settings());
            // A reason of blanks only counts as no reason.
            QVERIFY(!c.dm.exec(calls::recall_tambah(amox(), tag, u"  "_s, kAdmFarmasi)));
            QVERIFY(c.reason().contains(u"Alasan penarikan harus diisi!"_s));
        }
        QVERIFY(recall(tag));
        // A second recall of a batch already recalled is refused.
        QVERIFY(!recall(tag, kAdmFarmasi, &error));
        QVERIFY(error.contains(u"Batch ini sedang dalam penarikan!"_s));
        const QString key = recallOf(tag);
        // The health centre administrator may not lift either, and the recall stays active.
        QVERIFY(!lift(key, kAdmBantar, &error));
        QVERIFY2(error.contains(u"Penarikan batch hanya bisa dilakukan oleh Instalasi Farmasi!"_s), qPrintable(error));
        QVERIFY(!recallOf(tag).isEmpty());
        QVERIFY(lift(key));
        // Lifting an already lifted recall fails.
        QVERIFY(!lift(key, kAdmFarmasi, &error));
        // the list keeps the lifted recall
        Conn c(srv().settings());
        // Exactly one row for the tag: the refused attempts added none, and the lifted recall
        // stays listed with status Dicabut.
        const auto rs = c.dm.open(calls::recall_tampildata(tag));
        QVERIFY(rs && rs->rowCount() == 1);
        QCOMPARE(rs->value(0, u"recall_status"_s), u"Dicabut"_s);
    }
};

QTEST_GUILESS_MAIN(TestJejak)
#include "tst_jejak.moc"
