-- Master data: preparations and their composition, ingredients, inventory
-- kinds, funding sources, suppliers, producers, signing officials, units
-- and sub-units, users and roles.
--
-- Lists return every record that is not deleted and matches the keyword
-- (anywhere in the name; an empty keyword lists all), in the order the
-- screens show them. Writes:
--   * name the acting user in var_admin; an unknown, inactive or deleted
--     user, or one whose role does not show the list's menu entry, is
--     refused (master_cek_admin);
--   * record who and when (<prefix>_created_by/_at, _updated_by/_at,
--     _deleted_by/_at);
--   * refuse with SQLSTATE 45000 and a message, changing nothing: empty
--     names, duplicate names, references to records that do not exist,
--     deleting a record that other records or movements use, changing or
--     deleting a fixed role or the central pharmacy.
-- Deleting stamps the row (it stays for the history of documents naming it).
-- Names are stored without surrounding blanks.

SET NAMES utf8mb4 COLLATE utf8mb4_unicode_ci;

DELIMITER $$

-- Refuses (SQLSTATE 45000) a master write by anyone but an active user whose
-- role shows the menu entry of menu position p. The entries of the menu
-- "Master Data" (positions 1 to 7) also need position 1, which shows that
-- menu at all.
DROP PROCEDURE IF EXISTS master_cek_admin $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE master_cek_admin(IN p_admin TEXT, IN p_posisi INT)
SQL SECURITY DEFINER
BEGIN
    CALL cek_hak_akses(p_admin, p_posisi);
    IF p_posisi <= 7 THEN
        CALL cek_hak_akses(p_admin, 1);
    END IF;
END $$

-- Refuses an empty (or blank) name.
DROP PROCEDURE IF EXISTS master_cek_nama $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE master_cek_nama(IN p_nama TEXT)
SQL SECURITY DEFINER
BEGIN
    IF COALESCE(TRIM(p_nama), '') = '' THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nama tidak boleh kosong!';
    END IF;
    CALL cek_isian(p_nama, 0, 'Nama');
END $$

-- Refuses a flag that is not "0" or "1", or a choice index not "0" to "2".
DROP PROCEDURE IF EXISTS master_cek_kode $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE master_cek_kode(IN p_nilai TEXT, IN p_max INT)
SQL SECURITY DEFINER
BEGIN
    IF p_nilai IS NULL OR NOT p_nilai REGEXP '^[0-9]$' OR CAST(p_nilai AS UNSIGNED) > p_max THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Kode pilihan tidak valid!';
    END IF;
END $$

DROP PROCEDURE IF EXISTS master_tidak_ada $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE master_tidak_ada()
SQL SECURITY DEFINER
BEGIN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Data tidak ditemukan!';
END $$

DROP PROCEDURE IF EXISTS master_sudah_ada $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE master_sudah_ada()
SQL SECURITY DEFINER
BEGIN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nama sudah digunakan data lain!';
END $$

DROP PROCEDURE IF EXISTS master_dipakai $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE master_dipakai()
SQL SECURITY DEFINER
BEGIN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Data masih digunakan, tidak bisa dihapus!';
END $$

-- ---------------------------------------------------------------- preparations

-- The ingredients of a preparation as one text: "name strength, name ...".
DROP FUNCTION IF EXISTS sediaan_komposisi_teks $$
CREATE DEFINER = 'gudarin_owner'@'localhost' FUNCTION sediaan_komposisi_teks(var_sed VARCHAR(64))
RETURNS TEXT
READS SQL DATA SQL SECURITY DEFINER
RETURN COALESCE((SELECT GROUP_CONCAT(CONCAT_WS(' ', z.zat_nama, NULLIF(k.komposisi_kekuatan, ''))
                                     ORDER BY z.zat_nama SEPARATOR ', ')
                   FROM sediaan_komposisi k
                   JOIN master_zat z ON z.zat_uuid = k.zat_uuid
                  WHERE k.sed_uuid = var_sed AND z.zat_deleted_at IS NULL), '') $$

-- Columns in the order of the list; the flags as "1"/"0" and the two
-- choices as their index, each beside its display text; sed_dosis last.
DROP PROCEDURE IF EXISTS sediaan_tampildata $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE sediaan_tampildata(IN var_keyword TEXT)
SQL SECURITY DEFINER
BEGIN
    SELECT s.sed_uuid, s.jenis_uuid, s.satuan_uuid,
           s.sed_generik, s.sed_program, COALESCE(s.sed_program_uuid, '') AS sed_program_uuid,
           s.sed_ketersediaan, s.sed_narkotika, s.sed_psikotropika,
           s.sed_prioritas, s.sed_klasifikasi,
           s.sed_nama, j.jenis_nama AS sed_jenis, sa.satuan_nama AS sed_satuan,
           IF(s.sed_generik = 1, 'Ya', 'Tidak') AS generik_formatted,
           IF(s.sed_program = 1, 'Ya', 'Tidak') AS program_formatted,
           COALESCE(p.program_nama, '') AS program_nama,
           IF(s.sed_ketersediaan = 1, 'Ya', 'Tidak') AS ketersediaan_formatted,
           IF(s.sed_narkotika = 1, 'Ya', 'Tidak') AS narkotika_formatted,
           IF(s.sed_psikotropika = 1, 'Ya', 'Tidak') AS psikotropika_formatted,
           ELT(s.sed_prioritas + 1, 'Kategori A', 'Kategori B', 'Kategori C') AS prioritas_formatted,
           ELT(s.sed_klasifikasi + 1, 'Vital', 'Essensial', 'Non-Essensial') AS klasifikasi_formatted,
           s.sed_nusp AS sed_nusp_formatted,
           sediaan_komposisi_teks(s.sed_uuid) AS sed_komposisi,
           s.sed_dosis
      FROM master_sediaan s
      JOIN master_jenis j ON j.jenis_uuid = s.jenis_uuid
      JOIN master_satuan sa ON sa.satuan_uuid = s.satuan_uuid
      LEFT JOIN master_program p ON p.program_uuid = s.sed_program_uuid
     WHERE s.sed_deleted_at IS NULL
       AND s.sed_nama LIKE pola_cari(TRIM(var_keyword))
     ORDER BY s.sed_nama;
END $$

-- Checks shared by sediaan_tambah and sediaan_ubah; the programme key to
-- store (NULL when the preparation is not a programme drug).
DROP PROCEDURE IF EXISTS sediaan_cek $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE sediaan_cek(
    IN p_uuid TEXT, IN p_nama TEXT, IN p_jenis TEXT, IN p_satuan TEXT,
    IN p_generik TEXT, IN p_program TEXT, IN p_program_uuid TEXT, IN p_ketersediaan TEXT,
    IN p_narkotika TEXT, IN p_psikotropika TEXT, IN p_prioritas TEXT, IN p_klasifikasi TEXT,
    OUT v_program VARCHAR(64))
SQL SECURITY DEFINER
BEGIN
    CALL master_cek_nama(p_nama);
    CALL master_cek_kode(p_generik, 1);
    CALL master_cek_kode(p_program, 1);
    CALL master_cek_kode(p_ketersediaan, 1);
    CALL master_cek_kode(p_narkotika, 1);
    CALL master_cek_kode(p_psikotropika, 1);
    CALL master_cek_kode(p_prioritas, 2);
    CALL master_cek_kode(p_klasifikasi, 2);
    IF NOT EXISTS (SELECT 1 FROM master_jenis WHERE jenis_uuid = p_jenis AND jenis_deleted_at IS NULL) THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Jenis sediaan tidak ditemukan!';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM master_satuan WHERE satuan_uuid = p_satuan AND satuan_deleted_at IS NULL) THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Satuan tidak ditemukan!';
    END IF;
    SET v_program = NULL;
    IF p_program = '1' THEN
        SELECT program_uuid INTO v_program FROM master_program
         WHERE program_uuid = p_program_uuid AND program_deleted_at IS NULL;
        IF v_program IS NULL THEN
            SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Program tidak ditemukan!';
        END IF;
    END IF;
    IF EXISTS (SELECT 1 FROM master_sediaan
                WHERE sed_nama_aktif = TRIM(p_nama) AND (p_uuid IS NULL OR sed_uuid <> p_uuid)) THEN
        CALL master_sudah_ada();
    END IF;
END $$

