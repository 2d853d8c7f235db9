// The schema of the three databases: shared lookups, and the upgrade of a
// program folder made by an older version.

#include "Apoio.h"
#include "Conexoes.h"
#include "CriaBanco.h"
#include "Esquema.h"
#include "PastaPrograma.h"
#include "db/Database.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <sqlite3.h>

namespace {

// Tests the schema upgrade of the program's three databases, both against fresh builds and against
// folders laid out by an older version. The helpers read rows, columns, foreign keys and indexes
// through db::Connection as lists of "a|b|c" strings, so every check is a plain comparison of
// string lists. PastaAnterior builds an old folder from the older scripts and fills it with linked
// user rows. DirSql writes small script folders so the script order, the fingerprint and single
// declared changes can be checked one at a time. The tests snapshot content before atualizaEsquema
// or AtualizaEsquemas runs, then check that every row stays and that the schema now matches a
// fresh PastaTeste build.
QString dirAnterior() { return QStringLiteral(BRELVO_ESQUEMA_ANTERIOR); }

// Runs the query with its parameters and turns each row into one string, joining the columns with
// '|' and writing SQL NULL as "<NULL>". For example, a row (101, 'Granito', 1, 11, 'N') becomes
// "101|Granito|1|11|N".
QStringList colunaTexto(db::Connection &cn, const QString &sql, const db::Params &p = {})
{
    QStringList l;
    db::Statement st = cn.query(sql, p);
    while (st.next()) {
        QStringList v;
        for (int i = 0; i < st.columnCount(); ++i)
            v << (st.isNull(i) ? QStringLiteral("<NULL>") : st.text(i));
        l << v.join(QLatin1Char('|'));
    }
    return l;
}

QStringList linhas(db::Connection &cn, const QString &tabela)
{
    // Sorts by rowid so a table read before and after a rebuild lists its rows in the same order.
    // The name goes in quoted because an identifier cannot be a bound parameter.
    return colunaTexto(cn, QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(tabela));
}

// The rows of the columns a table had before an upgrade; columns it gained
// come with NULLs or their defaults.
QStringList linhasAntigas(db::Connection &cn, const QString &tabela, const QStringList &colunas)
{
    QStringList q;
    for (const QString &c : colunas)
        q << QLatin1Char('"') + c + QLatin1Char('"');
    // Each column name is quoted, so {COD_AMOSTRA, NUM_CAMPO_AMOSTRA} on PET_CADASTRO reads SELECT
    // "COD_AMOSTRA","NUM_CAMPO_AMOSTRA" FROM "PET_CADASTRO" ORDER BY rowid. Columns the upgrade
    // added stay out of the comparison this way.
    return colunaTexto(cn, QStringLiteral("SELECT %1 FROM \"%2\" ORDER BY rowid").arg(q.join(QLatin1Char(',')), tabela));
}

QStringList nomesColunas(db::Connection &cn, const QString &tabela)
{
    return colunaTexto(cn, QStringLiteral("SELECT name FROM pragma_table_info(?1)"), {tabela});
}

QStringList tabelas(db::Connection &cn)
{
    // Leaves out sqlite_sequence, whose counters move with every insert, and the fingerprint table
    // the upgrade writes. The content comparisons therefore see only the user and lookup tables.
    return colunaTexto(cn, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                          "AND name NOT IN ('sqlite_sequence', 'ESQUEMA_ASSINATURA') ORDER BY name"));
}

// Every row of every table.
QMap<QString, QStringList> conteudo(db::Connection &cn)
{
    // Keyed by table name, so two snapshots compare table by table whatever order the tables were
    // created in.
    QMap<QString, QStringList> m;
    for (const QString &t : tabelas(cn))
        m.insert(t, linhas(cn, t));
    return m;
}

