// Times the start to the login box drawn: the program (Zorv, from a demo
// program folder) against a bare Qt program with the same box (login_nu), in
// one run, on an X server of its own (Xvfb) with a window manager (openbox)
// as a geologist's desktop has one, at the machine's load and with every core
// kept busy. A start is timed from the process's start to the moment the
// X server holds the box's pixels (its window, found by the process's id and
// its title, no longer one colour), read every millisecond. The two programs
// alternate, after one unmeasured start of each (disk cache, fonts).
// Prints medians and the ratio; target: at most 1.5x the bare box at both
// loads.
//
// Usage: bench_inicio [rounds, default 10]

#include "ApoioBench.h"
#include "ArquivosEsquema.h"
#include "CriaBanco.h"
#include "PastaPrograma.h"
#include "platform/Plataforma.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <set>
#include <thread>
#include <vector>
#include <xcb/xcb.h>

using bench::mediana;
using bench::out;

namespace {

template <class T> struct Resposta {
    T *r;
    explicit Resposta(T *p) : r(p) {}
    ~Resposta() { std::free(r); }
    Resposta(const Resposta &) = delete;
    Resposta &operator=(const Resposta &) = delete;
};

xcb_atom_t atomo(xcb_connection_t *c, const char *nome)
{
    Resposta<xcb_intern_atom_reply_t> r(xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(nome)), nome), nullptr));
    return r.r ? r.r->atom : XCB_ATOM_NONE;
}

QByteArray propriedade(xcb_connection_t *c, xcb_window_t w, xcb_atom_t a)
{
    Resposta<xcb_get_property_reply_t> r(xcb_get_property_reply(c, xcb_get_property(c, 0, w, a, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr));
    if (!r.r)
        return {};
    return QByteArray(static_cast<const char *>(xcb_get_property_value(r.r)), xcb_get_property_value_length(r.r));
}

// The X server of the run, with its window manager.
class Tela {
public:
    ~Tela()
    {
        if (m_c)
            xcb_disconnect(m_c);
        for (QProcess *p : {&m_wm, &m_x}) {
            p->kill();
            p->waitForFinished(5000);
        }
    }
    bool inicia()
    {
        m_x.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                           QStringLiteral("0"), QStringLiteral("1366x768x24"), QStringLiteral("-nolisten"),
                                           QStringLiteral("tcp"), QStringLiteral("-br")});
        if (!m_x.waitForStarted(10000)) {
            m_erro = QStringLiteral("Xvfb não iniciou (pacote xvfb)");
            return false;
        }
        QElapsedTimer t;
        t.start();
        while (!m_x.canReadLine() && t.elapsed() < 30000 && m_x.state() == QProcess::Running)
            m_x.waitForReadyRead(100);
        const QByteArray n = m_x.readLine().trimmed();
        if (n.isEmpty()) {
            m_erro = QStringLiteral("Xvfb não deu seu display");
            return false;
        }
        m_display = QStringLiteral(":") + QString::fromLatin1(n);
        m_c = xcb_connect(m_display.toLatin1().constData(), nullptr);
        if (xcb_connection_has_error(m_c)) {
            m_erro = QStringLiteral("sem conexão com ") + m_display;
            return false;
        }
        m_raiz = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
        amb.insert(QStringLiteral("DISPLAY"), m_display);
        amb.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config.path());
        m_wm.setProcessEnvironment(amb);
        m_wm.setProcessChannelMode(QProcess::MergedChannels);
        m_wm.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        if (!m_wm.waitForStarted(10000)) {
            m_erro = QStringLiteral("openbox não iniciou (pacote openbox)");
            return false;
        }
        // The manager names itself on the root once it manages the screen.
        const xcb_atom_t marca = atomo(m_c, "_NET_SUPPORTING_WM_CHECK");
        t.restart();
        while (propriedade(m_c, m_raiz, marca).isEmpty()) {
            if (t.elapsed() > 30000 || m_wm.state() != QProcess::Running) {
                m_erro = QStringLiteral("openbox não tomou a tela");
                return false;
            }
            QThread::msleep(10);
        }
        m_pid = atomo(m_c, "_NET_WM_PID");
        m_nome = atomo(m_c, "_NET_WM_NAME");
        return true;
    }
    QString display() const { return m_display; }
    QString erro() const { return m_erro; }

    // Whether a window of process `pid` titled `titulo` is on screen with
    // its pixels drawn (a box of one colour is not drawn yet).
    bool desenhada(qint64 pid, const QByteArray &titulo)
    {
        const xcb_window_t w = acha(m_raiz, pid, titulo, 3);
        if (w == XCB_WINDOW_NONE)
            return false;
        Resposta<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, w), nullptr));
        if (!g.r || g.r->width < 8 || g.r->height < 8)
            return false;
        Resposta<xcb_get_image_reply_t> img(xcb_get_image_reply(
            m_c, xcb_get_image(m_c, XCB_IMAGE_FORMAT_Z_PIXMAP, w, 0, 0, g.r->width, g.r->height, ~0u), nullptr));
        if (!img.r || img.r->depth < 24)
            return false;
        const auto *px = reinterpret_cast<const uint32_t *>(xcb_get_image_data(img.r));
        const int n = xcb_get_image_data_length(img.r) / 4;
        std::set<uint32_t> cores;
        for (int i = 0; i < n && cores.size() < 8; i += 3)
            cores.insert(px[i] & 0xffffff);
        return cores.size() >= 8; // labels, boxes, buttons and their text
    }

