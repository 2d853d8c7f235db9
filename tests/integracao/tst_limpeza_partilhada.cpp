// Two OS users on one shared program folder: one user's step is given up
// (the wait box's "Cancelar") or fails while the other user's step of the
// same kind goes through. The give-up removes only what its own step made:
// the query database and the photo the other user made or took stay, and
// nothing of the step's own is left. The first user is this process (root);
// the second is this executable run again as nobody (a member of the
// folder's group), taking its road through the real windows.
#include "db/Borda.h"
#include "Apoio.h"
#include "ApoioEspera.h"
#include "Auxiliares.h"
#include "ConsultasExportacao.h"
#include "EsperaBanco.h"
#include "Form.h"
#include "LookupCombo.h"
#include "Mensagens.h"
#include "NavegadorFotos.h"
#include "OutroPrograma.h"
#include "PastaDoGrupo.h"
#include "PastaPrograma.h"
#include "PrazoTeste.h"
#include "SessaoUsuario.h"
#include "frmExporta.h"
#include "frmIlustracoes.h"

#include <QCheckBox>
#include <QDeadlineTimer>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What the second user's photo road prints once its save waits for the lock.
const char *const kEsperando = "esperando";
using namespace usuario_teste;

QByteArray conteudo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file of a folder, hidden ones (a step's own) too.
QStringList todos(const QString &pasta, const QString &maisUm = {})
{
    QStringList l = QDir(pasta).entryList(QDir::Files | QDir::Hidden);
    if (!maisUm.isEmpty())
        l << maisUm;
    l.sort();
    return l;
}

// ---- the second user's roads, through the real windows -----------------

// "Consulta 01" alone: it reads brelvo.db only.
void exportaPrimeira()
{
    strBaseUsuario = QStringLiteral("0");
    frmExporta &f = Forms::get<frmExporta>();
    f.show();
    f.chk[0]->setChecked(true);
    f.cmdExporta->click();
    f.unload();
}

// A new illustration of the outcrop with the photo; says when its save
// waits for the lock, and waits it out.
void anexaFoto(qint64 aflo, const QString &origem)
{
    setFonteAfloramentoAtual([aflo] { return AfloramentoAtual{aflo, QStringLiteral("Serra Azul")}; });
    frmIncluir_Ilustracao::pastaNavegacao = QFileInfo(origem).absolutePath();
    frmIncluir_Ilustracao::pk = -1;
    frmIncluir_Ilustracao &w = Forms::get<frmIncluir_Ilustracao>();
    w.txtCod->setText(QString::number(aflo));
    w.txtToponimia->setText(QStringLiteral("Serra Azul"));
    if (!w.navegador->selecionaArquivo(QFileInfo(origem).fileName()))
        MsgErro(QStringLiteral("foto não listada: ") + origem);
    SelecionaCombo(w.cbIlustracao, 1);
    QTimer t;
    t.setInterval(20);
    QObject::connect(&t, &QTimer::timeout, [&t] {
        if (!dialogoEsperaBanco())
            return;
        t.stop();
        fprintf(stdout, "%s\n", kEsperando);
        fflush(stdout);
    });
    t.start();
    if (!w.Confirmar())
        MsgErro(QStringLiteral("não gravou"));
    w.unload();
    setFonteAfloramentoAtual({});
}

// The second user: one road; each box a line, "icon<TAB>title<TAB>text".
int outroUsuario(int argc, char **argv)
{
    if (!viraNinguem())
        return 3;
    AplicacaoComBorda app(argc, argv);
    const QString caminho = QString::fromLocal8Bit(argv[2]);
    setPastaPrograma(QString::fromLocal8Bit(argv[3]));
    instalaEsperaDoPasso();
    mostraEsperaMs = 50;
    Forms::setFimDoPrograma([] {});
    MessageRecorder rec;
    try {
        // Only brelvo.db: another program may hold the others.
        ConectaPrincipal();
        if (caminho == QLatin1String("exporta"))
            exportaPrimeira();
        else if (caminho == QLatin1String("foto") && argc >= 6)
            anexaFoto(QByteArray(argv[4]).toLongLong(), QString::fromLocal8Bit(argv[5]));
        else
            return 4;
    } catch (const std::exception &e) {
        fprintf(stderr, "%s\n", e.what());
        return 5;
    }
    for (const MsgPedido &c : std::as_const(rec.caixas))
        printf("%s\n", qPrintable(linhaDeCaixa(c.icone, c.titulo, c.texto)));
    Forms::descartaTodas();
    FechaConexaoPrincipal();
    return 0;
}

} // namespace

