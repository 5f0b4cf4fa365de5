#pragma once

#include "app/ScreenState.h"
#include "reports/DocumentVariables.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

struct AppContext;
class QWidget;

// Where the selection dialogs put a chosen row. Every dialog knows its
// caller only by the text `pemanggil`; the tables below say, per dialog and
// caller, which card (or opening dialog) holds the targets, the caption the
// caller gives the dialog, whether it loads on opening, and which column of
// the chosen row goes where.

// One value written on Pilih.
struct PilihTarget {
    enum class Kind {
        Control,       // text of a control (line edit, label, memo) of the holder, by objectName
        Property,      // a property of the holder (the opening dialog's own fields)
        Screen,        // a field of ctx.screen
        Document,      // a document variable of ctx.doc
        Memo,          // a memo of the holder, emptied and given `lines`
    };
    Kind kind = Kind::Control;
    int column = -1;                       // column of the chosen row; -1 writes an empty text
    QString name;                          // control or property name
    QString ScreenState::*screen = nullptr;
    QString DocumentVariables::*document = nullptr;
    bool wholeNumber = false;              // the text as a whole number ("1200")
    QList<QPair<QString, int>> lines;      // Memo: prefix and column of each line
};

// What the loading on opening is, for the preparation picker's callers.
enum class PilihLoad {
    Creation,        // the list loaded when the dialog was created (or by the opener) only
    Letter,          // then the letter "A" of the alphabet bar
    Keyword,         // then Cari with the emptied keyword
    None,            // nothing: the list stays empty until the user searches
};

struct PilihRoute {
    QString dialog;      // "TfPilihUnit", ..., "TfPilihSediaan"
    QString pemanggil;
    QString caption;
    QString holder;      // card (or, for fStokAwal_Edit, the opening dialog) holding the targets
    PilihLoad load = PilihLoad::Creation;
    QList<PilihTarget> targets;
    QString after;       // slot of the holder run after writing (empty: none)
};

// The routing tables: the reference-list dialogs, then the preparation picker.
const QList<PilihRoute>& pilihRoutes();
const QList<PilihRoute>& pilihSediaanRoutes();

// The first route of `dialog` for `pemanggil`; null when the caller is unknown.
const PilihRoute* findPilihRoute(const QString& dialog, const QString& pemanggil);

// Hands the chosen row (its cells by column) to every route of `dialog`
// whose caller is `pemanggil`, in table order. Targets that do not exist
// (a screen still to come) are skipped with a warning in the log. `dialog`
// is the dialog widget, through which an opening dialog is found. Returns
// the number of routes that matched (0: nothing written).
int routePilih(AppContext& ctx, const QString& dialogName, const QString& pemanggil, const QStringList& row,
               QWidget* dialog);
