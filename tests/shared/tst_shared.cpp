/*
 * Exercises the shared layer: the db wrapper (bound parameters, nested transactions through
 * savepoints, deadlines, the PTBR collation, attach guards, damage detection and refusal), the
 * Portuguese texts built from SQLite and errno codes, version numbers, copy counting, locale codes
 * and password storage. Most database slots build their own files in a QTemporaryDir or in memory,
 * while the slots that use PastaTeste work through the global connections it makes available, such
 * as cnPrincipal. MessageRecorder captures message boxes instead of showing them, so a test reads
 * what was shown from its caixas. db::setAoDanificar installs a hook shared by every connection,
 * and the tests that set it reset it with an empty function once their failing steps are done.
 */
#include "Apoio.h"
#include "Conexoes.h"
#include "DanosBanco.h"
#include "Mensagens.h"
#include "PastaPrograma.h"
#include "Senha.h"
#include "Versao.h"
#include "db/Database.h"
#include "platform/Plataforma.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <optional>
#include <sqlite3.h>
#ifdef Q_OS_LINUX
#include <sys/wait.h>
#include <unistd.h>
#endif

class TstShared : public QObject {
    Q_OBJECT
private slots:
    void bancoParametrosComAspas();
    void bancoTransacaoDesfazFalha();
    void bancoErroEstendido();
    void bancoPrazoInterrompe();
    void bancoColacaoSemAcento();
    void bancoColacaoIgualAoFolding();
    void bancoArquivoInexistenteNaoCria();
    void anexoTransacaoCobreOsDois_data();
    void anexoTransacaoCobreOsDois();
    void anexoRecusa_data();
    void anexoRecusa();
    void danoApontaArquivo_data();
    void danoApontaArquivo();
    void recusaAposDano();
    void danoDeCelulas_data();
    void danoDeCelulas();
    void danoDoArquivoDaInstrucao_data();
    void danoDoArquivoDaInstrucao();
    void textoSuporte_data();
    void textoSuporte();
    void textoAlteradoPorOutro_data();
    void textoAlteradoPorOutro();
    void descricaoDasCausas_data();
    void descricaoDasCausas();
    void erroCapturadoEmPortugues_data();
    void erroCapturadoEmPortugues();
    void caixaSemPermissao_data();
    void caixaSemPermissao();
    void numeroVersao_data();
    void numeroVersao();
    void atualizacaoConcluida_data();
    void atualizacaoConcluida();
    void columnExistsDiferenciaMaiusculas();
    void diretorioExiste();
    void contaCopias_data();
    void contaCopias();
    void copiaEncerradaNaoConta();
    void codigoIdioma_data();
    void codigoIdioma();
    void senhaHash();
    void protegeSenhas();
    void conexaoFalhaMostraSuporte();
};

void TstShared::bancoParametrosComAspas()
{
    db::Connection cn;
    // ":memory:" with the create flag gives each connection a private, empty database.
    cn.open(QStringLiteral(":memory:"), true);
    cn.exec(QStringLiteral("CREATE TABLE t (a TEXT)"));
    // Text shaped like SQL, bound through ?1, must be stored verbatim.
    const QString malicioso = QStringLiteral("x'); DROP TABLE t; --");
    cn.exec(QStringLiteral("INSERT INTO t VALUES (?1)"), {malicioso});
    QCOMPARE(cn.scalar(QStringLiteral("SELECT a FROM t"))->toString(), malicioso);
    // The table still exists, so the DROP inside the text never ran.
    QVERIFY(cn.hasTable(QStringLiteral("t")));
}

void TstShared::bancoTransacaoDesfazFalha()
{
    db::Connection cn;
    cn.open(QStringLiteral(":memory:"), true);
    // With AUTOINCREMENT the next key comes from sqlite_sequence, which the rollback undoes too;
    // that is why the retry gets key 1.
    cn.exec(QStringLiteral("CREATE TABLE t (a INTEGER PRIMARY KEY AUTOINCREMENT, b TEXT NOT NULL)"));
    try {
        db::Transaction t(cn);
        cn.exec(QStringLiteral("INSERT INTO t (b) VALUES ('um')"));
        {
            // An inner Transaction on an open one becomes a savepoint; its commit only releases
            // the savepoint, so the outer rollback still removes 'dois'.
            db::Transaction interna(cn); // joins through a savepoint
            cn.exec(QStringLiteral("INSERT INTO t (b) VALUES ('dois')"));
            interna.commit();
        }
        // The NOT NULL violation throws before t.commit(), so t is destroyed uncommitted while the
        // exception unwinds and rolls everything back.
        cn.exec(QStringLiteral("INSERT INTO t (b) VALUES (NULL)")); // fails
        t.commit();
        QFAIL("a violação deveria ter falhado");
    } catch (const db::DbError &) {
    }
    // Zero rows: both 'um' and the inner, "committed" 'dois' are gone.
    QCOMPARE(cn.scalar(QStringLiteral("SELECT count(*) FROM t"))->toInt(), 0);
    // Nothing is left open, so the Transaction below starts at top level rather than as a
    // savepoint.
    QVERIFY(!cn.inTransaction());
    // A retry after the failure works and gets a fresh key.
    db::Transaction t(cn);
    cn.exec(QStringLiteral("INSERT INTO t (b) VALUES ('tres')"));
    t.commit();
    QCOMPARE(cn.lastInsertId(), 1); // the rolled-back keys were never committed
}

void TstShared::bancoErroEstendido()
{
    db::Connection cn;
    cn.open(QStringLiteral(":memory:"), true);
    cn.exec(QStringLiteral("CREATE TABLE t (a INTEGER UNIQUE)"));
    cn.exec(QStringLiteral("INSERT INTO t VALUES (1)"));
    try {
        cn.exec(QStringLiteral("INSERT INTO t VALUES (1)"));
        QFAIL("deveria falhar");
    } catch (const db::DbError &e) {
        // The extended code is kept, not only the primary SQLITE_CONSTRAINT.
        QCOMPARE(e.code(), SQLITE_CONSTRAINT_UNIQUE);
        QVERIFY(e.message().contains(QStringLiteral("UNIQUE")));
        // ErroCapturado::de carries that extended code as numero, the number the support box
        // prints.
        const ErroCapturado c = ErroCapturado::de(e);
        QCOMPARE(c.numero, qint64(SQLITE_CONSTRAINT_UNIQUE));
    }
}

void TstShared::bancoPrazoInterrompe()
{
    db::Connection cn;
    cn.open(QStringLiteral(":memory:"), true);
    // A recursive query with no bound, which never ends on its own.
    const QString semFim = QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c) SELECT count(*) FROM c");
    // Bounded at 200000 rows: it takes a while yet finishes.
    const QString longa = QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c WHERE x < 200000) "
                                         "SELECT count(*) FROM c");
    {
        // A deadline far off leaves a long statement alone.
        db::Prazo folgado(cn, QDeadlineTimer(std::chrono::minutes(5)));
        // With five minutes to spare the long query completes and the guard reports no expiry.
        QCOMPARE(cn.scalar(longa)->toInt(), 200000);
        QVERIFY(!folgado.esgotado());
    }
    {
        // A 200 ms guard stops the unbounded query, which surfaces as SQLITE_INTERRUPT.
        db::Prazo p(cn, QDeadlineTimer(std::chrono::milliseconds(200)));
        try {
            cn.scalar(semFim);
            QFAIL("deveria ser interrompida");
        } catch (const db::DbError &e) {
            QCOMPARE(e.code(), SQLITE_INTERRUPT);
        }
        // esgotado tells the caller that the deadline is what stopped the statement.
        QVERIFY(p.esgotado());
    }
    // Gone with its guard.
    QCOMPARE(cn.scalar(longa)->toInt(), 200000);
}

