GRANT EXECUTE ON PROCEDURE farmasi_kalisora.login_cek TO 'farmasi_app'@'%';
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.akses_cek2 TO 'farmasi_app'@'%';
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.login_cek_passlama TO 'farmasi_app'@'%';
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.login_update_pass TO 'farmasi_app'@'%';
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.app_version_cek_rolling TO 'farmasi_app'@'%';
