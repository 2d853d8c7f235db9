// The update splash windows: the progress line of each step, the load step
// (a client of the update server only while the server's version is due),
// the waiting look, and screenshots of both windows and the update boxes.

#include "ApoioPassos.h"
#include "Atualizacoes.h"
#include "EsperaServidores.h"
#include "Form.h"
#include "Montagem.h"
#include "PassosAtualizacao.h"
#include "PastaPrograma.h"
#include "frmSplash.h"
#include "frmSplash_Inicial.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QMovie>
#include <QTest>
#include <QTimer>

namespace {

// Drives the two update splash windows through data-driven Qt Test slots. Rows feed a step's
// version string, file number and percent into frmSplash's progress line and its byte-progress
// callback. The load slot starts a local FTP server and checks whether the splash opens a client,
// and the last two slots check the waiting look and the AvisoEspera notice. Each slot builds a
// fresh PastaTeste folder and server setup before asking Forms for the splash, and a Descarrega
// guard declared after them unloads whatever splash is still loaded. The static state a slot
// changes (frmSplash::file, acompanhaStatus, the program-end hook) is set in that slot, and
// copiaAnimacao puts the splash GIF into the program folder so the load slot can check the movie.
void copiaAnimacao()
{
    grava(caminhoPrograma(QStringLiteral("images/aguarde_splash.gif")),
          conteudoDe(QStringLiteral(BRELVO_DB_DIR "/../images/aguarde_splash.gif")));
}

// Scope guard declared after PastaTeste, so it is destroyed first and unloads either splash while
// the test folder still exists; the next slot then starts with no splash loaded.
struct Descarrega {
    ~Descarrega()
    {
        if (frmSplash *s = Forms::loaded<frmSplash>())
            s->unload();
        if (frmSplash_Inicial *s = Forms::loaded<frmSplash_Inicial>())
            s->unload();
    }
};

} // namespace

class TestSplash : public QObject {
    Q_OBJECT
private slots:
    // Unloading the last splash would end the test's event loops.
    void initTestCase() { Forms::setFimDoPrograma([] {}); }
    void progresso_data();
    void progresso();
    void progressoEmBytes_data();
    void progressoEmBytes();
    void carga_data();
    void carga();
    void esperaUmaVez();
    void avisoDeEspera();
};

// Only an exact step string gives a line: "4.20", "4.2 " with a trailing space and an empty string
// give an empty text, and for those the label must keep its earlier line.
void TestSplash::progresso_data()
{
    QTest::addColumn<QString>("passo");
    QTest::addColumn<int>("arquivo");
    QTest::addColumn<int>("pct");
    QTest::addColumn<QString>("status"); // empty: the line stays as it was
    QTest::newRow("4.2, terceiro arquivo a 40%") << "4.2" << 3 << 40 << "v.4.2 - Baixando arquivo 3 de 5 (40%)";
    QTest::newRow("4.2, primeiro arquivo no início") << "4.2" << 1 << 0 << "v.4.2 - Baixando arquivo 1 de 5 (0%)";
    QTest::newRow("4.2, quarto arquivo inteiro") << "4.2" << 4 << 100 << "v.4.2 - Baixando arquivo 4 de 5 (100%)";
    QTest::newRow("4.21, segundo arquivo a 57%") << "4.21" << 2 << 57 << "v.4.2.1 - Baixando arquivo 2 de 2 (57%)";
    QTest::newRow("4.21, primeiro arquivo a 5%") << "4.21" << 1 << 5 << "v.4.2.1 - Baixando arquivo 1 de 2 (5%)";
    QTest::newRow("4.2.2 não mostra progresso") << "4.2.2" << 1 << 50 << "";
    QTest::newRow("comparação exata: 4.20") << "4.20" << 1 << 50 << "";
    QTest::newRow("comparação exata: 4.2 com branco") << "4.2 " << 1 << 50 << "";
    QTest::newRow("nenhum passo") << "" << 1 << 50 << "";
}

