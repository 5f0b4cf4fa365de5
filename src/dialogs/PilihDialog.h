#pragma once

#include "ui/GridLoader.h"

#include <QDialog>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

struct AppContext;
struct Proc;
class QLineEdit;
class QPushButton;
class StringGrid;

// The row a picker hands back: its cells by the result column each grid
// column shows ("dana_uuid", "dana_nama", ...). Columns the list does not
// have read as an empty text.
class PilihRow {
public:
    PilihRow() = default;
    // The cells of one grid row, read by `columns` (the columns that grid was loaded with).
    PilihRow(const QList<GridColumn>& columns, const QStringList& cells);

    QString value(const QString& column) const { return values_.value(column); }
    QString operator[](const QString& column) const { return value(column); }
    bool has(const QString& column) const { return values_.contains(column); }

private:
    QHash<QString, QString> values_;
};

// What every reference-list selection dialog shares: a keyword with "Cari
// Data", the list and "Pilih". Pilih keeps the selected row and closes;
// the opener reads it (chosen()) and fills its own controls. Closing
// otherwise chooses nothing.
//
// Openers use the member's static choose(...), which runs the opening steps
// (caption, centred, keyword emptied, the list loaded unless the opener
// wants it empty, modal, freed afterwards) and returns the chosen row.
class PilihDialog : public QDialog {
    Q_OBJECT
public:
    ~PilihDialog() override;

    QLineEdit* edKeyword = nullptr;
    QPushButton* btCari = nullptr;
    StringGrid* sgData = nullptr;
    QPushButton* btPilih = nullptr;

    // The row Pilih took; empty until then.
    const std::optional<PilihRow>& chosen() const { return chosen_; }
    bool picked() const { return chosen_.has_value(); }

public slots:
    // Loads the list for the keyword as typed.
    void btCariClick();
    // Keeps the selected row and closes.
    void btPilihClick();

protected:
    PilihDialog(AppContext& ctx, const QString& objectName, const QString& caption, QSize clientSize, QWidget* parent);

    // The member's procedure and parameters (by default its one parameter: the keyword).
    virtual const Proc& proc() const = 0;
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

    // The opening steps with `caption` (empty: the dialog's own); `dialog`
    // is freed before it returns.
    static std::optional<PilihRow> run(PilihDialog* dialog, const QString& caption, bool loadOnOpen = true);

    AppContext& ctx;

private:
    std::optional<PilihRow> chosen_;
};

// The cells of a list grid's selected data row, by column; empty when the
// grid shows no data row (empty list, or nothing selected).
QStringList selectedGridRow(const StringGrid* grid);

// Places a dialog in the middle of the screen it opens on, with the border
// of a dialog (fixed size).
void centreDialog(QDialog* dialog);
