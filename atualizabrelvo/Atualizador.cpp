/*
 * Runs one update from the updater's own folder. It finds the program folder, tidies leftovers,
 * checks the main database and reserves this run's download files. It then reads the published
 * version, downloads both files, ends the running program, swaps the files in, records the version
 * and starts the new program. passaPorEtapa calls one process-wide hook before each named step.
 * Any exception from connecting through recording makes TrocaArquivos undo the swap and shows
 * kMsgFalha. Failures after the version is recorded are only logged, and the run still counts as
 * installed.
 */
#include "Atualizador.h"

#include "Configuracao.h"
#include "Conexoes.h"
#include "Mensagens.h"
#include "PastaPrograma.h"
#include "Versao.h"
#include "platform/Plataforma.h"

#include <QDir>
#include <QFileInfo>
#include <cstring>
#include <exception>
#include <stdexcept>

std::optional<QString> pastaProgramaDe(const QString &pastaPropria)
{
    // Named exactly so; never found by cutting text out of the path.
    const QFileInfo propria(QDir::cleanPath(QDir(pastaPropria).absolutePath()));
    // cleanPath drops a trailing slash, so "/opt/b/update_brelvo/" still yields the name
    // "update_brelvo" and returns "/opt/b"; any other folder name gives nullopt.
    if (propria.fileName() != QStringLiteral("update_brelvo"))
        return std::nullopt;
    return QDir::cleanPath(propria.absolutePath());
}

QString megabytes(qint64 bytes)
{
    // Thousandths of a MB, the tie going to the even digit.
    qint64 milesimos = bytes / 1000;
    const qint64 resto = bytes % 1000;
    if (resto > 500 || (resto == 500 && (milesimos % 2) != 0))
        ++milesimos;
    QString texto = QString::number(milesimos / 1000);
    // The fraction is padded to three digits before trailing zeros are cut, so 1050 thousandths
    // becomes "050", then "05", giving "1.05"; 5000 cuts to empty and gives "5".
    QString fracao = QStringLiteral("%1").arg(milesimos % 1000, 3, 10, QLatin1Char('0'));
    while (fracao.endsWith(QLatin1Char('0')))
        fracao.chop(1);
    if (!fracao.isEmpty())
        texto += QLatin1Char('.') + fracao;
    return texto;
}

QString textoStatus(qint64 recebidos, qint64 total)
{
    return QStringLiteral("Baixando ") + megabytes(recebidos) + QStringLiteral(" MB de ") + megabytes(total)
        + QStringLiteral(" MB");
}

namespace {

// A function-local static, so the hook exists on first use whatever the static initialisation
// order; setGanchoEtapa and passaPorEtapa share it.
GanchoEtapa &gancho()
{
    static GanchoEtapa g;
    return g;
}

// Remote paths under the account's login folder.
const QString kRemotoVersao = QStringLiteral("update_brelvo/versao");
const QString kRemotoChangelog = QStringLiteral("update_brelvo/changelog.txt");

void recusa(const char *motivo, const QString &detalhe = QString())
{
    // The message reads "motivo: detalhe", or just motivo when there is no detail.
    throw std::runtime_error(std::string(motivo) + (detalhe.isEmpty() ? "" : ": " + detalhe.toStdString()));
}

void exige(const ResultadoFtp &r, const char *motivo)
{
    if (!r.ok())
        recusa(motivo, r.detalhe);
}

// One transfer with the progress display; halfway through, the test hook
// (which may throw) runs outside libcurl's call.
void baixa(ClienteFtp &ftp, const QString &remoto, const QString &destino, qint64 total, const QString &etapa,
           TelaAtualizacao &tela)
{
    passaPorEtapa(etapa);
    tela.iniciaArquivo(total);
    std::exception_ptr erro;
    bool meio = false;
    // The callback must not throw into the transfer: a hook exception is stored, the callback
    // returns false, and the exception is rethrown after ftp.baixa returns.
    const ResultadoFtp r = ftp.baixa(remoto, destino, total, [&](qint64 recebidos, qint64 tot) {
        tela.progresso(recebidos, tot);
        // Fires once per file; with tot 1000 it fires when recebidos reaches 500. The recebidos >
        // 0 test keeps a zero total from firing at once, since 0*2 >= 0.
        if (!meio && recebidos * 2 >= tot && recebidos > 0) {
            meio = true;
            try {
                passaPorEtapa(etapa + QStringLiteral("-meio"));
            } catch (...) {
                erro = std::current_exception();
                return false;
            }
        }
        return true;
    });
    // A hook's exception takes precedence over the transfer's own failure result.
    if (erro)
        std::rethrow_exception(erro);
    exige(r, "download");
    // Forces the bar to full even when the last notification reported less than the total.
    tela.progresso(total, total);
}

} // namespace

void setGanchoEtapa(GanchoEtapa g) { gancho() = std::move(g); }

void passaPorEtapa(const QString &etapa)
{
    if (gancho())
        gancho()(etapa);
}

std::unique_ptr<ClienteFtp> ConectaFtp(const LimitesFtp &limites)
{
    // The configuration is read again on every connection, not cached.
    const Configuracao cfg = lerConfiguracao();
    if (!cfg.servidorAtualizacaoConfigurado())
        recusa("servidor de atualização não configurado");
    return std::make_unique<ClienteFtp>(ContaFtp{cfg.ftpServidor, cfg.ftpPorta, cfg.ftpUsuario, cfg.ftpSenha}, limites);
}

