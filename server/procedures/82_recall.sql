-- Batch recall: the central pharmacy recalls a batch code of a preparation
-- everywhere in the office. While the recall is in force no picker offers
-- the batch (pilih_stok_unit) and no movement that hands it on or uses it
-- posts (recall_cek_mutasi, asked by stok_mutasi); a return to the supplier
-- and a write-off still post: that is how a recall is carried out.

SET NAMES utf8mb4 COLLATE utf8mb4_unicode_ci;

DELIMITER $$

-- The recall in force of a batch code of a preparation, NULL when none.
DROP FUNCTION IF EXISTS recall_aktif $$
CREATE DEFINER = 'gudarin_owner'@'localhost' FUNCTION recall_aktif(p_sed VARCHAR(64), p_batch VARCHAR(100))
RETURNS VARCHAR(64)
READS SQL DATA SQL SECURITY DEFINER
RETURN (SELECT recall_uuid FROM batch_recall WHERE recall_aktif_kunci = CONCAT(p_sed, '|', p_batch)) $$

-- Refuses a movement that takes a recalled batch to hand it on or use it:
-- allocation, transfer, usage, drug loan and vaccine requests, LPLPO
-- approval. Returns, write-offs, opname corrections, incoming stock and
-- reversals pass.
DROP PROCEDURE IF EXISTS recall_cek_mutasi $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE recall_cek_mutasi(IN p_sed VARCHAR(64), IN p_batch VARCHAR(100),
    IN p_jenis VARCHAR(40), IN p_qty BIGINT, IN p_pembatalan TINYINT)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_recall VARCHAR(64);
    DECLARE v_msg VARCHAR(500);
    IF p_qty < 0 AND p_pembatalan = 0
       AND p_jenis IN ('alokasi_keluar', 'usul_transfer', 'pemakaian', 'usul_bonobat', 'usul_vaksin', 'lplpo') THEN
        SET v_recall = recall_aktif(p_sed, p_batch);
        IF v_recall IS NOT NULL THEN
            SELECT CONCAT('Batch ', r.sed_batch, ' (', s.sed_nama, ') sedang ditarik sejak ',
                          DATE_FORMAT(r.recall_created_at, '%d-%m-%Y'), ': ', r.recall_alasan,
                          '. Batch ini hanya bisa diretur atau dihapuskan!')
              INTO v_msg
              FROM batch_recall r JOIN master_sediaan s ON s.sed_uuid = r.sed_uuid
             WHERE r.recall_uuid = v_recall;
            SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_msg;
        END IF;
    END IF;
END $$

