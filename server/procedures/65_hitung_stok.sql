-- The counted stock take of a unit ("Hitung Stok"), tables in migration 901.
--
-- Starting a count locks every balance row of the unit (in the batch key
-- order) and keeps each row's balance as the snapshot: a posting on the
-- unit is then wholly before the cut-off (in the snapshot) or wholly after
-- it. What was posted to a batch since the cut-off is its balance now minus
-- its snapshot, whatever the posting's document date. Finishing books
-- counted - snapshot per line through stok_mutasi, so the stock after it is
-- the counted quantity plus what was posted since the cut-off, and the
-- ledger and the month-end balances follow as for any posting.
--
-- Rights: the stock opname menu entry (position 38); a user counts and
-- changes the counts of their own unit only; reading follows cek_baca_unit.

SET NAMES utf8mb4 COLLATE utf8mb4_unicode_ci;

DELIMITER $$

-- The acting user's unit after the rights check of every write here.
DROP PROCEDURE IF EXISTS opname_hitung_hak $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE opname_hitung_hak(IN var_admin TEXT,
    OUT p_unit VARCHAR(64))
SQL SECURITY DEFINER
BEGIN
    DECLARE v_ujenis CHAR(1);
    CALL cek_hak_akses(var_admin, 38);
    CALL cek_admin(var_admin, p_unit, v_ujenis);
END $$

-- Locks the count row, in the caller's transaction, and refuses a count
-- that is unknown, of another unit or no longer open.
DROP PROCEDURE IF EXISTS opname_hitung_kunci $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE opname_hitung_kunci(IN var_hitung TEXT,
    IN p_unit VARCHAR(64), OUT p_mulai DATETIME)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_unit VARCHAR(64) DEFAULT NULL;
    DECLARE v_status TINYINT DEFAULT NULL;
    SELECT hitung_unit, hitung_status, hitung_mulai INTO v_unit, v_status, p_mulai
      FROM opname_hitung WHERE hitung_uuid = var_hitung FOR UPDATE;
    IF v_unit IS NULL THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Penghitungan stok tidak ditemukan!';
    END IF;
    IF v_unit <> p_unit THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Penghitungan stok hanya untuk unit Anda sendiri!';
    END IF;
    IF v_status <> 0 THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Penghitungan stok ini sudah ditutup!';
    END IF;
END $$

-- A counted quantity as typed: a whole number from 0 to 10,000,000.
DROP FUNCTION IF EXISTS opname_hitung_jumlah $$
CREATE DEFINER = 'gudarin_owner'@'localhost' FUNCTION opname_hitung_jumlah(var_teks TEXT)
RETURNS BIGINT
DETERMINISTIC NO SQL SQL SECURITY DEFINER
RETURN IF(TRIM(COALESCE(var_teks, '')) REGEXP '^[0-9]{1,8}$' AND CAST(TRIM(var_teks) AS INT) <= 10000000,
          CAST(TRIM(var_teks) AS INT), NULL) $$

-- The value per unit of a batch the unit has no row of: the preparation's
-- latest acquisition price at the unit, else anywhere in the office, else 0.
DROP FUNCTION IF EXISTS opname_hitung_harga $$
CREATE DEFINER = 'gudarin_owner'@'localhost' FUNCTION opname_hitung_harga(p_unit VARCHAR(64), p_sed VARCHAR(64))
RETURNS DECIMAL(18,2)
READS SQL DATA SQL SECURITY DEFINER
RETURN COALESCE((SELECT sed_hargaperolehan FROM stok_saldo WHERE stok_unit = p_unit AND sed_uuid = p_sed
                  ORDER BY stok_created_at DESC, stok_uuid LIMIT 1),
                (SELECT sed_hargaperolehan FROM stok_saldo WHERE sed_uuid = p_sed
                  ORDER BY stok_created_at DESC, stok_uuid LIMIT 1), 0) $$

-- ---------------------------------------------------------------- start

