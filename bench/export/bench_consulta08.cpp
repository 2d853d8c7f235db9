// Export query 08 (thin-section minerals) of a sheet of 100,000 outcrops,
// every twentieth with a described thin section of three minerals, in a
// petrography database that also holds a million minerals of other sheets
// (50,000 sections of twenty). Timed three ways on the same files:
//   without the index on the register's outcrop (the schema before it),
//   with it (the shipped schema),
//   with it, after the other sheets' rows are deleted (a database holding
//   only this sheet).
// Target: with the index, within 1.5x of the database holding only the sheet:
// other sheets' rows are not read.
//
// Usage: bench_consulta08 [runs] (default 3)

#include "ApoioBench.h"
#include "ConsultasExportacao.h"

using namespace bench;

namespace {

constexpr int kAfloramentos = 100000;
constexpr int kOutrasSecoes = 50000;
constexpr int kMineraisPorOutra = 20;
constexpr qint64 kFolha = 9101;
constexpr qint64 kOutraFolha = 9102;
const QString kIndice = QStringLiteral("IX_CADASTRO_AFLORAMENTO");

void exec(db::Connection &cn, const QString &sql, const db::Params &p = {}) { cn.exec(sql, p); }

QString ate(int n)
{
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(n);
}

void preenche()
{
    db::Connection &p = cnPrincipal;
    db::Transaction t(p);
    exec(p, "INSERT OR IGNORE INTO BV_BB_BASE_CARTOGRAFICA (COD_FOLHA, COD_INTERNACIONAL, NOME_FOLHA) VALUES "
            "(9101, 'SX-99-A', 'Folha'), (9102, 'SX-99-B', 'Outra')");
    // The sheet's outcrops, then the other sheet's after them.
    exec(p, ate(kAfloramentos + kOutrasSecoes)
                + "INSERT INTO BV_CADASTRO_LOCALIZACAO (COD_AFLORAMENTO_TEMP, AFLO_CAMPO, LATITUDE, LONGITUDE, "
                  "COD_FOLHA) SELECT i, 'AB-' || printf('%06d', i), printf('%.6f', -12 - (i % 1000) / 1000.0), "
                  "printf('%.6f', -45 - (i % 997) / 997.0), CASE WHEN i <= ?1 THEN ?2 ELSE ?3 END FROM n",
         {kAfloramentos, kFolha, kOutraFolha});
    t.commit();

    db::Connection &q = cnPetrografia;
    db::Transaction tq(q);
    exec(q, "INSERT OR IGNORE INTO PET_BB_QUALIFICADOR (COD_QUALIFICADOR, DES_QUALIFICADOR) VALUES (91, '≈')");
    // The sheet: a sample and a section on every twentieth outcrop, three
    // minerals each.
    const QString l = ate(kAfloramentos / 20);
    exec(q, l + "INSERT INTO PET_CADASTRO (COD_AMOSTRA, NUM_CAMPO_AMOSTRA, COD_AFLORAMENTO, COD_FOLHA) "
                "SELECT 20 * i, 'AB-' || printf('%06d', 20 * i) || '-A', 20 * i, 9101 FROM n");
    exec(q, l + "INSERT INTO PET_CADASTRO_LAMINA (COD_LAMINA, COD_AMOSTRA, NUM_CAMPO_LAMINA) "
                "SELECT i, 20 * i, '2402-AB-R-' || printf('%06d', i) FROM n");
    exec(q, l + "INSERT INTO PET_MICRO_MINERAL (COD_LAMINA, COD_NOME_MINERAL, COD_TP_PERCENTUAL, NU_PERCENTUAL_MINERAL, "
                "COD_QUALIFICADOR) SELECT i, (SELECT min(COD_MINERAL) FROM BB_MINERAL) + k, "
                "(SELECT min(COD_TP_PERCENTUAL) FROM BB_TIPO_PERCENTUAL), 10.5 + k, CASE WHEN k = 1 THEN 91 END "
                "FROM n, (SELECT 0 AS k UNION ALL SELECT 1 UNION ALL SELECT 2)");
    // The other sheet: one sample and section on each outcrop, twenty
    // minerals each. Their keys follow the sheet's.
    const QString o = ate(kOutrasSecoes);
    exec(q, o + "INSERT INTO PET_CADASTRO (COD_AMOSTRA, NUM_CAMPO_AMOSTRA, COD_AFLORAMENTO, COD_FOLHA) "
                "SELECT 1000000 + i, 'CD-' || printf('%06d', i) || '-A', ?1 + i, 9102 FROM n",
         {kAfloramentos});
    exec(q, o + "INSERT INTO PET_CADASTRO_LAMINA (COD_LAMINA, COD_AMOSTRA, NUM_CAMPO_LAMINA) "
                "SELECT 1000000 + i, 1000000 + i, '2402-CD-R-' || printf('%06d', i) FROM n");
    exec(q, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1), "
                           "m(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM m WHERE k < %2) "
                           "INSERT INTO PET_MICRO_MINERAL (COD_LAMINA, COD_NOME_MINERAL, COD_TP_PERCENTUAL, "
                           "NU_PERCENTUAL_MINERAL) SELECT 1000000 + i, (SELECT min(COD_MINERAL) FROM BB_MINERAL) + k % 5, "
                           "(SELECT min(COD_TP_PERCENTUAL) FROM BB_TIPO_PERCENTUAL), 1.5 + k FROM n, m")
                .arg(kOutrasSecoes)
                .arg(kMineraisPorOutra - 1));
    tq.commit();
}