-- Refuses a recall or its lifting to anyone but an active user of the
-- central pharmacy whose role holds the recall's menu entry (position 40).
DROP PROCEDURE IF EXISTS recall_cek_admin $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE recall_cek_admin(IN p_admin TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_unit VARCHAR(64);
    DECLARE v_ujenis CHAR(1);
    CALL cek_admin(p_admin, v_unit, v_ujenis);
    IF v_ujenis <> 'p' THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Penarikan batch hanya bisa dilakukan oleh Instalasi Farmasi!';
    END IF;
    CALL cek_hak_akses(p_admin, 40);
END $$

DROP PROCEDURE IF EXISTS recall_tambah $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE recall_tambah(IN var_sed TEXT, IN var_batch TEXT,
                                                                      IN var_alasan TEXT, IN var_admin TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_sed VARCHAR(64) DEFAULT TRIM(COALESCE(var_sed, ''));
    DECLARE v_batch VARCHAR(100) DEFAULT TRIM(COALESCE(var_batch, ''));
    DECLARE v_alasan TEXT DEFAULT TRIM(COALESCE(var_alasan, ''));
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
        ROLLBACK;
        RESIGNAL;
    END;

    CALL recall_cek_admin(var_admin);
    IF NOT EXISTS (SELECT 1 FROM master_sediaan WHERE sed_uuid = v_sed) THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Sediaan tidak ditemukan!';
    END IF;
    IF v_batch = '' THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Batch harus diisi!';
    END IF;
    IF v_alasan = '' THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Alasan penarikan harus diisi!';
    END IF;
    IF CHAR_LENGTH(v_alasan) > 500 THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Alasan penarikan terlalu panjang (paling banyak 500 huruf)!';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM stok_saldo WHERE sed_uuid = v_sed AND sed_batch = v_batch) THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Batch ini tidak pernah ada di persediaan!';
    END IF;

    START TRANSACTION;
    IF recall_aktif(v_sed, v_batch) IS NOT NULL THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Batch ini sedang dalam penarikan!';
    END IF;
    INSERT INTO batch_recall (sed_uuid, sed_batch, recall_alasan, recall_created_by)
    VALUES (v_sed, v_batch, v_alasan, var_admin);
    COMMIT;
END $$

-- Lifts a recall: the batch may move again. The record stays.
DROP PROCEDURE IF EXISTS recall_hapus $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE recall_hapus(IN var_recall TEXT, IN var_admin TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
        ROLLBACK;
        RESIGNAL;
    END;

    CALL recall_cek_admin(var_admin);
    START TRANSACTION;
    UPDATE batch_recall SET recall_dicabut_by = var_admin, recall_dicabut_at = NOW()
     WHERE recall_uuid = COALESCE(var_recall, '') AND recall_dicabut_at IS NULL;
    IF ROW_COUNT() = 0 THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Penarikan tidak ditemukan atau sudah dicabut!';
    END IF;
    COMMIT;
END $$

-- Recalls in force first, then lifted ones, newest first; var_cari finds
-- the preparation's name, the batch or the reason.
DROP PROCEDURE IF EXISTS recall_tampildata $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE recall_tampildata(IN var_cari TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_pola TEXT DEFAULT CONCAT('%', TRIM(COALESCE(var_cari, '')), '%');
    -- the office-wide quantities are for whole-office readers (a unit sees
    -- its own recalled batches on its dashboard)
    CALL cek_baca_semua();
    SELECT r.recall_uuid, r.sed_uuid, s.sed_nama, r.sed_batch, r.recall_alasan,
           IF(r.recall_dicabut_at IS NULL, 'Aktif', 'Dicabut') AS recall_status,
           COALESCE(u.user_nama, '') AS user_nama,
           DATE_FORMAT(r.recall_created_at, '%Y-%m-%d %H:%i:%s') AS recall_created_at,
           COALESCE(d.user_nama, '') AS dicabut_nama,
           COALESCE(DATE_FORMAT(r.recall_dicabut_at, '%Y-%m-%d %H:%i:%s'), '') AS recall_dicabut_at,
           COALESCE((SELECT SUM(b.stok_qty) FROM stok_saldo b
                      WHERE b.sed_uuid = r.sed_uuid AND b.sed_batch = r.sed_batch), 0) AS jumlah_stok
      FROM batch_recall r
      JOIN master_sediaan s ON s.sed_uuid = r.sed_uuid
      LEFT JOIN master_user u ON u.user_uuid = r.recall_created_by
      LEFT JOIN master_user d ON d.user_uuid = r.recall_dicabut_by
     WHERE s.sed_nama LIKE v_pola OR r.sed_batch LIKE v_pola OR r.recall_alasan LIKE v_pola
     ORDER BY r.recall_dicabut_at IS NULL DESC, r.recall_created_at DESC, r.recall_uuid;
END $$

-- Every unit holding the recalled batch now, with what it holds.
DROP PROCEDURE IF EXISTS recall_sebaran $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE recall_sebaran(IN var_recall TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_sed VARCHAR(64);
    DECLARE v_batch VARCHAR(100);
    CALL cek_baca_semua();
    SELECT sed_uuid, sed_batch INTO v_sed, v_batch FROM batch_recall WHERE recall_uuid = COALESCE(var_recall, '');
    IF v_sed IS NULL THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Penarikan tidak ditemukan!';
    END IF;
    SELECT un.unit_uuid, un.unit_nama, un.unit_jenis, un.unit_alamat, SUM(b.stok_qty) AS jumlah_stok,
           GROUP_CONCAT(DISTINCT IF(b.sed_ed = DATE '9999-12-31', '', DATE_FORMAT(b.sed_ed, '%d-%m-%Y'))
                        ORDER BY b.sed_ed SEPARATOR ', ') AS ed_formatted
      FROM stok_saldo b
      JOIN master_unit un ON un.unit_uuid = b.stok_unit
     WHERE b.sed_uuid = v_sed AND b.sed_batch = v_batch AND b.stok_qty > 0
     GROUP BY un.unit_uuid, un.unit_nama, un.unit_jenis, un.unit_alamat
     ORDER BY un.unit_jenis = 'p' DESC, un.unit_nama;
END $$

-- The recalled batch's movements from the ledger, since it entered the
-- office, oldest first.
DROP PROCEDURE IF EXISTS recall_mutasi $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE recall_mutasi(IN var_recall TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_sed VARCHAR(64);
    DECLARE v_batch VARCHAR(100);
    CALL cek_baca_semua();
    SELECT sed_uuid, sed_batch INTO v_sed, v_batch FROM batch_recall WHERE recall_uuid = COALESCE(var_recall, '');
    IF v_sed IS NULL THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Penarikan tidak ditemukan!';
    END IF;
    SELECT DATE_FORMAT(k.ks_date, '%Y-%m-%d %H:%i:%s') AS ks_date, un.unit_nama, k.ks_jenis,
           k.ks_masuk, k.ks_keluar, COALESCE(l.unit_nama, '') AS unit_lawan, k.ks_keterangan
      FROM stok_kartu k FORCE INDEX (ix_ks_sed_date)
      JOIN master_unit un ON un.unit_uuid = k.ks_unit
      LEFT JOIN master_unit l ON l.unit_uuid = k.ks_unit_lawan
     WHERE k.sed_uuid = v_sed AND k.sed_batch = v_batch
     ORDER BY k.ks_date, k.ks_created_at, k.ks_uuid;
END $$

-- The recalled batches that a unit (or one of its sub-units) holds now:
-- shown at the top of its dashboard until it holds none.
DROP PROCEDURE IF EXISTS recall_unit $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE recall_unit(IN var_unit TEXT)
SQL SECURITY DEFINER
BEGIN
    CALL cek_baca_unit(var_unit);
    SELECT r.recall_uuid, s.sed_nama, r.sed_batch, r.recall_alasan, SUM(b.stok_qty) AS jumlah_stok
      FROM batch_recall r
      JOIN master_sediaan s ON s.sed_uuid = r.sed_uuid
      JOIN stok_saldo b ON b.sed_uuid = r.sed_uuid AND b.sed_batch = r.sed_batch AND b.stok_qty > 0
      JOIN master_unit un ON un.unit_uuid = b.stok_unit
     WHERE r.recall_dicabut_at IS NULL
       AND (un.unit_uuid = var_unit OR un.unit_induk = var_unit)
     GROUP BY r.recall_uuid, s.sed_nama, r.sed_batch, r.recall_alasan
     ORDER BY s.sed_nama, r.sed_batch;
END $$

DELIMITER ;
