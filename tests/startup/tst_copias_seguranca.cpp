// The backups of "Sair" without a window: taken while another process
// commits, two of the same second, copies cut short and left behind, and
// each cause of a failure reported in Portuguese, never counted as made.
//
// Some cases run this executable again as a child process: a writer that
// commits in a loop, a second program leaving in the same second, and a
// copy into a small file system of its own (a tmpfs mounted in a private
// mount namespace, which needs root; skipped otherwise).

#include "db/Borda.h"
#include "Apoio.h"
#include "ArquivosEsquema.h"
#include "Conexoes.h"
#include "ApoioCopias.h"
#include "CopiasSeguranca.h"
#include "EsperaBanco.h"
#include "Mensagens.h"
#include "PastaPrograma.h"
#include "PrazoTeste.h"
#include "db/Backup.h"
#include "db/Database.h"
#include "platform/Plataforma.h"
#include "platform/TravaArquivo.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTextStream>
#include <QThread>
#include <QSemaphore>
#include <QSet>
#include <QCursor>
#include <QDialog>
#include <QScopeGuard>
#include <QTimer>
#include <QGuiApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <list>
#include <QtTest>
#include <cerrno>
#include <sqlite3.h>
#ifdef Q_OS_LINUX
#include <sched.h>
#include <sys/mount.h>
#endif
#include <unistd.h>

using namespace copias_teste;

namespace {

const char *kEscritor = "--escritor";
const char *kCopia = "--copia";
const char *kMontado = "--montado";
const char *kCopiaUnica = "--copia-unica";
const char *kGravador = "--gravador";
constexpr int kSemMontagem = 77;

// Two tables that every commit changes together (rows added to both, the
// oldest removed from both, so pages are freed and reused all the time): a
// snapshot has as many rows in one as in the other. `lastroMb` of rows
// nobody changes make a file that takes a while to read, as a real one does.
void criaBancoEscrito(const QString &arquivo, int lastroMb = 0)
{
    db::Connection cn;
    cn.open(arquivo, true);
    // The table that marks the file as the system's database of its name.
    if (const BancoEsquema *b = bancoDoArquivo(QFileInfo(arquivo).fileName()))
        cn.exec(QStringLiteral("CREATE TABLE \"%1\" (id INTEGER)").arg(b->marca));
    cn.execScript(QStringLiteral("CREATE TABLE a (id INTEGER PRIMARY KEY, v BLOB);"
                                 "CREATE TABLE b (id INTEGER PRIMARY KEY, a_id INTEGER NOT NULL, v TEXT);"
                                 "CREATE INDEX b_a ON b (a_id);"
                                 "CREATE TABLE commits (n INTEGER);"
                                 "INSERT INTO commits VALUES (0);"
                                 "CREATE TABLE lastro (v BLOB);"));
    cn.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1) "
                           "INSERT INTO lastro SELECT randomblob(1000) FROM n"),
            {lastroMb * 1000});
}

// The child that commits in a loop until `parada` exists (at most two minutes).
int escritor(const QString &arquivo, const QString &parada)
{
    db::Connection cn;
    cn.open(arquivo);
    QTextStream saida(stdout);
    QElapsedTimer relogio;
    relogio.start();
    qint64 commits = 0;
    while (!QFile::exists(parada) && relogio.elapsed() < 120000) {
        try {
            db::Transaction t(cn);
            cn.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40) "
                                   "INSERT INTO a (v) SELECT randomblob(200 + abs(random() % 600)) FROM n"));
            cn.exec(QStringLiteral("INSERT INTO b (a_id, v) SELECT id, hex(randomblob(20)) FROM a "
                                   "WHERE id NOT IN (SELECT a_id FROM b)"));
            cn.exec(QStringLiteral("DELETE FROM b WHERE a_id < (SELECT max(id) - 1500 FROM a)"));
            cn.exec(QStringLiteral("DELETE FROM a WHERE id < (SELECT max(id) - 1500 FROM a)"));
            cn.exec(QStringLiteral("UPDATE commits SET n = n + 1"));
            t.commit();
            if (++commits == 1)
                saida << "pronto" << Qt::endl;
        } catch (const db::DbError &) {
            // Locked by a copy for longer than the wait: try again.
        }
        // Saves come one after another, as from a user working fast, yet
        // with a gap: a writer that never lets go starves any reader.
        QThread::msleep(5);
    }
    saida << "commits " << commits << Qt::endl;
    return 0;
}

// The child that leaves in the given second: its three backups, one line each.
int copiaFilha(const QString &pasta, const QString &quando)
{
    QTextStream saida(stdout);
    for (const ResultadoCopia &r : fazCopiasSeguranca(pasta, QDateTime::fromString(quando, Qt::ISODate)))
        saida << (r.feita ? "feita " : "falhou ") << r.nome << Qt::endl;
    return 0;
}

// The child that copies into a tmpfs mounted over `pasta` in a mount
// namespace of its own ("ro" for a read-only one, otherwise its size).
int copiaMontada(const QString &modo, const QString &pasta, const QString &banco)
{
#ifdef Q_OS_LINUX
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return kSemMontagem;
    const bool somenteLeitura = modo == QLatin1String("ro");
    const QByteArray opcoes = "size=" + (somenteLeitura ? QByteArray("1m") : modo.toLatin1());
    if (::mount("tmpfs", QFile::encodeName(pasta).constData(), "tmpfs", somenteLeitura ? MS_RDONLY : 0,
                opcoes.constData())
        != 0)
        return kSemMontagem;
    const ResultadoCopia r = copiaBanco(banco, pasta, QStringLiteral("03022026_140509"));
    QTextStream saida(stdout);
    saida << (r.feita ? 1 : 0) << '\n' << r.numero << '\n' << r.motivo << '\n'
          << QDir(pasta).entryList(QDir::Files | QDir::Hidden).join(QLatin1Char(' ')) << Qt::endl;
    return 0;
#else
    Q_UNUSED(modo);
    Q_UNUSED(pasta);
    Q_UNUSED(banco);
    return kSemMontagem;
#endif
}

// A database file of the given name and a backup folder beside it.
struct Local {
    explicit Local(const QString &arquivo)
        : banco(dir.filePath(arquivo))
        , pasta(dir.filePath(QStringLiteral("backup")))
    {
        QDir().mkpath(pasta);
    }
    QTemporaryDir dir;
    QString banco;
    QString pasta;
};

// The child that copies one database and says how it went.
int copiaUnica(const QString &banco, const QString &pasta)
{
    const ResultadoCopia r = copiaBanco(banco, pasta, QStringLiteral("03022026_140509"));
    QTextStream(stdout) << (r.feita ? "feita " : "falhou ") << (r.feita ? r.nome : r.motivo) << Qt::endl;
    return 0;
}

