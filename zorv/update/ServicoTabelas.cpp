#include "ServicoTabelas.h"

#include "AplicaTabela.h"
#include "Conexoes.h"
#include "Configuracao.h"
#include "DownloadTabela.h"
#include "Senha.h"
#include "platform/Http.h"

namespace {

std::function<void()> g_aoFim;

ResultadoServico atualiza(const TabelaLogin &t, const QString &servico, ClienteHttp &cliente)
{
    const QString url = enderecoTabela(servico, QString::fromLatin1(t.pTabela));
    if (url.isEmpty())
        return ResultadoServico::NaoDisponivel;
    const QString arquivo = arquivoTabela(QString::fromLatin1(t.pTabela));
    switch (BaixaArquivoUrl(url, arquivo, cliente)) {
    case ResultadoDownload::ServicoInacessivel:
        return ResultadoServico::Inacessivel;
    case ResultadoDownload::Falhou:
        return ResultadoServico::Falhou;
    case ResultadoDownload::Baixado:
        break;
    }
    const ResultadoAplicacao r = AplicaAtualizacaoTabela(arquivo, QString::fromLatin1(t.tabela), t.principal, t.recMin,
                                                         t.petrografia, true);
    if (!r.aplicada) {
        qWarning("tabelas: %s não aplicada (linha %d): %s", t.pTabela, r.linha, qPrintable(r.motivo));
        return ResultadoServico::Falhou;
    }
    return ResultadoServico::Atualizada;
}

} // namespace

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

ResultadoServico ServicoTabelas(const TabelaLogin &tabela)
{
    const Configuracao cfg = lerConfiguracao();
    if (!cfg.servicoTabelasConfigurado())
        return ResultadoServico::NaoDisponivel;
    ClienteHttp cliente;
    return atualiza(tabela, cfg.servicoTabelas, cliente);
}

std::array<ResultadoServico, 6> AtualizaTabelasLogin() { return AtualizaTabelasLogin(LimitesHttp{}); }

std::array<ResultadoServico, 6> AtualizaTabelasLogin(const LimitesHttp &limites)
{
    std::array<ResultadoServico, 6> resultados;
    resultados.fill(ResultadoServico::NaoDisponivel);
    const Configuracao cfg = lerConfiguracao();
    if (cfg.servicoTabelasConfigurado()) {
        // One client: the six requests share its connection.
        ClienteHttp cliente(limites);
        bool inacessivel = false;
        for (size_t i = 0; i < tabelasLogin().size(); ++i) {
            // A service that is not there would cost a time-out per table;
            // the tables keep their rows until the next start.
            if (inacessivel) {
                resultados[i] = ResultadoServico::Inacessivel;
                continue;
            }
            resultados[i] = atualiza(tabelasLogin()[i], cfg.servicoTabelas, cliente);
            inacessivel = resultados[i] == ResultadoServico::Inacessivel;
        }
    }
    try {
        // Rows stored in clear by other means (demo data) are hashed too.
        protegeSenhasUsuarios(cnPrincipal);
    } catch (const std::exception &) {
        // A closed or locked main database: the login's own query reports it.
    }
    if (g_aoFim)
        g_aoFim();
    return resultados;
}

void setAoFimAtualizacaoTabelas(std::function<void()> aoFim) { g_aoFim = std::move(aoFim); }
