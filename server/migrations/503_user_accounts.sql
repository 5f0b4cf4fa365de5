-- Each user logs in with a database account of their own, "g" and the NIP:
-- user_akun names the account the user holds now (NULL: none yet; a user
-- from before this change gets it at their first login).
ALTER TABLE master_user ADD COLUMN IF NOT EXISTS user_akun VARCHAR(32) NULL AFTER user_pass_updated_at;

-- The window of the throttle on direct connections: the server blocks an
-- account after 5 wrong passwords (max_password_errors), and every 15
-- minutes the event login_jendela ends the window (FLUSH PRIVILEGES), which
-- lifts every block and starts the counts again. One row: when the window
-- in force ends.
CREATE TABLE IF NOT EXISTS login_jendela (
    jendela_id     TINYINT  NOT NULL,
    jendela_akhir  DATETIME NOT NULL,
    PRIMARY KEY (jendela_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
