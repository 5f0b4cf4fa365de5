-- Usage, LPLPO, verification. The internal routines (lplpo_hitung, lplpo_detail_daftar,
-- lplpo_permintaan_simpan, stok_posting_lplpo, scoring_lplpo_status_ubah, pemakaian_cek_unit) get no grant.
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.tanggal_ujung TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.pilihSediaan_unit_Now_byIndex TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.pemakaian_tambah TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.pemakaian_hapus TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.pemakaian_tampildata TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.pemakaian_monitoring TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.lplpo_master_tampildata TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.lplpo_master_cek TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.lplpo_master_tambah TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.lplpo_master_ubahstatus TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.lplpo_detail_tampildata TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.lplpo_detail_tampildata_all TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.lplpo_detail_saran TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.lplpo_detail_permintaan_cek TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.lplpo_detail_permintaan_tambah TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.lplpo_detail_permintaan_ubah TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.scoring_lplpo_master_tampildata TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.scoring_lplpo_cekstatus TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.scoring_lplpo_updatestatus TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.scoring_persetujuan_tambah TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.scoring_persetujuan_hapus TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.scoring_master_tampildata TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.scoring_detail_tampildata TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.lplpo_detail_salin_saran TO gudarin_pengguna;
