// The stock rules through the calls the client makes: what finishing each
// kind posts, refusals that change nothing, reversals, the checks of the
// acting user; and finishes running at the same time on several connections.

#include "MonthBalances.h"
#include "TransaksiFixture.h"
#include "data/calls/Dashboard.h"
#include "data/calls/Laporan.h"

#include <QtTest>
#include <atomic>
#include <functional>
#include <latch>
#include <thread>
#include <vector>

using namespace fx;
using namespace Qt::StringLiterals;

namespace {

// Returns the uuid of one detail line of the header. With LIMIT 1 and no ORDER BY, the line picked
// is not fixed when a header has several, so callers use it only where any line of the header will
// do.
QString lineOf(const QString& trans)
{
    return q(QStringLiteral("SELECT transd_uuid FROM transaksi_detail WHERE trans_uuid = '%1' LIMIT 1").arg(trans));
}

// The expected difference, for batch `tag` only, in the stock of each of the four units and in the
// number of ledger rows. Every field starts at 0, so refusal rows can write {}. rules() reads it
// only when the case is accepted.
struct Change {
    int farmasi = 0, bantar = 0, cikar = 0, rsud = 0, ledger = 0;
};

// One row of the data-driven rules() test. arrange builds the state the case needs and returns the
// header to act on. act makes the single call under test, returning whether the server accepted it
// and filling err with the refusal text. refusal chooses whether rules() checks a refusal or the
// change.
struct Case {
    const char* name;
    std::function<QString(const QString& tag)> arrange; // the header acted on; empty = arrange failed
    // Gets both the header and the tag because some acts work on the header and others only need
    // the tag to build a fresh number or batch. Each act ignores whichever it does not need.
    std::function<bool(const QString& trans, const QString& tag, QString* err)> act;
    const char* refusal; // nullptr: accepted; else a part of the server's refusal text
    Change change;       // stock and ledger changes of batch `tag` when accepted
};

// Finishing is status index "2". demoMovementsConsistent checks that a header has status 2 exactly
// when it has been posted.
auto finishBy(const QString& admin)
{
    // The tag is ignored because finishing needs only the header and the acting admin.
    return [admin](const QString& t, const QString&, QString* e) { return status(admin, t, "2", e); };
}
// Generalises finishBy to any status index. The cases use "0" to go back to DRAFT, "3" to reject
// and "4" as an unknown index that must be refused.
auto statusBy(const QString& admin, const char* index)
{
    // Captures index as a pointer. Every caller passes a string literal, so the text outlives the
    // lambda.
    return [admin, index](const QString& t, const QString&, QString* e) { return status(admin, t, index, e); };
}
// Adds one line of batch `tag` to the header as `admin`. The defaults are a valid expiry and
// price, so each validation case varies just the one argument under test and every other field
// stays acceptable.
auto addInLine(const QString& admin, const char* qty, const char* ed = "2030-06-30", const char* harga = "1000")
{
    // Copies the char pointers, not the text. They are all literals, so they stay valid for the
    // program's run.
    return [=](const QString& t, const QString& tag, QString* e) {
        return call(kTambahDetail, lineParams(t, amox(), "", qty, tag, ed, harga, "0", admin), e);
    };
}

// Built once, on the first call, as a function-local static, so rules_data() and rules() see the
// same vector. A row's position is both its data index and the number in its tag, R00, R01 and so
// on. Inserting a row renumbers the tags after it, but every row still gets a distinct batch.
const std::vector<Case>& cases()
{
    static const std::vector<Case> all = {
        {"pengadaan finished adds to its unit",
         [](const QString& tag) { return draftIn(tag, 100); },
         finishBy(kAdmFarmasi),
         nullptr,
         {100, 0, 0, 0, 1}},
        {"stok_awal finished adds to the chosen sub-unit's unit",
         [](const QString& tag) {
             // A stok_awal header whose unit and counterpart are both the Bantar unit. Finishing
             // it adds 40 there with one ledger row and touches no other unit.
             const QString h = header(kAdmBantar, "stok_awal", kUnitBantar, kUnitBantar, kDanaAPBD, nomor(tag));
             // Either failed step yields an empty string, which rules() reports as "arranging the
             // case failed" before it measures anything.
             return h.isEmpty() || !lineIn(kAdmBantar, h, amox(), 40, tag) ? QString() : h;
         },
         finishBy(kAdmBantar),
         nullptr,
         {0, 40, 0, 0, 1}},
        {"alokasi_keluar finished moves to the destination health centre",
         [](const QString& tag) {
             // Places 150 of the batch at the central pharmacy first, so moving 60 out leaves 90.
             // The expected change is -60 there, +60 at Bantar and two ledger rows, one for each
             // side.
             return stockAt(kUnitIF, tag, 150).isEmpty() ? QString()
                                                         : draftOut("alokasi_keluar", kUnitIF, kUnitBantar, tag, {60});
         },
         finishBy(kAdmFarmasi),
         nullptr,
         {-60, 60, 0, 0, 2}},
        {"alokasi_keluar to an external party only takes",
         [](const QString& tag) {
             // Same movement, but to the RSUD unit. Only the central pharmacy's side changes: -60
             // with one ledger row, and the RSUD stock of the batch stays as it was.
             return stockAt(kUnitIF, tag, 150).isEmpty() ? QString()
                                                         : draftOut("alokasi_keluar", kUnitIF, kUnitRSUD, tag, {60});
         },
         finishBy(kAdmFarmasi),
         nullptr,
         {-60, 0, 0, 0, 1}},
        {"usul_transfer approved by the central pharmacy moves between health centres",
         [](const QString& tag) {
             // The proposal takes from Bantar, so Bantar needs 80 of the batch before its 30 can
             // move.
             if (stockAt(kUnitBantar, tag, 80).isEmpty())
                 return QString();
             // the header card's form: destination sent as the counterpart
             const QString h = header(kAdmBantar, "usul_transfer", kUnitBantar, "", kUnitCikar, nomor(tag));
             // Bantar submits its proposal (status "1"), and then the act finishes it as the
             // central pharmacy's admin. That moves 30 from Bantar to Cikar with a ledger row on
             // each side.
             return h.isEmpty() || !lineOut(kAdmBantar, h, amox(), kDanaAPBD, 30, tag) || !status(kAdmBantar, h, "1")
                        ? QString()
                        : h;
         },
         finishBy(kAdmFarmasi),
         nullptr,
         {0, -30, 30, 0, 2}},
        {"usul_penghapusan finished only takes",
         [](const QString& tag) {
             // A write-off proposal has no destination, so finishing it only takes 20 from
             // Bantar's 50 and writes one ledger row.
             return stockAt(kUnitBantar, tag, 50).isEmpty() ? QString()
                                                            : draftOut("usul_penghapusan", kUnitBantar, "", tag, {20});
         },
         finishBy(kAdmFarmasi),
         nullptr,
         {0, -20, 0, 0, 1}},
        {"usul_bonobat approvals move from the central pharmacy on FINISH",
         [](const QString& tag) {
             // The request is served from the central pharmacy's stock, so 100 of the batch are
             // placed there first.
             if (stockAt(kUnitIF, tag, 100).isEmpty())
                 return QString();
             // The request header names neither a destination nor a funding source. Those come
             // from the approval rows inserted below.
             const QString h = header(kAdmBantar, "usul_bonobat", kUnitBantar, "", "", nomor(tag));
             // The requested line leaves batch, expiry and price empty and asks for 25. The header
             // is then submitted with status "1" before the approvals are written.
             if (h.isEmpty() || !call(kTambahDetail, lineParams(h, amox(), "", "25", "", "", "", "", kAdmBantar))
                 || !status(kAdmBantar, h, "1"))
                 return QString();
             // Writes the approval rows straight into scoring_persetujuan. It copies the batch's
             // fields from the central pharmacy's stok_saldo row, with Bantar as the destination
             // and 25 as the quantity. Finishing then moves exactly that: -25 at the pharmacy and
             // +25 at Bantar.
             const bool ok =
                 srv().sql(QStringLiteral("INSERT INTO scoring_persetujuan (persetujuan_ref, persetujuan_jenis, "
                                          "persetujuan_unit, persetujuan_unit_tujuan,"
                                          " sed_uuid, sed_sumberdana, sed_batch, sed_ed, sed_hargaperolehan, sed_qty)"
                                          " SELECT '%1', 'usul_bonobat', stok_unit, '%2', sed_uuid, sed_sumberdana, "
                                          "sed_batch, sed_ed, sed_hargaperolehan, 25"
                                          " FROM stok_saldo WHERE stok_unit = '%3' AND sed_batch = '%4'")
                               .arg(h, kUnitBantar, kUnitIF, tag));
             // A failed insert empties the result, so rules() stops at the arrange check.
             return ok ? h : QString();
         },
         finishBy(kAdmFarmasi),
         nullptr,
         {-25, 25, 0, 0, 2}},
        {"finishing a finished header posts nothing more",
         [](const QString& tag) { return stockAt(kUnitIF, tag, 70); },
         finishBy(kAdmFarmasi),
         nullptr,
         {0, 0, 0, 0, 0}},
        {"back to DRAFT reverses the posting",
         [](const QString& tag) { return stockAt(kUnitIF, tag, 70); },
         statusBy(kAdmFarmasi, "0"),
         nullptr,
         {-70, 0, 0, 0, 1}},
        {"rejecting a finished allocation reverses both sides",
         [](const QString& tag) {
             // Puts 100 at the central pharmacy, then finishes an allocation of 40 to Bantar. The
             // act rejects that finished allocation (status "3"). The expected +40/-40 with two
             // more ledger rows shows a reversal appends ledger rows rather than removing the
             // earlier ones.
             if (stockAt(kUnitIF, tag, 100).isEmpty())
                 return QString();
             const QString h = draftOut("alokasi_keluar", kUnitIF, kUnitBantar, tag, {40});
             return h.isEmpty() || !status(kAdmFarmasi, h, "2") ? QString() : h;
         },
         statusBy(kAdmFarmasi, "3"),
         nullptr,
         {40, -40, 0, 0, 2}},
        {"reversal refused when the stock has been used",
         [](const QString& tag) {
             // h is the header that brought in 100. A finished allocation then sends 70 of it to
             // RSUD, leaving 30. Taking h back to DRAFT would remove all 100 and leave -70, so the
             // act must be refused. That is why arrange returns h and not out.
             const QString h = stockAt(kUnitIF, tag, 100);
             const QString out = h.isEmpty() ? QString() : draftOut("alokasi_keluar", kUnitIF, kUnitRSUD, tag, {70});
             return out.isEmpty() || !status(kAdmFarmasi, out, "2") ? QString() : h;
         },
         statusBy(kAdmFarmasi, "0"),
         "Pembatalan ditolak",
         {}},
        {"outgoing header beyond the stock on hand refused whole",
         [](const QString& tag) {
             if (stockAt(kUnitIF, tag, 100).isEmpty())
                 return QString();
             // Two lines that together want 60 + 40 = 100, exactly the stock on hand.
             const QString h = draftOut("alokasi_keluar", kUnitIF, kUnitBantar, tag, {60, 40});
             // A second allocation of 30 is finished first, so only 70 remain when the act tries
             // to finish the 100 of h. Neither of h's lines may post, and the unchanged
             // fingerprint in rules() checks that.
             const QString other = draftOut("alokasi_keluar", kUnitIF, kUnitRSUD, tag, {30});
             return h.isEmpty() || other.isEmpty() || !status(kAdmFarmasi, other, "2") ? QString() : h;
         },
         finishBy(kAdmFarmasi),
         "Stok tidak mencukupi",
         {}},
        {"outgoing line beyond the stock on hand refused",
         [](const QString& tag) {
             // Leaves an empty draft header beside a stock of 10. The act then adds a line of 11,
             // which must be refused at the moment the line is added, not later at finishing.
             return stockAt(kUnitIF, tag, 10).isEmpty()
                        ? QString()
                        : header(kAdmFarmasi, "alokasi_keluar", kUnitIF, kUnitBantar, kDanaAPBD, nomor(tag));
         },
         [](const QString& t, const QString& tag, QString* e) {
             return lineOut(kAdmFarmasi, t, amox(), kDanaAPBD, 11, tag, e);
         },
         "melebihi stok tersedia",
         {}},
        {"line added to a submitted header refused",
         [](const QString& tag) {
             // Submitting (status "1") takes the header out of DRAFT, and the act's new line must
             // be refused for that reason.
             const QString h = draftIn(tag);
             return h.isEmpty() || !status(kAdmFarmasi, h, "1") ? QString() : h;
         },
         addInLine(kAdmFarmasi, "5"),
         "DRAFT",
         {}},
        {"line deleted from a finished header refused",
         [](const QString& tag) { return stockAt(kUnitIF, tag, 10); },
         [](const QString& t, const QString&, QString* e) {
             // Deleting any line of a header that was finished when the stock was placed.
             return call(kHapusDetail, {{"var_uuid", lineOf(t)}, {"var_admin", kAdmFarmasi}}, e);
         },
         "DRAFT",
         {}},
        {"line changed on a finished header refused",
         [](const QString& tag) { return stockAt(kUnitIF, tag, 10); },
         [](const QString& t, const QString& tag, QString* e) {
             // Reuses the add-line parameters, with quantity 99, for the change-line call. The
             // line's uuid is inserted one position before the last entry rather than appended.
             Params p = lineParams(t, amox(), "", "99", tag, "2030-06-30", "1000", "0", kAdmFarmasi);
             p.insert(p.size() - 1, {"var_transd_uuid", lineOf(t)});
             return call(kUbahDetail, p, e);
         },
         "DRAFT",
         {}},
        {"header changed outside DRAFT refused",
         [](const QString& tag) { return stockAt(kUnitIF, tag, 10); },
         [](const QString& t, const QString&, QString* e) {
             // Every editable header field gets a new value, so the refusal cannot depend on which
             // field changed.
             return call(kUbahMaster,
                         {{"var_sumberdana", kDanaDAK},
                          {"var_tanggal", "2031-03-16 01:01:01"},
                          {"var_no", "X"},
                          {"var_keterangan", "x"},
                          {"var_uuid", t},
                          {"var_admin", kAdmFarmasi}},
                         e);
         },
         "DRAFT",
         {}},
        {"header deleted outside DRAFT refused",
         [](const QString& tag) { return stockAt(kUnitIF, tag, 10); },
         [](const QString& t, const QString&, QString* e) {
             // Deleting the whole header, which is finished and not in DRAFT.
             return call(kHapusMaster, {{"var_uuid", t}, {"var_admin", kAdmFarmasi}}, e);
         },
         "DRAFT",
         {}},
        {"quantity 0 refused",
         [](const QString& tag) { return draftIn(tag); },
         addInLine(kAdmFarmasi, "0"),
         "Jumlah",
         {}},
        {"negative quantity refused",
         [](const QString& tag) { return draftIn(tag); },
         addInLine(kAdmFarmasi, "-5"),
         "Jumlah",
         {}},
        {"fractional quantity refused",
         [](const QString& tag) { return draftIn(tag); },
         addInLine(kAdmFarmasi, "1.5"),
         "Jumlah",
         {}},
        {"quantity text refused",
         [](const QString& tag) { return draftIn(tag); },
         addInLine(kAdmFarmasi, "sepuluh"),
         "Jumlah",
         {}},
        {"price with a comma refused",
         [](const QString& tag) { return draftIn(tag); },
         addInLine(kAdmFarmasi, "5", "2030-06-30", "12,5"),
         "Harga",
         {}},
        {"price text refused",
         [](const QString& tag) { return draftIn(tag); },
         addInLine(kAdmFarmasi, "5", "2030-06-30", "abc"),
         "Harga",
         {}},
        {"empty price refused",
         [](const QString& tag) { return draftIn(tag); },
         addInLine(kAdmFarmasi, "5", "2030-06-30", ""),
         "Harga",
         {}},
        {"impossible expiry refused",
         [](const QString& tag) { return draftIn(tag); },
         addInLine(kAdmFarmasi, "5", "2030-02-30"),
         "kadaluarsa",
         {}},
        {"unmasked expiry refused",
         [](const QString& tag) { return draftIn(tag); },
         addInLine(kAdmFarmasi, "5", "__-__-____"),
         "kadaluarsa",
         {}},
        {"expiry text refused",
         [](const QString& tag) { return draftIn(tag); },
         addInLine(kAdmFarmasi, "5", "besok"),
         "kadaluarsa",
         {}},
        {"quantity above the bound refused",
         [](const QString& tag) { return draftIn(tag); },
         addInLine(kAdmFarmasi, "999999999", "2030-06-30", "1000"),
         "terlalu besar",
         {}},
        {"price above the bound refused",
         [](const QString& tag) { return draftIn(tag); },
         addInLine(kAdmFarmasi, "5", "2030-06-30", "100000000000"),
         "terlalu besar",
         {}},
        {"line value above the bound refused",
         [](const QString& tag) { return draftIn(tag); },
         addInLine(kAdmFarmasi, "10000000", "2030-06-30", "1000000000"),
         "terlalu besar",
         {}},
        {"line at the bounds accepted",
         [](const QString& tag) { return draftIn(tag); },
         addInLine(kAdmFarmasi, "1000", "2030-06-30", "1000000000"),
         nullptr,
         {}},
        {"zero expiry refused",
         [](const QString& tag) { return draftIn(tag); },
         addInLine(kAdmFarmasi, "5", "0000-00-00"),
         "kadaluarsa",
         {}},
        {"expiry with month 0 refused",
         [](const QString& tag) { return draftIn(tag); },
         addInLine(kAdmFarmasi, "5", "2030-00-10"),
         "kadaluarsa",
         {}},
        {"batch with a right-to-left override refused",
         [](const QString& tag) { return draftIn(tag); },
         [](const QString& t, const QString& tag, QString* e) {
             // The batch is the valid tag plus U+202E and one letter. Only the added character can
             // cause the refusal.
             return call(
                 kTambahDetail,
                 lineParams(t, amox(), "", "5", tag + QChar(0x202E) + "x", "2030-06-30", "1000", "0", kAdmFarmasi), e);
         },
         "karakter",
         {}},
        {"header number with a NUL refused",
         [](const QString& tag) { return draftIn(tag); },
         [](const QString&, const QString& tag, QString* e) {
             // The act's success means a header came back. The NUL sits in the header number, so a
             // non-empty result would mean the number was accepted. arrange's draft only gives
             // rules() a non-empty header to proceed with, and this act ignores it.
             return !header(kAdmFarmasi, "pengadaan", kUnitIF, "", kDanaAPBD, tag + QChar(0) + "x",
                            "2031-03-15 01:01:01", e)
                         .isEmpty();
         },
         "karakter",
         {}},
        {"header dated 0000-00-00 refused",
         [](const QString& tag) { return draftIn(tag); },
         [](const QString&, const QString& tag, QString* e) {
             // Appends "-z" so the number differs from the draft made in arrange, leaving the
             // all-zero date as the only reason to refuse.
             return !header(kAdmFarmasi, "pengadaan", kUnitIF, "", kDanaAPBD, tag + "-z", "0000-00-00 00:00:00", e)
                         .isEmpty();
         },
         "Tanggal",
         {}},
        {"unknown user cannot add a line",
         [](const QString& tag) { return draftIn(tag); },
         addInLine(kAdmTakDikenal, "5"),
         "Pengguna",
         {}},
        {"inactive user cannot finish",
         [](const QString& tag) { return draftIn(tag); },
         finishBy(kAdmNonaktif),
         "Pengguna",
         {}},
        {"unknown user cannot add a header",
         [](const QString& tag) { return draftIn(tag); },
         [](const QString&, const QString& tag, QString* e) {
             // The same fresh header as an allowed user would make, but created by a user the
             // server does not know.
             return !header(kAdmTakDikenal, "pengadaan", kUnitIF, "", kDanaAPBD, tag + "-x", "2031-03-15 01:01:01", e)
                         .isEmpty();
         },
         "Pengguna",
         {}},
        {"health centre cannot add a line to another unit's header",
         [](const QString& tag) { return draftIn(tag); },
         addInLine(kAdmCikar, "5"),
         "unit lain",
         {}},
        {"health centre cannot finish another unit's header",
         [](const QString& tag) { return draftIn(tag); },
         finishBy(kAdmCikar),
         "unit lain",
         {}},
        {"health centre cannot delete another unit's header",
         [](const QString& tag) {
             // A Bantar header that the act then tries to delete as Cikar's admin. An empty result
             // still fails the arrange check in rules().
             const QString h = header(kAdmBantar, "usul_retur", kUnitBantar, "", "", nomor(tag));
             return h;
         },
         [](const QString& t, const QString&, QString* e) {
             return call(kHapusMaster, {{"var_uuid", t}, {"var_admin", kAdmCikar}}, e);
         },
         "unit lain",
         {}},
        {"health centre cannot add a header for another unit",
         [](const QString& tag) { return draftIn(tag); },
         [](const QString&, const QString& tag, QString* e) {
             // Cikar's admin names Bantar as the header's unit. The refusal must be about the
             // other unit, not the header kind.
             return !header(kAdmCikar, "usul_retur", kUnitBantar, "", "", tag + "-x", "2031-03-15 01:01:01", e)
                         .isEmpty();
         },
         "unit lain",
         {}},
        {"health centre cannot approve its own transfer proposal",
         [](const QString& tag) {
             // A Bantar transfer proposal, submitted by Bantar itself.
             if (stockAt(kUnitBantar, tag, 80).isEmpty())
                 return QString();
             const QString h = draftOut("usul_transfer", kUnitBantar, kUnitCikar, tag, {30});
             // The act then tries to finish it as Bantar. The expected refusal text differs from
             // the plain rights refusal of the cases below.
             return h.isEmpty() || !status(kAdmBantar, h, "1") ? QString() : h;
         },
         finishBy(kAdmBantar),
         "diajukan",
         {}},
        {"health centre cannot reject",
         [](const QString& tag) { return stockAt(kUnitBantar, tag, 10); },
         statusBy(kAdmBantar, "3"),
         "Status",
         {}},
        // rights follow the role's menu entries
        {"health centre cannot procure",
         [](const QString& tag) { return draftIn(tag); },
         [](const QString&, const QString& tag, QString* e) {
             // Procurement at Bantar's own unit, so only the role's rights can refuse it.
             return !header(kAdmBantar, "pengadaan", kUnitBantar, "", kDanaAPBD, tag + "-x", "2031-03-15 01:01:01", e)
                         .isEmpty();
         },
         "tidak berhak",
         {}},
        {"health centre cannot allocate out",
         [](const QString& tag) { return draftIn(tag); },
         [](const QString&, const QString& tag, QString* e) {
             // Allocating out from Bantar's own unit to another health centre, refused by role.
             return !header(kAdmBantar, "alokasi_keluar", kUnitBantar, kUnitCikar, kDanaAPBD, tag + "-x",
                            "2031-03-15 01:01:01", e)
                         .isEmpty();
         },
         "tidak berhak",
         {}},
        {"monitoring-only user cannot add a header",
         [](const QString& tag) { return draftIn(tag); },
         [](const QString&, const QString& tag, QString* e) {
             // The monitoring-only user tries the same procurement header that the central
             // pharmacy's admin may create.
             return !header(kPimpinan, "pengadaan", kUnitIF, "", kDanaAPBD, tag + "-x", "2031-03-15 01:01:01", e)
                         .isEmpty();
         },
         "tidak berhak",
         {}},
        {"monitoring-only user cannot add a line",
         [](const QString& tag) { return draftIn(tag); },
         addInLine(kPimpinan, "5"),
         "tidak berhak",
         {}},
        {"monitoring-only user cannot post",
         [](const QString& tag) { return draftIn(tag); },
         finishBy(kPimpinan),
         "tidak berhak",
         {}},
        {"monitoring-only user cannot delete a header",
         [](const QString& tag) { return draftIn(tag); },
         [](const QString& t, const QString&, QString* e) {
             // Deleting a draft header that belongs to the unit this user monitors is refused all
             // the same.
             return call(kHapusMaster, {{"var_uuid", t}, {"var_admin", kPimpinan}}, e);
         },
         "tidak berhak",
         {}},
        {"warehouse operator cannot verify a transfer proposal",
         [](const QString& tag) {
             // The same submitted transfer proposal as in the self-approval case, finished this
             // time by the warehouse operator. The next case shows that this user may still finish
             // a procurement.
             if (stockAt(kUnitBantar, tag, 80).isEmpty())
                 return QString();
             const QString h = draftOut("usul_transfer", kUnitBantar, kUnitCikar, tag, {30});
             return h.isEmpty() || !status(kAdmBantar, h, "1") ? QString() : h;
         },
         finishBy(kGudang),
         "tidak berhak",
         {}},
        {"warehouse operator posts a procurement",
         [](const QString& tag) { return draftIn(tag, 100); },
         finishBy(kGudang),
         nullptr,
         {100, 0, 0, 0, 1}},
        {"unknown status index refused",
         [](const QString& tag) { return draftIn(tag); },
         statusBy(kAdmFarmasi, "4"),
         "Status",
         {}},
    };
    return all;
}

} // namespace

