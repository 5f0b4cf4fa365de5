-- The ledger by date: the monthly reports of the whole office (receipts and
-- issues books) and the dashboard's recent use read one range of dates,
-- whatever the length of the history. The sequence, the primary key, rides
-- along, so a range comes out in date-then-posting order.
ALTER TABLE stok_kartu
    ADD KEY IF NOT EXISTS ix_ks_date (ks_date);
