-- Turns a current SMETA.FDB into the older form whose AKT_STROYKA has no KOOF.
ALTER TABLE AKT_STROYKA DROP KOOF;
