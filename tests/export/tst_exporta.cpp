// The query database for GIS without the window: the rows each query keeps,
// the tables' columns and types, the coordinates as numbers whatever the
// locale, one transaction for the whole export, and GDAL reading the file.
#include "ApoioExporta.h"

#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>

using namespace fixture;

namespace {

// One of the export's SQL functions applied to a bound value.
db::Value funcao(const QString &nome, const QVariant &argumento)
{
    // dir is declared before cn, so the connection is destroyed and closes before the temporary
    // directory and its file are removed. Both exist only for the one SELECT, so each call starts
    // with an empty database that holds nothing but the registered functions.
    QTemporaryDir dir;
    db::Connection cn;
    cn.open(dir.filePath(QStringLiteral("f.db")), true);
    exportacao::registraFuncoes(cn);
    // The argument is bound as ?1 and keeps its type, so the function sees exactly what the caller
    // passed. For example, funcao("coordenada", "-45.5") runs SELECT coordenada(?1) with the text
    // "-45.5", and funcao("numeroTela", 12.5) binds a double. The single result value is unwrapped
    // and returned, NULL included.
    return cn.scalar(QStringLiteral("SELECT %1(?1)").arg(nome), {argumento}).value();
}

// ogrinfo (Debian gdal-bin) on the query database, read-only: its output,
// and its warnings in *avisos.
QString ogrinfo(const QStringList &args, QString *avisos = nullptr)
{
    // findExecutable searches PATH. When ogrinfo is not found, the function returns an empty
    // string, so any contains() check on it fails. Both GDAL tests check for the program first and
    // fail with an install hint instead.
    const QString programa = QStandardPaths::findExecutable(QStringLiteral("ogrinfo"));
    if (programa.isEmpty())
        return QString();
    QProcess p;
    // -ro is always put before the caller's arguments, so GDAL opens the query database read-only
    // and cannot change the file the test then reads.
    p.start(programa, QStringList{QStringLiteral("-ro")} + args);
    // Waits up to 60000 ms. A timeout or a nonzero exit code logs stderr but still returns
    // whatever stdout holds, so the caller's contains() check reports the output.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        qWarning() << p.readAllStandardError();
    // Warnings are copied only when the caller passes a pointer. gdalLeChavesDe64Bits uses this to
    // look for overflow messages on the -where run.
    if (avisos)
        *avisos = QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Every row of a table, each value with its type (as despejo writes it).
QList<QStringList> linhasTipadas(const QString &arquivo, const QString &tabela, QStringList *colunas)
{
    // Unlike fixture::linhas, this reads every column with SELECT * and no ORDER BY, so callers
    // compare sorted columns rather than row positions.
    db::Connection cn;
    cn.open(arquivo);
    db::Statement st = cn.query(QStringLiteral("SELECT * FROM %1").arg(tabela));
    QList<QStringList> r;
    // The list is cleared before filling, so lookupSemALinha can pass the same colunas for its
    // before and after reads and get one set of names, not two appended.
    colunas->clear();
    for (int i = 0; i < st.columnCount(); ++i)
        *colunas << st.columnName(i);
    while (st.next()) {
        QStringList l;
        for (int i = 0; i < st.columnCount(); ++i) {
            const db::Value v = st.value(i);
            // Each value reads "type:text", such as "double:-12.3456" or "QString:≈12,5", or plain
            // NULL. A column whose values change type between two exports therefore counts as
            // changed even when the text is the same.
            l << (v.isNull() ? QStringLiteral("NULL") : QString::fromLatin1(v.typeName()) + u':' + mostra(v));
        }
        r << l;
    }
    return r;
}

// Maps the schema prefix captured from a query's SQL (recmin, petrografia, otherwise principal) to
// the fixture connection that holds that database. This lets lookupSemALinha empty the lookup in
// the right file.
db::Connection &conexaoDoEsquema(const QString &esquema)
{
    if (esquema == QLatin1String("recmin"))
        return cnRecMin;
    if (esquema == QLatin1String("petrografia"))
        return cnPetrografia;
    return cnPrincipal;
}

} // namespace

// Each test slot builds its own PastaTeste and fills it with prepara() before exporting. Each
// *_data slot supplies rows to the slot of the same name without the suffix, and QtTest runs that
// slot once per row.
class TstExporta : public QObject {
    Q_OBJECT

private slots:
    void linhasPorConsulta_data();
    void linhasPorConsulta();
    void lookupSemALinha_data();
    void lookupSemALinha();
    void colunas_data();
    void colunas();
    void coordenadas_data();
    void coordenadas();
    void coordenadaSegueARegra_data();
    void coordenadaSegueARegra();
    void numeroTela_data();
    void numeroTela();
    void mesmosNumerosEmOutraLocalidade();
    void folhaSemLinhas();
    void segundaExportacaoDeixaSoAsMarcadas();
    void fontesNaoSaoEscritas();
    void falhaNoMeioDeixaArquivoComoEstava_data();
    void falhaNoMeioDeixaArquivoComoEstava();
    void arquivoCriadoSomeNaFalha();
    void gdalLeAsCamadas();
    void gdalLeChavesDe64Bits_data();
    void gdalLeChavesDe64Bits();
};

// One row per query. It gives the table, the columns to read, the expected "a|b|c" rows, and
// naOrdem. naOrdem is true only where the table's stored order is itself the behaviour under test,
// as with CONSULTA_08.
void TstExporta::linhasPorConsulta_data()
{
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("colunas");
    QTest::addColumn<QStringList>("esperadas");
    QTest::addColumn<bool>("naOrdem");

    // Every outcrop of the sheet, the one without geologist too (its column
    // empty), not the other sheet's; empty, unreadable and NULL coordinates
    // are NULL.
    QTest::newRow("01 afloramentos")
        << "CONSULTA_01" << "COD_AFLORAMENTO, AFLO_CAMPO, TIPO_AFLORAMENTO, LATITUDE, LONGITUDE, NOME_FOLHA, GEOLOGO, "
                            "CENTRO_CUSTO, DIMENSAO_M"
        << QStringList{"101|AT-0101|Lajedo|-12.3456|-45.5|Folha Teste|Ana Teste|Projeto Teste|40",
                       "102|AT-0102|Lajedo|-12.5|-45.25|Folha Teste|NULL|Projeto Teste|40",
                       "105|AT-0105|Lajedo|NULL|-45.75|Folha Teste|Ana Teste|Projeto Teste|40",
                       "40000|AT-0104|Lajedo|NULL|NULL|Folha Teste|Ana Teste|Projeto Teste|7"}
        << false;
    // Every structure of the sheet, also of the outcrop without geologist;
    // without sense or rock its columns are empty.
    QTest::newRow("02 estruturas")
        << "CONSULTA_02" << "COD_ATITU_ESTRUTURA, COD_AFLORAMENTO, AFLO_CAMPO, LATITUDE, ESTRUTURA, NM_ESTRUTURA, "
                            "SENTIDO, DESC_ROCHA"
        << QStringList{"401|101|AT-0101|-12.3456|Foliação teste|S1|Dextral teste|Granito teste",
                       "402|101|AT-0101|-12.3456|Foliação teste|S2|NULL|NULL",
                       "403|102|AT-0102|-12.5|Foliação teste|S1|Dextral teste|Granito teste"}
        << false;
    // One row per analysis: a sample without analyses has none, one with two
    // has two; keys above 32767 come over whole.
    QTest::newRow("03 amostras")
        << "CONSULTA_03" << "COD_AFLORAMENTO, COD_ROCHA, COD_AMOSTRA, NUM_CAMPO_AMOSTRA, LATITUDE, LONGITUDE, "
                            "COD_TIPO_ANALISE, DES_TIPO_ANALISE"
        << QStringList{"102|203|302|AT-0102-A|-12.5|-45.25|91|Química teste",
                       "40000|205|33000|AT-0104-A|NULL|NULL|91|Química teste",
                       "40000|205|33000|AT-0104-A|NULL|NULL|92|Datação teste"}
        << false;
    // The outcrop's and the rock's dimension under names of their own.
    QTest::newRow("04 rochas")
        << "CONSULTA_04" << "COD_AFLORAMENTO, COD_ROCHA, DESC_ROCHA, LATITUDE, GEOLOGO, DIMENSAO_M_AFLORAMENTO, "
                            "DIMENSAO_M_ROCHA, COD_AFLORAMENTO_TEMP_ROC"
        << QStringList{"101|201|Granito teste|-12.3456|Ana Teste|40|30|101",
                       "102|203|Granito teste|-12.5|NULL|40|NULL|102",
                       "101|202|Xisto teste|-12.3456|Ana Teste|40|10|101",
                       "40000|205|Xisto teste|NULL|Ana Teste|7|2|40000"}
        << false;
    // Two rocks, one with three structures: four rows; no rocks: one row.
    QTest::newRow("05 estruturas das rochas")
        << "CONSULTA_05" << "COD_AFLORAMENTO, AFLO_CAMPO, LATITUDE, LONGITUDE, DESC_ROCHA, ESTRUT_SED, ANG_NORTE, "
                            "MERGULHO_CAIMENTO, SENTIDO"
        << QStringList{"101|AT-0101|-12.3456|-45.5|Granito teste|Acamamento teste|110|35|Dextral teste",
                       "101|AT-0101|-12.3456|-45.5|Granito teste|Fluxo teste|20|10|NULL",
                       "101|AT-0101|-12.3456|-45.5|Granito teste|Xenólito teste|NULL|NULL|NULL",
                       "101|AT-0101|-12.3456|-45.5|Xisto teste|NULL|NULL|NULL|NULL",
                       "102|AT-0102|-12.5|-45.25|Granito teste|NULL|NULL|NULL|NULL",
                       "105|AT-0105|NULL|-45.75|NULL|NULL|NULL|NULL|NULL",
                       "40000|AT-0104|NULL|NULL|Xisto teste|NULL|NULL|NULL|NULL"}
        << false;
    // Outcrop 101's two photos give two rows and 40000's sketch keeps its type 2. Outcrop 103's
    // photo is on the other sheet and is absent, and 105 has no illustration, so it has no row.
    QTest::newRow("06 ilustrações")
        << "CONSULTA_06" << "COD_AFLORAMENTO, AFLO_CAMPO, LATITUDE, LONGITUDE, COD_TIPO_ILUSTRACAO, NM_ARQUIVO, "
                            "LEGENDA_ILUSTRACAO"
        << QStringList{"101|AT-0101|-12.3456|-45.5|1|at0101_a.jpg|Vista geral",
                       "101|AT-0101|-12.3456|-45.5|1|at0101_b.jpg|Detalhe", "102|AT-0102|-12.5|-45.25|1|at0102.jpg|Vista",
                       "40000|AT-0104|NULL|NULL|2|at0104.png|Croqui"}
        << false;
    // One geometry, two substances (two host rocks and none): three rows; no
    // substance: one row; another sheet or a deleted outcrop: none.
    QTest::newRow("07 recursos minerais")
        << "CONSULTA_07" << "COD_AFLORAMENTO, AFLO_CAMPO, LATITUDE, LONGITUDE, DES_STATUS_ECON, DES_GRAU_IMP, "
                            "DES_SITUACAO, DES_MINAGARIMPO_INATIVO, DES_SUBSTMIN, NM_CORPO, COMPRIMENTO"
        << QStringList{"101|AT-0101|-12.3456|-45.5|Mina teste|Jazida teste|Ativa teste|NULL|Cobre teste|Corpo A|250.5",
                       "101|AT-0101|-12.3456|-45.5|Mina teste|Jazida teste|Ativa teste|NULL|Ouro teste|Corpo A|250.5",
                       "101|AT-0101|-12.3456|-45.5|Mina teste|Jazida teste|Ativa teste|NULL|Ouro teste|Corpo A|250.5",
                       "105|AT-0105|NULL|-45.75|NULL|NULL|NULL|NULL|NULL|NULL|NULL"}
        << false;
    // In the thin section's order, minerals by name; VALOR is the qualifier
    // directly followed by the percentage as the program shows it; a mineral
    // whose percentage type is not in the lookup keeps its row, PERCENTUAL
    // empty.
    QTest::newRow("08 lâminas")
        << "CONSULTA_08" << "COD_AFLORAMENTO, NUM_CAMPO_AFLO, LATITUDE, LONGITUDE, NUM_CAMPO_AMOSTRA, "
                            "NUM_CAMPO_LAMINA, MINERAL, PERCENTUAL, VALOR"
        << QStringList{"101|AT-0101|-12.3456|-45.5|AT-0101-A|2402-AT-R-0101|Apatita teste|NULL|1",
                       "101|AT-0101|-12.3456|-45.5|AT-0101-A|2402-AT-R-0101|Biotita teste|Estimativa teste|≈12,5",
                       "101|AT-0101|-12.3456|-45.5|AT-0101-A|2402-AT-R-0101|Quartzo teste|Estimativa teste|35",
                       "101|AT-0101|-12.3456|-45.5|AT-0101-A|2402-AT-R-0101|Zircão teste|Estimativa teste|tr0,5"}
        << true;
}

// Exports all eight queries from the fixture and reads back just one table.
void TstExporta::linhasPorConsulta()
{
    QFETCH(QString, tabela);
    QFETCH(QString, colunas);
    QFETCH(QStringList, esperadas);
    QFETCH(bool, naOrdem);
    PastaTeste pasta;
    prepara();
    exportacao::exportaConsultas(arquivoConsultas(), bancos(), strBaseUsuario, todas());
    // When order does not matter, both sides are sorted: esperadas here, and the read rows because
    // linhas gets ordenar = !naOrdem. When order matters, neither is sorted. CONSULTA_08's rows
    // must then come out Apatita, Biotita, Quartzo, Zircão in rowid order.
    if (!naOrdem)
        esperadas.sort();
    QCOMPARE(linhas(arquivoConsultas(), tabela, colunas, !naOrdem), esperadas);
}

// Every lookup each query joins (the organisation's coded lists: BB_*,
// BV_BB_*, PET_BB_*), read from the statements themselves.
void TstExporta::lookupSemALinha_data()
{
    // Each row gives a query number and one schema-qualified lookup that its SQL names. For
    // example, "04 principal.BB_GEOLOGO" carries 4, "principal" and "BB_GEOLOGO".
    QTest::addColumn<int>("consulta");
    QTest::addColumn<QString>("esquema");
    QTest::addColumn<QString>("lookup");
    // \w*BB_ also matches the BV_BB_ and PET_BB_ prefixes. Only names written with a schema prefix
    // are picked up, and that prefix is what conexaoDoEsquema later maps to a connection.
    static const QRegularExpression tabela(QStringLiteral(R"(\b(principal|recmin|petrografia)\.(\w*BB_\w+))"));
    int casos = 0;
    for (int i = 0; i < exportacao::kNumConsultas; ++i) {
        QStringList vistos;
        // Queries are indexed from 0 here. The rows carry i + 1 because so() and the CONSULTA_NN
        // names count from 1.
        auto it = tabela.globalMatch(exportacao::consultas()[size_t(i)].selecao);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            // Deduplication is per query: a lookup joined twice in one statement gives one row,
            // but the same lookup in another query gets its own row.
            if (vistos.contains(m.captured(0)))
                continue;
            vistos << m.captured(0);
            QTest::addRow("%02d %s", i + 1, qPrintable(m.captured(0))) << i + 1 << m.captured(1) << m.captured(2);
            ++casos;
        }
    }
    // The seven of the outcrop in 01, 04 and 05 alone are 21.
    QVERIFY(casos > 30);
}

