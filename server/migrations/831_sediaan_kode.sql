-- Codes a preparation is known by on its packs: the GTINs of its pack sizes
-- (14 digits, as a GS1 barcode carries them) and its marketing
-- authorisation number (NIE). A code names one preparation only; a
-- preparation may carry several.
CREATE TABLE IF NOT EXISTS sediaan_kode (
    kode_kode        VARCHAR(30)  NOT NULL,
    sed_uuid         VARCHAR(64)  NOT NULL,
    kode_jenis       VARCHAR(4)   NOT NULL,
    kode_created_by  VARCHAR(64)  NULL,
    kode_created_at  DATETIME     NOT NULL DEFAULT CURRENT_TIMESTAMP,
    PRIMARY KEY (kode_kode),
    KEY ix_kode_sediaan (sed_uuid),
    CONSTRAINT ck_kode_jenis CHECK (kode_jenis IN ('gtin', 'nie')),
    CONSTRAINT fk_kode_sediaan FOREIGN KEY (sed_uuid) REFERENCES master_sediaan (sed_uuid)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
