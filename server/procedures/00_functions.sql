-- Helper functions shared by the procedures.

DELIMITER $$

-- A date or date-time as the client sends it: "yyyy-mm-dd", or
-- "yyyy-mm-dd hh:mm:ss" where the time separator may be ":" or "." (it is
-- the separator of the client machine's locale). Also accepts "dd-mm-yyyy".
-- NULL for empty or unreadable text and for what is no calendar day
-- ("0000-00-00", month or day 0, years before 1900).
DROP FUNCTION IF EXISTS parse_tanggal $$
CREATE DEFINER = 'gudarin_owner'@'localhost' FUNCTION parse_tanggal(var_teks TEXT)
RETURNS DATETIME
DETERMINISTIC NO SQL SQL SECURITY DEFINER
BEGIN
    DECLARE t VARCHAR(64);
    DECLARE tgl VARCHAR(16);
    DECLARE jam VARCHAR(32);
    DECLARE hasil DATETIME;
    IF var_teks IS NULL THEN
        RETURN NULL;
    END IF;
    SET t = TRIM(REPLACE(REPLACE(var_teks, 'T', ' '), '/', '-'));
    IF t = '' THEN
        RETURN NULL;
    END IF;
    SET tgl = SUBSTRING_INDEX(t, ' ', 1);
    SET jam = IF(LOCATE(' ', t) > 0, TRIM(SUBSTRING(t, LOCATE(' ', t) + 1)), '');
    SET jam = REPLACE(jam, '.', ':');
    IF tgl REGEXP '^[0-9]{1,2}-[0-9]{1,2}-[0-9]{4}$' THEN
        SET tgl = CONCAT(SUBSTRING_INDEX(tgl, '-', -1), '-',
                         SUBSTRING_INDEX(SUBSTRING_INDEX(tgl, '-', 2), '-', -1), '-',
                         SUBSTRING_INDEX(tgl, '-', 1));
    END IF;
    IF tgl NOT REGEXP '^[0-9]{4}-[0-9]{1,2}-[0-9]{1,2}$' THEN
        RETURN NULL;
    END IF;
    IF jam = '' THEN
        SET hasil = STR_TO_DATE(tgl, '%Y-%m-%d');
    ELSE
        IF jam NOT REGEXP '^[0-9]{1,2}:[0-9]{1,2}(:[0-9]{1,2})?$' THEN
            RETURN NULL;
        END IF;
        IF jam NOT REGEXP ':.*:' THEN
            SET jam = CONCAT(jam, ':00');
        END IF;
        SET hasil = STR_TO_DATE(CONCAT(tgl, ' ', jam), '%Y-%m-%d %H:%i:%s');
    END IF;
    -- only real calendar days: no zero month or day, no year before 1900
    IF hasil IS NULL OR YEAR(hasil) < 1900 OR MONTH(hasil) = 0 OR DAYOFMONTH(hasil) = 0 THEN
        RETURN NULL;
    END IF;
    RETURN hasil;
END $$

-- A whole number for display: "." between thousands, no decimals.
DROP FUNCTION IF EXISTS fmt_angka $$
CREATE DEFINER = 'gudarin_owner'@'localhost' FUNCTION fmt_angka(var_n DECIMAL(24,4))
RETURNS VARCHAR(40)
DETERMINISTIC NO SQL SQL SECURITY DEFINER
RETURN IF(var_n IS NULL, '', FORMAT(var_n, 0, 'id_ID')) $$

-- A date for display, "dd-mm-yyyy" (empty for NULL).
DROP FUNCTION IF EXISTS fmt_tanggal $$
CREATE DEFINER = 'gudarin_owner'@'localhost' FUNCTION fmt_tanggal(var_d DATETIME)
RETURNS VARCHAR(10)
DETERMINISTIC NO SQL SQL SECURITY DEFINER
RETURN IF(var_d IS NULL, '', DATE_FORMAT(var_d, '%d-%m-%Y')) $$

-- A fresh random salt for a password (32 hex characters).
DROP FUNCTION IF EXISTS buat_salt $$
CREATE DEFINER = 'gudarin_owner'@'localhost' FUNCTION buat_salt()
RETURNS CHAR(32)
NOT DETERMINISTIC NO SQL SQL SECURITY DEFINER
RETURN LOWER(HEX(RANDOM_BYTES(16))) $$

-- The stored form of a password: SHA-256 iterated over the salt and the
-- password, so that a stolen table cannot be checked against word lists
-- cheaply. The number of rounds keeps one check at a few milliseconds.
DROP FUNCTION IF EXISTS hash_sandi $$
CREATE DEFINER = 'gudarin_owner'@'localhost' FUNCTION hash_sandi(var_pass TEXT, var_salt VARCHAR(64))
RETURNS CHAR(64)
DETERMINISTIC NO SQL SQL SECURITY DEFINER
BEGIN
    DECLARE h CHAR(64) DEFAULT SHA2(CONCAT(var_salt, ':', COALESCE(var_pass, '')), 256);
    DECLARE i INT DEFAULT 0;
    WHILE i < 10000 DO
        SET h = SHA2(CONCAT(h, var_salt, COALESCE(var_pass, '')), 256);
        SET i = i + 1;
    END WHILE;
    RETURN h;
END $$

-- True when a text holds a control character (where p_baris is 1, tab and
-- line breaks are allowed), a bidirectional embedding, override or isolate,
-- or an invisible character: every format character (Unicode category Cf:
-- zero-width spaces and joiners, soft hyphen, word joiner, byte order mark,
-- tags) and the other characters that show nothing (combining grapheme
-- joiner, variation selectors, Hangul fillers, invisible Khmer vowels, line
-- and paragraph separators), which would let a name or a code show as
-- another ("B\u200B1" as "B1").
DROP FUNCTION IF EXISTS teks_terlarang $$
CREATE DEFINER = 'gudarin_owner'@'localhost' FUNCTION teks_terlarang(p_teks TEXT, p_baris TINYINT)
RETURNS TINYINT
DETERMINISTIC NO SQL SQL SECURITY DEFINER
RETURN COALESCE(p_teks REGEXP CONCAT(IF(p_baris,
    '[\\x{00}-\\x{08}\\x{0B}\\x{0C}\\x{0E}-\\x{1F}\\x{7F}',
    '[\\x{00}-\\x{1F}\\x{7F}'),
    '\\x{80}-\\x{9F}\\p{Cf}\\x{034F}\\x{115F}\\x{1160}\\x{17B4}\\x{17B5}\\x{180B}-\\x{180F}',
    '\\x{2028}\\x{2029}\\x{3164}\\x{FE00}-\\x{FE0F}\\x{FFA0}\\x{E0100}-\\x{E01EF}]'), 0) $$

-- Refuses such a text (SQLSTATE 45000); cek_isian names the field.
DROP PROCEDURE IF EXISTS cek_isian $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE cek_isian(IN p_teks TEXT, IN p_baris TINYINT, IN p_nama TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_pesan VARCHAR(255);
    IF teks_terlarang(p_teks, p_baris) THEN
        SET v_pesan = CONCAT(p_nama, ' tidak boleh berisi karakter kontrol, karakter tak terlihat',
                             ' atau karakter pengatur arah teks!');
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_pesan;
    END IF;
END $$

DROP PROCEDURE IF EXISTS cek_teks $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE cek_teks(IN p_teks TEXT, IN p_baris TINYINT)
SQL SECURITY DEFINER
BEGIN
    CALL cek_isian(p_teks, p_baris, 'Isian');
END $$

DELIMITER ;
