-- What a new installation without the demo data needs to be used at all:
-- the central pharmacy, the two fixed roles and one administrator, whose NIP
-- and password scripts/dbctl sets in @first_admin_nip and @first_admin_pass.
-- Everything else (health centres, users, catalogue) is entered in the client.

INSERT INTO master_unit (unit_uuid, unit_nama, unit_jenis, unit_kode) VALUES
('a0000000-0000-4000-8000-000000000001', 'Instalasi Farmasi', 'p', 'if');

INSERT INTO master_role (role_uuid, role_nama, role_keterangan, role_akses, role_fix) VALUES
('admin_farmasi', 'Admin Farmasi', 'Administrator Instalasi Farmasi pusat',
 'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx', 1),
('admin_puskesmas', 'Admin Puskesmas', 'Administrator Puskesmas / KPM',
 '------------x-------------xxx-x-xxxxxx--------', 1);

SET @first_admin_salt = buat_salt();
INSERT INTO master_user (user_unit, user_nip, user_nama, user_role_uuid, user_status,
                         user_pass_salt, user_pass_hash, user_pass_updated_at)
VALUES ('a0000000-0000-4000-8000-000000000001', @first_admin_nip, 'Administrator', 'admin_farmasi', 1,
        @first_admin_salt, hash_sandi(@first_admin_pass, @first_admin_salt), NOW());
CALL akun_selaras((SELECT user_uuid FROM master_user WHERE user_nip_aktif = @first_admin_nip), @first_admin_pass);
