// The window tests' wait for the window manager's work area
// (areaDeTrabalhoPendente, fixtures/QuadroX.h) on an X display where the
// test itself states what window managers state on the root: their name,
// whether they offer _NET_WORKAREA, the area once published, a panel's
// strip. A manager still to publish its area is waited for (icewm names
// itself before it publishes the strip its task bar leaves); KWin, which
// publishes none while its area is the whole screen, is not.
//
// The executable runs itself again on Xvfb with no window manager
// (BRELVO_DESKTOP=nenhum).

#include "ForaDaTela.h"
#include "QuadroX.h"
#include "TelaVirtual.h"

#include <QApplication>
#include <QtTest>

namespace {

xcb_connection_t *conexao() { return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection(); }
xcb_window_t raiz() { return xcb_setup_roots_iterator(xcb_get_setup(conexao())).data->root; }

void poe(xcb_window_t w, const char *nome, xcb_atom_t tipo, int formato, const void *dados, int n)
{
    xcb_change_property(conexao(), XCB_PROP_MODE_REPLACE, w, quadro_x::atomo(conexao(), nome), tipo, formato, n, dados);
}

} // namespace

// On the virtual screen, with no window manager: the test states on the
// root what each one would.
class TstAreaNaTela : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void espera_data();
    void espera();

private:
    QList<xcb_window_t> m_janelas;
};

void TstAreaNaTela::cleanup()
{
    xcb_connection_t *c = conexao();
    for (const char *nome : {"_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED", "_NET_WORKAREA", "_NET_CLIENT_LIST"})
        xcb_delete_property(c, raiz(), quadro_x::atomo(c, nome));
    for (const xcb_window_t w : std::as_const(m_janelas))
        xcb_destroy_window(c, w);
    m_janelas.clear();
    xcb_flush(c);
    // Qt's area back to the whole screen before the next row.
    QVERIFY(aguarda([] { return QGuiApplication::primaryScreen()->availableGeometry()
                                == QGuiApplication::primaryScreen()->geometry(); },
                    10000));
}

void TstAreaNaTela::espera_data()
{
    QTest::addColumn<QString>("gerenciador"); // the name it gives itself
    QTest::addColumn<bool>("publicada");      // the screen but its bottom 26 px; else none yet
    QTest::addColumn<bool>("faixa");          // a panel reserves the screen's bottom 26 px
    QTest::addColumn<bool>("pendente");
    const bool nenhuma = false, semBarra = true;
    QTest::newRow("icewm antes de publicar") << QStringLiteral("IceWM 3.3.1 (Linux 6.1.0/x86_64)") << nenhuma << false << true;
    QTest::newRow("icewm com a barra antes de publicar") << QStringLiteral("IceWM 3.3.1 (Linux 6.1.0/x86_64)") << nenhuma
                                                         << true << true;
    QTest::newRow("icewm publicada") << QStringLiteral("IceWM 3.3.1 (Linux 6.1.0/x86_64)") << semBarra << true << false;
    QTest::newRow("KWin sem painel") << QStringLiteral("KWin") << nenhuma << false << false;
    QTest::newRow("KWin com painel antes de publicar") << QStringLiteral("KWin") << nenhuma << true << true;
    QTest::newRow("KWin com painel publicada") << QStringLiteral("KWin") << semBarra << true << false;
}

void TstAreaNaTela::espera()
{
    QFETCH(QString, gerenciador);
    QFETCH(bool, publicada);
    QFETCH(bool, faixa);
    QFETCH(bool, pendente);
    const QRect tela = QGuiApplication::primaryScreen()->geometry();
    const QRect area = tela.adjusted(0, 0, 0, -26);
    xcb_connection_t *c = conexao();
    const auto janela = [&] {
        const xcb_window_t w = xcb_generate_id(c);
        xcb_create_window(c, XCB_COPY_FROM_PARENT, w, raiz(), -10, -10, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        m_janelas << w;
        return w;
    };
    const xcb_window_t marca = janela();
    const QByteArray nome = gerenciador.toUtf8();
    poe(marca, "_NET_WM_NAME", quadro_x::atomo(c, "UTF8_STRING"), 8, nome.constData(), int(nome.size()));
    poe(marca, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW, 32, &marca, 1);
    const xcb_atom_t oferecidos[] = {quadro_x::atomo(c, "_NET_SUPPORTING_WM_CHECK"), quadro_x::atomo(c, "_NET_WORKAREA")};
    poe(raiz(), "_NET_SUPPORTED", XCB_ATOM_ATOM, 32, oferecidos, 2);
    if (faixa) {
        const xcb_window_t painel = janela();
        const uint32_t strut[12] = {0, 0, 0, 26, 0, 0, 0, 0, 0, 0, 0, uint32_t(tela.width() - 1)};
        poe(painel, "_NET_WM_STRUT_PARTIAL", XCB_ATOM_CARDINAL, 32, strut, 12);
        poe(raiz(), "_NET_CLIENT_LIST", XCB_ATOM_WINDOW, 32, &painel, 1);
    }
    // The name last, as a manager names itself once it runs.
    poe(raiz(), "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW, 32, &marca, 1);
    if (publicada) {
        const uint32_t a[4] = {uint32_t(area.x()), uint32_t(area.y()), uint32_t(area.width()), uint32_t(area.height())};
        poe(raiz(), "_NET_WORKAREA", XCB_ATOM_CARDINAL, 32, a, 4);
    }
    xcb_flush(c);
    QVERIFY(aguarda(gerenciadorNaTela, 10000));
    if (pendente) {
        // Read on the connection that wrote it: what the root holds now.
        const QString visto = areaDeTrabalhoPendente();
        QVERIFY2(!visto.isEmpty(), "a espera pelo gerenciador seguiria sem a área de trabalho");
        QVERIFY2(visto.contains(QLatin1String("_NET_WORKAREA")), qPrintable(visto));
    } else {
        // Once Qt has read what was published.
        QString visto;
        QVERIFY2(aguarda([&] { return (visto = areaDeTrabalhoPendente()).isEmpty(); }, 10000), qPrintable(visto));
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), publicada ? area : tela);
    }
}

int main(int argc, char **argv) { return na_tela::principal<TstAreaNaTela>(argc, argv, 120000, "Totals"); }

#include "tst_area_de_trabalho_xvfb.moc"
