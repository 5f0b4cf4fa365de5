-- Demo data: units, roles, users and signing officials.
-- Fixed keys for the units and users so that fixtures can name them.
--   Instalasi Farmasi  a0000000-0000-4000-8000-000000000001
--   PKM Bantarwangi    a0000000-0000-4000-8000-000000000002  ... BKPM ...08
-- Demo accounts (NIP / password / role / unit):
--   198001012006041001 / Farmasi#2024   / admin_farmasi   / Instalasi Farmasi
--   198502022010012002 / Puskesmas#2024 / admin_puskesmas / PKM Bantarwangi
--   199003032015031003 / Gudang#2024    / operator_gudang / Instalasi Farmasi
--   197505052000031005 / Pimpinan#2024  / pimpinan        / Instalasi Farmasi
--   198704042011012004, 198806062012012006, 198907072013022008,
--   199108082014032009, 199209092016012010 / Puskesmas#2024 / admin_puskesmas
--     / PKM Cikarangsa, BKPM, PKM Embungsari, PKM Gunungtara, PKM Jatimerak
--   197912122005011007 / Nonaktif#2024  / admin_puskesmas / PKM Dukuhlara (inactive)

INSERT INTO master_unit (unit_uuid, unit_nama, unit_alamat, unit_telephone, unit_jenis, unit_kode) VALUES
('a0000000-0000-4000-8000-000000000001', 'Instalasi Farmasi', 'Jl. Veteran No. 12, Kalisora', '(0265) 331245', 'p', 'if'),
('a0000000-0000-4000-8000-000000000002', 'PKM Bantarwangi', 'Jl. Raya Bantarwangi No. 5, Kalisora', '(0265) 331502', 'i', 'bantarwangi'),
('a0000000-0000-4000-8000-000000000003', 'PKM Cikarangsa', 'Jl. Cikarangsa No. 21, Kalisora', '(0265) 331618', 'i', 'cikarangsa'),
('a0000000-0000-4000-8000-000000000004', 'PKM Dukuhlara', 'Jl. Dukuhlara Indah No. 3, Kalisora', '(0265) 331720', 'i', 'dukuhlara'),
('a0000000-0000-4000-8000-000000000005', 'PKM Embungsari', 'Jl. Embungsari No. 44, Kalisora', '(0265) 331833', 'i', 'embungsari'),
('a0000000-0000-4000-8000-000000000006', 'PKM Gunungtara', 'Jl. Gunungtara Km 2, Kalisora', '(0265) 331947', 'i', 'gunungtara'),
('a0000000-0000-4000-8000-000000000007', 'PKM Jatimerak', 'Jl. Jatimerak No. 17, Kalisora', '(0265) 332051', 'i', 'jatimerak'),
('a0000000-0000-4000-8000-000000000008', 'BKPM', 'Jl. Pahlawan No. 80, Kalisora', '(0265) 332166', 'i', 'bkpm'),
('a0000000-0000-4000-8000-000000000009', 'RSUD Kota Kalisora', 'Jl. Rumah Sakit No. 1, Kalisora', '(0265) 330100', 'e', NULL),
('a0000000-0000-4000-8000-000000000010', 'Dinas Kesehatan Kabupaten Wanareja', 'Jl. Alun-alun Utara No. 2, Wanareja', '(0265) 440210', 'e', NULL),
('a0000000-0000-4000-8000-000000000011', 'Instalasi Farmasi Provinsi', 'Jl. Diponegoro No. 63, Ibu Kota Provinsi', '(022) 4201133', 'e', NULL),
('a0000000-0000-4000-8000-000000000012', 'Klinik Pratama Sehat Mandiri', 'Jl. Merdeka No. 9, Kalisora', '(0265) 335577', 'e', NULL);