// Another user's Zorv: saves (or, as `modo` "le", reads) through the
// program's own connection every 100 ms until `parada` exists (at most two
// minutes), then tells how many landed and how many failed, with the first
// failure.
int gravador(const QString &pastaProg, const QString &parada, const QString &modo)
{
    MessageRecorder caixas;
    setPastaPrograma(pastaProg);
    // Connected as the program's start connects: on the window thread, a file
    // another user holds (another child's first commit flushing 1 GB to a
    // slow disk) is waited for, not given up after the 2 s of a connection
    // off it. Off the edge (no event delivered), the saves too wait inside SQLite.
    instalaEsperaDoPasso();
    ConectaPrincipal();
    QTextStream saida(stdout);
    if (!cnPrincipal.isOpen()) {
        saida << "sem conexão " << caixas.textos().join(QLatin1Char('|')) << Qt::endl;
        return 1;
    }
    const bool le = modo == QLatin1String("le");
    QElapsedTimer relogio;
    relogio.start();
    qint64 feitas = 0;
    qint64 falhas = 0;
    QString primeira;
    while (!QFile::exists(parada) && relogio.elapsed() < 120000) {
        try {
            if (le) {
                cnPrincipal.scalar(QStringLiteral("SELECT count(*) FROM b"));
            } else {
                db::Transaction t(cnPrincipal);
                cnPrincipal.exec(QStringLiteral("INSERT INTO a (v) VALUES (randomblob(300))"));
                cnPrincipal.exec(QStringLiteral("INSERT INTO b (a_id, v) VALUES (last_insert_rowid(), 'x')"));
                cnPrincipal.exec(QStringLiteral("UPDATE commits SET n = n + 1"));
                t.commit();
            }
            if (++feitas == 1)
                saida << "pronto" << Qt::endl;
        } catch (const db::DbError &e) {
            if (!falhas++)
                primeira = e.message();
        }
        QThread::msleep(100);
    }
    saida << (le ? "lidas " : "gravadas ") << feitas << " falhas " << falhas << ' ' << primeira << Qt::endl;
    return 0;
}

// Waits until a file whose name ends in `fim` is in `pasta`; its name, or empty.
QString esperaArquivo(const QString &pasta, const QString &fim, QProcess &filho)
{
    QElapsedTimer espera;
    espera.start();
    while (espera.elapsed() < prazoTeste(20000) && filho.state() == QProcess::Running) {
        const QStringList nomes = QDir(pasta).entryList(QDir::Files | QDir::Hidden).filter(fim);
        if (!nomes.isEmpty())
            return nomes.first();
        QThread::msleep(10);
    }
    return {};
}

QStringList arquivosEm(const QString &pasta)
{
    return QDir(pasta).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Rows of a and b that belong together in one snapshot.
QString confereSnapshot(const QString &arquivo)
{
    db::Connection cn;
    cn.open(arquivo);
    const qint64 a = cn.scalar(QStringLiteral("SELECT count(*) FROM a"))->toLongLong();
    const qint64 b = cn.scalar(QStringLiteral("SELECT count(*) FROM b"))->toLongLong();
    const qint64 orfas = cn.scalar(QStringLiteral("SELECT count(*) FROM b WHERE a_id NOT IN (SELECT id FROM a)"))->toLongLong();
    if (a != b || orfas != 0)
        return QStringLiteral("a: %1, b: %2, órfãs: %3").arg(a).arg(b).arg(orfas);
    return QStringLiteral("ok");
}

QByteArray conteudoArquivo(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TstCopiasSeguranca : public QObject {
    Q_OBJECT
private slots:
    void copiaEnquantoOutroProcessoGrava();
    void copiaIgnoraTransacaoAberta();
    void duasCopiasNoMesmoSegundo();
    void doisProgramasNoMesmoSegundo();
    void conjuntoMudaInteiro_data();
    void conjuntoMudaInteiro();
    void conjuntoIncompleto_data();
    void conjuntoIncompleto();
    void sobrasParciais();
    void parcialDeOutroProcesso_data();
    void parcialDeOutroProcesso();
    void copiaDeBancoDanificado_data();
    void copiaDeBancoDanificado();
    void copiaDeDanificadoComJornal_data();
    void copiaDeDanificadoComJornal();
    void semCopiaDeBancoVazio_data();
    void semCopiaDeBancoVazio();
    void esperaCopia_data();
    void esperaCopia();
    void copiaGrandeSemPerderGravacao();
    void falhaInformadaEmPortugues_data();
    void falhaInformadaEmPortugues();
    void falhaNoDisco_data();
    void falhaNoDisco();
};

void TstCopiasSeguranca::copiaEnquantoOutroProcessoGrava()
{
    QTemporaryDir dir;
    const QString banco = dir.filePath(QStringLiteral("brelvo.db"));
    const QString pasta = dir.filePath(QStringLiteral("backup"));
    const QString parada = dir.filePath(QStringLiteral("parar"));
    QVERIFY(QDir().mkpath(pasta));
    criaBancoEscrito(banco, 16);

    QProcess filho;
    filho.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kEscritor), banco, parada});
    QVERIFY(filho.waitForStarted(prazoTeste(10000)));
    QElapsedTimer espera;
    espera.start();
    while (!filho.canReadLine() && filho.state() == QProcess::Running && espera.elapsed() < prazoTeste(20000))
        filho.waitForReadyRead(100);
    QCOMPARE(filho.readLine().trimmed(), QByteArray("pronto"));

    const auto commitsEm = [](const QString &arquivo) {
        db::Connection cn;
        cn.open(arquivo);
        return cn.scalar(QStringLiteral("SELECT n FROM commits"))->toLongLong();
    };
    QList<qint64> vistos;
    for (int i = 0; i < 40; ++i) {
        const ResultadoCopia r = copiaBanco(banco, pasta, QStringLiteral("03022026_1405%1").arg(i, 2, 10, QLatin1Char('0')));
        QVERIFY2(r.feita, qPrintable(QStringLiteral("%1: %2 %3").arg(i).arg(r.numero).arg(r.motivo)));
        const QString copia = QDir(pasta).filePath(r.nome);
        QCOMPARE(verificaIntegridade(copia), QStringLiteral("ok"));
        QCOMPARE(confereSnapshot(copia), QStringLiteral("ok"));
        vistos << commitsEm(copia);
        QVERIFY(QFile::remove(copia));
    }
    QFile(parada).open(QIODevice::WriteOnly);
    QVERIFY(filho.waitForFinished(prazoTeste(30000)));
    QCOMPARE(filho.exitCode(), 0);
    // The writer was committing the whole time: the copies saw it move on.
    QVERIFY2(vistos.last() > vistos.first(), qPrintable(QStringLiteral("%1 .. %2").arg(vistos.first()).arg(vistos.last())));
    QVERIFY(arquivosEm(pasta).isEmpty());
}