void TstShared::bancoColacaoSemAcento()
{
    db::Connection cn;
    cn.open(QStringLiteral(":memory:"), true);
    cn.exec(QStringLiteral("CREATE TABLE t (d TEXT)"));
    // The same word with and without accent and in both cases, among others.
    for (const char *d : {"Basalto", "ácido", "Acido", "arenito", "Ágata", "Zircão"})
        cn.exec(QStringLiteral("INSERT INTO t VALUES (?1)"), {QString::fromUtf8(d)});
    QStringList ordem;
    auto st = cn.query(QStringLiteral("SELECT d FROM t ORDER BY d COLLATE PTBR"));
    while (st.next())
        ordem << st.text(0);
    // Accents and case are set aside in the ordering, so ácido and Ágata sort between Acido and
    // arenito; the two spellings of ácido still keep an order of their own, Acido first.
    QCOMPARE(ordem, QStringList({QStringLiteral("Acido"), QStringLiteral("ácido"), QStringLiteral("Ágata"),
                                 QStringLiteral("arenito"), QStringLiteral("Basalto"), QStringLiteral("Zircão")}));
}

// The collation's ASCII shortcut orders every pair as the folded comparison
// does: case pairs, prefixes, accents (composed and decomposed), an accent
// after a common ASCII prefix, punctuation.
void TstShared::bancoColacaoIgualAoFolding()
{
    db::Connection cn;
    cn.open(QStringLiteral(":memory:"), true);
    const QStringList textos{QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("ab"), QStringLiteral("Ab"),
                             QStringLiteral("aB"), QStringLiteral("abc"), QStringLiteral(""), QStringLiteral("Acido"),
                             QStringLiteral("ácido"), QStringLiteral("a\u0301cido"), QStringLiteral("Acid"),
                             QStringLiteral("Cianita"), QStringLiteral("Clorita"), QStringLiteral("Calcita (espática)"),
                             QStringLiteral("Calcita-magnesiana"), QStringLiteral("Calcita"), QStringLiteral("Zircão"),
                             QStringLiteral("Zircao"), QStringLiteral("Zirc"), QStringLiteral("e"),
                             QStringLiteral("e\u0301"), QStringLiteral("E\u0301"), QStringLiteral("é"), QStringLiteral("[x]"), QStringLiteral("_x"),
                             QStringLiteral("Ortoclásio"), QStringLiteral("Ortoclasio"), QStringLiteral("Ortopiroxênio")};
    // Every ordered pair, each text with itself included: 28 × 28 = 784 comparisons.
    for (const QString &a : textos)
        for (const QString &b : textos) {
            // Compared by equality with the CASE result, so compareFolded must give exactly -1, 0
            // or 1 for this to pass.
            const int esperado = db::compareFolded(a, b);
            // The COLLATE on the right operand makes both < and = use PTBR; a and b are bound as
            // ?1 and ?2.
            const int sql = cn.scalar(QStringLiteral("SELECT CASE WHEN ?1 < ?2 COLLATE PTBR THEN -1 "
                                                     "WHEN ?1 = ?2 COLLATE PTBR THEN 0 ELSE 1 END"),
                                      {a, b})->toInt();
            QVERIFY2(sql == esperado, qPrintable(a + QStringLiteral(" / ") + b));
        }
}

void TstShared::bancoArquivoInexistenteNaoCria()
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("nao_existe.db"));
    db::Connection cn;
    // Without the create flag, open throws on a missing file.
    QVERIFY_THROWS_EXCEPTION(db::DbError, cn.open(arquivo));
    QVERIFY(!cn.isOpen());
    // The failed open leaves no file behind.
    QVERIFY(!QFile::exists(arquivo));
    // A connection whose open failed refuses statements by throwing.
    QVERIFY_THROWS_EXCEPTION(db::DbError, cn.exec(QStringLiteral("SELECT 1")));
    // A file that is not a database fails on opening, not later.
    QFile lixo(dir.filePath(QStringLiteral("lixo.db")));
    QVERIFY(lixo.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' lack the SQLite header.
    lixo.write(QByteArray(4096, 'x'));
    lixo.close();
    // The content is checked while opening, so the bad file throws here rather than at the first
    // query.
    QVERIFY_THROWS_EXCEPTION(db::DbError, cn.open(lixo.fileName()));
    QVERIFY(!cn.isOpen());
}

// Two database files with one table each, "a" and "b".
struct DoisBancos {
    // Declared before cn, so on destruction the connection closes before the temporary folder is
    // removed.
    QTemporaryDir dir;
    db::Connection cn;
    QString outro;
    DoisBancos()
    {
        // b.db is created and its connection closed before a.db opens, so the file exists for
        // later attaches and for linhasDeB.
        outro = dir.filePath(QStringLiteral("b.db"));
        {
            db::Connection b;
            b.open(outro, true);
            b.exec(QStringLiteral("CREATE TABLE tb (v INTEGER NOT NULL)"));
        }
        cn.open(dir.filePath(QStringLiteral("a.db")), true);
        cn.exec(QStringLiteral("CREATE TABLE ta (v INTEGER NOT NULL)"));
    }
    QStringList anexados()
    {
        QStringList nomes;
        // Lists main first, then each attached schema in seq order.
        db::Statement st = cn.query(QStringLiteral("SELECT name FROM pragma_database_list ORDER BY seq"));
        while (st.next())
            nomes << st.text(0);
        return nomes;
    }
    int linhasDeB()
    {
        db::Connection b;
        // A separate connection sees only what was committed to b.db.
        b.open(outro);
        return b.scalar(QStringLiteral("SELECT count(*) FROM tb"))->toInt();
    }
};

void TstShared::anexoTransacaoCobreOsDois_data()
{
    QTest::addColumn<bool>("confirma");
    QTest::newRow("commit grava nos dois") << true;
    QTest::newRow("rollback não grava em nenhum") << false;
}

void TstShared::anexoTransacaoCobreOsDois()
{
    QFETCH(bool, confirma);
    DoisBancos b;
    {
        // Attaches b.db under the schema name "outro" for as long as the guard lives.
        db::Anexo anexo(b.cn, b.outro, QStringLiteral("outro"));
        QCOMPARE(b.anexados(), (QStringList{QStringLiteral("main"), QStringLiteral("outro")}));
        // Opened after the attach, so this transaction covers writes to both files.
        db::Transaction t(b.cn);
        b.cn.exec(QStringLiteral("INSERT INTO ta (v) VALUES (1)"));
        b.cn.exec(QStringLiteral("INSERT INTO outro.tb (v) VALUES (2)"));
        // Without the commit, t's destructor rolls back both inserts.
        if (confirma)
            t.commit();
    }
    // Detached once the guard is gone, whichever way the transaction ended.
    QCOMPARE(b.anexados(), QStringList{QStringLiteral("main")});
    // Commit writes a row in each file; rollback leaves both files empty.
    QCOMPARE(b.cn.scalar(QStringLiteral("SELECT count(*) FROM ta"))->toInt(), confirma ? 1 : 0);
    QCOMPARE(b.linhasDeB(), confirma ? 1 : 0);
}

