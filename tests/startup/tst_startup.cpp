/*
 * Exercises the start routine, the login window and the main window, each inside a throwaway
 * program folder built by PastaTeste. A typical test fills the main database through cnPrincipal,
 * then drives Main(), a form or a button, and checks four things: the boxes a MessageRecorder
 * caught, which connections stayed open, which forms are loaded, and the files on disk. init and
 * cleanup reset the shared globals between tests: user, base sheet, window hooks, clock, wait
 * bound and the end-of-program callback. Without that reset, a hook or clock set by one test would
 * change the next. The unnamed-namespace helpers read grids, insert rows, fingerprint files and
 * trace the SQLite statements a step runs.
 */
#include "Apoio.h"
#include "ApoioCopias.h"
#include "BaseSplash.h"
#include "Configuracao.h"
#include "Conexoes.h"
#include "db/Backup.h"
#include "DanosBanco.h"
#include "EsperaServidores.h"
#include "Esquema.h"
#include "Form.h"
#include "Grid.h"
#include "Inicio.h"
#include "Mensagens.h"
#include "PastaPrograma.h"
#include "Senha.h"
#include "ServicoTabelas.h"
#include "ServidorHttp.h"
#include "SessaoUsuario.h"
#include "Teclado.h"
#include "Versao.h"
#include "frmLogin.h"
#include "frmMain.h"

#include <QCryptographicHash>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QHeaderView>
#include <QtTest>
#include <sqlite3.h>

// Registers ConfiguracaoRegional with the meta-type system; principalExportar_data cannot declare
// it as a QTest data column without this.
Q_DECLARE_METATYPE(ConfiguracaoRegional)

