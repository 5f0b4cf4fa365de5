-- A confirmed old password, valid for a few minutes: the password change
-- needs one for the same user, so that knowing a user's key is not enough
-- to replace that user's password.
CREATE TABLE IF NOT EXISTS password_check (
    user_uuid   VARCHAR(64) NOT NULL,
    checked_at  DATETIME    NOT NULL,
    PRIMARY KEY (user_uuid)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
