-- Helper functions shared by the procedures.

DELIMITER $$

-- A date or date-time as the client sends it: "yyyy-mm-dd", or
-- "yyyy-mm-dd hh:mm:ss" where the time separator may be ":" or "." (it is
-- the separator of the client machine's locale). Also accepts "dd-mm-yyyy".
-- NULL for empty or unreadable text.
DROP FUNCTION IF EXISTS parse_tanggal $$
CREATE DEFINER = 'gudarin_owner'@'localhost' FUNCTION parse_tanggal(var_teks TEXT)
RETURNS DATETIME
DETERMINISTIC NO SQL SQL SECURITY DEFINER
BEGIN
    DECLARE t VARCHAR(64);
    DECLARE tgl VARCHAR(16);
    DECLARE jam VARCHAR(32);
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
        RETURN STR_TO_DATE(tgl, '%Y-%m-%d');
    END IF;
    IF jam NOT REGEXP '^[0-9]{1,2}:[0-9]{1,2}(:[0-9]{1,2})?$' THEN
        RETURN NULL;
    END IF;
    IF jam NOT REGEXP ':.*:' THEN
        SET jam = CONCAT(jam, ':00');
    END IF;
    RETURN STR_TO_DATE(CONCAT(tgl, ' ', jam), '%Y-%m-%d %H:%i:%s');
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

DELIMITER ;