QString BaixaArquivosAtualizacao(ClienteFtp &ftp, const ArquivosPrograma &a, TelaAtualizacao &tela)
{
    const QString remotoZorv = QStringLiteral("update_brelvo/") + nomeArquivoZorv();
    // Both files are looked up before either transfer.
    qint64 tamanhoChangelog = -1, tamanhoZorv = -1;
    exige(ftp.tamanho(kRemotoChangelog, tamanhoChangelog), "changelog.txt no servidor");
    exige(ftp.tamanho(remotoZorv, tamanhoZorv), "programa no servidor");
    // The sizes start at -1, so zero, negative or unset sizes are all refused before anything is
    // read or written.
    if (tamanhoChangelog <= 0 || tamanhoZorv <= 0)
        recusa("arquivo vazio no servidor");

    // The version is read before any transfer: a release whose version
    // cannot be recorded is not installed.
    QByteArray conteudo;
    exige(ftp.le(kRemotoVersao, kLimiteArquivoVersao, conteudo), "arquivo de versão");
    const std::optional<QString> versao = VersaoPublicada(conteudo);
    if (!versao)
        recusa("arquivo de versão inválido");

    // Changelog first, then the program, matching the order of the step names in kEtapas.
    baixa(ftp, kRemotoChangelog, a.novoChangelog, tamanhoChangelog, QStringLiteral("baixa-changelog"), tela);
    baixa(ftp, remotoZorv, a.novoZorv, tamanhoZorv, QStringLiteral("baixa-zorv"), tela);
    return *versao;
}

void DesconectaFtp(std::unique_ptr<ClienteFtp> &ftp) { ftp.reset(); }

bool executaAtualizacao(const QString &pastaPropria, TelaAtualizacao &tela, const OpcoesAtualizacao &opcoes)
{
    const std::optional<QString> pasta = pastaProgramaDe(pastaPropria);
    if (!pasta) {
        qWarning("atualização: o atualizador não está numa pasta update_brelvo");
        MsgInformacao(kMsgFalha);
        return false;
    }
    // Must come before ArquivosPrograma and arrumaPasta, which build paths from the program
    // folder.
    setPastaPrograma(*pasta);
    ArquivosPrograma a(*pasta);
    // Runs before reservaDownloads, so the "_" copies of an interrupted run are put back or
    // removed before this run makes new files.
    arrumaPasta(a);
    // The run ends by recording the version in the main database: one that
    // cannot be used would fail every run after the swap. Nothing is fetched
    // and nothing touches the file.
    if (const EstadoBanco banco = verificaBanco(kArquivoPrincipal); banco != EstadoBanco::Utilizavel) {
        qWarning("atualização: o banco de dados principal não pode ser usado");
        MsgErro(textoBancoIndisponivel(kArquivoPrincipal, banco) + kMsgSemAtualizacao);
        return false;
    }

    // Returns an errno, or 0; reservaDownloads leaves nothing behind on failure, so there is
    // nothing to undo here.
    if (const int erro = reservaDownloads(a)) {
        qWarning("atualização: downloads não criados: %s", strerror(erro));
        MsgInformacao(kMsgFalha);
        return false;
    }
    // Constructed after reservaDownloads because TrocaArquivos copies ArquivosPrograma, and the
    // copy must hold the novoZorv and novoChangelog paths.
    TrocaArquivos troca(a);
    try {
        std::unique_ptr<ClienteFtp> ftp = ConectaFtp(opcoes.limites);
        const QString versao = BaixaArquivosAtualizacao(*ftp, a, tela);
        // The connection is closed before any file is touched or any process is waited on.
        DesconectaFtp(ftp);

        // Old files are kept as copies before the processes end, and the downloads replace them
        // only after they end.
        troca.RenomeiaArquivos();
        passaPorEtapa(QStringLiteral("encerra"));
        if (!EncerraProcessos(a.zorv, opcoes.prazoEncerramentoMs, opcoes.prazoForcadoMs,
                              [&tela] { tela.processaEventos(); }))
            recusa("o programa em execução não terminou");
        troca.SubstituiArquivos();

        passaPorEtapa(QStringLiteral("registra"));
        db::Connection cn;
        try {
            cn.open(caminhoPrograma(QStringLiteral("bd/") + kArquivoPrincipal));
        } catch (const std::exception &e) {
            MsgErroSuporte(e, kFraseConexao);
            // Rethrown after its own box, so the outer catch still undoes the swap and adds
            // kMsgFalha.
            throw;
        }
        RegistraVersao(cn, versao);
    } catch (const std::exception &e) {
        qWarning("atualização: %s", e.what());
        troca.desfaz();
        MsgInformacao(kMsgFalha);
        return false;
    }

    // From here the update is in place; a clean-up that fails is skipped.
    try {
        // The hook may throw here too; the catch only logs, because the new files are already in
        // place and recorded.
        passaPorEtapa(QStringLiteral("limpa"));
        troca.descarta();
    } catch (const std::exception &e) {
        qWarning("atualização: limpeza: %s", e.what());
    }
    // Success is reported before the new program is started, so a start failure shows a second box
    // but still returns true.
    MsgInformacao(kMsgSucesso);
    try {
        passaPorEtapa(QStringLiteral("inicia"));
        if (!plataforma().iniciaPrograma(a.zorv))
            recusa("o programa não iniciou");
    } catch (const std::exception &e) {
        qWarning("atualização: %s", e.what());
        MsgInformacao(kMsgFalha);
    }
    return true;
}
