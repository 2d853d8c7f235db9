-- Mineral-occurrence database (bd/recmin.db). Its tables come with the
-- mineral-occurrence windows; the file exists from the first install.
PRAGMA user_version = 1;
