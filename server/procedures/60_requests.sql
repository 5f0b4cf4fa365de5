-- Daily usage, the monthly LPLPO of a health centre, its verification, and
-- the verification of drug-loan and vaccine requests. Stock moves only
-- through stok_mutasi (35_stock.sql); server/README.md states the rules.

SET NAMES utf8mb4 COLLATE utf8mb4_unicode_ci;

DELIMITER $$

-- ---------------------------------------------------------------- helpers

-- The first day of the month of a period key "YYYYMM" (month 01..12), or
-- NULL for any other text.
DROP FUNCTION IF EXISTS periode_awal $$
CREATE DEFINER = 'gudarin_owner'@'localhost' FUNCTION periode_awal(var_periode TEXT)
RETURNS DATE
DETERMINISTIC NO SQL SQL SECURITY DEFINER
RETURN IF(COALESCE(var_periode, '') REGEXP '^[0-9]{4}(0[1-9]|1[0-2])$' AND LEFT(var_periode, 4) >= '1900',
          STR_TO_DATE(CONCAT(var_periode, '01'), '%Y%m%d'), NULL) $$

DROP FUNCTION IF EXISTS nama_bulan_tahun $$
CREATE DEFINER = 'gudarin_owner'@'localhost' FUNCTION nama_bulan_tahun(var_d DATE)
RETURNS VARCHAR(20)
DETERMINISTIC NO SQL SQL SECURITY DEFINER
RETURN CONCAT(ELT(MONTH(var_d), 'Januari', 'Februari', 'Maret', 'April', 'Mei', 'Juni', 'Juli', 'Agustus',
                  'September', 'Oktober', 'November', 'Desember'), ' ', YEAR(var_d)) $$

DROP FUNCTION IF EXISTS lplpo_status_teks $$
CREATE DEFINER = 'gudarin_owner'@'localhost' FUNCTION lplpo_status_teks(var_s INT)
RETURNS VARCHAR(20)
DETERMINISTIC NO SQL SQL SECURITY DEFINER
RETURN ELT(var_s + 1, 'DRAFT', 'DIAJUKAN', 'DISETUJUI', 'DITOLAK') $$

-- A quantity typed by a user: a whole number of at most nine digits, at
-- least p_min; NULL for anything else.
DROP FUNCTION IF EXISTS jumlah_bulat $$
CREATE DEFINER = 'gudarin_owner'@'localhost' FUNCTION jumlah_bulat(var_teks TEXT, p_min INT)
RETURNS INT
DETERMINISTIC NO SQL SQL SECURITY DEFINER
RETURN IF(TRIM(COALESCE(var_teks, '')) REGEXP '^[0-9]{1,9}$' AND CAST(TRIM(var_teks) AS INT) >= p_min,
          CAST(TRIM(var_teks) AS INT), NULL) $$

-- ---------------------------------------------------------------- daily usage

-- The default monitoring range: the current month, whole days.
DROP PROCEDURE IF EXISTS tanggal_ujung $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE tanggal_ujung()
SQL SECURITY DEFINER
BEGIN
    SELECT TIMESTAMP(DATE_FORMAT(CURDATE(), '%Y-%m-01'), '00:00:00') AS tanggal_awal,
           TIMESTAMP(LAST_DAY(CURDATE()), '23:59:59') AS tanggal_akhir;
END $$

-- The stock of a unit's batches named by the joined index (preparation,
-- funding source, batch code).
DROP PROCEDURE IF EXISTS pilihSediaan_unit_Now_byIndex $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE pilihSediaan_unit_Now_byIndex(IN var_unit TEXT, IN var_index TEXT)
SQL SECURITY DEFINER
BEGIN
    CALL cek_baca_unit(var_unit);
    SELECT COALESCE(SUM(stok_qty), 0) AS jumlah_stok
      FROM stok_saldo
     WHERE stok_unit = var_unit AND stok_index = var_index;
END $$

-- Whether the user's unit may write usage of p_unit: the unit itself or one
-- of its sub-units.
DROP PROCEDURE IF EXISTS pemakaian_cek_unit $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE pemakaian_cek_unit(IN p_unit TEXT, IN p_admin_unit VARCHAR(64))
SQL SECURITY DEFINER
BEGIN
    IF NOT EXISTS (SELECT 1 FROM master_unit
                    WHERE unit_uuid = p_unit AND unit_deleted_at IS NULL
                      AND (unit_uuid = p_admin_unit OR unit_induk = p_admin_unit)) THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Pemakaian hanya bisa dicatat untuk unit sendiri atau sub-unitnya!';
    END IF;
END $$

