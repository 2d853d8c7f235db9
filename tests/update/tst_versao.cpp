// The version check at start: the server's version file read over FTP from
// a real pyftpdlib server, compared with VERSAO_BREL, the prompts, the
// flag of the new version and the start of the updater.

#include "ApoioPassos.h"
#include "Atualizacoes.h"
#include "Atualizador.h"
#include "Mensagens.h"
#include "PastaPrograma.h"
#include "ServicoTabelas.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// The system refuses to start the program.
class PlataformaRecusa : public PlataformaFalsa {
public:
    // Records the requested path in programasIniciados, then returns false, so semAtualizador's
    // "recusa" row sees exactly one start request and then the error path.
    bool iniciaPrograma(const QString &c, const QStringList &) override
    {
        programasIniciados << c;
        return false;
    }
};

// Writes a shell script that exits 0 at update_brelvo/<nomeArquivoAtualizador()> in the program
// folder, with owner read and write always and owner execute only when executavel is true;
// semAtualizador passes false to get an updater that is present but cannot run.
void instalaAtualizador(bool executavel = true)
{
    const QString a = caminhoPrograma(QStringLiteral("update_brelvo/") + nomeArquivoAtualizador());
    grava(a, QByteArrayLiteral("#!/bin/sh\nexit 0\n"));
    // An empty Permissions() adds no bit, so with executavel false the file has no execute
    // permission at all.
    QFile::setPermissions(a, QFile::ReadOwner | QFile::WriteOwner
                                 | (executavel ? QFile::ExeOwner : QFileDevice::Permissions()));
}

// The updater's run without its window.
class TelaMuda : public TelaAtualizacao {
public:
    // All three hooks do nothing, so executaAtualizacao in mesmoVeredito runs its download steps
    // without showing progress or processing events.
    void iniciaArquivo(qint64) override {}
    void progresso(qint64, qint64) override {}
    void processaEventos() override {}
};

} // namespace

// One FTP server, started once in initTestCase, serves every row; each test that uses it publishes
// its own version file first, so no row depends on what an earlier row left on the server.
class TestVersao : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    // estadoVersao() outlives a row, and decisao, semAtualizador and semServidor compare its
    // fields at the end, so it is cleared before every row.
    void init() { limpaEstadoVersao(); }

    void arquivoVersao_data();
    void arquivoVersao();
    void decisao_data();
    void decisao();
    void semAtualizador_data();
    void semAtualizador();
    void semServidor_data();
    void semServidor();
    void mesmoVeredito_data();
    void mesmoVeredito();

private:
    // Root of the FTP server's files; the version file is update_brelvo/versao inside it.
    QTemporaryDir m_raiz;
    // Its port is handed to configuraServidores in each row that reads from the server.
    ServidorFtp m_ftp;
    // Publishes the version file; the literal "<nenhum>" deletes it instead, which is how
    // decisao's "sem arquivo de versão" row gets a missing file rather than an empty one.
    void publica(const QByteArray &versao)
    {
        const QString v = QDir(m_raiz.path()).filePath(QStringLiteral("update_brelvo/versao"));
        if (versao == "<nenhum>")
            QFile::remove(v);
        else
            ServidorTeste::escreve(m_raiz.path(), QStringLiteral("update_brelvo/versao"), versao);
    }
};

void TestVersao::initTestCase()
{
    QDir(m_raiz.path()).mkpath(QStringLiteral("update_brelvo"));
    // The update_brelvo folder is made under the server root before the server starts, and a
    // failed start stops the whole test with the server's own error text.
    QVERIFY2(m_ftp.inicia(m_raiz.path(), kContaFtp, kSenhaFtp), qPrintable(m_ftp.erro()));
}

