-- Mineral-occurrence database (bd/recmin.db). Its tables come with the
-- mineral-occurrence windows; the file exists from the first install.
PRAGMA user_version = 1;

-- The mineral-occurrence record of an outcrop: at most one per outcrop.
-- COD_AFLO is the main database's COD_AFLORAMENTO_TEMP (keys cross databases
-- as plain numbers); the outcrop delete removes the row, and the resource's
-- substances, ore bodies, gangue, metallogeny and processes go with it by
-- their ON DELETE CASCADE. Lookup codes are plain numbers, NULL when an
-- optional one is not chosen. The window always writes the status and its
-- concentration pair; the columns stay nullable for rows of older versions.
CREATE TABLE RM_RECURSOSMINERAIS (
    COD_REC_MIN INTEGER PRIMARY KEY AUTOINCREMENT,
    COD_AFLO INTEGER NOT NULL UNIQUE,
    COD_STATUS_GRAUIMPO INTEGER,   -- BB_STATUS_X_GRAUIMPO.COD_STATUS_GRAUIMPO
    COD_STATUS_ECON INTEGER,       -- BB_STATUS_ECON (1 mine, 2 garimpo)
    COD_PROV_RMINERAIS INTEGER,    -- BB_PROVINCIAS
    COD_SIT_MINA INTEGER,          -- BB_SITUACAO_MINAGARIMPO
    COD_MINA_INATIVA INTEGER,      -- BB_MINAGARIMPO_INATIVO
    COD_SIT_GARIMPO INTEGER,       -- BB_SITUACAO_MINAGARIMPO
    COD_GARIMPO_INATIVO INTEGER,   -- BB_MINAGARIMPO_INATIVO
    POSICAO_N_H TEXT,              -- latitude as the outcrop window shows it: no sign, ","
    POSICAO_E_H TEXT,              -- longitude, the same way
    COD_LOC_MINA INTEGER,          -- BB_LOC_MINA
    COD_FOLHA TEXT                 -- the outcrop's map sheet (BV_BB_BASE_CARTOGRAFICA.COD_FOLHA)
);
