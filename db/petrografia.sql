-- Petrography database (bd/petrografia.db). Its tables come with the
-- petrography windows; the file exists from the first install.
PRAGMA user_version = 1;
