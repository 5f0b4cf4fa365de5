-- Reads follow the role and unit the way writes do. The connection's user
-- (sesi_pengguna) reads:
--  * the whole office when their unit is the central pharmacy ("p") or
--    their role holds the monitoring menu (position 47, the monitoring-only
--    role);
--  * otherwise their own unit and its sub-units.
-- The user list is for a role holding the users menu (position 14). The
-- database administrators' accounts (no user of their own) read everything;
-- the application account reaches none of these procedures.
--
-- Three kinds of read:
--  * a read of one unit named by the caller (var_unit): cek_baca_unit
--    refuses a unit outside the reader's scope;
--  * a read of one document by its key (a transaction, an LPLPO):
--    cek_baca_dokumen refuses a document whose unit and destination are both
--    outside the scope;
--  * a list over the whole office (no unit named, or '' for every unit):
--    its rows are kept to the scope, with baca_lingkup():
--        v_lingkup IS NULL OR v_lingkup IN (unit.unit_uuid, unit.unit_induk)
--    (inlined: a stored function per row costs more than the row).

SET NAMES utf8mb4 COLLATE utf8mb4_unicode_ci;

DELIMITER $$

-- The scope of the connection's user: NULL the whole office; else the unit
-- whose rows and whose sub-units' rows they read; '' nobody (no unit has
-- that key).
DROP FUNCTION IF EXISTS baca_lingkup $$
CREATE DEFINER = 'gudarin_owner'@'localhost' FUNCTION baca_lingkup()
RETURNS VARCHAR(64)
NOT DETERMINISTIC READS SQL DATA SQL SECURITY DEFINER
BEGIN
    DECLARE v_sesi VARCHAR(64) DEFAULT sesi_pengguna();
    DECLARE v_unit VARCHAR(64) DEFAULT NULL;
    DECLARE v_jenis CHAR(1) DEFAULT NULL;
    IF v_sesi IS NULL THEN
        RETURN NULL;
    END IF;
    SELECT MAX(u.user_unit), MAX(un.unit_jenis) INTO v_unit, v_jenis
      FROM master_user u JOIN master_unit un ON un.unit_uuid = u.user_unit
     WHERE u.user_uuid = v_sesi AND u.user_status = 1 AND u.user_deleted_at IS NULL;
    IF v_unit IS NULL THEN
        RETURN '';
    END IF;
    IF v_jenis = 'p' OR akses_ada(pengguna_akses(v_sesi), 47) THEN
        RETURN NULL;
    END IF;
    RETURN v_unit;
END $$

-- Whether the connection's user may read unit p_unit.
DROP FUNCTION IF EXISTS baca_unit_boleh $$
CREATE DEFINER = 'gudarin_owner'@'localhost' FUNCTION baca_unit_boleh(p_unit TEXT)
RETURNS TINYINT
NOT DETERMINISTIC READS SQL DATA SQL SECURITY DEFINER
BEGIN
    DECLARE v_lingkup VARCHAR(64) DEFAULT baca_lingkup();
    RETURN v_lingkup IS NULL
        OR (v_lingkup <> '' AND (p_unit = v_lingkup
            OR EXISTS (SELECT 1 FROM master_unit WHERE unit_uuid = p_unit AND unit_induk = v_lingkup)));
END $$

-- Refuses a read of unit p_unit that the connection's user may not make.
DROP PROCEDURE IF EXISTS cek_baca_unit $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE cek_baca_unit(IN p_unit TEXT)
SQL SECURITY DEFINER
BEGIN
    IF NOT baca_unit_boleh(p_unit) THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Anda tidak berhak melihat data unit lain!';
    END IF;
END $$

-- Refuses the user list to a role without the users menu.
DROP PROCEDURE IF EXISTS cek_baca_pengguna $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE cek_baca_pengguna()
SQL SECURITY DEFINER
BEGIN
    DECLARE v_sesi VARCHAR(64) DEFAULT sesi_pengguna();
    IF v_sesi IS NOT NULL AND NOT akses_ada(COALESCE(pengguna_akses(v_sesi), ''), 14) THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Anda tidak berhak melihat daftar pengguna!';
    END IF;
END $$

-- Refuses a read over the whole office to a reader of one unit.
DROP PROCEDURE IF EXISTS cek_baca_semua $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE cek_baca_semua()
SQL SECURITY DEFINER
BEGIN
    IF baca_lingkup() IS NOT NULL THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Anda tidak berhak melihat data unit lain!';
    END IF;
END $$

-- Refuses a read of a document (a transaction header, or an LPLPO) that
-- belongs to neither a unit nor a destination the reader may read. An
-- unknown key reads nothing anyway and is let through.
DROP PROCEDURE IF EXISTS cek_baca_dokumen $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE cek_baca_dokumen(IN p_uuid TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_unit, v_tujuan VARCHAR(64) DEFAULT NULL;
    DECLARE v_ada INT DEFAULT 0;
    IF baca_lingkup() IS NOT NULL THEN
        SELECT COUNT(*), MAX(trans_unit), MAX(trans_unit_tujuan) INTO v_ada, v_unit, v_tujuan
          FROM transaksi_master WHERE trans_uuid = p_uuid;
        IF v_ada = 0 THEN
            SELECT COUNT(*), MAX(lplpo_unit) INTO v_ada, v_unit
              FROM lplpo_master WHERE lplpo_uuid = p_uuid;
        END IF;
        IF v_ada > 0 AND NOT baca_unit_boleh(v_unit)
           AND NOT (v_tujuan IS NOT NULL AND baca_unit_boleh(v_tujuan)) THEN
            SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Anda tidak berhak melihat data unit lain!';
        END IF;
    END IF;
END $$

-- The access mask of a user: their own, or anyone's for a role holding the
-- users menu.
DROP PROCEDURE IF EXISTS cek_baca_akses $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE cek_baca_akses(IN p_user TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_sesi VARCHAR(64) DEFAULT sesi_pengguna();
    IF NOT (v_sesi <=> p_user) THEN
        CALL cek_baca_pengguna();
    END IF;
END $$

DELIMITER ;
