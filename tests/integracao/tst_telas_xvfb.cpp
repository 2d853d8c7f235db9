// Every window of the program on a laptop's screen, under a real window
// manager: openbox on Xvfb at 1366 x 768 and at 1280 x 720. The windows are
// opened the way their openers open them (the main window, the outcrop
// window's buttons, the lists' add buttons and rows, the hubs' lists, the
// record windows' own buttons), walking the demo program folder. Each one
// must come up with its frame (title bar included) inside the screen and
// every button on it, whole (its body not put in a scroll area; a new
// outcrop with its first rock's frame once was), a window hidden under its child must come back where
// it was, a window shown beside its opener must not cover it where both
// fit, and each window must ask the window manager for the border and boxes
// it is given.
//
// Every modal window has the window it was opened from as its transient
// parent (a compositor stacks a dialog by that), and the maximised main
// window comes back maximised. Under weston (Wayland, BRELVO_DESKTOP=weston)
// the compositor places every window and tells the program no place: there
// the walk checks what the program still decides (each window's size within
// the screen, its buttons inside it, the parent relation, the maximised
// state), not where a window stands.
//
// The windows are shown in DejaVu Sans, and in runs of their own in the
// default fonts of other desktops (Noto Sans, Cantarell), whose taller lines
// once made the microscopy hub and a new outcrop scroll.
//
// The executable runs itself once per screen size on a display of its own
// (Xvfb and a window manager, or weston, started and ended here); with BRELVO_FOTOS_TELAS set to
// a folder it leaves there a picture of the screen with each hub up, and
// one with a new outcrop.

#include "ApoioPercurso.h"
#include "HubWindow.h"
#include "Inicio.h"
#include "PastaPrograma.h"
#include "ListWindow.h"
#include "PasseioJanelas.h"
#include "QuadroX.h"
#include "RecordWindow.h"
#include "RegistroExportacao.h"
#include "TelaVirtual.h"
#include "frmClasPetro.h"
#include "frmIncluir_Petro.h"
#include "frmLogin.h"
#include "frmIncluir_Recursos.h"
#include "frmMain.h"

#include <QElapsedTimer>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>

using namespace percurso_teste;

namespace {

bool wayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

// The frame as the window system has it, and whether it is framed: the X
// server's; under Wayland the size alone (no place is told) once the
// compositor shows the window.
QRect quadroAgora(const Form *w, bool *emQuadro)
{
    if (!wayland())
        return quadroNoServidor(w->windowHandle(), emQuadro);
    *emQuadro = w->windowHandle() && w->windowHandle()->isExposed();
    return QRect(w->areaDaTela().topLeft(), w->frameGeometry().size());
}

// ---- what each window showed, once the window manager had framed it --------

// The frame as the window manager drew it, as the X server has it.
QRect quadroDe(const Form *w)
{
    bool emQuadro = false;
    const QRect q = quadroAgora(w, &emQuadro);
    return q.isEmpty() ? w->frameGeometry() : q;
}

// Whether every window must fit whole: under openbox, where the rule was set
// (its title bar is 20 px). Under a thicker frame (metacity's is 42 px) or
// panels Wayland does not tell, a window whose smallest body and frame do
// not fit the area scrolls; one that fits must not. So too at 1280 x 720 in
// a font with taller lines than DejaVu Sans's: every button reached.
bool soInteiras()
{
    return na_tela::desktop() == QLatin1String("openbox")
           && (na_tela::fonte() == QLatin1String("DejaVu Sans") || QGuiApplication::primaryScreen()->size().height() >= 768);
}

// The frame as drawn, for the screen's edges: the one the window manager
// states, where it states one inside its frame window (mutter's frame window
// is a pixel wider each side than the frame it draws); the frame window
// elsewhere.
QRect quadroDesenhado(const Form *w)
{
    const QRect quadro = quadroDe(w);
    if (wayland())
        return quadro;
    const QRect d = quadroDeclarado(w->windowHandle());
    return d.isValid() && quadro.contains(d) ? d : quadro;
}

bool cabeInteira(const Form *f, const QRect &quadro, const QRect &area)
{
    const auto *rolagem = f->findChild<const QScrollArea *>(QStringLiteral("rolagem"));
    const QWidget *corpo = rolagem ? rolagem->widget() : f;
    QSize minimo = corpo->minimumSize();
    if (corpo->layout())
        minimo = minimo.expandedTo(corpo->layout()->totalMinimumSize());
    const QSize moldura = quadro.size() - f->size();
    return minimo.width() + moldura.width() <= area.width() && minimo.height() + moldura.height() <= area.height();
}

struct Visto {
    QString nome;
    QRect quadro, cliente, area;
    QRect desenhado; // the frame drawn (quadroDesenhado)
    QRect janela;    // the client as its QWindow has it (the buttons' measure)
    QStringList botoesFora;
    Qt::WindowFlags flags;
    Borda borda = Borda::Fixa;
    bool maximizada = false;
    bool rolavel = false; // its body in a scroll area
    bool rolando = false; // and not whole in the window
    bool cabiaInteira = false; // its body's smallest size and frame fit the area
};

// Watches every window of the program as it is shown and records it once
// its frame is drawn and has stopped moving.
class Vigia : public QObject {
public:
    QList<Visto> vistos;
    QString pastaFotos;
    QString tela;

