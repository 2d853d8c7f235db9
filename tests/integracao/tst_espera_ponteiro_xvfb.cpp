// After a wait for a file another program holds, the main window's controls
// answer the user's pointer as it really is. The wait's box is modal: the
// moves the X server makes behind it never reach the program, and the box
// stands over the list. A click on the box's "Cancelar" leaves the list
// under it taking the next click and double click at once (they were dropped
// until the pointer left the list and came back); the pointer moved onto
// "&Sair" while the box was up presses it once the file is let go (its click
// did nothing, as if "&Sair" had taken the place of what the pointer was on
// when the wait began). Also when Qt's frame of the box is far off as the
// pointer comes onto it (its margins read while the window manager still
// sized the frame: the list took no click after "Cancelar").
//
// Clicks and moves are made by the X server (XTEST) under each X11 window
// manager and with none; the executable runs itself once per screen size on
// a display of its own.

#include "ApoioPercurso.h"
#include "EntradaX.h"
#include "EsperaBanco.h"
#include "Mensagens.h"
#include "db/Espera.h"
#include "Inicio.h"
#include "OutroPrograma.h"
#include "PastaPrograma.h"
#include "QuadroX.h"
#include "TelaVirtual.h"
#include "frmLogin.h"
#include "frmMain.h"

#include <QDialog>
#include <QMessageBox>
#include <QScopeGuard>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStyleHints>
#include <QTimer>
#include <cstring>
#include <memory>

using namespace percurso_teste;

namespace {

QString nome(const QWidget *w)
{
    return w ? w->objectName() + QLatin1Char(' ') + QString::fromLatin1(w->metaObject()->className())
             : QStringLiteral("nada do programa");
}

// The user at a button once the X server shows it (what it has under the
// button's middle is it): `age` runs once. Polled from a timer, since the
// step that waits runs its own event loop below the test's.
class QuandoNaTela {
public:
    QuandoNaTela(std::function<QAbstractButton *()> botao, std::function<void(QAbstractButton *)> age)
        : m_botao(std::move(botao)), m_age(std::move(age))
    {
        m_t.setInterval(10);
        QObject::connect(&m_t, &QTimer::timeout, [this] {
            QAbstractButton *b = m_botao();
            if (!b || !b->isVisible() || QApplication::widgetAt(b->mapToGlobal(b->rect().center())) != b)
                return;
            m_t.stop();
            feito = true;
            m_age(b);
        });
        m_t.start();
    }
    bool feito = false;

private:
    std::function<QAbstractButton *()> m_botao;
    std::function<void(QAbstractButton *)> m_age;
    QTimer m_t;
};

// "Cancelar" of the wait's box.
QAbstractButton *cancelarDaEspera()
{
    QDialog *d = dialogoEsperaBanco();
    return d ? d->findChild<QPushButton *>(QStringLiteral("cmdCancelar")) : nullptr;
}

// OK of the program's box, shown as the program shows it.
QAbstractButton *okDaCaixa()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    return box ? box->button(QMessageBox::Ok) : nullptr;
}

QPoint meio(const QWidget *w) { return w->mapToGlobal(w->rect().center()); }

// What the main window has at a place of the screen, whatever stands over it.
QString sob(QWidget *janela, QPoint global) { return nome(janela->childAt(janela->mapFromGlobal(global))); }

// Whether the X server shows the window (or its frame) at a place of the
// screen: where the user sees it, a click lands on it.
bool naTelaEm(const QWidget *janela, QPoint global)
{
    xcb_connection_t *c = entrada_x::conexao();
    if (!c || !janela->windowHandle() || !janela->windowHandle()->handle())
        return false;
    const xcb_window_t raiz = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const qreal escala = janela->devicePixelRatio();
    xcb_translate_coordinates_reply_t *t = xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, raiz, raiz, int16_t(qRound(global.x() * escala)), int16_t(qRound(global.y() * escala))),
        nullptr);
    const xcb_window_t topo = t ? t->child : XCB_NONE;
    std::free(t);
    return topo != XCB_NONE && topo == quadro_x::molduraDe(c, xcb_window_t(janela->winId()));
}