void TstShared::anexoRecusa_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<bool>("emTransacao");
    QTest::addColumn<bool>("arquivoExiste");
    QTest::addColumn<QString>("mensagem");
    // Attaching is refused while the connection is inside a transaction.
    QTest::newRow("dentro de uma transação") << "outro" << true << true << "dentro de uma transação";
    QTest::newRow("nome com espaço") << "ou tro" << false << true << "Nome inválido";
    // The schema name must be a plain identifier: spaces, a semicolon or a leading digit are
    // refused with "Nome inválido".
    QTest::newRow("nome com comando") << "x; DROP TABLE ta" << false << true << "Nome inválido";
    QTest::newRow("nome começa com dígito") << "1x" << false << true << "Nome inválido";
    // A missing file is refused with "não encontrado" rather than being created by ATTACH.
    QTest::newRow("arquivo inexistente") << "outro" << false << false << "não encontrado";
}

void TstShared::anexoRecusa()
{
    QFETCH(QString, nome);
    QFETCH(bool, emTransacao);
    QFETCH(bool, arquivoExiste);
    QFETCH(QString, mensagem);
    DoisBancos b;
    // falta.db is never created, before or after.
    const QString arquivo = arquivoExiste ? b.outro : b.dir.filePath(QStringLiteral("falta.db"));
    // optional so the transaction exists only in the row that asks for one and lasts to the end of
    // the test.
    std::optional<db::Transaction> t;
    if (emTransacao) {
        t.emplace(b.cn);
        // Gives the open transaction a pending row to lose if the refusal rolled it back.
        b.cn.exec(QStringLiteral("INSERT INTO ta (v) VALUES (1)"));
    }
    try {
        db::Anexo anexo(b.cn, arquivo, nome);
        QFAIL("anexou");
    } catch (const db::DbError &e) {
        QVERIFY2(e.message().contains(mensagem), qPrintable(e.message()));
    }
    // After the refusal nothing is attached.
    QCOMPARE(b.anexados(), QStringList{QStringLiteral("main")});
    QVERIFY(QFile::exists(arquivo) == arquivoExiste); // never an empty file made by ATTACH
    QCOMPARE(b.cn.inTransaction(), emTransacao);       // the caller's transaction goes on
    // In the transaction row the insert is still pending, not undone by the refused attach.
    QCOMPARE(b.cn.scalar(QStringLiteral("SELECT count(*) FROM ta"))->toInt(), emTransacao ? 1 : 0);
    QCOMPARE(b.cn.hasTable(QStringLiteral("ta")), true);
}

void TstShared::danoApontaArquivo_data()
{
    QTest::addColumn<bool>("noAnexado");
    QTest::addColumn<bool>("escrita");
    QTest::newRow("principal, leitura") << false << false;
    QTest::newRow("principal, escrita") << false << true;
    QTest::newRow("anexado, leitura") << true << false;
    QTest::newRow("anexado, escrita") << true << true;
}

// SQLite does not say which file a damaged page is in: the error and the
// hook name the one that is damaged, the attached one or the main one.
void TstShared::danoApontaArquivo()
{
    QFETCH(bool, noAnexado);
    QFETCH(bool, escrita);
    DoisBancos b;
    // Both tables get rows before one file is damaged.
    for (int i = 0; i < 50; ++i)
        b.cn.exec(QStringLiteral("INSERT INTO ta (v) VALUES (?1)"), {i});
    {
        db::Connection o;
        o.open(b.outro);
        for (int i = 0; i < 50; ++i)
            o.exec(QStringLiteral("INSERT INTO tb (v) VALUES (?1)"), {i});
    }
    // The main file is cn's own path.
    const QString danificado = noAnexado ? b.outro : b.cn.path();
    // The damaged pages belong to the table in the chosen file; the helper must report success.
    QVERIFY(danificaPaginas(danificado, {noAnexado ? QStringLiteral("tb") : QStringLiteral("ta")}));
    QStringList avisados;
    // Collects each file path the hook is told about.
    db::setAoDanificar([&](const QString &arquivo) { avisados << arquivo; });
    {
        db::Anexo anexo(b.cn, b.outro, QStringLiteral("outro"));
        try {
            // A write goes to the damaged table only; the read sums both tables, so it passes
            // through both files.
            if (escrita)
                b.cn.exec(noAnexado ? QStringLiteral("UPDATE outro.tb SET v = v + 1")
                                    : QStringLiteral("UPDATE ta SET v = v + 1"));
            else
                b.cn.scalar(QStringLiteral("SELECT (SELECT sum(v) FROM ta) + (SELECT sum(v) FROM outro.tb)"));
            QFAIL("leu a página danificada");
        } catch (const db::DbError &e) {
            QVERIFY2(e.dano(), qPrintable(e.message()));
            // The error names the damaged file as an absolute path, even when that is the attached
            // one.
            QCOMPARE(e.arquivo(), QFileInfo(danificado).absoluteFilePath());
        }
    }
    db::setAoDanificar({});
    // One notification for the one failure.
    QCOMPARE(avisados, QStringList{QFileInfo(danificado).absoluteFilePath()});
    // Any other failure tells no damage.
    try {
        // A missing table is an ordinary error: no damage flag, and the hook count stays at 1.
        b.cn.exec(QStringLiteral("SELECT v FROM nao_existe"));
        QFAIL("tabela inexistente lida");
    } catch (const db::DbError &e) {
        QVERIFY(!e.dano());
    }
    QCOMPARE(avisados.size(), 1);
}

// A connection whose file was found damaged writes nothing more: what its
// open transaction wrote is rolled back, each statement is refused as
// damage (a prepared one too), and no connection attaches it.
void TstShared::recusaAposDano()
{
    DoisBancos b;
    // Committed before the damage; the final check expects this row alone.
    b.cn.exec(QStringLiteral("INSERT INTO ta (v) VALUES (1)"));
    // Prepared before the damage, to show that earlier statements are refused as well.
    db::Statement preparado = b.cn.query(QStringLiteral("INSERT INTO ta (v) VALUES (5)"));
    QStringList avisados;
    db::setAoDanificar([&](const QString &arquivo) { avisados << arquivo; });
    // True only when the step throws a damage error naming a.db; a step that succeeds or throws
    // another error gives false.
    const auto recusado = [&](const std::function<void()> &passo) {
        try {
            passo();
        } catch (const db::DbError &e) {
            return e.dano() && e.arquivo() == QFileInfo(b.cn.path()).absoluteFilePath();
        }
        return false;
    };
    {
        db::Transaction t(b.cn);
        b.cn.exec(QStringLiteral("INSERT INTO ta (v) VALUES (2)"));
        // Marks the connection damaged; its open transaction is rolled back at once, hence no
        // transaction right after.
        b.cn.recusaPorDano();
        QVERIFY(!b.cn.inTransaction());
        QVERIFY(recusado([&] { b.cn.exec(QStringLiteral("INSERT INTO ta (v) VALUES (3)")); }));
        // The guard's own commit is refused too, since its transaction is gone.
        QVERIFY(recusado([&] { t.commit(); }));
    }
    QVERIFY(recusado([&] { b.cn.scalar(QStringLiteral("SELECT count(*) FROM ta")); }));
    QVERIFY(recusado([&] { b.cn.execScript(QStringLiteral("INSERT INTO ta (v) VALUES (4);")); }));
    QVERIFY(recusado([&] { preparado.run(); }));
    db::Connection outra;
    outra.open(b.outro);
    // Attaching the damaged connection's file from another connection is refused as damage of that
    // file.
    QVERIFY(recusado([&] { db::Anexo a(outra, b.cn, QStringLiteral("a")); }));
    db::setAoDanificar({});
    QVERIFY(avisados.size() >= 5);
    // Closed, the file is read as it was before the transaction.
    b.cn.close();
    db::Connection de;
    de.open(b.dir.filePath(QStringLiteral("a.db")));
    // "1": row 2 was rolled back, and rows 3, 4 and 5 were never written.
    QCOMPARE(de.scalar(QStringLiteral("SELECT group_concat(v) FROM ta"))->toString(), QStringLiteral("1"));
}

