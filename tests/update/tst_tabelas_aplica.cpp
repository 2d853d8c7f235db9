// Applying a table-update file to the local databases: the lines reach the
// databases they are meant for, a bad or hostile file changes nothing, the
// users' passwords are stored hashed, referenced lookup rows stay, and the
// map-sheet update file shows its progress captions.
#include "Apoio.h"
#include "ApoioTabelas.h"
#include "AplicaTabela.h"
#include "Conexoes.h"
#include "DanosBanco.h"
#include "DownloadTabela.h"
#include "OutroPrograma.h"
#include "PastaPrograma.h"
#include "Senha.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTimer>
#include <QtTest>
#include <sqlite3.h>

namespace {

// Text as the service writes it: Windows-1252, CR LF after each line.
QByteArray cp1252(const QString &s)
{
    // Tests AplicaAtualizacaoTabela, which reads a table-update file from the table's file path
    // and runs its lines on the main, mineral-occurrence and petrography connections chosen by
    // three flags. A fourth flag asks for a full reload, and an optional caption callback and
    // deadline may follow. It returns a ResultadoAplicacao with aplicada, the line named as the
    // cause (0 for the whole file), the reason and whether the deadline ran out. The helpers here
    // write files the way the service does and capture whole-database prints, database file sizes
    // and per-connection settings, so the refused cases can show that nothing changed and the file
    // is gone. The slots cover line splitting and encoding, refused statements, deadlines,
    // password hashing, kept referenced rows, key cascades, size bounds, the map-sheet header and
    // its captions, damaged pages, and a file held by another process.
    QByteArray b;
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        // Characters below 0x100 are written as their own byte; of the higher ones only the euro
        // sign and the en dash have a byte here, and any other character aborts the test so no
        // case runs with a wrong file.
        if (u < 0x100)
            b.append(char(u));
        else if (u == 0x20AC)
            b.append('\x80');
        else if (u == 0x2013)
            b.append('\x96');
        else
            qFatal("caractere sem cp1252 no teste");
    }
    return b;
}

// Every line ends with CR LF, the last one included: {"a", "b"} becomes "a\r\nb\r\n".
QByteArray arquivo(const QStringList &linhas) { return cp1252(linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")); }

QString grava(const QString &pTabela, const QByteArray &conteudo)
{
    // arquivoTabela gives the path where the apply step looks for this table's file; a short write
    // aborts instead of letting a case run on half a file.
    const QString c = arquivoTabela(pTabela);
    QFile f(c);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(conteudo) != conteudo.size())
        qFatal("não foi possível escrever %s", qPrintable(c));
    return c;
}

int conta(db::Connection &cn, const QString &tabela)
{
    // The table name is pasted into the SQL, so only the fixed names used by these tests are
    // passed here.
    return cn.scalar(QStringLiteral("SELECT count(*) FROM ") + tabela)->toInt();
}

// Rocks as "code:description" in code order, so the three databases can be compared as plain
// lists.
const QString kRochas = QStringLiteral("SELECT COD_ROCHA || ':' || DESC_ROCHA FROM BB_TIPOS_ROCHA ORDER BY COD_ROCHA");

// The size of each database file.
QList<qint64> tamanhosBancos()
{
    QList<qint64> t;
    // Compared before and after a refused file, to show that no database file grew.
    for (const QString &a : {kArquivoPrincipal, kArquivoRecMin, kArquivoPetrografia})
        t << QFileInfo(caminhoPrograma(QStringLiteral("bd/") + a)).size();
    return t;
}

// What an application sets on each connection for its lines and must put
// back: the length limit and the page bound.
QList<qint64> ajustesConexoes()
{
    QList<qint64> a;
    for (db::Connection *cn : {&cnPrincipal, &cnRecMin, &cnPetrografia})
        a << sqlite3_limit(cn->handle(), SQLITE_LIMIT_LENGTH, -1)
          << cn->scalar(QStringLiteral("PRAGMA max_page_count"))->toLongLong();
    return a;
}

} // namespace

class TstTabelasAplica : public QObject {
    Q_OBJECT

private slots:
    void tiposRochaNosTresBancos();
    void linhasEFinsDeLinha_data();
    void linhasEFinsDeLinha();
    void arquivoRecusadoNadaMuda_data();
    void arquivoRecusadoNadaMuda();
    void prazoEsgotadoNadaMuda_data();
    void prazoEsgotadoNadaMuda();
    void senhasGravadasComHash();
    void linhasReferenciadasFicam_data();
    void linhasReferenciadasFicam();
    void chaveMudaEmCascata();
    void chaveMudaEmCascataComDescricaoLonga();
    void linhasPermitidas_data();
    void linhasPermitidas();
    void funcoesDaListaExistem();
    void limiteSoNaCascata_data();
    void limiteSoNaCascata();
    void consultasDistribuidasVoltam_data();
    void consultasDistribuidasVoltam();
    void consultasLimitadasEmSerie();
    void bancoJaAlemDoLimite();
    void senhasForaDoPrazo();
    void usuariosSemRecargaNaoLidos();
    void legendasMapa_data();
    void legendasMapa();
    void cabecalhoMapaRecusado_data();
    void cabecalhoMapaRecusado();
    void mapaAtualizacaoTudoOuNada();
    void passo_data();
    void passo();
    void danoNasLinhasTomaAEstrada();
    void arquivoPresoEspera_data();
    void arquivoPresoEspera();
};

void TstTabelasAplica::tiposRochaNosTresBancos()
{
    PastaTeste pasta;
    // Counted first, because the mineral-occurrence database already holds substances before the
    // file runs.
    const int substAntes = conta(cnRecMin, QStringLiteral("BB_SUBST_MINERAL"));
    const QString c = grava(QStringLiteral("bb_tipos_rocha"),
                            arquivo({QStringLiteral("INSERT INTO bb_tipos_rocha (COD_ROCHA, DESC_ROCHA) VALUES (101, 'Granito')"),
                                     QStringLiteral("INSERT INTO bb_tipos_rocha (COD_ROCHA, DESC_ROCHA) VALUES (230, 'Xisto à biotita')"),
                                     QStringLiteral("INSERT INTO bb_subst_mineral (COD_SUBSTMIN, DES_SUBSTMIN) VALUES (901, 'Grafita – lavra')"),
                                     QStringLiteral("INSERT INTO bb_tipos_rocha (COD_ROCHA, DESC_ROCHA) VALUES (901, 'Gnaisse')")}));
    // All three databases and a full reload: the rock lines run on each database, while the
    // substance line is checked below to have run once, on the mineral-occurrence database.
    const ResultadoAplicacao r = AplicaAtualizacaoTabela(c, QStringLiteral("bb_tipos_rocha"), true, true, true, true);
    QVERIFY2(r.aplicada, qPrintable(r.motivo));
    const QStringList esperado{QStringLiteral("101:Granito"), QStringLiteral("230:Xisto à biotita"), QStringLiteral("901:Gnaisse")};
    // Each database ends with exactly the file's three rocks, in the same order.
    QCOMPARE(coluna(cnPrincipal, kRochas), esperado);
    QCOMPARE(coluna(cnRecMin, kRochas), esperado);
    QCOMPARE(coluna(cnPetrografia, kRochas), esperado);
    // The substance line ran once, on the mineral-occurrence database only.
    QCOMPARE(conta(cnRecMin, QStringLiteral("BB_SUBST_MINERAL")), substAntes + 1);
    QCOMPARE(cnRecMin.scalar(QStringLiteral("SELECT DES_SUBSTMIN FROM BB_SUBST_MINERAL WHERE COD_SUBSTMIN = 901"))->toString(),
             QStringLiteral("Grafita – lavra"));
    // An applied file is removed like a refused one.
    QVERIFY(!QFile::exists(c));
}

void TstTabelasAplica::linhasEFinsDeLinha_data()
{
    QTest::addColumn<QByteArray>("conteudo");
    QTest::addColumn<QStringList>("geologos");
    const QByteArray a = "INSERT INTO bb_geologo (COD_GEOLOGO, NOME) VALUES (1, 'Ana')";
    const QByteArray b = "INSERT INTO bb_geologo (COD_GEOLOGO, NOME) VALUES (2, 'Bruno')";
    const QStringList ambos{QStringLiteral("1:Ana"), QStringLiteral("2:Bruno")};
    // CR LF, CR alone and a missing end on the last line all split the same two statements.
    QTest::newRow("CR LF") << a + "\r\n" + b + "\r\n" << ambos;
    QTest::newRow("CR sozinho") << a + "\r" + b << ambos;
    QTest::newRow("última linha sem fim") << a + "\r\n" + b << ambos;
    // Empty lines and lines of spaces only are skipped, wherever they fall.
    QTest::newRow("linhas vazias puladas") << "\r\n" + a + "\r\n\r\n   \r\n" + b + "\r\n\r\n" << ambos;
    // A trailing semicolon, even followed by a space, does not count as a second statement.
    QTest::newRow("ponto e vírgula final") << a + ";\r\n" + b + "; \r\n" << ambos;
    // A lone LF does not end a line, so one statement may span it.
    QTest::newRow("LF fica na instrução") << "INSERT INTO bb_geologo (COD_GEOLOGO, NOME)\nVALUES (1, 'Ana')\r\n" + b << ambos;
    // The raw bytes E3, FA, 96 and 80 must come out as ã, ú, the en dash and the euro sign.
    QTest::newRow("acentos Windows-1252") << QByteArray("INSERT INTO bb_geologo (COD_GEOLOGO, NOME) VALUES (7, 'Jo\xe3o Ara\xfajo \x96 \x80')")
                                          << QStringList{QStringLiteral("7:João Araújo – €")};
    // There is no header here: the first line of a table file is already a statement.
    QTest::newRow("primeira linha é instrução") << b << QStringList{QStringLiteral("2:Bruno")};
}

