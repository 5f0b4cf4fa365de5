-- The audit trail (table audit_jejak): who changed which stock document or
-- master record, when, and what it said before and after. Every audited
-- table gets three triggers (after insert, update, delete), built here from
-- information_schema whenever the routines are loaded (load and upgrade), so
-- a column added by a migration is covered by the next upgrade and a column
-- whose type widens needs nothing. The triggers write in the transaction of
-- the change: no client and no procedure can skip them.

SET NAMES utf8mb4 COLLATE utf8mb4_unicode_ci;

DELIMITER $$

-- The acting user of a change: the user of this connection's own account;
-- for a database administrator's or a fixture's account (which name the
-- acting user in var_admin) the user that the last write procedure on this
-- connection acted for (cek_sesi keeps it); NULL when nobody is known (a
-- direct change by an administrator, the application account).
DROP FUNCTION IF EXISTS audit_pelaku $$
CREATE DEFINER = 'gudarin_owner'@'localhost' FUNCTION audit_pelaku()
RETURNS VARCHAR(64)
NOT DETERMINISTIC READS SQL DATA SQL SECURITY DEFINER
BEGIN
    DECLARE v_sesi VARCHAR(64) DEFAULT sesi_pengguna();
    IF v_sesi IS NULL THEN
        RETURN NULLIF(@gudarin_pelaku, '');
    END IF;
    RETURN NULLIF(v_sesi, '');
END $$

