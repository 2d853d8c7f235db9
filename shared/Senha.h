#pragma once
// User passwords are kept only as salted PBKDF2-SHA256 hashes:
// "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>".

#include <QByteArray>
#include <QDeadlineTimer>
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
// A stored senha from before hashing (an older database whose refresh has not
// reached it yet). Whatever begins like a hash is a hash, well formed or not.
bool senhaEmClaro(const QString &armazenada);
// The login's comparison: a hash is checked as a hash (its text typed in is
// no password); a senha still in clear must be equal to the typed one.
bool confereSenhaArmazenada(const QString &senha, const QString &armazenada);
// Replaces one user's senha, still the clear text just checked, by its hash,
// in one transaction. False when the row changed meanwhile (nothing written).
// Throws db::DbError when the database refuses the write.
bool protegeSenhaUsuario(db::Connection &cn, qint64 linha, const QString &clara);
// A hash of each password, each with its own salt, made across the cores.
// Work stops at the deadline: a password not hashed by then gets an empty
// text in its place.
std::vector<QString> hashSenhas(const std::vector<QString> &senhas,
                                QDeadlineTimer prazo = QDeadlineTimer(QDeadlineTimer::Forever));
// Hashes every BV_USUARIOS row whose senha still holds a clear text (rows as
// they arrive from the table-update service). Returns how many were hashed.
// At the deadline the rows hashed so far are written and the others stay as
// they were; *pendentes, when given, counts those.
int protegeSenhasUsuarios(db::Connection &cn, QDeadlineTimer prazo = QDeadlineTimer(QDeadlineTimer::Forever),
                          int *pendentes = nullptr);