void TstCopiasSeguranca::copiaIgnoraTransacaoAberta()
{
    // Zorv's own connection may still be open, even with a save under way:
    // the copy holds what was committed.
    QTemporaryDir dir;
    const QString banco = dir.filePath(QStringLiteral("recmin.db"));
    criaBancoEscrito(banco);
    db::Connection cn;
    cn.open(banco);
    cn.exec(QStringLiteral("INSERT INTO a (v) VALUES (x'01')"));
    cn.exec(QStringLiteral("INSERT INTO b (a_id) SELECT id FROM a"));
    const QByteArray antes = conteudoBanco(banco);
    db::Transaction t(cn);
    cn.exec(QStringLiteral("INSERT INTO a (v) VALUES (x'02')"));

    const ResultadoCopia r = copiaBanco(banco, dir.path(), QStringLiteral("03022026_140509"));
    QVERIFY2(r.feita, qPrintable(r.motivo));
    QCOMPARE(r.nome, QStringLiteral("recmin_03022026_140509.bak"));
    QCOMPARE(conteudoBanco(dir.filePath(r.nome)), antes);
    t.commit();
    QVERIFY(conteudoBanco(banco) != antes);
}

void TstCopiasSeguranca::duasCopiasNoMesmoSegundo()
{
    PastaTeste pasta(false, false);
    const QDateTime quando(QDate(2026, 2, 3), QTime(14, 5, 9));
    for (int vez = 0; vez < 3; ++vez)
        for (const ResultadoCopia &r : fazCopiasSeguranca(pasta.caminho(), quando))
            QVERIFY2(r.feita, qPrintable(r.nome + QStringLiteral(": ") + r.motivo));
    QStringList esperados;
    for (const QString &b : {QStringLiteral("brelvo"), QStringLiteral("petrografia"), QStringLiteral("recmin")})
        esperados << b + QStringLiteral("_03022026_140509.bak") << b + QStringLiteral("_03022026_140509_2.bak")
                  << b + QStringLiteral("_03022026_140509_3.bak");
    esperados.sort();
    QCOMPARE(arquivosEm(pasta.caminho(QStringLiteral("backup"))), esperados);
    for (const QString &nome : esperados) {
        const QString banco = nome.section(QLatin1Char('_'), 0, 0) + QStringLiteral(".db");
        QCOMPARE(conteudoBanco(pasta.caminho(QStringLiteral("backup/") + nome)),
                 conteudoBanco(pasta.caminho(QStringLiteral("bd/") + banco)));
    }
}

void TstCopiasSeguranca::doisProgramasNoMesmoSegundo()
{
    // Two users leaving at once on one program folder, each its own process.
    PastaTeste pasta(false, false);
    QList<QProcess *> filhos;
    for (int i = 0; i < 2; ++i) {
        auto *p = new QProcess(this);
        p->start(QCoreApplication::applicationFilePath(),
                 {QString::fromLatin1(kCopia), pasta.caminho(), QStringLiteral("2026-02-03T14:05:09")});
        filhos << p;
    }
    QStringList linhas;
    QSet<QString> numeros;
    for (QProcess *p : filhos) {
        QVERIFY(p->waitForFinished(prazoTeste(60000)));
        QCOMPARE(p->exitCode(), 0);
        const QStringList deste = QString::fromUtf8(p->readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // One exit's three copies under one name, whichever came first.
        QSet<QString> doConjunto;
        for (const QString &l : deste)
            doConjunto.insert(l.section(QLatin1Char('_'), 1));
        QCOMPARE(doConjunto.size(), 1);
        numeros += doConjunto;
        linhas << deste;
        delete p;
    }
    QCOMPARE(numeros.size(), 2);
    QCOMPARE(linhas.filter(QStringLiteral("feita ")).size(), 6);
    QStringList esperados;
    for (const QString &b : {QStringLiteral("brelvo"), QStringLiteral("petrografia"), QStringLiteral("recmin")})
        esperados << b + QStringLiteral("_03022026_140509.bak") << b + QStringLiteral("_03022026_140509_2.bak");
    esperados.sort();
    QCOMPARE(arquivosEm(pasta.caminho(QStringLiteral("backup"))), esperados);
    for (const QString &nome : esperados)
        QCOMPARE(verificaIntegridade(pasta.caminho(QStringLiteral("backup/") + nome)), QStringLiteral("ok"));
}

// One exit's copies take one name, chosen once for the set: when any name
// of the set is taken, with whatever marks (another exit's damaged copy,
// an incomplete set, a journal), the whole set moves to the next number,
// the databases whose names are free included. A partial copy (another
// exit's under way) takes no name.
void TstCopiasSeguranca::conjuntoMudaInteiro_data()
{
    QTest::addColumn<QStringList>("presentes");
    QTest::addColumn<QString>("numero");
    const QString s = QStringLiteral("03022026_140509");
    QTest::newRow("pasta vazia") << QStringList() << s;
    QTest::newRow("o último nome tomado") << QStringList{QStringLiteral("recmin_%1.bak").arg(s)} << s + QStringLiteral("_2");
    QTest::newRow("cópia danificada de outra saída")
        << QStringList{QStringLiteral("petrografia_%1_danificado.bak").arg(s)} << s + QStringLiteral("_2");
    QTest::newRow("saída incompleta")
        << QStringList{QStringLiteral("brelvo_%1_incompleta.bak").arg(s)} << s + QStringLiteral("_2");
    QTest::newRow("jornal de uma cópia danificada")
        << QStringList{QStringLiteral("brelvo_%1_2_danificado.bak-journal").arg(s), QStringLiteral("recmin_%1.bak").arg(s)}
        << s + QStringLiteral("_3");
    QTest::newRow("um nome de cada número")
        << QStringList{QStringLiteral("brelvo_%1.bak").arg(s), QStringLiteral("petrografia_%1_2.bak").arg(s),
                       QStringLiteral("recmin_%1_3_incompleta.bak").arg(s)}
        << s + QStringLiteral("_4");
    QTest::newRow("cópia parcial em curso")
        << QStringList{QStringLiteral("brelvo_%1.bak.424242-0badcafe.parcial").arg(s)} << s;
    QTest::newRow("outro segundo, outro arquivo")
        << QStringList{QStringLiteral("brelvo_03022026_140510.bak"), QStringLiteral("notas_%1.bak").arg(s),
                       QStringLiteral("brelvo_%1.bak.txt").arg(s)}
        << s;
}

void TstCopiasSeguranca::conjuntoMudaInteiro()
{
    QFETCH(QStringList, presentes);
    QFETCH(QString, numero);
    PastaTeste pasta(false, false);
    const QString backup = pasta.caminho(QStringLiteral("backup"));
    // A partial copy is under way: its writer holds its lock.
    std::list<TravaArquivo> travas;
    for (const QString &n : std::as_const(presentes)) {
        QFile f(QDir(backup).filePath(n));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("de outra saída");
        if (n.endsWith(QLatin1String(".parcial")))
            QVERIFY(travas.emplace_back().tomaSeLivre(f.fileName()));
    }
    const QList<ResultadoCopia> feitas = fazCopiasSeguranca(pasta.caminho(), QDateTime(QDate(2026, 2, 3), QTime(14, 5, 9)));
    QStringList esperados = presentes;
    for (const ResultadoCopia &r : feitas) {
        QVERIFY2(r.feita, qPrintable(r.nome + QStringLiteral(": ") + r.motivo));
        const QString nome = QFileInfo(r.banco).completeBaseName() + QLatin1Char('_') + numero + QStringLiteral(".bak");
        QCOMPARE(r.nome, nome);
        QCOMPARE(conteudoBanco(QDir(backup).filePath(nome)), conteudoBanco(pasta.caminho(QStringLiteral("bd/") + r.banco)));
        esperados << nome;
    }
    esperados.sort();
    QCOMPARE(arquivosEm(backup), esperados);
    for (const QString &n : std::as_const(presentes))
        QCOMPARE(conteudoArquivo(QDir(backup).filePath(n)), QByteArray("de outra saída"));
}

// A set one of whose copies was given up (another program held the file
// past the wait, and no second try) or could not be made says so in every
// name it has; tried again and made, the set is whole and plain.
void TstCopiasSeguranca::conjuntoIncompleto_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QStringList>("esperados");
    const QString s = QStringLiteral("03022026_140509");
    QTest::newRow("desistida") << QStringLiteral("desiste")
                               << QStringList{QStringLiteral("petrografia_%1_incompleta.bak").arg(s),
                                              QStringLiteral("recmin_%1_incompleta.bak").arg(s)};
    QTest::newRow("tentada de novo") << QStringLiteral("de novo")
                                     << QStringList{QStringLiteral("brelvo_%1.bak").arg(s),
                                                    QStringLiteral("petrografia_%1.bak").arg(s),
                                                    QStringLiteral("recmin_%1.bak").arg(s)};
    QTest::newRow("vazia, com uma danificada")
        << QStringLiteral("vazia")
        << QStringList{QStringLiteral("petrografia_%1_danificado_incompleta.bak").arg(s),
                       QStringLiteral("recmin_%1_incompleta.bak").arg(s)};
}

