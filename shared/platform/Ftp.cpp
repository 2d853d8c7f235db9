#include "Ftp.h"

#include "Curl.h"

#include <QFile>
#include <QStringList>
#include <QUrl>
#include <memory>
#include <curl/curl.h>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <unistd.h>
#endif

struct ClienteFtp::Estado {
    // Where received bytes go: a file, or memory up to a limit.
    curlcomum::Destino destino;
    qint64 total = 0;
    bool cancelado = false;
    const Progresso *progresso = nullptr;
    char erro[CURL_ERROR_SIZE] = {};
};

namespace {

int progride(void *contexto, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto *e = static_cast<ClienteFtp::Estado *>(contexto);
    if (e->progresso && *e->progresso && !(*e->progresso)(e->destino.recebidos, e->total)) {
        e->cancelado = true;
        return 1;
    }
    return 0;
}

FalhaFtp falhaDe(CURLcode c)
{
    switch (c) {
    case CURLE_OK: return FalhaFtp::Nenhuma;
    case CURLE_LOGIN_DENIED: return FalhaFtp::Login;
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_FTP_COULDNT_RETR_FILE:
    case CURLE_REMOTE_ACCESS_DENIED: return FalhaFtp::NaoEncontrado;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_URL_MALFORMAT: return FalhaFtp::Conexao;
    case CURLE_PARTIAL_FILE: return FalhaFtp::Incompleto;
    case CURLE_WRITE_ERROR: return FalhaFtp::ArquivoLocal;
    case CURLE_ABORTED_BY_CALLBACK: return FalhaFtp::Cancelada;
    case CURLE_FILESIZE_EXCEEDED: return FalhaFtp::MuitoGrande;
    default: return FalhaFtp::Transferencia;
    }
}

// One transfer through the multi interface. libcurl's own loop (easy
// perform) waits up to 1 s on the control socket when, on a reused
// connection, the passive-mode reply came in before it began to wait: a
// second request on one connection then stalls a second at random on a
// quick server. Waking every few milliseconds lets it see that reply.
CURLcode conduz(CURLM *m, CURL *c)
{
    if (!m)
        return curl_easy_perform(c);
    if (curl_multi_add_handle(m, c) != CURLM_OK)
        return CURLE_FAILED_INIT;
    int ativos = 1;
    CURLMcode mc = CURLM_OK;
    for (;;) {
        mc = curl_multi_perform(m, &ativos);
        if (mc != CURLM_OK || ativos == 0)
            break;
        mc = curl_multi_poll(m, nullptr, 0, 10, nullptr);
        if (mc != CURLM_OK)
            break;
    }
    CURLcode r = mc == CURLM_OUT_OF_MEMORY ? CURLE_OUT_OF_MEMORY : CURLE_RECV_ERROR;
    int resto = 0;
    while (CURLMsg *msg = curl_multi_info_read(m, &resto)) {
        if (msg->msg == CURLMSG_DONE && msg->easy_handle == c)
            r = msg->data.result;
    }
    curl_multi_remove_handle(m, c);
    return r;
}

} // namespace

ClienteFtp::ClienteFtp(const ContaFtp &conta, const LimitesFtp &limites)
    : m_conta(conta), m_limites(limites), m_estado(new Estado)
{
    curlcomum::inicia();
    m_curl = curl_easy_init();
    m_multi = curl_multi_init();
}

ClienteFtp::~ClienteFtp()
{
    // The multi handle holds the connection: it goes after the easy one.
    if (m_curl)
        curl_easy_cleanup(static_cast<CURL *>(m_curl));
    if (m_multi)
        curl_multi_cleanup(static_cast<CURLM *>(m_multi));
    delete m_estado;
}

QString ClienteFtp::url(const QString &remoto) const
{
    QString host = m_conta.servidor;
    if (host.contains(QLatin1Char(':')) && !host.startsWith(QLatin1Char('[')))
        host = QLatin1Char('[') + host + QLatin1Char(']');
    // Each segment percent-encoded: a name cannot add commands or folders.
    QStringList partes;
    const QStringList segmentos = remoto.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &s : segmentos)
        partes << QString::fromLatin1(QUrl::toPercentEncoding(s));
    return QStringLiteral("ftp://%1:%2/%3").arg(host).arg(m_conta.porta).arg(partes.join(QLatin1Char('/')));
}

