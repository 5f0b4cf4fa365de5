-- Codes on preparations: the GTINs of their packs and their marketing
-- authorisation number, so that a scanned pack finds its preparation.
-- Only the central pharmacy's catalogue keepers change them (a role that
-- shows the preparation list, in a unit of kind "p"); anyone may look a
-- code up.

SET NAMES utf8mb4 COLLATE utf8mb4_unicode_ci;

DELIMITER $$

-- A code as it is stored: a GTIN of 8, 12, 13 or 14 digits as 14 digits,
-- anything else without blanks and in capitals.
DROP FUNCTION IF EXISTS sediaan_kode_normal $$
CREATE DEFINER = 'gudarin_owner'@'localhost' FUNCTION sediaan_kode_normal(p_kode TEXT)
RETURNS VARCHAR(100)
DETERMINISTIC NO SQL SQL SECURITY DEFINER
BEGIN
    DECLARE v TEXT DEFAULT UPPER(TRIM(COALESCE(p_kode, '')));
    IF v REGEXP '^([0-9]{8}|[0-9]{12,14})$' THEN
        RETURN LPAD(v, 14, '0');
    END IF;
    RETURN LEFT(v, 100);
END $$

-- 'gtin' for 14 digits with a correct check digit, 'nie' for a marketing
-- authorisation number (letters and digits, 8 to 30), NULL otherwise.
DROP FUNCTION IF EXISTS sediaan_kode_jenis $$
CREATE DEFINER = 'gudarin_owner'@'localhost' FUNCTION sediaan_kode_jenis(p_kode TEXT)
RETURNS VARCHAR(4)
DETERMINISTIC NO SQL SQL SECURITY DEFINER
BEGIN
    DECLARE i INT DEFAULT 1;
    DECLARE v_jumlah INT DEFAULT 0;
    IF p_kode REGEXP '^[0-9]{14}$' THEN
        -- weights 3, 1, 3, ... from the digit before the check digit leftwards
        WHILE i <= 13 DO
            SET v_jumlah = v_jumlah + CAST(SUBSTRING(p_kode, i, 1) AS UNSIGNED) * IF(i % 2 = 1, 3, 1);
            SET i = i + 1;
        END WHILE;
        RETURN IF((10 - v_jumlah % 10) % 10 = CAST(SUBSTRING(p_kode, 14, 1) AS UNSIGNED), 'gtin', NULL);
    END IF;
    IF BINARY p_kode REGEXP '^[A-Z][A-Z0-9]{7,29}$' THEN
        RETURN 'nie';
    END IF;
    RETURN NULL;
END $$

-- The GTIN a label of the preparation carries: the lowest of its GTINs, ''
-- when it has none.
DROP FUNCTION IF EXISTS sediaan_gtin $$
CREATE DEFINER = 'gudarin_owner'@'localhost' FUNCTION sediaan_gtin(p_sed VARCHAR(64))
RETURNS VARCHAR(30)
READS SQL DATA SQL SECURITY DEFINER
RETURN COALESCE((SELECT MIN(kode_kode) FROM sediaan_kode WHERE sed_uuid = p_sed AND kode_jenis = 'gtin'), '') $$

