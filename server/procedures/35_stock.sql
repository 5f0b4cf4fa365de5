-- Stock posting: the one routine that changes stock (stok_mutasi), the
-- posting and reversal of a transaction document, and the checks of the
-- acting user shared by every write.

-- Literals in these routines compare with keys stored in the database's
-- collation.
SET NAMES utf8mb4 COLLATE utf8mb4_unicode_ci;

DELIMITER $$

-- parse_tanggal for text typed by a user: NULL instead of an error for an
-- impossible date such as 2030-02-30.
DROP FUNCTION IF EXISTS tanggal_valid $$
CREATE DEFINER = 'gudarin_owner'@'localhost' FUNCTION tanggal_valid(var_teks TEXT)
RETURNS DATETIME
DETERMINISTIC NO SQL SQL SECURITY DEFINER
BEGIN
    DECLARE EXIT HANDLER FOR SQLEXCEPTION, SQLWARNING RETURN NULL;
    RETURN parse_tanggal(var_teks);
END $$

-- The acting user's unit and unit kind. Refused (an error) when the user is
-- unknown, inactive or deleted.
DROP PROCEDURE IF EXISTS cek_admin $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE cek_admin(IN var_admin TEXT,
    OUT v_unit VARCHAR(64), OUT v_unit_jenis CHAR(1))
SQL SECURITY DEFINER
BEGIN
    SET v_unit = NULL;
    SET v_unit_jenis = NULL;
    CALL cek_sesi(var_admin);
    SELECT u.user_unit, un.unit_jenis INTO v_unit, v_unit_jenis
      FROM master_user u
      JOIN master_unit un ON un.unit_uuid = u.user_unit
     WHERE u.user_uuid = var_admin
       AND u.user_status = 1
       AND u.user_deleted_at IS NULL
     LIMIT 1;
    IF v_unit IS NULL THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Pengguna tidak dikenal atau tidak aktif!';
    END IF;
END $$

-- One batch movement of one unit, in the caller's transaction. p_qty > 0
-- adds, p_qty < 0 takes. The batch is the balance row p_stok_uuid when
-- given, else the one with the key (unit, preparation, batch, expiry,
-- funding source, price), created at zero when stock comes in. The balance
-- row is locked, changed and a ledger row appended with the balance after
-- it. Taking more than is on hand is an error; the caller rolls back.
DROP PROCEDURE IF EXISTS stok_mutasi $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE stok_mutasi(
    IN p_unit VARCHAR(64), IN p_sed VARCHAR(64), IN p_batch VARCHAR(100), IN p_ed DATE,
    IN p_dana VARCHAR(64), IN p_harga DECIMAL(18,2), IN p_qty BIGINT, IN p_date DATETIME,
    IN p_jenis VARCHAR(40), IN p_ref_tabel VARCHAR(30), IN p_ref_uuid VARCHAR(64),
    IN p_ref_line VARCHAR(64), IN p_lawan VARCHAR(64), IN p_pembatalan TINYINT,
    IN p_admin VARCHAR(64), INOUT p_stok_uuid VARCHAR(64))
