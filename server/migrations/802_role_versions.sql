-- A version of a role's row, changed by every removal of an active central
-- pharmacy administrator: a write that conflicts on a cluster where a row
-- lock taken on one node does not hold on the others.
ALTER TABLE master_role
    ADD COLUMN IF NOT EXISTS role_versi INT UNSIGNED NOT NULL DEFAULT 0 INVISIBLE;
