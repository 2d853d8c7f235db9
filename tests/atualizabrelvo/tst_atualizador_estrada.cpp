// The road: under a virtual X display, the real Zorv of a program folder
// runs; the updater, started from update_brelvo/ as the version check
// starts it, downloads the newer release from the loopback server, ends
// that Zorv, swaps the files, records the version, says so and starts the
// new Zorv. Checked on disk, in the database and in the process list.

#include "ApoioProcesso.h"
#include "TelaVirtual.h"
#include "platform/Plataforma.h"
#include "VariaveisTeste.h"

#include <QStandardPaths>
#include <QTest>

class TestAtualizadorEstrada : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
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
        aguarda([&] { return !outroZorv(); }, 30000, "nenhum outro programa chamado Zorv em execução");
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
