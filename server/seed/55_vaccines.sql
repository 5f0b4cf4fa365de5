-- Demo data: vaccines in stock at the central pharmacy (a procurement ten
-- days ago, posted like any other), so that the vaccine request waiting for
-- verification can be approved from its batches.

SET @v_h = UUID();
INSERT INTO transaksi_master (trans_uuid, trans_jenis, trans_unit, trans_unit_tujuan, trans_sumberdana,
                              entitas_sumber, trans_date, trans_no, trans_keterangan, trans_status,
                              trans_created_by, trans_created_at)
VALUES (@v_h, 'pengadaan', 'a0000000-0000-4000-8000-000000000001', NULL, 'c0000000-0000-4000-8000-000000000002',
        'dana', TIMESTAMP(CURDATE() - INTERVAL 10 DAY, '01:01:01'),
        CONCAT('SP/IF/', DATE_FORMAT(CURDATE(), '%Y/%m'), '/VKS'), 'Pengadaan vaksin program imunisasi', 0,
        'b0000000-0000-4000-8000-000000000001', TIMESTAMP(CURDATE() - INTERVAL 10 DAY, '08:30:00'));
INSERT INTO transaksi_detail (trans_uuid, sed_uuid, sed_sumberdana, pbf_uuid, sed_batch, sed_ed, sed_qty,
                              sed_hargasatuan, sed_hargaperolehan)
SELECT @v_h, s.sed_uuid, 'c0000000-0000-4000-8000-000000000002',
       (SELECT pbf_uuid FROM master_pbf WHERE pbf_nama = 'PT Bio Vaksin Nasional'),
       CONCAT('VK', LPAD(s.sed_index, 4, '0'), 'B'), CURDATE() + INTERVAL 18 MONTH, 200,
       25000 + (s.sed_index * 31) % 20 * 2500, 25000 + (s.sed_index * 31) % 20 * 2500
  FROM master_sediaan s JOIN master_jenis j ON j.jenis_uuid = s.jenis_uuid
 WHERE j.jenis_kelompok = 'vaksin' ORDER BY s.sed_index LIMIT 4;
CALL trans_status_ubah(@v_h, '2', 'b0000000-0000-4000-8000-000000000001');
