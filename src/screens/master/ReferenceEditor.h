#pragma once

#include "app/ScreenState.h"
#include "dialogs/PilihDialog.h"
#include "screens/master/MasterEditor.h"

#include <QHash>
#include <QList>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

// One field of a reference editor: an edit, or the bold label of a record
// chosen with a selection dialog (with its "Pilih" button).
struct ReferenceField {
    enum class Kind { Edit, Choice };
    Kind kind = Kind::Edit;
    QString name;          // objectName of the edit or the label
    QString caption;       // caption above the edit; text of the choice's button
    QString param;         // parameter of the add and change calls
    int minLength = 0;     // refused when shorter (0: no check); blanks count
    bool exactLength = false; // refused unless exactly minLength long
    int maxLength = 0;     // the edit takes no more (0: no limit)
    QString warning;       // shown when refused; the focus goes to the field (or its button)
    int column = -1;       // list column copied into the field by Ubah

    // Choice only.
    QString button;                              // objectName of the "Pilih" button
    QString ScreenState::*keyField = nullptr;    // the chosen record's key
    int keyColumn = -1;                          // list column of that key, copied by Ubah
    // Opens the selection dialog; the chosen row's `pickKey` goes to
    // `keyField`, its `pickName` to the label.
    std::function<std::optional<PilihRow>(AppContext&, QWidget*)> pick;
    QString pickKey, pickName;
};

// What one reference editor is: its fields in the order of their checks,
// its calls, and where it goes after a save, a failure and Batal.
struct ReferenceEditorDef {
    enum class Leave { ShowList, RerunMenu, StayOpen };

    QString card;          // "cmJenis"
    QString boxTitle;
    QString ScreenState::*action = nullptr;
    QString ScreenState::*uuid = nullptr;
    QList<ReferenceField> fields;
    const Proc* addCall = nullptr;    // with the fields' parameters and :var_admin
    const Proc* changeCall = nullptr; // the same with :var_uuid
    QString menu;          // the list's menu entry
    Leave afterSave = Leave::ShowList;
    Leave afterFailure = Leave::ShowList;
    Leave onCancel = Leave::ShowList;
};

// The specifications of cmZat, cmJenis, cmSumberDana, cmPBF, cmPrincipal and cmSpecimen.
const QList<ReferenceEditorDef>& referenceEditors();
const ReferenceEditorDef* findReferenceEditor(const QString& card);

// An editor of a small master list, built from its definition: the
// fields stacked in a box, "Simpan" and "Batal" below.
class ReferenceEditor : public MasterEditor {
    Q_OBJECT
public:
    ReferenceEditor(AppContext& ctx, const ReferenceEditorDef& def, QWidget* parent = nullptr);

    void openForAdd() override;
    void openForChange(const StringGrid* grid, int row) override;

    void btSimpanClick();
    void btBatalClick();

private:
    QString text(const ReferenceField& f) const;
    void setText(const ReferenceField& f, const QString& value);
    QWidget* focusTarget(const ReferenceField& f) const;
    void leave(ReferenceEditorDef::Leave how);

    const ReferenceEditorDef& def_;
    QHash<QString, QLineEdit*> edits_;
    QHash<QString, QLabel*> labels_;
    QHash<QString, QPushButton*> buttons_;
};
