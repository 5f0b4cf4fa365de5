-- The application account: it may only call the stored procedures that the
-- client calls, which run with the owner's rights. Its password is set by
-- scripts/dbctl (GUDARIN_APP_PASSWORD). Each file of this folder grants
-- EXECUTE on the procedures of one subsystem, by name: helper functions and
-- internal routines (hashing, posting) are not callable by the account.
CREATE USER IF NOT EXISTS 'farmasi_app'@'%' IDENTIFIED BY 'Kalisora#2024';
REVOKE ALL PRIVILEGES, GRANT OPTION FROM 'farmasi_app'@'%';