private:
    xcb_window_t acha(xcb_window_t pai, qint64 pid, const QByteArray &titulo, int fundo)
    {
        Resposta<xcb_query_tree_reply_t> arv(xcb_query_tree_reply(m_c, xcb_query_tree(m_c, pai), nullptr));
        if (!arv.r)
            return XCB_WINDOW_NONE;
        const xcb_window_t *filhas = xcb_query_tree_children(arv.r);
        for (int i = 0; i < xcb_query_tree_children_length(arv.r); ++i) {
            const xcb_window_t w = filhas[i];
            const QByteArray p = propriedade(m_c, w, m_pid);
            if (p.size() == 4 && *reinterpret_cast<const uint32_t *>(p.constData()) == uint32_t(pid)
                && propriedade(m_c, w, m_nome) == titulo) {
                Resposta<xcb_get_window_attributes_reply_t> a(
                    xcb_get_window_attributes_reply(m_c, xcb_get_window_attributes(m_c, w), nullptr));
                if (a.r && a.r->map_state == XCB_MAP_STATE_VIEWABLE)
                    return w;
            }
            if (fundo > 1)
                if (const xcb_window_t achada = acha(w, pid, titulo, fundo - 1); achada != XCB_WINDOW_NONE)
                    return achada;
        }
        return XCB_WINDOW_NONE;
    }

    QProcess m_x, m_wm;
    QTemporaryDir m_config;
    QString m_display, m_erro;
    xcb_connection_t *m_c = nullptr;
    xcb_window_t m_raiz = 0;
    xcb_atom_t m_pid = 0, m_nome = 0;
};

// Seconds from the start of `programa` to its login box drawn; -1 when it
// never came (60 s).
double mede(Tela &tela, const QString &programa, const QString &pasta)
{
    QProcess p;
    QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
    amb.insert(QStringLiteral("DISPLAY"), tela.display());
    amb.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    amb.remove(QStringLiteral("WAYLAND_DISPLAY"));
    p.setProcessEnvironment(amb);
    p.setWorkingDirectory(pasta);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    p.start(programa, {});
    if (!p.waitForStarted(30000))
        return -1;
    double s = -1;
    while (t.elapsed() < 60000 && p.state() == QProcess::Running) {
        if (tela.desenhada(p.processId(), QByteArrayLiteral("Login"))) {
            s = t.nsecsElapsed() / 1e9;
            break;
        }
        QThread::usleep(1000);
    }
    p.kill();
    p.waitForFinished(10000);
    return s;
}

struct Par {
    double programa = -1, nu = -1;
};

