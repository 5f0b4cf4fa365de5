-- Refusals in the user's language for faults the database itself raises.

DELIMITER $$

-- A text longer than its column or variable (error 1406, "Data too long for
-- column 'x' ...") refused with the field's name and, where a table column
-- of that name exists, its length. Called from the exit handlers of the
-- writing procedures; always signals.
DROP PROCEDURE IF EXISTS tolak_teks_panjang $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE tolak_teks_panjang(IN p_pesan TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_kolom VARCHAR(64) DEFAULT LEFT(SUBSTRING_INDEX(SUBSTRING_INDEX(COALESCE(p_pesan, ''), '''', 2), '''', -1), 64);
    DECLARE v_isian VARCHAR(64);
    DECLARE v_maks INT DEFAULT NULL;
    DECLARE v_teks VARCHAR(200);

    SET v_isian = CASE
        WHEN v_kolom LIKE '%batch%' THEN 'Kode Batch'
        WHEN v_kolom LIKE '%keterangan%' THEN 'Keterangan'
        WHEN v_kolom LIKE '%alamat%' THEN 'Alamat'
        WHEN v_kolom LIKE '%telephone%' OR v_kolom LIKE '%telefon%' THEN 'Nomor Telepon'
        WHEN v_kolom LIKE '%email%' THEN 'Email'
        WHEN v_kolom LIKE '%jabatan%' THEN 'Jabatan'
        WHEN v_kolom LIKE '%nip%' THEN 'NIP'
        WHEN v_kolom LIKE '%nusp%' THEN 'NUSP'
        WHEN v_kolom LIKE '%dosis%' THEN 'Dosis'
        WHEN v_kolom LIKE '%akses%' THEN 'Hak Akses'
        WHEN v_kolom LIKE '%kode%' THEN 'Kode'
        WHEN v_kolom LIKE '%nomor%' OR v_kolom LIKE '%\_no' THEN 'Nomor'
        WHEN v_kolom LIKE '%nama%' THEN 'Nama'
        ELSE ''
    END;
    SELECT MIN(c.CHARACTER_MAXIMUM_LENGTH) INTO v_maks
      FROM information_schema.COLUMNS c
     WHERE c.TABLE_SCHEMA = DATABASE()
       AND (c.COLUMN_NAME = v_kolom
            -- a procedure's variable v_batch holds what the column sed_batch will
            OR (v_kolom LIKE 'v\_%' AND c.COLUMN_NAME LIKE CONCAT('%\_', SUBSTRING(v_kolom, 3))));
    SET v_teks = CONCAT(IF(v_isian = '', 'Isian', CONCAT('Isian ', v_isian)), ' terlalu panjang!',
                        IF(v_maks IS NULL, '', CONCAT(' Paling banyak ', v_maks, ' karakter.')));
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_teks;
END $$

DELIMITER ;
