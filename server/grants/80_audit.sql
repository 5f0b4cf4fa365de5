-- The audit trail: the whole trail (refused to a role without its menu
-- entry) and one document's history.
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.audit_tampildata TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.audit_dokumen TO gudarin_pengguna;