void TstCopiasSeguranca::conjuntoIncompleto()
{
    QFETCH(QString, caso);
    QFETCH(QStringList, esperados);
    PastaTeste pasta(false, false);
    const QString backup = pasta.caminho(QStringLiteral("backup"));
    const QString principal = pasta.caminho(QStringLiteral("bd/") + kArquivoPrincipal);
    db::Connection outro;
    if (caso == QLatin1String("vazia")) {
        QFile f(principal);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.close();
        QVERIFY(!danificaPaginaDeIndice(pasta.caminho(QStringLiteral("bd/") + kArquivoPetrografia)).isEmpty());
    } else {
        outro.open(principal);
        outro.exec(QStringLiteral("BEGIN EXCLUSIVE"));
        outro.exec(QStringLiteral("CREATE TABLE outro_programa (v INTEGER)"));
    }
    ConjuntoCopias saida(backup, QStringLiteral("03022026_140509"));
    const QList<ResultadoCopia> tentadas = copiaBancos(saida, pasta.caminho(), {}, 200);
    QCOMPARE(tentadas.size(), 3);
    QCOMPARE(tentadas[0].feita, false);
    // Nothing named until the set is settled.
    for (const QString &n : arquivosEm(backup))
        QVERIFY2(n.endsWith(QLatin1String(".parcial")), qPrintable(n));
    if (caso == QLatin1String("de novo")) {
        QVERIFY(tentadas[0].emUso());
        outro.exec(QStringLiteral("ROLLBACK"));
        QVERIFY(refazCopia(saida, pasta.caminho(), tentadas[0], {}, 200).feita);
    }
    const QList<ResultadoCopia> nomeadas = saida.nomeia();
    QCOMPARE(nomeadas.size(), 3);
    QStringList feitas;
    for (const ResultadoCopia &r : nomeadas)
        if (r.feita) {
            feitas << r.nome;
            QCOMPARE(r.copia, QDir::toNativeSeparators(QDir(backup).absoluteFilePath(r.nome)));
        }
    QCOMPARE(feitas, esperados);
    QCOMPARE(arquivosEm(backup), esperados);
    if (caso == QLatin1String("desiste"))
        QVERIFY(nomeadas[0].emUso());
    if (outro.isOpen() && outro.inTransaction())
        outro.exec(QStringLiteral("ROLLBACK"));
}

void TstCopiasSeguranca::sobrasParciais()
{
    QTemporaryDir dir;
    PlataformaFalsa plataforma;
    ProcessoAtivo vivo;
    vivo.pid = 424242;
    vivo.nome = nomeArquivoZorv();
    plataforma.lista << vivo; // another user's Zorv, still copying
    const qint64 eu = QCoreApplication::applicationPid();
    const QDateTime velho = QDateTime::currentDateTime().addSecs(-2 * 3600);
    struct Arquivo {
        QString nome;
        bool fica;
        bool antigo;
        bool travada = false; // its copier holds its lock
    };
    const QList<Arquivo> arquivos{
        {QStringLiteral("brelvo_03022026_140509.bak.999999.parcial"), false, false}, // its process ended
        {QStringLiteral("brelvo_03022026_140509.bak.999999.parcial-journal"), false, false},
        {QStringLiteral("brelvo_03022026_140509.bak.424242.parcial"), true, false},  // still being written
        {QStringLiteral("recmin_03022026_140509.bak.%1.parcial").arg(eu), false, false}, // an earlier process of this pid
        {QStringLiteral("petrografia_01012026_101010.bak.parcial"), false, true},     // an older version's, long left
        {QStringLiteral("petrografia_03022026_140509.bak.parcial"), true, false},     // an older version's, maybe under way
        // Owned by their lock, whatever the process table shows: a pid now
        // of a live process, the copier's own process hidden from this user.
        {QStringLiteral("brelvo_03022026_140510.bak.424242-0badcafe.parcial"), false, true},
        {QStringLiteral("recmin_03022026_140510.bak.999999-0123abcd.parcial"), true, true, true},
        {QStringLiteral("recmin_03022026_140511.bak.%1-89abcdef.parcial").arg(eu), false, false},
        {QStringLiteral("brelvo_03022026_140509.bak"), true, true},
        {QStringLiteral("brelvo_03022026_140509_2.bak"), true, true},
        {QStringLiteral("brelvo_03022026_140509_danificado.bak"), true, true},
        {QStringLiteral("notas.parcial"), true, true},
        {QStringLiteral("brelvo.bak.12x.parcial"), true, true},
        {QStringLiteral("brelvo.bak.12-0BADCAFE.parcial"), true, true},
    };
    QStringList ficam;
    std::list<TravaArquivo> travas;
    for (const Arquivo &a : arquivos) {
        QFile f(dir.filePath(a.nome));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
        QVERIFY(f.flush()); // before the time is set: the write would set it again
        if (a.antigo)
            QVERIFY(f.setFileTime(velho, QFileDevice::FileModificationTime));
        f.close();
        if (a.travada)
            QVERIFY(travas.emplace_back().tomaSeLivre(dir.filePath(a.nome)));
        if (a.fica)
            ficam << a.nome;
    }
    ficam.sort();
    QCOMPARE(removeCopiasParciais(dir.path()), arquivos.size() - ficam.size());
    QCOMPARE(arquivosEm(dir.path()), ficam);
    QCOMPARE(removeCopiasParciais(dir.path()), 0);
    QCOMPARE(removeCopiasParciais(dir.filePath(QStringLiteral("nao_existe"))), 0);
}

