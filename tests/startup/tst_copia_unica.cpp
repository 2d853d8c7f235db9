// The start's single-copy lock on a computer shared by several users, and
// the old files' copies an interrupted update leaves in the program folder.

#include "Apoio.h"
#include "Conexoes.h"
#include "CopiaUnica.h"
#include "Form.h"
#include "Inicio.h"
#include "Mensagens.h"
#include "PastaPrograma.h"
#include "PrazoTeste.h"
#include "SobrasTroca.h"
#include "UsuarioDoSistema.h"
#include "platform/Plataforma.h"

#include <QDir>
#include <utility>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Another copy holding the lock of a program folder: a shell that opens the
// lock file and takes its lock, then becomes a sleep holding it; run by
// this user, or by nobody (root only). Ends with the test.
class OutraCopia {
public:
    OutraCopia(const QString &pasta, bool ninguem)
    {
        const QString nome = QFileInfo(caminhoTravaCopia(nomeArquivoZorv(), pasta, ::getuid())).fileName();
        QString dir = QFileInfo(caminhoTravaCopia(nomeArquivoZorv(), pasta, ::getuid())).absolutePath();
        if (ninguem) {
            // Nobody's own folder of locks, which its copy would make.
            dir = QDir(QDir::tempPath()).filePath(QStringLiteral("%1-%2").arg(nomeArquivoZorv()).arg(usuario_teste::kNinguem));
            // Made here for it where the temporary folder is not open to all.
            const QByteArray d = QFile::encodeName(dir);
            if (::mkdir(d.constData(), 0700) == 0 && ::chown(d.constData(), usuario_teste::kNinguem, usuario_teste::kNinguem) != 0)
                ::rmdir(d.constData());
            m_processo.setChildProcessModifier([] {
                if (!usuario_teste::viraNinguem())
                    ::_exit(3);
            });
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
            m_processo.setProcessEnvironment(env);
        }
        m_caminho = QDir(dir).filePath(nome);
        const bool livre = !travada();
        m_processo.start(QStringLiteral("/bin/sh"),
                         {QStringLiteral("-c"),
                          QStringLiteral("mkdir -p -m 700 \"$1\" && exec 9>>\"$1/$2\" && flock -n 9 && exec sleep 600"),
                          QStringLiteral("sh"), dir, nome});
        m_processo.waitForStarted(prazoTeste(10000));
        QTest::qWaitFor([this] { return travada() || m_processo.state() == QProcess::NotRunning; }, prazoTeste(10000));
        m_segura = livre && m_processo.state() == QProcess::Running && travada();
    }
    ~OutraCopia() { encerra(); }

    // Whether someone holds the lock file's lock now.
    bool travada() const
    {
        const int fd = ::open(QFile::encodeName(m_caminho).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        const bool livre = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        ::close(fd);
        return !livre;
    }
    void encerra()
    {
        m_processo.kill();
        m_processo.waitForFinished(prazoTeste(10000));
        // The shell's `flock` child shares the lock's file and may outlive the
        // shell by a moment on a busy machine: ended means the lock is free.
        if (std::exchange(m_segura, false))
            QTest::qWaitFor([this] { return !travada(); }, prazoTeste(10000));
    }
    // Whether it ended at once, not finding the lock free.
    bool desistiu()
    {
        return m_processo.waitForFinished(prazoTeste(10000)) && m_processo.exitStatus() == QProcess::NormalExit
               && m_processo.exitCode() != 0;
    }

private:
    QProcess m_processo;
    QString m_caminho;
    bool m_segura = false; // it took the lock
};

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

    void outraCopia_data();
    void outraCopia();
    void copiasDaTroca_data();
    void copiasDaTroca();
    void copiasDaTrocaNoInicio();
};

// Another copy of this user from the same program folder keeps a new one
// from starting; nobody else's copy does: not one run from another folder
// (other databases), not one of another user, not one that ended.
void TstCopiaUnica::outraCopia_data()
{
    QTest::addColumn<bool>("ninguem");
    QTest::addColumn<bool>("mesmaPasta");
    QTest::addColumn<bool>("encerrada");
    QTest::addColumn<bool>("emExecucao");
    QTest::newRow("outra cópia do mesmo usuário") << false << true << false << true;
    QTest::newRow("mesmo usuário, outra pasta") << false << false << false << false;
    QTest::newRow("mesmo usuário, já encerrada") << false << true << true << false;
    QTest::newRow("outro usuário, mesma pasta") << true << true << false << false;
}

void TstCopiaUnica::outraCopia()
{
    QFETCH(bool, ninguem);
    QFETCH(bool, mesmaPasta);
    QFETCH(bool, encerrada);
    QFETCH(bool, emExecucao);
    if (ninguem && ::geteuid() != 0)
        QSKIP("a process of another user needs root");
    PastaTeste pasta(false, false);
    QTemporaryDir outra;
    PlataformaFalsa plat;
    OutraCopia copia(mesmaPasta ? pasta.caminho() : outra.path(), ninguem);
    QVERIFY2(copia.travada(), "a outra cópia não tomou a trava");
    if (encerrada)
        copia.encerra();

    MessageRecorder rec;
    QCOMPARE(ProgramaEmExecucao(nomeArquivoZorv()), emExecucao);
    Main();
    if (emExecucao) {
        // The second copy leaves silently, before any database is opened.
        QVERIFY(rec.caixas.isEmpty());
        QVERIFY(Forms::carregadas().isEmpty());
        QVERIFY(!cnPrincipal.isOpen());
    } else {
        QVERIFY(cnPrincipal.isOpen());
        // A copy that started holds the lock to its end: the next one leaves.
        copia.encerra();
        OutraCopia seguinte(pasta.caminho(), false);
        QVERIFY2(seguinte.desistiu(), "uma cópia seguinte tomou a trava desta");
    }
    FechaConexaoPrincipal();
    FechaConexaoRecMin();
    FechaConexaoPetrografia();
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

    {
        OutraCopia copia(pasta.caminho(), false);
        Main();
        QVERIFY(QFile::exists(pasta.caminho(QStringLiteral("Zorv_"))));
        QVERIFY(QFile::exists(pasta.caminho(QStringLiteral("changelog.txt_"))));
    }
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