ResultadoFtp ClienteFtp::executa(const QString &remoto)
{
    if (!m_curl)
        return {FalhaFtp::Conexao, QStringLiteral("libcurl não iniciou")};
    CURL *c = static_cast<CURL *>(m_curl);
    Estado &e = *m_estado;
    e.erro[0] = '\0';
    const QByteArray endereco = url(remoto).toUtf8();
    const QByteArray usuario = m_conta.usuario.toUtf8();
    const QByteArray senha = m_conta.senha.toUtf8();
    curl_easy_setopt(c, CURLOPT_URL, endereco.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(c, CURLOPT_USERNAME, usuario.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, senha.constData());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, e.erro);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, static_cast<long>(m_limites.conexaoSegundos));
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>(m_limites.conexaoSegundos));
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, static_cast<long>(m_limites.inativoSegundos));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(m_limites.totalMs));
    curl_easy_setopt(c, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_SINGLECWD));
    curl_easy_setopt(c, CURLOPT_TRANSFERTEXT, 0L);
    curl_easy_setopt(c, CURLOPT_BUFFERSIZE, 256L * 1024L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &curlcomum::recebe);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &e.destino);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &progride);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &e);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, e.progresso ? 0L : 1L);
    // Passive (EPSV, then PASV) is libcurl's default; no active mode is set.
    const CURLcode r = conduz(static_cast<CURLM *>(m_multi), c);
    // The password stays only as long as the call needs it.
    curl_easy_setopt(c, CURLOPT_PASSWORD, "");
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, nullptr);

    ResultadoFtp res{falhaDe(r), QString()};
    if (e.destino.excedeu)
        res.falha = FalhaFtp::MuitoGrande;
    else if (e.destino.erroLocal)
        res.falha = FalhaFtp::ArquivoLocal;
    else if (e.cancelado)
        res.falha = FalhaFtp::Cancelada;
    if (!res.ok())
        res.detalhe = QString::fromUtf8(curl_easy_strerror(r)) + (e.erro[0] ? QStringLiteral(": ") + QString::fromUtf8(e.erro) : QString());
    return res;
}

ResultadoFtp ClienteFtp::tamanho(const QString &remoto, qint64 &bytes)
{
    bytes = -1;
    *m_estado = Estado();
    CURL *c = static_cast<CURL *>(m_curl);
    if (c)
        curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
    ResultadoFtp r = executa(remoto);
    if (c)
        curl_easy_setopt(c, CURLOPT_NOBODY, 0L);
    if (!r.ok())
        return r;
    curl_off_t n = -1;
    curl_easy_getinfo(c, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &n);
    if (n < 0)
        return {FalhaFtp::NaoEncontrado, QStringLiteral("o servidor não informou o tamanho")};
    bytes = static_cast<qint64>(n);
    return r;
}

ResultadoFtp ClienteFtp::le(const QString &remoto, qint64 limite, QByteArray &conteudo)
{
    conteudo.clear();
    *m_estado = Estado();
    m_estado->destino.memoria = &conteudo;
    m_estado->destino.limite = limite;
    const ResultadoFtp r = executa(remoto);
    m_estado->destino.memoria = nullptr;
    if (!r.ok())
        conteudo.clear();
    return r;
}

ResultadoFtp ClienteFtp::baixa(const QString &remoto, const QString &destino, qint64 tamanhoListado,
                               const Progresso &progresso)
{
    if (tamanhoListado < 0) {
        const ResultadoFtp r = tamanho(remoto, tamanhoListado);
        if (!r.ok()) {
            QFile::remove(destino);
            return r;
        }
    }
    // Made by the caller with its sharing: opening never makes one with
    // the process's umask.
    QFile arquivo(destino);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::ExistingOnly))
        return {FalhaFtp::ArquivoLocal, arquivo.errorString()};
    *m_estado = Estado();
    m_estado->destino.arquivo = &arquivo;
    // Its bytes go out to the disk as they arrive, so the sync at the end
    // waits for the last few only.
    auto disco = std::make_unique<curlcomum::GravacaoAntecipada>(arquivo.handle());
    m_estado->destino.disco = disco.get();
    m_estado->total = tamanhoListado;
    // Never more than listed: a longer file is as wrong as a shorter one.
    m_estado->destino.limite = tamanhoListado;
    m_estado->progresso = progresso ? &progresso : nullptr;
    ResultadoFtp r = executa(remoto);
    const qint64 recebidos = m_estado->destino.recebidos;
    m_estado->destino.disco = nullptr;
    disco.reset();
    m_estado->destino.arquivo = nullptr;
    m_estado->progresso = nullptr;
    if (r.falha == FalhaFtp::MuitoGrande)
        r = {FalhaFtp::Incompleto, QStringLiteral("mais bytes que o tamanho listado")};
    if (r.ok() && recebidos != tamanhoListado)
        r = {FalhaFtp::Incompleto, QStringLiteral("%1 de %2 bytes").arg(recebidos).arg(tamanhoListado)};
    if (r.ok() && !arquivo.flush())
        r = {FalhaFtp::ArquivoLocal, arquivo.errorString()};
#ifdef Q_OS_UNIX
    // Renamed over a file that works next: only bytes on the disk.
    if (r.ok() && ::fsync(arquivo.handle()) != 0)
        r = {FalhaFtp::ArquivoLocal, QString::fromLocal8Bit(strerror(errno))};
#endif
    arquivo.close();
    if (!r.ok())
        QFile::remove(destino);
    return r;
}
