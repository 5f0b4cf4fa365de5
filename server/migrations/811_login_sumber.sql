-- Failed logins per source address and account: the throttle refuses a
-- source that guesses, whatever account it names, and keeps an account
-- from being guessed from many sources at once.
CREATE TABLE IF NOT EXISTS login_gagal (
    gagal_id  BIGINT      NOT NULL AUTO_INCREMENT,
    sumber    VARCHAR(64) NOT NULL,  -- the client's address as the server saw it
    akun      VARCHAR(32) NOT NULL,  -- "g" and a NIP, farmasi_app, or '' for any other name
    jalan     CHAR(1)     NOT NULL,  -- 'k' a connection refused, 'c' a first login, 'p' an old-password check
    waktu     DATETIME    NOT NULL,
    PRIMARY KEY (gagal_id),
    KEY login_gagal_sumber (sumber, waktu),
    KEY login_gagal_akun (akun, waktu),
    KEY login_gagal_waktu (waktu)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The refusals in force: a source ('s', refused on every account through a
-- locked anonymous account of that host) or an account ('a', locked), each
-- until its end.
CREATE TABLE IF NOT EXISTS login_larangan (
    jenis  CHAR(1)     NOT NULL,
    nilai  VARCHAR(64) NOT NULL,
    akhir  DATETIME    NOT NULL,
    PRIMARY KEY (jenis, nilai)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

ALTER TABLE login_percobaan ADD COLUMN IF NOT EXISTS sumber VARCHAR(64) NOT NULL DEFAULT '' AFTER hasil;
ALTER TABLE login_percobaan ADD KEY IF NOT EXISTS login_percobaan_waktu (waktu);