-- Sub-units (kind 'i', with their parent).
INSERT INTO master_unit (unit_nama, unit_alamat, unit_jenis, unit_induk) VALUES
('Pustu Bantarwangi Kidul', 'Kp. Bantarwangi Kidul RT 02/05', 'i', 'a0000000-0000-4000-8000-000000000002'),
('Poli Umum PKM Bantarwangi', '', 'i', 'a0000000-0000-4000-8000-000000000002'),
('Poli Gigi PKM Bantarwangi', '', 'i', 'a0000000-0000-4000-8000-000000000002'),
('Poskesdes Sukamaju', 'Ds. Sukamaju', 'i', 'a0000000-0000-4000-8000-000000000002'),
('Pustu Cikarangsa Hilir', 'Kp. Cikarangsa Hilir', 'i', 'a0000000-0000-4000-8000-000000000003'),
('Poli KIA PKM Cikarangsa', '', 'i', 'a0000000-0000-4000-8000-000000000003'),
('Poli Umum PKM Cikarangsa', '', 'i', 'a0000000-0000-4000-8000-000000000003'),
('Pustu Dukuhlara Wetan', 'Kp. Dukuhlara Wetan', 'i', 'a0000000-0000-4000-8000-000000000004'),
('Poli Umum PKM Dukuhlara', '', 'i', 'a0000000-0000-4000-8000-000000000004'),
('Pustu Embungsari', 'Ds. Embungsari', 'i', 'a0000000-0000-4000-8000-000000000005'),
('Poli Umum PKM Embungsari', '', 'i', 'a0000000-0000-4000-8000-000000000005'),
('Poli Gigi PKM Embungsari', '', 'i', 'a0000000-0000-4000-8000-000000000005'),
('Pustu Gunungtara Atas', 'Kp. Gunungtara Atas', 'i', 'a0000000-0000-4000-8000-000000000006'),
('Poskesdes Mekarsari', 'Ds. Mekarsari', 'i', 'a0000000-0000-4000-8000-000000000006'),
('Poli Umum PKM Gunungtara', '', 'i', 'a0000000-0000-4000-8000-000000000006'),
('Pustu Jatimerak Lor', 'Kp. Jatimerak Lor', 'i', 'a0000000-0000-4000-8000-000000000007'),
('Poli KIA PKM Jatimerak', '', 'i', 'a0000000-0000-4000-8000-000000000007'),
('Poli Paru BKPM', '', 'i', 'a0000000-0000-4000-8000-000000000008'),
('Laboratorium BKPM', '', 'i', 'a0000000-0000-4000-8000-000000000008');

INSERT INTO master_role (role_uuid, role_nama, role_keterangan, role_akses, role_fix) VALUES
('admin_farmasi', 'Admin Farmasi', 'Administrator Instalasi Farmasi pusat',
 'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx', 1),
('admin_puskesmas', 'Admin Puskesmas', 'Administrator Puskesmas / KPM',
 '------------x-------------xxx-x-xxxxxx--------', 1),
('operator_gudang', 'Operator Gudang', 'Petugas gudang Instalasi Farmasi',
 'xxxxxxx------------------xx-x-xx-----x--------xxx------', 0),
('pimpinan', 'Pimpinan', 'Monitoring stok dan laporan',
 '----------------------------------------------xxx------', 0);

CREATE TEMPORARY TABLE tmp_user (
    uuid VARCHAR(64), unit VARCHAR(64), nip VARCHAR(18), nama VARCHAR(150),
    role VARCHAR(64), status TINYINT, pass VARCHAR(64), salt CHAR(32)
);
INSERT INTO tmp_user (uuid, unit, nip, nama, role, status, pass) VALUES
('b0000000-0000-4000-8000-000000000001', 'a0000000-0000-4000-8000-000000000001', '198001012006041001', 'Apt. Ratna Wulandari, S.Farm.', 'admin_farmasi', 1, 'Farmasi#2024'),
('b0000000-0000-4000-8000-000000000002', 'a0000000-0000-4000-8000-000000000002', '198502022010012002', 'Dewi Anggraeni, A.Md.Farm.', 'admin_puskesmas', 1, 'Puskesmas#2024'),
('b0000000-0000-4000-8000-000000000003', 'a0000000-0000-4000-8000-000000000001', '199003032015031003', 'Budi Santoso, S.Farm.', 'operator_gudang', 1, 'Gudang#2024'),
('b0000000-0000-4000-8000-000000000004', 'a0000000-0000-4000-8000-000000000003', '198704042011012004', 'Siti Nurhaliza, A.Md.Farm.', 'admin_puskesmas', 1, 'Puskesmas#2024'),
('b0000000-0000-4000-8000-000000000005', 'a0000000-0000-4000-8000-000000000001', '197505052000031005', 'dr. Hendra Kusuma, M.Kes.', 'pimpinan', 1, 'Pimpinan#2024'),
('b0000000-0000-4000-8000-000000000006', 'a0000000-0000-4000-8000-000000000008', '198806062012012006', 'Rina Marlina, A.Md.Farm.', 'admin_puskesmas', 1, 'Puskesmas#2024'),
('b0000000-0000-4000-8000-000000000007', 'a0000000-0000-4000-8000-000000000004', '197912122005011007', 'Agus Setiawan, S.Farm.', 'admin_puskesmas', 0, 'Nonaktif#2024'),
('b0000000-0000-4000-8000-000000000008', 'a0000000-0000-4000-8000-000000000005', '198907072013022008', 'Yuni Kartika, A.Md.Farm.', 'admin_puskesmas', 1, 'Puskesmas#2024'),
('b0000000-0000-4000-8000-000000000009', 'a0000000-0000-4000-8000-000000000006', '199108082014032009', 'Asep Saepudin, A.Md.Farm.', 'admin_puskesmas', 1, 'Puskesmas#2024'),
('b0000000-0000-4000-8000-000000000010', 'a0000000-0000-4000-8000-000000000007', '199209092016012010', 'Lina Herlina, S.Farm.', 'admin_puskesmas', 1, 'Puskesmas#2024');
UPDATE tmp_user SET salt = buat_salt();
INSERT INTO master_user (user_uuid, user_unit, user_nip, user_nama, user_role_uuid, user_status,
                         user_pass_salt, user_pass_hash, user_pass_updated_at)