DROP PROCEDURE IF EXISTS sediaan_tambah $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE sediaan_tambah(
    IN var_nama TEXT, IN var_jenis_uuid TEXT, IN var_satuan_uuid TEXT, IN var_dosis TEXT,
    IN var_generik TEXT, IN var_program TEXT, IN var_program_uuid TEXT, IN var_ketersediaan TEXT,
    IN var_narkotika TEXT, IN var_psikotropika TEXT, IN var_prioritas TEXT, IN var_klasifikasi TEXT,
    IN var_nusp TEXT, IN var_admin TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_program VARCHAR(64);
    DECLARE v_index INT;
    DECLARE v_coba INT DEFAULT 0;
    DECLARE v_ulang TINYINT DEFAULT 1;
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
        ROLLBACK;
        RESIGNAL;
    END;
    DECLARE EXIT HANDLER FOR 1406
    BEGIN
        DECLARE v_pesan TEXT;
        GET DIAGNOSTICS CONDITION 1 v_pesan = MESSAGE_TEXT;
        ROLLBACK;
        CALL tolak_teks_panjang(v_pesan);
    END;

    CALL master_cek_admin(var_admin, 2);
    -- The next catalogue number is the highest plus one. The lock on it
    -- holds on one server only: an add on another node of a cluster may
    -- take the same number and win at commit (a deadlock here), or commit
    -- first (a duplicate here). The add then runs again with the number
    -- after it, up to 8 times, its checks made again on what the other left.
    WHILE v_ulang = 1 DO
        SET v_coba = v_coba + 1, v_ulang = 0;
        BEGIN
            DECLARE EXIT HANDLER FOR 1213, 1205, 1062
            BEGIN
                ROLLBACK;
                IF v_coba >= 8 THEN
                    RESIGNAL;
                END IF;
                SET v_ulang = 1;
            END;
            START TRANSACTION;
            CALL sediaan_cek(NULL, var_nama, var_jenis_uuid, var_satuan_uuid, var_generik, var_program,
                             var_program_uuid, var_ketersediaan, var_narkotika, var_psikotropika,
                             var_prioritas, var_klasifikasi, v_program);
            SELECT COALESCE(MAX(sed_index), 0) + 1 INTO v_index FROM master_sediaan FOR UPDATE;
            INSERT INTO master_sediaan (sed_index, sed_nama, jenis_uuid, satuan_uuid, sed_dosis, sed_generik,
                                        sed_program, sed_program_uuid, sed_ketersediaan, sed_narkotika,
                                        sed_psikotropika, sed_prioritas, sed_klasifikasi, sed_nusp, sed_created_by)
            VALUES (v_index, TRIM(var_nama), var_jenis_uuid, var_satuan_uuid, COALESCE(var_dosis, ''), var_generik,
                    var_program, v_program, var_ketersediaan, var_narkotika,
                    var_psikotropika, var_prioritas, var_klasifikasi, COALESCE(var_nusp, ''), var_admin);
            COMMIT;
        END;
        IF v_ulang = 1 THEN
            DO SLEEP(0.01 * v_coba);
        END IF;
    END WHILE;
END $$

DROP PROCEDURE IF EXISTS sediaan_ubah $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE sediaan_ubah(
    IN var_nama TEXT, IN var_jenis_uuid TEXT, IN var_satuan_uuid TEXT, IN var_dosis TEXT,
    IN var_generik TEXT, IN var_program TEXT, IN var_program_uuid TEXT, IN var_ketersediaan TEXT,
    IN var_narkotika TEXT, IN var_psikotropika TEXT, IN var_prioritas TEXT, IN var_klasifikasi TEXT,
    IN var_nusp TEXT, IN var_sed_uuid TEXT, IN var_admin TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_program VARCHAR(64);
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
        ROLLBACK;
        RESIGNAL;
    END;
    DECLARE EXIT HANDLER FOR 1406
    BEGIN
        DECLARE v_pesan TEXT;
        GET DIAGNOSTICS CONDITION 1 v_pesan = MESSAGE_TEXT;
        ROLLBACK;
        CALL tolak_teks_panjang(v_pesan);
    END;

    CALL master_cek_admin(var_admin, 2);
    START TRANSACTION;
    IF NOT EXISTS (SELECT 1 FROM master_sediaan
                    WHERE sed_uuid = var_sed_uuid AND sed_deleted_at IS NULL FOR UPDATE) THEN
        CALL master_tidak_ada();
    END IF;
    CALL sediaan_cek(var_sed_uuid, var_nama, var_jenis_uuid, var_satuan_uuid, var_generik, var_program,
                     var_program_uuid, var_ketersediaan, var_narkotika, var_psikotropika,
                     var_prioritas, var_klasifikasi, v_program);
    UPDATE master_sediaan
       SET sed_nama = TRIM(var_nama), jenis_uuid = var_jenis_uuid, satuan_uuid = var_satuan_uuid,
           sed_dosis = COALESCE(var_dosis, ''), sed_generik = var_generik, sed_program = var_program,
           sed_program_uuid = v_program, sed_ketersediaan = var_ketersediaan,
           sed_narkotika = var_narkotika, sed_psikotropika = var_psikotropika,
           sed_prioritas = var_prioritas, sed_klasifikasi = var_klasifikasi,
           sed_nusp = COALESCE(var_nusp, ''), sed_updated_by = var_admin, sed_updated_at = NOW()
     WHERE sed_uuid = var_sed_uuid;
    COMMIT;
END $$

-- Refused while any movement, balance, usage, report line or approval
-- names the preparation.
DROP PROCEDURE IF EXISTS sediaan_hapus $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE sediaan_hapus(IN var_uuid TEXT, IN var_admin TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
        ROLLBACK;
        RESIGNAL;
    END;
    DECLARE EXIT HANDLER FOR 1406
    BEGIN
        DECLARE v_pesan TEXT;
        GET DIAGNOSTICS CONDITION 1 v_pesan = MESSAGE_TEXT;
        ROLLBACK;
        CALL tolak_teks_panjang(v_pesan);
    END;

    CALL master_cek_admin(var_admin, 2);
    START TRANSACTION;
    IF NOT EXISTS (SELECT 1 FROM master_sediaan
                    WHERE sed_uuid = var_uuid AND sed_deleted_at IS NULL FOR UPDATE) THEN
        CALL master_tidak_ada();
    END IF;
    IF EXISTS (SELECT 1 FROM transaksi_detail WHERE sed_uuid = var_uuid)
       OR EXISTS (SELECT 1 FROM stok_saldo WHERE sed_uuid = var_uuid)
       OR EXISTS (SELECT 1 FROM stok_kartu WHERE sed_uuid = var_uuid)
       OR EXISTS (SELECT 1 FROM pemakaian WHERE sed_uuid = var_uuid)
       OR EXISTS (SELECT 1 FROM lplpo_detail WHERE sed_uuid = var_uuid)
       OR EXISTS (SELECT 1 FROM scoring_persetujuan WHERE sed_uuid = var_uuid) THEN
        CALL master_dipakai();
    END IF;
    UPDATE master_sediaan SET sed_deleted_by = var_admin, sed_deleted_at = NOW() WHERE sed_uuid = var_uuid;
    COMMIT;
END $$

-- The ingredients of one preparation, by name.
DROP PROCEDURE IF EXISTS komposisi_tampildata $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE komposisi_tampildata(IN var_uuid TEXT)
SQL SECURITY DEFINER
BEGIN
    SELECT k.komposisi_uuid,
           CONCAT_WS(' ', z.zat_nama, NULLIF(k.komposisi_kekuatan, '')) AS zat_nama,
           z.zat_keterangan
      FROM sediaan_komposisi k
      JOIN master_zat z ON z.zat_uuid = k.zat_uuid
     WHERE k.sed_uuid = var_uuid AND z.zat_deleted_at IS NULL
     ORDER BY z.zat_nama;
END $$

-- ---------------------------------------------------------------- ingredients

DROP PROCEDURE IF EXISTS zat_tampildata $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE zat_tampildata(IN var_keyword TEXT)
SQL SECURITY DEFINER
BEGIN
    SELECT zat_uuid, zat_nama, zat_keterangan
      FROM master_zat
     WHERE zat_deleted_at IS NULL
       AND (zat_nama LIKE pola_cari(TRIM(var_keyword)) OR zat_keterangan LIKE pola_cari(TRIM(var_keyword)))
     ORDER BY zat_nama;
END $$

DROP PROCEDURE IF EXISTS zat_tambah $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE zat_tambah(IN var_nama TEXT, IN var_keterangan TEXT,
                                                                   IN var_admin TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
        ROLLBACK;
        RESIGNAL;
    END;
    DECLARE EXIT HANDLER FOR 1406
    BEGIN
        DECLARE v_pesan TEXT;
        GET DIAGNOSTICS CONDITION 1 v_pesan = MESSAGE_TEXT;
        ROLLBACK;
        CALL tolak_teks_panjang(v_pesan);
    END;

    CALL master_cek_admin(var_admin, 3);
    CALL master_cek_nama(var_nama);
    START TRANSACTION;
    IF EXISTS (SELECT 1 FROM master_zat WHERE zat_nama_aktif = TRIM(var_nama)) THEN
        CALL master_sudah_ada();
    END IF;
    INSERT INTO master_zat (zat_nama, zat_keterangan, zat_created_by)
    VALUES (TRIM(var_nama), COALESCE(var_keterangan, ''), var_admin);
    COMMIT;
END $$

DROP PROCEDURE IF EXISTS zat_ubah $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE zat_ubah(IN var_uuid TEXT, IN var_nama TEXT,
                                                                 IN var_keterangan TEXT, IN var_admin TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
        ROLLBACK;
        RESIGNAL;
    END;
    DECLARE EXIT HANDLER FOR 1406
    BEGIN
        DECLARE v_pesan TEXT;
        GET DIAGNOSTICS CONDITION 1 v_pesan = MESSAGE_TEXT;
        ROLLBACK;
        CALL tolak_teks_panjang(v_pesan);
    END;

    CALL master_cek_admin(var_admin, 3);
    CALL master_cek_nama(var_nama);
    START TRANSACTION;
    IF NOT EXISTS (SELECT 1 FROM master_zat WHERE zat_uuid = var_uuid AND zat_deleted_at IS NULL FOR UPDATE) THEN
        CALL master_tidak_ada();
    END IF;
    IF EXISTS (SELECT 1 FROM master_zat WHERE zat_nama_aktif = TRIM(var_nama) AND zat_uuid <> var_uuid) THEN
        CALL master_sudah_ada();
    END IF;
    UPDATE master_zat
       SET zat_nama = TRIM(var_nama), zat_keterangan = COALESCE(var_keterangan, ''),
           zat_updated_by = var_admin, zat_updated_at = NOW()
     WHERE zat_uuid = var_uuid;
    COMMIT;
END $$

-- Refused while a preparation that is not deleted contains the ingredient.
DROP PROCEDURE IF EXISTS zat_hapus $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE zat_hapus(IN var_uuid TEXT, IN var_admin TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
        ROLLBACK;
        RESIGNAL;
    END;
    DECLARE EXIT HANDLER FOR 1406
    BEGIN
        DECLARE v_pesan TEXT;
        GET DIAGNOSTICS CONDITION 1 v_pesan = MESSAGE_TEXT;
        ROLLBACK;
        CALL tolak_teks_panjang(v_pesan);
    END;

    CALL master_cek_admin(var_admin, 3);
    START TRANSACTION;
    IF NOT EXISTS (SELECT 1 FROM master_zat WHERE zat_uuid = var_uuid AND zat_deleted_at IS NULL FOR UPDATE) THEN
        CALL master_tidak_ada();
    END IF;
    IF EXISTS (SELECT 1 FROM sediaan_komposisi k
                 JOIN master_sediaan s ON s.sed_uuid = k.sed_uuid
                WHERE k.zat_uuid = var_uuid AND s.sed_deleted_at IS NULL) THEN
        CALL master_dipakai();
    END IF;
    UPDATE master_zat SET zat_deleted_by = var_admin, zat_deleted_at = NOW() WHERE zat_uuid = var_uuid;
    COMMIT;
END $$

-- ---------------------------------------------------------------- inventory kinds

DROP PROCEDURE IF EXISTS jenis_tampildata $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE jenis_tampildata(IN var_keyword TEXT)
SQL SECURITY DEFINER
BEGIN
    SELECT jenis_uuid, jenis_nama
      FROM master_jenis
     WHERE jenis_deleted_at IS NULL AND jenis_nama LIKE pola_cari(TRIM(var_keyword))
     ORDER BY jenis_nama;
END $$

DROP PROCEDURE IF EXISTS jenis_tambah $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE jenis_tambah(IN var_nama TEXT, IN var_admin TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
        ROLLBACK;
        RESIGNAL;
    END;
    DECLARE EXIT HANDLER FOR 1406
    BEGIN
        DECLARE v_pesan TEXT;
        GET DIAGNOSTICS CONDITION 1 v_pesan = MESSAGE_TEXT;
        ROLLBACK;
        CALL tolak_teks_panjang(v_pesan);
    END;

    CALL master_cek_admin(var_admin, 4);
    CALL master_cek_nama(var_nama);
    START TRANSACTION;
    IF EXISTS (SELECT 1 FROM master_jenis WHERE jenis_nama_aktif = TRIM(var_nama)) THEN
        CALL master_sudah_ada();
    END IF;
    INSERT INTO master_jenis (jenis_nama, jenis_created_by) VALUES (TRIM(var_nama), var_admin);
    COMMIT;
END $$

DROP PROCEDURE IF EXISTS jenis_ubah $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE jenis_ubah(IN var_uuid TEXT, IN var_nama TEXT,
                                                                   IN var_admin TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
        ROLLBACK;
        RESIGNAL;
    END;
    DECLARE EXIT HANDLER FOR 1406
    BEGIN
        DECLARE v_pesan TEXT;
        GET DIAGNOSTICS CONDITION 1 v_pesan = MESSAGE_TEXT;
        ROLLBACK;
        CALL tolak_teks_panjang(v_pesan);
    END;

    CALL master_cek_admin(var_admin, 4);
    CALL master_cek_nama(var_nama);
    START TRANSACTION;
    IF NOT EXISTS (SELECT 1 FROM master_jenis
                    WHERE jenis_uuid = var_uuid AND jenis_deleted_at IS NULL FOR UPDATE) THEN
        CALL master_tidak_ada();
    END IF;
    IF EXISTS (SELECT 1 FROM master_jenis WHERE jenis_nama_aktif = TRIM(var_nama) AND jenis_uuid <> var_uuid) THEN
        CALL master_sudah_ada();
    END IF;
    UPDATE master_jenis
       SET jenis_nama = TRIM(var_nama), jenis_updated_by = var_admin, jenis_updated_at = NOW()
     WHERE jenis_uuid = var_uuid;
    COMMIT;
END $$

-- Refused while a preparation that is not deleted is of this kind.
DROP PROCEDURE IF EXISTS jenis_hapus $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE jenis_hapus(IN var_uuid TEXT, IN var_admin TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
        ROLLBACK;
        RESIGNAL;
    END;
    DECLARE EXIT HANDLER FOR 1406
    BEGIN
        DECLARE v_pesan TEXT;
        GET DIAGNOSTICS CONDITION 1 v_pesan = MESSAGE_TEXT;
        ROLLBACK;
        CALL tolak_teks_panjang(v_pesan);
    END;

    CALL master_cek_admin(var_admin, 4);
    START TRANSACTION;
    IF NOT EXISTS (SELECT 1 FROM master_jenis
                    WHERE jenis_uuid = var_uuid AND jenis_deleted_at IS NULL FOR UPDATE) THEN
        CALL master_tidak_ada();
    END IF;
    IF EXISTS (SELECT 1 FROM master_sediaan WHERE jenis_uuid = var_uuid AND sed_deleted_at IS NULL) THEN
        CALL master_dipakai();
    END IF;
    UPDATE master_jenis SET jenis_deleted_by = var_admin, jenis_deleted_at = NOW() WHERE jenis_uuid = var_uuid;
    COMMIT;
END $$

-- ---------------------------------------------------------------- funding sources
-- (the list, sumberdana_tampildata, is shared with the selection dialog)

DROP PROCEDURE IF EXISTS sumberdana_tambah $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE sumberdana_tambah(IN var_nama TEXT, IN var_admin TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
        ROLLBACK;
        RESIGNAL;
    END;
    DECLARE EXIT HANDLER FOR 1406
    BEGIN
        DECLARE v_pesan TEXT;
        GET DIAGNOSTICS CONDITION 1 v_pesan = MESSAGE_TEXT;
        ROLLBACK;
        CALL tolak_teks_panjang(v_pesan);
    END;

    CALL master_cek_admin(var_admin, 5);
    CALL master_cek_nama(var_nama);
    START TRANSACTION;
    IF EXISTS (SELECT 1 FROM master_sumberdana WHERE dana_nama_aktif = TRIM(var_nama)) THEN
        CALL master_sudah_ada();
    END IF;
    INSERT INTO master_sumberdana (dana_nama, dana_created_by) VALUES (TRIM(var_nama), var_admin);
    COMMIT;
END $$

DROP PROCEDURE IF EXISTS sumberdana_ubah $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE sumberdana_ubah(IN var_uuid TEXT, IN var_nama TEXT,
                                                                        IN var_admin TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
        ROLLBACK;
        RESIGNAL;
    END;
    DECLARE EXIT HANDLER FOR 1406
    BEGIN
        DECLARE v_pesan TEXT;
        GET DIAGNOSTICS CONDITION 1 v_pesan = MESSAGE_TEXT;
        ROLLBACK;
        CALL tolak_teks_panjang(v_pesan);
    END;

    CALL master_cek_admin(var_admin, 5);
    CALL master_cek_nama(var_nama);
    START TRANSACTION;
    IF NOT EXISTS (SELECT 1 FROM master_sumberdana
                    WHERE dana_uuid = var_uuid AND dana_deleted_at IS NULL FOR UPDATE) THEN
        CALL master_tidak_ada();
    END IF;
    IF EXISTS (SELECT 1 FROM master_sumberdana WHERE dana_nama_aktif = TRIM(var_nama) AND dana_uuid <> var_uuid) THEN
        CALL master_sudah_ada();
    END IF;
    UPDATE master_sumberdana
       SET dana_nama = TRIM(var_nama), dana_updated_by = var_admin, dana_updated_at = NOW()
     WHERE dana_uuid = var_uuid;
    COMMIT;
END $$

-- Refused while a transaction, line, batch, usage or approval names it.
DROP PROCEDURE IF EXISTS sumberdana_hapus $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE sumberdana_hapus(IN var_uuid TEXT, IN var_admin TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
        ROLLBACK;
        RESIGNAL;
    END;
    DECLARE EXIT HANDLER FOR 1406
    BEGIN
        DECLARE v_pesan TEXT;
        GET DIAGNOSTICS CONDITION 1 v_pesan = MESSAGE_TEXT;
        ROLLBACK;
        CALL tolak_teks_panjang(v_pesan);
    END;

    CALL master_cek_admin(var_admin, 5);
    START TRANSACTION;
    IF NOT EXISTS (SELECT 1 FROM master_sumberdana
                    WHERE dana_uuid = var_uuid AND dana_deleted_at IS NULL FOR UPDATE) THEN
        CALL master_tidak_ada();
    END IF;
    IF EXISTS (SELECT 1 FROM transaksi_master WHERE trans_sumberdana = var_uuid)
       OR EXISTS (SELECT 1 FROM transaksi_detail WHERE sed_sumberdana = var_uuid)
       OR EXISTS (SELECT 1 FROM stok_saldo WHERE sed_sumberdana = var_uuid)
       OR EXISTS (SELECT 1 FROM stok_kartu WHERE sed_sumberdana = var_uuid)
       OR EXISTS (SELECT 1 FROM pemakaian WHERE pmk_sumberdana = var_uuid)
       OR EXISTS (SELECT 1 FROM scoring_persetujuan WHERE sed_sumberdana = var_uuid) THEN
        CALL master_dipakai();
    END IF;
    UPDATE master_sumberdana SET dana_deleted_by = var_admin, dana_deleted_at = NOW() WHERE dana_uuid = var_uuid;
    COMMIT;
END $$

-- ---------------------------------------------------------------- suppliers

DROP PROCEDURE IF EXISTS pbf_tampildata $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE pbf_tampildata(IN var_keyword TEXT)
SQL SECURITY DEFINER
BEGIN
    SELECT pbf_uuid, pbf_nama, pbf_alamat, pbf_telephone, pbf_email
      FROM master_pbf
     WHERE pbf_deleted_at IS NULL
       AND (pbf_nama LIKE pola_cari(TRIM(var_keyword)) OR pbf_alamat LIKE pola_cari(TRIM(var_keyword)))
     ORDER BY pbf_nama;
END $$

DROP PROCEDURE IF EXISTS pbf_tambah $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE pbf_tambah(IN var_nama TEXT, IN var_alamat TEXT,
    IN var_telefon TEXT, IN var_email TEXT, IN var_admin TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
        ROLLBACK;
        RESIGNAL;
    END;
    DECLARE EXIT HANDLER FOR 1406
    BEGIN
        DECLARE v_pesan TEXT;
        GET DIAGNOSTICS CONDITION 1 v_pesan = MESSAGE_TEXT;
        ROLLBACK;
        CALL tolak_teks_panjang(v_pesan);
    END;

    CALL master_cek_admin(var_admin, 6);
    CALL master_cek_nama(var_nama);
    START TRANSACTION;
    IF EXISTS (SELECT 1 FROM master_pbf WHERE pbf_nama_aktif = TRIM(var_nama)) THEN
        CALL master_sudah_ada();
    END IF;
    INSERT INTO master_pbf (pbf_nama, pbf_alamat, pbf_telephone, pbf_email, pbf_created_by)
    VALUES (TRIM(var_nama), COALESCE(var_alamat, ''), COALESCE(var_telefon, ''), COALESCE(var_email, ''),
            var_admin);
    COMMIT;
END $$

DROP PROCEDURE IF EXISTS pbf_ubah $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE pbf_ubah(IN var_uuid TEXT, IN var_nama TEXT,
    IN var_alamat TEXT, IN var_telefon TEXT, IN var_email TEXT, IN var_admin TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
        ROLLBACK;
        RESIGNAL;
    END;
    DECLARE EXIT HANDLER FOR 1406
    BEGIN
        DECLARE v_pesan TEXT;
        GET DIAGNOSTICS CONDITION 1 v_pesan = MESSAGE_TEXT;
        ROLLBACK;
        CALL tolak_teks_panjang(v_pesan);
    END;

    CALL master_cek_admin(var_admin, 6);
    CALL master_cek_nama(var_nama);
    START TRANSACTION;
    IF NOT EXISTS (SELECT 1 FROM master_pbf WHERE pbf_uuid = var_uuid AND pbf_deleted_at IS NULL FOR UPDATE) THEN
        CALL master_tidak_ada();
    END IF;
    IF EXISTS (SELECT 1 FROM master_pbf WHERE pbf_nama_aktif = TRIM(var_nama) AND pbf_uuid <> var_uuid) THEN
        CALL master_sudah_ada();
    END IF;
    UPDATE master_pbf
       SET pbf_nama = TRIM(var_nama), pbf_alamat = COALESCE(var_alamat, ''),
           pbf_telephone = COALESCE(var_telefon, ''), pbf_email = COALESCE(var_email, ''),
           pbf_updated_by = var_admin, pbf_updated_at = NOW()
     WHERE pbf_uuid = var_uuid;
    COMMIT;
END $$

DROP PROCEDURE IF EXISTS pbf_hapus $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE pbf_hapus(IN var_uuid TEXT, IN var_admin TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
        ROLLBACK;
        RESIGNAL;
    END;
    DECLARE EXIT HANDLER FOR 1406
    BEGIN
        DECLARE v_pesan TEXT;
        GET DIAGNOSTICS CONDITION 1 v_pesan = MESSAGE_TEXT;
        ROLLBACK;
        CALL tolak_teks_panjang(v_pesan);
    END;

    CALL master_cek_admin(var_admin, 6);
    START TRANSACTION;
    IF NOT EXISTS (SELECT 1 FROM master_pbf WHERE pbf_uuid = var_uuid AND pbf_deleted_at IS NULL FOR UPDATE) THEN
        CALL master_tidak_ada();
    END IF;
    IF EXISTS (SELECT 1 FROM transaksi_detail WHERE pbf_uuid = var_uuid) THEN
        CALL master_dipakai();
    END IF;
    UPDATE master_pbf SET pbf_deleted_by = var_admin, pbf_deleted_at = NOW() WHERE pbf_uuid = var_uuid;
    COMMIT;
END $$

-- ---------------------------------------------------------------- producers

DROP PROCEDURE IF EXISTS principal_tampildata $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE principal_tampildata(IN var_keyword TEXT)
SQL SECURITY DEFINER
BEGIN
    SELECT prcp_uuid, prcp_nama, prcp_alamat, prcp_telephone, prcp_email
      FROM master_principal
     WHERE prcp_deleted_at IS NULL
       AND (prcp_nama LIKE pola_cari(TRIM(var_keyword)) OR prcp_alamat LIKE pola_cari(TRIM(var_keyword)))
     ORDER BY prcp_nama;
END $$

DROP PROCEDURE IF EXISTS Principal_tambah $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE Principal_tambah(IN var_nama TEXT, IN var_alamat TEXT,
    IN var_telefon TEXT, IN var_email TEXT, IN var_admin TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
        ROLLBACK;
        RESIGNAL;
    END;
    DECLARE EXIT HANDLER FOR 1406
    BEGIN
        DECLARE v_pesan TEXT;
        GET DIAGNOSTICS CONDITION 1 v_pesan = MESSAGE_TEXT;
        ROLLBACK;
        CALL tolak_teks_panjang(v_pesan);
    END;

    CALL master_cek_admin(var_admin, 7);
    CALL master_cek_nama(var_nama);
    START TRANSACTION;
    IF EXISTS (SELECT 1 FROM master_principal WHERE prcp_nama_aktif = TRIM(var_nama)) THEN
        CALL master_sudah_ada();
    END IF;
    INSERT INTO master_principal (prcp_nama, prcp_alamat, prcp_telephone, prcp_email, prcp_created_by)
    VALUES (TRIM(var_nama), COALESCE(var_alamat, ''), COALESCE(var_telefon, ''), COALESCE(var_email, ''),
            var_admin);
    COMMIT;
END $$

DROP PROCEDURE IF EXISTS Principal_ubah $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE Principal_ubah(IN var_uuid TEXT, IN var_nama TEXT,
    IN var_alamat TEXT, IN var_telefon TEXT, IN var_email TEXT, IN var_admin TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
        ROLLBACK;
        RESIGNAL;
    END;
    DECLARE EXIT HANDLER FOR 1406
    BEGIN
        DECLARE v_pesan TEXT;
        GET DIAGNOSTICS CONDITION 1 v_pesan = MESSAGE_TEXT;
        ROLLBACK;
        CALL tolak_teks_panjang(v_pesan);
    END;

    CALL master_cek_admin(var_admin, 7);
    CALL master_cek_nama(var_nama);
    START TRANSACTION;
    IF NOT EXISTS (SELECT 1 FROM master_principal
                    WHERE prcp_uuid = var_uuid AND prcp_deleted_at IS NULL FOR UPDATE) THEN
        CALL master_tidak_ada();
    END IF;
    IF EXISTS (SELECT 1 FROM master_principal WHERE prcp_nama_aktif = TRIM(var_nama) AND prcp_uuid <> var_uuid) THEN
        CALL master_sudah_ada();
    END IF;
    UPDATE master_principal
       SET prcp_nama = TRIM(var_nama), prcp_alamat = COALESCE(var_alamat, ''),
           prcp_telephone = COALESCE(var_telefon, ''), prcp_email = COALESCE(var_email, ''),
           prcp_updated_by = var_admin, prcp_updated_at = NOW()
     WHERE prcp_uuid = var_uuid;
    COMMIT;
END $$

DROP PROCEDURE IF EXISTS principal_hapus $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE principal_hapus(IN var_uuid TEXT, IN var_admin TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
        ROLLBACK;
        RESIGNAL;
    END;
    DECLARE EXIT HANDLER FOR 1406
    BEGIN
        DECLARE v_pesan TEXT;
        GET DIAGNOSTICS CONDITION 1 v_pesan = MESSAGE_TEXT;
        ROLLBACK;
        CALL tolak_teks_panjang(v_pesan);
    END;

    CALL master_cek_admin(var_admin, 7);
    START TRANSACTION;
    IF NOT EXISTS (SELECT 1 FROM master_principal
                    WHERE prcp_uuid = var_uuid AND prcp_deleted_at IS NULL FOR UPDATE) THEN
        CALL master_tidak_ada();
    END IF;
    IF EXISTS (SELECT 1 FROM transaksi_detail WHERE prcp_uuid = var_uuid) THEN
        CALL master_dipakai();
    END IF;
    UPDATE master_principal SET prcp_deleted_by = var_admin, prcp_deleted_at = NOW() WHERE prcp_uuid = var_uuid;
    COMMIT;
END $$

-- ---------------------------------------------------------------- signing officials

DROP PROCEDURE IF EXISTS specimen_tampildata $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE specimen_tampildata(IN var_keyword TEXT)
SQL SECURITY DEFINER
BEGIN
    SELECT s.spc_uuid, s.spc_unit, u.unit_nama, s.spc_nip, s.spc_nama, s.spc_jabatan
      FROM master_specimen s
      JOIN master_unit u ON u.unit_uuid = s.spc_unit
     WHERE s.spc_deleted_at IS NULL
       AND (s.spc_nama LIKE pola_cari(TRIM(var_keyword)) OR s.spc_nip LIKE pola_cari(TRIM(var_keyword))
            OR s.spc_jabatan LIKE pola_cari(TRIM(var_keyword)) OR u.unit_nama LIKE pola_cari(TRIM(var_keyword)))
     ORDER BY u.unit_jenis DESC, u.unit_nama, s.spc_nama;
END $$

DROP PROCEDURE IF EXISTS specimen_cek $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE specimen_cek(IN p_uuid TEXT, IN p_unit TEXT, IN p_nip TEXT,
                                                                     IN p_nama TEXT)
SQL SECURITY DEFINER
BEGIN
    CALL master_cek_nama(p_nama);
    IF NOT EXISTS (SELECT 1 FROM master_unit WHERE unit_uuid = p_unit AND unit_deleted_at IS NULL) THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Unit tidak ditemukan!';
    END IF;
    IF EXISTS (SELECT 1 FROM master_specimen
                WHERE spc_unit = p_unit AND spc_nip_aktif = COALESCE(p_nip, '')
                  AND (p_uuid IS NULL OR spc_uuid <> p_uuid)) THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'NIP pejabat sudah terdaftar di unit ini!';
    END IF;
END $$

DROP PROCEDURE IF EXISTS Specimen_tambah $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE Specimen_tambah(IN var_unit TEXT, IN var_nip TEXT,
    IN var_nama TEXT, IN var_jabatan TEXT, IN var_admin TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
        ROLLBACK;
        RESIGNAL;
    END;
    DECLARE EXIT HANDLER FOR 1406
    BEGIN
        DECLARE v_pesan TEXT;
        GET DIAGNOSTICS CONDITION 1 v_pesan = MESSAGE_TEXT;
        ROLLBACK;
        CALL tolak_teks_panjang(v_pesan);
    END;

    CALL master_cek_admin(var_admin, 13);
    START TRANSACTION;
    CALL specimen_cek(NULL, var_unit, var_nip, var_nama);
    INSERT INTO master_specimen (spc_unit, spc_nip, spc_nama, spc_jabatan, spc_created_by)
    VALUES (var_unit, COALESCE(var_nip, ''), TRIM(var_nama), COALESCE(var_jabatan, ''), var_admin);
    COMMIT;
END $$

DROP PROCEDURE IF EXISTS specimen_ubah $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE specimen_ubah(IN var_uuid TEXT, IN var_unit TEXT,
    IN var_nip TEXT, IN var_nama TEXT, IN var_jabatan TEXT, IN var_admin TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
        ROLLBACK;
        RESIGNAL;
    END;
    DECLARE EXIT HANDLER FOR 1406
    BEGIN
        DECLARE v_pesan TEXT;
        GET DIAGNOSTICS CONDITION 1 v_pesan = MESSAGE_TEXT;
        ROLLBACK;
        CALL tolak_teks_panjang(v_pesan);
    END;

    CALL master_cek_admin(var_admin, 13);
    START TRANSACTION;
    IF NOT EXISTS (SELECT 1 FROM master_specimen
                    WHERE spc_uuid = var_uuid AND spc_deleted_at IS NULL FOR UPDATE) THEN
        CALL master_tidak_ada();
    END IF;
    CALL specimen_cek(var_uuid, var_unit, var_nip, var_nama);
    UPDATE master_specimen
       SET spc_unit = var_unit, spc_nip = COALESCE(var_nip, ''), spc_nama = TRIM(var_nama),
           spc_jabatan = COALESCE(var_jabatan, ''), spc_updated_by = var_admin, spc_updated_at = NOW()
     WHERE spc_uuid = var_uuid;
    COMMIT;
END $$

-- Printed documents keep the official's name and position as text, so an
-- official can always be removed from the list.
DROP PROCEDURE IF EXISTS specimen_hapus $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE specimen_hapus(IN var_uuid TEXT, IN var_admin TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
        ROLLBACK;
        RESIGNAL;
    END;
    DECLARE EXIT HANDLER FOR 1406
    BEGIN
        DECLARE v_pesan TEXT;
        GET DIAGNOSTICS CONDITION 1 v_pesan = MESSAGE_TEXT;
        ROLLBACK;
        CALL tolak_teks_panjang(v_pesan);
    END;

    CALL master_cek_admin(var_admin, 13);
    START TRANSACTION;
    UPDATE master_specimen SET spc_deleted_by = var_admin, spc_deleted_at = NOW()
     WHERE spc_uuid = var_uuid AND spc_deleted_at IS NULL;
    IF ROW_COUNT() = 0 THEN
        CALL master_tidak_ada();
    END IF;
    COMMIT;
END $$

-- ---------------------------------------------------------------- units

-- Units that are not sub-units: the central pharmacy, then internal, then
-- external units. Kind index: "0" internal, "1" external, "2" central.
DROP PROCEDURE IF EXISTS unit_tampildata $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE unit_tampildata(IN var_keyword TEXT)
SQL SECURITY DEFINER
BEGIN
    SELECT unit_uuid, unit_nama, unit_alamat, unit_telephone,
           CASE unit_jenis WHEN 'p' THEN 'Instalasi Farmasi' WHEN 'i' THEN 'Internal' ELSE 'Eksternal' END
               AS unit_jenis_formatted,
           CASE unit_jenis WHEN 'p' THEN '2' WHEN 'i' THEN '0' ELSE '1' END AS unit_jenis_index
      FROM master_unit
     WHERE unit_induk IS NULL AND unit_deleted_at IS NULL
       AND (unit_nama LIKE pola_cari(TRIM(var_keyword)) OR unit_alamat LIKE pola_cari(TRIM(var_keyword)))
     ORDER BY FIELD(unit_jenis, 'p', 'i', 'e'), unit_nama;
END $$

DROP PROCEDURE IF EXISTS subunit_tampildata $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE subunit_tampildata(IN var_unit TEXT)
SQL SECURITY DEFINER
BEGIN
    CALL cek_baca_unit(var_unit);
    SELECT unit_uuid, unit_nama
      FROM master_unit
     WHERE unit_induk = var_unit AND unit_deleted_at IS NULL
     ORDER BY unit_nama;
END $$

-- Refuses the kind code of a unit the editor may store: "i" or "e".
DROP PROCEDURE IF EXISTS unit_cek $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE unit_cek(IN p_uuid TEXT, IN p_nama TEXT, IN p_jenis TEXT)
SQL SECURITY DEFINER
BEGIN
    CALL master_cek_nama(p_nama);
    IF p_jenis IS NULL OR BINARY p_jenis NOT IN ('i', 'e') THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Jenis unit tidak valid!';
    END IF;
    IF EXISTS (SELECT 1 FROM master_unit
                WHERE unit_induk_kunci = '' AND unit_nama_aktif = TRIM(p_nama)
                  AND (p_uuid IS NULL OR unit_uuid <> p_uuid)) THEN
        CALL master_sudah_ada();
    END IF;
END $$

DROP PROCEDURE IF EXISTS unit_tambah $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE unit_tambah(IN var_nama TEXT, IN var_alamat TEXT,
    IN var_telephone TEXT, IN var_jenis TEXT, IN var_admin TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
        ROLLBACK;
        RESIGNAL;
    END;
    DECLARE EXIT HANDLER FOR 1406
    BEGIN
        DECLARE v_pesan TEXT;
        GET DIAGNOSTICS CONDITION 1 v_pesan = MESSAGE_TEXT;
        ROLLBACK;
        CALL tolak_teks_panjang(v_pesan);
    END;

    CALL master_cek_admin(var_admin, 1);
    START TRANSACTION;
    CALL unit_cek(NULL, var_nama, var_jenis);
    INSERT INTO master_unit (unit_nama, unit_alamat, unit_telephone, unit_jenis, unit_created_by)
    VALUES (TRIM(var_nama), COALESCE(var_alamat, ''), COALESCE(var_telephone, ''), var_jenis, var_admin);
    COMMIT;
END $$

-- The central pharmacy and sub-units are not changed here.
DROP PROCEDURE IF EXISTS unit_ubah $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE unit_ubah(IN var_uuid TEXT, IN var_nama TEXT,
    IN var_alamat TEXT, IN var_telephone TEXT, IN var_jenis TEXT, IN var_admin TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_jenis CHAR(1) DEFAULT NULL;
    DECLARE v_induk VARCHAR(64) DEFAULT NULL;
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
        ROLLBACK;
        RESIGNAL;
    END;
    DECLARE EXIT HANDLER FOR 1406
    BEGIN
        DECLARE v_pesan TEXT;
        GET DIAGNOSTICS CONDITION 1 v_pesan = MESSAGE_TEXT;
        ROLLBACK;
        CALL tolak_teks_panjang(v_pesan);
    END;

    CALL master_cek_admin(var_admin, 1);
    START TRANSACTION;
    SELECT unit_jenis, unit_induk INTO v_jenis, v_induk FROM master_unit
     WHERE unit_uuid = var_uuid AND unit_deleted_at IS NULL FOR UPDATE;
    IF v_jenis IS NULL THEN
        CALL master_tidak_ada();
    END IF;
    IF v_jenis = 'p' THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Unit pusat tidak bisa diubah!';
    END IF;
    IF v_induk IS NOT NULL THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Sub unit diubah melalui data sub unit!';
    END IF;
    CALL unit_cek(var_uuid, var_nama, var_jenis);
    UPDATE master_unit
       SET unit_nama = TRIM(var_nama), unit_alamat = COALESCE(var_alamat, ''),
           unit_telephone = COALESCE(var_telephone, ''), unit_jenis = var_jenis,
           unit_updated_by = var_admin, unit_updated_at = NOW()
     WHERE unit_uuid = var_uuid;
    COMMIT;
END $$

-- Deletes a unit or a sub-unit. Refused for the central pharmacy and for a
-- unit that users, officials, sub-units, documents or stock name.
DROP PROCEDURE IF EXISTS unit_hapus $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE unit_hapus(IN var_uuid TEXT, IN var_admin TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_jenis CHAR(1) DEFAULT NULL;
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
        ROLLBACK;
        RESIGNAL;
    END;
    DECLARE EXIT HANDLER FOR 1406
    BEGIN
        DECLARE v_pesan TEXT;
        GET DIAGNOSTICS CONDITION 1 v_pesan = MESSAGE_TEXT;
        ROLLBACK;
        CALL tolak_teks_panjang(v_pesan);
    END;

    CALL master_cek_admin(var_admin, 1);
    START TRANSACTION;
    SELECT unit_jenis INTO v_jenis FROM master_unit
     WHERE unit_uuid = var_uuid AND unit_deleted_at IS NULL FOR UPDATE;
    IF v_jenis IS NULL THEN
        CALL master_tidak_ada();
    END IF;
    IF v_jenis = 'p' THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Unit pusat tidak bisa dihapus!';
    END IF;
    IF EXISTS (SELECT 1 FROM master_user WHERE user_unit = var_uuid AND user_deleted_at IS NULL)
       OR EXISTS (SELECT 1 FROM master_specimen WHERE spc_unit = var_uuid AND spc_deleted_at IS NULL)
       OR EXISTS (SELECT 1 FROM master_unit WHERE unit_induk = var_uuid AND unit_deleted_at IS NULL)
       OR EXISTS (SELECT 1 FROM transaksi_master
                   WHERE trans_unit = var_uuid OR trans_unit_tujuan = var_uuid OR trans_sumberdana = var_uuid)
       OR EXISTS (SELECT 1 FROM stok_saldo WHERE stok_unit = var_uuid)
       OR EXISTS (SELECT 1 FROM stok_kartu WHERE ks_unit = var_uuid OR ks_unit_lawan = var_uuid)
       OR EXISTS (SELECT 1 FROM pemakaian WHERE pmk_unit = var_uuid)
       OR EXISTS (SELECT 1 FROM lplpo_master WHERE lplpo_unit = var_uuid)
       OR EXISTS (SELECT 1 FROM stok_opname WHERE so_unit = var_uuid)
       OR EXISTS (SELECT 1 FROM scoring_persetujuan
                   WHERE persetujuan_unit = var_uuid OR persetujuan_unit_tujuan = var_uuid) THEN
        CALL master_dipakai();
    END IF;
    UPDATE master_unit SET unit_deleted_by = var_admin, unit_deleted_at = NOW() WHERE unit_uuid = var_uuid;
    COMMIT;
END $$

-- The sub-units of that parent with that name (none, or one).
DROP PROCEDURE IF EXISTS subunit_cek_jumlah $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE subunit_cek_jumlah(IN var_unit_atas TEXT,
                                                                           IN var_unit_nama TEXT)
SQL SECURITY DEFINER
BEGIN
    CALL cek_baca_unit(var_unit_atas);
    SELECT unit_uuid, unit_nama
      FROM master_unit
     WHERE unit_induk = var_unit_atas AND unit_nama_aktif = TRIM(var_unit_nama);
END $$

-- A sub-unit is an internal unit under a unit that is not itself a sub-unit.
DROP PROCEDURE IF EXISTS subunit_tambah $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE subunit_tambah(IN var_unit_atas TEXT,
    IN var_unit_nama TEXT, IN var_admin TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
        ROLLBACK;
        RESIGNAL;
    END;
    DECLARE EXIT HANDLER FOR 1406
    BEGIN
        DECLARE v_pesan TEXT;
        GET DIAGNOSTICS CONDITION 1 v_pesan = MESSAGE_TEXT;
        ROLLBACK;
        CALL tolak_teks_panjang(v_pesan);
    END;

    CALL master_cek_admin(var_admin, 1);
    CALL master_cek_nama(var_unit_nama);
    START TRANSACTION;
    IF NOT EXISTS (SELECT 1 FROM master_unit
                    WHERE unit_uuid = var_unit_atas AND unit_induk IS NULL AND unit_deleted_at IS NULL
                      FOR UPDATE) THEN
        CALL master_tidak_ada();
    END IF;
    IF EXISTS (SELECT 1 FROM master_unit WHERE unit_induk = var_unit_atas AND unit_nama_aktif = TRIM(var_unit_nama)) THEN
        CALL master_sudah_ada();
    END IF;
    INSERT INTO master_unit (unit_nama, unit_jenis, unit_induk, unit_created_by)
    VALUES (TRIM(var_unit_nama), 'i', var_unit_atas, var_admin);
    COMMIT;
END $$

DROP PROCEDURE IF EXISTS subunit_ubah $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE subunit_ubah(IN var_unit_nama TEXT, IN var_unit_uuid TEXT,
                                                                     IN var_admin TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_induk VARCHAR(64) DEFAULT NULL;
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
        ROLLBACK;
        RESIGNAL;
    END;
    DECLARE EXIT HANDLER FOR 1406
    BEGIN
        DECLARE v_pesan TEXT;
        GET DIAGNOSTICS CONDITION 1 v_pesan = MESSAGE_TEXT;
        ROLLBACK;
        CALL tolak_teks_panjang(v_pesan);
    END;

    CALL master_cek_admin(var_admin, 1);
    CALL master_cek_nama(var_unit_nama);
    START TRANSACTION;
    SELECT unit_induk INTO v_induk FROM master_unit
     WHERE unit_uuid = var_unit_uuid AND unit_deleted_at IS NULL FOR UPDATE;
    -- Only a sub-unit: a unit of the upper list (the central pharmacy above
    -- all) is not renamed through this door.
    IF v_induk IS NULL THEN
        CALL master_tidak_ada();
    END IF;
    IF EXISTS (SELECT 1 FROM master_unit
                WHERE unit_induk = v_induk AND unit_nama_aktif = TRIM(var_unit_nama)
                  AND unit_uuid <> var_unit_uuid) THEN
        CALL master_sudah_ada();
    END IF;
    UPDATE master_unit
       SET unit_nama = TRIM(var_unit_nama), unit_updated_by = var_admin, unit_updated_at = NOW()
     WHERE unit_uuid = var_unit_uuid;
    COMMIT;
END $$

-- ---------------------------------------------------------------- roles

-- Fixed roles first. created_by is the creator's name (empty for the roles
-- the system came with).
DROP PROCEDURE IF EXISTS role_tampildata $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE role_tampildata(IN var_keyword TEXT)
SQL SECURITY DEFINER
BEGIN
    SELECT r.role_uuid, r.role_fix, r.role_nama, r.role_akses,
           IF(r.role_fix = 1, 'Fixed Role', 'Custom Role') AS role_fix_formatted,
           DATE_FORMAT(r.role_created_at, '%d-%m-%Y %H:%i') AS created_at,
           COALESCE(u.user_nama, '') AS created_by
      FROM master_role r
      LEFT JOIN master_user u ON u.user_uuid = r.role_created_by
     WHERE r.role_deleted_at IS NULL
       AND (r.role_nama LIKE pola_cari(TRIM(var_keyword)) OR r.role_keterangan LIKE pola_cari(TRIM(var_keyword)))
     ORDER BY r.role_fix DESC, r.role_nama;
END $$

-- Refuses a mask of anything but "x" and "-" (at most 100 characters).
DROP PROCEDURE IF EXISTS role_cek $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE role_cek(IN p_uuid TEXT, IN p_nama TEXT, IN p_akses TEXT)
SQL SECURITY DEFINER
BEGIN
    CALL master_cek_nama(p_nama);
    IF p_akses IS NULL OR NOT (BINARY p_akses REGEXP '^[-x]{0,100}$') THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Hak akses tidak valid!';
    END IF;
    IF EXISTS (SELECT 1 FROM master_role
                WHERE role_nama_aktif = TRIM(p_nama) AND (p_uuid IS NULL OR role_uuid <> p_uuid)) THEN
        CALL master_sudah_ada();
    END IF;
END $$

DROP PROCEDURE IF EXISTS Role_tambah $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE Role_tambah(IN var_nama TEXT, IN var_akses TEXT,
                                                                    IN var_admin TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
        ROLLBACK;
        RESIGNAL;
    END;
    DECLARE EXIT HANDLER FOR 1406
    BEGIN
        DECLARE v_pesan TEXT;
        GET DIAGNOSTICS CONDITION 1 v_pesan = MESSAGE_TEXT;
        ROLLBACK;
        CALL tolak_teks_panjang(v_pesan);
    END;

    CALL master_cek_admin(var_admin, 15);
    START TRANSACTION;
    CALL role_cek(NULL, var_nama, var_akses);
    INSERT INTO master_role (role_nama, role_akses, role_fix, role_created_by)
    VALUES (TRIM(var_nama), var_akses, 0, var_admin);
    COMMIT;
END $$

-- Fixed roles are never changed.
DROP PROCEDURE IF EXISTS Role_ubah $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE Role_ubah(IN var_uuid TEXT, IN var_nama TEXT,
                                                                  IN var_akses TEXT, IN var_admin TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_fix TINYINT DEFAULT NULL;
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
        ROLLBACK;
        RESIGNAL;
    END;
    DECLARE EXIT HANDLER FOR 1406
    BEGIN
        DECLARE v_pesan TEXT;
        GET DIAGNOSTICS CONDITION 1 v_pesan = MESSAGE_TEXT;
        ROLLBACK;
        CALL tolak_teks_panjang(v_pesan);
    END;

    CALL master_cek_admin(var_admin, 15);
    START TRANSACTION;
    SELECT role_fix INTO v_fix FROM master_role
     WHERE role_uuid = var_uuid AND role_deleted_at IS NULL FOR UPDATE;
    IF v_fix IS NULL THEN
        CALL master_tidak_ada();
    END IF;
    IF v_fix = 1 THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Fixed Role tidak bisa diubah!';
    END IF;
    CALL role_cek(var_uuid, var_nama, var_akses);
    UPDATE master_role
       SET role_nama = TRIM(var_nama), role_akses = var_akses,
           role_updated_by = var_admin, role_updated_at = NOW()
     WHERE role_uuid = var_uuid;
    COMMIT;
END $$

-- Fixed roles are never deleted; nor is a role that users still have.
DROP PROCEDURE IF EXISTS role_hapus $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE role_hapus(IN var_uuid TEXT, IN var_admin TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_fix TINYINT DEFAULT NULL;
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
        ROLLBACK;
        RESIGNAL;
    END;
    DECLARE EXIT HANDLER FOR 1406
    BEGIN
        DECLARE v_pesan TEXT;
        GET DIAGNOSTICS CONDITION 1 v_pesan = MESSAGE_TEXT;
        ROLLBACK;
        CALL tolak_teks_panjang(v_pesan);
    END;

    CALL master_cek_admin(var_admin, 15);
    START TRANSACTION;
    SELECT role_fix INTO v_fix FROM master_role
     WHERE role_uuid = var_uuid AND role_deleted_at IS NULL FOR UPDATE;
    IF v_fix IS NULL THEN
        CALL master_tidak_ada();
    END IF;
    IF v_fix = 1 THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Fixed Role tidak bisa dihapus!';
    END IF;
    IF EXISTS (SELECT 1 FROM master_user WHERE user_role_uuid = var_uuid AND user_deleted_at IS NULL) THEN
        CALL master_dipakai();
    END IF;
    UPDATE master_role SET role_deleted_by = var_admin, role_deleted_at = NOW() WHERE role_uuid = var_uuid;
    COMMIT;
END $$

-- ---------------------------------------------------------------- users

-- Never returns a password, its hash or its salt.
DROP PROCEDURE IF EXISTS user_tampildata $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE user_tampildata(IN var_keyword TEXT)
SQL SECURITY DEFINER
BEGIN
    CALL cek_baca_pengguna();
    SELECT u.user_uuid, u.user_unit, u.user_nip, u.user_nama,
           COALESCE(r.role_nama, '') AS user_role_nama, un.unit_nama,
           IF(u.user_status = 1, 'Aktif', 'Tidak Aktif') AS user_status,
           u.user_role_uuid
      FROM master_user u
      JOIN master_unit un ON un.unit_uuid = u.user_unit
      LEFT JOIN master_role r ON r.role_uuid = u.user_role_uuid
     WHERE u.user_deleted_at IS NULL
       AND (u.user_nip LIKE pola_cari(TRIM(var_keyword)) OR u.user_nama LIKE pola_cari(TRIM(var_keyword))
            OR un.unit_nama LIKE pola_cari(TRIM(var_keyword)) OR r.role_nama LIKE pola_cari(TRIM(var_keyword)))
     ORDER BY un.unit_jenis DESC, un.unit_nama, u.user_nama;
END $$

-- The key of the user (not deleted) who holds the NIP; no row when it is free.
DROP PROCEDURE IF EXISTS user_nip_cek $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE user_nip_cek(IN var_nip TEXT)
SQL SECURITY DEFINER
BEGIN
    CALL cek_baca_pengguna();
    SELECT user_uuid FROM master_user WHERE user_nip_aktif = var_nip;
END $$

DROP PROCEDURE IF EXISTS user_cek $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE user_cek(IN p_uuid TEXT, IN p_unit TEXT, IN p_nip TEXT,
                                                                 IN p_nama TEXT, IN p_role TEXT)
SQL SECURITY DEFINER
BEGIN
    IF p_nip IS NULL OR NOT (p_nip REGEXP '^[0-9]{18}$') THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'NIP harus 18 digit angka!';
    END IF;
    CALL master_cek_nama(p_nama);
    IF NOT EXISTS (SELECT 1 FROM master_unit WHERE unit_uuid = p_unit AND unit_deleted_at IS NULL) THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Unit tidak ditemukan!';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM master_role WHERE role_uuid = p_role AND role_deleted_at IS NULL) THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Role tidak ditemukan!';
    END IF;
    IF EXISTS (SELECT 1 FROM master_user
                WHERE user_nip_aktif = p_nip AND (p_uuid IS NULL OR user_uuid <> p_uuid)) THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'NIP sudah digunakan!';
    END IF;
END $$

DROP PROCEDURE IF EXISTS user_cek_pass $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE user_cek_pass(IN p_pass TEXT)
SQL SECURITY DEFINER
BEGIN
    IF p_pass IS NULL OR CHAR_LENGTH(p_pass) < 8 THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Password minimal 8 karakter!';
    END IF;
END $$

-- A new user is active. Without a password the account gets a random one
-- that nobody knows: it cannot log in until an administrator sets one.
DROP PROCEDURE IF EXISTS user_tambah $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE user_tambah(IN var_user_unit TEXT, IN var_user_nip TEXT,
    IN var_user_nama TEXT, IN var_user_pass TEXT, IN var_user_role_uuid TEXT, IN var_admin TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_salt CHAR(32);
    DECLARE v_pass TEXT;
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
        ROLLBACK;
        RESIGNAL;
    END;
    DECLARE EXIT HANDLER FOR 1406
    BEGIN
        DECLARE v_pesan TEXT;
        GET DIAGNOSTICS CONDITION 1 v_pesan = MESSAGE_TEXT;
        ROLLBACK;
        CALL tolak_teks_panjang(v_pesan);
    END;

    CALL master_cek_admin(var_admin, 14);
    IF COALESCE(var_user_pass, '') = '' THEN
        SET v_pass = HEX(RANDOM_BYTES(32));
    ELSE
        CALL user_cek_pass(var_user_pass);
        SET v_pass = var_user_pass;
    END IF;
    START TRANSACTION;
    CALL user_cek(NULL, var_user_unit, var_user_nip, var_user_nama, var_user_role_uuid);
    SET v_salt = buat_salt();
    INSERT INTO master_user (user_unit, user_nip, user_nama, user_role_uuid, user_status,
                             user_pass_salt, user_pass_hash, user_pass_updated_at, user_created_by)
    VALUES (var_user_unit, var_user_nip, TRIM(var_user_nama), var_user_role_uuid, 1,
            v_salt, hash_sandi(v_pass, v_salt), NOW(), var_admin);
    COMMIT;
    CALL akun_selaras((SELECT user_uuid FROM master_user WHERE user_nip_aktif = var_user_nip), v_pass);
END $$

-- Refuses what would lock the administrators out, in the caller's
-- transaction: deactivating or deleting one's own account, and
-- deactivating, deleting or moving to another role the last active
-- "admin_farmasi". p_aksi is 'nonaktif' (a status toggle), 'hapus' or
-- 'ubah' (a change to role p_role_baru).
DROP PROCEDURE IF EXISTS user_cek_penguncian $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE user_cek_penguncian(IN p_uuid TEXT, IN p_admin TEXT,
    IN p_aksi VARCHAR(10), IN p_role_baru TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_role VARCHAR(64) DEFAULT NULL;
    DECLARE v_status TINYINT;
    DECLARE v_lain INT;
    SELECT user_role_uuid, user_status INTO v_role, v_status FROM master_user
     WHERE user_uuid = p_uuid AND user_deleted_at IS NULL FOR UPDATE;
    IF v_role IS NULL THEN
        CALL master_tidak_ada();
    END IF;
    IF p_uuid = p_admin AND p_aksi = 'nonaktif' AND v_status = 1 THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Akun sendiri tidak bisa dinonaktifkan!';
    END IF;
    IF p_uuid = p_admin AND p_aksi = 'hapus' THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Akun sendiri tidak bisa dihapus!';
    END IF;
    IF v_role = 'admin_farmasi' AND v_status = 1
       AND (p_aksi <> 'ubah' OR COALESCE(p_role_baru, '') <> 'admin_farmasi') THEN
        -- Every removal of an active admin_farmasi changes the role's row:
        -- the lock below holds on one server only, and on a cluster two
        -- removals on two nodes would each count the other as still active.
        -- Changing one shared row makes them conflict, so that one is rolled
        -- back (and user_lepas runs it again, to be refused here).
        UPDATE master_role SET role_versi = role_versi + 1 WHERE role_uuid = 'admin_farmasi';
        SELECT COUNT(*) INTO v_lain FROM master_user
         WHERE user_role_uuid = 'admin_farmasi' AND user_status = 1 AND user_deleted_at IS NULL
           AND user_uuid <> p_uuid
           FOR UPDATE;
        IF v_lain = 0 THEN
            SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT =
                'Admin Farmasi aktif terakhir tidak bisa dinonaktifkan, dihapus atau dipindah ke role lain!';
        END IF;
    END IF;
END $$

DROP PROCEDURE IF EXISTS user_ubah_data $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE user_ubah_data(IN p_uuid TEXT, IN p_unit TEXT,
    IN p_nip TEXT, IN p_nama TEXT, IN p_pass TEXT, IN p_role TEXT, IN p_admin TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_salt CHAR(32);
    DECLARE EXIT HANDLER FOR 1406
    BEGIN
        DECLARE v_pesan TEXT;
        GET DIAGNOSTICS CONDITION 1 v_pesan = MESSAGE_TEXT;
        CALL tolak_teks_panjang(v_pesan);
    END;
    IF NOT EXISTS (SELECT 1 FROM master_user
                    WHERE user_uuid = p_uuid AND user_deleted_at IS NULL FOR UPDATE) THEN
        CALL master_tidak_ada();
    END IF;
    CALL user_cek(p_uuid, p_unit, p_nip, p_nama, p_role);
    CALL user_cek_penguncian(p_uuid, p_admin, 'ubah', p_role);
    UPDATE master_user
       SET user_unit = p_unit, user_nip = p_nip, user_nama = TRIM(p_nama), user_role_uuid = p_role,
           user_updated_by = p_admin, user_updated_at = NOW()
     WHERE user_uuid = p_uuid;
    IF p_pass IS NOT NULL THEN
        SET v_salt = buat_salt();
        UPDATE master_user
           SET user_pass_salt = v_salt, user_pass_hash = hash_sandi(p_pass, v_salt),
               user_pass_updated_at = NOW()
         WHERE user_uuid = p_uuid;
    END IF;
END $$

-- Changes the user and sets a new password (with a new salt).
DROP PROCEDURE IF EXISTS user_ubah $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE user_ubah(IN var_user_uuid TEXT, IN var_user_unit TEXT,
    IN var_user_nip TEXT, IN var_user_nama TEXT, IN var_user_pass TEXT, IN var_user_role_uuid TEXT,
    IN var_admin TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
        ROLLBACK;
        RESIGNAL;
    END;
    DECLARE EXIT HANDLER FOR 1406
    BEGIN
        DECLARE v_pesan TEXT;
        GET DIAGNOSTICS CONDITION 1 v_pesan = MESSAGE_TEXT;
        ROLLBACK;
        CALL tolak_teks_panjang(v_pesan);
    END;

    CALL master_cek_admin(var_admin, 14);
    CALL user_cek_pass(var_user_pass);
    START TRANSACTION;
    CALL user_ubah_data(var_user_uuid, var_user_unit, var_user_nip, var_user_nama, var_user_pass,
                        var_user_role_uuid, var_admin);
    COMMIT;
    CALL akun_selaras(var_user_uuid, var_user_pass);
END $$

-- Changes the user and keeps the stored password.
DROP PROCEDURE IF EXISTS user_ubah_nopass $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE user_ubah_nopass(IN var_user_uuid TEXT,
    IN var_user_unit TEXT, IN var_user_nip TEXT, IN var_user_nama TEXT, IN var_user_role_uuid TEXT,
    IN var_admin TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
        ROLLBACK;
        RESIGNAL;
    END;
    DECLARE EXIT HANDLER FOR 1406
    BEGIN
        DECLARE v_pesan TEXT;
        GET DIAGNOSTICS CONDITION 1 v_pesan = MESSAGE_TEXT;
        ROLLBACK;
        CALL tolak_teks_panjang(v_pesan);
    END;

    CALL master_cek_admin(var_admin, 14);
    START TRANSACTION;
    CALL user_ubah_data(var_user_uuid, var_user_unit, var_user_nip, var_user_nama, NULL,
                        var_user_role_uuid, var_admin);
    COMMIT;
    CALL akun_selaras(var_user_uuid, NULL);
END $$

-- Toggles a user's status (p_aksi 'nonaktif') or deletes the user
-- ('hapus') in a transaction of its own, after user_cek_penguncian. When a
-- competing change on another node of a cluster wins (a deadlock at commit)
-- it runs again, up to 8 times, and is then judged on what that change left.
DROP PROCEDURE IF EXISTS user_lepas $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE user_lepas(IN p_uuid TEXT, IN p_admin TEXT,
    IN p_aksi VARCHAR(10))
SQL SECURITY DEFINER
BEGIN
    DECLARE v_coba INT DEFAULT 0;
    DECLARE v_ulang TINYINT DEFAULT 1;
    DECLARE v_baris INT;
    WHILE v_ulang = 1 DO
        SET v_coba = v_coba + 1, v_ulang = 0;
        BEGIN
            DECLARE EXIT HANDLER FOR 1213, 1205
            BEGIN
                ROLLBACK;
                IF v_coba >= 8 THEN
                    RESIGNAL;
                END IF;
                SET v_ulang = 1;
            END;
            START TRANSACTION;
            CALL user_cek_penguncian(p_uuid, p_admin, p_aksi, NULL);
            IF p_aksi = 'hapus' THEN
                UPDATE master_user SET user_deleted_by = p_admin, user_deleted_at = NOW()
                 WHERE user_uuid = p_uuid AND user_deleted_at IS NULL;
                SET v_baris = ROW_COUNT();
            ELSE
                UPDATE master_user
                   SET user_status = 1 - user_status, user_updated_by = p_admin, user_updated_at = NOW()
                 WHERE user_uuid = p_uuid AND user_deleted_at IS NULL;
                SET v_baris = ROW_COUNT();
            END IF;
            IF v_baris = 0 THEN
                CALL master_tidak_ada();
            END IF;
            COMMIT;
        END;
        IF v_ulang = 1 THEN
            DO SLEEP(0.01 * v_coba);
        END IF;
    END WHILE;
END $$

-- Active becomes inactive and back.
DROP PROCEDURE IF EXISTS user_ubah_status $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE user_ubah_status(IN var_user TEXT, IN var_admin TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
        ROLLBACK;
        RESIGNAL;
    END;
    DECLARE EXIT HANDLER FOR 1406
    BEGIN
        DECLARE v_pesan TEXT;
        GET DIAGNOSTICS CONDITION 1 v_pesan = MESSAGE_TEXT;
        ROLLBACK;
        CALL tolak_teks_panjang(v_pesan);
    END;

    CALL master_cek_admin(var_admin, 14);
    CALL user_lepas(var_user, var_admin, 'nonaktif');
    CALL akun_selaras(var_user, NULL);
END $$

DROP PROCEDURE IF EXISTS user_hapus $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE user_hapus(IN var_uuid TEXT, IN var_admin TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
        ROLLBACK;
        RESIGNAL;
    END;
    DECLARE EXIT HANDLER FOR 1406
    BEGIN
        DECLARE v_pesan TEXT;
        GET DIAGNOSTICS CONDITION 1 v_pesan = MESSAGE_TEXT;
        ROLLBACK;
        CALL tolak_teks_panjang(v_pesan);
    END;

    CALL master_cek_admin(var_admin, 14);
    CALL user_lepas(var_uuid, var_admin, 'hapus');
    CALL akun_selaras(var_uuid, NULL);
END $$

DELIMITER ;
