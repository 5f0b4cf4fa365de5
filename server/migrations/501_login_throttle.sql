-- Login attempts per NIP: the throttle counts the wrong passwords of the
-- last 15 minutes, and the log keeps who tried when.
CREATE TABLE IF NOT EXISTS login_percobaan (
    percobaan_id  BIGINT       NOT NULL AUTO_INCREMENT,
    nip           VARCHAR(64)  NOT NULL,
    hasil         CHAR(1)      NOT NULL, -- 'b' right password, 's' wrong, 't' refused while throttled
    waktu         DATETIME     NOT NULL,
    PRIMARY KEY (percobaan_id),
    KEY login_percobaan_nip (nip, waktu)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- A shift of the server's clock for the throttle, in seconds. Empty in
-- use; tests (as root) move time forward with it. The application account
-- has no privilege on it.
CREATE TABLE IF NOT EXISTS jam_geser (
    detik  INT NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
