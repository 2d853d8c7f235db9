#pragma once
// What the libcurl clients share: the one global initialisation and the
// write callback that puts received bytes into a file or memory, up to a
// limit.

#include <QByteArray>
#include <QFile>
#include <cstddef>

namespace curlcomum {

void inicia(); // curl_global_init, once per process

struct Destino {
    QFile *arquivo = nullptr;     // where bytes go: a file ...
    QByteArray *memoria = nullptr; // ... or memory
    qint64 limite = -1;           // more than this fails (-1: no limit)
    qint64 recebidos = 0;
    bool excedeu = false;
    bool erroLocal = false;
};

// CURLOPT_WRITEFUNCTION with a Destino as CURLOPT_WRITEDATA.
size_t recebe(char *dados, size_t tamanho, size_t n, void *destino);

} // namespace curlcomum