SELECT uuid, unit, nip, nama, role, status, salt, hash_sandi(pass, salt), NOW() FROM tmp_user;
-- each demo user's own database account, with the same password
DELIMITER $$
BEGIN NOT ATOMIC
    DECLARE v_uuid VARCHAR(64);
    DECLARE v_pass VARCHAR(64);
    DECLARE v_akhir TINYINT DEFAULT 0;
    DECLARE c CURSOR FOR SELECT uuid, pass FROM tmp_user ORDER BY uuid;
    DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_akhir = 1;
    OPEN c;
    l: LOOP
        FETCH c INTO v_uuid, v_pass;
        IF v_akhir THEN LEAVE l; END IF;
        CALL akun_selaras(v_uuid, v_pass);
    END LOOP;
    CLOSE c;
END $$
DELIMITER ;
DROP TEMPORARY TABLE tmp_user;

INSERT INTO master_specimen (spc_unit, spc_nip, spc_nama, spc_jabatan) VALUES
('a0000000-0000-4000-8000-000000000001', '197203151998031004', 'dr. Wahyu Hidayat, M.M.', 'Kepala Dinas Kesehatan Kota Kalisora'),
('a0000000-0000-4000-8000-000000000001', '197806202003122003', 'Apt. Nurul Fadilah, S.Farm., M.Farm.', 'Kepala Instalasi Farmasi'),
('a0000000-0000-4000-8000-000000000001', '198001012006041001', 'Apt. Ratna Wulandari, S.Farm.', 'Pengurus Barang Instalasi Farmasi'),
('a0000000-0000-4000-8000-000000000001', '199003032015031003', 'Budi Santoso, S.Farm.', 'Petugas Gudang Instalasi Farmasi'),
('a0000000-0000-4000-8000-000000000002', '197609112002122002', 'dr. Ani Suryani', 'Kepala UPTD Puskesmas Bantarwangi'),
('a0000000-0000-4000-8000-000000000002', '198502022010012002', 'Dewi Anggraeni, A.Md.Farm.', 'Pengelola Obat Puskesmas Bantarwangi'),
('a0000000-0000-4000-8000-000000000003', '197711232005011003', 'dr. Rudi Hartono', 'Kepala UPTD Puskesmas Cikarangsa'),
('a0000000-0000-4000-8000-000000000003', '198704042011012004', 'Siti Nurhaliza, A.Md.Farm.', 'Pengelola Obat Puskesmas Cikarangsa'),
('a0000000-0000-4000-8000-000000000004', '198002142006042005', 'drg. Maya Puspita', 'Kepala UPTD Puskesmas Dukuhlara'),
('a0000000-0000-4000-8000-000000000004', '199302172019022001', 'Fitri Handayani, A.Md.Farm.', 'Pengelola Obat Puskesmas Dukuhlara'),
('a0000000-0000-4000-8000-000000000005', '197910052005011006', 'dr. Dedi Firmansyah', 'Kepala UPTD Puskesmas Embungsari'),
('a0000000-0000-4000-8000-000000000005', '198907072013022008', 'Yuni Kartika, A.Md.Farm.', 'Pengelola Obat Puskesmas Embungsari'),
('a0000000-0000-4000-8000-000000000006', '198104282008012007', 'dr. Sri Wahyuni', 'Kepala UPTD Puskesmas Gunungtara'),
('a0000000-0000-4000-8000-000000000006', '199108082014032009', 'Asep Saepudin, A.Md.Farm.', 'Pengelola Obat Puskesmas Gunungtara'),
('a0000000-0000-4000-8000-000000000007', '197812302006041008', 'dr. Iwan Gunawan', 'Kepala UPTD Puskesmas Jatimerak'),
('a0000000-0000-4000-8000-000000000007', '199209092016012010', 'Lina Herlina, S.Farm.', 'Pengelola Obat Puskesmas Jatimerak'),
('a0000000-0000-4000-8000-000000000008', '197501182001121002', 'dr. Bambang Prasetyo, Sp.P.', 'Kepala BKPM'),
('a0000000-0000-4000-8000-000000000008', '198806062012012006', 'Rina Marlina, A.Md.Farm.', 'Pengelola Obat BKPM');
