-- The ledger by date: the monthly reports of the whole office (receipts and
-- issues books) and the dashboard's recent use read one range of dates,
-- whatever the length of the history; the kind rides in the index so that
-- only the rows of the kinds asked for are visited. The sequence, the
-- primary key, rides along, so a range comes out in date-then-posting order.
ALTER TABLE stok_kartu
    ADD KEY IF NOT EXISTS ix_ks_date (ks_date, ks_jenis);

-- A unit's stock per batch at a past day (stock opname) from the index,
-- batch after batch in index order: the rows themselves, scattered over a
-- long history, are not read, and no temporary table groups them.
ALTER TABLE stok_kartu
    ADD KEY IF NOT EXISTS ix_ks_unit_batch_saldo (ks_unit, ks_stok_uuid, ks_date, ks_masuk, ks_keluar);
