-- The owner of every stored routine. Nobody logs in with it: routines run
-- with its rights (SQL SECURITY DEFINER); the accounts that log in may only
-- EXECUTE them (server/grants).
CREATE USER IF NOT EXISTS 'gudarin_owner'@'localhost' ACCOUNT LOCK;
ALTER USER 'gudarin_owner'@'localhost' ACCOUNT LOCK;
GRANT ALL PRIVILEGES ON farmasi_kalisora.* TO 'gudarin_owner'@'localhost';
-- The role of every user's own account. The owner's routines create, alter
-- and drop those accounts and give them the role (CREATE USER, the role with
-- ADMIN OPTION), and end the login throttle's window (RELOAD, for FLUSH
-- PRIVILEGES).
CREATE ROLE IF NOT EXISTS gudarin_pengguna;
GRANT CREATE USER, RELOAD ON *.* TO 'gudarin_owner'@'localhost';
GRANT gudarin_pengguna TO 'gudarin_owner'@'localhost' WITH ADMIN OPTION;
