// The geologist's typing on the Wayland desktops Debian, Ubuntu and Fedora
// start (GNOME's mutter, KDE's KWin), with the compositor's own keyboard and
// pointer (EntradaDoCompositor.h), the program on the compositor's Xwayland
// as it runs there by default (desktops "mutter-x", "kwin-wayland-x") or,
// as the user may ask, its Wayland client ("mutter", "kwin-wayland"):
// - "&Novo" on a stored outcrop, "ana" in "Geólogo", Alt+C and "45", typed
//   at once, give the field number "AR-45" (natively KWin gave "AR-5", a
//   wrong number that looks valid);
// - the keys typed right after "&Alterar" all reach the input it opens
//   (natively the first was lost: "gr" gave "Riolito");
// - "&Novo" on a stored outcrop grows the window with the first rock's
//   frame inside the screen (natively it ran off the screen's bottom);
// - "Geólogo" comes up over the outcrop, and a quick click on the outcrop
//   behind it leaves the keyboard in it (natively on mutter Alt+C then
//   went to the blocked outcrop).
//
// The executable runs itself once per screen size under the compositor
// BRELVO_DESKTOP names, started and ended here; it skips where that
// compositor is not installed.

#include "ApoioPercurso.h"
#include "EntradaDoCompositor.h"
#include "QuadroX.h"
#include "MolduraDoGerenciador.h"
#include "TelaVirtual.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>

using namespace percurso_teste;

namespace {

bool wayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

QString nomeDe(const QWidget *w)
{
    return w ? w->objectName() + QLatin1Char(' ') + QString::fromLatin1(w->metaObject()->className())
             : QStringLiteral("nenhum");
}

// The keyboard's window and control as the program has them.
QString ondeEsta()
{
    const QWindow *j = QGuiApplication::focusWindow();
    return QStringLiteral("janela %1, controle %2")
        .arg(j ? j->title() : QStringLiteral("nenhuma"), nomeDe(QApplication::focusWidget()));
}

// Shown, given the keyboard by the compositor, and still for a moment (a
// window the compositor has just framed may still move).
bool comTeclado(QWidget *w)
{
    QPointer<QWidget> p(w);
    QElapsedTimer desde;
    bool tinha = false;
    return passeio::espera(
        [&] {
            const bool tem = p && p->isVisible() && QGuiApplication::focusWindow() == p->windowHandle();
            if (tem && !tinha)
                desde.start();
            tinha = tem;
            return tem && desde.elapsed() >= 300;
        },
        15000);
}

// An input of the window (a box or a list), where the user types.
bool entradaDe(const QWidget *janela, const QWidget *w)
{
    return w && w->window() == janela && (qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w));
}

// The demo outcrop AR-0006 (stored), shown as the main list shows it (or
// maximised: then any point of the screen is on it) and given the keyboard
// by the compositor; nullptr, with *falha said, otherwise.
frmAfloramento *afloramentoComTeclado(bool maximizada, QString *falha)
{
    qint64 aflo = 0;
    frmAfloramento *f = abreAfloramentoDemo(QStringLiteral("AR-0006"), &aflo);
    if (!f) {
        *falha = QStringLiteral("o afloramento AR-0006 não abriu");
        return nullptr;
    }
    if (maximizada)
        f->showMaximized();
    else
        f->mostra();
    if (comTeclado(f))
        return f;
    *falha = QStringLiteral("o afloramento não teve o teclado: ") + ondeEsta();
    return nullptr;
}

// The frame the user sees, as the window manager states it around the
// window (mutter's frame window is a pixel wider each side, a border for the
// pointer to resize by, not drawn), else as the X server has it (the program
// on Xwayland); empty on Wayland, where no client is told where its windows
// stand.
QRect quadro(const QWidget *w)
{
    if (wayland())
        return {};
    const moldura::Resposta m = moldura::doGerenciador(w->windowHandle());
    if (m.estado == moldura::Estado::Emoldurada)
        return w->geometry().marginsAdded(m.margens);
    return quadroNoServidor(w->windowHandle());
}