-- Records a usage and takes it from stock at once: the unit's batches of
-- that preparation, funding source and batch code are locked, the stock is
-- checked under the locks and taken earliest expiry first (one record per
-- balance row touched).
DROP PROCEDURE IF EXISTS pemakaian_tambah_sekali $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE pemakaian_tambah_sekali(
    IN var_unit TEXT, IN var_date TEXT, IN var_sediaan TEXT, IN var_sumberdana TEXT, IN var_batch TEXT,
    IN var_qty TEXT, IN var_admin TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_unit VARCHAR(64);
    DECLARE v_ujenis CHAR(1);
    DECLARE v_qty INT DEFAULT jumlah_bulat(var_qty, 1);
    DECLARE v_date DATETIME;
    DECLARE v_ada BIGINT;
    DECLARE v_sisa BIGINT;
    DECLARE v_ambil BIGINT;
    DECLARE v_done TINYINT DEFAULT 0;
    DECLARE v_pmk VARCHAR(64);
    DECLARE c_stok VARCHAR(64);
    DECLARE c_qty BIGINT;
    DECLARE cur CURSOR FOR
        SELECT stok_uuid, stok_qty FROM stok_saldo
         WHERE stok_unit = var_unit AND sed_uuid = var_sediaan
           AND sed_sumberdana = COALESCE(var_sumberdana, '') AND sed_batch = COALESCE(var_batch, '')
           AND stok_qty > 0
         ORDER BY sed_ed, stok_uuid;
    DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_done = 1;
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
        ROLLBACK;
        RESIGNAL;
    END;

    CALL cek_hak_akses(var_admin, 31);
    CALL cek_admin(var_admin, v_unit, v_ujenis);
    CALL pemakaian_cek_unit(var_unit, v_unit);
    IF v_qty IS NULL THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Jumlah digunakan harus bilangan bulat lebih dari 0!';
    END IF;
    SET v_date = IF(TRIM(COALESCE(var_date, '')) = '', NULL, tanggal_valid(var_date));
    IF v_date IS NULL THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Tanggal pemakaian tidak valid!';
    END IF;
    IF DATE(v_date) > CURDATE() THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Tanggal pemakaian tidak boleh melewati hari ini!';
    END IF;
    SET v_date = TIMESTAMP(DATE(v_date), '01:01:01');

    SET TRANSACTION ISOLATION LEVEL READ COMMITTED;
    START TRANSACTION;
    SELECT COALESCE(SUM(stok_qty), 0) INTO v_ada
      FROM stok_saldo
     WHERE stok_unit = var_unit AND sed_uuid = var_sediaan
       AND sed_sumberdana = COALESCE(var_sumberdana, '') AND sed_batch = COALESCE(var_batch, '')
       FOR UPDATE;
    IF v_ada < v_qty THEN
        SET @gudarin_msg = CONCAT('Stok digunakan tidak boleh melebihi stok tersedia saat ini! (tersedia ',
                                  v_ada, ', digunakan ', v_qty, ')');
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = @gudarin_msg;
    END IF;

    SET v_sisa = v_qty;
    OPEN cur;
    ambil: LOOP
        FETCH cur INTO c_stok, c_qty;
        IF v_done = 1 OR v_sisa = 0 THEN
            LEAVE ambil;
        END IF;
        SET v_ambil = LEAST(v_sisa, c_qty);
        SET v_pmk = UUID();
        INSERT INTO pemakaian (pmk_uuid, pmk_unit, pmk_date, sed_uuid, pmk_sumberdana, sed_batch, sed_ed,
                               sed_hargaperolehan, sed_qty, pmk_stok_uuid, pmk_created_by)
        SELECT v_pmk, stok_unit, v_date, sed_uuid, sed_sumberdana, sed_batch, sed_ed, sed_hargaperolehan,
               v_ambil, stok_uuid, var_admin
          FROM stok_saldo WHERE stok_uuid = c_stok;
        CALL stok_mutasi(NULL, NULL, NULL, NULL, NULL, NULL, -v_ambil, v_date, 'pemakaian', 'pemakaian',
                         v_pmk, v_pmk, NULL, 0, var_admin, c_stok);
        SET v_sisa = v_sisa - v_ambil;
    END LOOP;
    CLOSE cur;
    COMMIT;
END $$

-- Deletes a usage record and gives back exactly what it took.
DROP PROCEDURE IF EXISTS pemakaian_hapus_sekali $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE pemakaian_hapus_sekali(IN var_pmk_uuid TEXT, IN var_admin TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_unit VARCHAR(64);
    DECLARE v_ujenis CHAR(1);
    DECLARE v_punit VARCHAR(64) DEFAULT NULL;
    DECLARE v_stok VARCHAR(64);
    DECLARE v_sed, v_dana VARCHAR(64);
    DECLARE v_batch VARCHAR(100);
    DECLARE v_ed DATE;
    DECLARE v_harga DECIMAL(18,2);
    DECLARE v_qty INT;
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
        ROLLBACK;
        RESIGNAL;
    END;

    CALL cek_hak_akses(var_admin, 31);
    CALL cek_admin(var_admin, v_unit, v_ujenis);
    SET TRANSACTION ISOLATION LEVEL READ COMMITTED;
    START TRANSACTION;
    SELECT pmk_unit, pmk_stok_uuid, sed_uuid, pmk_sumberdana, sed_batch, sed_ed, sed_hargaperolehan, sed_qty
      INTO v_punit, v_stok, v_sed, v_dana, v_batch, v_ed, v_harga, v_qty
      FROM pemakaian WHERE pmk_uuid = COALESCE(var_pmk_uuid, '') FOR UPDATE;
    IF v_punit IS NULL THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Data pemakaian tidak ditemukan!';
    END IF;
    CALL pemakaian_cek_unit(v_punit, v_unit);
    CALL stok_mutasi(v_punit, v_sed, v_batch, v_ed, v_dana, v_harga, v_qty, NOW(), 'pemakaian', 'pemakaian',
                     var_pmk_uuid, var_pmk_uuid, NULL, 1, var_admin, v_stok);
    DELETE FROM pemakaian WHERE pmk_uuid = var_pmk_uuid;
    COMMIT;
END $$

-- The usage records of one day of a unit and its sub-units.
DROP PROCEDURE IF EXISTS pemakaian_tampildata $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE pemakaian_tampildata(IN var_unit TEXT, IN var_date TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_hari DATE DEFAULT DATE(tanggal_valid(var_date));
    CALL cek_baca_unit(var_unit);
    SELECT p.pmk_uuid, p.pmk_unit, p.pmk_sumberdana, p.sed_uuid, u.unit_nama, j.jenis_nama, s.sed_nama,
           p.sed_qty, sa.satuan_nama, p.sed_batch,
           fmt_uang(p.sed_hargaperolehan) AS harga_satuan_formatted,
           fmt_uang(p.sed_qty * p.sed_hargaperolehan) AS harga_total_formatted,
           fmt_kadaluarsa(p.sed_ed) AS kadaluarsa
      FROM master_unit u
      JOIN pemakaian p ON p.pmk_unit = u.unit_uuid
      JOIN master_sediaan s ON s.sed_uuid = p.sed_uuid
      JOIN master_jenis j ON j.jenis_uuid = s.jenis_uuid
      JOIN master_satuan sa ON sa.satuan_uuid = s.satuan_uuid
     WHERE (u.unit_uuid = var_unit OR u.unit_induk = var_unit)
       AND p.pmk_date >= v_hari AND p.pmk_date < v_hari + INTERVAL 1 DAY
     ORDER BY u.unit_induk IS NOT NULL, u.unit_nama, s.sed_nama, p.pmk_created_at;
END $$

-- Usage per day over a range (both days whole) of a unit and its sub-units.
DROP PROCEDURE IF EXISTS pemakaian_monitoring $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE pemakaian_monitoring(
    IN var_unit TEXT, IN var_dtAwal TEXT, IN var_dtAkhir TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_awal DATE DEFAULT DATE(tanggal_valid(var_dtAwal));
    DECLARE v_akhir DATE DEFAULT DATE(tanggal_valid(var_dtAkhir)) + INTERVAL 1 DAY;
    CALL cek_baca_unit(var_unit);
    SELECT fmt_tanggal(x.hari) AS tanggal_formatted,
           fmt_angka(x.item) AS jumlah_item_formatted,
           fmt_angka(x.qty) AS jumlah_qty_formatted,
           fmt_uang(x.harga) AS jumlah_harga_formatted
      FROM (SELECT DATE(p.pmk_date) AS hari, COUNT(DISTINCT p.sed_uuid) AS item, SUM(p.sed_qty) AS qty,
                   SUM(p.sed_qty * p.sed_hargaperolehan) AS harga
              FROM master_unit u
              JOIN pemakaian p ON p.pmk_unit = u.unit_uuid
             WHERE (u.unit_uuid = var_unit OR u.unit_induk = var_unit)
               AND p.pmk_date >= v_awal AND p.pmk_date < v_akhir
             GROUP BY DATE(p.pmk_date)) x
     ORDER BY x.hari;
END $$

-- ---------------------------------------------------------------- LPLPO figures

-- Computes the lines of LPLPO p_lplpo (unit p_unit, period starting p_m0)
-- from U's balances and ledger, in the caller's transaction. The rules and
-- constants are those of server/README.md:
--   remaining   = balance at the end of M = balance now - movements after M
--   received / distributed = the movements dated in M, net of reversals
--   opening     = remaining - received + distributed; available = opening + received
--   A           = use x calendar days / stocked days / 3 over M-2..M
--                 (M-5..M-3 when stocked out throughout, else 0)
--   optimal     = ceil(A x (1 + 0.5) + A x 0.5)
--   suggestion  = max(0, optimal - remaining + the remaining stock that
--                 expires before the first day of M+1 + 15 days)
DROP PROCEDURE IF EXISTS lplpo_hitung $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE lplpo_hitung(
    IN p_lplpo VARCHAR(64), IN p_unit VARCHAR(64), IN p_m0 DATE, IN p_admin VARCHAR(64))
SQL SECURITY DEFINER
BEGIN
    -- months: distribution period, lead time, safety stock
    DECLARE k_periode DECIMAL(6,2) DEFAULT 1.0;
    DECLARE k_lead DECIMAL(6,2) DEFAULT 0.5;
    DECLARE k_pengaman DECIMAL(6,2) DEFAULT 0.5;
    DECLARE k_lead_hari INT DEFAULT 15;
    DECLARE v_m1 DATE DEFAULT p_m0 + INTERVAL 1 MONTH;
    DECLARE v_w0 DATE DEFAULT p_m0 - INTERVAL 2 MONTH;
    DECLARE v_p0 DATE DEFAULT p_m0 - INTERVAL 5 MONTH;
    DECLARE v_kirim DATE;
    DECLARE v_hk_cur INT;
    DECLARE v_hk_prev INT;
    DECLARE v_faktor DECIMAL(6,2);
    DECLARE v_heap BIGINT UNSIGNED;
    -- the same boundaries as day numbers
    DECLARE v_n0 INT DEFAULT TO_DAYS(p_m0);
    DECLARE v_n1 INT DEFAULT TO_DAYS(v_m1);
    DECLARE v_nw INT DEFAULT TO_DAYS(v_w0);
    DECLARE v_np INT DEFAULT TO_DAYS(v_p0);

    SET v_kirim = v_m1 + INTERVAL k_lead_hari DAY;
    SET v_hk_cur = DATEDIFF(v_m1, v_w0), v_hk_prev = DATEDIFF(v_w0, v_p0);
    SET v_faktor = k_periode + k_lead + k_pengaman;

    -- The working tables live in memory, keyed by the binary form of the
    -- UUID texts in ordered (BTREE) indexes, and are filled row by row with
    -- upserts instead of GROUP BY: a hash over these texts in their Unicode
    -- collation collides so often that grouping a few thousand of them
    -- costs tenths of a second.
    DROP TEMPORARY TABLE IF EXISTS lp_sed, lp_hari, lp_batch;
    -- A memory table's limit is fixed when it is made: the session's heap
    -- limit is raised for the three of them only (memory is taken as rows
    -- come), so a unit with daily movements of thousands of preparations
    -- does not overflow them.
    SET v_heap = @@SESSION.max_heap_table_size;
    SET SESSION max_heap_table_size = 1073741824;
    CREATE TEMPORARY TABLE lp_sed (
        sed_uuid VARBINARY(64) NOT NULL,
        saldo BIGINT NOT NULL DEFAULT 0, sesudah BIGINT NOT NULL DEFAULT 0,
        masuk BIGINT NOT NULL DEFAULT 0, keluar BIGINT NOT NULL DEFAULT 0,
        pakai_cur BIGINT NOT NULL DEFAULT 0, pakai_prev BIGINT NOT NULL DEFAULT 0,
        hari_cur INT NOT NULL DEFAULT 0, hari_prev INT NOT NULL DEFAULT 0,
        gerak TINYINT NOT NULL DEFAULT 0, kadaluarsa BIGINT NOT NULL DEFAULT 0,
        PRIMARY KEY USING BTREE (sed_uuid)
    ) ENGINE=MEMORY;
    CREATE TEMPORARY TABLE lp_hari (
        sed_uuid VARBINARY(64) NOT NULL, d INT NOT NULL, net BIGINT NOT NULL,
        masuk BIGINT NOT NULL, keluar BIGINT NOT NULL, pakai BIGINT NOT NULL, ada_masuk TINYINT NOT NULL,
        PRIMARY KEY USING BTREE (sed_uuid, d)
    ) ENGINE=MEMORY;
    CREATE TEMPORARY TABLE lp_batch (
        stok_uuid VARBINARY(64) NOT NULL, sesudah BIGINT NOT NULL,
        PRIMARY KEY USING BTREE (stok_uuid)
    ) ENGINE=MEMORY;
    SET SESSION max_heap_table_size = v_heap;

    -- every preparation U holds or held (in the order of the batch key, so
    -- without a temporary table), then its balance now from the batches it
    -- holds: neither read grows with the number of emptied batches
    INSERT INTO lp_sed (sed_uuid)
    SELECT sed_uuid FROM stok_saldo WHERE stok_unit = p_unit GROUP BY sed_uuid;
    INSERT INTO lp_sed (sed_uuid, saldo)
    SELECT sed_uuid, stok_qty FROM stok_saldo WHERE stok_unit = p_unit AND stok_qty > 0
    ON DUPLICATE KEY UPDATE saldo = saldo + VALUES(saldo);

    -- U's ledger from M-5 on, one row per preparation and day (read from
    -- the ledger index alone)
    INSERT INTO lp_hari (sed_uuid, d, net, masuk, keluar, pakai, ada_masuk)
    SELECT sed_uuid, TO_DAYS(ks_date), ks_masuk - ks_keluar,
           IF(ks_pembatalan = 0, ks_masuk, -ks_keluar),
           IF(ks_pembatalan = 0, ks_keluar, -ks_masuk),
           IF(ks_jenis IN ('pemakaian', 'alokasi_keluar'), IF(ks_pembatalan = 0, ks_keluar, -ks_masuk), 0),
           ks_pembatalan = 0 AND ks_masuk > 0
      FROM stok_kartu
     WHERE ks_unit = p_unit AND ks_date >= v_p0
    ON DUPLICATE KEY UPDATE net = net + VALUES(net), masuk = masuk + VALUES(masuk),
                            keluar = keluar + VALUES(keluar), pakai = pakai + VALUES(pakai),
                            ada_masuk = GREATEST(ada_masuk, VALUES(ada_masuk));

    -- Walking back from the balance now, the balance at the end of each day
    -- with movements (akhir: the balance now less the movements of the later
    -- days) and at its start (akhir - net). The days are stretches: the day
    -- itself (stocked when it held some at its start or end, or received
    -- some), the days up to the next movement (stocked when akhir > 0) and,
    -- before the first movement, the days from M-5 (stocked when the first
    -- day started with some). Each stretch counts the days it shares with
    -- M-2..M and with M-5..M-3; every day adds its share to its preparation.
    INSERT INTO lp_sed (sed_uuid, sesudah, masuk, keluar, pakai_cur, pakai_prev, hari_cur, hari_prev, gerak)
    SELECT x.sed_uuid,
           IF(x.d >= v_n1, x.net, 0),
           IF(x.d >= v_n0 AND x.d < v_n1, x.masuk, 0),
           IF(x.d >= v_n0 AND x.d < v_n1, x.keluar, 0),
           IF(x.d >= v_nw AND x.d < v_n1, x.pakai, 0),
           IF(x.d < v_nw, x.pakai, 0),
           IF(x.akhir - x.net > 0 OR x.akhir > 0 OR x.ada_masuk = 1,
              GREATEST(0, LEAST(x.d + 1, v_n1) - GREATEST(x.d, v_nw)), 0)
             + IF(x.akhir > 0, GREATEST(0, LEAST(x.berikut, v_n1) - GREATEST(x.d + 1, v_nw)), 0)
             + IF(x.urut = 1 AND x.akhir - x.net > 0, GREATEST(0, LEAST(x.d, v_n1) - v_nw), 0),
           IF(x.akhir - x.net > 0 OR x.akhir > 0 OR x.ada_masuk = 1,
              GREATEST(0, LEAST(x.d + 1, v_nw) - GREATEST(x.d, v_np)), 0)
             + IF(x.akhir > 0, GREATEST(0, LEAST(x.berikut, v_nw) - GREATEST(x.d + 1, v_np)), 0)
             + IF(x.urut = 1 AND x.akhir - x.net > 0, GREATEST(0, LEAST(x.d, v_nw) - v_np), 0),
           1
      FROM (SELECT h.sed_uuid, h.d, h.net, h.masuk, h.keluar, h.pakai, h.ada_masuk,
                   s.saldo - SUM(h.net) OVER w_semua + SUM(h.net) OVER w_sejauh AS akhir,
                   COALESCE(LEAD(h.d) OVER w_urut, v_n1) AS berikut,
                   ROW_NUMBER() OVER w_urut AS urut
              FROM lp_hari h JOIN lp_sed s ON s.sed_uuid = h.sed_uuid
            WINDOW w_semua AS (PARTITION BY h.sed_uuid),
                   w_urut AS (PARTITION BY h.sed_uuid ORDER BY h.d),
                   w_sejauh AS (w_urut ROWS UNBOUNDED PRECEDING)) x
    ON DUPLICATE KEY UPDATE lp_sed.sesudah = lp_sed.sesudah + VALUES(sesudah),
                            lp_sed.masuk = lp_sed.masuk + VALUES(masuk),
                            lp_sed.keluar = lp_sed.keluar + VALUES(keluar),
                            lp_sed.pakai_cur = lp_sed.pakai_cur + VALUES(pakai_cur),
                            lp_sed.pakai_prev = lp_sed.pakai_prev + VALUES(pakai_prev),
                            lp_sed.hari_cur = lp_sed.hari_cur + VALUES(hari_cur),
                            lp_sed.hari_prev = lp_sed.hari_prev + VALUES(hari_prev), lp_sed.gerak = 1;

    -- What U held at the end of M of batches expiring before the next
    -- delivery: the balance now less the movements after M, over the batches
    -- held now and those moved since (an emptied batch without movements
    -- after M held nothing then).
    INSERT INTO lp_batch (stok_uuid, sesudah)
    SELECT ks_stok_uuid, ks_masuk - ks_keluar FROM stok_kartu
     WHERE ks_unit = p_unit AND ks_date >= v_m1 AND ks_stok_uuid IS NOT NULL
    ON DUPLICATE KEY UPDATE sesudah = sesudah + VALUES(sesudah);
    INSERT INTO lp_sed (sed_uuid, kadaluarsa)
    SELECT b.sed_uuid, GREATEST(0, b.stok_qty - COALESCE(k.sesudah, 0))
      FROM stok_saldo b LEFT JOIN lp_batch k ON k.stok_uuid = CAST(b.stok_uuid AS BINARY)
     WHERE b.stok_unit = p_unit AND b.stok_qty > 0 AND b.sed_ed < v_kirim
    ON DUPLICATE KEY UPDATE kadaluarsa = kadaluarsa + VALUES(kadaluarsa);
    INSERT INTO lp_sed (sed_uuid, kadaluarsa)
    SELECT b.sed_uuid, GREATEST(0, -k.sesudah)
      FROM lp_batch k JOIN stok_saldo b ON b.stok_uuid = CONVERT(k.stok_uuid USING utf8mb4) COLLATE utf8mb4_unicode_ci
     WHERE b.stok_qty = 0 AND b.sed_ed < v_kirim
    ON DUPLICATE KEY UPDATE kadaluarsa = kadaluarsa + VALUES(kadaluarsa);

    -- a preparation without movements since M-5 held the same all along
    UPDATE lp_sed SET hari_cur = IF(saldo > 0, v_hk_cur, 0), hari_prev = IF(saldo > 0, v_hk_prev, 0)
     WHERE gerak = 0;

    DELETE FROM lplpo_detail WHERE lplpo_uuid = p_lplpo;
    INSERT INTO lplpo_detail (lplpo_uuid, sed_uuid, stok_awal, stok_masuk, persediaan, distribusi, stok_sisa,
                              stok_optimal, pakai_3bulan, hari_kalender, hari_stok, rata_pakai, rata_dasar,
                              stok_kadaluarsa, saran, lplpod_created_by)
    SELECT p_lplpo, CONVERT(x.sed_uuid USING utf8mb4) COLLATE utf8mb4_unicode_ci, x.sisa - x.masuk + x.keluar, x.masuk, x.sisa + x.keluar, x.keluar, x.sisa,
           x.optimal, x.pakai, x.hk, x.hs, ROUND(x.rata, 2), x.dasar, x.kd,
           GREATEST(0, x.optimal - x.sisa + x.kd), p_admin
      FROM (SELECT y.*, CAST(CEILING(y.rata * v_faktor) AS SIGNED) AS optimal
              FROM (SELECT s.sed_uuid, s.saldo - s.sesudah AS sisa, s.masuk, s.keluar,
                           LEAST(s.kadaluarsa, GREATEST(s.saldo - s.sesudah, 0)) AS kd,
                           IF(s.hari_cur > 0 OR s.hari_prev = 0, GREATEST(s.pakai_cur, 0), GREATEST(s.pakai_prev, 0)) AS pakai,
                           IF(s.hari_cur > 0 OR s.hari_prev = 0, v_hk_cur, v_hk_prev) AS hk,
                           IF(s.hari_cur > 0 OR s.hari_prev = 0, s.hari_cur, s.hari_prev) AS hs,
                           CASE WHEN s.hari_cur > 0 THEN GREATEST(s.pakai_cur, 0) * v_hk_cur / (s.hari_cur * 3)
                                WHEN s.hari_prev > 0 THEN GREATEST(s.pakai_prev, 0) * v_hk_prev / (s.hari_prev * 3)
                                ELSE 0 END AS rata,
                           CASE WHEN s.hari_cur > 0 THEN 'M-2..M' WHEN s.hari_prev > 0 THEN 'M-5..M-3'
                                ELSE '' END AS dasar
                      FROM lp_sed s) y) x;

    DROP TEMPORARY TABLE IF EXISTS lp_sed, lp_hari, lp_batch;
END $$

-- ---------------------------------------------------------------- LPLPO (health centre)

-- The unit's LPLPOs of a year.
DROP PROCEDURE IF EXISTS lplpo_master_tampildata $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE lplpo_master_tampildata(IN var_unit TEXT, IN var_tahun TEXT)
SQL SECURITY DEFINER
BEGIN
    CALL cek_baca_unit(var_unit);
    SELECT l.lplpo_uuid, u.unit_nama,
           nama_bulan_tahun(periode_awal(l.lplpo_periode)) AS pelaporan_formatted,
           nama_bulan_tahun(periode_awal(l.lplpo_periode) + INTERVAL 1 MONTH) AS permintaan_formatted,
           lplpo_status_teks(l.lplpo_status) AS lplpo_status_formatted,
           CAST(l.lplpo_status AS CHAR) AS lplpo_status
      FROM lplpo_master l
      JOIN master_unit u ON u.unit_uuid = l.lplpo_unit
     WHERE l.lplpo_unit = var_unit AND LEFT(l.lplpo_periode, 4) = COALESCE(var_tahun, '')
     ORDER BY l.lplpo_periode;
END $$

-- A row when the unit has an LPLPO for the period, none otherwise.
DROP PROCEDURE IF EXISTS lplpo_master_cek $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE lplpo_master_cek(IN var_unit TEXT, IN var_periode TEXT)
SQL SECURITY DEFINER
BEGIN
    CALL cek_baca_unit(var_unit);
    IF periode_awal(var_periode) IS NULL THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Periode LPLPO tidak valid (tahun 4 angka dan bulan 01-12)!';
    END IF;
    SELECT lplpo_uuid FROM lplpo_master WHERE lplpo_unit = var_unit AND lplpo_periode = var_periode;
END $$

-- Creates the LPLPO of a health centre for a period, with every line's
-- figures computed from the ledger.
DROP PROCEDURE IF EXISTS lplpo_master_tambah $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE lplpo_master_tambah(
    IN var_unit TEXT, IN var_periode TEXT, IN var_admin TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_unit VARCHAR(64);
    DECLARE v_ujenis CHAR(1);
    DECLARE v_m0 DATE DEFAULT periode_awal(var_periode);
    DECLARE v_uuid VARCHAR(64) DEFAULT UUID();
    DECLARE EXIT HANDLER FOR 1062
    BEGIN
        ROLLBACK;
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Pengajuan LPLPO ini sudah ada di sistem!';
    END;
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
        ROLLBACK;
        RESIGNAL;
    END;

    CALL cek_hak_akses(var_admin, 36);
    CALL cek_admin(var_admin, v_unit, v_ujenis);
    IF v_ujenis <> 'i' OR COALESCE(var_unit, '') <> v_unit THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'LPLPO hanya bisa dibuat oleh unit Puskesmas/KPM itu sendiri!';
    END IF;
    IF v_m0 IS NULL THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Periode LPLPO tidak valid (tahun 4 angka dan bulan 01-12)!';
    END IF;
    IF v_m0 > CURDATE() THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Periode LPLPO belum berjalan!';
    END IF;

    START TRANSACTION;
    IF EXISTS (SELECT 1 FROM lplpo_master WHERE lplpo_unit = v_unit AND lplpo_periode = var_periode FOR UPDATE) THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Pengajuan LPLPO ini sudah ada di sistem!';
    END IF;
    INSERT INTO lplpo_master (lplpo_uuid, lplpo_unit, lplpo_periode, lplpo_status, lplpo_created_by)
    VALUES (v_uuid, v_unit, var_periode, 0, var_admin);
    CALL lplpo_hitung(v_uuid, v_unit, v_m0, var_admin);
    COMMIT;
END $$

-- The health centre submits its own LPLPO (from draft or rejected).
DROP PROCEDURE IF EXISTS lplpo_master_ubahstatus $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE lplpo_master_ubahstatus(
    IN var_uuid TEXT, IN var_status TEXT, IN var_admin TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_unit VARCHAR(64);
    DECLARE v_ujenis CHAR(1);
    DECLARE v_lunit VARCHAR(64) DEFAULT NULL;
    DECLARE v_status INT;
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
        ROLLBACK;
        RESIGNAL;
    END;

    CALL cek_hak_akses(var_admin, 36);
    CALL cek_admin(var_admin, v_unit, v_ujenis);
    IF COALESCE(var_status, '') <> '1' THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Unit pelapor hanya bisa mengajukan LPLPO!';
    END IF;
    START TRANSACTION;
    SELECT lplpo_unit, lplpo_status INTO v_lunit, v_status
      FROM lplpo_master WHERE lplpo_uuid = COALESCE(var_uuid, '') FOR UPDATE;
    IF v_lunit IS NULL THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Data LPLPO tidak ditemukan!';
    END IF;
    IF v_lunit <> v_unit THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'LPLPO unit lain tidak bisa diubah!';
    END IF;
    IF v_status NOT IN (0, 3) THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'LPLPO ini sudah diajukan atau disetujui!';
    END IF;
    UPDATE lplpo_master
       SET lplpo_status = 1, lplpo_status_by = var_admin, lplpo_status_at = NOW(),
           lplpo_updated_by = var_admin, lplpo_updated_at = NOW()
     WHERE lplpo_uuid = var_uuid;
    COMMIT;
END $$

-- The lines of an LPLPO: the eleven figures of the report, then the
-- approved total of the line. p_semua = 0: only lines with a request.
DROP PROCEDURE IF EXISTS lplpo_detail_daftar $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE lplpo_detail_daftar(IN p_uuid TEXT, IN p_semua TINYINT)
SQL SECURITY DEFINER
BEGIN
    CALL cek_baca_dokumen(p_uuid);
    SELECT d.sed_uuid, s.sed_nama, j.jenis_nama, sa.satuan_nama,
           d.stok_awal, d.stok_masuk, d.persediaan, d.distribusi, d.stok_sisa, d.stok_optimal,
           COALESCE(CAST(d.permintaan AS CHAR), '') AS permintaan,
           COALESCE((SELECT SUM(p.sed_qty) FROM scoring_persetujuan p
                      WHERE p.persetujuan_ref = d.lplpo_uuid AND p.sed_uuid = d.sed_uuid), 0) AS persetujuan
      FROM lplpo_detail d
      JOIN master_sediaan s ON s.sed_uuid = d.sed_uuid
      JOIN master_jenis j ON j.jenis_uuid = s.jenis_uuid
      JOIN master_satuan sa ON sa.satuan_uuid = s.satuan_uuid
     WHERE d.lplpo_uuid = p_uuid AND (p_semua = 1 OR d.permintaan IS NOT NULL)
     ORDER BY s.sed_nama;
END $$

DROP PROCEDURE IF EXISTS lplpo_detail_tampildata $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE lplpo_detail_tampildata(IN var_uuid TEXT)
SQL SECURITY DEFINER
BEGIN
    CALL lplpo_detail_daftar(var_uuid, 0);
END $$

DROP PROCEDURE IF EXISTS lplpo_detail_tampildata_all $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE lplpo_detail_tampildata_all(IN var_uuid TEXT)
SQL SECURITY DEFINER
BEGIN
    CALL lplpo_detail_daftar(var_uuid, 1);
END $$

-- The suggested request of every line and its working, in the order of the
-- line lists.
DROP PROCEDURE IF EXISTS lplpo_detail_saran $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE lplpo_detail_saran(IN var_uuid TEXT)
SQL SECURITY DEFINER
BEGIN
    CALL cek_baca_dokumen(var_uuid);
    SELECT d.sed_uuid, d.saran, d.pakai_3bulan, d.hari_kalender, d.hari_stok,
           fmt_desimal(d.rata_pakai) AS rata_pakai, d.rata_dasar, d.stok_kadaluarsa
      FROM lplpo_detail d
      JOIN master_sediaan s ON s.sed_uuid = d.sed_uuid
     WHERE d.lplpo_uuid = var_uuid
     ORDER BY s.sed_nama;
END $$

-- A row when the line's request is filled, none otherwise.
DROP PROCEDURE IF EXISTS lplpo_detail_permintaan_cek $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE lplpo_detail_permintaan_cek(IN var_lp_uuid TEXT, IN var_sed_uuid TEXT)
SQL SECURITY DEFINER
BEGIN
    CALL cek_baca_dokumen(var_lp_uuid);
    SELECT lplpod_uuid, permintaan FROM lplpo_detail
     WHERE lplpo_uuid = var_lp_uuid AND sed_uuid = var_sed_uuid AND permintaan IS NOT NULL;
END $$

-- Sets the request of one line of the user's own draft LPLPO.
DROP PROCEDURE IF EXISTS lplpo_permintaan_simpan $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE lplpo_permintaan_simpan(
    IN p_lp TEXT, IN p_sed TEXT, IN p_permintaan TEXT, IN p_admin TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_unit VARCHAR(64);
    DECLARE v_ujenis CHAR(1);
    DECLARE v_lunit VARCHAR(64) DEFAULT NULL;
    DECLARE v_status INT;
    DECLARE v_qty INT DEFAULT jumlah_bulat(p_permintaan, 0);
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
        ROLLBACK;
        RESIGNAL;
    END;

    CALL cek_hak_akses(p_admin, 36);
    CALL cek_admin(p_admin, v_unit, v_ujenis);
    IF v_qty IS NULL THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Permintaan harus bilangan bulat 0 atau lebih!';
    END IF;
    START TRANSACTION;
    SELECT lplpo_unit, lplpo_status INTO v_lunit, v_status
      FROM lplpo_master WHERE lplpo_uuid = COALESCE(p_lp, '') FOR UPDATE;
    IF v_lunit IS NULL THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Data LPLPO tidak ditemukan!';
    END IF;
    IF v_lunit <> v_unit THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'LPLPO unit lain tidak bisa diubah!';
    END IF;
    IF v_status <> 0 THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Permintaan hanya bisa diubah ketika LPLPO masih berstatus DRAFT!';
    END IF;
    UPDATE lplpo_detail
       SET permintaan = v_qty, permintaan_by = p_admin, permintaan_at = NOW(),
           lplpod_updated_by = p_admin, lplpod_updated_at = NOW()
     WHERE lplpo_uuid = p_lp AND sed_uuid = COALESCE(p_sed, '');
    IF ROW_COUNT() = 0 AND NOT EXISTS (SELECT 1 FROM lplpo_detail WHERE lplpo_uuid = p_lp AND sed_uuid = p_sed) THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Sediaan ini tidak ada di LPLPO!';
    END IF;
    COMMIT;
END $$

DROP PROCEDURE IF EXISTS lplpo_detail_permintaan_tambah $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE lplpo_detail_permintaan_tambah(
    IN var_lp_uuid TEXT, IN var_sed_uuid TEXT, IN var_permintaan TEXT, IN var_admin TEXT)
SQL SECURITY DEFINER
BEGIN
    CALL lplpo_permintaan_simpan(var_lp_uuid, var_sed_uuid, var_permintaan, var_admin);
END $$

DROP PROCEDURE IF EXISTS lplpo_detail_permintaan_ubah $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE lplpo_detail_permintaan_ubah(
    IN var_lp_uuid TEXT, IN var_sed_uuid TEXT, IN var_permintaan TEXT, IN var_admin TEXT)
SQL SECURITY DEFINER
BEGIN
    CALL lplpo_permintaan_simpan(var_lp_uuid, var_sed_uuid, var_permintaan, var_admin);
END $$

-- Copies the suggested request into every line of the user's own draft
-- LPLPO whose request is still empty (and whose suggestion is above 0).
DROP PROCEDURE IF EXISTS lplpo_detail_salin_saran $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE lplpo_detail_salin_saran(IN var_uuid TEXT, IN var_admin TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_unit VARCHAR(64);
    DECLARE v_ujenis CHAR(1);
    DECLARE v_lunit VARCHAR(64) DEFAULT NULL;
    DECLARE v_status INT;
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
        ROLLBACK;
        RESIGNAL;
    END;

    CALL cek_hak_akses(var_admin, 36);
    CALL cek_admin(var_admin, v_unit, v_ujenis);
    START TRANSACTION;
    SELECT lplpo_unit, lplpo_status INTO v_lunit, v_status
      FROM lplpo_master WHERE lplpo_uuid = COALESCE(var_uuid, '') FOR UPDATE;
    IF v_lunit IS NULL THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Data LPLPO tidak ditemukan!';
    END IF;
    IF v_lunit <> v_unit THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'LPLPO unit lain tidak bisa diubah!';
    END IF;
    IF v_status <> 0 THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Permintaan hanya bisa diubah ketika LPLPO masih berstatus DRAFT!';
    END IF;
    UPDATE lplpo_detail
       SET permintaan = saran, permintaan_by = var_admin, permintaan_at = NOW(),
           lplpod_updated_by = var_admin, lplpod_updated_at = NOW()
     WHERE lplpo_uuid = var_uuid AND permintaan IS NULL AND saran > 0;
    COMMIT;
END $$

-- ---------------------------------------------------------------- LPLPO verification

-- The LPLPOs of every unit for a period.
DROP PROCEDURE IF EXISTS scoring_lplpo_master_tampildata $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE scoring_lplpo_master_tampildata(IN var_periode TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_lingkup VARCHAR(64) DEFAULT baca_lingkup();
    SELECT l.lplpo_uuid, u.unit_nama,
           nama_bulan_tahun(periode_awal(l.lplpo_periode)) AS pelaporan_formatted,
           nama_bulan_tahun(periode_awal(l.lplpo_periode) + INTERVAL 1 MONTH) AS permintaan_formatted,
           lplpo_status_teks(l.lplpo_status) AS lplpo_status_formatted,
           CAST(l.lplpo_status AS CHAR) AS lplpo_status
      FROM lplpo_master l
      JOIN master_unit u ON u.unit_uuid = l.lplpo_unit
     WHERE l.lplpo_periode = COALESCE(var_periode, '') AND (v_lingkup IS NULL OR v_lingkup IN (u.unit_uuid, u.unit_induk))
     ORDER BY u.unit_nama;
END $$

DROP PROCEDURE IF EXISTS scoring_lplpo_cekstatus $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE scoring_lplpo_cekstatus(IN trans_uuid TEXT)
SQL SECURITY DEFINER
BEGIN
    CALL cek_baca_dokumen(trans_uuid);
    SELECT CAST(lplpo_status AS CHAR) AS lplpo_status FROM lplpo_master WHERE lplpo_uuid = trans_uuid;
END $$

-- Posts (p_arah = 1) or reverses (-1) the approvals of an LPLPO, in the
-- caller's transaction: the approving unit's batch out, the LPLPO's unit
-- in, in the order of the batch key.
DROP PROCEDURE IF EXISTS stok_posting_lplpo $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE stok_posting_lplpo(
    IN p_uuid VARCHAR(64), IN p_arah INT, IN p_admin VARCHAR(64))
SQL SECURITY DEFINER
BEGIN
    DECLARE v_unit VARCHAR(64);
    DECLARE v_date DATETIME DEFAULT NOW();
    DECLARE v_done TINYINT DEFAULT 0;
    DECLARE c_unit, c_sed, c_dana, c_stok, c_lawan, c_line VARCHAR(64);
    DECLARE c_batch VARCHAR(100);
    DECLARE c_ed DATE;
    DECLARE c_harga DECIMAL(18,2);
    DECLARE c_qty INT;
    DECLARE cur CURSOR FOR
        SELECT m.unit, m.sed, m.batch, m.ed, m.dana, m.harga, m.qty, m.stok, m.lawan, m.line
          FROM (
            SELECT p.persetujuan_unit AS unit, p.sed_uuid AS sed, p.sed_batch AS batch, p.sed_ed AS ed,
                   p.sed_sumberdana AS dana, p.sed_hargaperolehan AS harga, -p.sed_qty AS qty,
                   p.persetujuan_stok_uuid AS stok, v_unit AS lawan, p.persetujuan_uuid AS line
              FROM scoring_persetujuan p WHERE p.persetujuan_ref = p_uuid
            UNION ALL
            SELECT v_unit, p.sed_uuid, p.sed_batch, p.sed_ed, p.sed_sumberdana, p.sed_hargaperolehan,
                   p.sed_qty, NULL, p.persetujuan_unit, p.persetujuan_uuid
              FROM scoring_persetujuan p WHERE p.persetujuan_ref = p_uuid
          ) m
         ORDER BY m.unit, m.sed, m.batch, m.ed, m.dana, m.harga, m.qty * p_arah;
    DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_done = 1;

    SELECT lplpo_unit INTO v_unit FROM lplpo_master WHERE lplpo_uuid = p_uuid;
    OPEN cur;
    baca: LOOP
        FETCH cur INTO c_unit, c_sed, c_batch, c_ed, c_dana, c_harga, c_qty, c_stok, c_lawan, c_line;
        IF v_done = 1 THEN
            LEAVE baca;
        END IF;
        CALL stok_mutasi(c_unit, c_sed, c_batch, c_ed, c_dana, c_harga, c_qty * p_arah, v_date,
                         'lplpo', 'scoring_persetujuan', p_uuid, c_line, c_lawan, IF(p_arah < 0, 1, 0),
                         p_admin, c_stok);
    END LOOP;
    CLOSE cur;
    UPDATE scoring_persetujuan
       SET persetujuan_posted_at = IF(p_arah > 0, NOW(), NULL),
           persetujuan_posted_by = IF(p_arah > 0, p_admin, NULL)
     WHERE persetujuan_ref = p_uuid;
END $$

-- One verification status change of an LPLPO: into "2" posts its
-- approvals, out of "2" reverses them (refused whole when stock is short).
DROP PROCEDURE IF EXISTS scoring_lplpo_status_ubah $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE scoring_lplpo_status_ubah(
    IN p_uuid TEXT, IN p_index TEXT, IN p_admin TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_unit VARCHAR(64);
    DECLARE v_ujenis CHAR(1);
    DECLARE v_status INT DEFAULT NULL;
    DECLARE v_target INT;
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
        ROLLBACK;
        RESIGNAL;
    END;

    CALL cek_hak_akses(p_admin, 41);
    CALL cek_admin(p_admin, v_unit, v_ujenis);
    IF v_ujenis <> 'p' THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Verifikasi LPLPO hanya oleh Instalasi Farmasi pusat!';
    END IF;
    IF COALESCE(p_index, '') NOT IN ('0', '1', '2', '3') THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Status tidak valid!';
    END IF;
    SET v_target = CAST(p_index AS INT);
    SET TRANSACTION ISOLATION LEVEL READ COMMITTED;
    START TRANSACTION;
    SELECT lplpo_status INTO v_status FROM lplpo_master WHERE lplpo_uuid = COALESCE(p_uuid, '') FOR UPDATE;
    IF v_status IS NULL THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Data LPLPO tidak ditemukan!';
    END IF;
    IF v_target = 2 AND v_status <> 2 THEN
        CALL stok_posting_lplpo(p_uuid, 1, p_admin);
    ELSEIF v_target <> 2 AND v_status = 2 THEN
        CALL stok_posting_lplpo(p_uuid, -1, p_admin);
    END IF;
    UPDATE lplpo_master
       SET lplpo_status = v_target, lplpo_status_by = p_admin, lplpo_status_at = NOW(),
           lplpo_updated_by = p_admin, lplpo_updated_at = NOW()
     WHERE lplpo_uuid = p_uuid;
    COMMIT;
END $$

-- As trans_master_updatestatus: a deadlock or lock wait with a concurrent
-- posting is rolled back and the change run again.
DROP PROCEDURE IF EXISTS scoring_lplpo_updatestatus $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE scoring_lplpo_updatestatus(
    IN var_uuid TEXT, IN var_index TEXT, IN var_admin TEXT)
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
            CALL scoring_lplpo_status_ubah(var_uuid, var_index, var_admin);
        END;
        IF v_ulang = 1 THEN
            DO SLEEP(0.01 * v_coba);
        END IF;
    END WHILE;
END $$

-- ---------------------------------------------------------------- approvals

-- Records one approval of the central pharmacy on a submitted LPLPO or
-- request: a batch of its own stock, found by preparation, funding source,
-- batch code and expiry; price and expiry are the batch's.
DROP PROCEDURE IF EXISTS scoring_persetujuan_tambah_sekali $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE scoring_persetujuan_tambah_sekali(
    IN var_trans_uuid TEXT, IN var_sed_uuid TEXT, IN var_qty TEXT, IN var_batch TEXT, IN var_sumberdana TEXT,
    IN var_hargaperolehan TEXT, IN var_ed TEXT, IN var_admin TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_unit VARCHAR(64);
    DECLARE v_ujenis CHAR(1);
    DECLARE v_qty INT DEFAULT jumlah_bulat(var_qty, 1);
    DECLARE v_ed DATE DEFAULT NULL;
    DECLARE v_tujuan VARCHAR(64) DEFAULT NULL;
    DECLARE v_status INT;
    DECLARE v_jenis VARCHAR(40);
    DECLARE v_stok VARCHAR(64) DEFAULT NULL;
    DECLARE v_ada BIGINT;
    DECLARE v_terikat BIGINT;
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
        ROLLBACK;
        RESIGNAL;
    END;

    CALL cek_admin(var_admin, v_unit, v_ujenis);
    IF v_ujenis <> 'p' THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Persetujuan hanya bisa diberikan oleh Instalasi Farmasi pusat!';
    END IF;
    IF v_qty IS NULL THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Jumlah persetujuan harus bilangan bulat lebih dari 0!';
    END IF;
    IF TRIM(COALESCE(var_ed, '')) = '' THEN
        SET v_ed = DATE '9999-12-31';
    ELSEIF TRIM(var_ed) REGEXP '^[0-9]{4}-[0-9]{2}-[0-9]{2}$' THEN
        SET v_ed = DATE(tanggal_valid(TRIM(var_ed)));
    END IF;
    IF v_ed IS NULL THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Tanggal kadaluarsa tidak valid (yyyy-mm-dd)!';
    END IF;

    SET TRANSACTION ISOLATION LEVEL READ COMMITTED;
    START TRANSACTION;
    SELECT lplpo_unit, lplpo_status, 'lplpo' INTO v_tujuan, v_status, v_jenis
      FROM lplpo_master WHERE lplpo_uuid = COALESCE(var_trans_uuid, '') FOR UPDATE;
    IF v_tujuan IS NULL THEN
        SELECT trans_unit, trans_status, trans_jenis INTO v_tujuan, v_status, v_jenis
          FROM transaksi_master WHERE trans_uuid = COALESCE(var_trans_uuid, '') FOR UPDATE;
        IF v_tujuan IS NULL OR v_jenis NOT IN ('usul_bonobat', 'usul_vaksin') THEN
            SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Usulan atau LPLPO tidak ditemukan!';
        END IF;
    END IF;
    -- the verification list of the document's kind
    IF v_jenis = 'lplpo' THEN
        CALL cek_hak_akses(var_admin, 41);
    ELSE
        CALL cek_hak_transaksi(var_admin, v_jenis, 1);
    END IF;
    IF v_status <> 1 THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Data hanya bisa ditambah ketika masih berstatus DIAJUKAN!';
    END IF;
    IF v_jenis = 'lplpo' AND NOT EXISTS (SELECT 1 FROM lplpo_detail WHERE lplpo_uuid = var_trans_uuid
                                                                      AND sed_uuid = COALESCE(var_sed_uuid, '')) THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Sediaan ini tidak ada di LPLPO!';
    END IF;

    SELECT stok_uuid, stok_qty INTO v_stok, v_ada
      FROM stok_saldo
     WHERE stok_unit = v_unit AND sed_uuid = COALESCE(var_sed_uuid, '')
       AND sed_sumberdana = COALESCE(var_sumberdana, '') AND sed_batch = COALESCE(var_batch, '')
       AND sed_ed = v_ed
     ORDER BY (TRIM(COALESCE(var_hargaperolehan, '')) = CAST(CAST(ROUND(sed_hargaperolehan) AS INT) AS CHAR)) DESC,
              stok_qty DESC, stok_uuid
     LIMIT 1
       FOR UPDATE;
    IF v_stok IS NULL THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Stok sediaan dengan batch ini tidak ada di unit!';
    END IF;
    -- a change of the batch row, so that an approval or posting of the same
    -- batch on another node of a cluster conflicts with this one
    UPDATE stok_saldo SET stok_versi = stok_versi + 1 WHERE stok_uuid = v_stok;
    -- what approvals of other submitted documents already hold of it
    SELECT COALESCE(SUM(p.sed_qty), 0) INTO v_terikat
      FROM scoring_persetujuan p
      LEFT JOIN lplpo_master l ON l.lplpo_uuid = p.persetujuan_ref
      LEFT JOIN transaksi_master m ON m.trans_uuid = p.persetujuan_ref
     WHERE p.persetujuan_stok_uuid = v_stok AND p.persetujuan_posted_at IS NULL
       AND COALESCE(l.lplpo_status, m.trans_status) = 1;
    IF v_qty > v_ada - v_terikat THEN
        SET @gudarin_msg = CONCAT('Jumlah persetujuan tidak boleh melebihi stok tersedia! (stok ', v_ada,
                                  ', sudah disetujui belum diproses ', v_terikat, ', tersedia ',
                                  GREATEST(v_ada - v_terikat, 0), ')');
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = @gudarin_msg;
    END IF;
    INSERT INTO scoring_persetujuan (persetujuan_ref, persetujuan_jenis, persetujuan_unit, persetujuan_unit_tujuan,
                                     sed_uuid, sed_sumberdana, sed_batch, sed_ed, sed_hargaperolehan, sed_qty,
                                     persetujuan_stok_uuid, persetujuan_created_by)
    SELECT var_trans_uuid, v_jenis, v_unit, v_tujuan, sed_uuid, sed_sumberdana, sed_batch, sed_ed,
           sed_hargaperolehan, v_qty, stok_uuid, var_admin
      FROM stok_saldo WHERE stok_uuid = v_stok;
    COMMIT;
END $$

-- Deletes an approval that has not been posted, while its document is
-- still submitted.
DROP PROCEDURE IF EXISTS scoring_persetujuan_hapus $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE scoring_persetujuan_hapus(IN var_uuid TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_ref VARCHAR(64) DEFAULT NULL;
    DECLARE v_posted TINYINT;
    DECLARE v_status INT DEFAULT NULL;
    DECLARE v_sesi VARCHAR(64) DEFAULT sesi_pengguna();
    DECLARE v_unit VARCHAR(64);
    DECLARE v_ujenis CHAR(1);
    DECLARE v_jenis VARCHAR(40) DEFAULT NULL;
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
        ROLLBACK;
        RESIGNAL;
    END;

    START TRANSACTION;
    SELECT persetujuan_ref, persetujuan_posted_at IS NOT NULL INTO v_ref, v_posted
      FROM scoring_persetujuan WHERE persetujuan_uuid = COALESCE(var_uuid, '') FOR UPDATE;
    IF v_ref IS NULL THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Data persetujuan tidak ditemukan!';
    END IF;
    -- the call names no acting user: it is the user of the connection, who
    -- must be allowed to approve that document
    IF v_sesi IS NOT NULL THEN
        CALL cek_admin(v_sesi, v_unit, v_ujenis);
        IF v_ujenis <> 'p' THEN
            SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Persetujuan hanya bisa diberikan oleh Instalasi Farmasi pusat!';
        END IF;
        SELECT trans_jenis INTO v_jenis FROM transaksi_master WHERE trans_uuid = v_ref;
        IF v_jenis IS NULL THEN
            CALL cek_hak_akses(v_sesi, 41);
        ELSE
            CALL cek_hak_transaksi(v_sesi, v_jenis, 1);
        END IF;
    END IF;
    SELECT COALESCE((SELECT trans_status FROM transaksi_master WHERE trans_uuid = v_ref),
                    (SELECT lplpo_status FROM lplpo_master WHERE lplpo_uuid = v_ref)) INTO v_status;
    IF v_posted OR COALESCE(v_status, -1) <> 1 THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Data hanya bisa dihapus ketika masih berstatus DIAJUKAN!';
    END IF;
    DELETE FROM scoring_persetujuan WHERE persetujuan_uuid = var_uuid;
    COMMIT;
END $$

-- ---------------------------------------------------------------- request verification

-- Submitted, approved and rejected requests of one kind of every unit,
-- dated within the days of the range.
DROP PROCEDURE IF EXISTS scoring_master_tampildata $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE scoring_master_tampildata(
    IN var_jenis TEXT, IN var_keyword TEXT, IN var_dstart TEXT, IN var_dend TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_awal DATE DEFAULT DATE(tanggal_valid(var_dstart));
    DECLARE v_akhir DATE DEFAULT DATE(tanggal_valid(var_dend)) + INTERVAL 1 DAY;
    DECLARE v_lingkup VARCHAR(64) DEFAULT baca_lingkup();
    SELECT m.trans_uuid, fmt_tanggal(m.trans_date) AS tanggal_transaksi, m.trans_no, u.unit_nama,
           status_teks(m.trans_status) AS trans_status_keterangan,
           CAST(m.trans_status AS CHAR) AS trans_status
      FROM transaksi_master m
      JOIN master_unit u ON u.unit_uuid = m.trans_unit
     WHERE m.trans_jenis = var_jenis AND var_jenis IN ('usul_bonobat', 'usul_vaksin')
       AND m.trans_status IN (1, 2, 3) AND (v_lingkup IS NULL OR v_lingkup IN (u.unit_uuid, u.unit_induk))
       AND m.trans_date >= v_awal AND m.trans_date < v_akhir
       AND (COALESCE(var_keyword, '') = '' OR m.trans_no LIKE pola_cari(var_keyword)
            OR u.unit_nama LIKE pola_cari(var_keyword))
     ORDER BY m.trans_date DESC, m.trans_no DESC;
END $$

DROP PROCEDURE IF EXISTS scoring_detail_tampildata $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE scoring_detail_tampildata(IN var_uuid TEXT)
SQL SECURITY DEFINER
BEGIN
    CALL cek_baca_dokumen(var_uuid);
    SELECT d.transd_uuid, s.sed_nama, d.sed_qty, sa.satuan_nama, d.sed_uuid
      FROM transaksi_detail d
      JOIN master_sediaan s ON s.sed_uuid = d.sed_uuid
      JOIN master_satuan sa ON sa.satuan_uuid = s.satuan_uuid
     WHERE d.trans_uuid = var_uuid
     ORDER BY d.transd_seq;
END $$

-- pemakaian_tambah_sekali run again when it met a deadlock, a lock wait timeout, or a
-- conflict with a write on another node of a cluster (reported as a
-- deadlock at commit): each of those rolled it back whole.
DROP PROCEDURE IF EXISTS pemakaian_tambah $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE pemakaian_tambah(
    IN var_unit TEXT, IN var_date TEXT, IN var_sediaan TEXT, IN var_sumberdana TEXT, IN var_batch TEXT,
    IN var_qty TEXT, IN var_admin TEXT)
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
            CALL pemakaian_tambah_sekali(var_unit, var_date, var_sediaan, var_sumberdana, var_batch, var_qty, var_admin);
        END;
        IF v_ulang = 1 THEN
            DO SLEEP(0.01 * v_coba);
        END IF;
    END WHILE;
END $$

-- pemakaian_hapus_sekali run again when it met a deadlock, a lock wait timeout, or a
-- conflict with a write on another node of a cluster (reported as a
-- deadlock at commit): each of those rolled it back whole.
DROP PROCEDURE IF EXISTS pemakaian_hapus $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE pemakaian_hapus(
    IN var_pmk_uuid TEXT, IN var_admin TEXT)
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
            CALL pemakaian_hapus_sekali(var_pmk_uuid, var_admin);
        END;
        IF v_ulang = 1 THEN
            DO SLEEP(0.01 * v_coba);
        END IF;
    END WHILE;
END $$

-- scoring_persetujuan_tambah_sekali run again when it met a deadlock, a lock wait timeout, or a
-- conflict with a write on another node of a cluster (reported as a
-- deadlock at commit): each of those rolled it back whole.
DROP PROCEDURE IF EXISTS scoring_persetujuan_tambah $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE scoring_persetujuan_tambah(
    IN var_trans_uuid TEXT, IN var_sed_uuid TEXT, IN var_qty TEXT, IN var_batch TEXT, IN var_sumberdana TEXT,
    IN var_hargaperolehan TEXT, IN var_ed TEXT, IN var_admin TEXT)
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
            CALL scoring_persetujuan_tambah_sekali(var_trans_uuid, var_sed_uuid, var_qty, var_batch, var_sumberdana, var_hargaperolehan, var_ed, var_admin);
        END;
        IF v_ulang = 1 THEN
            DO SLEEP(0.01 * v_coba);
        END IF;
    END WHILE;
END $$

DELIMITER ;