void TstShared::danoDeCelulas_data()
{
    QTest::addColumn<QString>("sql");
    // A full scan, a lookup by key and a write: each must meet the damage.
    QTest::newRow("varredura") << "SELECT group_concat(v) FROM ta";
    QTest::newRow("leitura por chave") << "SELECT v FROM ta WHERE rowid = 1";
    QTest::newRow("gravação") << "UPDATE ta SET v = v + 1 WHERE rowid = 1";
}

// A page whose cell pointers a failing disk overwrote is damage met, on
// every connection the layer opens; never rows of nothing.
void TstShared::danoDeCelulas()
{
    QFETCH(QString, sql);
    DoisBancos b;
    for (int i = 1; i <= 3; ++i)
        b.cn.exec(QStringLiteral("INSERT INTO ta (v) VALUES (?1)"), {i * 10});
    const QString arquivo = QFileInfo(b.cn.path()).absoluteFilePath();
    // Overwrites the cell pointers of ta's page on disk.
    QVERIFY(danificaCelulas(arquivo, QStringLiteral("ta")));
    // Both open modes; an UPDATE on the read-only connection would fail as a write there, not as
    // damage, so it is skipped.
    for (const bool somenteLeitura : {false, true}) {
        if (somenteLeitura && sql.startsWith(QLatin1String("UPDATE")))
            continue;
        db::Connection cn;
        if (somenteLeitura)
            cn.openReadOnly(arquivo);
        else
            cn.open(arquivo);
        try {
            const auto v = cn.scalar(sql);
            // Any value returned, or none, fails the test: damaged cells must never read as empty
            // rows.
            QFAIL(qPrintable(QStringLiteral("lido sem erro: ") + (v ? v->toString() : QStringLiteral("nada"))));
        } catch (const db::DbError &e) {
            QVERIFY2(e.dano(), qPrintable(e.message()));
            QCOMPARE(e.arquivo(), arquivo);
        }
    }
}

void TstShared::danoDoArquivoDaInstrucao_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("indices");
    // The attached file's index b-trees swapped: its quick check passes.
    QTest::newRow("índice, só do anexado") << "DELETE FROM outro.tb WHERE rowid = 7" << true;
    // The statement reads main.ta as well, yet only the attached file is named.
    QTest::newRow("índice, dos dois arquivos") << "DELETE FROM outro.tb WHERE rowid IN (SELECT v FROM main.ta)" << true;
    // An attached file that is not a database: the ATTACH meets it.
    QTest::newRow("anexado que é texto") << "" << false;
}

// Damage on a connection with attached files names the file the failing
// statement reads or writes, not the main one by default.
void TstShared::danoDoArquivoDaInstrucao()
{
    QFETCH(QString, sql);
    QFETCH(bool, indices);
    DoisBancos b;
    for (int i = 1; i <= 20; ++i)
        b.cn.exec(QStringLiteral("INSERT INTO ta (v) VALUES (?1)"), {i});
    {
        db::Connection o;
        o.open(b.outro);
        // A second column and two indexes give two index b-trees whose roots can be swapped.
        o.exec(QStringLiteral("ALTER TABLE tb ADD COLUMN w INTEGER"));
        o.exec(QStringLiteral("CREATE INDEX ix_v ON tb (v)"));
        o.exec(QStringLiteral("CREATE INDEX ix_w ON tb (w)"));
        for (int i = 1; i <= 20; ++i)
            o.exec(QStringLiteral("INSERT INTO tb (v, w) VALUES (?1, ?2)"), {i, 1000 - i});
    }
    if (indices) {
        // The helper swaps the root pages of ix_v and ix_w in b.db.
        QVERIFY(trocaRaizesIndices(b.outro, QStringLiteral("ix_v"), QStringLiteral("ix_w")));
    } else {
        // Truncated and rewritten as text, so the attach meets a file that is not a database.
        QFile f(b.outro);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("isto não é um banco de dados\n");
    }
    QStringList avisados;
    db::setAoDanificar([&](const QString &arquivo) { avisados << arquivo; });
    const QString esperado = QFileInfo(b.outro).absoluteFilePath();
    try {
        db::Anexo anexo(b.cn, b.outro, QStringLiteral("outro"));
        // In the text row the Anexo constructor throws first, so the empty statement is never run.
        b.cn.exec(sql);
        QFAIL("a instrução passou");
    } catch (const db::DbError &e) {
        QVERIFY2(e.dano(), qPrintable(e.message()));
        // The files the error names: only the attached one.
        QCOMPARE(e.arquivos(), QStringList{esperado});
    }
    db::setAoDanificar({});
    QCOMPARE(avisados, QStringList{esperado});
}

void TstShared::textoAlteradoPorOutro_data()
{
    QTest::addColumn<QStringList>("pelosDois");
    QTest::addColumn<QStringList>("soPeloOutro");
    QTest::addColumn<QStringList>("soNestaTela");
    QTest::addColumn<QString>("esperado");
    // Fixed opening and closing sentences around the middle that varies by row.
    const QString inicio = QStringLiteral("Outro usuário alterou este registro depois que ele foi aberto nesta tela.");
    const QString fim = QStringLiteral(" Nada foi gravado. Use \"Cancelar\" para ver o registro como está gravado agora.");
    QTest::newRow("o mesmo campo dos dois lados")
        << QStringList{"Dimensão", "Nome"} << QStringList() << QStringList()
        << inicio + QStringLiteral(" Campos alterados pelos dois: Dimensão, Nome.") + fim;
    QTest::newRow("um conjunto: datum lá, latitude aqui")
        << QStringList() << QStringList{"Datum"} << QStringList{"Latitude"}
        << inicio + QStringLiteral(" Campos alterados pelo outro usuário: Datum. Eles são gravados junto com os campos "
                                   "alterados nesta tela: Latitude.") + fim;
    QTest::newRow("os dois e o conjunto")
        << QStringList{"Latitude"} << QStringList{"Datum", "Longitude"} << QStringList()
        << inicio + QStringLiteral(" Campos alterados pelos dois: Latitude. Campos alterados pelo outro usuário: Datum, "
                                   "Longitude.") + fim;
}

void TstShared::textoAlteradoPorOutro()
{
    QFETCH(QStringList, pelosDois);
    QFETCH(QStringList, soPeloOutro);
    QFETCH(QStringList, soNestaTela);
    QFETCH(QString, esperado);
    // Qualified with :: to call the free function, not the slot of the same name.
    QCOMPARE(::textoAlteradoPorOutro(pelosDois, soPeloOutro, soNestaTela), esperado);
    // With no field changed only by the other user, the text equals kMsgAlteradoPorOutro filled
    // with the fields changed by both, joined by ", ".
    if (soPeloOutro.isEmpty())
        QCOMPARE(esperado, kMsgAlteradoPorOutro.arg(pelosDois.join(QStringLiteral(", "))));
}

void TstShared::textoSuporte_data()
{
    QTest::addColumn<qint64>("numero");
    QTest::addColumn<QString>("esperado");
    // The number is printed as given, negative ones included.
    QTest::newRow("positivo") << qint64(2067)
        << QStringLiteral("Ocorreu um erro na inclusão.\n\nMensagem para suporte:\nNº: 2067\nDescrição: falhou");
    QTest::newRow("negativo") << qint64(-2147217900)
        << QStringLiteral("Ocorreu um erro na inclusão.\n\nMensagem para suporte:\nNº: -2147217900\nDescrição: falhou");
}

