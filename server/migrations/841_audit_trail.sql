-- The audit trail: one row per insert, update or delete of a stock document
-- or of master data, written by the tables' triggers (procedures/80_audit.sql
-- builds them) in the transaction of the change. Append-only: the accounts
-- that log in can only EXECUTE procedures, and no procedure changes or
-- deletes a row here.
--   audit_user   the acting user (NULL: a database administrator's direct change)
--   audit_akun   the database account of the connection
--   audit_kunci  the changed row's key; audit_induk the document it belongs to
--                (a line's header), so that a document's history is one lookup
--   audit_aksi   'tambah', 'ubah' or 'hapus'
--   audit_lama / audit_baru  "kolom: nilai" per changed column, one a line
CREATE TABLE IF NOT EXISTS audit_jejak (
    audit_id     BIGINT UNSIGNED NOT NULL AUTO_INCREMENT,
    audit_waktu  DATETIME(3)     NOT NULL DEFAULT CURRENT_TIMESTAMP(3),
    audit_user   VARCHAR(64)     NULL,
    audit_akun   VARCHAR(200)    NOT NULL DEFAULT '',
    audit_tabel  VARCHAR(64)     NOT NULL,
    audit_kunci  VARCHAR(64)     NOT NULL,
    audit_induk  VARCHAR(64)     NULL,
    audit_aksi   VARCHAR(10)     NOT NULL,
    audit_lama   MEDIUMTEXT      NULL,
    audit_baru   MEDIUMTEXT      NULL,
    PRIMARY KEY (audit_id),
    KEY ix_audit_waktu (audit_waktu),
    KEY ix_audit_tabel_waktu (audit_tabel, audit_waktu),
    KEY ix_audit_user_waktu (audit_user, audit_waktu),
    KEY ix_audit_kunci (audit_kunci),
    KEY ix_audit_induk (audit_induk)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
