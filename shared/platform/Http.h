#pragma once
// HTTP GET client on libcurl for the table-update service: bounded connect
// time, a limit for the whole request, the body written to a file, the
// status and the announced length reported. No redirect is followed and no
// credential is sent: a URL with an account is refused before any request.

#include <QString>

class QFile;

struct LimitesHttp {
    int conexaoSegundos = 5;       // reaching the server
    int requisicaoSegundos = 60;   // the whole request, body included
    qint64 maximoBytes = 64LL * 1024 * 1024; // a larger body fails
    qint64 prazoMs = 0;            // when > 0, a tighter bound on both times above
};

enum class FalhaHttp {
    Nenhuma,
    Conexao,        // server not reached (name, refused, connect time-out)
    TempoEsgotado,  // connected, but the reply did not end in time
    Transferencia,  // the reply broke off or could not be read
    Incompleto,     // fewer bytes than the announced length
    MuitoGrande,    // more than the caller's limit
    ArquivoLocal,   // the local file could not be written
    EnderecoInvalido, // not http(s), no host, or an account in it
};

struct ResultadoHttp {
    FalhaHttp falha = FalhaHttp::Nenhuma;
    int status = 0;           // HTTP status of the reply, 0 without one
    qint64 anunciados = -1;   // Content-Length, -1 when not announced
    qint64 recebidos = 0;     // body bytes written
    QString tipo;             // Content-Type as sent, may be empty
    QString detalhe;          // libcurl's description, for logs
    bool ok() const { return falha == FalhaHttp::Nenhuma; }
};

class ClienteHttp {
public:
    explicit ClienteHttp(const LimitesHttp &limites = {});
    ~ClienteHttp();
    ClienteHttp(const ClienteHttp &) = delete;
    ClienteHttp &operator=(const ClienteHttp &) = delete;

    // GETs url and writes the body to the open file (from its current
    // position). The transfer counts as ok when it ended cleanly, whatever
    // the status: the caller judges the status; a body shorter than the
    // announced length is Incompleto.
    ResultadoHttp baixa(const QString &url, QFile &destino);
    // The limits of the next requests (the connection is kept).
    void defineLimites(const LimitesHttp &limites) { m_limites = limites; }
    const LimitesHttp &limites() const { return m_limites; }

    struct Estado; // what libcurl's callbacks fill

private:
    LimitesHttp m_limites;
    void *m_curl = nullptr;
    Estado *m_estado = nullptr;
};
