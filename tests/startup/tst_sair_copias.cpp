// "Sair" with files that cannot be copied as they are (a damaged one, an
// empty one, one another user keeps locked), and what the main window shows
// while the copies are made.

#include "RecorderComAcao.h"
#include "AplicacaoDeTeste.h"
#include "Apoio.h"
#include "ApoioCopias.h"
#include "Conexoes.h"
#include "CopiasSeguranca.h"
#include "EsperaBanco.h"
#include "Form.h"
#include "Mensagens.h"
#include "PastaPrograma.h"
#include "SessaoUsuario.h"
#include "frmMain.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace {

const QString kCarimbo = QStringLiteral("03022026_140509");

QStringList arquivosEm(const QString &pasta)
{
    return QDir(pasta).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QString caminhoNativo(const QString &arquivo)
{
    return QDir::toNativeSeparators(QFileInfo(arquivo).absoluteFilePath());
}

// brelvo.db and recmin.db copied; petrografia.db, the file another user
// held, only where `petrografia`, then as it is now. Without it the set
// says in its names that it lacks a copy.
bool copiasFeitas(const PastaTeste &pasta, bool petrografia)
{
    const QString fim = petrografia ? QStringLiteral(".bak") : kSufixoIncompleta + QStringLiteral(".bak");
    QStringList esperados{QStringLiteral("brelvo_%1").arg(kCarimbo) + fim, QStringLiteral("recmin_%1").arg(kCarimbo) + fim};
    if (petrografia)
        esperados << QStringLiteral("petrografia_%1.bak").arg(kCarimbo);
    esperados.sort();
    if (arquivosEm(pasta.caminho(QStringLiteral("backup"))) != esperados)
        return false;
    return !petrografia
           || copias_teste::conteudoBanco(pasta.caminho(QStringLiteral("backup/petrografia_%1.bak").arg(kCarimbo)))
                  == copias_teste::conteudoBanco(pasta.caminho(QStringLiteral("bd/petrografia.db")));
}

// Another user's save under way on the file: it holds it (reads kept out
// too) with a change of its own not committed yet.
void seguraComoOutroUsuario(db::Connection &outro, const QString &banco)
{
    outro.open(banco);
    outro.exec(QStringLiteral("BEGIN EXCLUSIVE"));
    outro.exec(QStringLiteral("CREATE TABLE outro_usuario (v INTEGER)"));
}


} // namespace

class TstSairCopias : public QObject {
    Q_OBJECT
private slots:
    // Statements of the window thread wait as in the program.
    void initTestCase() { instalaEsperaDoPasso(); }
    void init();
    void cleanup();
    void avisaDoQueNaoCopiou_data();
    void avisaDoQueNaoCopiou();
    void bancoEmUso_data();
    void bancoEmUso();
    void mostraQueCopia();
    void esperaComACaixa_data();
    void esperaComACaixa();

private:
    frmMain &abrePrincipal();
    int m_fins = 0;
};

void TstSairCopias::init()
{
    m_fins = 0;
    Forms::setFimDoPrograma([this] { ++m_fins; });
    frmMain::relogio = [] { return QDateTime(QDate(2026, 2, 3), QTime(14, 5, 9)); };
    frmMain::esperaCopiaMs = 300;
}

void TstSairCopias::cleanup()
{
    Forms::descartaTodas();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frmMain::relogio = [] { return QDateTime::currentDateTime(); };
    frmMain::esperaCopiaMs = kEsperaCopiaMs;
    Forms::setFimDoPrograma({});
}

frmMain &TstSairCopias::abrePrincipal()
{
    strBaseUsuario = QStringLiteral("0");
    frmMain &m = Forms::get<frmMain>();
    m.mostra();
    return m;
}

void TstSairCopias::avisaDoQueNaoCopiou_data()
{
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QString>("dano");
    for (const char *arquivo : {"brelvo", "petrografia", "recmin"})
        for (const char *dano : {"pagina", "metade", "texto", "zero"})
            QTest::addRow("%s.db, %s", arquivo, dano) << QString::fromLatin1(arquivo) << QString::fromLatin1(dano);
    QTest::newRow("petrografia.db sem tabelas") << QStringLiteral("petrografia") << QStringLiteral("sem tabelas");
}

