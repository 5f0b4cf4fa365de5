-- The counted stock take of a unit ("Hitung Stok"): a count started at a
-- cut-off, the balance of every batch the unit held at that moment, the
-- quantities counted per preparation and batch code, and the adjustments
-- its finish booked.
--
-- A count is open (hitung_status 0) until it is finished (1) or cancelled
-- (2). hitung_unit_buka holds the unit while the count is open and NULL
-- after, so the unique key allows one open count per unit.

CREATE TABLE IF NOT EXISTS opname_hitung (
    hitung_uuid        VARCHAR(64)   NOT NULL,
    hitung_unit        VARCHAR(64)   NOT NULL,
    hitung_unit_buka   VARCHAR(64)   NULL,
    hitung_nomor       VARCHAR(100)  NOT NULL,
    hitung_status      TINYINT       NOT NULL DEFAULT 0,
    -- the cut-off: when the snapshot was taken, under the locks of every
    -- balance row of the unit
    hitung_mulai       DATETIME      NOT NULL,
    hitung_mulai_by    VARCHAR(64)   NULL,
    hitung_tutup       DATETIME      NULL,
    hitung_tutup_by    VARCHAR(64)   NULL,
    PRIMARY KEY (hitung_uuid),
    UNIQUE KEY uq_hitung_buka (hitung_unit_buka),
    KEY ix_hitung_unit (hitung_unit, hitung_mulai),
    CONSTRAINT ck_hitung_status CHECK (hitung_status BETWEEN 0 AND 2),
    CONSTRAINT fk_hitung_unit FOREIGN KEY (hitung_unit) REFERENCES master_unit (unit_uuid)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The balance of each batch row (stok_saldo) the unit held at the cut-off,
-- and the last ledger row of that batch then (hs_seq): what was posted to
-- the batch after the cut-off is the ledger rows after hs_seq, which is
-- also the balance now minus hs_qty.
CREATE TABLE IF NOT EXISTS opname_hitung_saldo (
    hs_hitung     VARCHAR(64)  NOT NULL,
    hs_stok_uuid  VARCHAR(64)  NOT NULL,
    hs_qty        BIGINT       NOT NULL,
    hs_seq        BIGINT       NOT NULL DEFAULT 0,
    PRIMARY KEY (hs_hitung, hs_stok_uuid),
    CONSTRAINT fk_hs_hitung FOREIGN KEY (hs_hitung) REFERENCES opname_hitung (hitung_uuid),
    CONSTRAINT fk_hs_stok FOREIGN KEY (hs_stok_uuid) REFERENCES stok_saldo (stok_uuid)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The count sheet: one line per preparation and batch code (what can be
-- told apart on the shelf). hb_snapshot is the sum of the line's batch rows
-- at the cut-off; hb_jumlah the counted quantity, NULL until counted.
-- hb_temuan marks a line added during the count (a batch the snapshot did
-- not hold). Filled at the finish: hb_mutasi (what was posted since the
-- cut-off), hb_penyesuaian and hb_nilai (the adjustment booked and its value).
CREATE TABLE IF NOT EXISTS opname_hitung_baris (
    hb_uuid         VARCHAR(64)    NOT NULL,
    hb_seq          BIGINT         NOT NULL AUTO_INCREMENT,
    hb_hitung       VARCHAR(64)    NOT NULL,
    sed_uuid        VARCHAR(64)    NOT NULL,
    sed_batch       VARCHAR(100)   NOT NULL DEFAULT '',
    sed_ed          DATE           NOT NULL,
    hb_snapshot     BIGINT         NOT NULL DEFAULT 0,
    hb_jumlah       BIGINT         NULL,
    hb_temuan       TINYINT        NOT NULL DEFAULT 0,
    hb_mutasi       BIGINT         NULL,
    hb_penyesuaian  BIGINT         NULL,
    hb_nilai        DECIMAL(24,2)  NULL,
    hb_updated_by   VARCHAR(64)    NULL,
    hb_updated_at   DATETIME       NULL,
    PRIMARY KEY (hb_uuid),
    UNIQUE KEY uq_hb_seq (hb_seq),
    UNIQUE KEY uq_hb_batch (hb_hitung, sed_uuid, sed_batch),
    CONSTRAINT ck_hb_jumlah CHECK (hb_jumlah IS NULL OR hb_jumlah >= 0),
    CONSTRAINT fk_hb_hitung FOREIGN KEY (hb_hitung) REFERENCES opname_hitung (hitung_uuid),
    CONSTRAINT fk_hb_sed FOREIGN KEY (sed_uuid) REFERENCES master_sediaan (sed_uuid)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The adjustment lines the finish posted: one per batch row moved.
CREATE TABLE IF NOT EXISTS opname_hitung_penyesuaian (
    hp_uuid             VARCHAR(64)    NOT NULL,
    hp_hitung           VARCHAR(64)    NOT NULL,
    hp_baris            VARCHAR(64)    NOT NULL,
    hp_stok_uuid        VARCHAR(64)    NOT NULL,
    hp_qty              BIGINT         NOT NULL,
    sed_hargaperolehan  DECIMAL(18,2)  NOT NULL DEFAULT 0,
    PRIMARY KEY (hp_uuid),
    KEY ix_hp_hitung (hp_hitung),
    KEY ix_hp_baris (hp_baris),
    CONSTRAINT fk_hp_hitung FOREIGN KEY (hp_hitung) REFERENCES opname_hitung (hitung_uuid),
    CONSTRAINT fk_hp_stok FOREIGN KEY (hp_stok_uuid) REFERENCES stok_saldo (stok_uuid)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
