-- The dashboard's warnings: expired and soon-expiring batches, preparations
-- out of stock or below their optimal stock, stock value by funding source
-- (server/README.md, "Dashboard"). Read only.

SET NAMES utf8mb4 COLLATE utf8mb4_unicode_ci;

DELIMITER $$

-- Fills the two working tables both dashboard procedures read:
--   tmp_dash_unit: the units whose stock counts (the whole office for the
--     central pharmacy; otherwise the unit and its sub-units);
--   tmp_dash_sed: every preparation the scope holds or has held, with its
--     stock on hand, its net use over the last three months (what left the
--     scope, not moves inside it) and its optimal stock, ceil(2 × use ÷ 3).
-- Returns the scope's description in p_lingkup; an unknown unit is refused.
DROP PROCEDURE IF EXISTS dashboard_isi $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE dashboard_isi(IN p_unit TEXT, OUT p_lingkup VARCHAR(300))
SQL SECURITY DEFINER
BEGIN
    DECLARE v_jenis CHAR(1);
    DECLARE v_nama VARCHAR(200);
    DECLARE v_semua TINYINT DEFAULT 0;
    DECLARE v_dari DATE DEFAULT CURDATE() - INTERVAL 3 MONTH;
    CALL cek_baca_unit(p_unit);

    SELECT unit_jenis, unit_nama INTO v_jenis, v_nama
      FROM master_unit WHERE unit_uuid = p_unit AND unit_deleted_at IS NULL AND unit_jenis IN ('p', 'i');
    IF v_jenis IS NULL THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Unit tidak dikenal!';
    END IF;
    SET v_semua = (v_jenis = 'p');
    SET p_lingkup = IF(v_semua, 'Seluruh unit', v_nama);

    DROP TEMPORARY TABLE IF EXISTS tmp_dash_unit;
    CREATE TEMPORARY TABLE tmp_dash_unit (unit_uuid VARCHAR(64) NOT NULL PRIMARY KEY) ENGINE = MEMORY;
    INSERT INTO tmp_dash_unit
    SELECT unit_uuid FROM master_unit
     WHERE (unit_uuid = p_unit OR unit_induk = p_unit OR (v_semua AND unit_jenis IN ('p', 'i')));

    -- the live batches of the scope, read unit by unit: with the unit a
    -- constant, "stok_qty > 0" is one range of ix_stok_tersedia whatever the
    -- number of emptied batches (joined, the unit would be a lookup that
    -- walks them all)
    DROP TEMPORARY TABLE IF EXISTS tmp_dash_batch;
    CREATE TEMPORARY TABLE tmp_dash_batch (
        stok_uuid VARCHAR(64) NOT NULL PRIMARY KEY,
        stok_unit VARCHAR(64) NOT NULL,
        sed_uuid VARCHAR(64) NOT NULL,
        sed_batch VARCHAR(100) NOT NULL,
        sed_ed DATE NOT NULL,
        sed_sumberdana VARCHAR(64) NOT NULL,
        stok_qty BIGINT NOT NULL,
        nilai DECIMAL(24,0) NOT NULL
    ) ENGINE = MEMORY;
    BEGIN
        DECLARE v_u VARCHAR(64);
        DECLARE v_selesai TINYINT DEFAULT 0;
        DECLARE c_unit CURSOR FOR SELECT unit_uuid FROM tmp_dash_unit;
        DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_selesai = 1;
        OPEN c_unit;
        baca: LOOP
            FETCH c_unit INTO v_u;
            IF v_selesai = 1 THEN
                LEAVE baca;
            END IF;
            -- read without locking (an INSERT ... SELECT would otherwise
            -- hold the rows and their gaps against the postings that change
            -- them, and deadlock with those); for the next statement only
            SET TRANSACTION ISOLATION LEVEL READ COMMITTED;
            INSERT INTO tmp_dash_batch
            SELECT s.stok_uuid, s.stok_unit, s.sed_uuid, s.sed_batch, s.sed_ed, s.sed_sumberdana, s.stok_qty,
                   ROUND(s.stok_qty * s.sed_hargaperolehan)
              FROM stok_saldo s FORCE INDEX (ix_stok_tersedia)
             WHERE s.stok_unit = v_u AND s.stok_qty > 0;
        END LOOP;
        CLOSE c_unit;
    END;

    DROP TEMPORARY TABLE IF EXISTS tmp_dash_sed;
    CREATE TEMPORARY TABLE tmp_dash_sed (
        sed_uuid VARCHAR(64) NOT NULL PRIMARY KEY,
        qty BIGINT NOT NULL DEFAULT 0,
        pakai BIGINT NOT NULL DEFAULT 0,
        optimal BIGINT NOT NULL DEFAULT 0
    ) ENGINE = MEMORY;
    INSERT INTO tmp_dash_sed (sed_uuid, qty)
    SELECT sed_uuid, stok_qty FROM tmp_dash_batch
    ON DUPLICATE KEY UPDATE qty = qty + VALUES(qty);
    -- held before, none now: the preparations with any balance row in the
    -- scope (for the whole office every balance row counts: external units
    -- hold no stock), one index look-up per preparation of the catalogue
    SET TRANSACTION ISOLATION LEVEL READ COMMITTED;
    IF v_semua THEN
        INSERT IGNORE INTO tmp_dash_sed (sed_uuid, qty)
        SELECT m.sed_uuid, 0 FROM master_sediaan m
         WHERE EXISTS (SELECT 1 FROM stok_saldo s FORCE INDEX (ix_stok_sed) WHERE s.sed_uuid = m.sed_uuid);
    ELSE
        INSERT IGNORE INTO tmp_dash_sed (sed_uuid, qty)
        SELECT m.sed_uuid, 0 FROM master_sediaan m
         WHERE EXISTS (SELECT 1 FROM tmp_dash_unit u JOIN stok_saldo s FORCE INDEX (uq_stok_batch)
                         ON s.stok_unit = u.unit_uuid AND s.sed_uuid = m.sed_uuid);
    END IF;
    -- use: the ledger of the last three months (one range of its dates,
    -- where the postings append: read without locking it)
    SET TRANSACTION ISOLATION LEVEL READ COMMITTED;
    INSERT INTO tmp_dash_sed (sed_uuid, pakai)
    SELECT k.sed_uuid, SUM(ks_keluar_bersih(k.ks_masuk, k.ks_keluar, k.ks_pembatalan))
      FROM stok_kartu k FORCE INDEX (ix_ks_date)
      JOIN tmp_dash_unit u ON u.unit_uuid = k.ks_unit
      LEFT JOIN master_unit l ON l.unit_uuid = k.ks_unit_lawan
     WHERE k.ks_date >= v_dari
       AND NOT (COALESCE(l.unit_uuid = p_unit OR l.unit_induk = p_unit, FALSE)
                OR (v_semua AND COALESCE(l.unit_jenis IN ('p', 'i'), FALSE)))
     GROUP BY k.sed_uuid
    ON DUPLICATE KEY UPDATE pakai = VALUES(pakai);
    UPDATE tmp_dash_sed SET pakai = GREATEST(pakai, 0), optimal = (2 * GREATEST(pakai, 0) + 2) DIV 3;