void TstCopiasSeguranca::falhaInformadaEmPortugues_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("motivo");
    QTest::newRow("pasta backup ausente") << QStringLiteral("sem pasta") << int(ENOENT) << QString();
    QTest::newRow("banco ausente") << QStringLiteral("sem banco") << int(SQLITE_CANTOPEN)
                                   << descricaoCausa(CausaErro::Ausente);
    QTest::newRow("banco danificado") << QStringLiteral("danificado") << int(SQLITE_NOTADB)
                                      << descricaoCausa(CausaErro::Danificado);
    QTest::newRow("banco em uso") << QStringLiteral("em uso") << int(SQLITE_BUSY) << descricaoCausa(CausaErro::EmUso);
}

void TstCopiasSeguranca::falhaInformadaEmPortugues()
{
    QFETCH(QString, caso);
    QFETCH(int, numero);
    QFETCH(QString, motivo);
    QTemporaryDir dir;
    const QString banco = dir.filePath(QStringLiteral("brelvo.db"));
    QString pasta = dir.filePath(QStringLiteral("backup"));
    QVERIFY(QDir().mkpath(pasta));
    criaBancoEscrito(banco);
    db::Connection outro;
    std::optional<db::Transaction> trava;
    if (caso == QLatin1String("sem pasta")) {
        pasta = dir.filePath(QStringLiteral("nao_existe"));
        motivo = QStringLiteral("A pasta %1 não existe.").arg(QDir::toNativeSeparators(pasta));
    } else if (caso == QLatin1String("sem banco")) {
        QVERIFY(QFile::remove(banco));
    } else if (caso == QLatin1String("danificado")) {
        QFile f(banco);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(8192, 'x'));
    } else if (caso == QLatin1String("em uso")) {
        // Another user's save holding the file past the wait.
        outro.open(banco);
        outro.exec(QStringLiteral("BEGIN EXCLUSIVE"));
        outro.exec(QStringLiteral("INSERT INTO a (v) VALUES (x'01')"));
    }
    const QByteArray antes = conteudoArquivo(banco);
    const ResultadoCopia r = copiaBanco(banco, pasta, QStringLiteral("03022026_140509"), 300);
    QVERIFY(!r.feita);
    QCOMPARE(r.banco, QStringLiteral("brelvo.db"));
    QCOMPARE(r.nome, QStringLiteral("brelvo_03022026_140509.bak"));
    QCOMPARE(r.numero, numero);
    QCOMPARE(r.motivo, motivo);
    QCOMPARE(conteudoArquivo(banco), antes);
    QVERIFY(!QFile::exists(banco) || caso != QLatin1String("sem banco")); // never created in its place
    if (QFileInfo(pasta).isDir())
        QCOMPARE(arquivosEm(pasta), QStringList());
    if (outro.isOpen())
        outro.exec(QStringLiteral("ROLLBACK"));
}

void TstCopiasSeguranca::falhaNoDisco_data()
{
    QTest::addColumn<QString>("modo");
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("motivo");
    QTest::newRow("disco cheio") << QStringLiteral("64k") << int(SQLITE_FULL) << descricaoCausa(CausaErro::DiscoCheio);
    QTest::newRow("pasta somente leitura") << QStringLiteral("ro") << int(EROFS)
                                           << descricaoCausa(CausaErro::SomenteLeitura);
}

void TstCopiasSeguranca::falhaNoDisco()
{
    QFETCH(QString, modo);
    QFETCH(int, numero);
    QFETCH(QString, motivo);
    QTemporaryDir dir;
    const QString banco = dir.filePath(QStringLiteral("brelvo.db"));
    const QString pasta = dir.filePath(QStringLiteral("backup"));
    QVERIFY(QDir().mkpath(pasta));
    criaBancoEscrito(banco);
    {
        db::Connection cn;
        cn.open(banco);
        cn.exec(QStringLiteral("INSERT INTO a (v) SELECT randomblob(1000) FROM "
                               "(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) SELECT i FROM n)"));
    }
    const QByteArray antes = conteudoArquivo(banco);
    QProcess filho;
    filho.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kMontado), modo, pasta, banco});
    QVERIFY(filho.waitForFinished(prazoTeste(60000)));
    if (filho.exitCode() == kSemMontagem)
        QSKIP("sem permissão para montar um sistema de arquivos de teste (tmpfs num espaço de montagem próprio exige root)");
    QCOMPARE(filho.exitCode(), 0);
    const QStringList linhas = QString::fromUtf8(filho.readAllStandardOutput()).split(QLatin1Char('\n'));
    QVERIFY2(linhas.size() >= 4, qPrintable(linhas.join(QLatin1Char('|'))));
    QCOMPARE(linhas[0], QStringLiteral("0")); // not made
    QCOMPARE(linhas[1].toInt(), numero);
    QCOMPARE(linhas[2], motivo);
    QCOMPARE(linhas[3], QString()); // nothing left in the folder
    QCOMPARE(conteudoArquivo(banco), antes);
}

void TstCopiasSeguranca::parcialDeOutroProcesso_data()
{
    QTest::addColumn<bool>("interrompida");
    // The copier's process hidden from this user (/proc mounted with hidepid).
    QTest::newRow("cópia em andamento, processo oculto") << false;
    // Killed mid-copy; its pid is now another live process's.
    QTest::newRow("cópia interrompida, pid reutilizado") << true;
}