class TstLimpezaPartilhada : public QObject {
    Q_OBJECT
    DoisUsuarios dois;

private slots:
    void initTestCase()
    {
        if (::geteuid() != 0)
            QSKIP("another OS user needs root");
        instalaEsperaDoPasso();
    }

    void init() { dois.inicia(); }
    void cleanup() { dois.encerra(); }

    void exportacaoDoOutroFica_data();
    void exportacaoDoOutroFica();
    void fotoDoOutroFica();
};

void TstLimpezaPartilhada::exportacaoDoOutroFica_data()
{
    // How this user's export ends, once the other user's went through in
    // the middle of it (no query database before either began).
    QTest::addColumn<QString>("fim");
    QTest::newRow("Cancelar na espera por petrografia.db") << QStringLiteral("cancelar");
    QTest::newRow("falha: petrografia.db ausente") << QStringLiteral("falha");
    QTest::newRow("conclui depois do outro") << QStringLiteral("conclui");
}

void TstLimpezaPartilhada::exportacaoDoOutroFica()
{
    QFETCH(QString, fim);
    const QScopedValueRollback<int> caixa(mostraEsperaMs, 50);
    const QString consultas = dois.pasta->caminho(QStringLiteral("bd/") + kArquivoConsultas);
    const QString bd = dois.pasta->caminho(QStringLiteral("bd"));
    // What bd/ is to hold at the end: what it holds now, and the query database.
    const QStringList esperados = todos(bd, kArquivoConsultas);
    QVERIFY(!QFileInfo::exists(consultas));
    // An outcrop of the user's sheet: the query database has a row of it.
    cnPrincipal.exec(QStringLiteral("INSERT OR IGNORE INTO BV_BB_BASE_CARTOGRAFICA (COD_FOLHA, COD_INTERNACIONAL, "
                                    "NOME_FOLHA) VALUES (0, 'SC.00', 'Folha zero')"));
    cnPrincipal.exec(QStringLiteral("INSERT INTO BV_CADASTRO_LOCALIZACAO (AFLO_CAMPO, TOPONIMIA, COD_FOLHA) VALUES (?1, ?2, 0)"),
                     {QStringLiteral("AB-1"), QStringLiteral("Serra Azul")});
    exportacao::Bancos bancos{cnPrincipal.path(), cnRecMin.path(), cnPetrografia.path()};
    if (fim == QLatin1String("falha"))
        bancos.petrografia = dois.pasta->caminho(QStringLiteral("bd/nao_existe.db"));
    std::unique_ptr<OutroPrograma> outro;
    if (fim == QLatin1String("cancelar")) {
        outro = std::make_unique<OutroPrograma>(cnPetrografia.path());
        QVERIFY2(outro->segura(), outro->saida().constData());
    }
    exportacao::Marcadas marcadas;
    marcadas.fill(true);

    // The other user's export runs while this one has begun and not ended.
    bool outroExportou = false;
    bool outroTerminou = false;
    QStringList caixasDoOutro;
    const auto progresso = [&] {
        if (outroExportou)
            return;
        outroExportou = true;
        caixasDoOutro = dois.roda({QStringLiteral("exporta"), dois.pasta->caminho()}, outroTerminou);
    };
    bool foi = false;
    bool falhou = false;
    {
        const PassoDoUsuario passo(PassoDoUsuario::Tipo::Exportacao);
        percurso_teste::CancelaEsperas cancela;
        try {
            foi = repete([&] { exportacao::exportaConsultas(consultas, bancos, QStringLiteral("0"), marcadas, progresso); },
                         PassoDoUsuario::Tipo::Exportacao);
        } catch (const std::exception &) {
            falhou = true;
        }
        if (fim == QLatin1String("cancelar"))
            QCOMPARE(cancela.vezes, 1);
    }
    QVERIFY(outroExportou);
    QVERIFY(outroTerminou);
    QCOMPARE(caixasDoOutro, QStringList{linhaDeCaixa(MsgIcone::Informacao, kTituloBrelvo, frmExporta::kMsgSucesso)});
    QCOMPARE(foi, fim == QLatin1String("conclui"));
    QCOMPARE(falhou, fim == QLatin1String("falha"));

    // The query database the other user was told of is there; this user's
    // own file for it is gone.
    QVERIFY2(QFileInfo::exists(consultas), "o banco de consultas do outro usuário foi removido");
    QCOMPARE(todos(bd), esperados);
    db::Connection cn;
    cn.open(consultas);
    const int tabelas = cn.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name LIKE 'CONSULTA_%'"))->toInt();
    QCOMPARE(tabelas, fim == QLatin1String("conclui") ? exportacao::kNumConsultas : 1);
    QCOMPARE(cn.scalar(QStringLiteral("SELECT AFLO_CAMPO FROM CONSULTA_01"))->toString(), QStringLiteral("AB-1"));
}

