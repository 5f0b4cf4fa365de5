-- Transactions. The posting routines (stok_mutasi, stok_posting_dokumen,
-- trans_status_ubah) and the internal helpers get no grant.
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.transaksi_master_tampildata TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.transaksi_master_tampildata_allunit TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.transaksi_master_tampildata_transfermasuk TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.trans_master_cekstatus TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.trans_master_updatestatus TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.trans_master_ambildata TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.transaksi_master_tambah TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.transaksi_master_ubah TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.transaksi_master_hapus TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.transaksi_detail_tampildata TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.transaksi_detail_ambildata TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.transaksi_detail_tambah TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.transaksi_detail_ubah TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.transaksi_detail_hapus TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.scoring_persetujuan_tampildata TO gudarin_pengguna;
