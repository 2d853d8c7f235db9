// The start's single-copy check on a computer shared by several users, and
// the old files' copies an interrupted update leaves in the program folder.

#include "Apoio.h"
#include "Conexoes.h"
#include "Form.h"
#include "Inicio.h"
#include "Mensagens.h"
#include "PastaPrograma.h"
#include "SobrasTroca.h"
#include "platform/Plataforma.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

// One process of a fake process table: "pid:uid:name:state", where name is
// the exe link's file name, or "comm=name" when the link cannot be read (as
// for another user's process).
void escreveProcesso(const QString &raiz, const QString &descricao)
{
    const QStringList c = descricao.split(QLatin1Char(':'));
    const QString pid = c.value(0), uid = c.value(1), estado = c.value(3);
    QString nome = c.value(2);
    const bool soComm = nome.startsWith(QLatin1String("comm="));
    if (soComm)
        nome = nome.mid(5);
    const QDir d(QDir(raiz).filePath(pid));
    QDir().mkpath(d.path());
    const auto escreve = [&](const QString &arquivo, const QString &texto) {
        QFile f(d.filePath(arquivo));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(texto.toUtf8());
    };
    escreve(QStringLiteral("stat"), QStringLiteral("%1 (%2) %3 1 1 1\n").arg(pid, nome.left(15), estado));
    escreve(QStringLiteral("comm"), nome.left(15) + QLatin1Char('\n'));
    escreve(QStringLiteral("status"),
            QStringLiteral("Name:\t%1\nState:\t%2\nUid:\t%3\t%3\t%3\t%3\nGid:\t0\t0\t0\t0\n").arg(nome.left(15), estado, uid));
    if (!soComm)
        QVERIFY(QFile::link(QStringLiteral("/opt/instalacao/") + nome, d.filePath(QStringLiteral("exe"))));
}

} // namespace

class TstCopiaUnica : public QObject {
    Q_OBJECT
private slots:
    void init() { Forms::setFimDoPrograma([] {}); }
    void cleanup()
    {
        Forms::descartaTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Forms::setFimDoPrograma({});
    }

    void copiasPorUsuario_data();
    void copiasPorUsuario();
    void copiaRealDeOutroUsuario();
    void copiasDaTroca_data();
    void copiasDaTroca();
    void copiasDaTrocaNoInicio();
};

// The table as the system shows it; this user is uid 1000.
void TstCopiaUnica::copiasPorUsuario_data()
{
    QTest::addColumn<QStringList>("processos");
    QTest::addColumn<bool>("emExecucao");
    QTest::newRow("só esta cópia") << QStringList{"10:1000:Zorv:S", "11:1000:bash:S"} << false;
    QTest::newRow("outra cópia do mesmo usuário") << QStringList{"10:1000:Zorv:S", "12:1000:Zorv:S"} << true;
    QTest::newRow("Zorv de outro usuário") << QStringList{"10:1000:Zorv:S", "20:1001:comm=Zorv:S"} << false;
    QTest::newRow("outro usuário, arquivo visível (root)") << QStringList{"10:1000:Zorv:S", "20:0:Zorv:S"} << false;
    QTest::newRow("vários usuários com Zorv") << QStringList{"10:1000:Zorv:S", "20:1001:comm=Zorv:S",
                                                             "21:1002:comm=Zorv:R", "22:0:MeuZorv:S"}
                                              << false;
    QTest::newRow("mesmo usuário, outro programa com o nome") << QStringList{"10:1000:Zorv:S", "13:1000:zorvctl:S"}
                                                             << true;
    QTest::newRow("mesmo usuário, já encerrada") << QStringList{"10:1000:Zorv:S", "14:1000:Zorv:Z"} << false;
    QTest::newRow("mesmo usuário, só o comm") << QStringList{"10:1000:Zorv:S", "15:1000:comm=Zorv:S"} << true;
}