// Under KWin the screen the user sees is the window its output is shown
// in, on the input display: the first and last of its lines that show
// anything but the empty desktop (black), read from that X server; -1, -1
// elsewhere or where nothing shows.
QPair<int, int> linhasMostradas()
{
    const QString d = na_tela::displayDeEntrada();
    if (d.isEmpty())
        return {-1, -1};
    xcb_connection_t *c = xcb_connect(d.toLocal8Bit().constData(), nullptr);
    const auto fim = qScopeGuard([c] { xcb_disconnect(c); });
    if (xcb_connection_has_error(c))
        return {-1, -1};
    const xcb_screen_t *tela = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    xcb_get_image_reply_t *img = xcb_get_image_reply(
        c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, tela->root, 0, 0, tela->width_in_pixels, tela->height_in_pixels, ~0u),
        nullptr);
    if (!img)
        return {-1, -1};
    const auto libera = qScopeGuard([img] { std::free(img); });
    const int largura = tela->width_in_pixels, altura = tela->height_in_pixels;
    if (xcb_get_image_data_length(img) < largura * altura * 4)
        return {-1, -1};
    const auto *px = reinterpret_cast<const quint32 *>(xcb_get_image_data(img));
    int primeira = -1, ultima = -1;
    for (int y = 0; y < altura; ++y)
        for (int x = 0; x < largura; ++x)
            if ((px[y * largura + x] & 0xffffff) != 0) {
                if (primeira < 0)
                    primeira = y;
                ultima = y;
                break;
            }
    return {primeira, ultima};
}

// What `w` shows once it has shown the same for a while after `pronto()`
// (keys still on their way land meanwhile).
QString assentado(const std::function<bool()> &pronto, const std::function<QString()> &mostra)
{
    QString antes = mostra();
    QElapsedTimer igual;
    igual.start();
    passeio::espera(
        [&] {
            const QString agora = mostra();
            if (agora != antes) {
                antes = agora;
                igual.restart();
            }
            return pronto() && igual.elapsed() >= 1000;
        },
        15000);
    return mostra();
}

} // namespace

class TstTecladoCompositor : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        const QString erro = m_entrada.inicia();
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        // The compositor adds its keyboard at its first key: a user's is
        // there from the start.
        m_entrada.tecla(0xffe1 /* Shift */);
        if (!wayland()) {
            const QString wm = esperaGerenciador(30000);
            QVERIFY2(wm.isEmpty(), qPrintable(wm));
        }
    }
    void init() { iniciaPercurso(); }
    void cleanup() { encerraPercurso(); }
    void geologoDeUmaVez();
    void aposAlterar_data();
    void aposAlterar();
    void novoInteiro();
    void cliqueAtrasDoGeologo();

private:
    EntradaDoCompositor m_entrada;
};

// "&Novo" on a stored outcrop, the geologist's first letters, Alt+C and the
// field number, typed at once as a user who knows the windows types them.
void TstTecladoCompositor::geologoDeUmaVez()
{
    PastaTeste pasta(true, true);
    MessageRecorder rec;
    const auto fim = qScopeGuard([] { Forms::descartaTodas(); });
    QString falha;
    QPointer<frmAfloramento> f = afloramentoComTeclado(false, &falha);
    QVERIFY2(f, qPrintable(falha));
    m_entrada.atalho(QLatin1Char('n'));
    m_entrada.digita(QStringLiteral("ana"));
    m_entrada.atalho(QLatin1Char('c'));
    m_entrada.digita(QStringLiteral("45"));
    const QString numero = assentado(
        [&] { return !f || (!Forms::isLoaded<frmGeologo>() && f->emEdicao()); },
        [&] { return f ? f->txtCodBrelvo->text() : QString(); });
    if (Forms::isLoaded<frmGeologo>())
        Forms::get<frmGeologo>().cmdCancel_Click();
    QVERIFY2(f, "o afloramento fechou");
    QVERIFY2(numero == QLatin1String("AR-45"),
             qPrintable(QStringLiteral("número de campo \"%1\", não \"AR-45\" (%2)").arg(numero, ondeEsta())));
    SEM_CAIXAS(rec);
}

