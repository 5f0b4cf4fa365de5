-- The procurement plan that accounts for expiry and stock-outs, beside the
-- plan by plain average use (rko_ratarata, unchanged). server/README.md,
-- "RKO accounting for expiry and stock-outs", gives the formula.

SET NAMES utf8mb4 COLLATE utf8mb4_unicode_ci;

DELIMITER $$

-- Use U and the number of transactions as rko_ratarata counts them; M' the
-- months of the window in which the central pharmacy held the preparation
-- (a balance above zero at the month's start, or stock received in it);
-- S' the part of the stock at the start that can be used before it
-- expires, first expiry first, at the corrected average A' = U / M':
--   S' = min( sum q, min over batches k of (A' × t_k + sum of q after k) ),
-- t_k the whole months from the counting day to batch k's expiry (0 when
-- expired; no limit for "no expiry"). Exact as fractions over 100 × M':
--   need = U (1200 + 12 B + 100 L) / (100 M'), procurement = max(0, need - S').
DROP PROCEDURE IF EXISTS rko_ratarata_koreksi $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE rko_ratarata_koreksi(IN var_tahun TEXT, IN var_bulan TEXT,
                                                                           IN var_buffer TEXT, IN var_leadtime TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_mulai DATE;
    DECLARE v_dari DATE;
    DECLARE v_hitung DATE;
    DECLARE v_m, v_b, v_l BIGINT;
    CALL cek_baca_semua();
    CALL rko_parameter(var_tahun, var_bulan, var_buffer, var_leadtime, v_m, v_b, v_l);
    SET v_mulai = STR_TO_DATE(CONCAT(var_tahun, '-01-01'), '%Y-%m-%d');
    SET v_dari = v_mulai - INTERVAL v_m MONTH;
    -- the day the starting stock is counted: the year's first day, or today
    -- for a year not yet begun
    SET v_hitung = LEAST(v_mulai, CURDATE());

    DROP TEMPORARY TABLE IF EXISTS rk_bulan, rk_awal, rk_sed, rk_batch, rk_pakai;
    -- net movement and receipts of the central pharmacy per preparation and month of the window
    CREATE TEMPORARY TABLE rk_bulan (
        sed_uuid VARCHAR(64) NOT NULL, j INT NOT NULL, net BIGINT NOT NULL, masuk TINYINT NOT NULL,
        PRIMARY KEY (sed_uuid, j)) ENGINE = MEMORY;
    INSERT INTO rk_bulan
    SELECT k.sed_uuid, TIMESTAMPDIFF(MONTH, v_dari, k.ks_date), SUM(k.ks_masuk - k.ks_keluar), MAX(k.ks_masuk > 0)
      FROM stok_kartu k JOIN master_unit u ON u.unit_uuid = k.ks_unit AND u.unit_jenis = 'p'
     WHERE k.ks_date >= v_dari AND k.ks_date < v_mulai
     GROUP BY k.sed_uuid, TIMESTAMPDIFF(MONTH, v_dari, k.ks_date);
    -- balance at the window's start
    CREATE TEMPORARY TABLE rk_awal (sed_uuid VARCHAR(64) NOT NULL PRIMARY KEY, qty BIGINT NOT NULL) ENGINE = MEMORY;
    INSERT INTO rk_awal
    SELECT k.sed_uuid, SUM(k.ks_masuk - k.ks_keluar)
      FROM stok_kartu k JOIN master_unit u ON u.unit_uuid = k.ks_unit AND u.unit_jenis = 'p'
     WHERE k.ks_date < v_dari
     GROUP BY k.sed_uuid;

    CREATE TEMPORARY TABLE rk_sed (
        sed_uuid VARCHAR(64) NOT NULL PRIMARY KEY,
        u BIGINT NOT NULL DEFAULT 0, n BIGINT NOT NULL DEFAULT 0,
        mk BIGINT NOT NULL DEFAULT 0) ENGINE = MEMORY;
    -- stocked months
    INSERT INTO rk_sed (sed_uuid, mk)
    SELECT x.sed_uuid, SUM(x.awal + x.sebelum > 0 OR x.masuk = 1)
      FROM (SELECT s.sed_uuid, s.awal, n.seq, COALESCE(b.masuk, 0) AS masuk,
                   COALESCE(SUM(COALESCE(b.net, 0)) OVER (PARTITION BY s.sed_uuid ORDER BY n.seq
                                ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING), 0) AS sebelum
              FROM (SELECT sed.sed_uuid, COALESCE(a.qty, 0) AS awal
                      FROM master_sediaan sed LEFT JOIN rk_awal a ON a.sed_uuid = sed.sed_uuid
                     WHERE sed.sed_deleted_at IS NULL) s
              JOIN seq_0_to_119 n ON n.seq < v_m
              LEFT JOIN rk_bulan b ON b.sed_uuid = s.sed_uuid AND b.j = n.seq) x
     GROUP BY x.sed_uuid;
    -- use and transactions, as the plain plan counts them
    UPDATE rk_sed r
      JOIN (SELECT k.sed_uuid,
                   SUM(ks_keluar_bersih(k.ks_masuk, k.ks_keluar, k.ks_pembatalan)) AS u,
                   COUNT(DISTINCT IF(k.ks_pembatalan = 0, k.ks_ref_uuid, NULL)) AS n
              FROM stok_kartu k
              JOIN master_unit u ON u.unit_uuid = k.ks_unit AND u.unit_jenis = 'p'
              LEFT JOIN master_unit l ON l.unit_uuid = k.ks_unit_lawan
             WHERE k.ks_date >= v_dari AND k.ks_date < v_mulai
               AND (k.ks_jenis = 'pemakaian' OR l.unit_jenis = 'i')
             GROUP BY k.sed_uuid) pk ON pk.sed_uuid = r.sed_uuid
       SET r.u = GREATEST(0, pk.u), r.n = pk.n;
    -- a preparation used without a stocked month (documents dated back) counts every month
    UPDATE rk_sed SET mk = v_m WHERE mk = 0;

    -- the central pharmacy's batches at the counting day, with U and M' of their preparation
    CREATE TEMPORARY TABLE rk_batch (
        sed_uuid VARCHAR(64) NOT NULL, stok_uuid VARCHAR(64) NOT NULL, sed_ed DATE NOT NULL, q BIGINT NOT NULL,
        u BIGINT NOT NULL, mk BIGINT NOT NULL, PRIMARY KEY (stok_uuid)) ENGINE = MEMORY;
    INSERT INTO rk_batch
    SELECT b.sed_uuid, b.stok_uuid, b.sed_ed, b.q, r.u, r.mk
      FROM (SELECT s.sed_uuid, s.stok_uuid, s.sed_ed, s.stok_qty AS q
              FROM stok_saldo s JOIN master_unit un ON un.unit_uuid = s.stok_unit AND un.unit_jenis = 'p'
             WHERE v_mulai > CURDATE() AND s.stok_qty > 0
            UNION ALL
            SELECT s.sed_uuid, s.stok_uuid, s.sed_ed, SUM(k.ks_masuk - k.ks_keluar)
              FROM stok_kartu k
              JOIN master_unit un ON un.unit_uuid = k.ks_unit AND un.unit_jenis = 'p'
              JOIN stok_saldo s ON s.stok_uuid = k.ks_stok_uuid
             WHERE v_mulai <= CURDATE() AND k.ks_date < v_mulai
             GROUP BY s.stok_uuid
            HAVING SUM(k.ks_masuk - k.ks_keluar) > 0) b
      JOIN rk_sed r ON r.sed_uuid = b.sed_uuid;

    -- M' × S' per preparation, and M' × the whole stock
    CREATE TEMPORARY TABLE rk_pakai (
        sed_uuid VARCHAR(64) NOT NULL PRIMARY KEY, stok BIGINT NOT NULL, bisa DECIMAL(38,0) NOT NULL) ENGINE = MEMORY;
    INSERT INTO rk_pakai
    SELECT y.sed_uuid, SUM(y.q),
           LEAST(SUM(y.q) * MAX(y.mk), COALESCE(MIN(y.batas), SUM(y.q) * MAX(y.mk)))
      FROM (SELECT b.sed_uuid, b.q, b.mk,
                   IF(b.sed_ed = DATE '9999-12-31', NULL,
                      b.u * GREATEST(0, TIMESTAMPDIFF(MONTH, v_hitung, b.sed_ed))
                      + b.mk * COALESCE(SUM(b.q) OVER (PARTITION BY b.sed_uuid ORDER BY b.sed_ed, b.stok_uuid
                                        ROWS BETWEEN 1 FOLLOWING AND UNBOUNDED FOLLOWING), 0)) AS batas
              FROM rk_batch b) y
     GROUP BY y.sed_uuid;

    SELECT z.sed_nama, z.satuan_nama, z.stok_awal,
           z.stok_awal - z.bisa DIV z.mk AS stok_kadaluarsa,
           z.bisa DIV z.mk AS stok_terpakai,
           z.u AS jumlah_pemakaian, z.n AS jumlah_transaksi,
           v_m AS jumlah_bulan, z.mk AS bulan_berstok,
           (z.u + z.mk - 1) DIV z.mk AS ratarata_pemakaian,
           (12 * z.u + z.mk - 1) DIV z.mk AS ratarata_pemakaian_x12,
           (12 * z.u * v_b + 100 * z.mk - 1) DIV (100 * z.mk) AS jumlah_buffer,
           (z.u * v_l + z.mk - 1) DIV z.mk AS jumlah_leadtime,
           (z.kn + 100 * z.mk - 1) DIV (100 * z.mk) AS kebutuhan,
           fmt_angka((GREATEST(0, z.kn - 100 * z.bisa) + 100 * z.mk - 1) DIV (100 * z.mk)) AS pengadaan_formatted,
           z.sed_uuid,
           (GREATEST(0, z.kn - 100 * z.bisa) + 100 * z.mk - 1) DIV (100 * z.mk) AS pengadaan
      FROM (SELECT sed.sed_uuid, sed.sed_nama, COALESCE(sa.satuan_nama, '') AS satuan_nama,
                   COALESCE(p.stok, 0) AS stok_awal, COALESCE(p.bisa, 0) AS bisa, r.u, r.n, r.mk,
                   r.u * (1200 + 12 * v_b + 100 * v_l) AS kn
              FROM rk_sed r
              JOIN master_sediaan sed ON sed.sed_uuid = r.sed_uuid
              LEFT JOIN master_satuan sa ON sa.satuan_uuid = sed.satuan_uuid
              LEFT JOIN rk_pakai p ON p.sed_uuid = r.sed_uuid) z
     WHERE z.u > 0 OR z.stok_awal > 0
     ORDER BY z.sed_nama;
    DROP TEMPORARY TABLE IF EXISTS rk_bulan, rk_awal, rk_sed, rk_batch, rk_pakai;
END $$

DELIMITER ;
