-- Daily usage names the balance row it took from; an LPLPO line keeps the
-- working of its optimal stock and its suggested request next to the
-- figures, all computed by lplpo_hitung when the LPLPO is made.

ALTER TABLE pemakaian
    ADD COLUMN IF NOT EXISTS pmk_stok_uuid VARCHAR(64) NULL,
    ADD KEY IF NOT EXISTS ix_pmk_stok (pmk_stok_uuid);

ALTER TABLE lplpo_detail
    ADD COLUMN IF NOT EXISTS pakai_3bulan     INT            NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS hari_kalender    INT            NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS hari_stok        INT            NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS rata_pakai       DECIMAL(14,2)  NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS rata_dasar       VARCHAR(20)    NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS stok_kadaluarsa  INT            NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS saran            INT            NOT NULL DEFAULT 0;

-- Approvals of a document are read by document and by batch.
ALTER TABLE scoring_persetujuan
    ADD KEY IF NOT EXISTS ix_persetujuan_stok_posted (persetujuan_stok_uuid, persetujuan_posted_at);