QStringList estrutura(db::Connection &cn)
{
    // Unlike tabelas, this keeps every entry of sqlite_master, the fingerprint table included. Any
    // created, dropped or redefined object therefore changes the list.
    return colunaTexto(cn, QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY type, name"));
}

QStringList chaves(db::Connection &cn, const QString &tabela)
{
    // Ordered by id and seq, so the columns of a composite key compare in their declared order.
    return colunaTexto(cn, QStringLiteral("SELECT \"table\", \"from\", \"to\", on_update, on_delete "
                                          "FROM pragma_foreign_key_list(?1) ORDER BY id, seq"),
                       {tabela});
}

QStringList colunas(db::Connection &cn, const QString &tabela)
{
    // Name, type, not-null flag and key position form one string. A column whose type or
    // constraint changed therefore counts as missing in comparaComNovo.
    return colunaTexto(cn, QStringLiteral("SELECT name, type, \"notnull\", pk FROM pragma_table_info(?1)"), {tabela});
}

// The schema of an upgraded database holds everything a fresh one has:
// the same tables with the same columns and foreign keys, the same indexes.
void comparaComNovo(db::Connection &atualizado, db::Connection &novo)
{
    // Only the fresh build's tables and columns are required. Extras in the upgraded file, such as
    // a column a user added by hand, pass, while foreign keys must match exactly.
    for (const QString &t : tabelas(novo)) {
        QVERIFY2(atualizado.hasTable(t), qPrintable(t));
        const QStringList cols = colunas(atualizado, t);
        for (const QString &c : colunas(novo, t))
            QVERIFY2(cols.contains(c), qPrintable(t + QLatin1Char(' ') + c));
        QCOMPARE(chaves(atualizado, t), chaves(novo, t));
    }
    // sql NOT NULL drops the indexes SQLite makes by itself for PRIMARY KEY and UNIQUE, since they
    // have no CREATE text.
    const QString indices = QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql NOT NULL");
    QStringList esperados;
    // simplified() collapses runs of whitespace, so the same index written with other line breaks
    // still matches.
    for (QString i : colunaTexto(novo, indices))
        esperados << i.simplified();
    QStringList tem;
    for (QString i : colunaTexto(atualizado, indices))
        tem << i.simplified();
    // Every index of the fresh build must be present, but the upgraded file may hold more.
    for (const QString &i : esperados)
        QVERIFY2(tem.contains(i), qPrintable(i));
}

// A program folder laid out by the previous version, with user rows.
struct PastaAnterior {
    // The folder and its files are removed when the struct goes out of scope. The three
    // connections are members declared after it, so they are destroyed, and close their files,
    // first.
    QTemporaryDir dir;
    db::Connection principal, petro, recmin;
    // Key of the BV_ROCHAS row that insereDadosUsuario deletes, used later to check the
    // AUTOINCREMENT counter.
    qint64 rochaApagada = 0;

    PastaAnterior()
    {
        // Lays out the folder from the previous version's scripts and then opens each of the three
        // files it made under bd/.
        preparaPastaPrograma(dir.path(), dirAnterior(), false);
        principal.open(bd(kArquivoPrincipal));
        petro.open(bd(kArquivoPetrografia));
        recmin.open(bd(kArquivoRecMin));
    }
    QString bd(const QString &arquivo) const { return dir.filePath(QStringLiteral("bd/") + arquivo); }

    // Runs one insert and returns the new rowid, so the following rows can reference it.
    qint64 insere(db::Connection &cn, const QString &sql, const db::Params &p = {})
    {
        cn.exec(sql, p);
        return cn.lastInsertId();
    }

    void insereDadosUsuario()
    {
        // One outcrop that every later principal row hangs from, through the key this returns.
        const qint64 aflo = insere(principal, QStringLiteral(
            "INSERT INTO BV_CADASTRO_LOCALIZACAO (AFLO_CAMPO, LATITUDE, LONGITUDE, COD_FOLHA, TOPONIMIA, "
            "COD_CENTRO_DE_CUSTO) VALUES ('AR-0001', '-20.25', '-43.75', 206232130, 'Serra do Curral', 1)"));
        const QString rocha = QStringLiteral("INSERT INTO BV_ROCHAS (COD_AFLORAMENTO_TEMP, COD_TIPO_ROCHA, COTA, "
                                             "PERCENTAGEM_RX_AFLORAMENTO) VALUES (?1, ?2, ?3, ?4)");
        // Two rocks of types 101 and 123. The second has a NULL COTA, so NULL values must also
        // survive a rebuild.
        const qint64 granito = insere(principal, rocha, {aflo, 101, QStringLiteral("12.5"), 60});
        const qint64 basalto = insere(principal, rocha, {aflo, 123, QVariant(), 40});
        // The top key deleted: AUTOINCREMENT must not hand it out again after a rebuild.
        rochaApagada = insere(principal, rocha, {aflo, 107, QStringLiteral("3"), 0});
        // The deleted row had the highest key, so only a kept sqlite_sequence stops the next
        // insert from reusing it.
        principal.exec(QStringLiteral("DELETE FROM BV_ROCHAS WHERE COD_ROCHA_TEMP = ?1"), {rochaApagada});
        // The sample, its analysis and the contact all refer to earlier keys. A rebuild that
        // renumbered rows would break these references, and the row comparison would show it.
        const qint64 amostra = insere(principal, QStringLiteral("INSERT INTO BV_AMOSTRAS_COLETADAS (COD_ROCHA_TEMP, "
                                                                "COD_TIPO_AMOSTRA, NUM_CAMPO_AMOSTRA) VALUES (?1, 9, 'AR-0001-A')"),
                                      {granito});
        insere(principal, QStringLiteral("INSERT INTO BV_AMOSTRAS_ANALISES (COD_AMOSTRA_TEMP, COD_TIPO_ANALISE) VALUES (?1, 1)"),
               {amostra});
        insere(principal, QStringLiteral("INSERT INTO BV_RELACAO_CONTATO (COD_AFLORAMENTO_TEMP, COD_ROCHA1, COD_ROCHA2, "
                                         "COD_TIPO_CONTATO) VALUES (?1, ?2, ?3, 2)"),
               {aflo, granito, basalto});
        insere(principal, QStringLiteral("INSERT INTO BV_ATITUDE_ESTRUTURAS (COD_AFLORAMENTO_TEMP, COD_ESTRUTURA, "
                                         "ANG_NORTE, MERGULHO_CAIMENTO, COD_TIPO_ROCHA) VALUES (?1, 4, 120, 35, ?2)"),
               {aflo, basalto});
        // A column a user's copy grew by hand: a rebuild keeps it and its values.
        principal.exec(QStringLiteral("ALTER TABLE BV_ROCHAS ADD COLUMN OBS_LOCAL TEXT"));
        principal.exec(QStringLiteral("UPDATE BV_ROCHAS SET OBS_LOCAL = 'anotação' WHERE COD_ROCHA_TEMP = ?1"), {basalto});
        // The petrography and mineral-resource rows repeat keys of the principal file as plain
        // values, so their tables have content to carry through an upgrade.
        petro.exec(QStringLiteral("INSERT INTO PET_CADASTRO (COD_AMOSTRA, NUM_CAMPO_AMOSTRA) VALUES (?1, 'AR-0001-A')"),
                   {amostra});
        petro.exec(QStringLiteral("INSERT INTO PET_CADASTRO_LAMINA (COD_AMOSTRA, NUM_CAMPO_LAMINA) "
                                  "VALUES (?1, '2401-AR-R-0001')"),
                   {amostra});
        recmin.exec(QStringLiteral("INSERT INTO RM_RECURSOSMINERAIS (COD_AFLO) VALUES (?1)"), {aflo});
    }
};

// A small db/ folder written by a test.
struct DirSql {
    QTemporaryDir dir;
    void escreve(const QString &relativo, const QString &texto)
    {
        // mkpath makes subfolders such as comum/ or x.d/ first. Truncate makes a rewritten script
        // replace the old text entirely, which the tests rely on when they change one script
        // between two runs.
        const QString c = dir.filePath(relativo);
        QDir().mkpath(QFileInfo(c).path());
        QFile f(c);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(texto.toUtf8());
    }
};

} // namespace

