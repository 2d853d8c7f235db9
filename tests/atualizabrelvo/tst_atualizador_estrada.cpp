// The road: under a virtual X display, the real Zorv of a program folder
// runs; the updater, started from update_brelvo/ as the version check
// starts it, downloads the newer release from the loopback server, ends
// that Zorv, swaps the files, records the version, says so and starts the
// new Zorv. Checked on disk, in the database and in the process list.

#include "ApoioProcesso.h"
#include "QuadroX.h"
#include "TelaVirtual.h"
#include "platform/Plataforma.h"
#include "VariaveisTeste.h"
#include "ZorvAlheio.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>


class TestAtualizadorEstrada : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void displayGuardaEstado();
    void zorvAlheio_data();
    void zorvAlheio();
    void atualizaOProgramaEmUso();

private:
    TelaVirtual m_tela;
    QString m_display;
};

namespace {

// Whether the process has the folder's main database open: the program
// got through its start.
bool abriuBanco(qint64 pid, const QString &banco)
{
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    const QString alvo = QFileInfo(banco).canonicalFilePath();
    const QStringList entradas = fds.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &fd : entradas) {
        if (QFile::symLinkTarget(fds.filePath(fd)) == alvo)
            return true;
    }
    return false;
}

} // namespace

void TestAtualizadorEstrada::initTestCase()
{
    QVERIFY2(m_tela.inicia(), qPrintable(m_tela.erro()));
    m_display = m_tela.display();
}

namespace {

// The root window's text under `nome`, read by a client of its own; empty
// when the display holds none.
QByteArray propriedadeRaiz(const QString &display, const char *nome)
{
    xcb_connection_t *c = xcb_connect(qPrintable(display), nullptr);
    QByteArray valor;
    if (!xcb_connection_has_error(c)) {
        const xcb_window_t raiz = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        if (const xcb_atom_t a = quadro_x::atomo(c, nome)) {
            xcb_get_property_reply_t *r =
                xcb_get_property_reply(c, xcb_get_property(c, false, raiz, a, XCB_ATOM_STRING, 0, 64), nullptr);
            if (r)
                valor = QByteArray(static_cast<const char *>(xcb_get_property_value(r)),
                                   xcb_get_property_value_length(r));
            free(r);
        }
    }
    xcb_disconnect(c);
    return valor;
}

} // namespace

// The updater ends the old Zorv and then itself, and the new Zorv connects
// to the display at that moment. A desktop's X server lives on through that;
// one that resets once its last client has left drops (or never answers) a
// client connecting meanwhile. What a client leaves on the display outlives
// it: no reset in between.
void TestAtualizadorEstrada::displayGuardaEstado()
{
    xcb_connection_t *c = xcb_connect(qPrintable(m_display), nullptr);
    QVERIFY(!xcb_connection_has_error(c));
    const xcb_window_t raiz = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const QByteArray marca("estrada");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, raiz, quadro_x::atomo(c, "BRELVO_MARCA_ESTRADA"), XCB_ATOM_STRING, 8,
                        static_cast<uint32_t>(marca.size()), marca.constData());
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    xcb_disconnect(c);
    // Each read leaves the display without clients again.
    for (int leitura = 0; leitura < 10; ++leitura)
        QCOMPARE(propriedadeRaiz(m_display, "BRELVO_MARCA_ESTRADA"), marca);
}

namespace {
// A process in a stand-in process table: /proc/<pid>/{stat,status,exe,environ}.
void processoFalso(const QDir &raiz, qint64 pid, const QString &programa, qint64 pai, qint64 uid,
                   const QByteArray &ambiente, char estado = 'S')
{
    const QString nome = QFileInfo(programa).fileName();
    QVERIFY(raiz.mkpath(QString::number(pid)));
    const QDir d(raiz.filePath(QString::number(pid)));
    QFile stat(d.filePath(QStringLiteral("stat")));
    QVERIFY(stat.open(QIODevice::WriteOnly));
    stat.write(QStringLiteral("%1 (%2) %3 %4 %1 %1 0 -1 4194560\n").arg(pid).arg(nome.left(15)).arg(estado).arg(pai).toUtf8());
    QFile status(d.filePath(QStringLiteral("status")));
    QVERIFY(status.open(QIODevice::WriteOnly));
    status.write(QStringLiteral("Name:\t%1\nUid:\t%2\t%2\t%2\t%2\n").arg(nome.left(15)).arg(uid).toUtf8());
    QVERIFY(QFile::link(programa, d.filePath(QStringLiteral("exe"))));
    QFile environ(d.filePath(QStringLiteral("environ")));
    QVERIFY(environ.open(QIODevice::WriteOnly));
    environ.write(ambiente);
}
} // namespace