// The rows pin what VersaoPublicada accepts: blanks and line ends around the text are dropped, the
// rest must be at most eight characters of digits with single inner dots, the digits taken
// together must not pass 32767, and nothing may lie past the read limit.
void TestVersao::arquivoVersao_data()
{
    QTest::addColumn<QByteArray>("conteudo");
    QTest::addColumn<QString>("versao"); // empty: unreadable
    QTest::newRow("4.2.2 com fim de linha") << QByteArray("4.2.2\r\n") << "4.2.2";
    QTest::newRow("brancos em volta") << QByteArray("  4.21  ") << "4.21";
    // More than a version is no version: the updater would refuse it.
    QTest::newRow("texto depois da versão") << QByteArray("4.2.2   lixo depois") << "";
    QTest::newRow("oito caracteres") << QByteArray("1.2.3.45\r\n") << "1.2.3.45";
    QTest::newRow("nove caracteres") << QByteArray("1.2.3.456") << "";
    // The read limit: 3 bytes of version plus 61 blanks is 64 bytes and still parses; one more
    // blank makes 65 bytes and the file is refused, although only blanks follow.
    QTest::newRow("brancos até o limite de leitura") << QByteArray("4.3").append(QByteArray(61, ' ')) << "4.3";
    QTest::newRow("um byte além do limite de leitura") << QByteArray("4.3").append(QByteArray(62, ' ')) << "";
    // A second version on the next line is not ignored: only a version standing alone, with blanks
    // around it, passes.
    QTest::newRow("corte no meio de outra versão") << QByteArray("4.2.2\n4.21\n") << "";
    QTest::newRow("sem ponto") << QByteArray("42") << "42";
    QTest::newRow("limite 32767") << QByteArray("3.2.7.67") << "3.2.7.67";
    QTest::newRow("acima de 32767") << QByteArray("3.2.7.68") << "";
    QTest::newRow("8 bytes de número grande") << QByteArray("4.2.2.10.5") << "";
    QTest::newRow("vazio") << QByteArray("") << "";
    QTest::newRow("só brancos") << QByteArray("   \r\n") << "";
    QTest::newRow("vírgula") << QByteArray("4,3") << "";
    QTest::newRow("pontos seguidos") << QByteArray("4..2") << "";
    QTest::newRow("ponto no início") << QByteArray(".42") << "";
    QTest::newRow("ponto no fim") << QByteArray("4.2.") << "";
    QTest::newRow("sinal") << QByteArray("-4.2") << "";
    QTest::newRow("branco no meio") << QByteArray("4.2 x") << "";
    QTest::newRow("página HTML") << QByteArray("<html><body>erro</body></html>") << "";
    QTest::newRow("letras") << QByteArray("v4.3") << "";
}

void TestVersao::arquivoVersao()
{
    QFETCH(QByteArray, conteudo);
    QFETCH(QString, versao);
    // value_or(QString()) turns a refused file into the empty string used by the table's refused
    // rows.
    QCOMPARE(VersaoPublicada(conteudo).value_or(QString()), versao);
}