void TstShared::textoSuporte()
{
    QFETCH(qint64, numero);
    QFETCH(QString, esperado);
    // Captures each box shown while it lives instead of displaying it.
    MessageRecorder rec;
    MsgErroSuporte(ErroCapturado{numero, QStringLiteral("falhou")}, QStringLiteral("Ocorreu um erro na inclusão."));
    QCOMPARE(rec.caixas.size(), 1);
    QCOMPARE(rec.caixas[0].texto, esperado);
    // The title starts with a space.
    QCOMPARE(rec.caixas[0].titulo, QStringLiteral(" Brelvo"));
    QCOMPARE(rec.caixas[0].icone, MsgIcone::Erro);
    // The support text ends at the description, with no trailing newline.
    QVERIFY(!rec.caixas[0].texto.endsWith(QLatin1Char('\n')));

    // The queued Cancelar answers only the next box: the first confirmation gives 2, the one after
    // it 1.
    rec.responde(MsgResposta::Cancelar);
    QCOMPARE(MsgConfirma(QStringLiteral("Deseja realmente excluir este item?")), 2);
    QCOMPARE(MsgConfirma(QStringLiteral("Deseja realmente excluir este item?")), 1);
    QCOMPARE(rec.caixas.last().botoes, MsgBotoes::OkCancelar);
    QCOMPARE(rec.caixas.last().icone, MsgIcone::Nenhum);
    MsgInformacao(QStringLiteral("Não há item selecionado."));
    QCOMPARE(rec.caixas.last().icone, MsgIcone::Informacao);
    QCOMPARE(rec.caixas.last().titulo, QStringLiteral(" Brelvo"));
}

namespace {

// The texts compared verbatim in the rows below.
const QString kDiscoCheio = QStringLiteral("O disco está cheio. Libere espaço no disco e tente novamente.");
const QString kSomenteLeitura = QStringLiteral(
    "O arquivo ou a sua pasta não permite gravação (somente leitura ou sem permissão). "
    "Peça a permissão de gravação ao responsável pelo computador e tente novamente.");
const QString kDanificado = QStringLiteral(
    "O arquivo do banco de dados está danificado ou não é um banco de dados do Brelvo. "
    "Procure o suporte; as cópias de segurança ficam na pasta backup.");
const QString kEmUso = QStringLiteral(
    "O banco de dados está em uso por outro usuário ou programa. Aguarde alguns segundos e tente novamente.");
const QString kAusente = QStringLiteral("O arquivo ou a pasta não foi encontrado ou não pôde ser aberto.");
const QString kFalhaDisco = QStringLiteral(
    "Erro de leitura ou gravação no disco. Verifique o disco (ou a rede, se a pasta do programa estiver em "
    "outro computador) e tente novamente.");

} // namespace

void TstShared::descricaoDasCausas_data()
{
    QTest::addColumn<bool>("sistema"); // errno rather than a SQLite code
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QString>("texto");
    // SQLite codes and errno values of one cause give one text: SQLITE_FULL, ENOSPC and EDQUOT all
    // give kDiscoCheio.
    QTest::newRow("SQLITE_FULL") << false << SQLITE_FULL << kDiscoCheio;
    QTest::newRow("ENOSPC") << true << ENOSPC << kDiscoCheio;
    QTest::newRow("EDQUOT") << true << EDQUOT << kDiscoCheio;
    QTest::newRow("SQLITE_READONLY") << false << SQLITE_READONLY << kSomenteLeitura;
    QTest::newRow("SQLITE_READONLY_DIRECTORY") << false << SQLITE_READONLY_DIRECTORY << kSomenteLeitura;
    // Extended codes are not mapped only through their primary code: SQLITE_READONLY_ROLLBACK
    // reads as read-only while SQLITE_READONLY_DBMOVED reads as a missing file.
    QTest::newRow("SQLITE_READONLY_ROLLBACK") << false << SQLITE_READONLY_ROLLBACK << kSomenteLeitura;
    QTest::newRow("SQLITE_PERM") << false << SQLITE_PERM << kSomenteLeitura;
    QTest::newRow("EROFS") << true << EROFS << kSomenteLeitura;
    QTest::newRow("EACCES") << true << EACCES << kSomenteLeitura;
    QTest::newRow("EPERM") << true << EPERM << kSomenteLeitura;
    QTest::newRow("SQLITE_CORRUPT") << false << SQLITE_CORRUPT << kDanificado;
    QTest::newRow("SQLITE_CORRUPT_INDEX") << false << SQLITE_CORRUPT_INDEX << kDanificado;
    QTest::newRow("SQLITE_NOTADB") << false << SQLITE_NOTADB << kDanificado;
    // Though in the IOERR family, this code reads as a damaged file, not as a disk failure.
    QTest::newRow("SQLITE_IOERR_CORRUPTFS") << false << SQLITE_IOERR_CORRUPTFS << kDanificado;
    QTest::newRow("SQLITE_BUSY") << false << SQLITE_BUSY << kEmUso;
    QTest::newRow("SQLITE_BUSY_SNAPSHOT") << false << SQLITE_BUSY_SNAPSHOT << kEmUso;
    QTest::newRow("SQLITE_LOCKED") << false << SQLITE_LOCKED << kEmUso;
    QTest::newRow("EBUSY") << true << EBUSY << kEmUso;
    QTest::newRow("SQLITE_CANTOPEN") << false << SQLITE_CANTOPEN << kAusente;
    QTest::newRow("SQLITE_CANTOPEN_ISDIR") << false << SQLITE_CANTOPEN_ISDIR << kAusente;
    QTest::newRow("SQLITE_READONLY_DBMOVED") << false << SQLITE_READONLY_DBMOVED << kAusente;
    QTest::newRow("ENOENT") << true << ENOENT << kAusente;
    QTest::newRow("ENOTDIR") << true << ENOTDIR << kAusente;
    QTest::newRow("SQLITE_IOERR") << false << SQLITE_IOERR << kFalhaDisco;
    QTest::newRow("SQLITE_IOERR_WRITE") << false << SQLITE_IOERR_WRITE << kFalhaDisco;
    QTest::newRow("SQLITE_IOERR_FSYNC") << false << SQLITE_IOERR_FSYNC << kFalhaDisco;
    QTest::newRow("EIO") << true << EIO << kFalhaDisco;
    // What the user cannot act on keeps its original text for support.
    QTest::newRow("SQLITE_IOERR_NOMEM") << false << SQLITE_IOERR_NOMEM << QString();
    // An empty expected text means no Portuguese description for this code.
    QTest::newRow("SQLITE_CONSTRAINT_UNIQUE") << false << SQLITE_CONSTRAINT_UNIQUE << QString();
    QTest::newRow("SQLITE_ERROR") << false << SQLITE_ERROR << QString();
    QTest::newRow("SQLITE_INTERRUPT") << false << SQLITE_INTERRUPT << QString();
    QTest::newRow("SQLITE_OK") << false << SQLITE_OK << QString();
    QTest::newRow("EINVAL") << true << EINVAL << QString();
    QTest::newRow("errno 0") << true << 0 << QString();
}

void TstShared::descricaoDasCausas()
{
    QFETCH(bool, sistema);
    QFETCH(int, codigo);
    QFETCH(QString, texto);
    // The same int is read as errno or as a SQLite code according to the origin.
    QCOMPARE(descricaoErro(sistema ? OrigemErro::Sistema : OrigemErro::Sqlite, codigo), texto);
}

