-- A check made under a row lock holds on one server only: a replicated
-- cluster does not carry locks between nodes, only row changes. A write that
-- relies on a header still being a draft, or on what a batch still holds,
-- therefore also changes that row (its version), so that a competing change
-- of the same row on another node conflicts with it and one of them is
-- rolled back instead of both committing.
ALTER TABLE transaksi_master
    ADD COLUMN IF NOT EXISTS trans_versi INT UNSIGNED NOT NULL DEFAULT 0 INVISIBLE;
ALTER TABLE stok_saldo
    ADD COLUMN IF NOT EXISTS stok_versi INT UNSIGNED NOT NULL DEFAULT 0 INVISIBLE;