    Vigia() { qApp->installEventFilter(this); }
    ~Vigia() override { qApp->removeEventFilter(this); }

    // The last record of a window.
    Visto ultimo(const QString &nome) const
    {
        for (auto it = vistos.crbegin(); it != vistos.crend(); ++it)
            if (it->nome == nome)
                return *it;
        return {};
    }

    // Whether the window was recorded since it was last shown.
    bool conferida(Form *f) const { return m_serie.value(f) > 0 && m_conferida.value(f) == m_serie.value(f); }

    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show) {
            auto *f = qobject_cast<Form *>(o);
            if (f && f->isWindow())
                acompanha(f, ++m_serie[f]);
        }
        return false;
    }

private:
    QHash<Form *, int> m_serie, m_conferida;

    void acompanha(Form *f, int serie)
    {
        QPointer<Form> p(f);
        auto *t = new QTimer(this);
        auto relogio = std::make_shared<QElapsedTimer>();
        relogio->start();
        auto parada = std::make_shared<QElapsedTimer>(); // since the frame last moved
        parada->start();
        auto antes = std::make_shared<QRect>();
        // The window manager frames and places a window in several steps,
        // each a while apart on a busy machine: the frame must hold still
        // for a time that stretches with the load.
        const int quieta = prazoTeste(400);
        t->setInterval(60);
        connect(t, &QTimer::timeout, this, [this, t, p, serie, relogio, parada, antes, quieta] {
            if (!p || !p->isVisible() || m_serie.value(p) != serie) {
                t->stop();
                t->deleteLater();
                return;
            }
            // Framed as the X server has it (never Qt's belief, which may
            // hold margins read before the frame came), and still.
            bool emQuadro = false;
            const QRect q = quadroAgora(p, &emQuadro);
            if (q != *antes || !emQuadro)
                parada->restart();
            *antes = q;
            if (!(emQuadro && parada->elapsed() >= quieta) && relogio->elapsed() < prazoTeste(8000))
                return;
            t->stop();
            t->deleteLater();
            registra(p);
            m_conferida[p] = serie;
        });
        t->start();
    }

    void registra(Form *f)
    {
        Visto v;
        v.nome = f->nome();
        v.quadro = quadroDe(f);
        v.desenhado = quadroDesenhado(f);
        v.cliente = f->geometry();
        v.janela = f->windowHandle() ? f->windowHandle()->geometry() : v.cliente;
        v.area = f->areaDaTela();
        v.flags = f->windowFlags();
        v.borda = f->borda();
        v.maximizada = f->windowState() & Qt::WindowMaximized;
        v.rolavel = f->rolavel();
        v.rolando = f->rolando();
        v.cabiaInteira = cabeInteira(f, v.quadro, v.area);
        const auto botoes = f->findChildren<QPushButton *>();
        for (QPushButton *b : botoes) {
            if (!b->isVisibleTo(f) || b->window() != f)
                continue;
            // Under Wayland inside the window (no place on the screen is told).
            const QRect r = wayland() ? QRect(b->mapTo(f, QPoint(0, 0)) + v.cliente.topLeft(), b->size())
                                      : QRect(b->mapToGlobal(QPoint(0, 0)), b->size());
            // In a window whose body scrolls a button may lie below the
            // visible part: it is reached by scrolling, inside the body.
            const bool alcancavel = v.rolando || v.cliente.contains(r);
            if (!alcancavel || (!v.rolando && !wayland() && !v.area.contains(r)))
                v.botoesFora << QStringLiteral("%1 %2,%3 %4x%5")
                                    .arg(b->objectName())
                                    .arg(r.x())
                                    .arg(r.y())
                                    .arg(r.width())
                                    .arg(r.height());
        }
        vistos << v;
        if (!pastaFotos.isEmpty() && !wayland() && qobject_cast<HubWindow *>(f))
            f->screen()->grabWindow(0).save(
                QStringLiteral("%1/%2_%3.png").arg(pastaFotos, tela, v.nome));
    }
};