// Each row gives the published file and the local VERSAO table as "VERSAO:flag:VERSAO_INT" entries
// joined by ';' ("-" for no VERSAO_INT), and expects the box shown, whether the updater starts,
// the versions stored in estadoVersao and the table's VERSAO:flag pairs afterwards.
void TestVersao::decisao_data()
{
    QTest::addColumn<QByteArray>("servidor");   // the version file, "<nenhum>" when missing
    QTest::addColumn<QString>("linhas");        // VERSAO_BREL, see escreveVersoes
    QTest::addColumn<bool>("comNumero");        // VERSAO_INT exists
    QTest::addColumn<int>("resposta");          // to the Yes/No offer
    QTest::addColumn<QString>("caixa");         // "", "obrigatoria", "opcional"
    QTest::addColumn<bool>("inicia");           // the updater started, the program ends
    QTest::addColumn<QString>("instalada");     // varVersaoInstalada
    QTest::addColumn<int>("numeroServidor");    // sngVersaoServidor
    QTest::addColumn<QString>("flagsDepois");

    const int sim = int(MsgResposta::Sim), nao = int(MsgResposta::Nao);
    // 4.2.2 counts as 422 and the installed version is the row with the highest VERSAO_INT, 4.21
    // (421); the server is newer, the box is the obligatory one, and with no 4.2.2 row the flags
    // stay as written.
    QTest::newRow("4.2.2 sobre 4.21: obrigatória")
        << QByteArray("4.2.2\n") << "4.2:1:420;4.21:1:421" << true << sim << "obrigatoria" << true << "4.21" << 422
        << "4.2:1;4.21:1";
    // When the server's version already has a row, starting the updater sets its flag back to 0
    // (4.2.2:1 becomes 4.2.2:0); without VERSAO_INT the first row, 4.21, is the installed one.
    QTest::newRow("4.2.2 já tem linha: volta a ficar pendente")
        << QByteArray("4.2.2") << "4.21:1:-;4.2.2:1:-" << false << sim << "obrigatoria" << true << "4.21" << 422
        << "4.21:1;4.2.2:0";
    // A declined optional offer starts nothing and leaves the flags alone; the accepted twin below
    // sets the existing 4.3 row to 0.
    QTest::newRow("4.3 sobre 422: oferta recusada")
        << QByteArray("4.3") << "4.2:1:420;4.2.2:1:422" << true << nao << "opcional" << false << "4.2.2" << 430
        << "4.2:1;4.2.2:1";
    QTest::newRow("4.3 sobre 422: oferta aceita")
        << QByteArray("4.3") << "4.2:1:420;4.2.2:1:422;4.3:1:-" << true << sim << "opcional" << true << "4.2.2" << 430
        << "4.2:1;4.2.2:1;4.3:0";
    QTest::newRow("4.2 sobre 420: nada") << QByteArray("4.2") << "4.2:1:420" << true << sim << "" << false << "4.2"
                                         << 420 << "4.2:1";
    // A VERSAO_INT of 42 counts as 420, so 4.2 on the server (420) equals it and nothing is
    // offered; the next row counts a server file of "42" the same way.
    QTest::newRow("VERSAO_INT 42 vale 420") << QByteArray("4.2") << "4.2:1:42" << true << sim << "" << false << "4.2"
                                            << 420 << "4.2:1";
    QTest::newRow("servidor 42 vale 420") << QByteArray("42") << "4.2:1:420" << true << sim << "" << false << "4.2"
                                          << 420 << "4.2:1";
    QTest::newRow("4.21 sobre VERSAO_INT 42") << QByteArray("4.21") << "4.2:1:42" << true << sim << "obrigatoria"
                                              << true << "4.2" << 421 << "4.2:1";
    // A server file of "5" counts as 5, below the installed 420, so no box appears.
    QTest::newRow("5 é mais antiga que 420") << QByteArray("5") << "4.2:1:420" << true << sim << "" << false << "4.2"
                                             << 5 << "4.2:1";
    QTest::newRow("4.2.10 vale 4210") << QByteArray("4.2.10") << "4.2.2:1:422" << true << nao << "opcional" << false
                                      << "4.2.2" << 4210 << "4.2.2:1";
    // The installed row is the one with the highest VERSAO_INT (422 among 420, 422 and 421),
    // neither the first nor the last, so 4.2.2 on the server matches it.
    QTest::newRow("maior VERSAO_INT, não a primeira linha")
        << QByteArray("4.2.2") << "4.2:1:420;4.2.2:1:422;4.21:1:421" << true << sim << "" << false << "4.2.2" << 422
        << "4.2:1;4.2.2:1;4.21:1";
    QTest::newRow("sem VERSAO_INT: a primeira linha (4.2.2)")
        << QByteArray("4.2.2") << "4.2.2:1:-;4.2:1:-" << false << sim << "" << false << "4.2.2" << 422
        << "4.2.2:1;4.2:1";
    QTest::newRow("sem VERSAO_INT: a primeira linha (4.2)")
        << QByteArray("4.2.2") << "4.2:1:-;4.2.2:1:-" << false << sim << "obrigatoria" << true << "4.2" << 422
        << "4.2:1;4.2.2:0";
    // With no rows, or rows without VERSAO_INT values, the installed version falls back to
    // kVersaoPrograma; these rows expect 4.3 to be offered over it and 4.2.2 not to be.
    QTest::newRow("tabela vazia: a versão deste programa")
        << QByteArray("4.3") << "" << true << nao << "opcional" << false << kVersaoPrograma << 430 << "";
    QTest::newRow("tabela vazia, servidor igual ao programa")
        << QByteArray("4.2.2") << "" << true << sim << "" << false << kVersaoPrograma << 422 << "";
    QTest::newRow("VERSAO_INT sem valores: a versão deste programa")
        << QByteArray("4.3") << "4.2:1:-;4.21:1:-" << true << nao << "opcional" << false << kVersaoPrograma << 430
        << "4.2:1;4.21:1";
    // Without VERSAO_INT, an unreadable first VERSAO ("x") also falls back to kVersaoPrograma.
    QTest::newRow("sem VERSAO_INT, VERSAO ilegível: a versão deste programa")
        << QByteArray("4.2.2") << "x:1:-" << false << sim << "" << false << kVersaoPrograma << 422 << "x:1";
    // The updater would refuse it: no offer, the start goes on.
    QTest::newRow("arquivo de mais de 8 caracteres") << QByteArray("4.3     e mais texto") << "4.2.2:1:422" << true
                                                     << nao << "" << false << "" << 0 << "4.2.2:1";
    // A refused or missing file leaves the server number at 0, shows no box and starts nothing,
    // and the installed version is left empty as well.
    QTest::newRow("arquivo ilegível") << QByteArray("abc") << "4.2:1:420" << true << sim << "" << false << "" << 0
                                      << "4.2:1";
    QTest::newRow("arquivo vazio") << QByteArray("") << "4.2:1:420" << true << sim << "" << false << "" << 0
                                   << "4.2:1";
    // 99999 is above the 32767 limit, so it counts as unreadable, not as a very new version.
    QTest::newRow("número acima de 32767") << QByteArray("99999") << "4.2:1:420" << true << sim << "" << false << ""
                                           << 0 << "4.2:1";
    QTest::newRow("sem arquivo de versão") << QByteArray("<nenhum>") << "4.2:1:420" << true << sim << "" << false << ""
                                           << 0 << "4.2:1";
}

