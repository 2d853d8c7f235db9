#include "Atualizacoes.h"

#include "ServicoTabelas.h"
#include "Versao.h"

namespace {
std::function<void()> g_mostraLogin;
}

void setMostraLogin(std::function<void()> mostra) { g_mostraLogin = std::move(mostra); }

void VerificaVersao()
{
    // Without the server's version nothing can be newer: the start goes on
    // with the version state left empty and 0.
    const std::optional<QString> servidor = LeVersaoServidor();
    if (!servidor)
        return;
    // A version read from the server is compared with the installed one by
    // the version check proper, which comes with the FTP client.
}

void ExecutaAtualizacoes()
{
    // The post-update steps need the server's version (at least 420) and the
    // FTP client; with the version unread no step runs and no splash shows.
    if (g_mostraLogin)
        g_mostraLogin();
}
