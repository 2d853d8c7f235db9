// The real AtualizaBrelvo run as a process in a temporary program folder,
// replacing a stand-in Zorv that records its starts.

#include "ApoioProcesso.h"

#include <QSignalSpy>
#include <QTest>

class TestAtualizadorProcesso : public QObject {
    Q_OBJECT
private slots:
    void substituiOProgramaEmExecucao();
    void programaQueIgnoraOPedido();
    void interrupcoes_data();
    void interrupcoes();

private:
    QByteArray m_antigo = leArquivo(QStringLiteral(SUBSTITUTO_ZORV));
    QByteArray m_novo = m_antigo + kMarcaNova;
};

namespace {

// The cases are split in parts that ctest runs side by side, each in its
// own folders with its own server: BRELVO_PARTE=i/n runs the cases whose
// number is i modulo n (1 <= i <= n); without it, all of them.
bool nestaParte(int caso)
{
    const QStringList parte = qEnvironmentVariable("BRELVO_PARTE").split(QLatin1Char('/'));
    bool ok1 = false, ok2 = false;
    const int i = parte.value(0).toInt(&ok1), n = parte.value(1).toInt(&ok2);
    if (!ok1 || !ok2 || n < 1 || i < 1 || i > n)
        return true;
    return caso % n == i - 1;
}

#define SO_NESTA_PARTE(caso)                                                                                    \
    do {                                                                                                        \
        if (!nestaParte(caso))                                                                                  \
            QSKIP("em outra parte (BRELVO_PARTE)");                                                             \
    } while (false)

// A stand-in started as a child that waits to be ended.
struct Executando {
    QProcess processo;
    explicit Executando(const QString &programa, const QString &modo = QStringLiteral("--espera"))
    {
        processo.start(programa, {modo});
        if (processo.waitForStarted(prazoTeste(10000)))
            aguardaInicios(QFileInfo(programa).absolutePath(), [this](const QStringList &l) {
                return l.join('\n').contains(QString::number(processo.processId()));
            });
    }
    ~Executando()
    {
        processo.kill();
        processo.waitForFinished(5000);
    }
    bool terminou(int prazoMs = 5000)
    {
        return processo.state() == QProcess::NotRunning || processo.waitForFinished(prazoTeste(prazoMs));
    }
};

} // namespace

void TestAtualizadorProcesso::substituiOProgramaEmExecucao()
{
    SO_NESTA_PARTE(0);
    PastaComAtualizador pasta(m_antigo);
    Publicacao pub(m_novo);
    QVERIFY(pub.inicia());
    pasta.configura(pub.porta());
    // Another installation's Zorv and a program merely named like it.
    QTemporaryDir outra;
    QVERIFY(QFile::copy(QStringLiteral(SUBSTITUTO_ZORV), outra.filePath(QStringLiteral("Zorv"))));
    QVERIFY(QFile::copy(QStringLiteral(SUBSTITUTO_ZORV), pasta.caminho(QStringLiteral("zorvctl"))));
    Executando proprio(pasta.caminho(QStringLiteral("Zorv")));
    Executando alheio(outra.filePath(QStringLiteral("Zorv")));
    Executando parecido(pasta.caminho(QStringLiteral("zorvctl")));
    QCOMPARE(proprio.processo.state(), QProcess::Running);
    QTemporaryDir dir;
    QProcessEnvironment env;
    env.insert(QString::fromLatin1(variaveisTeste::kCaixas), dir.filePath(QStringLiteral("caixas.txt")));

    const Saida s = executaAtualizador(pasta.atualizador(), env);

    QCOMPARE(s.status, QProcess::NormalExit);
    QCOMPARE(s.codigo, 0);
    QVERIFY(proprio.terminou());
    QCOMPARE(alheio.processo.state(), QProcess::Running);
    QCOMPARE(parecido.processo.state(), QProcess::Running);
    QCOMPARE(caixasRegistradas(dir.filePath(QStringLiteral("caixas.txt"))), QStringList{caixaInformacao(kMsgSucesso)});
    QCOMPARE(leArquivo(pasta.caminho(QStringLiteral("Zorv"))), m_novo);
    QCOMPARE(leArquivo(pasta.caminho(QStringLiteral("changelog.txt"))), pub.changelog);
    QCOMPARE(linhasVersao(pasta.banco()).last(), (LinhaVersao{"4.3", 0, 430}));
    // The new program started by itself.
    const QStringList inicios = aguardaInicios(pasta.caminho(), [](const QStringList &l) {
        return !l.isEmpty() && l.last().startsWith(QStringLiteral("4.3 "));
    });
    QVERIFY2(inicios.last().startsWith(QStringLiteral("4.3 ")), qPrintable(inicios.join('|')));
}

