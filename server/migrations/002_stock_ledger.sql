-- Stock ledger in a fixed order, pointing at its balance row; lines that
-- name the batch they take from; one convention for "no funding source"
-- ('') and "no expiry" (9999-12-31) across lines, ledger and balance.

ALTER TABLE stok_kartu
    ADD COLUMN IF NOT EXISTS ks_seq         BIGINT       NOT NULL AUTO_INCREMENT,
    ADD COLUMN IF NOT EXISTS ks_stok_uuid   VARCHAR(64)  NULL,
    ADD COLUMN IF NOT EXISTS ks_saldo       INT          NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS ks_pembatalan  TINYINT      NOT NULL DEFAULT 0,
    ADD UNIQUE KEY IF NOT EXISTS uq_ks_seq (ks_seq),
    ADD KEY IF NOT EXISTS ix_ks_stok_seq (ks_stok_uuid, ks_seq),
    ADD KEY IF NOT EXISTS ix_ks_unit_sed_seq (ks_unit, sed_uuid, ks_seq);

UPDATE stok_kartu k
  JOIN stok_saldo s ON s.stok_unit = k.ks_unit AND s.sed_uuid = k.sed_uuid
                   AND s.sed_batch = k.sed_batch AND s.sed_ed = k.sed_ed
                   AND s.sed_sumberdana = k.sed_sumberdana
                   AND s.sed_hargaperolehan = k.sed_hargaperolehan
   SET k.ks_stok_uuid = s.stok_uuid;

ALTER TABLE stok_kartu
    ADD CONSTRAINT fk_ks_stok FOREIGN KEY IF NOT EXISTS (ks_stok_uuid) REFERENCES stok_saldo (stok_uuid);

UPDATE transaksi_detail SET sed_sumberdana = '' WHERE sed_sumberdana IS NULL;
UPDATE transaksi_detail SET sed_ed = '9999-12-31' WHERE sed_ed IS NULL;

ALTER TABLE transaksi_detail
    MODIFY sed_sumberdana VARCHAR(64) NOT NULL DEFAULT '',
    MODIFY sed_ed DATE NOT NULL DEFAULT '9999-12-31',
    ADD COLUMN IF NOT EXISTS transd_seq        BIGINT         NOT NULL AUTO_INCREMENT,
    ADD COLUMN IF NOT EXISTS transd_stok_uuid  VARCHAR(64)    NULL,
    ADD COLUMN IF NOT EXISTS sed_atribusi      DECIMAL(18,2)  NOT NULL DEFAULT 0,
    ADD UNIQUE KEY IF NOT EXISTS uq_transd_seq (transd_seq),
    ADD KEY IF NOT EXISTS ix_transd_trans_seq (trans_uuid, transd_seq),
    ADD KEY IF NOT EXISTS ix_transd_stok (transd_stok_uuid),
    ADD CONSTRAINT fk_transd_stok FOREIGN KEY IF NOT EXISTS (transd_stok_uuid) REFERENCES stok_saldo (stok_uuid);

ALTER TABLE scoring_persetujuan
    ADD COLUMN IF NOT EXISTS persetujuan_stok_uuid VARCHAR(64) NULL,
    ADD KEY IF NOT EXISTS ix_persetujuan_stok (persetujuan_stok_uuid);

ALTER TABLE stok_saldo
    ADD KEY IF NOT EXISTS ix_stok_unit_qty (stok_unit, stok_qty);

ALTER TABLE transaksi_master
    ADD KEY IF NOT EXISTS ix_trans_tujuan_jenis_date (trans_unit_tujuan, trans_jenis, trans_date);