// QtTest runs these slots in the order they are declared. Each *_data slot supplies the rows for
// the slot of the same name without the suffix.
class TstEsquema : public QObject {
    Q_OBJECT
private slots:
    void lookupComumNosTres();
    void bancoNovoNadaAAtualizar_data();
    void bancoNovoNadaAAtualizar();
    void recursoIgualAoDb_data();
    void recursoIgualAoDb();
    void assinaturaDaConstrucao();
    void ordemDosScripts();
    void mudancaDeclarada_data();
    void mudancaDeclarada();
    void atualizaPastaAnterior();
    void falhaDesfazEAvisa();
    void preparaPastaAtualizaBancoMantido();
    void bancoSemTabelasNaoAtualiza_data();
    void bancoSemTabelasNaoAtualiza();
};

void TstEsquema::lookupComumNosTres()
{
    // The three global connections must hold BB_TIPOS_ROCHA with the same rows and the same CREATE
    // text.
    PastaTeste pasta;
    const QString sql = QStringLiteral("SELECT * FROM BB_TIPOS_ROCHA ORDER BY COD_ROCHA");
    const QStringList principal = colunaTexto(cnPrincipal, sql);
    // More than 50 rows keeps the equality checks below from passing on three empty tables.
    QVERIFY(principal.size() > 50);
    QVERIFY(principal.contains(QStringLiteral("101|Granito|1|11|N")));
    QCOMPARE(colunaTexto(cnPetrografia, sql), principal);
    QCOMPARE(colunaTexto(cnRecMin, sql), principal);
    const QString def = QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'BB_TIPOS_ROCHA'");
    QCOMPARE(colunaTexto(cnPetrografia, def), colunaTexto(cnPrincipal, def));
    QCOMPARE(colunaTexto(cnRecMin, def), colunaTexto(cnPrincipal, def));
}

void TstEsquema::bancoNovoNadaAAtualizar_data()
{
    QTest::addColumn<QString>("nome");
    // One row per database that bancosEsquema lists, tagged with its name.
    for (const BancoEsquema &b : bancosEsquema())
        QTest::newRow(qPrintable(b.nome)) << b.nome;
}

// A fresh build is the current schema: without its fingerprint the full
// comparison finds nothing to change.
void TstEsquema::bancoNovoNadaAAtualizar()
{
    QFETCH(QString, nome);
    PastaTeste pasta(false);
    db::Connection cn;
    cn.open(pasta.caminho(QStringLiteral("bd/") + nome + QStringLiteral(".db")));
    // A fresh build already records a fingerprint, so the first upgrade stops at once and reports
    // nothing.
    QVERIFY(!assinaturaGravada(cn).isEmpty());
    QCOMPARE(atualizaEsquema(cn, nome, dirSql()), QStringList());
    // Dropping the fingerprint forces the full comparison, which must also find nothing. The only
    // new object afterwards is the fingerprint table, written again.
    cn.exec(QStringLiteral("DROP TABLE ESQUEMA_ASSINATURA"));
    const QStringList antes = estrutura(cn);
    QCOMPARE(atualizaEsquema(cn, nome, dirSql()), QStringList());
    QCOMPARE(estrutura(cn).size(), antes.size() + 1); // the fingerprint table again, nothing else
}

void TstEsquema::recursoIgualAoDb_data() { bancoNovoNadaAAtualizar_data(); }