// A lookup that lost its rows (as a table refresh can leave it): every row
// the query selected before is still exported, the same but for the columns
// that lookup gave, now empty; codes stay.
void TstExporta::lookupSemALinha()
{
    QFETCH(int, consulta);
    QFETCH(QString, esquema);
    QFETCH(QString, lookup);
    PastaTeste pasta;
    prepara();
    // Codes in the rock's and the resource's lookups the fixture leaves
    // empty, from the shipped lists.
    cnPrincipal.exec(QStringLiteral("UPDATE BV_ROCHAS SET COD_GRAU_INTEMPERISMO = 1, COD_COR_RX_SA = 1, "
                                    "COD_COR_RX_INTEMPE = 2, COD_GEOMETRIA = 1, COD_INDICE_COR = 1, "
                                    "COD_GRANULACAO = 1 WHERE COD_ROCHA_TEMP = ?1"),
                     {kRochaEstruturas});
    // Resource 1 gets an inactive-mine code so that lookup has a row whose loss can show up in a
    // column. Without a code, its column would be NULL both before and after, and the test would
    // find no changed column.
    cnRecMin.exec(QStringLiteral("UPDATE RM_RECURSOSMINERAIS SET COD_MINA_INATIVA = 1 WHERE COD_REC_MIN = 1"));
    // Zero-padded to two digits, so query 5 reads table CONSULTA_05.
    const QString tabela = QStringLiteral("CONSULTA_%1").arg(consulta, 2, 10, QLatin1Char('0'));
    // Only the query under test is marked, so the file holds only its table.
    exportacao::exportaConsultas(arquivoConsultas(), bancos(), strBaseUsuario, so(consulta));
    QStringList colunas;
    const QList<QStringList> antes = linhasTipadas(arquivoConsultas(), tabela, &colunas);
    // An empty table would pass every later comparison trivially, so the query must yield rows
    // before the lookup is emptied.
    QVERIFY(!antes.isEmpty());

    // Foreign keys are switched off only for the DELETE, so rows that still reference the lookup
    // do not block emptying it. They are switched back on in the same script, and the change goes
    // into the fixture's source database for that schema.
    conexaoDoEsquema(esquema).execScript(
        QStringLiteral("PRAGMA foreign_keys=OFF; DELETE FROM %1; PRAGMA foreign_keys=ON;").arg(lookup));
    exportacao::exportaConsultas(arquivoConsultas(), bancos(), strBaseUsuario, so(consulta));
    const QList<QStringList> depois = linhasTipadas(arquivoConsultas(), tabela, &colunas);
    // Emptying a lookup may blank columns but must neither drop nor multiply rows.
    QCOMPARE(depois.size(), antes.size());

    // The columns the lookup gave: those whose values changed. Each is empty
    // in every row now; query 08's VALOR keeps the percentage without the
    // qualifier.
    const auto coluna = [](const QList<QStringList> &linhas, int c) {
        QStringList v;
        for (const QStringList &l : linhas)
            v << l[c];
        v.sort();
        return v;
    };
    QList<int> mudadas;
    for (int c = 0; c < colunas.size(); ++c) {
        const QStringList agora = coluna(depois, c);
        // A column counts as changed when its sorted values differ at all. For example, GEOLOGO
        // going from "QString:Ana Teste" to "NULL" after BB_GEOLOGO is emptied.
        if (agora == coluna(antes, c))
            continue;
        mudadas << c;
        // A code is the row's own (the sheet's international code is the
        // lookup's text).
        QVERIFY2(!colunas[c].startsWith(QLatin1String("COD_")) || colunas[c] == QLatin1String("COD_INTERNACIONAL"),
                 qPrintable(colunas[c] + " perdeu o código"));
        // VALOR is built from the qualifier and the number. When the qualifier lookup is emptied,
        // "≈12,5" becomes "QString:12,5" and "tr0,5" becomes "QString:0,5". That must be only
        // digits and commas after the type, never NULL.
        if (colunas[c] == QLatin1String("VALOR")) {
            static const QRegularExpression soNumero(QStringLiteral("^QString:[0-9,]+$"));
            for (const QString &v : agora)
                QVERIFY2(soNumero.match(v).hasMatch(), qPrintable(v));
        } else {
            // Every other changed column must be NULL in every row: a list of agora.size() copies
            // of "NULL".
            QCOMPARE(agora, QStringList(agora.size(), QStringLiteral("NULL")));
        }
    }
    // Only query 05's outcrop lookups (it keeps none of their columns) and
    // query 07's host rock (it multiplies rows) give no column.
    static const QRegularExpression doAfloramento(
        QStringLiteral(R"(^(BB_DATUM|BB_METODO_GEOPOS|BV_BB_BASE_CARTOGRAFICA|BB_MUNICIPIOS|BB_GEOLOGO|)"
                       R"(BB_CENTRO_CUSTO|BV_BB_TIPO_AFLORAMENTO)$)"));
    const bool semColuna = (consulta == 5 && doAfloramento.match(lookup).hasMatch())
        || (consulta == 7 && lookup == QLatin1String("BB_TIPOS_ROCHA"));
    // The comparison runs both ways. A lookup expected to feed a column must change at least one,
    // and the two listed cases must change none. For example, query 5 with BB_GEOLOGO gives
    // semColuna true, so mudadas must be empty.
    QCOMPARE(mudadas.isEmpty(), semColuna);

    // Row for row the same, those columns aside.
    const auto semMudadas = [&](const QList<QStringList> &linhas) {
        QStringList r;
        for (QStringList l : linhas) {
            for (int c : mudadas)
                l[c].clear();
            r << l.join(u'|');
        }
        r.sort();
        return r;
    };
    QCOMPARE(semMudadas(depois), semMudadas(antes));
}

