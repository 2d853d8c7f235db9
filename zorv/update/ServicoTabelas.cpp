#include "ServicoTabelas.h"

#include "Conexoes.h"
#include "Configuracao.h"
#include "Senha.h"

std::optional<QString> LeVersaoServidor()
{
    // No FTP client in this build: a configured server cannot be read either.
    return std::nullopt;
}

const std::array<TabelaLogin, 6> &tabelasLogin()
{
    static const std::array<TabelaLogin, 6> t{{
        {"bv_usuarios", "bv_usuarios", true, false, false},
        {"bb_geologo", "bb_geologo", true, false, false},
        {"bb_centro_custo", "bb_centro_custo", true, false, false},
        {"pet_bb_petrografo", "pet_bb_petrografo", false, false, true},
        {"bb_tipos_rocha", "bb_tipos_rocha", true, true, true},
        {"bv_bb_base_cartografica_insert", "bv_bb_base_cartografica", true, false, false},
    }};
    return t;
}

ResultadoServico ServicoTabelas(const TabelaLogin &)
{
    if (!lerConfiguracao().servicoTabelasConfigurado())
        return ResultadoServico::NaoDisponivel;
    // A configured service still has no client in this build.
    return ResultadoServico::NaoDisponivel;
}

void AtualizaTabelasLogin()
{
    // A table whose refresh did not happen keeps its rows: the login works
    // offline with the tables last received.
    for (const TabelaLogin &t : tabelasLogin())
        ServicoTabelas(t);
    try {
        protegeSenhasUsuarios(cnPrincipal);
    } catch (const std::exception &) {
        // A closed or locked main database: the login's own query reports it.
    }
}
