-- Printed documents.
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.cetak_sbbk_master TO 'farmasi_app'@'%';
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.cetak_sbbk_scoring TO 'farmasi_app'@'%';
