#include "Atualizacoes.h"
#include "Configuracao.h"
#include "ServicoTabelas.h"
#include "Versao.h"
#include "platform/Ftp.h"

std::optional<QString> LeVersaoServidor()
{
    const Configuracao cfg = lerConfiguracao();
    if (!cfg.servidorAtualizacaoConfigurado())
        return std::nullopt;
    // Asked at every start before any window: a server that does not answer
    // must not hold the login back for long.
    ClienteFtp ftp({cfg.ftpServidor, cfg.ftpPorta, cfg.ftpUsuario, cfg.ftpSenha}, LimitesFtp{5, 10});
    QByteArray conteudo;
    const ResultadoFtp r = ftp.le(QStringLiteral("update_brelvo/versao"), kLimiteArquivoVersao, conteudo);
    if (!r.ok()) {
        qWarning("atualização: arquivo de versão não lido: %s", qPrintable(r.detalhe));
        return std::nullopt;
    }
    const std::optional<QString> versao = VersaoPublicada(conteudo);
    if (!versao)
        qWarning("atualização: arquivo de versão inválido");
    return versao;
}