void TstTabelasAplica::linhasEFinsDeLinha()
{
    QFETCH(QByteArray, conteudo);
    QFETCH(QStringList, geologos);
    PastaTeste pasta;
    const QString c = grava(QStringLiteral("bb_geologo"), conteudo);
    // Main database only, with a full reload.
    const ResultadoAplicacao r = AplicaAtualizacaoTabela(c, QStringLiteral("bb_geologo"), true, false, false, true);
    QVERIFY2(r.aplicada, qPrintable(r.motivo));
    QCOMPARE(coluna(cnPrincipal, QStringLiteral("SELECT COD_GEOLOGO || ':' || NOME FROM BB_GEOLOGO ORDER BY 1")), geologos);
}

void TstTabelasAplica::arquivoRecusadoNadaMuda_data()
{
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QByteArray>("conteudo");
    QTest::addColumn<int>("linha"); // the line named as the cause, 0 for the whole file
    const QByteArray bom = "INSERT INTO bb_geologo (COD_GEOLOGO, NOME) VALUES (1, 'Ana')\r\n";
    const QByteArray fim = "\r\nINSERT INTO bb_geologo (COD_GEOLOGO, NOME) VALUES (2, 'Bruno')\r\n";
    const QString g = QStringLiteral("bb_geologo");
    // Any statement other than a write to the file's own table is refused, even a DROP of that
    // same table.
    QTest::newRow("DROP") << g << bom + "DROP TABLE BV_USUARIOS" + fim << 2;
    QTest::newRow("DROP da própria tabela") << g << bom + "DROP TABLE bb_geologo" + fim << 2;
    QTest::newRow("ATTACH") << g << bom + "ATTACH DATABASE 'intruso.db' AS x" + fim << 2;
    QTest::newRow("PRAGMA") << g << bom + "PRAGMA foreign_keys = OFF" + fim << 2;
    QTest::newRow("PRAGMA de escrita") << g << bom + "PRAGMA user_version = 99" + fim << 2;
    QTest::newRow("outra tabela") << g << bom + "INSERT INTO BV_USUARIOS (usuario, senha, cod_base) VALUES ('X', 'x', 1)" + fim << 2;
    QTest::newRow("apagar outra tabela") << g << bom + "DELETE FROM BV_CADASTRO_LOCALIZACAO" + fim << 2;
    // A second statement after a semicolon is refused, on the same line or after an LF within it.
    QTest::newRow("duas instruções") << g << bom + "INSERT INTO bb_geologo (COD_GEOLOGO, NOME) VALUES (3, 'C'); DELETE FROM BV_USUARIOS" + fim << 2;
    QTest::newRow("duas instruções por LF") << g << bom + "INSERT INTO bb_geologo (COD_GEOLOGO, NOME) VALUES (3, 'C');\nINSERT INTO bb_geologo (COD_GEOLOGO, NOME) VALUES (4, 'D')" + fim << 2;
    QTest::newRow("transação") << g << bom + "COMMIT" + fim << 2;
    QTest::newRow("criar tabela") << g << bom + "CREATE TABLE x (a)" + fim << 2;
    QTest::newRow("gatilho") << g << bom + "CREATE TRIGGER t AFTER INSERT ON bb_geologo BEGIN DELETE FROM BV_USUARIOS; END" + fim << 2;
    QTest::newRow("extensão") << g << bom + "SELECT load_extension('/tmp/x.so')" + fim << 2;
    // A line that writes nothing has no business in the file, however short.
    QTest::newRow("leitura") << g << bom + "SELECT count(*) FROM BV_USUARIOS" + fim << 2;
    QTest::newRow("leitura recursiva sem fim")
        << g << bom + "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c) SELECT count(*) FROM c" + fim << 2;
    // The NUL must not hide the DROP after it: the whole line is refused, not cut short at the
    // NUL.
    QByteArray nulo = "INSERT INTO bb_geologo (COD_GEOLOGO, NOME) VALUES (3, 'C')";
    nulo.append('\0').append("DROP TABLE BV_USUARIOS");
    QTest::newRow("nulo no meio") << g << bom + nulo + fim << 2;
    QTest::newRow("linha que falha") << g << bom + "INSERT INTO bb_geologo (COD_GEOLOGO, NOME) VALUES (1, 'repetido')" + fim << 2;
    // A file cut in the middle of a string fails on its last line, which has no line end.
    QTest::newRow("cortado no meio") << g << bom + "INSERT INTO bb_geologo (COD_GEOLOGO, NOME) VALUES (5, 'Jo" << 2;
    // A page that is not SQL is refused at its first line.
    QTest::newRow("página HTML") << g << QByteArray("<!DOCTYPE html>\r\n<html><body>Erro 503</body></html>\r\n") << 1;
    QTest::newRow("vazio") << g << QByteArray() << 0;
    QTest::newRow("só linhas em branco") << g << QByteArray("\r\n  \r\n\r\n") << 0;
    // The column a key update cascades into is not open to a line of its own.
    QTest::newRow("coluna de cascata direta") << QStringLiteral("bb_centro_custo")
        << QByteArray("INSERT INTO bb_centro_custo (COD_CENTRO_CUSTO, CENTRO_DE_CUSTO, DESCRICAO) VALUES (1, 2401, 'A')\r\n"
                      "UPDATE BV_CADASTRO_LOCALIZACAO SET COD_CENTRO_DE_CUSTO = 1\r\n") << 2;
    // Written in capitals, the substance table is not taken for the lowercase name that is routed
    // on its own, and the line is refused.
    QTest::newRow("BB_SUBST_MINERAL em maiúsculas vai a todos") << QStringLiteral("bb_tipos_rocha")
        << QByteArray("INSERT INTO bb_tipos_rocha (COD_ROCHA, DESC_ROCHA) VALUES (1, 'Granito')\r\n"
                      "INSERT INTO BB_SUBST_MINERAL (COD_SUBSTMIN, DES_SUBSTMIN) VALUES (902, 'Talco')\r\n") << 2;
    // Naming the substance table only inside a string literal, on a table of the
    // mineral-occurrence database, does not make the line allowed.
    QTest::newRow("substância no banco errado") << QStringLiteral("bb_tipos_rocha")
        << QByteArray("INSERT INTO bb_tipos_rocha (COD_ROCHA, DESC_ROCHA) VALUES (1, 'Granito')\r\n"
                      "DELETE FROM RM_RENCA_X_SUBS WHERE 'bb_subst_mineral' <> ''\r\n") << 2;
    // What a line may not make: rows by a recursive query, large values,
    // a file grown without bound.
    QTest::newRow("usuários por consulta recursiva") << QStringLiteral("bv_usuarios")
        << QByteArray("INSERT INTO bv_usuarios (usuario, senha, cod_base) VALUES ('JSILVA', 'xisto', 1)\r\n"
                      "INSERT INTO bv_usuarios (usuario, senha, cod_base) WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL "
                      "SELECT x+1 FROM c WHERE x < 40000) SELECT 'U' || x, 'senha' || x, 1 FROM c\r\n") << 2;
    QTest::newRow("recursão curta") << g
        << bom + "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c WHERE x < 3) "
                 "INSERT INTO bb_geologo (COD_GEOLOGO, NOME) SELECT 500 + x, 'G' FROM c" + fim << 2;
    // zeroblob is refused at any size, as the small case below shows: the function itself is
    // barred.
    QTest::newRow("zeroblob") << g << bom + "INSERT INTO bb_geologo (COD_GEOLOGO, NOME) VALUES (97, zeroblob(900000000))" + fim << 2;
    QTest::newRow("zeroblob pequeno") << g << bom + "INSERT INTO bb_geologo (COD_GEOLOGO, NOME) VALUES (97, zeroblob(10))" + fim << 2;
    QTest::newRow("randomblob") << g << bom + "INSERT INTO bb_geologo (COD_GEOLOGO, NOME) VALUES (97, hex(randomblob(2000)))" + fim << 2;
    QTest::newRow("printf largo") << g << bom + "INSERT INTO bb_geologo (COD_GEOLOGO, NOME) VALUES (97, printf('%.*c', 5000000, 'x'))" + fim << 2;
    QTest::newRow("replace que multiplica") << g
        << bom + "UPDATE bb_geologo SET NOME = replace(replace(NOME, 'a', 'aaaaaaaaaa'), 'a', 'aaaaaaaaaa')" + fim << 2;
    // Both the 10 MB text and the one of kLimiteValorLinha + 1 bytes are refused, whereas
    // linhasPermitidas accepts kLimiteValorLinha - 16.
    QTest::newRow("texto de 10 MB") << g
        << bom + "INSERT INTO bb_geologo (COD_GEOLOGO, NOME) VALUES (97, '" + QByteArray(10 * 1024 * 1024, 'x') + "')" + fim << 2;
    QTest::newRow("um byte além do limite") << g
        << bom + "INSERT INTO bb_geologo (COD_GEOLOGO, NOME) VALUES (97, '" + QByteArray(kLimiteValorLinha + 1, 'x') + "')" + fim << 2;
    // Values each within the bound, rows enough to pass the file's allowance.
    QTest::newRow("arquivo que cresce sem fim") << g
        << bom + "INSERT INTO bb_geologo (NOME) SELECT '" + QByteArray(8000, 'x') + "' || a.COD_FOLHA "
                 "FROM bv_bb_base_cartografica a, bv_bb_base_cartografica b" + fim << 2;
    // Only the functions an update line needs: any other is refused,
    // however harmless it looks.
    for (const char *f : {"quote('Ana')", "json_array('Ana', 'Lima')", "char(65, 110, 97)", "sqlite_version()", "typeof(1)",
                          "random()", "last_insert_rowid()"})
        QTest::addRow("função fora da lista: %s", f)
            << g << bom + "INSERT INTO bb_geologo (COD_GEOLOGO, NOME) VALUES (97, " + QByteArray(f) + ")" + fim << 2;
    // What a line may not read: the users' table, field data, the schema.
    QTest::newRow("senhas lidas") << g
        << bom + "INSERT INTO bb_geologo (COD_GEOLOGO, NOME) SELECT 1000 + rowid, senha FROM BV_USUARIOS" + fim << 2;
    // Counting rows of the users' table is refused as well as reading their passwords.
    QTest::newRow("usuários contados") << g
        << bom + "INSERT INTO bb_geologo (COD_GEOLOGO, NOME) SELECT 1000, count(*) FROM bv_usuarios" + fim << 2;
    QTest::newRow("dados de campo lidos") << g
        << bom + "INSERT INTO bb_geologo (COD_GEOLOGO, NOME) SELECT 1000 + COD_AFLORAMENTO_TEMP, NOTAS FROM BV_CADASTRO_LOCALIZACAO" + fim << 2;
    QTest::newRow("dados de campo na condição") << g
        << bom + "DELETE FROM bb_geologo WHERE EXISTS (SELECT 1 FROM BV_ROCHAS WHERE COTA = '12')" + fim << 2;
    // Reading the schema through sqlite_master, or the version table, is refused like the field
    // data.
    QTest::newRow("esquema lido") << g
        << bom + "INSERT INTO bb_geologo (COD_GEOLOGO, NOME) SELECT 1000 + rowid, sql FROM sqlite_master" + fim << 2;
    QTest::newRow("versões lidas") << g
        << bom + "INSERT INTO bb_geologo (COD_GEOLOGO, NOME) SELECT 1000 + rowid, VERSAO FROM VERSAO_BREL" + fim << 2;
    // Runs on the main database, then fails on the mineral-occurrence one,
    // which has no rocks: the main database's copy must not keep it.
    QTest::newRow("falha depois do primeiro banco") << QStringLiteral("bb_tipos_rocha")
        << QByteArray("INSERT INTO bb_tipos_rocha (COD_ROCHA, DESC_ROCHA) VALUES (1, 'Granito')\r\n"
                      "INSERT INTO bb_tipos_rocha (COD_ROCHA, DESC_ROCHA) SELECT 5000, 'x' FROM BV_ROCHAS LIMIT 1\r\n") << 2;
}

