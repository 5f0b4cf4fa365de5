-- The accounts and sources guessed in the last day (the dashboard of the
-- central pharmacy's administrators).
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.login_tebakan_tampildata TO gudarin_pengguna;
