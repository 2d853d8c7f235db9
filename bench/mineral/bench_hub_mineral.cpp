// Times the rebuild of a mineral's characteristics hub (MONTA_GRID and
// PREENCHE_GRID, what every editor's unload runs) on a petrography database
// with 5,000 minerals of other sections, each with 0 to 3 rows of every
// characteristic, and one mineral with 100 rows in each of the seven lists,
// scattered among the others. Prints the median and the query plans of the
// seven SELECTs, and PASS or FAIL against the target: the rebuild under
// 20 ms, no SELECT walking a whole characteristics table. Exits with 1 on
// FAIL.
//
// Usage: bench_hub_mineral [repetitions, default 50]

#include "ApoioBench.h"
#include "GanchosMicroscopia.h"
#include "Grid.h"
#include "frmMineral_Complementos.h"

#include <random>

using namespace bench;
using Hub = frmMineral_Complementos;

namespace {

// Counts the other minerals only. The fill loop runs from 0 to kMinerais inclusive, so 5,001
// PET_MICRO_MINERAL rows are written, and one of them is the measured mineral.
constexpr int kMinerais = 5000;   // other sections' minerals
// A list shows kPorLista + 1 grid rows. The check in main prints rows() - 1 as the list's count of
// data rows.
constexpr int kPorLista = 100;    // rows of the measured mineral in each list
constexpr double kLimite = 0.020; // seconds

// Each statement binds ?1 to the mineral row's key. The higher numbers pick from the fill's code
// lists in a fixed order: ?2 a mineral, ?3 a form, ?4 a phenotype, ?5 a twinning.
const QStringList kInserts = {
    QStringLiteral("INSERT INTO PET_MIN_INCLUSAO (COD_MICRO_MINERAL, COD_NM_MINERAL) VALUES (?1, ?2)"),
    QStringLiteral("INSERT INTO PET_MIN_FORMA (COD_MICRO_MINERAL, COD_FORMA) VALUES (?1, ?3)"),
    QStringLiteral("INSERT INTO PET_MIN_SUBSTITUICAO (COD_MICRO_MINERAL, COD_NM_MINERAL, COD_INT_SUBSTITUICAO) "
                   "VALUES (?1, ?2, 2)"),
    QStringLiteral("INSERT INTO PET_MIN_FENOTIPO (COD_MICRO_MINERAL, COD_FENOTIPO) VALUES (?1, ?4)"),
    QStringLiteral("INSERT INTO PET_MIN_INTERCRESCIMENTO (COD_MICRO_MINERAL, COD_NM_MINERAL) VALUES (?1, ?2)"),
    QStringLiteral("INSERT INTO PET_MIN_ALTERACAO (COD_MICRO_MINERAL, COD_INT_ALTERACAO, COD_NM_MINERAL) "
                   "VALUES (?1, NULL, ?2)"),
    QStringLiteral("INSERT INTO PET_MIN_FELDSPATO (COD_MICRO_MINERAL, COD_GEMINACAO, COD_PERTITA, NUM_PERCENTUAL_AN) "
                   "VALUES (?1, ?5, 1, 35.5)"),
};

// An empty lookup stops the run here. This keeps the `i % size()` in the fill from dividing by
// zero.
std::vector<qint64> codigos(const QString &tabela, const QString &coluna)
{
    std::vector<qint64> v;
    db::Statement st = cnPetrografia.query(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(coluna, tabela));
    while (st.next())
        v.push_back(st.int64(0));
    if (v.empty())
        qFatal("lookup %s vazio", qPrintable(tabela));
    return v;
}

// The measured mineral's key and the rows written.
QPair<qint64, qint64> preenche()
{
    // The fixed seed makes the row counts and the shuffles the same on every run, so medians from
    // separate runs compare.
    std::mt19937 rng(20261213);
    const auto minerais = codigos(QStringLiteral("BB_MINERAL"), QStringLiteral("COD_MINERAL"));
    const auto formas = codigos(QStringLiteral("BB_MORFOLOGIA"), QStringLiteral("COD_MORFOLOGIA"));
    const auto fenotipos = codigos(QStringLiteral("BB_FENOTIPO"), QStringLiteral("COD_FENOTIPO"));
    const auto geminacoes = codigos(QStringLiteral("BB_GEMINACAO"), QStringLiteral("COD_GEMINACAO"));
    db::Transaction tr(cnPetrografia);
    cnPetrografia.exec(QStringLiteral("INSERT INTO PET_CADASTRO_LAMINA (COD_AMOSTRA, NUM_CAMPO_LAMINA, COD_TP_SECAO) "
                                      "VALUES (1, 'GOIA-AB-R-0001', 1)"));
    const qint64 lamina = cnPetrografia.lastInsertId();
    std::vector<qint64> chaves;
    {
        db::Statement st(cnPetrografia, QStringLiteral("INSERT INTO PET_MICRO_MINERAL (COD_LAMINA, COD_NOME_MINERAL, "
                                                       "COD_TP_PERCENTUAL, NU_PERCENTUAL_MINERAL) VALUES (?1, ?2, 1, 5.0)"));
        for (int i = 0; i <= kMinerais; ++i) {
            st.reset();
            // Each run of 20 consecutive minerals gets the same COD_LAMINA value. For example, i =
            // 45 gets lamina + 2.
            st.bindAll({lamina + i / 20, minerais[size_t(i) % minerais.size()]}).run();
            chaves.push_back(cnPetrografia.lastInsertId());
        }
    }
    // With 5,001 keys this takes chaves[2500], the middle of the key range.
    const qint64 alvo = chaves[chaves.size() / 2];
    qint64 linhas = 0;
    // Each of the other minerals gets 0 to 3 rows per table, about 7,500 on average. The measured
    // mineral gets 100 rows on top of that.
    std::uniform_int_distribution<int> quantas(0, 3);
    for (const QString &sql : kInserts) {
        std::vector<qint64> donos;
        for (qint64 m : chaves)
            if (m != alvo)
                donos.insert(donos.end(), size_t(quantas(rng)), m);
        donos.insert(donos.end(), size_t(kPorLista), alvo);
        // Shuffling spreads the measured mineral's rows through the table's insertion order. A
        // SELECT without an index on the mineral key must then read the whole table to find them.
        std::shuffle(donos.begin(), donos.end(), rng);
        db::Statement st(cnPetrografia, sql);
        for (size_t i = 0; i < donos.size(); ++i) {
            // ?1 the mineral, then the codes up to the highest one the
            // statement names.
            db::Params p{donos[i], minerais[i % minerais.size()], formas[i % formas.size()],
                         fenotipos[i % fenotipos.size()], geminacoes[i % geminacoes.size()]};
            // Parameters are dropped from the end until the highest placeholder the statement
            // names is reached. For PET_MIN_FORMA, "?5" and "?4" are absent, so p keeps three
            // values. The p.size() > 1 test keeps ?1.
            while (p.size() > 1 && !sql.contains(QStringLiteral("?%1").arg(p.size())))
                p.pop_back();
            st.reset();
            st.bindAll(p).run();
        }
        // Sums the rows of all seven tables. main reports this total with the preparation time.
        linhas += qint64(donos.size());
    }
    tr.commit();
    return {alvo, linhas};
}

} // namespace