// nomes is the exact column list in declared order. chaves are the key columns, which must be
// declared BIGINT and hold integers.
void TstExporta::colunas_data()
{
    QTest::addColumn<int>("consulta");
    QTest::addColumn<QStringList>("nomes");
    QTest::addColumn<QStringList>("chaves");
    QTest::newRow("01") << 1
                        << QStringList{"COD_AFLORAMENTO", "AFLO_CAMPO", "DATA_CADASTRO", "TIPO_AFLORAMENTO", "LATITUDE",
                                       "LONGITUDE", "STNORTE", "DATUM", "METODO_GEOPOS", "ERRO_LOCACIONAL",
                                       "ALTITUDE_M", "TOPONIMIA", "COD_INTERNACIONAL", "NOME_FOLHA", "MUNICIPIO",
                                       "GEOLOGO", "CENTRO_CUSTO", "DIMENSAO_M", "NOTAS"}
                        << QStringList{"COD_AFLORAMENTO"};
    QTest::newRow("02") << 2
                        << QStringList{"COD_ATITU_ESTRUTURA", "AFLO_CAMPO", "LATITUDE", "LONGITUDE", "ESTRUTURA",
                                       "NM_ESTRUTURA", "ANG_NORTE", "MERGULHO_CAIMENTO", "SENTIDO", "DESC_ROCHA",
                                       "COD_AFLORAMENTO"}
                        << QStringList{"COD_ATITU_ESTRUTURA", "COD_AFLORAMENTO"};
    QTest::newRow("03") << 3
                        << QStringList{"COD_AFLORAMENTO", "AFLO_CAMPO", "COD_ROCHA", "COD_AMOSTRA", "NUM_CAMPO_AMOSTRA",
                                       "LATITUDE", "LONGITUDE", "COD_TIPO_ANALISE", "DES_TIPO_ANALISE"}
                        << QStringList{"COD_AFLORAMENTO", "COD_ROCHA", "COD_AMOSTRA"};
    QTest::newRow("04") << 4
                        << QStringList{"COD_AFLORAMENTO", "AFLO_CAMPO", "TIPO_AFLORAMENTO", "DATA_CADASTRO",
                                       "LATITUDE", "LONGITUDE", "STNORTE", "DATUM", "METODO_GEOPOS",
                                       "ERRO_LOCACIONAL", "ALTITUDE_M", "TOPONIMIA", "FOLHA", "MUNICIPIO", "GEOLOGO",
                                       "DESCRICAO", "DIMENSAO_M_AFLORAMENTO", "NOTAS", "COD_ROCHA", "DESC_ROCHA",
                                       "COTA", "PERCENTAGEM_RX_AFLORAMENTO", "DES_GRAU_INTEMPERISMO", "COR_RX_SA",
                                       "COR_RX_INTEMP", "DES_GEOMETRIA", "DES_INDICE_COR", "DIMENSAO_M_ROCHA",
                                       "DES_DENO_GRANU", "IND_AMOSTRA", "COD_AFLORAMENTO_TEMP_ROC"}
                        << QStringList{"COD_AFLORAMENTO", "COD_ROCHA", "COD_AFLORAMENTO_TEMP_ROC"};
    QTest::newRow("05") << 5
                        << QStringList{"COD_AFLORAMENTO", "AFLO_CAMPO", "LATITUDE", "LONGITUDE", "DESC_ROCHA",
                                       "ESTRUT_SED", "ANG_NORTE", "MERGULHO_CAIMENTO", "SENTIDO"}
                        << QStringList{"COD_AFLORAMENTO"};
    QTest::newRow("06") << 6
                        << QStringList{"COD_AFLORAMENTO", "AFLO_CAMPO", "LATITUDE", "LONGITUDE", "COD_TIPO_ILUSTRACAO",
                                       "NM_ARQUIVO", "LEGENDA_ILUSTRACAO"}
                        << QStringList{"COD_AFLORAMENTO"};
    QTest::newRow("07") << 7
                        << QStringList{"COD_AFLORAMENTO", "AFLO_CAMPO", "LATITUDE", "LONGITUDE", "DES_STATUS_ECON",
                                       "DES_GRAU_IMP", "DES_SITUACAO", "DES_MINAGARIMPO_INATIVO", "DES_SUBSTMIN",
                                       "NM_CORPO", "COMPRIMENTO"}
                        << QStringList{"COD_AFLORAMENTO"};
    QTest::newRow("08") << 8
                        << QStringList{"COD_AFLORAMENTO", "NUM_CAMPO_AFLO", "LATITUDE", "LONGITUDE",
                                       "NUM_CAMPO_AMOSTRA", "NUM_CAMPO_LAMINA", "MINERAL", "PERCENTUAL", "VALOR"}
                        << QStringList{"COD_AFLORAMENTO"};
}

