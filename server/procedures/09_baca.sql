-- Reads follow the role and unit the way writes do. The connection's user
-- (sesi_pengguna) reads:
--  * the whole office when their unit is the central pharmacy ("p") or
--    their role holds the monitoring menu (position 47, the monitoring-only
--    role);
--  * otherwise their own unit and its sub-units.
-- The user list is for a role holding the users menu (position 14). The
-- database administrators' accounts (no user of their own) read everything;
-- the application account reaches none of these procedures.

SET NAMES utf8mb4 COLLATE utf8mb4_unicode_ci;

DELIMITER $$

DROP FUNCTION IF EXISTS baca_unit_boleh $$
CREATE DEFINER = 'gudarin_owner'@'localhost' FUNCTION baca_unit_boleh(p_unit TEXT)
RETURNS TINYINT
NOT DETERMINISTIC READS SQL DATA SQL SECURITY DEFINER
BEGIN
    DECLARE v_sesi VARCHAR(64) DEFAULT sesi_pengguna();
    DECLARE v_unit VARCHAR(64) DEFAULT NULL;
    DECLARE v_jenis CHAR(1) DEFAULT NULL;
    IF v_sesi IS NULL THEN
        RETURN 1;
    END IF;
    SELECT u.user_unit, un.unit_jenis INTO v_unit, v_jenis
      FROM master_user u JOIN master_unit un ON un.unit_uuid = u.user_unit
     WHERE u.user_uuid = v_sesi AND u.user_status = 1 AND u.user_deleted_at IS NULL
     LIMIT 1;
    IF v_unit IS NULL THEN
        RETURN 0;
    END IF;
    RETURN v_jenis = 'p' OR akses_ada(pengguna_akses(v_sesi), 47)
        OR p_unit = v_unit
        OR EXISTS (SELECT 1 FROM master_unit WHERE unit_uuid = p_unit AND unit_induk = v_unit);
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

DELIMITER ;
