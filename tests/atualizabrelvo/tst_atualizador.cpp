// The updater in process: its rules, the FTP client against a real
// pyftpdlib server, and whole runs with the system's processes stood in for.

#include "ApoioAtualizador.h"
#include "Atualizador.h"
#include "Conexoes.h"
#include "DanosBanco.h"
#include "Mensagens.h"
#include "PastaPrograma.h"
#include "UsuarioDoSistema.h"
#include "Versao.h"
#include "frmAtualizaBrelvo.h"
#include "platform/Ftp.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <sys/syscall.h>
#include <unistd.h>

// Lets a data column hold a QList<LinhaVersao>: registro_data adds two such columns, and QFETCH
// reads them back through QVariant.
Q_DECLARE_METATYPE(QList<LinhaVersao>)

namespace {

// Returns n bytes, each drawn from 0 to 255 by the global generator, so the bytes differ on every
// run. Used as published file contents: a download that loses, repeats or reorders any byte
// compares unequal.
QByteArray aleatorio(qsizetype n)
{
    // The zero fill is skipped because the loop below overwrites every byte.
    QByteArray b(n, Qt::Uninitialized);
    for (qsizetype i = 0; i < n; ++i)
        b[i] = static_cast<char>(QRandomGenerator::global()->bounded(256));
    return b;
}

// What the system's page cache holds of a range of a file, as Linux's
// cachestat (6.5) counts it in pages: -1 (errno set) where it cannot say.
struct PaginasNaCache {
    // The five counters, each 64 bits, in the order cachestat fills the structure whose address is
    // passed to it: pages in the cache, dirty, under writeback, evicted, and evicted recently.
    quint64 naCache = 0, sujas = 0, gravando = 0, despejadas = 0, despejadasHaPouco = 0;
};
// Opens the file read-only and asks the kernel about the byte range starting at inicio and running
// tamanho bytes. The final check in ftpGravaEnquantoBaixa passes 0 for both to cover the whole
// file. Returns 0 with p filled, or -1 with errno set.
int paginasNaCache(const QString &arquivo, qint64 inicio, qint64 tamanho, PaginasNaCache &p)
{
#ifdef Q_OS_LINUX
    const int fd = ::open(QFile::encodeName(arquivo).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    // The range is two unsigned 64-bit values, offset then length, matching the layout the call
    // reads.
    const quint64 intervalo[2] = {quint64(inicio), quint64(tamanho)};
    // The last argument is the flags word, passed as 0.
    const long r = ::syscall(451 /* cachestat */, fd, intervalo, &p, 0);
    // errno is saved before close, which may overwrite it, and restored afterwards. The caller
    // tests errno == ENOSYS to tell a kernel without the call apart from other failures.
    const int erro = errno;
    ::close(fd);
    errno = erro;
    return r == 0 ? 0 : -1;
#else
    // Off Linux the answer is the same as from a kernel without the call, so ftpGravaEnquantoBaixa
    // skips instead of failing.
    errno = ENOSYS;
    return -1;
#endif
}

// Hook that throws at one step.
struct FalhaEm {
    // Installs a step hook that throws only when the step name equals etapa; every other step
    // passes through. The run under test therefore fails at exactly that one point.
    explicit FalhaEm(const QString &etapa)
    {
        // The lambda captures etapa by value, so the hook stays valid for as long as the updater
        // holds it.
        setGanchoEtapa([etapa](const QString &e) {
            if (e == etapa)
                throw std::runtime_error("falha de teste");
        });
    }
    // Clears the hook when the object goes out of scope. falhaEmCadaEtapa relies on this: its
    // follow-up run happens after the block closes and must go undisturbed.
    ~FalhaEm() { setGanchoEtapa({}); }
};

} // namespace

// Qt Test runs the private slots in declaration order, and runs a slot that has a _data twin once
// per row the twin adds. The slots cover the pure rules first, then the FTP client, then whole
// runs in process, then the window.
class TestAtualizador : public QObject {
    Q_OBJECT
private slots:
    void pastaPrograma_data();
    void pastaPrograma();
    void status_data();
    void status();
    void versao_data();
    void versao();
    void registro_data();
    void registro();
    void registroFalhaNaoDeixaNada();
    void processos_data();
    void processos();
    void arrumaPasta_data();
    void arrumaPasta();

    // These talk to a pyftpdlib server on the loopback address, started by Publicacao, or to a
    // bare QTcpServer.
    void ftpLeTamanhoEBaixa();
    void ftpFalhas_data();
    void ftpFalhas();
    void ftpServidorMudo();
    void ftpCancelaPeloProgresso();
    void ftpGravaEnquantoBaixa();

    // These go through executaAtualizacao with a Cenario and read back the folder, the database,
    // the recorded boxes, the signals and the started programs.
    void execucaoCompleta();
    void baixadosComAPartilhaDaPasta();
    void outraExecucaoAoMesmoTempo();
    void falhasDeixamTudoComoEstava_data();
    void falhasDeixamTudoComoEstava();
    void falhaEmCadaEtapa_data();
    void falhaEmCadaEtapa();
    void programaQueNaoTermina();
    void pastaSemChangelog();
    void copiaAntigaEsquecida();
    void bancoInacessivel();
    void bancoDanificado_data();
    void bancoDanificado();
    void atualizadorForaDaPasta();

