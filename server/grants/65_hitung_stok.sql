-- The counted stock take. The internal routines (opname_hitung_hak,
-- opname_hitung_kunci, opname_hitung_jumlah, opname_hitung_harga, the *_sekali runs)
-- get no grant.
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.opname_hitung_mulai TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.opname_hitung_tampildata TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.opname_hitung_detail TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.opname_hitung_isi TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.opname_hitung_tambah TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.opname_hitung_selesai TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.opname_hitung_batal TO gudarin_pengguna;
