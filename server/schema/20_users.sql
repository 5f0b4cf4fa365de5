-- Roles and users.

-- A role carries the access mask read at login: one character per menu
-- position, "x" grants. Fixed roles (role_fix = 1) are part of the system,
-- keyed by words ('admin_farmasi', 'admin_puskesmas'), and cannot be edited
-- or deleted.
CREATE TABLE master_role (
    role_uuid        VARCHAR(64)  NOT NULL DEFAULT (UUID()),
    role_nama        VARCHAR(100) NOT NULL,
    role_keterangan  VARCHAR(300) NOT NULL DEFAULT '',
    role_akses       VARCHAR(100) NOT NULL DEFAULT '',
    role_fix         TINYINT      NOT NULL DEFAULT 0,
    role_created_by  VARCHAR(64)  NULL,
    role_created_at  DATETIME     NOT NULL DEFAULT CURRENT_TIMESTAMP,
    role_updated_by  VARCHAR(64)  NULL,
    role_updated_at  DATETIME     NULL,
    role_deleted_by  VARCHAR(64)  NULL,
    role_deleted_at  DATETIME     NULL,
    PRIMARY KEY (role_uuid),
    KEY ix_role_nama (role_nama),
    CONSTRAINT ck_role_fix CHECK (role_fix IN (0, 1))
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Users log in with their 18-digit NIP. The password is kept only as
-- hash_sandi(password, user_pass_salt); no procedure returns either column.
-- user_status: 1 active, 0 inactive (cannot log in). A NIP is unique among
-- the users that are not deleted.
CREATE TABLE master_user (
    user_uuid             VARCHAR(64)  NOT NULL DEFAULT (UUID()),
    user_unit             VARCHAR(64)  NOT NULL,
    user_nip              VARCHAR(18)  NOT NULL,
    user_nama             VARCHAR(150) NOT NULL,
    user_role_uuid        VARCHAR(64)  NOT NULL,
    user_status           TINYINT      NOT NULL DEFAULT 1,
    user_pass_salt        CHAR(32)     NOT NULL,
    user_pass_hash        CHAR(64)     NOT NULL,
    user_pass_updated_at  DATETIME     NULL,
    user_created_by       VARCHAR(64)  NULL,
    user_created_at       DATETIME     NOT NULL DEFAULT CURRENT_TIMESTAMP,
    user_updated_by       VARCHAR(64)  NULL,
    user_updated_at       DATETIME     NULL,
    user_deleted_by       VARCHAR(64)  NULL,
    user_deleted_at       DATETIME     NULL,
    user_nip_aktif        VARCHAR(18)  AS (IF(user_deleted_at IS NULL, user_nip, NULL)) PERSISTENT,
    PRIMARY KEY (user_uuid),
    UNIQUE KEY uq_user_nip_aktif (user_nip_aktif),
    KEY ix_user_nip (user_nip),
    KEY ix_user_unit (user_unit),
    KEY ix_user_role (user_role_uuid),
    CONSTRAINT ck_user_status CHECK (user_status IN (0, 1)),
    CONSTRAINT fk_user_unit FOREIGN KEY (user_unit) REFERENCES master_unit (unit_uuid),
    CONSTRAINT fk_user_role FOREIGN KEY (user_role_uuid) REFERENCES master_role (role_uuid)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