void TstCopiasSeguranca::parcialDeOutroProcesso()
{
    QFETCH(bool, interrompida);
    const Local local(QStringLiteral("brelvo.db"));
    const QString &banco = local.banco;
    const QString &pasta = local.pasta;
    criaBancoEscrito(banco);
    // A save of a third user holds the file: the copy, its partial file
    // made, waits for it.
    db::Connection outro;
    outro.open(banco);
    outro.exec(QStringLiteral("BEGIN EXCLUSIVE"));
    outro.exec(QStringLiteral("INSERT INTO a (v) VALUES (x'01')"));
    QProcess filho;
    filho.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kCopiaUnica), banco, pasta});
    QVERIFY(filho.waitForStarted(prazoTeste(10000)));
    const QString parcial = esperaArquivo(pasta, QStringLiteral(".parcial"), filho);
    QVERIFY2(!parcial.isEmpty(), filho.readAllStandardOutput().constData());

    PlataformaFalsa plataforma;
    if (interrompida) {
        filho.kill();
        QVERIFY(filho.waitForFinished(prazoTeste(10000)));
        ProcessoAtivo reutilizado;
        reutilizado.pid = parcial.section(QLatin1Char('.'), -2, -2).section(QLatin1Char('-'), 0, 0).toLongLong();
        reutilizado.nome = QStringLiteral("bash");
        plataforma.lista << reutilizado;
    }
    QCOMPARE(removeCopiasParciais(pasta), interrompida ? 1 : 0);
    QCOMPARE(arquivosEm(pasta), interrompida ? QStringList() : QStringList{parcial});
    outro.exec(QStringLiteral("ROLLBACK"));
    if (!interrompida) {
        QVERIFY(filho.waitForFinished(prazoTeste(30000)));
        QCOMPARE(QString::fromUtf8(filho.readAllStandardOutput()).trimmed(),
                 QStringLiteral("feita brelvo_03022026_140509.bak"));
        QCOMPARE(arquivosEm(pasta), QStringList{QStringLiteral("brelvo_03022026_140509.bak")});
        QCOMPARE(verificaIntegridade(QDir(pasta).filePath(QStringLiteral("brelvo_03022026_140509.bak"))),
                 QStringLiteral("ok"));
    }
}

void TstCopiasSeguranca::copiaDeBancoDanificado_data()
{
    QTest::addColumn<QString>("dano");
    QTest::newRow("uma página de índice") << QStringLiteral("indice");
    QTest::newRow("sem a tabela do sistema") << QStringLiteral("sem marca");
}

void TstCopiasSeguranca::copiaDeBancoDanificado()
{
    QFETCH(QString, dano);
    const Local local(QStringLiteral("brelvo.db"));
    const QString &banco = local.banco;
    const QString &pasta = local.pasta;
    criaBancoEscrito(banco, 2);
    {
        db::Connection cn;
        cn.open(banco);
        cn.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                               "INSERT INTO a (v) SELECT randomblob(100) FROM n"));
        cn.exec(QStringLiteral("INSERT INTO b (a_id, v) SELECT id, hex(randomblob(20)) FROM a"));
        if (dano == QLatin1String("sem marca"))
            cn.exec(QStringLiteral("DROP TABLE VERSAO_BREL"));
    }
    const auto linhas = [](const QString &arquivo) {
        db::Connection cn;
        cn.open(arquivo);
        QStringList l;
        auto st = cn.query(QStringLiteral("SELECT id, a_id, v FROM b NOT INDEXED ORDER BY id"));
        while (st.next())
            l << st.text(0) + QLatin1Char(' ') + st.text(1) + QLatin1Char(' ') + st.text(2);
        return l;
    };
    const QStringList antes = linhas(banco);
    if (dano == QLatin1String("indice")) {
        QCOMPARE(danificaPaginaDeIndice(banco), QStringLiteral("b_a"));
        {
            db::Connection cn;
            cn.open(banco);
            QVERIFY(cn.scalar(QStringLiteral("PRAGMA quick_check"))->toString() != QLatin1String("ok"));
        }
        QCOMPARE(linhas(banco), antes); // every row still readable
    }
    const QByteArray bytes = conteudoArquivo(banco);

    const ResultadoCopia r = copiaBanco(banco, pasta, QStringLiteral("03022026_140509"));
    QVERIFY2(r.feita, qPrintable(r.motivo));
    QVERIFY(r.danificada);
    QCOMPARE(r.nome, QStringLiteral("brelvo_03022026_140509_danificado.bak"));
    QCOMPARE(r.copia, QDir::toNativeSeparators(QDir(pasta).absoluteFilePath(r.nome)));
    QCOMPARE(r.origem, QDir::toNativeSeparators(QFileInfo(banco).absoluteFilePath()));
    QCOMPARE(arquivosEm(pasta), QStringList{r.nome});
    QCOMPARE(linhas(QDir(pasta).filePath(r.nome)), antes); // what there is, all of it
    QCOMPARE(conteudoArquivo(banco), bytes); // nothing written to the damaged file
    // A second copy of the same second gets a name of its own, marked too.
    QCOMPARE(copiaBanco(banco, pasta, QStringLiteral("03022026_140509")).nome,
             QStringLiteral("brelvo_03022026_140509_2_danificado.bak"));
}

void TstCopiasSeguranca::copiaDeDanificadoComJornal_data()
{
    QTest::addColumn<bool>("cortado");
    QTest::newRow("cortado ao meio") << true;
    QTest::newRow("inteiro") << false;
}

// A save cut short leaves a hot journal beside the file. A damaged file is
// copied as it lies, never written first (SQLite would roll the journal back
// into it at its opening), and its journal goes with the copy; a sound one
// is rolled back as any opening does, and its copy is a plain backup.
void TstCopiasSeguranca::copiaDeDanificadoComJornal()
{
    QFETCH(bool, cortado);
    const Local local(QStringLiteral("brelvo.db"));
    const QString &banco = local.banco;
    const QString &pasta = local.pasta;
    const QString jornal = banco + QStringLiteral("-journal");
    criaBancoEscrito(banco, 1);
    QByteArray noMeio, doJornal;
    {
        // The file and its journal as a process that died mid-save left
        // them: pages of the save already in the file, the originals in the
        // journal.
        db::Connection cn;
        cn.open(banco);
        cn.exec(QStringLiteral("PRAGMA cache_size = 1"));
        db::Transaction t(cn);
        cn.exec(QStringLiteral("UPDATE lastro SET v = randomblob(length(v))"));
        noMeio = conteudoArquivo(banco);
        doJornal = conteudoArquivo(jornal);
    }
    QVERIFY(!doJornal.isEmpty());
    if (cortado)
        noMeio.truncate(noMeio.size() / 2);
    for (const auto &[arquivo, bytes] : {std::pair{banco, noMeio}, std::pair{jornal, doJornal}}) {
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(bytes), bytes.size());
    }

    const ResultadoCopia r = copiaBanco(banco, pasta, QStringLiteral("03022026_140509"));
    QVERIFY2(r.feita, qPrintable(r.motivo));
    if (!cortado) {
        QVERIFY(!r.danificada);
        QCOMPARE(arquivosEm(pasta), QStringList{QStringLiteral("brelvo_03022026_140509.bak")});
        QVERIFY(!QFileInfo::exists(jornal)); // rolled back
        return;
    }
    QVERIFY(r.danificada);
    QCOMPARE(r.nome, QStringLiteral("brelvo_03022026_140509_danificado.bak"));
    QCOMPARE(arquivosEm(pasta), (QStringList{r.nome, r.nome + QStringLiteral("-journal")}));
    QCOMPARE(conteudoArquivo(banco), noMeio);
    QCOMPARE(conteudoArquivo(jornal), doJornal);
    QCOMPARE(conteudoArquivo(QDir(pasta).filePath(r.nome)), noMeio);
    QCOMPARE(conteudoArquivo(QDir(pasta).filePath(r.nome + QStringLiteral("-journal"))), doJornal);
}