// The copy of db/ inside the program is the one the tests build from.
void TstEsquema::recursoIgualAoDb()
{
    QFETCH(QString, nome);
    // The embedded scripts must match the source folder in count and in combined fingerprint, and
    // the fingerprint baked in at build time must equal the one computed now.
    const QStringList embutidos = scriptsBanco(kDirSqlEmbutido, nome);
    QCOMPARE(embutidos.size(), scriptsBanco(dirSql(), nome).size());
    QCOMPARE(assinaturaEsquema(kDirSqlEmbutido, embutidos), assinaturaEsquema(dirSql(), scriptsBanco(dirSql(), nome)));
    // The fingerprint the build computed is the one the scripts give now.
    QCOMPARE(assinaturaEmbutida(nome), assinaturaEsquema(kDirSqlEmbutido, embutidos));
}

// The build's generator over a db/ folder: the header names each database
// with the fingerprint of its scripts, and a changed script changes it.
void TstEsquema::assinaturaDaConstrucao()
{
    DirSql d;
    // x has its own script plus shared a.sql, listed in x.comum. y has its own script only, so a
    // change to a.sql concerns x alone.
    d.escreve(QStringLiteral("x.sql"), QStringLiteral("CREATE TABLE T (K INTEGER PRIMARY KEY);"));
    d.escreve(QStringLiteral("x.comum"), QStringLiteral("a.sql\n"));
    d.escreve(QStringLiteral("comum/a.sql"), QStringLiteral("CREATE TABLE A (K INTEGER PRIMARY KEY);"));
    d.escreve(QStringLiteral("y.sql"), QStringLiteral("CREATE TABLE Y (K INTEGER PRIMARY KEY);"));
    const auto gera = [&d] {
        const QString cabecalho = d.dir.filePath(QStringLiteral("assinaturas.h"));
        QProcess p;
        // Runs the generator on the folder, naming the output header and the two databases. A
        // timeout after 30 s or a nonzero exit yields an empty string, which makes the contains
        // checks fail.
        p.start(QStringLiteral(GERADOR_ASSINATURAS), {d.dir.path(), cabecalho, QStringLiteral("x"), QStringLiteral("y")});
        if (!p.waitForFinished(30000) || p.exitCode() != 0)
            return QString();
        QFile f(cabecalho);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    const auto linha = [&d](const QString &nome) {
        // The entry expected in the header, for example {"x", "<fingerprint of x's scripts>"}.
        return QStringLiteral("{\"%1\", \"%2\"}").arg(nome, assinaturaEsquema(d.dir.path(), scriptsBanco(d.dir.path(), nome)));
    };
    const QString antes = gera();
    QVERIFY2(antes.contains(linha(QStringLiteral("x"))) && antes.contains(linha(QStringLiteral("y"))), qPrintable(antes));
    // A lookup script of x changes: x's fingerprint does, y's does not.
    d.escreve(QStringLiteral("comum/a.sql"), QStringLiteral("CREATE TABLE A (K INTEGER PRIMARY KEY, N TEXT);"));
    const QString depois = gera();
    QVERIFY2(depois.contains(linha(QStringLiteral("x"))) && depois.contains(linha(QStringLiteral("y"))), qPrintable(depois));
    // Splitting the first header on '"', the quoted strings x, its fingerprint, y and its
    // fingerprint fall in sections 1, 3, 5 and 7. Section 3 is therefore x's old fingerprint and
    // section 7 is y's.
    QVERIFY(!depois.contains(antes.section(QLatin1Char('"'), 3, 3))); // x's old one is gone
    QVERIFY(depois.contains(antes.section(QLatin1Char('"'), 7, 7)));  // y's stays
}

void TstEsquema::ordemDosScripts()
{
    DirSql d;
    d.escreve(QStringLiteral("x.sql"), QStringLiteral("CREATE TABLE T (K INTEGER PRIMARY KEY);"));
    // The list has a comment line, a blank line and a padded name. Expected order: the database's
    // own script first, then the shared scripts in listed order (b before a), then x.d/ sorted by
    // name (10 before 20, although 20 was written first).
    d.escreve(QStringLiteral("x.comum"), QStringLiteral("# shared lookups\n\nb.sql\n  a.sql  \n"));
    d.escreve(QStringLiteral("comum/a.sql"), QString());
    d.escreve(QStringLiteral("comum/b.sql"), QString());
    d.escreve(QStringLiteral("x.d/20_z.sql"), QString());
    d.escreve(QStringLiteral("x.d/10_y.sql"), QString());
    QStringList rel;
    for (const QString &s : scriptsBanco(d.dir.path(), QStringLiteral("x")))
        rel << QDir(d.dir.path()).relativeFilePath(s);
    QCOMPARE(rel, (QStringList{"x.sql", "comum/b.sql", "comum/a.sql", "x.d/10_y.sql", "x.d/20_z.sql"}));

    // A listed shared script that does not exist makes scriptsBanco throw instead of leaving it
    // out.
    d.escreve(QStringLiteral("x.comum"), QStringLiteral("a.sql\nfalta.sql\n"));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, scriptsBanco(d.dir.path(), QStringLiteral("x")));
}

