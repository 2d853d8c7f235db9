// The export of all eight queries on a sheet of 100,000 outcrops (each with
// two rocks, rock and outcrop structures, a sample with its analysis and an
// illustration; every tenth with a mineral resource, every twentieth with a
// described thin section), against the same statements run by the sqlite3
// shell on the same databases. Target: the export within 1.3x of the shell.
//
// The shell has none of the program's SQL functions; its script reads the
// coordinates with a bare CAST(trim(x) AS REAL) (no check of the text: the
// least any reading of them can cost, so the ratio is against a floor),
// writes the percentage with replace(), and sorts minerals with NOCASE.
//
// Usage: bench_exporta [runs] (default 3)

#include "ApoioBench.h"
#include "ConsultasExportacao.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

using namespace bench;

namespace {

// Outcrop count that every seeded row count follows: 100,000 outcrops and rocks 2i-1 and 2i,
// 10,000 mineral resources (one per tenth outcrop) and 5,000 thin sections (one per twentieth).
constexpr int kAfloramentos = 100000;
// Sheet passed to the export and put in place of ?1 in the shell script; the seeding statements
// write 9101 as literals, so a different value here alone leaves the sheet with no rows.
constexpr qint64 kFolha = 9101;

void exec(db::Connection &cn, const QString &sql) { cn.exec(sql); }

// The numbers 1 to n as the rows of n(i), for INSERT ... SELECT.
QString ate(int n)
{
    // The recursive CTE is a prefix for an INSERT ... SELECT ... FROM n that follows it; ate(3),
    // for example, gives the rows i = 1, 2, 3.
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(n);
}

// Seeds the three databases in turn, each on its own connection inside its own transaction,
// committed before the next database starts.
void preenche()
{
    db::Connection &p = cnPrincipal;
    db::Transaction t(p);
    // Code 91 rows in the lookups that the generated rows reference; INSERT OR IGNORE keeps the
    // statement from failing where a row with that key already exists.
    exec(p, "INSERT INTO BV_BB_TIPO_AFLORAMENTO (COD_TIPO_AFLORAMENTO, DES_TIPO_AFLORAMENTO) VALUES (91, 'Lajedo')");
    exec(p, "INSERT INTO BB_CENTRO_CUSTO (COD_CENTRO_CUSTO, CENTRO_DE_CUSTO, DESCRICAO) VALUES (91, 2402, 'Projeto')");
    exec(p, "INSERT INTO BB_GEOLOGO (COD_GEOLOGO, NOME, INICIAIS_AMOSTRA, LOCAL) VALUES (91, 'Ana Bancada', 'AB', 1)");
    exec(p, "INSERT INTO BB_MUNICIPIOS (COD_MUNICIPIO, MUNICIPIO, UF) VALUES (9100001, 'Cidade', 'MG')");
    exec(p, "INSERT INTO BV_BB_BASE_CARTOGRAFICA (COD_FOLHA, COD_INTERNACIONAL, NOME_FOLHA) VALUES (9101, 'SX-99-A', 'Folha')");
    exec(p, "INSERT INTO BB_METODO_GEOPOS (COD_METODO_GEOPOS, METODO_GEOPOS) VALUES (91, 'GPS')");
    exec(p, "INSERT INTO BB_DATUM (COD_DATUM, DATUM) VALUES (91, 'SIRGAS 2000')");
    exec(p, "INSERT OR IGNORE INTO BB_ESTRUTURAS (COD_ESTRUTURA, ESTRUTURA) VALUES (91, 'Foliação')");
    exec(p, "INSERT OR IGNORE INTO BB_SENTIDO (COD_SENTIDO, SENTIDO) VALUES (91, 'Dextral')");
    exec(p, "INSERT OR IGNORE INTO BB_ESTRUTURAS_SED_IGN (COD_ESTRUT_SED, ESTRUT_SED) VALUES (91, 'Acamamento')");
    exec(p, "INSERT OR IGNORE INTO BV_BB_TIPO_ANALISE (COD_TIPO_ANALISE, DES_TIPO_ANALISE) VALUES (91, 'Química')");
    const QString n = ate(kAfloramentos);
    // Coordinates are stored as formatted text, which is what coordenada() and the shell's
    // CAST(trim(x) AS REAL) both read; for i = 1500 the row gets 'AB-001500', latitude
    // '-12.500000' (1500 % 1000 = 500) and longitude '-45.504514' (1500 % 997 = 503, 503/997).
    exec(p, n + "INSERT INTO BV_CADASTRO_LOCALIZACAO (COD_AFLORAMENTO_TEMP, AFLO_CAMPO, LATITUDE, LONGITUDE, STNORTE, "
                "COD_DATUM, ALTITUDE_M, COD_FOLHA, COD_MUNICIPIO, DATA_CADASTRO, DIMENSAO_M, TOPONIMIA, "
                "COD_METODO_GEOPOS, ERRO_LOCACIONAL, COD_CENTRO_DE_CUSTO, COD_TIPO_AFLORAMENTO, NOTAS, COD_GEOLOGO) "
                "SELECT i, 'AB-' || printf('%06d', i), printf('%.6f', -12 - (i % 1000) / 1000.0), "
                "printf('%.6f', -45 - (i % 997) / 997.0), 0, 91, '900', 9101, 9100001, '10/03/2026', '40', "
                "'Local ' || i, 91, 'Metros', 91, 91, 'Notas do afloramento ' || i, 91 FROM n");
    // Two rocks an outcrop, their descriptors from the shipped lookups.
    exec(p, n + "INSERT INTO BV_ROCHAS (COD_ROCHA_TEMP, COD_AFLORAMENTO_TEMP, COD_TIPO_ROCHA, COTA, "
                "PERCENTAGEM_RX_AFLORAMENTO, DIMENSAO_M, COD_GRAU_INTEMPERISMO, COD_COR_RX_SA, COD_INDICE_COR, "
                "COD_COR_RX_INTEMPE, COD_GEOMETRIA, COD_GRANULACAO, IND_AMOSTRA) "
                "SELECT 2 * i - 1 + r, i, (SELECT min(COD_ROCHA) FROM BB_TIPOS_ROCHA), '900', 50, 10, "
                "(SELECT min(COD_GRAU_INTEMPERISMO) FROM BB_GRAU_INTEMPERISMO), (SELECT min(COD_TIPO_COR) FROM BB_COR), "
                "(SELECT min(COD_INDICE_COR) FROM BV_BB_INDICE_COR), (SELECT max(COD_TIPO_COR) FROM BB_COR), "
                "(SELECT min(COD_TIPO_GEOMETRIA) FROM BV_BB_GEOMETRIA), "
                "(SELECT min(COD_DENO_GRANU) FROM BB_GRANULOMETRIA), 'S' FROM n, (SELECT 0 AS r UNION ALL SELECT 1)");
    // Two structures per outcrop, both on its first rock 2i-1; the CASE has no ELSE, so e = 0 gets
    // sentido 91 and e = 1 gets NULL, which exercises both outcomes of the sentido join.
    exec(p, n + "INSERT INTO BV_ROCHA_X_ESTRUTURAS (COD_ROCHA_TEMP, COD_ESTRUTURAS_RX, ANG_NORTE, MERGULHO_CAIMENTO, "
                "COD_SENTIDO) SELECT 2 * i - 1, 91, i % 360, i % 90, CASE WHEN e = 0 THEN 91 END "
                "FROM n, (SELECT 0 AS e UNION ALL SELECT 1)");
    // One attitude per outcrop, with COD_TIPO_ROCHA holding the id of rock 2i-1 rather than a rock
    // type.
    exec(p, n + "INSERT INTO BV_ATITUDE_ESTRUTURAS (COD_AFLORAMENTO_TEMP, COD_ESTRUTURA, NM_ESTRUTURA, ANG_NORTE, "
                "MERGULHO_CAIMENTO, COD_SENTIDO, COD_TIPO_ROCHA) SELECT i, 91, 'S1', i % 360, i % 90, 91, 2 * i - 1 "
                "FROM n");
    // One sample per outcrop on rock 2i-1, named as the outcrop plus '-A'; petrography repeats
    // this name for outcrops 20i.
    exec(p, n + "INSERT INTO BV_AMOSTRAS_COLETADAS (COD_AMOSTRA_TEMP, COD_ROCHA_TEMP, COD_TIPO_AMOSTRA, "
                "NUM_CAMPO_AMOSTRA) SELECT i, 2 * i - 1, 9, 'AB-' || printf('%06d', i) || '-A' FROM n");
    // Each sample gets exactly one analysis and each outcrop exactly one illustration.
    exec(p, n + "INSERT INTO BV_AMOSTRAS_ANALISES (COD_AMOSTRA_TEMP, COD_TIPO_ANALISE) SELECT i, 91 FROM n");
    exec(p, n + "INSERT INTO BV_ILUSTRACOES (COD_AFLORAMENTO_TEMP, COD_TIPO_ILUSTRACAO, LEGENDA_ILUSTRACAO, NAME) "
                "SELECT i, 1, 'Vista geral', 'ab' || i || '.jpg' FROM n");
    t.commit();

    db::Connection &r = cnRecMin;
    db::Transaction tr(r);
    exec(r, "INSERT INTO BB_STATUS_ECON (COD_STATUS_ECON, DES_STATUS_ECON) VALUES (91, 'Mina')");
    exec(r, "INSERT INTO BB_GRAUIMPORTANCIA (COD_GRAU_IMP, DES_GRAU_IMP) VALUES (91, 'Jazida')");
    // Ties economic status 91 and importance grade 91 together as code 91, which each resource
    // then uses.
    exec(r, "INSERT INTO BB_STATUS_X_GRAUIMPO (COD_STATUS_GRAUIMPO, COD_STATUS_ECON, COD_GRAU_IMP) VALUES (91, 91, 91)");
    exec(r, "INSERT INTO BB_SITUACAO_MINAGARIMPO (COD_SIT_MINAGARIMPO, DES_SITUACAO) VALUES (91, 'Ativa')");
    exec(r, "INSERT OR IGNORE INTO BB_SUBST_MINERAL (COD_SUBSTMIN, DES_SUBSTMIN) VALUES (91, 'Ouro'), (92, 'Cobre')");
    const QString m = ate(kAfloramentos / 10);
    // Resource i sits on outcrop 10i, e.g. i = 7 on outcrop 70, so only every tenth outcrop has
    // one.
    exec(r, m + "INSERT INTO RM_RECURSOSMINERAIS (COD_REC_MIN, COD_AFLO, COD_STATUS_GRAUIMPO, COD_STATUS_ECON, "
                "COD_SIT_MINA) SELECT i, 10 * i, 91, 91, 91 FROM n");
    exec(r, m + "INSERT INTO RM_GEOMETRIA (COD_REC_MIN, NM_CORPO, COMPRIMENTO) SELECT i, 'Corpo ' || i, i FROM n");
    // Two substances per resource: 2i-1 is substance 91 with COD_TPIMPO 1 and 2i is 92 with 2; i =
    // 3 gives rows 5 and 6.
    exec(r, m + "INSERT INTO RM_RECMIN_SUBSTMIN (COD_RECMIN_SUBSTMIN, COD_REC_MIN, COD_SUBSTMIN, COD_TPIMPO) "
                "SELECT 2 * i - 1 + s, i, 91 + s, 1 + s FROM n, (SELECT 0 AS s UNION ALL SELECT 1)");
    // Only the first substance of each resource (2i-1) gets a host rock.
    exec(r, m + "INSERT INTO RM_RHOSP_X_SUBS (COD_RECMIN_SUBSTMIN, COD_TIPO_ROCHA) "
                "SELECT 2 * i - 1, (SELECT min(COD_ROCHA) FROM BB_TIPOS_ROCHA) FROM n");
    tr.commit();

    db::Connection &q = cnPetrografia;
    db::Transaction tq(q);
    exec(q, "INSERT OR IGNORE INTO PET_BB_QUALIFICADOR (COD_QUALIFICADOR, DES_QUALIFICADOR) VALUES (91, '≈')");
    const QString l = ate(kAfloramentos / 20);
    // Sample and outcrop 20i on sheet 9101, with the same field number that BV_AMOSTRAS_COLETADAS
    // gives outcrop 20i.
    exec(q, l + "INSERT INTO PET_CADASTRO (COD_AMOSTRA, NUM_CAMPO_AMOSTRA, COD_AFLORAMENTO, COD_FOLHA) "
                "SELECT 20 * i, 'AB-' || printf('%06d', 20 * i) || '-A', 20 * i, 9101 FROM n");
    // Thin section i belongs to sample 20i; i = 1 is numbered '2402-AB-R-000001'.
    exec(q, l + "INSERT INTO PET_CADASTRO_LAMINA (COD_LAMINA, COD_AMOSTRA, NUM_CAMPO_LAMINA) "
                "SELECT i, 20 * i, '2402-AB-R-' || printf('%06d', i) FROM n");
    // Three minerals per section: consecutive codes from the smallest in BB_MINERAL, percentages
    // 10.5, 11.5 and 12.5, and a qualifier only on k = 1.
    exec(q, l + "INSERT INTO PET_MICRO_MINERAL (COD_LAMINA, COD_NOME_MINERAL, COD_TP_PERCENTUAL, NU_PERCENTUAL_MINERAL, "
                "COD_QUALIFICADOR) SELECT i, (SELECT min(COD_MINERAL) FROM BB_MINERAL) + k, "
                "(SELECT min(COD_TP_PERCENTUAL) FROM BB_TIPO_PERCENTUAL), 10.5 + k, CASE WHEN k = 1 THEN 91 END "
                "FROM n, (SELECT 0 AS k UNION ALL SELECT 1 UNION ALL SELECT 2)");
    tq.commit();
}

// The program's statements for the shell, with built-in SQL in place of the
// program's functions.
QString paraShell(QString sql)
{
    // The arguments may contain no parentheses, so a call nested inside coordenada() or
    // numeroTela() is not rewritten.
    static const QRegularExpression coordenada(QStringLiteral("coordenada\\(([^()]*)\\)"));
    static const QRegularExpression numero(QStringLiteral("numeroTela\\(([^()]*)\\)"));
    sql.replace(coordenada, QStringLiteral("CAST(trim(\\1) AS REAL)"));
    // Writes the decimal comma with a plain text replace; 10.5 becomes '10,5'.
    sql.replace(numero, QStringLiteral("replace(CAST(\\1 AS TEXT), '.', ',')"));
    sql.replace(QStringLiteral("COLLATE PTBR"), QStringLiteral("COLLATE NOCASE"));
    return sql;
}

QString uriSomenteLeitura(const QString &arquivo)
{
    // The path is percent-encoded so that characters such as spaces do not break the URI, and
    // ?mode=ro opens the attached database read-only.
    return QUrl::fromLocalFile(arquivo).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=ro");
}

QString roteiroShell(const exportacao::Bancos &b)
{
    // With .bail on, the shell stops at the first failing statement and exits with a non-zero
    // code, which rodaShell treats as failure.
    QString s = QStringLiteral(".bail on\n");
    s += QStringLiteral("ATTACH '%1' AS principal;\n").arg(uriSomenteLeitura(b.principal));
    s += QStringLiteral("ATTACH '%1' AS recmin;\n").arg(uriSomenteLeitura(b.recMin));
    s += QStringLiteral("ATTACH '%1' AS petrografia;\n").arg(uriSomenteLeitura(b.petrografia));
    s += QStringLiteral("BEGIN IMMEDIATE;\n");
    // Every table is dropped before any is created, so each run rewrites the same file from empty.
    for (const exportacao::Consulta &c : exportacao::consultas())
        s += QStringLiteral("DROP TABLE IF EXISTS main.%1;\n").arg(c.tabela);
    for (const exportacao::Consulta &c : exportacao::consultas()) {
        s += QStringLiteral("CREATE TABLE main.%1 (%2);\n").arg(c.tabela, c.colunas);
        // The shell binds no parameters, so the sheet code goes in as a literal in place of ?1.
        s += QStringLiteral("INSERT INTO main.%1 ").arg(c.tabela)
             + paraShell(c.selecao).replace(QStringLiteral("?1"), QString::number(kFolha)) + QStringLiteral(";\n");
    }
    s += QStringLiteral("COMMIT;\n");
    return s;
}

// Counts are returned in the order of consultas(), so index k lines up with index k of esperadas.
QList<qint64> contagens(const QString &arquivo)
{
    db::Connection cn;
    cn.open(arquivo);
    QList<qint64> r;
    for (const exportacao::Consulta &c : exportacao::consultas())
        r << cn.scalar(QStringLiteral("SELECT count(*) FROM ") + c.tabela)->toLongLong();
    return r;
}

} // namespace