void TstExporta::colunas()
{
    QFETCH(int, consulta);
    QFETCH(QStringList, nomes);
    QFETCH(QStringList, chaves);
    PastaTeste pasta;
    prepara();
    exportacao::exportaConsultas(arquivoConsultas(), bancos(), strBaseUsuario, so(consulta));
    const QString tabela = QStringLiteral("CONSULTA_%1").arg(consulta, 2, 10, QLatin1Char('0'));
    db::Connection cn;
    cn.open(arquivoConsultas());
    db::Statement st = cn.query(QStringLiteral("SELECT name, type FROM pragma_table_info(?1)"), {tabela});
    QStringList lidos;
    while (st.next()) {
        lidos << st.text(0);
        // GIS tools take a field's type from the declared one; GDAL reads
        // BIGINT as 64-bit, INTEGER as 32-bit.
        if (st.text(0) == QLatin1String("LATITUDE") || st.text(0) == QLatin1String("LONGITUDE"))
            QCOMPARE(st.text(1), QStringLiteral("REAL"));
        else if (chaves.contains(st.text(0)))
            QCOMPARE(st.text(1), QStringLiteral("BIGINT"));
    }
    QCOMPARE(lidos, nomes);
    // The stored values have the declared types too.
    for (const QString &c : QStringList{QStringLiteral("LATITUDE"), QStringLiteral("LONGITUDE")} + chaves) {
        // group_concat(DISTINCT typeof(...)) over non-NULL values gives one word when the storage
        // type is uniform. A mix would read "integer,real" and fail. A column NULL in every row
        // yields no type and fails too.
        const auto tipos = cn.scalar(QStringLiteral("SELECT group_concat(DISTINCT typeof(%1)) FROM %2 WHERE %1 IS NOT NULL")
                                         .arg(c, tabela));
        QVERIFY2(tipos && (tipos->toString() == (chaves.contains(c) ? "integer" : "real")),
                 qPrintable(c + QStringLiteral(": ") + (tipos ? tipos->toString() : QString())));
    }
}