void TstEsquema::mudancaDeclarada_data()
{
    QTest::addColumn<QString>("antes");
    QTest::addColumn<QString>("depois");
    QTest::addColumn<QStringList>("alteracoes");
    QTest::addColumn<QString>("consulta");
    QTest::addColumn<QStringList>("esperado");

    // Base schema with one row, K = 1 and A = 'um', which every case must keep.
    const QString t = QStringLiteral("CREATE TABLE T (K INTEGER PRIMARY KEY AUTOINCREMENT, A TEXT);\n"
                                     "INSERT INTO T (A) VALUES ('um');\n");
    QTest::newRow("coluna nova com padrão")
        << t << "CREATE TABLE T (K INTEGER PRIMARY KEY AUTOINCREMENT, A TEXT, B TEXT NOT NULL DEFAULT 'x');"
        << QStringList{"column T.B"} << "SELECT K, A, B FROM T" << QStringList{"1|um|x"};
    // An empty "depois" marks the case where x.sql stays the same and a shared lookup is added to
    // x.comum instead.
    QTest::newRow("lookup comum acrescentado à lista (uma linha)")
        << t << QString() << QStringList{"table L"} << "SELECT * FROM L" << QStringList{"7|sete"};
    QTest::newRow("índice mudado")
        << t + "CREATE INDEX IX_T ON T (A);"
        << "CREATE TABLE T (K INTEGER PRIMARY KEY AUTOINCREMENT, A TEXT);\nCREATE INDEX IX_T ON T (A, K);"
        << QStringList{"index IX_T"} << "SELECT sql FROM sqlite_master WHERE name = 'IX_T'"
        << QStringList{"CREATE INDEX IX_T ON T (A, K)"};
    QTest::newRow("chave estrangeira nova refaz a tabela")
        << t
        << "CREATE TABLE T (K INTEGER PRIMARY KEY AUTOINCREMENT, A TEXT REFERENCES P (A) ON UPDATE CASCADE);\n"
           "CREATE TABLE P (A TEXT PRIMARY KEY);\nINSERT INTO P VALUES ('um');"
        << QStringList{"rebuilt T", "table P"} << "SELECT \"table\", on_update FROM pragma_foreign_key_list('T')"
        << QStringList{"P|CASCADE"};
    // TEXT(11) to REAL: the rebuild must store '12.5' as the real 12.5, not keep it as text.
    QTest::newRow("tipo mudado refaz a tabela e converte os valores")
        << "CREATE TABLE T (K INTEGER PRIMARY KEY AUTOINCREMENT, A TEXT, B TEXT(11));\n"
           "INSERT INTO T (A, B) VALUES ('um', '12.5');\n"
        << "CREATE TABLE T (K INTEGER PRIMARY KEY AUTOINCREMENT, A TEXT, B REAL);"
        << QStringList{"rebuilt T"} << "SELECT typeof(B), B FROM T" << QStringList{"real|12.5"};
}

// The declarative path on a small db/: what the new files declare arrives,
// the rows stay.
void TstEsquema::mudancaDeclarada()
{
    QFETCH(QString, antes);
    QFETCH(QString, depois);
    QFETCH(QStringList, alteracoes);
    QFETCH(QString, consulta);
    QFETCH(QStringList, esperado);
    DirSql d;
    d.escreve(QStringLiteral("x.sql"), antes);
    const QString arquivo = d.dir.filePath(QStringLiteral("x.db"));
    // The database is built from the first version of the scripts before the folder is changed to
    // its second version.
    criaBanco(arquivo, scriptsBanco(d.dir.path(), QStringLiteral("x")));
    if (depois.isEmpty()) {
        d.escreve(QStringLiteral("comum/l.sql"), QStringLiteral("CREATE TABLE L (C INTEGER PRIMARY KEY, D TEXT);\n"
                                                                "INSERT INTO L VALUES (7, 'sete');"));
        d.escreve(QStringLiteral("x.comum"), QStringLiteral("l.sql\n"));
    } else {
        d.escreve(QStringLiteral("x.sql"), depois);
    }
    db::Connection cn;
    cn.open(arquivo);
    // The report must list exactly the declared changes, such as "column T.B", "table L", "index
    // IX_T" or "rebuilt T".
    QCOMPARE(atualizaEsquema(cn, QStringLiteral("x"), d.dir.path()), alteracoes);
    QCOMPARE(colunaTexto(cn, consulta), esperado);
    QCOMPARE(colunaTexto(cn, QStringLiteral("SELECT K, A FROM T")), QStringList{"1|um"});
    // After the upgrade, foreign keys are on again for this connection.
    QCOMPARE(cn.scalar(QStringLiteral("PRAGMA foreign_keys"))->toInt(), 1);
}