int main(int argc, char **argv)
{
    Bancada app(argc, argv);
    const int rodadas = argumento(argc, argv, 3, 1);
    // Without sqlite3 on PATH there is nothing to compare against, so the program exits with 2
    // before seeding.
    const QString sqlite3 = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (sqlite3.isEmpty()) {
        out() << "sqlite3 não encontrado: instale o pacote sqlite3\n";
        return 2;
    }
    Pasta pasta;
    out() << "Gerando " << kAfloramentos << " afloramentos... " << Qt::flush;
    out() << ms(segundos([] { preenche(); }), 0) << "\n";

    // The files the seeding connections wrote; the program's export and the shell script both read
    // these same three files.
    const exportacao::Bancos bancos{cnPrincipal.path(), cnRecMin.path(), cnPetrografia.path()};
    const QString arquivo = caminhoPrograma(QStringLiteral("bd/Consultas.db"));
    // A separate output file, so the two exports never overwrite each other's tables and the
    // counts can be compared.
    const QString arquivoShell = caminhoPrograma(QStringLiteral("bd/Consultas_shell.db"));
    exportacao::Marcadas todas;
    // Marks every query, so all eight run in both the program and the shell.
    todas.fill(true);
    const QString roteiro = roteiroShell(bancos);

    // First the data: both write the rows the sheet should give.
    const QList<qint64> esperadas{kAfloramentos,     kAfloramentos,     kAfloramentos,          2 * kAfloramentos,
                                  3 * kAfloramentos, kAfloramentos,     2 * (kAfloramentos / 10), 3 * (kAfloramentos / 20)};
    // The script is sent on stdin and the write channel is closed so the shell reaches end of
    // input and exits; a timeout (10 minutes) or a non-zero exit aborts the whole run with 2.
    auto rodaShell = [&] {
        QProcess p;
        p.start(sqlite3, {arquivoShell});
        p.write(roteiro.toUtf8());
        p.closeWriteChannel();
        if (!p.waitForFinished(600000) || p.exitCode() != 0) {
            out() << "sqlite3 falhou: " << p.readAllStandardError() << "\n";
            std::exit(2);
        }
    };
    // An untimed first export of each, used only to check the rows.
    exportacao::exportaConsultas(arquivo, bancos, QString::number(kFolha), todas);
    rodaShell();
    const QList<qint64> doPrograma = contagens(arquivo);
    const QList<qint64> doShell = contagens(arquivoShell);
    out() << "Linhas por tabela (01..08):";
    for (qint64 n : doPrograma)
        out() << " " << n;
    out() << "\n";
    // Both outputs must match exactly; table 04 should hold 200,000 rows, 07 20,000 and 08 15,000.
    if (doPrograma != esperadas || doShell != esperadas) {
        out() << "As tabelas não têm as linhas esperadas.\n";
        return 2;
    }

    int progresso = 0;
    std::vector<double> tPrograma, tShell;
    // Each round times the program first and then the shell.
    for (int i = 0; i < rodadas; ++i) {
        tPrograma.push_back(segundos([&] {
            exportacao::exportaConsultas(arquivo, bancos, QString::number(kFolha), todas, [&] { ++progresso; });
        }));
        tShell.push_back(segundos(rodaShell));
    }
    const double programa = mediana(tPrograma);
    const double shell = mediana(tShell);
    const double alvo = 1.3;
    out() << "Exportação das 8 consultas (mediana de " << rodadas << "): " << ms(programa, 0) << "\n";
    out() << "Mesmo SQL no shell sqlite3 (coordenadas por CAST(trim(x) AS REAL)): " << ms(shell, 0) << "\n";
    out() << "Chamadas de progresso por exportação:    " << progresso / rodadas << "\n";
    out() << "Razão exportação/shell: " << razao(programa, shell) << " (alvo: até " << QString::number(alvo, 'f', 1) << "x) "
          << (programa <= alvo * shell ? "PASS" : "FAIL") << "\n";
    // Passes when the program's median is at most 1.3 times the shell's; a 2,000 ms shell allows
    // up to 2,600 ms.
    return fim(programa <= alvo * shell);
}
