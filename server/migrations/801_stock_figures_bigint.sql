-- Stock figures that any number of lines can add up to: a balance, the
-- running balance of the ledger, its in/out quantities and the figures of an
-- LPLPO line are 64-bit. A line holds at most 10 000 000, so a 32-bit
-- balance overflowed after about 215 full lines on one batch. The data is
-- kept (every value fits the wider type); MODIFY may be repeated.
ALTER TABLE stok_saldo
    MODIFY stok_qty BIGINT NOT NULL DEFAULT 0;

ALTER TABLE stok_kartu
    MODIFY ks_masuk BIGINT NOT NULL DEFAULT 0,
    MODIFY ks_keluar BIGINT NOT NULL DEFAULT 0,
    MODIFY ks_saldo BIGINT NOT NULL DEFAULT 0;

ALTER TABLE lplpo_detail
    MODIFY stok_awal BIGINT NOT NULL DEFAULT 0,
    MODIFY stok_masuk BIGINT NOT NULL DEFAULT 0,
    MODIFY persediaan BIGINT NOT NULL DEFAULT 0,
    MODIFY distribusi BIGINT NOT NULL DEFAULT 0,
    MODIFY stok_sisa BIGINT NOT NULL DEFAULT 0,
    MODIFY stok_optimal BIGINT NOT NULL DEFAULT 0,
    MODIFY pakai_3bulan BIGINT NOT NULL DEFAULT 0,
    MODIFY rata_pakai DECIMAL(20,2) NOT NULL DEFAULT 0,
    MODIFY stok_kadaluarsa BIGINT NOT NULL DEFAULT 0,
    MODIFY saran BIGINT NOT NULL DEFAULT 0;
