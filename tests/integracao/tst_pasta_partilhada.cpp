// Two OS users of one computer on one program folder, shared with a group as
// an administrator shares it (every folder setgid with group write, every
// file group-writable, all of group 65534): what the first user's program
// makes there (the query database, the backups of "Sair", the photos of an
// illustration) takes the folder's group and group write, and the second
// user's program does the same after it; a file the second user may not
// write is told in a plain box naming it, never as a support report. The
// first user is this process (root); the second is this executable run
// again as uid/gid 65534 (nobody, a member of the folder's group) with the
// usual umask 022, taking the road through the real windows.
#include "RecorderComAcao.h"
#include "db/Borda.h"
#include "Apoio.h"
#include "Auxiliares.h"
#include "Conexoes.h"
#include "CopiasSeguranca.h"
#include "EsperaBanco.h"
#include "Form.h"
#include "LookupCombo.h"
#include "Mensagens.h"
#include "NavegadorFotos.h"
#include "PastaDoGrupo.h"
#include "PastaPrograma.h"
#include "PrazoTeste.h"
#include "SessaoUsuario.h"
#include "UsuarioDoSistema.h"
#include "frmExporta.h"
#include "frmIlustracoes.h"
#include "frmMain.h"

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <grp.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace usuario_teste;
constexpr unsigned kGrupo = kNinguem; // the folder's group; nobody's own
const QDateTime kQuandoSegundo(QDate(2026, 2, 3), QTime(14, 5, 9));
const QString kCarimboSegundo = QStringLiteral("03022026_140509");

QString octal(unsigned modo) { return QString::number(modo, 8); }

QString nativo(const QString &caminho) { return QDir::toNativeSeparators(QFileInfo(caminho).absoluteFilePath()); }

// ---- the roads, taken by either user through the real windows ---------

void exporta()
{
    strBaseUsuario = QStringLiteral("0");
    frmExporta &f = Forms::get<frmExporta>();
    f.show();
    f.Check10->setChecked(true);
    f.cmdExporta->click();
    f.unload();
}

void anexaFoto(const QString &origem)
{
    cnPrincipal.exec(QStringLiteral("INSERT INTO BV_CADASTRO_LOCALIZACAO (AFLO_CAMPO, TOPONIMIA) VALUES (?1, ?2)"),
                     {QStringLiteral("AB-%1").arg(::getuid()), QStringLiteral("Serra Azul")});
    const qint64 aflo = cnPrincipal.lastInsertId();
    setFonteAfloramentoAtual([aflo] { return AfloramentoAtual{aflo, QStringLiteral("Serra Azul")}; });
    frmIncluir_Ilustracao::pastaNavegacao = QFileInfo(origem).absolutePath();
    frmIncluir_Ilustracao::pk = -1;
    frmIncluir_Ilustracao &w = Forms::get<frmIncluir_Ilustracao>();
    w.txtCod->setText(QString::number(aflo));
    w.txtToponimia->setText(QStringLiteral("Serra Azul"));
    if (!w.navegador->selecionaArquivo(QFileInfo(origem).fileName()))
        MsgErro(QStringLiteral("foto não listada: ") + origem);
    SelecionaCombo(w.cbIlustracao, 1);
    w.Confirmar();
    w.unload();
    setFonteAfloramentoAtual({});
}

void sai()
{
    frmMain::relogio = [] { return kQuandoSegundo; };
    frmMain::esperaCopiaMs = 2000;
    strBaseUsuario = QStringLiteral("0");
    frmMain &m = Forms::get<frmMain>();
    m.mostra();
    m.cmdSair->click();
}


