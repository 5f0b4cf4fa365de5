-- The central pharmacy's administrators reach the audit trail (menu
-- position 50) and the batch recall (51).
UPDATE master_role
   SET role_akses = CONCAT(RPAD(role_akses, 49, '-'), 'xx', SUBSTRING(role_akses, 52))
 WHERE role_uuid = 'admin_farmasi' AND SUBSTRING(role_akses, 50, 2) <> 'xx';