// Which Zorv the road tests name instead of waiting for it, on a stand-in
// process table: one of this user's that no test started.
void TestAtualizadorEstrada::zorvAlheio_data()
{
    QTest::addColumn<QString>("programa");
    QTest::addColumn<QByteArray>("ambiente");
    QTest::addColumn<QString>("pai"); // the program it runs under (pid 20, below 10, below init)
    QTest::addColumn<QString>("avo");
    QTest::addColumn<bool>("outroUsuario");
    QTest::addColumn<bool>("encerrado");
    QTest::addColumn<bool>("nomeado");
    // environ: each variable ended by a NUL.
    const auto ambiente = [](const QList<QByteArray> &l) { return l.join('\0') + '\0'; };
    const QByteArray comum = ambiente({"HOME=/home/geo", "DISPLAY=:0"});
    const QByteArray teste = ambiente({"HOME=/home/geo", QByteArray(variaveisTeste::kRegistro) + "=/tmp/r.txt"});
    const QByteArray atualizador = ambiente({QByteArray(variaveisTeste::kCaixas) + "=/tmp/c.txt", "HOME=/home/geo"});
    QTest::newRow("o do usuário") << "/home/geo/brelvo/Zorv" << comum << "bash" << "sshd" << false << false << true;
    QTest::newRow("o do usuário, pelo atalho") << "/opt/brelvo/Zorv" << comum << "systemd" << "systemd" << false
                                               << false << true;
    QTest::newRow("com ganchos de teste") << "/tmp/x/Zorv" << teste << "systemd" << "systemd" << false << false << false;
    QTest::newRow("iniciado pelo atualizador do teste") << "/tmp/x/Zorv" << atualizador << "systemd" << "systemd"
                                                        << false << false << false;
    QTest::newRow("sob um teste") << "/build/zorv/Zorv" << comum << "tst_startup" << "ctest" << false << false << false;
    QTest::newRow("sob o ctest") << "/tmp/y/Zorv" << comum << "sh" << "ctest" << false << false << false;
    QTest::newRow("substituto sob um teste") << "/build/substituto_zorv" << comum << "tst_atualizador_processo"
                                             << "ctest" << false << false << false;
    QTest::newRow("de outro usuário") << "/home/ana/Zorv" << comum << "bash" << "sshd" << true << false << false;
    QTest::newRow("encerrado") << "/home/geo/brelvo/Zorv" << comum << "bash" << "sshd" << false << true << false;
    QTest::newRow("outro programa") << "/usr/bin/gedit" << comum << "bash" << "sshd" << false << false << false;
}

void TestAtualizadorEstrada::zorvAlheio()
{
    QFETCH(QString, programa);
    QFETCH(QByteArray, ambiente);
    QFETCH(QString, pai);
    QFETCH(QString, avo);
    QFETCH(bool, outroUsuario);
    QFETCH(bool, encerrado);
    QFETCH(bool, nomeado);
    QTemporaryDir dir;
    const QDir raiz(dir.path());
    const qint64 eu = 1000, outro = 1001;
    processoFalso(raiz, 1, QStringLiteral("/sbin/init"), 0, 0, {});
    processoFalso(raiz, 10, QStringLiteral("/usr/bin/") + avo, 1, eu, {});
    processoFalso(raiz, 20, QStringLiteral("/usr/bin/") + pai, 10, eu, {});
    processoFalso(raiz, 30, programa, 20, outroUsuario ? outro : eu, ambiente, encerrado ? 'Z' : 'S');
    // The test's own Zorv next to it is never named.
    processoFalso(raiz, 40, QStringLiteral("/tmp/pasta/Zorv"), 1, eu, QByteArray("HOME=/home/geo"));
    QCOMPARE(zorv_alheio::zorvAlheio({40}, raiz.path(), eu),
             nomeado ? QStringLiteral("pid 30: ") + programa : QString());
}

