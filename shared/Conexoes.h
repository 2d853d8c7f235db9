#pragma once
// The three shared database connections, opened at start and closed when the
// main window unloads. A connection that failed to open stays closed; a
// statement on it fails in the window that runs it. A missing file is not
// created, and a file without the system's tables (an empty one) is damaged
// like one that is not SQLite: the support report names it, nothing writes
// to it.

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
