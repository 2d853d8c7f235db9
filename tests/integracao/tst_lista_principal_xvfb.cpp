// The main list answers a user's double click on a row whatever window it
// opened and the user left before: the outcrop ("Geólogo" over it), a new
// outcrop, "Exporta", the manual. The double click is made by the X server
// (XTEST), so it reaches the program as the user's does, through the X
// window under the pointer: once "Exporta" had been shown, four controls of
// the main window had X windows of their own and the second press of every
// double click was dropped as one for another window. A control of the
// main window given a native window of its own must not change that either.
//
// The executable runs itself once per screen size on a display of its own
// (Xvfb and the window manager BRELVO_DESKTOP names).

#include "ApoioPercurso.h"
#include "EntradaX.h"
#include "Inicio.h"
#include "PastaPrograma.h"
#include "QuadroX.h"
#include "RegistroExportacao.h"
#include "TelaVirtual.h"
#include "frmExporta.h"
#include "frmLogin.h"
#include "frmMain.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QPointer>

using namespace percurso_teste;

namespace {

const QString kGeologo = QStringLiteral("Ana Ribeiro (AR)  -  Superintendência Regional de Belo Horizonte");

// Framed by the window manager, its frame still for a moment, and given the
// keyboard: where a user's click lands on it. Empty when so; else what the
// X server and Qt had at the end (a failure seen once under heavy load
// showed a window Qt believed shown and focused, with no frame).
QString assentada(QWidget *w)
{
    QRect antes;
    bool emQuadro = false;
    QElapsedTimer parada;
    parada.start();
    const bool ok = passeio::espera(
        [&] {
            emQuadro = false;
            const QRect q = quadroNoServidor(w->windowHandle(), &emQuadro);
            if (q != antes) {
                antes = q;
                parada.restart();
            }
            return (emQuadro || na_tela::semGerenciador()) && parada.elapsed() >= 300
                   && QGuiApplication::focusWindow() == w->windowHandle();
        },
        15000);
    if (ok)
        return {};
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    int mapa = -1;
    if (c && w->windowHandle() && w->windowHandle()->handle()) {
        xcb_get_window_attributes_reply_t *a = xcb_get_window_attributes_reply(
            c, xcb_get_window_attributes(c, xcb_window_t(w->winId())), nullptr);
        mapa = a ? a->map_state : -1;
        std::free(a);
    }
    const QWindow *foco = QGuiApplication::focusWindow();
    return QStringLiteral("%1: quadro %2,%3 %4x%5%6, parado há %7 ms, mapa no servidor %8, teclado em %9")
        .arg(w->objectName())
        .arg(antes.x()).arg(antes.y()).arg(antes.width()).arg(antes.height())
        .arg(emQuadro ? QString() : QStringLiteral(" sem moldura"))
        .arg(parada.elapsed())
        .arg(mapa)
        .arg(foco ? foco->objectName() : QStringLiteral("nenhuma"));
}

// "Geólogo" confirmed as it comes, over the outcrop a row or "Novo" opens.
void confirmaGeologo(bool *feito)
{
    quandoAberta<frmGeologo>(
        [](frmGeologo *g) {
            escolhe(g->cbGeologo, kGeologo);
            clica(g->cmdOK);
            if (Forms::isLoaded<frmGeologo>())
                g->cmdCancel_Click();
        },
        feito);
}

// The outcrop window that came up, left by its "&Sair".
bool deixaAfloramento()
{
    frmAfloramento *a = Forms::loaded<frmAfloramento>();
    if (!a || !passeio::espera([a] { return a->isVisible(); }, 10000))
        return false;
    passeio::fecha(a);
    return passeio::espera([] { return !Forms::isLoaded<frmAfloramento>(); }, 10000);
}

// The main window's controls that are X windows of their own.
QStringList nativos(const QWidget *w)
{
    QStringList l;
    for (const QWidget *c : w->findChildren<QWidget *>())
        if (c->internalWinId())
            l << c->objectName() + QLatin1Char(' ') + QString::fromLatin1(c->metaObject()->className());
    return l;
}

} // namespace

class TstListaPrincipal : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        const QString erro = esperaGerenciadorSeHouver(30000);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
    }
    void cleanup() { encerraPercurso(); }
    void duploCliqueDepoisDe_data();
    void duploCliqueDepoisDe();
};

void TstListaPrincipal::duploCliqueDepoisDe_data()
{
    QTest::addColumn<QString>("antes");
    QTest::newRow("nada") << QStringLiteral("nada");
    QTest::newRow("afloramento") << QStringLiteral("afloramento");
    QTest::newRow("afloramento novo") << QStringLiteral("novo");
    QTest::newRow("exporta, regional diferente") << QStringLiteral("exporta");
    QTest::newRow("exporta, exportando") << QStringLiteral("exportando");
    QTest::newRow("ajuda") << QStringLiteral("ajuda");
    QTest::newRow("todas") << QStringLiteral("todas");
    QTest::newRow("controle nativo") << QStringLiteral("nativo");
}

