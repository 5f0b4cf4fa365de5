-- Demo data: a year of stock movements up to today, posted through the same
-- routines as the client's status changes (trans_status_ubah ->
-- stok_posting_dokumen -> stok_mutasi) and, for daily usage, stok_mutasi.
--   * opening stock of the central pharmacy a year ago (a few batches that
--     expire during the year, a few that expire within weeks);
--   * eight procurements from different suppliers and funding sources;
--   * monthly allocations to every health centre and BKPM;
--   * monthly usage at each of them, about what they received (every
--     narcotic and psychotropic among them);
--   * requests and proposals of the last weeks in every status, and drafts.

CREATE TEMPORARY TABLE seed_item (
    n INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    sed_uuid VARCHAR(64) NOT NULL,
    harga DECIMAL(18,2) NOT NULL,
    pakai INT NOT NULL
) ENGINE=MEMORY;
INSERT INTO seed_item (sed_uuid, harga, pakai)
SELECT s.sed_uuid,
       CASE j.jenis_kelompok WHEN 'obat' THEN 150 + (s.sed_index * 7919) % 40 * 125
                             WHEN 'vaksin' THEN 25000 + (s.sed_index * 31) % 20 * 2500
                             ELSE 2500 + (s.sed_index * 13) % 30 * 1500 END,
       CASE j.jenis_kelompok WHEN 'obat' THEN 200 + (s.sed_index * 37) % 12 * 100
                             ELSE 10 + (s.sed_index * 7) % 9 * 5 END
  FROM master_sediaan s JOIN master_jenis j ON j.jenis_uuid = s.jenis_uuid
 WHERE s.sed_index % 3 = 1 AND j.jenis_kelompok <> 'vaksin'
 ORDER BY s.sed_index;
-- every narcotic and psychotropic moves too (received, allocated, used), in
-- the small amounts health centres use, after the others so that their
-- turns in the rotations below stay as they were
INSERT INTO seed_item (sed_uuid, harga, pakai)
SELECT s.sed_uuid, 150 + (s.sed_index * 7919) % 40 * 125, 20 + (s.sed_index * 37) % 12 * 10
  FROM master_sediaan s JOIN master_jenis j ON j.jenis_uuid = s.jenis_uuid
 WHERE (s.sed_narkotika = 1 OR s.sed_psikotropika = 1)
   AND NOT (s.sed_index % 3 = 1 AND j.jenis_kelompok <> 'vaksin')
 ORDER BY s.sed_index;

CREATE TEMPORARY TABLE seed_unit (
    k INT NOT NULL PRIMARY KEY,
    unit_uuid VARCHAR(64) NOT NULL,
    admin_uuid VARCHAR(64) NOT NULL
) ENGINE=MEMORY;
INSERT INTO seed_unit VALUES
(1, 'a0000000-0000-4000-8000-000000000002', 'b0000000-0000-4000-8000-000000000002'),
(2, 'a0000000-0000-4000-8000-000000000003', 'b0000000-0000-4000-8000-000000000004'),
(3, 'a0000000-0000-4000-8000-000000000004', 'b0000000-0000-4000-8000-000000000001'),
(4, 'a0000000-0000-4000-8000-000000000005', 'b0000000-0000-4000-8000-000000000008'),
(5, 'a0000000-0000-4000-8000-000000000006', 'b0000000-0000-4000-8000-000000000009'),
(6, 'a0000000-0000-4000-8000-000000000007', 'b0000000-0000-4000-8000-000000000010'),
(7, 'a0000000-0000-4000-8000-000000000008', 'b0000000-0000-4000-8000-000000000006');

DELIMITER $$

-- A header made as transaksi_master_tambah would, returned in p_uuid.
CREATE PROCEDURE seed_header(IN p_jenis VARCHAR(40), IN p_unit VARCHAR(64), IN p_tujuan VARCHAR(64),
    IN p_dana VARCHAR(64), IN p_date DATE, IN p_no VARCHAR(100), IN p_ket VARCHAR(300),
    IN p_admin VARCHAR(64), OUT p_uuid VARCHAR(64))
BEGIN
    SET p_uuid = UUID();
    INSERT INTO transaksi_master (trans_uuid, trans_jenis, trans_unit, trans_unit_tujuan, trans_sumberdana,
                                  entitas_sumber, trans_date, trans_no, trans_keterangan, trans_status,
                                  trans_created_by, trans_created_at)
    VALUES (p_uuid, p_jenis, p_unit, p_tujuan, p_dana, 'dana', TIMESTAMP(p_date, '01:01:01'), p_no, p_ket, 0,
            p_admin, TIMESTAMP(p_date, '08:30:00'));
