// A user whom the system refuses the write of the main database (its bd/
// folder read-only to them, or they are outside the folder's group) saves,
// changes and deletes a structure through the real window: each time one
// plain warning box names the file and says whom to ask, never a support
// report with SQLite's number; the stored rows stay as they were. The user
// is this executable run again as uid/gid 65534 (nobody).
#include "db/Borda.h"
#include "ApoioFilhos.h"
#include "Mensagens.h"
#include "PastaPrograma.h"
#include "PrazoTeste.h"
#include "UsuarioDoSistema.h"
#include "frmEstruturas.h"

#include <QProcess>
#include <QtTest>
#include <memory>

namespace {

const char *const kOutroUsuario = "--outro-usuario";
using namespace usuario_teste;

// The structure every case starts from: the change and the delete use it.
const QString kSqlEstrutura = QStringLiteral(
    "INSERT INTO BV_ATITUDE_ESTRUTURAS (COD_AFLORAMENTO_TEMP, COD_ESTRUTURA, NM_ESTRUTURA, ANG_NORTE) "
    "VALUES (?1, 5, 'Sn', 120)");

// The other user's road: one save, change or delete of the structure `k`
// of outcrop `aflo`; each box a line, "icon<TAB>title<TAB>text".
int outroUsuario(char **argv)
{
    if (!viraNinguem())
        return 3;
    int argc = 1;
    AplicacaoComBorda app(argc, argv);
    const QString caminho = QString::fromLocal8Bit(argv[2]);
    setPastaPrograma(QString::fromLocal8Bit(argv[3]));
    const qint64 aflo = QByteArray(argv[4]).toLongLong();
    const qint64 k = QByteArray(argv[5]).toLongLong();
    Forms::setFimDoPrograma([] {});
    MessageRecorder rec;
    try {
        ConectaPrincipal();
        setFonteAfloramentoAtual([aflo] { return AfloramentoAtual{aflo, QStringLiteral("Serra Azul")}; });
        frmIncluir_Estruturas &f = abreEditor<frmIncluir_Estruturas>(caminho == QLatin1String("inclui") ? -1 : k);
        if (caminho == QLatin1String("inclui")) {
            escolhe(f.cbEstrutura, 4);
            f.TxtAngulo->setText(QStringLiteral("30"));
            f.Confirmar();
        } else if (caminho == QLatin1String("altera")) {
            f.Alterar();
            f.TxtAngulo->setText(QStringLiteral("7"));
            f.Confirmar();
        } else if (caminho == QLatin1String("apaga")) {
            f.Apagar();
        } else {
            return 4;
        }
    } catch (const std::exception &e) {
        fprintf(stderr, "%s\n", e.what());
        return 5;
    }
    for (const MsgPedido &c : std::as_const(rec.caixas))
        printf("%d\t%s\t%s\n", int(c.icone), qPrintable(c.titulo),
               qPrintable(QString(c.texto).replace(QLatin1Char('\n'), QLatin1String("\\n"))));
    Forms::descartaTodas();
    setFonteAfloramentoAtual({});
    FechaConexaoPrincipal();
    return 0;
}

QString linhaDeCaixa(MsgIcone icone, const QString &titulo, const QString &texto)
{
    return QStringLiteral("%1\t%2\t%3").arg(int(icone)).arg(titulo, texto);
}

QStringList estruturas()
{
    QStringList l;
    auto st = cnPrincipal.query(
        QStringLiteral("SELECT COD_ESTRUTURA, ANG_NORTE FROM BV_ATITUDE_ESTRUTURAS ORDER BY COD_ATITU_ESTRUTURA_TEMP"));
    while (st.next())
        l << st.text(0) + QLatin1Char(':') + st.text(1);
    return l;
}

} // namespace

class TstGravacaoSemPermissao : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (::geteuid() != 0)
            QSKIP("another OS user needs root");
    }
    void semPermissao_data();
    void semPermissao();
};

void TstGravacaoSemPermissao::semPermissao_data()
{
    QTest::addColumn<QString>("caminho");
    // The folder's group, and the mode of bd/ and of the databases.
    QTest::addColumn<unsigned>("grupo");
    QTest::addColumn<int>("modoBd");
    QTest::addColumn<int>("modoArquivo");
    QTest::addColumn<QString>("perguntas"); // the delete's question, answered OK
    for (const char *c : {"inclui", "altera", "apaga"}) {
        const QString pergunta = qstrcmp(c, "apaga") == 0 ? QStringLiteral("Deseja realmente excluir esta Estrutura?") : QString();
        // A member of the group; the folder that holds the journal refuses it.
        QTest::addRow("%s, bd somente leitura", c) << QString::fromLatin1(c) << kNinguem << 02755 << 0664 << pergunta;
        // Outside the folder's group: the file is read-only to them.
        QTest::addRow("%s, fora do grupo", c) << QString::fromLatin1(c) << 0u << 02775 << 0664 << pergunta;
    }
}

void TstGravacaoSemPermissao::semPermissao()
{
    QFETCH(QString, caminho);
    QFETCH(unsigned, grupo);
    QFETCH(int, modoBd);
    QFETCH(int, modoArquivo);
    QFETCH(QString, perguntas);
    AmbienteAfloramento amb;
    const qint64 k = insere(kSqlEstrutura, {amb.aflo});
    const QStringList antes = estruturas();
    const QString raiz = amb.pasta.caminho();
    const QString bd = amb.pasta.caminho(QStringLiteral("bd"));
    const QString principal = amb.pasta.caminho(QStringLiteral("bd/") + kArquivoPrincipal);
    // The other user reaches the folder through its parent, the system's
    // temporary folder: others' way through is added where missing, and its
    // other bits stay (a /tmp made 0755 took every other user's temporary
    // files away, for the tests that ran after and for the machine).
    const QByteArray pai = QFile::encodeName(QFileInfo(raiz).absolutePath());
    struct stat doPai {};
    QVERIFY(::stat(pai.constData(), &doPai) == 0);
    QVERIFY((doPai.st_mode & 0005) == 0005 || ::chmod(pai.constData(), mode_t((doPai.st_mode & 07777) | 0005)) == 0);
    QVERIFY(muda(raiz, 02775, grupo));
    QVERIFY(muda(bd, unsigned(modoBd), grupo));
    for (const QString &n : QDir(bd).entryList(QDir::Files))
        QVERIFY(muda(QDir(bd).filePath(n), unsigned(modoArquivo), grupo));
    QTemporaryDir casa;
    QVERIFY(::chown(QFile::encodeName(casa.path()).constData(), kNinguem, kNinguem) == 0);

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), casa.path());
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kOutroUsuario), caminho, raiz,
                                                      QString::number(amb.aflo), QString::number(k)});
    QVERIFY(p.waitForFinished(prazoTeste(120000)));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);
    const QStringList caixas = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);

    QStringList esperadas;
    if (!perguntas.isEmpty())
        esperadas << linhaDeCaixa(MsgIcone::Nenhum, kTituloBrelvo, perguntas);
    esperadas << linhaDeCaixa(MsgIcone::Aviso, kTituloAviso,
                              kMsgSemPermissao.arg(QDir::toNativeSeparators(QFileInfo(principal).absoluteFilePath())));
    QCOMPARE(caixas, esperadas);
    QCOMPARE(estruturas(), antes);
}

int main(int argc, char **argv)
{
    if (argc == 6 && qstrcmp(argv[1], kOutroUsuario) == 0)
        return outroUsuario(argv);
    AplicacaoComBorda app(argc, argv);
    TstGravacaoSemPermissao t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "tst_gravacao_sem_permissao.moc"
