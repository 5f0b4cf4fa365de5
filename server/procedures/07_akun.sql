-- Each user's own database account, "g" and the NIP: created, renamed,
-- locked and dropped with the user, its password kept in step with the
-- stored hash; and the window of the throttle on direct connections.

SET NAMES utf8mb4 COLLATE utf8mb4_unicode_ci;

DELIMITER $$

-- Runs one account statement (CREATE/ALTER/RENAME/DROP USER, GRANT of the
-- role). Such a statement ends the caller's transaction: callers run it
-- after their COMMIT.
DROP PROCEDURE IF EXISTS akun_sql $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE akun_sql(IN p_sql TEXT)
SQL SECURITY DEFINER
BEGIN
    SET @gudarin_akun_sql = p_sql;
    PREPARE st_akun FROM @gudarin_akun_sql;
    SET @gudarin_akun_sql = NULL;
    EXECUTE st_akun;
    DEALLOCATE PREPARE st_akun;
END $$

-- The account of user p_uuid as the user is now: none for a deleted user;
-- renamed when the NIP changed; a new password p_pass (NULL: unchanged),
-- which also lifts a throttle block of the account; locked while the user
-- is inactive. A user without an account and without a new password stays
-- without one (their first login makes it). The account connects over TLS
-- only whenever the server speaks it, and holds the role gudarin_pengguna,
-- nothing else.
DROP PROCEDURE IF EXISTS akun_selaras $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE akun_selaras(IN p_uuid VARCHAR(64), IN p_pass TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_nip VARCHAR(18) DEFAULT NULL;
    DECLARE v_status TINYINT DEFAULT 0;
    DECLARE v_lama VARCHAR(32) DEFAULT NULL;
    DECLARE v_hapus TINYINT DEFAULT 1;
    DECLARE v_baru VARCHAR(32);

    SELECT user_nip, user_status, user_akun, user_deleted_at IS NOT NULL
      INTO v_nip, v_status, v_lama, v_hapus
      FROM master_user WHERE user_uuid = p_uuid;

    IF v_hapus OR NOT (BINARY COALESCE(v_nip, '') REGEXP '^[0-9]{18}$') THEN
        IF v_lama IS NOT NULL THEN
            CALL akun_sql(CONCAT('DROP USER IF EXISTS ', QUOTE(v_lama), '@''%'''));
            UPDATE master_user SET user_akun = NULL WHERE user_uuid = p_uuid;
        END IF;
    ELSE
        SET v_baru = CONCAT('g', v_nip);
        IF v_lama IS NOT NULL AND v_lama <> v_baru THEN
            CALL akun_sql(CONCAT('DROP USER IF EXISTS ', QUOTE(v_baru), '@''%'''));
            IF p_pass IS NULL THEN
                CALL akun_sql(CONCAT('RENAME USER ', QUOTE(v_lama), '@''%'' TO ', QUOTE(v_baru), '@''%'''));
            ELSE
                CALL akun_sql(CONCAT('DROP USER IF EXISTS ', QUOTE(v_lama), '@''%'''));
            END IF;
        END IF;
        IF p_pass IS NOT NULL THEN
            CALL akun_sql(CONCAT('CREATE OR REPLACE USER ', QUOTE(v_baru), '@''%'' IDENTIFIED VIA ed25519 USING PASSWORD(',
                                 QUOTE(p_pass), ')', IF(@@have_ssl = 'YES', ' REQUIRE SSL', '')));
            CALL akun_sql(CONCAT('GRANT gudarin_pengguna TO ', QUOTE(v_baru), '@''%'''));
        END IF;
        IF p_pass IS NOT NULL OR v_lama IS NOT NULL THEN
            CALL akun_sql(CONCAT('ALTER USER ', QUOTE(v_baru), '@''%'' ACCOUNT ', IF(v_status = 1, 'UNLOCK', 'LOCK')));
            UPDATE master_user SET user_akun = v_baru WHERE user_uuid = p_uuid;
        END IF;
    END IF;
END $$

-- Run every minute by the event login_jendela: lifts the refusals of the
-- throttle whose end has passed (login_larangan_akhiri), and every 15
-- minutes FLUSH PRIVILEGES, which also lifts the blocks of a server still
-- configured with max_password_errors. The clock is the throttle's
-- (waktu_login). A window end further away than 15 minutes (a clock moved
-- back) ends the window too.
DROP PROCEDURE IF EXISTS login_jendela_tutup $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE login_jendela_tutup()
SQL SECURITY DEFINER
BEGIN
    DECLARE v_kini DATETIME DEFAULT waktu_login();
    DECLARE v_akhir DATETIME DEFAULT (SELECT jendela_akhir FROM login_jendela WHERE jendela_id = 1);
    CALL login_larangan_akhiri();
    IF v_akhir IS NULL OR v_kini >= v_akhir OR v_akhir > v_kini + INTERVAL 15 MINUTE THEN
        FLUSH PRIVILEGES;
        INSERT INTO login_jendela (jendela_id, jendela_akhir) VALUES (1, v_kini + INTERVAL 15 MINUTE)
            ON DUPLICATE KEY UPDATE jendela_akhir = v_kini + INTERVAL 15 MINUTE;
    END IF;
END $$

CREATE DEFINER = 'gudarin_owner'@'localhost' EVENT login_jendela
    ON SCHEDULE EVERY 1 MINUTE
    DO CALL login_jendela_tutup() $$

DELIMITER ;
