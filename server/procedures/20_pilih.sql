-- The lists of the selection dialogs: units by purpose, reference lists,
-- the catalogue and the stock batches a unit holds now. A keyword is
-- matched as typed, anywhere in the name; an empty keyword lists all.

-- Literals in these routines compare with keys stored in the database's
-- collation.
SET NAMES utf8mb4 COLLATE utf8mb4_unicode_ci;

DELIMITER $$

-- LIKE pattern for "contains the keyword" with the keyword's own % and _
-- taken literally.
DROP FUNCTION IF EXISTS pola_cari $$
CREATE DEFINER = 'gudarin_owner'@'localhost' FUNCTION pola_cari(var_a TEXT)
RETURNS TEXT
DETERMINISTIC NO SQL SQL SECURITY DEFINER
RETURN CONCAT('%', REPLACE(REPLACE(REPLACE(COALESCE(var_a, ''), '\\', '\\\\'), '%', '\\%'), '_', '\\_'), '%') $$

-- The unit itself and its sub-units (opening stock).
DROP PROCEDURE IF EXISTS unit_su_tampildata $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE unit_su_tampildata(IN var_uuid TEXT, IN var_keyword TEXT)
SQL SECURITY DEFINER
BEGIN
    SELECT unit_uuid, unit_nama FROM master_unit
     WHERE (unit_uuid = var_uuid OR unit_induk = var_uuid)
       AND unit_deleted_at IS NULL AND unit_nama LIKE pola_cari(var_keyword)
     ORDER BY unit_uuid <> var_uuid, unit_nama;
END $$

