#pragma once
// FTP client on libcurl for the update server: passive transfers, bounded
// connect and idle time-outs, one connection kept for all calls of a client.
// The account goes to libcurl as user and password, never inside a URL, so
// no address text, log line or message can carry it.

#include <QByteArray>
#include <QString>
#include <functional>

struct ContaFtp {
    QString servidor;
    int porta = 21;
    QString usuario;
    QString senha;
};

struct LimitesFtp {
    int conexaoSegundos = 20;  // connecting and each server reply
    int inativoSegundos = 30;  // a transfer that receives nothing this long fails
    qint64 totalMs = 0;        // the whole call, however the server paces it (0: no limit)
};

enum class FalhaFtp {
    Nenhuma,
    Conexao,       // server not reached, no reply, time-out
    Login,         // account or password refused
    NaoEncontrado, // no such remote file
    Transferencia, // the transfer broke off
    Incompleto,    // fewer or more bytes than the server lists
    ArquivoLocal,  // the local file could not be written
    Cancelada,     // the progress callback asked to stop
    MuitoGrande,   // larger than the caller's limit
};

struct ResultadoFtp {
    FalhaFtp falha = FalhaFtp::Nenhuma;
    QString detalhe; // libcurl's description, for logs; never shown with the account
    bool ok() const { return falha == FalhaFtp::Nenhuma; }
};

class ClienteFtp {
public:
    // Bytes received so far and the file's size; returning false cancels.
    using Progresso = std::function<bool(qint64 recebidos, qint64 total)>;

    explicit ClienteFtp(const ContaFtp &conta, const LimitesFtp &limites = {});
    ~ClienteFtp();
    ClienteFtp(const ClienteFtp &) = delete;
    ClienteFtp &operator=(const ClienteFtp &) = delete;

    // Remote paths are relative to the account's login folder
    // ("update_brelvo/versao").
    ResultadoFtp tamanho(const QString &remoto, qint64 &bytes);
    // A small file read whole into memory; more than limite bytes fails.
    ResultadoFtp le(const QString &remoto, qint64 limite, QByteArray &conteudo);
    // Downloads into destino, a file the caller made for this download
    // (Partilha's criaArquivoProprio: its own name, its folder's sharing),
    // and checks that exactly the listed size arrived (tamanhoListado < 0:
    // looked up first); the bytes reach the disk before it returns. Never
    // makes a file: a destino that is not there fails (ArquivoLocal). On
    // any failure destino, the caller's own, is deleted.
    ResultadoFtp baixa(const QString &remoto, const QString &destino, qint64 tamanhoListado,
                       const Progresso &progresso = {});

    // The URL of a remote path, without the account (for tests and logs).
    QString url(const QString &remoto) const;

    struct Estado; // what libcurl's callbacks fill

private:
    ResultadoFtp executa(const QString &remoto);
    ContaFtp m_conta;
    LimitesFtp m_limites;
    void *m_curl = nullptr;
    void *m_multi = nullptr; // keeps the connection between calls
    Estado *m_estado = nullptr;
};
