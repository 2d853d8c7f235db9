/*
 * Drives the animated splash of the post-update steps. Form_Load decides from the stored server
 * version whether the FTP client is needed, connects it through conecta and always starts the
 * animation. The steps then download through ftp() and report bytes through progresso. progresso
 * turns the bytes into percentages for ftp_GetProgress, which takes its text from
 * textoProgressoSplash. The static file counter, cleared at load, supplies the file number in that
 * text.
 */
#include "frmSplash.h"

#include "Configuracao.h"
#include "LeituraExibicao.h"
#include "Montagem.h"
#include "PastaPrograma.h"
#include "Versao.h"

#include <QLabel>
#include <QMovie>
#include <algorithm>

// Only the two listed versions have a progress text: "4.2" with file 3 at 40 gives "v.4.2 -
// Baixando arquivo 3 de 5 (40%)", and any other version gives an empty string.
QString textoProgressoSplash(const QString &versao, int arquivo, int pctDone)
{
    QString total;
    QString rotulo;
    if (versao == QLatin1String("4.2")) {
        rotulo = QStringLiteral("v.4.2");
        total = QStringLiteral("5");
    } else if (versao == QLatin1String("4.21")) {
        rotulo = QStringLiteral("v.4.2.1");
        total = QStringLiteral("2");
    } else {
        return {};
    }
    return rotulo + QStringLiteral(" - Baixando arquivo ") + QString::number(arquivo) + QStringLiteral(" de ") + total
        + QStringLiteral(" (") + QString::number(pctDone) + QStringLiteral("%)");
}

frmSplash::frmSplash() : BaseSplash(QStringLiteral("frmSplash"))
{
    QProGIF1 = new QLabel(moldura);
    QProGIF1->setObjectName(QStringLiteral("QProGIF1"));
    QProGIF1->setGeometry(tw(1800), tw(8205), tw(7695), tw(480));
    QProGIF1->setAlignment(Qt::AlignCenter);
    lblStatus->raise();
}

frmSplash::~frmSplash() = default;

void frmSplash::Form_Load()
{
    // The client exists only while the server's own version is due: with
    // everything done the splash merely waits for the login's refresh.
    // Unread (given up or failed), taken as due: the client is made.
    const std::optional<bool> concluida = leOuDesiste(
        [] { return AtualizacaoConcluida(estadoVersao().varVersaoServidor); },
        [](const std::exception &e) { qWarning("atualização: VERSAO_BREL ilegível: %s", e.what()); }, std::nullopt);
    if (!concluida.value_or(false)) {
        // The shared file counter is cleared before the client is made, so the steps count their
        // files from a known start.
        file = 0;
        conecta();
    }
    carregaAnimacao();
}

void frmSplash::carregaAnimacao()
{
    // Deleting the previous movie lets the animation be reloaded without piling up movies. A file
    // that cannot be read leaves the label without a movie, but the splash is repainted anyway.
    delete m_animacao;
    m_animacao = new QMovie(caminhoPrograma(QStringLiteral("images/aguarde_splash.gif")), QByteArray(), this);
    if (m_animacao->isValid()) {
        QProGIF1->setMovie(m_animacao);
        m_animacao->start();
    }
    repintaSplash();
}

bool frmSplash::conecta()
{
    if (!m_ftp) {
        const Configuracao cfg = lerConfiguracao();
        // Without a configured server nothing is created and false is returned; conectado() stays
        // false because there is no client.
        if (!cfg.servidorAtualizacaoConfigurado())
            return false;
        m_ftp = std::make_unique<ClienteFtp>(ContaFtp{cfg.ftpServidor, cfg.ftpPorta, cfg.ftpUsuario, cfg.ftpSenha},
                                             LimitesFtp{10, 30});
    }
    // A round trip logs in: a server that refuses the account or does not
    // answer counts as not connected before any file is touched.
    qint64 tamanho = 0;
    const ResultadoFtp r = m_ftp->tamanho(QStringLiteral("update_brelvo/versao"), tamanho);
    m_conectado = r.ok();
    if (!m_conectado)
        qWarning("atualização: servidor FTP: %s", qPrintable(r.detalhe));
    return m_conectado;
}

void frmSplash::desconecta()
{
    m_ftp.reset();
    m_conectado = false;
}

void frmSplash::ftp_GetProgress(int pctDone)
{
    const QString texto = textoProgressoSplash(estadoVersao().strVersaoAtualizacao, file, pctDone);
    // Versions without a progress text only repaint, leaving the status line as it was.
    if (texto.isEmpty())
        repintaSplash();
    else
        escreveStatus(texto);
}

ClienteFtp::Progresso frmSplash::progresso()
{
    // ultimo starts at -1, so the first call always reports; after that only a change of whole
    // percent reaches ftp_GetProgress. Each call of progresso() makes a fresh counter. For
    // example, 2048 of 5120 bytes gives 40, and an unknown or zero total gives 0.
    return [this, ultimo = -1](qint64 recebidos, qint64 total) mutable {
        const int pct = total > 0 ? static_cast<int>(std::clamp<qint64>(recebidos * 100 / total, 0, 100)) : 0;
        if (pct != ultimo) {
            ultimo = pct;
            ftp_GetProgress(pct);
        }
        return true;
    };
}

void frmSplash::modoEspera()
{
    escreveStatus(QString());
    lblStatus->lower();
    // The flag stops the animation from moving down again on later calls, while the status is
    // cleared and lowered every time.
    if (!m_emEspera) {
        m_emEspera = true;
        QProGIF1->move(QProGIF1->x(), QProGIF1->y() + tw(200));
    }
}
