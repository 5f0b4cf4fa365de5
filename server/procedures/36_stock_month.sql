-- The month-end balances of a batch (stok_saldo_bulan, described with its
-- table) kept in step with the ledger by the posting routine.

SET NAMES utf8mb4 COLLATE utf8mb4_unicode_ci;

DELIMITER $$

-- Called by stok_mutasi after it appended a ledger row of batch p_stok of
-- unit p_unit dated p_date, in the same transaction and under its lock of
-- the batch's balance row (so one posting at a time changes a batch's
-- spans). The spans from p_date's month on are made again from the ledger
-- rows dated from that month, on top of the balance the month before ended
-- at: a posting dated in the current month reads only that month's rows of
-- the batch; a back-dated one also corrects every later month.
-- The batch's spans are found by plain reads and changed one by one by
-- their whole key: a locking range read would also lock the next row in key
-- order, a span of another batch that another posting may hold, and
-- postings of unrelated batches would wait for each other (and deadlock).
-- The plain reads see the spans as they are because the callers run in
-- READ COMMITTED (each statement sees what is committed) and nobody else
-- changes this batch's spans while its balance row is locked.
DROP PROCEDURE IF EXISTS stok_saldo_bulan_catat $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE stok_saldo_bulan_catat(
    IN p_stok VARCHAR(64), IN p_unit VARCHAR(64), IN p_date DATETIME)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_bulan DATE DEFAULT CAST(DATE_FORMAT(p_date, '%Y-%m-01') AS DATE);
    DECLARE v_awal BIGINT DEFAULT 0;
    DECLARE v_dari DATE DEFAULT NULL;
    DECLARE v_hapus DATE;
    DECLARE v_selesai TINYINT DEFAULT 0;
    DECLARE c_hapus CURSOR FOR
        SELECT sb_bulan FROM stok_saldo_bulan WHERE sb_stok_uuid = p_stok AND sb_bulan >= v_bulan;
    -- no span before the month: it starts from zero (and the condition must
    -- not reach a caller's cursor loop)
    DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_selesai = 1;

    -- the span that covers the month before (spans do not overlap)
    SELECT sb_bulan, sb_saldo INTO v_dari, v_awal
      FROM stok_saldo_bulan
     WHERE sb_stok_uuid = p_stok AND sb_bulan < v_bulan AND sb_sampai >= v_bulan;
    IF v_dari IS NULL THEN
        SET v_awal = 0;
    ELSE
        UPDATE stok_saldo_bulan SET sb_sampai = v_bulan
         WHERE sb_stok_uuid = p_stok AND sb_bulan = v_dari AND sb_sampai > v_bulan;
    END IF;
    SET v_selesai = 0;
    OPEN c_hapus;
    hapus: LOOP
        FETCH c_hapus INTO v_hapus;
        IF v_selesai = 1 THEN
            LEAVE hapus;
        END IF;
        DELETE FROM stok_saldo_bulan WHERE sb_stok_uuid = p_stok AND sb_bulan = v_hapus;
    END LOOP;
    CLOSE c_hapus;
    SET v_selesai = 0;
    INSERT INTO stok_saldo_bulan (sb_stok_uuid, sb_bulan, sb_sampai, sb_unit, sb_saldo)
    SELECT p_stok, m.bulan, m.sampai, p_unit, m.saldo
      FROM (SELECT x.bulan, COALESCE(LEAD(x.bulan) OVER (ORDER BY x.bulan), DATE '9999-12-01') AS sampai,
                   v_awal + SUM(x.net) OVER (ORDER BY x.bulan) AS saldo
              FROM (SELECT CAST(DATE_FORMAT(k.ks_date, '%Y-%m-01') AS DATE) AS bulan,
                           SUM(CAST(k.ks_masuk AS SIGNED) - k.ks_keluar) AS net
                      FROM stok_kartu k FORCE INDEX (ix_ks_unit_batch_saldo)
                     WHERE k.ks_unit = p_unit AND k.ks_stok_uuid = p_stok AND k.ks_date >= v_bulan
                     GROUP BY bulan) x) m
     WHERE m.saldo <> 0;
END $$

DELIMITER ;
