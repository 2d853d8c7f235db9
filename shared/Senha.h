#pragma once
// User passwords are kept only as salted PBKDF2-SHA256 hashes:
// "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>".

#include <QByteArray>
#include <QString>
#include <vector>

namespace db { class Connection; }

// PBKDF2-HMAC-SHA256 (RFC 8018) of tamanho bytes.
QByteArray pbkdf2Sha256(const QByteArray &senha, const QByteArray &sal, int iteracoes, int tamanho);

QString hashSenha(const QString &senha);
QString hashSenha(const QString &senha, const QByteArray &sal, int iteracoes);
bool ehHashSenha(const QString &armazenada);
// Constant-time comparison of the typed password against a stored hash; a
// stored text that is not a hash never matches.
bool confereSenha(const QString &senha, const QString &armazenada);
// A hash of each password, each with its own salt, made across the cores.
std::vector<QString> hashSenhas(const std::vector<QString> &senhas);
// Hashes every BV_USUARIOS row whose senha still holds a clear text (rows as
// they arrive from the table-update service). Returns how many were hashed.
int protegeSenhasUsuarios(db::Connection &cn);