namespace {

// Fingerprints a file by the SHA-256 of all its bytes, so a later equal result shows nothing wrote
// to it. A file that cannot be opened gives an empty array instead of a hash.
QByteArray resumo(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Types text key by key, accented letters included (as a keyboard sends them).
void digita(QWidget *w, const QString &texto)
{
    // ASCII characters go through keyClick as plain keys. Any other character is sent as a key
    // event carrying two things: the upper-case code point as the key, and the character itself as
    // the text. For example, 'ç' arrives with the key of 'Ç' and the text "ç", so a filter reading
    // either the key or the text sees it.
    for (const QChar c : texto) {
        if (c.unicode() < 128)
            QTest::keyClick(w, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    }
}

// Lists plain and hidden files sorted by name, leaving out subfolders. The order is fixed, so the
// result can be compared directly with a sorted list of expected names.
QStringList arquivosEm(const QString &pasta)
{
    return QDir(pasta).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// The data rows of a grid, one "campo|chave|toponímia" text per row.
QStringList linhas(const Grid *g)
{
    // Starts at grid row 1 because row 0 holds the column titles (principalJanela reads "Nº campo"
    // there). Column 0, the row selector, is left out.
    QStringList r;
    for (int i = 1; i < g->rows(); ++i)
        r << g->textMatrix(i, 1) + QLatin1Char('|') + g->textMatrix(i, 2) + QLatin1Char('|') + g->textMatrix(i, 3);
    return r;
}

// Only column 2, the outcrop key, which is what most searches are checked by.
QStringList chaves(const Grid *g)
{
    QStringList r;
    for (int i = 1; i < g->rows(); ++i)
        r << g->textMatrix(i, 2);
    return r;
}

// The password is stored exactly as given. Loading frmLogin hashes any clear one (see
// loginHashSenhasNaCarga). A null QVariant as base stores NULL, the "sem folha base" case.
void insereUsuario(const QString &usuario, const QString &senhaClara, const QVariant &base)
{
    cnPrincipal.exec(QStringLiteral("INSERT INTO BV_USUARIOS (usuario, senha, cod_base) VALUES (?1, ?2, ?3)"),
                     {usuario, senhaClara, base});
}

// Returns the id SQLite gave the new row, which the tests use as the outcrop key. The default
// centre 901 is the one preparaAfloramentos creates with code 7654321, so rows added this way
// match that cost-centre search.
qint64 insereAfloramento(const QString &campo, qint64 folha, const QVariant &toponimia, qint64 centro = 901)
{
    cnPrincipal.exec(QStringLiteral("INSERT INTO BV_CADASTRO_LOCALIZACAO (AFLO_CAMPO, COD_FOLHA, TOPONIMIA, "
                                    "COD_CENTRO_DE_CUSTO) VALUES (?1, ?2, ?3, ?4)"),
                     {campo, folha, toponimia, centro});
    return cnPrincipal.lastInsertId();
}

// Field numbers that tell the search's comparison apart: ASCII letters in
// either case, accented letters in either case, and the characters LIKE and
// its escape give a meaning to. On sheet c, keys 7 to 15.
void insereCamposDificeis(qint64 folha)
{
    // Inserted right after the six rows of preparaAfloramentos, in this order, so the keys are
    // fixed. "ab-01" gets 7, "ÁB-02" 8, "áb-03" 9, "AÇ-04" 10, "A%-05" 11, "A_-06" 12, the one
    // with a single backslash 13, "AB-08" 14, "Aç-09" 15. principalPesquisaPrefixos_data lists its
    // expected keys by these numbers.
    for (const char *campo : {"ab-01", "ÁB-02", "áb-03", "AÇ-04", "A%-05", "A_-06", "A\\-07", "AB-08", "Aç-09"})
        insereAfloramento(QString::fromUtf8(campo), folha, QStringLiteral("t"));
}

// What the statements run on a connection while a step runs: the SELECTs with
// their values written in, and how many rows they stepped through in full
// scans of a table.
struct Execucoes {
    // Each traced statement that starts with SELECT, trimmed, with its bound values written into
    // the text by sqlite3_expanded_sql.
    QStringList selects;
    // Sum over the traced statements of the rows SQLite stepped through in full table scans. Zero
    // means every table read went through an index.
    int passosVarredura = 0;
    // Callback for sqlite3_trace_v2. ctx is the Execucoes registered in de(), and p is the
    // statement for both event kinds used here. SQLite ignores the return value of a v2 trace
    // callback, which must be zero.
    static int ao(unsigned tipo, void *ctx, void *p, void *)
    {
        auto *e = static_cast<Execucoes *>(ctx);
        auto *st = static_cast<sqlite3_stmt *>(p);
        if (tipo == SQLITE_TRACE_STMT) {
            // The expanded text is allocated by SQLite and must be freed with sqlite3_free. It can
            // be null, and then the statement is skipped.
            if (char *sql = sqlite3_expanded_sql(st)) {
                const QString t = QString::fromUtf8(sql).trimmed();
                if (t.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive))
                    e->selects << t;
                sqlite3_free(sql);
            }
        } else if (tipo == SQLITE_TRACE_PROFILE) {
            // The PROFILE event fires when a statement finishes. The last argument 0 reads the
            // full-scan counter without resetting it.
            e->passosVarredura += sqlite3_stmt_status(st, SQLITE_STMTSTATUS_FULLSCAN_STEP, 0);
        }
        return 0;
    }
    // Installs the trace on the connection's raw handle with a pointer to the local e, runs passo,
    // then removes the trace with a zero mask before e is returned. The callback must be gone
    // before e's address stops being valid.
    template <class F> static Execucoes de(db::Connection &cn, F &&passo)
    {
        Execucoes e;
        sqlite3_trace_v2(cn.handle(), SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE, &Execucoes::ao, &e);
        passo();
        sqlite3_trace_v2(cn.handle(), 0, nullptr, nullptr);
        return e;
    }
};

// Three map sheets of the shipped index, two cost centres and six outcrops:
// keys 1-4 and 6 on sheet a... as a geologist's base sheet would hold them.
struct Folhas {
    // The first three sheet codes of the shipped index, ascending; they stay zero until
    // preparaAfloramentos fills them.
    qint64 a = 0, b = 0, c = 0;
};

Folhas preparaAfloramentos()
{
    Folhas f;
    // Reads the sheet index that comes inside the main database, lowest codes first. Fewer than
    // three rows throws, so a test cannot go on with sheet codes it does not have.
    auto st = cnPrincipal.query(QStringLiteral("SELECT COD_FOLHA FROM BV_BB_BASE_CARTOGRAFICA ORDER BY COD_FOLHA LIMIT 3"));
    QList<qint64> cods;
    while (st.next())
        cods << st.int64(0);
    if (cods.size() < 3)
        throw std::runtime_error("índice de folhas vazio");
    f = {cods[0], cods[1], cods[2]};
    // Creates two cost centres, 901 and 902. The cost-centre box searches by their codes, 7654321
    // and 7654322, as principalPesquisa_data shows.
    cnPrincipal.exec(QStringLiteral("INSERT INTO BB_CENTRO_CUSTO (COD_CENTRO_CUSTO, CENTRO_DE_CUSTO, DESCRICAO) VALUES "
                                    "(901, 7654321, 'Projeto A'), (902, 7654322, 'Projeto B')"));
    // Keys 1 to 4 go on sheet a, key 5 on sheet b and key 6 on sheet c. Centre 901 takes keys 1,
    // 2, 3 and 6, and centre 902 takes 4 and 5. The initial list of sheet a is therefore keys 1 to
    // 4.
    const struct { const char *campo; qint64 folha; const char *top; qint64 cc; } linhas[] = {
        {"AR-0001", f.a, "Serra do Curral, mirante", 901},
        {"AR-0002", f.a, "Córrego do Cardoso", 901},
        {"AR-0003-A", f.a, "Pedreira Rio Acima", 901},
        {"JS-0001", f.a, "Estrada para Nova Lima, km 12", 902},
        {"JS-0002", f.b, "Lagoa da Pampulha, margem norte", 902},
        {"AR-0004", f.c, "Gruta Rei do Mato", 901},
    };
    for (const auto &l : linhas)
        cnPrincipal.exec(QStringLiteral("INSERT INTO BV_CADASTRO_LOCALIZACAO (AFLO_CAMPO, COD_FOLHA, TOPONIMIA, "
                                        "COD_CENTRO_DE_CUSTO) VALUES (?1, ?2, ?3, ?4)"),
                         {QString::fromUtf8(l.campo), l.folha, QString::fromUtf8(l.top), l.cc});
    // The keys the tests expect (1 to 6) hold only if the outcrop table was empty before. The last
    // of the six inserts must have received id 6, or setup stops here.
    if (cnPrincipal.lastInsertId() != 6)
        throw std::runtime_error("chaves inesperadas");
    return f;
}

// A splash of the start on screen (either one, in the registry or not).
bool splashVisivel()
{
    // Looks at every top-level widget rather than the Forms registry, so either splash counts,
    // registered or not.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<BaseSplash *>(w) && w->isVisible())
            return true;
    return false;
}

// The users as stored, passwords included.
QString usuariosGuardados()
{
    // Joins "user:password:base" for every row in rowid order. A row whose base is NULL makes its
    // whole text NULL, and group_concat skips it.
    return cnPrincipal.scalar(QStringLiteral("SELECT group_concat(x, '|') FROM (SELECT usuario || ':' || senha || ':' || "
                                             "cod_base AS x FROM BV_USUARIOS ORDER BY rowid)"))->toString();
}

} // namespace

class TstStartup : public QObject {
    Q_OBJECT
private slots:
    // init and cleanup run around every test function. Each function with a _data partner runs
    // once per data row, with init and cleanup around each run.
    void init();
    void cleanup();

    void bancosAusentes_data();
    void bancosAusentes();
    void bancoDanificado_data();
    void bancoDanificado();
    void ajustaTabelaAmostrasDuasVezes();
    void semServidorNadaAtualiza();
    void servidoresMudos_data();
    void servidoresMudos();
    void usuariosComLinhaSemFim_data();
    void usuariosComLinhaSemFim();
    void linhaHostilNoServico_data();
    void linhaHostilNoServico();

    void loginJanela();
    void loginFiltroUsuario_data();
    void loginFiltroUsuario();
    void login_data();
    void login();
    void loginHashSenhasNaCarga();
    void loginSenhaAindaEmClaro_data();
    void loginSenhaAindaEmClaro();
    void loginFalhaConsulta();
    void loginCancelarEncerra_data();
    void loginCancelarEncerra();

    void principalJanela();
    void principalListaInicial();
    void principalPesquisa_data();
    void principalPesquisa();
    void principalPesquisaPrefixos_data();
    void principalPesquisaPrefixos();
    void principalPesquisaUsaIndice();
    void principalPesquisaVazia();
    void principalFiltros();
    void principalLocalizarTudoERetorno();
    void principalToponimiaNula();
    void principalDuploClique();
    void principalAfloramentoNovo();
    void principalRedimensiona_data();
    void principalRedimensiona();
    void principalRolagem_data();
    void principalRolagem();
    void principalAjuda_data();
    void principalAjuda();
    void principalExportar_data();
    void principalExportar();
    void sairCopias();
    void sairSemPastaBackup();
    void sairNaoSobrescreve();
    void fecharPelaBarraSemCopias();
    void inicioRemoveCopiasParciais();
    void principalBancoEmUso();

private:
    frmMain &abrePrincipal();
    frmMain &abrePrincipal(const QString &base);
    // Counts calls of the end-of-program callback, which init redirects here so a test can check
    // the program would have ended exactly once, or not at all.
    int m_fins = 0;
    // The sheet codes of the current test's outcrops; the parameterless abrePrincipal opens the
    // main window on sheet a.
    Folhas m_folhas;
};

// Each test starts with nothing counted, no user or base sheet, and empty window hooks. Without
// this, a mostraAfloramento hook set in principalDuploClique would still answer in later tests.
void TstStartup::init()
{
    m_fins = 0;
    Forms::setFimDoPrograma([this] { ++m_fins; });
    strUsuario.clear();
    strBaseUsuario.clear();
    ganchosPrincipal() = GanchosPrincipal{};
}

// Restores the wait bound, the splash status hook and the real clock. Sending DeferredDelete
// events right after descartaTodas deletes the discarded widgets now, so no window from this test
// is still alive when the next one opens its own.
void TstStartup::cleanup()
{
    limiteEspera() = kLimiteEspera;
    BaseSplash::acompanhaStatus = {};
    Forms::descartaTodas();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frmMain::relogio = [] { return QDateTime::currentDateTime(); };
    Forms::setFimDoPrograma({});
}

frmMain &TstStartup::abrePrincipal()
{
    // Tests that never called preparaAfloramentos get sheet code 0 here.
    return abrePrincipal(QString::number(m_folhas.a));
}

frmMain &TstStartup::abrePrincipal(const QString &base)
{
    // The base sheet must be set before mostra, since the list filled as the window opens lists
    // that sheet's outcrops.
    strBaseUsuario = base;
    frmMain &m = Forms::get<frmMain>();
    m.mostra();
    return m;
}

// ---- start routine -------------------------------------------------------

void TstStartup::bancosAusentes_data()
{
    // The files removed before the start, taken from the program's file-name constants.
    QTest::addColumn<QStringList>("ausentes");
    QTest::addColumn<QList<bool>>("abertas"); // main, recmin, petrography
    // Without the petrography file, only its connection stays closed, and the start goes on to the
    // login.
    QTest::newRow("petrografia") << QStringList{kArquivoPetrografia} << QList<bool>{true, true, false};
    // Without the main database the others are closed again: the program ends.
    QTest::newRow("principal") << QStringList{kArquivoPrincipal} << QList<bool>{false, false, false};
    QTest::newRow("os três") << QStringList{kArquivoPrincipal, kArquivoRecMin, kArquivoPetrografia}
                             << QList<bool>{false, false, false};
}

// Removes the listed files, runs the whole start routine, and checks the error boxes, the
// connections, that no file was recreated, and whether the login was reached.
void TstStartup::bancosAusentes()
{
    QFETCH(QStringList, ausentes);
    QFETCH(QList<bool>, abertas);
    PastaTeste pasta(false, false);
    for (const QString &a : ausentes)
        QVERIFY(QFile::remove(pasta.caminho(QStringLiteral("bd/") + a)));
    PlataformaFalsa p;
    p.processos = {nomeArquivoZorv()};
    MessageRecorder rec;
    Main();

    // One support box a file; without the main one, the login's word too.
    const bool semPrincipal = ausentes.contains(kArquivoPrincipal);
    // For example, "os três" expects three support boxes plus the main file's box: four in all.
    QCOMPARE(rec.caixas.size(), ausentes.size() + (semPrincipal ? 1 : 0));
    // The support boxes come first, one per missing file; mid() leaves out the trailing main-file
    // box.
    for (const MsgPedido &c : rec.caixas.mid(0, ausentes.size())) {
        QCOMPARE(c.icone, MsgIcone::Erro);
        QCOMPARE(c.titulo, kTituloBrelvo);
        QVERIFY2(c.texto.startsWith(QStringLiteral("Ocorreu um erro na conexão com o banco de dados. \n\nMensagem para suporte:\nNº: ")),
                 qPrintable(c.texto));
    }
    if (semPrincipal) {
        QCOMPARE(rec.caixas.last().icone, MsgIcone::Erro);
        QCOMPARE(rec.caixas.last().texto,
                 QStringLiteral("O banco de dados %1 não foi encontrado. As cópias de segurança dos bancos de dados estão "
                                "na pasta %2.")
                     .arg(QDir::toNativeSeparators(QFileInfo(pasta.caminho(QStringLiteral("bd/brelvo.db"))).absoluteFilePath()),
                          QDir::toNativeSeparators(QFileInfo(pasta.caminho(QStringLiteral("backup"))).absoluteFilePath())));
    }
    QCOMPARE(cnPrincipal.isOpen(), abertas[0]);
    QCOMPARE(cnRecMin.isOpen(), abertas[1]);
    QCOMPARE(cnPetrografia.isOpen(), abertas[2]);
    // Nothing was created in place of a missing file.
    for (const QString &a : ausentes)
        QVERIFY(!QFile::exists(pasta.caminho(QStringLiteral("bd/") + a)));
    // The start went on to the login, when there is a main database to log in to.
    QCOMPARE(Forms::FormVisivel(QStringLiteral("frmLogin")), !semPrincipal);
    QCOMPARE(Forms::carregadas().isEmpty(), semPrincipal);
}

// A damaged database file (empty, SQLite without the system's tables, cut
// short, not SQLite): one support box naming it, the file left byte for byte
// as it was, its connection closed, the start going on to the login; a
// damaged main database gets no login but the word that it is damaged (the
// roads of each file: tests/integracao/tst_banco_danificado).
void TstStartup::bancoDanificado_data()
{
    // One row per pair of damaged file and damage state in kDanosBanco, each with the connections
    // expected open afterwards. Damage to a secondary file closes only its own connection; damage
    // to the main file leaves all three closed.
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QString>("estado");
    QTest::addColumn<QList<bool>>("abertas"); // main, recmin, petrography
    const QList<std::pair<QString, QList<bool>>> bancos{{kArquivoPrincipal, {false, false, false}},
                                                        {kArquivoPetrografia, {true, true, false}},
                                                        {kArquivoRecMin, {true, false, true}}};
    for (const auto &[arquivo, abertas] : bancos)
        for (const QString &estado : kDanosBanco)
            QTest::addRow("%s %s", qPrintable(arquivo), qPrintable(estado)) << arquivo << estado << abertas;
}

void TstStartup::bancoDanificado()
{
    QFETCH(QString, arquivo);
    QFETCH(QString, estado);
    QFETCH(QList<bool>, abertas);
    PastaTeste pasta(false, false);
    const QString caminho = pasta.caminho(QStringLiteral("bd/") + arquivo);
    QVERIFY(danificaBanco(caminho, estado));
    // Hash, size and the bd folder listing before the start. Together they show that no byte
    // changed, the size held, and no journal or other file appeared beside it.
    const QByteArray antes = resumo(caminho);
    const qint64 tamanho = QFileInfo(caminho).size();
    // A "sem tabelas" file is real SQLite with content, so this keeps it apart from the empty-file
    // state.
    QVERIFY(estado != QLatin1String("sem tabelas") || tamanho > 0);
    const QStringList arquivosAntes = QDir(pasta.caminho(QStringLiteral("bd"))).entryList(QDir::Files);
    PlataformaFalsa p;
    p.processos = {nomeArquivoZorv()};
    MessageRecorder rec;
    Main();

    const bool principal = arquivo == kArquivoPrincipal;
    // A damaged main file adds a second box after the support box, saying the file is damaged.
    QCOMPARE(rec.caixas.size(), principal ? 2 : 1);
    const MsgPedido &c = rec.caixas[0];
    QCOMPARE(c.icone, MsgIcone::Erro);
    QVERIFY2(c.texto.startsWith(QStringLiteral("Ocorreu um erro na conexão com o banco de dados. \n\nMensagem para suporte:\nNº: ")),
             qPrintable(c.texto));
    // The support text may name the file by its native absolute path or by the path as PastaTeste
    // gave it; either is accepted.
    QVERIFY2(c.texto.contains(QDir::toNativeSeparators(QFileInfo(caminho).absoluteFilePath()))
                 || c.texto.contains(caminho),
             qPrintable(c.texto));
    QCOMPARE(cnPrincipal.isOpen(), abertas[0]);
    QCOMPARE(cnRecMin.isOpen(), abertas[1]);
    QCOMPARE(cnPetrografia.isOpen(), abertas[2]);
    QCOMPARE(Forms::FormVisivel(QStringLiteral("frmLogin")), !principal);
    if (principal)
        QVERIFY2(rec.caixas[1].texto.startsWith(QStringLiteral("O banco de dados %1 está danificado e não pode ser usado.")
                                                    .arg(QDir::toNativeSeparators(QFileInfo(caminho).absoluteFilePath()))),
                 qPrintable(rec.caixas[1].texto));
    // Nothing wrote to it, nor left a journal beside it.
    FechaConexaoPrincipal();
    FechaConexaoRecMin();
    FechaConexaoPetrografia();
    // All three connections are closed first, so the files are compared at rest.
    QCOMPARE(QFileInfo(caminho).size(), tamanho);
    QCOMPARE(resumo(caminho), antes);
    QCOMPARE(QDir(pasta.caminho(QStringLiteral("bd"))).entryList(QDir::Files), arquivosAntes);
}

// The samples-table adjustment restores a dropped NUM_CAMPO_AMOSTRA column once, as TEXT(15), and
// keeps the existing row. Running it a second time must not add a second column or show a box. On
// a closed main connection it does nothing, again without a box.
void TstStartup::ajustaTabelaAmostrasDuasVezes()
{
    PastaTeste pasta(true, false);
    m_folhas = preparaAfloramentos();
    cnPrincipal.exec(QStringLiteral("ALTER TABLE BV_AMOSTRAS_COLETADAS DROP COLUMN NUM_CAMPO_AMOSTRA"));
    QVERIFY(!cnPrincipal.hasColumn(QStringLiteral("BV_AMOSTRAS_COLETADAS"), QStringLiteral("NUM_CAMPO_AMOSTRA")));
    // A rock and a sample row make the table non-empty, so the check at the end shows the
    // adjustment kept existing data (COD_TIPO_AMOSTRA 9).
    cnPrincipal.exec(QStringLiteral("INSERT INTO BV_ROCHAS (COD_AFLORAMENTO_TEMP) VALUES (1)"));
    cnPrincipal.exec(QStringLiteral("INSERT INTO BV_AMOSTRAS_COLETADAS (COD_ROCHA_TEMP, COD_TIPO_AMOSTRA) VALUES (1, 9)"));

    MessageRecorder rec;
    AjustaTabelaAmostras();
    QVERIFY(cnPrincipal.hasColumn(QStringLiteral("BV_AMOSTRAS_COLETADAS"), QStringLiteral("NUM_CAMPO_AMOSTRA")));
    AjustaTabelaAmostras();
    QVERIFY(rec.caixas.isEmpty());
    int colunas = 0;
    auto st = cnPrincipal.query(QStringLiteral("SELECT name, type FROM pragma_table_info('BV_AMOSTRAS_COLETADAS')"));
    while (st.next())
        if (st.text(0) == QLatin1String("NUM_CAMPO_AMOSTRA")) {
            ++colunas;
            QCOMPARE(st.text(1), QStringLiteral("TEXT(15)"));
        }
    QCOMPARE(colunas, 1);
    QCOMPARE(cnPrincipal.scalar(QStringLiteral("SELECT COD_TIPO_AMOSTRA FROM BV_AMOSTRAS_COLETADAS"))->toInt(), 9);

    // A closed connection is ignored too.
    FechaConexaoPrincipal();
    AjustaTabelaAmostras();
    QVERIFY(rec.caixas.isEmpty());
}

// With no server configured, nothing changes. The version fields stay empty or zero, and every
// login table service answers NaoDisponivel. The login is the only form, shown modeless, and the
// table counts and the main file's bytes are as before the start.
void TstStartup::semServidorNadaAtualiza()
{
    PastaTeste pasta(false, false);
    {
        // The inner scope closes this connection before the start opens its own on the same file.
        db::Connection cn;
        cn.open(pasta.caminho(QStringLiteral("bd/brelvo.db")));
        cn.exec(QStringLiteral("INSERT INTO BV_USUARIOS (usuario, senha, cod_base) VALUES ('ANA', ?1, 1), ('BIA', ?2, 2)"),
                {hashSenha(QStringLiteral("a")), hashSenha(QStringLiteral("b"))});
    }
    PlataformaFalsa p;
    p.processos = {nomeArquivoZorv()};
    MessageRecorder rec;
    // Taken before Main and compared once the main connection is closed at the end.
    const QByteArray antes = resumo(pasta.caminho(QStringLiteral("bd/brelvo.db")));
    QList<int> contagens;
    {
        db::Connection cn;
        cn.open(pasta.caminho(QStringLiteral("bd/brelvo.db")));
        // Row counts of the users, sheet index and cost-centre tables, read before the start for
        // comparison afterwards.
        for (const char *t : {"BV_USUARIOS", "BV_BB_BASE_CARTOGRAFICA", "BB_CENTRO_CUSTO"})
            contagens << cn.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(t)))->toInt();
    }
    Main();
    QVERIFY(rec.caixas.isEmpty());
    QCOMPARE(estadoVersao().varVersaoServidor, QString());
    QCOMPARE(estadoVersao().sngVersaoServidor, 0);
    QVERIFY(!LeVersaoServidor().has_value());
    for (const TabelaLogin &t : tabelasLogin())
        QCOMPARE(ServicoTabelas(t), ResultadoServico::NaoDisponivel);
    // Only the login window, modeless; the local tables kept their rows.
    QCOMPARE(Forms::carregadas().size(), 1);
    frmLogin *login = Forms::loaded<frmLogin>();
    QVERIFY(login && login->isVisible() && !login->isModal());
    QCOMPARE(contagens[0], 2);
    QCOMPARE(cnPrincipal.scalar(QStringLiteral("SELECT count(*) FROM BV_USUARIOS"))->toInt(), contagens[0]);
    QCOMPARE(cnPrincipal.scalar(QStringLiteral("SELECT count(*) FROM BV_BB_BASE_CARTOGRAFICA"))->toInt(), contagens[1]);
    QCOMPARE(cnPrincipal.scalar(QStringLiteral("SELECT count(*) FROM BB_CENTRO_CUSTO"))->toInt(), contagens[2]);
    FechaConexaoPrincipal();
    QCOMPARE(resumo(pasta.caminho(QStringLiteral("bd/brelvo.db"))), antes);
}

// Servers that take the connection and never answer: the login comes
// within the start's bound, and while the start waits, a splash says what
// for. The bound is shortened here; the version check keeps its share.
void TstStartup::servidoresMudos_data()
{
    QTest::addColumn<bool>("ftp");
    QTest::addColumn<bool>("http");
    QTest::newRow("os dois") << true << true;
    QTest::newRow("só o servidor de atualização") << true << false;
    QTest::newRow("só o serviço de tabelas") << false << true;
}

