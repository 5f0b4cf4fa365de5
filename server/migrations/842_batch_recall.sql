-- Recalled batches: a batch code of a preparation, everywhere in the office,
-- with the reason. While recall_dicabut_at is NULL the recall is in force:
-- no picker offers the batch and no movement that hands it on or uses it
-- posts (recall_cek_mutasi); a return to the supplier or a write-off still
-- does. Lifting stamps recall_dicabut_at/_by; the row stays as history.
CREATE TABLE IF NOT EXISTS batch_recall (
    recall_uuid        VARCHAR(64)   NOT NULL DEFAULT (UUID()),
    sed_uuid           VARCHAR(64)   NOT NULL,
    sed_batch          VARCHAR(100)  NOT NULL,
    recall_alasan      VARCHAR(500)  NOT NULL,
    recall_aktif_kunci VARCHAR(240)  AS (IF(recall_dicabut_at IS NULL, CONCAT(sed_uuid, '|', sed_batch), NULL)) PERSISTENT,
    recall_created_by  VARCHAR(64)   NULL,
    recall_created_at  DATETIME      NOT NULL DEFAULT CURRENT_TIMESTAMP,
    recall_dicabut_by  VARCHAR(64)   NULL,
    recall_dicabut_at  DATETIME      NULL,
    PRIMARY KEY (recall_uuid),
    UNIQUE KEY uq_recall_aktif (recall_aktif_kunci),
    KEY ix_recall_batch (sed_uuid, sed_batch),
    CONSTRAINT fk_recall_sed FOREIGN KEY (sed_uuid) REFERENCES master_sediaan (sed_uuid)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
