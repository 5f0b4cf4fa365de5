-- LPLPO: the monthly usage-and-request report of a health centre.

-- One LPLPO per unit and period. lplpo_periode is the period key the
-- client sends: the year text followed by the two-digit month ('202403').
-- lplpo_status: 0 draft, 1 submitted, 2 approved, 3 rejected.
CREATE TABLE lplpo_master (
    lplpo_uuid        VARCHAR(64)  NOT NULL DEFAULT (UUID()),
    lplpo_unit        VARCHAR(64)  NOT NULL,
    lplpo_periode     VARCHAR(10)  NOT NULL,
    lplpo_status      TINYINT      NOT NULL DEFAULT 0,
    lplpo_status_by   VARCHAR(64)  NULL,
    lplpo_status_at   DATETIME     NULL,
    lplpo_created_by  VARCHAR(64)  NULL,
    lplpo_created_at  DATETIME     NOT NULL DEFAULT CURRENT_TIMESTAMP,
    lplpo_updated_by  VARCHAR(64)  NULL,
    lplpo_updated_at  DATETIME     NULL,
    PRIMARY KEY (lplpo_uuid),
    UNIQUE KEY uq_lplpo_unit_periode (lplpo_unit, lplpo_periode),
    KEY ix_lplpo_periode (lplpo_periode),
    CONSTRAINT ck_lplpo_status CHECK (lplpo_status BETWEEN 0 AND 3),
    CONSTRAINT fk_lplpo_unit FOREIGN KEY (lplpo_unit) REFERENCES master_unit (unit_uuid)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- One line per preparation: the stock figures computed by the server when
-- the LPLPO is made (or reloaded) and the quantity the unit requests
-- (NULL while not filled).
CREATE TABLE lplpo_detail (
    lplpod_uuid         VARCHAR(64)  NOT NULL DEFAULT (UUID()),
    lplpo_uuid          VARCHAR(64)  NOT NULL,
    sed_uuid            VARCHAR(64)  NOT NULL,
    stok_awal           INT          NOT NULL DEFAULT 0,
    stok_masuk          INT          NOT NULL DEFAULT 0,
    persediaan          INT          NOT NULL DEFAULT 0,
    distribusi          INT          NOT NULL DEFAULT 0,
    stok_sisa           INT          NOT NULL DEFAULT 0,
    stok_optimal        INT          NOT NULL DEFAULT 0,
    permintaan          INT          NULL,
    permintaan_by       VARCHAR(64)  NULL,
    permintaan_at       DATETIME     NULL,
    lplpod_created_by   VARCHAR(64)  NULL,
    lplpod_created_at   DATETIME     NOT NULL DEFAULT CURRENT_TIMESTAMP,
    lplpod_updated_by   VARCHAR(64)  NULL,
    lplpod_updated_at   DATETIME     NULL,
    PRIMARY KEY (lplpod_uuid),
    UNIQUE KEY uq_lplpod (lplpo_uuid, sed_uuid),
    KEY ix_lplpod_sed (sed_uuid),
    CONSTRAINT ck_lplpod_permintaan CHECK (permintaan IS NULL OR permintaan >= 0),
    CONSTRAINT fk_lplpod_lplpo FOREIGN KEY (lplpo_uuid) REFERENCES lplpo_master (lplpo_uuid) ON DELETE CASCADE,
    CONSTRAINT fk_lplpod_sed FOREIGN KEY (sed_uuid) REFERENCES master_sediaan (sed_uuid)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
