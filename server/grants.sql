-- The application account: it may only call the stored routines, which run
-- with the owner's rights. Re-runnable: the account is created once, its
-- password reset and its rights set anew on every load.
CREATE USER IF NOT EXISTS 'farmasi_app'@'%' IDENTIFIED BY 'Kalisora#2024';
ALTER USER 'farmasi_app'@'%' IDENTIFIED BY 'Kalisora#2024';
REVOKE ALL PRIVILEGES, GRANT OPTION FROM 'farmasi_app'@'%';
GRANT EXECUTE ON farmasi_kalisora.* TO 'farmasi_app'@'%';
FLUSH PRIVILEGES;