SQL SECURITY DEFINER
BEGIN
    DECLARE v_stok VARCHAR(64) DEFAULT NULL;
    DECLARE v_qty BIGINT DEFAULT NULL;
    DECLARE v_unit VARCHAR(64);
    DECLARE v_sed VARCHAR(64);
    DECLARE v_batch VARCHAR(100);
    DECLARE v_ed DATE;
    DECLARE v_dana VARCHAR(64);
    DECLARE v_harga DECIMAL(18,2);
    DECLARE v_msg VARCHAR(300);

    IF p_qty = 0 THEN
        SET p_qty = 0;
    ELSE
        IF p_stok_uuid IS NOT NULL THEN
            SELECT stok_uuid, stok_qty, stok_unit, sed_uuid, sed_batch, sed_ed, sed_sumberdana, sed_hargaperolehan
              INTO v_stok, v_qty, v_unit, v_sed, v_batch, v_ed, v_dana, v_harga
              FROM stok_saldo WHERE stok_uuid = p_stok_uuid FOR UPDATE;
        ELSE
            SET v_unit = p_unit, v_sed = p_sed, v_batch = COALESCE(p_batch, ''),
                v_ed = COALESCE(p_ed, DATE '9999-12-31'), v_dana = COALESCE(p_dana, ''),
                v_harga = COALESCE(p_harga, 0);
            SELECT stok_uuid, stok_qty INTO v_stok, v_qty
              FROM stok_saldo
             WHERE stok_unit = v_unit AND sed_uuid = v_sed AND sed_batch = v_batch
               AND sed_ed = v_ed AND sed_sumberdana = v_dana AND sed_hargaperolehan = v_harga
               FOR UPDATE;
            IF v_stok IS NULL AND p_qty > 0 THEN
                INSERT INTO stok_saldo (stok_unit, sed_uuid, sed_batch, sed_ed, sed_sumberdana,
                                        sed_hargaperolehan, stok_qty, stok_created_by)
                VALUES (v_unit, v_sed, v_batch, v_ed, v_dana, v_harga, 0, p_admin)
                ON DUPLICATE KEY UPDATE stok_qty = stok_qty;
                SELECT stok_uuid, stok_qty INTO v_stok, v_qty
                  FROM stok_saldo
                 WHERE stok_unit = v_unit AND sed_uuid = v_sed AND sed_batch = v_batch
                   AND sed_ed = v_ed AND sed_sumberdana = v_dana AND sed_hargaperolehan = v_harga
                   FOR UPDATE;
            END IF;
        END IF;

        -- a recalled batch is neither handed on nor used (82_recall.sql)
        CALL recall_cek_mutasi(v_sed, v_batch, p_jenis, p_qty, p_pembatalan);

        IF v_stok IS NULL OR v_qty + p_qty < 0 THEN
            SELECT CONCAT(IF(p_pembatalan = 1, 'Pembatalan ditolak, stok sudah terpakai: ',
                             'Stok tidak mencukupi: '),
                          COALESCE((SELECT sed_nama FROM master_sediaan WHERE sed_uuid = v_sed), ''),
                          ' batch ', COALESCE(v_batch, ''),
                          ' (tersedia ', COALESCE(v_qty, 0), ', diproses ', ABS(p_qty), ')')
              INTO v_msg;
            SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_msg;
        END IF;

        UPDATE stok_saldo
           SET stok_qty = stok_qty + p_qty, stok_updated_by = p_admin, stok_updated_at = NOW()
         WHERE stok_uuid = v_stok;

        INSERT INTO stok_kartu (ks_unit, ks_date, sed_uuid, sed_batch, sed_ed, sed_sumberdana,
                                sed_hargaperolehan, ks_masuk, ks_keluar, ks_jenis, ks_ref_tabel,
                                ks_ref_uuid, ks_ref_line, ks_unit_lawan, ks_keterangan,
                                ks_created_by, ks_stok_uuid, ks_saldo, ks_pembatalan)
        VALUES (v_unit, p_date, v_sed, v_batch, v_ed, v_dana, v_harga,
                GREATEST(p_qty, 0), GREATEST(-p_qty, 0), p_jenis, p_ref_tabel,
                p_ref_uuid, p_ref_line, p_lawan, IF(p_pembatalan = 1, 'Pembatalan', ''),
                p_admin, v_stok, v_qty + p_qty, p_pembatalan);

        -- the batch's month-end balances follow the ledger
        CALL stok_saldo_bulan_catat(v_stok, v_unit, p_date);

        SET p_stok_uuid = v_stok;
    END IF;
END $$

-- Posts (p_arah = 1) or reverses (p_arah = -1) the movements of one
-- transaction header, in the caller's transaction, the header row already
-- locked by the caller. The movements are applied in the order of the batch
-- key, so that postings running at the same time lock balance rows in the
-- same order.
DROP PROCEDURE IF EXISTS stok_posting_dokumen $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE stok_posting_dokumen(
    IN p_trans VARCHAR(64), IN p_arah INT, IN p_admin VARCHAR(64))
