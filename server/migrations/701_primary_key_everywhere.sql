-- Every table has a primary key: a replicated cluster identifies rows by it,
-- and a row change of a table without one cannot be applied safely on the
-- other nodes. The clock shift gets a hidden key of its own, so that its
-- writers (INSERT ... VALUES (seconds)) stay as they are.
ALTER TABLE jam_geser
    ADD COLUMN IF NOT EXISTS jg_id INT UNSIGNED NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY;