void TstTabelasAplica::arquivoRecusadoNadaMuda()
{
    QFETCH(QString, tabela);
    QFETCH(QByteArray, conteudo);
    QFETCH(int, linha);
    PastaTeste pasta(true, true);
    // Print of every database, taken before the file so it can be compared after.
    const QByteArray antes = impressaoTudo();
    const QList<qint64> tamanhos = tamanhosBancos();
    const QList<qint64> ajustes = ajustesConexoes();
    const QString c = grava(tabela, conteudo);
    const bool tres = tabela == QLatin1String("bb_tipos_rocha");
    // tres: a rocks file goes to all three databases, any other table to the main one only.
    const ResultadoAplicacao r = AplicaAtualizacaoTabela(c, tabela, true, tres, tres, true);
    QVERIFY(!r.aplicada);
    // The reason is logged only when the named line differs, so the failing case is easy to read.
    if (r.linha != linha)
        qWarning("%s", qPrintable(r.motivo));
    QCOMPARE(r.linha, linha);
    // Refused by what the line is, not by the clock.
    QVERIFY2(!r.tempoEsgotado, qPrintable(r.motivo));
    QCOMPARE(impressaoTudo(), antes);
    QCOMPARE(tamanhosBancos(), tamanhos);
    QCOMPARE(ajustesConexoes(), ajustes);
    QVERIFY(!QFile::exists(c));
    // ATTACH must not have made a file, in the test folder or in the working directory.
    QVERIFY(!QFile::exists(pasta.caminho(QStringLiteral("intruso.db"))));
    QVERIFY(!QFile::exists(QStringLiteral("intruso.db")));
    // The connections are left usable, out of any transaction.
    QVERIFY(!cnPrincipal.inTransaction() && !cnRecMin.inTransaction() && !cnPetrografia.inTransaction());
    // An ordinary write afterwards still succeeds on the main connection.
    cnPrincipal.exec(QStringLiteral("INSERT INTO BV_USUARIOS (usuario, senha, cod_base) VALUES ('NOVO', NULL, 1)"));
}

void TstTabelasAplica::prazoEsgotadoNadaMuda_data()
{
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QByteArray>("conteudo");
    // Without a recursive query (refused at once), a join of lookups with
    // themselves still reads for ages: the map sheets three times over.
    const QByteArray folhas3 = "FROM bv_bb_base_cartografica a, bv_bb_base_cartografica b, bv_bb_base_cartografica c";
    QTest::newRow("leitura sem fim dentro de INSERT") << QStringLiteral("bv_usuarios")
        << QByteArray("INSERT INTO bv_usuarios (usuario, senha, cod_base) VALUES ('JSILVA', 'xisto', 1)\r\n"
                      "INSERT INTO bv_usuarios (usuario, senha, cod_base) SELECT 'X', 'x', count(*) " + folhas3 + "\r\n"
                      "INSERT INTO bv_usuarios (usuario, senha, cod_base) VALUES ('MCOSTA', 'gnaisse', 2)\r\n");
    // Small rows: the deadline comes long before the bound on the file's growth.
    QTest::newRow("escrita sem fim") << QStringLiteral("bb_geologo")
        << QByteArray("INSERT INTO bb_geologo (NOME) SELECT 'G' " + folhas3 + "\r\n");
    // Line 1 runs on all three databases, line 2 only on the mineral-occurrence
    // one, where the deadline passes: every copy goes back.
    QTest::newRow("no segundo banco") << QStringLiteral("bb_tipos_rocha")
        << QByteArray("INSERT INTO bb_tipos_rocha (COD_ROCHA, DESC_ROCHA) VALUES (1, 'Granito')\r\n"
                      "INSERT INTO bb_subst_mineral (COD_SUBSTMIN, DES_SUBSTMIN) SELECT 990, 'x' || count(*) "
                      "FROM bb_subst_mineral a, bb_subst_mineral b, bb_subst_mineral c, bb_subst_mineral d, bb_subst_mineral e, bb_subst_mineral f\r\n");
}

void TstTabelasAplica::prazoEsgotadoNadaMuda()
{
    QFETCH(QString, tabela);
    QFETCH(QByteArray, conteudo);
    PastaTeste pasta(true, true);
    const QByteArray antes = impressaoTudo();
    const QString c = grava(tabela, conteudo);
    const bool tres = tabela == QLatin1String("bb_tipos_rocha");
    // {} gives no caption callback, then a deadline of 300 ms.
    const ResultadoAplicacao r =
        AplicaAtualizacaoTabela(c, tabela, true, tres, tres, true, {}, QDeadlineTimer(std::chrono::milliseconds(300)));
    QVERIFY(!r.aplicada);
    QVERIFY2(r.tempoEsgotado, qPrintable(r.motivo));
    // The line being run when time ran out is named, so the value is above 0.
    QVERIFY(r.linha > 0);
    QCOMPARE(impressaoTudo(), antes);
    QVERIFY(!QFile::exists(c));
    for (db::Connection *cn : {&cnPrincipal, &cnRecMin, &cnPetrografia}) {
        QVERIFY(!cn->inTransaction());
        QCOMPARE(cn->scalar(QStringLiteral("PRAGMA integrity_check"))->toString(), QStringLiteral("ok"));
        // Nothing of the deadline stays on the connection: a long statement still runs.
        QCOMPARE(cn->scalar(QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c WHERE x < 300000) "
                                           "SELECT count(*) FROM c"))->toInt(), 300000);
    }
    // The users' clear passwords were kept from the disk while the file ran;
    // the setting comes back afterwards.
    QCOMPARE(cnPrincipal.scalar(QStringLiteral("PRAGMA cache_spill"))->toInt() != 0, true);
    // The same file without its endless line applies.
    QByteArray bom;
    // Drops every line holding " a, ", the alias of the endless self-join, and every blank line;
    // the "escrita sem fim" row then has nothing left, so its retry is skipped.
    for (const QByteArray &l : conteudo.split('\n'))
        if (!l.contains(" a, ") && !l.trimmed().isEmpty())
            bom += l + '\n';
    if (!bom.isEmpty()) {
        const ResultadoAplicacao ok = AplicaAtualizacaoTabela(grava(tabela, bom), tabela, true, tres, tres, true);
        QVERIFY2(ok.aplicada && !ok.tempoEsgotado, qPrintable(ok.motivo));
    }
}