SQL SECURITY DEFINER
BEGIN
    DECLARE v_jenis VARCHAR(40);
    DECLARE v_unit VARCHAR(64);
    DECLARE v_tujuan VARCHAR(64);
    DECLARE v_tujuan_stok TINYINT DEFAULT 0;
    DECLARE v_date DATETIME;
    DECLARE v_done TINYINT DEFAULT 0;
    DECLARE c_unit, c_sed, c_dana, c_stok, c_lawan, c_line VARCHAR(64);
    DECLARE c_batch VARCHAR(100);
    DECLARE c_ed DATE;
    DECLARE c_harga DECIMAL(18,2);
    DECLARE c_qty BIGINT;
    DECLARE c_tabel VARCHAR(30);
    DECLARE cur CURSOR FOR
        SELECT m.unit, m.sed, m.batch, m.ed, m.dana, m.harga, m.qty, m.stok, m.lawan, m.line, m.tabel
          FROM (
            -- incoming kinds: the header's unit, or the chosen unit of an opening stock
            SELECT IF(v_jenis = 'stok_awal', COALESCE(v_tujuan, v_unit), v_unit) AS unit,
                   d.sed_uuid AS sed, d.sed_batch AS batch, d.sed_ed AS ed,
                   d.sed_sumberdana AS dana, d.sed_hargaperolehan AS harga,
                   d.sed_qty AS qty, CAST(NULL AS CHAR(64)) COLLATE utf8mb4_unicode_ci AS stok,
                   CAST(NULL AS CHAR(64)) COLLATE utf8mb4_unicode_ci AS lawan, d.transd_uuid AS line,
                   'transaksi_detail' AS tabel
              FROM transaksi_detail d
             WHERE d.trans_uuid = p_trans
               AND v_jenis IN ('pengadaan', 'alokasi_masuk', 'stok_awal')
            UNION ALL
            -- outgoing kinds: the batch each line names
            SELECT s.stok_unit, s.sed_uuid, s.sed_batch, s.sed_ed, s.sed_sumberdana,
                   s.sed_hargaperolehan, -d.sed_qty, s.stok_uuid, v_tujuan, d.transd_uuid,
                   'transaksi_detail'
              FROM transaksi_detail d
              JOIN stok_saldo s ON s.stok_uuid = d.transd_stok_uuid
             WHERE d.trans_uuid = p_trans
               AND v_jenis IN ('alokasi_keluar', 'usul_transfer', 'usul_retur', 'usul_penghapusan')
            UNION ALL
            -- ... and the same batch arriving at a destination that holds stock
            SELECT v_tujuan, s.sed_uuid, s.sed_batch, s.sed_ed, s.sed_sumberdana,
                   s.sed_hargaperolehan, d.sed_qty, NULL, v_unit, d.transd_uuid,
                   'transaksi_detail'
              FROM transaksi_detail d
              JOIN stok_saldo s ON s.stok_uuid = d.transd_stok_uuid
             WHERE d.trans_uuid = p_trans
               AND v_jenis IN ('alokasi_keluar', 'usul_transfer')
               AND v_tujuan_stok = 1
            UNION ALL
            -- requests: the approved batches leave the approving unit ...
            SELECT p.persetujuan_unit, p.sed_uuid, p.sed_batch, p.sed_ed, p.sed_sumberdana,
                   p.sed_hargaperolehan, -p.sed_qty, p.persetujuan_stok_uuid, v_unit,
                   p.persetujuan_uuid, 'scoring_persetujuan'
              FROM scoring_persetujuan p
             WHERE p.persetujuan_ref = p_trans
               AND v_jenis IN ('usul_bonobat', 'usul_vaksin')
            UNION ALL
            -- ... and arrive at the requesting unit
            SELECT v_unit, p.sed_uuid, p.sed_batch, p.sed_ed, p.sed_sumberdana,
                   p.sed_hargaperolehan, p.sed_qty, NULL, p.persetujuan_unit,
                   p.persetujuan_uuid, 'scoring_persetujuan'
              FROM scoring_persetujuan p
             WHERE p.persetujuan_ref = p_trans
               AND v_jenis IN ('usul_bonobat', 'usul_vaksin')
          ) m
         ORDER BY m.unit, m.sed, m.batch, m.ed, m.dana, m.harga, m.qty * p_arah;
    DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_done = 1;

    SELECT trans_jenis, trans_unit, trans_unit_tujuan, trans_date
      INTO v_jenis, v_unit, v_tujuan, v_date
      FROM transaksi_master WHERE trans_uuid = p_trans;
    SET v_tujuan_stok = (v_tujuan IS NOT NULL AND v_tujuan <> v_unit AND EXISTS (
        SELECT 1 FROM master_unit WHERE unit_uuid = v_tujuan AND unit_jenis IN ('p', 'i')));
    IF p_arah < 0 THEN
        SET v_date = NOW();
    END IF;

    OPEN cur;
    baca: LOOP
        FETCH cur INTO c_unit, c_sed, c_batch, c_ed, c_dana, c_harga, c_qty, c_stok, c_lawan, c_line, c_tabel;
        IF v_done = 1 THEN
            LEAVE baca;
        END IF;
        -- a reversal finds the batch by its key: the arriving side has no pointer
        CALL stok_mutasi(c_unit, c_sed, c_batch, c_ed, c_dana, c_harga, c_qty * p_arah, v_date,
                         v_jenis, c_tabel, p_trans, c_line, c_lawan, IF(p_arah < 0, 1, 0),
                         p_admin, c_stok);
    END LOOP;
    CLOSE cur;

    UPDATE scoring_persetujuan
       SET persetujuan_posted_at = IF(p_arah > 0, NOW(), NULL),
           persetujuan_posted_by = IF(p_arah > 0, p_admin, NULL)
     WHERE persetujuan_ref = p_trans AND v_jenis IN ('usul_bonobat', 'usul_vaksin');
    UPDATE transaksi_master
       SET trans_posted_at = IF(p_arah > 0, NOW(), NULL),
           trans_posted_by = IF(p_arah > 0, p_admin, NULL)
     WHERE trans_uuid = p_trans;
END $$

DELIMITER ;
