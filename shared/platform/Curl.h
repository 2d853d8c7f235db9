#pragma once
// What the libcurl clients share: the one global initialisation and the
// write callback that puts received bytes into a file or memory, up to a
// limit.

#include <QByteArray>
#include <QFile>
#include <cstddef>

namespace curlcomum {

void inicia(); // curl_global_init, once per process

// The write-out of a file being downloaded, started while its bytes still
// arrive: a thread of its own asks the system to write each range given to
// it (sync_file_range, SYNC_FILE_RANGE_WRITE: nothing waits for the disk to
// finish), while the transfer goes on, so the closing sync finds only the
// last few MB to write. One range ahead at most: handing a range over waits
// until the one before was handed to the system. Ends (joins) when
// destroyed: the caller's sync comes after. Nothing where the system has no
// such call.
class GravacaoAntecipada {
public:
    explicit GravacaoAntecipada(int descritor);
    ~GravacaoAntecipada();
    GravacaoAntecipada(const GravacaoAntecipada &) = delete;
    GravacaoAntecipada &operator=(const GravacaoAntecipada &) = delete;
    // The file's first `bytes` are in the system's cache: to be written out.
    void ate(qint64 bytes);

    struct Fila;

private:
    Fila *m_fila = nullptr;
};

struct Destino {
    QFile *arquivo = nullptr;     // where bytes go: a file ...
    QByteArray *memoria = nullptr; // ... or memory
    qint64 limite = -1;           // more than this fails (-1: no limit)
    qint64 recebidos = 0;
    bool excedeu = false;
    bool erroLocal = false;
    // A file that must reach the disk when complete: every kPassoDisco bytes
    // what arrived is handed to it to be written out meanwhile.
    GravacaoAntecipada *disco = nullptr;
    qint64 enviadoAoDisco = 0;    // bytes handed to it
};

// How many bytes arrive between two ranges handed to be written out.
inline constexpr qint64 kPassoDisco = 4LL * 1024 * 1024;

// CURLOPT_WRITEFUNCTION with a Destino as CURLOPT_WRITEDATA.
size_t recebe(char *dados, size_t tamanho, size_t n, void *destino);

} // namespace curlcomum