// "Sair" in kQuandoSegundo while another program holds brelvo.db (a save
// under way) past the copy's wait. Asked whether to try that copy again,
// the user says OK once the other program let go (`tentaDeNovo`), or
// leaves without it ("Cancelar").
void saiComPrincipalPreso(RecorderComAcao &rec, bool tentaDeNovo)
{
    frmMain::relogio = [] { return kQuandoSegundo; };
    frmMain::esperaCopiaMs = 300;
    strBaseUsuario = QStringLiteral("0");
    frmMain &m = Forms::get<frmMain>();
    m.mostra();
    db::Connection outro;
    outro.open(caminhoPrograma(QStringLiteral("bd/") + kArquivoPrincipal));
    outro.exec(QStringLiteral("BEGIN EXCLUSIVE"));
    outro.exec(QStringLiteral("CREATE TABLE outro_programa (v INTEGER)"));
    rec.responde(tentaDeNovo ? MsgResposta::Ok : MsgResposta::Cancelar);
    rec.aoMostrar = [&outro, tentaDeNovo] {
        if (tentaDeNovo && outro.inTransaction())
            outro.exec(QStringLiteral("ROLLBACK"));
    };
    m.cmdSair->click();
    rec.aoMostrar = {};
    if (outro.inTransaction())
        outro.exec(QStringLiteral("ROLLBACK"));
}

// The second user: one road on the folder; each box a line, "icon<TAB>title<TAB>text".
int outroUsuario(int argc, char **argv)
{
    if (!viraNinguem())
        return 3;
    AplicacaoComBorda app(argc, argv);
    const QString caminho = QString::fromLocal8Bit(argv[2]);
    setPastaPrograma(QString::fromLocal8Bit(argv[3]));
    instalaEsperaDoPasso();
    Forms::setFimDoPrograma([] {});
    RecorderComAcao rec;
    try {
        ConectaPrincipal();
        ConectaRecMin();
        ConectaPetrografia();
        if (caminho == QLatin1String("exporta"))
            exporta();
        else if (caminho == QLatin1String("foto"))
            anexaFoto(QString::fromLocal8Bit(argv[4]));
        else if (caminho == QLatin1String("copias"))
            sai();
        else if (caminho == QLatin1String("copias-de-novo"))
            saiComPrincipalPreso(rec, true);
        else
            return 4;
    } catch (const std::exception &e) {
        fprintf(stderr, "%s\n", e.what());
        return 5;
    }
    for (const MsgPedido &c : std::as_const(rec.caixas))
        printf("%d\t%s\t%s\n", int(c.icone), qPrintable(c.titulo), qPrintable(QString(c.texto).replace(QLatin1Char('\n'), QLatin1String("\\n"))));
    Forms::descartaTodas();
    FechaConexaoPrincipal();
    FechaConexaoRecMin();
    FechaConexaoPetrografia();
    return 0;
}

} // namespace

class TstPastaPartilhada : public QObject {
    Q_OBJECT
    DoisUsuarios dois;

    // The second user's boxes; `ok` false (and a failure) when it did not
    // run to its end.
    QStringList comoOutroUsuario(const QString &caminho, const QString &extra, bool &ok)
    {
        QStringList args{caminho, dois.pasta->caminho()};
        if (!extra.isEmpty())
            args << extra;
        return dois.roda(args, ok);
    }

    int ilustracoes() { return cnPrincipal.scalar(QStringLiteral("SELECT count(*) FROM BV_ILUSTRACOES"))->toInt(); }

private slots:
    void initTestCase()
    {
        if (::geteuid() != 0)
            QSKIP("another OS user needs root");
        instalaEsperaDoPasso();
    }

    void init() { dois.inicia(); }
    void cleanup() { dois.encerra(); }

    void segundoUsuario_data();
    void segundoUsuario();
    void saidasDoMesmoSegundo();
};

void TstPastaPartilhada::segundoUsuario_data()
{
    QTest::addColumn<QString>("caminho");
    // The second user may not write what the road writes: the query
    // database the first user made its own (as SQLite makes it), a backup
    // folder or a photo folder of the administrator's only.
    QTest::addColumn<bool>("semPermissao");
    for (const char *c : {"exporta", "copias", "foto"}) {
        QTest::addRow("%s", c) << QString::fromLatin1(c) << false;
        QTest::addRow("%s, sem permissão", c) << QString::fromLatin1(c) << true;
    }
}

