-- Demo data: monthly LPLPOs of the health centres and usage of the last
-- days, all made through the procedures the client calls (lplpo_master_tambah,
-- lplpo_detail_permintaan_tambah, lplpo_master_ubahstatus,
-- scoring_persetujuan_tambah, scoring_lplpo_updatestatus, pemakaian_tambah),
-- so the figures, approvals and stock are exactly what the client would
-- have produced:
--   * three months ago: PKM Bantarwangi approved;
--   * two months ago: every health centre approved, with its approvals
--     posted, except PKM Jatimerak (rejected) and PKM Bantarwangi (a draft
--     with its requests typed);
--   * last month: PKM Cikarangsa, BKPM, PKM Embungsari and PKM Gunungtara
--     submitted and waiting for verification (PKM Bantarwangi makes its own
--     with the demo account);
--   * usage at PKM Bantarwangi today and yesterday.

SET NAMES utf8mb4 COLLATE utf8mb4_unicode_ci;

DELIMITER $$

-- The requests of an LPLPO: the suggested request of every line that has one.
CREATE PROCEDURE seed_lplpo_minta(IN p_lp VARCHAR(64), IN p_admin VARCHAR(64))
BEGIN
    DECLARE v_done TINYINT DEFAULT 0;
    DECLARE c_sed VARCHAR(64);
    DECLARE c_qty INT;
    DECLARE cur CURSOR FOR SELECT sed_uuid, saran FROM lplpo_detail WHERE lplpo_uuid = p_lp AND saran > 0;
    DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_done = 1;
    OPEN cur;
    baca: LOOP
        FETCH cur INTO c_sed, c_qty;
        IF v_done = 1 THEN
            LEAVE baca;
        END IF;
        CALL lplpo_detail_permintaan_tambah(p_lp, c_sed, CAST(c_qty AS CHAR), p_admin);
    END LOOP;
    CLOSE cur;
END $$

-- Approvals of the central pharmacy for every requested line, from the
-- earliest-expiring batch not expired that still covers it (up to half of
-- that batch), then the status p_status.
CREATE PROCEDURE seed_lplpo_setujui(IN p_lp VARCHAR(64), IN p_status CHAR(1))
BEGIN
    DECLARE v_if VARCHAR(64) DEFAULT 'a0000000-0000-4000-8000-000000000001';
    DECLARE v_adm VARCHAR(64) DEFAULT 'b0000000-0000-4000-8000-000000000001';
    DECLARE v_done TINYINT DEFAULT 0;
    DECLARE c_sed VARCHAR(64);
    DECLARE c_qty INT;
    DECLARE v_stok VARCHAR(64);
    DECLARE v_ada INT;
    DECLARE v_batch VARCHAR(100);
    DECLARE v_dana VARCHAR(64);
    DECLARE v_ed DATE;
    DECLARE v_harga DECIMAL(18,2);
    DECLARE cur CURSOR FOR SELECT sed_uuid, permintaan FROM lplpo_detail WHERE lplpo_uuid = p_lp AND permintaan > 0;
    DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_done = 1;
    OPEN cur;
    baca: LOOP
        FETCH cur INTO c_sed, c_qty;
        IF v_done = 1 THEN
            LEAVE baca;
        END IF;
        SET v_stok = NULL;
        SELECT s.stok_uuid, s.stok_qty - COALESCE((SELECT SUM(p.sed_qty) FROM scoring_persetujuan p
                                                   WHERE p.persetujuan_stok_uuid = s.stok_uuid
                                                     AND p.persetujuan_posted_at IS NULL), 0),
               s.sed_batch, s.sed_sumberdana, s.sed_ed, s.sed_hargaperolehan
          INTO v_stok, v_ada, v_batch, v_dana, v_ed, v_harga
          FROM stok_saldo s
         WHERE s.stok_unit = v_if AND s.sed_uuid = c_sed AND s.stok_qty > 0 AND s.sed_ed > CURDATE() + INTERVAL 60 DAY
         ORDER BY s.sed_ed, s.stok_uuid LIMIT 1;
        SET v_done = 0;
        IF v_stok IS NOT NULL AND LEAST(c_qty, FLOOR(v_ada / 2)) > 0 THEN
            CALL scoring_persetujuan_tambah(p_lp, c_sed, CAST(LEAST(c_qty, FLOOR(v_ada / 2)) AS CHAR), v_batch, v_dana,
                                            CAST(ROUND(v_harga) AS CHAR), DATE_FORMAT(v_ed, '%Y-%m-%d'), v_adm);
        END IF;
    END LOOP;
    CLOSE cur;
    CALL scoring_lplpo_updatestatus(p_lp, p_status, v_adm);
END $$