// Both users attach the same photo while another program holds brelvo.db
// for writing. This user's save waits and is given up after the other
// user's save, also waiting, found the photo: the other user's
// illustration, stored once the file is free, has its photo in fotos/.
void TstLimpezaPartilhada::fotoDoOutroFica()
{
    const QScopedValueRollback<int> caixa(mostraEsperaMs, 50);
    const QString fotos = dois.pasta->caminho(QStringLiteral("fotos"));
    cnPrincipal.exec(QStringLiteral("INSERT INTO BV_CADASTRO_LOCALIZACAO (AFLO_CAMPO, TOPONIMIA) VALUES (?1, ?2)"),
                     {QStringLiteral("AB-1"), QStringLiteral("Serra Azul")});
    const qint64 aflo = cnPrincipal.lastInsertId();
    const QString origem = dois.fora->filePath(QStringLiteral("campo.jpg"));
    criaJpeg(origem, Qt::darkGreen);
    const QStringList esperados = todos(fotos, QStringLiteral("campo.jpg"));

    OutroPrograma outro(cnPrincipal.path(), OutroPrograma::Trava::Escrita);
    QVERIFY2(outro.segura(), outro.saida().constData());
    QProcess p;
    bool outroEsperando = false;
    int vezes = 0;
    QTimer t;
    t.setInterval(20);
    connect(&t, &QTimer::timeout, this, [&] {
        QDialog *d = dialogoEsperaBanco();
        if (!d || vezes > 0)
            return;
        ++vezes;
        dois.comeca(p, {QStringLiteral("foto"), dois.pasta->caminho(), QString::number(aflo), origem});
        const QDeadlineTimer prazo(prazoTeste(60000));
        while (!outroEsperando && !prazo.hasExpired() && p.state() != QProcess::NotRunning) {
            p.waitForReadyRead(100);
            outroEsperando = p.peek(1 << 16).contains(kEsperando);
        }
        if (auto *b = d->findChild<QPushButton *>(QStringLiteral("cmdCancelar")))
            QTest::mouseClick(b, Qt::LeftButton);
    });

    setFonteAfloramentoAtual([aflo] { return AfloramentoAtual{aflo, QStringLiteral("Serra Azul")}; });
    frmIncluir_Ilustracao::pastaNavegacao = dois.fora->path();
    frmIncluir_Ilustracao::pk = -1;
    frmIncluir_Ilustracao &w = Forms::get<frmIncluir_Ilustracao>();
    w.txtCod->setText(QString::number(aflo));
    w.txtToponimia->setText(QStringLiteral("Serra Azul"));
    QVERIFY(w.navegador->selecionaArquivo(QStringLiteral("campo.jpg")));
    SelecionaCombo(w.cbIlustracao, 1);
    t.start();
    const bool gravou = w.Confirmar();
    t.stop();
    setFonteAfloramentoAtual({});
    QVERIFY(!gravou);
    QCOMPARE(vezes, 1);
    QVERIFY2(outroEsperando, "o outro usuário não chegou à espera");
    QCOMPARE(dois.rec->textos(), QStringList());

    // The file free: the other user's save goes through.
    outro.solta();
    bool ok = false;
    const QStringList caixas = DoisUsuarios::fim(p, ok);
    if (!ok)
        return;
    QCOMPARE(caixas, QStringList{QString::fromLatin1(kEsperando)});
    QCOMPARE(cnPrincipal.scalar(QStringLiteral("SELECT count(*) FROM BV_ILUSTRACOES"))->toInt(), 1);
    const QString nome = cnPrincipal.scalar(QStringLiteral("SELECT NAME FROM BV_ILUSTRACOES"))->toString();
    QCOMPARE(nome, QStringLiteral("campo.jpg"));
    QVERIFY2(QFileInfo::exists(QDir(fotos).filePath(nome)), "a foto da ilustração do outro usuário foi removida");
    QCOMPARE(conteudo(QDir(fotos).filePath(nome)), conteudo(origem));
    QCOMPARE(todos(fotos), esperados);
}

int main(int argc, char **argv)
{
    if (argc >= 4 && qstrcmp(argv[1], DoisUsuarios::kOpcao) == 0)
        return outroUsuario(argc, argv);
    AplicacaoComBorda app(argc, argv);
    TstLimpezaPartilhada t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "tst_limpeza_partilhada.moc"
