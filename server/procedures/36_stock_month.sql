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
DROP PROCEDURE IF EXISTS stok_saldo_bulan_catat $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE stok_saldo_bulan_catat(
    IN p_stok VARCHAR(64), IN p_unit VARCHAR(64), IN p_date DATETIME)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_bulan DATE DEFAULT CAST(DATE_FORMAT(p_date, '%Y-%m-01') AS DATE);
    DECLARE v_awal BIGINT DEFAULT 0;
    -- no span before the month: it starts from zero (and the condition must
    -- not reach a caller's cursor loop)
    DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_awal = 0;

    SELECT sb_saldo INTO v_awal
      FROM stok_saldo_bulan
     WHERE sb_stok_uuid = p_stok AND sb_bulan < v_bulan AND sb_sampai >= v_bulan
       FOR UPDATE;
    UPDATE stok_saldo_bulan SET sb_sampai = v_bulan
     WHERE sb_stok_uuid = p_stok AND sb_bulan < v_bulan AND sb_sampai > v_bulan;
    DELETE FROM stok_saldo_bulan WHERE sb_stok_uuid = p_stok AND sb_bulan >= v_bulan;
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