void TstSairCopias::avisaDoQueNaoCopiou()
{
    QFETCH(QString, arquivo);
    QFETCH(QString, dano);
    PastaTeste pasta(true, false);
    MessageRecorder rec;
    frmMain &m = abrePrincipal();
    FechaConexaoPrincipal();
    FechaConexaoRecMin();
    FechaConexaoPetrografia();
    const QString banco = pasta.caminho(QStringLiteral("bd/%1.db").arg(arquivo));
    if (dano == QLatin1String("pagina")) {
        QVERIFY(!copias_teste::danificaPaginaDeIndice(banco).isEmpty());
    } else if (dano == QLatin1String("metade")) {
        // Cut short, as a copy or a disk that stopped half way leaves it.
        QFile f(banco);
        QVERIFY(f.resize(f.size() / 2));
    } else {
        QFile f(banco);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        if (dano == QLatin1String("texto"))
            f.write("Anotações de campo, gravadas por engano no lugar do banco de dados.\n");
        f.close();
        if (dano == QLatin1String("sem tabelas")) {
            db::Connection cn;
            cn.open(banco);
            cn.exec(QStringLiteral("PRAGMA user_version = 7"));
        }
    }
    QFile lido(banco);
    QVERIFY(lido.open(QIODevice::ReadOnly));
    const QByteArray bytes = lido.readAll();
    lido.close();
    const bool copiado = dano == QLatin1String("pagina") || dano == QLatin1String("metade");
    // A set without one of its copies says so in the names it has.
    const QString fim = copiado ? QStringLiteral(".bak") : kSufixoIncompleta + QStringLiteral(".bak");
    QStringList esperados;
    for (const QString &b : {QStringLiteral("brelvo"), QStringLiteral("petrografia"), QStringLiteral("recmin")}) {
        if (b != arquivo)
            esperados << QStringLiteral("%1_%2").arg(b, kCarimbo) + fim;
        else if (copiado)
            esperados << QStringLiteral("%1_%2_danificado.bak").arg(b, kCarimbo);
    }
    const QString copia = pasta.caminho(QStringLiteral("backup/%1_%2_danificado.bak").arg(arquivo, kCarimbo));
    QString texto;
    if (copiado)
        texto = frmMain::kCopiaDanificada.arg(caminhoNativo(banco), caminhoNativo(copia));
    else if (dano == QLatin1String("texto"))
        texto = frmMain::kCopiaImpossivel.arg(caminhoNativo(banco), caminhoNativo(pasta.caminho(QStringLiteral("backup"))));
    else
        texto = frmMain::kCopiaVazia.arg(caminhoNativo(banco));

    QTest::mouseClick(m.cmdSair, Qt::LeftButton);
    QCOMPARE(m_fins, 1);
    QCOMPARE(rec.textos(), QStringList{texto});
    QCOMPARE(rec.caixas[0].icone, MsgIcone::Aviso);
    QCOMPARE(rec.caixas[0].titulo, kTituloAviso);
    esperados.sort();
    QCOMPARE(arquivosEm(pasta.caminho(QStringLiteral("backup"))), esperados);
    // The damaged file is left as it was; a copy SQLite could not make
    // holds its bytes.
    QVERIFY(lido.open(QIODevice::ReadOnly));
    QVERIFY(lido.readAll() == bytes);
    if (dano == QLatin1String("metade")) {
        QFile c(copia);
        QVERIFY(c.open(QIODevice::ReadOnly));
        QVERIFY(c.readAll() == bytes);
    }
}

void TstSairCopias::bancoEmUso_data()
{
    QTest::addColumn<QList<MsgResposta>>("respostas");
    QTest::addColumn<bool>("soltaNaPergunta");
    QTest::addColumn<bool>("copiada");
    QTest::newRow("tenta de novo, já livre") << QList<MsgResposta>{MsgResposta::Ok} << true << true;
    QTest::newRow("sai sem a cópia") << QList<MsgResposta>{MsgResposta::Cancelar} << false << false;
    QTest::newRow("tenta de novo, ainda em uso, sai")
        << QList<MsgResposta>{MsgResposta::Ok, MsgResposta::Cancelar} << false << false;
}

void TstSairCopias::bancoEmUso()
{
    QFETCH(QList<MsgResposta>, respostas);
    QFETCH(bool, soltaNaPergunta);
    QFETCH(bool, copiada);
    PastaTeste pasta(true, false);
    RecorderComAcao rec;
    for (MsgResposta r : respostas)
        rec.responde(r);
    frmMain &m = abrePrincipal();
    // Another user's save holding petrografia.db past the copy's wait.
    const QString banco = pasta.caminho(QStringLiteral("bd/petrografia.db"));
    db::Connection outro;
    seguraComoOutroUsuario(outro, banco);
    if (soltaNaPergunta)
        rec.aoMostrar = [&outro] {
            if (outro.inTransaction())
                outro.exec(QStringLiteral("COMMIT"));
        };

    QTest::mouseClick(m.cmdSair, Qt::LeftButton);
    QCOMPARE(m_fins, 1);
    QStringList perguntas;
    for (int i = 0; i < respostas.size(); ++i)
        perguntas << frmMain::kCopiaEmUso.arg(caminhoNativo(banco));
    QCOMPARE(rec.textos().join(QLatin1Char('|')), perguntas.join(QLatin1Char('|')));
    for (const MsgPedido &p : std::as_const(rec.caixas))
        QCOMPARE(p.botoes, MsgBotoes::OkCancelar);
    QVERIFY(copiasFeitas(pasta, copiada));
    if (outro.inTransaction())
        outro.exec(QStringLiteral("ROLLBACK"));
}

