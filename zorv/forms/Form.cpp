#include "Form.h"

#include "Posicao.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace {
std::function<void()> g_fim = [] { QCoreApplication::exit(0); };
bool g_encerrando = false;
// The frame last seen around a window: a window the window manager has not
// framed yet is placed as if it had the same.
QMargins g_moldura;
// How long after a show the window manager may take to frame the window.
constexpr int kEsperaQuadroMs = 50;
constexpr int kTentativasQuadro = 40;

// The frame the window manager drew around a window, as the platform
// reports it (QWidget::frameGeometry may keep an empty one it read before).
QMargins margensDe(const QWidget *w)
{
    if (const QWindow *j = w->windowHandle(); j && w->isVisible())
        return j->frameMargins();
    const QRect q = w->frameGeometry(), c = w->geometry();
    return QMargins(c.left() - q.left(), c.top() - q.top(), q.right() - c.right(), q.bottom() - c.bottom());
}

QRect quadroDe(const QWidget *w) { return w->geometry().marginsAdded(margensDe(w)); }
} // namespace

Form::Form(const QString &nome, QWidget *parent) : QDialog(parent)
{
    setObjectName(nome);
    setAttribute(Qt::WA_DeleteOnClose, false);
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

QRect Form::areaDaTela() const
{
    const QScreen *tela = screen();
    if (!tela)
        tela = QGuiApplication::primaryScreen();
    return tela ? tela->availableGeometry() : QRect();
}

QMargins Form::margensDoQuadro() const
{
    if (windowFlags() & Qt::FramelessWindowHint)
        return {};
    const QMargins m = margensDe(this);
    if (!m.isNull())
        g_moldura = m;
    return m.isNull() ? g_moldura : m;
}

void Form::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (e->spontaneous())
        return; // restored from the task bar: the window manager's move
    colocaNaTela();
    // The window manager frames the window after it is mapped; once the
    // frame is known the window is put inside the screen again.
    m_tentativasQuadro = 0;
    QTimer::singleShot(0, this, &Form::confereQuadro);
}

void Form::confereQuadro()
{
    if (!isVisible())
        return;
    const bool emQuadro = !margensDe(this).isNull();
    if (!emQuadro && !(windowFlags() & Qt::FramelessWindowHint) && ++m_tentativasQuadro < kTentativasQuadro) {
        QTimer::singleShot(kEsperaQuadroMs, this, &Form::confereQuadro);
        return;
    }
    ajustaAoQuadro();
}

void Form::hideEvent(QHideEvent *e)
{
    QDialog::hideEvent(e);
    if (e->spontaneous())
        return; // minimised
    // Shown again (when a child unloads) it comes back here. A window just
    // hidden may no longer report its frame: the last one seen stands in.
    const QMargins m = margensDoQuadro();
    m_posicao = geometry().topLeft() - QPoint(m.left(), m.top());
    m_temPosicao = true;
}

QSize Form::minimoDoCorpo() const
{
    QSize minimo = minimumSize();
    if (layout())
        minimo = minimo.expandedTo(layout()->totalMinimumSize());
    return minimo;
}

QSize Form::cabeOuRola(const QSize &limite)
{
    // A body whose smallest size cannot fit the screen scrolls instead.
    const QSize minimo = minimoDoCorpo();
    if (!m_rolagem && (minimo.width() > limite.width() || minimo.height() > limite.height()))
        rolaCorpo();
    return limite;
}

void Form::colocaNaTela()
{
    const QRect area = areaDaTela();
    if (!area.isValid())
        return;
    const QMargins m = margensDoQuadro();
    const QSize limite = cabeOuRola(area.size().shrunkBy(m));
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return; // the window manager fits those to the screen
    const QSize quadro = size().boundedTo(limite).grownBy(m);
    QRect alvo;
    if (m_temPedido)
        alvo = QRect(m_pedido, quadro);
    else if (m_temPosicao)
        alvo = QRect(m_posicao, quadro);
    else if (!testAttribute(Qt::WA_Moved))
        alvo = posicao::centrado(area, quadro);
    else
        alvo = QRect(quadroDe(this).topLeft(), quadro);
    m_temPedido = false;
    m_alvo = posicao::dentroDa(area, alvo);
    // The client's place is set, not the frame's: where a window manager
    // puts a frame asked for before it has drawn one differs between them.
    setGeometry(m_alvo.marginsRemoved(m));
    m_colocada = geometry();
}