void TstCopiaUnica::copiasPorUsuario()
{
    QFETCH(QStringList, processos);
    QFETCH(bool, emExecucao);
    QTemporaryDir proc;
    for (const QString &p : processos)
        escreveProcesso(proc.path(), p);
    // Entries that are no processes are skipped.
    QDir(proc.path()).mkpath(QStringLiteral("self"));
    Plataforma tabela(proc.path(), 1000);
    Plataforma *anterior = setPlataforma(&tabela);
    const bool resposta = ProgramaEmExecucao(nomeArquivoZorv());
    setPlataforma(anterior == &tabela ? nullptr : anterior);
    QCOMPARE(resposta, emExecucao);

    // The second copy of the same user leaves before any database is opened.
    if (emExecucao) {
        PastaTeste pasta(false, false);
        setPlataforma(&tabela);
        MessageRecorder rec;
        Main();
        setPlataforma(nullptr);
        QVERIFY(rec.caixas.isEmpty());
        QVERIFY(Forms::carregadas().isEmpty());
        QVERIFY(!cnPrincipal.isOpen());
    }
}

// A real program run by another user is not counted as a copy; the same
// program run twice by this user is. Creating another user's process needs
// root.
void TstCopiaUnica::copiaRealDeOutroUsuario()
{
#ifndef Q_OS_LINUX
    QSKIP("process table of Linux only");
#else
    if (::geteuid() != 0)
        QSKIP("a process of another user needs root");
    QTemporaryDir dir;
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                          | QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
    // A name of its own: copies of this user named like Zorv would make the
    // real Zorv of another test leave as a second copy.
    const QString nome = QStringLiteral("CopiaUnica%1").arg(QCoreApplication::applicationPid());
    const QString programa = dir.filePath(nome);
    QVERIFY(QFile::copy(QStringLiteral("/bin/sleep"), programa));
    QFile::setPermissions(programa, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther
                                        | QFile::ReadGroup | QFile::ExeGroup);
    const QByteArray caminho = QFile::encodeName(programa);

    const pid_t alheio = ::fork();
    if (alheio == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(3);
        ::execl(caminho.constData(), caminho.constData(), "60", static_cast<char *>(nullptr));
        ::_exit(4);
    }
    QVERIFY(alheio > 0);
    const auto encerra = [](pid_t pid) {
        ::kill(pid, SIGKILL);
        int estado = 0;
        ::waitpid(pid, &estado, 0);
    };
    QProcess proprio;
    proprio.start(programa, {QStringLiteral("60")});
    const bool iniciou = proprio.waitForStarted(10000);
    Plataforma real;
    const auto nomes = [&] { return real.nomesProcessos().count(nome); };
    // Until both run their program file (exec done).
    QTest::qWaitFor([&] { return nomes() == 1 && QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(alheio)) == programa; },
                    10000);
    const int copias = nomes();
    const bool umaCopia = ProgramaEmExecucao(nome);
    QProcess segundo;
    segundo.start(programa, {QStringLiteral("60")});
    segundo.waitForStarted(10000);
    QTest::qWaitFor([&] { return nomes() == 2; }, 10000);
    const bool duasCopias = ProgramaEmExecucao(nome);
    encerra(alheio);
    proprio.kill();
    segundo.kill();
    proprio.waitForFinished();
    segundo.waitForFinished();

    QVERIFY(iniciou);
    QCOMPARE(copias, 1);
    QVERIFY2(!umaCopia, "o programa de outro usuário contou como outra cópia");
    QVERIFY(duasCopias);
#endif
}