void TstTabelasAplica::senhasGravadasComHash()
{
    PastaTeste pasta(true, true);
    const QString c = grava(QStringLiteral("bv_usuarios"),
                            arquivo({QStringLiteral("INSERT INTO bv_usuarios (usuario, senha, cod_base) VALUES ('JSILVA', 'xisto-verde-417', 206232120)"),
                                     QStringLiteral("INSERT INTO bv_usuarios (usuario, senha, cod_base) VALUES ('MCOSTA', 'quartzito-azul-902', 206232130)")}));
    // Main database with a full reload of the users' table.
    const ResultadoAplicacao r = AplicaAtualizacaoTabela(c, QStringLiteral("bv_usuarios"), true, false, false, true);
    QVERIFY2(r.aplicada, qPrintable(r.motivo));
    QCOMPARE(coluna(cnPrincipal, QStringLiteral("SELECT usuario FROM BV_USUARIOS ORDER BY usuario")),
             (QStringList{QStringLiteral("JSILVA"), QStringLiteral("MCOSTA")}));
    const QString senha = cnPrincipal.scalar(QStringLiteral("SELECT senha FROM BV_USUARIOS WHERE usuario = 'JSILVA'"))->toString();
    QVERIFY(ehHashSenha(senha));
    QVERIFY(confereSenha(QStringLiteral("xisto-verde-417"), senha));
    // The other user's password must not match this hash.
    QVERIFY(!confereSenha(QStringLiteral("quartzito-azul-902"), senha));
    // Neither the database file nor a journal beside it holds a clear password.
    FechaConexaoPrincipal();
    const QDir bd(pasta.caminho(QStringLiteral("bd")));
    // Every file in the database folder, journals included, is searched as raw bytes for either
    // clear password.
    for (const QString &n : bd.entryList(QDir::Files)) {
        QFile f(bd.filePath(n));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray dados = f.readAll();
        QVERIFY2(!dados.contains("xisto-verde-417") && !dados.contains("quartzito-azul-902"), qPrintable(n));
    }
}

