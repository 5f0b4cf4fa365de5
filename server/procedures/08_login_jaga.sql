-- The throttle on wrong passwords, by source address and by account.
--
-- A failure is recorded with the address it came from: a connection the
-- server refused (fed from the server's log by scripts/login-jaga, which
-- calls login_gagal_sambungan), a first login through the application
-- account (login_cek) and an old-password check (login_cek_passlama).
-- Five failures from one source within 15 minutes refuse that source for
-- 15 minutes on every account (a locked anonymous account ''@source, which
-- the server matches before any account of '%'), while the same user from
-- any other source gets in. Thirty failures on one account within 15
-- minutes, from any number of sources, lock that account for 15 minutes (a
-- single source is refused long before it gets there). The application
-- account is never locked: every desk needs it. The clock is waktu_login().

SET NAMES utf8mb4 COLLATE utf8mb4_unicode_ci;

DELIMITER $$

-- The address of the client of this connection (the host of USER()).
DROP FUNCTION IF EXISTS login_sumber $$
CREATE DEFINER = 'gudarin_owner'@'localhost' FUNCTION login_sumber()
RETURNS VARCHAR(64)
NOT DETERMINISTIC NO SQL SQL SECURITY DEFINER
RETURN LEFT(SUBSTRING_INDEX(USER(), '@', -1), 64) $$

-- Whether the source or the account is refused now (a refusal whose end
-- has passed no longer counts, before the event lifts it).
DROP FUNCTION IF EXISTS login_tertahan $$
CREATE DEFINER = 'gudarin_owner'@'localhost' FUNCTION login_tertahan(p_akun VARCHAR(32), p_sumber VARCHAR(64))
RETURNS TINYINT
NOT DETERMINISTIC READS SQL DATA SQL SECURITY DEFINER
RETURN EXISTS (SELECT 1 FROM login_larangan
                WHERE ((jenis = 's' AND nilai = p_sumber) OR (jenis = 'a' AND nilai = p_akun))
                  AND akhir > waktu_login()) $$

-- Refuses the call while its source or the account is refused.
DROP PROCEDURE IF EXISTS login_cek_tertahan $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE login_cek_tertahan(IN p_akun VARCHAR(32))
SQL SECURITY DEFINER
BEGIN
    IF login_tertahan(p_akun, login_sumber()) THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT =
            'Terlalu banyak percobaan login dengan password salah. Silakan coba lagi setelah 15 menit.';
    END IF;
END $$

-- Refuses a password check while the caller keeps a transaction open (or
-- autocommit off, or an XA transaction): the failure the check records must
-- stay, whatever the caller does after it. A rollback would otherwise take
-- back every failure and its log row, and the guessing would never count.
DROP PROCEDURE IF EXISTS cek_tanpa_transaksi $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE cek_tanpa_transaksi()
SQL SECURITY DEFINER
BEGIN
    IF @@in_transaction OR NOT @@autocommit THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT =
            'Pemeriksaan password tidak bisa dijalankan di dalam transaksi!';
    END IF;
END $$

-- Logs one password check of a user's NIP (p_ok: right or wrong) with its
-- source. The log keeps 90 days: older rows go, a few at each entry.
DROP PROCEDURE IF EXISTS login_percobaan_catat $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE login_percobaan_catat(IN p_nip VARCHAR(64), IN p_ok TINYINT)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_kini DATETIME DEFAULT waktu_login();
    DELETE FROM login_percobaan WHERE waktu < v_kini - INTERVAL 90 DAY ORDER BY waktu LIMIT 10;
    INSERT INTO login_percobaan (nip, hasil, sumber, waktu) VALUES (p_nip, IF(p_ok, 'b', 's'), login_sumber(), v_kini);
END $$

-- Records one failure of account p_akun from p_sumber (way p_jalan) and
-- refuses the source or the account once it has too many. Failures from a
-- source already refused are not recorded, and rows older than a day are
-- removed, so the table stays small whatever a guesser sends.
DROP PROCEDURE IF EXISTS login_gagal_catat $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE login_gagal_catat(IN p_akun TEXT, IN p_sumber TEXT,
                                                                        IN p_jalan CHAR(1))
