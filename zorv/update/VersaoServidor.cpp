#include "Atualizacoes.h"
#include "Configuracao.h"
#include "EsperaServidores.h"
#include "ServicoTabelas.h"
#include "Versao.h"
#include "platform/Ftp.h"

#include <algorithm>

std::optional<QString> LeVersaoServidor()
{
    const Configuracao cfg = lerConfiguracao();
    if (!cfg.servidorAtualizacaoConfigurado())
        return std::nullopt;
    // Asked at every start before any window: a server that does not answer
    // holds the login back no longer than the version check's part of the
    // start's waiting.
    const qint64 parteMs = std::max<qint64>(1, restanteVersao().count());
    const int segundos = int(std::clamp<qint64>((parteMs + 999) / 1000, 1, 10));
    ClienteFtp ftp({cfg.ftpServidor, cfg.ftpPorta, cfg.ftpUsuario, cfg.ftpSenha},
                   LimitesFtp{std::min(5, segundos), segundos, parteMs});
    QByteArray conteudo;
    ResultadoFtp r;
    {
        AvisoEspera aviso;
        esperaServidor(aviso, QStringLiteral("Aguardando o servidor de atualização (versão do programa) ..."),
                       [&] { r = ftp.le(QStringLiteral("update_brelvo/versao"), kLimiteArquivoVersao, conteudo); });
    }
    if (!r.ok()) {
        qWarning("atualização: arquivo de versão não lido: %s", qPrintable(r.detalhe));
        return std::nullopt;
    }
    const std::optional<QString> versao = VersaoPublicada(conteudo);
    if (!versao)
        qWarning("atualização: arquivo de versão inválido");
    return versao;
}