// Runs the rule table and then the whole-database and concurrent checks against one server
// database. Each test uses its own batch tags ("R..", "MB", "C1-*", "C2A"/"C2B", "BIG64") so that
// the counts of one test are not disturbed by another.
class TestStock : public QObject {
    Q_OBJECT

private slots:
    // Every case and test adds lines of the item from amox(), so nothing can run without it.
    void initTestCase() { QVERIFY(!amox().isEmpty()); }

    // One data row per case, named by the case's text, carrying only its index into cases().
    void rules_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(cases().size()); ++i)
            QTest::newRow(cases()[size_t(i)].name) << i;
    }

    // Arrange, measure, act, then check either the refusal or the change. The baselines are taken
    // after arrange, so only the act's own effect is compared.
    void rules()
    {
        QFETCH(int, index);
        const Case& c = cases()[size_t(index)];
        // Index 7 gives "R07". Padding to width 2 keeps the tags of the first hundred cases equal
        // in length, and from 100 on the tag gets three digits.
        const QString tag = QStringLiteral("R%1").arg(index, 2, 10, QLatin1Char('0'));

        const QString trans = c.arrange(tag);
        QVERIFY2(!trans.isEmpty(), "arranging the case failed");

        const int farmasi = stock(kUnitIF, tag), bantar = stock(kUnitBantar, tag);
        const int cikar = stock(kUnitCikar, tag), rsud = stock(kUnitRSUD, tag), ledger = ledgerRows(tag);
        // A whole-state snapshot taken just before the act. Comparing it on a refusal proves
        // nothing at all changed, not only the stock of this batch.
        const QString before = fingerprint();

        QString error;
        const bool ok = c.act(trans, tag, &error);
        // Refusal branch: the call must fail, and its error must contain the expected text in any
        // case. The return skips the change checks, which would be meaningless for a refused call.
        if (c.refusal) {
            QVERIFY2(!ok, "accepted");
            QVERIFY2(error.contains(QLatin1String(c.refusal), Qt::CaseInsensitive), qPrintable(error));
            QCOMPARE(fingerprint(), before);
            return;
        }
        // Accepted branch: each unit's stock and the ledger count of the batch must have moved by
        // exactly the case's numbers. A stray extra posting shows up as a wrong delta.
        QVERIFY2(ok, qPrintable(error));
        QCOMPARE(stock(kUnitIF, tag) - farmasi, c.change.farmasi);
        QCOMPARE(stock(kUnitBantar, tag) - bantar, c.change.bantar);
        QCOMPARE(stock(kUnitCikar, tag) - cikar, c.change.cikar);
        QCOMPARE(stock(kUnitRSUD, tag) - rsud, c.change.rsud);
        QCOMPARE(ledgerRows(tag) - ledger, c.change.ledger);
        // every batch's ledger ends at its balance
        QCOMPARE(q(QStringLiteral("SELECT COUNT(*) FROM stok_saldo s WHERE s.sed_batch = '%1' AND s.stok_qty <>"
                                  " (SELECT k.ks_saldo FROM stok_kartu k WHERE k.ks_stok_uuid = s.stok_uuid ORDER BY "
                                  "k.ks_seq DESC LIMIT 1)")
                       .arg(tag)),
                 QStringLiteral("0"));
    }

    // The demo year was posted through the same routines: every balance is
    // the sum of its ledger and its last running balance, nothing is
    // negative, every header that is FINISH is posted and no other is, and
    // the requests come in every status.
    void demoMovementsConsistent()
    {
        // Each balance row must equal the sum of in minus out over its ledger rows, and none may
        // be negative. COALESCE makes a balance with no ledger rows count as correct only when it
        // is 0.
        QCOMPARE(
            q("SELECT COUNT(*) FROM stok_saldo s WHERE s.stok_qty <> (SELECT COALESCE(SUM(k.ks_masuk - k.ks_keluar), 0)"
              " FROM stok_kartu k WHERE k.ks_stok_uuid = s.stok_uuid) OR s.stok_qty < 0"),
            QStringLiteral("0"));
        // Each ledger row's running balance must equal the sum of every row of its stock up to and
        // including its own sequence number. That checks the whole running column, not just its
        // last row.
        QCOMPARE(q("SELECT COUNT(*) FROM stok_kartu k WHERE k.ks_saldo <> (SELECT SUM(x.ks_masuk - x.ks_keluar)"
                   " FROM stok_kartu x WHERE x.ks_stok_uuid = k.ks_stok_uuid AND x.ks_seq <= k.ks_seq)"),
                 QStringLiteral("0"));
        // In SQL each side of <> is a boolean, so a header counts as wrong if it has status 2
        // without a posting time, or a posting time with another status.
        QCOMPARE(q("SELECT COUNT(*) FROM transaksi_master WHERE (trans_status = 2) <> (trans_posted_at IS NOT NULL)"),
                 QStringLiteral("0"));
        // The request kind must appear with four distinct status values in the demo data.
        QCOMPARE(q("SELECT COUNT(DISTINCT trans_status) FROM transaksi_master WHERE trans_jenis = 'usul_bonobat'"),
                 QStringLiteral("4"));
        QCOMPARE(q(monthbalances::mismatches(monthbalances::ledgerMonths())), QStringLiteral("0"));
        // Sanity bounds on the demo data: more than 5000 ledger rows, and at least one batch with
        // stock on hand whose expiry is before today.
        QVERIFY(q("SELECT COUNT(*) FROM stok_kartu").toInt() > 5000);
        QVERIFY(q("SELECT COUNT(*) FROM stok_saldo WHERE stok_qty > 0 AND sed_ed < CURDATE()").toInt() > 0);
    }

    // Allocations of one batch dated in different months, some before
    // others already posted, are finished, taken back to DRAFT and finished
    // again on several connections at once: the month-end balances stay
    // those of the ledger at every month, and their spans never overlap.
    void monthBalancesFollowConcurrentPostings()
    {
        // 1000 of batch MB at the central pharmacy before any allocation.
        QVERIFY(!stockAt(kUnitIF, "MB", 1000).isEmpty()); // dated 2031-03-15
        // The dates are out of order and straddle month ends, with 04-30 23:59:59 and 05-01
        // 00:00:00 one second apart. Postings therefore land in earlier months than ones already
        // written, and on both sides of a month boundary.
        const QStringList dates = {"2031-03-20 01:01:01", "2031-06-02 01:01:01", "2031-03-16 01:01:01",
                                   "2031-04-30 23:59:59", "2031-05-01 00:00:00", "2031-08-11 01:01:01"};
        // Two headers share each date: i / kPerDate picks the date, so 12 headers in all.
        constexpr int kPerDate = 2;
        QStringList headers;
        for (int i = 0; i < int(dates.size()) * kPerDate; ++i) {
            // Odd i sends to Bantar and even i to Cikar. Each line takes 10 + i, so the quantities
            // run from 10 to 21.
            const QString h = header(kAdmFarmasi, "alokasi_keluar", kUnitIF, i % 2 ? kUnitBantar : kUnitCikar,
                                     kDanaAPBD, nomor("MB"), dates[i / kPerDate]);
            QVERIFY(!h.isEmpty());
            QVERIFY(lineOut(kAdmFarmasi, h, amox(), kDanaAPBD, 10 + i, "MB"));
            headers << h;
        }

        // Each thread opens its own connection before the latch, so all 12 status changes start
        // together instead of queuing behind connection setup.
        std::latch go(headers.size());
        // One slot per thread, so no two threads write the same string.
        std::vector<QString> errors(size_t(headers.size()));
        std::vector<std::thread> threads;
        for (int i = 0; i < headers.size(); ++i)
            threads.emplace_back([&, i] {
                ScriptedMessages msg;
                SqlTdm dm(srv().settings(), &msg);
                go.arrive_and_wait();
                // finished, back to DRAFT, finished again; the odd ones end in DRAFT
                const QStringList steps = i % 2 ? QStringList{"2", "0", "2", "0"} : QStringList{"2", "0", "2"};
                for (const QString& st : steps) {
                    // Stops at the first failed step and keeps that step's error for the check
                    // after the join.
                    if (!dm.exec(kUpdateStatus,
                                 {{"var_uuid", headers[i]}, {"var_index", st}, {"var_admin", kAdmFarmasi}})) {
                        errors[size_t(i)] = dm.lastError();
                        return;
                    }
                }
            });
        for (auto& th : threads)
            th.join();
        for (const QString& e : errors)
            QVERIFY2(e.isEmpty(), qPrintable(e));

        // the even ones, 10 + 12 + ... + 20, left for the second health centre
        QCOMPARE(stock(kUnitIF, "MB"), 910);
        // Even i is 0, 2, ..., 10, so Cikar holds 10 + 12 + 14 + 16 + 18 + 20 = 90 and the
        // pharmacy 1000 - 90 = 910.
        QCOMPARE(stock(kUnitCikar, "MB"), 90);
        // Every Bantar header ended in DRAFT, so all of its postings were reversed.
        QCOMPARE(stock(kUnitBantar, "MB"), 0);
        QCOMPARE(q(monthbalances::mismatches(monthbalances::ledgerMonths())), QStringLiteral("0"));
        // A month row covers the months from sb_bulan up to sb_sampai. Any other row of the same
        // stock whose month falls strictly inside that span is an overlap, and there must be none.
        QCOMPARE(q("SELECT COUNT(*) FROM stok_saldo_bulan a JOIN stok_saldo_bulan b ON b.sb_stok_uuid = a.sb_stok_uuid"
                   " AND b.sb_bulan > a.sb_bulan AND b.sb_bulan < a.sb_sampai"),
                 QStringLiteral("0"));
    }

    // Several connections finish the same header at once: it is posted once
    // and every call succeeds.
    void sameHeaderFinishedOnce()
    {
        // One procurement header with five lines, each a separate batch C1-0 to C1-4 of 10, so a
        // double posting would show on every batch.
        const QString h = header(kAdmFarmasi, "pengadaan", kUnitIF, "", kDanaAPBD, nomor("C1"));
        QVERIFY(!h.isEmpty());
        for (int i = 0; i < 5; ++i)
            QVERIFY(lineIn(kAdmFarmasi, h, amox(), 10, QStringLiteral("C1-%1").arg(i)));

        constexpr int kThreads = 8;
        // Eight threads, each on its own connection, released together to finish the same header.
        std::latch go(kThreads);
        std::atomic<int> failures{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&] {
                ScriptedMessages msg;
                SqlTdm dm(srv().settings(), &msg);
                go.arrive_and_wait();
                if (!dm.exec(kUpdateStatus, {{"var_uuid", h}, {"var_index", "2"}, {"var_admin", kAdmFarmasi}}))
                    ++failures;
            });
        for (auto& th : threads)
            th.join();

        // Every call must succeed, including those that find the header already finished.
        QCOMPARE(failures.load(), 0);
        // Each batch holds exactly 10 with one ledger row, so the header was posted once, not once
        // per thread.
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(stock(kUnitIF, QStringLiteral("C1-%1").arg(i)), 10);
            QCOMPARE(ledgerRows(QStringLiteral("C1-%1").arg(i)), 1);
        }
    }

    // Headers that together want more than two batches hold finish at once,
    // their lines naming the batches in opposite orders: as many finish as
    // the stock covers, the rest are refused for stock (never for a
    // deadlock), and nothing goes negative or is lost.
    void competingHeadersNeverNegative()
    {
        // Two batches of 100 each at the central pharmacy.
        QVERIFY(!stockAt(kUnitIF, "C2A", 100).isEmpty());
        QVERIFY(!stockAt(kUnitIF, "C2B", 100).isEmpty());
        // Ten headers each want 30 of both batches, 300 per batch in all against 100. Odd headers
        // list C2A first and even ones C2B first, so the batches are reached in opposite orders.
        constexpr int kHeaders = 10;
        QStringList headers;
        for (int i = 0; i < kHeaders; ++i) {
            const QString h = header(kAdmFarmasi, "alokasi_keluar", kUnitIF, i % 2 ? kUnitBantar : kUnitCikar,
                                     kDanaAPBD, nomor("C2"));
            QVERIFY(!h.isEmpty());
            const QString first = i % 2 ? "C2A" : "C2B", second = i % 2 ? "C2B" : "C2A";
            QVERIFY(lineOut(kAdmFarmasi, h, amox(), kDanaAPBD, 30, first));
            QVERIFY(lineOut(kAdmFarmasi, h, amox(), kDanaAPBD, 30, second));
            headers << h;
        }

        // All ten finishes are released at once, one connection per header.
        std::latch go(kHeaders);
        std::vector<QString> errors(kHeaders);
        std::vector<int> accepted(kHeaders, 0);
        std::vector<std::thread> threads;
        for (int i = 0; i < kHeaders; ++i)
            threads.emplace_back([&, i] {
                ScriptedMessages msg;
                SqlTdm dm(srv().settings(), &msg);
                go.arrive_and_wait();
                if (dm.exec(kUpdateStatus, {{"var_uuid", headers[i]}, {"var_index", "2"}, {"var_admin", kAdmFarmasi}}))
                    accepted[size_t(i)] = 1;
                else
                    errors[size_t(i)] = dm.lastError();
            });
        for (auto& th : threads)
            th.join();

        // Each header that did not finish must have been refused for stock. Any other error, a
        // deadlock for example, fails the test.
        int finished = 0;
        for (int i = 0; i < kHeaders; ++i) {
            finished += accepted[size_t(i)];
            if (!accepted[size_t(i)])
                QVERIFY2(errors[size_t(i)].contains(QLatin1String("Stok tidak mencukupi")),
                         qPrintable(errors[size_t(i)]));
        }
        // 100 / 30 lets three headers take 90 of each batch. A fourth would need 120.
        QCOMPARE(finished, 3);
        // 100 - 3 × 30 = 10 left of each batch.
        QCOMPARE(stock(kUnitIF, "C2A"), 10);
        QCOMPARE(stock(kUnitIF, "C2B"), 10);
        // The 90 taken from C2A are all found at the two destinations, split by which headers won.
        QCOMPARE(stock(kUnitBantar, "C2A") + stock(kUnitCikar, "C2A"), 90);
        // The header table must agree with the count of accepted calls: exactly those headers are
        // status 2 and posted.
        QCOMPARE(
            q(QStringLiteral("SELECT COUNT(*) FROM transaksi_master WHERE trans_uuid IN ('%1') AND trans_status = 2"
                             " AND trans_posted_at IS NOT NULL")
                  .arg(headers.join("','"))),
            QString::number(finished));
        // One row from the intake that placed the 100, plus two rows per finished header, one out
        // of the pharmacy and one into the destination: 1 + 2 × 3 = 7.
        QCOMPARE(ledgerRows("C2A"), 1 + 2 * finished);
        QCOMPARE(q("SELECT COUNT(*) FROM stok_saldo WHERE stok_qty < 0"), QStringLiteral("0"));
    }

    // One batch filled with lines at the largest quantity and value a line
    // may have, past what 32 bits hold, and a line taken out again: the
    // balance, the ledger and every figure shown from them stay exact.
    void balanceBeyondThirtyTwoBits()
    {
        // 250 × 10,000,000 = 2,500,000,000 enters, beyond 2,147,483,647. Taking one line's
        // 10,000,000 back out leaves kSisa = 2,490,000,000.
        constexpr int kLines = 250;
        constexpr qint64 kQty = 10000000; // the largest quantity of a line
        constexpr qint64 kHarga = 100000; // so that a line is worth the largest value, Rp 10^12
        constexpr qint64 kMasuk = kLines * kQty, kSisa = kMasuk - kQty;
        static_assert(kMasuk > 2147483647);
        const QString tag = QStringLiteral("BIG64");
        ScriptedMessages msg;
        // One connection reused for every call and readback in this test.
        SqlTdm dm(srv().settings(), &msg);

        // The named column of the last row, or an empty string when the call failed or returned no
        // rows.
        auto lastRow = [&](const std::optional<ResultSet>& r, const QString& column) {
            return r && r->rowCount() > 0 ? r->value(r->rowCount() - 1, column) : QString();
        };
        auto whole = [](QString grouped) { return grouped.remove(QLatin1Char('.')).toLongLong(); };
        // The value of the APBD funding-source row of the dashboard, or -1 if it is absent. A
        // missing row then shows as a wrong difference rather than a silent 0.
        auto danaRow = [&](const std::optional<ResultSet>& r, const QString& column) {
            for (int i = 0; r && i < r->rowCount(); ++i)
                if (r->value(i, u"kelompok"_s) == u"dana" && r->value(i, u"kunci"_s) == kDanaAPBD)
                    return r->value(i, column).toLongLong();
            return qint64(-1);
        };
        // Baselines of the stock card's closing balance and value before the big batch, since the
        // item already has stock from other tests.
        const qint64 kartuSaldo0 =
            lastRow(dm.open(calls::kartustok_cetak(amox(), kUnitIF, kAdmFarmasi)), u"saldo"_s).toLongLong();
        const qint64 kartuNilai0 =
            whole(lastRow(dm.open(calls::kartustok_cetak(amox(), kUnitIF, kAdmFarmasi)), u"jumlah_nominal"_s));
        const auto dash0 = dm.open(calls::dashboard_ringkasan(kUnitIF));
        QVERIFY(dash0);

        const QString in = header(kAdmFarmasi, "pengadaan", kUnitIF, "", kDanaAPBD, nomor(tag));
        QVERIFY(!in.isEmpty());
        // 250 separate lines, because one line may hold at most 10,000,000. Only the sum crosses
        // 32 bits.
        for (int i = 0; i < kLines; ++i)
            QVERIFY2(dm.exec(kTambahDetail, lineParams(in, amox(), "", QString::number(kQty), tag, "2030-06-30",
                                                       QString::number(kHarga), "0", kAdmFarmasi)),
                     qPrintable(dm.lastError()));
        QVERIFY(status(kAdmFarmasi, in, "2"));
        // Moves one line's worth to Bantar, so the balance is no longer the peak and the readbacks
        // can tell the two apart.
        const QString out = draftOut("alokasi_keluar", kUnitIF, kUnitBantar, tag, {int(kQty)});
        QVERIFY(!out.isEmpty());
        QVERIFY(status(kAdmFarmasi, out, "2"));

        // The pharmacy's balance, the batch's highest running balance, and the last running
        // balance at the pharmacy. The expected text is "2490000000/2500000000/2490000000".
        QCOMPARE(q(QStringLiteral(
                       "SELECT CONCAT(stok_qty, '/', (SELECT MAX(ks_saldo) FROM stok_kartu WHERE sed_batch = '%1'),"
                       " '/', (SELECT ks_saldo FROM stok_kartu WHERE sed_batch = '%1' AND ks_unit = '%2'"
                       " ORDER BY ks_seq DESC LIMIT 1))"
                       " FROM stok_saldo WHERE sed_batch = '%1' AND stok_unit = '%2'")
                       .arg(tag, kUnitIF)),
                 QStringLiteral("%1/%2/%1").arg(kSisa).arg(kMasuk));

        // the stock list
        const auto list = dm.open(calls::Call{&calls::P_pilihSediaan_unit_Now, {{"var_unit", kUnitIF}, {"var_a", ""}}});
        // The stock list must carry the batch for the pharmacy, found by its batch column.
        QVERIFY(list);
        int row = -1;
        for (int i = 0; i < list->rowCount(); ++i)
            if (list->value(i, u"sed_batch"_s) == tag)
                row = i;
        QVERIFY(row >= 0);
        QCOMPARE(list->value(row, u"jumlah_stok"_s), QString::number(kSisa));
        // The raw quantity grouped with "." every three digits.
        QCOMPARE(list->value(row, u"jumlah_stok_formatted"_s), u"2.490.000.000"_s);
        // 2,490,000,000 × 100,000 = 249,000,000,000,000, formatted the same way.
        QCOMPARE(list->value(row, u"jumlah_nilai_stok"_s), u"249.000.000.000.000"_s);

        // the stock card and the month's stock book
        const auto kartu = dm.open(calls::kartustok_cetak(amox(), kUnitIF, kAdmFarmasi));
        // The card's closing balance grows by kSisa and its value by kSisa × kHarga. Its last row
        // is the outgoing line, shown as -10,000,000.
        QCOMPARE(lastRow(kartu, u"saldo"_s).toLongLong(), kartuSaldo0 + kSisa);
        QCOMPARE(whole(lastRow(kartu, u"jumlah_nominal"_s)), kartuNilai0 + kSisa * kHarga);
        QCOMPARE(lastRow(kartu, u"sed_qty"_s), QString::number(-kQty));
        // The monthly stock book for period 203103, read for the batch's row.
        const auto buku = dm.open(calls::laporan_bulanan(calls::P_laporan_bulanan_persediaan, u"203103"_s));
        QVERIFY(buku);
        row = -1;
        for (int i = 0; i < buku->rowCount(); ++i)
            if (buku->value(i, u"sed_batch"_s) == tag)
                row = i;
        QVERIFY(row >= 0);
        // 2,490,000,000 at the pharmacy plus 10,000,000 at Bantar gives the 2,500,000,000 total.
        QCOMPARE(buku->value(row, u"qty_if"_s), QString::number(kSisa));
        QCOMPARE(buku->value(row, u"qty_bantarwangi"_s), QString::number(kQty));
        QCOMPARE(buku->value(row, u"qty_total"_s), QString::number(kMasuk));

        // the dashboard's value of the funding source grows by exactly the batch's
        const auto dash = dm.open(calls::dashboard_ringkasan(kUnitIF));
        QVERIFY(dash);
        // The difference is kMasuk × kHarga = 2,500,000,000 × 100,000 = 250,000,000,000,000, with
        // kMasuk rather than kSisa, and the jumlah column must grow by 2.
        QCOMPARE(danaRow(dash, u"nilai"_s) - danaRow(dash0, u"nilai"_s), kMasuk * kHarga);
        QCOMPARE(danaRow(dash, u"jumlah"_s) - danaRow(dash0, u"jumlah"_s), 2);
    }
};

// Generates a main() that runs the test object without a GUI application. The .moc include
// supplies the meta-object code for the Q_OBJECT classes defined in this file.
QTEST_GUILESS_MAIN(TestStock)
#include "tst_stock.moc"
