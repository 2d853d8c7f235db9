#pragma once
// Builds databases and program folders from the schema files of db/.

#include <QString>
#include <QStringList>

// Creates (or replaces) a database file by running the given SQL files.
void criaBanco(const QString &arquivo, const QStringList &scripts);

// Lays out a program folder: bd/ with the three databases made from
// <dirSql>/<name>.sql and <dirSql>/<name>.d/*.sql, backup/, help/, images/, fotos/, update_bd/, update_brelvo/
// and an empty settings file. With demo, applies <dirSql>/demo/*_demo.sql and
// hashes the demo passwords. Existing databases are kept unless recriar.
void preparaPastaPrograma(const QString &pasta, const QString &dirSql, bool demo, bool recriar = false);