-- The shelf labels of a preparation at a unit: one row per batch the unit
-- holds, the batch that expires first first; with the preparation's GTIN
-- and the expiry as a date (sed_ed_iso) for the label's barcode.
DROP PROCEDURE IF EXISTS labelrak_cetak $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE labelrak_cetak(IN var_sed_uuid TEXT, IN var_unit_uuid TEXT,
                                                                     IN var_admin TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_unit VARCHAR(64);
    DECLARE v_jenis CHAR(1);
    CALL cek_baca_unit(var_unit_uuid);
    CALL cek_admin(var_admin, v_unit, v_jenis);

    SELECT u.unit_nama,
           sed.sed_nama,
           COALESCE(sa.satuan_nama, '') AS sed_satuan,
           sediaan_gtin(s.sed_uuid) AS sed_gtin,
           s.sed_batch,
           fmt_ed(s.sed_ed) AS sed_ed,
           IF(s.sed_ed = DATE '9999-12-31', '', DATE_FORMAT(s.sed_ed, '%Y-%m-%d')) AS sed_ed_iso,
           SUM(s.stok_qty) AS jumlah_stok,
           DATE_FORMAT(NOW(), '%d-%m-%Y %H:%i') AS tanggal_cetak
      FROM stok_saldo s
      JOIN master_sediaan sed ON sed.sed_uuid = s.sed_uuid
      JOIN master_unit u ON u.unit_uuid = s.stok_unit
      LEFT JOIN master_satuan sa ON sa.satuan_uuid = sed.satuan_uuid
     WHERE s.stok_unit = var_unit_uuid AND s.sed_uuid = var_sed_uuid AND s.stok_qty > 0
     GROUP BY u.unit_nama, sed.sed_nama, sa.satuan_nama, s.sed_uuid, s.sed_batch, s.sed_ed
     ORDER BY s.sed_ed, s.sed_batch;
END $$

-- Refuses a change of codes by anyone but a catalogue keeper of the central pharmacy.
DROP PROCEDURE IF EXISTS sediaan_kode_cek_admin $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE sediaan_kode_cek_admin(IN p_admin TEXT)
SQL SECURITY DEFINER
BEGIN
    CALL master_cek_admin(p_admin, 2);
    IF NOT EXISTS (SELECT 1 FROM master_user u JOIN master_unit un ON un.unit_uuid = u.user_unit
                    WHERE u.user_uuid = p_admin AND un.unit_jenis = 'p') THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Hanya Instalasi Farmasi yang bisa mengubah kode sediaan!';
    END IF;
END $$

-- Attaches a code to a preparation. The same code on the same preparation
-- again changes nothing; on another preparation it is refused.
DROP PROCEDURE IF EXISTS sediaan_kode_tambah $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE sediaan_kode_tambah(IN var_sed TEXT, IN var_kode TEXT,
                                                                          IN var_admin TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_kode VARCHAR(100) DEFAULT sediaan_kode_normal(var_kode);
    DECLARE v_jenis VARCHAR(4) DEFAULT sediaan_kode_jenis(v_kode);
    DECLARE v_pemilik VARCHAR(64);
    DECLARE v_nama VARCHAR(300);
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
        ROLLBACK;
        RESIGNAL;
    END;

    CALL sediaan_kode_cek_admin(var_admin);
    IF v_jenis IS NULL THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT =
            'Kode tidak valid: GTIN 8 sampai 14 digit dengan digit pemeriksa yang benar, atau nomor izin edar!';
    END IF;
    START TRANSACTION;
    IF NOT EXISTS (SELECT 1 FROM master_sediaan
                    WHERE sed_uuid = var_sed AND sed_deleted_at IS NULL FOR UPDATE) THEN
        CALL master_tidak_ada();
    END IF;
    SELECT k.sed_uuid, s.sed_nama INTO v_pemilik, v_nama
      FROM sediaan_kode k JOIN master_sediaan s ON s.sed_uuid = k.sed_uuid
     WHERE k.kode_kode = v_kode FOR UPDATE;
    IF v_pemilik IS NOT NULL AND v_pemilik <> var_sed THEN
        SET v_nama = CONCAT('Kode ', v_kode, ' sudah dipakai sediaan lain: ', v_nama, '!');
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_nama;
    END IF;
    IF v_pemilik IS NULL THEN
        INSERT INTO sediaan_kode (kode_kode, sed_uuid, kode_jenis, kode_created_by)
        VALUES (v_kode, var_sed, v_jenis, var_admin);
    END IF;
    COMMIT;
END $$

-- Takes a code off its preparation.
DROP PROCEDURE IF EXISTS sediaan_kode_hapus $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE sediaan_kode_hapus(IN var_kode TEXT, IN var_admin TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
        ROLLBACK;
        RESIGNAL;
    END;

    CALL sediaan_kode_cek_admin(var_admin);
    START TRANSACTION;
    DELETE FROM sediaan_kode WHERE kode_kode = sediaan_kode_normal(var_kode);
    IF ROW_COUNT() = 0 THEN
        CALL master_tidak_ada();
    END IF;
    COMMIT;
END $$

-- The preparation that carries a code: one row, or none when no live
-- preparation carries it.
DROP PROCEDURE IF EXISTS sediaan_cari_kode $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE sediaan_cari_kode(IN var_kode TEXT)
SQL SECURITY DEFINER
BEGIN
    SELECT s.sed_uuid, s.sed_nama, COALESCE(sa.satuan_nama, '') AS satuan_nama, k.kode_kode, k.kode_jenis
      FROM sediaan_kode k
      JOIN master_sediaan s ON s.sed_uuid = k.sed_uuid AND s.sed_deleted_at IS NULL
      LEFT JOIN master_satuan sa ON sa.satuan_uuid = s.satuan_uuid
     WHERE k.kode_kode = sediaan_kode_normal(var_kode);
END $$

DELIMITER ;
