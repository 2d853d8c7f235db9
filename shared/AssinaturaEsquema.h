#pragma once
// The scripts that build a database from the schema files and their
// fingerprint: Qt Core alone, so the build's generator of the program's own
// fingerprints (gerador/) computes them with this very code.

#include <QByteArray>
#include <QString>
#include <QStringList>

// The scripts that build <nome>, in order. Throws when a listed file is missing.
QStringList scriptsBanco(const QString &dirSql, const QString &nome);
// A fingerprint of the scripts (names relative to dirSql and contents).
QString assinaturaEsquema(const QString &dirSql, const QStringList &scripts);
// A schema file's bytes; throws when it cannot be read.
QByteArray leArquivoEsquema(const QString &caminho);
