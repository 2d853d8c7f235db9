#pragma once
// The update servers as the start sees them: the version published on the
// FTP update server and the lookup tables of the table-update service
// ([tabelas] servico of Zorv.ini). A server that is not configured or cannot
// be read leaves the local tables as they are.

#include <QString>
#include <array>
#include <functional>
#include <optional>

struct LimitesHttp;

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
    NaoDisponivel, // no service configured (or not an http(s) address)
    Inacessivel,   // the service could not be reached or did not answer in time
    Falhou,        // bad reply or refused file: the local rows are kept
    Atualizada,    // the table was reloaded from the service's file
    TempoEsgotado, // the file ran past its deadline: refused, and the
                   // remaining refreshes of the start are skipped
};
// Downloads one table's update file from the table-update service and reloads
// the table from it. Anything but Atualizada leaves the local table untouched.
ResultadoServico ServicoTabelas(const TabelaLogin &tabela);

// The login window's load step: the six refreshes in order. When the
// service cannot be reached, when a file runs past its deadline or when the
// start's bound on waiting (EsperaServidores.h) is used up, the remaining
// ones are skipped (Inacessivel) for this start. Returns each table's
// outcome, in order. Closes the start's bound and ends with the hook below.
std::array<ResultadoServico, 6> AtualizaTabelasLogin();
// The same with other transfer limits (tests); each request's limit is
// further cut to what the bound has left.
std::array<ResultadoServico, 6> AtualizaTabelasLogin(const LimitesHttp &limites);

// Run at the end of the login's refresh (the start registers the unload of
// the splash window).
void setAoFimAtualizacaoTabelas(std::function<void()> aoFim);