// A window manager's frame as Qt may first read it: the box put by the test
// (a display with no window manager) into a window of its own 1x1, Qt made to
// read its frame so, then that window given the box's size, which Qt is not
// told; the frame goes with the box, as a window manager's does. Undone at
// the end.
class MolduraTardia : public QObject {
public:
    explicit MolduraTardia(QWidget *caixa) : m_caixa(caixa), m_c(entrada_x::conexao())
    {
        caixa->installEventFilter(this);
        m_janela = xcb_window_t(caixa->winId());
        const xcb_window_t raiz = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        const QRect g = caixa->geometry();
        m_quadro = xcb_generate_id(m_c);
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, m_quadro, raiz, int16_t(g.x()), int16_t(g.y()), 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_reparent_window(m_c, m_janela, m_quadro, 0, 0);
        xcb_map_window(m_c, m_quadro);
        // Where the box stands on the screen, as a window manager tells it.
        xcb_configure_notify_event_t ev{};
        ev.response_type = XCB_CONFIGURE_NOTIFY;
        ev.event = ev.window = m_janela;
        ev.x = int16_t(g.x());
        ev.y = int16_t(g.y());
        ev.width = uint16_t(g.width());
        ev.height = uint16_t(g.height());
        char evento[32] = {};
        std::memcpy(evento, &ev, sizeof ev);
        xcb_send_event(m_c, 0, m_janela, XCB_EVENT_MASK_STRUCTURE_NOTIFY, evento);
        xcb_flush(m_c);
    }
    ~MolduraTardia()
    {
        const xcb_window_t raiz = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        xcb_reparent_window(m_c, m_janela, raiz, int16_t(m_caixa ? m_caixa->x() : 0), int16_t(m_caixa ? m_caixa->y() : 0));
        xcb_destroy_window(m_c, m_quadro);
        xcb_flush(m_c);
    }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o == m_caixa.data() && e->type() == QEvent::Hide) {
            xcb_unmap_window(m_c, m_quadro);
            xcb_flush(m_c);
        }
        return false;
    }
    // Qt has read the frame 1x1; the frame then takes the box's size.
    bool lida()
    {
        if (!passeio::espera([this] { return !m_caixa || m_caixa->frameGeometry().size() == QSize(1, 1); }, 10000))
            return false;
        const uint32_t tamanho[] = {uint32_t(m_caixa->width()), uint32_t(m_caixa->height())};
        xcb_configure_window(m_c, m_quadro, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, tamanho);
        xcb_flush(m_c);
        return true;
    }

private:
    QPointer<QWidget> m_caixa;
    xcb_connection_t *m_c;
    xcb_window_t m_janela = XCB_NONE, m_quadro = XCB_NONE;
};

} // namespace

class TstEsperaPonteiro : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        const QString erro = esperaGerenciadorSeHouver(30000);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
    }
    void cleanup() { encerraPercurso(); }
    void depoisDaEspera_data();
    void depoisDaEspera();
};

void TstEsperaPonteiro::depoisDaEspera_data()
{
    QTest::addColumn<QString>("fim");
    QTest::addColumn<QString>("depois");
    // The double click on a row waits to open the outcrop.
    QTest::newRow("Cancelar, um clique na lista") << QStringLiteral("cancelar") << QStringLiteral("clique");
    QTest::newRow("Cancelar, um duplo clique na lista") << QStringLiteral("cancelar") << QStringLiteral("duplo clique");
    QTest::newRow("no limite, um clique na lista") << QStringLiteral("limite") << QStringLiteral("clique");
    // Only where the test can play the window manager (none on the display).
    if (na_tela::semGerenciador())
        QTest::newRow("Cancelar com a moldura lida antes do tamanho, um clique na lista")
            << QStringLiteral("cancelar, moldura tardia") << QStringLiteral("clique");
    // "Localizar Tudo" waits; the pointer goes onto "&Sair" behind the box,
    // then the other program lets the file go.
    QTest::newRow("ponteiro em Sair, o arquivo solto") << QStringLiteral("solta") << QStringLiteral("sair");
}