void TstSairCopias::mostraQueCopia()
{
    PastaTeste pasta(true, false);
    MessageRecorder rec;
    frmMain &m = abrePrincipal();
    // What the window shows each time the copies let the screen be painted;
    // its title-bar button meanwhile leaves it loaded.
    QStringList vistos;
    bool fechouNoMeio = true;
    QTimer amostra;
    amostra.setInterval(0);
    connect(&amostra, &QTimer::timeout, this, [&] {
        const auto *aviso = m.findChild<QLabel *>(QStringLiteral("lblCopias"));
        const QCursor *cursor = QGuiApplication::overrideCursor();
        if (m.isVisible() && aviso && aviso->isVisible() && cursor && cursor->shape() == Qt::WaitCursor
            && !m.cmdSair->isEnabled() && (vistos.isEmpty() || vistos.last() != aviso->text())) {
            if (vistos.isEmpty()) {
                m.close();
                fechouNoMeio = !Forms::carregadas().contains(&m);
            }
            vistos << aviso->text();
        }
    });
    amostra.start();
    QTest::mouseClick(m.cmdSair, Qt::LeftButton);
    amostra.stop();
    QCOMPARE(m_fins, 1);
    QCOMPARE(rec.textos(), QStringList());
    for (const QString &b : {kArquivoPrincipal, kArquivoPetrografia, kArquivoRecMin})
        QVERIFY2(vistos.contains(frmMain::kTextoCopiando.arg(b).arg(100)), qPrintable(vistos.join(QLatin1Char('|'))));
    QCOMPARE(vistos.first(), frmMain::kTextoCopiando.arg(kArquivoPrincipal).arg(0));
    QVERIFY(!fechouNoMeio);
    QVERIFY(!QGuiApplication::overrideCursor());
    QCOMPARE(arquivosEm(pasta.caminho(QStringLiteral("backup"))).size(), 3);
}

void TstSairCopias::esperaComACaixa_data()
{
    QTest::addColumn<MsgResposta>("resposta");
    QTest::addColumn<bool>("copiada");
    QTest::newRow("Cancelar, sai sem a cópia") << MsgResposta::Cancelar << false;
    QTest::newRow("Cancelar, tenta de novo e espera") << MsgResposta::Ok << true;
}

// A copy held up by another user's lock waits with the windows answering:
// the wait's box shows and its "Cancelar" gives that try up at once (the
// question follows); a try again waits anew until the lock goes.
void TstSairCopias::esperaComACaixa()
{
    QFETCH(MsgResposta, resposta);
    QFETCH(bool, copiada);
    const QScopedValueRollback<int> caixa(mostraEsperaMs, 100);
    // Only the user ends the first try (a wait that outlived the "Cancelar"
    // would outlast the test).
    frmMain::esperaCopiaMs = 600000;
    PastaTeste pasta(true, false);
    RecorderComAcao rec;
    rec.responde(resposta);
    frmMain &m = abrePrincipal();
    // Another user's save holding petrografia.db past the copy's wait.
    const QString banco = pasta.caminho(QStringLiteral("bd/petrografia.db"));
    db::Connection outro;
    seguraComoOutroUsuario(outro, banco);
    // The user presses "Cancelar" once the box shows.
    int cancelados = 0;
    QTimer usuario;
    usuario.setInterval(20);
    connect(&usuario, &QTimer::timeout, this, [&] {
        if (QDialog *d = dialogoEsperaBanco(); d && cancelados == 0)
            if (auto *b = d->findChild<QPushButton *>(QStringLiteral("cmdCancelar"))) {
                ++cancelados;
                QTest::mouseClick(b, Qt::LeftButton);
            }
    });
    usuario.start();
    // Asked whether to try again, the other user lets go a moment later.
    QTimer solta;
    solta.setSingleShot(true);
    connect(&solta, &QTimer::timeout, this, [&outro] {
        if (outro.inTransaction())
            outro.exec(QStringLiteral("COMMIT"));
    });
    rec.aoMostrar = [&solta] { solta.start(300); };

    QTest::mouseClick(m.cmdSair, Qt::LeftButton);
    usuario.stop();
    QCOMPARE(cancelados, 1);
    QCOMPARE(m_fins, 1);
    QCOMPARE(rec.textos(), QStringList{frmMain::kCopiaEmUso.arg(caminhoNativo(banco))});
    QVERIFY(copiasFeitas(pasta, copiada));
    QVERIFY(!dialogoEsperaBanco());
    if (outro.inTransaction())
        outro.exec(QStringLiteral("ROLLBACK"));
}

BRELVO_TEST_MAIN(TstSairCopias)

#include "tst_sair_copias.moc"
