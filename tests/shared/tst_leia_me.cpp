// The README as a newcomer follows it: its block that starts a virtual
// display, pasted into a shell, gives the program a display with a window
// manager on it even where Xvfb is slow to start; every sample it names by
// its rock ("the granite's sample AR-0006-A") is that rock's sample in the
// demo databases, so that the rock the reader opens holds it.

#include "Apoio.h"
#include "Conexoes.h"
#include "TelaVirtual.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <xcb/xcb.h>

namespace {

QString leiaMe()
{
    QFile f(QStringLiteral(BRELVO_FONTES "/README.md"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Whether the X display `display` has a window manager that named itself
// on its root (_NET_SUPPORTING_WM_CHECK).
bool temGerenciador(const QByteArray &display)
{
    xcb_connection_t *c = xcb_connect(display.constData(), nullptr);
    bool tem = false;
    if (!xcb_connection_has_error(c)) {
        const char nome[] = "_NET_SUPPORTING_WM_CHECK";
        xcb_intern_atom_reply_t *a = xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof nome - 1, nome), nullptr);
        if (a && a->atom != XCB_NONE) {
            const xcb_window_t raiz = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
            xcb_get_property_reply_t *p =
                xcb_get_property_reply(c, xcb_get_property(c, 0, raiz, a->atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
            tem = p && xcb_get_property_value_length(p) >= 4;
            std::free(p);
        }
        std::free(a);
    }
    xcb_disconnect(c);
    return tem;
}

} // namespace

class TstLeiaMe : public QObject {
    Q_OBJECT
private slots:
    void displayVirtual();
    void amostrasDasRochas();
};

// The block run as pasted (but the program's line), with an Xvfb that takes
// a second and a half before it starts, as on a busy machine: openbox, started
// before the display takes connections, ended at once ("Failed to open the
// display").
void TstLeiaMe::displayVirtual()
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty())
        QSKIP("Xvfb ou openbox não encontrado (pacotes xvfb, openbox)");
    const QString texto = leiaMe();
    const qsizetype inicio = texto.indexOf(QLatin1String("\n    Xvfb :99"));
    const qsizetype fim = texto.indexOf(QLatin1String("\n    DISPLAY=:99 bash scripts/run"), inicio);
    QVERIFY2(inicio >= 0 && fim > inicio, "o bloco do display virtual não foi encontrado no README");
    // A display of its own, free now, for the README's :99.
    int numero = 300 + int(QCoreApplication::applicationPid() % 300);
    while (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(numero))
           || QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(numero)))
        ++numero;
    QTemporaryDir dir;
    QString bloco = texto.mid(inicio, fim - inicio);
    bloco.replace(QLatin1String(":99"), QStringLiteral(":%1").arg(numero))
        .replace(QLatin1String("/tmp/xvfb-99"), dir.filePath(QStringLiteral("xvfb")));
    QFile lento(dir.filePath(QStringLiteral("Xvfb")));
    QVERIFY(lento.open(QIODevice::WriteOnly));
    lento.write(QStringLiteral("#!/bin/bash\nsleep 1.5\nexec '%1' \"$@\"\n").arg(xvfb).toUtf8());
    lento.close();
    QVERIFY(lento.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // The block's processes (Xvfb, openbox) named for the end of the test.
    const QString pids = dir.filePath(QStringLiteral("pids"));
    QProcess sh;
    QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
    amb.insert(QStringLiteral("PATH"), dir.path() + u':' + amb.value(QStringLiteral("PATH")));
    amb.remove(QStringLiteral("DISPLAY"));
    sh.setProcessEnvironment(amb);
    sh.start(QStringLiteral("bash"),
             {QStringLiteral("-c"), bloco + QStringLiteral("\njobs -p > '%1'\n").arg(pids)});
    QVERIFY(sh.waitForFinished(prazoTeste(60000)));
    QFile f(pids);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QList<pid_t> processos;
    for (const QByteArray &l : f.readAll().split('\n'))
        if (!l.trimmed().isEmpty())
            processos << pid_t(l.trimmed().toLongLong());
    QCOMPARE(processos.size(), 2);
    const pid_t openbox = processos.last();
    const QByteArray display = QStringLiteral(":%1").arg(numero).toLatin1();
    // Until openbox takes the display, or ends.
    const bool tomou = aguarda([&] { return temGerenciador(display) || ::kill(openbox, 0) != 0; }, 30000)
                       && temGerenciador(display);
    for (const pid_t p : processos)
        ::kill(p, SIGTERM);
    QVERIFY2(tomou, qPrintable(QStringLiteral("nenhum gerenciador de janelas no display do README (openbox %1): %2")
                                   .arg(::kill(openbox, 0) == 0 ? QStringLiteral("rodando") : QStringLiteral("terminou"),
                                        QString::fromLocal8Bit(sh.readAll()))));
}

void TstLeiaMe::amostrasDasRochas()
{
    const QString texto = leiaMe().simplified();
    QVERIFY(!texto.isEmpty());
    // The README's rock names and the demo's rock types.
    const QHash<QString, QString> rochas{{QStringLiteral("granite"), QStringLiteral("Granito")},
                                         {QStringLiteral("gneiss"), QStringLiteral("Gnaisse")},
                                         {QStringLiteral("sandstone"), QStringLiteral("Arenito")},
                                         {QStringLiteral("conglomerate"), QStringLiteral("Conglomerado")}};
    static const QRegularExpression nomeada(QStringLiteral(R"(\b(\w+)'s (?:sample )?([A-Z]{2}-\d{4}-[A-Z])\b)"));
    PastaTeste pasta(true, true);
    int vistas = 0;
    QStringList erradas;
    for (auto it = nomeada.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString rocha = m.captured(1), amostra = m.captured(2);
        QVERIFY2(rochas.contains(rocha), qPrintable(QStringLiteral("rocha sem tipo neste teste: ") + m.captured()));
        const QString tipo = cnPrincipal
                                 .scalar(QStringLiteral("SELECT t.DESC_ROCHA FROM BV_AMOSTRAS_COLETADAS a "
                                                        "JOIN BV_ROCHAS r ON r.COD_ROCHA_TEMP = a.COD_ROCHA_TEMP "
                                                        "JOIN BB_TIPOS_ROCHA t ON t.COD_ROCHA = r.COD_TIPO_ROCHA "
                                                        "WHERE a.NUM_CAMPO_AMOSTRA = ?1"),
                                         {amostra})
                                 .value_or(QVariant())
                                 .toString();
        ++vistas;
        if (tipo != rochas.value(rocha))
            erradas << QStringLiteral("\"%1\": a amostra é de %2").arg(m.captured(), tipo.isEmpty() ? QStringLiteral("nenhuma rocha") : tipo);
    }
    QVERIFY2(vistas >= 3, qPrintable(QStringLiteral("o README nomeia %1 amostras por rocha").arg(vistas)));
    QVERIFY2(erradas.isEmpty(), qPrintable(erradas.join(QStringLiteral("; "))));
}

QTEST_MAIN(TstLeiaMe)
#include "tst_leia_me.moc"