// `rodadas` starts of each, alternating, after one of each not counted.
bool rodadas(Tela &tela, const QString &zorv, const QString &pasta, int n, Par *par)
{
    std::vector<double> programa, nu;
    for (int i = -1; i < n; ++i) {
        for (int lado = 0; lado < 2; ++lado) {
            const bool doPrograma = (lado == 0) == (i % 2 == 0);
            const double s = doPrograma ? mede(tela, zorv, pasta) : mede(tela, QStringLiteral(LOGIN_NU), pasta);
            if (s < 0) {
                out() << (doPrograma ? "o programa" : "a caixa nua") << " não desenhou o login em 60 s\n";
                return false;
            }
            if (i >= 0)
                (doPrograma ? programa : nu).push_back(s);
        }
    }
    par->programa = mediana(programa);
    par->nu = mediana(nu);
    return true;
}

// What the start no longer does, timed here in this process: the walk
// over every process of /proc of the old single-copy check, and the
// fingerprints of the embedded schema scripts, now the build's.
void deixouDeFazer()
{
    std::vector<double> proc, esquema;
    for (int i = 0; i < 9; ++i) {
        QElapsedTimer t;
        t.start();
        const int n = int(leProcessos(QStringLiteral("/proc")).size());
        proc.push_back(t.nsecsElapsed() / 1e9);
        t.restart();
        QString a;
        for (const BancoEsquema &b : bancosEsquema())
            a += assinaturaEsquema(kDirSqlEmbutido, scriptsBanco(kDirSqlEmbutido, b.nome));
        esquema.push_back(t.nsecsElapsed() / 1e9);
        if (n == 0 || a.isEmpty())
            return;
    }
    out() << "O que o início deixou de fazer (mediana de 9, neste processo): leitura de /proc "
          << QString::number(mediana(proc) * 1000, 'f', 1) << " ms, assinatura dos três esquemas embutidos "
          << QString::number(mediana(esquema) * 1000, 'f', 1) << " ms\n";
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int n = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    Tela tela;
    if (!tela.inicia()) {
        out() << tela.erro() << "\n";
        return 2;
    }
    QTemporaryDir dir;
    preparaPastaPrograma(dir.path(), QStringLiteral(BRELVO_DB_DIR), true);
    const QString zorv = QDir(dir.path()).filePath(nomeArquivoZorv());
    if (!QFile::copy(QStringLiteral(ZORV_PROGRAMA), zorv)) {
        out() << "o programa não foi copiado para a pasta\n";
        return 2;
    }

    Par calma, ocupada;
    if (!rodadas(tela, zorv, dir.path(), n, &calma))
        return 1;
    {
        // Every core kept busy by a thread of its own.
        std::atomic<bool> parar{false};
        std::vector<std::thread> carga;
        const unsigned nucleos = std::max(1u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < nucleos; ++i)
            carga.emplace_back([&parar] {
                volatile unsigned long x = 0;
                while (!parar.load(std::memory_order_relaxed))
                    x = x + 1;
            });
        const bool ok = rodadas(tela, zorv, dir.path(), n, &ocupada);
        parar = true;
        for (std::thread &t : carga)
            t.join();
        if (!ok)
            return 1;
    }
    const auto linha = [](const char *carga, const Par &p) {
        const double r = p.programa / p.nu;
        out() << carga << ": programa " << QString::number(p.programa * 1000, 'f', 0) << " ms, caixa nua "
              << QString::number(p.nu * 1000, 'f', 0) << " ms -> razão " << QString::number(r, 'f', 2)
              << "x (meta: até 1,5x) -> " << (r <= 1.5 ? "OK" : "FORA DA META") << "\n";
        return r <= 1.5;
    };
    out() << "Início até o login desenhado, mediana de " << n << " de cada, " << std::thread::hardware_concurrency()
          << " núcleos\n";
    deixouDeFazer();
    const bool a = linha("carga da máquina", calma);
    const bool b = linha("todos os núcleos ocupados", ocupada);
    out().flush();
    return bench::fim(a && b);
}
