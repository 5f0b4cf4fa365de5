-- Selection lists.
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.unit_su_tampildata TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.unit_su2_tampildata TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.unit_i_tampildata TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.unit_i_tujuan_tampildata TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.unit_ie_tampildata TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.unit_s_tampildata TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.unit_pi_tampildata TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.sumberdana_tampildata TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.pilihJenis TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.pilihSatuan TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.pilihProgram TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.pilihRole TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.pilihPrincipal TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.pilihPBF TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.pilihSpecimen TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.pilihSediaan TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.pilihSediaan_unit_Now TO gudarin_pengguna;