void TestSplash::progresso()
{
    QFETCH(QString, passo);
    QFETCH(int, arquivo);
    QFETCH(int, pct);
    QFETCH(QString, status);
    PastaTeste pasta;
    configuraServidores(0);
    limpaEstadoVersao();
    Descarrega d;
    frmSplash &s = Forms::get<frmSplash>();
    // A known earlier line, so the rows with an empty status can show that ftp_GetProgress left
    // the label as it was.
    s.escreveStatus(QStringLiteral("linha anterior"));
    estadoVersao().strVersaoAtualizacao = passo;
    // frmSplash::file is static, shared by every splash, so each slot sets it itself.
    frmSplash::file = arquivo;

    s.ftp_GetProgress(pct);

    // The text builder and the label are checked against the same row, so the two must agree.
    QCOMPARE(textoProgressoSplash(passo, arquivo, pct), status);
    QCOMPARE(s.lblStatus->text(), status.isEmpty() ? QStringLiteral("linha anterior") : status);
}

void TestSplash::progressoEmBytes_data()
{
    QTest::addColumn<QList<qint64>>("recebidos");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<QStringList>("linhas"); // each line written, in order
    const QString base = QStringLiteral("v.4.2 - Baixando arquivo 2 de 5 (%1%)");
    QTest::newRow("um arquivo inteiro") << QList<qint64>{0, 400, 999, 1000} << qint64(1000)
                                        << QStringList{base.arg(0), base.arg(40), base.arg(99), base.arg(100)};
    // With a total of 1500, bytes 0, 1 and 2 all round to 0% and give one line, and 15 and 16 both
    // give 1% and one more line: a line is written only when the whole percent changes.
    QTest::newRow("a mesma parte uma vez só") << QList<qint64>{0, 1, 2, 15, 16} << qint64(1500)
                                              << QStringList{base.arg(0), base.arg(1)};
    // A total of 0 writes the 0% line once, and 500 bytes then write nothing.
    QTest::newRow("tamanho ainda desconhecido") << QList<qint64>{0, 500} << qint64(0) << QStringList{base.arg(0)};
    // 3,000,000,000 of 6,000,000,000 bytes gives 50%, so the percent is worked out in 64-bit
    // without overflow.
    QTest::newRow("arquivo grande") << QList<qint64>{3'000'000'000LL} << qint64(6'000'000'000LL)
                                    << QStringList{base.arg(50)};
}

void TestSplash::progressoEmBytes()
{
    QFETCH(QList<qint64>, recebidos);
    QFETCH(qint64, total);
    QFETCH(QStringList, linhas);
    PastaTeste pasta;
    configuraServidores(0);
    limpaEstadoVersao();
    Descarrega d;
    frmSplash &s = Forms::get<frmSplash>();
    estadoVersao().strVersaoAtualizacao = QStringLiteral("4.2");
    frmSplash::file = 2;
    QStringList escritas;
    // Every status write lands in escritas; the hook is emptied after the loop so no later write
    // reaches this local.
    frmSplash::acompanhaStatus = [&](const QString &t) { escritas << t; };
    // The callback handed to the FTP client takes bytes received and the total, and returns
    // whether the transfer goes on.
    const ClienteFtp::Progresso p = s.progresso();
    for (qint64 r : recebidos)
        QVERIFY(p(r, total)); // never cancels a transfer
    frmSplash::acompanhaStatus = {};
    QCOMPARE(escritas, linhas);
}

void TestSplash::carga_data()
{
    QTest::addColumn<QString>("linhas");
    QTest::addColumn<bool>("servidorNoAr");
    QTest::addColumn<bool>("cliente");
    QTest::addColumn<bool>("conectado");
    // Rows with 0 in the middle field of the version line expect a client, rows with 1 do not.
    QTest::newRow("versão do servidor pendente") << "4.2.2:0:422" << true << true << true;
    QTest::newRow("pendente, servidor fora do ar") << "4.2.2:0:422" << false << true << false;
    QTest::newRow("versão do servidor concluída") << "4.2.2:1:422" << true << false << false;
    QTest::newRow("sem linha, com help/: concluída") << "4.21:1:421" << true << false << false;
}