// The border each window is given; every window not named has a fixed one.
Borda bordaEsperada(const QString &nome)
{
    static const QHash<QString, Borda> excecoes{
        {QStringLiteral("frmMain"), Borda::Redimensionavel},
        {QStringLiteral("frmRochas_Complementos"), Borda::Redimensionavel},
        {QStringLiteral("frmMicro_Complementos"), Borda::Redimensionavel},
        {QStringLiteral("frmMineral_Complementos"), Borda::Redimensionavel},
        {QStringLiteral("frmSubs_Complementos"), Borda::Redimensionavel},
        {QStringLiteral("frmLogin"), Borda::Dialogo},
        {QStringLiteral("frmExporta"), Borda::Dialogo},
    };
    return excecoes.value(nome, Borda::Fixa);
}

// A rectangle as the messages give it.
QString texto(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// What is wrong with a recorded window; empty when nothing is.
QStringList problemas(const Visto &v)
{
    QStringList p;
    // A maximised window is sized by the window manager or compositor (under
    // Wayland to a work area the program is not told).
    if (!v.area.contains(v.desenhado) && !(v.maximizada && wayland()))
        p << QStringLiteral("quadro %1 fora da tela %2x%3%4")
                 .arg(texto(v.desenhado))
                 .arg(v.area.width())
                 .arg(v.area.height())
                 .arg(v.desenhado == v.quadro ? QString() : QStringLiteral(" (janela do quadro %1)").arg(texto(v.quadro)));
    if (v.quadro == v.cliente)
        p << QStringLiteral("sem moldura do gerenciador de janelas");
    // Every window fits a laptop's screen whole; a scroll area is only the
    // last resort of a screen smaller still (or of one whose panels the
    // window system does not tell: Wayland's).
    if (v.rolando && (soInteiras() || v.cabiaInteira))
        p << QStringLiteral("corpo rola");
    if (!v.botoesFora.isEmpty())
        p << QStringLiteral("botões fora: ") + v.botoesFora.join(QStringLiteral("; "))
                 + QStringLiteral(" (cliente %1%2)")
                       .arg(texto(v.cliente))
                       .arg(v.janela == v.cliente ? QString() : QStringLiteral(", janela %1").arg(texto(v.janela)));
    if (v.nome == QStringLiteral("frmGeologo")) {
        // Its two buttons are the only ways out: no title-bar box at all.
        if (!(v.flags & Qt::CustomizeWindowHint) || (v.flags & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint)))
            p << QStringLiteral("caixas da barra de título");
        return p;
    }
    const Borda b = bordaEsperada(v.nome);
    if (v.borda != b)
        p << QStringLiteral("borda %1, esperada %2").arg(int(v.borda)).arg(int(b));
    const bool minMax = v.flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    if (!(v.flags & Qt::CustomizeWindowHint) || !(v.flags & Qt::WindowTitleHint) || !(v.flags & Qt::WindowCloseButtonHint))
        p << QStringLiteral("barra de título sem as caixas pedidas");
    if (b == Borda::Redimensionavel ? (v.flags & Qt::WindowMinMaxButtonsHint) != Qt::WindowMinMaxButtonsHint : minMax)
        p << QStringLiteral("caixas de minimizar/maximizar");
    return p;
}

// ---- walking the windows as a user does ------------------------------------

struct Problema {
    QString onde, oque;
};

// The window walker with the screen's checks: each window it opens must be
// framed and whole, beside its opener without covering it, and its opener
// must come back where it was.
class Passeio {
public:
    Vigia &vigia;
    QList<Problema> falhas;
    QSet<QString> janelas;          // every window seen
    QHash<Form *, QPoint> lugares;  // where each opener must be when its child has gone
    passeio::PasseioJanelas caminhos{[this](const passeio::Janela &j) { confere(j); }};