-- The unit itself and its sub-units (usage, a health centre's allocations).
DROP PROCEDURE IF EXISTS unit_su2_tampildata $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE unit_su2_tampildata(IN var_uuid TEXT, IN var_keyword TEXT)
SQL SECURITY DEFINER
BEGIN
    SELECT unit_uuid, unit_nama FROM master_unit
     WHERE (unit_uuid = var_uuid OR unit_induk = var_uuid)
       AND unit_deleted_at IS NULL AND unit_nama LIKE pola_cari(var_keyword)
     ORDER BY unit_uuid <> var_uuid, unit_nama;
END $$

-- Health centres and other internal units that are not sub-units
-- (destinations of transfers).
DROP PROCEDURE IF EXISTS unit_i_tampildata $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE unit_i_tampildata(IN var_keyword TEXT)
SQL SECURITY DEFINER
BEGIN
    SELECT unit_uuid, unit_nama FROM master_unit
     WHERE unit_jenis = 'i' AND unit_induk IS NULL
       AND unit_deleted_at IS NULL AND unit_nama LIKE pola_cari(var_keyword)
     ORDER BY unit_nama;
END $$

-- Health centres a unit may transfer to: every one but the unit itself.
DROP PROCEDURE IF EXISTS unit_i_tujuan_tampildata $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE unit_i_tujuan_tampildata(IN var_uuid TEXT, IN var_keyword TEXT)
SQL SECURITY DEFINER
BEGIN
    SELECT unit_uuid, unit_nama FROM master_unit
     WHERE unit_jenis = 'i' AND unit_induk IS NULL
       AND unit_uuid <> COALESCE(var_uuid, '')
       AND unit_deleted_at IS NULL AND unit_nama LIKE pola_cari(var_keyword)
     ORDER BY unit_nama;
END $$

-- Health centres and external parties (destinations of the central
-- pharmacy's allocations).
DROP PROCEDURE IF EXISTS unit_ie_tampildata $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE unit_ie_tampildata(IN var_keyword TEXT)
SQL SECURITY DEFINER
BEGIN
    SELECT unit_uuid, unit_nama FROM master_unit
     WHERE unit_jenis IN ('i', 'e') AND unit_induk IS NULL
       AND unit_deleted_at IS NULL AND unit_nama LIKE pola_cari(var_keyword)
     ORDER BY unit_jenis, unit_nama;
END $$

-- Parties that allocate stock: the central pharmacy and external parties.
DROP PROCEDURE IF EXISTS unit_s_tampildata $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE unit_s_tampildata(IN var_keyword TEXT)
SQL SECURITY DEFINER
BEGIN
    SELECT unit_uuid, unit_nama FROM master_unit
     WHERE unit_jenis IN ('p', 'e') AND unit_induk IS NULL
       AND unit_deleted_at IS NULL AND unit_nama LIKE pola_cari(var_keyword)
     ORDER BY unit_jenis DESC, unit_nama;
END $$

-- The central pharmacy and the health centres (units of users and officials).
DROP PROCEDURE IF EXISTS unit_pi_tampildata $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE unit_pi_tampildata(IN var_keyword TEXT)
SQL SECURITY DEFINER
BEGIN
    SELECT unit_uuid, unit_nama FROM master_unit
     WHERE unit_jenis IN ('p', 'i') AND unit_induk IS NULL
       AND unit_deleted_at IS NULL AND unit_nama LIKE pola_cari(var_keyword)
     ORDER BY unit_jenis DESC, unit_nama;
END $$

DROP PROCEDURE IF EXISTS sumberdana_tampildata $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE sumberdana_tampildata(IN var_a TEXT)
SQL SECURITY DEFINER
BEGIN
    SELECT dana_uuid, dana_nama FROM master_sumberdana
     WHERE dana_deleted_at IS NULL AND dana_nama LIKE pola_cari(var_a)
     ORDER BY dana_nama;
END $$

DROP PROCEDURE IF EXISTS pilihJenis $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE pilihJenis(IN var_a TEXT)
SQL SECURITY DEFINER
BEGIN
    SELECT jenis_uuid, jenis_nama FROM master_jenis
     WHERE jenis_deleted_at IS NULL AND jenis_nama LIKE pola_cari(var_a)
     ORDER BY jenis_nama;
END $$

DROP PROCEDURE IF EXISTS pilihSatuan $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE pilihSatuan(IN var_a TEXT)
SQL SECURITY DEFINER
BEGIN
    SELECT satuan_uuid, satuan_nama FROM master_satuan
     WHERE satuan_deleted_at IS NULL AND satuan_nama LIKE pola_cari(var_a)
     ORDER BY satuan_nama;
END $$

DROP PROCEDURE IF EXISTS pilihProgram $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE pilihProgram(IN var_a TEXT)
SQL SECURITY DEFINER
BEGIN
    SELECT program_uuid, program_nama FROM master_program
     WHERE program_deleted_at IS NULL AND program_nama LIKE pola_cari(var_a)
     ORDER BY program_nama;
END $$

DROP PROCEDURE IF EXISTS pilihRole $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE pilihRole(IN var_a TEXT)
SQL SECURITY DEFINER
BEGIN
    SELECT role_uuid, role_nama, role_keterangan FROM master_role
     WHERE role_deleted_at IS NULL
       AND (role_nama LIKE pola_cari(var_a) OR role_keterangan LIKE pola_cari(var_a))
     ORDER BY role_nama;
END $$

DROP PROCEDURE IF EXISTS pilihPrincipal $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE pilihPrincipal(IN var_a TEXT)
SQL SECURITY DEFINER
BEGIN
    SELECT prcp_uuid, prcp_nama FROM master_principal
     WHERE prcp_deleted_at IS NULL AND prcp_nama LIKE pola_cari(var_a)
     ORDER BY prcp_nama;
END $$

DROP PROCEDURE IF EXISTS pilihPBF $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE pilihPBF(IN var_a TEXT)
SQL SECURITY DEFINER
BEGIN
    SELECT pbf_uuid, pbf_nama FROM master_pbf
     WHERE pbf_deleted_at IS NULL AND pbf_nama LIKE pola_cari(var_a)
     ORDER BY pbf_nama;
END $$

DROP PROCEDURE IF EXISTS pilihSpecimen $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE pilihSpecimen(IN var_a TEXT)
SQL SECURITY DEFINER
BEGIN
    SELECT s.spc_uuid, s.spc_nip, s.spc_nama, s.spc_jabatan, u.unit_nama
      FROM master_specimen s
      JOIN master_unit u ON u.unit_uuid = s.spc_unit
     WHERE s.spc_deleted_at IS NULL
       AND (s.spc_nama LIKE pola_cari(var_a) OR s.spc_nip LIKE pola_cari(var_a)
            OR s.spc_jabatan LIKE pola_cari(var_a) OR u.unit_nama LIKE pola_cari(var_a))
     ORDER BY u.unit_jenis DESC, u.unit_nama, s.spc_nama;
END $$

-- The search of the catalogue pickers as a LIKE pattern: the alphabet bar
-- sends one letter (names starting with it) or ">>" (everything, NULL);
-- any other text is looked for within the name. Computed once per call.
DROP FUNCTION IF EXISTS pola_sediaan $$
CREATE DEFINER = 'gudarin_owner'@'localhost' FUNCTION pola_sediaan(var_a TEXT)
RETURNS TEXT
DETERMINISTIC NO SQL SQL SECURITY DEFINER
RETURN CASE
    WHEN COALESCE(var_a, '') IN ('', '>>') THEN NULL
    WHEN CHAR_LENGTH(var_a) = 1 AND var_a REGEXP '^[A-Za-z]$' THEN CONCAT(var_a, '%')
    ELSE pola_cari(var_a) END $$

-- Preparations of the catalogue.
DROP PROCEDURE IF EXISTS pilihSediaan $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE pilihSediaan(IN var_a TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_pola TEXT DEFAULT pola_sediaan(var_a);
    SELECT s.sed_uuid, s.sed_nama, j.jenis_nama, sa.satuan_nama
      FROM master_sediaan s
      JOIN master_jenis j ON j.jenis_uuid = s.jenis_uuid
      JOIN master_satuan sa ON sa.satuan_uuid = s.satuan_uuid
     WHERE s.sed_deleted_at IS NULL AND (v_pola IS NULL OR s.sed_nama LIKE v_pola)
     ORDER BY s.sed_nama;
END $$

-- The batches a unit holds now (quantity above zero), one row each; within
-- one preparation the earliest expiry first. A recalled batch is offered
-- only with p_ditarik 1 (sed_ditarik says which). The display texts are
-- written out here rather than through the fmt_ functions: a stored
-- function per value and row would cost more than the rest of the call.
DROP PROCEDURE IF EXISTS pilih_stok_unit $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE pilih_stok_unit(IN var_unit TEXT, IN var_a TEXT,
                                                                        IN p_ditarik TINYINT)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_pola TEXT DEFAULT pola_sediaan(var_a);
    CALL cek_baca_unit(var_unit);
    SELECT b.sed_uuid, s.sed_nama, b.sed_batch,
           IF(b.sed_ed = DATE '9999-12-31', '', DATE_FORMAT(b.sed_ed, '%d-%m-%Y')) AS ed_formatted,
           CAST(ROUND(b.sed_hargaperolehan) AS INT) AS nilai_perolehan,
           FORMAT(b.sed_hargaperolehan, IF(b.sed_hargaperolehan = FLOOR(b.sed_hargaperolehan), 0, 2), 'id_ID')
               AS nilai_perolehan_formatted,
           b.stok_qty AS jumlah_stok,
           FORMAT(b.stok_qty, 0, 'id_ID') AS jumlah_stok_formatted,
           FORMAT(b.stok_qty * b.sed_hargaperolehan,
                  IF(b.sed_hargaperolehan = FLOOR(b.sed_hargaperolehan), 0, 2), 'id_ID') AS jumlah_nilai_stok,
           COALESCE(d.dana_nama, '') AS dana_nama,
           b.sed_sumberdana,
           b.stok_uuid,
           COALESCE(j.jenis_kelompok, '') AS jenis_kelompok,
           r.recall_uuid IS NOT NULL AS sed_ditarik
      FROM stok_saldo b FORCE INDEX (ix_stok_tersedia)
      STRAIGHT_JOIN master_sediaan s ON s.sed_uuid = b.sed_uuid
      LEFT JOIN master_jenis j ON j.jenis_uuid = s.jenis_uuid
      LEFT JOIN master_sumberdana d ON d.dana_uuid = b.sed_sumberdana
      LEFT JOIN batch_recall r ON r.recall_aktif_kunci = CONCAT(b.sed_uuid, '|', b.sed_batch)
     WHERE b.stok_unit = var_unit AND b.stok_qty > 0
       AND (v_pola IS NULL OR s.sed_nama LIKE v_pola)
       AND (p_ditarik = 1 OR r.recall_uuid IS NULL)
     ORDER BY s.sed_nama, b.sed_uuid, b.sed_ed, b.sed_batch, b.stok_uuid;
END $$

-- The stock picker: the batches a unit holds and may hand on or use.
DROP PROCEDURE IF EXISTS pilihSediaan_unit_Now $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE pilihSediaan_unit_Now(IN var_unit TEXT, IN var_a TEXT)
SQL SECURITY DEFINER
CALL pilih_stok_unit(var_unit, var_a, 0) $$

-- The stock picker of a return to the supplier and of a write-off: recalled
-- batches too, since returning or writing them off is how a recall ends.
DROP PROCEDURE IF EXISTS pilihSediaan_unit_Now_retur $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE pilihSediaan_unit_Now_retur(IN var_unit TEXT, IN var_a TEXT)
SQL SECURITY DEFINER
CALL pilih_stok_unit(var_unit, var_a, 1) $$

DELIMITER ;
