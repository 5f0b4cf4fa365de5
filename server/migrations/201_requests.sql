-- Daily usage names the balance row it took from; an LPLPO line keeps the
-- working of its optimal stock and its suggested request next to the
-- figures, all computed by lplpo_hitung when the LPLPO is made.

ALTER TABLE pemakaian
    ADD COLUMN pmk_stok_uuid VARCHAR(64) NULL,
    ADD KEY ix_pmk_stok (pmk_stok_uuid);

ALTER TABLE lplpo_detail
    ADD COLUMN pakai_3bulan     INT            NOT NULL DEFAULT 0,
    ADD COLUMN hari_kalender    INT            NOT NULL DEFAULT 0,
    ADD COLUMN hari_stok        INT            NOT NULL DEFAULT 0,
    ADD COLUMN rata_pakai       DECIMAL(14,2)  NOT NULL DEFAULT 0,
    ADD COLUMN rata_dasar       VARCHAR(20)    NOT NULL DEFAULT '',
    ADD COLUMN stok_kadaluarsa  INT            NOT NULL DEFAULT 0,
    ADD COLUMN saran            INT            NOT NULL DEFAULT 0;

-- Approvals of a document are read by document and by batch.
ALTER TABLE scoring_persetujuan
    ADD KEY ix_persetujuan_stok_posted (persetujuan_stok_uuid, persetujuan_posted_at);