void TstTecladoCompositor::aposAlterar_data()
{
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<QString>("esperado");
    QTest::addColumn<bool>("deUmaVez");
    for (const bool deUmaVez : {false, true}) {
        const char *como = deUmaVez ? "de uma vez" : "no editável";
        // The rock type's list picks by what is typed: "r" alone is Riolito.
        QTest::addRow("Cadastrar Rocha, gr, %s", como)
            << QStringLiteral("gr") << QStringLiteral("Granito") << deUmaVez;
    }
}

// "&Alterar" on the granite by its key, then keys, at once or as soon as
// the window is in edit mode with the keyboard in an input: every one
// reaches the input.
void TstTecladoCompositor::aposAlterar()
{
    QFETCH(QString, teclas);
    QFETCH(QString, esperado);
    QFETCH(bool, deUmaVez);
    PastaTeste pasta(true, true);
    MessageRecorder rec;
    const auto fim = qScopeGuard([] { Forms::descartaTodas(); });
    qint64 aflo = 0, rocha = 0;
    QPointer<RecordWindow> r = abreRochaDemo(QStringLiteral("AR-0006"), QStringLiteral("Granito"), &aflo, &rocha);
    QVERIFY(r);
    QVERIFY2(comTeclado(r), qPrintable(QStringLiteral("a janela não teve o teclado: ") + ondeEsta()));
    m_entrada.atalho(QLatin1Char('a'));
    if (!deUmaVez)
        QVERIFY2(passeio::espera([&] { return !r || (r->emEdicao() && QGuiApplication::focusWindow() == r->windowHandle()
                                                     && entradaDe(r, QApplication::focusWidget())); },
                                 10000),
                 qPrintable(QStringLiteral("\"&Alterar\" sem o teclado na primeira entrada: ") + ondeEsta()));
    m_entrada.digita(teclas);
    QPointer<QWidget> entrada;
    const QString visto = assentado(
        [&] { return !r || r->emEdicao(); },
        [&] {
            entrada = QApplication::focusWidget();
            if (auto *l = qobject_cast<QLineEdit *>(entrada.data()))
                return l->text();
            if (auto *c = qobject_cast<QComboBox *>(entrada.data()))
                return c->currentText();
            return QString();
        });
    QVERIFY2(r && r->emEdicao(), "\"&Alterar\" não chegou à janela");
    QVERIFY2(visto.startsWith(esperado), qPrintable(QStringLiteral("%1 mostra \"%2\", não \"%3\" (%4)")
                                                        .arg(nomeDe(entrada), visto, esperado, ondeEsta())));
    SEM_CAIXAS(rec);
}

// "&Novo" on a stored outcrop shows the first rock's frame: the window that
// grows stays inside the screen (on the X server; a Wayland client is not
// told where it stands, so there only its size is checked).
void TstTecladoCompositor::novoInteiro()
{
    PastaTeste pasta(true, true);
    MessageRecorder rec;
    const auto fim = qScopeGuard([] { Forms::descartaTodas(); });
    QString falha;
    QPointer<frmAfloramento> f = afloramentoComTeclado(false, &falha);
    QVERIFY2(f, qPrintable(falha));
    bool geologo = false;
    quandoAberta<frmGeologo>(
        [this](frmGeologo *g) {
            comTeclado(g);
            m_entrada.digita(QStringLiteral("ana"));
            m_entrada.atalho(QLatin1Char('c'));
        },
        &geologo);
    m_entrada.atalho(QLatin1Char('n'));
    QVERIFY2(passeio::espera([&] { return !f || (f->emEdicao() && !Forms::isLoaded<frmGeologo>()); }, 15000),
             qPrintable(QStringLiteral("\"&Novo\" não chegou ao fim (Geólogo %1; %2)")
                            .arg(geologo ? QStringLiteral("aberto") : QStringLiteral("não aberto"), ondeEsta())));
    const QRect tela = f->screen()->availableGeometry();
    const QString visto = assentado([] { return true; }, [&] {
        const QRect q = quadro(f);
        return QStringLiteral("%1,%2 %3x%4 (janela %5x%6)")
            .arg(q.x()).arg(q.y()).arg(q.width()).arg(q.height()).arg(f->width()).arg(f->height());
    });
    const QRect q = quadro(f);
    qInfo("tela %d,%d %dx%d, afloramento novo: %s", tela.x(), tela.y(), tela.width(), tela.height(), qPrintable(visto));
    QVERIFY2(f->frameGeometry().height() <= tela.height(), qPrintable(QStringLiteral("mais alta que a tela: ") + visto));
    if (!wayland())
        QVERIFY2(tela.contains(q), qPrintable(QStringLiteral("fora da tela: ") + visto));
    // A Wayland client is not told where it stands: under KWin the screen
    // shows whether the window fits (the frame is the window's height and
    // KWin's title bar, at least 20 px).
    if (const auto [primeira, ultima] = linhasMostradas(); wayland() && primeira >= 0) {
        qInfo("na tela do KWin: linhas %d a %d", primeira, ultima);
        QVERIFY2(ultima - primeira + 1 >= f->height() + 20,
                 qPrintable(QStringLiteral("a janela de %1 px de altura mostra só %2 linhas (%3 a %4): corre para fora da tela")
                                .arg(f->height()).arg(ultima - primeira + 1).arg(primeira).arg(ultima)));
    }
    SEM_CAIXAS(rec);
}

