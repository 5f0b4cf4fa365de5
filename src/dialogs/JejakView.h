#pragma once

#include "data/calls/Proc.h"

#include <QWidget>
#include <memory>

class QLabel;
class ResultSet;
class StringGrid;
struct AppContext;

// Records of the audit trail: the list, and the old and new values of the
// selected record side by side, one changed column a row. Used by the
// trail's screen and by a document's "Riwayat". Its widgets are named after
// `prefix` ("<prefix>_sgData", "<prefix>_sgNilai", "<prefix>_lbJumlah").
class JejakView : public QWidget {
    Q_OBJECT
public:
    JejakView(AppContext& ctx, const QString& prefix, QWidget* parent = nullptr);

    // Loads the records of a trail call; the row count, -1 when it failed
    // (the failure has been shown, and the list is emptied).
    int load(const calls::Call& call);
    // The records shown (null before a load).
    const std::shared_ptr<const ResultSet>& result() const { return result_; }
    // Shows the old and new values of the selected record.
    void showSelected();

    StringGrid* sgData;
    StringGrid* sgNilai;
    QLabel* lbJumlah;

private:
    AppContext& ctx;
    std::shared_ptr<const ResultSet> result_;
};
