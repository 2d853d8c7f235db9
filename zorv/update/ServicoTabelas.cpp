#include "ServicoTabelas.h"

#include "AplicaTabela.h"
#include "Conexoes.h"
#include "Configuracao.h"
#include "DownloadTabela.h"
#include "EsperaServidores.h"
#include "Senha.h"
#include "platform/Http.h"

#include <algorithm>

namespace {

std::function<void()> g_aoFim;

// What the splash says while the refresh of a table waits for the service.
QString textoEspera(size_t indice)
{
    static const char *const nomes[] = {"usuários", "geólogos", "centros de custo", "petrógrafos", "tipos de rocha",
                                        "folhas cartográficas"};
    return QStringLiteral("Aguardando o serviço de tabelas (%1, %2 de %3) ...")
        .arg(QString::fromUtf8(nomes[indice]))
        .arg(indice + 1)
        .arg(tabelasLogin().size());
}

// Where a refresh waits: with no splash (a single table) or under the
// start's bound, showing what it waits for.
struct Espera {
    AvisoEspera *aviso = nullptr;
    size_t indice = 0;
};

ResultadoServico atualiza(const TabelaLogin &t, const QString &servico, ClienteHttp &cliente, const Espera &espera = {})
{
    const QString url = enderecoTabela(servico, QString::fromLatin1(t.pTabela));
    if (url.isEmpty())
        return ResultadoServico::NaoDisponivel;
    const QString destino = arquivoTabela(QString::fromLatin1(t.pTabela));
    // This refresh's own file: another user's refresh of the same table
    // may be under way in the same folder.
    QString arquivo;
    ResultadoDownload baixado;
    if (espera.aviso)
        esperaServidor(*espera.aviso, textoEspera(espera.indice),
                       [&] { baixado = BaixaArquivoUrl(url, destino, cliente, arquivo); });
    else
        baixado = BaixaArquivoUrl(url, destino, cliente, arquivo);
    switch (baixado) {
    case ResultadoDownload::ServicoInacessivel:
        return ResultadoServico::Inacessivel;
    case ResultadoDownload::Falhou:
        return ResultadoServico::Falhou;
    case ResultadoDownload::Baixado:
        break;
    }
    // A file that runs past its deadline (or past what the start's bound
    // has left) is refused like any bad file.
    const std::chrono::milliseconds prazo = espera.aviso ? std::min(kPrazoAplicacao, restanteEspera()) : kPrazoAplicacao;
    ResultadoAplicacao r;
    {
        TrechoEspera trecho;
        r = AplicaAtualizacaoTabela(arquivo, QString::fromLatin1(t.tabela), t.principal, t.recMin, t.petrografia, true, {},
                                    QDeadlineTimer(prazo));
    }
    if (!r.aplicada) {
        qWarning("tabelas: %s não aplicada (linha %d): %s", t.pTabela, r.linha, qPrintable(r.motivo));
        // A file that keeps the database busy this long is hostile or broken:
        // the others are not tried in this start.
        return r.tempoEsgotado ? ResultadoServico::TempoEsgotado : ResultadoServico::Falhou;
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
    // Run alone (not after the start's version check), the refresh has a
    // bound of its own.
    if (!esperaAberta())
        iniciaEspera();
    if (cfg.servicoTabelasConfigurado()) {
        // One client: the six requests share its connection.
        ClienteHttp cliente(limites);
        AvisoEspera aviso;
        bool inacessivel = false;
        for (size_t i = 0; i < tabelasLogin().size(); ++i) {
            // A service that is not there, or a bound used up, would cost a
            // time-out per table; the tables keep their rows until the next start.
            const std::chrono::milliseconds resta = restanteEspera();
            if (inacessivel || resta.count() <= 0) {
                resultados[i] = ResultadoServico::Inacessivel;
                continue;
            }
            LimitesHttp agora = limites;
            agora.prazoMs = limites.prazoMs > 0 ? std::min<qint64>(limites.prazoMs, resta.count()) : resta.count();
            cliente.defineLimites(agora);
            resultados[i] = atualiza(tabelasLogin()[i], cfg.servicoTabelas, cliente, {&aviso, i});
            inacessivel = resultados[i] == ResultadoServico::Inacessivel || resultados[i] == ResultadoServico::TempoEsgotado;
        }
    }
    try {
        // Rows stored in clear by other means (an older database, demo data)
        // are hashed too, within what the start's bound has left; those not
        // reached wait for the next start.
        protegeSenhasUsuarios(cnPrincipal, QDeadlineTimer(std::min(kPrazoAplicacao, restanteEspera())));
    } catch (const std::exception &) {
        // A closed or locked main database: the login's own query reports it.
    }
    encerraEspera();
    if (g_aoFim)
        g_aoFim();
    return resultados;
}

void setAoFimAtualizacaoTabelas(std::function<void()> aoFim) { g_aoFim = std::move(aoFim); }
