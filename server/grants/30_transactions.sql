-- Transactions. The posting routines (stok_mutasi, stok_posting_dokumen,
-- trans_status_ubah) and the internal helpers get no grant.
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.transaksi_master_tampildata TO 'farmasi_app'@'%';
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.transaksi_master_tampildata_allunit TO 'farmasi_app'@'%';
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.transaksi_master_tampildata_transfermasuk TO 'farmasi_app'@'%';
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.trans_master_cekstatus TO 'farmasi_app'@'%';
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.trans_master_updatestatus TO 'farmasi_app'@'%';
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.trans_master_ambildata TO 'farmasi_app'@'%';
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.transaksi_master_tambah TO 'farmasi_app'@'%';
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.transaksi_master_ubah TO 'farmasi_app'@'%';
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.transaksi_master_hapus TO 'farmasi_app'@'%';
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.transaksi_detail_tampildata TO 'farmasi_app'@'%';
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.transaksi_detail_ambildata TO 'farmasi_app'@'%';
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.transaksi_detail_tambah TO 'farmasi_app'@'%';
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.transaksi_detail_ubah TO 'farmasi_app'@'%';
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.transaksi_detail_hapus TO 'farmasi_app'@'%';
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.scoring_persetujuan_tampildata TO 'farmasi_app'@'%';