    explicit Passeio(Vigia &v) : vigia(v)
    {
        caminhos.profundidadeMaxima = 7;
        caminhos.exploracoesPorJanela = 2;
        caminhos.prazoModalMs = 20000;
        caminhos.ultimaLinha = false;
        caminhos.antesDeAbrir = [this](Form *w) {
            espera(w); // settled where it is
            lugares[w] = quadroDe(w).topLeft();
        };
        caminhos.aoVoltar = [this](const passeio::Janela &j) { voltou(j); };
    }

    bool espera(Form *f) { return aguarda([&] { return vigia.conferida(f); }, 10000); }

    void confere(const passeio::Janela &j)
    {
        Form *f = j.janela;
        const QString nome = f->nome();
        janelas.insert(nome);
        if (!espera(f))
            falhas << Problema{nome, QStringLiteral("não foi enquadrada")};
        for (const QString &p : problemas(vigia.ultimo(nome)))
            falhas << Problema{nome, p};
        // A modal window stays above the window it was opened from.
        Form *abridor = j.abridor;
        if (abridor && f->isModal() && f->windowHandle()->transientParent() != abridor->windowHandle())
            falhas << Problema{nome, QStringLiteral("sem %1 como mãe transitória").arg(abridor->nome())};
        // Beside its opener, which stays usable: no overlap where both fit
        // (where the program places windows).
        if (abridor && !f->isModal() && abridor->isVisible() && !wayland()) {
            // The frames as drawn: mutter's frame windows, a pixel wider
            // each side, overlap where the frames drawn only touch.
            const QRect a = quadroDesenhado(abridor), q = quadroDesenhado(f);
            if (a.width() + q.width() <= f->areaDaTela().width() && a.intersects(q))
                falhas << Problema{nome, QStringLiteral("cobre %1").arg(abridor->nome())};
            // It may have stepped aside for its child: that is its place now.
            lugares[abridor] = quadroDe(abridor).topLeft();
        }
    }

    // Back from the child: the opener where it was.
    void voltou(const passeio::Janela &j)
    {
        Form *w = j.abridor;
        // Compared, never read, until known to be still there.
        if (!Forms::carregadas().contains(w)) {
            falhas << Problema{j.estrada(), QStringLiteral("a janela que abriu foi descarregada")};
            return;
        }
        const QString chave = w->nome() + QLatin1Char('/') + j.passo;
        if (!aguarda([&] { return w->isVisible(); }, 5000)) {
            falhas << Problema{chave, QStringLiteral("a janela que abriu não voltou")};
            return;
        }
        espera(w);
        if (wayland())
            return; // the compositor's place
        // openbox frames a window shown again in steps (the frame made, the
        // window put in it, the frame moved where the window's gravity puts
        // it), which a busy machine may hold apart for longer than the
        // watcher's still time: in between, the frame read is the window's
        // own corner, 20 px low. The place is waited for, then must hold.
        const QPoint lugar = lugares.value(w);
        const auto noLugar = [&] {
            bool emQuadro = false;
            const QRect q = quadroNoServidor(w->windowHandle(), &emQuadro);
            return emQuadro && q.topLeft() == lugar;
        };
        if (aguarda(noLugar, 10000))
            QTest::qWait(prazoTeste(400));
        if (!noLugar()) {
            // What the window manager and the program each hold, to tell
            // which of them moved it.
            bool emQuadro = false;
            const QRect q = quadroNoServidor(w->windowHandle(), &emQuadro);
            const QMargins m = w->windowHandle()->frameMargins();
            falhas << Problema{chave, QStringLiteral("voltou em %1,%2, estava em %3,%4 (quadro %5x%6%7, janela em "
                                                     "%8,%9, margens %10,%11)")
                                          .arg(q.x())
                                          .arg(q.y())
                                          .arg(lugar.x())
                                          .arg(lugar.y())
                                          .arg(q.width())
                                          .arg(q.height())
                                          .arg(emQuadro ? QString() : QStringLiteral(" sem moldura"))
                                          .arg(w->geometry().x())
                                          .arg(w->geometry().y())
                                          .arg(m.left())
                                          .arg(m.top())};
        }
    }