void TstShared::erroCapturadoEmPortugues_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<qint64>("numero");
    QTest::addColumn<QString>("descricao"); // empty: SQLite's own text, kept
    QTest::newRow("disco cheio") << QStringLiteral("cheio") << qint64(SQLITE_FULL) << kDiscoCheio;
    QTest::newRow("somente leitura") << QStringLiteral("leitura") << qint64(SQLITE_READONLY) << kSomenteLeitura;
    QTest::newRow("em uso") << QStringLiteral("em uso") << qint64(SQLITE_BUSY) << kEmUso;
    // The file name follows in parentheses; the test widens it to the full path below.
    QTest::newRow("não é um banco") << QStringLiteral("lixo") << qint64(SQLITE_NOTADB)
                                    << kDanificado + QStringLiteral(" (arquivo lixo.db)");
    QTest::newRow("arquivo ausente") << QStringLiteral("ausente") << qint64(SQLITE_CANTOPEN)
                                     << kAusente + QStringLiteral(" (arquivo nao_existe.db)");
    QTest::newRow("violação de chave") << QStringLiteral("chave") << qint64(SQLITE_CONSTRAINT_UNIQUE) << QString();
    // SQLITE_CANTOPEN carrying the program's own text keeps that text, unlike the "ausente" row.
    QTest::newRow("texto do programa") << QStringLiteral("anexo") << qint64(SQLITE_CANTOPEN) << QString();
}

void TstShared::erroCapturadoEmPortugues()
{
    QFETCH(QString, caso);
    QFETCH(qint64, numero);
    QFETCH(QString, descricao);
    QTemporaryDir dir;
    // The rows name the file; the box gives its whole path.
    descricao.replace(QStringLiteral("(arquivo "),
                      QStringLiteral("(arquivo ") + QDir::toNativeSeparators(QDir(dir.path()).absolutePath() + QLatin1Char('/')));
    // One file per row, inside the temporary folder.
    const QString arquivo = dir.filePath(QStringLiteral("t.db"));
    db::Connection cn;
    cn.open(arquivo, true);
    // UNIQUE a for the duplicate-key row, blob b for the large insert.
    cn.exec(QStringLiteral("CREATE TABLE t (a INTEGER UNIQUE, b BLOB)"));
    cn.exec(QStringLiteral("INSERT INTO t VALUES (1, NULL)"));
    db::Connection outro;
    QString original;
    try {
        if (caso == QLatin1String("cheio")) {
            // Capping the file at three pages leaves no room for a 100000-byte blob, giving
            // SQLITE_FULL.
            cn.exec(QStringLiteral("PRAGMA max_page_count = 3"));
            cn.exec(QStringLiteral("INSERT INTO t (b) VALUES (randomblob(100000))"));
        } else if (caso == QLatin1String("leitura")) {
            // query_only makes the insert fail as SQLITE_READONLY.
            cn.exec(QStringLiteral("PRAGMA query_only = 1"));
            cn.exec(QStringLiteral("INSERT INTO t VALUES (2, NULL)"));
        } else if (caso == QLatin1String("em uso")) {
            outro.open(arquivo);
            // The other connection holds an exclusive lock with a pending write, so cn's read
            // meets SQLITE_BUSY.
            outro.exec(QStringLiteral("BEGIN EXCLUSIVE"));
            outro.exec(QStringLiteral("INSERT INTO t VALUES (2, NULL)"));
            cn.scalar(QStringLiteral("SELECT count(*) FROM t"));
        } else if (caso == QLatin1String("lixo")) {
            QFile f(dir.filePath(QStringLiteral("lixo.db")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(4096, 'x'));
            f.close();
            // Opening the garbage file fails as SQLITE_NOTADB.
            outro.open(f.fileName());
        } else if (caso == QLatin1String("ausente")) {
            // Without the create flag a missing file fails as SQLITE_CANTOPEN.
            outro.open(dir.filePath(QStringLiteral("nao_existe.db")));
        } else if (caso == QLatin1String("chave")) {
            // Duplicates the key inserted above.
            cn.exec(QStringLiteral("INSERT INTO t VALUES (1, NULL)"));
        } else {
            // Attaching a missing file is refused with the program's own text.
            db::Anexo anexo(cn, dir.filePath(QStringLiteral("nao_existe.db")), QStringLiteral("outro"));
        }
        QFAIL("deveria falhar");
    } catch (const db::DbError &e) {
        // Kept for the rows whose expected description is empty.
        original = e.message();
        MessageRecorder rec;
        MsgErroSuporte(e, QStringLiteral("Ocorreu um erro na inclusão."));
        QCOMPARE(rec.caixas.size(), 1);
        // A file another user holds is no case for support: a plain warning
        // names the file.
        if (caso == QLatin1String("em uso")) {
            QCOMPARE(rec.caixas[0].icone, MsgIcone::Aviso);
            QCOMPARE(rec.caixas[0].texto,
                     kMsgBancoEmUso.arg(QDir::toNativeSeparators(QFileInfo(arquivo).absoluteFilePath())));
            // Releases the lock before the early return skips the rest.
            outro.exec(QStringLiteral("ROLLBACK"));
            return;
        }
        // Number, then the Portuguese description, or SQLite's own text when the row expects none.
        QCOMPARE(rec.caixas[0].texto, QStringLiteral("Ocorreu um erro na inclusão.\n\nMensagem para suporte:\nNº: %1\nDescrição: ")
                                          .arg(numero)
                                          + (descricao.isEmpty() ? original : descricao));
    }
    if (outro.isOpen())
        outro.exec(QStringLiteral("ROLLBACK"));
}

void TstShared::caixaSemPermissao_data()
{
    QTest::addColumn<QString>("erro"); // "sqlite", "programa" (a DbError of our own text), "arquivo"
    QTest::addColumn<int>("codigo");
    QTest::addColumn<int>("sistema");
    QTest::addColumn<bool>("comArquivo");
    QTest::addColumn<bool>("simples"); // the plain box, not the support report
    QTest::newRow("somente leitura") << "sqlite" << SQLITE_READONLY << 0 << true << true;
    QTest::newRow("pasta sem gravação para o diário") << "sqlite" << SQLITE_READONLY_DIRECTORY << 0 << true << true;
    QTest::newRow("não abre, EACCES") << "sqlite" << SQLITE_CANTOPEN << EACCES << true << true;
    QTest::newRow("não abre, EPERM") << "sqlite" << SQLITE_CANTOPEN << EPERM << true << true;
    QTest::newRow("cópia de arquivo recusada") << "arquivo" << 0 << EACCES << true << true;
    // Not this user's rights: support reads what happened.
    QTest::newRow("não abre, ausente") << "sqlite" << SQLITE_CANTOPEN << ENOENT << true << false;
    QTest::newRow("diário pendente") << "sqlite" << SQLITE_READONLY_ROLLBACK << 0 << true << false;
    QTest::newRow("arquivo movido") << "sqlite" << SQLITE_READONLY_DBMOVED << 0 << true << false;
    QTest::newRow("disco cheio") << "sqlite" << SQLITE_FULL << 0 << true << false;
    QTest::newRow("texto do programa") << "programa" << SQLITE_READONLY << 0 << true << false;
    // Without the file the box could not say what to ask for.
    QTest::newRow("somente leitura, sem arquivo") << "sqlite" << SQLITE_READONLY << 0 << false << false;
    QTest::newRow("cópia recusada, sem arquivo") << "arquivo" << 0 << EACCES << false << false;
}

void TstShared::caixaSemPermissao()
{
    QFETCH(QString, erro);
    QFETCH(int, codigo);
    QFETCH(int, sistema);
    QFETCH(bool, comArquivo);
    QFETCH(bool, simples);
    // Only the path text is used; no such file is made.
    const QString arquivo = comArquivo ? QDir::temp().filePath(QStringLiteral("pasta/Consultas.db")) : QString();
    const QString frase = QStringLiteral("Ocorreu um erro na execução da tarefa.");
    MessageRecorder rec;
    if (erro == QLatin1String("arquivo")) {
        MsgErroSuporte(ArquivoSemPermissao(arquivo, sistema), frase);
    } else {
        // The "programa" row is a DbError with the code but the program's own message, where
        // SQLite's text does not apply.
        const db::DbError e = erro == QLatin1String("sqlite")
                                  ? db::DbError::doSqlite(codigo, QString::fromUtf8(sqlite3_errstr(codigo)), arquivo, sistema)
                                  : db::DbError(codigo, QStringLiteral("Arquivo de banco de dados não encontrado: x"));
        // The cause, whether or not the file is known.
        QCOMPARE(semPermissao(e), simples || (erro == QLatin1String("sqlite") && !comArquivo && codigo == SQLITE_READONLY));
        MsgErroSuporte(e, frase);
    }
    QCOMPARE(rec.caixas.size(), 1);
    // The plain box is a warning naming the file in native separators.
    if (simples) {
        QCOMPARE(rec.caixas[0].icone, MsgIcone::Aviso);
        QCOMPARE(rec.caixas[0].titulo, kTituloAviso);
        QCOMPARE(rec.caixas[0].texto,
                 QStringLiteral("O arquivo %1 não pode ser gravado pelo seu usuário do computador (somente leitura ou "
                                "sem permissão). A operação não foi feita. Peça ao responsável pelo computador a "
                                "permissão de gravação neste arquivo e na sua pasta, e tente novamente.")
                     .arg(QDir::toNativeSeparators(arquivo)));
    } else {
        QCOMPARE(rec.caixas[0].icone, MsgIcone::Erro);
        // Every other case shows the support report after the task's sentence.
        QVERIFY2(rec.caixas[0].texto.startsWith(frase + QStringLiteral("\n\nMensagem para suporte:\n")),
                 qPrintable(rec.caixas[0].texto));
    }
}

void TstShared::numeroVersao_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("numero");
    QTest::addColumn<bool>("valido");
    // Digits are joined and a two-digit result scaled by ten: "4.2" gives 42 then 420, while
    // "4.21" gives 421 and "4.2.10" 4210.
    QTest::newRow("4.2") << "4.2" << 420 << true;
    QTest::newRow("4.21") << "4.21" << 421 << true;
    QTest::newRow("4.2.2") << "4.2.2" << 422 << true;
    QTest::newRow("4.3") << "4.3" << 430 << true;
    // A single digit is not scaled: "5" stays 5.
    QTest::newRow("5") << "5" << 5 << true;
    QTest::newRow("4.2.10") << "4.2.10" << 4210 << true;
    QTest::newRow("42 sem ponto") << "42" << 420 << true;
    // Surrounding blanks are ignored.
    QTest::newRow("brancos") << " 4.2.2 " << 422 << true;
    QTest::newRow("vazio") << "" << 0 << false;
    QTest::newRow("letras") << "4.x" << 0 << false;
    // Too large a number is refused like text that is no number.
    QTest::newRow("excede 16 bits") << "40000" << 0 << false;
}

