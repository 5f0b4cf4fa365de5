-- Two kinds of account call the stored procedures, which run with the
-- owner's rights:
--  * the application account farmasi_app, whose password every client
--    ships (set by scripts/dbctl, GUDARIN_APP_PASSWORD): only what comes
--    before a login (10_session.sql);
--  * each user's own account, "g" and the NIP, created and kept in step by
--    the user procedures (akun_selaras): the role gudarin_pengguna, which the
--    client sets on connecting, EXECUTEs the procedures the client calls.
-- Each file of this folder grants EXECUTE on the procedures of one
-- subsystem, by name: helper functions and internal routines (hashing,
-- posting, accounts) are not callable.
CREATE USER IF NOT EXISTS 'farmasi_app'@'%' IDENTIFIED BY 'Kalisora#2024';
REVOKE ALL PRIVILEGES, GRANT OPTION FROM 'farmasi_app'@'%';