END $$

-- Outgoing lines of p_trans: each chosen item from the earliest-expiring
-- batch of p_unit that covers the quantity and has not expired by p_date.
CREATE PROCEDURE seed_lines_out(IN p_trans VARCHAR(64), IN p_unit VARCHAR(64), IN p_date DATE,
    IN p_mod INT, IN p_rest INT, IN p_factor DECIMAL(6,2))
BEGIN
    INSERT INTO transaksi_detail (trans_uuid, sed_uuid, sed_sumberdana, sed_batch, sed_ed, sed_qty,
                                  sed_hargasatuan, sed_hargaperolehan, transd_stok_uuid)
    SELECT p_trans, b.sed_uuid, b.sed_sumberdana, b.sed_batch, b.sed_ed, x.qty,
           b.sed_hargaperolehan, b.sed_hargaperolehan, b.stok_uuid
      FROM (SELECT i.n, i.sed_uuid, GREATEST(1, ROUND(i.pakai * p_factor * (0.8 + (i.n % 5) / 10))) AS qty
              FROM seed_item i WHERE i.n % p_mod = p_rest) x
      JOIN stok_saldo b ON b.stok_uuid =
           (SELECT s.stok_uuid FROM stok_saldo s
             WHERE s.stok_unit = p_unit AND s.sed_uuid = x.sed_uuid AND s.sed_ed > p_date
               AND s.stok_qty >= x.qty
             ORDER BY s.sed_ed LIMIT 1);
END $$

