-- Mineral-occurrence database (bd/recmin.db). Its tables come with the
-- mineral-occurrence windows; the file exists from the first install.
PRAGMA user_version = 1;

-- The mineral-occurrence record of an outcrop: at most one per outcrop.
-- COD_AFLO is the main database's COD_AFLORAMENTO_TEMP (keys cross databases
-- as plain numbers); the outcrop delete removes the row.
CREATE TABLE RM_RECURSOSMINERAIS (
    COD_REC_MIN INTEGER PRIMARY KEY AUTOINCREMENT,
    COD_AFLO INTEGER NOT NULL UNIQUE
);
