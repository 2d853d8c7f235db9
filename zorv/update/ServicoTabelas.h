#pragma once
// Seams to the update servers. Each answers "not available" until the clients
// of the FTP update server and of the table-update service are built; callers
// already take the path the program takes when a server cannot be read.

#include <QString>
#include <array>
#include <optional>

// The version text published on the FTP update server, trimmed; nullopt when
// no server is configured or the version file cannot be read.
std::optional<QString> LeVersaoServidor();

// One lookup table the login refreshes before the user can log in.
struct TabelaLogin {
    const char *pTabela;   // the service's key (and the update_bd/ file name)
    const char *tabela;    // the table the file reloads
    bool principal;
    bool recMin;
    bool petrografia;
};
// The six refreshes, in the order they run.
const std::array<TabelaLogin, 6> &tabelasLogin();

enum class ResultadoServico {
    NaoDisponivel, // no service configured, or no client for it in this build
    Falhou,        // the download failed: the local rows are kept
    Atualizada,    // the table was reloaded from the service's file
};
// Downloads one table's update file from the table-update service and reloads
// the table from it. Anything but Atualizada leaves the local table untouched.
ResultadoServico ServicoTabelas(const TabelaLogin &tabela);

// The login window's load step: the six refreshes, then the stored passwords
// that arrived in clear are replaced by their hashes.
void AtualizaTabelasLogin();