    void janela();
};

// The program folder is the parent only when the updater's own folder ends in exactly
// "update_brelvo"; the match is case-sensitive and a trailing slash is tolerated. Only the last
// component counts: "/dados/update_brelvo/programa/update_brelvo" yields
// "/dados/update_brelvo/programa", while "/dados/update_brelvo/programa" yields none.
void TestAtualizador::pastaPrograma_data()
{
    QTest::addColumn<QString>("propria");
    QTest::addColumn<QString>("programa"); // empty: none
    QTest::newRow("update_brelvo") << "/opt/brelvo/update_brelvo" << "/opt/brelvo";
    QTest::newRow("barra no fim") << "/opt/brelvo/update_brelvo/" << "/opt/brelvo";
    QTest::newRow("Update_Brelvo") << "/opt/brelvo/Update_Brelvo" << "";
    QTest::newRow("update_brelvo_antigo") << "/opt/brelvo/update_brelvo_antigo" << "";
    QTest::newRow("dentro de update_brelvo_antigo") << "/dados/update_brelvo_antigo/programa" << "";
    QTest::newRow("nome duas vezes") << "/dados/update_brelvo/programa/update_brelvo" << "/dados/update_brelvo/programa";
    QTest::newRow("dentro de update_brelvo") << "/dados/update_brelvo/programa" << "";
    QTest::newRow("outra pasta") << "/opt/brelvo" << "";
}

void TestAtualizador::pastaPrograma()
{
    QFETCH(QString, propria);
    QFETCH(QString, programa);
    // A nullopt becomes an empty string, so the "" rows stand for "no program folder".
    const std::optional<QString> p = pastaProgramaDe(propria);
    QCOMPARE(p.value_or(QString()), programa);
}

// Sizes are shown in decimal megabytes, with at most three decimals and trailing zeros dropped.
// For example, 1234567 bytes becomes 1.234567 and shows as 1.235, and 1250000 shows as 1.25. The
// two tie rows require ties to go to the even digit: 1234500 gives 1.234 and 1235500 gives 1.236.
// Values above 2^31 must not overflow: 3000000001 shows as 3000.
void TestAtualizador::status_data()
{
    QTest::addColumn<qint64>("recebidos");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<QString>("texto");
    QTest::newRow("exemplo") << qint64(1234567) << qint64(5000000) << "Baixando 1.235 MB de 5 MB";
    QTest::newRow("inteiro") << qint64(5000000) << qint64(5000000) << "Baixando 5 MB de 5 MB";
    QTest::newRow("início") << qint64(0) << qint64(1234567) << "Baixando 0 MB de 1.235 MB";
    QTest::newRow("empate para o par abaixo") << qint64(1234500) << qint64(2000000) << "Baixando 1.234 MB de 2 MB";
    QTest::newRow("empate para o par acima") << qint64(1235500) << qint64(2000000) << "Baixando 1.236 MB de 2 MB";
    QTest::newRow("zeros à direita") << qint64(1200000) << qint64(1250000) << "Baixando 1.2 MB de 1.25 MB";
    QTest::newRow("menos de um milésimo") << qint64(499) << qint64(1000) << "Baixando 0 MB de 0.001 MB";
    QTest::newRow("acima de 2 GB") << qint64(3000000001) << qint64(5000000000) << "Baixando 3000 MB de 5000 MB";
}

void TestAtualizador::status()
{
    QFETCH(qint64, recebidos);
    QFETCH(qint64, total);
    QFETCH(QString, texto);
    QCOMPARE(textoStatus(recebidos, total), texto);
}

void TestAtualizador::versao_data()
{
    QTest::addColumn<QByteArray>("conteudo");
    QTest::addColumn<QString>("versao"); // empty: refused
    QTest::newRow("com fim de linha") << QByteArray("4.3\n") << "4.3";
    QTest::newRow("fim de linha windows") << QByteArray("4.21\r\n") << "4.21";
    QTest::newRow("espaços") << QByteArray("  4.2.2  ") << "4.2.2";
    QTest::newRow("oito caracteres") << QByteArray("1.2.3.45") << "1.2.3.45";
    QTest::newRow("número acima do limite") << QByteArray("4.2.2.10") << "";
    QTest::newRow("sem ponto") << QByteArray("5") << "5";
    QTest::newRow("limite") << QByteArray("32767") << "32767";
    QTest::newRow("acima do limite") << QByteArray("32768") << "";
    QTest::newRow("longo demais") << QByteArray("4.2.2.10.5") << "";
    QTest::newRow("vírgula") << QByteArray("4,3") << "";
    QTest::newRow("letra") << QByteArray("4.3a") << "";
    QTest::newRow("aspas") << QByteArray("4'3") << "";
    QTest::newRow("vazio") << QByteArray("\n") << "";
    QTest::newRow("pontos seguidos") << QByteArray("4..3") << "";
    QTest::newRow("ponto no início") << QByteArray(".43") << "";
    QTest::newRow("página de erro") << QByteArray("<html>") << "";
}

void TestAtualizador::versao()
{
    QFETCH(QByteArray, conteudo);
    QFETCH(QString, versao);
    // A refused version comes back as nullopt and reads as the empty string of the data rows.
    QCOMPARE(VersaoPublicada(conteudo).value_or(QString()), versao);
}

void TestAtualizador::registro_data()
{
    QTest::addColumn<bool>("comNumero");     // the table has VERSAO_INT
    QTest::addColumn<QList<LinhaVersao>>("antes");
    QTest::addColumn<QString>("versao");
    QTest::addColumn<QList<LinhaVersao>>("depois");
    using L = QList<LinhaVersao>;
    QTest::newRow("4.2.2 sem linhas") << true << L{} << "4.2.2" << L{{"4.2", 1, 420}, {"4.2.2", 0, 422}};
    QTest::newRow("4.3 com 4.2") << true << L{{"4.2", 1, 420}} << "4.3" << L{{"4.2", 1, 420}, {"4.3", 0, 430}};
    QTest::newRow("4.3 já registrada") << true << L{{"4.2", 1, 420}, {"4.3", 0, 430}} << "4.3"
                                       << L{{"4.2", 1, 420}, {"4.3", 0, 430}};
    QTest::newRow("4.2 sem linha") << true << L{} << "4.2" << L{{"4.2", 0, 420}};
    QTest::newRow("4.2 sem linha com 4.21") << true << L{{"4.21", 1, 421}} << "4.2"
                                           << L{{"4.21", 1, 421}, {"4.2", 0, 420}};
    QTest::newRow("versão curta") << true << L{{"4.2", 1, 420}} << "5" << L{{"4.2", 1, 420}, {"5", 0, 5}};
    QTest::newRow("sem VERSAO_INT") << false << L{{"4.2", 1, -1}, {"4.21", 1, -1}, {"4.2.2", 0, -1}} << "4.3"
                                    << L{{"4.2", 1, 420}, {"4.21", 1, 421}, {"4.2.2", 0, 422}, {"4.3", 0, 430}};
    QTest::newRow("sem VERSAO_INT já registrada") << false << L{{"4.21", 1, -1}, {"4.3", 0, -1}} << "4.3"
                                                 << L{{"4.21", 1, 421}, {"4.3", 0, 430}};
}

void TestAtualizador::registro()
{
    QFETCH(bool, comNumero);
    QFETCH(QList<LinhaVersao>, antes);
    QFETCH(QString, versao);
    QFETCH(QList<LinhaVersao>, depois);
    PastaTeste pasta;
    // The table is rebuilt through cnPrincipal, but the check reads bd/brelvo.db under pasta
    // through a connection of its own. The test therefore relies on cnPrincipal being on that file
    // and on RegistraVersao committing its writes.
    cnPrincipal.exec(QStringLiteral("DROP TABLE VERSAO_BREL"));
    cnPrincipal.exec(comNumero ? QStringLiteral("CREATE TABLE VERSAO_BREL (VERSAO TEXT(8), ATUALIZACAO_BEM_SUCEDIDA INTEGER, VERSAO_INT INTEGER)")
                               : QStringLiteral("CREATE TABLE VERSAO_BREL (VERSAO TEXT(8), ATUALIZACAO_BEM_SUCEDIDA INTEGER)"));
    // In the rows without VERSAO_INT, the -1 numbers in antes only describe the missing column;
    // they are never inserted.
    for (const LinhaVersao &l : antes) {
        if (comNumero)
            cnPrincipal.exec(QStringLiteral("INSERT INTO VERSAO_BREL VALUES (?1, ?2, ?3)"), {l.versao, l.concluida, l.numero});
        else
            cnPrincipal.exec(QStringLiteral("INSERT INTO VERSAO_BREL VALUES (?1, ?2)"), {l.versao, l.concluida});
    }
    // novas holds the rows RegistraVersao added. Its size must equal the growth of the table:
    // "4.2.2 sem linhas" goes from 0 to 2 rows, so 2 new ones, and "4.3 já registrada" stays at 2,
    // so none.
    const QList<LinhaVersao> novas = RegistraVersao(cnPrincipal, versao);
    QCOMPARE(linhasVersao(pasta.caminho(QStringLiteral("bd/brelvo.db"))), depois);
    QCOMPARE(novas.size(), depois.size() - antes.size());
}

void TestAtualizador::registroFalhaNaoDeixaNada()
{
    // The insert fails (no flag column): the added VERSAO_INT goes too.
    PastaTeste pasta;
    cnPrincipal.exec(QStringLiteral("DROP TABLE VERSAO_BREL"));
    cnPrincipal.exec(QStringLiteral("CREATE TABLE VERSAO_BREL (VERSAO TEXT(8))"));
    cnPrincipal.exec(QStringLiteral("INSERT INTO VERSAO_BREL VALUES ('4.21')"));
    // The database error has to reach the caller as db::DbError rather than being swallowed.
    QVERIFY_THROWS_EXCEPTION(db::DbError, RegistraVersao(cnPrincipal, QStringLiteral("4.3")));
    // The table keeps only its original column, so the column added before the failed insert was
    // undone with it.
    QVERIFY(!cnPrincipal.hasColumn(QStringLiteral("VERSAO_BREL"), QStringLiteral("VERSAO_INT")));
    // Still one row, the '4.21' inserted above.
    QCOMPARE(cnPrincipal.scalar(QStringLiteral("SELECT COUNT(*) FROM VERSAO_BREL"))->toInt(), 1);
}

// A process counts as the folder's program only when its executable is Zorv, or its renamed copy
// Zorv_, directly in that folder. The " (deleted)" suffix, which Linux appends to the path of a
// running file that was removed, is accepted. Names are case-sensitive. A sibling folder "{P}2"
// must not match, so a simple prefix match is not enough.
void TestAtualizador::processos_data()
{
    QTest::addColumn<QString>("executavel"); // {P}: the program folder as the system shows it
    QTest::addColumn<bool>("selecionado");
    QTest::newRow("o Zorv da pasta") << "{P}/Zorv" << true;
    QTest::newRow("apagado") << "{P}/Zorv (deleted)" << true;
    QTest::newRow("renomeado") << "{P}/Zorv_" << true;
    QTest::newRow("renomeado e apagado") << "{P}/Zorv_ (deleted)" << true;
    QTest::newRow("Zorv de outra pasta") << "/opt/outra/Zorv" << false;
    QTest::newRow("Zorv de uma pasta irmã") << "{P}2/Zorv" << false;
    QTest::newRow("zorvctl") << "/usr/bin/zorvctl" << false;
    QTest::newRow("zorvctl na pasta") << "{P}/zorvctl" << false;
    QTest::newRow("maiúsculas") << "{P}/ZORV" << false;
    QTest::newRow("o atualizador") << "{P}/update_brelvo/AtualizaBrelvo" << false;
    QTest::newRow("download temporário") << "{P}/Zorv.novo" << false;
}

void TestAtualizador::processos()
{
    QFETCH(QString, executavel);
    QFETCH(bool, selecionado);
    // The folder is reached through a link; the system shows the real path.
    QTemporaryDir base;
    QDir(base.path()).mkpath(QStringLiteral("real"));
    // The canonical path is used because the system reports real paths, and the temporary folder
    // may itself sit behind a link.
    const QString real = QFileInfo(base.filePath(QStringLiteral("real"))).canonicalFilePath();
    QVERIFY(QFile::link(real, base.filePath(QStringLiteral("atalho"))));
    // The bash entry, pid 10, must never be selected; it guards against a rule that matches
    // everything.
    const QList<ProcessoAtivo> lista{{10, QStringLiteral("/usr/bin/bash")},
                                     {20, executavel.replace(QStringLiteral("{P}"), real)}};
    const QList<qint64> esperado = selecionado ? QList<qint64>{20} : QList<qint64>{};
    // The same pids must come out whether the folder is named through the link or by its real
    // path, so processosDoArquivo has to resolve the path it is given.
    QCOMPARE(processosDoArquivo(lista, base.filePath(QStringLiteral("atalho/Zorv"))), esperado);
    QCOMPARE(processosDoArquivo(lista, real + QStringLiteral("/Zorv")), esperado);
}

// "X_" is an old copy. When X exists, the copy is deleted; when X is missing, the copy is renamed
// back to X. Half-downloaded ".novo" files are removed in every case.
void TestAtualizador::arrumaPasta_data()
{
    QTest::addColumn<QStringList>("antes"); // name=content
    QTest::addColumn<QStringList>("depois");
    QTest::newRow("nada a arrumar") << QStringList{"Zorv=v", "changelog.txt=c"} << QStringList{"Zorv=v", "changelog.txt=c"};
    QTest::newRow("cópia antiga esquecida") << QStringList{"Zorv=novo", "Zorv_=velho", "changelog.txt=c", "changelog.txt_=d"}
                                            << QStringList{"Zorv=novo", "changelog.txt=c"};
    QTest::newRow("programa sem o arquivo") << QStringList{"Zorv_=velho", "changelog.txt=c"}
                                            << QStringList{"Zorv=velho", "changelog.txt=c"};
    QTest::newRow("changelog sem o arquivo") << QStringList{"Zorv=v", "changelog.txt_=d"}
                                             << QStringList{"Zorv=v", "changelog.txt=d"};
    QTest::newRow("downloads temporários") << QStringList{"Zorv=v", "Zorv.novo=meio", "changelog.txt.novo=x"}
                                           << QStringList{"Zorv=v"};
}

void TestAtualizador::arrumaPasta()
{
    QFETCH(QStringList, antes);
    QFETCH(QStringList, depois);
    QTemporaryDir dir;
    // The first section is the name, and everything after the first '=' is the content.
    for (const QString &a : antes)
        gravaArquivo(dir.filePath(a.section('=', 0, 0)), a.section('=', 1).toUtf8());
    ::arrumaPasta(ArquivosPrograma(dir.path()));
    QStringList achado;
    const QStringList nomes = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
    for (const QString &n : nomes)
        achado << n + '=' + QString::fromUtf8(leArquivo(dir.filePath(n)));
    // Both lists are sorted so the order in which a row lists its files does not matter.
    std::sort(depois.begin(), depois.end());
    std::sort(achado.begin(), achado.end());
    QCOMPARE(achado, depois);
}

void TestAtualizador::ftpLeTamanhoEBaixa()
{
    // 3 MiB plus 17 bytes, so the size is not a multiple of a power-of-two buffer and the last
    // partial chunk gets exercised.
    Publicacao pub(aleatorio(3 * 1024 * 1024 + 17));
    QVERIFY2(pub.inicia(), qPrintable(pub.servidor.erro()));
    ClienteFtp ftp({QStringLiteral("127.0.0.1"), pub.porta(), kUsuarioFtp, kSenhaFtp});
    qint64 tamanho = -1;
    QVERIFY(ftp.tamanho(QStringLiteral("update_brelvo/Zorv"), tamanho).ok());
    QCOMPARE(tamanho, pub.zorv.size());
    QByteArray versao;
    // The limit of 64 bytes covers the four bytes of "4.3\n". The next call passes a limit of 8,
    // below the change log's size, and must get MuitoGrande rather than a truncated read.
    QVERIFY(ftp.le(QStringLiteral("update_brelvo/versao"), 64, versao).ok());
    QCOMPARE(versao, pub.versao);
    QCOMPARE(ftp.le(QStringLiteral("update_brelvo/changelog.txt"), 8, versao).falha, FalhaFtp::MuitoGrande);

    QTemporaryDir dir;
    const QString destino = dir.filePath(QStringLiteral("Zorv.novo"));
    // The result must equal pub.zorv byte for byte, so the client has to write from offset 0 of
    // the file the caller made, not append to what it held.
    gravaArquivo(destino, QByteArrayLiteral("resto de uma tentativa anterior, mais longo que nada"));
    QList<qint64> vistos;
    // The callback returns whether to go on. Returning tot == tamanho also checks that the size
    // passed in reaches it as the total; otherwise the download is cancelled and r.ok() fails.
    const ResultadoFtp r = ftp.baixa(QStringLiteral("update_brelvo/Zorv"), destino, tamanho, [&](qint64 rec, qint64 tot) {
        vistos << rec;
        return tot == tamanho;
    });
    QVERIFY2(r.ok(), qPrintable(r.detalhe));
    QCOMPARE(leArquivo(destino), pub.zorv);
    QVERIFY(!vistos.isEmpty());
    // The received counts never go backwards and never pass the expected size.
    QVERIFY(std::is_sorted(vistos.cbegin(), vistos.cend()));
    QVERIFY(vistos.last() <= tamanho);
    // The account never appears in an address.
    QVERIFY(!ftp.url(QStringLiteral("update_brelvo/Zorv")).contains(kSenhaFtp));
    QVERIFY(!ftp.url(QStringLiteral("update_brelvo/Zorv")).contains(kUsuarioFtp));
    // A name cannot leave its folder or add a command.
    QCOMPARE(ftp.url(QStringLiteral("update_brelvo/a b;c")),
             QStringLiteral("ftp://127.0.0.1:%1/update_brelvo/a%20b%3Bc").arg(pub.porta()));
}

// Each way a download fails maps to one FalhaFtp. In every row the destination must be gone
// afterwards, and the detail text must not carry the password, including the wrong one.
void TestAtualizador::ftpFalhas_data()
{
    QTest::addColumn<QString>("senha");
    QTest::addColumn<QString>("remoto");
    QTest::addColumn<bool>("truncado");
    QTest::addColumn<bool>("servidorParado");
    QTest::addColumn<int>("falha");
    QTest::newRow("senha recusada") << "errada" << "update_brelvo/Zorv" << false << false << int(FalhaFtp::Login);
    QTest::newRow("arquivo ausente") << kSenhaFtp << "update_brelvo/nada" << false << false << int(FalhaFtp::NaoEncontrado);
    QTest::newRow("pasta ausente") << kSenhaFtp << "outra/Zorv" << false << false << int(FalhaFtp::NaoEncontrado);
    QTest::newRow("transferência cortada") << kSenhaFtp << "update_brelvo/Zorv" << true << false << int(FalhaFtp::Incompleto);
    QTest::newRow("servidor parado") << kSenhaFtp << "update_brelvo/Zorv" << false << true << int(FalhaFtp::Conexao);
    // The caller makes the file, with its sharing: the client never does.
    QTest::newRow("arquivo local não criado") << kSenhaFtp << "update_brelvo/Zorv" << false << false
                                              << int(FalhaFtp::ArquivoLocal);
}

void TestAtualizador::ftpFalhas()
{
    QFETCH(QString, senha);
    QFETCH(QString, remoto);
    QFETCH(bool, truncado);
    QFETCH(bool, servidorParado);
    QFETCH(int, falha);
    // With a truncation entry, the server cuts this file after 70000 of its 200000 bytes.
    Publicacao pub(aleatorio(200000));
    ServidorFtp::Opcoes op;
    if (truncado)
        op.truncados.insert(QStringLiteral("update_brelvo/Zorv"), 70000);
    QVERIFY2(pub.inicia(op), qPrintable(pub.servidor.erro()));
    const int porta = pub.porta();
    // The server is stopped after its port has been read, so the client reaches a closed port.
    if (servidorParado)
        pub.servidor.para();
    ClienteFtp ftp({QStringLiteral("127.0.0.1"), porta, kUsuarioFtp, senha});
    QTemporaryDir dir;
    const QString destino = dir.filePath(QStringLiteral("baixado"));
    // In every other row the caller-made empty file exists, and a failing download must remove it.
    // In the ArquivoLocal row it never existed, and the client must not create it.
    if (falha != int(FalhaFtp::ArquivoLocal))
        gravaArquivo(destino, {});
    const ResultadoFtp r = ftp.baixa(remoto, destino, -1);
    QCOMPARE(int(r.falha), falha);
    QVERIFY(!QFile::exists(destino));
    QVERIFY(!r.detalhe.contains(senha));
}

// The listener completes connections but sends nothing, so only the client's bounded waits end the
// call.
void TestAtualizador::ftpServidorMudo()
{
    // Accepts the connection and never greets: the bounded wait ends it.
    QTcpServer mudo;
    QVERIFY(mudo.listen(QHostAddress::LocalHost));
    ClienteFtp ftp({QStringLiteral("127.0.0.1"), mudo.serverPort(), kUsuarioFtp, kSenhaFtp}, {2, 2});
    qint64 tamanho = 0;
    QCOMPARE(ftp.tamanho(QStringLiteral("update_brelvo/Zorv"), tamanho).falha, FalhaFtp::Conexao);
    // A failed call sets the size to -1 even though it started at 0, so no stale value is left
    // behind.
    QCOMPARE(tamanho, qint64(-1));
}

void TestAtualizador::ftpCancelaPeloProgresso()
{
    Publicacao pub(aleatorio(4 * 1024 * 1024));
    QVERIFY(pub.inicia({{}, 1024 * 1024}));
    ClienteFtp ftp({QStringLiteral("127.0.0.1"), pub.porta(), kUsuarioFtp, kSenhaFtp});
    QTemporaryDir dir;
    const QString destino = dir.filePath(QStringLiteral("baixado"));
    gravaArquivo(destino, {});
    const ResultadoFtp r = ftp.baixa(QStringLiteral("update_brelvo/Zorv"), destino, -1,
                                     [](qint64 rec, qint64) { return rec == 0; });
    QCOMPARE(r.falha, FalhaFtp::Cancelada);
    QVERIFY(!QFile::exists(destino));
}

// The download reaches the disk before it returns (the swap renames it over
// the program), and the disk writes while the bytes still arrive: what came
// a while ago leaves the page cache's dirty pages during the transfer, so
// the closing sync finds only the last few MB to write (a 50 MB download
// spent more in that one sync than in the whole transfer). Read from the
// system's own count of the file's pages, never from a clock.
void TestAtualizador::ftpGravaEnquantoBaixa()
{
    // A folder on the disk the build is on (a tmpfs keeps no disk pages).
    QTemporaryDir dir(QCoreApplication::applicationDirPath() + QStringLiteral("/disco-XXXXXX"));
    // Created next to the test binary rather than in the system temporary folder, which may be a
    // tmpfs.
    QVERIFY(dir.isValid());
    const QString destino = dir.filePath(QStringLiteral("Zorv.novo"));
    gravaArquivo(destino, {});
    PaginasNaCache antes;
    // An empty file shows whether the kernel answers at all. Only ENOSYS skips; any other error
    // carries on and fails later at the check on contou.
    if (paginasNaCache(destino, 0, 0, antes) != 0 && errno == ENOSYS)
        QSKIP("o sistema não conta as páginas de um arquivo (cachestat, Linux 6.5)");
    QByteArray zorv(24 * 1024 * 1024, Qt::Uninitialized);
    // A seeded generator fills the buffer as 32-bit words; size / 4 words covers all 24 MiB. The
    // content is the same on every run.
    QRandomGenerator(74).fillRange(reinterpret_cast<quint32 *>(zorv.data()), zorv.size() / 4);
    Publicacao pub(zorv);
    QVERIFY2(pub.inicia(), qPrintable(pub.servidor.erro()));
    ClienteFtp ftp({QStringLiteral("127.0.0.1"), pub.porta(), kUsuarioFtp, kSenhaFtp});
    // With 20 MB received, the first 12 MB: the system is writing them out,
    // or has (the client hands each 4 MB over once the 4 MB before are on
    // their way). Left alone they would stay dirty in the cache until the
    // closing sync.
    const qint64 visto = 20LL * 1024 * 1024, inicio = 12LL * 1024 * 1024;
    PaginasNaCache meio;
    // 1 means "not measured yet". The callback measures once, at the first report of at least 20
    // MiB, and stores 0 or -1. The check after the download therefore fails if the count never
    // happened or could not be taken.
    int contou = 1;
    const ResultadoFtp r = ftp.baixa(QStringLiteral("update_brelvo/Zorv"), destino, zorv.size(), [&](qint64 rec, qint64) {
        if (rec >= visto && contou == 1)
            contou = paginasNaCache(destino, 0, inicio, meio);
        return true;
    });
    QVERIFY2(r.ok(), qPrintable(r.detalhe));
    QCOMPARE(leArquivo(destino), zorv);
    QCOMPARE(contou, 0);
    // With 4096-byte pages, 12 MiB is 3072 pages. At least half, 1536, must still be cached, and
    // no more than a twentieth of those cached may be dirty, e.g. 153 of 3072.
    const quint64 paginas = quint64(inicio) / quint64(::sysconf(_SC_PAGESIZE));
    // The pages counted are the file's, still in the cache ...
    QVERIFY2(meio.naCache * 2 >= paginas, qPrintable(QString::number(meio.naCache)));
    // ... and already on their way to the disk, or there: hardly any dirty.
    QVERIFY2(meio.sujas * 20 <= meio.naCache,
             qPrintable(QStringLiteral("%1 de %2 páginas sujas").arg(meio.sujas).arg(meio.naCache)));
    // Once it returned, none at all.
    PaginasNaCache fim;
    // The whole file, counted once the call has returned, must have no dirty page left.
    QCOMPARE(paginasNaCache(destino, 0, 0, fim), 0);
    QCOMPARE(fim.sujas, quint64(0));
}

void TestAtualizador::execucaoCompleta()
{
    Cenario c(aleatorio(1500000));
    QVERIFY(c.prepara());
    // Only pid 101 runs this folder's Zorv. Pid 102 runs a Zorv in another folder and pid 103 runs
    // zorvctl, so both must be left alone.
    c.plat.lista = {{101, c.arquivo(QStringLiteral("Zorv"))},
                    {102, QStringLiteral("/opt/outra/Zorv")},
                    {103, c.arquivo(QStringLiteral("zorvctl"))}};

    QVERIFY(c.executa());

    QCOMPARE(c.msgs.textos(), QStringList{kMsgSucesso});
    QCOMPARE(c.msgs.caixas.first().icone, MsgIcone::Informacao);
    QCOMPARE(c.msgs.caixas.first().titulo, kTituloBrelvo);
    // Only this folder's Zorv was asked to end; then the new one started.
    QCOMPARE(c.plat.sinais, (QList<QPair<qint64, bool>>{{101, false}}));
    QCOMPARE(c.plat.programasIniciados, QStringList{c.arquivo(QStringLiteral("Zorv"))});
    QCOMPARE(leArquivo(c.arquivo(QStringLiteral("Zorv"))), c.pub.zorv);
    QCOMPARE(leArquivo(c.arquivo(QStringLiteral("changelog.txt"))), c.pub.changelog);
    QVERIFY(QFileInfo(c.arquivo(QStringLiteral("Zorv"))).isExecutable());
    for (const char *resto : {"Zorv_", "changelog.txt_", "Zorv.novo", "changelog.txt.novo"})
        QVERIFY2(!QFile::exists(c.arquivo(QString::fromLatin1(resto))), resto);
    // The run adds 4.3 after the existing rows, with its flag at 0 and the number 430.
    QCOMPARE(linhasVersao(c.pasta.banco()),
             (QList<LinhaVersao>{{"4.2", 1, 420}, {"4.2.2", 1, 422}, {"4.3", 0, 430}}));
    // The change log first, then the program; the bar ends full.
    QCOMPARE(c.tela.arquivos, (QList<qint64>{c.pub.changelog.size(), c.pub.zorv.size()}));
    QCOMPARE(c.tela.progressos.last(), qMakePair(qint64(c.pub.zorv.size()), qint64(c.pub.zorv.size())));
}

// A program folder a group shares (setgid, group write): the new Zorv and
// changelog.txt take its sharing whatever the umask of the user who ran
// the update, so the next user's update replaces them in turn.
void TestAtualizador::baixadosComAPartilhaDaPasta()
{
    Cenario c(aleatorio(300000));
    QVERIFY(c.prepara());
    // 02775 sets setgid and lets the group write and enter the folder.
    QVERIFY(::chmod(QFile::encodeName(c.pasta.caminho()).constData(), 02775) == 0);
    // A umask of 077 would make fresh files 600 or 700. The expected 664 and 775 show the folder's
    // sharing winning over the umask.
    const mode_t antes = ::umask(077);
    const bool instalada = c.executa();
    ::umask(antes);
    QVERIFY(instalada);
    QCOMPARE(c.msgs.textos(), QStringList{kMsgSucesso});
    const auto modo = [&c](const char *nome) {
        return QString::number(usuario_teste::estado(c.arquivo(QString::fromLatin1(nome))).modo, 8);
    };
    QCOMPARE(modo("changelog.txt"), QStringLiteral("664"));
    QCOMPARE(modo("Zorv"), QStringLiteral("775"));
    QCOMPARE(leArquivo(c.arquivo(QStringLiteral("Zorv"))), c.pub.zorv);
}

// Two users update one program folder at the same time: one run fails
// halfway through its download while the other downloads too. The failing
// run's clean-up removes only its own files; the other completes.
void TestAtualizador::outraExecucaoAoMesmoTempo()
{
    Cenario c(aleatorio(600000));
    QVERIFY(c.prepara());
    c.plat.lista = {{101, c.arquivo(QStringLiteral("Zorv"))}};
    TelaRegistrada telaOutra;
    // dentro counts how deep the hook is. The outer run's first pass starts the inner run
    // synchronously; the inner run reaches the same step with dentro at 1 and throws there.
    int dentro = 0;
    // Starting at true, the check below proves the inner run really happened and returned false.
    bool outraInstalou = true;
    setGanchoEtapa([&](const QString &etapa) {
        if (etapa != QLatin1String("baixa-zorv-meio"))
            return;
        if (dentro > 0)
            throw std::runtime_error("a outra execução cai aqui");
        // Halfway through this run's download, the other user's run begins
        // and fails at the same point.
        ++dentro;
        outraInstalou = executaAtualizacao(c.pasta.atualizador(), telaOutra, {});
        --dentro;
    });
    // The guard clears the hook on every way out, including a check that returns early.
    const auto semGancho = qScopeGuard([] { setGanchoEtapa({}); });
    const bool instalada = executaAtualizacao(c.pasta.atualizador(), c.tela, {});
    QVERIFY(!outraInstalou);
    // The inner run's failure box comes first, then the outer run's success.
    QCOMPARE(c.msgs.textos(), (QStringList{kMsgFalha, kMsgSucesso}));
    QVERIFY(instalada);
    QCOMPARE(leArquivo(c.arquivo(QStringLiteral("Zorv"))), c.pub.zorv);
    QCOMPARE(leArquivo(c.arquivo(QStringLiteral("changelog.txt"))), c.pub.changelog);
    // QDir::Hidden is included so that hidden leftovers, such as another run's files, would show
    // up. bd and update_brelvo are folders, so QDir::Files leaves them out.
    QCOMPARE(QDir(c.pasta.caminho()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             (QStringList{QStringLiteral("Zorv"), QStringLiteral("Zorv.ini"), QStringLiteral("changelog.txt")}));
}

// Each case fails before anything is swapped. "versão longa" has nine characters, one over the
// limit; "sem servidor" removes Zorv.ini, so the run has no FTP settings.
void TestAtualizador::falhasDeixamTudoComoEstava_data()
{
    QTest::addColumn<QString>("caso");
    for (const char *c : {"senha recusada", "sem changelog", "sem programa", "programa cortado", "changelog cortado",
                          "sem versão", "versão inválida", "versão longa", "programa vazio", "sem servidor"})
        QTest::newRow(c) << QString::fromUtf8(c);
}

void TestAtualizador::falhasDeixamTudoComoEstava()
{
    QFETCH(QString, caso);
    Cenario c(aleatorio(300000));
    ServidorFtp::Opcoes op;
    c.pub.semChangelog = caso == "sem changelog";
    c.pub.semZorv = caso == "sem programa";
    c.pub.semVersao = caso == "sem versão";
    if (caso == "versão inválida")
        c.pub.versao = "quatro";
    if (caso == "versão longa")
        c.pub.versao = "4.3.0.0.1";
    if (caso == "programa vazio")
        c.pub.zorv.clear();
    if (caso == "programa cortado")
        op.truncados.insert(QStringLiteral("update_brelvo/Zorv"), 1000);
    if (caso == "changelog cortado")
        op.truncados.insert(QStringLiteral("update_brelvo/changelog.txt"), 10);
    QVERIFY(c.prepara(op, caso == "senha recusada" ? QStringLiteral("errada") : kSenhaFtp));
    if (caso == "sem servidor")
        QVERIFY(QFile::remove(c.arquivo(QStringLiteral("Zorv.ini"))));
    // With this folder's Zorv listed as running, the empty signal list proves the failure came
    // before any attempt to stop it.
    c.plat.lista = {{101, c.arquivo(QStringLiteral("Zorv"))}};
    const QStringList antes = retrato(c.pasta.caminho());
    const QList<LinhaVersao> versoes = linhasVersao(c.pasta.banco());

    QVERIFY(!c.executa());

    QCOMPARE(c.msgs.textos(), QStringList{kMsgFalha});
    QCOMPARE(c.msgs.caixas.first().icone, MsgIcone::Informacao);
    // retrato covers every file's size, permissions and SHA-1, so the folder must be unchanged
    // byte for byte.
    QCOMPARE(retrato(c.pasta.caminho()), antes);
    QCOMPARE(linhasVersao(c.pasta.banco()), versoes);
    QVERIFY(c.plat.sinais.isEmpty());
    QVERIFY(c.plat.programasIniciados.isEmpty());
}

void TestAtualizador::falhaEmCadaEtapa_data()
{
    QTest::addColumn<QString>("etapa");
    for (const char *e : kEtapas)
        QTest::newRow(e) << QString::fromLatin1(e);
}

void TestAtualizador::falhaEmCadaEtapa()
{
    QFETCH(QString, etapa);
    Cenario c(aleatorio(400000));
    QVERIFY(c.prepara());
    const QStringList antes = retrato(c.pasta.caminho());
    const QList<LinhaVersao> versoes = linhasVersao(c.pasta.banco());
    // The expected table after a successful registration: the old rows plus 4.3, not yet marked
    // done.
    const QList<LinhaVersao> registradas = versoes + QList<LinhaVersao>{{"4.3", 0, 430}};
    {
        FalhaEm falha(etapa);
        const bool instalada = c.executa();
        // "limpa" and "inicia" run after the swap, so a failure there still counts as installed. A
        // failing "inicia" adds a failure box after the success box.
        if (etapa == "limpa" || etapa == "inicia") {
            // The update is in place; only what follows it failed.
            QVERIFY(instalada);
            QCOMPARE(c.msgs.textos(), etapa == "inicia" ? (QStringList{kMsgSucesso, kMsgFalha}) : QStringList{kMsgSucesso});
            QCOMPARE(leArquivo(c.arquivo(QStringLiteral("Zorv"))), c.pub.zorv);
            QCOMPARE(linhasVersao(c.pasta.banco()), registradas);
        } else {
            QVERIFY(!instalada);
            QCOMPARE(c.msgs.textos(), QStringList{kMsgFalha});
            QCOMPARE(retrato(c.pasta.caminho()), antes);
            QCOMPARE(linhasVersao(c.pasta.banco()), versoes);
            QVERIFY(c.plat.programasIniciados.isEmpty());
        }
    }
    // The next run completes and leaves nothing behind.
    QVERIFY(c.executa());
    QCOMPARE(c.msgs.textos(), QStringList{kMsgSucesso});
    QCOMPARE(leArquivo(c.arquivo(QStringLiteral("Zorv"))), c.pub.zorv);
    QCOMPARE(leArquivo(c.arquivo(QStringLiteral("changelog.txt"))), c.pub.changelog);
    QCOMPARE(linhasVersao(c.pasta.banco()), registradas);
    QVERIFY(!QFile::exists(c.arquivo(QStringLiteral("Zorv_"))));
    QVERIFY(!QFile::exists(c.arquivo(QStringLiteral("changelog.txt_"))));
}

void TestAtualizador::programaQueNaoTermina()
{
    Cenario c;
    QVERIFY(c.prepara());
    c.plat.lista = {{101, c.arquivo(QStringLiteral("Zorv"))}};
    // Pid 101 is listed as one that ignores the request to end. The two 100 ms deadlines keep the
    // wait short.
    c.plat.teimosos = {101};
    const QStringList antes = retrato(c.pasta.caminho());
    OpcoesAtualizacao op;
    op.prazoEncerramentoMs = 100;
    op.prazoForcadoMs = 100;
    QVERIFY(!c.executa(op));
    // Asked, then forced; still running, so nothing changed.
    QCOMPARE(c.plat.sinais, (QList<QPair<qint64, bool>>{{101, false}, {101, true}}));
    QCOMPARE(c.msgs.textos(), QStringList{kMsgFalha});
    QCOMPARE(retrato(c.pasta.caminho()), antes);
}

// A folder without changelog.txt receives the server's change log, and no old copy is left behind.
void TestAtualizador::pastaSemChangelog()
{
    Cenario c(QByteArrayLiteral("novo"), false);
    QVERIFY(c.prepara());
    QVERIFY(c.executa());
    QCOMPARE(c.msgs.textos(), QStringList{kMsgSucesso});
    QCOMPARE(leArquivo(c.arquivo(QStringLiteral("changelog.txt"))), c.pub.changelog);
    QVERIFY(!QFile::exists(c.arquivo(QStringLiteral("changelog.txt_"))));

    // And a failure there takes the new change log away again.
    Cenario outro(QByteArrayLiteral("novo"), false);
    QVERIFY(outro.prepara());
    const QStringList antes = retrato(outro.pasta.caminho());
    // Stays in force to the end of the function. The failure at "registra" must also remove the
    // change log the run had placed, leaving a folder that again has none.
    FalhaEm falha(QStringLiteral("registra"));
    QVERIFY(!outro.executa());
    QCOMPARE(outro.msgs.textos(), QStringList{kMsgFalha});
    QCOMPARE(retrato(outro.pasta.caminho()), antes);
}

void TestAtualizador::copiaAntigaEsquecida()
{
    Cenario c;
    // Written before prepara, standing for a copy left by an interrupted run; it must not stop the
    // update, and it is gone afterwards.
    gravaArquivo(c.arquivo(QStringLiteral("Zorv_")), QByteArrayLiteral("de uma execução interrompida"));
    QVERIFY(c.prepara());
    QVERIFY(c.executa());
    QCOMPARE(c.msgs.textos(), QStringList{kMsgSucesso});
    QCOMPARE(leArquivo(c.arquivo(QStringLiteral("Zorv"))), c.pub.zorv);
    QVERIFY(!QFile::exists(c.arquivo(QStringLiteral("Zorv_"))));
}

// A main database missing: the run says so first, by the file's whole path,
// and neither fetches nor swaps anything.
void TestAtualizador::bancoInacessivel()
{
    Cenario c;
    QVERIFY(c.prepara());
    // Removes bd/brelvo.db, the main database.
    QVERIFY(QFile::remove(c.pasta.banco()));
    c.plat.lista = {{101, c.arquivo(QStringLiteral("Zorv"))}};
    const QStringList antes = retrato(c.pasta.caminho());
    QVERIFY(!c.executa());
    // Both paths in the message are absolute and use native separators; the backups folder is the
    // program folder's "backup".
    QCOMPARE(c.msgs.textos(),
             QStringList{QStringLiteral("O banco de dados %1 não foi encontrado. As cópias de segurança dos bancos de dados "
                                        "estão na pasta %2. A atualização do aplicativo não foi realizada.")
                             .arg(QDir::toNativeSeparators(QFileInfo(c.pasta.banco()).absoluteFilePath()),
                                  QDir::toNativeSeparators(QFileInfo(c.arquivo(QStringLiteral("backup"))).absoluteFilePath()))});
    QCOMPARE(c.msgs.caixas[0].icone, MsgIcone::Erro);
    QCOMPARE(retrato(c.pasta.caminho()), antes);
    QVERIFY(c.plat.sinais.isEmpty());
    QVERIFY(c.plat.programasIniciados.isEmpty());
}

// A damaged main database, each way a file gets damaged: one box naming it
// before anything is fetched, the folder left byte for byte as it was, and
// the same word at the next run.
void TestAtualizador::bancoDanificado_data()
{
    QTest::addColumn<QString>("dano");
    for (const QString &d : kDanosBanco)
        QTest::newRow(qPrintable(d)) << d;
}

void TestAtualizador::bancoDanificado()
{
    QFETCH(QString, dano);
    Cenario c;
    QVERIFY(c.prepara());
    const QString banco = c.pasta.banco();
    QVERIFY(danificaBanco(banco, dano));
    c.plat.lista = {{101, c.arquivo(QStringLiteral("Zorv"))}};
    const QStringList antes = retrato(c.pasta.caminho());
    const QString aviso = QStringLiteral("O banco de dados %1 está danificado e não pode ser usado. As cópias de segurança "
                                         "dos bancos de dados estão na pasta %2. A atualização do aplicativo não foi "
                                         "realizada.")
                              .arg(QDir::toNativeSeparators(QFileInfo(banco).absoluteFilePath()),
                                   QDir::toNativeSeparators(QFileInfo(c.arquivo(QStringLiteral("backup"))).absoluteFilePath()));
    // Run twice: the second run must show the same single box and find the folder unchanged, so
    // the first run neither repaired nor touched the damaged file.
    for (int execucao = 0; execucao < 2; ++execucao) {
        c.msgs.limpa();
        QVERIFY(!c.executa());
        QCOMPARE(c.msgs.textos(), QStringList{aviso});
        QCOMPARE(c.msgs.caixas[0].icone, MsgIcone::Erro);
        QCOMPARE(retrato(c.pasta.caminho()), antes);
    }
    QVERIFY(c.plat.sinais.isEmpty());
    QVERIFY(c.plat.programasIniciados.isEmpty());
}

void TestAtualizador::atualizadorForaDaPasta()
{
    Cenario c;
    QVERIFY(c.prepara());
    // After the rename the updater's folder no longer ends in exactly "update_brelvo", and the
    // pastaPrograma rows refuse such a folder.
    QVERIFY(QDir(c.pasta.caminho()).rename(QStringLiteral("update_brelvo"), QStringLiteral("Update_Brelvo")));
    gravaArquivo(c.arquivo(QStringLiteral("Zorv_")), QByteArrayLiteral("não é desta execução"));
    const QStringList antes = retrato(c.pasta.caminho());
    c.plat.lista = {{101, c.arquivo(QStringLiteral("Zorv"))}};
    QVERIFY(!executaAtualizacao(c.arquivo(QStringLiteral("Update_Brelvo")), c.tela, {}));
    QCOMPARE(c.msgs.textos(), QStringList{kMsgFalha});
    // The Zorv_ written above is neither removed nor renamed to Zorv, and nothing else changes.
    QCOMPARE(retrato(c.pasta.caminho()), antes);
    QVERIFY(c.plat.sinais.isEmpty());
}

void TestAtualizador::janela()
{
    Cenario c(aleatorio(2 * 1024 * 1024));
    QVERIFY(c.prepara());
    frmAtualizaBrelvo janela(c.pasta.atualizador());
    QCOMPARE(janela.windowTitle(), QStringLiteral("Brelvo Update"));
    QCOMPARE(janela.Label1->text(), QStringLiteral("Aguarde a atualização"));
    QVERIFY(!(janela.windowFlags() & Qt::WindowCloseButtonHint));
    janela.Form_Load();
    QCOMPARE(janela.lblStatus->text(), QString());
    // The run is awaited through the terminou signal; fim.wait spins the event loop so Timer1 can
    // fire.
    QVERIFY(janela.Timer1.isActive());
    QCOMPARE(janela.Timer1.interval(), 800);
    janela.show();

    // Halfway through the program's download: no closing, status shown.
    bool fechou = true;
    QString status;
    int valor = -1, maximo = -1;
    // Called at the program download's halfway step. close() must refuse while the run goes on,
    // and the status text and bar are captured at that moment.
    setGanchoEtapa([&](const QString &e) {
        if (e != "baixa-zorv-meio")
            return;
        QVERIFY(janela.executando());
        fechou = janela.close();
        status = janela.lblStatus->text();
        valor = janela.ProgressBar1->value();
        maximo = janela.ProgressBar1->maximum();
    });
    QSignalSpy fim(&janela, &frmAtualizaBrelvo::terminou);
    QVERIFY(fim.wait(30000));
    setGanchoEtapa({});
    QCOMPARE(fim.count(), 1);
    // The single terminou carries true: the update was installed.
    QCOMPARE(fim.first().first().toBool(), true);
    QVERIFY(!fechou);
    // 2 * 1024 * 1024 is 2097152 bytes, which is 2.097152 decimal MB and shows as 2.097.
    QVERIFY2(status.startsWith(QStringLiteral("Baixando ")) && status.endsWith(QStringLiteral(" MB de 2.097 MB")),
             qPrintable(status));
    // The bar counts bytes: its maximum is the program's 2097152 bytes.
    QCOMPARE(maximo, c.pub.zorv.size());
    QVERIFY(valor >= maximo / 2 && valor <= maximo);
    QCOMPARE(janela.ProgressBar1->value(), janela.ProgressBar1->maximum());
    QCOMPARE(janela.lblStatus->text(), QStringLiteral("Baixando 2.097 MB de 2.097 MB"));
    QCOMPARE(c.msgs.textos(), QStringList{kMsgSucesso});
    // One run per start: the timer does not tick again.
    QVERIFY(!janela.Timer1.isActive());
    // A wait of 1000 ms exceeds the 800 ms interval, so a second tick would have started another
    // run and emitted terminou again.
    QTest::qWait(1000);
    QCOMPARE(fim.count(), 1);
}

// QTEST_MAIN builds the application object and runs every slot; janela needs a widgets application
// for its window.
QTEST_MAIN(TestAtualizador)
#include "tst_atualizador.moc"