void TstStartup::servidoresMudos()
{
    QFETCH(bool, ftp);
    QFETCH(bool, http);
    PastaTeste pasta(false, false);
    // Listening is enough for the operating system to accept connections, and nothing ever reads
    // or writes them, so every request hangs until the start gives up.
    QTcpServer mudoFtp, mudoHttp; // listen, never answer
    QVERIFY(mudoFtp.listen(QHostAddress::LocalHost) && mudoHttp.listen(QHostAddress::LocalHost));
    Configuracao c;
    // Only servers picked by the data row are configured; an unconfigured one is not waited for.
    if (ftp) {
        c.ftpServidor = QStringLiteral("127.0.0.1");
        c.ftpPorta = mudoFtp.serverPort();
        c.ftpUsuario = QStringLiteral("tarvell_aplic");
        c.ftpSenha = QStringLiteral("x");
    }
    if (http)
        c.servicoTabelas = QStringLiteral("http://127.0.0.1:%1").arg(mudoHttp.serverPort());
    gravarConfiguracao(c);
    PlataformaFalsa p;
    p.processos = {nomeArquivoZorv()};
    MessageRecorder rec;
    QStringList status;
    bool foraDoSplash = false;
    // Records every status text the splash shows, and whether any was shown while no splash was on
    // screen.
    BaseSplash::acompanhaStatus = [&](const QString &t) {
        status << t;
        foraDoSplash = foraDoSplash || !splashVisivel();
    };
    // Start bound of 5000 ms. The check below allows 3000 ms more for the rest of the start.
    limiteEspera() = std::chrono::milliseconds(5000);

    QElapsedTimer relogio;
    relogio.start();
    Main();
    const qint64 ms = relogio.elapsed();

    frmLogin *login = Forms::loaded<frmLogin>();
    QVERIFY(login && login->isVisible());
    QVERIFY2(ms < 5000 + 3000, qPrintable(QString::number(ms)));
    QVERIFY(rec.caixas.isEmpty());
    QStringList esperados;
    // One status per silent server, update server first. The table-service status names the first
    // of its six tables, since the wait stops there.
    if (ftp)
        esperados << QStringLiteral("Aguardando o servidor de atualização (versão do programa) ...");
    if (http)
        esperados << QStringLiteral("Aguardando o serviço de tabelas (usuários, 1 de 6) ...");
    QCOMPARE(status, esperados);
    QVERIFY(!foraDoSplash);
    // The waiting splash went with the wait; only the login is left.
    QVERIFY(!splashVisivel());
    // The waiting splash is gone and nothing but the login is loaded.
    QCOMPARE(Forms::carregadas().size(), 1);
}

// A users file that is good but for one line that never ends: the users
// stay as they were, the database is whole, the login comes within the
// bound. A bare read is refused at once and the other tables still come;
// a write whose read never ends is cut at the deadline and the remaining
// refreshes are skipped.
void TstStartup::usuariosComLinhaSemFim_data()
{
    QTest::addColumn<QByteArray>("linha");
    QTest::addColumn<int>("pedidos");
    // Rejected as it is prepared. Nothing hangs, so all six table files are still requested.
    QTest::newRow("leitura recursiva")
        << QByteArray("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c) SELECT count(*) FROM c") << 6;
    // A recursive query is refused as it is prepared, like the bare read.
    QTest::newRow("INSERT com leitura recursiva")
        << QByteArray("INSERT INTO bv_usuarios (usuario, senha, cod_base) WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL "
                      "SELECT x+1 FROM c) SELECT 'INTRUSO', 'x', count(*) FROM c")
        << 6;
    // A three-way cross join of the sheet index never finishes within the bound. The write is cut
    // at the deadline, and only the first request was made, since the other five refreshes are
    // skipped.
    QTest::newRow("INSERT com leitura sem fim")
        << QByteArray("INSERT INTO bv_usuarios (usuario, senha, cod_base) SELECT 'INTRUSO', 'x', count(*) "
                      "FROM bv_bb_base_cartografica a, bv_bb_base_cartografica b, bv_bb_base_cartografica c")
        << 1;
}

void TstStartup::usuariosComLinhaSemFim()
{
    QFETCH(QByteArray, linha);
    QFETCH(int, pedidos);
    PastaTeste pasta(false, false);
    {
        db::Connection cn;
        cn.open(pasta.caminho(QStringLiteral("bd/brelvo.db")));
        cn.exec(QStringLiteral("INSERT INTO BV_USUARIOS (usuario, senha, cod_base) VALUES ('ANA', ?1, 1), ('BIA', ?2, 2)"),
                {hashSenha(QStringLiteral("a")), hashSenha(QStringLiteral("b"))});
    }
    // raiz holds the files the HTTP server serves, and logs keeps its request log outside that
    // folder.
    QTemporaryDir raiz, logs;
    // Good lines sit before and after the bad one. The users file is refused whole, so neither
    // good user reaches the table, as the comparison with `antes` shows.
    ServidorTeste::escreve(raiz.path(), QStringLiteral("bv_usuarios.txt"),
                           "INSERT INTO bv_usuarios (usuario, senha, cod_base) VALUES ('JSILVA', 'gnaisse', 206232120)\r\n"
                               + linha + "\r\n"
                               "INSERT INTO bv_usuarios (usuario, senha, cod_base) VALUES ('MCOSTA', 'xisto', 206232130)\r\n");
    // A second table's file. Its row arrives only when the later refreshes run, which is the case
    // exactly when all six requests were made.
    ServidorTeste::escreve(raiz.path(), QStringLiteral("bb_geologo.txt"),
                           "INSERT INTO bb_geologo (COD_GEOLOGO, NOME, INICIAIS_AMOSTRA, LOCAL) VALUES (11, 'Ana Lima', 'AL', 6)\r\n");
    ServidorHttp servidor;
    ServidorHttp::Opcoes op;
    op.log = logs.filePath(QStringLiteral("pedidos.log"));
    QVERIFY2(servidor.inicia(raiz.path(), op), qPrintable(servidor.erro()));
    Configuracao c;
    c.servicoTabelas = servidor.url();
    gravarConfiguracao(c);
    PlataformaFalsa p;
    p.processos = {nomeArquivoZorv()};
    MessageRecorder rec;
    // Bound of 4000 ms, with the same 3000 ms margin as the check after Main.
    limiteEspera() = std::chrono::milliseconds(4000);
    QString antes;
    {
        db::Connection cn;
        cn.open(pasta.caminho(QStringLiteral("bd/brelvo.db")));
        antes = cn.scalar(QStringLiteral("SELECT group_concat(usuario || ':' || senha, '|') FROM BV_USUARIOS"))->toString();
    }

    QElapsedTimer relogio;
    relogio.start();
    Main();
    const qint64 ms = relogio.elapsed();

    frmLogin *login = Forms::loaded<frmLogin>();
    QVERIFY(login && login->isVisible());
    QVERIFY2(ms < 4000 + 3000, qPrintable(QString::number(ms)));
    QVERIFY(rec.caixas.isEmpty());
    // The users column is unchanged, passwords included.
    QCOMPARE(cnPrincipal.scalar(QStringLiteral("SELECT group_concat(usuario || ':' || senha, '|') FROM BV_USUARIOS"))->toString(),
             antes);
    QCOMPARE(usuariosGuardados().count(QStringLiteral("INTRUSO")), 0);
    // SQLite's integrity check must answer "ok": an interrupted write left the file whole.
    QCOMPARE(cnPrincipal.scalar(QStringLiteral("PRAGMA integrity_check"))->toString(), QStringLiteral("ok"));
    QCOMPARE(servidor.pedidos().size(), pedidos);
    QCOMPARE(cnPrincipal.scalar(QStringLiteral("SELECT count(*) FROM BB_GEOLOGO WHERE NOME = 'Ana Lima'"))->toInt(),
             pedidos == 6 ? 1 : 0);
    // No downloaded table file is left staged in update_bd.
    QVERIFY(QDir(pasta.caminho(QStringLiteral("update_bd"))).entryList(QDir::Files).isEmpty());
}

