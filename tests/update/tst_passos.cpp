// The post-update steps at start against a real pyftpdlib update server and
// the table-update service: the steps in order on an older VERSAO_BREL, the
// files they fetch, the failure ending at each fetch, the waiting splash.

#include "ApoioPassos.h"
#include "Atualizacoes.h"
#include "EsperaBanco.h"
#include "Esquema.h"
#include "Form.h"
#include "Montagem.h"
#include "OutroPrograma.h"
#include "PassosAtualizacao.h"
#include "PastaPrograma.h"
#include "ServidorHttp.h"
#include "frmSplash.h"
#include "frmSplash_Inicial.h"

#include <QDirIterator>
#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QTimer>
#include <QTest>
#include <memory>
#include <sys/stat.h>

namespace {

// The three manuals have different contents, so the final bytes of help/Manual_BRELVO.pdf show
// which step wrote it last. It is 4.2.2's after a full run, and it is the one already there when a
// later fetch fails.
const QByteArray kManual42 = "%PDF-1.4 manual 4.2\n";
const QByteArray kManual421 = "%PDF-1.4 manual 4.2.1 com capítulo novo\n";
const QByteArray kManual422 = "%PDF-1.4 manual 4.2.2, usuários de 15 letras\n";
// The two updater scripts differ only in their comment line. The folder starts with the old one
// and the server serves the new one, so comparing bytes tells whether the updater was replaced.
const QByteArray kAtualizadorNovo = "#!/bin/sh\n# atualizador 4.2.2\nexit 0\n";
const QByteArray kAtualizadorAntigo = "#!/bin/sh\n# atualizador antigo\nexit 0\n";
// These animations have contents unlike any file in the program folder. A matching copy in images/
// therefore proves that it was fetched from the server.
const QByteArray kAguarde = "GIF89a aguarde do servidor";
const QByteArray kWaiting = "GIF89a waiting do servidor";

// The same relative string names the updater under the FTP root and inside the program folder,
// because both keep it under update_brelvo/.
QString nomeAtualizador() { return QStringLiteral("update_brelvo/") + nomeArquivoAtualizador(); }

// The update server's tree and the table-update service, started per case.
struct Publicacao {
    // Each Publicacao owns its temporary roots. The servers serve from them, and both trees are
    // gone when the fixture leaves scope.
    QTemporaryDir raizFtp, raizHttp;
    ServidorFtp ftp;
    ServidorHttp http;
    // A case sets these options before inicia() to make one fetch fail: falhaNaBusca fills
    // truncados for FTP and modos for HTTP.
    ServidorFtp::Opcoes opcoesFtp;
    ServidorHttp::Opcoes opcoesHttp;
    // This is written into the HTTP root only in inicia(), so a case may still set it after
    // construction. publica fills it from the installation when it is left empty.
    QByteArray folhas; // the map-sheet update file

