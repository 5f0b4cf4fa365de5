#pragma once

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
    QString name;             // objectName of the edit or the label
    QString caption;          // caption above the edit; text of the choice's button
    QString param;            // parameter of the add and change calls
    int minLength = 0;        // refused when shorter (0: no check); blanks count
    bool exactLength = false; // refused unless exactly minLength long
    int maxLength = 0;        // the edit takes no more (0: no limit)
    QString warning;          // shown when refused; the focus goes to the field (or its button)
    QString column;           // list column (result column name) copied into the field by Ubah

    // Choice only.
    QString button;    // objectName of the "Pilih" button
    QString keyColumn; // list column of the chosen record's key, copied by Ubah
    // Opens the selection dialog; the chosen row's `pickKey` is kept as the
    // field's key (sent as `param`), its `pickName` goes to the label.
    std::function<std::optional<PilihRow>(AppContext&, QWidget*)> pick;
    QString pickKey, pickName;
};

// What one reference editor is: its fields in the order of their checks,
// its calls, and where it goes after a save, a failure and Batal.
struct ReferenceEditorDef {
    enum class Leave { ShowList, RerunMenu, StayOpen };

    QString card; // "cmJenis"
    QString key;  // the list column of the record's key ("jenis_uuid")
    QString boxTitle;
    QList<ReferenceField> fields;
    const Proc* addCall = nullptr;    // with the fields' parameters and :var_admin
    const Proc* changeCall = nullptr; // the same with :var_uuid
    QString menu;                     // the list's menu entry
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

    // "tambah" or "ubah"; the key of the record changed; the key chosen for
    // the choice field `name`.
    const QString& action() const { return action_; }
    const QString& uuid() const { return uuid_; }
    QString key(const QString& name) const { return keys_.value(name); }

private:
    QString text(const ReferenceField& f) const;
    void setText(const ReferenceField& f, const QString& value);
    QWidget* focusTarget(const ReferenceField& f) const;
    void leave(ReferenceEditorDef::Leave how);

    const ReferenceEditorDef& def_;
    QString action_, uuid_;
    QHash<QString, QString> keys_;
    QHash<QString, QLineEdit*> edits_;
    QHash<QString, QLabel*> labels_;
    QHash<QString, QPushButton*> buttons_;
};