// Only a plain decimal with a dot, an optional sign and surrounding blanks becomes a double. A
// comma, a second dot, an exponent, degree notation, a bare sign or "inf" all give NULL.
void TstExporta::coordenadas_data()
{
    QTest::addColumn<QVariant>("guardado");
    QTest::addColumn<QVariant>("esperado"); // a double, or null for NULL
    const QVariant nulo;
    QTest::newRow("sul e oeste") << QVariant("-12.3456") << QVariant(-12.3456);
    QTest::newRow("uma casa") << QVariant("-45.5") << QVariant(-45.5);
    QTest::newRow("norte sem sinal") << QVariant("3.25") << QVariant(3.25);
    QTest::newRow("inteiro") << QVariant("-47") << QVariant(-47.0);
    QTest::newRow("zero de verdade") << QVariant("0") << QVariant(0.0);
    QTest::newRow("brancos em volta") << QVariant(" -7.125 ") << QVariant(-7.125);
    QTest::newRow("vazio") << QVariant("") << nulo;
    QTest::newRow("só brancos") << QVariant("   ") << nulo;
    QTest::newRow("NULL") << nulo << nulo;
    QTest::newRow("vírgula") << QVariant("-12,5") << nulo;
    QTest::newRow("letras") << QVariant("abc") << nulo;
    QTest::newRow("dois pontos") << QVariant("-12.3.4") << nulo;
    QTest::newRow("expoente") << QVariant("1e5") << nulo;
    QTest::newRow("grau e minuto") << QVariant("12°30'") << nulo;
    QTest::newRow("sinal sozinho") << QVariant("-") << nulo;
    QTest::newRow("infinito") << QVariant("inf") << nulo;
}

// Calls the SQL function directly on a throwaway connection; no export is involved.
void TstExporta::coordenadas()
{
    QFETCH(QVariant, guardado);
    QFETCH(QVariant, esperado);
    const db::Value v = funcao(QStringLiteral("coordenada"), guardado);
    if (esperado.isNull()) {
        QVERIFY2(v.isNull(), qPrintable(v.toString()));
    } else {
        QCOMPARE(v.typeId(), QMetaType::Double);
        // Exactly the double the text denotes.
        QCOMPARE(v.toDouble(), esperado.toDouble());
    }
}

// The SQL function reads the common form itself and leaves the rest to
// leCoordenada: on every text, at the edges of that form, both give the same
// double (bit for bit, the sign of zero too) or both none.
void TstExporta::coordenadaSegueARegra_data()
{
    // Texts at the edges of the accepted form: signed and unsigned zeros, leading or trailing
    // dots, "+", inner and outer whitespace, hex, nan and inf, non-ASCII digits, and digit strings
    // longer than a double holds. 9007199254740993 is 2^53 + 1, halfway between two doubles, so
    // both readers must round it the same way.
    QTest::addColumn<QString>("texto");
    for (const char *t : {"-12.345678", "45.5", "-0.000001", "7", "-7", "0", "-0", "0.0", "-0.0", "00012.50", "5.",
                          ".5", "-.5", "+3.5", "-", ".", "-12.", "1.2.3", "1,5", " 1.5", "1.5 ", "\t-1.5\n", "1e3",
                          "0x1A", "nan", "-inf", "١٢.٥", "１２.５", "0.1", "-45.123456789012345",
                          "9007199254740993", "-9007199254740993.5", "0.30000000000000004441",
                          "123456789012345678901234", "-12345678901234567890123", "1234567890123456789012345",
                          "-12.3456789012345678901234", "179769313486231570000000",
                          "0.000000000000000000000001"})
        QTest::newRow(t) << QString::fromUtf8(t);
    // 1 followed by 400 zeros is above the largest double (about 1.8e308). The next row is far
    // below the smallest subnormal (about 4.9e-324). Whatever leCoordenada gives for these, the
    // SQL function must give the same.
    QTest::newRow("400 dígitos") << QStringLiteral("1") + QString(400, QLatin1Char('0'));
    QTest::newRow("muito pequeno") << QStringLiteral("0.") + QString(400, QLatin1Char('0')) + QStringLiteral("1");
}

