-- Selection lists.
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.unit_su_tampildata TO 'farmasi_app'@'%';
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.unit_su2_tampildata TO 'farmasi_app'@'%';
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.unit_i_tampildata TO 'farmasi_app'@'%';
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.unit_i_tujuan_tampildata TO 'farmasi_app'@'%';
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.unit_ie_tampildata TO 'farmasi_app'@'%';
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.unit_s_tampildata TO 'farmasi_app'@'%';
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.unit_pi_tampildata TO 'farmasi_app'@'%';
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.sumberdana_tampildata TO 'farmasi_app'@'%';
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.pilihJenis TO 'farmasi_app'@'%';
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.pilihSatuan TO 'farmasi_app'@'%';
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.pilihProgram TO 'farmasi_app'@'%';
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.pilihRole TO 'farmasi_app'@'%';
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.pilihPrincipal TO 'farmasi_app'@'%';
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.pilihPBF TO 'farmasi_app'@'%';
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.pilihSpecimen TO 'farmasi_app'@'%';
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.pilihSediaan TO 'farmasi_app'@'%';
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.pilihSediaan_unit_Now TO 'farmasi_app'@'%';
