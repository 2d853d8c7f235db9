#pragma once
// The three shared database connections, opened at start and closed when the
// main window unloads. A connection that failed to open stays closed; a
// statement on it fails in the window that runs it. A missing file is not
// created, and a file without the system's tables (an empty one) is damaged
// like one that is not SQLite: the support report names it, nothing writes
// to it.
//
// Whether a database can be used, and how the user is told when it cannot,
// is decided here only: a window that needs a database asks bancoUtilizavel
// in its opener and does not open without it.

#include "db/Database.h"

#include <functional>

extern db::Connection cnPrincipal;
extern db::Connection cnRecMin;
extern db::Connection cnPetrografia;

inline const QString kFraseConexao = QStringLiteral("Ocorreu um erro na conexão com o banco de dados. ");

// Each reports a failure with the support report and returns normally.
// ConectaPrincipal runs aposAbrir after a successful opening.
void ConectaPrincipal(const std::function<void()> &aposAbrir = {});
void ConectaRecMin();
void ConectaPetrografia();

// Never fail; may be called again on a closed connection.
void FechaConexaoPrincipal();
void FechaConexaoRecMin();
void FechaConexaoPetrografia();

// What is wrong with a database file of bd/.
enum class EstadoBanco { Utilizavel, Ausente, Danificado, Inacessivel };

// Opens a database file of bd/ as the start does (never created, its
// system's tables looked for), reads only, and closes it.
EstadoBanco verificaBanco(const QString &arquivo);
// What an opening that threw says of the file.
EstadoBanco estadoDaFalha(const QString &caminho, const std::exception &e);
// The user's one box for a database that cannot be used: the file by its
// whole path, what is wrong with it and, for a damaged or missing one, where
// its copies are.
QString textoBancoIndisponivel(const QString &arquivo, EstadoBanco estado);

inline const QString kMsgBancoDanificado = QStringLiteral(
    "O banco de dados %1 está danificado e não pode ser usado. As cópias de segurança dos bancos de dados estão na pasta %2.");
inline const QString kMsgBancoAusente = QStringLiteral(
    "O banco de dados %1 não foi encontrado. As cópias de segurança dos bancos de dados estão na pasta %2.");
inline const QString kMsgBancoInacessivel = QStringLiteral("O banco de dados %1 não pôde ser aberto.");

// The openers' question: true when the shared connection is open; otherwise
// the box of textoBancoIndisponivel, and false.
bool bancoUtilizavel(const db::Connection &cn);
