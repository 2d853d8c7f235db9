#pragma once
// The start's one bound on waiting for servers. The version check and the
// login's six refreshes (each download and each application) draw on one
// budget, so servers that accept a connection and never answer, or answer
// each request just in time, keep the geologist from the login for at most
// its total. Only waiting counts: a prompt the user reads or the steps'
// downloads do not. While one wait lasts more than a second, a splash says
// what the start waits for.

#include <QString>
#include <chrono>
#include <functional>
#include <memory>

class frmSplash_Inicial;

// The whole budget of a start, and the part the version check may take (the
// refresh always keeps the rest).
inline constexpr std::chrono::milliseconds kLimiteEspera{20'000};
inline constexpr std::chrono::milliseconds kLimiteVersao{8'000};

// Opens a budget (the start routine, before the version check). Tests
// shorten it with limiteEspera(); the version check's part keeps its share.
void iniciaEspera();
std::chrono::milliseconds &limiteEspera();
// Closes it (the end of the refresh): later waits stand alone again.
void encerraEspera();
bool esperaAberta();
// What the open budget has left (never below 0). Without one, the full total.
std::chrono::milliseconds restanteEspera();
// The version check's part of what is left.
std::chrono::milliseconds restanteVersao();

// A splash that tells what the start waits for, made by the first wait of a
// phase that lasts a second. It writes the status line of the steps'
// animated splash when that one is loaded; otherwise it shows a still
// splash of its own, gone with the guard.
class AvisoEspera {
public:
    AvisoEspera();
    ~AvisoEspera();
    AvisoEspera(const AvisoEspera &) = delete;
    AvisoEspera &operator=(const AvisoEspera &) = delete;
    void mostra(const QString &texto);

private:
    std::unique_ptr<frmSplash_Inicial> m_propria;
};

// Runs trabalho (a blocking request to a server) off the window thread; the
// window thread repaints meanwhile and, after a second, has aviso show
// texto. The time goes against the open budget. An exception of trabalho
// comes out here.
void esperaServidor(AvisoEspera &aviso, const QString &texto, const std::function<void()> &trabalho);

// Counts a stretch of the window thread's own time (a table's application)
// against the open budget.
class TrechoEspera {
public:
    TrechoEspera();
    ~TrechoEspera();
    TrechoEspera(const TrechoEspera &) = delete;
    TrechoEspera &operator=(const TrechoEspera &) = delete;

private:
    std::chrono::steady_clock::time_point m_inicio;
};