int main(int argc, char **argv)
{
    Bancada bancada(argc, argv);
    const int repeticoes = argumento(argc, argv, 50, 3);

    Pasta pasta;
    QPair<qint64, qint64> banco;
    // The preparation time covers the lookups, the mineral rows and every characteristics row, all
    // in one transaction.
    const double preparo = segundos([&banco] { banco = preenche(); });
    out() << "Banco: " << banco.second << " linhas de características de " << kMinerais + 1
          << " minerais, preparado em " << QString::number(preparo, 'f', 1) << " s\n";
    setFonteAfloramentoAtual([] { return AfloramentoAtual{101, QStringLiteral("Serra Dourada"), QStringLiteral("AB-0101")}; });
    const qint64 alvo = banco.first;
    // The hook returns the measured mineral's key. That is the only key with 100 rows per list, so
    // the check below fails if the hub lists any other mineral.
    ganchosMicroscopia().mineralAtual = [alvo] { return MineralAtual{alvo, QStringLiteral("Plagioclásio")}; };

    // The first open also warms up the hub. Its recorded SELECTs are later replayed and explained
    // with alvo bound as the key.
    const QStringList sql = grava([] { Forms::get<Hub>(); }, cnPetrografia);
    Hub &h = *Forms::loaded<Hub>();
    auto confere = [&h] {
        for (int i = 0; i < h.listas(); ++i)
            if (h.painel(i).grid->rows() != kPorLista + 1) {
                out() << "a lista " << h.painel(i).decl.nomeGrid << " tem " << h.painel(i).grid->rows() - 1
                      << " linhas, não " << kPorLista << "\n";
                return false;
            }
        return true;
    };
    // Seven lists are expected, one for each statement in kInserts.
    if (h.listas() != 7 || !confere() || !bancada.semCaixas()) {
        out() << "o hub não abriu as sete listas: " << bancada.textos() << "\n";
        return 1;
    }

    std::vector<double> tRecarga, tDireto;
    int linhasDiretas = 0;
    // The hub stays open between repetitions, so only MONTA_GRID and PREENCHE_GRID are timed.
    for (int i = 0; i < repeticoes; ++i) {
        tRecarga.push_back(segundos([&h] {
            h.MONTA_GRID();
            h.PREENCHE_GRID();
        }));
        // Returns the number of rows stepped by the replayed SELECTs. For the measured mineral
        // this must be 7 × 100 = 700.
        tDireto.push_back(segundos([&] { linhasDiretas = direto(sql, alvo, cnPetrografia); }));
    }
    if (!confere() || !bancada.semCaixas() || linhasDiretas != 7 * kPorLista) {
        out() << "recarga inesperada: " << bancada.textos() << " / " << linhasDiretas << " linhas diretas\n";
        return 1;
    }

    const double recarga = mediana(tRecarga), dir = mediana(tDireto);
    out() << "Mineral medido: " << kPorLista << " linhas em cada uma das sete listas; medianas de " << repeticoes
          << " repetições\n";
    out() << "Os " << sql.size() << " SELECTs, diretos no SQLite: " << ms(dir) << "\n";
    out() << "Recarga do hub (MONTA_GRID + PREENCHE_GRID): " << ms(recarga) << "  -> razão " << razao(recarga, dir)
          << "\n";
    bool varre = false;
    out() << "Planos dos SELECTs:\n";
    for (const QString &s : sql) {
        const QStringList p = plano(s, alvo, cnPetrografia);
        // In EXPLAIN QUERY PLAN output, "SCAN a" is a full walk of the table aliased "a", whereas
        // "SEARCH a USING INDEX …" is not. Only the first form sets varre.
        for (const QString &passo : p)
            varre = varre || passo == QLatin1String("SCAN a") || passo.startsWith(QLatin1String("SCAN a "));
        // Labels each plan with the first word after " FROM ", which is the table name.
        out() << "  " << s.section(QLatin1String(" FROM "), 1).section(QLatin1Char(' '), 0, 0) << ": "
              << p.join(QLatin1String("; ")) << "\n";
    }
    // varre does not change ok. Instead it forces exit code 1 at the end, whatever the rebuild
    // time.
    if (varre)
        out() << "FAIL: um SELECT lê uma tabela de características inteira\n";
    const bool ok = recarga < kLimite;
    out() << (ok ? "PASS" : "FAIL") << ": recarga das sete listas " << ms(recarga) << " (meta < " << ms(kLimite)
          << ")\n";
    out().flush();

    ganchosMicroscopia().mineralAtual = {};
    bancada.encerra();
    // A plan that reads a whole table is no matter of speed: it fails.
    return varre ? 1 : fim(ok);
}
