-- Demo data: reference lists.

INSERT INTO master_jenis (jenis_nama, jenis_kelompok) VALUES
('Obat', 'obat'), ('Vaksin', 'vaksin'), ('BMHP', 'bmhp'), ('Alat Kesehatan', 'bmhp'), ('Reagen', 'reagen');

INSERT INTO master_satuan (satuan_nama) VALUES
('Tablet'), ('Kaplet'), ('Kapsul'), ('Botol'), ('Ampul'), ('Vial'), ('Tube'), ('Pcs'), ('Sachet'),
('Strip'), ('Kotak'), ('Rol'), ('Pasang'), ('Set'), ('Supositoria'), ('Ovula'), ('Pot'), ('Test');

INSERT INTO master_program (program_nama) VALUES
('Tuberkulosis (TB)'), ('HIV/AIDS'), ('Malaria'), ('Imunisasi'), ('Kesehatan Ibu dan Anak (KIA)'),
('Gizi'), ('Kusta'), ('Filariasis dan Kecacingan'), ('Keluarga Berencana (KB)'), ('Diare dan ISPA');

INSERT INTO master_sumberdana (dana_uuid, dana_nama) VALUES
('c0000000-0000-4000-8000-000000000001', 'APBD Kota'),
('c0000000-0000-4000-8000-000000000002', 'APBN / DAK'),
('c0000000-0000-4000-8000-000000000003', 'JKN Kapitasi'),
('c0000000-0000-4000-8000-000000000004', 'Hibah Provinsi'),
('c0000000-0000-4000-8000-000000000005', 'Program Kemenkes (Buffer Pusat)'),
('c0000000-0000-4000-8000-000000000006', 'BLUD Puskesmas');

INSERT INTO master_pbf (pbf_nama, pbf_alamat, pbf_telephone, pbf_email) VALUES
('PT Sinar Husada Distribusi', 'Jl. Industri Raya No. 14, Kalisora', '(0265) 351120', 'penjualan@sinarhusada.co.id'),
('PT Mitra Sehat Farma', 'Jl. Soekarno-Hatta No. 210, Ibu Kota Provinsi', '(022) 7512345', 'order@mitrasehatfarma.co.id'),
('PT Anugerah Medika Nusantara', 'Jl. Gatot Subroto Kav. 8, Ibu Kota Provinsi', '(022) 7301188', 'cs@anugerahmedika.co.id'),
('PT Bina Sarana Farmasi', 'Jl. Ahmad Yani No. 55, Kalisora', '(0265) 352277', 'bsf.kalisora@binasarana.co.id'),
('PT Cahaya Prima Medika', 'Jl. Pasir Kaliki No. 101, Ibu Kota Provinsi', '(022) 6034455', 'sales@cahayaprima.co.id'),
('CV Sumber Waras Alkesindo', 'Jl. Siliwangi No. 7, Kalisora', '(0265) 353390', 'sumberwaras.alkes@gmail.com'),
('PT Dwi Tunggal Distribusindo', 'Jl. Raya Timur No. 3, Wanareja', '(0265) 441902', 'admin@dwitunggal.co.id');

INSERT INTO master_principal (prcp_nama, prcp_alamat, prcp_telephone, prcp_email) VALUES
('PT Indo Farma Lestari', 'Kawasan Industri Jababeka Blok C, Cikarang', '(021) 8934100', 'info@indofarmalestari.co.id'),
('PT Nusantara Pharmaceutical Industries', 'Jl. Raya Bogor Km 28, Jakarta Timur', '(021) 8710222', 'contact@nusantarapharma.co.id'),
('PT Bio Vaksin Nasional', 'Jl. Pasteur No. 28, Ibu Kota Provinsi', '(022) 2033755', 'humas@biovaksin.co.id'),
('PT Sehat Abadi Laboratories', 'Jl. Rungkut Industri III No. 19, Surabaya', '(031) 8432001', 'info@sehatabadi.co.id'),
('PT Medika Alat Sejahtera', 'Jl. Daan Mogot Km 12, Tangerang', '(021) 5440876', 'marketing@medikaalat.co.id'),
('PT Tirta Infus Indonesia', 'Jl. Raya Serang Km 18, Tangerang', '(021) 5951230', 'sales@tirtainfus.co.id'),
('PT Kasa Husada Utama', 'Jl. Kalimas Barat No. 17, Surabaya', '(031) 3521100', 'order@kasahusada.co.id'),
('PT Diagnostik Prima Indonesia', 'Jl. Pulo Gadung No. 5, Jakarta Timur', '(021) 4600991', 'cs@diagnostikprima.co.id');
