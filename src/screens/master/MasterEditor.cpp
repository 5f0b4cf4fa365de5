/*
 * Implements the save and navigation shared by the master editor cards: an add or a change with
 * its confirmation and success message, leaving for the list card by its menu title or by
 * rerunning its menu entry, and reading list cells by result column. The list hands over its
 * reload and show callbacks through setList before an editor opens. save, showList and reloadList
 * call those callbacks only when they are set.
 */
#include "screens/master/MasterEditor.h"

#include "shell/AppContext.h"
#include "shell/MenuTable.h"
#include "base/Messages.h"
#include "ui/StringGrid.h"

MasterEditor::MasterEditor(AppContext& ctx, QStringView name, QWidget* parent) : Card(ctx, name, parent) {}

QString changeConfirmationText()
{
    return QStringLiteral("Perubahan data master akan mempengaruhi semua transaksi yang datanya terhubung dengan "
                          "data ini, lanjutkan?");
}

MasterEditor::Outcome MasterEditor::save(const QString& action, const calls::Call& add, const calls::Call& change,
                                         const QString& confirmText)
{
    if (action == QLatin1String("tambah")) {
        if (!ctx.dm->exec(add))
            return Outcome::Failed;
        ctx.messages->information(QStringLiteral("Data berhasil ditambahkan!"));
        reloadList();
        return Outcome::Saved;
    }
    if (action == QLatin1String("ubah")) {
        // An empty confirmText skips the question. Answering No still reloads the list. A failed
        // call returns before any message or reload.
        if (!confirmText.isEmpty() && !ctx.messages->confirm(confirmText)) {
            reloadList();
            return Outcome::Declined;
        }
        if (!ctx.dm->exec(change))
            return Outcome::Failed;
        ctx.messages->information(QStringLiteral("Data berhasil diubah!"));
        reloadList();
        return Outcome::Saved;
    }
    // An editor opened by neither Tambah nor Ubah has nothing to save.
    return Outcome::Declined;
}

void MasterEditor::showList(const QString& menuComponent)
{
    // The header takes the title of the first menu entry whose component matches; with no match it
    // keeps its current title.
    for (const MenuEntry& e : menuTable()) {
        if (e.component == menuComponent) {
            ctx.nav->setHeader(e.title);
            break;
        }
    }
    if (list_.show)
        list_.show();
}

void MasterEditor::rerunMenu(const QString& menuComponent)
{
    ctx.nav->runMenuEntry(menuComponent);
}

void MasterEditor::reloadList()
{
    if (list_.reload)
        list_.reload();
}

QString MasterEditor::cell(const StringGrid* grid, const QString& field, int row) const
{
    // A missing column is only logged; the value returned is whatever the grid gives for that
    // field.
    if (grid->fieldColumn(field) < 0)
        qWarning("%s: the list has no column %s", qPrintable(objectName()), qPrintable(field));
    return grid->cellByField(field, row);
}
