-- Transactions: headers, lines, and the approvals recorded when the central
-- pharmacy verifies a request.

-- A transaction header. trans_jenis is the kind word the client sends
-- ('pengadaan', 'alokasi_masuk', 'stok_awal', 'alokasi_keluar',
-- 'usul_transfer', 'usul_penghapusan', 'usul_retur', 'usul_bonobat',
-- 'usul_vaksin', ...). trans_status: 0 DRAFT, 1 DIAJUKAN, 2 FINISH,
-- 3 rejected. The counterpart is kept in trans_sumberdana (a funding source
-- or a unit, entitas_sumber says which: 'dana' or 'unit'); a destination
-- unit also in trans_unit_tujuan. trans_posted_at is set while the lines
-- are posted to the stock ledger, so a header is posted at most once.
CREATE TABLE transaksi_master (
    trans_uuid          VARCHAR(64)   NOT NULL DEFAULT (UUID()),
    trans_jenis         VARCHAR(40)   NOT NULL,
    trans_unit          VARCHAR(64)   NOT NULL,
    trans_unit_tujuan   VARCHAR(64)   NULL,
    trans_sumberdana    VARCHAR(64)   NULL,
    entitas_sumber      VARCHAR(10)   NOT NULL DEFAULT '',
    trans_date          DATETIME      NOT NULL,
    trans_no            VARCHAR(100)  NOT NULL DEFAULT '',
    trans_keterangan    VARCHAR(500)  NOT NULL DEFAULT '',
    trans_status        TINYINT       NOT NULL DEFAULT 0,
    trans_status_by     VARCHAR(64)   NULL,
    trans_status_at     DATETIME      NULL,
    trans_approved_by   VARCHAR(64)   NULL,
    trans_approved_at   DATETIME      NULL,
    trans_posted_by     VARCHAR(64)   NULL,
    trans_posted_at     DATETIME      NULL,
    trans_created_by    VARCHAR(64)   NULL,
    trans_created_at    DATETIME      NOT NULL DEFAULT CURRENT_TIMESTAMP,
    trans_updated_by    VARCHAR(64)   NULL,
    trans_updated_at    DATETIME      NULL,
    PRIMARY KEY (trans_uuid),
    KEY ix_trans_jenis_unit_date (trans_jenis, trans_unit, trans_date),
    KEY ix_trans_jenis_date (trans_jenis, trans_date),
    KEY ix_trans_unit_date (trans_unit, trans_date),
    KEY ix_trans_tujuan (trans_unit_tujuan),
    CONSTRAINT ck_trans_status CHECK (trans_status BETWEEN 0 AND 3),
    CONSTRAINT fk_trans_unit FOREIGN KEY (trans_unit) REFERENCES master_unit (unit_uuid),
    CONSTRAINT fk_trans_unit_tujuan FOREIGN KEY (trans_unit_tujuan) REFERENCES master_unit (unit_uuid)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- A transaction line. Incoming lines carry the invoice price
-- (sed_hargasatuan) and the attribution percent (atribusi); the acquisition
-- price per unit is kept in sed_hargaperolehan (for outgoing lines: the price
-- of the batch taken). Requests (bon obat, vaccine) carry only preparation
-- and quantity: batch '', expiry NULL, prices 0.
CREATE TABLE transaksi_detail (
    transd_uuid          VARCHAR(64)    NOT NULL DEFAULT (UUID()),
    trans_uuid           VARCHAR(64)    NOT NULL,
    sed_uuid             VARCHAR(64)    NOT NULL,
    sed_sumberdana       VARCHAR(64)    NULL,
    pbf_uuid             VARCHAR(64)    NULL,
    prcp_uuid            VARCHAR(64)    NULL,
    sed_batch            VARCHAR(100)   NOT NULL DEFAULT '',
    sed_ed               DATE           NULL,
    sed_qty              INT            NOT NULL,
    sed_hargasatuan      DECIMAL(18,2)  NOT NULL DEFAULT 0,
    atribusi             DECIMAL(9,4)   NOT NULL DEFAULT 0,
    sed_hargaperolehan   DECIMAL(18,2)  NOT NULL DEFAULT 0,
    transd_created_by    VARCHAR(64)    NULL,
    transd_created_at    DATETIME       NOT NULL DEFAULT CURRENT_TIMESTAMP,
    transd_updated_by    VARCHAR(64)    NULL,
    transd_updated_at    DATETIME       NULL,
    PRIMARY KEY (transd_uuid),
    KEY ix_transd_trans (trans_uuid),
    KEY ix_transd_sed (sed_uuid),
    CONSTRAINT ck_transd_qty CHECK (sed_qty >= 0),
    CONSTRAINT ck_transd_harga CHECK (sed_hargasatuan >= 0 AND atribusi >= 0 AND sed_hargaperolehan >= 0),
    CONSTRAINT fk_transd_trans FOREIGN KEY (trans_uuid) REFERENCES transaksi_master (trans_uuid) ON DELETE CASCADE,
    CONSTRAINT fk_transd_sed FOREIGN KEY (sed_uuid) REFERENCES master_sediaan (sed_uuid)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Approvals ("persetujuan") recorded while the central pharmacy verifies a
-- request: per requested preparation, one batch of the giving unit's own
-- stock and the approved quantity. persetujuan_ref is the key of the
-- verified document (an LPLPO or a request header), persetujuan_jenis its
-- kind ('lplpo', 'usul_bonobat', 'usul_vaksin', ...). The batch columns
-- name a stock batch exactly as stok_saldo does. persetujuan_posted_at is
-- set once the approval has been posted to the stock ledger.
CREATE TABLE scoring_persetujuan (
    persetujuan_uuid         VARCHAR(64)    NOT NULL DEFAULT (UUID()),
    persetujuan_ref          VARCHAR(64)    NOT NULL,
    persetujuan_jenis        VARCHAR(40)    NOT NULL,
    persetujuan_unit         VARCHAR(64)    NOT NULL,
    persetujuan_unit_tujuan  VARCHAR(64)    NULL,
    sed_uuid                 VARCHAR(64)    NOT NULL,
    sed_sumberdana           VARCHAR(64)    NOT NULL DEFAULT '',
    sed_batch                VARCHAR(100)   NOT NULL DEFAULT '',
    sed_ed                   DATE           NOT NULL,
    sed_hargaperolehan       DECIMAL(18,2)  NOT NULL DEFAULT 0,
    sed_qty                  INT            NOT NULL,
    persetujuan_posted_by    VARCHAR(64)    NULL,
    persetujuan_posted_at    DATETIME       NULL,
    persetujuan_created_by   VARCHAR(64)    NULL,
    persetujuan_created_at   DATETIME       NOT NULL DEFAULT CURRENT_TIMESTAMP,
    persetujuan_updated_by   VARCHAR(64)    NULL,
    persetujuan_updated_at   DATETIME       NULL,
    PRIMARY KEY (persetujuan_uuid),
    KEY ix_persetujuan_ref (persetujuan_ref),
    KEY ix_persetujuan_sed (sed_uuid),
    CONSTRAINT ck_persetujuan_qty CHECK (sed_qty > 0),
    CONSTRAINT fk_persetujuan_unit FOREIGN KEY (persetujuan_unit) REFERENCES master_unit (unit_uuid),
    CONSTRAINT fk_persetujuan_sed FOREIGN KEY (sed_uuid) REFERENCES master_sediaan (sed_uuid)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
