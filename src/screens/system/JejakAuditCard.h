#pragma once

#include "shell/Card.h"

class DateEdit;
class JejakView;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// Pengaturan › Jejak Audit: who changed which stock document or master
// record, when, and what it said before and after. Filters by table, user
// (NIP) and period; prints the list (print and XLSX through the preview).
class JejakAuditCard : public Card {
    Q_OBJECT
public:
    static constexpr auto Name = u"cJejakAudit";

    explicit JejakAuditCard(AppContext& ctx, QWidget* parent = nullptr);
    void enter(const MenuEntry& entry) override;

    void cJejakAudit_btTampilClick();
    void cJejakAudit_btCetakClick();

    QComboBox* cJejakAudit_cbTabel;
    QLineEdit* cJejakAudit_edUser;
    QCheckBox* cJejakAudit_cbPeriode;
    DateEdit* cJejakAudit_dtAwal;
    DateEdit* cJejakAudit_dtAkhir;
    QPushButton* cJejakAudit_btTampil;
    QPushButton* cJejakAudit_btCetak;
    JejakView* view;
};
