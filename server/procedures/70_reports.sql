-- Stock opname, monitoring, monthly and range reports, the stock card and the
-- procurement plan. All read; none writes. Stock at a past moment is the sum
-- of the ledger rows dated up to it (at a month's end, kept per batch in
-- stok_saldo_bulan); stock now is stok_saldo
-- (server/README.md, "Reports, monitoring, stock opname and planning").
--
-- A ledger row takes stock out of its unit when it is an outgoing movement
-- (ks_keluar of a normal row) or the reversal of one (ks_masuk of a
-- reversal row): see ks_keluar_bersih below.

SET NAMES utf8mb4 COLLATE utf8mb4_unicode_ci;

DELIMITER $$

-- periode_awal (the first day of a period "yyyymm"; NULL for anything else)
-- is shared with the requests and defined with them.

DROP FUNCTION IF EXISTS nama_bulan $$
CREATE DEFINER = 'gudarin_owner'@'localhost' FUNCTION nama_bulan(var_d DATE)
RETURNS VARCHAR(20)
DETERMINISTIC NO SQL SQL SECURITY DEFINER
RETURN ELT(MONTH(var_d), 'Januari', 'Februari', 'Maret', 'April', 'Mei', 'Juni', 'Juli', 'Agustus',
           'September', 'Oktober', 'November', 'Desember') $$

-- An expiry for display: empty for "no expiry" (9999-12-31).
DROP FUNCTION IF EXISTS fmt_ed $$
CREATE DEFINER = 'gudarin_owner'@'localhost' FUNCTION fmt_ed(var_d DATE)
RETURNS VARCHAR(10)
DETERMINISTIC NO SQL SQL SECURITY DEFINER
RETURN IF(var_d IS NULL OR var_d = DATE '9999-12-31', '', DATE_FORMAT(var_d, '%d-%m-%Y')) $$

-- The movement kind as a report shows it.
DROP FUNCTION IF EXISTS nama_jenis_mutasi $$
CREATE DEFINER = 'gudarin_owner'@'localhost' FUNCTION nama_jenis_mutasi(var_jenis VARCHAR(40))
RETURNS VARCHAR(40)
DETERMINISTIC NO SQL SQL SECURITY DEFINER
RETURN CASE var_jenis
    WHEN 'pengadaan' THEN 'Pengadaan'
    WHEN 'alokasi_masuk' THEN 'Alokasi Masuk'
    WHEN 'stok_awal' THEN 'Stok Awal'
    WHEN 'alokasi_keluar' THEN 'Alokasi Keluar'
    WHEN 'usul_transfer' THEN 'Transfer'
    WHEN 'usul_retur' THEN 'Retur'
    WHEN 'usul_penghapusan' THEN 'Penghapusan'
    WHEN 'usul_bonobat' THEN 'Bon Obat'
    WHEN 'usul_vaksin' THEN 'Permintaan Vaksin'
    WHEN 'pemakaian' THEN 'Pemakaian'
    WHEN 'lplpo' THEN 'LPLPO'
    ELSE REPLACE(COALESCE(var_jenis, ''), '_', ' ') END $$

-- What a ledger row takes out of its unit (negative for the reversal of an
-- incoming row is not counted here: only outgoing movements and their
-- reversals).
DROP FUNCTION IF EXISTS ks_keluar_bersih $$
CREATE DEFINER = 'gudarin_owner'@'localhost' FUNCTION ks_keluar_bersih(p_masuk BIGINT, p_keluar BIGINT, p_batal TINYINT)
RETURNS BIGINT
DETERMINISTIC NO SQL SQL SECURITY DEFINER
RETURN IF((p_batal = 0 AND p_keluar > 0) OR (p_batal = 1 AND p_masuk > 0), p_keluar - p_masuk, 0) $$

-- What a ledger row brings into its unit (incoming movements and their
-- reversals).
DROP FUNCTION IF EXISTS ks_masuk_bersih $$
CREATE DEFINER = 'gudarin_owner'@'localhost' FUNCTION ks_masuk_bersih(p_masuk BIGINT, p_keluar BIGINT, p_batal TINYINT)
RETURNS BIGINT
DETERMINISTIC NO SQL SQL SECURITY DEFINER
RETURN IF((p_batal = 0 AND p_masuk > 0) OR (p_batal = 1 AND p_keluar > 0), p_masuk - p_keluar, 0) $$

-- ---------------------------------------------------------------- opname

