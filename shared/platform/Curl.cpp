#include "Curl.h"

#include <curl/curl.h>
#include <mutex>

namespace curlcomum {

void inicia()
{
    static std::once_flag uma;
    std::call_once(uma, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t recebe(char *dados, size_t tamanho, size_t n, void *contexto)
{
    auto *d = static_cast<Destino *>(contexto);
    const qint64 bytes = static_cast<qint64>(tamanho * n);
    if (d->limite >= 0 && d->recebidos + bytes > d->limite) {
        d->excedeu = true;
        return 0;
    }
    if (d->arquivo) {
        if (d->arquivo->write(dados, bytes) != bytes) {
            d->erroLocal = true;
            return 0;
        }
    } else if (d->memoria) {
        d->memoria->append(dados, bytes);
    }
    d->recebidos += bytes;
    return static_cast<size_t>(bytes);
}

} // namespace curlcomum