void TstEsquema::atualizaPastaAnterior()
{
    PastaAnterior p;
    p.insereDadosUsuario();
    // Snapshots taken before the upgrade. For petrography and mineral resources the column names
    // are kept too, because those tables gain columns and only the old ones can be compared.
    const auto principalAntes = conteudo(p.principal);
    const auto petroAntes = conteudo(p.petro);
    QMap<QString, QStringList> petroColunas;
    for (auto it = petroAntes.cbegin(); it != petroAntes.cend(); ++it)
        petroColunas.insert(it.key(), nomesColunas(p.petro, it.key()));
    const auto recminAntes = conteudo(p.recmin);
    QMap<QString, QStringList> recminColunas;
    for (auto it = recminAntes.cbegin(); it != recminAntes.cend(); ++it)
        recminColunas.insert(it.key(), nomesColunas(p.recmin, it.key()));
    // The old layout has the shared lookup only in the principal file.
    QVERIFY(!p.petro.hasTable(QStringLiteral("BB_TIPOS_ROCHA")));
    QVERIFY(!p.recmin.hasTable(QStringLiteral("BB_TIPOS_ROCHA")));

    const QStringList mudou = atualizaEsquema(p.principal, QStringLiteral("brelvo"), dirSql());
    // Rebuilds and an index are expected here. The hand-added column and the deleted top key make
    // these rebuilds the interesting case.
    QVERIFY2(mudou.contains(QStringLiteral("rebuilt BV_ROCHAS")), qPrintable(mudou.join(", ")));
    QVERIFY(mudou.contains(QStringLiteral("rebuilt BV_AMOSTRAS_ANALISES")));
    QVERIFY(mudou.contains(QStringLiteral("index IX_ROCHAS_TIPO")));
    // The two other databases only gain the shared lookups; the schema comparison below
    // says whether they gained all of them.
    for (const auto &[cn, nome] : {std::pair<db::Connection *, QString>{&p.petro, QStringLiteral("petrografia")},
                                   {&p.recmin, QStringLiteral("recmin")}}) {
        const QStringList novas = atualizaEsquema(*cn, nome, dirSql());
        QVERIFY2(novas.contains(QStringLiteral("table BB_TIPOS_ROCHA")), qPrintable(novas.join(", ")));
        QVERIFY2(novas.contains(QStringLiteral("table BB_TIPO_ALTERACAO")), qPrintable(novas.join(", ")));
        // Petrography also gains its own tables, the register's columns and
        // indexes, and the thin sections' reference to the petrographers;
        // mineral occurrences its own tables and indexes and the resource's
        // further columns.
        for (const QString &m : novas)
            QVERIFY2(m.startsWith(QStringLiteral("table BB_")) ||
                         (cn == &p.petro && (m.startsWith(QStringLiteral("table PET_")) ||
                                             m.startsWith(QStringLiteral("column PET_CADASTRO")) ||
                                             m == QStringLiteral("rebuilt PET_CADASTRO_LAMINA") ||
                                             m.startsWith(QStringLiteral("index IX_")))) ||
                         (cn == &p.recmin && (m.startsWith(QStringLiteral("table RM_")) ||
                                              m.startsWith(QStringLiteral("column RM_RECURSOSMINERAIS.")) ||
                                              m == QStringLiteral("rebuilt RM_RECURSOSMINERAIS") ||
                                              m.startsWith(QStringLiteral("index ")))),
                     qPrintable(m));
    }

    // Every row that was there is there, each table as it was.
    const auto principalDepois = conteudo(p.principal);
    // SELECT * against the old snapshot, so rebuilt principal tables must keep their columns in
    // order, the hand-added OBS_LOCAL and its value included. A table that vanished reads as an
    // empty list.
    for (auto it = principalAntes.cbegin(); it != principalAntes.cend(); ++it)
        QCOMPARE(principalDepois.value(it.key()), it.value());
    for (auto it = petroAntes.cbegin(); it != petroAntes.cend(); ++it)
        QCOMPARE(linhasAntigas(p.petro, it.key(), petroColunas.value(it.key())), it.value());
    for (auto it = recminAntes.cbegin(); it != recminAntes.cend(); ++it)
        QCOMPARE(linhasAntigas(p.recmin, it.key(), recminColunas.value(it.key())), it.value());
    // Two rocks, since the third was deleted. This guards against the comparisons above passing on
    // empty snapshots.
    QCOMPARE(principalAntes.value(QStringLiteral("BV_ROCHAS")).size(), 2);

    // The three databases now have the schema of a fresh build and the shared lookup's rows.
    PastaTeste nova(false);
    for (const auto &[cn, arquivo] : {std::pair<db::Connection *, QString>{&p.principal, kArquivoPrincipal},
                                      {&p.petro, kArquivoPetrografia}, {&p.recmin, kArquivoRecMin}}) {
        db::Connection fresco;
        fresco.open(nova.caminho(QStringLiteral("bd/") + arquivo));
        comparaComNovo(*cn, fresco);
        // A failed QVERIFY inside comparaComNovo returns only from that helper, so the test stops
        // here itself.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(linhas(*cn, QStringLiteral("BB_TIPOS_ROCHA")), linhas(fresco, QStringLiteral("BB_TIPOS_ROCHA")));
        QCOMPARE(cn->scalar(QStringLiteral("PRAGMA foreign_keys"))->toInt(), 1);
    }

    // Relation 2 enforced: a renumbered type follows, an unknown type is refused.
    p.principal.exec(QStringLiteral("UPDATE BB_TIPOS_ROCHA SET COD_ROCHA = 9101 WHERE COD_ROCHA = 101"));
    // ON UPDATE CASCADE carries the renumbered type 101 to 9101, while 123 stays as it is.
    QCOMPARE(colunaTexto(p.principal, QStringLiteral("SELECT COD_TIPO_ROCHA FROM BV_ROCHAS ORDER BY 1")),
             (QStringList{"123", "9101"}));
    try {
        // 5555 is not in the lookup, so the insert fails with the extended foreign-key constraint
        // code.
        p.principal.exec(QStringLiteral("INSERT INTO BV_ROCHAS (COD_AFLORAMENTO_TEMP, COD_TIPO_ROCHA) VALUES (1, 5555)"));
        QFAIL("tipo desconhecido aceito");
    } catch (const db::DbError &e) {
        QCOMPARE(e.code(), SQLITE_CONSTRAINT_FOREIGNKEY);
    }
    // The analysis type is a plain code now; the sample still takes its analyses with it.
    p.principal.exec(QStringLiteral("INSERT INTO BV_AMOSTRAS_ANALISES (COD_AMOSTRA_TEMP, COD_TIPO_ANALISE) VALUES (1, 77)"));
    p.principal.exec(QStringLiteral("DELETE FROM BV_AMOSTRAS_COLETADAS"));
    QCOMPARE(p.principal.scalar(QStringLiteral("SELECT count(*) FROM BV_AMOSTRAS_ANALISES"))->toInt(), 0);
    // A rebuilt counter never hands out the deleted top key.
    p.principal.exec(QStringLiteral("INSERT INTO BV_ROCHAS (COD_AFLORAMENTO_TEMP, COD_TIPO_ROCHA) VALUES (1, 123)"));
    // sqlite_sequence survived the rebuild, so the new key is above the deleted top key.
    QVERIFY(p.principal.lastInsertId() > p.rochaApagada);

    // A second run finds the fingerprint and compares nothing, not even a dropped index.
    p.principal.exec(QStringLiteral("DROP INDEX IX_ROCHAS_TIPO"));
    const QStringList estruturaAntes = estrutura(p.principal);
    // The stored fingerprint matches, so no comparison runs and the dropped index stays missing.
    QCOMPARE(atualizaEsquema(p.principal, QStringLiteral("brelvo"), dirSql()), QStringList());
    QCOMPARE(estrutura(p.principal), estruturaAntes);
}

