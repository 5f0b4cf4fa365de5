#pragma once

#include "shell/Card.h"
#include "data/Tdm.h"

#include <functional>

class StringGrid;

// An editor card opened by Tambah or Ubah of the master data list (cData).
// It knows its own fields; the list only says which editor and which row.
class MasterEditor : public Card {
    Q_OBJECT
public:
    MasterEditor(AppContext& ctx, QStringView name, QWidget* parent = nullptr);

    // How the editor reaches the list that opens it: its Cari, and showing it.
    struct ListLink {
        std::function<void()> reload;
        std::function<void()> show;
    };
    // Set by the list before openForAdd / openForChange.
    void setList(ListLink link) { list_ = std::move(link); }

    // Tambah: action "tambah", the fields emptied, the card shown, the focus placed.
    virtual void openForAdd() = 0;
    // Ubah: action "ubah", key fields and controls from the selected row of
    // the list grid, the card shown, the focus placed.
    virtual void openForChange(const StringGrid* grid, int row) = 0;

protected:
    enum class Outcome { Saved, Declined, Failed };

    // The save shared by the master editors, after the editor's own checks:
    // "tambah" runs the add call and says "Data berhasil ditambahkan!";
    // "ubah" asks `confirmText` first (none when empty; No sends nothing
    // and says nothing), runs the change call and says "Data berhasil
    // diubah!". Unless the call failed, the list is then reloaded with its
    // keyword (Cari). A failure has been shown by the data module.
    Outcome save(const QString& action, const calls::Call& add, const calls::Call& change, const QString& confirmText);

    // Shows the list card under the title of the list's menu entry, as it is
    // (no reload).
    void showList(const QString& menuComponent);
    // Runs the list's menu entry again: the keyword emptied, the whole list loaded.
    void rerunMenu(const QString& menuComponent);
    // Cari of the list card.
    void reloadList();

    // The cell of the list's result column `field` in `row` (a column the
    // list does not show is logged and reads empty).
    QString cell(const StringGrid* grid, const QString& field, int row) const;

private:
    ListLink list_;
};

// The confirmation before a change of master data.
QString changeConfirmationText();
