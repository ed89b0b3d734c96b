-- Position markers: one row per position, ID "1" to "N" in table order, XX empty.
-- The program never adds Mark rows, so N leaves room for questions added later:
-- at least twice the shipped bank, and never fewer than 2000.
INSERT INTO Mark (ID, Key, XX)
WITH RECURSIVE pos(k) AS (
  SELECT 1
  UNION ALL
  SELECT k + 1 FROM pos
  WHERE k < (SELECT max(2 * count(*), count(*) + 1000, 2000) FROM Questions)
)
SELECT CAST(k AS TEXT), '', '' FROM pos ORDER BY k;
