/*
 * Implements the shared reference picker: a keyword edit with Cari Data, the list grid and Pilih.
 * Cari Data loads the grid from the subclass's proc() and columns(). Pilih reads the selected grid
 * row, maps its cells by field into a PilihRow, keeps it in chosen_ and accepts. run() performs
 * the opening steps, shows the dialog modally, copies the choice out and deletes the dialog.
 * centreDialog and selectedGridRow are free helpers used here.
 */
#include "dialogs/PilihDialog.h"

#include "shell/AppContext.h"
#include "ui/StringGrid.h"
#include "data/calls/Proc.h"
#include "ui/Fonts.h"
#include "base/Messages.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

void centreDialog(QDialog* dialog)
{
    dialog->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                           | Qt::MSWindowsFixedSizeDialogHint);
    // Locks whatever size the dialog has now, so it must run after the constructor's
    // resize(clientSize).
    dialog->setFixedSize(dialog->size());
    QScreen* screen = dialog->parentWidget() ? dialog->parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Example: an available area of (0,0,1920,1040) has centre (959,519). A 600×400 dialog then
    // moves to (659,319).
    const QRect area = screen->availableGeometry();
    dialog->move(area.center() - QPoint(dialog->width() / 2, dialog->height() / 2));
}

PilihRow::PilihRow(const QList<GridColumn>& columns, const QStringList& cells)
{
    // Pairs cells with columns by index up to the shorter list. Only Field columns with a field
    // name are kept, so "No." is dropped. A repeated field keeps the later cell.
    for (int c = 0; c < columns.size() && c < cells.size(); ++c)
        if (columns[c].source == GridColumn::Source::Field && !columns[c].field.isEmpty())
            values_.insert(columns[c].field, cells[c]);
}

PilihDialog::PilihDialog(AppContext& ctx, const QString& objectName, const QString& caption, QSize clientSize,
                         QWidget* parent)
    : QDialog(parent), ctx(ctx)
{
    setObjectName(objectName);
    setWindowTitle(caption);

    edKeyword = new QLineEdit(this);
    edKeyword->setObjectName(u"edKeyword"_s);
    edKeyword->setFont(Fonts::make(u"Segoe UI"_s, 13));
    btCari = new QPushButton(u"Cari Data"_s, this);
    btCari->setObjectName(u"btCari"_s);
    sgData = new StringGrid(this);
    sgData->setObjectName(u"sgData"_s);
    btPilih = new QPushButton(u"Pilih"_s, this);
    btPilih->setObjectName(u"btPilih"_s);
    // Enter in the keyword searches; it never picks by accident.
    btCari->setDefault(true);
    btPilih->setAutoDefault(false);
    // The grid starts empty until the first search.
    KosongkanGrid(sgData);

    auto* top = new QHBoxLayout;
    top->addWidget(edKeyword, 1);
    top->addWidget(btCari);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(btPilih);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);
    layout->addLayout(top);
    layout->addWidget(sgData, 1);
    layout->addLayout(bottom);

    connect(btCari, &QPushButton::clicked, this, &PilihDialog::btCariClick);
    connect(btPilih, &QPushButton::clicked, this, &PilihDialog::btPilihClick);
    connect(sgData, &QAbstractItemView::doubleClicked, this, [this] {
        // Goes through btPilihClick, so a double-click on an empty list gets the same message
        // instead of a choice.
        if (doubleClickPicks())
            btPilihClick();
    });
    resize(clientSize);
}

PilihDialog::~PilihDialog() = default;

Params PilihDialog::callParams() const
{
    // The keyword is the procedure's one parameter (`var_a`, `var_keyword`).
    return {{proc().params().value(0), edKeyword->text()}};
}

void PilihDialog::showEmptyList()
{
    KosongkanGrid(sgData);
}

void PilihDialog::btCariClick()
{
    GridLoadOptions options;
    options.font = GridLoadOptions::Font::Design;
    const int count = loadGrid(ctx, sgData, nullptr, calls::Call{&proc(), callParams()}, columns(), options);
    // Only an empty result calls the hook; a failed load, with a negative count, leaves the grid
    // as loadGrid left it.
    if (count == 0)
        showEmptyList();
}

QStringList selectedGridRow(const StringGrid* grid)
{
    // A list with data has its heading as the one fixed row.
    if (grid->FixedRows() != 1 || grid->RowCount() < 2)
        return {};
    const int row = grid->Row();
    // Row() may point past the rows after a reload, so it is checked again here.
    if (row < 1 || row >= grid->RowCount())
        return {};
    QStringList cells;
    for (int c = 0; c < grid->ColCount(); ++c)
        cells << grid->Cells(c, row);
    return cells;
}

void PilihDialog::btPilihClick()
{
    const QStringList row = selectedGridRow(sgData);
    if (row.isEmpty()) {
        // Nothing to hand over: an empty key would reach the caller.
        if (ctx.messages)
            ctx.messages->information(u"Tidak ada data yang bisa dipilih!"_s);
        return;
    }
    // The mapping is positional, so columns() must return the same list that btCariClick loaded
    // the grid with.
    chosen_ = PilihRow(columns(), row);
    accept();
}

void PilihDialog::keyPressEvent(QKeyEvent* event)
{
    // Only a bare Esc is handled here; modified Esc and every other key take QDialog's usual path.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (escapeCloses())
            reject();
        else
            event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

std::optional<PilihRow> PilihDialog::run(PilihDialog* dialog, const QString& caption, bool loadOnOpen)
{
    // The guard notices if the dialog is deleted during the load or while exec() runs. In that
    // case no row is read.
    QPointer<PilihDialog> d(dialog);
    if (!caption.isEmpty())
        d->setWindowTitle(caption);
    // Centred before the load, so the fixed size is the clientSize given at construction.
    centreDialog(d);
    d->edKeyword->clear();
    if (loadOnOpen)
        d->btCariClick();
    if (d)
        d->exec();
    std::optional<PilihRow> row = d ? d->chosen() : std::nullopt;
    // The row has already been copied out; deleting a null pointer does nothing.
    delete d.data();
    return row;
}