DROP PROCEDURE IF EXISTS opname_hitung_mulai_sekali $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE opname_hitung_mulai_sekali(IN var_unit TEXT,
    IN var_admin TEXT, OUT p_hitung VARCHAR(64))
SQL SECURITY DEFINER
BEGIN
    DECLARE v_unit VARCHAR(64);
    DECLARE v_n BIGINT;
    DECLARE v_kode VARCHAR(30);
    -- two starts at once: the unique key of the open count refuses the second
    DECLARE EXIT HANDLER FOR 1062
    BEGIN
        ROLLBACK;
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT =
            'Masih ada penghitungan stok yang terbuka di unit ini! Selesaikan atau batalkan dulu.';
    END;
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
        ROLLBACK;
        RESIGNAL;
    END;

    SET p_hitung = NULL;
    CALL opname_hitung_hak(var_admin, v_unit);
    IF var_unit IS NULL OR var_unit <> v_unit THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Penghitungan stok hanya untuk unit Anda sendiri!';
    END IF;
    IF EXISTS (SELECT 1 FROM opname_hitung WHERE hitung_unit_buka = v_unit) THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT =
            'Masih ada penghitungan stok yang terbuka di unit ini! Selesaikan atau batalkan dulu.';
    END IF;

    SET TRANSACTION ISOLATION LEVEL READ COMMITTED;
    START TRANSACTION;
    -- every balance row of the unit, in the batch key order: a posting on
    -- the unit finishes before this point or waits until the snapshot is kept
    SELECT COUNT(*) INTO v_n FROM stok_saldo FORCE INDEX (uq_stok_batch)
     WHERE stok_unit = v_unit FOR UPDATE;

    SET p_hitung = UUID();
    SELECT COALESCE(unit_kode, '') INTO v_kode FROM master_unit WHERE unit_uuid = v_unit;
    INSERT INTO opname_hitung (hitung_uuid, hitung_unit, hitung_unit_buka, hitung_nomor, hitung_status,
                               hitung_mulai, hitung_mulai_by)
    VALUES (p_hitung, v_unit, v_unit,
            CONCAT('HS/', IF(v_kode = '', LEFT(v_unit, 8), v_kode), '/', DATE_FORMAT(NOW(), '%Y%m%d/%H%i%s')),
            0, NOW(), var_admin);
    INSERT INTO opname_hitung_saldo (hs_hitung, hs_stok_uuid, hs_qty, hs_seq)
    SELECT p_hitung, s.stok_uuid, s.stok_qty,
           COALESCE((SELECT MAX(k.ks_seq) FROM stok_kartu k WHERE k.ks_stok_uuid = s.stok_uuid), 0)
      FROM stok_saldo s
     WHERE s.stok_unit = v_unit AND s.stok_qty > 0;
    INSERT INTO opname_hitung_baris (hb_uuid, hb_hitung, sed_uuid, sed_batch, sed_ed, hb_snapshot)
    SELECT UUID(), p_hitung, s.sed_uuid, s.sed_batch, MIN(s.sed_ed), SUM(h.hs_qty)
      FROM opname_hitung_saldo h
      JOIN stok_saldo s ON s.stok_uuid = h.hs_stok_uuid
     WHERE h.hs_hitung = p_hitung
     GROUP BY s.sed_uuid, s.sed_batch
     ORDER BY s.sed_uuid, s.sed_batch;
    COMMIT;
END $$

