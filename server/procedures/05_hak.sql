-- Who may write: the acting user and the rights of their role. Every write
-- procedure names its acting user (var_admin) and asks one of these before
-- it changes anything:
--   * cek_hak_akses(admin, p): an active user of a live unit and role whose
--     access mask shows menu position p;
--   * cek_hak_transaksi(admin, jenis, verifikasi): the same for the menu
--     entry of a transaction kind, either the kind's own list
--     (verifikasi 0) or its verification list (verifikasi 1).
-- Both refuse with SQLSTATE 45000 and an Indonesian reason.

SET NAMES utf8mb4 COLLATE utf8mb4_unicode_ci;

DELIMITER $$

-- The user who authenticated on this connection. A user's own account is
-- "g" and the NIP (akun_selaras): the key of that user while active and not
-- deleted, '' otherwise. The application account, and any other account
-- that logs in for the client, gets '' (nobody). NULL only for an account of
-- the database's own administrators (root on the server, a fixture's
-- account): they may change the tables directly anyway, so they may name
-- the acting user themselves.
DROP FUNCTION IF EXISTS sesi_pengguna $$
CREATE DEFINER = 'gudarin_owner'@'localhost' FUNCTION sesi_pengguna()
RETURNS VARCHAR(64)
NOT DETERMINISTIC READS SQL DATA SQL SECURITY DEFINER
BEGIN
    DECLARE v_nama VARCHAR(128) DEFAULT SUBSTRING_INDEX(SESSION_USER(), '@', 1);
    IF BINARY v_nama REGEXP '^g[0-9]{18}$' THEN
        RETURN COALESCE((SELECT u.user_uuid FROM master_user u
                          WHERE u.user_nip_aktif = SUBSTRING(v_nama, 2) AND u.user_status = 1
                            AND u.user_akun = v_nama
                          LIMIT 1), '');
    END IF;
    IF v_nama IN ('farmasi_app', '') THEN
        RETURN '';
    END IF;
    RETURN NULL;
END $$

-- Refuses a write in the name of anyone but the user of this connection.
DROP PROCEDURE IF EXISTS cek_sesi $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE cek_sesi(IN p_admin TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_sesi VARCHAR(64) DEFAULT sesi_pengguna();
    IF v_sesi IS NOT NULL AND (v_sesi = '' OR NOT (v_sesi <=> p_admin)) THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT =
            'Hanya pengguna yang sedang login yang bisa melakukan perubahan ini!';
    END IF;
    -- an administrator's account names the acting user: the audit trail's
    -- triggers record the changes that follow in that user's name
    IF v_sesi IS NULL THEN
        SET @gudarin_pelaku = p_admin;
    END IF;
END $$

-- True when the access mask grants menu position p: a lower-case "x" there.
DROP FUNCTION IF EXISTS akses_ada $$
CREATE DEFINER = 'gudarin_owner'@'localhost' FUNCTION akses_ada(var_akses TEXT, p INT)
RETURNS TINYINT
DETERMINISTIC NO SQL SQL SECURITY DEFINER
RETURN COALESCE(ASCII(SUBSTRING(var_akses, p, 1)) = 120, 0) $$

-- The access mask of an active, not deleted user of a live unit and role;
-- NULL for anyone else.
DROP FUNCTION IF EXISTS pengguna_akses $$
CREATE DEFINER = 'gudarin_owner'@'localhost' FUNCTION pengguna_akses(p_admin TEXT)
RETURNS VARCHAR(100)
READS SQL DATA SQL SECURITY DEFINER
RETURN (SELECT r.role_akses
          FROM master_user u
          JOIN master_role r ON r.role_uuid = u.user_role_uuid
          JOIN master_unit un ON un.unit_uuid = u.user_unit
         WHERE u.user_uuid = p_admin
           AND u.user_status = 1
           AND u.user_deleted_at IS NULL
           AND r.role_deleted_at IS NULL
           AND un.unit_deleted_at IS NULL
         LIMIT 1) $$

-- True when the mask shows the menu entry of a transaction kind: its own
-- list, or (verifikasi 1) the list where the central pharmacy verifies it.
-- Vaccine requests have no position of their own: their entries are
-- reachable whenever their submenu is.
DROP FUNCTION IF EXISTS akses_transaksi $$
CREATE DEFINER = 'gudarin_owner'@'localhost' FUNCTION akses_transaksi(var_akses TEXT, p_jenis VARCHAR(40),
                                                                      p_verifikasi TINYINT)
RETURNS TINYINT
DETERMINISTIC NO SQL SQL SECURITY DEFINER
RETURN CASE
    WHEN var_akses IS NULL THEN 0
    WHEN p_verifikasi AND p_jenis = 'usul_bonobat' THEN akses_ada(var_akses, 42)
    WHEN p_verifikasi AND p_jenis = 'usul_transfer' THEN akses_ada(var_akses, 43)
    WHEN p_verifikasi AND p_jenis = 'usul_penghapusan' THEN akses_ada(var_akses, 44)
    WHEN p_verifikasi AND p_jenis IN ('usul_retur', 'usul_vaksin')
        THEN akses_ada(var_akses, 41) OR akses_ada(var_akses, 42)
    WHEN p_jenis = 'pengadaan' THEN akses_ada(var_akses, 26)
    WHEN p_jenis = 'alokasi_masuk' THEN akses_ada(var_akses, 27)
    WHEN p_jenis = 'stok_awal' THEN akses_ada(var_akses, 29)
    WHEN p_jenis = 'alokasi_keluar' THEN akses_ada(var_akses, 32)
    WHEN p_jenis = 'usul_transfer' THEN akses_ada(var_akses, 33)
    WHEN p_jenis = 'usul_penghapusan' THEN akses_ada(var_akses, 34)
    WHEN p_jenis = 'usul_retur' THEN akses_ada(var_akses, 35)
    WHEN p_jenis = 'usul_bonobat' THEN akses_ada(var_akses, 37)
    WHEN p_jenis = 'usul_vaksin' THEN akses_ada(var_akses, 36) OR akses_ada(var_akses, 37)
    ELSE 0 END $$

-- Refuses anyone but an active user whose role shows menu position p.
DROP PROCEDURE IF EXISTS cek_hak_akses $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE cek_hak_akses(IN p_admin TEXT, IN p_posisi INT)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_akses VARCHAR(100) DEFAULT pengguna_akses(p_admin);
    CALL cek_sesi(p_admin);
    IF v_akses IS NULL THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Pengguna tidak dikenal atau tidak aktif!';
    END IF;
    IF NOT akses_ada(v_akses, p_posisi) THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Role pengguna tidak berhak mengubah data ini!';
    END IF;
END $$

-- Refuses anyone but an active user whose role shows the menu entry of that
-- transaction kind (see akses_transaksi).
DROP PROCEDURE IF EXISTS cek_hak_transaksi $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE cek_hak_transaksi(IN p_admin TEXT,
    IN p_jenis VARCHAR(40), IN p_verifikasi TINYINT)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_akses VARCHAR(100) DEFAULT pengguna_akses(p_admin);
    CALL cek_sesi(p_admin);
    IF v_akses IS NULL THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Pengguna tidak dikenal atau tidak aktif!';
    END IF;
    IF NOT akses_transaksi(v_akses, p_jenis, p_verifikasi) THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Role pengguna tidak berhak atas transaksi jenis ini!';
    END IF;
END $$

DELIMITER ;
