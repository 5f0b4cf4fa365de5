-- The balance of every batch at each month's end, kept beside the ledger so
-- that the stock at a past month's end (the stock opname) is read from one
-- row per batch instead of the batch's whole history.
--
-- A row is a span of months over which the batch's balance at the month's
-- end stays the same: from sb_bulan (the first day of a month in which the
-- batch moved) up to, not including, sb_sampai (the first day of the next
-- month in which it moved; 9999-12-01 while it has not moved since). A
-- month not covered by any span ends at zero, so a used-up batch has no
-- open span and the spans open at a month are those of the batches on hand.
--
-- stok_mutasi keeps it in the posting's transaction (stok_saldo_bulan_catat).
-- Made here from the ledger as it stands; running this again makes it anew.
CREATE TABLE IF NOT EXISTS stok_saldo_bulan (
    sb_stok_uuid  VARCHAR(64)  NOT NULL,
    sb_bulan      DATE         NOT NULL,
    sb_sampai     DATE         NOT NULL,
    sb_unit       VARCHAR(64)  NOT NULL,
    sb_saldo      BIGINT       NOT NULL,
    PRIMARY KEY (sb_stok_uuid, sb_bulan),
    -- a unit's spans still open at a month: few for a recent month, however
    -- long the history before it
    KEY ix_sb_unit_sampai (sb_unit, sb_sampai, sb_bulan, sb_saldo),
    KEY ix_sb_unit_bulan (sb_unit, sb_bulan, sb_sampai, sb_saldo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

START TRANSACTION;
DELETE FROM stok_saldo_bulan;
INSERT INTO stok_saldo_bulan (sb_stok_uuid, sb_bulan, sb_sampai, sb_unit, sb_saldo)
SELECT m.stok, m.bulan, m.sampai, m.unit, m.saldo
  FROM (SELECT x.stok, x.unit, x.bulan,
               COALESCE(LEAD(x.bulan) OVER (PARTITION BY x.stok ORDER BY x.bulan), DATE '9999-12-01') AS sampai,
               SUM(x.net) OVER (PARTITION BY x.stok ORDER BY x.bulan) AS saldo
          FROM (SELECT k.ks_stok_uuid AS stok, MIN(k.ks_unit) AS unit,
                       CAST(DATE_FORMAT(k.ks_date, '%Y-%m-01') AS DATE) AS bulan,
                       SUM(CAST(k.ks_masuk AS SIGNED) - k.ks_keluar) AS net
                  FROM stok_kartu k
                 WHERE k.ks_stok_uuid IS NOT NULL
                 GROUP BY k.ks_stok_uuid, bulan) x) m
 WHERE m.saldo <> 0;
COMMIT;