void TstExporta::coordenadaSegueARegra()
{
    QFETCH(QString, texto);
    const std::optional<double> regra = exportacao::leCoordenada(texto);
    const db::Value v = funcao(QStringLiteral("coordenada"), texto);
    // Both must reject or both accept. A NULL from one and a value from the other fails here,
    // before any bits are compared.
    QCOMPARE(v.isNull(), !regra.has_value());
    if (regra) {
        QCOMPARE(v.typeId(), QMetaType::Double);
        const double lido = v.toDouble();
        // memcmp compares the bit patterns, so -0.0 and 0.0, which compare equal as doubles, still
        // differ. The message prints 17 significant digits, enough to tell any two distinct
        // doubles apart.
        QVERIFY2(std::memcmp(&lido, &*regra, sizeof(double)) == 0,
                 qPrintable(QStringLiteral("%1 != %2").arg(lido, 0, 'g', 17).arg(*regra, 0, 'g', 17)));
    }
}

// The display form uses a comma, drops ".0" from whole reals (35.0 gives "35"), reads stored text
// "7.25" as a number giving "7,25", and keeps NULL as NULL.
void TstExporta::numeroTela_data()
{
    QTest::addColumn<QVariant>("numero");
    QTest::addColumn<QVariant>("texto");
    QTest::newRow("meio") << QVariant(12.5) << QVariant("12,5");
    QTest::newRow("inteiro real") << QVariant(35.0) << QVariant("35");
    QTest::newRow("inteiro") << QVariant(5) << QVariant("5");
    QTest::newRow("menor que um") << QVariant(0.5) << QVariant("0,5");
    QTest::newRow("muitas casas") << QVariant(1234.5678) << QVariant("1234,5678");
    QTest::newRow("texto guardado") << QVariant("7.25") << QVariant("7,25");
    QTest::newRow("NULL") << QVariant() << QVariant();
}

void TstExporta::numeroTela()
{
    QFETCH(QVariant, numero);
    QFETCH(QVariant, texto);
    const db::Value v = funcao(QStringLiteral("numeroTela"), numero);
    QCOMPARE(v.isNull(), texto.isNull());
    if (!texto.isNull())
        QCOMPARE(v.toString(), texto.toString());
}

void TstExporta::mesmosNumerosEmOutraLocalidade()
{
    PastaTeste pasta;
    prepara();
    // A default-constructed QLocale copies the current default, so it can be restored after each
    // switch.
    const QLocale original;
    exportacao::exportaConsultas(arquivoConsultas(), bancos(), strBaseUsuario, todas());
    const QString referencia = despejo(arquivoConsultas());
    // The reference must already hold the coordinate as a double and VALOR in comma form, so an
    // export that wrote both as locale text would not pass by matching itself.
    QVERIFY(referencia.contains(QStringLiteral("double:-12.3456|")));
    QVERIFY(referencia.contains(QStringLiteral("QString:≈12,5|")));
    for (const QLocale &l : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German, QLocale::Germany),
                             QLocale(QLocale::Portuguese, QLocale::Brazil)}) {
        // The default locale changes only around the export and is restored before despejo, so any
        // difference comes from what the export wrote. The dump compares type names and values, so
        // a coordinate stored as text under German's comma would fail.
        QLocale::setDefault(l);
        exportacao::exportaConsultas(arquivoConsultas(), bancos(), strBaseUsuario, todas());
        QLocale::setDefault(original);
        QCOMPARE(despejo(arquivoConsultas()), referencia);
    }
}

void TstExporta::folhaSemLinhas()
{
    // A sheet without outcrops: every table is there with its columns and no rows.
    PastaTeste pasta;
    prepara();
    // 9199 matches neither fixture sheet (9101, 9102), so every query selects nothing.
    exportacao::exportaConsultas(arquivoConsultas(), bancos(), QStringLiteral("9199"), todas());
    QStringList esperadas;
    for (const exportacao::Consulta &c : exportacao::consultas())
        esperadas << c.tabela;
    // tabelas() sorts by name, so consultas() must list its tables in CONSULTA_01 to CONSULTA_08
    // order for this comparison to hold.
    QCOMPARE(tabelas(arquivoConsultas()), esperadas);
    db::Connection cn;
    cn.open(arquivoConsultas());
    for (const QString &t : esperadas) {
        QCOMPARE(cn.scalar(QStringLiteral("SELECT count(*) FROM ") + t)->toInt(), 0);
        // LATITUDE is REAL even in an empty table, where no stored value could suggest a type.
        QCOMPARE(cn.scalar(QStringLiteral("SELECT type FROM pragma_table_info(?1) WHERE name = 'LATITUDE'"), {t})
                     ->toString(),
                 QStringLiteral("REAL"));
    }
}

void TstExporta::segundaExportacaoDeixaSoAsMarcadas()
{
    PastaTeste pasta;
    prepara();
    // The file must not exist before the first export.
    QVERIFY(!QFile::exists(arquivoConsultas()));
    exportacao::exportaConsultas(arquivoConsultas(), bancos(), strBaseUsuario, todas());
    QCOMPARE(tabelas(arquivoConsultas()).size(), exportacao::kNumConsultas);
    exportacao::Marcadas duas{};
    // Indices count from 0, so entries 1 and 6 mark queries 2 and 7.
    duas[1] = duas[6] = true;
    exportacao::exportaConsultas(arquivoConsultas(), bancos(), strBaseUsuario, duas);
    // Unmarked query tables from the earlier export are dropped; only the marked ones remain.
    QCOMPARE(tabelas(arquivoConsultas()), (QStringList{"CONSULTA_02", "CONSULTA_07"}));
    exportacao::exportaConsultas(arquivoConsultas(), bancos(), strBaseUsuario, so(6));
    QCOMPARE(tabelas(arquivoConsultas()), QStringList{"CONSULTA_06"});
    // CONSULTA_06 has the same four rows as in linhasPorConsulta, so dropping the other tables did
    // not affect it.
    QCOMPARE(linhas(arquivoConsultas(), "CONSULTA_06", "count(*)"), QStringList{"4"});
    // Tables of another program in the file are left alone.
    {
        // Opened in its own block so the connection closes before the next export opens the file.
        db::Connection cn;
        cn.open(arquivoConsultas());
        cn.exec(QStringLiteral("CREATE TABLE MAPA_PROPRIO (X INTEGER)"));
    }
    exportacao::exportaConsultas(arquivoConsultas(), bancos(), strBaseUsuario, so(1));
    // MAPA_PROPRIO does not match any query table, so it survives while CONSULTA_06 gives way to
    // CONSULTA_01.
    QCOMPARE(tabelas(arquivoConsultas()), (QStringList{"CONSULTA_01", "MAPA_PROPRIO"}));
}

