/*
 * Runs one GET per call through a single libcurl easy handle kept for the object's life and writes
 * the body into the caller's open file through curlcomum's write callback. The constructor calls
 * curlcomum::inicia and makes the handle; baixa resets Estado, sets every option again, performs
 * the transfer, then reads status, announced length and content type from the handle. Estado holds
 * the write destination and libcurl's error text only for the span of one call. Outcomes recorded
 * in the destination take precedence over libcurl's own code.
 */
#include "Http.h"

#include "Curl.h"

#include <QFile>
#include <QUrl>
#include <algorithm>
#include <curl/curl.h>

// Per-call state whose addresses libcurl holds while a transfer runs: the destination handed to
// the write callback and the error buffer of CURL_ERROR_SIZE bytes.
struct ClienteHttp::Estado {
    curlcomum::Destino destino;
    char erro[CURL_ERROR_SIZE] = {};
};

namespace {

// Any code not listed here, such as a TLS handshake failure, falls to Transferencia.
FalhaHttp falhaDe(CURLcode c)
{
    switch (c) {
    case CURLE_OK: return FalhaHttp::Nenhuma;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT: return FalhaHttp::Conexao;
    case CURLE_OPERATION_TIMEDOUT: return FalhaHttp::TempoEsgotado;
    case CURLE_PARTIAL_FILE: return FalhaHttp::Incompleto;
    case CURLE_WRITE_ERROR: return FalhaHttp::ArquivoLocal;
    case CURLE_FILESIZE_EXCEEDED: return FalhaHttp::MuitoGrande;
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL: return FalhaHttp::EnderecoInvalido;
    default: return FalhaHttp::Transferencia;
    }
}

bool enderecoAceito(const QString &url)
{
    const QUrl u(url, QUrl::StrictMode);
    const QString esquema = u.scheme().toLower();
    return u.isValid() && (esquema == QLatin1String("http") || esquema == QLatin1String("https"))
        && !u.host().isEmpty() && u.userInfo().isEmpty();
}

} // namespace

ClienteHttp::ClienteHttp(const LimitesHttp &limites) : m_limites(limites), m_estado(new Estado)
{
    curlcomum::inicia();
    // When this returns null, m_curl stays null and every baixa returns Conexao without a request.
    m_curl = curl_easy_init();
}

ClienteHttp::~ClienteHttp()
{
    if (m_curl)
        curl_easy_cleanup(static_cast<CURL *>(m_curl));
    delete m_estado;
}

ResultadoHttp ClienteHttp::baixa(const QString &url, QFile &destino)
{
    if (!enderecoAceito(url))
        return {FalhaHttp::EnderecoInvalido, 0, -1, 0, {}, QStringLiteral("endereço não aceito")};
    if (!m_curl)
        return {FalhaHttp::Conexao, 0, -1, 0, {}, QStringLiteral("libcurl não iniciou")};
    CURL *c = static_cast<CURL *>(m_curl);
    Estado &e = *m_estado;
    // Clears the previous call's counters, flags and error text; the handle keeps earlier options,
    // so each one is set again below.
    e = Estado();
    e.destino.arquivo = &destino;
    e.destino.limite = m_limites.maximoBytes;
    const QByteArray endereco = url.toUtf8();
    curl_easy_setopt(c, CURLOPT_URL, endereco.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, e.erro);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    qint64 conexaoMs = qint64(m_limites.conexaoSegundos) * 1000;
    qint64 requisicaoMs = qint64(m_limites.requisicaoSegundos) * 1000;
    // With the defaults 5 s and 60 s and prazoMs 2000, both limits become 2000 ms; prazoMs 0
    // leaves 5000 and 60000.
    if (m_limites.prazoMs > 0) {
        conexaoMs = std::min(conexaoMs, m_limites.prazoMs);
        requisicaoMs = std::min(requisicaoMs, m_limites.prazoMs);
    }
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(conexaoMs));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(requisicaoMs));
    // The body is stored byte for byte: no content decoding is asked for.
    curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, nullptr);
    curl_easy_setopt(c, CURLOPT_HTTP_CONTENT_DECODING, 0L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &curlcomum::recebe);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &e.destino);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 1L);
    const CURLcode r = curl_easy_perform(c);
    // The buffer lives in Estado, which the next call resets, so libcurl is not left pointing at
    // it between calls.
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, nullptr);

    ResultadoHttp res;
    res.falha = falhaDe(r);
    if (res.falha == FalhaHttp::TempoEsgotado) {
        // libcurl gives the same code for both limits: without a connection
        // it was the connect time-out.
        curl_off_t conectou = 0;
        // Zero means no connection was ever made: a time-out before connecting becomes Conexao,
        // one after it stays TempoEsgotado.
        curl_easy_getinfo(c, CURLINFO_CONNECT_TIME_T, &conectou);
        if (conectou == 0)
            res.falha = FalhaHttp::Conexao;
    }
    res.recebidos = e.destino.recebidos;
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    res.status = static_cast<int>(status);
    // libcurl leaves -1 here when no length was announced, so the short-body check below is
    // skipped.
    curl_off_t anunciados = -1;
    curl_easy_getinfo(c, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &anunciados);
    res.anunciados = static_cast<qint64>(anunciados);
    const char *tipo = nullptr;
    if (curl_easy_getinfo(c, CURLINFO_CONTENT_TYPE, &tipo) == CURLE_OK && tipo)
        res.tipo = QString::fromLatin1(tipo);
    // Precedence runs size limit, then local write error, then short body, whatever libcurl
    // reported; Incompleto applies only to a clean transfer, e.g. 800 bytes received of 1000
    // announced.
    if (e.destino.excedeu)
        res.falha = FalhaHttp::MuitoGrande;
    else if (e.destino.erroLocal)
        res.falha = FalhaHttp::ArquivoLocal;
    else if (res.ok() && res.anunciados >= 0 && res.recebidos < res.anunciados)
        res.falha = FalhaHttp::Incompleto;
    if (!res.ok())
        res.detalhe = QString::fromUtf8(curl_easy_strerror(r)) + (e.erro[0] ? QStringLiteral(": ") + QString::fromUtf8(e.erro) : QString());
    // Drops the pointer to the caller's file so nothing refers to it after return.
    e.destino.arquivo = nullptr;
    return res;
}