    // What went wrong: windows not reached, then each failure.
    QString relatorio(const QStringList &faltam) const
    {
        QStringList t;
        if (!faltam.isEmpty())
            t << QStringLiteral("não abertas: ") + faltam.join(QLatin1Char(' ')) + QStringLiteral(" (vistas: ")
                     + QStringList(janelas.values()).join(QLatin1Char(' ')) + QLatin1Char(')');
        for (const Problema &p : falhas)
            t << p.onde + QStringLiteral(": ") + p.oque;
        return t.join(QLatin1Char('\n'));
    }
};

} // namespace

// ---- run on the virtual screen -----------------------------------------------

class TstTelas : public QObject {
    Q_OBJECT
    Vigia *m_vigia = nullptr;

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void principalEAfloramentoNovo();
    void caminhosDoAfloramento_data();
    void caminhosDoAfloramento();
    void laminaEMicroscopia();
    void recursoESubstancias();
};

void TstTelas::initTestCase()
{
    if (wayland())
        return; // the compositor took the connection
    // On a loaded machine the window manager may still be starting.
    const QString erro = esperaGerenciador(30000);
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
}

void TstTelas::init()
{
    m_vigia = new Vigia;
    m_vigia->pastaFotos = qEnvironmentVariable("BRELVO_FOTOS_TELAS");
    const QSize s = QGuiApplication::primaryScreen()->size();
    m_vigia->tela = QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
}

void TstTelas::cleanup()
{
    encerraPercurso();
    delete m_vigia;
    m_vigia = nullptr;
}

