-- The ledger is keyed by its sequence: rows are appended at the end of the
-- table instead of at the random places of their UUIDs, and every secondary
-- index carries an 8-byte key. Posting then costs the same with a million
-- lines of history as with ten thousand. ks_uuid stays as the row's text
-- key; nothing looks a ledger row up by it. Indexes that the sequence
-- indexes replace are dropped.
ALTER TABLE stok_kartu
    DROP PRIMARY KEY,
    ADD PRIMARY KEY (ks_seq),
    DROP INDEX IF EXISTS uq_ks_seq,
    DROP INDEX IF EXISTS ix_ks_unit_sed_date,
    DROP INDEX IF EXISTS ix_ks_ref_line;

-- The batches a unit holds now are read from one index range, whatever the
-- number of emptied batches the unit has had: the index carries every
-- column of the batch, so the rows themselves are not visited.
ALTER TABLE stok_saldo
    DROP INDEX IF EXISTS ix_stok_unit_qty,
    ADD KEY IF NOT EXISTS ix_stok_tersedia (stok_unit, stok_qty, sed_uuid, sed_ed, sed_batch, sed_sumberdana, sed_hargaperolehan);