void TestVersao::decisao()
{
    QFETCH(QByteArray, servidor);
    QFETCH(QString, linhas);
    QFETCH(bool, comNumero);
    QFETCH(int, resposta);
    QFETCH(QString, caixa);
    QFETCH(bool, inicia);
    QFETCH(QString, instalada);
    QFETCH(int, numeroServidor);
    QFETCH(QString, flagsDepois);

    PastaTeste pasta;
    configuraServidores(m_ftp.porta());
    instalaAtualizador();
    escreveVersoes(linhas, true, comNumero);
    publica(servidor);
    // The fake platform and the recorder exist before VerificaVersao runs, which is how its start
    // request and its boxes are caught; the answer to the Yes/No offer is set in advance.
    PlataformaFalsa plat;
    MessageRecorder msgs;
    msgs.responde(MsgResposta(resposta));

    // true means the start goes on; false means the updater was started and the program must end,
    // hence the comparison with !inicia.
    const bool continua = VerificaVersao();

    QCOMPARE(continua, !inicia);
    // The server text as the check keeps it: the first 8 bytes, trimmed, so "4.2.2\n" gives
    // "4.2.2"; both the offer text and varVersaoServidor must hold it.
    const QString textoServidor = QString::fromLatin1(servidor.left(8)).trimmed();
    if (caixa.isEmpty()) {
        QCOMPARE(msgs.caixas.size(), 0);
    } else {
        QCOMPARE(msgs.caixas.size(), 1);
        const MsgPedido &p = msgs.caixas.first();
        QCOMPARE(p.titulo, kTituloPrograma);
        QCOMPARE(p.icone, MsgIcone::Nenhum);
        if (caixa == QLatin1String("obrigatoria")) {
            QCOMPARE(p.texto, kMsgAtualizacaoObrigatoria);
            QCOMPARE(p.botoes, MsgBotoes::Ok);
        } else {
            // The optional offer names the server's version first and the installed one second.
            QCOMPARE(p.texto, QStringLiteral("A versão %1 deste aplicativo já está disponível para utilização. O "
                                             "aplicativo em execução está na versão %2 e deve ser atualizado. "
                                             "Gostaria de atualizá-lo agora?")
                                  .arg(textoServidor, instalada));
            QCOMPARE(p.botoes, MsgBotoes::SimNao);
        }
    }
    // The only program the check may start is the updater in update_brelvo, and only in rows that
    // expect it.
    const QString atualizador = caminhoPrograma(QStringLiteral("update_brelvo/") + nomeArquivoAtualizador());
    QCOMPARE(plat.programasIniciados, inicia ? QStringList{atualizador} : QStringList{});
    // Ending: nothing of this run holds the databases for the updater.
    QCOMPARE(cnPrincipal.isOpen(), !inicia);
    QCOMPARE(cnPetrografia.isOpen(), !inicia);
    QCOMPARE(cnRecMin.isOpen(), !inicia);

    const EstadoVersao &e = estadoVersao();
    QCOMPARE(e.sngVersaoServidor, numeroServidor);
    // A server number of 0 marks an unread version, so the stored server text must then be empty
    // too.
    QCOMPARE(e.varVersaoServidor, numeroServidor ? textoServidor : QString());
    QCOMPARE(e.varVersaoInstalada, instalada);
    // flagsVersoes reads the VERSAO table back as VERSAO:flag pairs joined by ';'.
    QCOMPARE(flagsVersoes(pasta.caminho(QStringLiteral("bd/brelvo.db"))), flagsDepois);
}

