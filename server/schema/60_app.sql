-- The client version the server recommends; the row with the highest av_id
-- is the one in force.
CREATE TABLE app_version (
    av_id                    INT AUTO_INCREMENT PRIMARY KEY,
    app_version_recommended  VARCHAR(20) NOT NULL,
    keterangan_recommended   TEXT,
    update_link              VARCHAR(500),
    av_created_at            DATETIME DEFAULT CURRENT_TIMESTAMP
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
