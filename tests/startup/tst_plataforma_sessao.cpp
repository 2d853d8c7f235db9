// Where the programs' windows go on a Wayland desktop: on GNOME's mutter and
// KDE's KWin, started as the desktop starts programs (its Wayland socket and
// its Xwayland's display both given, no platform named), Zorv and the
// updater show their windows on the Xwayland, where they place them and
// every key lands as on X11 (tst_teclado_compositor); a platform the user
// names wins.
//
// The desktops are started here (TelaVirtual.h); a row skips where its
// compositor is not installed.

#include "platform/PlataformaDaSessao.h"
#include "TelaVirtual.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QtTest>
#include <functional>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

// The program's own folder, as it is delivered: the executable there (a
// hard link, or a copy), nothing else; Zorv then shows a box (no
// databases), the updater its window.
bool poeNaPasta(const QString &programa, const QString &destino)
{
    QDir().mkpath(QFileInfo(destino).path());
    return ::link(QFile::encodeName(programa).constData(), QFile::encodeName(destino).constData()) == 0
           || QFile::copy(programa, destino);
}

// Whether a window of the process `pid` is mapped on the X display (its
// _NET_WM_PID, at the top or inside the frame the window manager made).
bool janelaDoProcesso(xcb_connection_t *c, qint64 pid)
{
    xcb_intern_atom_reply_t *a = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, 11, "_NET_WM_PID"), nullptr);
    if (!a)
        return false;
    const xcb_atom_t atomo = a->atom;
    std::free(a);
    const std::function<bool(xcb_window_t, int)> procura = [&](xcb_window_t w, int nivel) -> bool {
        xcb_get_property_reply_t *p =
            xcb_get_property_reply(c, xcb_get_property(c, 0, w, atomo, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        bool dele = false;
        if (p) {
            dele = xcb_get_property_value_length(p) == 4
                   && *static_cast<const quint32 *>(xcb_get_property_value(p)) == quint32(pid);
            std::free(p);
        }
        if (dele) {
            xcb_get_window_attributes_reply_t *at =
                xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr);
            const bool mapeada = at && at->map_state == XCB_MAP_STATE_VIEWABLE;
            std::free(at);
            if (mapeada)
                return true;
        }
        if (nivel >= 3) // root, frame, KWin's wrapper, window
            return false;
        xcb_query_tree_reply_t *t = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr);
        if (!t)
            return false;
        const xcb_window_t *filhas = xcb_query_tree_children(t);
        bool achou = false;
        for (int i = 0; i < xcb_query_tree_children_length(t) && !achou; ++i)
            achou = procura(filhas[i], nivel + 1);
        std::free(t);
        return achou;
    };
    return procura(xcb_setup_roots_iterator(xcb_get_setup(c)).data->root, 0);
}

} // namespace

class TstPlataformaSessao : public QObject {
    Q_OBJECT
private slots:
    void escolha_data();
    void escolha();
    void janelaNoXwayland_data();
    void janelaNoXwayland();
};

void TstPlataformaSessao::escolha_data()
{
    QTest::addColumn<QStringList>("variaveis");
    QTest::addColumn<QByteArray>("plataforma");
    QTest::newRow("GNOME ou KDE em Wayland")
        << QStringList{QStringLiteral("XDG_SESSION_TYPE=wayland"), QStringLiteral("WAYLAND_DISPLAY=wayland-0"),
                       QStringLiteral("DISPLAY=:0")}
        << QByteArray("xcb");
    QTest::newRow("socket Wayland sem tipo de sessão")
        << QStringList{QStringLiteral("WAYLAND_DISPLAY=wayland-0"), QStringLiteral("DISPLAY=:1")} << QByteArray("xcb");
    QTest::newRow("o usuário pede wayland")
        << QStringList{QStringLiteral("XDG_SESSION_TYPE=wayland"), QStringLiteral("WAYLAND_DISPLAY=wayland-0"),
                       QStringLiteral("DISPLAY=:0"), QStringLiteral("QT_QPA_PLATFORM=wayland")}
        << QByteArray();
    QTest::newRow("o usuário pede xcb")
        << QStringList{QStringLiteral("WAYLAND_DISPLAY=wayland-0"), QStringLiteral("DISPLAY=:0"),
                       QStringLiteral("QT_QPA_PLATFORM=xcb")}
        << QByteArray();
    QTest::newRow("Wayland sem Xwayland")
        << QStringList{QStringLiteral("XDG_SESSION_TYPE=wayland"), QStringLiteral("WAYLAND_DISPLAY=wayland-0")}
        << QByteArray();
    QTest::newRow("sessão X11") << QStringList{QStringLiteral("XDG_SESSION_TYPE=x11"), QStringLiteral("DISPLAY=:0")}
                                << QByteArray();
}

