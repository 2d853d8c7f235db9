#pragma once
// Version check and post-update steps at start. The check reads the version
// the FTP update server publishes and hands over to the updater when it is
// newer; the steps then do, once, what a new version needs, under the splash
// windows, and always end with the login window.

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace db {
class Connection;
}

inline const QString kMsgAtualizacaoObrigatoria = QStringLiteral(
    "Uma atualização obrigatória do programa foi disponibilizada. O aplicativo será atualizado e em seguida será "
    "reinicializado.");
// The optional offer: server's version text, installed version text.
QString textoAtualizacaoOpcional(const QString &servidor, const QString &instalada);
inline const QString kMsgFalhaAtualizador = QStringLiteral(
    "Ocorreu um erro durante a atualização do aplicativo. A atualização será realizada na próxima execução.");

// The installed version: the row of VERSAO_BREL with the highest VERSAO_INT,
// or the first row while that column is missing. Without such a row, or with
// an unreadable one, this program's own version.
struct VersaoInstalada {
    QString texto;
    int numero = 0;
};
VersaoInstalada LeVersaoInstalada(db::Connection &cn);

enum class DecisaoVersao {
    Nenhuma,     // not newer: the start goes on
    Obrigatoria, // number not ending in 0: the notice, then the updater
    Opcional,    // number ending in 0: Yes/No
};
DecisaoVersao decideVersao(int numeroServidor, int numeroInstalado);

// Reads the server's version and, when it is newer, hands over to the
// updater. Returns false when the program is to end now (the updater was
// started, or the wait for a held database file was given up; the shared
// connections are closed); true when the start goes on: nothing newer, no
// server, the offer declined, or the updater could not be started (the user
// is told).
bool VerificaVersao();

// Runs the pending post-update steps (only with a server version of at least
// 420) and ends by showing the login window, unless a wait for a held
// database file was given up.
void ExecutaAtualizacoes();

// How the login window is shown; the start routine registers it, because the
// window lives in the start-up module that builds on this one.
void setMostraLogin(std::function<void()> mostra);
void MostraLogin();
