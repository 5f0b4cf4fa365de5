-- Before login the application account may ask for the client version in
-- force, and take the first login of a user who has no database account of
-- their own yet (created by that login). Everything else is for the
-- logged-in user's own account, through the role gudarin_pengguna.
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.app_version_cek_rolling TO 'farmasi_app'@'%';
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.login_cek TO 'farmasi_app'@'%';
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.app_version_cek_rolling TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.login_cek TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.akses_cek2 TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.login_cek_passlama TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.login_update_pass TO gudarin_pengguna;