void TstListaPrincipal::duploCliqueDepoisDe()
{
    QFETCH(QString, antes);
    PastaTeste pasta(true, true);
    PlataformaFalsa plataforma;
    plataforma.processos = {nomeArquivoZorv()};
    plataforma.regional.pais = QStringLiteral("Portugal");
    MessageRecorder rec;
    iniciaPercurso();
    registraJanelasExportacao();

    Main();
    frmLogin *login = Forms::loaded<frmLogin>();
    QVERIFY(login && login->isVisible());
    {
        const QString e = assentada(login);
        QVERIFY2(e.isEmpty(), qPrintable(e));
    }
    QTest::keyClicks(login->txtUserName, QStringLiteral("demo"));
    QTest::keyClicks(login->txtPassword, QStringLiteral("demo"));
    clica(login->cmdOK);
    QPointer<frmMain> principal = Forms::loaded<frmMain>();
    QVERIFY(principal && principal->isVisible());
    Grid *g = principal->MSF_Afloramento;
    const int linha = linhaCom(g, 1, QStringLiteral("AR-0001")) > 0 ? linhaCom(g, 1, QStringLiteral("AR-0001"))
                                                                      : g->rows() - 1;
    QVERIFY(linha > 0);

    const auto passo = [&](const QString &qual) {
        bool feito = false;
        if (qual == QLatin1String("afloramento")) {
            confirmaGeologo(&feito);
            duploClique(g, linha);
            QVERIFY(feito);
            QVERIFY(deixaAfloramento());
        } else if (qual == QLatin1String("novo")) {
            confirmaGeologo(&feito);
            clica(principal->cmdCadastrarAfloramento);
            QVERIFY(feito);
            QVERIFY(deixaAfloramento());
        } else if (qual == QLatin1String("exporta") || qual == QLatin1String("exportando")) {
            const bool exporta = qual == QLatin1String("exportando");
            quandoAberta<frmExporta>(
                [exporta](frmExporta *e) {
                    if (exporta) {
                        e->chk[0]->setChecked(true);
                        clica(e->cmdExporta);
                    }
                    clica(e->cmdSair);
                },
                &feito);
            clica(principal->cmdExporta);
            QVERIFY(feito);
            QVERIFY(!Forms::isLoaded<frmExporta>());
        } else if (qual == QLatin1String("ajuda")) {
            clica(principal->cmdAjuda);
        } else if (qual == QLatin1String("nativo")) {
            // The list's own X window, and its parents'.
            g->winId();
        }
    };
    if (antes == QLatin1String("todas")) {
        for (const char *qual : {"afloramento", "novo", "exporta", "ajuda"}) {
            passo(QString::fromLatin1(qual));
            if (QTest::currentTestFailed())
                return;
        }
    } else {
        passo(antes);
        if (QTest::currentTestFailed())
            return;
    }
    QVERIFY(passeio::espera([&] { return principal && principal->isVisible(); }, 10000));
    // The main window as the user left it: no control of it with an X
    // window of its own (checked after the double click, the user's fault).
    const QStringList n = antes == QLatin1String("nativo") ? QStringList() : nativos(principal);
    {
        const QString e = assentada(principal);
        QVERIFY2(e.isEmpty(), qPrintable(QStringLiteral("a janela principal não voltou à frente: ") + e));
    }

    // The user's double click on the row: the outcrop's "Geólogo" comes.
    rec.limpa();
    bool veio = false;
    quandoAberta<frmGeologo>([](frmGeologo *geo) { geo->cmdCancel_Click(); }, &veio);
    const QModelIndex i = g->model()->index(linha - 1, 1);
    g->scrollTo(i);
    const QPoint ponto = g->viewport()->mapToGlobal(g->visualRect(i).center());
    QVERIFY(entrada_x::duploClique(ponto));
    const bool chegou = passeio::espera([&] { return veio; }, 8000);
    const QWidget *sob = QApplication::widgetAt(ponto);
    QVERIFY2(chegou, qPrintable(QStringLiteral("o duplo clique na linha %1 (%2,%3, sob ele %4) não abriu nada%5")
                                    .arg(linha)
                                    .arg(ponto.x()).arg(ponto.y())
                                    .arg(sob ? sob->objectName() + QLatin1Char(' ') + QString::fromLatin1(sob->metaObject()->className())
                                             : QStringLiteral("nada do programa"))
                                    .arg(rec.caixas.isEmpty() ? QString()
                                                              : QStringLiteral("; caixas: ") + rec.textos().join(QStringLiteral(" | ")))));
    // Its "Cancelar" leaves the outcrop unopened: the main list back.
    QVERIFY(passeio::espera([&] { return principal && principal->isVisible(); }, 10000));
    QVERIFY2(n.isEmpty(), qPrintable(QStringLiteral("controles com janela X própria: ") + n.join(QStringLiteral(", "))));
}

int main(int argc, char **argv) { return na_tela::principal<TstListaPrincipal>(argc, argv, 300000, "Totals"); }

#include "tst_lista_principal_xvfb.moc"
