-- Demo data: the client version in force.
INSERT INTO app_version (app_version_recommended, keterangan_recommended, update_link) VALUES
('104', 'Versi 1.04: perbaikan laporan bulanan dan kartu stok.', 'http://127.0.0.1:30380/gudarin-setup-1.04.exe');