void TestAtualizadorProcesso::programaQueIgnoraOPedido()
{
    SO_NESTA_PARTE(1);
    // Asked to end, it stays; the updater ends it by force and goes on.
    PastaComAtualizador pasta(m_antigo);
    Publicacao pub(m_novo);
    QVERIFY(pub.inicia());
    pasta.configura(pub.porta());
    Executando teimoso(pasta.caminho(QStringLiteral("Zorv")), QStringLiteral("--ignora-term"));
    QCOMPARE(teimoso.processo.state(), QProcess::Running);
    const Saida s = executaAtualizador(pasta.atualizador(), {});
    QCOMPARE(s.codigo, 0);
    QVERIFY(teimoso.terminou());
    QCOMPARE(teimoso.processo.exitStatus(), QProcess::CrashExit);
    QCOMPARE(leArquivo(pasta.caminho(QStringLiteral("Zorv"))), m_novo);
}

void TestAtualizadorProcesso::interrupcoes_data()
{
    QTest::addColumn<QString>("modo"); // failure or cut (the process killed there)
    QTest::addColumn<QString>("etapa");
    // Failures at the download steps are the in-process tests' share.
    bool troca = false;
    int caso = 2; // after the two cases above
    for (const char *e : kEtapas) {
        troca = troca || QByteArray(e) == kPrimeiraEtapaDaTroca;
        if (troca && nestaParte(caso++))
            QTest::addRow("FALHA %s", e) << QString::fromLatin1(variaveisTeste::kFalha) << QString::fromLatin1(e);
        if (nestaParte(caso++))
            QTest::addRow("CORTE %s", e) << QString::fromLatin1(variaveisTeste::kCorte) << QString::fromLatin1(e);
    }
}

void TestAtualizadorProcesso::interrupcoes()
{
    QFETCH(QString, modo);
    QFETCH(QString, etapa);
    PastaComAtualizador pasta(m_antigo);
    Publicacao pub(m_novo + QByteArray(600000, 'x') + kMarcaNova);
    QVERIFY(pub.inicia());
    pasta.configura(pub.porta());
    const QStringList antes = retrato(pasta.caminho());
    const QList<LinhaVersao> versoes = linhasVersao(pasta.banco());
    QTemporaryDir dir;
    QProcessEnvironment env;
    env.insert(modo, etapa);
    env.insert(QString::fromLatin1(variaveisTeste::kCaixas), dir.filePath(QStringLiteral("caixas.txt")));

    const Saida s = executaAtualizador(pasta.atualizador(), env);

    const bool corte = modo.endsWith(QStringLiteral("CORTE"));
    const bool instalada = etapa == "limpa" || etapa == "inicia";
    if (corte) {
        QCOMPARE(s.status, QProcess::CrashExit);
    } else {
        QCOMPARE(s.status, QProcess::NormalExit);
        QCOMPARE(s.codigo, instalada ? 0 : 1);
        // A failed clean-up is skipped: the update stands.
        QCOMPARE(caixasRegistradas(dir.filePath(QStringLiteral("caixas.txt"))).last(),
                 caixaInformacao(etapa == "limpa" ? kMsgSucesso : kMsgFalha));
        if (!instalada) {
            QCOMPARE(retrato(pasta.caminho()), antes);
            QCOMPARE(linhasVersao(pasta.banco()), versoes);
        }
    }
    // Whatever happened, the folder holds a Zorv that starts, with its
    // change log.
    const QString marca = marcaDoPrograma(pasta.caminho());
    QVERIFY2(marca == "original" || marca == "4.3", qPrintable(marca));
    QVERIFY(QFile::exists(pasta.caminho(QStringLiteral("changelog.txt"))));

    // The next run completes.
    QFile::remove(dir.filePath(QStringLiteral("caixas.txt")));
    env.remove(modo);
    const Saida depois = executaAtualizador(pasta.atualizador(), env);
    QCOMPARE(depois.status, QProcess::NormalExit);
    QCOMPARE(depois.codigo, 0);
    QCOMPARE(caixasRegistradas(dir.filePath(QStringLiteral("caixas.txt"))), QStringList{caixaInformacao(kMsgSucesso)});
    QCOMPARE(marcaDoPrograma(pasta.caminho()), QStringLiteral("4.3"));
    QCOMPARE(leArquivo(pasta.caminho(QStringLiteral("changelog.txt"))), pub.changelog);
    QCOMPARE(linhasVersao(pasta.banco()), (versoes + QList<LinhaVersao>{{"4.3", 0, 430}}));
    for (const char *resto : {"Zorv_", "changelog.txt_", "Zorv.novo", "changelog.txt.novo"})
        QVERIFY2(!QFile::exists(pasta.caminho(QString::fromLatin1(resto))), resto);
    aguardaInicios(pasta.caminho(), [](const QStringList &l) { return !l.isEmpty(); });
}

QTEST_MAIN(TestAtualizadorProcesso)
#include "tst_atualizador_processo.moc"