void TstPastaPartilhada::segundoUsuario()
{
    QFETCH(QString, caminho);
    QFETCH(bool, semPermissao);
    const QString consultas = dois.pasta->caminho(QStringLiteral("bd/") + kArquivoConsultas);
    const QString backup = dois.pasta->caminho(QStringLiteral("backup"));
    const QString fotos = dois.pasta->caminho(QStringLiteral("fotos"));
    const QStringList bancos{kArquivoPrincipal, kArquivoPetrografia, kArquivoRecMin};
    const auto deGrupo = [](const QString &arquivo, unsigned dono) {
        const Estado e = estado(arquivo);
        QVERIFY2(e.dono == dono && e.grupo == kGrupo && e.modo == 0664,
                 qPrintable(QStringLiteral("%1: dono %2, grupo %3, modo %4").arg(arquivo).arg(e.dono).arg(e.grupo).arg(octal(e.modo))));
    };

    // The first user's turn.
    const mode_t umaskAntes = ::umask(022);
    if (caminho == QLatin1String("exporta")) {
        exporta();
        QCOMPARE(dois.rec->textos(), QStringList{frmExporta::kMsgSucesso});
        deGrupo(consultas, 0);
    } else if (caminho == QLatin1String("copias")) {
        const QList<ResultadoCopia> feitas = fazCopiasSeguranca(dois.pasta->caminho(), kQuandoSegundo.addDays(-1));
        for (const ResultadoCopia &r : feitas) {
            QVERIFY2(r.feita, qPrintable(r.motivo));
            deGrupo(r.copia, 0);
        }
    } else {
        criaJpeg(dois.fora->filePath(QStringLiteral("campo.jpg")), Qt::darkGreen);
        anexaFoto(dois.fora->filePath(QStringLiteral("campo.jpg")));
        QCOMPARE(dois.rec->textos(), QStringList());
        deGrupo(QDir(fotos).filePath(QStringLiteral("campo.jpg")), 0);
        QCOMPARE(ilustracoes(), 1);
    }
    ::umask(umaskAntes);

    // What the second user may not write.
    if (semPermissao) {
        if (caminho == QLatin1String("exporta"))
            QVERIFY(::chmod(QFile::encodeName(consultas).constData(), 0644) == 0);
        else
            QVERIFY(::chmod(QFile::encodeName(caminho == QLatin1String("copias") ? backup : fotos).constData(), 02755) == 0);
    }
    const QStringList antesEmBackup = QDir(backup).entryList(QDir::Files, QDir::Name);
    QFile arquivoConsultas(consultas);
    const QByteArray antesConsultas = arquivoConsultas.open(QIODevice::ReadOnly) ? arquivoConsultas.readAll() : QByteArray();
    arquivoConsultas.close();

    // The second user's turn.
    QString origem;
    if (caminho == QLatin1String("foto")) {
        origem = dois.fora->filePath(QStringLiteral("outra.jpg"));
        criaJpeg(origem, Qt::darkRed);
    }
    bool rodou = false;
    const QStringList caixas = comoOutroUsuario(caminho, origem, rodou);
    if (!rodou)
        return;

    if (caminho == QLatin1String("exporta")) {
        if (semPermissao) {
            QCOMPARE(caixas, QStringList{linhaDeCaixa(MsgIcone::Aviso, kTituloAviso, kMsgSemPermissao.arg(nativo(consultas)))});
            QVERIFY(arquivoConsultas.open(QIODevice::ReadOnly));
            QVERIFY(arquivoConsultas.readAll() == antesConsultas);
        } else {
            QCOMPARE(caixas, QStringList{linhaDeCaixa(MsgIcone::Informacao, kTituloBrelvo, frmExporta::kMsgSucesso)});
            deGrupo(consultas, 0); // still the first user's, still the group's
        }
    } else if (caminho == QLatin1String("copias")) {
        QStringList novas;
        for (const QString &b : bancos)
            novas << QStringLiteral("%1_%2.bak").arg(QFileInfo(b).completeBaseName(), kCarimboSegundo);
        if (semPermissao) {
            QStringList avisos;
            for (const QString &n : std::as_const(novas))
                avisos << kMsgSemPermissao.arg(nativo(QDir(backup).filePath(n)));
            QCOMPARE(caixas, QStringList{linhaDeCaixa(MsgIcone::Aviso, kTituloAviso, avisos.join(QStringLiteral("\n\n")))});
            QCOMPARE(QDir(backup).entryList(QDir::Files, QDir::Name), antesEmBackup);
        } else {
            QCOMPARE(caixas, QStringList());
            for (const QString &n : std::as_const(novas))
                deGrupo(QDir(backup).filePath(n), kGrupo);
        }
    } else {
        const QString copia = QDir(fotos).filePath(QStringLiteral("outra.jpg"));
        if (semPermissao) {
            QCOMPARE(caixas, QStringList{linhaDeCaixa(MsgIcone::Aviso, kTituloAviso, kMsgSemPermissao.arg(nativo(copia)))});
            QVERIFY(!QFileInfo::exists(copia));
            QCOMPARE(ilustracoes(), 1);
        } else {
            QCOMPARE(caixas, QStringList());
            deGrupo(copia, kGrupo);
            QCOMPARE(ilustracoes(), 2);
        }
    }
}