-- The audited tables, each with the column naming the document a row
-- belongs to (NULL: the row is a document or master record itself). Derived
-- tables (balances, the ledger, month balances, a count's snapshot) and the trail itself are not
-- audited: they follow from these.
DROP PROCEDURE IF EXISTS audit_daftar_tabel $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE audit_daftar_tabel()
SQL SECURITY INVOKER
BEGIN
    CREATE OR REPLACE TEMPORARY TABLE tmp_audit_tabel (
        tabel VARCHAR(64) NOT NULL PRIMARY KEY,
        induk VARCHAR(64) NULL
    ) ENGINE=MEMORY;
    INSERT INTO tmp_audit_tabel (tabel, induk) VALUES
        ('transaksi_master', NULL), ('transaksi_detail', 'trans_uuid'),
        ('scoring_persetujuan', 'persetujuan_ref'), ('pemakaian', NULL),
        ('lplpo_master', NULL), ('lplpo_detail', 'lplpo_uuid'), ('stok_opname', NULL),
        ('master_sediaan', NULL), ('sediaan_komposisi', 'sed_uuid'), ('master_unit', NULL),
        ('master_user', NULL), ('master_role', NULL), ('master_sumberdana', NULL),
        ('master_pbf', NULL), ('master_principal', NULL), ('master_jenis', NULL),
        ('master_specimen', NULL), ('master_zat', NULL), ('master_satuan', NULL),
        ('master_program', NULL), ('batch_recall', NULL),
        ('opname_hitung', NULL), ('opname_hitung_baris', 'hb_hitung'),
        ('opname_hitung_penyesuaian', 'hp_hitung');
END $$

-- The text of one trigger of table p_tabel (key column p_kunci, document
-- column p_induk) for p_aksi 'tambah', 'ubah' or 'hapus'. Recorded columns:
-- every stored column but the key, the generated and invisible ones and the
-- created/updated stamps (the trail has its own). Password columns show
-- that they changed, never their value. An update that changes no recorded
-- column leaves no record.
DROP FUNCTION IF EXISTS audit_pemicu_teks $$
CREATE DEFINER = 'gudarin_owner'@'localhost' FUNCTION audit_pemicu_teks(p_tabel VARCHAR(64), p_kunci VARCHAR(64),
                                                                        p_induk VARCHAR(64), p_aksi VARCHAR(10))
RETURNS MEDIUMTEXT
READS SQL DATA SQL SECURITY INVOKER
BEGIN
    DECLARE v_baris VARCHAR(10) DEFAULT IF(p_aksi = 'hapus', 'OLD', 'NEW');
    DECLARE v_lama MEDIUMTEXT;
    DECLARE v_baru MEDIUMTEXT;

    -- one expression per column: "kolom: nilai", or NULL when not recorded
    SELECT GROUP_CONCAT(
               CASE
                 WHEN p_aksi = 'ubah' AND c.rahasia THEN
                   CONCAT('IF(OLD.', c.q, ' <=> NEW.', c.q, ', NULL, ', QUOTE(CONCAT(c.nama, ': (diubah)')), ')')
                 WHEN p_aksi = 'ubah' THEN
                   CONCAT('IF(OLD.', c.q, ' <=> NEW.', c.q, ', NULL, CONCAT(', QUOTE(CONCAT(c.nama, ': ')),
                          ', IFNULL(OLD.', c.q, ', ''NULL'')))')
                 WHEN c.rahasia THEN QUOTE(CONCAT(c.nama, ': (tersembunyi)'))
                 ELSE CONCAT('IF(', v_baris, '.', c.q, ' IS NULL, NULL, CONCAT(', QUOTE(CONCAT(c.nama, ': ')), ', ',
                             v_baris, '.', c.q, '))')
               END ORDER BY c.urut SEPARATOR ', '),
           GROUP_CONCAT(
               CASE
                 WHEN c.rahasia THEN
                   CONCAT('IF(OLD.', c.q, ' <=> NEW.', c.q, ', NULL, ', QUOTE(CONCAT(c.nama, ': (diubah)')), ')')
                 ELSE CONCAT('IF(OLD.', c.q, ' <=> NEW.', c.q, ', NULL, CONCAT(', QUOTE(CONCAT(c.nama, ': ')),
                             ', IFNULL(NEW.', c.q, ', ''NULL'')))')
               END ORDER BY c.urut SEPARATOR ', ')
      INTO v_lama, v_baru
      FROM (SELECT COLUMN_NAME AS nama, CONCAT('`', COLUMN_NAME, '`') AS q, ORDINAL_POSITION AS urut,
                   COLUMN_NAME LIKE '%pass%' AS rahasia
              FROM information_schema.COLUMNS
             WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = p_tabel
               AND COLUMN_NAME <> p_kunci
               AND IS_GENERATED = 'NEVER' AND EXTRA NOT LIKE '%INVISIBLE%'
               AND COLUMN_NAME NOT REGEXP '_(created|updated)_(at|by)$') c;

    SET v_lama = CONCAT('CONCAT_WS(CHAR(10), ', v_lama, ')');
    SET v_baru = CONCAT('CONCAT_WS(CHAR(10), ', v_baru, ')');
    RETURN CONCAT(
        'CREATE OR REPLACE DEFINER = `gudarin_owner`@`localhost` TRIGGER `', p_tabel, '_jejak_', p_aksi, '` ',
        'AFTER ', ELT(FIELD(p_aksi, 'tambah', 'ubah', 'hapus'), 'INSERT', 'UPDATE', 'DELETE'),
        ' ON `', p_tabel, '` FOR EACH ROW BEGIN ',
        'DECLARE v_lama MEDIUMTEXT DEFAULT ', IF(p_aksi = 'tambah', 'NULL', v_lama), '; ',
        'DECLARE v_baru MEDIUMTEXT DEFAULT ', IF(p_aksi = 'hapus', 'NULL', IF(p_aksi = 'ubah', v_baru, v_lama)), '; ',
        IF(p_aksi = 'ubah', 'IF v_baru <> '''' THEN ', ''),
        'INSERT INTO audit_jejak (audit_user, audit_akun, audit_tabel, audit_kunci, audit_induk, audit_aksi, ',
        'audit_lama, audit_baru) VALUES (audit_pelaku(), SESSION_USER(), ', QUOTE(p_tabel), ', ',
        v_baris, '.`', p_kunci, '`, ', IF(p_induk IS NULL, 'NULL', CONCAT(v_baris, '.`', p_induk, '`')), ', ',
        QUOTE(p_aksi), ', v_lama, v_baru); ',
        IF(p_aksi = 'ubah', 'END IF; ', ''),
        'END');
END $$

-- (Re)builds the triggers of every audited table from its columns as they
-- are now. Run by the database's administrator while loading the routines
-- (below), not by any user's account.
DROP PROCEDURE IF EXISTS audit_pemicu_bangun $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE audit_pemicu_bangun()
SQL SECURITY INVOKER
BEGIN
    DECLARE v_done TINYINT DEFAULT 0;
    DECLARE v_tabel, v_induk, v_kunci VARCHAR(64);
    DECLARE v_sql MEDIUMTEXT;
    DECLARE cur CURSOR FOR
        SELECT a.tabel, a.induk, k.COLUMN_NAME
          FROM tmp_audit_tabel a
          JOIN information_schema.KEY_COLUMN_USAGE k
            ON k.TABLE_SCHEMA = DATABASE() AND k.TABLE_NAME = a.tabel AND k.CONSTRAINT_NAME = 'PRIMARY'
         ORDER BY a.tabel;
    DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_done = 1;

    CALL audit_daftar_tabel();
    OPEN cur;
    baca: LOOP
        FETCH cur INTO v_tabel, v_induk, v_kunci;
        IF v_done = 1 THEN
            LEAVE baca;
        END IF;
        SET v_sql = audit_pemicu_teks(v_tabel, v_kunci, v_induk, 'tambah');
        EXECUTE IMMEDIATE v_sql;
        SET v_sql = audit_pemicu_teks(v_tabel, v_kunci, v_induk, 'ubah');
        EXECUTE IMMEDIATE v_sql;
        SET v_sql = audit_pemicu_teks(v_tabel, v_kunci, v_induk, 'hapus');
        EXECUTE IMMEDIATE v_sql;
    END LOOP;
    CLOSE cur;
    DROP TEMPORARY TABLE tmp_audit_tabel;
END $$

CALL audit_pemicu_bangun() $$

-- The trail, newest first: table (empty: all), user (NIP or key; empty:
-- all) and a time range (empty: open). Only for a user whose role holds the
-- menu entry of the trail; read with the connection's user.
DROP PROCEDURE IF EXISTS audit_tampildata $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE audit_tampildata(IN var_tabel TEXT, IN var_user TEXT,
                                                                         IN var_awal TEXT, IN var_akhir TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_tabel VARCHAR(64) DEFAULT NULLIF(TRIM(COALESCE(var_tabel, '')), '');
    DECLARE v_user VARCHAR(64) DEFAULT NULLIF(TRIM(COALESCE(var_user, '')), '');
    DECLARE v_awal DATETIME DEFAULT parse_tanggal(var_awal);
    DECLARE v_akhir DATETIME DEFAULT parse_tanggal(var_akhir);

    CALL audit_cek_baca();
    -- a date without a time ends with its whole day
    IF v_akhir IS NOT NULL AND TIME(v_akhir) = '00:00:00' AND TRIM(var_akhir) NOT LIKE '% %' THEN
        SET v_akhir = v_akhir + INTERVAL 1 DAY - INTERVAL 1 SECOND;
    END IF;
    IF v_user IS NOT NULL THEN
        SET v_user = COALESCE((SELECT user_uuid FROM master_user WHERE user_nip = v_user
                                ORDER BY user_deleted_at IS NULL DESC LIMIT 1), v_user);
    END IF;

    SELECT a.audit_id, DATE_FORMAT(a.audit_waktu, '%Y-%m-%d %H:%i:%s') AS audit_waktu,
           COALESCE(u.user_nip, '') AS user_nip,
           COALESCE(u.user_nama, CONCAT('(akun ', a.audit_akun, ')')) AS user_nama,
           a.audit_tabel, a.audit_kunci, a.audit_aksi,
           COALESCE(a.audit_lama, '') AS audit_lama, COALESCE(a.audit_baru, '') AS audit_baru,
           COALESCE(a.audit_induk, '') AS audit_induk, a.audit_akun
      FROM audit_jejak a
      LEFT JOIN master_user u ON u.user_uuid = a.audit_user
     WHERE (v_tabel IS NULL OR a.audit_tabel = v_tabel)
       AND (v_user IS NULL OR a.audit_user = v_user)
       AND (v_awal IS NULL OR a.audit_waktu >= v_awal)
       AND (v_akhir IS NULL OR a.audit_waktu < v_akhir + INTERVAL 1 SECOND)
     ORDER BY a.audit_waktu DESC, a.audit_id DESC;
END $$

-- The trail of one document: its own records and those of its lines.
DROP PROCEDURE IF EXISTS audit_dokumen $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE audit_dokumen(IN var_uuid TEXT)
SQL SECURITY DEFINER
BEGIN
    CALL audit_cek_dokumen(var_uuid);
    SELECT a.audit_id, DATE_FORMAT(a.audit_waktu, '%Y-%m-%d %H:%i:%s') AS audit_waktu,
           COALESCE(u.user_nip, '') AS user_nip,
           COALESCE(u.user_nama, CONCAT('(akun ', a.audit_akun, ')')) AS user_nama,
           a.audit_tabel, a.audit_kunci, a.audit_aksi,
           COALESCE(a.audit_lama, '') AS audit_lama, COALESCE(a.audit_baru, '') AS audit_baru
      FROM (SELECT * FROM audit_jejak WHERE audit_kunci = var_uuid
            UNION
            SELECT * FROM audit_jejak WHERE audit_induk = var_uuid) a
      LEFT JOIN master_user u ON u.user_uuid = a.audit_user
     ORDER BY a.audit_waktu DESC, a.audit_id DESC;
END $$

-- Refuses a read of the trail to anyone but a user whose role holds its
-- menu entry (position 45). An administrator's or fixture's account (no
-- user of its own) may read it.
DROP PROCEDURE IF EXISTS audit_cek_baca $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE audit_cek_baca()
SQL SECURITY DEFINER
BEGIN
    DECLARE v_sesi VARCHAR(64) DEFAULT sesi_pengguna();
    IF v_sesi IS NOT NULL AND NOT COALESCE(akses_ada(pengguna_akses(v_sesi), 45), 0) THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Role pengguna tidak berhak melihat jejak audit!';
    END IF;
END $$

-- A document's own history may be read by whoever may read the trail, and
-- by a user of the unit that owns the document or receives it.
DROP PROCEDURE IF EXISTS audit_cek_dokumen $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE audit_cek_dokumen(IN p_uuid TEXT)
SQL SECURITY DEFINER
BEGIN
    DECLARE v_sesi VARCHAR(64) DEFAULT sesi_pengguna();
    DECLARE v_unit VARCHAR(64);
    IF v_sesi IS NOT NULL AND NOT COALESCE(akses_ada(pengguna_akses(v_sesi), 45), 0) THEN
        SET v_unit = (SELECT user_unit FROM master_user WHERE user_uuid = v_sesi);
        IF v_unit IS NULL OR NOT EXISTS (
               SELECT 1 FROM transaksi_master m
                WHERE m.trans_uuid = p_uuid AND v_unit IN (m.trans_unit, m.trans_unit_tujuan)
               UNION ALL
               SELECT 1 FROM lplpo_master l WHERE l.lplpo_uuid = p_uuid AND l.lplpo_unit = v_unit
               UNION ALL
               SELECT 1 FROM pemakaian p JOIN master_unit un ON un.unit_uuid = p.pmk_unit
                WHERE p.pmk_uuid = p_uuid AND v_unit IN (un.unit_uuid, un.unit_induk)) THEN
            SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Role pengguna tidak berhak melihat jejak audit!';
        END IF;
    END IF;
END $$

DELIMITER ;
