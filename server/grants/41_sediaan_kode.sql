-- Codes on preparations. The helpers (sediaan_kode_normal, sediaan_kode_jenis,
-- sediaan_kode_cek_admin, sediaan_gtin) are internal and not granted.
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.sediaan_kode_tambah TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.sediaan_kode_hapus TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.sediaan_cari_kode TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.labelrak_cetak TO gudarin_pengguna;