// A user row that breaks the new foreign key: the upgrade of that database is
// undone as a whole and reported; the other databases are upgraded.
void TstEsquema::falhaDesfazEAvisa()
{
    PastaAnterior p;
    p.insereDadosUsuario();
    // Type 8888 is absent from BB_TIPOS_ROCHA, so the new foreign key on BV_ROCHAS cannot hold
    // this row.
    p.principal.exec(QStringLiteral("INSERT INTO BV_ROCHAS (COD_AFLORAMENTO_TEMP, COD_TIPO_ROCHA) VALUES (1, 8888)"));
    const auto conteudoAntes = conteudo(p.principal);
    const QStringList estruturaAntes = estrutura(p.principal);
    const QString assinaturaAntes = assinaturaGravada(p.principal);
    // The test connections close so the program's global connections open the same files.
    p.principal.close();
    p.petro.close();
    p.recmin.close();

    // Points the global connect functions at this folder. MessageRecorder captures the message
    // boxes that AtualizaEsquemas shows.
    setPastaPrograma(p.dir.path());
    MessageRecorder rec;
    ConectaPrincipal();
    ConectaRecMin();
    ConectaPetrografia();
    AtualizaEsquemas();
    // One box for the failed database, starting with the standard phrase and the support number,
    // and naming the table that broke.
    QCOMPARE(rec.caixas.size(), 1);
    QVERIFY2(rec.caixas[0].texto.startsWith(kFraseEsquema + QStringLiteral("\n\nMensagem para suporte:\nNº: 787\n")),
             qPrintable(rec.caixas[0].texto));
    QVERIFY(rec.caixas[0].texto.contains(QStringLiteral("BV_ROCHAS")));
    // The principal file is exactly as before: structure, rows and fingerprint. No transaction is
    // left open, foreign keys are on and no 'modelo' database is left attached.
    QCOMPARE(estrutura(cnPrincipal), estruturaAntes);
    QCOMPARE(conteudo(cnPrincipal), conteudoAntes);
    QCOMPARE(assinaturaGravada(cnPrincipal), assinaturaAntes);
    QVERIFY(!cnPrincipal.inTransaction());
    QCOMPARE(cnPrincipal.scalar(QStringLiteral("PRAGMA foreign_keys"))->toInt(), 1);
    QCOMPARE(colunaTexto(cnPrincipal, QStringLiteral("SELECT name FROM pragma_database_list WHERE name = 'modelo'")), QStringList());
    // The other two databases were still upgraded.
    QVERIFY(cnPetrografia.hasTable(QStringLiteral("BB_TIPOS_ROCHA")));
    QVERIFY(cnRecMin.hasTable(QStringLiteral("BB_TIPOS_ROCHA")));

    // Once the row is put right, the next start upgrades it.
    cnPrincipal.exec(QStringLiteral("UPDATE BV_ROCHAS SET COD_TIPO_ROCHA = 101 WHERE COD_TIPO_ROCHA = 8888"));
    rec.limpa();
    // With the row fixed, a second run upgrades without any message and adds the one key from
    // BV_ROCHAS to BB_TIPOS_ROCHA.
    AtualizaEsquemas();
    QCOMPARE(rec.textos(), QStringList());
    QCOMPARE(chaves(cnPrincipal, QStringLiteral("BV_ROCHAS")).filter(QStringLiteral("BB_TIPOS_ROCHA")).size(), 1);
    // Closing the connections and clearing the folder keeps later tests from working on this
    // folder.
    FechaConexaoPrincipal();
    FechaConexaoRecMin();
    FechaConexaoPetrografia();
    setPastaPrograma(QString());
}

