#include "DanoBanco.h"

#include "Conexoes.h"
#include "Form.h"
#include "JanelaPrincipal.h"
#include "Mensagens.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QThread>
#include <utility>

namespace {

// The window of the user's last click or key: the one whose action runs
// when the damage is met outside any window's load.
class UltimaEntrada : public QObject {
public:
    QPointer<Form> janela;
    quint64 contagem = 0; // the user's clicks and keys so far
    bool eventFilter(QObject *o, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::Shortcut:
            ++contagem;
            if (auto *w = qobject_cast<QWidget *>(o))
                if (auto *f = qobject_cast<Form *>(w->window()))
                    janela = f;
            break;
        default:
            break;
        }
        return false;
    }
};

struct Estrada {
    QList<const db::Connection *> bancos;   // damaged files not told yet
    QList<const db::Connection *> avisados; // told by the road running now
    // The user's input count when each file was told: what meets it again
    // before the user does anything (a window shown again reading its
    // list) follows from what was told.
    QHash<const db::Connection *, quint64> avisadoNaEntrada;
    QList<QPointer<Form>> janelas;        // the windows that met it
    bool agendada = false;
    bool emCurso = false;
};

Estrada g_estrada;
UltimaEntrada *g_entrada = nullptr;

quint64 entradas() { return g_entrada ? g_entrada->contagem : 0; }

Form *principal()
{
    const JanelaPai p = janelaPrincipal();
    return p ? p() : nullptr;
}

// The window that met the damage: the one whose step runs, else the one
// the user acted in. Outside a step, only the first meeting of a road
// names one: what follows in the same action is that window's. *carga:
// met in its load.
Form *janelaQueEncontrou(bool *carga, bool soEmCurso)
{
    if (Form *f = Forms::emCurso(carga))
        return f;
    if (soEmCurso || !g_estrada.janelas.isEmpty() || g_estrada.emCurso)
        return nullptr;
    if (g_entrada && g_entrada->janela && g_entrada->janela->isVisible())
        return g_entrada->janela;
    if (auto *f = qobject_cast<Form *>(QApplication::activeModalWidget()))
        return f;
    return qobject_cast<Form *>(QApplication::activeWindow());
}

void percorre()
{
    Estrada &e = g_estrada;
    e.agendada = false;
    e.emCurso = true;
    e.avisados = std::exchange(e.bancos, {});
    setErrosSilenciados(false);
    for (const db::Connection *cn : e.avisados) {
        avisaBancoIndisponivel(*cn);
        e.avisadoNaEntrada[cn] = entradas();
    }
    // What the closing meets (a parent's list rebuilt over the same file)
    // is told by the box above.
    setErrosSilenciados(true);
    while (!e.janelas.isEmpty()) {
        const QPointer<Form> f = e.janelas.takeFirst();
        if (f && f->carregada() && !f->descarregando())
            Forms::descarregaSemPerguntar(f);
    }
    setErrosSilenciados(false);
    e.emCurso = false;
    e.avisados.clear();
    if (!e.bancos.isEmpty() && !e.agendada) {
        // Another file met while closing: its own box.
        e.agendada = true;
        setErrosSilenciados(true);
        QMetaObject::invokeMethod(qApp, &percorre, Qt::QueuedConnection);
    }
}

void aoDanificar(const db::Connection &cn)
{
    if (!qApp || QThread::currentThread() != qApp->thread())
        return;
    Estrada &e = g_estrada;
    const bool avisado = e.avisados.contains(&cn) || e.avisadoNaEntrada.value(&cn, ~quint64(0)) == entradas();
    if (!avisado && !e.bancos.contains(&cn))
        e.bancos.append(&cn);
    bool carga = false;
    if (Form *f = janelaQueEncontrou(&carga, avisado)) {
        // A load that met it leaves the window half filled: it never
        // opens. An action closes the window whose own file it is (a save
        // of another file's window that touched this one keeps it open).
        const db::Connection *proprio = f->banco();
        if (f != principal() && (carga || !proprio || proprio == &cn) && !e.janelas.contains(f))
            e.janelas.append(f);
    }
    if (e.emCurso || e.agendada)
        return;
    // Told once the step that met it has ended: every catch block of it
    // keeps its box to itself meanwhile (also when it was told already).
    e.agendada = true;
    setErrosSilenciados(true);
    QMetaObject::invokeMethod(qApp, &percorre, Qt::QueuedConnection);
}

} // namespace

void instalaEstradaDano()
{
    if (!g_entrada && qApp) {
        g_entrada = new UltimaEntrada;
        g_entrada->setParent(qApp);
        qApp->installEventFilter(g_entrada);
    }
    g_estrada = {};
    setAvisoDano(&aoDanificar);
}

bool retidaPorDano(const Form *f)
{
    for (const QPointer<Form> &j : g_estrada.janelas)
        if (j == f)
            return true;
    return false;
}
