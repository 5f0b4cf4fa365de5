/*
 * Takes the row picked in a selection dialog and writes its cells where the opener needs them.
 * Each PilihRoute pairs a dialog name and a caller (pemanggil) with a caption, a holder, a load
 * mode, a list of targets and an optional after-handler. routePilih() runs every route that
 * matches. It resolves the holder (a card through ctx.nav, or for kStokAwal an open dialog). It
 * then writes each target from the row by column index into a ScreenState or DocumentVariables
 * field, a dynamic property, a text control or a multi-line memo. Last, it calls the
 * after-handler. TfPilihSediaan routes live in their own table, and both lookups choose the table
 * by the dialog name.
 */
#include "dialogs/PilihRouting.h"

#include "app/AppContext.h"
#include "app/Card.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QtMath>

using namespace Qt::Literals::StringLiterals;

namespace {

// The builders below fill one target kind each. Column indexes the chosen row's cells in grid
// order.
PilihTarget control(int column, const QString& name)
{
    PilihTarget t;
    t.kind = PilihTarget::Kind::Control;
    t.column = column;
    t.name = name;
    return t;
}

PilihTarget property(int column, const QString& name)
{
    PilihTarget t;
    t.kind = PilihTarget::Kind::Property;
    t.column = column;
    t.name = name;
    return t;
}

// With wholeNumber set, the cell is rounded to an integer text before it is written, as in
// writeTarget.
PilihTarget screen(int column, QString ScreenState::*field, bool wholeNumber = false)
{
    PilihTarget t;
    t.kind = PilihTarget::Kind::Screen;
    t.column = column;
    t.screen = field;
    t.wholeNumber = wholeNumber;
    return t;
}

PilihTarget document(int column, QString DocumentVariables::*field)
{
    PilihTarget t;
    t.kind = PilihTarget::Kind::Document;
    t.column = column;
    t.document = field;
    return t;
}

// A signatory: the memo's four lines and the four variables of one party.
QList<PilihTarget> signatory(const QString& memo, QString DocumentVariables::*nip, QString DocumentVariables::*nama,
                             QString DocumentVariables::*jabatan, QString DocumentVariables::*unit)
{
    // Each memo line is a prefix plus one cell. For example, row[2] = "123" gives the line "NIP  :
    // 123". The same cells 2–5 are also stored in the party's four document variables.
    PilihTarget m;
    m.kind = PilihTarget::Kind::Memo;
    m.name = memo;
    m.lines = {{u"NIP  : "_s, 2}, {u"Nama : "_s, 3}, {u"Jab  : "_s, 4}, {u"Unit : "_s, 5}};
    return {m, document(2, nip), document(3, nama), document(4, jabatan), document(5, unit)};
}

// Key (column 0) to a screen field, name (column 2) to a control.
QList<PilihTarget> keyName(QString ScreenState::*key, const QString& nameControl)
{
    // Column 0 is the hidden key and column 1 the "No." column, so column 2 is the first display
    // column.
    return {screen(0, key), control(2, nameControl)};
}

const QString kUnit = u"TfPilihUnit"_s;
const QString kDana = u"TfPilihSumberDana"_s;
// Used both as a caller and as a holder. holderOf() looks this holder up as an open dialog, not as
// a card.
const QString kStokAwal = u"fStokAwal_Edit"_s;

} // namespace