// One hostile line in an otherwise good reply of the table service: the
// reply is refused whole, the three database files stay byte for byte as
// they were (every table, every size), the login comes within the bound.
// Only the hostile table is served; the others answer 404.
void TstStartup::linhaHostilNoServico_data()
{
    QTest::addColumn<QString>("pTabela");
    QTest::addColumn<QByteArray>("conteudo");
    // Six when every table was requested; one when the users file ran past the bound and the
    // remaining requests were skipped.
    QTest::addColumn<int>("pedidos"); // 1 when the file ran out of time
    const QByteArray usuario = "INSERT INTO bv_usuarios (usuario, senha, cod_base) VALUES ('JSILVA', 'gnaisse', 206232120)\r\n";
    const QByteArray geologo = "INSERT INTO bb_geologo (COD_GEOLOGO, NOME, INICIAIS_AMOSTRA, LOCAL) VALUES (11, 'Ana Lima', 'AL', 6)\r\n";
    // A single line that expands to 40 000 users through a recursive query; refused as a recursive
    // read, so the other tables are still requested.
    QTest::newRow("40.000 usuários por consulta recursiva") << QStringLiteral("bv_usuarios")
        << usuario + "INSERT INTO bv_usuarios (usuario, senha, cod_base) WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL "
                     "SELECT x+1 FROM c WHERE x < 40000) SELECT 'U' || x, 'senha' || x, 1 FROM c\r\n"
        << 6;
    // Plain lines, far more passwords than can be hashed within the bound.
    QByteArray muitos = usuario;
    // One good line followed by 100 000 plain inserts (U0 to U99999). Each would need its password
    // hashed, and that cannot finish within the bound.
    for (int i = 0; i < 100'000; ++i)
        muitos += "INSERT INTO bv_usuarios (usuario, senha, cod_base) VALUES ('U" + QByteArray::number(i) + "', 'rocha-"
            + QByteArray::number(i) + "', 1)\r\n";
    QTest::newRow("100.000 usuários") << QStringLiteral("bv_usuarios") << muitos << 1;
    // A blob of 900 000 000 zero bytes asked for inside a single insert.
    QTest::newRow("zeroblob") << QStringLiteral("bb_geologo")
        << geologo + "INSERT INTO bb_geologo (COD_GEOLOGO, NOME) VALUES (97, zeroblob(900000000))\r\n" << 6;
    // A name of 10 MiB of 'x' in one line.
    QTest::newRow("texto de 10 MB") << QStringLiteral("bb_geologo")
        << geologo + "INSERT INTO bb_geologo (COD_GEOLOGO, NOME) VALUES (97, '" + QByteArray(10 * 1024 * 1024, 'x') + "')\r\n"
        << 6;
    // A line that would copy the stored passwords of the users table into another table's names.
    QTest::newRow("senhas dos usuários como geólogos") << QStringLiteral("bb_geologo")
        << geologo + "INSERT INTO bb_geologo (COD_GEOLOGO, NOME) SELECT 1000 + rowid, senha FROM BV_USUARIOS\r\n" << 6;
}

void TstStartup::linhaHostilNoServico()
{
    QFETCH(QString, pTabela);
    QFETCH(QByteArray, conteudo);
    QFETCH(int, pedidos);
    PastaTeste pasta(false, false);
    {
        db::Connection cn;
        cn.open(pasta.caminho(QStringLiteral("bd/brelvo.db")));
        cn.exec(QStringLiteral("INSERT INTO BV_USUARIOS (usuario, senha, cod_base) VALUES ('ANA', ?1, 1), ('BIA', ?2, 2)"),
                {hashSenha(QStringLiteral("a")), hashSenha(QStringLiteral("b"))});
    }
    QTemporaryDir raiz, logs;
    // Only the hostile table's file exists in the served folder; every other table request gets a
    // 404.
    ServidorTeste::escreve(raiz.path(), pTabela + QStringLiteral(".txt"), conteudo);
    ServidorHttp servidor;
    ServidorHttp::Opcoes op;
    op.log = logs.filePath(QStringLiteral("pedidos.log"));
    QVERIFY2(servidor.inicia(raiz.path(), op), qPrintable(servidor.erro()));
    Configuracao c;
    c.servicoTabelas = servidor.url();
    gravarConfiguracao(c);
    PlataformaFalsa p;
    p.processos = {nomeArquivoZorv()};
    MessageRecorder rec;
    limiteEspera() = std::chrono::milliseconds(4000);
    // Hash and size of each of the three database files before the start, in the order compared at
    // the end.
    const QStringList bancos{kArquivoPrincipal, kArquivoRecMin, kArquivoPetrografia};
    QList<QByteArray> antes;
    QList<qint64> tamanhos;
    for (const QString &b : bancos) {
        antes << resumo(pasta.caminho(QStringLiteral("bd/") + b));
        tamanhos << QFileInfo(pasta.caminho(QStringLiteral("bd/") + b)).size();
    }

    QElapsedTimer relogio;
    relogio.start();
    Main();
    const qint64 ms = relogio.elapsed();

    frmLogin *login = Forms::loaded<frmLogin>();
    QVERIFY(login && login->isVisible());
    QVERIFY2(ms < 4000 + 3000, qPrintable(QString::number(ms)));
    QVERIFY(rec.caixas.isEmpty());
    QCOMPARE(servidor.pedidos().size(), pedidos);
    QVERIFY(QDir(pasta.caminho(QStringLiteral("update_bd"))).entryList(QDir::Files).isEmpty());
    // Connections are closed before re-hashing, so each file is compared at rest.
    FechaConexaoPrincipal();
    FechaConexaoRecMin();
    FechaConexaoPetrografia();
    for (int i = 0; i < bancos.size(); ++i) {
        QCOMPARE(QFileInfo(pasta.caminho(QStringLiteral("bd/") + bancos[i])).size(), tamanhos[i]);
        QVERIFY2(resumo(pasta.caminho(QStringLiteral("bd/") + bancos[i])) == antes[i], qPrintable(bancos[i]));
    }
}

// ---- login ---------------------------------------------------------------

void TstStartup::loginJanela()
{
    // Only the window's fixed look is checked: titles, label buddies, typing limits of 12 and 15,
    // masked password with '*', default button, no maximize or minimize button, fixed size,
    // modeless.
    PastaTeste pasta(true, false);
    frmLogin &l = Forms::get<frmLogin>();
    QCOMPARE(l.windowTitle(), QStringLiteral("Login"));
    QCOMPARE(l.lblLabels[0]->text(), QStringLiteral("&Usuário:"));
    QCOMPARE(l.lblLabels[1]->text(), QStringLiteral("&Senha:"));
    QCOMPARE(l.lblLabels[0]->buddy(), l.txtUserName);
    QCOMPARE(limiteDigitacao(l.txtUserName), 12);
    QCOMPARE(limiteDigitacao(l.txtPassword), 15);
    QCOMPARE(l.txtPassword->echoMode(), QLineEdit::Password);
    QCOMPARE(l.txtPassword->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, l.txtPassword), int('*'));
    QCOMPARE(l.cmdOK->text(), QStringLiteral("OK"));
    QVERIFY(l.cmdOK->isDefault());
    QCOMPARE(l.cmdCancel->text(), QStringLiteral("Cancelar"));
    QVERIFY(!(l.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(l.windowFlags() & Qt::WindowMinimizeButtonHint));
    l.mostra();
    // Shown at its minimum size, since the window's size is fixed.
    QCOMPARE(l.size(), l.minimumSize()); // fixed size
    QVERIFY(!l.isModal());
}

void TstStartup::loginFiltroUsuario_data()
{
    QTest::addColumn<QString>("antes");   // typed first
    QTest::addColumn<bool>("inicio");      // caret moved to the start before `depois`
    QTest::addColumn<QString>("depois");
    QTest::addColumn<QString>("esperado");
    // Lower case becomes upper case and the dot is dropped.
    QTest::newRow("minúsculas e ponto") << QStringLiteral("jo.ao1") << false << QString() << QStringLiteral("JOAO1");
    // Accented letters, hyphen, quote, percent and space are all refused; only the two ASCII
    // letters stay.
    QTest::newRow("acentos e símbolos") << QStringLiteral("ção-'% x") << false << QString() << QStringLiteral("OX");
    // With the caret moved to the start, a typed letter still lands at the end of the text.
    QTest::newRow("caret no início") << QStringLiteral("ab") << true << QStringLiteral("c") << QStringLiteral("ABC");
    // A thirteenth character is refused by the 12-character limit.
    QTest::newRow("décimo terceiro") << QStringLiteral("abcdefghijkl") << false << QStringLiteral("m")
                                     << QStringLiteral("ABCDEFGHIJKL");
}

void TstStartup::loginFiltroUsuario()
{
    QFETCH(QString, antes);
    QFETCH(bool, inicio);
    QFETCH(QString, depois);
    QFETCH(QString, esperado);
    PastaTeste pasta(true, false);
    frmLogin &l = Forms::get<frmLogin>();
    l.mostra();
    // digita, rather than keyClicks, so accented letters arrive the way a keyboard sends them.
    digita(l.txtUserName, antes);
    if (inicio) {
        QTest::keyClick(l.txtUserName, Qt::Key_Home);
        QCOMPARE(l.txtUserName->cursorPosition(), 0);
    }
    digita(l.txtUserName, depois);
    QCOMPARE(l.txtUserName->text(), esperado);
    // After each accepted key, the caret sits at the end of the filtered text.
    QCOMPARE(l.txtUserName->cursorPosition(), esperado.size());
}

void TstStartup::login_data()
{
    QTest::addColumn<QString>("usuario");   // stored
    QTest::addColumn<QString>("senha");     // stored in clear, hashed by the load step
    QTest::addColumn<QVariant>("base");
    QTest::addColumn<QString>("digitaUsuario"); // typed through the key filter
    QTest::addColumn<QString>("digitaSenha");
    QTest::addColumn<QString>("mensagem");      // empty: accepted
    QTest::addColumn<QString>("foco");

    // The expected base 1001 on success, which strBaseUsuario must then hold as text.
    const QVariant b(1001);
    QTest::newRow("aceito") << "DEMO" << "demo" << b << "demo" << "demo" << QString() << QString();
    // A password stored in lower case is accepted whatever the case it is typed in.
    QTest::newRow("senha digitada em maiúsculas") << "DEMO" << "demo" << b << "DEMO" << "DeMo" << QString() << QString();
    QTest::newRow("aspa na senha") << "DEMO" << "o'brien" << b << "DEMO" << "O'Brien" << QString() << QString();
    // A stored password holding an upper-case letter is refused even when typed exactly.
    QTest::newRow("senha armazenada com maiúscula") << "DEMO" << "Demo" << b << "DEMO" << "Demo"
                                                   << frmLogin::kMsgIncorreto << "txtUserName";
    // The key filter turns "demo" into "DEMO", which does not match a user stored in lower case.
    QTest::newRow("usuário armazenado em minúsculas") << "demo" << "demo" << b << "demo" << "demo"
                                                     << frmLogin::kMsgIncorreto << "txtUserName";
    QTest::newRow("senha errada") << "DEMO" << "demo" << b << "DEMO" << "demos" << frmLogin::kMsgIncorreto
                                  << "txtUserName";
    // A leading space makes a different password; unlike an all-blank one, it is not reported as
    // empty.
    QTest::newRow("senha com branco em volta") << "DEMO" << "demo" << b << "DEMO" << " demo"
                                               << frmLogin::kMsgIncorreto << "txtUserName";
    QTest::newRow("usuário desconhecido") << "DEMO" << "demo" << b << "OUTRO" << "demo" << frmLogin::kMsgIncorreto
                                          << "txtUserName";
    QTest::newRow("usuário vazio") << "DEMO" << "demo" << b << "" << "demo" << frmLogin::kMsgUsuario
                                   << "txtUserName";
    // The filter drops every character of ".-.", leaving the user box empty.
    QTest::newRow("usuário de pontos") << "DEMO" << "demo" << b << ".-." << "demo" << frmLogin::kMsgUsuario
                                       << "txtUserName";
    QTest::newRow("senha vazia") << "DEMO" << "demo" << b << "DEMO" << "" << frmLogin::kMsgSenha << "txtPassword";
    QTest::newRow("senha de brancos") << "DEMO" << "demo" << b << "DEMO" << "   " << frmLogin::kMsgSenha
                                      << "txtPassword";
    // A user whose base is NULL gets kMsgSemBase instead of entering.
    QTest::newRow("sem folha base") << "DEMO" << "demo" << QVariant() << "DEMO" << "demo" << frmLogin::kMsgSemBase
                                    << "txtUserName";
}

void TstStartup::login()
{
    QFETCH(QString, usuario);
    QFETCH(QString, senha);
    QFETCH(QVariant, base);
    QFETCH(QString, digitaUsuario);
    QFETCH(QString, digitaSenha);
    QFETCH(QString, mensagem);
    QFETCH(QString, foco);

    PastaTeste pasta(true, false);
    insereUsuario(usuario, senha, base);
    // A second account of another sheet must not be taken by mistake.
    insereUsuario(QStringLiteral("OUTRO2"), QStringLiteral("x"), 1002);
    MessageRecorder rec;
    frmLogin &l = Forms::get<frmLogin>();
    l.mostra();
    // keyClicks goes through the user box's key filter.
    QTest::keyClicks(l.txtUserName, digitaUsuario);
    QTest::keyClicks(l.txtPassword, digitaSenha);
    QTest::mouseClick(l.cmdOK, Qt::LeftButton);

    // An accepted login fills the user globals, unloads the login, shows the main window, and does
    // not end the program.
    if (mensagem.isEmpty()) {
        QVERIFY2(rec.caixas.isEmpty(), qPrintable(rec.textos().join(QLatin1Char('|'))));
        QCOMPARE(strUsuario, usuario);
        QCOMPARE(strBaseUsuario, QStringLiteral("1001"));
        QVERIFY(!Forms::isLoaded<frmLogin>());
        QVERIFY(Forms::FormVisivel(QStringLiteral("frmMain")));
        QCOMPARE(m_fins, 0);
    } else {
        // A refusal gives exactly one information box and puts focus on the box the data row
        // names.
        QCOMPARE(rec.textos(), QStringList{mensagem});
        QCOMPARE(rec.caixas[0].icone, MsgIcone::Informacao);
        QCOMPARE(rec.caixas[0].titulo, kTituloBrelvo);
        QCOMPARE(l.focusWidget()->objectName(), foco);
        QVERIFY(Forms::isLoaded<frmLogin>());
        QVERIFY(!Forms::isLoaded<frmMain>());
        QCOMPARE(strUsuario, QString());
        // Both boxes keep what was typed; the user may try again.
        QCOMPARE(l.txtPassword->text(), digitaSenha);
    }
}

// Loading the login form without showing it hashes the clear password, which must then verify with
// confereSenha. The already-hashed one is not hashed again, and no row is added.
void TstStartup::loginHashSenhasNaCarga()
{
    PastaTeste pasta(true, false);
    insereUsuario(QStringLiteral("ANA"), QStringLiteral("segredo"), 1001);
    insereUsuario(QStringLiteral("BIA"), hashSenha(QStringLiteral("outra")), 1002);
    const QString hashBia = cnPrincipal.scalar(QStringLiteral("SELECT senha FROM BV_USUARIOS WHERE usuario='BIA'"))->toString();
    Forms::get<frmLogin>();
    const QString ana = cnPrincipal.scalar(QStringLiteral("SELECT senha FROM BV_USUARIOS WHERE usuario='ANA'"))->toString();
    QVERIFY(ehHashSenha(ana));
    QVERIFY(confereSenha(QStringLiteral("segredo"), ana));
    QCOMPARE(cnPrincipal.scalar(QStringLiteral("SELECT senha FROM BV_USUARIOS WHERE usuario='BIA'"))->toString(), hashBia);
    QCOMPARE(cnPrincipal.scalar(QStringLiteral("SELECT count(*) FROM BV_USUARIOS"))->toInt(), 2);
}

// A database from before hashing, and a table service too slow or silent for
// the start to hash its users: the right password still logs in, and its row
// is hashed then; a wrong one is refused and the row left as it was.
void TstStartup::loginSenhaAindaEmClaro_data()
{
    // Each kind of service is tried with the right password (typed in mixed case) and a wrong one.
    QTest::addColumn<QString>("servico");
    QTest::addColumn<QString>("digitada");
    QTest::addColumn<bool>("entra");
    for (const char *servico : {"mudo", "lento"}) {
        QTest::addRow("%s, a senha", servico) << QString::fromLatin1(servico) << "SeGrEdO" << true;
        QTest::addRow("%s, outra senha", servico) << QString::fromLatin1(servico) << "segreda" << false;
    }
}

void TstStartup::loginSenhaAindaEmClaro()
{
    QFETCH(QString, servico);
    QFETCH(QString, digitada);
    QFETCH(bool, entra);
    PastaTeste pasta(false, false);
    {
        // Users enough that whatever the start has left after its wait
        // cannot reach the last one, ANA.
        db::Connection cn;
        cn.open(pasta.caminho(QStringLiteral("bd/brelvo.db")));
        // All 2001 inserts commit in one transaction.
        db::Transaction t(cn);
        for (int i = 0; i < 2000; ++i)
            cn.exec(QStringLiteral("INSERT INTO BV_USUARIOS (usuario, senha, cod_base) VALUES (?1, ?2, 1002)"),
                    {QStringLiteral("U%1").arg(i), QStringLiteral("s%1").arg(i)});
        // Inserted last, after 2000 users with clear passwords, so the hashing during the start's
        // wait never reaches this row.
        cn.exec(QStringLiteral("INSERT INTO BV_USUARIOS (usuario, senha, cod_base) VALUES ('ANA', 'segredo', 1001)"));
        t.commit();
    }
    // "mudo" accepts connections and never answers. "lento" is an HTTP server that delays the
    // first login table by 30 s, far past the 2000 ms bound.
    QTcpServer mudo; // listens, never answers
    ServidorHttp lento;
    QTemporaryDir raiz;
    Configuracao c;
    if (servico == QLatin1String("mudo")) {
        QVERIFY(mudo.listen(QHostAddress::LocalHost));
        c.servicoTabelas = QStringLiteral("http://127.0.0.1:%1").arg(mudo.serverPort());
    } else {
        ServidorTeste::escreve(raiz.path(), QStringLiteral("bv_usuarios.txt"),
                               "INSERT INTO bv_usuarios (usuario, senha, cod_base) VALUES ('ANA', 'segredo', 1001)\r\n");
        ServidorHttp::Opcoes op;
        // The delay mode is keyed by the first login table's name.
        op.modos.insert(QString::fromLatin1(tabelasLogin()[0].pTabela), QStringLiteral("lento"));
        op.atrasoSegundos = 30;
        QVERIFY2(lento.inicia(raiz.path(), op), qPrintable(lento.erro()));
        c.servicoTabelas = lento.url();
    }
    gravarConfiguracao(c);
    PlataformaFalsa p;
    p.processos = {nomeArquivoZorv()};
    MessageRecorder rec;
    limiteEspera() = std::chrono::milliseconds(2000);
    Main();
    frmLogin *l = Forms::loaded<frmLogin>();
    QVERIFY(l && l->isVisible());
    QVERIFY(rec.caixas.isEmpty());
    const auto senhaAna = [] {
        return cnPrincipal.scalar(QStringLiteral("SELECT senha FROM BV_USUARIOS WHERE usuario = 'ANA'"))->toString();
    };
    // Still in clear after the start, so the hashing on login below starts from the stored clear
    // password.
    QCOMPARE(senhaAna(), QStringLiteral("segredo"));
    // The other rows' passwords in rowid order, compared at the end to show the login touched only
    // its own row.
    const auto outros = [] {
        return cnPrincipal.scalar(QStringLiteral("SELECT group_concat(senha, '|') FROM (SELECT senha FROM BV_USUARIOS "
                                                 "WHERE usuario <> 'ANA' ORDER BY rowid)"))->toString();
    };
    const QString outrosAntes = outros();

    QTest::keyClicks(l->txtUserName, QStringLiteral("ANA"));
    QTest::keyClicks(l->txtPassword, digitada);
    QTest::mouseClick(l->cmdOK, Qt::LeftButton);
    if (entra) {
        QVERIFY2(rec.caixas.isEmpty(), qPrintable(rec.textos().join(QLatin1Char('|'))));
        QCOMPARE(strUsuario, QStringLiteral("ANA"));
        QCOMPARE(strBaseUsuario, QStringLiteral("1001"));
        QVERIFY(Forms::FormVisivel(QStringLiteral("frmMain")));
        QVERIFY(!Forms::isLoaded<frmLogin>());
        const QString hash = senhaAna();
        // The right password both logs in and replaces the stored clear password with a hash that
        // verifies.
        QVERIFY2(ehHashSenha(hash) && confereSenha(QStringLiteral("segredo"), hash), qPrintable(hash));
    } else {
        QCOMPARE(rec.textos(), QStringList{frmLogin::kMsgIncorreto});
        QVERIFY(!Forms::isLoaded<frmMain>());
        QCOMPARE(senhaAna(), QStringLiteral("segredo"));
    }
    // Nobody else's row was touched.
    QCOMPARE(outros(), outrosAntes);
}

// Closing the main connection after the window shows makes the user query fail. That gives one
// error box with the support text, while the login stays open and the program does not end.
void TstStartup::loginFalhaConsulta()
{
    PastaTeste pasta(true, true);
    MessageRecorder rec;
    frmLogin &l = Forms::get<frmLogin>();
    l.mostra();
    FechaConexaoPrincipal();
    QTest::keyClicks(l.txtUserName, QStringLiteral("demo"));
    QTest::keyClicks(l.txtPassword, QStringLiteral("demo"));
    QTest::mouseClick(l.cmdOK, Qt::LeftButton);
    QCOMPARE(rec.caixas.size(), 1);
    QCOMPARE(rec.caixas[0].icone, MsgIcone::Erro);
    QVERIFY(rec.caixas[0].texto.startsWith(QStringLiteral("Ocorreu um erro na seleção dos dados.\n\nMensagem para suporte:\nNº: ")));
    QVERIFY(l.isVisible());
    QCOMPARE(m_fins, 0);
}

void TstStartup::loginCancelarEncerra_data()
{
    QTest::addColumn<int>("como");
    QTest::newRow("Cancelar") << 0;
    QTest::newRow("Escape no usuário") << 1;
    QTest::newRow("Escape na senha") << 2;
}

// Each way of cancelling, the button or Escape in either box, ends the program once and unloads
// every form. No box is shown, and unlike leaving through "Sair", no backup copies are made.
void TstStartup::loginCancelarEncerra()
{
    QFETCH(int, como);
    PastaTeste pasta(true, true);
    MessageRecorder rec;
    frmLogin &l = Forms::get<frmLogin>();
    l.mostra();
    if (como == 0)
        QTest::mouseClick(l.cmdCancel, Qt::LeftButton);
    else
        QTest::keyClick(como == 1 ? l.txtUserName : l.txtPassword, Qt::Key_Escape);
    QCOMPARE(m_fins, 1);
    QVERIFY(Forms::carregadas().isEmpty());
    QVERIFY(rec.caixas.isEmpty());
    QVERIFY(arquivosEm(pasta.caminho(QStringLiteral("backup"))).isEmpty());
}

// ---- main window ---------------------------------------------------------

void TstStartup::principalJanela()
{
    // Only the window's fixed look and its state right after opening are checked.
    PastaTeste pasta(true, false);
    m_folhas = preparaAfloramentos();
    frmMain &m = abrePrincipal();
    QCOMPARE(m.windowTitle(), QStringLiteral("Ostrandel - Zorv - Aplicativo Brelvo versão 4.2.2"));
    QVERIFY(m.windowState() & Qt::WindowMaximized);
    QCOMPARE(m.cmdCadastrarAfloramento->text(), QStringLiteral("&Afloramento"));
    QCOMPARE(m.cmdCadastrarAfloramento->toolTip(), QStringLiteral("Incluir afloramento"));
    QCOMPARE(m.cmdExporta->text(), QStringLiteral("&Exportar"));
    QCOMPARE(m.cmdExporta->toolTip(), QStringLiteral("Exportar dados"));
    // "&Afloramento" keeps the letter both ask for (Atalhos.h).
    QCOMPARE(m.cmdAjuda->text(), QStringLiteral("A&juda"));
    QCOMPARE(m.cmdSair->text(), QStringLiteral("&Sair"));
    QCOMPARE(m.cmdSair->toolTip(), QStringLiteral("Sair do Sistema"));
    QCOMPARE(m.fraPesquisa->title(), QStringLiteral("  Pesquisar Afloramento"));
    QVERIFY(m.fraPesquisa->font().bold());
    QCOMPARE(m.fraPesquisa->font().pointSize(), 12);
    QCOMPARE(m.Label1->text(), QStringLiteral("Centro de custo"));
    QCOMPARE(m.Label2->text(), QStringLiteral("ou  Número de campo"));
    QCOMPARE(limiteDigitacao(m.txtCCusto), 7);
    QCOMPARE(limiteDigitacao(m.txtPesqAflo), 10);
    QCOMPARE(m.cmdPesquisar->text(), QStringLiteral("Pesquisar"));
    QCOMPARE(m.cmdPesquisar->toolTip(), QStringLiteral("Pesquisar Afloramento"));
    QVERIFY(m.cmdPesquisar->isDefault());
    QCOMPARE(m.cmdLocalizarTudo->text(), QStringLiteral("Localizar Tudo"));
    QCOMPARE(m.cmdLocalizarTudo->toolTip(), QStringLiteral("Localizar todos os Afloramentos"));
    QCOMPARE(m.fraAfloramentos->title(), QStringLiteral("  Afloramento  "));
    QCOMPARE(m.Label3->text(), QStringLiteral("Dê um duplo clique numa linha do grid para abrir um afloramento."));
    const Grid *g = m.MSF_Afloramento;
    QCOMPARE(g->cols(), 4);
    QCOMPARE(g->textMatrix(0, 0), QString());
    QCOMPARE(g->textMatrix(0, 1), QStringLiteral("Nº campo"));
    QCOMPARE(g->textMatrix(0, 2), QStringLiteral("Nº afloramento"));
    QCOMPARE(g->textMatrix(0, 3), QStringLiteral("Toponímia"));
    // Column widths are given in twips and converted with twipsParaPixels.
    QCOMPARE(g->columnWidth(0), twipsParaPixels(400));
    QCOMPARE(g->columnWidth(1), twipsParaPixels(1300));
    // Never narrower than the header text, so "Nº afloramento" is readable.
    QVERIFY(g->columnWidth(2) >= twipsParaPixels(1300));
    // The key column may grow past its twips width, but never below what its title text needs.
    QVERIFY(g->columnWidth(2) > g->horizontalHeader()->fontMetrics().horizontalAdvance(QStringLiteral("Nº afloramento")));
    // Model row 0 is the first data row, since the grid's row 0 is its title row. The field number
    // is aligned right and top, the toponymy left and centred.
    QCOMPARE(g->modelo()->data(g->modelo()->index(0, 1), Qt::TextAlignmentRole).value<Qt::Alignment>(),
             Qt::AlignRight | Qt::AlignTop);
    QCOMPARE(g->modelo()->data(g->modelo()->index(0, 3), Qt::TextAlignmentRole).value<Qt::Alignment>(),
             Qt::AlignLeft | Qt::AlignVCenter);
    // -1 before any search; Localizar Tudo sets 0 and Pesquisar sets 1 (see the tests below).
    QCOMPARE(m.modoPesquisa(), -1);
    QCOMPARE(g->row(), 0);
    QCOMPARE(m.focusWidget(), m.txtCCusto);
}

void TstStartup::principalListaInicial()
{
    PastaTeste pasta(true, false);
    // Rows with explicit keys are inserted out of order to show the list is sorted by key, not by
    // insertion.
    m_folhas = preparaAfloramentos();
    // Keys out of insertion order on the sheet: the list follows the key.
    cnPrincipal.exec(QStringLiteral("INSERT INTO BV_CADASTRO_LOCALIZACAO (COD_AFLORAMENTO_TEMP, AFLO_CAMPO, COD_FOLHA, "
                                    "TOPONIMIA) VALUES (50, 'ZZ-0050', ?1, 'Cinquenta')"), {m_folhas.a});
    // Gets key 51, one past the highest key so far (50), as the expected list shows.
    insereAfloramento(QStringLiteral("ZZ-0051"), m_folhas.a, QStringLiteral("Depois"));
    cnPrincipal.exec(QStringLiteral("INSERT INTO BV_CADASTRO_LOCALIZACAO (COD_AFLORAMENTO_TEMP, AFLO_CAMPO, COD_FOLHA, "
                                    "TOPONIMIA) VALUES (40, 'ZZ-0040', ?1, 'Quarenta')"), {m_folhas.a});
    // On sheet b, so it stays out of the list of sheet a.
    insereAfloramento(QStringLiteral("ZZ-0099"), m_folhas.b, QStringLiteral("Outra folha"));
    MessageRecorder rec;
    frmMain &m = abrePrincipal();
    QCOMPARE(linhas(m.MSF_Afloramento),
             (QStringList{QStringLiteral("AR-0001|1|Serra do Curral, mirante"), QStringLiteral("AR-0002|2|Córrego do Cardoso"),
                          QStringLiteral("AR-0003-A|3|Pedreira Rio Acima"),
                          QStringLiteral("JS-0001|4|Estrada para Nova Lima, km 12"), QStringLiteral("ZZ-0040|40|Quarenta"),
                          QStringLiteral("ZZ-0050|50|Cinquenta"), QStringLiteral("ZZ-0051|51|Depois")}));
    QVERIFY(rec.caixas.isEmpty());
    // The row-selector column holds no text in any data row.
    for (int r = 1; r < m.MSF_Afloramento->rows(); ++r)
        QCOMPARE(m.MSF_Afloramento->textMatrix(r, 0), QString());
}

void TstStartup::principalPesquisa_data()
{
    QTest::addColumn<QString>("ccusto");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QStringList>("esperadas");
    // Keys 7 to 10 use the default centre 901 too, so they join keys 1, 2, 3 and 6. The search is
    // not limited to the base sheet.
    QTest::newRow("centro de custo 7654321") << "7654321" << "" << QStringList{"1", "2", "3", "6", "7", "8", "9", "10"};
    QTest::newRow("centro de custo 7654322") << "7654322" << "" << QStringList{"4", "5"};
    QTest::newRow("centro de custo inexistente") << "9999" << "" << QStringList{};
    // Matches across sheets a and c: the field-number search covers every sheet.
    QTest::newRow("prefixo de todas as folhas") << "" << "ar" << QStringList{"1", "2", "3", "6"};
    QTest::newRow("prefixo com hífen") << "" << "js-" << QStringList{"4", "5"};
    QTest::newRow("prefixo inteiro") << "" << "ar-0003-a" << QStringList{"3"};
    // '%' is matched literally, not as LIKE's wildcard, so only "X%-0001" (key 8) matches.
    QTest::newRow("por cento literal") << "" << "x%" << QStringList{"8"};
    QTest::newRow("sublinhado literal") << "" << "x_" << QStringList{"9"};
    // A bare '%' matches nothing, where a wildcard would have matched every row.
    QTest::newRow("só por cento") << "" << "%" << QStringList{};
    QTest::newRow("prefixo comum") << "" << "x" << QStringList{"7", "8", "9", "10"};
    // A quote in the text is matched as a character, so "X'-0001" (key 10) is found.
    QTest::newRow("aspa") << "" << "x'" << QStringList{"10"};
}

void TstStartup::principalPesquisa()
{
    QFETCH(QString, ccusto);
    QFETCH(QString, campo);
    QFETCH(QStringList, esperadas);
    PastaTeste pasta(true, false);
    m_folhas = preparaAfloramentos();
    // Checks the keys these rows get, since the expected lists above name them by number.
    QCOMPARE(insereAfloramento(QStringLiteral("XA-0001"), m_folhas.c, QStringLiteral("a")), 7);
    QCOMPARE(insereAfloramento(QStringLiteral("X%-0001"), m_folhas.c, QStringLiteral("b")), 8);
    QCOMPARE(insereAfloramento(QStringLiteral("X_-0001"), m_folhas.b, QStringLiteral("c")), 9);
    QCOMPARE(insereAfloramento(QStringLiteral("X'-0001"), m_folhas.b, QStringLiteral("d")), 10);
    MessageRecorder rec;
    frmMain &m = abrePrincipal();
    QTest::keyClicks(m.txtCCusto, ccusto);
    QTest::keyClicks(m.txtPesqAflo, campo);
    // The box's filter turns typed text to upper case.
    QCOMPARE(m.txtPesqAflo->text(), campo.toUpper());
    QTest::mouseClick(m.cmdPesquisar, Qt::LeftButton);
    QVERIFY2(rec.caixas.isEmpty(), qPrintable(rec.textos().join(QLatin1Char('|'))));
    QCOMPARE(chaves(m.MSF_Afloramento), esperadas);
    QCOMPARE(m.modoPesquisa(), 1);
    QCOMPARE(m.MSF_Afloramento->row(), 0);
}

void TstStartup::principalPesquisaPrefixos_data()
{
    QTest::addColumn<QString>("prefixo");
    QTest::addColumn<QStringList>("esperadas");
    // Every field number starting with A or a: keys 1, 2, 3 and 6 ("AR-…"), and 7, 10, 11, 12, 13,
    // 14, 15. Keys 8 and 9 start with an accented A and are not included.
    const QStringList comA{"1", "2", "3", "6", "7", "10", "11", "12", "13", "14", "15"};
    // LIKE folds the case of ASCII letters only: an accented letter matches
    // itself alone, in its own case.
    QTest::newRow("A") << "A" << comA;
    QTest::newRow("a minúsculo") << "a" << comA;
    QTest::newRow("AB") << "AB" << QStringList{"7", "14"};
    QTest::newRow("aB misturado") << "aB" << QStringList{"7", "14"};
    QTest::newRow("Á maiúsculo") << "ÁB" << QStringList{"8"};
    QTest::newRow("á minúsculo") << "áb" << QStringList{"9"};
    QTest::newRow("só Á") << "Á" << QStringList{"8"};
    QTest::newRow("Ç maiúsculo") << "AÇ" << QStringList{"10"};
    // "Aç" matches only key 15. The accented letter is not folded, so key 10's "AÇ" stays out.
    QTest::newRow("ç minúsculo") << "Aç" << QStringList{"15"};
    QTest::newRow("por cento depois de A") << "A%" << QStringList{"11"};
    QTest::newRow("sublinhado depois de A") << "A_" << QStringList{"12"};
    QTest::newRow("barra depois de A") << "A\\" << QStringList{"13"};
    QTest::newRow("número inteiro com por cento") << "A%-05" << QStringList{"11"};
    QTest::newRow("só por cento") << "%" << QStringList{};
    QTest::newRow("só sublinhado") << "_" << QStringList{};
    QTest::newRow("só barra") << "\\" << QStringList{};
    QTest::newRow("número inteiro") << "ar-0003-a" << QStringList{"3"};
    QTest::newRow("de outra folha") << "JS-0002" << QStringList{"5"};
    QTest::newRow("nenhum") << "Z" << QStringList{};
    // One character longer than any stored number, so no row can match it.
    QTest::newRow("um a mais que o número") << "AB-080" << QStringList{};
    // An emptied box after a search: the rebuild lists the base sheet.
    QTest::newRow("vazio") << "" << QStringList{"1", "2", "3", "4"};
}

// The field-number search over a table of prefixes, the text set as it
// stands (the key filter would have made it upper case).
void TstStartup::principalPesquisaPrefixos()
{
    // setText bypasses the key filter, so lower-case and accented prefixes reach the search as
    // written.
    QFETCH(QString, prefixo);
    QFETCH(QStringList, esperadas);
    PastaTeste pasta(true, false);
    m_folhas = preparaAfloramentos();
    insereCamposDificeis(m_folhas.c);
    MessageRecorder rec;
    frmMain &m = abrePrincipal();
    // A first search puts the window in search mode, so in the empty case below the rebuild runs
    // as a search and its mode stays 1.
    m.txtPesqAflo->setText(QStringLiteral("X"));
    m.cmdPesquisar_Click();
    m.txtPesqAflo->setText(prefixo);
    if (prefixo.isEmpty()) {
        // The button refuses an empty search; coming back from an outcrop rebuilds it.
        m.MONTA_GRID();
        m.PREENCHE_GRID();
    } else {
        m.cmdPesquisar_Click();
    }
    QVERIFY2(rec.caixas.isEmpty(), qPrintable(rec.textos().join(QLatin1Char('|'))));
    QCOMPARE(chaves(m.MSF_Afloramento), esperadas);
    QCOMPARE(m.modoPesquisa(), 1);
}

// The search reads a range of an index, not the whole outcrop table, also in
// a database made before that index existed and brought up to date.
void TstStartup::principalPesquisaUsaIndice()
{
    // The index is dropped and the stored signature changed, so the schema update treats the
    // database as older and creates the index again. Its report must name that index.
    PastaTeste pasta(true, false);
    m_folhas = preparaAfloramentos();
    insereCamposDificeis(m_folhas.c);
    cnPrincipal.exec(QStringLiteral("DROP INDEX IX_LOCALIZACAO_CAMPO_NOCASE"));
    gravaAssinatura(cnPrincipal, QStringLiteral("versão anterior"));
    QVERIFY(atualizaEsquema(cnPrincipal, QStringLiteral("brelvo"), dirSql())
                .contains(QStringLiteral("index IX_LOCALIZACAO_CAMPO_NOCASE")));
    MessageRecorder rec;
    frmMain &m = abrePrincipal();
    for (const QString &prefixo : {QStringLiteral("AB"), QStringLiteral("a%"), QStringLiteral("Á")}) {
        m.txtPesqAflo->setText(prefixo);
        // Traces exactly one click, which must run exactly one SELECT.
        const Execucoes e = Execucoes::de(cnPrincipal, [&m] { m.cmdPesquisar_Click(); });
        QCOMPARE(e.selects.size(), 1);
        QStringList plano;
        // Asks SQLite for the plan of that SELECT with its values written in. Column 3 of each
        // plan row is the detail text.
        auto st = cnPrincipal.query(QStringLiteral("EXPLAIN QUERY PLAN ") + e.selects[0]);
        while (st.next())
            plano << st.text(3);
        // The field number is read by an index range search (two bounds), and no plan line is a
        // full SCAN.
        QVERIFY2(plano.filter(QRegularExpression(QStringLiteral("^SEARCH a USING INDEX IX_LOCALIZACAO_CAMPO_NOCASE "
                                                                 "\\(AFLO_CAMPO>\\? AND AFLO_CAMPO<\\?\\)")))
                         .size() == 1,
                 qPrintable(prefixo + QStringLiteral(": ") + plano.join(QLatin1String(" / "))));
        QVERIFY2(plano.filter(QRegularExpression(QStringLiteral("^SCAN"))).isEmpty(), qPrintable(plano.join(QLatin1String(" / "))));
        // The statement as the window ran it, its value bound: no row read by a full scan.
        QCOMPARE(e.passosVarredura, 0);
    }
    // The last prefix searched, "Á", matches only key 8.
    QCOMPARE(chaves(m.MSF_Afloramento), QStringList{"8"});
    QVERIFY(rec.caixas.isEmpty());
}

// A search with both boxes empty shows an information box and puts focus back on the cost-centre
// box. The list and the mode (-1) stay as they were.
void TstStartup::principalPesquisaVazia()
{
    PastaTeste pasta(true, false);
    m_folhas = preparaAfloramentos();
    MessageRecorder rec;
    frmMain &m = abrePrincipal();
    const QStringList antes = linhas(m.MSF_Afloramento);
    m.cmdLocalizarTudo->setFocus();
    QTest::mouseClick(m.cmdPesquisar, Qt::LeftButton);
    QCOMPARE(rec.textos(), QStringList{frmMain::kMsgPesquisaVazia});
    QCOMPARE(rec.caixas[0].icone, MsgIcone::Informacao);
    QCOMPARE(m.focusWidget(), m.txtCCusto);
    QCOMPARE(linhas(m.MSF_Afloramento), antes);
    QCOMPARE(m.modoPesquisa(), -1);
}

void TstStartup::principalFiltros()
{
    PastaTeste pasta(true, false);
    m_folhas = preparaAfloramentos();
    MessageRecorder rec;
    frmMain &m = abrePrincipal();
    QTest::keyClicks(m.txtCCusto, QStringLiteral("24"));
    QCOMPARE(m.txtCCusto->text(), QStringLiteral("24"));
    // A letter in the field-number box empties the cost-centre box.
    QTest::keyClicks(m.txtPesqAflo, QStringLiteral("a"));
    QCOMPARE(m.txtCCusto->text(), QString());
    QCOMPARE(m.txtPesqAflo->text(), QStringLiteral("A"));
    // Upper case at the end wherever the caret; Backspace works.
    QTest::keyClick(m.txtPesqAflo, Qt::Key_Home);
    digita(m.txtPesqAflo, QStringLiteral("r-ç"));
    QCOMPARE(m.txtPesqAflo->text(), QStringLiteral("AR-Ç"));
    QTest::keyClick(m.txtPesqAflo, Qt::Key_Backspace);
    QCOMPARE(m.txtPesqAflo->text(), QStringLiteral("AR-"));
    QTest::keyClicks(m.txtPesqAflo, QStringLiteral("0123456789"));
    // The field-number box holds at most 10 characters: "AR-" plus seven digits.
    QCOMPARE(m.txtPesqAflo->text(), QStringLiteral("AR-0123456"));
    QVERIFY(rec.caixas.isEmpty());

    // A digit in the cost-centre box empties the other; a letter is refused.
    QTest::keyClicks(m.txtCCusto, QStringLiteral("12"));
    QCOMPARE(m.txtPesqAflo->text(), QString());
    QTest::keyClicks(m.txtCCusto, QStringLiteral("x"));
    QCOMPARE(m.txtCCusto->text(), QStringLiteral("12"));
    QCOMPARE(rec.textos(), QStringList{frmMain::kMsgCentroCusto});
    QCOMPARE(rec.caixas[0].icone, MsgIcone::Informacao);
    QCOMPARE(m.focusWidget(), m.txtCCusto);
    QTest::keyClicks(m.txtCCusto, QStringLiteral("345678"));
    // The cost-centre box holds at most 7 digits.
    QCOMPARE(m.txtCCusto->text(), QStringLiteral("1234567"));
    QTest::keyClick(m.txtCCusto, Qt::Key_Backspace);
    QCOMPARE(m.txtCCusto->text(), QStringLiteral("123456"));
    // A paste is refused like any other non-digit.
    rec.limpa();
    // Ctrl+V counts as non-digit input, so the same box comes up and the text does not change.
    QTest::keyClick(m.txtCCusto, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(rec.textos(), QStringList{frmMain::kMsgCentroCusto});
    QCOMPARE(m.txtCCusto->text(), QStringLiteral("123456"));
}

void TstStartup::principalLocalizarTudoERetorno()
{
    PastaTeste pasta(true, false);
    m_folhas = preparaAfloramentos();
    MessageRecorder rec;
    frmMain &m = abrePrincipal();
    const QStringList base{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
    QTest::keyClicks(m.txtPesqAflo, QStringLiteral("js"));
    // Return triggers the default button, Pesquisar.
    QTest::keyClick(m.txtPesqAflo, Qt::Key_Return); // Enter presses "Pesquisar"
    QCOMPARE(chaves(m.MSF_Afloramento), (QStringList{QStringLiteral("4"), QStringLiteral("5")}));

    // Coming back from an outcrop rebuilds the last search, with the box's current text.
    m.MONTA_GRID();
    m.PREENCHE_GRID();
    QCOMPARE(chaves(m.MSF_Afloramento), (QStringList{QStringLiteral("4"), QStringLiteral("5")}));
    // Backspace leaves "J" in the box. A rebuild searches that text, and only the two JS-… rows
    // (keys 4 and 5) start with J.
    QTest::keyClick(m.txtPesqAflo, Qt::Key_Backspace);
    m.MONTA_GRID();
    m.PREENCHE_GRID();
    QCOMPARE(chaves(m.MSF_Afloramento), (QStringList{QStringLiteral("4"), QStringLiteral("5")}));

    // Localizar Tudo goes back to the base sheet's list and sets mode 0. A later rebuild then
    // lists the base sheet again instead of repeating the search.
    QTest::mouseClick(m.cmdLocalizarTudo, Qt::LeftButton);
    QCOMPARE(chaves(m.MSF_Afloramento), base);
    QCOMPARE(m.txtPesqAflo->text(), QStringLiteral("J")); // the boxes keep their text
    QCOMPARE(m.modoPesquisa(), 0);
    m.MONTA_GRID();
    m.PREENCHE_GRID();
    QCOMPARE(chaves(m.MSF_Afloramento), base);
    QVERIFY(rec.caixas.isEmpty());
}

void TstStartup::principalToponimiaNula()
{
    PastaTeste pasta(true, false);
    m_folhas = preparaAfloramentos();
    // A NULL toponymy row gets key 7 on sheet a, followed by key 8.
    insereAfloramento(QStringLiteral("ZZ-0001"), m_folhas.a, QVariant());
    insereAfloramento(QStringLiteral("ZZ-0002"), m_folhas.a, QStringLiteral("Depois"));
    MessageRecorder rec;
    frmMain &m = abrePrincipal();
    // Filling stops at the NULL row with one error box; key 8, after it, is never listed.
    QCOMPARE(rec.caixas.size(), 1);
    QCOMPARE(rec.caixas[0].icone, MsgIcone::Erro);
    QVERIFY(rec.caixas[0].texto.startsWith(QStringLiteral("Ocorreu um erro no preenchimento do Grid.\n\nMensagem para suporte:")));
    // The rows before the faulty one stay.
    QCOMPARE(chaves(m.MSF_Afloramento),
             (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}));
}

void TstStartup::principalDuploClique()
{
    PastaTeste pasta(true, false);
    m_folhas = preparaAfloramentos();
    MessageRecorder rec;
    frmMain &m = abrePrincipal();

    // No data row selected.
    emit m.MSF_Afloramento->duploClique();
    QCOMPARE(rec.textos(), QStringList{frmMain::kMsgEscolha});

    // An empty list.
    rec.limpa();
    // Sheet 4242 has no outcrops, so the list keeps only its title row.
    strBaseUsuario = QStringLiteral("4242");
    m.MONTA_GRID();
    m.PREENCHE_GRID();
    QCOMPARE(m.MSF_Afloramento->rows(), 1);
    emit m.MSF_Afloramento->duploClique();
    QCOMPARE(rec.textos(), QStringList{frmMain::kMsgEscolha});

    // Without the outcrop module nothing opens and the user is told so.
    rec.limpa();
    // The first click lists the empty sheet. After strBaseUsuario is reset, the second click lists
    // sheet a again, giving row 3.
    QTest::mouseClick(m.cmdLocalizarTudo, Qt::LeftButton);
    strBaseUsuario = QString::number(m_folhas.a);
    QTest::mouseClick(m.cmdLocalizarTudo, Qt::LeftButton);
    m.MSF_Afloramento->setRow(3);
    m.MSF_Afloramento->setCol(1);
    emit m.MSF_Afloramento->duploClique();
    QCOMPARE(rec.textos(), QStringList{frmMain::kMsgAfloramentoIndisponivel});
    QVERIFY(m.isVisible());

    // With it: the outcrop window for the row's key (column 2), the main window hidden.
    rec.limpa();
    QList<qint64> afloramentos;
    QList<QPair<qint64, bool>> geologos;
    bool visivelAoAbrirGeologo = true;
    // The hook records the key it gets and reports that the window opened.
    ganchosPrincipal().mostraAfloramento = [&](qint64 pk) {
        afloramentos << pk;
        return true;
    };
    ganchosPrincipal().mostraGeologo = [&](qint64 pk, bool existente) {
        geologos << qMakePair(pk, existente);
        visivelAoAbrirGeologo = m.isVisible();
    };
    m.MSF_Afloramento->setRow(3);
    m.MSF_Afloramento->setCol(1);
    emit m.MSF_Afloramento->duploClique();
    // Row 3's key comes from column 2 even though column 1 was selected. The geologist window gets
    // the same key, marked as existing, and the main window is already hidden when it opens.
    QCOMPARE(afloramentos, QList<qint64>{3});
    QCOMPARE(geologos, (QList<QPair<qint64, bool>>{qMakePair(qint64(3), true)}));
    QVERIFY(!visivelAoAbrirGeologo);
    QCOMPARE(m.MSF_Afloramento->col(), 2);
    QVERIFY(rec.caixas.isEmpty());

    // A window that fails to load is reported and the main window comes back.
    m.mostra();
    // A throwing hook produces the task error box, and the main window is visible again.
    ganchosPrincipal().mostraAfloramento = [](qint64) -> bool { throw std::runtime_error("falhou"); };
    emit m.MSF_Afloramento->duploClique();
    QCOMPARE(rec.caixas.size(), 1);
    QVERIFY(rec.caixas[0].texto.startsWith(QStringLiteral("Ocorreu um erro na execução da tarefa.\n\n")));
    QVERIFY(m.isVisible());
}

void TstStartup::principalAfloramentoNovo()
{
    PastaTeste pasta(true, false);
    m_folhas = preparaAfloramentos();
    MessageRecorder rec;
    frmMain &m = abrePrincipal();
    // Without the hook, a new outcrop cannot open and the same box as for double-click comes up.
    QTest::mouseClick(m.cmdCadastrarAfloramento, Qt::LeftButton);
    QCOMPARE(rec.textos(), QStringList{frmMain::kMsgAfloramentoIndisponivel});
    rec.limpa();
    QList<qint64> afloramentos;
    QList<QPair<qint64, bool>> geologos;
    ganchosPrincipal().mostraAfloramento = [&](qint64 pk) {
        afloramentos << pk;
        return true;
    };
    ganchosPrincipal().mostraGeologo = [&](qint64 pk, bool existente) { geologos << qMakePair(pk, existente); };
    QTest::mouseClick(m.cmdCadastrarAfloramento, Qt::LeftButton);
    // A new outcrop passes key -1 to both hooks, the geologist as not existing, and hides the main
    // window.
    QCOMPARE(afloramentos, QList<qint64>{-1});
    QCOMPARE(geologos, (QList<QPair<qint64, bool>>{qMakePair(qint64(-1), false)}));
    QVERIFY(!m.isVisible());
    QVERIFY(rec.caixas.isEmpty());
}

void TstStartup::principalRedimensiona_data()
{
    // 0 keeps the test font. 13 points makes the text taller than the twips layout was measured
    // for.
    QTest::addColumn<qreal>("pontos"); // the application's font size; 0: as the test's font has it
    QTest::newRow("fonte dos testes") << 0.0;
    // Text taller than the twips were measured for (Noto Sans's lines are
    // taller than DejaVu Sans's): the tops above the list move down.
    QTest::newRow("fonte mais alta") << 13.0;
}

void TstStartup::principalRedimensiona()
{
    QFETCH(qreal, pontos);
    const QFont antes = QApplication::font();
    // The guard puts the application font back even when a failed check leaves the function early.
    const auto volta = qScopeGuard([&] { QApplication::setFont(antes); });
    if (pontos > 0) {
        QFont f = antes;
        f.setPointSizeF(pontos);
        QApplication::setFont(f);
    }
    PastaTeste pasta(true, false);
    m_folhas = preparaAfloramentos();
    frmMain &m = abrePrincipal();
    m.setWindowState(Qt::WindowNoState);
    // Inside the screen (offscreen, 800 x 600): a larger size is cut to it.
    m.resize(760, 560);
    QCoreApplication::processEvents();
    QCOMPARE(m.size(), QSize(760, 560));
    auto tw = twipsParaPixels;
    // Both buttons keep their right edges a fixed number of twips from the window's right edge.
    QCOMPARE(m.cmdSair->geometry().right() + 1, 760 - tw(140));
    QCOMPARE(m.cmdAjuda->geometry().right() + 1, 760 - tw(1610));
    // The frame's exact height only holds with the test font; a taller font moves the tops above
    // the list down.
    if (pontos == 0)
        QCOMPARE(m.fraAfloramentos->size(), QSize(760 - tw(150), 560 - tw(2150)));
    QCOMPARE(m.fraAfloramentos->width(), 760 - tw(150));
    // The grid is its frame's size less 150 by 450 twips.
    QCOMPARE(m.MSF_Afloramento->size(), m.fraAfloramentos->size() - QSize(tw(150), tw(450)));
    QCOMPARE(m.fraPesquisa->width(), m.fraAfloramentos->width());
    // The toponymy takes the room the other columns leave in the view: every
    // column in sight, no horizontal scroll bar for these short texts.
    QCoreApplication::processEvents();
    const Grid *g = m.MSF_Afloramento;
    // The four column widths add up to the viewport width exactly, so the horizontal scroll bar
    // has nothing to scroll.
    QCOMPARE(g->columnWidth(0) + g->columnWidth(1) + g->columnWidth(2) + g->columnWidth(3), g->viewport()->width());
    QCOMPARE(g->horizontalScrollBar()->maximum(), 0);
    // Everything sits inside the window: the list frame ends above its bottom edge.
    QVERIFY(m.fraAfloramentos->geometry().bottom() < 560);
    QVERIFY(m.fraPesquisa->geometry().bottom() < m.Label3->geometry().top());
    QVERIFY(m.Label3->geometry().bottom() < m.fraAfloramentos->geometry().top());
}

void TstStartup::principalRolagem_data()
{
    // The window size, and how many outcrops of long toponymy are added to sheet a.
    QTest::addColumn<QSize>("janela");
    QTest::addColumn<int>("linhas");      // more outcrops on the sheet, with the longest toponymy
    QTest::newRow("larga, poucas linhas") << QSize(780, 560) << 1;
    QTest::newRow("larga, com barra vertical") << QSize(780, 560) << 60;
    QTest::newRow("estreita") << QSize(640, 420) << 60;
}

// The main list with toponymies at their longest (180 characters): the
// horizontal scroll bar starts where the view is (at the left, the row
// selector in sight), scrolls to the end of every column, the longest
// toponymy whole at the end, and back; each cell's tip is its whole text.
void TstStartup::principalRolagem()
{
    QFETCH(QSize, janela);
    QFETCH(int, linhas);
    PastaTeste pasta(true, false);
    m_folhas = preparaAfloramentos();
    // Three repeats cut to 174 characters plus " final" make exactly 180.
    const QString longa = QStringLiteral("Fazenda Boa Esperança, margem esquerda do córrego das Pedras Altas, ")
                              .repeated(3)
                              .left(174)
                          + QStringLiteral(" final");
    QCOMPARE(longa.size(), 180);
    // The middle row gets the whole long text and every other row its first 60 characters. The
    // field numbers are zero-padded to four digits (LG-0000…).
    for (int i = 0; i < linhas; ++i)
        insereAfloramento(QStringLiteral("LG-%1").arg(i, 4, 10, QLatin1Char('0')), m_folhas.a,
                          i == linhas / 2 ? longa : longa.left(60));
    MessageRecorder rec;
    frmMain &m = abrePrincipal();
    m.setWindowState(Qt::WindowNoState);
    m.resize(janela);
    // Waits until the window is on screen, so the layout and the scroll bars have their real
    // sizes.
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    QCoreApplication::processEvents();
    Grid *g = m.MSF_Afloramento;
    QScrollBar *barra = g->horizontalScrollBar();
    int linhaLonga = 0;
    // Finds the grid row that holds the long text; its model row is one less, because of the title
    // row.
    for (int r = 1; r < g->rows() && !linhaLonga; ++r)
        if (g->textMatrix(r, 3) == longa)
            linhaLonga = r;
    QVERIFY(linhaLonga > 0);

    // At the start: the thumb at the left, as the view.
    QCOMPARE(barra->value(), 0);
    QCOMPARE(g->horizontalHeader()->offset(), 0);
    QCOMPARE(g->columnViewportPosition(0), 0);
    QVERIFY(barra->isVisible());
    // The scroll bar spans what the columns pass the view by.
    int total = 0;
    for (int c = 0; c < g->cols(); ++c)
        total += g->columnWidth(c);
    // The bar ranges over what the columns exceed the viewport by, one viewport width per page.
    QCOMPARE(barra->maximum(), total - g->viewport()->width());
    QCOMPARE(barra->pageStep(), g->viewport()->width());
    // The toponymy column holds its longest text whole.
    const QRect celula = g->visualRect(g->model()->index(linhaLonga - 1, 3));
    QVERIFY2(celula.width() > g->fontMetrics().horizontalAdvance(longa),
             qPrintable(QStringLiteral("%1 <= %2").arg(celula.width()).arg(g->fontMetrics().horizontalAdvance(longa))));

    // At the thumb's end the last column's end is in sight.
    barra->setValue(barra->maximum());
    QCoreApplication::processEvents();
    // At the bar's end, the header is offset by the full range and the toponymy column ends at the
    // viewport's right edge.
    QCOMPARE(g->horizontalHeader()->offset(), barra->maximum());
    QCOMPARE(g->columnViewportPosition(3) + g->columnWidth(3), g->viewport()->width());
    // Back at the left the row selector is in sight again.
    barra->setValue(0);
    QCoreApplication::processEvents();
    QCOMPARE(g->columnViewportPosition(0), 0);

    // The whole text at hand in each cell's tip.
    QCOMPARE(g->model()->data(g->model()->index(linhaLonga - 1, 3), Qt::ToolTipRole).toString(), longa);
    QCOMPARE(g->model()->data(g->model()->index(0, 1), Qt::ToolTipRole).toString(), QStringLiteral("AR-0001"));
    QVERIFY(rec.caixas.isEmpty());
}

void TstStartup::principalAjuda_data()
{
    // -1 deletes the row for version 4.2, 0 marks its update as not done, 1 as done.
    QTest::addColumn<int>("flag42");   // -1: no row for 4.2
    QTest::addColumn<bool>("pastaHelp");
    QTest::addColumn<bool>("leitor");
    QTest::addColumn<bool>("manual");
    QTest::addColumn<QString>("aviso"); // empty: the manual opens
    QTest::newRow("atualização 4.2 pendente") << 0 << true << true << true << frmMain::kAjudaIndisponivel;
    QTest::newRow("sem linha e sem help") << -1 << false << true << false << frmMain::kAjudaIndisponivel;
    // Where the manual is: "%1" stands for its path, in the platform's form.
    QTest::newRow("sem leitor de PDF")
        << 1 << true << false << true
        << QStringLiteral("É necessário um leitor de arquivos PDF para abrir a ajuda do sistema.\n\n"
                          "Visite o site de um fabricante de leitores de PDF, como https://okular.kde.org, "
                          "e instale o programa para poder abrir o manual.\n\n"
                          "O manual do sistema está em %1.");
    QTest::newRow("sem leitor nem manual") << 1 << true << false << false << frmMain::kSemLeitorPdf;
    QTest::newRow("manual ausente") << 1 << true << true << false << frmMain::kManualAusente;
    QTest::newRow("abre o manual") << 1 << true << true << true << QString();
    QTest::newRow("sem linha com help") << -1 << true << true << true << QString();
}

void TstStartup::principalAjuda()
{
    QFETCH(int, flag42);
    QFETCH(bool, pastaHelp);
    QFETCH(bool, leitor);
    QFETCH(bool, manual);
    QFETCH(QString, aviso);
    PastaTeste pasta(true, false);
    m_folhas = preparaAfloramentos();
    // The value is written into the 4.2 row's success flag, or the row is removed when it is -1.
    if (flag42 < 0)
        cnPrincipal.exec(QStringLiteral("DELETE FROM VERSAO_BREL WHERE VERSAO = '4.2'"));
    else
        cnPrincipal.exec(QStringLiteral("UPDATE VERSAO_BREL SET ATUALIZACAO_BEM_SUCEDIDA = ?1 WHERE VERSAO = '4.2'"), {flag42});
    if (!pastaHelp)
        QVERIFY(QDir(pasta.caminho(QStringLiteral("help"))).removeRecursively());
    else if (manual) {
        // A one-line PDF header is enough for the manual to exist.
        QFile f(pasta.caminho(QStringLiteral("help/Manual_BRELVO.pdf")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4\n");
    }
    PlataformaFalsa p;
    p.leitorPdf = leitor;
    MessageRecorder rec;
    frmMain &m = abrePrincipal();
    QTest::mouseClick(m.cmdAjuda, Qt::LeftButton);
    if (aviso.isEmpty()) {
        QVERIFY(rec.caixas.isEmpty());
        // The manual goes to the platform's opener by the path as built, not in native form.
        QCOMPARE(p.documentosAbertos, QStringList{pasta.caminho(QStringLiteral("help/Manual_BRELVO.pdf"))});
    } else {
        // Only the no-reader text carries the manual's path, with native separators.
        if (aviso.contains(QLatin1String("%1")))
            aviso = aviso.arg(QDir::toNativeSeparators(pasta.caminho(QStringLiteral("help/Manual_BRELVO.pdf"))));
        QCOMPARE(rec.textos(), QStringList{aviso});
        QCOMPARE(rec.caixas[0].titulo, kTituloAviso);
        QCOMPARE(rec.caixas[0].icone, MsgIcone::Aviso);
        QVERIFY(p.documentosAbertos.isEmpty());
    }
}

void TstStartup::principalExportar_data()
{
    QTest::addColumn<int>("flag42");
    QTest::addColumn<ConfiguracaoRegional>("regional");
    QTest::addColumn<bool>("modulo");     // export module registered
    QTest::addColumn<QStringList>("textos");
    QTest::addColumn<bool>("abre");
    // Brazil with language PTB, ',' for decimals and '.' for grouping is the setting accepted
    // without a note.
    const ConfiguracaoRegional br{QStringLiteral("Brasil"), QStringLiteral("PTB"), QStringLiteral(","), QStringLiteral(".")};
    ConfiguracaoRegional us{QStringLiteral("United States"), QStringLiteral("ENU"), QStringLiteral("."), QStringLiteral(",")};
    ConfiguracaoRegional pt = br;
    pt.idioma = QStringLiteral("PTP");
    ConfiguracaoRegional decimalPonto = br;
    decimalPonto.decimal = QStringLiteral(".");
    ConfiguracaoRegional semMilhar = br;
    semMilhar.milhar = QString();
    // An update not done for 4.2 shows a warning and export does not open.
    QTest::newRow("atualização pendente") << 0 << br << true << QStringList{frmMain::kExportacaoIndisponivel} << false;
    QTest::newRow("Brasil") << 1 << br << true << QStringList{} << true;
    // Country and language are compared without regard to case.
    QTest::newRow("Brasil em maiúsculas") << 1
        << ConfiguracaoRegional{QStringLiteral("BRASIL"), QStringLiteral("ptb"), QStringLiteral(","), QStringLiteral(".")}
        << true << QStringList{} << true;
    // Any other setting shows an information note, but export still opens.
    QTest::newRow("Estados Unidos") << 1 << us << true << QStringList{frmMain::kRegional} << true;
    QTest::newRow("idioma de Portugal") << 1 << pt << true << QStringList{frmMain::kRegional} << true;
    QTest::newRow("decimal ponto") << 1 << decimalPonto << true << QStringList{frmMain::kRegional} << true;
    QTest::newRow("sem agrupamento") << 1 << semMilhar << true << QStringList{frmMain::kRegional} << true;
}

void TstStartup::principalExportar()
{
    QFETCH(int, flag42);
    QFETCH(ConfiguracaoRegional, regional);
    QFETCH(bool, modulo);
    QFETCH(QStringList, textos);
    QFETCH(bool, abre);
    PastaTeste pasta(true, false);
    m_folhas = preparaAfloramentos();
    cnPrincipal.exec(QStringLiteral("UPDATE VERSAO_BREL SET ATUALIZACAO_BEM_SUCEDIDA = ?1 WHERE VERSAO = '4.2'"), {flag42});
    PlataformaFalsa p;
    p.regional = regional;
    MessageRecorder rec;
    frmMain &m = abrePrincipal();
    QList<QWidget *> donos;
    if (modulo)
        ganchosPrincipal().mostraExporta = [&](QWidget *dono) { donos << dono; };
    QTest::mouseClick(m.cmdExporta, Qt::LeftButton);
    QCOMPARE(rec.textos(), textos);
    if (!textos.isEmpty()) {
        QCOMPARE(rec.caixas[0].titulo, kTituloAviso);
        // The regional note is an information box; the other text is a warning.
        QCOMPARE(rec.caixas[0].icone, textos[0] == frmMain::kRegional ? MsgIcone::Informacao : MsgIcone::Aviso);
    }
    // The export hook receives the main window as owner, once, or not at all.
    QCOMPARE(donos, abre ? QList<QWidget *>{&m} : QList<QWidget *>{});
}

void TstStartup::sairCopias()
{
    PastaTeste pasta(true, false);
    m_folhas = preparaAfloramentos();
    // A fixed clock makes the copies' names predictable.
    frmMain::relogio = [] { return QDateTime(QDate(2026, 2, 3), QTime(14, 5, 9)); };
    MessageRecorder rec;
    frmMain &m = abrePrincipal();
    QTest::mouseClick(m.cmdSair, Qt::LeftButton);
    QVERIFY(rec.caixas.isEmpty());
    QCOMPARE(m_fins, 1);
    // Leaving through "Sair" makes the copies, unloads every form and closes all three
    // connections.
    QVERIFY(Forms::carregadas().isEmpty());
    QVERIFY(!cnPrincipal.isOpen() && !cnRecMin.isOpen() && !cnPetrografia.isOpen());
    QCOMPARE(arquivosEm(pasta.caminho(QStringLiteral("backup"))),
             (QStringList{QStringLiteral("brelvo_03022026_140509.bak"), QStringLiteral("petrografia_03022026_140509.bak"),
                          QStringLiteral("recmin_03022026_140509.bak")}));
    // Each copy holds its database whole (a snapshot, not the same bytes).
    for (const QString &b : {QStringLiteral("brelvo"), QStringLiteral("petrografia"), QStringLiteral("recmin")}) {
        const QString copia = pasta.caminho(QStringLiteral("backup/%1_03022026_140509.bak").arg(b));
        // Each copy must pass its own integrity check and hold the same content as its source,
        // which is compared by content, not by raw bytes.
        QCOMPARE(copias_teste::verificaIntegridade(copia), QStringLiteral("ok"));
        QCOMPARE(copias_teste::conteudoBanco(copia), copias_teste::conteudoBanco(pasta.caminho(QStringLiteral("bd/%1.db").arg(b))));
    }
}

void TstStartup::sairSemPastaBackup()
{
    PastaTeste pasta(true, false);
    m_folhas = preparaAfloramentos();
    // With the backup folder gone, the copies cannot be written anywhere.
    QVERIFY(QDir(pasta.caminho(QStringLiteral("backup"))).removeRecursively());
    frmMain::relogio = [] { return QDateTime(QDate(2026, 12, 31), QTime(23, 59, 58)); };
    MessageRecorder rec;
    frmMain &m = abrePrincipal();
    FechaConexaoPrincipal(); // fingerprints of the files at rest
    const QStringList bancos{kArquivoPrincipal, kArquivoPetrografia, kArquivoRecMin};
    QList<QByteArray> antes;
    for (const QString &b : bancos)
        antes << resumo(pasta.caminho(QStringLiteral("bd/") + b));
    // The bd listing before leaving, to show no temporary or journal file stays behind.
    const QStringList bd = arquivosEm(pasta.caminho(QStringLiteral("bd")));

    QTest::mouseClick(m.cmdSair, Qt::LeftButton);
    QCOMPARE(m_fins, 1);
    QVERIFY(Forms::carregadas().isEmpty());
    // A single error box names every copy that could not be made. The backup folder is not
    // recreated and the databases keep their bytes.
    QCOMPARE(rec.caixas.size(), 1);
    const QString t = rec.caixas[0].texto;
    QCOMPARE(rec.caixas[0].icone, MsgIcone::Erro);
    QVERIFY2(t.startsWith(frmMain::kFraseCopia + QStringLiteral("\n\nMensagem para suporte:\nNº: ")), qPrintable(t));
    QVERIFY(t.contains(QStringLiteral("brelvo_31122026_235958.bak")));
    QVERIFY(t.contains(QStringLiteral("petrografia_31122026_235958.bak")));
    QVERIFY(t.contains(QStringLiteral("recmin_31122026_235958.bak")));
    QVERIFY(!QFileInfo::exists(pasta.caminho(QStringLiteral("backup"))));
    for (int i = 0; i < bancos.size(); ++i)
        QCOMPARE(resumo(pasta.caminho(QStringLiteral("bd/") + bancos[i])), antes[i]);
    QCOMPARE(arquivosEm(pasta.caminho(QStringLiteral("bd"))), bd);
}

void TstStartup::sairNaoSobrescreve()
{
    PastaTeste pasta(true, false);
    m_folhas = preparaAfloramentos();
    frmMain::relogio = [] { return QDateTime(QDate(2026, 2, 3), QTime(14, 5, 9)); };
    {
        // A file already occupies the name the petrography copy would take at this clock time.
        QFile f(pasta.caminho(QStringLiteral("backup/petrografia_03022026_140509.bak")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("anterior");
    }
    MessageRecorder rec;
    frmMain &m = abrePrincipal();
    QTest::mouseClick(m.cmdSair, Qt::LeftButton);
    QCOMPARE(m_fins, 1);
    // A name of the set taken (another user leaving in the same second):
    // the whole set takes a name of its own, never one copy alone, and the
    // file there stays as it was.
    QVERIFY2(rec.caixas.isEmpty(), qPrintable(rec.textos().join(QLatin1Char('\n'))));
    QFile f(pasta.caminho(QStringLiteral("backup/petrografia_03022026_140509.bak")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("anterior"));
    // The whole set takes the "_2" name, and the file that was there keeps its content.
    QCOMPARE(arquivosEm(pasta.caminho(QStringLiteral("backup"))),
             (QStringList{QStringLiteral("brelvo_03022026_140509_2.bak"), QStringLiteral("petrografia_03022026_140509.bak"),
                          QStringLiteral("petrografia_03022026_140509_2.bak"), QStringLiteral("recmin_03022026_140509_2.bak")}));
    for (const QString &b : {QStringLiteral("brelvo"), QStringLiteral("petrografia"), QStringLiteral("recmin")})
        QCOMPARE(copias_teste::conteudoBanco(pasta.caminho(QStringLiteral("backup/%1_03022026_140509_2.bak").arg(b))),
                 copias_teste::conteudoBanco(pasta.caminho(QStringLiteral("bd/%1.db").arg(b))));
}

void TstStartup::fecharPelaBarraSemCopias()
{
    PastaTeste pasta(true, false);
    m_folhas = preparaAfloramentos();
    MessageRecorder rec;
    frmMain &m = abrePrincipal();
    // Closing through the title bar may already have unloaded the window, so either close()
    // succeeding or the window being gone is accepted.
    QVERIFY(m.close() || !Forms::isLoaded<frmMain>());
    QCOMPARE(m_fins, 1);
    QVERIFY(Forms::carregadas().isEmpty());
    QVERIFY(!cnPrincipal.isOpen() && !cnRecMin.isOpen() && !cnPetrografia.isOpen());
    // Closing this way ends the program without making copies or showing a box.
    QVERIFY(arquivosEm(pasta.caminho(QStringLiteral("backup"))).isEmpty());
    QVERIFY(rec.caixas.isEmpty());
}

void TstStartup::inicioRemoveCopiasParciais()
{
    // A Zorv killed while leaving left its partial copy; another user's is
    // still being written.
    PastaTeste pasta(false, false);
    PlataformaFalsa p;
    p.processos = {nomeArquivoZorv()};
    // A second running copy of the program with the pid named in the middle partial file.
    ProcessoAtivo outro;
    outro.pid = 424242;
    outro.nome = nomeArquivoZorv();
    p.lista << outro;
    // The partial names carry a process id. 999999 is not in the fake process list, so its partial
    // is deleted. 424242 is, so that one is kept, and so is the finished .bak.
    const QStringList nomes{QStringLiteral("brelvo_03022026_140509.bak.999999.parcial"),
                            QStringLiteral("brelvo_03022026_140509.bak.424242.parcial"),
                            QStringLiteral("recmin_03022026_140509.bak")};
    for (const QString &n : nomes) {
        QFile f(pasta.caminho(QStringLiteral("backup/") + n));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    MessageRecorder rec;
    Main();
    QVERIFY(rec.caixas.isEmpty());
    QCOMPARE(arquivosEm(pasta.caminho(QStringLiteral("backup"))),
             (QStringList{nomes[1], nomes[2]}));
}

void TstStartup::principalBancoEmUso()
{
    // Another user's Zorv holds the main database past the wait: one box
    // names the file and tells, in Portuguese, to try again; the list says
    // it was not read rather than show no outcrop.
    const QScopedValueRollback<int> espera(db::esperaLockMs, 300);
    PastaTeste pasta(true, false);
    m_folhas = preparaAfloramentos();
    MessageRecorder rec;
    frmMain &m = abrePrincipal();
    const QStringList antes = linhas(m.MSF_Afloramento);
    db::Connection outro;
    outro.open(pasta.caminho(QStringLiteral("bd/brelvo.db")));
    // An exclusive transaction with an uncommitted write keeps other connections from reading the
    // file until it ends.
    outro.exec(QStringLiteral("BEGIN EXCLUSIVE"));
    outro.exec(QStringLiteral("UPDATE BV_CADASTRO_LOCALIZACAO SET TOPONIMIA = TOPONIMIA"));
    rec.limpa();
    QTest::mouseClick(m.cmdLocalizarTudo, Qt::LeftButton);
    QCOMPARE(rec.caixas.size(), 1);
    QCOMPARE(rec.caixas[0].texto,
             kMsgBancoOcupadoLeitura.arg(QDir::toNativeSeparators(
                 QFileInfo(pasta.caminho(QStringLiteral("bd/brelvo.db"))).absoluteFilePath())));
    QVERIFY(rec.caixas[0].texto.contains(QStringLiteral("Tente novamente")));
    // The grid is marked as not read and holds only its title row, instead of looking like an
    // empty sheet.
    QVERIFY(m.MSF_Afloramento->naoLida());
    QCOMPARE(m.MSF_Afloramento->rows(), 1);
    outro.exec(QStringLiteral("ROLLBACK"));
    rec.limpa();
    // Once the other transaction rolls back, the same click lists the rows from before and clears
    // the not-read mark.
    QTest::mouseClick(m.cmdLocalizarTudo, Qt::LeftButton);
    QVERIFY(rec.caixas.isEmpty());
    QCOMPARE(linhas(m.MSF_Afloramento), antes);
    QVERIFY(!m.MSF_Afloramento->naoLida());
}

// Generates main: it creates the application object and runs every private slot of TstStartup in
// declaration order, with init and cleanup around each.
QTEST_MAIN(TstStartup)
#include "tst_startup.moc"
