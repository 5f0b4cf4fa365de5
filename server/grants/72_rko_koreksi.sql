-- The procurement plan that accounts for expiry and stock-outs.
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.rko_ratarata_koreksi TO gudarin_pengguna;
