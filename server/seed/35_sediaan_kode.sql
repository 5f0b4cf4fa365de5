-- Demo data: pack codes of a few preparations, so that a scanned demo pack
-- (or a printed demo label) finds its preparation. GTINs under a made-up
-- company prefix; one marketing authorisation number.
INSERT INTO sediaan_kode (kode_kode, sed_uuid, kode_jenis, kode_created_by)
SELECT k.kode, s.sed_uuid, k.jenis, 'b0000000-0000-4000-8000-000000000001'
  FROM (SELECT '08999091000018' AS kode, 'gtin' AS jenis, 'Amoksisilin 500 mg Tablet' AS nama
        UNION ALL SELECT '08999091000025', 'gtin', 'Parasetamol 500 mg Tablet'
        UNION ALL SELECT 'GKL0000000025A1', 'nie', 'Parasetamol 500 mg Tablet'
        UNION ALL SELECT '08999091000032', 'gtin', 'Metformin 500 mg Tablet'
        UNION ALL SELECT '08999091000049', 'gtin', 'Amlodipin 5 mg Tablet'
        UNION ALL SELECT '08999091000056', 'gtin', 'Parasetamol 120 mg/5 ml Sirup') k
  JOIN master_sediaan s ON s.sed_nama = k.nama AND s.sed_deleted_at IS NULL;
