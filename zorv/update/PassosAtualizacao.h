#pragma once
// The post-update steps of the built-in versions ("4.2", "4.21", "4.2.2"),
// run in this order at start, each only while VERSAO_BREL records it as due.
// Each is a migration that may run again: it is marked done only when all
// its work succeeded, and what it did before a failure is harmless to redo.
// Files arrive from the FTP update server under a temporary name and replace
// the old one only when complete, so a failed download leaves the old file.

#include <QString>

namespace db {
class Connection;
}

inline const QString kMsgFalhaConexaoPassos = QStringLiteral(
    "Não foi possível conectar com o servidor neste momento.\r\n\r\nA atualização será retomada na próxima execução.");
inline const QString kFraseFalhaTarefa = QStringLiteral("Ocorreu um erro na execução da tarefa.");

// Status lines the steps write when each one ends.
inline const QString kStatusConcluida42 = QStringLiteral("Atualização para versão 4.2.0 concluída!");
inline const QString kStatusConcluida421 = QStringLiteral("Atualização para versão 4.2.1 concluída!");
inline const QString kStatusConcluida422 = QStringLiteral("Atualização para versão 4.2.2 concluída!");

// Adds ATUALIZACAO_BEM_SUCEDIDA to VERSAO_BREL when it is missing, every row
// then due, in one transaction. The start calls it before the schema upgrade,
// which would add the column empty (an empty flag counts as done).
void AdicionaColunaConclusao(db::Connection &cn);

// The steps that are due, under the splash windows, when the server's
// version number is at least 420. A step that cannot reach the server ends
// with the warning; any other failure with the support report; either way
// the step stays due and frmSplash_Inicial is closed. Their reads and writes
// are parts of the caller's step: a wait given up stops them (the splash
// windows closed, no box): false. The caller shows the login window
// afterwards, unless they were given up.
bool ExecutaPassos();

// "imagem" becomes "fotos": renamed when there is no "fotos"; otherwise its
// files move into fotos/ unless one of that name is there (never
// overwritten), and "imagem" goes when it is left empty. Throws
// std::runtime_error when a file cannot be moved.
void MoveImagemParaFotos(const QString &pastaPrograma);
