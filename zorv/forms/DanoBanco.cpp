#include "DanoBanco.h"

#include "Conexoes.h"
#include "Declaracoes.h"
#include "EsperaBanco.h"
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

class Estrada : public QObject {
public:
    explicit Estrada(QObject *pai) : QObject(pai) {}
    ~Estrada() override
    {
        if (m_agendada || m_emCurso)
            setErrosSilenciados(false);
    }
    void aoDanificar(const db::Connection &cn);
    void depois(std::function<void()> passo);

protected:
    // The user's clicks and keys: the window of the last one is the one
    // whose action runs when the damage is met outside any window's step.
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    Form *janelaQueEncontrou(bool *carga, bool soEmCurso) const;
    void agenda();
    void percorre();
    void descarrega(bool visiveis);

    QPointer<Form> m_ultima;  // the window of the user's last click or key
    quint64 m_entradas = 0;   // the user's clicks and keys so far
    QList<const db::Connection *> m_bancos;   // damaged files not told yet
    QList<const db::Connection *> m_avisados; // told by the road running now
    // The user's input count when each file was told: what meets it again
    // before the user does anything (a window shown again reading its
    // list) follows from what was told.
    QHash<const db::Connection *, quint64> m_avisadoNaEntrada;
    QList<QPointer<Form>> m_janelas;       // the windows that met it
    QList<std::function<void()>> m_depois; // what waits for the road's end
    bool m_agendada = false;
    bool m_emCurso = false;
};

QPointer<Estrada> g_estrada; // the one road, owned by the application

bool Estrada::eventFilter(QObject *o, QEvent *e)
{
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::Shortcut:
        ++m_entradas;
        if (auto *w = qobject_cast<QWidget *>(o))
            if (auto *f = qobject_cast<Form *>(w->window()))
                m_ultima = f;
        break;
    default:
        break;
    }
    return false;
}

Form *principal()
{
    const JanelaPai p = janelaPrincipal();
    return p ? p() : nullptr;
}

// The window that met the damage: the one whose step runs, else the one
// the user acted in. Outside a step, only the first meeting of a road
// names one: what follows in the same action is that window's. *carga:
// met in its load.
Form *Estrada::janelaQueEncontrou(bool *carga, bool soEmCurso) const
{
    if (Form *f = Forms::emCurso(carga))
        return f;
    if (soEmCurso || !m_janelas.isEmpty() || m_emCurso)
        return nullptr;
    if (m_ultima && m_ultima->isVisible())
        return m_ultima;
    if (auto *f = qobject_cast<Form *>(QApplication::activeModalWidget()))
        return f;
    return qobject_cast<Form *>(QApplication::activeWindow());
}

void Estrada::agenda()
{
    // Told once the step that met it has ended: every catch block of it
    // keeps its box to itself meanwhile.
    m_agendada = true;
    setErrosSilenciados(true);
    QMetaObject::invokeMethod(this, &Estrada::percorre, Qt::QueuedConnection);
}

void Estrada::descarrega(bool visiveis)
{
    for (qsizetype i = 0; i < m_janelas.size();) {
        const QPointer<Form> f = m_janelas.at(i);
        if (f && f->isVisible() != visiveis) {
            ++i;
            continue;
        }
        m_janelas.removeAt(i);
        if (f && f->carregada() && !f->descarregando())
            Forms::descarregaSemPerguntar(f);
        i = 0; // the closing may have added a parent
    }
}

void Estrada::percorre()
{
    // Queued while a step still runs and now inside its wait for a lock:
    // the windows it would close are that step's; it goes once that ends.
    if (adiaDuranteEspera(this, [this] { percorre(); }))
        return;
    m_agendada = false;
    m_emCurso = true;
    m_avisados = std::exchange(m_bancos, {});
    // What never showed goes first, so that its opener is back under the
    // box; what the user sees closes once the box is read. What the
    // closing meets (a parent's list rebuilt over the same file) is told
    // by that box.
    descarrega(false);
    setErrosSilenciados(false);
    for (const db::Connection *cn : std::as_const(m_avisados)) {
        avisaBancoIndisponivel(*cn);
        m_avisadoNaEntrada[cn] = m_entradas;
    }
    setErrosSilenciados(true);
    while (!m_janelas.isEmpty())
        descarrega(true), descarrega(false);
    setErrosSilenciados(false);
    m_emCurso = false;
    m_avisados.clear();
    if (!m_bancos.isEmpty() && !m_agendada) {
        agenda(); // another file met while closing: its own box
        return;
    }
    for (const auto &passo : std::exchange(m_depois, {}))
        passo();
}

void Estrada::aoDanificar(const db::Connection &cn)
{
    // A parent's list read again as a child closes follows from what the
    // user was already told about this file: the box is not shown again
    // (the same action tried again is told again).
    const bool avisado = m_avisados.contains(&cn) || m_avisadoNaEntrada.value(&cn, ~quint64(0)) == m_entradas
                         || (refazendoPai() && m_avisadoNaEntrada.contains(&cn));
    if (!avisado && !m_bancos.contains(&cn))
        m_bancos.append(&cn);
    bool carga = false;
    if (Form *f = janelaQueEncontrou(&carga, avisado)) {
        // A load that met it leaves the window half filled: it never
        // opens. An action closes the window whose own file it is (a save
        // of another file's window that touched this one keeps it open).
        const db::Connection *proprio = f->banco();
        if (f != principal() && (carga || !proprio || proprio == &cn) && !m_janelas.contains(f)) {
            m_janelas.append(f);
            f->retemPorDano();
        }
    }
    if (m_emCurso || m_agendada)
        return;
    agenda();
}

void Estrada::depois(std::function<void()> passo)
{
    if (m_agendada || m_emCurso)
        m_depois.append(std::move(passo));
    else
        passo();
}

} // namespace

void instalaEstradaDano()
{
    delete g_estrada;
    if (qApp) {
        g_estrada = new Estrada(qApp);
        qApp->installEventFilter(g_estrada);
    }
    setAvisoDano([](const db::Connection &cn) {
        if (g_estrada && QThread::currentThread() == g_estrada->thread())
            g_estrada->aoDanificar(cn);
    });
}

void aposAvisoDano(std::function<void()> passo)
{
    if (g_estrada)
        g_estrada->depois(std::move(passo));
    else
        passo();
}