void TestVersao::semAtualizador_data()
{
    QTest::addColumn<QString>("caso");
    QTest::newRow("arquivo ausente") << "ausente";
    QTest::newRow("sem permissão de execução") << "nao-executavel";
    QTest::newRow("o sistema recusa") << "recusa";
    QTest::newRow("não executável, sistema real") << "real";
}

// The obligatory box comes first, then the updater cannot run; every case must end in the warning
// box and a start that goes on with the main database still open.
void TestVersao::semAtualizador()
{
    QFETCH(QString, caso);
    PastaTeste pasta;
    configuraServidores(m_ftp.porta());
    escreveVersoes(QStringLiteral("4.21:1:421;4.2.2:1:-"));
    publica("4.2.2");
    // Only "recusa" gets an executable updater, so there the refusal comes from the platform;
    // "ausente" gets no file at all.
    if (caso == QLatin1String("recusa"))
        instalaAtualizador(true);
    else if (caso != QLatin1String("ausente"))
        instalaAtualizador(false);
    // For "real" no PlataformaFalsa exists while VerificaVersao runs, so no start count is checked
    // for that row.
    std::unique_ptr<PlataformaFalsa> plat;
    if (caso == QLatin1String("recusa"))
        plat = std::make_unique<PlataformaRecusa>();
    else if (caso != QLatin1String("real"))
        plat = std::make_unique<PlataformaFalsa>();
    MessageRecorder msgs;

    QVERIFY(VerificaVersao()); // the start goes on

    QCOMPARE(msgs.textos(), QStringList({kMsgAtualizacaoObrigatoria,
                                         QStringLiteral("Ocorreu um erro durante a atualização do aplicativo. A "
                                                        "atualização será realizada na próxima execução.")}));
    // The last box carries the warning icon, unlike the offer boxes, which carry none.
    QCOMPARE(msgs.caixas.last().titulo, kTituloPrograma);
    QCOMPARE(msgs.caixas.last().icone, MsgIcone::Aviso);
    QVERIFY(cnPrincipal.isOpen());
    if (plat)
        QCOMPARE(plat->programasIniciados.size(), caso == QLatin1String("recusa") ? 1 : 0);
    // The version check leaves the steps' state for the rest of the start.
    QCOMPARE(estadoVersao().sngVersaoServidor, 422);
}

void TestVersao::semServidor_data()
{
    QTest::addColumn<QString>("caso");
    QTest::newRow("nada configurado") << "sem-configuracao";
    QTest::newRow("servidor fora do ar") << "fora";
    QTest::newRow("senha recusada") << "senha";
}

// Whatever stops the read (no configuration, a closed port, a rejected password), LeVersaoServidor
// fails and VerificaVersao lets the start go on without a box, although 9.9 is published.
void TestVersao::semServidor()
{
    QFETCH(QString, caso);
    PastaTeste pasta;
    instalaAtualizador();
    publica("9.9");
    if (caso == QLatin1String("fora"))
        configuraServidores(portaFechada());
    else if (caso == QLatin1String("senha")) {
        configuraServidores(m_ftp.porta());
        // The password is changed after configuraServidores, so the port still points at the live
        // server and only the password is wrong.
        Configuracao c = lerConfiguracao();
        c.ftpSenha = QStringLiteral("errada");
        gravarConfiguracao(c);
    } else {
        configuraServidores(0);
    }
    PlataformaFalsa plat;
    MessageRecorder msgs;

    QVERIFY(!LeVersaoServidor());
    QVERIFY(VerificaVersao());
    QCOMPARE(msgs.caixas.size(), 0);
    QVERIFY(plat.programasIniciados.isEmpty());
    QCOMPARE(estadoVersao().sngVersaoServidor, 0);
    QCOMPARE(estadoVersao().varVersaoServidor, QString());
    QCOMPARE(estadoVersao().varVersaoInstalada, QString());
}