void Form::ajustaAoQuadro()
{
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    // Moved or resized since the show (by the user or the program): theirs.
    if (geometry() != m_colocada)
        return;
    const QRect area = areaDaTela();
    if (!area.isValid())
        return;
    const QMargins m = margensDoQuadro();
    const QSize limite = cabeOuRola(area.size().shrunkBy(m));
    const QRect alvo = posicao::dentroDa(area, QRect(m_alvo.topLeft(), size().boundedTo(limite).grownBy(m)));
    m_alvo = alvo;
    if (quadroDe(this) != alvo)
        setGeometry(alvo.marginsRemoved(m));
    m_colocada = geometry();
}

void Form::rolaCorpo()
{
    const QSize antes = size();
    auto *corpo = new QWidget;
    corpo->setObjectName(QStringLiteral("corpoRolavel"));
    QList<QWidget *> filhos;
    for (QWidget *w : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (!w->isWindow())
            filhos << w;
    QList<QWidget *> aMostrar;
    for (QWidget *w : filhos)
        if (!w->isHidden())
            aMostrar << w;
    if (QLayout *l = layout()) {
        // The layout takes its widgets with it; its size rule (a fixed
        // size, say) now holds for the body.
        corpo->setLayout(l);
    } else {
        corpo->setMinimumSize(antes);
    }
    for (QWidget *w : filhos)
        if (w->parentWidget() == this)
            w->setParent(corpo);
    for (QWidget *w : aMostrar)
        w->show();
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    m_rolagem = new QScrollArea(this);
    m_rolagem->setObjectName(QStringLiteral("rolagem"));
    m_rolagem->setFrameShape(QFrame::NoFrame);
    m_rolagem->setWidgetResizable(true);
    m_rolagem->setWidget(corpo);
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->addWidget(m_rolagem);
    m_rolagem->show();
    resize(antes);
}

Form::~Form()
{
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

void Form::mostraModal()
{
    if (!m_carregada)
        return;
    setModal(true);
    exec();
}

void Form::mostra()
{
    if (!m_carregada)
        return;
    setModal(false);
    show();
    raise();
    activateWindow();
}

void Form::mostraAoLado(QWidget *abridor)
{
    if (!m_carregada)
        return;
    if (abridor) {
        adjustSize();
        const QScreen *tela = abridor->screen();
        const QRect area = tela ? tela->availableGeometry() : QRect();
        const QRect a = quadroDe(abridor);
        const QMargins ma = margensDe(abridor);
        if (!ma.isNull())
            g_moldura = ma; // the opener's frame is the best guess of ours
        const QMargins m = margensDoQuadro();
        const QSize quadro = size().boundedTo(area.size().shrunkBy(m)).grownBy(m);
        const posicao::Lado l = posicao::aoLado(area, a, quadro);
        if (l.abridor != a)
            abridor->setGeometry(l.abridor.marginsRemoved(ma));
        m_pedido = l.janela.topLeft();
        m_temPedido = true;
    }
    mostra();
}

void Form::centraNaTela()
{
    const QRect area = areaDaTela();
    if (!area.isValid())
        return;
    const QMargins m = margensDoQuadro();
    const QRect alvo = posicao::centrado(area, size().grownBy(m));
    if (isVisible()) {
        m_alvo = alvo;
        setGeometry(alvo.marginsRemoved(m));
        m_colocada = geometry();
    } else {
        m_pedido = alvo.topLeft();
        m_temPedido = true;
    }
}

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

void Form::reject()
{
    if (m_escapeFecha)
        unload();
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
    f->Form_Load();
}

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
