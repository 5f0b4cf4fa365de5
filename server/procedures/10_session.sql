-- Login, access mask, own password, recommended client version.

DELIMITER $$

-- The throttle's clock: the server's time, moved by the shift in jam_geser
-- (empty outside tests).
DROP FUNCTION IF EXISTS waktu_login $$
CREATE DEFINER = 'gudarin_owner'@'localhost' FUNCTION waktu_login()
RETURNS DATETIME
NOT DETERMINISTIC READS SQL DATA SQL SECURITY DEFINER
RETURN NOW() + INTERVAL COALESCE((SELECT SUM(detik) FROM jam_geser), 0) SECOND $$

-- The user who logs in, one row, or no row.
-- On a user's own account ("g" and the NIP) the database has checked the
-- password when it let the connection in: the row is that user's when
-- var_user is their NIP, and var_pass is not used.
-- Any other account checks the password against the stored hash: the
-- application account only for a user who has no account of their own yet
-- (the first login after an upgrade), which then makes it with this
-- password; for any other NIP it answers no row, the same way whether the
-- NIP exists or not. An unknown NIP costs the same hashing as a known one.
-- Attempts on a user's NIP are logged in login_percobaan with the source;
-- a wrong password (or an unknown NIP) counts in the throttle of
-- 08_login_jaga.sql, which refuses a guessing source and, much later, a
-- guessed account (the reason is the throttle's message). Refused inside a
-- transaction of the caller's, which could take the failure back.
DROP PROCEDURE IF EXISTS login_cek $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE login_cek(IN var_user TEXT, IN var_pass TEXT)
SQL SECURITY DEFINER
proc: BEGIN
    DECLARE v_uuid VARCHAR(64) DEFAULT NULL;
    DECLARE v_salt CHAR(32) DEFAULT '00000000000000000000000000000000';
    DECLARE v_hash CHAR(64) DEFAULT '';
    DECLARE v_akun VARCHAR(32) DEFAULT NULL;
    DECLARE v_ok TINYINT DEFAULT 0;
    DECLARE v_nip VARCHAR(64) DEFAULT LEFT(COALESCE(var_user, ''), 64);
    DECLARE v_sesi VARCHAR(64) DEFAULT sesi_pengguna();
    DECLARE v_sumber VARCHAR(64) DEFAULT login_sumber();

    CALL cek_tanpa_transaksi();
    IF BINARY SUBSTRING_INDEX(SESSION_USER(), '@', 1) REGEXP '^g[0-9]{18}$' THEN
        SET v_ok = (v_sesi <> '' AND EXISTS (SELECT 1 FROM master_user
                                               WHERE user_uuid = v_sesi AND user_nip_aktif = var_user));
        IF v_sesi <> '' THEN
            CALL login_percobaan_catat((SELECT user_nip FROM master_user WHERE user_uuid = v_sesi), v_ok);
        END IF;
        SELECT u.user_uuid, u.user_unit, u.user_nip, u.user_nama, u.user_role_uuid,
               un.unit_nama, un.unit_jenis
          FROM master_user u
          JOIN master_unit un ON un.unit_uuid = u.user_unit
         WHERE v_ok AND u.user_uuid = v_sesi;
        LEAVE proc;
    END IF;

    -- the application account is throttled; the database administrators'
    -- accounts (which may name any user) are not
    IF v_sesi IS NOT NULL THEN
        CALL login_cek_tertahan(IF(BINARY v_nip REGEXP '^[0-9]{18}$', CONCAT('g', v_nip), ''));
    END IF;

    SELECT u.user_uuid, u.user_pass_salt, u.user_pass_hash, u.user_akun
      INTO v_uuid, v_salt, v_hash, v_akun
      FROM master_user u
      JOIN master_unit un ON un.unit_uuid = u.user_unit
     WHERE u.user_nip_aktif = var_user
       AND u.user_status = 1
     LIMIT 1;
    IF v_sesi = '' AND v_akun IS NOT NULL THEN
        -- the user logs in with their own account: the shared account is no
        -- way to try their password (a refused connection was counted already)
        SELECT u.user_uuid, u.user_unit, u.user_nip, u.user_nama, u.user_role_uuid,
               un.unit_nama, un.unit_jenis
          FROM master_user u JOIN master_unit un ON un.unit_uuid = u.user_unit WHERE FALSE;
        LEAVE proc;
    END IF;

    SET v_ok = (hash_sandi(var_pass, v_salt) = v_hash AND v_uuid IS NOT NULL);
    IF v_uuid IS NOT NULL THEN
        CALL login_percobaan_catat(v_nip, v_ok);
    END IF;
    IF NOT v_ok THEN
        IF v_sesi IS NOT NULL THEN
            CALL login_gagal_catat(IF(v_uuid IS NULL, '', CONCAT('g', v_nip)), v_sumber, 'c');
        END IF;
    ELSEIF v_akun IS NULL THEN
        CALL akun_selaras(v_uuid, var_pass);
    END IF;

    SELECT u.user_uuid, u.user_unit, u.user_nip, u.user_nama, u.user_role_uuid,
           un.unit_nama, un.unit_jenis
      FROM master_user u
      JOIN master_unit un ON un.unit_uuid = u.user_unit
     WHERE v_ok AND u.user_uuid = v_uuid;
END $$

-- The access mask of the user's role: always one row, an empty mask for an
-- unknown, inactive or deleted user.
DROP PROCEDURE IF EXISTS akses_cek2 $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE akses_cek2(IN var_user TEXT)
SQL SECURITY DEFINER
BEGIN
    CALL cek_baca_akses(var_user);
    SELECT COALESCE((SELECT r.role_akses
                       FROM master_user u
                       JOIN master_role r ON r.role_uuid = u.user_role_uuid
                      WHERE u.user_uuid = var_user
                        AND u.user_status = 1
                        AND u.user_deleted_at IS NULL
                        AND r.role_deleted_at IS NULL
                      LIMIT 1), '') AS akses;
END $$

-- One row when the password is the user's current one, none otherwise.
-- A match is remembered for a few minutes: it is what allows the password
-- change that follows. A wrong password is logged and counts in the login
-- throttle like a wrong login (source and account), and the check is
-- refused while either is refused: a session left open is no way to guess.
-- Refused inside a transaction of the caller's, which could take the failure
-- back.
DROP PROCEDURE IF EXISTS login_cek_passlama $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE login_cek_passlama(IN var_useruuid TEXT, IN var_pass TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_uuid VARCHAR(64) DEFAULT NULL;
    DECLARE v_salt CHAR(32) DEFAULT '00000000000000000000000000000000';
    DECLARE v_hash CHAR(64) DEFAULT '';
    DECLARE v_nip VARCHAR(64) DEFAULT NULL;
    DECLARE v_ok TINYINT DEFAULT 0;
    DECLARE EXIT HANDLER FOR 1406
    BEGIN
        DECLARE v_pesan TEXT;
        GET DIAGNOSTICS CONDITION 1 v_pesan = MESSAGE_TEXT;
        CALL tolak_teks_panjang(v_pesan);
    END;

    CALL cek_tanpa_transaksi();
    CALL cek_sesi(var_useruuid);
    SELECT user_uuid, user_pass_salt, user_pass_hash, user_nip
      INTO v_uuid, v_salt, v_hash, v_nip
      FROM master_user
     WHERE user_uuid = var_useruuid
       AND user_deleted_at IS NULL
     LIMIT 1;
    IF sesi_pengguna() IS NOT NULL THEN
        CALL login_cek_tertahan(CONCAT('g', COALESCE(v_nip, '')));
    END IF;

    SET v_ok = (v_uuid IS NOT NULL AND hash_sandi(var_pass, v_salt) = v_hash);
    IF v_uuid IS NOT NULL THEN
        CALL login_percobaan_catat(v_nip, v_ok);
    END IF;
    -- A confirmed password opens a short window for login_update_pass; a
    -- failed check closes any window still open.
    IF v_ok THEN
        INSERT INTO password_check (user_uuid, checked_at) VALUES (v_uuid, NOW())
            ON DUPLICATE KEY UPDATE checked_at = NOW();
    ELSE
        DELETE FROM password_check WHERE user_uuid = var_useruuid;
        IF sesi_pengguna() IS NOT NULL THEN
            CALL login_gagal_catat(CONCAT('g', COALESCE(v_nip, '')), login_sumber(), 'p');
        END IF;
    END IF;

    SELECT v_uuid AS user_uuid
      FROM DUAL
     WHERE v_ok;
END $$

-- Replaces the user's password (with a new salt). Refused with an error,
-- nothing changed: an unknown user, a password shorter than 8 characters,
-- or no confirmation of the user's old password by login_cek_passlama in
-- the last 5 minutes. The confirmation is used up by the change.
DROP PROCEDURE IF EXISTS login_update_pass $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE login_update_pass(IN var_useruuid TEXT, IN var_pass TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_salt CHAR(32);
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

    CALL cek_sesi(var_useruuid);
    START TRANSACTION;
    IF NOT EXISTS (SELECT 1 FROM master_user
                    WHERE user_uuid = var_useruuid AND user_deleted_at IS NULL
                      FOR UPDATE) THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Pengguna tidak ditemukan!';
    END IF;
    IF var_pass IS NULL OR CHAR_LENGTH(var_pass) < 8 THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Password minimal 8 karakter!';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM password_check
                    WHERE user_uuid = var_useruuid
                      AND checked_at >= NOW() - INTERVAL 5 MINUTE
                      FOR UPDATE) THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Password lama belum dikonfirmasi!';
    END IF;
    DELETE FROM password_check WHERE user_uuid = var_useruuid;

    SET v_salt = buat_salt();
    UPDATE master_user
       SET user_pass_salt = v_salt,
           user_pass_hash = hash_sandi(var_pass, v_salt),
           user_pass_updated_at = NOW(),
           user_updated_by = var_useruuid,
           user_updated_at = NOW()
     WHERE user_uuid = var_useruuid;
    COMMIT;
    CALL akun_selaras(var_useruuid, var_pass);
END $$

-- The client version in force: the newest row of app_version.
DROP PROCEDURE IF EXISTS app_version_cek_rolling $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE app_version_cek_rolling()
SQL SECURITY DEFINER
BEGIN
    SELECT app_version_recommended, keterangan_recommended, update_link, update_sha256
      FROM app_version
     ORDER BY av_id DESC
     LIMIT 1;
END $$

DELIMITER ;