void TestSplash::carga()
{
    QFETCH(QString, linhas);
    QFETCH(bool, servidorNoAr);
    QFETCH(bool, cliente);
    QFETCH(bool, conectado);
    PastaTeste pasta;
    copiaAnimacao();
    QTemporaryDir raiz;
    // The server folder holds version 4.2.2, the same value given to varVersaoServidor below.
    ServidorTeste::escreve(raiz.path(), QStringLiteral("update_brelvo/versao"), "4.2.2");
    ServidorFtp ftp;
    QVERIFY(ftp.inicia(raiz.path(), kContaFtp, kSenhaFtp));
    // portaFechada gives a port with nothing listening, so a client is made but never connects.
    configuraServidores(servidorNoAr ? ftp.porta() : portaFechada());
    escreveVersoes(linhas);
    limpaEstadoVersao();
    estadoVersao().varVersaoServidor = QStringLiteral("4.2.2");
    // Seeded with 7 so the test can see a new client reset the file counter to 0, and see it stay
    // at 7 without one.
    frmSplash::file = 7;
    Descarrega d;

    frmSplash &s = Forms::get<frmSplash>();

    QCOMPARE(s.ftp() != nullptr, cliente);
    QCOMPARE(s.conectado(), conectado);
    QCOMPARE(frmSplash::file, cliente ? 0 : 7);
    // The animation is loaded all the same.
    QVERIFY(s.QProGIF1->movie());
    QVERIFY(s.QProGIF1->movie()->isValid());
    QCOMPARE(s.QProGIF1->movie()->state(), QMovie::Running);
}

void TestSplash::esperaUmaVez()
{
    PastaTeste pasta;
    configuraServidores(0);
    Descarrega d;
    frmSplash &s = Forms::get<frmSplash>();
    s.escreveStatus(QStringLiteral("v.4.2 - Baixando arquivo 1 de 5 (3%)"));
    // Called twice to show a second call changes nothing: the label stays blank and the animation
    // is moved down only once.
    s.modoEspera();
    s.modoEspera();
    QCOMPARE(s.lblStatus->text(), QString());
    QCOMPARE(s.QProGIF1->y(), tw(8205) + tw(200));
    // Behind the other controls: first among the frame's children.
    QCOMPARE(s.lblStatus->parentWidget()->children().first(), s.lblStatus);
}

// What the start waits for: on a still splash of its own while the steps'
// splash is not loaded (gone with the guard, never counted as the program's
// last window), else on the steps' splash, its status line in front of the
// animation it waits behind.
void TestSplash::avisoDeEspera()
{
    // fins counts program-end calls; Restaura puts both hooks back even when a check leaves the
    // slot early.
    int fins = 0;
    struct Restaura {
        ~Restaura()
        {
            BaseSplash::acompanhaStatus = {};
            Forms::setFimDoPrograma([] {});
        }
    } restaura;
    // Counting program ends shows that closing the still splash is not taken for the last window.
    Forms::setFimDoPrograma([&fins] { ++fins; });
    PastaTeste pasta;
    configuraServidores(0);
    limpaEstadoVersao();
    Descarrega d;
    QStringList escritas;
    BaseSplash::acompanhaStatus = [&](const QString &t) { escritas << t; };
    // Collects the visible top-level BaseSplash windows, whichever kind they are.
    auto splashesVisiveis = [] {
        QList<BaseSplash *> l;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *b = qobject_cast<BaseSplash *>(w); b && b->isVisible())
                l << b;
        return l;
    };
    {
        AvisoEspera aviso;
        aviso.mostra(QStringLiteral("primeira"));
        // A second message reuses the same still splash and only replaces its text.
        aviso.mostra(QStringLiteral("segunda"));
        const QList<BaseSplash *> vis = splashesVisiveis();
        QCOMPARE(vis.size(), 1);
        QVERIFY(qobject_cast<frmSplash_Inicial *>(vis.first()));
        QCOMPARE(vis.first()->lblStatus->text(), QStringLiteral("segunda"));
        // Forms has no loaded form, so the still splash is not one it tracks.
        QVERIFY(Forms::carregadas().isEmpty());
    }
    QVERIFY(splashesVisiveis().isEmpty());
    QCOMPARE(fins, 0);

    frmSplash &s = Forms::get<frmSplash>();
    // modoEspera blanks the label; that write is the empty entry between "segunda" and "terceira"
    // in escritas.
    s.modoEspera();
    s.mostra();
    {
        AvisoEspera aviso;
        aviso.mostra(QStringLiteral("terceira"));
        QCOMPARE(splashesVisiveis(), QList<BaseSplash *>{&s});
        QCOMPARE(s.lblStatus->text(), QStringLiteral("terceira"));
        // Here the label is the frame's last child, in front of the animation; modoEspera put it
        // first, behind.
        QCOMPARE(s.lblStatus->parentWidget()->children().last(), s.lblStatus);
    }
    // The steps' splash stays for the login to unload.
    QVERIFY(s.isVisible());
    QCOMPARE(escritas, (QStringList{QStringLiteral("primeira"), QStringLiteral("segunda"), QString(), QStringLiteral("terceira")}));
}

QTEST_MAIN(TestSplash)
#include "tst_splash.moc"
