-- Names that users tell records apart by are unique among the records that
-- are not deleted: a deleted row keeps its name for the history but no
-- longer blocks a new record of that name. Units are unique by name under
-- the same parent (top-level units under ''), so a sub-unit name may repeat
-- under another unit. The master procedures check these first and refuse
-- with a clear message; the keys make the rule hold under concurrent writes
-- too. Comparison follows the table collation (case and trailing blanks are
-- not told apart).

ALTER TABLE master_sediaan
    ADD COLUMN IF NOT EXISTS sed_nama_aktif VARCHAR(200) AS (IF(sed_deleted_at IS NULL, sed_nama, NULL)) PERSISTENT,
    ADD UNIQUE KEY IF NOT EXISTS uq_sed_nama_aktif (sed_nama_aktif);

ALTER TABLE master_zat
    ADD COLUMN IF NOT EXISTS zat_nama_aktif VARCHAR(150) AS (IF(zat_deleted_at IS NULL, zat_nama, NULL)) PERSISTENT,
    ADD UNIQUE KEY IF NOT EXISTS uq_zat_nama_aktif (zat_nama_aktif);

ALTER TABLE master_jenis
    ADD COLUMN IF NOT EXISTS jenis_nama_aktif VARCHAR(100) AS (IF(jenis_deleted_at IS NULL, jenis_nama, NULL)) PERSISTENT,
    ADD UNIQUE KEY IF NOT EXISTS uq_jenis_nama_aktif (jenis_nama_aktif);

ALTER TABLE master_sumberdana
    ADD COLUMN IF NOT EXISTS dana_nama_aktif VARCHAR(150) AS (IF(dana_deleted_at IS NULL, dana_nama, NULL)) PERSISTENT,
    ADD UNIQUE KEY IF NOT EXISTS uq_dana_nama_aktif (dana_nama_aktif);

ALTER TABLE master_pbf
    ADD COLUMN IF NOT EXISTS pbf_nama_aktif VARCHAR(200) AS (IF(pbf_deleted_at IS NULL, pbf_nama, NULL)) PERSISTENT,
    ADD UNIQUE KEY IF NOT EXISTS uq_pbf_nama_aktif (pbf_nama_aktif);

ALTER TABLE master_principal
    ADD COLUMN IF NOT EXISTS prcp_nama_aktif VARCHAR(200) AS (IF(prcp_deleted_at IS NULL, prcp_nama, NULL)) PERSISTENT,
    ADD UNIQUE KEY IF NOT EXISTS uq_prcp_nama_aktif (prcp_nama_aktif);

ALTER TABLE master_role
    ADD COLUMN IF NOT EXISTS role_nama_aktif VARCHAR(100) AS (IF(role_deleted_at IS NULL, role_nama, NULL)) PERSISTENT,
    ADD UNIQUE KEY IF NOT EXISTS uq_role_nama_aktif (role_nama_aktif);

ALTER TABLE master_unit
    ADD COLUMN IF NOT EXISTS unit_induk_kunci VARCHAR(64) AS (COALESCE(unit_induk, '')) PERSISTENT,
    ADD COLUMN IF NOT EXISTS unit_nama_aktif VARCHAR(150) AS (IF(unit_deleted_at IS NULL, unit_nama, NULL)) PERSISTENT,
    ADD UNIQUE KEY IF NOT EXISTS uq_unit_nama_aktif (unit_induk_kunci, unit_nama_aktif);

-- One official per NIP within a unit.
ALTER TABLE master_specimen
    ADD COLUMN IF NOT EXISTS spc_nip_aktif VARCHAR(30) AS (IF(spc_deleted_at IS NULL, spc_nip, NULL)) PERSISTENT,
    ADD UNIQUE KEY IF NOT EXISTS uq_spc_nip_aktif (spc_unit, spc_nip_aktif);
