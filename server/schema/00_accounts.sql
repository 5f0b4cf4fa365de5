-- The owner of every stored routine. Nobody logs in with it: routines run
-- with its rights (SQL SECURITY DEFINER), the application account may only
-- EXECUTE them (grants.sql).
CREATE USER IF NOT EXISTS 'gudarin_owner'@'localhost' ACCOUNT LOCK;
ALTER USER 'gudarin_owner'@'localhost' ACCOUNT LOCK;
GRANT ALL PRIVILEGES ON farmasi_kalisora.* TO 'gudarin_owner'@'localhost';