// "Geólogo" over the outcrop; a quick click (press and release at once) on
// the outcrop behind it, then Alt+C: the dialog takes it.
void TstTecladoCompositor::cliqueAtrasDoGeologo()
{
    PastaTeste pasta(true, true);
    MessageRecorder rec;
    const auto fim = qScopeGuard([] { Forms::descartaTodas(); });
    // On Wayland no client knows where its window stands: there the outcrop
    // fills the screen, so that a point of the screen is on it.
    QString falha;
    QPointer<frmAfloramento> f = afloramentoComTeclado(wayland(), &falha);
    QVERIFY2(f, qPrintable(falha));
    bool geologo = false, fechou = false;
    quandoAberta<frmGeologo>(
        [&](frmGeologo *g) {
            QPointer<frmGeologo> pg(g);
            if (!comTeclado(g))
                falha = QStringLiteral("Geólogo não teve o teclado: ") + ondeEsta();
            m_entrada.digita(QStringLiteral("ana"));
            const QRect qa = quadro(f), qg = quadro(g);
            if (!wayland()) {
                qInfo("afloramento %d,%d %dx%d, Geólogo %d,%d %dx%d", qa.x(), qa.y(), qa.width(), qa.height(), qg.x(),
                      qg.y(), qg.width(), qg.height());
                if (!qa.contains(qg.center()))
                    falha += QStringLiteral(" Geólogo fora do afloramento");
            }
            // Below the dialog, on the outcrop: its frame's bottom left.
            const QRect area = f->screen()->geometry();
            const QPoint atras = wayland() ? QPoint(area.left() + area.width() / 8, area.bottom() - area.height() / 8)
                                           : QPoint(qa.left() + qa.width() / 8, qa.bottom() - qa.height() / 8);
            if (!wayland() && qg.contains(atras))
                falha += QStringLiteral(" sem lugar do afloramento fora do Geólogo");
            m_entrada.clica(atras, 0);
            QTest::qWait(500);
            m_entrada.atalho(QLatin1Char('c'));
            fechou = passeio::espera([&] { return !pg || !pg->isVisible(); }, 5000);
            if (pg && pg->isVisible())
                pg->cmdCancel_Click();
        },
        &geologo);
    m_entrada.atalho(QLatin1Char('n'));
    QVERIFY2(passeio::espera([&] { return geologo && !Forms::isLoaded<frmGeologo>(); }, 20000),
             "Geólogo não abriu ou não fechou");
    QVERIFY2(falha.isEmpty(), qPrintable(falha));
    QVERIFY2(fechou, qPrintable(QStringLiteral("Alt+C não chegou ao Geólogo após o clique atrás: ") + ondeEsta()));
}

int main(int argc, char **argv)
{
    return na_tela::principal<TstTecladoCompositor>(argc, argv, 240000, "Totals");
}

#include "tst_teclado_compositor.moc"