void TstCopiasSeguranca::semCopiaDeBancoVazio_data()
{
    QTest::addColumn<QString>("conteudo");
    QTest::newRow("0 bytes") << QStringLiteral("zero");
    QTest::newRow("banco sem tabelas") << QStringLiteral("sem tabelas");
}

void TstCopiasSeguranca::semCopiaDeBancoVazio()
{
    QFETCH(QString, conteudo);
    const Local local(QStringLiteral("recmin.db"));
    const QString &banco = local.banco;
    const QString &pasta = local.pasta;
    {
        QFile f(banco);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    if (conteudo == QLatin1String("sem tabelas")) {
        // What an empty copy used to be: an SQLite file with a schema of nothing.
        db::Connection cn;
        cn.open(banco);
        cn.exec(QStringLiteral("PRAGMA user_version = 7"));
    }
    const QByteArray bytes = conteudoArquivo(banco);
    QCOMPARE(bytes.isEmpty(), conteudo == QLatin1String("zero"));
    const ResultadoCopia r = copiaBanco(banco, pasta, QStringLiteral("03022026_140509"));
    QVERIFY(!r.feita);
    QVERIFY(r.vazia);
    QVERIFY(!r.danificada);
    QCOMPARE(r.numero, int(SQLITE_EMPTY));
    QCOMPARE(r.motivo, QStringLiteral("O arquivo não contém nenhuma tabela: não há o que copiar."));
    QCOMPARE(arquivosEm(pasta), QStringList());
    QCOMPARE(conteudoArquivo(banco), bytes);
}

void TstCopiasSeguranca::esperaCopia_data()
{
    QTest::addColumn<QString>("caso");
    // Whether the program's windows spend the wait (as in Zorv) or it
    // sleeps (the updater, code without windows).
    QTest::addColumn<bool>("janelas");
    for (const bool janelas : {false, true}) {
        const QString j = janelas ? QStringLiteral(", janelas") : QString();
        // The save that waits for the copy's read lock to commit.
        QTest::newRow(qPrintable(QStringLiteral("gravação") + j)) << QStringLiteral("grava") << janelas;
        // Behind another user's save that waits for the copy: a save, a read.
        QTest::newRow(qPrintable(QStringLiteral("gravação atrás de outra") + j)) << QStringLiteral("grava atras") << janelas;
        QTest::newRow(qPrintable(QStringLiteral("leitura atrás de uma gravação") + j)) << QStringLiteral("le atras") << janelas;
    }
}

void TstCopiasSeguranca::esperaCopia()
{
    // A copy that has to hold the file longer than a lock was ever waited
    // for: the program's statement waits for it, under the wait cursor.
    QFETCH(QString, caso);
    QFETCH(bool, janelas);
    const bool atras = caso != QLatin1String("grava");
    PastaTeste pasta(false, false);
    const QString banco = pasta.caminho(QStringLiteral("bd/brelvo.db"));
    {
        db::Connection cn;
        cn.open(banco);
        cn.exec(QStringLiteral("CREATE TABLE t (v INTEGER)"));
    }
    ConectaPrincipal();
    QVERIFY(cnPrincipal.isOpen());
    QSemaphore segurando;
    QSemaphore pendente;
    QSemaphore comecando;
    QSemaphore fim;
    QString erroLeitor;
    QThread *leitor = QThread::create([&] {
        try {
            db::Connection copia;
            copia.open(banco);
            db::Connection sonda;
            sonda.open(banco);
            sqlite3_busy_timeout(sonda.handle(), 0);
            copia.exec(QStringLiteral("BEGIN"));
            copia.scalar(QStringLiteral("SELECT count(*) FROM t"));
            segurando.release();
            // Held until a save is seen waiting for it (its pending lock
            // keeps a new reader out) and the statement under test has
            // started, then 2.5 s more.
            for (;;) {
                try {
                    sonda.scalar(QStringLiteral("SELECT count(*) FROM t"));
                } catch (const db::DbError &) {
                    break;
                }
                QThread::msleep(5);
            }
            if (atras) {
                pendente.release();
                comecando.acquire();
            }
            QThread::msleep(2500);
            copia.exec(QStringLiteral("COMMIT"));
        } catch (const std::exception &e) {
            erroLeitor = QString::fromUtf8(e.what());
            segurando.release();
            pendente.release();
        }
        fim.release();
    });
    // Another user's save, on a connection of its own that waits as the program's.
    QString erroOutro;
    QThread *outro = QThread::create([&] {
        try {
            db::Connection cn;
            cn.open(banco);
            db::esperaCopias(cn);
            db::Transaction t(cn);
            cn.exec(QStringLiteral("INSERT INTO t VALUES (2)"));
            t.commit();
        } catch (const std::exception &e) {
            erroOutro = QString::fromUtf8(e.what());
        }
    });
    leitor->start();
    segurando.acquire();
    if (atras) {
        outro->start();
        pendente.acquire();
        comecando.release();
    }
    QVERIFY(!QGuiApplication::overrideCursor());
    // The windows' events while the statement waits: ticks, and the box
    // that tells the wait.
    int disparos = 0;
    bool caixa = false;
    Qt::CursorShape formaNaEspera = Qt::ArrowCursor;
    QTimer relogio;
    relogio.setInterval(50);
    connect(&relogio, &QTimer::timeout, this, [&] {
        ++disparos;
        caixa = caixa || dialogoEsperaBanco();
        if (const QCursor *c = QGuiApplication::overrideCursor())
            formaNaEspera = c->shape();
    });
    relogio.start();
    QElapsedTimer esperou;
    esperou.start();
    QString erro;
    const auto instrucao = [&] {
        if (caso == QLatin1String("le atras")) {
            cnPrincipal.scalar(QStringLiteral("SELECT count(*) FROM t"));
        } else {
            db::Transaction t(cnPrincipal);
            cnPrincipal.exec(QStringLiteral("INSERT INTO t VALUES (1)"));
            t.commit();
        }
    };
    try {
        // In Zorv's windows the statement is a part of the user's step.
        if (!janelas)
            instrucao();
        else if (!repete(instrucao, PassoDoUsuario::Tipo::Gravacao))
            erro = QStringLiteral("a espera desistiu");
    } catch (const std::exception &e) {
        erro = QString::fromUtf8(e.what());
    }
    const qint64 ms = esperou.elapsed();
    relogio.stop();
    const QCursor *cursor = QGuiApplication::overrideCursor();
    const Qt::CursorShape forma = cursor ? cursor->shape() : Qt::ArrowCursor;
    fim.acquire();
    leitor->wait();
    outro->wait();
    delete leitor;
    delete outro;
    QCOMPARE(erroLeitor, QString());
    QCOMPARE(erroOutro, QString());
    QCOMPARE(erro, QString());
    QCOMPARE(cnPrincipal.scalar(QStringLiteral("SELECT group_concat(v) FROM (SELECT v FROM t ORDER BY v)"))->toString(),
             caso == QLatin1String("grava") ? QStringLiteral("1")
             : atras && caso != QLatin1String("le atras") ? QStringLiteral("1,2")
                                                               : QStringLiteral("2"));
    QVERIFY2(ms >= 2000, qPrintable(QString::number(ms)));
    if (janelas) {
        // Painted all along; past the box's delay, the box and the arrow
        // beside the hourglass, for "Cancelar".
        QVERIFY2(disparos >= ms / 50 / 3, qPrintable(QStringLiteral("%1 in %2 ms").arg(disparos).arg(ms)));
        QVERIFY(caixa);
        QCOMPARE(formaNaEspera, Qt::BusyCursor);
    } else {
        QCOMPARE(disparos, 0);
        QCOMPARE(forma, Qt::WaitCursor);
    }
    // Back once the program goes on.
    QTRY_VERIFY(!QGuiApplication::overrideCursor());
    QTRY_VERIFY(!dialogoEsperaBanco());
}

void TstCopiasSeguranca::copiaGrandeSemPerderGravacao()
{
    // A database of 1 GB (rows of zeros are quick to write) in a program
    // folder; all along its copy two other users' Zorv save every 100 ms
    // (enough to make the copy hold the file to its end) and a third one's
    // reads.
    PastaTeste pasta(false, false);
    const QString banco = pasta.caminho(QStringLiteral("bd/brelvo.db"));
    {
        db::Connection cn;
        cn.open(banco);
        cn.exec(QStringLiteral("PRAGMA journal_mode=OFF"));
        cn.exec(QStringLiteral("PRAGMA synchronous=OFF"));
        cn.execScript(QStringLiteral("CREATE TABLE a (id INTEGER PRIMARY KEY, v BLOB);"
                                     "CREATE TABLE b (id INTEGER PRIMARY KEY, a_id INTEGER NOT NULL, v TEXT);"
                                     "CREATE TABLE commits (n INTEGER);"
                                     "INSERT INTO commits VALUES (0);"
                                     "CREATE TABLE lastro (v BLOB);"));
        cn.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1024) "
                               "INSERT INTO lastro SELECT zeroblob(1048576) FROM n"));
    }
    QVERIFY(QFileInfo(banco).size() >= (qint64(1) << 30));
    // On the disk before the other users start, as a stored file is: written
    // without a sync, the first commit of theirs would flush the whole 1 GB
    // while it holds the file, past the others' wait to connect on a machine
    // with two busy cores.
    {
        QFile arquivo(banco);
        QVERIFY(arquivo.open(QIODevice::ReadWrite));
        QCOMPARE(::fsync(arquivo.handle()), 0);
    }
    const QString parada = pasta.caminho(QStringLiteral("parar"));
    const QStringList modos{QStringLiteral("grava"), QStringLiteral("grava"), QStringLiteral("le")};
    std::list<QProcess> filhos;
    for (const QString &modo : modos) {
        QProcess &filho = filhos.emplace_back();
        filho.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kGravador), pasta.caminho(), parada, modo});
        QVERIFY(filho.waitForStarted(prazoTeste(10000)));
    }
    for (QProcess &filho : filhos) {
        QElapsedTimer espera;
        espera.start();
        while (!filho.canReadLine() && filho.state() == QProcess::Running && espera.elapsed() < prazoTeste(20000))
            filho.waitForReadyRead(100);
        QCOMPARE(filho.readLine().trimmed(), QByteArray("pronto"));
    }
    const auto commits = [&banco] {
        db::Connection cn;
        cn.open(banco);
        return cn.scalar(QStringLiteral("SELECT n FROM commits"))->toLongLong();
    };
    const qint64 antes = commits();

    // Each step lets the screen be painted, as the program's progress line
    // does; with that (or a slow disk) the copy holds 1 GB for seconds.
    const ResultadoCopia r = copiaBanco(banco, pasta.caminho(QStringLiteral("backup")), QStringLiteral("03022026_140509"),
                                        kEsperaCopiaMs, [](const QString &, int, int) { QThread::msleep(30); });
    const qint64 durante = commits() - antes;
    QFile(parada).open(QIODevice::WriteOnly);
    qint64 gravadas = 0;
    for (QProcess &filho : filhos) {
        QVERIFY(filho.waitForFinished(prazoTeste(30000)));
        const QString relato = QString::fromUtf8(filho.readAllStandardOutput()).trimmed();
        // None failed, not even waiting behind another's save for the copy.
        QVERIFY2(relato.contains(QLatin1String(" falhas 0 ")) || relato.endsWith(QLatin1String(" falhas 0")),
                 qPrintable(relato));
        QVERIFY2(relato.section(QLatin1Char(' '), 1, 1).toLongLong() > 0, qPrintable(relato));
        if (relato.startsWith(QLatin1String("gravadas ")))
            gravadas += relato.section(QLatin1Char(' '), 1, 1).toLongLong();
    }
    QVERIFY2(r.feita && !r.danificada, qPrintable(r.motivo));
    QVERIFY2(durante > 0, "nenhuma gravação durante a cópia");
    // Every save landed, and the copy is one commit's whole database.
    QCOMPARE(gravadas, commits());
    const QString copia = pasta.caminho(QStringLiteral("backup/") + r.nome);
    QCOMPARE(confereSnapshot(copia), QStringLiteral("ok"));
    {
        db::Connection cn;
        cn.open(copia);
        QCOMPARE(cn.scalar(QStringLiteral("SELECT count(*) FROM lastro"))->toInt(), 1024);
    }
    QVERIFY(QFile::remove(copia));
}

int main(int argc, char **argv)
{
    if (argc == 4 && qstrcmp(argv[1], kEscritor) == 0)
        return escritor(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    if (argc == 4 && qstrcmp(argv[1], kCopia) == 0) {
        // As in the program: the copies are a step of the user's, with its windows.
        AplicacaoComBorda app(argc, argv);
        return copiaFilha(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    if (argc == 4 && qstrcmp(argv[1], kCopiaUnica) == 0)
        return copiaUnica(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    if (argc == 5 && qstrcmp(argv[1], kGravador) == 0) {
        AplicacaoComBorda app(argc, argv);
        return gravador(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]));
    }
    if (argc == 5 && qstrcmp(argv[1], kMontado) == 0)
        return copiaMontada(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                            QString::fromLocal8Bit(argv[4]));
    AplicacaoComBorda app(argc, argv);
    TstCopiasSeguranca t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_copias_seguranca.moc"
