#include "Curl.h"

#include <curl/curl.h>
#ifdef Q_OS_LINUX
#include <fcntl.h>
#endif
#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace curlcomum {

void inicia()
{
    static std::once_flag uma;
    std::call_once(uma, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct GravacaoAntecipada::Fila {
    int descritor = -1;
    std::mutex trava;
    std::condition_variable sinal;
    qint64 pedido = 0;  // bytes handed over
    qint64 enviado = 0; // bytes the system was asked to write
    bool fim = false;
    std::thread trabalho;

    void roda()
    {
        std::unique_lock<std::mutex> t(trava);
        for (;;) {
            sinal.wait(t, [this] { return fim || pedido > enviado; });
            if (fim || pedido <= enviado)
                return; // the caller's sync writes the rest
            const qint64 de = enviado, ate = pedido;
            t.unlock();
#ifdef Q_OS_LINUX
            ::sync_file_range(descritor, de, ate - de, SYNC_FILE_RANGE_WRITE);
#endif
            t.lock();
            enviado = ate;
            sinal.notify_all();
        }
    }
};

GravacaoAntecipada::GravacaoAntecipada(int descritor)
{
#ifdef Q_OS_LINUX
    if (descritor < 0)
        return;
    m_fila = new Fila;
    m_fila->descritor = descritor;
    m_fila->trabalho = std::thread([f = m_fila] { f->roda(); });
#else
    Q_UNUSED(descritor);
#endif
}

GravacaoAntecipada::~GravacaoAntecipada()
{
    if (!m_fila)
        return;
    {
        const std::lock_guard<std::mutex> t(m_fila->trava);
        m_fila->fim = true;
    }
    m_fila->sinal.notify_all();
    m_fila->trabalho.join();
    delete m_fila;
}

void GravacaoAntecipada::ate(qint64 bytes)
{
    if (!m_fila)
        return;
    {
        // One range ahead at most: the range handed the time before is on
        // its way to the disk when this one is handed over (the transfer
        // waits only when the system takes longer to start writing a range
        // than the network to bring the next), and dirty pages never pile up.
        std::unique_lock<std::mutex> t(m_fila->trava);
        m_fila->sinal.wait(t, [f = m_fila] { return f->enviado >= f->pedido; });
        m_fila->pedido = std::max(m_fila->pedido, bytes);
    }
    m_fila->sinal.notify_all();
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
    if (d->arquivo && d->disco && d->recebidos - d->enviadoAoDisco >= kPassoDisco) {
        // In the system's cache first (QFile may hold the last few KB).
        if (!d->arquivo->flush()) {
            d->erroLocal = true;
            return 0;
        }
        d->disco->ate(d->recebidos);
        d->enviadoAoDisco = d->recebidos;
    }
    return static_cast<size_t>(bytes);
}

} // namespace curlcomum
