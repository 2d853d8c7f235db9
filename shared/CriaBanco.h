#pragma once
// Builds program folders from the schema files of db/: the one place where
// databases are made (criaBanco, ArquivosEsquema.h).

#include "ArquivosEsquema.h"

#include <QString>

// Lays out a program folder: bd/ with the three databases made from the
// scripts of dirSql (see ArquivosEsquema.h), backup/, help/, images/, fotos/,
// update_bd/, update_brelvo/ and an empty settings file. With demo, applies
// <dirSql>/demo/<name>_demo.sql and hashes the demo passwords. Existing
// databases are kept unless recriar, and brought to the current schema; a
// kept file that is not one of the system's databases (an empty one) throws.
void preparaPastaPrograma(const QString &pasta, const QString &dirSql, bool demo, bool recriar = false);