SQL SECURITY DEFINER
proc: BEGIN
    DECLARE v_kini DATETIME DEFAULT waktu_login();
    DECLARE v_sumber VARCHAR(64) DEFAULT LEFT(COALESCE(p_sumber, ''), 64);
    DECLARE v_akun VARCHAR(32) DEFAULT
        IF(BINARY COALESCE(p_akun, '') REGEXP '^(g[0-9]{18}|farmasi_app)$', p_akun, '');
    DECLARE v_ip TINYINT DEFAULT BINARY v_sumber REGEXP '^[0-9A-Fa-f.:]{2,45}$';

    IF EXISTS (SELECT 1 FROM login_larangan WHERE jenis = 's' AND nilai = v_sumber AND akhir > v_kini) THEN
        LEAVE proc;
    END IF;
    DELETE FROM login_gagal WHERE waktu < v_kini - INTERVAL 1 DAY ORDER BY waktu LIMIT 100;
    INSERT INTO login_gagal (sumber, akun, jalan, waktu) VALUES (v_sumber, v_akun, p_jalan, v_kini);

    IF v_ip AND (SELECT COUNT(*) FROM login_gagal
                  WHERE sumber = v_sumber AND waktu > v_kini - INTERVAL 15 MINUTE AND waktu <= v_kini) >= 5 THEN
        INSERT INTO login_larangan (jenis, nilai, akhir) VALUES ('s', v_sumber, v_kini + INTERVAL 15 MINUTE)
            ON DUPLICATE KEY UPDATE akhir = VALUES(akhir);
        CALL akun_sql(CONCAT('CREATE USER IF NOT EXISTS ''''@', QUOTE(v_sumber), ' ACCOUNT LOCK'));
    END IF;

    IF v_akun LIKE 'g%'
       AND NOT EXISTS (SELECT 1 FROM login_larangan WHERE jenis = 'a' AND nilai = v_akun AND akhir > v_kini)
       AND (SELECT COUNT(*) FROM login_gagal
             WHERE akun = v_akun AND waktu > v_kini - INTERVAL 15 MINUTE AND waktu <= v_kini) >= 30 THEN
        INSERT INTO login_larangan (jenis, nilai, akhir) VALUES ('a', v_akun, v_kini + INTERVAL 15 MINUTE)
            ON DUPLICATE KEY UPDATE akhir = VALUES(akhir);
        IF EXISTS (SELECT 1 FROM master_user WHERE user_akun = v_akun) THEN
            CALL akun_sql(CONCAT('ALTER USER ', QUOTE(v_akun), '@''%'' ACCOUNT LOCK'));
        END IF;
    END IF;
END $$

-- A connection the server refused, as its log tells it: the account named
-- and the client's address. Called by the log follower (as root), nobody else.
DROP PROCEDURE IF EXISTS login_gagal_sambungan $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE login_gagal_sambungan(IN p_akun TEXT, IN p_sumber TEXT)
SQL SECURITY DEFINER
BEGIN
    CALL login_gagal_catat(p_akun, p_sumber, 'k');
END $$

-- Lifts the refusals whose end has passed (or lies further ahead than a
-- window: a clock moved back). A locked account is unlocked only while its
-- user is active.
DROP PROCEDURE IF EXISTS login_larangan_akhiri $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE login_larangan_akhiri()
SQL SECURITY DEFINER
BEGIN
    DECLARE v_kini DATETIME DEFAULT waktu_login();
    DECLARE v_jenis CHAR(1);
    DECLARE v_nilai VARCHAR(64);
    DECLARE v_habis TINYINT DEFAULT 0;
    DECLARE c CURSOR FOR
        SELECT jenis, nilai FROM login_larangan
         WHERE akhir <= v_kini OR akhir > v_kini + INTERVAL 15 MINUTE;
    DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_habis = 1;

    CREATE TEMPORARY TABLE IF NOT EXISTS tmp_larangan_akhir (jenis CHAR(1), nilai VARCHAR(64));
    DELETE FROM tmp_larangan_akhir;
    OPEN c;
    baca: LOOP
        FETCH c INTO v_jenis, v_nilai;
        IF v_habis THEN
            LEAVE baca;
        END IF;
        INSERT INTO tmp_larangan_akhir VALUES (v_jenis, v_nilai);
    END LOOP;
    CLOSE c;
    SET v_habis = 0;
    BEGIN
        DECLARE c2 CURSOR FOR SELECT jenis, nilai FROM tmp_larangan_akhir;
        DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_habis = 1;
        OPEN c2;
        angkat: LOOP
            FETCH c2 INTO v_jenis, v_nilai;
            IF v_habis THEN
                LEAVE angkat;
            END IF;
            DELETE FROM login_larangan WHERE jenis = v_jenis AND nilai = v_nilai;
            IF v_jenis = 's' THEN
                CALL akun_sql(CONCAT('DROP USER IF EXISTS ''''@', QUOTE(v_nilai)));
            ELSEIF EXISTS (SELECT 1 FROM master_user
                            WHERE user_akun = v_nilai AND user_status = 1 AND user_deleted_at IS NULL) THEN
                CALL akun_sql(CONCAT('ALTER USER ', QUOTE(v_nilai), '@''%'' ACCOUNT UNLOCK'));
            END IF;
        END LOOP;
        CLOSE c2;
    END;
    DROP TEMPORARY TABLE IF EXISTS tmp_larangan_akhir;
END $$

-- The accounts and sources guessed in the last day, for the central
-- pharmacy's administrators (a user of a "p" unit holding the users menu):
-- one row per account and source, the most failures first; `akun` is ''
-- for names that are no account of GUDARIN, `ditolak` 1 while the source or
-- the account is refused.
DROP PROCEDURE IF EXISTS login_tebakan_tampildata $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE login_tebakan_tampildata(IN var_admin TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_kini DATETIME DEFAULT waktu_login();
    CALL cek_sesi(var_admin);
    IF NOT EXISTS (SELECT 1 FROM master_user u JOIN master_unit un ON un.unit_uuid = u.user_unit
                    WHERE u.user_uuid = var_admin AND un.unit_jenis = 'p')
       OR NOT akses_ada(COALESCE(pengguna_akses(var_admin), ''), 14) THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Anda tidak berhak melihat percobaan login!';
    END IF;
    SELECT g.akun, g.sumber, CAST(COUNT(*) AS CHAR) AS jumlah,
           DATE_FORMAT(MAX(g.waktu), '%d-%m-%Y %H:%i') AS terakhir,
           IF(login_tertahan(g.akun, g.sumber), '1', '0') AS ditolak
      FROM login_gagal g
     WHERE g.waktu > v_kini - INTERVAL 1 DAY
     GROUP BY g.akun, g.sumber
     ORDER BY COUNT(*) DESC, MAX(g.waktu) DESC
     LIMIT 20;
END $$

DELIMITER ;