qint64 linhas(const QString &arquivo)
{
    db::Connection cn;
    cn.open(arquivo);
    return cn.scalar(QStringLiteral("SELECT count(*) FROM CONSULTA_08"))->toLongLong();
}

} // namespace

int main(int argc, char **argv)
{
    Bancada app(argc, argv);
    const int rodadas = argumento(argc, argv, 3, 1);
    Pasta pasta;
    out() << "Gerando a folha e 1.000.000 de minerais de outras folhas... " << Qt::flush;
    out() << ms(segundos([] { preenche(); }), 0) << "\n";
    out() << "Minerais no banco: "
          << cnPetrografia.scalar(QStringLiteral("SELECT count(*) FROM PET_MICRO_MINERAL"))->toLongLong() << "\n";

    const exportacao::Bancos bancos{cnPrincipal.path(), cnRecMin.path(), cnPetrografia.path()};
    const QString arquivo = caminhoPrograma(QStringLiteral("bd/Consultas.db"));
    exportacao::Marcadas so08{};
    so08[7] = true;
    const qint64 esperadas = 3 * (kAfloramentos / 20);

    // Median of the runs after one that warms the page cache; every run
    // writes the sheet's rows and no other.
    bool certo = true;
    auto mede = [&] {
        exportacao::exportaConsultas(arquivo, bancos, QString::number(kFolha), so08);
        certo = certo && linhas(arquivo) == esperadas;
        std::vector<double> t;
        for (int i = 0; i < rodadas; ++i)
            t.push_back(segundos([&] { exportacao::exportaConsultas(arquivo, bancos, QString::number(kFolha), so08); }));
        certo = certo && linhas(arquivo) == esperadas;
        return mediana(t);
    };

    exec(cnPetrografia, QStringLiteral("DROP INDEX ") + kIndice);
    const double semIndice = mede();
    exec(cnPetrografia, QStringLiteral("CREATE INDEX %1 ON PET_CADASTRO (COD_AFLORAMENTO)").arg(kIndice));
    const double comIndice = mede();
    {
        db::Transaction t(cnPetrografia);
        exec(cnPetrografia, "DELETE FROM PET_MICRO_MINERAL WHERE COD_LAMINA >= 1000000");
        exec(cnPetrografia, "DELETE FROM PET_CADASTRO_LAMINA WHERE COD_LAMINA >= 1000000");
        exec(cnPetrografia, "DELETE FROM PET_CADASTRO WHERE COD_AMOSTRA >= 1000000");
        t.commit();
    }
    exec(cnPetrografia, "VACUUM");
    const double soAFolha = mede();
    if (!certo) {
        out() << "A consulta 08 não escreveu as " << esperadas << " linhas da folha.\n";
        return 2;
    }

    const double alvo = 1.5;
    out() << "Consulta 08, " << esperadas << " linhas (mediana de " << rodadas << "):\n";
    out() << "  sem o índice do afloramento:      " << ms(semIndice, 0) << "\n";
    out() << "  com o índice:                     " << ms(comIndice, 0) << "\n";
    out() << "  banco só com a folha (com índice): " << ms(soAFolha, 0) << "\n";
    out() << "Sem/com o índice: " << razao(semIndice, comIndice) << "\n";
    out() << "Com o índice/só a folha: " << razao(comIndice, soAFolha) << " (alvo: até "
          << QString::number(alvo, 'f', 1) << "x) " << (comIndice <= alvo * soAFolha ? "PASS" : "FAIL") << "\n";
    return fim(comIndice <= alvo * soAFolha);
}