DROP PROCEDURE IF EXISTS stok_opname_tampildata $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE stok_opname_tampildata(IN var_periode TEXT, IN var_unit TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_awal DATE DEFAULT periode_awal(var_periode);
    DECLARE v_akhir DATE DEFAULT LAST_DAY(v_awal);
    DECLARE v_status VARCHAR(40);
    DECLARE v_total, v_expired DECIMAL(24,2) DEFAULT 0;
    CALL cek_baca_unit(var_unit);

    SELECT CASE so_status WHEN 0 THEN 'DIBUKA' WHEN 1 THEN 'SUDAH DIHITUNG' WHEN 2 THEN 'SELESAI' END
      INTO v_status
      FROM stok_opname WHERE so_unit = var_unit AND so_periode = var_periode LIMIT 1;
    SET v_status = COALESCE(v_status, 'BELUM DIBUKA');

    DROP TEMPORARY TABLE IF EXISTS tmp_opname;
    CREATE TEMPORARY TABLE tmp_opname (
        stok_uuid VARCHAR(64) NOT NULL PRIMARY KEY,
        qty BIGINT NOT NULL
    ) ENGINE = MEMORY;
    IF v_awal IS NOT NULL THEN
        -- the balance each of the unit's batches ended the month at: the
        -- span of month-end balances that covers the month (a month no span
        -- covers ended at zero). Read without locking them (an INSERT ...
        -- SELECT would otherwise hold their range against the postings that
        -- keep them, and deadlock with those).
        SET TRANSACTION ISOLATION LEVEL READ COMMITTED;
        INSERT INTO tmp_opname
        SELECT b.sb_stok_uuid, b.sb_saldo
          FROM stok_saldo_bulan b
         WHERE b.sb_unit = var_unit AND b.sb_sampai > v_awal AND b.sb_bulan <= v_awal AND b.sb_saldo > 0;
    END IF;

    SELECT COALESCE(SUM(IF(s.sed_ed > v_akhir, ROUND(t.qty * s.sed_hargaperolehan), 0)), 0),
           COALESCE(SUM(IF(s.sed_ed <= v_akhir, ROUND(t.qty * s.sed_hargaperolehan), 0)), 0)
      INTO v_total, v_expired
      FROM tmp_opname t STRAIGHT_JOIN stok_saldo s ON s.stok_uuid = t.stok_uuid;

    SELECT sed.sed_index,
           ROW_NUMBER() OVER (ORDER BY sed.sed_nama, s.sed_ed, s.sed_batch, s.stok_uuid) AS nomorurut,
           sed.sed_nama,
           COALESCE(j.jenis_nama, '') AS jenis_nama,
           fmt_angka(t.qty) AS sed_qty_formatted,
           COALESCE(sa.satuan_nama, '') AS satuan_nama,
           fmt_angka(s.sed_hargaperolehan) AS sed_hargaperolehan_formatted,
           fmt_angka(ROUND(t.qty * s.sed_hargaperolehan)) AS harga_total_formatted,
           s.sed_batch,
           COALESCE(d.dana_nama, '') AS dana_nama,
           fmt_ed(s.sed_ed) AS expired,
           t.qty AS sed_qty,
           fmt_angka(s.sed_hargaperolehan) AS sed_hargaperolehan,
           fmt_angka(ROUND(t.qty * s.sed_hargaperolehan)) AS harga_total,
           CAST(v_total AS DECIMAL(24,0)) AS total_sediaan,
           CAST(v_expired AS DECIMAL(24,0)) AS total_sediaan_expired,
           v_status AS stok_opname_status_formatted,
           CONCAT(nama_bulan(v_awal), ' ', YEAR(v_awal)) AS periode_formatted,
           u.unit_nama AS nama_unit,
           DATE_FORMAT(v_akhir, '%d-%m-%Y') AS tanggal_opname,
           IF(s.sed_ed <= v_akhir, 1, 0) AS kadaluarsa
      -- from the month's batches to their rows, never the other way: with
      -- statistics that lag behind a grown table the optimizer would start
      -- from the units and read every batch of the unit's whole history
      FROM tmp_opname t
      STRAIGHT_JOIN stok_saldo s ON s.stok_uuid = t.stok_uuid
      JOIN master_sediaan sed ON sed.sed_uuid = s.sed_uuid
      JOIN master_unit u ON u.unit_uuid = s.stok_unit
      LEFT JOIN master_jenis j ON j.jenis_uuid = sed.jenis_uuid
      LEFT JOIN master_satuan sa ON sa.satuan_uuid = sed.satuan_uuid
      LEFT JOIN master_sumberdana d ON d.dana_uuid = s.sed_sumberdana
     ORDER BY nomorurut;
    DROP TEMPORARY TABLE IF EXISTS tmp_opname;
END $$

-- ------------------------------------------------------------ monitoring

-- The live stock grid: one row per (preparation, batch code, expiry) with
-- stock somewhere in the reader's scope (a health centre sees its own stock
-- only: the other units' columns stay 0); the named unit columns first, then one column per other
-- top-level unit, named by that unit. p_persediaan = 1 counts sub-units
-- with their unit; p_bulan > 0 keeps batches expiring before today plus
-- that many months; p_bulan = -1 returns no rows.
DROP PROCEDURE IF EXISTS monitoring_pivot $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE monitoring_pivot(IN p_persediaan TINYINT, IN p_bulan INT)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_named TEXT DEFAULT '';
    DECLARE v_lain TEXT DEFAULT '';
    DECLARE v_total TEXT DEFAULT '';
    DECLARE v_pemegang MEDIUMTEXT DEFAULT '';
    DECLARE v_lingkup VARCHAR(64) DEFAULT baca_lingkup();

    SET SESSION group_concat_max_len = 1048576;
    DROP TEMPORARY TABLE IF EXISTS tmp_kolom;
    CREATE TEMPORARY TABLE tmp_kolom (
        pos INT NOT NULL,
        kode VARCHAR(30) NOT NULL,
        judul VARCHAR(200) NOT NULL,
        unit_uuid VARCHAR(64) NULL
    ) ENGINE = MEMORY;
    INSERT INTO tmp_kolom (pos, kode, judul) VALUES
        (1, 'if', 'qty_if'), (2, 'bantarwangi', 'qty_bantarwangi'), (3, 'cikarangsa', 'qty_cikarangsa'),
        (4, 'dukuhlara', 'qty_dukuhlara'), (5, 'embungsari', 'qty_embungsari'),
        (6, 'gunungtara', 'qty_gunungtara'), (7, 'jatimerak', 'qty_jatimerak'), (8, 'bkpm', 'qty_bkpm');
    UPDATE tmp_kolom k JOIN master_unit u ON u.unit_kode = k.kode AND u.unit_deleted_at IS NULL
       SET k.unit_uuid = u.unit_uuid;
    INSERT INTO tmp_kolom (pos, kode, judul, unit_uuid)
    SELECT 100 + ROW_NUMBER() OVER (ORDER BY u.unit_nama, u.unit_uuid), '', UPPER(u.unit_nama), u.unit_uuid
      FROM master_unit u
     WHERE u.unit_induk IS NULL AND u.unit_jenis IN ('p', 'i') AND u.unit_deleted_at IS NULL
       AND (u.unit_kode IS NULL OR u.unit_kode NOT IN ('if', 'bantarwangi', 'cikarangsa', 'dukuhlara',
                                                        'embungsari', 'gunungtara', 'jatimerak', 'bkpm'));

    -- FORMAT(.., 0, 'id_ID') is fmt_angka inlined: a stored function per cell
    -- costs more than the rest of the grid
    SELECT GROUP_CONCAT(CONCAT('FORMAT(SUM(IF(x.unit = ''', COALESCE(unit_uuid, ''), ''', x.qty, 0)), 0, ''id_ID'') AS `',
                               REPLACE(judul, '`', '``'), '`') ORDER BY pos SEPARATOR ', '),
           GROUP_CONCAT(CONCAT('''', COALESCE(unit_uuid, ''), '''') ORDER BY pos SEPARATOR ', ')
      INTO v_named, v_total
      FROM tmp_kolom;
    DROP TEMPORARY TABLE IF EXISTS tmp_kolom;
    -- every unit that holds stock, as constants: with them, the live batches
    -- are one range of ix_stok_tersedia per unit, not a walk over every
    -- emptied batch
    SELECT COALESCE(GROUP_CONCAT(CONCAT('''', REPLACE(unit_uuid, '''', ''''''), '''') SEPARATOR ', '), '''''')
      INTO v_pemegang
      FROM master_unit WHERE unit_jenis IN ('p', 'i') AND (v_lingkup IS NULL OR v_lingkup IN (unit_uuid, unit_induk));

    SET @monitoring_sql = CONCAT(
        'SELECT sed.sed_nama, x.sed_batch, fmt_ed(x.sed_ed) AS expired, ',
        'FORMAT(SUM(IF(x.unit IN (', v_total, '), x.qty, 0)), 0, ''id_ID'') AS qty_total, ', v_named,
        ' FROM (SELECT s.sed_uuid, s.sed_batch, s.sed_ed, ',
        IF(p_persediaan = 1, 'COALESCE(u.unit_induk, u.unit_uuid)', 's.stok_unit'), ' AS unit, ',
        'SUM(s.stok_qty) AS qty FROM stok_saldo s FORCE INDEX (ix_stok_tersedia) ',
        'STRAIGHT_JOIN master_unit u ON u.unit_uuid = s.stok_unit ',
        'WHERE s.stok_unit IN (', v_pemegang, ') AND s.stok_qty > 0',
        IF(p_persediaan = 1, '', ' AND u.unit_induk IS NULL'),
        IF(p_bulan > 0, CONCAT(' AND s.sed_ed < CURDATE() + INTERVAL ', p_bulan, ' MONTH'), ''),
        IF(p_bulan < 0, ' AND FALSE', ''),
        ' GROUP BY s.sed_uuid, s.sed_batch, s.sed_ed, unit) x',
        ' JOIN master_sediaan sed ON sed.sed_uuid = x.sed_uuid',
        ' GROUP BY x.sed_uuid, x.sed_batch, x.sed_ed',
        ' HAVING SUM(IF(x.unit IN (', v_total, '), x.qty, 0)) > 0',
        ' ORDER BY sed.sed_nama, x.sed_ed, x.sed_batch');
    PREPARE st FROM @monitoring_sql;
    EXECUTE st;
    DEALLOCATE PREPARE st;
END $$

-- The months of an expiry index "0".."11" (index + 1); -1 for anything else.
DROP FUNCTION IF EXISTS bulan_dari_index $$
CREATE DEFINER = 'gudarin_owner'@'localhost' FUNCTION bulan_dari_index(var_index TEXT)
RETURNS INT
DETERMINISTIC NO SQL SQL SECURITY DEFINER
RETURN IF(COALESCE(var_index, '') REGEXP '^[0-9]{1,2}$' AND CAST(var_index AS UNSIGNED) <= 11,
          CAST(var_index AS UNSIGNED) + 1, -1) $$

DROP PROCEDURE IF EXISTS monitoring_stok_gudang_live $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE monitoring_stok_gudang_live()
SQL SECURITY DEFINER
CALL monitoring_pivot(0, 0) $$

DROP PROCEDURE IF EXISTS monitoring_stok_persediaan_live $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE monitoring_stok_persediaan_live()
SQL SECURITY DEFINER
CALL monitoring_pivot(1, 0) $$

DROP PROCEDURE IF EXISTS monitoring_Expired_gudang_live $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE monitoring_Expired_gudang_live(IN var_index TEXT)
SQL SECURITY DEFINER
CALL monitoring_pivot(0, bulan_dari_index(var_index)) $$

DROP PROCEDURE IF EXISTS monitoring_Expired_persediaan_live $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE monitoring_Expired_persediaan_live(IN var_index TEXT)
SQL SECURITY DEFINER
CALL monitoring_pivot(1, bulan_dari_index(var_index)) $$

DROP PROCEDURE IF EXISTS monitoring_sediaanmasuk $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE monitoring_sediaanmasuk(IN var_keyword TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_pola TEXT DEFAULT CONCAT('%', REPLACE(REPLACE(REPLACE(COALESCE(var_keyword, ''), '\\', '\\\\'),
                                                            '%', '\\%'), '_', '\\_'), '%');
    DECLARE v_lingkup VARCHAR(64) DEFAULT baca_lingkup();
    SELECT s.sed_nama,
           d.sed_batch,
           fmt_ed(d.sed_ed) AS sed_expired,
           fmt_angka(d.sed_qty) AS qty_formatted,
           fmt_angka(d.sed_hargasatuan) AS hargasatuan_formatted,
           fmt_angka(d.sed_atribusi) AS atribusi_formatted,
           fmt_angka(d.sed_hargaperolehan) AS hargaperolehan_formatted,
           COALESCE(dn.dana_nama, '') AS dana_nama
      FROM transaksi_master m
      JOIN transaksi_detail d ON d.trans_uuid = m.trans_uuid
      JOIN master_sediaan s ON s.sed_uuid = d.sed_uuid
      LEFT JOIN master_sumberdana dn ON dn.dana_uuid = COALESCE(NULLIF(d.sed_sumberdana, ''),
                                                                IF(m.entitas_sumber = 'dana', m.trans_sumberdana, NULL))
     WHERE m.trans_jenis IN ('pengadaan', 'alokasi_masuk', 'stok_awal')
       AND m.trans_posted_at IS NOT NULL
       AND (v_lingkup IS NULL OR m.trans_unit IN (SELECT lu.unit_uuid FROM master_unit lu
                                                   WHERE lu.unit_uuid = v_lingkup OR lu.unit_induk = v_lingkup))
       AND (s.sed_nama LIKE v_pola OR d.sed_batch LIKE v_pola OR COALESCE(dn.dana_nama, '') LIKE v_pola)
     ORDER BY m.trans_date DESC, m.trans_no, s.sed_nama, d.transd_seq;
END $$

-- ------------------------------------------------------------ stock card

DROP PROCEDURE IF EXISTS kartustok_cetak $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE kartustok_cetak(IN var_sed_uuid TEXT, IN var_unit_uuid TEXT,
                                                                      IN var_admin TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_unit VARCHAR(64);
    DECLARE v_jenis CHAR(1);
    DECLARE v_proses VARCHAR(20) DEFAULT DATE_FORMAT(NOW(), '%Y%m%d_%H%i%s');
    DECLARE v_gtin VARCHAR(30);
    CALL cek_baca_unit(var_unit_uuid);
    CALL cek_admin(var_admin, v_unit, v_jenis);
    -- one preparation: its code is looked up once, not on every line
    SET v_gtin = sediaan_gtin(var_sed_uuid);

    SELECT COALESCE(d.transd_uuid, '') AS transd_uuid,
           COALESCE(k.ks_ref_uuid, '') AS trans_uuid,
           k.ks_unit AS trans_unit,
           k.sed_sumberdana AS trans_sumberdana,
           DATE_FORMAT(k.ks_date, '%d-%m-%Y') AS trans_date,
           u.unit_nama,
           COALESCE(m.trans_no,
                    CASE k.ks_jenis WHEN 'pemakaian' THEN 'Pemakaian harian'
                                    WHEN 'lplpo' THEN CONCAT('LPLPO ', nama_bulan_tahun(periode_awal(l.lplpo_periode)))
                                    ELSE '' END) AS trans_no,
           CONCAT_WS(' ', NULLIF(m.trans_keterangan, ''), NULLIF(k.ks_keterangan, '')) AS trans_keterangan,
           COALESCE(ul.unit_nama, pb.pbf_nama, '') AS entitas_sumber,
           sed.sed_nama,
           COALESCE(j.jenis_nama, '') AS sed_jenis,
           COALESCE(sa.satuan_nama, '') AS sed_satuan,
           k.sed_batch,
           fmt_ed(k.sed_ed) AS sed_ed,
           fmt_angka(COALESCE(d.sed_hargasatuan, k.sed_hargaperolehan)) AS sed_hargasatuan,
           CONCAT(TRIM(TRAILING '.' FROM TRIM(TRAILING '0' FROM COALESCE(d.atribusi, 0))), ' %') AS atribusi,
           k.ks_masuk - k.ks_keluar AS sed_qty,
           fmt_angka(COALESCE(d.sed_hargasatuan, k.sed_hargaperolehan)) AS sed_hargafaktur,
           CONCAT(TRIM(TRAILING '.' FROM TRIM(TRAILING '0' FROM COALESCE(d.atribusi, 0))), ' %') AS persen_atribusi,
           fmt_angka(COALESCE(d.sed_atribusi, 0)) AS sed_atribusi,
           fmt_angka(k.sed_hargaperolehan) AS sed_hargaperolehan,
           fmt_angka(ROUND((k.ks_masuk + k.ks_keluar) * k.sed_hargaperolehan)) AS sed_hargatotal,
           fmt_angka(ROUND(SUM((k.ks_masuk - k.ks_keluar) * k.sed_hargaperolehan) OVER (ORDER BY k.ks_seq)))
               AS jumlah_nominal,
           COALESCE(pb.pbf_nama, '') AS pbf_nama,
           COALESCE(pr.prcp_nama, '') AS prcp_nama,
           COALESCE(dn.dana_nama, '') AS dana_nama,
           nama_jenis_mutasi(k.ks_jenis) AS jenis_trans,
           IF(k.ks_pembatalan = 1, 'BATAL', 'FINISH') AS status_transaksi,
           v_proses AS tanggal_proses2,
           'KARTU STOK' AS judul_laporan,
           k.ks_jenis AS trans_jenis,
           k.sed_uuid,
           k.ks_masuk AS sed_qty_p,
           k.ks_keluar AS sed_qty_m,
           nama_jenis_mutasi(k.ks_jenis) AS jenis_transaksi,
           DATE_FORMAT(k.ks_date, '%d-%m-%Y') AS tanggal_transaksi,
           fmt_ed(k.sed_ed) AS tanggal_expired,
           SUM(k.ks_masuk - k.ks_keluar) OVER (ORDER BY k.ks_seq) AS saldo,
           v_gtin AS sed_gtin
      FROM stok_kartu k
      JOIN master_sediaan sed ON sed.sed_uuid = k.sed_uuid
      JOIN master_unit u ON u.unit_uuid = k.ks_unit
      LEFT JOIN transaksi_master m ON k.ks_ref_tabel <> 'pemakaian' AND m.trans_uuid = k.ks_ref_uuid
      LEFT JOIN transaksi_detail d ON k.ks_ref_tabel = 'transaksi_detail' AND d.transd_uuid = k.ks_ref_line
      LEFT JOIN lplpo_master l ON k.ks_jenis = 'lplpo' AND l.lplpo_uuid = k.ks_ref_uuid
      LEFT JOIN master_unit ul ON ul.unit_uuid = k.ks_unit_lawan
      LEFT JOIN master_pbf pb ON pb.pbf_uuid = d.pbf_uuid
      LEFT JOIN master_principal pr ON pr.prcp_uuid = d.prcp_uuid
      LEFT JOIN master_jenis j ON j.jenis_uuid = sed.jenis_uuid
      LEFT JOIN master_satuan sa ON sa.satuan_uuid = sed.satuan_uuid
      LEFT JOIN master_sumberdana dn ON dn.dana_uuid = k.sed_sumberdana
     WHERE k.ks_unit = var_unit_uuid AND k.sed_uuid = var_sed_uuid
     ORDER BY k.ks_seq;
END $$

-- ------------------------------------------------------- monthly reports
-- Each reads the ledger of the reader's scope (09_baca.sql): the whole
-- office for the central pharmacy and the monitoring role, a health centre's
-- own unit and sub-units otherwise.

-- Remaining stock of the whole office at the month's end, per batch, with
-- sub-units counted with their unit.
DROP PROCEDURE IF EXISTS laporan_bulanan_persediaan $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE laporan_bulanan_persediaan(IN var_periode TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_awal DATE DEFAULT periode_awal(var_periode);
    DECLARE v_akhir DATE DEFAULT LAST_DAY(v_awal);
    DECLARE v_lingkup VARCHAR(64) DEFAULT baca_lingkup();
    SELECT sed.sed_index, sed.sed_uuid, COALESCE(sa.satuan_nama, '') AS satuan_nama, sed.sed_nama,
           x.sed_batch, fmt_ed(x.sed_ed) AS sed_ed,
           DATE_FORMAT(v_akhir, '%d-%m-%Y') AS tanggal_dokumen,
           SUM(IF(r.unit_kode = 'if', x.qty, 0)) AS qty_if,
           SUM(IF(r.unit_kode = 'bantarwangi', x.qty, 0)) AS qty_bantarwangi,
           SUM(IF(r.unit_kode = 'cikarangsa', x.qty, 0)) AS qty_cikarangsa,
           SUM(IF(r.unit_kode = 'dukuhlara', x.qty, 0)) AS qty_dukuhlara,
           SUM(IF(r.unit_kode = 'embungsari', x.qty, 0)) AS qty_embungsari,
           SUM(IF(r.unit_kode = 'gunungtara', x.qty, 0)) AS qty_gunungtara,
           SUM(IF(r.unit_kode = 'jatimerak', x.qty, 0)) AS qty_jatimerak,
           SUM(IF(r.unit_kode = 'bkpm', x.qty, 0)) AS qty_bkpm,
           SUM(IF(COALESCE(r.unit_kode, '') NOT IN ('if', 'bantarwangi', 'cikarangsa', 'dukuhlara', 'embungsari',
                                                   'gunungtara', 'jatimerak', 'bkpm'), x.qty, 0)) AS qty_lain,
           SUM(x.qty) AS qty_total,
           DATE_FORMAT(v_awal, '%d-%m-%Y') AS tanggal_dokumen_awal,
           DATE_FORMAT(v_akhir, '%d-%m-%Y') AS tanggal_dokumen_akhir
      FROM (SELECT k.sed_uuid, k.sed_batch, k.sed_ed, COALESCE(u.unit_induk, u.unit_uuid) AS unit,
                   SUM(k.ks_masuk - k.ks_keluar) AS qty
              FROM stok_kartu k JOIN master_unit u ON u.unit_uuid = k.ks_unit
             WHERE v_awal IS NOT NULL AND k.ks_date < v_akhir + INTERVAL 1 DAY
               AND (v_lingkup IS NULL OR v_lingkup IN (u.unit_uuid, u.unit_induk))
             GROUP BY k.sed_uuid, k.sed_batch, k.sed_ed, unit) x
      JOIN master_unit r ON r.unit_uuid = x.unit
      JOIN master_sediaan sed ON sed.sed_uuid = x.sed_uuid
      LEFT JOIN master_satuan sa ON sa.satuan_uuid = sed.satuan_uuid
     GROUP BY x.sed_uuid, x.sed_batch, x.sed_ed
    HAVING SUM(x.qty) <> 0
     ORDER BY sed.sed_index, sed.sed_nama, x.sed_ed, x.sed_batch;
END $$

-- The receipts book: what entered the office in the month (one range of the
-- ledger's dates: joined from the units first, each unit's whole history
-- would be walked).
DROP PROCEDURE IF EXISTS laporan_bulanan_buku_penerimaan $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE laporan_bulanan_buku_penerimaan(IN var_periode TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_awal DATE DEFAULT periode_awal(var_periode);
    DECLARE v_akhir DATE DEFAULT LAST_DAY(v_awal);
    DECLARE v_lingkup VARCHAR(64) DEFAULT baca_lingkup();
    -- the stored functions inlined: a call per row costs more than the row
    -- (ks_masuk_bersih, nama_jenis_mutasi, fmt_ed, fmt_angka)
    DECLARE v_periode VARCHAR(30) DEFAULT CONCAT(nama_bulan(v_awal), ' ', YEAR(v_awal));
    SELECT sed.sed_index, k.ks_unit AS trans_unit,
           CASE k.ks_jenis WHEN 'pengadaan' THEN 'Pengadaan' WHEN 'alokasi_masuk' THEN 'Alokasi Masuk'
                           ELSE 'Stok Awal' END AS trans_jenis,
           sed.sed_uuid, sed.sed_nama, k.q AS sed_qty,
           k.sed_batch, IF(k.sed_ed = DATE '9999-12-31', '', DATE_FORMAT(k.sed_ed, '%d-%m-%Y')) AS sed_ed,
           DATE_FORMAT(k.ks_date, '%d-%m-%Y') AS trans_date,
           k.sed_sumberdana AS trans_sumberdana, COALESCE(dn.dana_nama, '') AS dana_nama,
           DATE_FORMAT(v_awal, '%d-%m-%Y') AS tanggal_awal, DATE_FORMAT(v_akhir, '%d-%m-%Y') AS tanggal_akhir,
           u.unit_nama, COALESCE(m.trans_no, '') AS trans_no, COALESCE(sa.satuan_nama, '') AS satuan_nama,
           FORMAT(k.sed_hargaperolehan, 0, 'id_ID') AS sed_hargaperolehan,
           ROUND(k.q * k.sed_hargaperolehan) AS jumlah_harga,
           v_periode AS periode_formatted
      FROM (SELECT k.*, IF((k.ks_pembatalan = 0 AND k.ks_masuk > 0) OR (k.ks_pembatalan = 1 AND k.ks_keluar > 0),
                            k.ks_masuk - k.ks_keluar, 0) AS q
              FROM stok_kartu k FORCE INDEX (ix_ks_date)
             WHERE v_awal IS NOT NULL AND k.ks_date >= v_awal AND k.ks_date < v_akhir + INTERVAL 1 DAY
               AND k.ks_jenis IN ('pengadaan', 'alokasi_masuk', 'stok_awal')) k
      JOIN master_unit u ON u.unit_uuid = k.ks_unit
      JOIN master_sediaan sed ON sed.sed_uuid = k.sed_uuid
      LEFT JOIN master_satuan sa ON sa.satuan_uuid = sed.satuan_uuid
      LEFT JOIN master_sumberdana dn ON dn.dana_uuid = k.sed_sumberdana
      LEFT JOIN transaksi_master m ON m.trans_uuid = k.ks_ref_uuid
     WHERE k.q <> 0 AND (v_lingkup IS NULL OR v_lingkup IN (u.unit_uuid, u.unit_induk))
     ORDER BY k.ks_date, k.ks_seq;
END $$

-- The issues book: what left a unit's store in the month, daily usage aside.
DROP PROCEDURE IF EXISTS laporan_bulanan_buku_pengeluaran $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE laporan_bulanan_buku_pengeluaran(IN var_periode TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_awal DATE DEFAULT periode_awal(var_periode);
    DECLARE v_akhir DATE DEFAULT LAST_DAY(v_awal);
    DECLARE v_lingkup VARCHAR(64) DEFAULT baca_lingkup();
    SELECT sed.sed_index, nama_jenis_mutasi(k.ks_jenis) AS trans_jenis, sed.sed_nama,
           ks_keluar_bersih(k.ks_masuk, k.ks_keluar, k.ks_pembatalan) AS sed_qty,
           k.sed_batch, COALESCE(sa.satuan_nama, '') AS sed_satuan, fmt_angka(k.sed_hargaperolehan) AS sed_hargaperolehan,
           ROUND(ks_keluar_bersih(k.ks_masuk, k.ks_keluar, k.ks_pembatalan) * k.sed_hargaperolehan) AS jumlah_harga,
           fmt_ed(k.sed_ed) AS sed_ed, DATE_FORMAT(k.ks_date, '%d-%m-%Y') AS tanggal_transaksi,
           u.unit_nama, COALESCE(dn.dana_nama, '') AS sumberdana,
           CONCAT(DAY(v_akhir), ' ', nama_bulan(v_akhir), ' ', YEAR(v_akhir)) AS tanggal_akhir_formatted,
           COALESCE(ul.unit_nama, '') AS unit_tujuan, COALESCE(m.trans_no, '') AS trans_no,
           CONCAT(nama_bulan(v_awal), ' ', YEAR(v_awal)) AS periode_formatted
      FROM stok_kartu k FORCE INDEX (ix_ks_date)
      JOIN master_unit u ON u.unit_uuid = k.ks_unit
      JOIN master_sediaan sed ON sed.sed_uuid = k.sed_uuid
      LEFT JOIN master_unit ul ON ul.unit_uuid = k.ks_unit_lawan
      LEFT JOIN master_satuan sa ON sa.satuan_uuid = sed.satuan_uuid
      LEFT JOIN master_sumberdana dn ON dn.dana_uuid = k.sed_sumberdana
      LEFT JOIN transaksi_master m ON m.trans_uuid = k.ks_ref_uuid
     WHERE v_awal IS NOT NULL AND k.ks_date >= v_awal AND k.ks_date < v_akhir + INTERVAL 1 DAY
       AND k.ks_jenis <> 'pemakaian' AND (v_lingkup IS NULL OR v_lingkup IN (u.unit_uuid, u.unit_induk))
       AND ks_keluar_bersih(k.ks_masuk, k.ks_keluar, k.ks_pembatalan) <> 0
     ORDER BY k.ks_date, k.ks_seq;
END $$

-- Availability of the listed drugs: stock at the month's end and the daily
-- usage of the month and the two before it.
DROP PROCEDURE IF EXISTS laporan_bulanan_ketersediaan $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE laporan_bulanan_ketersediaan(IN var_periode TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_awal DATE DEFAULT periode_awal(var_periode);
    DECLARE v_akhir DATE DEFAULT LAST_DAY(v_awal);
    DECLARE v_dari DATE DEFAULT v_awal - INTERVAL 2 MONTH;
    DECLARE v_lingkup VARCHAR(64) DEFAULT baca_lingkup();
    SELECT sed.sed_uuid, sed.sed_nama,
           COALESCE(x.sisa, 0) AS sisa,
           COALESCE(x.j2, 0) AS jumlah2, COALESCE(x.j1, 0) AS jumlah1, COALESCE(x.j0, 0) AS jumlah0,
           COALESCE(x.j0 + x.j1 + x.j2, 0) AS jumlah,
           CEIL(COALESCE(x.j0 + x.j1 + x.j2, 0) / 3) AS rerata,
           IF(COALESCE(x.j0 + x.j1 + x.j2, 0) > 0,
              REPLACE(FORMAT(ROUND(COALESCE(x.sisa, 0) * 3 / (x.j0 + x.j1 + x.j2), 1), 1), ',', ''), '') AS persediaan,
           CONCAT(nama_bulan(v_awal), ' ', YEAR(v_awal)) AS tanggal0_formatted,
           CONCAT(nama_bulan(v_awal - INTERVAL 1 MONTH), ' ', YEAR(v_awal - INTERVAL 1 MONTH)) AS tanggal1_formatted,
           CONCAT(nama_bulan(v_dari), ' ', YEAR(v_dari)) AS tanggal2_formatted,
           COALESCE(sa.satuan_nama, '') AS satuan_nama, sed.sed_index
      FROM master_sediaan sed
      LEFT JOIN master_satuan sa ON sa.satuan_uuid = sed.satuan_uuid
      LEFT JOIN (SELECT k.sed_uuid,
                        SUM(k.ks_masuk - k.ks_keluar) AS sisa,
                        SUM(IF(k.ks_jenis = 'pemakaian' AND k.ks_date >= v_awal,
                               ks_keluar_bersih(k.ks_masuk, k.ks_keluar, k.ks_pembatalan), 0)) AS j0,
                        SUM(IF(k.ks_jenis = 'pemakaian' AND k.ks_date >= v_awal - INTERVAL 1 MONTH AND k.ks_date < v_awal,
                               ks_keluar_bersih(k.ks_masuk, k.ks_keluar, k.ks_pembatalan), 0)) AS j1,
                        SUM(IF(k.ks_jenis = 'pemakaian' AND k.ks_date >= v_dari AND k.ks_date < v_awal - INTERVAL 1 MONTH,
                               ks_keluar_bersih(k.ks_masuk, k.ks_keluar, k.ks_pembatalan), 0)) AS j2
                   FROM stok_kartu k JOIN master_sediaan s2 ON s2.sed_uuid = k.sed_uuid AND s2.sed_ketersediaan = 1
                  WHERE k.ks_date < v_akhir + INTERVAL 1 DAY
                    AND (v_lingkup IS NULL OR k.ks_unit IN (SELECT lu.unit_uuid FROM master_unit lu
                                                WHERE lu.unit_uuid = v_lingkup OR lu.unit_induk = v_lingkup))
                  GROUP BY k.sed_uuid) x ON x.sed_uuid = sed.sed_uuid
     WHERE v_awal IS NOT NULL AND sed.sed_ketersediaan = 1 AND sed.sed_deleted_at IS NULL
     ORDER BY sed.sed_index, sed.sed_nama;
END $$

-- Programme drugs: stock of the whole office at the month's end, per batch.
DROP PROCEDURE IF EXISTS laporan_bulanan_penggunaan_obat_program $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE laporan_bulanan_penggunaan_obat_program(IN var_periode TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_awal DATE DEFAULT periode_awal(var_periode);
    DECLARE v_akhir DATE DEFAULT LAST_DAY(v_awal);
    DECLARE v_lingkup VARCHAR(64) DEFAULT baca_lingkup();
    SELECT sed.sed_index, sed.sed_uuid, sed.sed_nama, COALESCE(p.program_nama, '') AS program_nama,
           x.sed_sumberdana AS trans_sumberdana, COALESCE(dn.dana_nama, '') AS dana_nama, x.sed_batch,
           x.qty AS jumlah, COALESCE(sa.satuan_nama, '') AS satuan_nama,
           IF(x.sed_ed = DATE '9999-12-31', '', DATE_FORMAT(x.sed_ed, '%Y-%m-%d')) AS sed_ed,
           fmt_ed(x.sed_ed) AS sed_ed_formatted,
           DATE_FORMAT(v_akhir, '%d-%m-%Y') AS tanggal_dokumen,
           CONCAT(nama_bulan(v_awal), ' ', YEAR(v_awal)) AS bulan_dokumen
      FROM (SELECT k.sed_uuid, k.sed_batch, k.sed_ed, k.sed_sumberdana, SUM(k.ks_masuk - k.ks_keluar) AS qty
              FROM stok_kartu k JOIN master_sediaan s2 ON s2.sed_uuid = k.sed_uuid AND s2.sed_program = 1
             WHERE v_awal IS NOT NULL AND k.ks_date < v_akhir + INTERVAL 1 DAY
               AND (v_lingkup IS NULL OR k.ks_unit IN (SELECT lu.unit_uuid FROM master_unit lu
                                                WHERE lu.unit_uuid = v_lingkup OR lu.unit_induk = v_lingkup))
             GROUP BY k.sed_uuid, k.sed_batch, k.sed_ed, k.sed_sumberdana
            HAVING SUM(k.ks_masuk - k.ks_keluar) <> 0) x
      JOIN master_sediaan sed ON sed.sed_uuid = x.sed_uuid
      LEFT JOIN master_program p ON p.program_uuid = sed.sed_program_uuid
      LEFT JOIN master_satuan sa ON sa.satuan_uuid = sed.satuan_uuid
      LEFT JOIN master_sumberdana dn ON dn.dana_uuid = x.sed_sumberdana
     ORDER BY program_nama, sed.sed_nama, x.sed_ed, x.sed_batch;
END $$

-- Narcotics (p_golongan = 'n') or psychotropics ('p') of the whole office in
-- the month: stock at the start, what entered the office, what left it.
DROP PROCEDURE IF EXISTS laporan_bulanan_golongan $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE laporan_bulanan_golongan(IN var_periode TEXT, IN p_golongan CHAR(1))
SQL SECURITY DEFINER
BEGIN
    DECLARE v_awal DATE DEFAULT periode_awal(var_periode);
    DECLARE v_akhir DATE DEFAULT LAST_DAY(v_awal);
    DECLARE v_lingkup VARCHAR(64) DEFAULT baca_lingkup();
    SET SESSION group_concat_max_len = 65536;
    SELECT sed.sed_uuid, sed.sed_nama, COALESCE(sa.satuan_nama, '') AS satuan_nama,
           COALESCE(x.awal, 0) AS sed_qty_awal,
           COALESCE(x.masuk, 0) AS sed_qty_masuk,
           COALESCE(x.awal + x.masuk, 0) AS sed_qty_total1,
           COALESCE(x.masuk_dari, '') AS masuk_dari,
           COALESCE(x.awal + x.masuk - x.akhir, 0) AS sed_qty_keluar,
           COALESCE(x.akhir, 0) AS sed_qty_total2,
           COALESCE(x.keluar_untuk, '') AS keluar_untuk,
           nama_bulan(v_awal) AS bulan, YEAR(v_awal) AS tahun
      FROM master_sediaan sed
      LEFT JOIN master_satuan sa ON sa.satuan_uuid = sed.satuan_uuid
      LEFT JOIN (SELECT k.sed_uuid,
                        SUM(IF(k.ks_date < v_awal, k.ks_masuk - k.ks_keluar, 0)) AS awal,
                        SUM(k.ks_masuk - k.ks_keluar) AS akhir,
                        SUM(IF(k.ks_date >= v_awal AND k.ks_jenis IN ('pengadaan', 'alokasi_masuk', 'stok_awal'),
                               ks_masuk_bersih(k.ks_masuk, k.ks_keluar, k.ks_pembatalan), 0)) AS masuk,
                        GROUP_CONCAT(DISTINCT IF(k.ks_date >= v_awal AND k.ks_pembatalan = 0 AND k.ks_masuk > 0
                                                 AND k.ks_jenis IN ('pengadaan', 'alokasi_masuk', 'stok_awal'),
                                                 COALESCE(dn.dana_nama, nama_jenis_mutasi(k.ks_jenis)), NULL)
                                     ORDER BY 1 SEPARATOR ', ') AS masuk_dari,
                        GROUP_CONCAT(DISTINCT IF(k.ks_date >= v_awal AND k.ks_pembatalan = 0 AND k.ks_keluar > 0
                                                 AND (k.ks_jenis IN ('pemakaian', 'usul_retur', 'usul_penghapusan')
                                                      OR (k.ks_jenis = 'alokasi_keluar' AND COALESCE(ul.unit_jenis, 'e') = 'e')),
                                                 COALESCE(IF(k.ks_jenis = 'alokasi_keluar', ul.unit_nama, NULL),
                                                          nama_jenis_mutasi(k.ks_jenis)), NULL)
                                     ORDER BY 1 SEPARATOR ', ') AS keluar_untuk
                   FROM stok_kartu k
                   JOIN master_sediaan s2 ON s2.sed_uuid = k.sed_uuid
                    AND IF(p_golongan = 'n', s2.sed_narkotika, s2.sed_psikotropika) = 1
                   LEFT JOIN master_sumberdana dn ON dn.dana_uuid = k.sed_sumberdana
                   LEFT JOIN master_unit ul ON ul.unit_uuid = k.ks_unit_lawan
                  WHERE k.ks_date < v_akhir + INTERVAL 1 DAY
                    AND (v_lingkup IS NULL OR k.ks_unit IN (SELECT lu.unit_uuid FROM master_unit lu
                                                WHERE lu.unit_uuid = v_lingkup OR lu.unit_induk = v_lingkup))
                  GROUP BY k.sed_uuid) x ON x.sed_uuid = sed.sed_uuid
     WHERE v_awal IS NOT NULL AND IF(p_golongan = 'n', sed.sed_narkotika, sed.sed_psikotropika) = 1
       AND sed.sed_deleted_at IS NULL
     ORDER BY sed.sed_nama;
END $$

DROP PROCEDURE IF EXISTS laporan_bulanan_narkotika $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE laporan_bulanan_narkotika(IN var_periode TEXT)
SQL SECURITY DEFINER
CALL laporan_bulanan_golongan(var_periode, 'n') $$

DROP PROCEDURE IF EXISTS laporan_bulanan_psikotropika $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE laporan_bulanan_psikotropika(IN var_periode TEXT)
SQL SECURITY DEFINER
CALL laporan_bulanan_golongan(var_periode, 'p') $$

-- --------------------------------------------------------- range reports

-- Ledger rows of a unit (p_subunit = 1: and its sub-units) in a range of
-- days, of the kinds p_jenis names (comma-separated; '' = every kind but daily
-- usage), one row each with a signed quantity; p_per_batch = 1 sums them
-- per batch (usage).
DROP PROCEDURE IF EXISTS laporan_periodik_mutasi $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE laporan_periodik_mutasi(
    IN var_unit TEXT, IN tanggal_awal TEXT, IN tanggal_akhir TEXT, IN p_jenis TEXT, IN p_subunit TINYINT,
    IN p_per_batch TINYINT)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_dari DATE DEFAULT DATE(parse_tanggal(tanggal_awal));
    DECLARE v_sampai DATE DEFAULT DATE(parse_tanggal(tanggal_akhir));
    CALL cek_baca_unit(var_unit);
    SELECT sed.sed_index, k.ks_unit AS trans_unit, nama_jenis_mutasi(k.ks_jenis) AS trans_jenis, sed.sed_uuid,
           sed.sed_nama,
           IF(p_per_batch = 1, SUM(k.ks_keluar - k.ks_masuk), k.ks_masuk - k.ks_keluar) AS sed_qty,
           k.sed_batch, fmt_ed(k.sed_ed) AS sed_ed,
           DATE_FORMAT(IF(p_per_batch = 1, MAX(k.ks_date), k.ks_date), '%d-%m-%Y') AS trans_date,
           k.sed_sumberdana AS trans_sumberdana, COALESCE(dn.dana_nama, '') AS dana_nama,
           DATE_FORMAT(v_dari, '%d-%m-%Y') AS tanggal_awal, DATE_FORMAT(v_sampai, '%d-%m-%Y') AS tanggal_akhir,
           u.unit_nama, COALESCE(sa.satuan_nama, '') AS satuan_nama,
           IF(p_per_batch = 1, '', COALESCE(m.trans_no, '')) AS trans_no,
           IF(p_per_batch = 1, '', COALESCE(ul.unit_nama, '')) AS unit_lawan,
           fmt_angka(k.sed_hargaperolehan) AS sed_hargaperolehan,
           IF(p_per_batch = 1, ROUND(SUM(k.ks_keluar - k.ks_masuk) * k.sed_hargaperolehan),
              ROUND((k.ks_masuk - k.ks_keluar) * k.sed_hargaperolehan)) AS jumlah_harga
      FROM stok_kartu k
      JOIN master_unit u ON u.unit_uuid = k.ks_unit
      JOIN master_sediaan sed ON sed.sed_uuid = k.sed_uuid
      LEFT JOIN master_unit ul ON ul.unit_uuid = k.ks_unit_lawan
      LEFT JOIN master_satuan sa ON sa.satuan_uuid = sed.satuan_uuid
      LEFT JOIN master_sumberdana dn ON dn.dana_uuid = k.sed_sumberdana
      LEFT JOIN transaksi_master m ON m.trans_uuid = k.ks_ref_uuid
     WHERE v_dari IS NOT NULL AND v_sampai IS NOT NULL
       AND k.ks_date >= v_dari AND k.ks_date < v_sampai + INTERVAL 1 DAY
       AND (k.ks_unit = var_unit OR (p_subunit = 1 AND u.unit_induk = var_unit))
       AND IF(p_jenis = '', k.ks_jenis <> 'pemakaian', FIND_IN_SET(k.ks_jenis, p_jenis) > 0)
     GROUP BY IF(p_per_batch = 1, CONCAT_WS('|', k.ks_unit, k.sed_uuid, k.sed_batch, k.sed_ed, k.sed_sumberdana,
                                            k.sed_hargaperolehan), k.ks_seq)
     ORDER BY IF(p_per_batch = 1, u.unit_nama, ''), IF(p_per_batch = 1, sed.sed_nama, ''), MIN(k.ks_seq);
END $$

DROP PROCEDURE IF EXISTS laporan_periodik_penggunaan $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE laporan_periodik_penggunaan(IN var_unit TEXT, IN tanggal_awal TEXT,
                                                                                  IN tanggal_akhir TEXT)
SQL SECURITY DEFINER
CALL laporan_periodik_mutasi(var_unit, tanggal_awal, tanggal_akhir, 'pemakaian', 1, 1) $$

DROP PROCEDURE IF EXISTS laporan_periodik_transaksi $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE laporan_periodik_transaksi(IN var_unit TEXT, IN tanggal_awal TEXT,
                                                                                 IN tanggal_akhir TEXT)
SQL SECURITY DEFINER
CALL laporan_periodik_mutasi(var_unit, tanggal_awal, tanggal_akhir, '', 0, 0) $$

DROP PROCEDURE IF EXISTS laporan_periodik_transfer $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE laporan_periodik_transfer(IN var_unit TEXT, IN tanggal_awal TEXT,
                                                                                IN tanggal_akhir TEXT)
SQL SECURITY DEFINER
CALL laporan_periodik_mutasi(var_unit, tanggal_awal, tanggal_akhir, 'usul_transfer', 0, 0) $$

-- Batches on hand now, anywhere in the office, whose expiry lies in the range.
DROP PROCEDURE IF EXISTS laporan_periodik_sediaan_expired $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE laporan_periodik_sediaan_expired(IN tanggal_awal TEXT,
                                                                                       IN tanggal_akhir TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_dari DATE DEFAULT DATE(parse_tanggal(tanggal_awal));
    DECLARE v_sampai DATE DEFAULT DATE(parse_tanggal(tanggal_akhir));
    DECLARE v_lingkup VARCHAR(64) DEFAULT baca_lingkup();
    SELECT sed.sed_index, s.stok_unit AS trans_unit, '' AS trans_jenis, sed.sed_uuid, sed.sed_nama,
           s.stok_qty AS sed_qty, s.sed_batch, fmt_ed(s.sed_ed) AS sed_ed,
           DATE_FORMAT(s.stok_created_at, '%d-%m-%Y') AS trans_date, s.sed_sumberdana AS trans_sumberdana,
           COALESCE(dn.dana_nama, '') AS dana_nama, u.unit_nama, s.stok_qty AS jumlah,
           fmt_angka(s.sed_hargaperolehan) AS sed_hargaperolehan,
           ROUND(s.stok_qty * s.sed_hargaperolehan) AS jumlah_harga,
           DATE_FORMAT(v_dari, '%d-%m-%Y') AS tanggal_awal, DATE_FORMAT(v_sampai, '%d-%m-%Y') AS tanggal_akhir,
           COALESCE(sa.satuan_nama, '') AS satuan_nama
      FROM stok_saldo s
      JOIN master_unit u ON u.unit_uuid = s.stok_unit
      JOIN master_sediaan sed ON sed.sed_uuid = s.sed_uuid
      LEFT JOIN master_satuan sa ON sa.satuan_uuid = sed.satuan_uuid
      LEFT JOIN master_sumberdana dn ON dn.dana_uuid = s.sed_sumberdana
     WHERE v_dari IS NOT NULL AND v_sampai IS NOT NULL
       AND s.stok_qty > 0 AND s.sed_ed >= v_dari AND s.sed_ed <= v_sampai
       AND (v_lingkup IS NULL OR v_lingkup IN (u.unit_uuid, u.unit_induk))
     ORDER BY u.unit_nama, s.sed_ed, sed.sed_nama, s.sed_batch;
END $$

-- ------------------------------------------------------------------- RKO

-- The plan's parameters checked and read: the year, the months of use
-- counted (1-120), the buffer in percent (0-100) and the lead time in
-- months (0-24). Both procurement plans take them alike.
DROP PROCEDURE IF EXISTS rko_parameter $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE rko_parameter(
    IN var_tahun TEXT, IN var_bulan TEXT, IN var_buffer TEXT, IN var_leadtime TEXT,
    OUT v_m BIGINT, OUT v_b BIGINT, OUT v_l BIGINT)
SQL SECURITY DEFINER
BEGIN
    IF COALESCE(var_tahun, '') NOT REGEXP '^[0-9]{4}$' OR var_tahun < '1900'
       OR COALESCE(var_bulan, '') NOT REGEXP '^[0-9]{1,3}$'
       OR COALESCE(var_buffer, '') NOT REGEXP '^[0-9]{1,3}$'
       OR COALESCE(var_leadtime, '') NOT REGEXP '^[0-9]{1,2}$' THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Parameter perencanaan tidak valid!';
    END IF;
    SET v_m = CAST(var_bulan AS UNSIGNED), v_b = CAST(var_buffer AS UNSIGNED), v_l = CAST(var_leadtime AS UNSIGNED);
    IF v_m < 1 OR v_m > 120 OR v_b > 100 OR v_l > 24 THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Parameter perencanaan tidak valid!';
    END IF;
END $$

-- The procurement plan by average use. Every figure is a fraction over
-- 100 × months, rounded up only where it is shown:
--   x12 = 12U/M, buffer = 12UB/(100M), lead time = UL/M,
--   need = (1200U + 12UB + 100UL) / (100M), procurement = max(0, need - S).
DROP PROCEDURE IF EXISTS rko_ratarata $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE rko_ratarata(IN var_tahun TEXT, IN var_bulan TEXT,
                                                                   IN var_buffer TEXT, IN var_leadtime TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_mulai DATE;
    DECLARE v_dari DATE;
    DECLARE v_m, v_b, v_l BIGINT;
    CALL cek_baca_semua();
    CALL rko_parameter(var_tahun, var_bulan, var_buffer, var_leadtime, v_m, v_b, v_l);
    SET v_mulai = STR_TO_DATE(CONCAT(var_tahun, '-01-01'), '%Y-%m-%d');
    SET v_dari = v_mulai - INTERVAL v_m MONTH;

    SELECT r.sed_nama, r.satuan_nama, r.stok_awal, r.u AS jumlah_pemakaian, r.jumlah_transaksi,
           v_m AS jumlah_bulan,
           (r.u + v_m - 1) DIV v_m AS ratarata_pemakaian,
           (12 * r.u + v_m - 1) DIV v_m AS ratarata_pemakaian_x12,
           (12 * r.u * v_b + 100 * v_m - 1) DIV (100 * v_m) AS jumlah_buffer,
           (r.u * v_l + v_m - 1) DIV v_m AS jumlah_leadtime,
           (r.kn + 100 * v_m - 1) DIV (100 * v_m) AS kebutuhan,
           fmt_angka((GREATEST(0, r.kn - 100 * v_m * r.stok_awal) + 100 * v_m - 1) DIV (100 * v_m)) AS pengadaan_formatted,
           r.sed_uuid,
           (GREATEST(0, r.kn - 100 * v_m * r.stok_awal) + 100 * v_m - 1) DIV (100 * v_m) AS pengadaan
      FROM (SELECT sed.sed_uuid, sed.sed_nama, COALESCE(sa.satuan_nama, '') AS satuan_nama,
                   COALESCE(st.qty, 0) AS stok_awal,
                   GREATEST(0, COALESCE(pk.u, 0)) AS u,
                   COALESCE(pk.n, 0) AS jumlah_transaksi,
                   1200 * GREATEST(0, COALESCE(pk.u, 0)) + 12 * GREATEST(0, COALESCE(pk.u, 0)) * v_b
                       + 100 * GREATEST(0, COALESCE(pk.u, 0)) * v_l AS kn
              FROM master_sediaan sed
              LEFT JOIN master_satuan sa ON sa.satuan_uuid = sed.satuan_uuid
              LEFT JOIN (SELECT k.sed_uuid,
                                SUM(ks_keluar_bersih(k.ks_masuk, k.ks_keluar, k.ks_pembatalan)) AS u,
                                COUNT(DISTINCT IF(k.ks_pembatalan = 0, k.ks_ref_uuid, NULL)) AS n
                           FROM stok_kartu k
                           JOIN master_unit u ON u.unit_uuid = k.ks_unit AND u.unit_jenis = 'p'
                           LEFT JOIN master_unit l ON l.unit_uuid = k.ks_unit_lawan
                          WHERE k.ks_date >= v_dari AND k.ks_date < v_mulai
                            AND (k.ks_jenis = 'pemakaian' OR l.unit_jenis = 'i')
                          GROUP BY k.sed_uuid) pk ON pk.sed_uuid = sed.sed_uuid
              LEFT JOIN (SELECT s.sed_uuid, SUM(s.stok_qty) AS qty
                           FROM stok_saldo s JOIN master_unit u ON u.unit_uuid = s.stok_unit AND u.unit_jenis = 'p'
                          WHERE v_mulai > CURDATE()
                          GROUP BY s.sed_uuid
                         UNION ALL
                         SELECT k.sed_uuid, SUM(k.ks_masuk - k.ks_keluar)
                           FROM stok_kartu k JOIN master_unit u ON u.unit_uuid = k.ks_unit AND u.unit_jenis = 'p'
                          WHERE v_mulai <= CURDATE() AND k.ks_date < v_mulai
                          GROUP BY k.sed_uuid) st ON st.sed_uuid = sed.sed_uuid
             WHERE sed.sed_deleted_at IS NULL) r
     WHERE r.u > 0 OR r.stok_awal > 0
     ORDER BY r.sed_nama;
END $$

DELIMITER ;