void TstTabelasAplica::linhasReferenciadasFicam_data()
{
    // Each case: the reloaded table, its key, the databases, the file's one
    // line (bringing `novo` with the text `texto`), and per database the
    // keys that local records use (as the schema relates them).
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("chave");
    QTest::addColumn<QString>("descricao");
    QTest::addColumn<QList<int>>("bancos"); // 0 main, 1 mineral occurrences, 2 petrography
    QTest::addColumn<QString>("linha");
    QTest::addColumn<qint64>("novo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("usados"); // one query per database of `bancos`
    // Rocks span all three databases, each with its own tables that refer to a rock code.
    QTest::newRow("tipos de rocha") << QStringLiteral("BB_TIPOS_ROCHA") << QStringLiteral("COD_ROCHA") << QStringLiteral("DESC_ROCHA")
        << QList<int>{0, 1, 2}
        << QStringLiteral("INSERT INTO bb_tipos_rocha (COD_ROCHA, DESC_ROCHA) VALUES (101, 'Granito róseo')") << qint64(101)
        << QStringLiteral("Granito róseo")
        << QStringList{QStringLiteral("SELECT COD_TIPO_ROCHA FROM BV_ROCHAS UNION SELECT COD_TIPO_ROCHA FROM BV_COMPOSICAO_FRAGMENTOS_ROCHA"),
                       QStringLiteral("SELECT COD_TIPO_ROCHA FROM RM_RENCA_X_SUBS UNION SELECT COD_TIPO_ROCHA FROM RM_RHOSP_X_SUBS"),
                       QStringLiteral("SELECT COD_NM_ROCHA FROM PET_CLASSIFICACAO UNION SELECT COD_NM_PROTOLITO FROM PET_CLASSIFICACAO "
                                      "UNION SELECT COD_TP_ROCHA_MINERAL_FOSSIL FROM PET_MICRO_COMP_FRAG_GRA_CLA")};
    QTest::newRow("centros de custo") << QStringLiteral("BB_CENTRO_CUSTO") << QStringLiteral("COD_CENTRO_CUSTO") << QStringLiteral("DESCRICAO")
        << QList<int>{0}
        << QStringLiteral("INSERT INTO bb_centro_custo (COD_CENTRO_CUSTO, CENTRO_DE_CUSTO, DESCRICAO) VALUES (3, 2403, 'Projeto Carajás')")
        << qint64(3) << QStringLiteral("Projeto Carajás")
        << QStringList{QStringLiteral("SELECT COD_CENTRO_DE_CUSTO FROM BV_CADASTRO_LOCALIZACAO")};
    QTest::newRow("folhas") << QStringLiteral("BV_BB_BASE_CARTOGRAFICA") << QStringLiteral("COD_FOLHA") << QStringLiteral("NOME_FOLHA")
        << QList<int>{0}
        << QStringLiteral("INSERT INTO bv_bb_base_cartografica (COD_FOLHA, COD_INTERNACIONAL, COD_ESCALA, NOME_FOLHA) "
                          "VALUES (206232130, 'SF-23-X-A-III', 4, 'Rio Acima')")
        << qint64(206232130) << QStringLiteral("Rio Acima")
        << QStringList{QStringLiteral("SELECT COD_FOLHA FROM BV_CADASTRO_LOCALIZACAO")};
    QTest::newRow("petrógrafos") << QStringLiteral("PET_BB_PETROGRAFO") << QStringLiteral("COD_PETROGRAFO") << QStringLiteral("DES_PETROGRAFO")
        << QList<int>{2}
        << QStringLiteral("INSERT INTO pet_bb_petrografo (COD_PETROGRAFO, DES_PETROGRAFO) VALUES (9, 'Lúcia Antunes')")
        << qint64(9) << QStringLiteral("Lúcia Antunes")
        << QStringList{QStringLiteral("SELECT NM_PETROGRAFO FROM PET_CADASTRO_LAMINA")};
}

void TstTabelasAplica::linhasReferenciadasFicam()
{
    QFETCH(QString, tabela);
    QFETCH(QString, chave);
    QFETCH(QString, descricao);
    QFETCH(QList<int>, bancos);
    QFETCH(QString, linha);
    QFETCH(qint64, novo);
    QFETCH(QString, texto);
    QFETCH(QStringList, usados);
    PastaTeste pasta(true, true);
    db::Connection *cns[] = {&cnPrincipal, &cnRecMin, &cnPetrografia};
    // %1 key, %2 description, %3 table, %4 query of the used keys, %5 new key: the rows local
    // records use, other than the new one, whose text must come through the reload unchanged.
    const QString linhasMantidas = QStringLiteral("SELECT %1 || ':' || %2 FROM %3 WHERE %1 IN (%4) AND %1 <> %5 ORDER BY %1");
    QList<QStringList> esperado;
    QList<QStringList> mantidas;
    for (int i = 0; i < bancos.size(); ++i) {
        db::Connection &cn = *cns[bancos[i]];
        // Expected keys: every used key already in the table, plus the new one; if records use 5
        // and 8, only 5 is in the table and the file brings 101, the table must end as 5 and 101.
        QStringList chaves = coluna(cn, QStringLiteral("WITH u(k) AS (%1 UNION SELECT %2) SELECT k FROM u WHERE k IS NOT NULL "
                                                       "AND (k IN (SELECT %3 FROM %4) OR k = %2) ORDER BY k")
                                            .arg(usados[i]).arg(novo).arg(chave, tabela));
        esperado << chaves;
        mantidas << coluna(cn, linhasMantidas.arg(chave, descricao, tabela, usados[i]).arg(novo));
        // A case whose databases have no referenced rows would prove nothing, so it fails here.
        QVERIFY2(!mantidas.last().isEmpty(), "o caso precisa de linhas usadas por registros locais");
    }
    const QString c = grava(tabela.toLower(), arquivo({linha}));
    // bancos turns the flags on: {0, 1, 2} runs the file on all three databases, {2} on
    // petrography only.
    const ResultadoAplicacao r = AplicaAtualizacaoTabela(c, tabela.toLower(), bancos.contains(0), bancos.contains(1),
                                                         bancos.contains(2), true);
    QVERIFY2(r.aplicada, qPrintable(r.motivo));
    for (int i = 0; i < bancos.size(); ++i) {
        db::Connection &cn = *cns[bancos[i]];
        // What the file brought plus what local records use; nothing else.
        QCOMPARE(coluna(cn, QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(chave, tabela)), esperado[i]);
        // The new row's description is the file's text.
        QCOMPARE(cn.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?1").arg(descricao, tabela, chave), {novo})->toString(), texto);
        // Kept rows keep their own description, not one brought by the file.
        QCOMPARE(coluna(cn, linhasMantidas.arg(chave, descricao, tabela, usados[i]).arg(novo)), mantidas[i]);
        // No foreign key is left pointing at a missing row.
        QCOMPARE(coluna(cn, QStringLiteral("SELECT \"table\" FROM pragma_foreign_key_check")), QStringList());
    }
}

void TstTabelasAplica::chaveMudaEmCascata()
{
    // A new code for a cost centre reaches the outcrops through the
    // relation's own cascade, which the file's line may set off.
    PastaTeste pasta(true, true);
    const QString porCentro = QStringLiteral("SELECT count(*) FROM BV_CADASTRO_LOCALIZACAO WHERE COD_CENTRO_DE_CUSTO = ?1");
    // Outcrops on centre 2 before the file; there must be some for the cascade to show anything.
    const int doDois = cnPrincipal.scalar(porCentro, {2})->toInt();
    QVERIFY(doDois > 0);
    const QString c = grava(QStringLiteral("bb_centro_custo"),
                            arquivo({QStringLiteral("INSERT INTO bb_centro_custo (COD_CENTRO_CUSTO, CENTRO_DE_CUSTO, DESCRICAO) VALUES (1, 2401, 'Quadrilátero')"),
                                     QStringLiteral("INSERT INTO bb_centro_custo (COD_CENTRO_CUSTO, CENTRO_DE_CUSTO, DESCRICAO) VALUES (2, 2402, 'Espinhaço')"),
                                     QStringLiteral("UPDATE bb_centro_custo SET COD_CENTRO_CUSTO = 7 WHERE COD_CENTRO_CUSTO = 2")}));
    const ResultadoAplicacao r = AplicaAtualizacaoTabela(c, QStringLiteral("bb_centro_custo"), true, false, false, true);
    QVERIFY2(r.aplicada, qPrintable(r.motivo));
    // Every one of them moved to 7 through the cascade, and none is left on 2.
    QCOMPARE(cnPrincipal.scalar(porCentro, {7})->toInt(), doDois);
    QCOMPARE(cnPrincipal.scalar(porCentro, {2})->toInt(), 0);
    // The table ends with the file's first centre and the renumbered one.
    QCOMPARE(coluna(cnPrincipal, QStringLiteral("SELECT COD_CENTRO_CUSTO FROM BB_CENTRO_CUSTO ORDER BY 1")),
             (QStringList{QStringLiteral("1"), QStringLiteral("7")}));
}

// The bound on values does not stop a cascade into an outcrop whose
// description is longer than it.
void TstTabelasAplica::chaveMudaEmCascataComDescricaoLonga()
{
    PastaTeste pasta(true, true);
    const QString porCentro = QStringLiteral("SELECT count(*) FROM BV_CADASTRO_LOCALIZACAO WHERE COD_CENTRO_DE_CUSTO = ?1");
    const int doDois = cnPrincipal.scalar(porCentro, {2})->toInt();
    QVERIFY(doDois > 0);
    const QString longa = QString(200'000, QChar(u'é'));
    cnPrincipal.exec(QStringLiteral("UPDATE BV_CADASTRO_LOCALIZACAO SET NOTAS = ?1 WHERE COD_CENTRO_DE_CUSTO = 2"), {longa});
    const QString c = grava(QStringLiteral("bb_centro_custo"),
                            arquivo({QStringLiteral("INSERT INTO bb_centro_custo (COD_CENTRO_CUSTO, CENTRO_DE_CUSTO, DESCRICAO) VALUES (1, 2401, 'Quadrilátero')"),
                                     QStringLiteral("INSERT INTO bb_centro_custo (COD_CENTRO_CUSTO, CENTRO_DE_CUSTO, DESCRICAO) VALUES (2, 2402, 'Espinhaço')"),
                                     QStringLiteral("UPDATE bb_centro_custo SET COD_CENTRO_CUSTO = 7 WHERE COD_CENTRO_CUSTO = 2")}));
    const ResultadoAplicacao r = AplicaAtualizacaoTabela(c, QStringLiteral("bb_centro_custo"), true, false, false, true);
    QVERIFY2(r.aplicada, qPrintable(r.motivo));
    QCOMPARE(cnPrincipal.scalar(porCentro, {7})->toInt(), doDois);
    // The long descriptions came through the cascade unchanged, on every moved outcrop.
    QCOMPARE(cnPrincipal.scalar(QStringLiteral("SELECT count(*) FROM BV_CADASTRO_LOCALIZACAO WHERE NOTAS = ?1"), {longa})->toInt(), doDois);
}

// What a good file may still do: read the refreshed lookups, use small
// functions and plain subqueries, write a value as long as the bound.
void TstTabelasAplica::linhasPermitidas_data()
{
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QByteArray>("linha");
    QTest::addColumn<QString>("consulta");
    QTest::addColumn<QString>("esperado");
    const QString g = QStringLiteral("bb_geologo");
    const QString nome = QStringLiteral("SELECT NOME FROM BB_GEOLOGO WHERE COD_GEOLOGO = 97");
    // The bound holds the whole row: the value and the row's header.
    QTest::newRow("valor no limite") << g
        << "INSERT INTO bb_geologo (COD_GEOLOGO, NOME) VALUES (97, '" + QByteArray(kLimiteValorLinha - 16, 'x') + "')"
        << QStringLiteral("SELECT length(NOME) FROM BB_GEOLOGO WHERE COD_GEOLOGO = 97") << QString::number(kLimiteValorLinha - 16);
    // Two 3000-byte values in one row are accepted, so the 6000 bytes are within the bound.
    QTest::newRow("dois valores longos") << g
        << "INSERT INTO bb_geologo (COD_GEOLOGO, NOME, OBS) VALUES (97, '" + QByteArray(3000, 'x') + "', '" + QByteArray(3000, 'y') + "')"
        << QStringLiteral("SELECT length(NOME) + length(OBS) FROM BB_GEOLOGO WHERE COD_GEOLOGO = 97") << QStringLiteral("6000");
    QTest::newRow("funções pequenas") << g
        << QByteArray("INSERT INTO bb_geologo (COD_GEOLOGO, NOME) VALUES (97, upper(trim('  ana lima  ')) || coalesce(NULL, ''))")
        << nome << QStringLiteral("ANA LIMA");
    // Traced: 'ab' passes both LIKE and GLOB, so iif takes the first branch: 'ana', then length 2,
    // abs 1, round 1.3, an empty ifnull, 'z', instr 3 and max 4, which gives ana211.3z34.
    QTest::newRow("funções da lista") << g
        << QByteArray("INSERT INTO bb_geologo (COD_GEOLOGO, NOME) VALUES (97, iif('ab' LIKE 'A%' AND 'ab' GLOB 'a*', "
                      "substr(lower(ltrim(' ANA LIMA')), 1, 3) || length(rtrim('xy ')) || abs(-1) || round(1.26, 1) "
                      "|| ifnull(NULL, '') || coalesce(nullif(1, 1), 'z') || instr('abc', 'c') || max(1, 4), 'x'))")
        << nome << QStringLiteral("ana211.3z34");
    QTest::newRow("subconsulta não recursiva") << g
        << QByteArray("WITH n(x) AS (SELECT 'Bia') INSERT INTO bb_geologo (COD_GEOLOGO, NOME) SELECT 97, x FROM n")
        << nome << QStringLiteral("Bia");
    // Each refreshed lookup table may be read inside a line; the count only has to land in NOME.
    for (const auto &[t, col, chave] : {std::tuple{"bb_tipos_rocha", "DESC_ROCHA", "COD_ROCHA"},
                                        {"bv_bb_base_cartografica", "COD_INTERNACIONAL", "COD_FOLHA"},
                                        {"bb_centro_custo", "DESCRICAO", "COD_CENTRO_CUSTO"},
                                        {"bb_geologo", "NOME", "COD_GEOLOGO"}})
        QTest::addRow("lê %s", t) << g
            << QByteArray("INSERT INTO bb_geologo (COD_GEOLOGO, NOME) SELECT 97, 'de ' || count(*) FROM ") + t
                   + " WHERE " + col + " IS NOT NULL AND " + chave + " > 0"
            << QStringLiteral("SELECT NOME LIKE 'de %' FROM BB_GEOLOGO WHERE COD_GEOLOGO = 97") << QStringLiteral("1");
    // A users' file may update its own table; this update matches no one, so the count stays at
    // the single user inserted before it.
    QTest::newRow("usuários no próprio arquivo") << QStringLiteral("bv_usuarios")
        << QByteArray("UPDATE bv_usuarios SET cod_base = 5 WHERE usuario = 'NINGUEM'")
        << QStringLiteral("SELECT count(*) FROM BV_USUARIOS") << QStringLiteral("1");
}

void TstTabelasAplica::linhasPermitidas()
{
    QFETCH(QString, tabela);
    QFETCH(QByteArray, linha);
    QFETCH(QString, consulta);
    QFETCH(QString, esperado);
    PastaTeste pasta(true, true);
    QByteArray conteudo = linha + "\r\n";
    // Puts one user before the line, so the count of 1 shows that the file's own insert ran and
    // the update added no row.
    if (tabela == QLatin1String("bv_usuarios"))
        conteudo = "INSERT INTO bv_usuarios (usuario, senha, cod_base) VALUES ('ANA', 'xisto', 1)\r\n" + conteudo;
    const QList<qint64> ajustes = ajustesConexoes();
    const ResultadoAplicacao r = AplicaAtualizacaoTabela(grava(tabela, conteudo), tabela, true, false, false, true);
    QVERIFY2(r.aplicada, qPrintable(r.motivo));
    QCOMPARE(cnPrincipal.scalar(consulta)->toString(), esperado);
    QCOMPARE(ajustesConexoes(), ajustes);
}

// Every function of the allowlist is one SQLite has, and none of those that
// make large values is among them.
void TstTabelasAplica::funcoesDaListaExistem()
{
    PastaTeste pasta;
    const QStringList conhecidas = coluna(cnPrincipal, QStringLiteral("SELECT DISTINCT name FROM pragma_function_list"));
    for (const std::string_view f : kRegrasLinha.funcoes) {
        // The size is passed explicitly, since a string_view need not end in a NUL.
        const QString nome = QString::fromLatin1(f.data(), qsizetype(f.size()));
        QVERIFY2(conhecidas.contains(nome), qPrintable(nome));
        QVERIFY2(!QStringList({QStringLiteral("zeroblob"), QStringLiteral("randomblob"), QStringLiteral("printf"),
                               QStringLiteral("format"), QStringLiteral("replace"), QStringLiteral("hex"),
                               QStringLiteral("group_concat"), QStringLiteral("load_extension")})
                     .contains(nome),
                 qPrintable(nome));
    }
}

// The bound on values rises only while a key update really rewrites local
// rows longer than it, and is back for the very next statement: an outcrop
// whose description is longer than the bound uses cost centre 2.
void TstTabelasAplica::limiteSoNaCascata_data()
{
    QTest::addColumn<QByteArray>("conteudo");
    QTest::addColumn<int>("linha");
    const QByteArray inicio = "INSERT INTO bb_centro_custo (COD_CENTRO_CUSTO, CENTRO_DE_CUSTO, DESCRICAO) VALUES (1, 2401, 'A')\r\n"
                              "INSERT INTO bb_centro_custo (COD_CENTRO_CUSTO, CENTRO_DE_CUSTO, DESCRICAO) VALUES (2, 2402, 'B')\r\n"
                              "INSERT INTO bb_centro_custo (COD_CENTRO_CUSTO, CENTRO_DE_CUSTO, DESCRICAO) VALUES (9, 2409, 'C')\r\n";
    const QByteArray longo = "INSERT INTO bb_centro_custo (COD_CENTRO_CUSTO, CENTRO_DE_CUSTO, DESCRICAO) VALUES (3, 2403, '"
        + QByteArray(kLimiteValorLinha + 800, 'x') + "')\r\n";
    const QByteArray metade(kLimiteValorLinha / 2 + 400, 'y');
    QTest::newRow("cascata que nada muda") << inicio + "UPDATE bb_centro_custo SET COD_CENTRO_CUSTO = 7 WHERE 0\r\n" + longo << 5;
    // Centre 9 has no outcrops, as the test checks, so no local row is rewritten and the bound
    // stays in place.
    QTest::newRow("cascata sem registros locais")
        << inicio + "UPDATE bb_centro_custo SET COD_CENTRO_CUSTO = 8 WHERE COD_CENTRO_CUSTO = 9\r\n" + longo << 5;
    // A real cascade lifts the bound only for its own statement, so the long insert after it is
    // still refused.
    QTest::newRow("valor longo depois da cascata")
        << inicio + "UPDATE bb_centro_custo SET COD_CENTRO_CUSTO = 7 WHERE COD_CENTRO_CUSTO = 2\r\n" + longo << 5;
    QTest::newRow("valor longo na própria cascata")
        << inicio + "UPDATE bb_centro_custo SET COD_CENTRO_CUSTO = 7, DESCRICAO = '" + metade + "' || '" + metade
               + "' WHERE COD_CENTRO_CUSTO = 2\r\n" << 4;
}

void TstTabelasAplica::limiteSoNaCascata()
{
    QFETCH(QByteArray, conteudo);
    QFETCH(int, linha);
    PastaTeste pasta(true, true);
    const QString porCentro = QStringLiteral("SELECT count(*) FROM BV_CADASTRO_LOCALIZACAO WHERE COD_CENTRO_DE_CUSTO = ?1");
    QVERIFY(cnPrincipal.scalar(porCentro, {2})->toInt() > 0);
    QCOMPARE(cnPrincipal.scalar(porCentro, {9})->toInt(), 0);
    // Gives the outcrops on centre 2 a description far past the bound before the file runs.
    cnPrincipal.exec(QStringLiteral("UPDATE BV_CADASTRO_LOCALIZACAO SET NOTAS = ?1 WHERE COD_CENTRO_DE_CUSTO = 2"),
                     {QString(200'000, QChar(u'é'))});
    const QByteArray antes = impressaoTudo();
    const QList<qint64> ajustes = ajustesConexoes();
    const ResultadoAplicacao r =
        AplicaAtualizacaoTabela(grava(QStringLiteral("bb_centro_custo"), conteudo), QStringLiteral("bb_centro_custo"), true, false, false, true);
    QVERIFY(!r.aplicada);
    if (r.linha != linha)
        qWarning("%s", qPrintable(r.motivo));
    QCOMPARE(r.linha, linha);
    QCOMPARE(impressaoTudo(), antes);
    QCOMPARE(ajustesConexoes(), ajustes);
    // Without the long value the same file applies, the cascade included.
    QByteArray bom;
    // Keeps only lines shorter than kLimiteValorLinha: the long insert, or the long cascade line,
    // goes, and the retry holds the three inserts plus, in the first three rows, the key update.
    for (const QByteArray &l : conteudo.split('\n'))
        if (l.size() < kLimiteValorLinha && !l.trimmed().isEmpty())
            bom += l + '\n';
    const ResultadoAplicacao ok =
        AplicaAtualizacaoTabela(grava(QStringLiteral("bb_centro_custo"), bom), QStringLiteral("bb_centro_custo"), true, false, false, true);
    QVERIFY2(ok.aplicada, qPrintable(ok.motivo));
    QCOMPARE(ajustesConexoes(), ajustes);
}

// The lookups as shipped, sent back as the service writes them (one INSERT
// a row, every column), reload in full within every bound: the databases
// come out as they were.
void TstTabelasAplica::consultasDistribuidasVoltam_data()
{
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<int>("banco"); // 0 main, 2 petrography
    for (const char *t : {"bb_geologo", "bb_centro_custo", "bb_tipos_rocha", "bv_bb_base_cartografica"})
        QTest::newRow(t) << QString::fromLatin1(t) << 0;
    QTest::newRow("pet_bb_petrografo") << QStringLiteral("pet_bb_petrografo") << 2;
    QTest::newRow("bb_tipos_rocha petrografia") << QStringLiteral("bb_tipos_rocha") << 2;
}

void TstTabelasAplica::consultasDistribuidasVoltam()
{
    QFETCH(QString, tabela);
    QFETCH(int, banco);
    PastaTeste pasta(true, true);
    db::Connection &cn = banco == 0 ? cnPrincipal : cnPetrografia;
    QStringList colunas;
    {
        auto st = cn.query(QStringLiteral("SELECT name FROM pragma_table_info(?1)"), {tabela});
        while (st.next())
            colunas << st.text(0);
    }
    QVERIFY(!colunas.isEmpty());
    QStringList valores;
    for (const QString &c : colunas)
        valores << QStringLiteral("quote(\"%1\")").arg(c);
    // The SQL builds one INSERT per row with quote() on every column, so text, numbers and NULL
    // come back as they were; a row (101, 'Granito') gives VALUES (101, 'Granito').
    const QStringList linhas = coluna(cn, QStringLiteral("SELECT 'INSERT INTO %1 (%2) VALUES (' || %3 || ')' FROM %1 ORDER BY rowid")
                                              .arg(tabela, colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(" || ', ' || "))));
    QVERIFY(!linhas.isEmpty());
    const QByteArray antes = impressaoTudo();
    // A full reload of the table from its own rows: the databases must print exactly as before.
    const ResultadoAplicacao r = AplicaAtualizacaoTabela(grava(tabela, arquivo(linhas)), tabela, banco == 0, false, banco == 2, true);
    QVERIFY2(r.aplicada, qPrintable(r.motivo));
    QCOMPARE(impressaoTudo(), antes);
}

// Files fattened with long values, each within every bound of a line, one
// after the other and start after start: the refreshed lookups of the
// database never pass their bound; the file that would take them past it
// is refused whole, and a normal file still applies after it.
void TstTabelasAplica::consultasLimitadasEmSerie()
{
    PastaTeste pasta(true, true);
    const QString arquivoBanco = caminhoPrograma(QStringLiteral("bd/") + kArquivoPrincipal);
    const qint64 tamanhoInicial = QFileInfo(arquivoBanco).size();
    // Starts well under the bound on the refreshed lookups' bytes.
    QVERIFY(bytesConsultas(cnPrincipal) < kLimiteConsultasBanco / 4);
    struct Arquivo {
        const char *tabela;
        QByteArray conteudo;
        bool aplicada;
    };
    // The third file is expected to be refused; the fourth, a plain one-line file, must still
    // apply after it.
    const QList<Arquivo> arquivos{
        {"bb_geologo", linhasGordas("INSERT INTO bb_geologo (COD_GEOLOGO, NOME) VALUES (%1, '%2')", 1), true},
        {"bb_centro_custo",
         linhasGordas("INSERT INTO bb_centro_custo (COD_CENTRO_CUSTO, CENTRO_DE_CUSTO, DESCRICAO) VALUES (%1, %1, '%2')", 1), true},
        {"bb_tipos_rocha", linhasGordas("INSERT INTO bb_tipos_rocha (COD_ROCHA, DESC_ROCHA) VALUES (%1, '%2')", 5000), false},
        {"bb_tipos_rocha", "INSERT INTO bb_tipos_rocha (COD_ROCHA, DESC_ROCHA) VALUES (101, 'Granito')\r\n", true},
    };
    // The same four files three times over, so a total that piled up from one start to the next
    // would break the bound.
    for (int inicio = 1; inicio <= 3; ++inicio) {
        for (const Arquivo &a : arquivos) {
            const QString tabela = QString::fromLatin1(a.tabela);
            const QByteArray antes = impressaoTudo();
            const ResultadoAplicacao r = AplicaAtualizacaoTabela(grava(tabela, a.conteudo), tabela, true, false, false, true);
            const QString caso = QStringLiteral("início %1, %2, %3 bytes: %4").arg(inicio).arg(tabela).arg(bytesConsultas(cnPrincipal)).arg(r.motivo);
            QVERIFY2(r.aplicada == a.aplicada, qPrintable(caso));
            QVERIFY2(bytesConsultas(cnPrincipal) <= kLimiteConsultasBanco, qPrintable(caso));
            if (!a.aplicada) {
                QCOMPARE(r.linha, 0);
                QVERIFY(!r.tempoEsgotado);
                QCOMPARE(impressaoTudo(), antes);
            }
        }
    }
    // Across all nine applied files, the main database file grew by no more than the bound.
    QVERIFY(QFileInfo(arquivoBanco).size() <= tamanhoInicial + kLimiteConsultasBanco);
}

// A database whose lookups an older version already took past the bound
// still takes a file that adds nothing, and the reload that brings them
// back under it; a file that adds to them is refused.
void TstTabelasAplica::bancoJaAlemDoLimite()
{
    PastaTeste pasta(true, true);
    // 6000 rows of 6000 'g' each, written straight to the database, put the lookups past the
    // bound.
    cnPrincipal.exec(QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 6000) "
                                    "INSERT INTO BB_GEOLOGO (COD_GEOLOGO, NOME) SELECT 10000 + x, printf('%.6000c', 'g') FROM c"));
    QVERIFY(bytesConsultas(cnPrincipal) > kLimiteConsultasBanco);
    const QString centros = QStringLiteral("bb_centro_custo");
    const QByteArray antes = impressaoTudo();
    const ResultadoAplicacao mais = AplicaAtualizacaoTabela(
        grava(centros, linhasGordas("INSERT INTO bb_centro_custo (COD_CENTRO_CUSTO, CENTRO_DE_CUSTO, DESCRICAO) VALUES (%1, %1, '%2')", 1, 20)),
        centros, true, false, false, true);
    // Adding to lookups already past the bound is refused, and the print stays the same.
    QVERIFY(!mais.aplicada);
    QCOMPARE(impressaoTudo(), antes);
    // A reload of one small centre adds nothing past the bound and applies.
    const ResultadoAplicacao normal = AplicaAtualizacaoTabela(
        grava(centros, "INSERT INTO bb_centro_custo (COD_CENTRO_CUSTO, CENTRO_DE_CUSTO, DESCRICAO) VALUES (5, 2405, 'Projeto Carajás')\r\n"),
        centros, true, false, false, true);
    QVERIFY2(normal.aplicada, qPrintable(normal.motivo));
    // Reloading the geologists replaces the 6000 long rows with one, which brings the bytes under
    // a quarter of the bound.
    const ResultadoAplicacao recarga = AplicaAtualizacaoTabela(
        grava(QStringLiteral("bb_geologo"), "INSERT INTO bb_geologo (COD_GEOLOGO, NOME) VALUES (11, 'Ana Lima')\r\n"),
        QStringLiteral("bb_geologo"), true, false, false, true);
    QVERIFY2(recarga.aplicada, qPrintable(recarga.motivo));
    QVERIFY(bytesConsultas(cnPrincipal) < kLimiteConsultasBanco / 4);
}

// A users' reply whose passwords cannot all be hashed before the deadline
// is refused whole: no user of it, no hash written, the users as they were.
void TstTabelasAplica::senhasForaDoPrazo()
{
    PastaTeste pasta(true, true);
    const QByteArray antes = impressaoTudo();
    QStringList linhas;
    // 3000 users, each with a password to hash, against a deadline of 200 ms.
    for (int i = 0; i < 3000; ++i)
        linhas << QStringLiteral("INSERT INTO bv_usuarios (usuario, senha, cod_base) VALUES ('GEO%1', 'rocha-%1', 206232120)").arg(i);
    const QString c = grava(QStringLiteral("bv_usuarios"), arquivo(linhas));
    const ResultadoAplicacao r = AplicaAtualizacaoTabela(c, QStringLiteral("bv_usuarios"), true, false, false, true, {},
                                                         QDeadlineTimer(std::chrono::milliseconds(200)));
    QVERIFY(!r.aplicada);
    QVERIFY2(r.tempoEsgotado, qPrintable(r.motivo));
    QCOMPARE(impressaoTudo(), antes);
    QVERIFY(!cnPrincipal.inTransaction());
    QVERIFY(!QFile::exists(c));
}

// Without the full reload the users' table still holds the stored hashes:
// a line of its own file may not read them either.
void TstTabelasAplica::usuariosSemRecargaNaoLidos()
{
    PastaTeste pasta(true, true);
    const QByteArray antes = impressaoTudo();
    const QString c = grava(QStringLiteral("bv_usuarios"),
                            arquivo({QStringLiteral("INSERT INTO bv_usuarios (usuario, senha, cod_base) SELECT 'COPIA', senha, cod_base FROM bv_usuarios")}));
    // The fourth flag is false, so there is no full reload and the table still holds the stored
    // hashes when the line runs.
    const ResultadoAplicacao r = AplicaAtualizacaoTabela(c, QStringLiteral("bv_usuarios"), true, false, false, false);
    QVERIFY(!r.aplicada);
    // Refused at its only line.
    QCOMPARE(r.linha, 1);
    QCOMPARE(impressaoTudo(), antes);
}

void TstTabelasAplica::legendasMapa_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<QStringList>("legendas");
    // Captions for counts 11 up to ate, then the final 100% caption.
    auto serie = [](int ate) {
        QStringList l;
        for (int i = 11; i <= ate; ++i)
            l << QStringLiteral("v.4.2 - Baixando arquivo 5 de 5 (%1%)").arg(i);
        return l << QStringLiteral("v.4.2 - Baixando arquivo 5 de 5 (100%)");
    };
    // 200: step 2, count 11 at line 22, one caption per even line up to 99
    // at line 198, then 100% at line 200.
    QTest::newRow("200") << 200 << serie(99);
    // 149: step 1, counts 11 (line 12) to 147 (line 148), then 100%.
    QTest::newRow("149") << 149 << serie(147);
    // 30: step 0, no intermediate caption.
    QTest::newRow("30") << 30 << QStringList{QStringLiteral("v.4.2 - Baixando arquivo 5 de 5 (100%)")};
}

void TstTabelasAplica::legendasMapa()
{
    QFETCH(int, total);
    QFETCH(QStringList, legendas);
    PastaTeste pasta;
    // The header is the file's line count, itself included: total means the header plus total - 1
    // updates.
    QStringList linhas{QString::number(total)};
    QList<qint64> folhas;
    {
        // LIMIT binds total - 1, so exactly that many sheets get an update line, as the check
        // after the loop confirms.
        auto st = cnPrincipal.query(QStringLiteral("SELECT COD_FOLHA FROM BV_BB_BASE_CARTOGRAFICA ORDER BY COD_FOLHA LIMIT ?1"), {total - 1});
        while (st.next())
            folhas << st.int64(0);
    }
    QCOMPARE(folhas.size(), total - 1);
    for (qint64 f : folhas)
        linhas << QStringLiteral("UPDATE bv_bb_base_cartografica SET NOME_FOLHA = 'Folha %1' WHERE COD_FOLHA = %1").arg(f);
    const int antes = conta(cnPrincipal, QStringLiteral("BV_BB_BASE_CARTOGRAFICA"));
    // The file is named for the _update file, while the table handed to the apply step is
    // bv_bb_base_cartografica itself.
    const QString c = grava(QStringLiteral("bv_bb_base_cartografica_update"), arquivo(linhas));
    QStringList vistas;
    const ResultadoAplicacao r = AplicaAtualizacaoTabela(c, QStringLiteral("bv_bb_base_cartografica"), true, false, false, false,
                                                         [&](const QString &s) { vistas << s; });
    QVERIFY2(r.aplicada, qPrintable(r.motivo));
    QCOMPARE(vistas, legendas);
    // Without a reload nothing was cleared; every line but the header ran.
    QCOMPARE(conta(cnPrincipal, QStringLiteral("BV_BB_BASE_CARTOGRAFICA")), antes);
    QCOMPARE(cnPrincipal.scalar(QStringLiteral("SELECT count(*) FROM BV_BB_BASE_CARTOGRAFICA WHERE NOME_FOLHA LIKE 'Folha %'"))->toInt(), total - 1);
}

void TstTabelasAplica::cabecalhoMapaRecusado_data()
{
    QTest::addColumn<QByteArray>("cabecalho");
    QTest::newRow("zero") << QByteArray("0");
    QTest::newRow("negativo") << QByteArray("-5");
    QTest::newRow("acima de 32767") << QByteArray("32768");
    QTest::newRow("texto") << QByteArray("duzentos");
    QTest::newRow("decimal") << QByteArray("2.5");
    QTest::newRow("instrução") << QByteArray("UPDATE bv_bb_base_cartografica SET NOME_FOLHA = 'x'");
    QTest::newRow("vazio") << QByteArray();
}

void TstTabelasAplica::cabecalhoMapaRecusado()
{
    QFETCH(QByteArray, cabecalho);
    PastaTeste pasta;
    const QByteArray antes = impressao(cnPrincipal);
    const QString c = grava(QStringLiteral("bv_bb_base_cartografica_update"),
                            cabecalho + "\r\nUPDATE bv_bb_base_cartografica SET NOME_FOLHA = 'Nova' WHERE COD_FOLHA = 101190000\r\n");
    QStringList vistas;
    const ResultadoAplicacao r = AplicaAtualizacaoTabela(c, QStringLiteral("bv_bb_base_cartografica"), true, false, false, false,
                                                         [&](const QString &s) { vistas << s; });
    QVERIFY(!r.aplicada);
    QCOMPARE(r.linha, 1);
    QCOMPARE(vistas, QStringList());
    QCOMPARE(impressao(cnPrincipal), antes);
    QVERIFY(!QFile::exists(c));
}

void TstTabelasAplica::mapaAtualizacaoTudoOuNada()
{
    // A map-sheet update with a failing line in the middle leaves the table
    // as it was: the lines before it are not kept.
    PastaTeste pasta;
    const QByteArray antes = impressao(cnPrincipal);
    const QString c = grava(QStringLiteral("bv_bb_base_cartografica_update"),
                            arquivo({QStringLiteral("3"),
                                     QStringLiteral("UPDATE bv_bb_base_cartografica SET NOME_FOLHA = 'Nova' WHERE COD_FOLHA = 101190000"),
                                     QStringLiteral("UPDATE bv_bb_base_cartografica SET COLUNA_QUE_NAO_HA = 1")}));
    const ResultadoAplicacao r = AplicaAtualizacaoTabela(c, QStringLiteral("bv_bb_base_cartografica"), true, false, false, false);
    QVERIFY(!r.aplicada);
    QCOMPARE(r.linha, 3);
    QCOMPARE(impressao(cnPrincipal), antes);
}

void TstTabelasAplica::passo_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("passo");
    // The rows match total / 100 rounded half to even: 50 gives 0, 150 gives 2, 250 gives 2, 350
    // gives 4, 450 gives 4 and 32767 gives 328.
    for (const auto &[t, p] : std::initializer_list<std::pair<int, int>>{
             {1, 0}, {50, 0}, {51, 1}, {149, 1}, {150, 2}, {200, 2}, {250, 2}, {251, 3}, {349, 3}, {350, 4}, {450, 4}, {451, 5}, {32767, 328}})
        QTest::addRow("%d", t) << t << p;
}

void TstTabelasAplica::passo()
{
    QFETCH(int, total);
    QFETCH(int, passo);
    QCOMPARE(passoProgresso(total), passo);
}

// A line that meets a damaged page of a database takes the road of every
// statement that does: the file is damaged for the session and refused,
// and no database takes the file.
void TstTabelasAplica::danoNasLinhasTomaAEstrada()
{
    PastaTeste pasta;
    const QString recmin = caminhoPrograma(QStringLiteral("bd/") + kArquivoRecMin);
    const QStringList antes = coluna(cnPrincipal, kRochas);
    // Damages the pages of BB_TIPOS_ROCHA in the mineral-occurrence database only.
    QVERIFY(danificaPaginas(recmin, {QStringLiteral("BB_TIPOS_ROCHA")}));
    // Digest of the damaged file, compared at the end to show the refusal wrote nothing to it.
    const QByteArray danificado = resumoArquivo(recmin);
    QStringList avisados;
    // Records the file name of each connection reported as damaged; the hook is emptied right
    // after the call so no later report reaches this local.
    setAvisoDano([&](const db::Connection &cn) { avisados << QFileInfo(cn.path()).fileName(); });
    const QString c = grava(QStringLiteral("bb_tipos_rocha"),
                            arquivo({QStringLiteral("INSERT INTO bb_tipos_rocha (COD_ROCHA, DESC_ROCHA) VALUES (99901, 'Granito')"),
                                     QStringLiteral("UPDATE bb_tipos_rocha SET DESC_ROCHA = 'Gnaisse' WHERE COD_ROCHA = 99901")}));
    const ResultadoAplicacao r = AplicaAtualizacaoTabela(c, QStringLiteral("bb_tipos_rocha"), true, true, true, false);
    setAvisoDano({});
    QVERIFY(!r.aplicada);
    QVERIFY2(!avisados.isEmpty(), qPrintable(QStringLiteral("linha %1: %2").arg(r.linha).arg(r.motivo)));
    // The same database may be reported more than once during one apply.
    avisados.removeDuplicates();
    QCOMPARE(avisados, QStringList{kArquivoRecMin});
    // Only the mineral-occurrence connection is marked refused; the other two stay usable.
    QVERIFY(cnRecMin.recusada());
    QVERIFY(!cnPrincipal.recusada() && !cnPetrografia.recusada());
    QCOMPARE(coluna(cnPrincipal, kRochas), antes);
    QVERIFY(!QFile::exists(c));
    // Closed before the digest, so the comparison covers the file as left on disk.
    FechaConexaoRecMin();
    QCOMPARE(resumoArquivo(recmin), danificado);
}

void TstTabelasAplica::arquivoPresoEspera_data()
{
    QTest::addColumn<QString>("preso");
    QTest::newRow("brelvo.db") << kArquivoPrincipal;
    QTest::newRow("recmin.db") << kArquivoRecMin;
}

// Another user's program holds a file when the login's refresh runs on the
// window thread: the refresh is a part of the start's step, so it waits in
// the event loop (the windows answer, here a timer ticks and lets the other
// program go) and the table is refreshed once the file is free. Sleeping
// inside SQLite instead, the timer would never let the file go.
void TstTabelasAplica::arquivoPresoEspera()
{
    QFETCH(QString, preso);
    PastaTeste pasta;
    // The lock wait is raised to 5000 ms for this slot and put back when limite leaves scope, well
    // beyond the 300 ms the other program holds the file.
    const QScopedValueRollback<int> limite(db::esperaLockMs, 5000);
    int esperas = 0;
    QTimer relogio;
    relogio.setInterval(10);
    // esperas counts timer ticks, which fire only if the apply step runs the event loop while it
    // waits for the lock.
    connect(&relogio, &QTimer::timeout, [&esperas] { ++esperas; });
    const QString c = grava(QStringLiteral("bb_tipos_rocha"),
                            arquivo({QStringLiteral("INSERT INTO bb_tipos_rocha (COD_ROCHA, DESC_ROCHA) VALUES (101, 'Granito')"),
                                     QStringLiteral("INSERT INTO bb_tipos_rocha (COD_ROCHA, DESC_ROCHA) VALUES (901, 'Gnaisse')")}));
    OutroPrograma outro(caminhoPrograma(QStringLiteral("bd/") + preso));
    // If the other program cannot take the file, its output is shown as the reason.
    QVERIFY2(outro.segura(), outro.saida().constData());
    // The file is let go from a timer, which also fires only if the event loop runs.
    QTimer::singleShot(300, [&outro] { outro.solta(); });
    relogio.start();
    const ResultadoAplicacao r = AplicaAtualizacaoTabela(c, QStringLiteral("bb_tipos_rocha"), true, true, true, true);
    relogio.stop();
    QVERIFY2(r.aplicada, qPrintable(QStringLiteral("linha %1: %2").arg(r.linha).arg(r.motivo)));
    // At least one tick shows the wait went through the event loop.
    QVERIFY(esperas > 0);
    const QStringList esperado{QStringLiteral("101:Granito"), QStringLiteral("901:Gnaisse")};
    // Once the file was free, every database ends with both of the file's rocks.
    QCOMPARE(coluna(cnPrincipal, kRochas), esperado);
    QCOMPARE(coluna(cnRecMin, kRochas), esperado);
    QCOMPARE(coluna(cnPetrografia, kRochas), esperado);
}

QTEST_MAIN(TstTabelasAplica)
#include "tst_tabelas_aplica.moc"