CREATE PROCEDURE seed_gerakan()
BEGIN
    DECLARE v_if VARCHAR(64) DEFAULT 'a0000000-0000-4000-8000-000000000001';
    DECLARE v_adm VARCHAR(64) DEFAULT 'b0000000-0000-4000-8000-000000000001';
    DECLARE v_start DATE DEFAULT DATE_FORMAT(CURDATE() - INTERVAL 12 MONTH, '%Y-%m-01');
    DECLARE v_h VARCHAR(64);
    DECLARE v_date DATE;
    DECLARE v_m, v_k, v_c INT;
    DECLARE v_unit, v_uadm VARCHAR(64);
    DECLARE v_pbf, v_prcp, v_dana VARCHAR(64);

    -- opening stock of the central pharmacy
    CALL seed_header('stok_awal', v_if, v_if, 'c0000000-0000-4000-8000-000000000001', v_start,
                     CONCAT('SA/IF/', YEAR(v_start), '/001'), 'Saldo awal hasil stok opname', v_adm, v_h);
    INSERT INTO transaksi_detail (trans_uuid, sed_uuid, sed_sumberdana, sed_batch, sed_ed, sed_qty,
                                  sed_hargasatuan, sed_hargaperolehan)
    SELECT v_h, sed_uuid, 'c0000000-0000-4000-8000-000000000001', CONCAT('SA', LPAD(n * 53 % 997, 4, '0')),
           CASE WHEN n % 20 = 0 THEN v_start + INTERVAL 7 MONTH
                WHEN n % 20 = 5 THEN CURDATE() + INTERVAL 40 DAY
                ELSE v_start + INTERVAL (15 + n % 20) MONTH END,
           pakai * 7 * 2, harga, harga
      FROM seed_item;
    CALL trans_status_ubah(v_h, '2', v_adm);

    SET v_m = 0;
    WHILE v_m <= 12 DO
        SET v_date = v_start + INTERVAL v_m MONTH;
        -- procurement in eight of the months, by turns from each supplier and source
        IF v_m IN (1, 2, 4, 5, 7, 8, 10, 11) AND v_date + INTERVAL 3 DAY <= CURDATE() THEN
            SET v_k = v_m % 7;
            SELECT pbf_uuid INTO v_pbf FROM master_pbf ORDER BY pbf_nama LIMIT 1 OFFSET v_k;
            SET v_k = v_m % 4;
            SELECT prcp_uuid INTO v_prcp FROM master_principal ORDER BY prcp_nama LIMIT 1 OFFSET v_k;
            SET v_dana = ELT(1 + v_k, 'c0000000-0000-4000-8000-000000000001', 'c0000000-0000-4000-8000-000000000002',
                             'c0000000-0000-4000-8000-000000000004', 'c0000000-0000-4000-8000-000000000005');
            CALL seed_header('pengadaan', v_if, NULL, v_dana, v_date + INTERVAL 3 DAY,
                             CONCAT('SP/IF/', DATE_FORMAT(v_date, '%Y/%m'), '/', LPAD(v_m, 3, '0')),
                             CONCAT('Pengadaan obat dan BMHP tahap ', v_m), v_adm, v_h);
            INSERT INTO transaksi_detail (trans_uuid, sed_uuid, sed_sumberdana, pbf_uuid, prcp_uuid, sed_batch,
                                          sed_ed, sed_qty, sed_hargasatuan, atribusi, sed_atribusi, sed_hargaperolehan)
            SELECT v_h, sed_uuid, v_dana, v_pbf, v_prcp,
                   CONCAT(CHAR(65 + v_m), LPAD((n * 131 + v_m * 17) % 9973, 4, '0'), 'K'),
                   IF((n + v_m) % 23 = 0, v_date + INTERVAL 5 MONTH, v_date + INTERVAL (18 + (n + v_m) % 18) MONTH),
                   CEILING(pakai * 7 * 2 / 100) * 100, harga, IF(v_m % 3 = 0, 2.5, 0),
                   IF(v_m % 3 = 0, CEILING(harga * 2.5 / 100), 0),
                   harga + IF(v_m % 3 = 0, CEILING(harga * 2.5 / 100), 0)
              FROM seed_item WHERE (n + v_m) % 2 = 0;
            CALL trans_status_ubah(v_h, '2', v_adm);
        END IF;

        -- allocations to every health centre, then their month of usage
        SET v_c = 1;
        WHILE v_c <= 7 AND v_date + INTERVAL (2 + v_c) DAY <= CURDATE() DO
            SELECT unit_uuid, admin_uuid INTO v_unit, v_uadm FROM seed_unit WHERE k = v_c;
            CALL seed_header('alokasi_keluar', v_if, v_unit, 'c0000000-0000-4000-8000-000000000001',
                             v_date + INTERVAL (2 + v_c) DAY,
                             CONCAT('SBBK/IF/', DATE_FORMAT(v_date, '%Y/%m'), '/', LPAD(v_c, 3, '0')),
                             'Alokasi kebutuhan bulanan', v_adm, v_h);
            CALL seed_lines_out(v_h, v_if, v_date + INTERVAL (2 + v_c) DAY, 2, (v_m + v_c) % 2, 1.0);
            CALL trans_status_ubah(v_h, '2', v_adm);

            IF v_date + INTERVAL 27 DAY <= CURDATE() THEN
                START TRANSACTION;
                INSERT INTO pemakaian (pmk_unit, pmk_date, sed_uuid, pmk_sumberdana, sed_batch, sed_ed,
                                       sed_hargaperolehan, sed_qty, pmk_created_by)
                SELECT v_unit, TIMESTAMP(v_date + INTERVAL 27 DAY, '01:01:01'), b.sed_uuid, b.sed_sumberdana,
                       b.sed_batch, b.sed_ed, b.sed_hargaperolehan,
                       LEAST(b.stok_qty, GREATEST(1, ROUND(i.pakai * (0.6 + (i.n + v_m) % 4 / 10)))), v_uadm
                  FROM seed_item i
                  JOIN stok_saldo b ON b.stok_uuid =
                       (SELECT s.stok_uuid FROM stok_saldo s
                         WHERE s.stok_unit = v_unit AND s.sed_uuid = i.sed_uuid AND s.stok_qty > 0
                         ORDER BY s.sed_ed LIMIT 1);
                BEGIN
                    DECLARE v_done TINYINT DEFAULT 0;
                    DECLARE c_pmk, c_sed, c_dana VARCHAR(64);
                    DECLARE c_batch VARCHAR(100);
                    DECLARE c_ed DATE;
                    DECLARE c_harga DECIMAL(18,2);
                    DECLARE c_qty INT;
                    DECLARE c_date DATETIME;
                    DECLARE c_stok VARCHAR(64);
                    DECLARE cur CURSOR FOR
                        SELECT pmk_uuid, sed_uuid, pmk_sumberdana, sed_batch, sed_ed, sed_hargaperolehan, sed_qty, pmk_date
                          FROM pemakaian WHERE pmk_unit = v_unit AND pmk_date = TIMESTAMP(v_date + INTERVAL 27 DAY, '01:01:01')
                         ORDER BY sed_uuid, sed_batch;
                    DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_done = 1;
                    -- one commit for the month's usage of the unit
                    START TRANSACTION;
                    OPEN cur;
                    pakai: LOOP
                        FETCH cur INTO c_pmk, c_sed, c_dana, c_batch, c_ed, c_harga, c_qty, c_date;
                        IF v_done = 1 THEN
                            LEAVE pakai;
                        END IF;
                        SET c_stok = NULL;
                        CALL stok_mutasi(v_unit, c_sed, c_batch, c_ed, c_dana, c_harga, -c_qty, c_date, 'pemakaian',
                                         'pemakaian', c_pmk, c_pmk, NULL, 0, v_uadm, c_stok);
                    END LOOP;
                    CLOSE cur;
                    COMMIT;
                END;
            END IF;
            SET v_c = v_c + 1;
        END WHILE;
        SET v_m = v_m + 1;
    END WHILE;

    -- requests of the last weeks, in every status
    SET v_date = CURDATE() - INTERVAL 12 DAY;
    SET v_unit = 'a0000000-0000-4000-8000-000000000002';
    SET v_uadm = 'b0000000-0000-4000-8000-000000000002';
    SET v_k = 0;
    WHILE v_k <= 3 DO
        CALL seed_header('usul_bonobat', v_unit, NULL, NULL, v_date + INTERVAL v_k DAY,
                         CONCAT('BO/BTW/', DATE_FORMAT(v_date, '%Y/%m'), '/', LPAD(v_k + 1, 3, '0')),
                         ELT(v_k + 1, 'Bon obat kasus diare', 'Bon obat ISPA meningkat', 'Bon obat posyandu lansia',
                             'Bon obat kegiatan luar gedung'), v_uadm, v_h);
        INSERT INTO transaksi_detail (trans_uuid, sed_uuid, sed_qty)
        SELECT v_h, sed_uuid, pakai FROM seed_item WHERE n % 9 = v_k;
        IF v_k >= 1 THEN
            CALL trans_status_ubah(v_h, '1', v_uadm);
        END IF;
        IF v_k = 2 THEN
            INSERT INTO scoring_persetujuan (persetujuan_ref, persetujuan_jenis, persetujuan_unit, persetujuan_unit_tujuan,
                                             sed_uuid, sed_sumberdana, sed_batch, sed_ed, sed_hargaperolehan, sed_qty,
                                             persetujuan_stok_uuid, persetujuan_created_by)
            SELECT v_h, 'usul_bonobat', v_if, v_unit, b.sed_uuid, b.sed_sumberdana, b.sed_batch, b.sed_ed,
                   b.sed_hargaperolehan, d.sed_qty, b.stok_uuid, v_adm
              FROM transaksi_detail d
              JOIN stok_saldo b ON b.stok_uuid =
                   (SELECT s.stok_uuid FROM stok_saldo s WHERE s.stok_unit = v_if AND s.sed_uuid = d.sed_uuid
                       AND s.stok_qty >= d.sed_qty AND s.sed_ed > CURDATE() ORDER BY s.sed_ed LIMIT 1)
             WHERE d.trans_uuid = v_h;
            CALL trans_status_ubah(v_h, '2', v_adm);
        ELSEIF v_k = 3 THEN
            CALL trans_status_ubah(v_h, '3', v_adm);
        END IF;

        -- transfer proposals from PKM Bantarwangi to PKM Cikarangsa
        CALL seed_header('usul_transfer', v_unit, 'a0000000-0000-4000-8000-000000000003', NULL,
                         v_date + INTERVAL v_k DAY,
                         CONCAT('TRF/BTW/', DATE_FORMAT(v_date, '%Y/%m'), '/', LPAD(v_k + 1, 3, '0')),
                         'Transfer kelebihan stok', v_uadm, v_h);
        CALL seed_lines_out(v_h, v_unit, CURDATE(), 11, v_k, 0.2);
        IF v_k >= 1 THEN
            CALL trans_status_ubah(v_h, '1', v_uadm);
        END IF;
        IF v_k >= 2 THEN
            CALL trans_status_ubah(v_h, IF(v_k = 2, '2', '3'), v_adm);
        END IF;
        SET v_k = v_k + 1;
    END WHILE;

    -- a vaccine request and a return proposal waiting for verification
    CALL seed_header('usul_vaksin', 'a0000000-0000-4000-8000-000000000003', NULL, NULL, CURDATE() - INTERVAL 5 DAY,
                     CONCAT('VKS/CKR/', DATE_FORMAT(CURDATE(), '%Y/%m'), '/001'), 'Kebutuhan imunisasi BIAS',
                     'b0000000-0000-4000-8000-000000000004', v_h);
    INSERT INTO transaksi_detail (trans_uuid, sed_uuid, sed_qty)
    SELECT v_h, s.sed_uuid, 20 FROM master_sediaan s JOIN master_jenis j ON j.jenis_uuid = s.jenis_uuid
     WHERE j.jenis_kelompok = 'vaksin' ORDER BY s.sed_index LIMIT 4;
    CALL trans_status_ubah(v_h, '1', 'b0000000-0000-4000-8000-000000000004');

    CALL seed_header('usul_retur', 'a0000000-0000-4000-8000-000000000006', NULL, NULL, CURDATE() - INTERVAL 4 DAY,
                     CONCAT('RTR/GNT/', DATE_FORMAT(CURDATE(), '%Y/%m'), '/001'), 'Retur obat mendekati kadaluarsa',
                     'b0000000-0000-4000-8000-000000000009', v_h);
    CALL seed_lines_out(v_h, 'a0000000-0000-4000-8000-000000000006', CURDATE(), 13, 2, 0.1);
    CALL trans_status_ubah(v_h, '1', 'b0000000-0000-4000-8000-000000000009');

    -- write-off of half of the central pharmacy's expired batches; the rest still waits
    CALL seed_header('usul_penghapusan', v_if, NULL, NULL, CURDATE() - INTERVAL 3 DAY,
                     CONCAT('PHP/IF/', DATE_FORMAT(CURDATE(), '%Y/%m'), '/001'), 'Penghapusan sediaan kadaluarsa',
                     v_adm, v_h);
    INSERT INTO transaksi_detail (trans_uuid, sed_uuid, sed_sumberdana, sed_batch, sed_ed, sed_qty,
                                  sed_hargasatuan, sed_hargaperolehan, transd_stok_uuid)
    SELECT v_h, b.sed_uuid, b.sed_sumberdana, b.sed_batch, b.sed_ed, b.stok_qty,
           b.sed_hargaperolehan, b.sed_hargaperolehan, b.stok_uuid
      FROM stok_saldo b
     WHERE b.stok_unit = v_if AND b.sed_ed < CURDATE() AND b.stok_qty > 0 AND CRC32(b.sed_batch) % 2 = 0;
    CALL trans_status_ubah(v_h, '2', v_adm);

    -- drafts being entered this month
    SELECT pbf_uuid INTO v_pbf FROM master_pbf ORDER BY pbf_nama LIMIT 1;
    CALL seed_header('pengadaan', v_if, NULL, 'c0000000-0000-4000-8000-000000000001', CURDATE(),
                     CONCAT('SP/IF/', DATE_FORMAT(CURDATE(), '%Y/%m'), '/099'), 'Pengadaan tambahan (draft)', v_adm, v_h);
    INSERT INTO transaksi_detail (trans_uuid, sed_uuid, sed_sumberdana, pbf_uuid, sed_batch, sed_ed, sed_qty,
                                  sed_hargasatuan, sed_hargaperolehan)
    SELECT v_h, sed_uuid, 'c0000000-0000-4000-8000-000000000001', v_pbf, CONCAT('DR', n), CURDATE() + INTERVAL 2 YEAR,
           pakai * 5, harga, harga
      FROM seed_item WHERE n <= 3;
    CALL seed_header('alokasi_keluar', v_if, 'a0000000-0000-4000-8000-000000000007',
                     'c0000000-0000-4000-8000-000000000001', CURDATE(),
                     CONCAT('SBBK/IF/', DATE_FORMAT(CURDATE(), '%Y/%m'), '/099'), 'Alokasi tambahan (draft)', v_adm, v_h);
    CALL seed_lines_out(v_h, v_if, CURDATE(), 17, 1, 0.5);
END $$

DELIMITER ;

CALL seed_gerakan();
DROP PROCEDURE seed_gerakan;
DROP PROCEDURE seed_lines_out;
DROP PROCEDURE seed_header;
DROP TEMPORARY TABLE seed_item;
DROP TEMPORARY TABLE seed_unit;
