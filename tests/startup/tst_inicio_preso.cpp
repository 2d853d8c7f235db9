// The program starts while another program holds one of its database files
// (the sqlite3 shell inside a transaction): the start's reads and writes
// wait as a user's step does, with the windows answering (a timer of the
// window thread ticks), the wait's box naming the file and its "Cancelar".
// Once the other program lets go the start goes on to the login, having done
// what it does on free files; "Cancelar" ends the program with nothing more
// done and no box; the bound ends it with the start's own box.
#include "Apoio.h"
#include "ArquivosEsquema.h"
#include "Conexoes.h"
#include "EsperaBanco.h"
#include "Form.h"
#include "Inicio.h"
#include "Mensagens.h"
#include "OutroPrograma.h"
#include "PastaPrograma.h"
#include "db/Espera.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>

#include "AplicacaoDeTeste.h"

namespace {

enum class Fim { Solta, Cancelar, Limite };

// What the start must write on this copy, made due before the other program
// holds the file (it then keeps writers out only).
enum class Devido { Nada, ColunaAmostras, MarcasAtualizacao, Estrutura };

void tornaDevido(Devido d, const QString &principal)
{
    db::Connection cn;
    cn.open(principal);
    switch (d) {
    case Devido::Nada:
        break;
    case Devido::ColunaAmostras:
        cn.exec(QStringLiteral("ALTER TABLE BV_AMOSTRAS_COLETADAS DROP COLUMN NUM_CAMPO_AMOSTRA"));
        break;
    case Devido::MarcasAtualizacao:
        cn.exec(QStringLiteral("ALTER TABLE VERSAO_BREL DROP COLUMN ATUALIZACAO_BEM_SUCEDIDA"));
        break;
    case Devido::Estrutura:
        gravaAssinatura(cn, QStringLiteral("de uma versão anterior"));
        break;
    }
}

bool feito(db::Connection &cn, Devido d)
{
    switch (d) {
    case Devido::Nada:
        return true;
    case Devido::ColunaAmostras:
        return cn.hasColumn(QStringLiteral("BV_AMOSTRAS_COLETADAS"), QStringLiteral("NUM_CAMPO_AMOSTRA"));
    case Devido::MarcasAtualizacao:
        return cn.hasColumn(QStringLiteral("VERSAO_BREL"), QStringLiteral("ATUALIZACAO_BEM_SUCEDIDA"));
    case Devido::Estrutura:
        return assinaturaGravada(cn) != QStringLiteral("de uma versão anterior");
    }
    return false;
}

QString noDisco(const QString &caminho) { return QDir::toNativeSeparators(QFileInfo(caminho).absoluteFilePath()); }

} // namespace

class TstInicioPreso : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void arquivoPreso_data();
    void arquivoPreso();
};

void TstInicioPreso::initTestCase() { instalaEsperaDoPasso(); }

void TstInicioPreso::cleanup()
{
    Forms::descartaTodas();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    FechaConexaoPrincipal();
    FechaConexaoRecMin();
    FechaConexaoPetrografia();
}

void TstInicioPreso::arquivoPreso_data()
{
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<int>("trava");
    QTest::addColumn<int>("devido");
    QTest::addColumn<int>("fim");
    const int exclusiva = int(OutroPrograma::Trava::Exclusiva), escrita = int(OutroPrograma::Trava::Escrita);
    // Readers kept out: each file's opening waits.
    for (const QString &a : {kArquivoPrincipal, kArquivoRecMin, kArquivoPetrografia})
        QTest::addRow("%s, leitores fora", qPrintable(a)) << a << exclusiva << int(Devido::Nada) << int(Fim::Solta);
    // Writers kept out: the start's own writes wait.
    QTest::newRow("coluna das amostras") << kArquivoPrincipal << escrita << int(Devido::ColunaAmostras) << int(Fim::Solta);
    QTest::newRow("marcas das atualizações")
        << kArquivoPrincipal << escrita << int(Devido::MarcasAtualizacao) << int(Fim::Solta);
    QTest::newRow("estrutura") << kArquivoPrincipal << escrita << int(Devido::Estrutura) << int(Fim::Solta);
    // Given up.
    QTest::newRow("Cancelar na abertura") << kArquivoPrincipal << exclusiva << int(Devido::Nada) << int(Fim::Cancelar);
    QTest::newRow("Cancelar na estrutura") << kArquivoPrincipal << escrita << int(Devido::Estrutura) << int(Fim::Cancelar);
    QTest::newRow("limite na abertura") << kArquivoRecMin << exclusiva << int(Devido::Nada) << int(Fim::Limite);
}