-- An LPLPO of a unit for the month p_back months ago: created, requests
-- typed, and then 'draft', 'diajukan', 'disetujui' or 'ditolak'.
CREATE PROCEDURE seed_lplpo(IN p_unit VARCHAR(64), IN p_admin VARCHAR(64), IN p_back INT, IN p_akhir VARCHAR(10))
BEGIN
    DECLARE v_periode VARCHAR(6) DEFAULT DATE_FORMAT(CURDATE() - INTERVAL p_back MONTH, '%Y%m');
    DECLARE v_lp VARCHAR(64);
    CALL lplpo_master_tambah(p_unit, v_periode, p_admin);
    SELECT lplpo_uuid INTO v_lp FROM lplpo_master WHERE lplpo_unit = p_unit AND lplpo_periode = v_periode;
    CALL seed_lplpo_minta(v_lp, p_admin);
    IF p_akhir <> 'draft' THEN
        CALL lplpo_master_ubahstatus(v_lp, '1', p_admin);
    END IF;
    IF p_akhir = 'disetujui' THEN
        CALL seed_lplpo_setujui(v_lp, '2');
    ELSEIF p_akhir = 'ditolak' THEN
        CALL scoring_lplpo_updatestatus(v_lp, '3', 'b0000000-0000-4000-8000-000000000001');
    END IF;
END $$

-- Usage of a day at a unit: a few batches on hand, a tenth of each.
CREATE PROCEDURE seed_pakai(IN p_unit VARCHAR(64), IN p_admin VARCHAR(64), IN p_day DATE, IN p_n INT)
BEGIN
    DECLARE v_done TINYINT DEFAULT 0;
    DECLARE c_sed, c_dana VARCHAR(64);
    DECLARE c_batch VARCHAR(100);
    DECLARE c_qty INT;
    DECLARE cur CURSOR FOR
        SELECT sed_uuid, sed_sumberdana, sed_batch, GREATEST(1, FLOOR(stok_qty / 10))
          FROM stok_saldo WHERE stok_unit = p_unit AND stok_qty > 0
         ORDER BY CRC32(CONCAT(stok_uuid, p_day)) LIMIT p_n;
    DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_done = 1;
    OPEN cur;
    baca: LOOP
        FETCH cur INTO c_sed, c_dana, c_batch, c_qty;
        IF v_done = 1 THEN
            LEAVE baca;
        END IF;
        CALL pemakaian_tambah(p_unit, DATE_FORMAT(p_day, '%Y-%m-%d 01:01:01'), c_sed, c_dana, c_batch,
                              CAST(c_qty AS CHAR), p_admin);
    END LOOP;
    CLOSE cur;
END $$

DELIMITER ;

CALL seed_lplpo('a0000000-0000-4000-8000-000000000002', 'b0000000-0000-4000-8000-000000000002', 3, 'disetujui');
CALL seed_lplpo('a0000000-0000-4000-8000-000000000002', 'b0000000-0000-4000-8000-000000000002', 2, 'draft');
CALL seed_lplpo('a0000000-0000-4000-8000-000000000003', 'b0000000-0000-4000-8000-000000000004', 2, 'disetujui');
CALL seed_lplpo('a0000000-0000-4000-8000-000000000008', 'b0000000-0000-4000-8000-000000000006', 2, 'disetujui');
CALL seed_lplpo('a0000000-0000-4000-8000-000000000005', 'b0000000-0000-4000-8000-000000000008', 2, 'disetujui');
CALL seed_lplpo('a0000000-0000-4000-8000-000000000006', 'b0000000-0000-4000-8000-000000000009', 2, 'disetujui');
CALL seed_lplpo('a0000000-0000-4000-8000-000000000007', 'b0000000-0000-4000-8000-000000000010', 2, 'ditolak');
CALL seed_lplpo('a0000000-0000-4000-8000-000000000003', 'b0000000-0000-4000-8000-000000000004', 1, 'diajukan');
CALL seed_lplpo('a0000000-0000-4000-8000-000000000008', 'b0000000-0000-4000-8000-000000000006', 1, 'diajukan');
CALL seed_lplpo('a0000000-0000-4000-8000-000000000005', 'b0000000-0000-4000-8000-000000000008', 1, 'diajukan');
CALL seed_lplpo('a0000000-0000-4000-8000-000000000006', 'b0000000-0000-4000-8000-000000000009', 1, 'diajukan');

CALL seed_pakai('a0000000-0000-4000-8000-000000000002', 'b0000000-0000-4000-8000-000000000002', CURDATE() - INTERVAL 1 DAY, 8);
CALL seed_pakai('a0000000-0000-4000-8000-000000000002', 'b0000000-0000-4000-8000-000000000002', CURDATE(), 6);

DROP PROCEDURE seed_lplpo_minta;
DROP PROCEDURE seed_lplpo_setujui;
DROP PROCEDURE seed_lplpo;
DROP PROCEDURE seed_pakai;
