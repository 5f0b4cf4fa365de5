#include "app/CardRegistry.h"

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

template <typename C>
CardFactory make()
{
    return [](AppContext& ctx, QWidget* parent) -> Card* { return new C(ctx, parent); };
}

// A master editor built from its definition in the reference editor table.
CardFactory reference(const QString& name)
{
    return [name](AppContext& ctx, QWidget* parent) -> Card* {
        return new ReferenceEditor(ctx, *findReferenceEditor(name), parent);
    };
}

} // namespace

const QList<CardType>& cardRegistry()
{
    static const QList<CardType> registry = {
        {u"cDashboard"_s, make<DashboardCard>()},
        {u"cLogin"_s, make<LoginCard>()},
        {u"cUbahPassword"_s, make<UbahPasswordCard>()},
        {u"cSettingApp"_s, make<SettingAppCard>()},
        {u"cJejakAudit"_s, make<JejakAuditCard>()},
        {u"cPenarikan"_s, make<PenarikanBatchCard>()},
        {u"cData"_s, make<DataCard>()},
        {u"cmSediaan"_s, make<SediaanEditor>()},
        {u"cmZat"_s, reference(u"cmZat"_s)},
        {u"cUnit"_s, make<UnitCard>()},
        {u"cmUnit"_s, make<UnitEditor>()},
        {u"cmSubUnit"_s, make<SubUnitEditor>()},
        {u"cmUser"_s, make<UserEditor>()},
        {u"cmRole"_s, make<RoleEditor>()},
        {u"cmJenis"_s, reference(u"cmJenis"_s)},
        {u"cmSumberDana"_s, reference(u"cmSumberDana"_s)},
        {u"cmPBF"_s, reference(u"cmPBF"_s)},
        {u"cmPrincipal"_s, reference(u"cmPrincipal"_s)},
        {u"cmSpecimen"_s, reference(u"cmSpecimen"_s)},
        {u"cTransMaster"_s, make<TransMasterCard>()},
        {u"cmTransMaster"_s, make<CmTransMasterCard>()},
        {u"cTransDetail"_s, make<TransDetailCard>()},
        {u"cmTransDetail"_s, make<CmTransDetailCard>()},
        {u"cmTransDetail_Transfer"_s, make<CmTransDetailTransferCard>()},
        {u"cmTransDetail_BonObat"_s, make<CmTransDetailBonObatCard>()},
        {u"cPemakaian"_s, make<PemakaianCard>()},
        {u"cmPemakaian"_s, make<PemakaianEditCard>()},
        {u"cLPLPO"_s, make<LplpoCard>()},
        {u"cmLPLPO"_s, make<LplpoNewCard>()},
        {u"cLPLPO_detail"_s, make<LplpoDetailCard>()},
        {u"cmLPLPO_detail"_s, make<LplpoRequestCard>()},
        {u"cScoringLPLPO"_s, make<ScoringLplpoCard>()},
        {u"cScoringLPLPO_detail"_s, make<ScoringLplpoDetailCard>()},
        {u"cmPersetujuanScoring"_s, make<PersetujuanScoringCard>()},
        {u"cScoringPermintaan"_s, make<ScoringPermintaanCard>()},
        {u"cmPersetujuanVaksin"_s, make<PersetujuanVaksinCard>()},
        {u"cStokOpname"_s, make<StokOpnameCard>()},
        {u"cMonitoring_Stok"_s, make<MonitoringStokCard>()},
        {u"cMonitoring_Expired"_s, make<MonitoringExpiredCard>()},
        {u"cMonitoring_SediaanMasuk"_s, make<SediaanMasukCard>()},
        {u"cLaporan"_s, make<LaporanCard>()},
        {u"cRKO"_s, make<RKOCard>()},
    };
    return registry;
}

CardFactory findCardFactory(const QString& name)
{
    for (const CardType& t : cardRegistry())
        if (t.name == name)
            return t.make;
    return {};
}

QStringList registeredCardNames()
{
    QStringList names;
    for (const CardType& t : cardRegistry())
        names << t.name;
    return names;
}
