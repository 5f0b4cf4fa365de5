-- Stock: the ledger of every movement, the maintained balance per batch,
-- daily usage and the monthly stock-opname status.
--
-- A batch is (unit, preparation, batch code, expiry, funding source,
-- acquisition price). Posting a movement writes its ledger rows and changes
-- stok_saldo in the same transaction, locking the balance rows
-- (SELECT ... FOR UPDATE), so stock on hand is a lookup. The CHECK on
-- stok_qty makes any posting that would take more than is on hand fail as
-- a whole.

-- Stock on hand per batch. A missing funding source is '' (not NULL) so the
-- batch key stays unique. stok_index is the text by which the client names a
-- batch of a unit: preparation key, funding-source key and batch code joined.
CREATE TABLE stok_saldo (
    stok_uuid           VARCHAR(64)    NOT NULL DEFAULT (UUID()),
    stok_unit           VARCHAR(64)    NOT NULL,
    sed_uuid            VARCHAR(64)    NOT NULL,
    sed_batch           VARCHAR(100)   NOT NULL DEFAULT '',
    sed_ed              DATE           NOT NULL,
    sed_sumberdana      VARCHAR(64)    NOT NULL DEFAULT '',
    sed_hargaperolehan  DECIMAL(18,2)  NOT NULL DEFAULT 0,
    stok_qty            INT            NOT NULL DEFAULT 0,
    stok_index          VARCHAR(240)   AS (CONCAT(sed_uuid, sed_sumberdana, sed_batch)) PERSISTENT,
    stok_created_by     VARCHAR(64)    NULL,
    stok_created_at     DATETIME       NOT NULL DEFAULT CURRENT_TIMESTAMP,
    stok_updated_by     VARCHAR(64)    NULL,
    stok_updated_at     DATETIME       NULL,
    PRIMARY KEY (stok_uuid),
    UNIQUE KEY uq_stok_batch (stok_unit, sed_uuid, sed_batch, sed_ed, sed_sumberdana, sed_hargaperolehan),
    KEY ix_stok_index (stok_unit, stok_index),
    KEY ix_stok_sed (sed_uuid),
    KEY ix_stok_ed (sed_ed),
    CONSTRAINT ck_stok_qty CHECK (stok_qty >= 0),
    CONSTRAINT fk_stok_unit FOREIGN KEY (stok_unit) REFERENCES master_unit (unit_uuid),
    CONSTRAINT fk_stok_sed FOREIGN KEY (sed_uuid) REFERENCES master_sediaan (sed_uuid)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The ledger ("kartu stok"): one row per batch movement of a unit, in or
-- out. ks_jenis is the movement kind (the transaction kind, 'pemakaian',
-- 'persetujuan', ...); ks_ref_tabel/ks_ref_uuid/ks_ref_line name the
-- document and line that caused it, ks_unit_lawan the other unit if any.
-- A reversal is a new row with the opposite direction.
CREATE TABLE stok_kartu (
    ks_uuid             VARCHAR(64)    NOT NULL DEFAULT (UUID()),
    ks_unit             VARCHAR(64)    NOT NULL,
    ks_date             DATETIME       NOT NULL,
    sed_uuid            VARCHAR(64)    NOT NULL,
    sed_batch           VARCHAR(100)   NOT NULL DEFAULT '',
    sed_ed              DATE           NOT NULL,
    sed_sumberdana      VARCHAR(64)    NOT NULL DEFAULT '',
    sed_hargaperolehan  DECIMAL(18,2)  NOT NULL DEFAULT 0,
    ks_masuk            INT            NOT NULL DEFAULT 0,
    ks_keluar           INT            NOT NULL DEFAULT 0,
    ks_jenis            VARCHAR(40)    NOT NULL,
    ks_ref_tabel        VARCHAR(30)    NOT NULL DEFAULT '',
    ks_ref_uuid         VARCHAR(64)    NULL,
    ks_ref_line         VARCHAR(64)    NULL,
    ks_unit_lawan       VARCHAR(64)    NULL,
    ks_keterangan       VARCHAR(300)   NOT NULL DEFAULT '',
    ks_created_by       VARCHAR(64)    NULL,
    ks_created_at       DATETIME       NOT NULL DEFAULT CURRENT_TIMESTAMP,
    PRIMARY KEY (ks_uuid),
    KEY ix_ks_unit_sed_date (ks_unit, sed_uuid, ks_date),
    KEY ix_ks_unit_date (ks_unit, ks_date),
    KEY ix_ks_sed_date (sed_uuid, ks_date),
    KEY ix_ks_ref (ks_ref_uuid),
    KEY ix_ks_ref_line (ks_ref_line),
    CONSTRAINT ck_ks_qty CHECK (ks_masuk >= 0 AND ks_keluar >= 0),
    CONSTRAINT fk_ks_unit FOREIGN KEY (ks_unit) REFERENCES master_unit (unit_uuid),
    CONSTRAINT fk_ks_sed FOREIGN KEY (sed_uuid) REFERENCES master_sediaan (sed_uuid)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Daily usage: stock of a unit (or sub-unit) used for patients and the
-- public on one day, taken from one batch.
CREATE TABLE pemakaian (
    pmk_uuid            VARCHAR(64)    NOT NULL DEFAULT (UUID()),
    pmk_unit            VARCHAR(64)    NOT NULL,
    pmk_date            DATETIME       NOT NULL,
    sed_uuid            VARCHAR(64)    NOT NULL,
    pmk_sumberdana      VARCHAR(64)    NOT NULL DEFAULT '',
    sed_batch           VARCHAR(100)   NOT NULL DEFAULT '',
    sed_ed              DATE           NOT NULL,
    sed_hargaperolehan  DECIMAL(18,2)  NOT NULL DEFAULT 0,
    sed_qty             INT            NOT NULL,
    pmk_created_by      VARCHAR(64)    NULL,
    pmk_created_at      DATETIME       NOT NULL DEFAULT CURRENT_TIMESTAMP,
    pmk_updated_by      VARCHAR(64)    NULL,
    pmk_updated_at      DATETIME       NULL,
    PRIMARY KEY (pmk_uuid),
    KEY ix_pmk_unit_date (pmk_unit, pmk_date),
    KEY ix_pmk_sed (sed_uuid),
    CONSTRAINT ck_pmk_qty CHECK (sed_qty > 0),
    CONSTRAINT fk_pmk_unit FOREIGN KEY (pmk_unit) REFERENCES master_unit (unit_uuid),
    CONSTRAINT fk_pmk_sed FOREIGN KEY (sed_uuid) REFERENCES master_sediaan (sed_uuid)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The monthly stock count of a unit: its status for a period ('202401').
-- so_status: 0 open, 1 counted, 2 closed (the minutes are signed).
CREATE TABLE stok_opname (
    so_uuid         VARCHAR(64)  NOT NULL DEFAULT (UUID()),
    so_unit         VARCHAR(64)  NOT NULL,
    so_periode      VARCHAR(10)  NOT NULL,
    so_status       TINYINT      NOT NULL DEFAULT 0,
    so_nomor        VARCHAR(100) NOT NULL DEFAULT '',
    so_created_by   VARCHAR(64)  NULL,
    so_created_at   DATETIME     NOT NULL DEFAULT CURRENT_TIMESTAMP,
    so_updated_by   VARCHAR(64)  NULL,
    so_updated_at   DATETIME     NULL,
    PRIMARY KEY (so_uuid),
    UNIQUE KEY uq_so_unit_periode (so_unit, so_periode),
    CONSTRAINT ck_so_status CHECK (so_status BETWEEN 0 AND 2),
    CONSTRAINT fk_so_unit FOREIGN KEY (so_unit) REFERENCES master_unit (unit_uuid)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