void TstExporta::fontesNaoSaoEscritas()
{
    PastaTeste pasta;
    prepara();
    // The three source files are read byte for byte before and after the export. Any write, even
    // one restoring the same rows, would change them or their header.
    const QStringList fontes{cnPrincipal.path(), cnRecMin.path(), cnPetrografia.path()};
    QList<QByteArray> antes;
    for (const QString &f : fontes)
        antes << conteudo(f);
    exportacao::exportaConsultas(arquivoConsultas(), bancos(), strBaseUsuario, todas());
    for (int i = 0; i < fontes.size(); ++i)
        QVERIFY2(conteudo(fontes[i]) == antes[i], qPrintable(fontes[i]));
    // A -journal file next to the main database is SQLite's rollback journal; its presence after
    // the export would mean a write transaction had been opened there.
    QVERIFY(!QFile::exists(cnPrincipal.path() + QStringLiteral("-journal")));
}

void TstExporta::falhaNoMeioDeixaArquivoComoEstava_data()
{
    QTest::addColumn<QString>("falha");
    QTest::newRow("banco de recursos ausente") << "recmin ausente";
    QTest::newRow("banco de recursos sem tabelas") << "recmin vazio";
    QTest::newRow("banco de petrografia danificado") << "petrografia danificada";
    QTest::newRow("banco principal ausente") << "principal ausente";
    QTest::newRow("consultas bloqueado por outra conexão") << "bloqueado";
}

// Each case breaks one input after a successful export of query 2. The failed full export must
// throw and leave the file byte for byte as it was, still holding only CONSULTA_02.
void TstExporta::falhaNoMeioDeixaArquivoComoEstava()
{
    QFETCH(QString, falha);
    PastaTeste pasta;
    prepara();
    // An earlier export with other tables.
    exportacao::exportaConsultas(arquivoConsultas(), bancos(), strBaseUsuario, so(2));
    const QByteArray antes = conteudo(arquivoConsultas());
    exportacao::Bancos b = bancos();
    db::Connection trava;
    if (falha == QLatin1String("recmin ausente")) {
        // Points recMin at a file that does not exist.
        b.recMin = pasta.caminho(QStringLiteral("bd/nao_existe.db"));
    } else if (falha == QLatin1String("recmin vazio")) {
        // Queries 01 to 06 are written before query 07 fails.
        b.recMin = pasta.caminho(QStringLiteral("bd/vazio.db"));
        db::Connection v;
        v.open(b.recMin, true);
        // A valid SQLite file with one unrelated table, so the failure comes only when query 7
        // reaches its missing tables.
        v.exec(QStringLiteral("CREATE TABLE OUTRA (X)"));
    } else if (falha == QLatin1String("petrografia danificada")) {
        b.petrografia = pasta.caminho(QStringLiteral("bd/danificado.db"));
        QFile f(b.petrografia);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // 8192 'x' bytes lack SQLite's file header, so opening or reading petrografia fails.
        f.write(QByteArray(8192, 'x'));
    } else if (falha == QLatin1String("principal ausente")) {
        // An empty path for the main database.
        b.principal.clear();
    } else {
        trava.open(arquivoConsultas());
        // An exclusive transaction on another connection locks the query file, so the export
        // cannot write to it.
        trava.exec(QStringLiteral("BEGIN EXCLUSIVE"));
    }
    // Counts calls of the callback passed as the last argument; only the "recmin vazio" case
    // checks the count.
    int avisos = 0;
    QVERIFY_THROWS_EXCEPTION(std::exception, exportacao::exportaConsultas(arquivoConsultas(), b, strBaseUsuario,
                                                                           todas(), [&] { ++avisos; }));
    if (falha == QLatin1String("recmin vazio"))
        QVERIFY(avisos >= 7); // the failure came after six tables
    // Releases the exclusive lock, if any, before the file is read back.
    trava.close();
    // In the missing-recmin case, the export must not have created that database by opening it. In
    // the other cases the first operand is already true.
    QVERIFY(!b.recMin.endsWith(QLatin1String("nao_existe.db")) || !QFile::exists(b.recMin));
    QCOMPARE(conteudo(arquivoConsultas()), antes);
    QCOMPARE(tabelas(arquivoConsultas()), QStringList{"CONSULTA_02"});
}

void TstExporta::arquivoCriadoSomeNaFalha()
{
    PastaTeste pasta;
    prepara();
    exportacao::Bancos b = bancos();
    b.recMin = pasta.caminho(QStringLiteral("bd/nao_existe.db"));
    QVERIFY_THROWS_EXCEPTION(std::exception,
                             exportacao::exportaConsultas(arquivoConsultas(), b, strBaseUsuario, todas()));
    // No earlier file existed, so after the failure neither the query file nor its journal may be
    // left.
    QVERIFY(!QFile::exists(arquivoConsultas()));
    QVERIFY(!QFile::exists(arquivoConsultas() + QStringLiteral("-journal")));
    // Nor the file it was built in under a name of its own.
    QCOMPARE(QDir(pasta.caminho(QStringLiteral("bd"))).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden),
             QStringList());
    // Without the mineral-occurrence query the same databases export.
    exportacao::Marcadas semRecursos = todas();
    // Index 6 is query 7. The test expects the remaining seven queries to export while recMin is
    // still the missing file.
    semRecursos[6] = false;
    exportacao::exportaConsultas(arquivoConsultas(), b, strBaseUsuario, semRecursos);
    QCOMPARE(tabelas(arquivoConsultas()).size(), exportacao::kNumConsultas - 1);
}

