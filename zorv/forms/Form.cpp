#include "Form.h"

#include "Atalhos.h"
#include "Declaracoes.h"
#include "EsperaBanco.h"

#include "Teclado.h"
#include "TecladoDasJanelas.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QPointer>
#include <QResizeEvent>
#include <QTimer>
#include <QWindow>
#include <QScopedValueRollback>

namespace {
std::function<void()> g_fim = [] { QCoreApplication::exit(0); };
bool g_encerrando = false;
QList<std::pair<Form *, bool>> g_emCurso; // window, its load
// The windows in the order they were last shown.
QList<QPointer<Form>> g_recentes;

void recente(Form *f)
{
    g_recentes.removeAll(f);
    g_recentes.removeAll(nullptr);
    g_recentes.append(f);
}

// The window a modal one is opened from: the modal one open, else the one
// the user works in, else (none given the keyboard, as without a window
// manager) the last shown.
QWidget *abridorDe(const QWidget *janela)
{
    if (QWidget *w = QApplication::activeModalWidget(); w && w->window() != janela && w->isVisible())
        return w->window();
    if (auto *w = qobject_cast<Form *>(QApplication::activeWindow()); w && w != janela && w->isVisible())
        return w;
    for (auto it = g_recentes.crbegin(); it != g_recentes.crend(); ++it)
        if (*it && *it != janela && (*it)->isVisible())
            return *it;
    return nullptr;
}
} // namespace

Form::Form(const QString &nome, QWidget *parent) : QDialog(parent)
{
    setObjectName(nome);
    setAttribute(Qt::WA_DeleteOnClose, false);
    instalaRetornoDoTeclado();
    instalaAtalhosDasJanelas();
    // Most windows have a fixed border without minimise and maximise boxes;
    // the others say so in their declaration.
    setBorda(Borda::Fixa);
}

void Form::setBorda(Borda b)
{
    m_borda = b;
    // Without CustomizeWindowHint the window manager is not asked to leave
    // any box out.
    Qt::WindowFlags f = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                        | Qt::WindowCloseButtonHint;
    switch (b) {
    case Borda::Fixa:
        f |= Qt::Window;
        break;
    case Borda::Dialogo:
        f |= Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint;
        break;
    case Borda::Redimensionavel:
        f |= Qt::Window | Qt::WindowMinMaxButtonsHint;
        break;
    }
    const bool visivel = isVisible();
    setWindowFlags(f);
    if (visivel)
        show();
}

void Form::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (e->spontaneous())
        return; // restored from the task bar: the window manager's move
    // Long values show their start, whoever wrote them and whenever.
    acompanhaInicios(this);
    recente(this);
    m_colocacao.aoMostrar();
    poeTecladoNaEntrada();
    // A window the program shows takes the keyboard, also where no window
    // manager gives it (X11 without one); Qt asks once the window is mapped.
    if (!testAttribute(Qt::WA_ShowWithoutActivating))
        activateWindow();
}

void Form::poeTecladoNaEntrada()
{
    if (!m_tecladoNaEntrada)
        return;
    m_tecladoNaEntrada = false;
    // Still on its new record (not cancelled before the show).
    if (emNovoRegistro())
        tecladoNaPrimeiraEntrada(this);
}

void Form::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    // The program's changes are placed; the window system's are its own.
    m_colocacao.aoRedimensionar(e->spontaneous());
}

void Form::moveEvent(QMoveEvent *e)
{
    QDialog::moveEvent(e);
    m_colocacao.aoMover(e->spontaneous());
}

void Form::hideEvent(QHideEvent *e)
{
    QDialog::hideEvent(e);
    if (e->spontaneous())
        return; // minimised
    m_colocacao.aoEsconder();
}

Form::~Form()
{
    g_recentes.removeAll(this);
    Forms::remove(this);
}

void Form::unload()
{
    if (!m_carregada || m_descarregando)
        return;
    QList<Form *> vistas;
    if (!podemDescarregar(vistas))
        return;
    descarrega();
}

QList<Form *> Form::filhas() const
{
    QList<Form *> l;
    for (Form *f : Forms::instancias())
        if (f != this && f->m_carregada && !f->m_descarregando && f->janelaMae() == this)
            l << f;
    return l;
}

bool Form::podemDescarregar(QList<Form *> &vistas)
{
    if (vistas.contains(this))
        return true; // a parent loop: asked once
    vistas << this;
    // The window's own word first (a list whose record window is open keeps
    // itself without asking that window); then every child, one keeping what
    // was typed in it keeps its parent too.
    if (!podeDescarregar())
        return false;
    for (Form *f : filhas())
        if (!f->podemDescarregar(vistas))
            return false;
    return true;
}

void Form::descarrega()
{
    if (!m_carregada || m_descarregando)
        return;
    m_descarregando = true;
    for (Form *f : filhas())
        f->descarrega();
    Form_Unload();
    m_carregada = false;
    Forms::remove(this);
    done(0); // hides and ends a modal exec()
    deleteLater();
    if (!g_encerrando && Forms::instancias().isEmpty())
        g_fim();
}