void TstShared::numeroVersao()
{
    QFETCH(QString, texto);
    QFETCH(int, numero);
    QFETCH(bool, valido);
    // An empty optional marks an invalid text.
    const auto n = NumeroVersao(texto);
    QCOMPARE(n.has_value(), valido);
    if (valido)
        QCOMPARE(*n, numero);
    // Only two-digit values are scaled: 42 gives 420, 421 stays.
    QCOMPARE(AjustaNumeroVersao(42), 420);
    QCOMPARE(AjustaNumeroVersao(421), 421);
}

void TstShared::atualizacaoConcluida_data()
{
    QTest::addColumn<QString>("pergunta");
    QTest::addColumn<QVariant>("flag");   // invalid: no row
    QTest::addColumn<bool>("comHelp");
    QTest::addColumn<bool>("esperado");
    // A row with flag 1, NULL or another value counts as done; only 0 counts as not done.
    QTest::newRow("flag 1") << "4.2" << QVariant(1) << false << true;
    QTest::newRow("flag 0") << "4.2" << QVariant(0) << true << false;
    // A valid null int inserts NULL, unlike the invalid QVariant that means no row at all.
    QTest::newRow("flag nulo conta feito") << "4.2" << QVariant(QMetaType(QMetaType::Int)) << false << true;
    QTest::newRow("outro valor") << "4.2" << QVariant(7) << false << true;
    // "4,2" gives false with flag 0 and a help folder; without a match the no-row case would give
    // true, so the comma is read as the row's "4.2".
    QTest::newRow("virgula decimal") << "4,2" << QVariant(0) << true << false;
    QTest::newRow("sem linha, com help") << "4.2" << QVariant() << true << true;
    QTest::newRow("sem linha, sem help") << "4.2" << QVariant() << false << false;
}

void TstShared::atualizacaoConcluida()
{
    QFETCH(QString, pergunta);
    QFETCH(QVariant, flag);
    QFETCH(bool, comHelp);
    QFETCH(bool, esperado);
    PastaTeste pasta;
    // Cleared so the only row is the one this data row adds.
    cnPrincipal.exec(QStringLiteral("DELETE FROM VERSAO_BREL"));
    if (flag.isValid())
        cnPrincipal.exec(QStringLiteral("INSERT INTO VERSAO_BREL VALUES ('4.2', ?1, 420)"), {flag});
    if (!comHelp)
        QDir(pasta.caminho(QStringLiteral("help"))).removeRecursively();
    QCOMPARE(AtualizacaoConcluida(pergunta), esperado);
}

void TstShared::columnExistsDiferenciaMaiusculas()
{
    PastaTeste pasta(false);
    // Column names match case-sensitively.
    QVERIFY(ColumnExists(kArquivoPrincipal, QStringLiteral("VERSAO_BREL"), QStringLiteral("VERSAO_INT")));
    QVERIFY(!ColumnExists(kArquivoPrincipal, QStringLiteral("VERSAO_BREL"), QStringLiteral("versao_int")));
    QVERIFY(!ColumnExists(kArquivoPrincipal, QStringLiteral("VERSAO_BREL"), QStringLiteral("NAO_HA")));
    // A missing table or file throws rather than returning false.
    QVERIFY_THROWS_EXCEPTION(db::DbError, ColumnExists(kArquivoPrincipal, QStringLiteral("SEM_TABELA"), QStringLiteral("X")));
    QVERIFY_THROWS_EXCEPTION(db::DbError, ColumnExists(QStringLiteral("ausente.db"), QStringLiteral("VERSAO_BREL"), QStringLiteral("X")));
}

void TstShared::diretorioExiste()
{
    PastaTeste pasta(false);
    QVERIFY(DiretorioExiste(pasta.caminho(QStringLiteral("help"))));
    QVERIFY(!DiretorioExiste(pasta.caminho(QStringLiteral("bd/brelvo.db"))));
    QVERIFY(!DiretorioExiste(pasta.caminho(QStringLiteral("nada"))));
}