END $$

-- The dashboard's figures for the unit, one row per figure:
--   kelompok 'expired'      batches on hand whose expiry is on or before today;
--            'akan_expired' batches on hand expiring after today and before
--                           today plus three months;
--            'kosong'       preparations held (now or before) with none on hand;
--            'kurang'       preparations on hand below their optimal stock;
--            'dana'         stock on hand per funding source (kunci = its key,
--                           '' for none), largest value first.
-- `jumlah` counts batches (expired, akan_expired, dana) or preparations;
-- `nilai` is whole rupiah (quantity × acquisition price, rounded per batch).
-- The four warning rows are always there, with zeros when nothing is wrong.
DROP PROCEDURE IF EXISTS dashboard_ringkasan $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE dashboard_ringkasan(IN var_unit TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_lingkup VARCHAR(300);
    CALL dashboard_isi(var_unit, v_lingkup);

    -- (a temporary table is read once per statement, so one statement per figure)
    DROP TEMPORARY TABLE IF EXISTS tmp_dash_hasil;
    CREATE TEMPORARY TABLE tmp_dash_hasil (
        urut INT NOT NULL,
        kelompok VARCHAR(20) NOT NULL,
        kunci VARCHAR(64) NOT NULL DEFAULT '',
        keterangan VARCHAR(200) NOT NULL,
        jumlah BIGINT NOT NULL,
        nilai DECIMAL(24,0) NOT NULL
    ) ENGINE = MEMORY;
    INSERT INTO tmp_dash_hasil
    SELECT 1, 'expired', '', 'Sudah kadaluarsa', COUNT(*), COALESCE(SUM(s.nilai), 0)
      FROM tmp_dash_batch s
     WHERE s.sed_ed <= CURDATE();
    INSERT INTO tmp_dash_hasil
    SELECT 2, 'akan_expired', '', 'Kadaluarsa dalam 3 bulan', COUNT(*),
           COALESCE(SUM(s.nilai), 0)
      FROM tmp_dash_batch s
     WHERE s.sed_ed > CURDATE() AND s.sed_ed < CURDATE() + INTERVAL 3 MONTH;
    INSERT INTO tmp_dash_hasil
    SELECT 3, 'kosong', '', 'Stok kosong', COALESCE(SUM(qty = 0), 0), 0 FROM tmp_dash_sed;
    INSERT INTO tmp_dash_hasil
    SELECT 4, 'kurang', '', 'Di bawah stok optimal', COALESCE(SUM(qty > 0 AND qty < optimal), 0), 0 FROM tmp_dash_sed;
    INSERT INTO tmp_dash_hasil
    SELECT 5, 'dana', s.sed_sumberdana,
           COALESCE(MAX(d.dana_nama), IF(s.sed_sumberdana = '', 'Tanpa sumber dana', s.sed_sumberdana)),
           COUNT(*), SUM(s.nilai)
      FROM tmp_dash_batch s
      LEFT JOIN master_sumberdana d ON d.dana_uuid = s.sed_sumberdana
     WHERE s.stok_qty > 0
     GROUP BY s.sed_sumberdana;

    SELECT kelompok, kunci, keterangan, jumlah, nilai, v_lingkup AS lingkup
      FROM tmp_dash_hasil
     ORDER BY urut, IF(kelompok = 'dana', -nilai, 0), keterangan;
    DROP TEMPORARY TABLE IF EXISTS tmp_dash_hasil;
    DROP TEMPORARY TABLE IF EXISTS tmp_dash_unit, tmp_dash_sed, tmp_dash_batch;
END $$

-- The rows behind one figure of dashboard_ringkasan: var_kelompok as there;
-- for 'dana', var_kunci is the funding source's key. Batches for
-- expired/akan_expired (soonest expiry first), preparations for
-- kosong/kurang (by name), preparations of the funding source for dana
-- (largest value first). Anything else lists nothing.
DROP PROCEDURE IF EXISTS dashboard_rincian $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE dashboard_rincian(IN var_unit TEXT, IN var_kelompok TEXT,
                                                                        IN var_kunci TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_lingkup VARCHAR(300);
    CALL dashboard_isi(var_unit, v_lingkup);

    IF var_kelompok IN ('expired', 'akan_expired') THEN
        SELECT sed.sed_nama, un.unit_nama, s.sed_batch, fmt_ed(s.sed_ed) AS sed_ed,
               COALESCE(d.dana_nama, '') AS dana_nama, s.stok_qty AS jumlah_stok, 0 AS stok_optimal,
               s.nilai
          FROM tmp_dash_batch s
          JOIN master_sediaan sed ON sed.sed_uuid = s.sed_uuid
          JOIN master_unit un ON un.unit_uuid = s.stok_unit
          LEFT JOIN master_sumberdana d ON d.dana_uuid = s.sed_sumberdana
         WHERE s.stok_qty > 0
           AND IF(var_kelompok = 'expired', s.sed_ed <= CURDATE(),
                  s.sed_ed > CURDATE() AND s.sed_ed < CURDATE() + INTERVAL 3 MONTH)
         ORDER BY s.sed_ed, sed.sed_nama, un.unit_nama, s.sed_batch;
    ELSEIF var_kelompok IN ('kosong', 'kurang') THEN
        SELECT sed.sed_nama, v_lingkup AS unit_nama, '' AS sed_batch, '' AS sed_ed, '' AS dana_nama,
               t.qty AS jumlah_stok, t.optimal AS stok_optimal, CAST(0 AS DECIMAL(24,0)) AS nilai
          FROM tmp_dash_sed t JOIN master_sediaan sed ON sed.sed_uuid = t.sed_uuid
         WHERE IF(var_kelompok = 'kosong', t.qty = 0, t.qty > 0 AND t.qty < t.optimal)
         ORDER BY sed.sed_nama;
    ELSE
        SELECT sed.sed_nama, v_lingkup AS unit_nama, '' AS sed_batch, '' AS sed_ed,
               COALESCE(MAX(d.dana_nama), '') AS dana_nama, SUM(s.stok_qty) AS jumlah_stok, 0 AS stok_optimal,
               CAST(SUM(s.nilai) AS DECIMAL(24,0)) AS nilai
          FROM tmp_dash_batch s
          JOIN master_sediaan sed ON sed.sed_uuid = s.sed_uuid
          LEFT JOIN master_sumberdana d ON d.dana_uuid = s.sed_sumberdana
         WHERE var_kelompok = 'dana' AND s.stok_qty > 0 AND s.sed_sumberdana = COALESCE(var_kunci, '')
         GROUP BY s.sed_uuid, sed.sed_nama
         ORDER BY nilai DESC, sed.sed_nama;
    END IF;
    DROP TEMPORARY TABLE IF EXISTS tmp_dash_unit, tmp_dash_sed, tmp_dash_batch;
END $$

DELIMITER ;