bool Form::recusaSemLeitura()
{
    if (!m_naoLida)
        return false;
    // Its rows were not read: it is not shown, and goes once its opener's
    // step is over (the opener, hidden or not by then, comes back as it
    // was: nothing changed, so its list is not read again, which would only
    // wait for the same file a second time).
    QTimer::singleShot(0, this, [this] {
        const SemRefazerPai semRefazer;
        descarrega();
    });
    return true;
}

bool Form::mostraModal(QWidget *abridor)
{
    if (!m_carregada || m_retida || recusaSemLeitura())
        return false;
    setModal(true);
    // Above the window it is opened from, on every desktop.
    m_colocacao.abertaPor(abridor && abridor->window() != this ? abridor : abridorDe(this));
    m_colocacao.antesDeMostrar();
    // What the user does in it starts anew: each click there a step of its own.
    const PassoDoUsuario limpo(PassoDoUsuario::Tipo::Leitura, 0, PassoDoUsuario::Escopo::Limpo);
    // Keys typed after the command that opens it are its, also those on
    // their way to the opener (TecladoDasJanelas.h).
    antesDeBloquear(this);
    // Closed, the keyboard goes back to that window (TecladoDasJanelas.h).
    exec();
    return true;
}

void Form::mostra()
{
    if (!m_carregada || m_retida || recusaSemLeitura())
        return;
    setModal(false);
    if (!m_aoLado)
        m_colocacao.abertaPor(nullptr); // its opener hides: no window to stay above
    const bool jaVisivel = isVisible();
    m_colocacao.antesDeMostrar();
    show();
    raise();
    activateWindow();
    // Already in sight (a list asked it for a new row): no show to wait for.
    if (jaVisivel)
        poeTecladoNaEntrada();
}

void Form::mostraAoLado(QWidget *abridor)
{
    if (!m_carregada)
        return;
    if (abridor) {
        m_colocacao.aoLadoDe(abridor);
        m_colocacao.abertaPor(abridor);
    }
    const QScopedValueRollback aoLado(m_aoLado, abridor != nullptr);
    mostra();
}

void Form::centraNaTela() { m_colocacao.centra(); }

void Form::closeEvent(QCloseEvent *e)
{
    // The title-bar button unloads like "&Sair".
    if (m_carregada && !m_descarregando) {
        e->ignore();
        unload();
        return;
    }
    QDialog::closeEvent(e);
}

QHash<std::type_index, Form *> &Forms::instancias()
{
    static QHash<std::type_index, Form *> h;
    return h;
}

void Forms::registra(std::type_index id, Form *f)
{
    instancias().insert(id, f);
}

void Forms::carrega(Form *f)
{
    f->m_carregada = true;
    // Built: whether its body scrolls is decided now, once, before its
    // lists are filled and anything is measured for the show.
    f->m_colocacao.montada();
    JanelaEmCurso emCurso(f, true);
    // The load is one step of its own: its reads wait as one, a load that
    // gave up waiting leaves a window that is never shown, and a wait given
    // up earlier in the click that opens it does not make it "not read".
    const PassoDoUsuario passo(PassoDoUsuario::Tipo::Leitura, 0, PassoDoUsuario::Escopo::Proprio);
    f->Form_Load();
    // Whatever road the load took (a stored row, a new one, none), the user
    // types under limits counted as the database counts characters.
    restauraLimites(f);
    f->m_naoLida = passo.desistiu();
    f->m_naoLidaNoLimite = passo.noLimite();
    // Opened on a new record: the user types at once.
    f->m_tecladoNaEntrada = f->emNovoRegistro();
}

Form *Forms::emCurso(bool *carga)
{
    if (carga)
        *carga = !g_emCurso.isEmpty() && g_emCurso.last().second;
    return g_emCurso.isEmpty() ? nullptr : g_emCurso.last().first;
}

void Forms::descarregaSemPerguntar(Form *f)
{
    if (f)
        f->descarrega();
}

JanelaEmCurso::JanelaEmCurso(Form *f, bool carga) { g_emCurso.append({f, carga}); }
JanelaEmCurso::~JanelaEmCurso() { g_emCurso.removeLast(); }

void Forms::remove(Form *f)
{
    auto &h = instancias();
    for (auto it = h.begin(); it != h.end(); ++it) {
        if (it.value() == f) {
            h.erase(it);
            return;
        }
    }
}

QList<Form *> Forms::carregadas() { return instancias().values(); }

Form *Forms::porNome(const QString &nome)
{
    for (Form *f : instancias())
        if (f->nome().trimmed() == nome.trimmed())
            return f;
    return nullptr;
}

bool Forms::FormVisivel(const QString &nome)
{
    Form *f = porNome(nome);
    return f && f->isVisible();
}

void Forms::encerraPrograma()
{
    g_encerrando = true;
    descartaTodas();
    g_encerrando = false;
    g_fim();
}

void Forms::setFimDoPrograma(std::function<void()> fim)
{
    g_fim = fim ? std::move(fim) : std::function<void()>([] { QCoreApplication::exit(0); });
}

void Forms::descartaTodas()
{
    const auto todas = instancias().values();
    instancias().clear();
    for (Form *f : todas) {
        f->m_carregada = false;
        f->hide();
        f->deleteLater();
    }
}

Ampulheta::Ampulheta() { QApplication::setOverrideCursor(Qt::WaitCursor); }
Ampulheta::~Ampulheta() { QApplication::restoreOverrideCursor(); }
