-- The dashboard's figures and the rows behind each.
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.dashboard_ringkasan TO 'farmasi_app'@'%';
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.dashboard_rincian TO 'farmasi_app'@'%';