const QList<PilihRoute>& pilihRoutes()
{
    using S = ScreenState;
    using D = DocumentVariables;
    // Built once on first call. routePilih runs every entry matching dialog and caller, in this
    // order. findPilihRoute returns only the first.
    static const QList<PilihRoute> routes = {
        // Units
        {kUnit, kStokAwal, u"Pilih Unit"_s, kStokAwal, PilihLoad::Creation,
         {property(0, u"unit_uuid"_s), control(2, u"lbUnit"_s)}, {}},
        {kUnit, u"cmTransMaster"_s, u"Pilih Unit"_s, u"cmTransMaster"_s, PilihLoad::Creation,
         keyName(&S::cmTransMaster_SumberDana_uuid, u"cmTransMaster_edSumberDana"_s), {}},
        {kUnit, u"cmUser_edNamaUnit"_s, u"Pilih Unit"_s, u"cmUser"_s, PilihLoad::None,
         keyName(&S::cmUser_unit_uuid, u"cmUser_edNamaUnit"_s), {}},
        {kUnit, u"cmPemakaian_edUnit"_s, u"Pilih Unit / Sub Unit"_s, u"cmPemakaian"_s, PilihLoad::Creation,
         keyName(&S::cmPemakaian_unit_uuid, u"cmPemakaian_edNamaUnit"_s), {}},
        {kUnit, u"cmSpecimen_edUnit"_s, u"Pilih Unit"_s, u"cmSpecimen"_s, PilihLoad::Creation,
         keyName(&S::cmSpecimen_unit_uuid, u"cmSpecimen_edUnit"_s), {}},
        // Funding sources
        {kDana, u"cmTransMaster"_s, u"Pilih Sumber Dana"_s, u"cmTransMaster"_s, PilihLoad::Creation,
         keyName(&S::cmTransMaster_SumberDana_uuid, u"cmTransMaster_edSumberDana"_s), {}},
        {kDana, kStokAwal, u"Pilih Sumber Dana"_s, kStokAwal, PilihLoad::Creation,
         {property(0, u"sumberdana_uuid"_s), control(2, u"lbSumberDana"_s)}, {}},
        // Single callers
        {u"TfPilihJenis"_s, u"cmSediaan_edJenis"_s, u"Pilih Jenis"_s, u"cmSediaan"_s, PilihLoad::Creation,
         keyName(&S::cmSediaan_jenis_uuid, u"cmSediaan_edJenis"_s), {}},
        {u"TfPilihSatuan"_s, u"cmSediaan_edSatuan"_s, u"Pilih Satuan"_s, u"cmSediaan"_s, PilihLoad::Creation,
         keyName(&S::cmSediaan_satuan_uuid, u"cmSediaan_edSatuan"_s), {}},
        {u"TfPilihProgram"_s, u"cmSediaan_edProgram"_s, u"Pilih Program"_s, u"cmSediaan"_s, PilihLoad::Creation,
         keyName(&S::cmSediaan_program_uuid, u"cmSediaan_edProgram"_s), {}},
        {u"TfPilihRole"_s, u"cmUser_edRole"_s, u"Pilih Role"_s, u"cmUser"_s, PilihLoad::Creation,
         keyName(&S::cmUser_role_uuid, u"cmUser_edRole"_s), {}},
        {u"TfPilihPrincipal"_s, u"cmTransDetail_edPrincipal"_s, u"Pilih Principal"_s, u"cmTransDetail"_s,
         PilihLoad::Creation, keyName(&S::cmTransDetail_principal_uuid, u"cmTransDetail_edPrincipal"_s), {}},
        {u"TfPilihPBF"_s, u"cmTransDetail_edPBF"_s, u"Pilih PBF"_s, u"cmTransDetail"_s, PilihLoad::Creation,
         keyName(&S::cmTransDetail_pbf_uuid, u"cmTransDetail_edPBF"_s), {}},
        // Signatories
        {u"TfPilihSpecimen"_s, u"cStokOpname"_s, u"Pilih Penandatangan Stok Opname"_s, u"cStokOpname"_s,
         PilihLoad::Creation, signatory(u"cStokOpname_mSpecimen"_s, &D::nip1, &D::nama1, &D::jabatan1, &D::unit1), {}},
        {u"TfPilihSpecimen"_s, u"cTransMaster1"_s, u"Pilih Specimen 1"_s, u"cTransMaster"_s, PilihLoad::Creation,
         signatory(u"cTransMaster_mSpecimen1"_s, &D::nip1, &D::nama1, &D::jabatan1, &D::unit1), {}},
        {u"TfPilihSpecimen"_s, u"cTransMaster2"_s, u"Pilih Specimen 2"_s, u"cTransMaster"_s, PilihLoad::Creation,
         signatory(u"cTransMaster_mSpecimen2"_s, &D::nip2, &D::nama2, &D::jabatan2, &D::unit2), {}},
        {u"TfPilihSpecimen"_s, u"cScoringPermintaan_btSpecimen1"_s, u"Pilih Specimen 1"_s, u"cScoringPermintaan"_s,
         PilihLoad::Creation,
         signatory(u"cScoringPermintaan_mSpecimen1"_s, &D::nip1, &D::nama1, &D::jabatan1, &D::unit1), {}},
        {u"TfPilihSpecimen"_s, u"cScoringPermintaan_btSpecimen2"_s, u"Pilih Specimen 2"_s, u"cScoringPermintaan"_s,
         PilihLoad::Creation,
         signatory(u"cScoringPermintaan_mSpecimen2"_s, &D::nip2, &D::nama2, &D::jabatan2, &D::unit2), {}},
    };
    return routes;
}

