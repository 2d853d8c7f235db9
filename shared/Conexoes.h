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

// How the start runs each read or write of its own (the window thread's part
// of a step: a file another program holds is waited for with the windows
// answering); false when the wait was given up. Empty: run as is.
using ComoParte = std::function<bool(const std::function<void()> &)>;
// Runs f through parte when one is given, else as is.
inline bool emParte(const ComoParte &parte, const std::function<void()> &f)
{
    if (parte)
        return parte(f);
    f();
    return true;
}

// Each reports a failure with the support report and returns normally; the
// report comes after the part, never inside it. ConectaPrincipal runs
// aposAbrir after a successful opening, as a part of its own. A wait given
// up leaves the connection closed, with no report.
void ConectaPrincipal(const std::function<void()> &aposAbrir = {}, const ComoParte &parte = {});
void ConectaRecMin(const ComoParte &parte = {});
void ConectaPetrografia(const ComoParte &parte = {});

// Never fail; may be called again on a closed connection.
void FechaConexaoPrincipal();
void FechaConexaoRecMin();
void FechaConexaoPetrografia();
void FechaConexoes(); // the three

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

// The openers' question: true when the shared connection is open and its
// file has not been found damaged since; otherwise the box of
// textoBancoIndisponivel, and false.
bool bancoUtilizavel(const db::Connection &cn);
// That box alone, for a connection that cannot be used.
void avisaBancoIndisponivel(const db::Connection &cn);

// Damage met after the start (SQLite's corrupt or not-a-database result on
// any read or write that reaches the file of a shared connection, through it
// or attached to another): the file is damaged for the rest of the session,
// as one found so at the start. Its connection refuses every statement from
// then on (an open transaction is rolled back), bancoUtilizavel says so,
// and the hook (the windows' side: the one box, the window that met it) is
// told at each such statement, refused ones included. The connection is
// still closed and copied on "Sair" as any other.
using AvisoDano = std::function<void(const db::Connection &cn)>;
void setAvisoDano(AvisoDano aviso);
// Whether the file (a whole path) is one of the three found damaged in this
// session, at the start or since: its backup on "Sair" is a damaged file's,
// whatever a check of the copy finds (a broken index passes the quick one).
bool danificadoNaSessao(const QString &caminho);