void TstExporta::gdalLeAsCamadas()
{
    // QFAIL rather than a skip, so a machine without GDAL reports a failure instead of passing
    // silently.
    if (QStandardPaths::findExecutable(QStringLiteral("ogrinfo")).isEmpty())
        QFAIL("ogrinfo não encontrado: instale o pacote gdal-bin (apt-get install gdal-bin)");
    PastaTeste pasta;
    prepara();
    exportacao::exportaConsultas(arquivoConsultas(), bancos(), strBaseUsuario, todas());
    // The same counts as linhasPorConsulta, for example seven rows in CONSULTA_05, as GDAL's own
    // Feature Count.
    const QMap<QString, int> contagens{{"CONSULTA_01", 4}, {"CONSULTA_02", 3}, {"CONSULTA_03", 3},
                                       {"CONSULTA_04", 4}, {"CONSULTA_05", 7}, {"CONSULTA_06", 4},
                                       {"CONSULTA_07", 4}, {"CONSULTA_08", 4}};
    const QString lista = ogrinfo({arquivoConsultas()});
    for (auto it = contagens.cbegin(); it != contagens.cend(); ++it) {
        // ogrinfo's layer list prints each name after ": ", so every query table must appear as a
        // layer.
        QVERIFY2(lista.contains(QStringLiteral(": ") + it.key()), qPrintable(lista));
        // -so gives a summary per layer: the feature count and each field with its type. LATITUDE
        // and LONGITUDE must be read as Real.
        const QString resumo = ogrinfo({QStringLiteral("-so"), arquivoConsultas(), it.key()});
        QVERIFY2(resumo.contains(QStringLiteral("Feature Count: %1\n").arg(it.value())), qPrintable(resumo));
        QVERIFY2(resumo.contains(QStringLiteral("LATITUDE: Real")), qPrintable(resumo));
        QVERIFY2(resumo.contains(QStringLiteral("LONGITUDE: Real")), qPrintable(resumo));
    }
    // The -where filter prints outcrop 101's feature with its values. "-12.3456" shows GDAL read
    // the stored double with no rounding or locale form.
    const QString afloramento = ogrinfo({arquivoConsultas(), QStringLiteral("CONSULTA_01"), QStringLiteral("-where"),
                                         QStringLiteral("COD_AFLORAMENTO = %1").arg(kCompleto)});
    QVERIFY2(afloramento.contains(QStringLiteral("LATITUDE (Real) = -12.3456\n")), qPrintable(afloramento));
    QVERIFY2(afloramento.contains(QStringLiteral("LONGITUDE (Real) = -45.5\n")), qPrintable(afloramento));
}

// Keys above 2^31 in every key column: GDAL reads each table's keys as
// 64-bit fields and gets them back whole, without an overflow warning.
void TstExporta::gdalLeChavesDe64Bits_data()
{
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QStringList>("chaves");
    // Each entry is "COLUMN = value". The first entry of a row is used as the -where filter, and
    // each entry is split on spaces into a column and a value.
    const QString aflo = QStringLiteral("COD_AFLORAMENTO = %1").arg(kAfloramentoGrande);
    QTest::newRow("01") << "CONSULTA_01" << QStringList{aflo};
    QTest::newRow("02") << "CONSULTA_02"
                        << QStringList{QStringLiteral("COD_ATITU_ESTRUTURA = %1").arg(kEstruturaGrande), aflo};
    QTest::newRow("03") << "CONSULTA_03"
                        << QStringList{aflo, QStringLiteral("COD_ROCHA = %1").arg(kRochaGrande),
                                       QStringLiteral("COD_AMOSTRA = %1").arg(kAmostraGrande)};
    QTest::newRow("04") << "CONSULTA_04"
                        << QStringList{aflo, QStringLiteral("COD_ROCHA = %1").arg(kRochaGrande),
                                       QStringLiteral("COD_AFLORAMENTO_TEMP_ROC = %1").arg(kAfloramentoGrande)};
    QTest::newRow("05") << "CONSULTA_05" << QStringList{aflo};
    QTest::newRow("06") << "CONSULTA_06" << QStringList{aflo};
    QTest::newRow("07") << "CONSULTA_07" << QStringList{aflo};
    QTest::newRow("08") << "CONSULTA_08" << QStringList{aflo};
}

// For one table, checks that GDAL declares each listed key Integer64 and reads back its value
// above 2^31.
void TstExporta::gdalLeChavesDe64Bits()
{
    QFETCH(QString, tabela);
    QFETCH(QStringList, chaves);
    if (QStandardPaths::findExecutable(QStringLiteral("ogrinfo")).isEmpty())
        QFAIL("ogrinfo não encontrado: instale o pacote gdal-bin (apt-get install gdal-bin)");
    PastaTeste pasta;
    prepara();
    // Runs after prepara() because chavesGrandes reuses its lookups; it adds one outcrop with keys
    // above 2^31 and one row for it in each query.
    chavesGrandes();
    exportacao::exportaConsultas(arquivoConsultas(), bancos(), strBaseUsuario, todas());
    QString avisos;
    const QString resumo = ogrinfo({QStringLiteral("-so"), arquivoConsultas(), tabela});
    const QString linha =
        ogrinfo({arquivoConsultas(), tabela, QStringLiteral("-where"), chaves.constFirst()}, &avisos);
    // The big outcrop has exactly one row in each table, so the filter must match a single
    // feature.
    QVERIFY2(linha.contains(QStringLiteral("Feature Count: 1\n")), qPrintable(linha));
    for (const QString &c : chaves) {
        // For "COD_ROCHA = 5000000002", section 0 is "COD_ROCHA" and section 2 is "5000000002".
        const QString coluna = c.section(u' ', 0, 0);
        const QString valor = c.section(u' ', 2, 2);
        // The summary lists fields as "NAME: Type (...)". The leading newline keeps
        // COD_AFLORAMENTO from matching inside COD_AFLORAMENTO_TEMP_ROC's line.
        QVERIFY2(resumo.contains(QStringLiteral("\n%1: Integer64 ").arg(coluna)), qPrintable(resumo));
        QVERIFY2(linha.contains(QStringLiteral("  %1 (Integer64) = %2\n").arg(coluna, valor)), qPrintable(linha));
    }
    // Searched case-insensitively, so a 32-bit truncation warning from GDAL in any spelling fails
    // the test.
    QVERIFY2(!avisos.contains(QLatin1String("overflow"), Qt::CaseInsensitive), qPrintable(avisos));
}

// QTEST_MAIN supplies main(), which runs every private slot. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TstExporta)
#include "tst_exporta.moc"