// Login, the main window, a new outcrop (whose title bar once went above the
// screen) and the export window.
void TstTelas::principalEAfloramentoNovo()
{
    PastaTeste pasta(true, true);
    PlataformaFalsa plataforma;
    plataforma.processos = {nomeArquivoZorv()};
    MessageRecorder rec;
    iniciaPercurso();
    // The windows go while the recorder and the files are still there: on
    // Wayland a hide activates the window left at once, and its reads then
    // ran on closed files, their box a real one nobody answers.
    const auto fimDoPercurso = qScopeGuard(encerraPercurso);
    registraJanelasExportacao();
    Passeio passeio(*m_vigia);

    // One outcrop of the main list with a toponymy at its longest.
    const QString longa = QStringLiteral("Fazenda Boa Esperança, margem esquerda do córrego das Pedras Altas, ")
                              .repeated(3)
                              .left(180);
    cnPrincipal.exec(QStringLiteral("UPDATE BV_CADASTRO_LOCALIZACAO SET TOPONIMIA = ?1 WHERE AFLO_CAMPO = 'AR-0001'"),
                     {longa});

    Main();
    frmLogin *login = Forms::loaded<frmLogin>();
    QVERIFY(login && login->isVisible());
    QVERIFY(passeio.espera(login));
    QTest::keyClicks(login->txtUserName, QStringLiteral("demo"));
    QTest::keyClicks(login->txtPassword, QStringLiteral("demo"));
    clica(login->cmdOK);
    frmMain *principal = Forms::loaded<frmMain>();
    QVERIFY(principal && principal->isVisible());
    QVERIFY(passeio.espera(principal));
    // The main list, maximised: the view and its scroll bar at the left, the
    // longest toponymy reached at the scroll bar's end.
    {
        Grid *g = principal->MSF_Afloramento;
        QScrollBar *barra = g->horizontalScrollBar();
        QCOMPARE(barra->value(), 0);
        QCOMPARE(g->columnViewportPosition(0), 0);
        const int linha = passeio::linhaCom(g, 3, longa);
        QVERIFY(linha > 0);
        QVERIFY(g->columnWidth(3) > g->fontMetrics().horizontalAdvance(longa));
        QCOMPARE(barra->maximum(), std::max(0, g->columnViewportPosition(3) + g->columnWidth(3) - g->viewport()->width()));
        if (!m_vigia->pastaFotos.isEmpty() && !wayland())
            principal->screen()->grabWindow(0).save(
                QStringLiteral("%1/%2_frmMain.png").arg(m_vigia->pastaFotos, m_vigia->tela));
    }

    bool geologo = false;
    bool geologoSobreAfloramento = false;
    quandoAberta<frmGeologo>([&](frmGeologo *g) {
        passeio.espera(g);
        // Asked for over the new outcrop, and above it on every desktop.
        const frmAfloramento *a = Forms::loaded<frmAfloramento>();
        geologoSobreAfloramento = a && a->isVisible() && g->windowHandle()->transientParent() == a->windowHandle();
        escolhe(g->cbGeologo, QStringLiteral("Ana Ribeiro (AR)  -  Superintendência Regional de Belo Horizonte"));
        clica(g->cmdOK);
        if (Forms::isLoaded<frmGeologo>())
            g->cmdCancel_Click();
    }, &geologo);
    clica(principal->cmdCadastrarAfloramento);
    QVERIFY(geologo);
    QVERIFY2(geologoSobreAfloramento, "\"Geólogo\" sem a janela do afloramento como mãe transitória");
    frmAfloramento *aflo = Forms::loaded<frmAfloramento>();
    QVERIFY(aflo && aflo->isVisible());
    QVERIFY(passeio.espera(aflo));
    // A new outcrop, its first rock's frame included, whole on the screen:
    // no scroll bar, every control of the rock in sight.
    QVERIFY(aflo->fraRocha->isVisible());
    if (!m_vigia->pastaFotos.isEmpty() && !wayland()) {
        // Once the dialog over it has left the screen.
        (void)QTest::qWaitFor([] {
            const frmGeologo *g = Forms::loaded<frmGeologo>();
            return !g || !g->isVisible();
        }, 2000);
        QTest::qWait(300);
        aflo->screen()->grabWindow(0).save(
            QStringLiteral("%1/%2_frmAfloramento_novo.png").arg(m_vigia->pastaFotos, m_vigia->tela));
    }
    QVERIFY2(!aflo->rolando() || (!soInteiras() && !cabeInteira(aflo, quadroDe(aflo), aflo->areaDaTela())), qPrintable(QStringLiteral("mínimo %1x%2, tela %3x%4")
                                              .arg(aflo->layout() ? aflo->layout()->totalMinimumSize().width() : 0)
                                              .arg(aflo->layout() ? aflo->layout()->totalMinimumSize().height() : 0)
                                              .arg(aflo->areaDaTela().width())
                                              .arg(aflo->areaDaTela().height())));
    const QRect cliente(aflo->mapToGlobal(QPoint(0, 0)), aflo->size());
    for (QWidget *w : aflo->fraRocha->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(aflo))
            continue;
        const QRect r(w->mapToGlobal(QPoint(0, 0)), w->size());
        if (!aflo->rolando())
            QVERIFY2(cliente.contains(r) && (wayland() || aflo->areaDaTela().contains(r)), qPrintable(w->objectName()));
    }
    QVERIFY2(aflo->frameGeometry().height() <= aflo->areaDaTela().height(), "cortada embaixo");
    passeio::fecha(aflo);
    QVERIFY(aguarda([&] { return principal->isVisible(); }, 5000));
    // The main window, hidden under the outcrop, comes back maximised (as the
    // window manager holds it, not only as Qt believes).
    QVERIFY(passeio.espera(principal));
    QVERIFY2(aguarda([&] { return principal->isMaximized() && (wayland() || maximizadaNoServidor(principal->windowHandle())); }, 10000),
             "a janela principal voltou sem estar maximizada");
    if (!wayland()) {
        // Restored by the user: its normal size, its title bar on the screen
        // (openbox once put it 6 px above).
        const QRect area = principal->areaDaTela();
        principal->setWindowState(Qt::WindowNoState);
        const auto restaurada = [&] {
            bool emQuadro = false;
            const QRect q = quadroNoServidor(principal->windowHandle(), &emQuadro);
            return emQuadro && !maximizadaNoServidor(principal->windowHandle()) && q.size() != area.size();
        };
        QVERIFY2(aguarda(restaurada, 10000), qPrintable([&] {
                     bool emQuadro = false;
                     const QRect q = quadroNoServidor(principal->windowHandle(), &emQuadro);
                     return QStringLiteral("a janela principal não saiu do estado maximizado (quadro %1,%2 %3x%4%5, "
                                           "maximizada no servidor: %6, estado no Qt: %7, área %8x%9)")
                         .arg(q.x()).arg(q.y()).arg(q.width()).arg(q.height())
                         .arg(emQuadro ? QString() : QStringLiteral(" sem moldura"))
                         .arg(maximizadaNoServidor(principal->windowHandle()))
                         .arg(int(principal->windowState()))
                         .arg(area.width()).arg(area.height());
                 }()));
        // Once the window manager has done with it (its frame held still).
        const auto assentada = [&] {
            QRect antes;
            QElapsedTimer parada;
            parada.start();
            return aguarda(
                [&] {
                    const QRect q = quadroDe(principal);
                    if (q != antes) {
                        antes = q;
                        parada.restart();
                    }
                    return parada.elapsed() >= prazoTeste(400);
                },
                10000);
        };
        QVERIFY(assentada());
        const QRect restaurado = quadroDesenhado(principal);
        QVERIFY2(area.contains(restaurado), qPrintable(QStringLiteral("restaurada em %1").arg(texto(restaurado))));
        principal->setWindowState(Qt::WindowMaximized);
        QVERIFY(aguarda([&] { return maximizadaNoServidor(principal->windowHandle()); }, 10000));
        // The state is set before the frame grows: the place the export
        // window must give back is the maximised one.
        QVERIFY(assentada());
    }
    passeio.caminhos.parte(principal);
    passeio.caminhos.abre(principal, QStringLiteral("cmdExporta"), [&] { clica(principal->cmdExporta); });

    QStringList faltam;
    for (const char *n : {"frmLogin", "frmMain", "frmGeologo", "frmAfloramento", "frmExporta"})
        if (!std::any_of(m_vigia->vistos.begin(), m_vigia->vistos.end(),
                         [&](const Visto &v) { return v.nome == QLatin1String(n); }))
            faltam << QString::fromLatin1(n);
    QVERIFY2(faltam.isEmpty(), qPrintable(faltam.join(QLatin1Char(' '))));
    for (const Visto &v : m_vigia->vistos)
        for (const QString &p : problemas(v))
            passeio.falhas << Problema{v.nome, p};
    QVERIFY2(passeio.falhas.isEmpty(), qPrintable(passeio.relatorio({})));
}