void TstShared::contaCopias_data()
{
    QTest::addColumn<QStringList>("processos");
    QTest::addColumn<bool>("outraCopia");
    // This process's own name counts once; only a second match is another copy.
    QTest::newRow("so esta") << QStringList{"bash", "Zorv"} << false;
    QTest::newRow("duas") << QStringList{"Zorv", "bash", "Zorv"} << true;
    // Names are compared ignoring case and surrounding blanks, and a longer name that contains the
    // program's, such as "MeuZorvAntigo", counts too.
    QTest::newRow("maiusculas") << QStringList{"Zorv", "ZORV"} << true;
    QTest::newRow("nome maior") << QStringList{"Zorv", "MeuZorvAntigo"} << true;
    QTest::newRow("brancos") << QStringList{" Zorv ", "zorv"} << true;
    QTest::newRow("outro nome") << QStringList{"Zorv", "Brelvo"} << false;
    QTest::newRow("nenhum") << QStringList{} << false;
}

void TstShared::contaCopias()
{
    QFETCH(QStringList, processos);
    QFETCH(bool, outraCopia);
    QCOMPARE(::contaCopias(processos, QStringLiteral("Zorv")), outraCopia);
}

// A copy that has ended but was not yet collected (a zombie) is no running
// copy: a program started right after another one ended must not leave.
void TstShared::copiaEncerradaNaoConta()
{
#ifdef Q_OS_LINUX
    Plataforma real;
    const QString eu = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    // Counts the running processes whose name equals this executable's.
    const auto copias = [&] { return real.nomesProcessos().count(eu); };
    QCOMPARE(copias(), 1);
    // The child leaves at once with _exit, skipping the exit handlers and destructors it shares
    // with the parent.
    const pid_t filho = ::fork();
    if (filho == 0)
        ::_exit(0);
    QVERIFY(filho > 0);
    // Until the child is a zombie.
    QTRY_VERIFY(!real.processoAtivo(filho));
    // The zombie is not counted as a copy.
    QCOMPARE(copias(), 1);
    int estado = 0;
    // Collects the child, so no zombie outlives the test.
    QCOMPARE(::waitpid(filho, &estado, 0), filho);
#else
    QSKIP("Linux processes only");
#endif
}

void TstShared::codigoIdioma_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("decimal");
    QTest::newRow("pt_BR") << "pt_BR" << "PTB" << ",";
    QTest::newRow("en_US") << "en_US" << "ENU" << ".";
    QTest::newRow("pt_PT") << "pt_PT" << "PTP" << ",";
}

void TstShared::codigoIdioma()
{
    QFETCH(QString, locale);
    QFETCH(QString, codigo);
    QFETCH(QString, decimal);
    QCOMPARE(::codigoIdioma(locale), codigo);
    const ConfiguracaoRegional r = regionalDe(locale);
    QCOMPARE(r.decimal, decimal);
    // pt_BR also carries the country and "." as thousands separator.
    if (locale == QStringLiteral("pt_BR")) {
        QCOMPARE(r.pais.toUpper(), QStringLiteral("BRASIL"));
        QCOMPARE(r.milhar, QStringLiteral("."));
    }
}

void TstShared::senhaHash()
{
    const QString h = hashSenha(QStringLiteral("o'brien"));
    QVERIFY(ehHashSenha(h));
    // The stored hash holds no trace of the password's text.
    QVERIFY(!h.contains(QStringLiteral("o'brien")));
    QVERIFY(confereSenha(QStringLiteral("o'brien"), h));
    QVERIFY(!confereSenha(QStringLiteral("O'brien"), h));
    // An empty password never matches.
    QVERIFY(!confereSenha(QString(), h));
    // A random salt per call makes two hashes of one password differ.
    QVERIFY(hashSenha(QStringLiteral("x")) != hashSenha(QStringLiteral("x"))); // salted
    // A clear text in the column never matches, not even itself.
    QVERIFY(!confereSenha(QStringLiteral("abc"), QStringLiteral("abc")));
    // A hash text with an iteration count of 0 is refused.
    QVERIFY(!confereSenha(QStringLiteral("abc"), QStringLiteral("pbkdf2-sha256$0$00$00")));
}

void TstShared::protegeSenhas()
{
    PastaTeste pasta;
    // RUI's NULL password is skipped, so only ANA's is hashed and 1 comes back.
    cnPrincipal.exec(QStringLiteral("INSERT INTO BV_USUARIOS VALUES ('ANA', 'segredo', 1), ('RUI', NULL, 1)"));
    QCOMPARE(protegeSenhasUsuarios(cnPrincipal), 1);
    const QString guardada = cnPrincipal.scalar(QStringLiteral("SELECT senha FROM BV_USUARIOS WHERE usuario='ANA'"))->toString();
    QVERIFY(ehHashSenha(guardada));
    QVERIFY(confereSenha(QStringLiteral("segredo"), guardada));
    // Hashes already stored are recognised and skipped: 0.
    QCOMPARE(protegeSenhasUsuarios(cnPrincipal), 0); // hashes are not hashed again

    // Past its deadline nothing is hashed: the rows stay as they were, counted as pending.
    cnPrincipal.exec(QStringLiteral("INSERT INTO BV_USUARIOS VALUES ('BIA', 'xisto', 1), ('CAU', 'filito', 2)"));
    const QString antes = cnPrincipal.scalar(QStringLiteral("SELECT group_concat(usuario || senha) FROM BV_USUARIOS"))->toString();
    int pendentes = -1;
    // An expired deadline hashes nothing, reports BIA and CAU as pending and leaves every row as
    // it was.
    QCOMPARE(protegeSenhasUsuarios(cnPrincipal, QDeadlineTimer(0), &pendentes), 0);
    QCOMPARE(pendentes, 2);
    QCOMPARE(cnPrincipal.scalar(QStringLiteral("SELECT group_concat(usuario || senha) FROM BV_USUARIOS"))->toString(), antes);
    // With no deadline both are hashed and nothing is pending; ANA, BIA and CAU all hold hashes.
    QCOMPARE(protegeSenhasUsuarios(cnPrincipal, QDeadlineTimer(QDeadlineTimer::Forever), &pendentes), 2);
    QCOMPARE(pendentes, 0);
    QCOMPARE(cnPrincipal.scalar(QStringLiteral("SELECT count(*) FROM BV_USUARIOS WHERE senha LIKE 'pbkdf2-sha256$%'"))->toInt(), 3);
}

void TstShared::conexaoFalhaMostraSuporte()
{
    PastaTeste pasta(false);
    // Removing recmin.db makes ConectaRecMin the only connection that fails.
    QFile::remove(pasta.caminho(QStringLiteral("bd/recmin.db")));
    MessageRecorder rec;
    bool aposAbrir = false;
    // The callback runs once the main database is open.
    ConectaPrincipal([&] { aposAbrir = true; });
    ConectaRecMin();
    ConectaPetrografia();
    QVERIFY(aposAbrir);
    // A single box for the failed connection; the other connections still open.
    QCOMPARE(rec.caixas.size(), 1);
    // The expected prefix has a space before the blank line.
    QVERIFY(rec.caixas[0].texto.startsWith(QStringLiteral("Ocorreu um erro na conexão com o banco de dados. \n\nMensagem para suporte:")));
    QVERIFY(cnPrincipal.isOpen());
    QVERIFY(!cnRecMin.isOpen());
    QVERIFY(cnPetrografia.isOpen());
    FechaConexaoPrincipal();
    // The second close finds the connection already closed.
    FechaConexaoPrincipal(); // twice does nothing more
    QVERIFY(!cnPrincipal.isOpen());
}

QTEST_MAIN(TstShared)
#include "tst_shared.moc"