    // The constructor builds the whole tree of a 4.2.2 release. A case then removes or overwrites
    // single files so that just one fetch fails.
    Publicacao()
    {
        const QString r = raizFtp.path();
        ServidorTeste::escreve(r, QStringLiteral("update_brelvo/versao"), "4.2.2\r\n");
        // Unlike the other two animations, this one is the repository's real image. That lets the
        // splash's movie load it, which passosEmOrdem checks with isValid().
        ServidorTeste::escreve(r, QStringLiteral("update_brelvo/images/aguarde_splash.gif"),
                               conteudoDe(QStringLiteral(BRELVO_DB_DIR "/../images/aguarde_splash.gif")));
        ServidorTeste::escreve(r, QStringLiteral("update_brelvo/images/aguarde.gif"), kAguarde);
        ServidorTeste::escreve(r, QStringLiteral("update_brelvo/images/waiting.gif"), kWaiting);
        ServidorTeste::escreve(r, QStringLiteral("update_brelvo/help/Manual_BRELVO.pdf"), kManual42);
        ServidorTeste::escreve(r, QStringLiteral("update_brelvo/help/Manual_BRELVO_4.2.1.pdf"), kManual421);
        ServidorTeste::escreve(r, QStringLiteral("update_brelvo/help/Manual_BRELVO_4.2.2.pdf"), kManual422);
        ServidorTeste::escreve(r, nomeAtualizador(), kAtualizadorNovo);
    }
    // The path is relative to the FTP root. Removing the file makes the server lack it, so
    // fetching it fails.
    void remove(const QString &relativo) { QFile::remove(QDir(raizFtp.path()).filePath(relativo)); }
    // && short-circuits, so the HTTP service is not started when FTP fails. A false result makes
    // publica print both servers' errors.
    bool inicia()
    {
        ServidorTeste::escreve(raizHttp.path(), QStringLiteral("bv_bb_base_cartografica_update.txt"), folhas);
        return ftp.inicia(raizFtp.path(), kContaFtp, kSenhaFtp, opcoesFtp) && http.inicia(raizHttp.path(), opcoesHttp);
    }
};

// A program folder in its state before the steps: an older updater, no
// manual, no animations, photos still in "imagem".
struct Instalacao {
    PastaTeste pasta;
    // folha is the smallest COD_FOLHA, the row the map-sheet file renames. nomeFolha is its name
    // before any step, so a failed run can be checked to have left it unchanged.
    qint64 folha = 0;
    QString nomeFolha;
    Instalacao()
    {
        // The old updater is made owner-executable. A step that replaces it must keep it
        // executable, which passosEmOrdem checks with isExecutable().
        grava(caminhoPrograma(nomeAtualizador()), kAtualizadorAntigo);
        QFile::setPermissions(caminhoPrograma(nomeAtualizador()), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // There is a photo in the old "imagem" folder and no "fotos" folder. A completed 4.2 step
        // moves it, and the table-service rows of falhaNaBusca check that it stayed.
        grava(caminhoPrograma(QStringLiteral("imagem/AR-0001.jpg")), "foto antiga");
        QDir(caminhoPrograma(QStringLiteral("fotos"))).removeRecursively();
        // MIN picks a sheet that exists in the demo database. The scalar's optional is
        // dereferenced, so the table must exist and be readable here.
        folha = cnPrincipal.scalar(QStringLiteral("SELECT MIN(COD_FOLHA) FROM BV_BB_BASE_CARTOGRAFICA"))->toLongLong();
        nomeFolha = nomeDaFolha();
    }
    // The name is read again on each call, so it reflects any UPDATE that the service's file ran.
    QString nomeDaFolha() const
    {
        return cnPrincipal.scalar(QStringLiteral("SELECT NOME_FOLHA FROM BV_BB_BASE_CARTOGRAFICA WHERE COD_FOLHA = ?1"),
                                  {folha})
            ->toString();
    }
    // The service renames the sheet.
    QByteArray arquivoFolhas(const QByteArray &cabecalho = "1") const
    {
        // The reply is a header line and then one UPDATE, separated by CRLF. With folha 7 and the
        // default header it is "1\r\nUPDATE ... WHERE COD_FOLHA = 7\r\n". falhaNaBusca passes "0"
        // as the header to have the file refused.
        return cabecalho + "\r\nUPDATE bv_bb_base_cartografica SET NOME_FOLHA = 'Folha Renomeada' WHERE COD_FOLHA = "
            + QByteArray::number(folha) + "\r\n";
    }
    QString arquivo(const QString &relativo) const { return pasta.caminho(relativo); }
    // Temporary downloads left anywhere in the folder.
    QStringList sobras() const
    {
        QStringList l;
        // The search is recursive and includes hidden files, matching the *.novo names of
        // temporary downloads. A clean run must leave none, except the one that
        // baixadosComAPartilhaDaPasta plants itself.
        QDirIterator it(pasta.caminho(), {QStringLiteral("*.novo")}, QDir::Files | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            l << it.next();
        return l;
    }
};

// What the start shows: the splash's status lines and the login window.
struct Tela {
    // Every status line the splash reports is collected here, in order, through the hook set in
    // the constructor.
    QStringList status;
    int logins = 0;
    // Both values are captured at the moment the login would show. An empty statusNoLogin means no
    // splash was loaded then or its label was empty.
    QString statusNoLogin;
    bool inicialNoLogin = false;
    Tela()
    {
        // The hooks are global. A second Tela, as in passosEmOrdem, replaces the first one's
        // hooks, and whichever Tela is destroyed first clears them for both.
        frmSplash::acompanhaStatus = [this](const QString &t) { status << t; };
        // The login window is never shown. Counting the calls proves the start reached the login
        // once, or not at all when the wait is cancelled.
        setMostraLogin([this] {
            ++logins;
            if (frmSplash *s = Forms::loaded<frmSplash>())
                statusNoLogin = s->lblStatus->text();
            inicialNoLogin = Forms::isLoaded<frmSplash_Inicial>();
        });
    }
    // Leftover splashes are unloaded so the next case starts without one. initTestCase keeps this
    // from ending the program.
    ~Tela()
    {
        frmSplash::acompanhaStatus = {};
        setMostraLogin({});
        if (frmSplash *s = Forms::loaded<frmSplash>())
            s->unload();
        if (frmSplash_Inicial *s = Forms::loaded<frmSplash_Inicial>())
            s->unload();
    }
    // The lines that mark a whole file, the fixed ones and the step ends.
    QStringList marcos() const
    {
        // This pattern keeps the fifth file of 4.2 at any percentage, because its expected lines
        // are 0% and 10% rather than 100%. The other downloads are kept only at "(100%)", so
        // "v.4.2 - Baixando arquivo 3 de 5 (50%)" is dropped.
        static const QRegularExpression fixo(QStringLiteral("^v\\.4\\.2 - Baixando arquivo 5 de 5"));
        QStringList l;
        for (const QString &s : status)
            if (s.endsWith(QLatin1String("(100%)")) || fixo.match(s).hasMatch() || s.endsWith(QStringLiteral("concluída!")))
                l << s;
        return l;
    }
};

// This sets the server version that the start compares against, without asking any server. The
// state is reset first so nothing from a previous case remains. An unparsable text, such as "" in
// nadaAExecutar's last row, becomes 0 through value_or.
void servidorEm(const QString &versao)
{
    limpaEstadoVersao();
    estadoVersao().varVersaoServidor = versao;
    estadoVersao().sngVersaoServidor = NumeroVersao(versao).value_or(0);
}

// Starts the servers (the map-sheet file renames the folder's sheet unless
// the case set another), points Zorv.ini at them, or at a closed FTP port,
// and takes 4.2.2 as the server's version.
bool publica(Publicacao &pub, const Instalacao &inst, bool ftpForaDoAr = false)
{
    // An empty folhas means the case chose no reply, so it gets the rename with header "1".
    if (pub.folhas.isEmpty())
        pub.folhas = inst.arquivoFolhas();
    if (!pub.inicia()) {
        qWarning("%s", qPrintable(pub.ftp.erro() + pub.http.erro()));
        return false;
    }
    // With ftpForaDoAr, the FTP port is one that portaFechada has just freed, so every FTP
    // connection fails while the HTTP service keeps running.
    configuraServidores(ftpForaDoAr ? portaFechada() : pub.ftp.porta(), pub.http.url());
    // "4.2.2" matches the version file that Publicacao wrote on the FTP server.
    servidorEm(QStringLiteral("4.2.2"));
    return true;
}

} // namespace

class TestPassos : public QObject {
    Q_OBJECT
private slots:
    // Unloading the last splash would end the test's event loops.
    void initTestCase() { Forms::setFimDoPrograma([] {}); }
    void passosEmOrdem();
    void falhaNaBusca_data();
    void falhaNaBusca();
    void animacaoAusente();
    void falhaDeArquivoLocal();
    void nadaAExecutar_data();
    void nadaAExecutar();
    void imagemParaFotos_data();
    void imagemParaFotos();
    void colunaAntesDoEsquema();
    void bancoPresoNosPassos_data();
    void bancoPresoNosPassos();
    void baixadosComAPartilhaDaPasta();
};

void TestPassos::passosEmOrdem()
{
    Instalacao inst;
    // With comFlag false the table lacks ATUALIZACAO_BEM_SUCEDIDA, and the 1s in the text are
    // never stored. The start must add the column with every row due and run all three steps.
    escreveVersoes(QStringLiteral("4.2:1:420;4.21:1:421;4.2.2:1:422"), false);
    Publicacao pub;
    QVERIFY(publica(pub, inst));
    MessageRecorder msgs;
    Tela tela;

    // This runs the whole start with both servers up, while MessageRecorder and Tela catch every
    // box, status line and login.
    ExecutaAtualizacoes();

    QCOMPARE(msgs.textos(), QStringList());
    // The flag column came with every row due, and each step marked itself.
    QCOMPARE(flagsVersoes(inst.arquivo(QStringLiteral("bd/brelvo.db"))), QStringLiteral("4.2:1;4.21:1;4.2.2:1"));
    // Four files of 4.2 reach 100%, and the fifth reports only 0% and 10%, both kept by the fixed
    // pattern. Two files of 4.2.1 follow, then each step's end line.
    QCOMPARE(tela.marcos(), QStringList({
                                QStringLiteral("v.4.2 - Baixando arquivo 1 de 5 (100%)"),
                                QStringLiteral("v.4.2 - Baixando arquivo 2 de 5 (100%)"),
                                QStringLiteral("v.4.2 - Baixando arquivo 3 de 5 (100%)"),
                                QStringLiteral("v.4.2 - Baixando arquivo 4 de 5 (100%)"),
                                QStringLiteral("v.4.2 - Baixando arquivo 5 de 5 (0%)"),
                                QStringLiteral("v.4.2 - Baixando arquivo 5 de 5 (10%)"),
                                QStringLiteral("Atualização para versão 4.2.0 concluída!"),
                                QStringLiteral("v.4.2.1 - Baixando arquivo 1 de 2 (100%)"),
                                QStringLiteral("v.4.2.1 - Baixando arquivo 2 de 2 (100%)"),
                                QStringLiteral("Atualização para versão 4.2.1 concluída!"),
                                QStringLiteral("Atualização para versão 4.2.2 concluída!"),
                            }));
    // 4.2.2 downloads its manual without a progress line.
    QCOMPARE(tela.status.last(), QStringLiteral("Atualização para versão 4.2.2 concluída!"));
    // The line before the last is 4.2.1's end line, which proves 4.2.2 wrote nothing between the
    // two.
    QCOMPARE(tela.status.at(tela.status.size() - 2), QStringLiteral("Atualização para versão 4.2.1 concluída!"));
    QCOMPARE(tela.logins, 1);
    QCOMPARE(tela.statusNoLogin, QStringLiteral("Atualização para versão 4.2.2 concluída!"));
    QVERIFY(!tela.inicialNoLogin);
    // The splash stays for the login's refresh, its client gone.
    frmSplash *s = Forms::loaded<frmSplash>();
    QVERIFY(s && s->isVisible());
    // A null ftp() means the splash no longer holds a client once the steps are over.
    QVERIFY(!s->ftp());
    QVERIFY(s->QProGIF1->movie() && s->QProGIF1->movie()->isValid());

    // The manual is 4.2.2's, written last over those of 4.2 and 4.2.1.
    QCOMPARE(conteudoDe(inst.arquivo(QStringLiteral("help/Manual_BRELVO.pdf"))), kManual422);
    QCOMPARE(conteudoDe(inst.arquivo(nomeAtualizador())), kAtualizadorNovo);
    QVERIFY(QFileInfo(inst.arquivo(nomeAtualizador())).isExecutable());
    QCOMPARE(conteudoDe(inst.arquivo(QStringLiteral("images/aguarde.gif"))), kAguarde);
    QCOMPARE(conteudoDe(inst.arquivo(QStringLiteral("images/waiting.gif"))), kWaiting);
    QCOMPARE(conteudoDe(inst.arquivo(QStringLiteral("images/aguarde_splash.gif"))),
             conteudoDe(QStringLiteral(BRELVO_DB_DIR "/../images/aguarde_splash.gif")));
    QCOMPARE(inst.nomeDaFolha(), QStringLiteral("Folha Renomeada"));
    // The service's file is not left behind in update_bd/ once it has been applied.
    QVERIFY(!QFileInfo::exists(inst.arquivo(QStringLiteral("update_bd/bv_bb_base_cartografica_update.txt"))));
    // The photo has moved into fotos unchanged, and imagem itself is gone.
    QCOMPARE(conteudoDe(inst.arquivo(QStringLiteral("fotos/AR-0001.jpg"))), QByteArray("foto antiga"));
    QVERIFY(!QFileInfo::exists(inst.arquivo(QStringLiteral("imagem"))));
    // The petrography database has gained this column.
    QVERIFY(cnPetrografia.hasColumn(QStringLiteral("PET_CADASTRO_LAMINA"), QStringLiteral("NUM_LAB_LAMINA")));
    QCOMPARE(inst.sobras(), QStringList());

    // A second start finds nothing due: no step, no download.
    Tela outra;
    // Every flag is now 1, so this start runs no step and downloads nothing, yet it still reaches
    // the login once.
    ExecutaAtualizacoes();
    QCOMPARE(outra.marcos(), QStringList());
    QCOMPARE(outra.logins, 1);
}

void TestPassos::falhaNaBusca_data()
{
    QTest::addColumn<QString>("linhas");      // VERSAO_BREL before
    QTest::addColumn<QString>("semNoServidor"); // a file the server lacks
    QTest::addColumn<QString>("local");       // a local file and ...
    QTest::addColumn<QByteArray>("antes");    // ... its content before ("" : absent)
    QTest::addColumn<QString>("caso");        // what else goes wrong
    QTest::addColumn<QString>("flagsDepois");

    // nenhum means no step done, so42 means only 4.2 done, and ate421 means 4.2 and 4.21 done. The
    // failure hits the first step still due, so each row's flagsDepois equals its flags before.
    const QString nenhum = QStringLiteral("4.2:0:420;4.21:0:421;4.2.2:0:422");
    const QString so42 = QStringLiteral("4.2:1:420;4.21:0:421;4.2.2:0:422");
    const QString ate421 = QStringLiteral("4.2:1:420;4.21:1:421;4.2.2:0:422");
    // In each row one fetch fails: the file is missing on the server, the table service fails, the
    // manual is cut or empty, or the FTP port is closed. The "local" column names a file that must
    // keep its prior content.
    QTest::newRow("manual de 4.2") << nenhum << "update_brelvo/help/Manual_BRELVO.pdf" << "help/Manual_BRELVO.pdf"
                                   << QByteArray() << "" << "4.2:0;4.21:0;4.2.2:0";
    QTest::newRow("atualizador de 4.2") << nenhum << nomeAtualizador() << nomeAtualizador() << kAtualizadorAntigo << ""
                                        << "4.2:0;4.21:0;4.2.2:0";
    QTest::newRow("aguarde.gif de 4.2") << nenhum << "update_brelvo/images/aguarde.gif" << "images/aguarde.gif"
                                        << QByteArray() << "" << "4.2:0;4.21:0;4.2.2:0";
    QTest::newRow("waiting.gif de 4.2") << nenhum << "update_brelvo/images/waiting.gif" << "images/waiting.gif"
                                        << QByteArray() << "" << "4.2:0;4.21:0;4.2.2:0";
    // In both table-service rows the 4.2 step fails, and the photo must still be in imagem
    // afterwards.
    QTest::newRow("folhas de 4.2: serviço responde 404") << nenhum << "" << "imagem/AR-0001.jpg"
                                                         << QByteArray("foto antiga") << "folhas-404"
                                                         << "4.2:0;4.21:0;4.2.2:0";
    QTest::newRow("folhas de 4.2: cabeçalho recusado") << nenhum << "" << "imagem/AR-0001.jpg"
                                                       << QByteArray("foto antiga") << "folhas-cabecalho"
                                                       << "4.2:0;4.21:0;4.2.2:0";
    QTest::newRow("atualizador de 4.21") << so42 << nomeAtualizador() << nomeAtualizador() << kAtualizadorAntigo << ""
                                         << "4.2:1;4.21:0;4.2.2:0";
    // When 4.21's manual is missing, 4.2's manual, already in the folder, must stay untouched.
    QTest::newRow("manual de 4.21") << so42 << "update_brelvo/help/Manual_BRELVO_4.2.1.pdf" << "help/Manual_BRELVO.pdf"
                                    << kManual42 << "" << "4.2:1;4.21:0;4.2.2:0";
    QTest::newRow("manual de 4.2.2") << ate421 << "update_brelvo/help/Manual_BRELVO_4.2.2.pdf"
                                     << "help/Manual_BRELVO.pdf" << kManual421 << "" << "4.2:1;4.21:1;4.2.2:0";
    // In "manual-cortado" the server sends only 10 bytes of the file, and in "manual-vazio" the
    // file is empty. Both must be refused, keeping 4.2.1's manual.
    QTest::newRow("manual de 4.2.2 cortado") << ate421 << "" << "help/Manual_BRELVO.pdf" << kManual421
                                             << "manual-cortado" << "4.2:1;4.21:1;4.2.2:0";
    QTest::newRow("manual de 4.2.2 vazio no servidor") << ate421 << "" << "help/Manual_BRELVO.pdf" << kManual421
                                                       << "manual-vazio" << "4.2:1;4.21:1;4.2.2:0";
    // In each "fora" row the local file is one that the due step would have replaced.
    QTest::newRow("servidor fora do ar em 4.2") << nenhum << "" << nomeAtualizador() << kAtualizadorAntigo << "fora"
                                                << "4.2:0;4.21:0;4.2.2:0";
    QTest::newRow("servidor fora do ar em 4.21") << so42 << "" << nomeAtualizador() << kAtualizadorAntigo << "fora"
                                                 << "4.2:1;4.21:0;4.2.2:0";
    QTest::newRow("servidor fora do ar em 4.2.2") << ate421 << "" << "help/Manual_BRELVO.pdf" << kManual421 << "fora"
                                                  << "4.2:1;4.21:1;4.2.2:0";
}

void TestPassos::falhaNaBusca()
{
    QFETCH(QString, linhas);
    QFETCH(QString, semNoServidor);
    QFETCH(QString, local);
    QFETCH(QByteArray, antes);
    QFETCH(QString, caso);
    QFETCH(QString, flagsDepois);

    Instalacao inst;
    escreveVersoes(linhas);
    // The splash animation is there: only the file of the row fails.
    grava(inst.arquivo(QStringLiteral("images/aguarde_splash.gif")),
          conteudoDe(QStringLiteral(BRELVO_DB_DIR "/../images/aguarde_splash.gif")));
    // An empty "antes" means the file must be absent both before and after the run.
    if (antes.isEmpty())
        QFile::remove(inst.arquivo(local));
    else
        grava(inst.arquivo(local), antes);
    Publicacao pub;
    // For "folhas-cabecalho" the service file's header is "0" instead of "1", and the start must
    // refuse that file.
    pub.folhas = inst.arquivoFolhas(caso == QLatin1String("folhas-cabecalho") ? "0" : "1");
    if (!semNoServidor.isEmpty())
        pub.remove(semNoServidor);
    if (caso == QLatin1String("folhas-404"))
        pub.opcoesHttp.modos.insert(QStringLiteral("bv_bb_base_cartografica_update"), QStringLiteral("404"));
    if (caso == QLatin1String("manual-cortado"))
        pub.opcoesFtp.truncados.insert(QStringLiteral("update_brelvo/help/Manual_BRELVO_4.2.2.pdf"), 10);
    if (caso == QLatin1String("manual-vazio"))
        ServidorTeste::escreve(pub.raizFtp.path(), QStringLiteral("update_brelvo/help/Manual_BRELVO_4.2.2.pdf"), "");
    // For "fora", the third argument points Zorv.ini at a closed FTP port.
    QVERIFY(publica(pub, inst, caso == QLatin1String("fora")));
    MessageRecorder msgs;
    Tela tela;

    ExecutaAtualizacoes();

    // Every failure in this table shows the same single warning, under the program's title.
    QCOMPARE(msgs.textos(), QStringList({QStringLiteral("Não foi possível conectar com o servidor neste momento.\r\n"
                                                        "\r\nA atualização será retomada na próxima execução.")}));
    QCOMPARE(msgs.caixas.first().icone, MsgIcone::Aviso);
    QCOMPARE(msgs.caixas.first().titulo, kTituloPrograma);
    QCOMPARE(flagsVersoes(inst.arquivo(QStringLiteral("bd/brelvo.db"))), flagsDepois);
    // A failed download never replaces the local file. A file that was absent stays absent.
    QCOMPARE(conteudoDe(inst.arquivo(local)), antes.isEmpty() ? QByteArray("<ausente>") : antes);
    QCOMPARE(inst.sobras(), QStringList());
    // The rename belongs to 4.2's step, which in each row either failed or had already been done,
    // so the sheet keeps its old name.
    QCOMPARE(inst.nomeDaFolha(), inst.nomeFolha);
    QCOMPARE(tela.logins, 1);
    QVERIFY(!tela.inicialNoLogin);
    // Empty means no splash status remains at the login after a failure.
    QCOMPARE(tela.statusNoLogin, QString());
    // In rows where no step was done before (no ":1" in flagsDepois), no status line may announce
    // a finished step. Other rows are not checked line by line.
    for (const QString &s : tela.status)
        QVERIFY2(!s.endsWith(QStringLiteral("concluída!")) || flagsDepois.count(QStringLiteral(":1")) > 0, qPrintable(s));
}

void TestPassos::animacaoAusente()
{
    Instalacao inst;
    escreveVersoes(QStringLiteral("4.2:0:420;4.21:0:421;4.2.2:0:422"));
    Publicacao pub;
    // Only the splash animation is missing from the server. Every other file of the tree is there.
    pub.remove(QStringLiteral("update_brelvo/images/aguarde_splash.gif"));
    QVERIFY(publica(pub, inst));
    MessageRecorder msgs;
    Tela tela;

    ExecutaAtualizacoes();

    // Nothing is said; 4.2 did its work but stays due, the others are done.
    QCOMPARE(msgs.caixas.size(), 0);
    // 4.2's flag stays 0 although its rename ran, and 4.21 and 4.2.2 still run and mark
    // themselves.
    QCOMPARE(flagsVersoes(inst.arquivo(QStringLiteral("bd/brelvo.db"))), QStringLiteral("4.2:0;4.21:1;4.2.2:1"));
    QVERIFY(tela.status.contains(QStringLiteral("Atualização para versão 4.2.0 concluída!")));
    QCOMPARE(inst.nomeDaFolha(), QStringLiteral("Folha Renomeada"));
    QCOMPARE(tela.logins, 1);
}

void TestPassos::falhaDeArquivoLocal()
{
    Instalacao inst;
    escreveVersoes(QStringLiteral("4.2:0:420;4.21:0:421;4.2.2:0:422"));
    // "fotos" is a file: the photos cannot move into it.
    grava(inst.arquivo(QStringLiteral("fotos")), "não é uma pasta");
    Publicacao pub;
    QVERIFY(publica(pub, inst));
    MessageRecorder msgs;
    Tela tela;

    ExecutaAtualizacoes();

    // A local failure shows one error box with a support text, unlike the warning for server
    // failures.
    QCOMPARE(msgs.caixas.size(), 1);
    QCOMPARE(msgs.caixas.first().icone, MsgIcone::Erro);
    QVERIFY2(msgs.caixas.first().texto.startsWith(QStringLiteral("Ocorreu um erro na execução da tarefa.\n\nMensagem para suporte:")),
             qPrintable(msgs.caixas.first().texto));
    // Every flag stays 0: once 4.2 failed, 4.21 and 4.2.2 did not run, and the photo stayed in
    // imagem.
    QCOMPARE(flagsVersoes(inst.arquivo(QStringLiteral("bd/brelvo.db"))), QStringLiteral("4.2:0;4.21:0;4.2.2:0"));
    QCOMPARE(conteudoDe(inst.arquivo(QStringLiteral("imagem/AR-0001.jpg"))), QByteArray("foto antiga"));
    QCOMPARE(tela.logins, 1);
    QVERIFY(!tela.inicialNoLogin);
}

void TestPassos::nadaAExecutar_data()
{
    QTest::addColumn<QString>("linhas");
    QTest::addColumn<bool>("comFlag");
    QTest::addColumn<QString>("servidor");
    QTest::addColumn<bool>("espera");         // the splash waits for the login
    QTest::addColumn<QString>("flagsDepois"); // empty: still no flag column
    // Row one is all done with the server at 4.2.2, so there is no step, but the splash stays for
    // the table update. In row two, 4.3 is due but has no step of its own. In row three, a server
    // below 420 does not even get the flag column. In row four the server version was not read.
    QTest::newRow("tudo concluído: a espera da atualização das tabelas")
        << "4.2:1:420;4.21:1:421;4.2.2:1:422" << true << "4.2.2" << true << "4.2:1;4.21:1;4.2.2:1";
    QTest::newRow("versão do servidor pendente, sem passo próprio: nada")
        << "4.2:1:420;4.21:1:421;4.2.2:1:422;4.3:0:430" << true << "4.3" << false << "4.2:1;4.21:1;4.2.2:1;4.3:0";
    QTest::newRow("servidor abaixo de 420: nem a coluna") << "4.1:1:410" << false << "4.1" << false << "";
    QTest::newRow("versão do servidor não lida") << "4.2:0:420" << true << "" << false << "4.2:0";
}

void TestPassos::nadaAExecutar()
{
    QFETCH(QString, linhas);
    QFETCH(bool, comFlag);
    QFETCH(QString, servidor);
    QFETCH(bool, espera);
    QFETCH(QString, flagsDepois);
    Instalacao inst;
    escreveVersoes(linhas, comFlag);
    // The server is not even asked: a closed port would fail any step.
    configuraServidores(portaFechada());
    servidorEm(servidor);
    MessageRecorder msgs;
    Tela tela;

    ExecutaAtualizacoes();

    QCOMPARE(msgs.caixas.size(), 0);
    QCOMPARE(tela.logins, 1);
    QCOMPARE(tela.marcos(), QStringList());
    // imagem is still a folder, because the step that moves it never ran.
    QVERIFY(QFileInfo(inst.arquivo(QStringLiteral("imagem"))).isDir());
    if (flagsDepois.isEmpty())
        QVERIFY(!cnPrincipal.hasColumn(QStringLiteral("VERSAO_BREL"), QStringLiteral("ATUALIZACAO_BEM_SUCEDIDA")));
    else
        QCOMPARE(flagsVersoes(inst.arquivo(QStringLiteral("bd/brelvo.db"))), flagsDepois);
    frmSplash *s = Forms::loaded<frmSplash>();
    QCOMPARE(s != nullptr, espera);
    if (espera) {
        // No status, the animation 200 twips lower, no connection.
        QVERIFY(s->isVisible());
        QCOMPARE(s->lblStatus->text(), QString());
        QCOMPARE(s->QProGIF1->y(), tw(8205) + tw(200));
        QVERIFY(!s->ftp());
    }
}

void TestPassos::imagemParaFotos_data()
{
    QTest::addColumn<QStringList>("antes");  // "pasta/arquivo=conteúdo"; "pasta/" a folder alone
    QTest::addColumn<QStringList>("depois");
    QTest::newRow("só imagem: renomeada") << QStringList{"imagem/a.jpg=A", "imagem/b.jpg=B"}
                                          << QStringList{"fotos/a.jpg=A", "fotos/b.jpg=B"};
    // An empty imagem becomes an empty fotos. In "depois", "pasta/" means a folder that has no
    // files.
    QTest::newRow("imagem vazia") << QStringList{"imagem/"} << QStringList{"fotos/"};
    QTest::newRow("as duas: as fotos vão para fotos")
        << QStringList{"imagem/a.jpg=A", "fotos/c.jpg=C"} << QStringList{"fotos/a.jpg=A", "fotos/c.jpg=C"};
    // On a name clash neither copy is overwritten. imagem keeps the colliding file and stays,
    // while the other files move.
    QTest::newRow("mesmo nome: nenhuma sobrescrita")
        << QStringList{"imagem/a.jpg=nova", "imagem/b.jpg=B", "fotos/a.jpg=antiga"}
        << QStringList{"fotos/a.jpg=antiga", "fotos/b.jpg=B", "imagem/a.jpg=nova"};
    QTest::newRow("sem imagem: nada muda") << QStringList{"fotos/a.jpg=A"} << QStringList{"fotos/a.jpg=A"};
}

void TestPassos::imagemParaFotos()
{
    QFETCH(QStringList, antes);
    QFETCH(QStringList, depois);
    // MoveImagemParaFotos is run directly on a bare temporary folder, without the start or any
    // server.
    QTemporaryDir dir;
    for (const QString &e : antes) {
        const QString caminho = e.section(QLatin1Char('='), 0, 0);
        // An entry ending in "/" only makes the folder. Any other entry writes its content after
        // "=" to its path.
        if (caminho.endsWith(QLatin1Char('/')))
            QDir(dir.path()).mkpath(caminho);
        else
            grava(QDir(dir.path()).filePath(caminho), e.section(QLatin1Char('='), 1).toUtf8());
    }

    MoveImagemParaFotos(dir.path());

    QStringList achado;
    // fotos is listed first, then imagem, files sorted by name as "pasta/arquivo=conteúdo". An
    // existing folder with no files shows as "pasta/" and a missing one not at all, so comparing
    // with "depois" checks both placement and content.
    for (const QString &pasta : {QStringLiteral("fotos"), QStringLiteral("imagem")}) {
        const QDir d(QDir(dir.path()).filePath(pasta));
        if (!d.exists())
            continue;
        const QStringList arquivos = d.entryList(QDir::Files, QDir::Name);
        if (arquivos.isEmpty())
            achado << pasta + QLatin1Char('/');
        for (const QString &a : arquivos)
            achado << pasta + QLatin1Char('/') + a + QLatin1Char('=') + QString::fromUtf8(conteudoDe(d.filePath(a)));
    }
    QCOMPARE(achado, depois);
}

// A program folder a group shares (setgid, group write): what the steps
// fetch and the folders they make take its sharing, whatever the umask of
// the user whose start ran them, so the next user's update replaces them
// in turn. Each download is a file of its own start's, renamed into place:
// a file of the name another start downloaded to stays as it is.
void TestPassos::baixadosComAPartilhaDaPasta()
{
    Instalacao inst;
    escreveVersoes(QStringLiteral("4.2:1:420;4.21:1:421;4.2.2:1:422"), false);
    // The mode is printed in octal, setgid included through the 07777 mask: 02775 prints "2775". A
    // missing path prints "ausente".
    const auto modo = [](const QString &caminho) {
        struct stat st {};
        return ::stat(QFile::encodeName(caminho).constData(), &st) == 0 ? QString::number(st.st_mode & 07777, 8)
                                                                       : QStringLiteral("ausente");
    };
    // The folder, help/ and update_brelvo/ get setgid and group write. images/ is removed, so the
    // steps must create it and it must come out 2775.
    for (const QString &p : {QString(), QStringLiteral("help"), QStringLiteral("update_brelvo")})
        QVERIFY(::chmod(QFile::encodeName(inst.arquivo(p)).constData(), 02775) == 0);
    QVERIFY(QDir(inst.arquivo(QStringLiteral("images"))).removeRecursively());
    // A leftover temporary download with mode 0644 is planted under the name a download might use.
    // It must survive untouched, so the steps may not reuse that name.
    const QString resto = inst.arquivo(QStringLiteral("help/Manual_BRELVO.pdf.novo"));
    grava(resto, "%PDF-1.4 metade de um down");
    QVERIFY(::chmod(QFile::encodeName(resto).constData(), 0644) == 0);
    Publicacao pub;
    QVERIFY(publica(pub, inst));
    MessageRecorder msgs;
    Tela tela;

    // A umask of 022 strips group write from anything created plainly, so the expected 664 and 775
    // modes show the steps set it themselves. The old umask is restored afterwards.
    const mode_t antes = ::umask(022);
    ExecutaAtualizacoes();
    ::umask(antes);

    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(conteudoDe(inst.arquivo(QStringLiteral("help/Manual_BRELVO.pdf"))), kManual422);
    // The manual must be 664, the updater 775 so it stays executable, and the images folder 2775.
    QCOMPARE(modo(inst.arquivo(QStringLiteral("help/Manual_BRELVO.pdf"))), QStringLiteral("664"));
    QCOMPARE(modo(inst.arquivo(nomeAtualizador())), QStringLiteral("775"));
    QCOMPARE(modo(inst.arquivo(QStringLiteral("images"))), QStringLiteral("2775"));
    for (const char *gif : {"aguarde_splash.gif", "aguarde.gif", "waiting.gif"})
        QCOMPARE(modo(inst.arquivo(QStringLiteral("images/") + QLatin1String(gif))), QStringLiteral("664"));
    // Only the planted leftover remains, with its content unchanged.
    QCOMPARE(inst.sobras(), QStringList{resto});
    QCOMPARE(conteudoDe(resto), QByteArray("%PDF-1.4 metade de um down"));
}

void TestPassos::colunaAntesDoEsquema()
{
    // There is a bare program folder and no servers, because this case calls the flag and schema
    // functions directly.
    PastaTeste pasta;
    escreveVersoes(QStringLiteral("4.2:1:420;4.21:1:421;4.2.2:1:422"), false);

    // The start's order: the flags first, then the schema upgrade.
    AdicionaColunaConclusao(cnPrincipal);
    AtualizaEsquemas();
    AdicionaColunaConclusao(cnPrincipal);

    QCOMPARE(flagsVersoes(pasta.caminho(QStringLiteral("bd/brelvo.db"))), QStringLiteral("4.2:0;4.21:0;4.2.2:0"));
    // A flag of 0 means AtualizacaoConcluida reports the version as still due.
    for (const char *v : {"4.2", "4.21", "4.2.2"})
        QVERIFY2(!AtualizacaoConcluida(QString::fromLatin1(v)), v);
    // A table that has the column keeps its flags.
    cnPrincipal.exec(QStringLiteral("UPDATE VERSAO_BREL SET ATUALIZACAO_BEM_SUCEDIDA = 1 WHERE VERSAO = '4.2'"));
    // A later call on a table that has the column leaves the 1 set above in place.
    AdicionaColunaConclusao(cnPrincipal);
    QCOMPARE(flagsVersoes(pasta.caminho(QStringLiteral("bd/brelvo.db"))), QStringLiteral("4.2:1;4.21:0;4.2.2:0"));
}

void TestPassos::bancoPresoNosPassos_data()
{
    // Whether the wait box is cancelled or the other program lets go of the lock.
    QTest::addColumn<bool>("cancela");
    QTest::newRow("solta") << false;
    QTest::newRow("Cancelar") << true;
}

// Another program keeps writers out of the main database while a step is
// due: the step's mark waits in the start's step with the windows answering
// (a timer ticks, the wait's box names the file). Let go, the step is marked
// and the login follows; "Cancelar" leaves the step due, no splash behind,
// no login and no box.
void TestPassos::bancoPresoNosPassos()
{
    QFETCH(bool, cancela);
    Instalacao inst;
    // Only 4.2.2 is due, so exactly one step's mark has to wait for the lock.
    escreveVersoes(QStringLiteral("4.2:1:420;4.21:1:421;4.2.2:0:422"), true);
    Publicacao pub;
    QVERIFY(publica(pub, inst));
    MessageRecorder msgs;
    Tela tela;
    // The wait box's delay drops to 100 ms so it appears quickly. The rollback restores the old
    // value when the case ends.
    const QScopedValueRollback<int> caixa(mostraEsperaMs, 100);
    // Another process takes a write lock on brelvo.db. If it cannot, segura() fails and its output
    // is shown.
    OutroPrograma outro(inst.arquivo(QStringLiteral("bd/brelvo.db")), OutroPrograma::Trava::Escrita);
    QVERIFY2(outro.segura(), outro.saida().constData());
    int tiques = 0;
    QString linha;
    QTimer relogio;
    relogio.setInterval(20);
    // Ticking every 20 ms while ExecutaAtualizacoes blocks proves the event loop kept running. At
    // its first sight of the wait box it reads the label once, since a non-empty linha stops
    // further actions, then cancels or lets go.
    connect(&relogio, &QTimer::timeout, [&] {
        ++tiques;
        QDialog *d = dialogoEsperaBanco();
        if (!d || !linha.isEmpty())
            return;
        linha = d->findChild<QLabel *>()->text();
        if (cancela)
            d->findChild<QPushButton *>(QStringLiteral("cmdCancelar"))->click();
        else
            outro.solta();
    });
    relogio.start();
    ExecutaAtualizacoes();
    relogio.stop();
    // In the Cancelar case the lock is still held here. Letting go lets the database be read
    // below.
    outro.solta();

    // The box names the file by its absolute native path.
    QVERIFY2(linha.startsWith(QStringLiteral("O banco de dados %1 está em uso")
                                  .arg(QDir::toNativeSeparators(QFileInfo(inst.arquivo(QStringLiteral("bd/brelvo.db"))).absoluteFilePath()))),
             qPrintable(linha));
    QVERIFY(tiques > 0);
    QCOMPARE(msgs.textos(), QStringList());
    // Cancelar leaves 4.2.2 at 0, while letting go lets its mark land.
    QCOMPARE(flagsVersoes(inst.arquivo(QStringLiteral("bd/brelvo.db"))),
             cancela ? QStringLiteral("4.2:1;4.21:1;4.2.2:0") : QStringLiteral("4.2:1;4.21:1;4.2.2:1"));
    // Cancelling ends the start with no login and no splash left, and neither path shows any
    // message box.
    QCOMPARE(tela.logins, cancela ? 0 : 1);
    QCOMPARE(Forms::isLoaded<frmSplash>(), !cancela);
    QVERIFY(!Forms::isLoaded<frmSplash_Inicial>());
}

// QTEST_MAIN builds the application object the forms, timers and event loops need, then runs every
// private slot in order.
QTEST_MAIN(TestPassos)
#include "tst_passos.moc"