void TstTelas::caminhosDoAfloramento_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QStringList>("esperadas");
    // A gneiss with samples, petrography and complements; an outcrop with a
    // mineral occurrence and its substances.
    QTest::newRow("JS-0002") << QStringLiteral("JS-0002")
                             << QStringList{QStringLiteral("frmRochas"), QStringLiteral("frmIncluir_Rochas"),
                                            QStringLiteral("frmRochas_Complementos"), QStringLiteral("frmIncluir_Petro"),
                                            QStringLiteral("frmEstruturas"), QStringLiteral("frmIlustracoes"),
                                            QStringLiteral("frmRochas_AmostrasColetadas"),
                                            QStringLiteral("frmRochas_AnaliseAmostra")};
    QTest::newRow("AR-0002") << QStringLiteral("AR-0002")
                             << QStringList{QStringLiteral("frmContato"), QStringLiteral("frmIncluir_Contato"),
                                            QStringLiteral("frmIncluir_Recursos")};
}

// Every window the outcrop window leads to, through its buttons, the lists'
// add buttons and rows and the hubs.
void TstTelas::caminhosDoAfloramento()
{
    QFETCH(QString, campo);
    QFETCH(QStringList, esperadas);
    PastaTeste pasta(true, true);
    MessageRecorder rec;
    iniciaPercurso();
    const auto fimDoPercurso = qScopeGuard(encerraPercurso);
    Passeio passeio(*m_vigia);
    qint64 aflo = 0;
    frmAfloramento *f = abreAfloramentoDemo(campo, &aflo);
    QVERIFY(f);
    f->mostra();
    passeio.caminhos.parte(f);
    passeio.caminhos.explora(f);
    QStringList faltam;
    for (const QString &n : esperadas)
        if (!passeio.janelas.contains(n))
            faltam << n;
    QVERIFY2(faltam.isEmpty() && passeio.falhas.isEmpty(), qPrintable(passeio.relatorio(faltam)));
    qInfo("%lld janelas vistas a partir de %s", qlonglong(passeio.janelas.size()), qPrintable(campo));
}

