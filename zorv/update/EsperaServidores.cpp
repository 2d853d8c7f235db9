#include "EsperaServidores.h"

#include "Form.h"
#include "frmSplash.h"
#include "frmSplash_Inicial.h"
#include "db/Borda.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QTimer>
#include <exception>
#include <thread>

using namespace std::chrono;

namespace {

milliseconds g_limite = kLimiteEspera;
bool g_aberta = false;
milliseconds g_gasto{0};

void gasta(steady_clock::duration d) { g_gasto += duration_cast<milliseconds>(d); }

} // namespace

milliseconds &limiteEspera() { return g_limite; }

void iniciaEspera()
{
    g_aberta = true;
    g_gasto = milliseconds(0);
}

void encerraEspera()
{
    g_aberta = false;
    g_gasto = milliseconds(0);
}

bool esperaAberta() { return g_aberta; }

milliseconds restanteEspera()
{
    if (!g_aberta)
        return g_limite;
    return std::max(milliseconds(0), g_limite - g_gasto);
}

milliseconds restanteVersao()
{
    const milliseconds parte = g_limite * kLimiteVersao.count() / kLimiteEspera.count();
    return std::min(restanteEspera(), std::max(milliseconds(0), parte - (g_aberta ? g_gasto : milliseconds(0))));
}

AvisoEspera::AvisoEspera() = default;

AvisoEspera::~AvisoEspera() = default;

void AvisoEspera::mostra(const QString &texto)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    if (frmSplash *s = Forms::loaded<frmSplash>()) {
        // The steps' splash waits for the refresh anyway: its status line
        // (behind the animation while it waits) comes to the front.
        s->lblStatus->raise();
        if (!s->isVisible())
            s->mostra();
        s->escreveStatus(texto);
        return;
    }
    // A still splash outside the window registry: dropping it never counts
    // as the program's last window closing.
    if (!m_propria) {
        m_propria = std::make_unique<frmSplash_Inicial>();
        m_propria->show();
    }
    m_propria->escreveStatus(texto);
}

void esperaServidor(AvisoEspera &aviso, const QString &texto, const std::function<void()> &trabalho)
{
    const auto inicio = steady_clock::now();
    std::exception_ptr erro;
    if (!QCoreApplication::instance()) {
        try {
            trabalho();
        } catch (...) {
            erro = std::current_exception();
        }
    } else {
        QEventLoop laco;
        QTimer aviso1s;
        aviso1s.setSingleShot(true);
        db::liga(&aviso1s, &QTimer::timeout, &laco, [&] { aviso.mostra(texto); });
        aviso1s.start(1000);
        std::thread t([&] {
            try {
                trabalho();
            } catch (...) {
                erro = std::current_exception();
            }
            // Queued: it ends the loop once the loop runs, however soon the
            // request came back.
            QMetaObject::invokeMethod(&laco, "quit", Qt::QueuedConnection);
        });
        // The user's input waits for the login; paint and timers go on.
        laco.exec(QEventLoop::ExcludeUserInputEvents);
        t.join();
    }
    if (g_aberta)
        gasta(steady_clock::now() - inicio);
    if (erro)
        std::rethrow_exception(erro);
}

TrechoEspera::TrechoEspera() : m_inicio(steady_clock::now()) {}

TrechoEspera::~TrechoEspera()
{
    if (g_aberta)
        gasta(steady_clock::now() - m_inicio);
}