void TstPlataformaSessao::escolha()
{
    QFETCH(QStringList, variaveis);
    QFETCH(QByteArray, plataforma);
    QProcessEnvironment amb;
    for (const QString &v : variaveis)
        amb.insert(v.section(QLatin1Char('='), 0, 0), v.section(QLatin1Char('='), 1));
    QCOMPARE(plataformaDaSessao(amb), plataforma);
}

void TstPlataformaSessao::janelaNoXwayland_data()
{
    QTest::addColumn<QString>("programa");
    QTest::addColumn<QString>("noPrograma");
    QTest::addColumn<int>("compositor");
    using T = CompositorWayland::Tipo;
    for (const auto &[nome, tipo] : {std::pair{"mutter", T::MutterXwayland}, std::pair{"KWin", T::KWinXwayland}}) {
        QTest::addRow("Zorv, %s", nome) << QStringLiteral(ZORV_ENTREGUE) << QStringLiteral("Zorv") << int(tipo);
        QTest::addRow("AtualizaBrelvo, %s", nome)
            << QStringLiteral(ATUALIZADOR_ENTREGUE) << QStringLiteral("update_brelvo/AtualizaBrelvo") << int(tipo);
    }
}

// Started as the desktop starts it, the program shows a window on the
// desktop's Xwayland.
void TstPlataformaSessao::janelaNoXwayland()
{
    QFETCH(QString, programa);
    QFETCH(QString, noPrograma);
    QFETCH(int, compositor);
    CompositorWayland w{CompositorWayland::Tipo(compositor)};
    TelaVirtual x; // KWin's output and seat
    if (w.kwin() && !x.inicia(QStringLiteral("1366x768x24"))) {
        if (x.faltaFerramenta())
            QSKIP(qPrintable(x.erro()));
        QFAIL(qPrintable(x.erro()));
    }
    if (!w.inicia(QSize(1366, 768), w.kwin() ? x.display() : QString())) {
        if (w.faltaFerramenta())
            QSKIP(qPrintable(w.erro()));
        QFAIL(qPrintable(w.erro()));
    }
    const QProcessEnvironment sessao = w.ambienteDaSessao();
    QVERIFY(!sessao.contains(QStringLiteral("QT_QPA_PLATFORM")));
    QTemporaryDir pasta;
    QVERIFY(pasta.isValid());
    const QString executavel = pasta.filePath(noPrograma);
    QVERIFY2(poeNaPasta(programa, executavel), qPrintable(executavel));

    qputenv("XAUTHORITY", sessao.value(QStringLiteral("XAUTHORITY")).toLocal8Bit());
    xcb_connection_t *c = xcb_connect(w.displayX().toLocal8Bit().constData(), nullptr);
    const auto desconecta = qScopeGuard([c] { xcb_disconnect(c); });
    QVERIFY2(!xcb_connection_has_error(c), qPrintable(QStringLiteral("o Xwayland %1 recusou a conexão").arg(w.displayX())));

    QProcess p;
    p.setProcessEnvironment(sessao);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setWorkingDirectory(pasta.path());
    p.start(executavel, {});
    QVERIFY2(p.waitForStarted(prazoTeste(10000)), qPrintable(p.errorString()));
    const auto encerra = qScopeGuard([&] {
        p.kill();
        p.waitForFinished(5000);
    });
    const bool noX = aguarda([&] { return janelaDoProcesso(c, p.processId()) || p.state() != QProcess::Running; },
                             20000, "uma janela do programa no Xwayland");
    QVERIFY2(noX && p.state() == QProcess::Running,
             qPrintable(QStringLiteral("%1 não mostrou janela no Xwayland %2 (%3): %4")
                            .arg(noPrograma, w.displayX(),
                                 p.state() == QProcess::Running ? QStringLiteral("em execução")
                                                                : QStringLiteral("terminou"),
                                 QString::fromLocal8Bit(p.readAll().right(2000)))));
}

QTEST_GUILESS_MAIN(TstPlataformaSessao)
#include "tst_plataforma_sessao.moc"
