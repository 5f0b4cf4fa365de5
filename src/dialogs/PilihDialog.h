#pragma once

#include "data/GridLoader.h"

#include <QDialog>
#include <QPointer>
#include <QString>

struct AppContext;
class QLineEdit;
class QPushButton;
class StringGrid;

// What every reference-list selection dialog shares: a keyword with "Cari
// Data", the list and "Pilih". The opener sets `pemanggil` (its caller
// name); Pilih hands the selected row to that caller's fields and controls
// (dialogs/PilihRouting) and closes. Closing otherwise writes nothing.
//
// Callers normally use the member's static open(ctx, pemanggil, parent),
// which runs the opening steps: caption of the caller, centred, keyword
// emptied, the list loaded (unless that caller opens it empty), modal, freed
// afterwards.
class PilihDialog : public QDialog {
    Q_OBJECT
public:
    ~PilihDialog() override;

    QString pemanggil;

    QLineEdit* edKeyword = nullptr;
    QPushButton* btCari = nullptr;
    StringGrid* sgData = nullptr;
    QPushButton* btPilih = nullptr;

    // The class name ("TfPilihUnit"), by which the routing tables know it.
    const QString& className() const { return className_; }
    // True once Pilih handed a row to a known caller.
    bool picked() const { return picked_; }
    // The cells of the selected row, by column; empty when no data row is selected.
    QStringList selectedRow() const;

public slots:
    // Loads the list for the keyword as typed.
    void btCariClick();
    // Hands the selected row to the caller and closes.
    void btPilihClick();

protected:
    PilihDialog(AppContext& ctx, const QString& className, const QString& caption, QSize clientSize,
                QWidget* parent);

    // The member's CALL text and parameters (by default `var_a`: the keyword).
    virtual QString callText() const = 0;
    virtual Params callParams() const;
    // The grid's columns: the key (hidden), "No." 30, then the display columns.
    virtual QList<GridColumn> columns() const = 0;
    // What an empty result shows (by default the empty grid).
    virtual void showEmptyList();
    // Whether a double-click on a row picks it.
    virtual bool doubleClickPicks() const { return true; }

    void keyPressEvent(QKeyEvent* event) override;
    // Whether Esc closes the dialog without a choice.
    virtual bool escapeCloses() const { return false; }

    // The opening steps for caller `pemanggil`; true when a row was picked.
    // `dialog` is freed before it returns.
    static bool openAs(PilihDialog* dialog, const QString& pemanggil);

    AppContext& ctx;

private:
    QString className_;
    bool picked_ = false;
};

// The cells of a list grid's selected data row, by column; empty when the
// grid shows no data row (empty list, or nothing selected).
QStringList selectedGridRow(const StringGrid* grid);

// Places a dialog in the middle of the screen it opens on, with the border
// of a dialog (fixed size).
void centreDialog(QDialog* dialog);
