/*
 * Builds, once, the table that maps card names to functions that construct those cards, and
 * answers lookups in it. build() lists each card class through card<C>(), which pairs
 * cardName<C>() with a lambda that allocates C over the given context and parent. It then appends
 * one line per reference-editor definition, each building a ReferenceEditor over that definition.
 * cardRegistry() keeps the table in a function-local static, so it is built on the first call and
 * shared afterwards, and findCardFactory and registeredCardNames only read it.
 */
#include "app/CardRegistry.h"

#include "shell/AppContext.h"

#include "app/DashboardCard.h"
#include "app/LoginCard.h"
#include "screens/master/DataCard.h"
#include "screens/master/ReferenceEditor.h"
#include "screens/master/RoleEditor.h"
#include "screens/master/SediaanEditor.h"
#include "screens/master/UnitCard.h"
#include "screens/master/UnitEditors.h"
#include "screens/master/UserEditor.h"
#include "screens/requests/LplpoCard.h"
#include "screens/requests/LplpoDetailCard.h"
#include "screens/requests/LplpoNewCard.h"
#include "screens/requests/LplpoRequestCard.h"
#include "screens/requests/PersetujuanScoringCard.h"
#include "screens/requests/PersetujuanVaksinCard.h"
#include "screens/requests/ScoringLplpoCard.h"
#include "screens/requests/ScoringLplpoDetailCard.h"
#include "screens/requests/ScoringPermintaanCard.h"
#include "screens/reports/LaporanCard.h"
#include "screens/reports/RKOCard.h"
#include "screens/stock/MonitoringExpiredCard.h"
#include "screens/stock/MonitoringStokCard.h"
#include "screens/stock/SediaanMasukCard.h"
#include "screens/stock/PenarikanBatchCard.h"
#include "screens/stock/StokOpnameCard.h"
#include "screens/system/JejakAuditCard.h"
#include "screens/stock/HitungStokCard.h"
#include "screens/stock/CmHitungStokCard.h"
#include "screens/system/SettingAppCard.h"
#include "screens/system/UbahPasswordCard.h"
#include "screens/transactions/CmTransDetailBonObatCard.h"
#include "screens/transactions/CmTransDetailCard.h"
#include "screens/transactions/CmTransDetailTransferCard.h"
#include "screens/transactions/CmTransMasterCard.h"
#include "screens/transactions/PemakaianCard.h"
#include "screens/transactions/PemakaianEditCard.h"
#include "screens/transactions/TransDetailCard.h"
#include "screens/transactions/TransMasterCard.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// A card registered under the name its class gives itself.
template <typename C> CardType card()
{
    // The lambda captures nothing, so the factory stays valid after this call. The card's name
    // comes from cardName<C>() rather than from a built instance, so no card is constructed just
    // to register it.
    return {cardName<C>(), [](AppContext& ctx, QWidget* parent) -> Card* { return new C(ctx, parent); }};
}

// The registry's lines: every card class, then the reference editors of
// the editor table, each under the name its definition gives.
QList<CardType> build()
{
    // Card classes come first and reference editors after them. findCardFactory returns the first
    // match, so if two lines share a name, the card class wins.
    QList<CardType> registry = {
        card<DashboardCard>(),
        card<LoginCard>(),
        card<UbahPasswordCard>(),
        card<SettingAppCard>(),
        card<JejakAuditCard>(),
        card<PenarikanBatchCard>(),
        card<DataCard>(),
        card<SediaanEditor>(),
        card<UnitCard>(),
        card<UnitEditor>(),
        card<SubUnitEditor>(),
        card<UserEditor>(),
        card<RoleEditor>(),
        card<TransMasterCard>(),
        card<CmTransMasterCard>(),
        card<TransDetailCard>(),
        card<CmTransDetailCard>(),
        card<CmTransDetailTransferCard>(),
        card<CmTransDetailBonObatCard>(),
        card<PemakaianCard>(),
        card<PemakaianEditCard>(),
        card<LplpoCard>(),
        card<LplpoNewCard>(),
        card<LplpoDetailCard>(),
        card<LplpoRequestCard>(),
        card<ScoringLplpoCard>(),
        card<ScoringLplpoDetailCard>(),
        card<PersetujuanScoringCard>(),
        card<ScoringPermintaanCard>(),
        card<PersetujuanVaksinCard>(),
        card<StokOpnameCard>(),
        card<HitungStokCard>(),
        card<CmHitungStokCard>(),
        card<MonitoringStokCard>(),
        card<MonitoringExpiredCard>(),
        card<SediaanMasukCard>(),
        card<LaporanCard>(),
        card<RKOCard>(),
    };
    // One line per definition, named by def.card. Every ReferenceEditor line builds the same class
    // and differs only in the definition it is handed.
    for (const ReferenceEditorDef& def : referenceEditors())
        registry.append({def.card, [&def](AppContext& ctx, QWidget* parent) -> Card* {
                             return new ReferenceEditor(ctx, def, parent);
                         }});
    return registry;
}

} // namespace

// Every caller gets a reference to the same list.
const QList<CardType>& cardRegistry()
{
    // A function-local static is initialised on the first call, and C++ makes that initialisation
    // thread-safe. Later calls reuse it, so definitions added to referenceEditors() after that
    // first call never reach the registry.
    static const QList<CardType> registry = build();
    return registry;
}

CardFactory findCardFactory(const QString& name)
{
    // A linear scan over the whole registry that compares names exactly, so case matters.
    for (const CardType& t : cardRegistry())
        if (t.name == name)
            return t.make;
    // An empty std::function tests false. Calling it would throw std::bad_function_call, so
    // callers must test the result first.
    return {};
}

QStringList registeredCardNames()
{
    // Names come in registry order: the card classes first, then the reference editors, with
    // duplicates kept.
    QStringList names;
    for (const CardType& t : cardRegistry())
        names << t.name;
    return names;
}
