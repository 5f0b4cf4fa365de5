-- Printed documents: the lines of a goods issue note (SBBK) and of the
-- vaccine arrival report. Amounts are raw numbers (the layouts format them);
-- dates come as yyyy-mm-dd (sed_ed; empty for a batch without expiry), dd-mm-yyyy (sed_ed_formatted1,
-- tanggal_transaksi) and mm/yyyy (sed_ed_formatted2).

DELIMITER $$

-- The lines of one transaction, grouped by inventory kind and ordered by
-- name. nama_unit is the transaction's unit; nama_unit_tujuan the destination
-- unit, or the counterpart unit when the counterpart is a unit.
DROP PROCEDURE IF EXISTS cetak_sbbk_master $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE cetak_sbbk_master(IN var_uuid TEXT)
SQL SECURITY DEFINER
BEGIN
    CALL cek_baca_dokumen(var_uuid);
    SELECT s.sed_nama,
           d.sed_qty,
           COALESCE(sa.satuan_nama, '') AS satuan_nama,
           s.sed_dosis,
           d.sed_batch,
           CAST(hp.harga AS DECIMAL(18,2)) AS harga_satuan,
           CAST(ROUND(d.sed_qty * hp.harga, 2) AS DECIMAL(20,2)) AS harga_total,
           -- 9999-12-31 is "no expiry" (server/README.md)
           COALESCE(DATE_FORMAT(NULLIF(d.sed_ed, DATE '9999-12-31'), '%Y-%m-%d'), '') AS sed_ed,
           COALESCE(DATE_FORMAT(NULLIF(d.sed_ed, DATE '9999-12-31'), '%d-%m-%Y'), '') AS sed_ed_formatted1,
           COALESCE(DATE_FORMAT(NULLIF(d.sed_ed, DATE '9999-12-31'), '%m/%Y'), '') AS sed_ed_formatted2,
           COALESCE(dl.dana_nama, dh.dana_nama, '') AS dana_nama,
           COALESCE(j.jenis_nama, '') AS jenis_nama,
           u.unit_nama AS nama_unit,
           COALESCE(ut.unit_nama, us.unit_nama, '') AS nama_unit_tujuan,
           m.trans_no AS nomor_transaksi,
           DATE_FORMAT(m.trans_date, '%d-%m-%Y') AS tanggal_transaksi
      FROM transaksi_master m
      JOIN transaksi_detail d ON d.trans_uuid = m.trans_uuid
      JOIN master_sediaan s ON s.sed_uuid = d.sed_uuid
      -- the acquisition price; for an incoming line not yet priced, invoice price plus attribution
      JOIN (SELECT transd_uuid,
                   IF(sed_hargaperolehan > 0, sed_hargaperolehan,
                      sed_hargasatuan + sed_hargasatuan * atribusi / 100) AS harga
              FROM transaksi_detail
             WHERE trans_uuid = var_uuid) hp ON hp.transd_uuid = d.transd_uuid
      LEFT JOIN master_satuan sa ON sa.satuan_uuid = s.satuan_uuid
      LEFT JOIN master_jenis j ON j.jenis_uuid = s.jenis_uuid
      JOIN master_unit u ON u.unit_uuid = m.trans_unit
      LEFT JOIN master_unit ut ON ut.unit_uuid = m.trans_unit_tujuan
      LEFT JOIN master_unit us ON m.entitas_sumber = 'unit' AND us.unit_uuid = m.trans_sumberdana
      LEFT JOIN master_sumberdana dl ON dl.dana_uuid = d.sed_sumberdana
      LEFT JOIN master_sumberdana dh ON m.entitas_sumber = 'dana' AND dh.dana_uuid = m.trans_sumberdana
     WHERE m.trans_uuid = var_uuid
     ORDER BY j.jenis_nama, s.sed_nama, d.sed_batch, d.transd_uuid;
END $$

-- The approved lines (one per stock batch) of a verified request or LPLPO.
-- nama_unit is the giving unit; nama_unit_tujuan the requesting unit.
DROP PROCEDURE IF EXISTS cetak_sbbk_scoring $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE cetak_sbbk_scoring(IN var_uuid TEXT)
SQL SECURITY DEFINER
BEGIN
    CALL cek_baca_dokumen(var_uuid);
    SELECT s.sed_nama,
           p.sed_qty,
           COALESCE(sa.satuan_nama, '') AS satuan_nama,
           s.sed_dosis,
           p.sed_batch,
           p.sed_hargaperolehan AS harga_satuan,
           CAST(ROUND(p.sed_qty * p.sed_hargaperolehan, 2) AS DECIMAL(20,2)) AS harga_total,
           COALESCE(DATE_FORMAT(NULLIF(p.sed_ed, DATE '9999-12-31'), '%Y-%m-%d'), '') AS sed_ed,
           COALESCE(DATE_FORMAT(NULLIF(p.sed_ed, DATE '9999-12-31'), '%d-%m-%Y'), '') AS sed_ed_formatted1,
           COALESCE(DATE_FORMAT(NULLIF(p.sed_ed, DATE '9999-12-31'), '%m/%Y'), '') AS sed_ed_formatted2,
           COALESCE(dn.dana_nama, '') AS dana_nama,
           COALESCE(j.jenis_nama, '') AS jenis_nama,
           u.unit_nama AS nama_unit,
           COALESCE(ut.unit_nama, um.unit_nama, ul.unit_nama, '') AS nama_unit_tujuan,
           COALESCE(m.trans_no, CONCAT('LPLPO ', l.lplpo_periode), '') AS nomor_transaksi,
           COALESCE(DATE_FORMAT(m.trans_date, '%d-%m-%Y'), DATE_FORMAT(l.lplpo_created_at, '%d-%m-%Y'), '')
               AS tanggal_transaksi
      FROM scoring_persetujuan p
      JOIN master_sediaan s ON s.sed_uuid = p.sed_uuid
      LEFT JOIN master_satuan sa ON sa.satuan_uuid = s.satuan_uuid
      LEFT JOIN master_jenis j ON j.jenis_uuid = s.jenis_uuid
      JOIN master_unit u ON u.unit_uuid = p.persetujuan_unit
      LEFT JOIN master_unit ut ON ut.unit_uuid = p.persetujuan_unit_tujuan
      LEFT JOIN transaksi_master m ON m.trans_uuid = p.persetujuan_ref
      LEFT JOIN master_unit um ON um.unit_uuid = m.trans_unit
      LEFT JOIN lplpo_master l ON l.lplpo_uuid = p.persetujuan_ref
      LEFT JOIN master_unit ul ON ul.unit_uuid = l.lplpo_unit
      LEFT JOIN master_sumberdana dn ON dn.dana_uuid = p.sed_sumberdana
     WHERE p.persetujuan_ref = var_uuid
     ORDER BY j.jenis_nama, s.sed_nama, p.sed_ed, p.sed_batch, p.persetujuan_uuid;
END $$

DELIMITER ;