void TestAtualizadorEstrada::atualizaOProgramaEmUso()
{
    const QByteArray antigo = leArquivo(QStringLiteral(ZORV_REAL));
    QVERIFY(!antigo.isEmpty());
    const QByteArray novo = antigo + kMarcaNova;
    PastaComAtualizador pasta(antigo);
    Publicacao pub(novo);
    QVERIFY(pub.inicia());
    pasta.configura(pub.porta());
    const QString zorv = pasta.caminho(QStringLiteral("Zorv"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));

    // The old Zorv, up to its login window. It leaves at once, silently,
    // while another copy is seen running (an ended one its parent has not
    // collected yet still counts): then it is started again.
    QProcess velho;
    velho.setProcessEnvironment(env);
    velho.setWorkingDirectory(pasta.caminho());
    bool abriu = false;
    const auto outroZorv = [] {
        const QStringList nomes = plataforma().nomesProcessos();
        return std::any_of(nomes.cbegin(), nomes.cend(),
                           [](const QString &n) { return n.contains(QLatin1String("zorv"), Qt::CaseInsensitive); });
    };
    for (int tentativa = 0; tentativa < 20 && !abriu; ++tentativa) {
        // Another test's Zorv ends by itself; one of the user's own does not.
        QString alheio;
        aguarda([&] {
            alheio = zorv_alheio::zorvAlheio();
            return !alheio.isEmpty() || !outroZorv();
        }, 30000, "nenhum outro programa chamado Zorv em execução");
        QVERIFY2(alheio.isEmpty(), qPrintable(QStringLiteral("outro Zorv deste usuário em execução, não iniciado por "
                                                             "um teste (%1): feche-o e repita o teste")
                                                  .arg(alheio)));
        velho.start(zorv, {});
        QVERIFY(velho.waitForStarted(prazoTeste(10000)));
        abriu = aguarda([&] { return abriuBanco(velho.processId(), pasta.banco()) || velho.state() != QProcess::Running; },
                        30000, "o Zorv antigo abrir o banco")
            && velho.state() == QProcess::Running;
        QVERIFY2(abriu || (velho.exitStatus() == QProcess::NormalExit && velho.exitCode() == 0),
                 qPrintable(QString::fromLocal8Bit(velho.readAll())));
    }
    QVERIFY2(abriu, "o Zorv antigo não chegou a abrir o banco");

    QTemporaryDir dir;
    QProcessEnvironment extra;
    extra.insert(QStringLiteral("DISPLAY"), m_display);
    extra.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    extra.insert(QString::fromLatin1(variaveisTeste::kCaixas), dir.filePath(QStringLiteral("caixas.txt")));
    const QString capturas = qEnvironmentVariable("ZORV_CAPTURAS", dir.path());
    extra.insert(QString::fromLatin1(variaveisTeste::kCapturasAtualizador), capturas);
    QFile::remove(QDir(capturas).filePath(QStringLiteral("janela_baixando.png")));

    const Saida s = executaAtualizador(pasta.atualizador(), extra);

    QCOMPARE(s.status, QProcess::NormalExit);
    QCOMPARE(s.codigo, 0);
    // It showed its progress on the display.
    QVERIFY(QImage(QDir(capturas).filePath(QStringLiteral("janela_baixando.png"))).width() > 0);
    QVERIFY2(velho.waitForFinished(prazoTeste(10000)), "o Zorv antigo não terminou");
    QCOMPARE(caixasRegistradas(dir.filePath(QStringLiteral("caixas.txt"))), QStringList{caixaInformacao(kMsgSucesso)});
    QCOMPARE(leArquivo(zorv), novo);
    QVERIFY(QFileInfo(zorv).isExecutable());
    QCOMPARE(leArquivo(pasta.caminho(QStringLiteral("changelog.txt"))), pub.changelog);
    for (const char *resto : {"Zorv_", "changelog.txt_", "Zorv.novo", "changelog.txt.novo"})
        QVERIFY2(!QFile::exists(pasta.caminho(QString::fromLatin1(resto))), resto);
    QCOMPARE(linhasVersao(pasta.banco()).last(), (LinhaVersao{"4.3", 0, 430}));

    // The new Zorv runs from the folder and gets through its start.
    qint64 pidNovo = 0;
    QVERIFY2(aguarda([&] {
                 const QList<qint64> pids = processosDoArquivo(plataforma().processosAtivos(), zorv);
                 pidNovo = pids.isEmpty() ? 0 : pids.first();
                 return pidNovo != 0 && abriuBanco(pidNovo, pasta.banco());
             }, 30000, "o Zorv novo abrir o banco"),
             "o Zorv novo não iniciou");
    QVERIFY(pidNovo != velho.processId());
    QVERIFY(!QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pidNovo)).endsWith(QStringLiteral("(deleted)")));
    plataforma().encerraProcesso(pidNovo, false);
    QVERIFY(aguarda([&] { return !plataforma().processoAtivo(pidNovo); }, 10000, "o fim do Zorv novo"));
}

QTEST_MAIN(TestAtualizadorEstrada)
#include "tst_atualizador_estrada.moc"