const QList<PilihRoute>& pilihSediaanRoutes()
{
    using S = ScreenState;
    // Only read while the static table is built on the first call.
    const QString d = u"TfPilihSediaan"_s;
    static const QList<PilihRoute> routes = {
        {d, u"cmTransDetail_edSediaan"_s, u"Pilih Sediaan"_s, u"cmTransDetail"_s, PilihLoad::Letter,
         {control(2, u"cmTransDetail_edSediaan"_s), screen(0, &S::cmTransDetail_sediaan_uuid),
          screen(-1, &S::cmTransDetail_sumberdana_uuid), control(4, u"cmTransDetail_lbSatuan"_s)},
         {}},
        {d, u"cmTransDetail_BonObat_edSediaan"_s, u"Pilih Sediaan"_s, u"cmTransDetail_BonObat"_s, PilihLoad::Letter,
         {control(2, u"cmTransDetail_BonObat_edSediaan"_s), screen(0, &S::cmTransDetail_BonObat_sediaan_uuid)},
         {}},
        {d, u"cmTransDetail_Transfer_edSediaan"_s, u"Pilih Sediaan"_s, u"cmTransDetail_Transfer"_s,
         PilihLoad::Creation,
         {control(2, u"cmTransDetail_Transfer_edSediaan"_s), screen(0, &S::cmTransDetail_Transfer_sediaan_uuid),
          control(8, u"cmTransDetail_Transfer_edSumberDana"_s),
          screen(9, &S::cmTransDetail_Transfer_sumberdana_uuid), control(3, u"cmTransDetail_Transfer_edBatch"_s),
          control(4, u"cmTransDetail_Transfer_edKadaluarsa"_s), control(5, u"cmTransDetail_Transfer_edHarga"_s),
          control(6, u"cmTransDetail_Transfer_edStok"_s)},
         {}},
        {d, u"cmPemakaian_edNama"_s, u"Pilih Sediaan"_s, u"cmPemakaian"_s, PilihLoad::Keyword,
         {control(2, u"cmPemakaian_edNamaSediaan"_s), screen(0, &S::cmPemakaian_sediaan_uuid),
          control(3, u"cmPemakaian_edBatch"_s), control(8, u"cmPemakaian_edSumberDana"_s),
          screen(9, &S::cmPemakaian_sumberdana_uuid), control(4, u"cmPemakaian_edExpired"_s),
          control(5, u"cmPemakaian_edHarga"_s), control(6, u"cmPemakaian_edStok"_s)},
         u"cmPemakaian_btReloadStokClick"_s},
        {d, u"cmPersetujuanScoring_lbNama"_s, u"Pilih Sediaan"_s, u"cmPersetujuanScoring"_s, PilihLoad::Creation,
         {control(2, u"cmPersetujuanScoring_lbNama"_s), screen(0, &S::cmPersetujuanScoring_sed_uuid),
          control(3, u"cmPersetujuanScoring_lbBatch"_s), control(4, u"cmPersetujuanScoring_lbED"_s),
          control(5, u"cmPersetujuanScoring_lbHargaPerolehan"_s), control(6, u"cmPersetujuanScoring_lbJumlah"_s),
          control(8, u"cmPersetujuanScoring_lbSumbereDana"_s),
          screen(9, &S::cmPersetujuanScoring_sumberdana_uuid),
          screen(10, &S::cmPersetujuanScoring_jumlah, true),
          screen(11, &S::cmPersetujuanScoring_hargasatuan, true)},
         {}},
    };
    return routes;
}

const PilihRoute* findPilihRoute(const QString& dialog, const QString& pemanggil)
{
    // A TfPilihSediaan lookup searches only the sediaan table; every other name searches only the
    // general table.
    const QList<PilihRoute>& table = dialog == u"TfPilihSediaan"_s ? pilihSediaanRoutes() : pilihRoutes();
    for (const PilihRoute& r : table)
        if (r.dialog == dialog && r.pemanggil == pemanggil)
            return &r;
    return nullptr;
}

namespace {

// The opening dialog named `name`: an ancestor of the selection dialog, or
// else a top-level window of that name.
QWidget* openingDialog(QWidget* dialog, const QString& name)
{
    // Walks up the picker's ancestors first. It then falls back to any top-level window with that
    // object name, except the picker itself.
    for (QWidget* w = dialog ? dialog->parentWidget() : nullptr; w; w = w->parentWidget())
        if (w->objectName() == name)
            return w;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != dialog && w->objectName() == name)
            return w;
    return nullptr;
}

QWidget* holderOf(AppContext& ctx, const PilihRoute& route, QWidget* dialog)
{
    if (route.holder == kStokAwal)
        return openingDialog(dialog, route.holder);
    // Without a navigator, no card holder can be found. Screen and Document targets are still
    // written by the caller.
    if (!ctx.nav)
        return nullptr;
    return ctx.nav->card(route.holder);
}

bool setText(QWidget* w, const QString& text)
{
    // Returns false for any other widget type, so writeTarget can warn about a control that holds
    // no text.
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(text);
    else if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(text);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        p->setPlainText(text);
    else if (auto* t = qobject_cast<QTextEdit*>(w))
        t->setPlainText(text);
    else
        return false;
    return true;
}

