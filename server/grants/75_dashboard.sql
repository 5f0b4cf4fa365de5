-- The dashboard's figures and the rows behind each.
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.dashboard_ringkasan TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.dashboard_rincian TO gudarin_pengguna;