void TstInicioPreso::arquivoPreso()
{
    QFETCH(QString, arquivo);
    QFETCH(int, trava);
    QFETCH(int, devido);
    QFETCH(int, fim);
    PastaTeste pasta(false, false);
    tornaDevido(Devido(devido), pasta.caminho(QStringLiteral("bd/") + kArquivoPrincipal));
    const QString caminho = pasta.caminho(QStringLiteral("bd/") + arquivo);
    PlataformaFalsa p;
    p.processos = {nomeArquivoZorv()};
    MessageRecorder rec;
    // Long enough that a start sleeping in SQLite meets no release before it;
    // the bound row reaches it.
    const QScopedValueRollback<int> limite(db::esperaLockMs, Fim(fim) == Fim::Limite ? 1500 : 20000);
    const QScopedValueRollback<int> caixa(mostraEsperaMs, 100);

    OutroPrograma outro(caminho, OutroPrograma::Trava(trava));
    QVERIFY2(outro.segura(), outro.saida().constData());
    int tiques = 0;
    QString linha;
    QTimer relogio;
    relogio.setInterval(20);
    QObject::connect(&relogio, &QTimer::timeout, [&] {
        ++tiques;
        QDialog *d = dialogoEsperaBanco();
        if (!d || !linha.isEmpty())
            return;
        if (const QLabel *l = d->findChild<QLabel *>())
            linha = l->text();
        if (Fim(fim) == Fim::Solta)
            outro.solta();
        else if (Fim(fim) == Fim::Cancelar)
            d->findChild<QPushButton *>(QStringLiteral("cmdCancelar"))->click();
    });
    relogio.start();
    Main();
    relogio.stop();
    outro.solta();

    // The wait was the step's: its box named the file, the windows answered.
    QVERIFY2(linha.startsWith(QStringLiteral("O banco de dados %1 está em uso por outro usuário ou programa.")
                                  .arg(noDisco(caminho))),
             qPrintable(linha + QLatin1Char('|') + rec.textos().join(QLatin1Char('|'))));
    QVERIFY(tiques > 0);
    const bool seguiu = Fim(fim) == Fim::Solta;
    QCOMPARE(Forms::FormVisivel(QStringLiteral("frmLogin")), seguiu);
    QCOMPARE(cnPrincipal.isOpen(), seguiu);
    QCOMPARE(cnRecMin.isOpen(), seguiu);
    QCOMPARE(cnPetrografia.isOpen(), seguiu);
    if (Fim(fim) == Fim::Limite) {
        QCOMPARE(rec.textos(), QStringList{kMsgBancoOcupadoInicio.arg(noDisco(caminho))});
    } else {
        // Nothing to tell: the start went on, or the user gave it up.
        QCOMPARE(rec.textos(), QStringList());
    }
    // Nothing visible stays behind a start given up: the program ends.
    if (!seguiu)
        for (Form *f : Forms::carregadas())
            QVERIFY2(!f->isVisible(), qPrintable(f->objectName()));
    // What the start had to write is written when it went on, and only then.
    db::Connection cn;
    cn.open(pasta.caminho(QStringLiteral("bd/") + kArquivoPrincipal));
    if (Devido(devido) != Devido::Nada)
        QCOMPARE(feito(cn, Devido(devido)), seguiu);
}

BRELVO_TEST_MAIN(TstInicioPreso)
#include "tst_inicio_preso.moc"