// The whole number in a cell of a raw numeric column ("1200", "1200.0");
// empty when the cell holds no number.
QString wholeNumber(const QString& text)
{
    bool ok = false;
    // The integer parse comes first so that large integers stay exact. "1200.0" fails it and falls
    // through to the double parse.
    const qlonglong n = text.trimmed().toLongLong(&ok);
    if (ok)
        return QString::number(n);
    const double d = text.trimmed().toDouble(&ok);
    // Rounds to nearest: "1200.6" gives "1201". NaN, infinity and text such as "abc" give an empty
    // string.
    if (ok && qIsFinite(d))
        return QString::number(qRound64(d));
    return QString();
}

void writeTarget(AppContext& ctx, const PilihRoute& route, const PilihTarget& t, const QStringList& row,
                 QWidget* holder)
{
    // A negative or out-of-range column reads as empty text instead of failing.
    const auto cell = [&row](int column) { return column >= 0 && column < row.size() ? row[column] : QString(); };
    QString value = cell(t.column);
    if (t.wholeNumber) {
        const QString n = wholeNumber(value);
        if (n.isEmpty())
            qWarning("%s: column %d of the chosen row (\"%s\") is not a whole number", qPrintable(route.dialog),
                     t.column, qPrintable(value));
        // A cell that is not a number is written as empty, after the warning.
        value = n;
    }
    switch (t.kind) {
    case PilihTarget::Kind::Screen:
        // Screen and Document targets do not need a holder; they land in ctx even when the holder
        // was not found.
        ctx.screen.*(t.screen) = value;
        return;
    case PilihTarget::Kind::Document:
        ctx.doc.*(t.document) = value;
        return;
    case PilihTarget::Kind::Property:
        if (!holder)
            qWarning("%s: no %s to take %s", qPrintable(route.dialog), qPrintable(route.holder), qPrintable(t.name));
        else
            holder->setProperty(t.name.toUtf8().constData(), value);
        return;
    case PilihTarget::Kind::Control:
    case PilihTarget::Kind::Memo: {
        QWidget* w = holder ? holder->findChild<QWidget*>(t.name) : nullptr;
        // A memo ignores t.column and builds its text from its lines, joined by newlines.
        if (t.kind == PilihTarget::Kind::Memo) {
            QStringList lines;
            for (const auto& [prefix, column] : t.lines)
                lines << prefix + cell(column);
            value = lines.join(u'\n');
        }
        if (!w || !setText(w, value))
            qWarning("%s: %s has no text control %s", qPrintable(route.dialog), qPrintable(route.holder),
                     qPrintable(t.name));
        return;
    }
    }
}

// Runs the holder's handler `slot`, or clicks the button it belongs to.
void runAfter(const PilihRoute& route, QWidget* holder)
{
    if (route.after.isEmpty())
        return;
    // The handler is first called by name as an invokable method. Failing that, a trailing "Click"
    // is dropped to find a button: "cmPemakaian_btReloadStokClick" clicks
    // "cmPemakaian_btReloadStok".
    if (holder && QMetaObject::invokeMethod(holder, route.after.toUtf8().constData()))
        return;
    QString button = route.after;
    if (button.endsWith(u"Click"_s))
        button.chop(5);
    if (auto* b = holder ? holder->findChild<QAbstractButton*>(button) : nullptr) {
        b->click();
        return;
    }
    qWarning("%s: %s has no %s", qPrintable(route.dialog), qPrintable(route.holder), qPrintable(route.after));
}

} // namespace

int routePilih(AppContext& ctx, const QString& dialogName, const QString& pemanggil, const QStringList& row,
               QWidget* dialog)
{
    const QList<PilihRoute>& table = dialogName == u"TfPilihSediaan"_s ? pilihSediaanRoutes() : pilihRoutes();
    // Returns how many routes matched, so 0 tells the caller that no route exists for this dialog
    // and caller.
    int matched = 0;
    for (const PilihRoute& route : table) {
        if (route.dialog != dialogName || route.pemanggil != pemanggil)
            continue;
        ++matched;
        QWidget* holder = holderOf(ctx, route, dialog);
        // The route still runs without a holder. Screen and Document targets are written, and
        // Control, Memo and Property targets only warn.
        if (!holder)
            qWarning("%s: no %s for the caller \"%s\"", qPrintable(dialogName), qPrintable(route.holder),
                     qPrintable(pemanggil));
        for (const PilihTarget& t : route.targets)
            writeTarget(ctx, route, t, row, holder);
        runAfter(route, holder);
    }
    return matched;
}