void TstEsperaPonteiro::depoisDaEspera()
{
    QFETCH(QString, fim);
    QFETCH(QString, depois);
    const QScopedValueRollback<int> caixa(mostraEsperaMs, 300);
    PastaTeste pasta(true, true);
    PlataformaFalsa plataforma;
    plataforma.processos = {nomeArquivoZorv()};
    MessageRecorder rec;
    iniciaPercurso();

    Main();
    frmLogin *login = Forms::loaded<frmLogin>();
    QVERIFY(login && login->isVisible());
    QTest::keyClicks(login->txtUserName, QStringLiteral("demo"));
    QTest::keyClicks(login->txtPassword, QStringLiteral("demo"));
    clica(login->cmdOK);
    QPointer<frmMain> principal = Forms::loaded<frmMain>();
    QVERIFY(principal && principal->isVisible());
    QVERIFY(passeio::espera([&] { return QGuiApplication::focusWindow() == principal->windowHandle(); }, 15000));
    Grid *g = principal->MSF_Afloramento;
    QVERIFY2(g->rows() > 3, "a lista do demo tem afloramentos");
    const auto pontoDaLinha = [g](int linha) {
        const QModelIndex i = g->model()->index(linha - 1, 1);
        g->scrollTo(i);
        return g->viewport()->mapToGlobal(g->visualRect(i).center());
    };

    auto outro = std::make_unique<OutroPrograma>(cnPrincipal.path());
    QVERIFY(outro->segura());
    if (depois == QLatin1String("sair")) {
        const QPoint sair = meio(principal->cmdSair);
        QString sobSair;
        bool soltou = false;
        QuandoNaTela usuario(cancelarDaEspera, [&](QAbstractButton *) {
            QVERIFY(entrada_x::move(sair));
            // The X server has it there; the program is sent no move.
            if (!passeio::espera([&] { return QCursor::pos() == sair; }, 5000))
                return;
            sobSair = nome(QApplication::widgetAt(sair));
            outro->solta();
            soltou = true;
        });
        QVERIFY(entrada_x::clique(meio(principal->cmdLocalizarTudo)));
        QVERIFY(passeio::espera([&] { return soltou && !dialogoEsperaBanco(); }, 20000));
        QCOMPARE(sobSair, nome(principal->cmdSair));
        QVERIFY2(!g->naoLida() && g->rows() > 3, "a lista foi lida depois que o arquivo foi solto");
        QCOMPARE(QCursor::pos(), sair);
        // The user's click where the pointer is: the program leaves.
        QVERIFY(entrada_x::clique(sair));
        QVERIFY2(passeio::espera([&] { return !principal || !principal->isVisible(); }, 20000),
                 qPrintable(QStringLiteral("\"&Sair\" não saiu; retido: ") + nome(controleTrocado())));
        return;
    }

    // The double click on a row waits. "Cancelar" clicked by the X server;
    // or the pointer put on it until the bound, and the bound's box (shown
    // as the program shows it) answered by a click on its OK.
    const int primeira = 1;
    const int outra = 3;
    QPoint ultimo; // the last click on a box
    QStringList sobAsCaixas;
    std::unique_ptr<QScopedValueRollback<int>> limite;
    MessageSink *gravador = nullptr;
    const auto fimDasCaixas = qScopeGuard([&] {
        if (gravador)
            setMessageSink(gravador);
    });
    std::unique_ptr<QuandoNaTela> ok;
    if (fim == QLatin1String("limite")) {
        limite = std::make_unique<QScopedValueRollback<int>>(db::esperaLockMs, 2000);
        gravador = setMessageSink(nullptr);
        ok = std::make_unique<QuandoNaTela>(okDaCaixa, [&](QAbstractButton *b) {
            ultimo = meio(b);
            sobAsCaixas << sob(principal, ultimo);
            entrada_x::clique(ultimo);
        });
    }
    std::unique_ptr<MolduraTardia> moldura;
    QuandoNaTela usuario(cancelarDaEspera, [&](QAbstractButton *b) {
        if (fim == QLatin1String("cancelar, moldura tardia")) {
            moldura = std::make_unique<MolduraTardia>(b->window());
            if (!moldura->lida())
                return;
        }
        ultimo = meio(b);
        sobAsCaixas << sob(principal, ultimo);
        if (fim == QLatin1String("limite"))
            entrada_x::move(ultimo);
        else
            entrada_x::clique(ultimo);
    });
    QVERIFY(entrada_x::duploCliqueRecebido(pontoDaLinha(primeira), principal));
    QVERIFY(passeio::espera([&] { return usuario.feito && (!ok || ok->feito) && !dialogoEsperaBanco(); }, 20000));
    QVERIFY(passeio::espera([&] { return principal && principal->isVisible() && !Forms::isLoaded<frmAfloramento>(); },
                            10000));
    // The boxes stood over the list: the case this test is about.
    QCOMPARE(sobAsCaixas, QStringList(ok ? 2 : 1, nome(g->viewport())));
    outro.reset();

    const QPoint alvo = pontoDaLinha(outra);
    const int distancia = QGuiApplication::styleHints()->mouseDoubleClickDistance();
    // Not the second half of a double click on the box.
    QVERIFY((alvo - ultimo).manhattanLength() > 2 * distancia);
    // The user clicks once the list is in sight there: the box gone from the
    // X server too (a busy window manager takes its frame away late).
    QVERIFY2(passeio::espera([&] { return naTelaEm(principal, alvo); }, 10000), "a lista não apareceu sob o ponteiro");
    if (depois == QLatin1String("clique")) {
        QVERIFY(entrada_x::clique(alvo));
        QVERIFY2(passeio::espera([&] { return g->row() == outra; }, 5000),
                 qPrintable(QStringLiteral("o clique na linha %1 não a escolheu (linha %2); retido: %3")
                                .arg(outra)
                                .arg(g->row())
                                .arg(nome(controleTrocado()))));
    } else {
        bool veio = false;
        quandoAberta<frmGeologo>([](frmGeologo *geo) { geo->cmdCancel_Click(); }, &veio);
        QVERIFY(entrada_x::duploCliqueRecebido(alvo, principal));
        QVERIFY2(passeio::espera([&] { return veio; }, 10000),
                 qPrintable(QStringLiteral("o duplo clique na linha %1 não abriu nada; retido: %2")
                                .arg(outra)
                                .arg(nome(controleTrocado()))));
        QVERIFY(passeio::espera([&] { return principal && principal->isVisible(); }, 10000));
    }
}

int main(int argc, char **argv) { return na_tela::principal<TstEsperaPonteiro>(argc, argv, 300000, "Totals"); }

#include "tst_espera_ponteiro_xvfb.moc"