// The petrographic register's road: a sample registered, the thin-section
// register beside it, and everything the section leads to (mesoscopy, the
// microscopy hub, its editors and lists, the mineral hub).
void TstTelas::laminaEMicroscopia()
{
    PastaTeste pasta(true, true);
    MessageRecorder rec;
    iniciaPercurso();
    const auto fimDoPercurso = qScopeGuard(encerraPercurso);
    Passeio passeio(*m_vigia);
    qint64 aflo = 0, gnaisse = 0;
    frmIncluir_Rochas *rocha = abreRochaDemo(QStringLiteral("JS-0002"), QStringLiteral("Gnaisse"), &aflo, &gnaisse);
    QVERIFY(rocha);
    QVERIFY(passeio.espera(rocha));
    clica(rocha->cmdPetro);
    frmIncluir_Petro *registro = Forms::loaded<frmIncluir_Petro>();
    QVERIFY(registro && registro->isVisible());
    QVERIFY(escolhe(registro->cbAmColetada, QStringLiteral("JS-0002-A (Gnaisse)")));
    clica(registro->cmdSalvar);
    QVERIFY(passeio.espera(registro));
    // The thin-section register first (beside the register), then the rest.
    passeio.caminhos.parte(registro);
    passeio.caminhos.abre(registro, QStringLiteral("cmdClasPetro"), [&] { clica(registro->cmdClasPetro); });
    passeio.caminhos.explora(registro);
    QStringList faltam;
    for (const char *n : {"frmClasPetro", "frmMicro_Complementos", "frmMineral_Complementos", "frmIncluir_Meso"})
        if (!passeio.janelas.contains(QString::fromLatin1(n)))
            faltam << QString::fromLatin1(n);
    QVERIFY2(faltam.isEmpty() && passeio.falhas.isEmpty(), qPrintable(passeio.relatorio(faltam)));
    qInfo("%lld janelas vistas a partir do registro petrográfico", qlonglong(passeio.janelas.size()));
}

// A mineral resource stored for an outcrop, and everything it leads to: its
// substance list and record (beside the list), the substance's complements
// hub and editors, and the resource's other lists.
void TstTelas::recursoESubstancias()
{
    PastaTeste pasta(true, true);
    MessageRecorder rec;
    iniciaPercurso();
    const auto fimDoPercurso = qScopeGuard(encerraPercurso);
    Passeio passeio(*m_vigia);
    qint64 aflo = 0;
    frmAfloramento *o = abreAfloramentoDemo(QStringLiteral("AR-0002"), &aflo);
    QVERIFY(o);
    clica(o->cmdRecMin);
    frmIncluir_Recursos *r = Forms::loaded<frmIncluir_Recursos>();
    QVERIFY(r && r->isVisible());
    QVERIFY(escolhe(r->cbStatus, QStringLiteral("Mina")));
    QVERIFY(escolhe(r->cbGrauImp, QStringLiteral("Jazida")));
    QVERIFY(escolhe(r->cbLocMina, QStringLiteral("Subterrânea")));
    QVERIFY(escolhe(r->cbSitMina, QStringLiteral("Inativa")));
    QVERIFY(escolhe(r->cbMinaInat, QStringLiteral("Paralisada")));
    QVERIFY(escolhe(r->cbSubstancia, QStringLiteral("Ouro")));
    QVERIFY(escolhe(r->cbTipoGenetico, QStringLiteral("Primário")));
    QVERIFY(escolhe(r->cbImportancia, QStringLiteral("Principal")));
    clica(r->cmdSalvar);
    QVERIFY(frmIncluir_Recursos::pk > 0);
    passeio.caminhos.parte(r);
    passeio.caminhos.explora(r);
    QStringList faltam;
    for (const char *n : {"frmSubstancia", "frmIncluir_Substancia", "frmSubs_Complementos", "frmGeom", "frmGanga",
                          "frmMetalog"})
        if (!passeio.janelas.contains(QString::fromLatin1(n)))
            faltam << QString::fromLatin1(n);
    QVERIFY2(faltam.isEmpty() && passeio.falhas.isEmpty(), qPrintable(passeio.relatorio(faltam)));
    qInfo("%lld janelas vistas a partir do recurso mineral", qlonglong(passeio.janelas.size()));
}

// ---- the screens ----------------------------------------------------------------

class TstTelasXvfb : public QObject {
    Q_OBJECT
private slots:
    void telas_data();
    void telas();
};

void TstTelasXvfb::telas_data() { na_tela::tamanhos(); }

void TstTelasXvfb::telas()
{
    QFETCH(QString, tamanho);
    const na_tela::Resultado r = na_tela::roda(tamanho, 600000, QStringLiteral("janelas vistas"));
    if (r.falta)
        QSKIP(qPrintable(r.erro));
    QVERIFY2(r.erro.isEmpty(), qPrintable(r.erro));
}

int main(int argc, char **argv) { return na_tela::principal<TstTelas, TstTelasXvfb>(argc, argv); }

#include "tst_telas_xvfb.moc"
