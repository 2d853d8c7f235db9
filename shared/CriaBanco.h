#pragma once
// Builds databases and program folders from the schema files of db/.

#include <QString>
#include <QStringList>

// Creates (or replaces) a database file by running the given SQL files.
void criaBanco(const QString &arquivo, const QStringList &scripts);

// Lays out a program folder: bd/ with the three databases made from the
// scripts of dirSql (see Esquema.h), backup/, help/, images/, fotos/,
// update_bd/, update_brelvo/ and an empty settings file. With demo, applies
// <dirSql>/demo/<name>_demo.sql and hashes the demo passwords. Existing
// databases are kept unless recriar, and brought to the current schema.
void preparaPastaPrograma(const QString &pasta, const QString &dirSql, bool demo, bool recriar = false);