// The program folder before and after: "name=content" of Zorv, Zorv_,
// changelog.txt and changelog.txt_ ("" content: an empty file; absent: no file).
void TstCopiaUnica::copiasDaTroca_data()
{
    QTest::addColumn<QStringList>("antes");
    QTest::addColumn<QStringList>("depois");
    QTest::newRow("sobras de uma troca concluída")
        << QStringList{"Zorv=novo", "Zorv_=velho", "changelog.txt=log novo", "changelog.txt_=log velho"}
        << QStringList{"Zorv=novo", "changelog.txt=log novo"};
    QTest::newRow("só a cópia do programa") << QStringList{"Zorv=novo", "Zorv_=velho", "changelog.txt=log"}
                                            << QStringList{"Zorv=novo", "changelog.txt=log"};
    QTest::newRow("sem changelog, com sua cópia")
        << QStringList{"Zorv=novo", "changelog.txt_=log velho"} << QStringList{"Zorv=novo", "changelog.txt=log velho"};
    QTest::newRow("programa vazio: a cópia volta")
        << QStringList{"Zorv=", "Zorv_=velho", "changelog.txt=log"} << QStringList{"Zorv=velho", "changelog.txt=log"};
    QTest::newRow("nada a arrumar") << QStringList{"Zorv=novo", "changelog.txt=log"}
                                    << QStringList{"Zorv=novo", "changelog.txt=log"};
    QTest::newRow("outros arquivos ficam")
        << QStringList{"Zorv=novo", "Zorv_=velho", "Zorv.novo=baixando", "outro_=meu"}
        << QStringList{"Zorv=novo", "Zorv.novo=baixando", "outro_=meu"};
}

namespace {

void montaPasta(const QString &pasta, const QStringList &arquivos)
{
    for (const QString &a : arquivos) {
        QFile f(QDir(pasta).filePath(a.section(QLatin1Char('='), 0, 0)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(a.section(QLatin1Char('='), 1).toUtf8());
    }
}

QStringList conteudoPasta(const QString &pasta)
{
    QStringList l;
    const QDir d(pasta);
    for (const QString &n : d.entryList(QDir::Files, QDir::Name)) {
        if (n == QLatin1String("Zorv.ini"))
            continue;
        QFile f(d.filePath(n));
        f.open(QIODevice::ReadOnly);
        l << n + QLatin1Char('=') + QString::fromUtf8(f.readAll());
    }
    l.sort();
    return l;
}

} // namespace

void TstCopiaUnica::copiasDaTroca()
{
    QFETCH(QStringList, antes);
    QFETCH(QStringList, depois);
    depois.sort();
    QTemporaryDir pasta;
    montaPasta(pasta.path(), antes);
    PlataformaFalsa plat;
    RemoveSobrasTroca(pasta.path());
    QCOMPARE(conteudoPasta(pasta.path()), depois);

    // While this folder's updater runs its swap needs the copies.
    QTemporaryDir emTroca;
    montaPasta(emTroca.path(), antes);
    plat.lista.append({4242, QDir(emTroca.path()).canonicalPath() + QStringLiteral("/update_brelvo/")
                                 + nomeArquivoAtualizador()});
    QCOMPARE(RemoveSobrasTroca(emTroca.path()), 0);
    QStringList intacta = antes;
    intacta.sort();
    QCOMPARE(conteudoPasta(emTroca.path()), intacta);
}

// Zorv's start tidies them; a second copy that leaves touches nothing.
void TstCopiaUnica::copiasDaTrocaNoInicio()
{
    PastaTeste pasta(false, false);
    const QStringList sobras{QStringLiteral("Zorv_=velho"), QStringLiteral("changelog.txt_=log velho")};
    montaPasta(pasta.caminho(), sobras + QStringList{QStringLiteral("Zorv=novo"), QStringLiteral("changelog.txt=log")});
    PlataformaFalsa plat;
    MessageRecorder rec;

    plat.processos = {nomeArquivoZorv(), nomeArquivoZorv()};
    Main();
    QVERIFY(QFile::exists(pasta.caminho(QStringLiteral("Zorv_"))));
    QVERIFY(QFile::exists(pasta.caminho(QStringLiteral("changelog.txt_"))));

    plat.processos = {nomeArquivoZorv()};
    Main();
    QVERIFY(!QFile::exists(pasta.caminho(QStringLiteral("Zorv_"))));
    QVERIFY(!QFile::exists(pasta.caminho(QStringLiteral("changelog.txt_"))));
    QFile zorv(pasta.caminho(nomeArquivoZorv()));
    QVERIFY(zorv.open(QIODevice::ReadOnly));
    QCOMPARE(zorv.readAll(), QByteArray("novo"));
    FechaConexaoPrincipal();
    FechaConexaoRecMin();
    FechaConexaoPetrografia();
}

QTEST_MAIN(TstCopiaUnica)
#include "tst_copia_unica.moc"
