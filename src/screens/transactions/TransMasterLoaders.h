#pragma once

#include "data/Tdm.h"
#include "ui/GridLoader.h"

#include <QDate>
#include <QList>
#include <QString>

class ResultSet;

// The list of transaction headers: which procedure a kind is loaded from,
// with which parameters, into which columns, and what the count line says.
namespace TransMasterLoaders {

enum class Loader { StokAwal, Pengadaan, Usulan, ScoringTransfer, Umum };

struct ListCall {
    Loader loader = Loader::Umum;
    calls::Call call;
    QList<GridColumn> columns;
    bool totals = false; // count line with the money totals
};

Loader loaderOf(const QString& kind);

// `allUnits` sends an empty var_unit; `unit` is the session's unit otherwise.
ListCall listCall(const QString& kind, bool allUnits, const QString& unit, const QDate& from, const QDate& to);

// The count line after a load: "Jumlah data : N", with the totals read from
// the first row when `totals`.
QString countLine(const ResultSet& result, bool totals);

} // namespace TransMasterLoaders
