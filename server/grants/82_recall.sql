-- Batch recall: recall and lift, the list, where the batch is and how it
-- moved, a unit's recalled stock, and the picker of returns and write-offs.
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.recall_tambah TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.recall_hapus TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.recall_tampildata TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.recall_sebaran TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.recall_mutasi TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.recall_unit TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.pilihSediaan_unit_Now_retur TO gudarin_pengguna;
