-- The SHA-256 of the installer behind update_link (64 hex digits): the client
-- installs only a download with exactly this hash.
ALTER TABLE app_version ADD COLUMN IF NOT EXISTS update_sha256 CHAR(64) NULL AFTER update_link;
