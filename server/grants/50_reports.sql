-- Printed documents.
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.cetak_sbbk_master TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.cetak_sbbk_scoring TO gudarin_pengguna;