// What Zorv offers is what the updater installs: both programs read the
// same published file, each through its own FTP read, to the same version
// or to none.
void TestVersao::mesmoVeredito_data()
{
    QTest::addColumn<QByteArray>("conteudo");
    QTest::addColumn<QString>("versao"); // what both take; empty: none
    QTest::addColumn<bool>("oferta");    // Zorv offers it (installed: 4.2.2)
    QTest::newRow("texto depois de brancos") << QByteArray("4.3     -rc") << "" << false;
    QTest::newRow("palavra depois da versão") << QByteArray("4.3 beta") << "" << false;
    QTest::newRow("arquivo de 200 kB") << QByteArray("4.3\n").append(QByteArray(200 * 1024, ' ')) << "" << false;
    QTest::newRow("arquivo vazio") << QByteArray() << "" << false;
    QTest::newRow("igual à instalada") << QByteArray("4.2.2") << "4.2.2" << false;
    QTest::newRow("mais nova") << QByteArray("4.3") << "4.3" << true;
}

void TestVersao::mesmoVeredito()
{
    QFETCH(QByteArray, conteudo);
    QFETCH(QString, versao);
    QFETCH(bool, oferta);

    PastaTeste pasta;
    configuraServidores(m_ftp.porta());
    instalaAtualizador();
    escreveVersoes(QStringLiteral("4.2:1:420;4.2.2:1:422"));
    publica(conteudo);
    ServidorTeste::escreve(m_raiz.path(), QStringLiteral("update_brelvo/changelog.txt"), "4.3: nova\n");
    // A new program file goes on the server and an old one into the program folder; afterwards the
    // local file's content tells whether the updater installed.
    ServidorTeste::escreve(m_raiz.path(), QStringLiteral("update_brelvo/") + nomeArquivoZorv(), "programa novo\n");
    grava(pasta.caminho(nomeArquivoZorv()), "programa antigo\n");
    PlataformaFalsa plat;
    MessageRecorder msgs;
    // Answering No lets the start go on, so the updater can be run next in the same test.
    msgs.responde(MsgResposta::Nao);

    // Zorv: an offer only for a version the updater takes; the start goes on.
    QVERIFY(VerificaVersao());
    QCOMPARE(estadoVersao().varVersaoServidor, versao);
    QCOMPARE(msgs.caixas.size(), oferta ? 1 : 0);
    if (oferta)
        QCOMPARE(msgs.caixas.first().texto, textoAtualizacaoOpcional(versao, QStringLiteral("4.2.2")));

    // The updater: installs and records that same version, or fails.
    msgs.limpa();
    // The connections are closed as VerificaVersao closes them before starting the updater (see
    // decisao), so nothing of this run holds the databases.
    FechaConexaoPrincipal();
    FechaConexaoRecMin();
    FechaConexaoPetrografia();
    TelaMuda tela;
    const bool instalou = executaAtualizacao(pasta.caminho(QStringLiteral("update_brelvo")), tela);
    QCOMPARE(instalou, !versao.isEmpty());
    // The updater's first box is its success or failure message.
    QCOMPARE(msgs.textos().value(0), instalou ? kMsgSucesso : kMsgFalha);
    QCOMPARE(conteudoDe(pasta.caminho(nomeArquivoZorv())),
             instalou ? QByteArray("programa novo\n") : QByteArray("programa antigo\n"));
    const QString flags = flagsVersoes(pasta.caminho(QStringLiteral("bd/brelvo.db")));
    // Only an installed 4.3 adds a 4.3 row, with flag 0; a refused file leaves the table as
    // written.
    QCOMPARE(flags, versao == QLatin1String("4.3") ? QStringLiteral("4.2:1;4.2.2:1;4.3:0") : QStringLiteral("4.2:1;4.2.2:1"));
}

QTEST_MAIN(TestVersao)
#include "tst_versao.moc"