DROP PROCEDURE IF EXISTS opname_hitung_mulai $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE opname_hitung_mulai(IN var_unit TEXT, IN var_admin TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_coba INT DEFAULT 0;
    DECLARE v_ulang TINYINT DEFAULT 1;
    DECLARE v_hitung VARCHAR(64) DEFAULT NULL;
    WHILE v_ulang = 1 DO
        SET v_coba = v_coba + 1;
        SET v_ulang = 0;
        BEGIN
            DECLARE EXIT HANDLER FOR 1213, 1205
            BEGIN
                ROLLBACK;
                IF v_coba >= 8 THEN
                    RESIGNAL;
                END IF;
                SET v_ulang = 1;
            END;
            CALL opname_hitung_mulai_sekali(var_unit, var_admin, v_hitung);
        END;
        IF v_ulang = 1 THEN
            DO SLEEP(0.01 * v_coba);
        END IF;
    END WHILE;
    SELECT v_hitung AS hitung_uuid;
END $$

-- ---------------------------------------------------------------- reading

-- The counts of a unit, newest first.
DROP PROCEDURE IF EXISTS opname_hitung_tampildata $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE opname_hitung_tampildata(IN var_unit TEXT)
SQL SECURITY DEFINER
BEGIN
    CALL cek_baca_unit(var_unit);
    SELECT h.hitung_uuid, h.hitung_nomor,
           DATE_FORMAT(h.hitung_mulai, '%d-%m-%Y %H:%i') AS mulai_formatted,
           COALESCE(DATE_FORMAT(h.hitung_tutup, '%d-%m-%Y %H:%i'), '') AS tutup_formatted,
           h.hitung_status,
           ELT(h.hitung_status + 1, 'DIBUKA', 'SELESAI', 'DIBATALKAN') AS hitung_status_formatted,
           (SELECT COUNT(*) FROM opname_hitung_baris b WHERE b.hb_hitung = h.hitung_uuid) AS jumlah_baris,
           (SELECT COUNT(b.hb_jumlah) FROM opname_hitung_baris b WHERE b.hb_hitung = h.hitung_uuid) AS jumlah_terhitung,
           DATE_FORMAT(h.hitung_mulai, '%d-%m-%Y') AS tanggal_mulai
      FROM opname_hitung h
     WHERE h.hitung_unit = var_unit
     ORDER BY h.hitung_mulai DESC, h.hitung_nomor DESC;
END $$

-- The count sheet. jumlah_hitung and selisih are empty until the line is
-- counted. mutasi is what was posted to the line's batches since the
-- cut-off (while open: their balance now minus the snapshot; after the
-- finish: as it was then). harga_satuan is the line's value per unit (the
-- average acquisition price of its batches); nilai_selisih the value of
-- the difference, after the finish that of the adjustment booked.
DROP PROCEDURE IF EXISTS opname_hitung_detail $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE opname_hitung_detail(IN var_hitung TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_unit VARCHAR(64) DEFAULT NULL;
    DECLARE v_status TINYINT DEFAULT NULL;
    SELECT hitung_unit, hitung_status INTO v_unit, v_status FROM opname_hitung WHERE hitung_uuid = var_hitung;
    IF v_unit IS NULL THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Penghitungan stok tidak ditemukan!';
    END IF;
    CALL cek_baca_unit(v_unit);

    SELECT x.hb_uuid, x.sed_uuid, x.sed_nama, x.jenis_nama, x.satuan_nama, x.sed_batch,
           IF(x.sed_ed = DATE '9999-12-31', '', DATE_FORMAT(x.sed_ed, '%Y-%m-%d')) AS sed_ed,
           fmt_kadaluarsa(x.sed_ed) AS expired,
           x.hb_snapshot AS jumlah_snapshot,
           COALESCE(CAST(x.hb_jumlah AS CHAR), '') AS jumlah_hitung,
           x.mutasi,
           COALESCE(CAST(x.hb_jumlah - x.hb_snapshot AS CHAR), '') AS selisih,
           CAST(ROUND(x.harga) AS CHAR) AS harga_satuan,
           CAST(ROUND(IF(v_status = 1, COALESCE(x.hb_nilai, 0),
                         COALESCE(x.hb_jumlah - x.hb_snapshot, 0) * x.harga)) AS CHAR) AS nilai_selisih,
           x.hb_temuan AS temuan,
           v_status AS hitung_status
      FROM (SELECT b.hb_uuid, b.hb_seq, b.sed_uuid, m.sed_nama, COALESCE(j.jenis_nama, '') AS jenis_nama,
                   COALESCE(t.satuan_nama, '') AS satuan_nama, b.sed_batch, b.sed_ed, b.hb_snapshot,
                   b.hb_jumlah, b.hb_temuan, b.hb_nilai,
                   IF(v_status = 1, COALESCE(b.hb_mutasi, 0),
                      COALESCE(s.qty, 0) - b.hb_snapshot) AS mutasi,
                   COALESCE(s.harga_rata, s.harga_maks, opname_hitung_harga(v_unit, b.sed_uuid)) AS harga
              FROM opname_hitung_baris b
              JOIN master_sediaan m ON m.sed_uuid = b.sed_uuid
              LEFT JOIN master_jenis j ON j.jenis_uuid = m.jenis_uuid
              LEFT JOIN master_satuan t ON t.satuan_uuid = m.satuan_uuid
              LEFT JOIN (SELECT sed_uuid, sed_batch, SUM(stok_qty) AS qty,
                                SUM(stok_qty * sed_hargaperolehan) / NULLIF(SUM(stok_qty), 0) AS harga_rata,
                                MAX(sed_hargaperolehan) AS harga_maks
                           FROM stok_saldo WHERE stok_unit = v_unit
                          GROUP BY sed_uuid, sed_batch) s
                ON s.sed_uuid = b.sed_uuid AND s.sed_batch = b.sed_batch
             WHERE b.hb_hitung = var_hitung) x
     ORDER BY x.sed_nama, x.sed_batch, x.hb_seq;
END $$

-- ---------------------------------------------------------------- counting

DROP PROCEDURE IF EXISTS opname_hitung_isi $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE opname_hitung_isi(IN var_hitung TEXT, IN var_sed TEXT,
    IN var_batch TEXT, IN var_jumlah TEXT, IN var_admin TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_unit VARCHAR(64);
    DECLARE v_mulai DATETIME;
    DECLARE v_jumlah BIGINT DEFAULT opname_hitung_jumlah(var_jumlah);
    DECLARE v_ed DATE DEFAULT NULL;
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
        ROLLBACK;
        RESIGNAL;
    END;

    CALL opname_hitung_hak(var_admin, v_unit);
    IF v_jumlah IS NULL THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Jumlah hitung harus bilangan bulat dari 0 sampai 10.000.000!';
    END IF;
    START TRANSACTION;
    CALL opname_hitung_kunci(var_hitung, v_unit, v_mulai);
    UPDATE opname_hitung_baris
       SET hb_jumlah = v_jumlah, hb_updated_by = var_admin, hb_updated_at = NOW()
     WHERE hb_hitung = var_hitung AND sed_uuid = var_sed AND sed_batch = COALESCE(var_batch, '');
    IF ROW_COUNT() = 0 AND NOT EXISTS (SELECT 1 FROM opname_hitung_baris WHERE hb_hitung = var_hitung
                                        AND sed_uuid = var_sed AND sed_batch = COALESCE(var_batch, '')) THEN
        -- a batch of the unit that held nothing at the cut-off: its line
        -- takes the expiry the unit's batch carries
        SELECT MIN(sed_ed) INTO v_ed FROM stok_saldo
         WHERE stok_unit = v_unit AND sed_uuid = var_sed AND sed_batch = COALESCE(var_batch, '');
        IF v_ed IS NULL THEN
            SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT =
                'Batch ini tidak ada di lembar hitung: tambahkan sebagai batch temuan dengan tanggal kadaluarsanya!';
        END IF;
        INSERT INTO opname_hitung_baris (hb_uuid, hb_hitung, sed_uuid, sed_batch, sed_ed, hb_snapshot, hb_jumlah,
                                         hb_temuan, hb_updated_by, hb_updated_at)
        VALUES (UUID(), var_hitung, var_sed, COALESCE(var_batch, ''), v_ed, 0, v_jumlah, 1, var_admin, NOW());
    END IF;
    COMMIT;
END $$

-- A batch found on the shelf that the count sheet does not hold, with its
-- expiry ("yyyy-mm-dd"; empty for none) and the quantity counted.
DROP PROCEDURE IF EXISTS opname_hitung_tambah $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE opname_hitung_tambah(IN var_hitung TEXT, IN var_sed TEXT,
    IN var_batch TEXT, IN var_ed TEXT, IN var_jumlah TEXT, IN var_admin TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_unit VARCHAR(64);
    DECLARE v_mulai DATETIME;
    DECLARE v_jumlah BIGINT DEFAULT opname_hitung_jumlah(var_jumlah);
    DECLARE v_ed DATE DEFAULT NULL;
    DECLARE EXIT HANDLER FOR 1062
    BEGIN
        ROLLBACK;
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Sediaan dengan batch ini sudah ada di lembar hitung!';
    END;
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
        ROLLBACK;
        RESIGNAL;
    END;

    CALL opname_hitung_hak(var_admin, v_unit);
    IF NOT EXISTS (SELECT 1 FROM master_sediaan WHERE sed_uuid = var_sed AND sed_deleted_at IS NULL) THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Sediaan tidak dikenal!';
    END IF;
    CALL cek_teks(var_batch, 0);
    IF CHAR_LENGTH(COALESCE(var_batch, '')) > 100 THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nomor batch terlalu panjang!';
    END IF;
    IF TRIM(COALESCE(var_ed, '')) = '' THEN
        SET v_ed = DATE '9999-12-31';
    ELSE
        SET v_ed = DATE(tanggal_valid(var_ed));
        IF v_ed IS NULL OR YEAR(v_ed) < 1900 THEN
            SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Tanggal kadaluarsa tidak valid!';
        END IF;
    END IF;
    IF v_jumlah IS NULL THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Jumlah hitung harus bilangan bulat dari 0 sampai 10.000.000!';
    END IF;
    START TRANSACTION;
    CALL opname_hitung_kunci(var_hitung, v_unit, v_mulai);
    INSERT INTO opname_hitung_baris (hb_uuid, hb_hitung, sed_uuid, sed_batch, sed_ed, hb_snapshot, hb_jumlah,
                                     hb_temuan, hb_updated_by, hb_updated_at)
    VALUES (UUID(), var_hitung, var_sed, COALESCE(var_batch, ''), v_ed, 0, v_jumlah, 1, var_admin, NOW());
    COMMIT;
END $$

-- ---------------------------------------------------------------- finish

-- Books the differences of the counted lines; an uncounted line is left as
-- it is (not counted, no adjustment). Refused whole, naming the batch, when
-- a line would end below zero.
DROP PROCEDURE IF EXISTS opname_hitung_selesai_sekali $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE opname_hitung_selesai_sekali(IN var_hitung TEXT,
    IN var_admin TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_unit VARCHAR(64);
    DECLARE v_mulai DATETIME;
    DECLARE v_n BIGINT;
    DECLARE v_kini, v_d, v_sisa, v_ambil, v_q BIGINT;
    DECLARE v_stok VARCHAR(64);
    DECLARE v_dana VARCHAR(64);
    DECLARE v_harga DECIMAL(18,2);
    DECLARE v_msg VARCHAR(400);
    DECLARE c_baris, c_sed VARCHAR(64);
    DECLARE c_batch VARCHAR(100);
    DECLARE c_ed DATE;
    DECLARE c_snap, c_jumlah, c_seq BIGINT;
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
        ROLLBACK;
        RESIGNAL;
    END;

    CALL opname_hitung_hak(var_admin, v_unit);
    SET TRANSACTION ISOLATION LEVEL READ COMMITTED;
    START TRANSACTION;
    CALL opname_hitung_kunci(var_hitung, v_unit, v_mulai);
    -- every balance row of the unit, in the batch key order (the order
    -- every posting takes them in)
    SELECT COUNT(*) INTO v_n FROM stok_saldo FORCE INDEX (uq_stok_batch)
     WHERE stok_unit = v_unit FOR UPDATE;

    -- first every line's outcome, before anything is booked
    -- (the lines are walked by key, not with a cursor: a routine called
    -- inside the loop may raise NOT FOUND, which must not end it)
    SET c_seq = 0;
    periksa: LOOP
        SET c_baris = (SELECT hb_uuid FROM opname_hitung_baris WHERE hb_hitung = var_hitung AND hb_seq > c_seq
                        ORDER BY hb_seq LIMIT 1);
        IF c_baris IS NULL THEN
            LEAVE periksa;
        END IF;
        SELECT hb_seq, sed_uuid, sed_batch, sed_ed, hb_snapshot, hb_jumlah
          INTO c_seq, c_sed, c_batch, c_ed, c_snap, c_jumlah
          FROM opname_hitung_baris WHERE hb_uuid = c_baris;
        SET v_kini = (SELECT COALESCE(SUM(stok_qty), 0) FROM stok_saldo
                       WHERE stok_unit = v_unit AND sed_uuid = c_sed AND sed_batch = c_batch);
        IF c_jumlah IS NOT NULL AND v_kini + c_jumlah - c_snap < 0 THEN
            SET v_msg = CONCAT('Penghitungan tidak dapat diselesaikan: stok ',
                               (SELECT sed_nama FROM master_sediaan WHERE sed_uuid = c_sed),
                               ' batch ', c_batch, ' akan menjadi minus (hitung ', c_jumlah,
                               ', keluar sejak mulai hitung ', c_snap - v_kini, ')! Tidak ada yang dibukukan.');
            SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_msg;
        END IF;
        UPDATE opname_hitung_baris
           SET hb_mutasi = v_kini - c_snap,
               hb_penyesuaian = IF(c_jumlah IS NULL, NULL, c_jumlah - c_snap),
               hb_nilai = IF(c_jumlah IS NULL, NULL, 0)
         WHERE hb_uuid = c_baris;
    END LOOP;

    -- then the adjustments, line by line (every batch row of the unit is
    -- locked already)
    SET c_seq = 0;
    buku: LOOP
        SET c_baris = (SELECT hb_uuid FROM opname_hitung_baris WHERE hb_hitung = var_hitung AND hb_seq > c_seq
                        ORDER BY hb_seq LIMIT 1);
        IF c_baris IS NULL THEN
            LEAVE buku;
        END IF;
        SELECT hb_seq, sed_uuid, sed_batch, sed_ed, hb_snapshot, hb_jumlah
          INTO c_seq, c_sed, c_batch, c_ed, c_snap, c_jumlah
          FROM opname_hitung_baris WHERE hb_uuid = c_baris;
        SET v_d = COALESCE(c_jumlah - c_snap, 0);
        IF v_d < 0 THEN
            -- a shortage leaves the batch rows earliest expiry first
            SET v_sisa = -v_d;
            WHILE v_sisa > 0 DO
                SET v_stok = (SELECT stok_uuid FROM stok_saldo
                               WHERE stok_unit = v_unit AND sed_uuid = c_sed AND sed_batch = c_batch AND stok_qty > 0
                               ORDER BY sed_ed, sed_sumberdana, sed_hargaperolehan, stok_uuid LIMIT 1);
                SELECT stok_qty, sed_hargaperolehan INTO v_q, v_harga FROM stok_saldo WHERE stok_uuid = v_stok;
                SET v_ambil = LEAST(v_sisa, v_q);
                CALL stok_mutasi(NULL, NULL, NULL, NULL, NULL, NULL, -v_ambil, v_mulai, 'stok_opname',
                                 'opname_hitung', var_hitung, c_baris, NULL, 0, var_admin, v_stok);
                INSERT INTO opname_hitung_penyesuaian (hp_uuid, hp_hitung, hp_baris, hp_stok_uuid, hp_qty,
                                                       sed_hargaperolehan)
                VALUES (UUID(), var_hitung, c_baris, v_stok, -v_ambil, v_harga);
                SET v_sisa = v_sisa - v_ambil;
            END WHILE;
        ELSEIF v_d > 0 THEN
            -- a surplus joins the line's batch row of its expiry, one held at
            -- the cut-off first; or a new one without funding source at the
            -- preparation's latest price
            SET v_stok = (SELECT s.stok_uuid FROM stok_saldo s
                           LEFT JOIN opname_hitung_saldo h ON h.hs_hitung = var_hitung AND h.hs_stok_uuid = s.stok_uuid
                           WHERE s.stok_unit = v_unit AND s.sed_uuid = c_sed AND s.sed_batch = c_batch
                             AND s.sed_ed = c_ed
                           ORDER BY h.hs_stok_uuid IS NULL, s.sed_sumberdana, s.sed_hargaperolehan, s.stok_uuid
                           LIMIT 1);
            IF v_stok IS NULL THEN
                SET v_dana = '';
                SET v_harga = opname_hitung_harga(v_unit, c_sed);
                CALL stok_mutasi(v_unit, c_sed, c_batch, c_ed, v_dana, v_harga, v_d, v_mulai, 'stok_opname',
                                 'opname_hitung', var_hitung, c_baris, NULL, 0, var_admin, v_stok);
            ELSE
                SELECT sed_hargaperolehan INTO v_harga FROM stok_saldo WHERE stok_uuid = v_stok;
                CALL stok_mutasi(NULL, NULL, NULL, NULL, NULL, NULL, v_d, v_mulai, 'stok_opname',
                                 'opname_hitung', var_hitung, c_baris, NULL, 0, var_admin, v_stok);
            END IF;
            INSERT INTO opname_hitung_penyesuaian (hp_uuid, hp_hitung, hp_baris, hp_stok_uuid, hp_qty,
                                                   sed_hargaperolehan)
            VALUES (UUID(), var_hitung, c_baris, v_stok, v_d, v_harga);
        END IF;
    END LOOP;

    UPDATE opname_hitung_baris b
       SET b.hb_nilai = (SELECT SUM(p.hp_qty * p.sed_hargaperolehan) FROM opname_hitung_penyesuaian p
                          WHERE p.hp_baris = b.hb_uuid)
     WHERE b.hb_hitung = var_hitung
       AND EXISTS (SELECT 1 FROM opname_hitung_penyesuaian p WHERE p.hp_baris = b.hb_uuid);
    UPDATE opname_hitung
       SET hitung_status = 1, hitung_unit_buka = NULL, hitung_tutup = NOW(), hitung_tutup_by = var_admin
     WHERE hitung_uuid = var_hitung;
    COMMIT;
END $$

DROP PROCEDURE IF EXISTS opname_hitung_selesai $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE opname_hitung_selesai(IN var_hitung TEXT, IN var_admin TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_coba INT DEFAULT 0;
    DECLARE v_ulang TINYINT DEFAULT 1;
    WHILE v_ulang = 1 DO
        SET v_coba = v_coba + 1;
        SET v_ulang = 0;
        BEGIN
            DECLARE EXIT HANDLER FOR 1213, 1205
            BEGIN
                ROLLBACK;
                IF v_coba >= 8 THEN
                    RESIGNAL;
                END IF;
                SET v_ulang = 1;
            END;
            CALL opname_hitung_selesai_sekali(var_hitung, var_admin);
        END;
        IF v_ulang = 1 THEN
            DO SLEEP(0.01 * v_coba);
        END IF;
    END WHILE;
END $$

-- ---------------------------------------------------------------- cancel

DROP PROCEDURE IF EXISTS opname_hitung_batal $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE opname_hitung_batal(IN var_hitung TEXT, IN var_admin TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_unit VARCHAR(64);
    DECLARE v_mulai DATETIME;
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
        ROLLBACK;
        RESIGNAL;
    END;

    CALL opname_hitung_hak(var_admin, v_unit);
    START TRANSACTION;
    CALL opname_hitung_kunci(var_hitung, v_unit, v_mulai);
    UPDATE opname_hitung
       SET hitung_status = 2, hitung_unit_buka = NULL, hitung_tutup = NOW(), hitung_tutup_by = var_admin
     WHERE hitung_uuid = var_hitung;
    COMMIT;
END $$

DELIMITER ;
