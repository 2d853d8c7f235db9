#pragma once
// The schema of the three databases, declared by the SQL files of db/, and the
// one upgrade path that brings an existing database to it at start.
//
// A database <nome> ("brelvo", "petrografia", "recmin") is built by running
// <nome>.sql, then the shared lookups of db/comum/ its list <nome>.comum names
// (one file a line), then <nome>.d/*.sql in name order. The program carries a
// copy of db/ as resources under kDirSqlEmbutido.

#include "db/Database.h"

#include <QString>
#include <QStringList>

inline const QString kDirSqlEmbutido = QStringLiteral(":/db");
inline const QString kFraseEsquema =
    QStringLiteral("Ocorreu um erro na atualização da estrutura do banco de dados.");
// The table that keeps the fingerprint of the schema a database was last
// brought to; it is no part of the declared schema.
inline const QString kTabelaAssinatura = QStringLiteral("ESQUEMA_ASSINATURA");

struct BancoEsquema {
    QString arquivo; // file in bd/
    QString nome;    // stem of its SQL files in db/
};
// The three databases of a program folder.
const QList<BancoEsquema> &bancosEsquema();

// The scripts that build <nome>, in order. Throws when a listed file is missing.
QStringList scriptsBanco(const QString &dirSql, const QString &nome);
// A fingerprint of the scripts (names relative to dirSql and contents).
QString assinaturaEsquema(const QString &dirSql, const QStringList &scripts);
void gravaAssinatura(db::Connection &cn, const QString &assinatura);
QString assinaturaGravada(db::Connection &cn); // empty when none

// Brings the database open on cn to the schema of <nome> in dirSql, keeping
// every row: creates missing tables (with their shipped rows), adds missing
// columns, rebuilds a table whose foreign keys differ, creates missing or
// changed indexes, triggers and views. Skips the comparison when the stored
// fingerprint matches. One transaction: on a failure nothing changes and the
// DbError is thrown. Needs cn outside a transaction. Returns what it changed.
QStringList atualizaEsquema(db::Connection &cn, const QString &nome, const QString &dirSql = kDirSqlEmbutido);

// The start routine's step: upgrades each open shared connection from the
// embedded schema; a failure shows the support report and the start goes on.
void AtualizaEsquemas();