// The run command's folder builder brings a kept older database up to date.
void TstEsquema::preparaPastaAtualizaBancoMantido()
{
    PastaAnterior p;
    p.insereDadosUsuario();
    const auto antes = conteudo(p.petro);
    p.principal.close();
    p.petro.close();
    p.recmin.close();
    // Run over a folder that already holds old databases, the builder upgrades them in place: the
    // old rows stay and the new lookup and key appear.
    preparaPastaPrograma(p.dir.path(), dirSql(), false);
    db::Connection petro;
    petro.open(p.bd(kArquivoPetrografia));
    QVERIFY(petro.hasTable(QStringLiteral("BB_TIPOS_ROCHA")));
    QCOMPARE(linhasAntigas(petro, QStringLiteral("PET_CADASTRO"), {QStringLiteral("COD_AMOSTRA"), QStringLiteral("NUM_CAMPO_AMOSTRA")}),
             antes.value(QStringLiteral("PET_CADASTRO")));
    db::Connection principal;
    principal.open(p.bd(kArquivoPrincipal));
    QCOMPARE(chaves(principal, QStringLiteral("BV_ROCHAS")).filter(QStringLiteral("BB_TIPOS_ROCHA")).size(), 1);
    QCOMPARE(principal.scalar(QStringLiteral("SELECT count(*) FROM BV_ROCHAS"))->toInt(), 2);
}

void TstEsquema::bancoSemTabelasNaoAtualiza_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<bool>("vazio"); // 0 bytes, or an SQLite header without tables
    for (const BancoEsquema &b : bancosEsquema()) {
        // Two rows per database: a 0-byte file, and an SQLite file with no tables.
        QTest::addRow("%s 0 bytes", qPrintable(b.nome)) << b.nome << true;
        QTest::addRow("%s sem tabelas", qPrintable(b.nome)) << b.nome << false;
    }
}

// The upgrade changes only a database that holds its mark: an empty file is
// refused as it is, by the start and by the folder builder alike.
void TstEsquema::bancoSemTabelasNaoAtualiza()
{
    QFETCH(QString, nome);
    QFETCH(bool, vazio);
    PastaTeste pasta(false);
    const BancoEsquema *banco = bancoDoNome(nome);
    QVERIFY(banco);
    const QString arquivo = pasta.caminho(QStringLiteral("bd/") + banco->arquivo);
    QVERIFY(QFile::remove(arquivo));
    if (vazio) {
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
    } else {
        db::Connection cn;
        cn.open(arquivo, true);
        // Setting user_version makes SQLite write its file header, so the file is a valid database
        // that still has no table.
        cn.exec(QStringLiteral("PRAGMA user_version = 1"));
    }
    // If the file is gone, the result is "<ausente>", so a deletion also shows up as a change.
    auto bytes = [&] {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
    };
    const QByteArray antes = bytes();
    {
        db::Connection cn;
        cn.open(arquivo);
        try {
            // The upgrade refuses the file with SQLITE_NOTADB and names its path, leaving every
            // byte as it was.
            atualizaEsquema(cn, nome, dirSql());
            QFAIL("banco sem tabelas atualizado");
        } catch (const db::DbError &e) {
            QCOMPARE(e.code(), SQLITE_NOTADB);
            QVERIFY2(e.message().contains(arquivo), qPrintable(e.message()));
        }
    }
    QCOMPARE(bytes(), antes);
    try {
        // The folder builder refuses the same file with the same code and also leaves it
        // untouched.
        preparaPastaPrograma(pasta.caminho(), dirSql(), false);
        QFAIL("pasta preparada sobre um banco sem tabelas");
    } catch (const db::DbError &e) {
        QCOMPARE(e.code(), SQLITE_NOTADB);
    }
    QCOMPARE(bytes(), antes);
    // Made anew only when asked to.
    preparaPastaPrograma(pasta.caminho(), dirSql(), false, true);
    db::Connection cn;
    cn.open(arquivo);
    QVERIFY(cn.hasTable(banco->marca));
}

// QTEST_MAIN creates the application object and runs the slots above in declaration order.
QTEST_MAIN(TstEsquema)
#include "tst_esquema.moc"
