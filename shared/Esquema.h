#pragma once
// The one upgrade path that brings an existing database to the schema of
// the SQL files of db/ (ArquivosEsquema.h) at start.

#include "ArquivosEsquema.h"
#include "Conexoes.h"
#include "db/Database.h"

#include <QString>
#include <QStringList>

inline const QString kFraseEsquema =
    QStringLiteral("Ocorreu um erro na atualização da estrutura do banco de dados.");

// Brings the database open on cn to the schema of <nome> in dirSql, keeping
// every row: creates missing tables (with their shipped rows), adds missing
// columns, rebuilds a table whose foreign keys differ, creates missing or
// changed indexes, triggers and views. Skips the comparison when the stored
// fingerprint matches. One transaction: on a failure nothing changes and the
// DbError is thrown. Needs cn outside a transaction. Returns what it changed.
// Only a database that already holds its mark (bancosEsquema) is upgraded:
// an empty or foreign file is refused untouched, for making databases is the
// program-folder builder's work.
// Its read and its write are each run by parte when one is given (the
// model made in between is its own file); a wait given up changes nothing.
QStringList atualizaEsquema(db::Connection &cn, const QString &nome, const QString &dirSql = kDirSqlEmbutido,
                            const ComoParte &parte = {});

// The start routine's step: upgrades each open shared connection from the
// embedded schema, its reads and writes as parts (Conexoes.h ComoParte); a
// failure shows the support report after its part and the start goes on.
void AtualizaEsquemas(const ComoParte &parte = {});
