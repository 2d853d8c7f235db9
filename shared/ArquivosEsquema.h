#pragma once
// The schema files of db/ and what is made of them: the three databases of a
// program folder, the scripts that build each, their fingerprint, and a
// database built from scripts. The upgrade (Esquema.h) and the program-folder
// builder (CriaBanco.h) both stand on this.
//
// A database <nome> ("brelvo", "petrografia", "recmin") is built by running
// <nome>.sql, then the shared lookups of db/comum/ its list <nome>.comum names
// (one file a line), then <nome>.d/*.sql in name order. The program carries a
// copy of db/ as resources under kDirSqlEmbutido.

#include "AssinaturaEsquema.h"
#include "db/Database.h"

#include <QList>
#include <QString>
#include <QStringList>

inline const QString kDirSqlEmbutido = QStringLiteral(":/db");
// The table that keeps the fingerprint of the schema a database was last
// brought to; it is no part of the declared schema.
inline const QString kTabelaAssinatura = QStringLiteral("ESQUEMA_ASSINATURA");

struct BancoEsquema {
    QString arquivo; // file in bd/
    QString nome;    // stem of its SQL files in db/
    QString marca;   // a table every version of this database has held
};
// The three databases of a program folder.
const QList<BancoEsquema> &bancosEsquema();
// The entry of a file in bd/ or of a schema name; nullptr for any other.
const BancoEsquema *bancoDoArquivo(const QString &arquivo);
const BancoEsquema *bancoDoNome(const QString &nome);
// A file that opens as SQLite but lacks the table marking it as this database
// (an empty file, a database of something else) is damaged: throws DbError
// (SQLITE_NOTADB) naming the file. Reads only.
void exigeTabelasDoSistema(db::Connection &cn, const BancoEsquema &banco);

// The fingerprint of <nome>'s scripts under kDirSqlEmbutido, computed when
// the program was built (the start reads no schema file to know it); empty
// for an unknown name.
QString assinaturaEmbutida(const QString &nome);
void gravaAssinatura(db::Connection &cn, const QString &assinatura);
QString assinaturaGravada(db::Connection &cn); // empty when none

// Creates (or replaces) a database file by running the given SQL files.
void criaBanco(const QString &arquivo, const QStringList &scripts);
// The same into an empty file already made (with its folder's sharing,
// which SQLite keeps, and gives its journal).
void preencheBanco(const QString &arquivo, const QStringList &scripts);