// Two users leave in the same second while another program holds brelvo.db
// past the copy's wait: the first leaves without that copy, the second
// tries again once the file is free. Each exit's copies are one set under
// one name: the first's two under the stamp, marked as a set without one of
// its copies; the second's three, all of them, under the stamp's "_2" (the
// first's took the stamp, even for brelvo.db, which it has no copy of).
// Never a brelvo.db of one exit beside the other files of another under one
// name, which the manual's restore would put back together.
void TstPastaPartilhada::saidasDoMesmoSegundo()
{
    const QString backup = dois.pasta->caminho(QStringLiteral("backup"));
    QVERIFY(QDir(backup).entryList(QDir::Files).isEmpty());
    const QString principal = nativo(dois.pasta->caminho(QStringLiteral("bd/") + kArquivoPrincipal));
    const QString pergunta = frmMain::kCopiaEmUso.arg(principal);

    // The first user's exit: this process.
    {
        RecorderComAcao rec;
        const mode_t umaskAntes = ::umask(022);
        saiComPrincipalPreso(rec, false);
        ::umask(umaskAntes);
        QCOMPARE(rec.textos(), QStringList{pergunta});
        Forms::descartaTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frmMain::relogio = [] { return QDateTime::currentDateTime(); };
        frmMain::esperaCopiaMs = kEsperaCopiaMs;
    }
    // The second user's, in the same second.
    bool rodou = false;
    const QStringList caixas = comoOutroUsuario(QStringLiteral("copias-de-novo"), QString(), rodou);
    if (!rodou)
        return;
    QCOMPARE(caixas, QStringList{linhaDeCaixa(MsgIcone::Nenhum, kTituloBrelvo, pergunta)});

    // Whose each copy is: its owner.
    QStringList copias;
    for (const QString &n : QDir(backup).entryList(QDir::Files, QDir::Name))
        copias << QStringLiteral("%1 %2").arg(n).arg(estado(QDir(backup).filePath(n)).dono);
    const QString primeiro = QString::number(::getuid()), segundo = QString::number(kNinguem);
    const QStringList esperadas{
        QStringLiteral("brelvo_%1_2.bak %2").arg(kCarimboSegundo, segundo),
        QStringLiteral("petrografia_%1_2.bak %2").arg(kCarimboSegundo, segundo),
        QStringLiteral("petrografia_%1_incompleta.bak %2").arg(kCarimboSegundo, primeiro),
        QStringLiteral("recmin_%1_2.bak %2").arg(kCarimboSegundo, segundo),
        QStringLiteral("recmin_%1_incompleta.bak %2").arg(kCarimboSegundo, primeiro),
    };
    QCOMPARE(copias, esperadas);
    for (const QString &n : QDir(backup).entryList(QDir::Files))
        QCOMPARE(octal(estado(QDir(backup).filePath(n)).modo), QStringLiteral("664"));
}

int main(int argc, char **argv)
{
    if (argc >= 4 && qstrcmp(argv[1], DoisUsuarios::kOpcao) == 0)
        return outroUsuario(argc, argv);
    AplicacaoComBorda app(argc, argv);
    TstPastaPartilhada t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "tst_pasta_partilhada.moc"
