-- The LPLPO figures read a unit's ledger lines from a date on: the index on
-- (unit, date) carries every column they use, so the lines are read from
-- the index alone, without visiting a row per line. It replaces the index
-- on (unit, date) it extends.
ALTER TABLE stok_kartu
    ADD KEY IF NOT EXISTS ix_ks_unit_date_mutasi
        (ks_unit, ks_date, sed_uuid, ks_stok_uuid, ks_masuk, ks_keluar, ks_pembatalan, ks_jenis),
    DROP INDEX IF EXISTS ix_ks_unit_date;
