// Times the microscopy hub on a large petrography database: about 60,000
// description rows spread over 3,000 thin sections, and one classified
// section with 30 rows in each of the twelve lists (its classifications
// with a protolith). Timed: the first open through the registry (caption,
// the gate's two questions, the twelve lists), a refill of the open hub
// (MONTA_GRID and PREENCHE_GRID), each set against the SELECTs the opening
// runs, replayed directly through the SQLite C API on the same connection,
// every row stepped and every column read. Prints medians, the query plans
// of the fourteen SELECTs, and PASS or FAIL against the targets: the first
// open and the refill under 50 ms, no SELECT walking a whole description
// table. Exits with 1 on FAIL.
//
// Usage: bench_hub_microscopia [repetitions, default 50]

#include "ApoioBench.h"
#include "GanchosPetrografia.h"
#include "Grid.h"
#include "frmMicro_Complementos.h"

#include <random>

using namespace bench;
using Hub = frmMicro_Complementos;

namespace {

constexpr int kLaminas = 3000;     // filler sections
constexpr int kPorLista = 30;      // rows of the measured section in each list
constexpr double kLimite = 0.050;  // seconds

// The codes of a petrography lookup, in code order.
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

// One description table: its INSERT (?1 the section, ?2.. the codes) and
// the lookups its codes come from.
struct Tabela {
    QString insert;
    std::vector<std::vector<qint64>> codigos;
};

std::vector<Tabela> tabelas()
{
    auto c = [](const char *t, const char *col) { return codigos(QString::fromLatin1(t), QString::fromLatin1(col)); };
    const auto rochas = c("BB_TIPOS_ROCHA", "COD_ROCHA");
    return {
        {QStringLiteral("INSERT INTO PET_MICRO_COMP_FRAG_GRA_CLA (COD_LAMINA, COD_NATUREZA_FRAGMENTO, "
                        "COD_TP_ROCHA_MINERAL_FOSSIL, NUM_PERCENTUAL) VALUES (?1, ?2, ?3, 10)"),
         {c("PET_BB_NATUREZA_FRAGMENTO", "COD_NATUREZA_FRAGMENTO"), rochas}},
        {QStringLiteral("INSERT INTO PET_MICRO_TEXTURA (COD_LAMINA, COD_TEXTURA) VALUES (?1, ?2)"),
         {c("PET_BB_TEXTURA_MICRO", "COD_TEXTURA_MICRO")}},
        {QStringLiteral("INSERT INTO PET_MICRO_ESTRUTURA (COD_LAMINA, COD_ESTRUTURA) VALUES (?1, ?2)"),
         {c("PET_BB_ESTRUTURA_MICRO", "COD_ESTRUTURA_MICRO")}},
        {QStringLiteral("INSERT INTO PET_MICRO_ESTR_DEFORMACIONAL (COD_LAMINA, COD_TIPO_ESTR_DEFORMACIONAL, "
                        "COD_TIPO_MOVIMENTO) VALUES (?1, ?2, ?3)"),
         {c("BB_TIPO_ESTR_DEFORMACIONAL", "COD_ESTR_DEFORMACIONAL"), c("BB_MOVIMENTO", "COD_MOVIMENTO")}},
        {QStringLiteral("INSERT INTO PET_MICRO_ALT_HIDROTERMAL (COD_LAMINA, COD_NM_ZONA_ALTERACAO) VALUES (?1, ?2)"),
         {c("BB_TIPO_ALTERACAO", "COD_TIPO_ALTERACAO")}},
        {QStringLiteral("INSERT INTO PET_MICRO_PETROGENESE (COD_LAMINA, COD_PROCESSO, COD_HIERARQUIA_PROCESSO, "
                        "DES_NOTAS) VALUES (?1, ?2, ?3, '')"),
         {c("PET_BB_PROCESSO", "COD_PROCESSO"), c("BB_HIERARQUIA_PROCESSO", "COD_HIERARQUIA_PROC")}},
        {QStringLiteral("INSERT INTO PET_MICRO_MINERAL (COD_LAMINA, COD_NOME_MINERAL, COD_TP_PERCENTUAL, "
                        "NU_PERCENTUAL_MINERAL) VALUES (?1, ?2, ?3, '12.5')"),
         {c("BB_MINERAL", "COD_MINERAL"), c("BB_TIPO_PERCENTUAL", "COD_TP_PERCENTUAL")}},
        {QStringLiteral("INSERT INTO PET_MICRO_ILUSTRACAO (COD_LAMINA, COD_TIPO_ILUSTRACAO, DES_ILUSTRACAO, "
                        "LEG_ILUSTRACAO) VALUES (?1, ?2, 'lamina.jpg', 'Nicóis cruzados, aumento de 10x')"),
         {c("BB_TIPO_ILUSTRACAO", "COD_TIPO_ILUSTRACAO")}},
        {QStringLiteral("INSERT INTO PET_MICRO_METAMORFISMO (COD_LAMINA, COD_TP_METAMORFISMO, COD_FACIES_METAMORFICA) "
                        "VALUES (?1, ?2, ?3)"),
         {c("BB_TIPO_METAMORF", "COD_TIPO_METAMORF"), c("BB_FACIES_METAMORFISMO", "COD_FACEIS_METAMORF")}},
        {QStringLiteral("INSERT INTO PET_MICRO_SED_SILICICLASTICA (COD_LAMINA, COD_SELECAO, COD_ARREDONDAMENTO, "
                        "COD_ESFERICIDADE) VALUES (?1, ?2, ?3, ?4)"),
         {c("BB_SELECIONAMENTO", "COD_SELECIONAMENTO"), c("BB_ARREDONDAMENTO", "COD_ARREDONDAMENTO"),
          c("BB_ESFERICIDADE", "COD_ESFERICIDADE")}},
        {QStringLiteral("INSERT INTO PET_MICRO_FRAG_MATRIZ_CIMENTO (COD_LAMINA, COD_NATUREZA_MATRIZ) VALUES (?1, ?2)"),
         {c("BB_NAT_MATRIZ", "COD_NATUREZA_MATRIZ")}},
        {QStringLiteral("INSERT INTO PET_CLASSIFICACAO (COD_LAMINA, COD_NM_ROCHA, COD_NM_PROTOLITO) VALUES (?1, ?2, ?3)"),
         {rochas, rochas}},
    };
}

struct Banco {
    qint64 alvo = 0, linhas = 0;
};

Banco preenche()
{
    std::mt19937 rng(20261212);
    db::Transaction tr(cnPetrografia);
    std::vector<qint64> laminas;
    {
        db::Statement st(cnPetrografia, QStringLiteral("INSERT INTO PET_CADASTRO_LAMINA (COD_AMOSTRA, NUM_CAMPO_LAMINA, "
                                                       "COD_TP_SECAO) VALUES (?1, ?2, 1)"));
        for (int i = 0; i <= kLaminas; ++i) {
            st.reset();
            st.bindAll({qint64(i + 1), QStringLiteral("GOIA-AB-R-%1").arg(i % 10000, 4, 10, QLatin1Char('0'))}).run();
            laminas.push_back(cnPetrografia.lastInsertId());
        }
    }
    Banco b;
    b.alvo = laminas[laminas.size() / 2];
    // Each table: every filler section 0 to 3 times, the measured one 30
    // times, shuffled so its rows lie scattered among the others.
    std::uniform_int_distribution<int> quantas(0, 3);
    for (const Tabela &t : tabelas()) {
        std::vector<qint64> donos;
        for (qint64 l : laminas)
            if (l != b.alvo)
                donos.insert(donos.end(), size_t(quantas(rng)), l);
        donos.insert(donos.end(), size_t(kPorLista), b.alvo);
        std::shuffle(donos.begin(), donos.end(), rng);
        db::Statement st(cnPetrografia, t.insert);
        for (size_t i = 0; i < donos.size(); ++i) {
            db::Params p{donos[i]};
            for (size_t j = 0; j < t.codigos.size(); ++j)
                p.push_back(t.codigos[j][(i * (j + 3) + j) % t.codigos[j].size()]);
            st.reset();
            st.bindAll(p).run();
        }
        b.linhas += qint64(donos.size());
    }
    tr.commit();
    return b;
}

// A plan that walks a description table (not a small lookup): the lists
// alias theirs "a"; the gate reads its tables unaliased.
bool varreDescricao(const QStringList &plano)
{
    for (const QString &p : plano)
        if (p == QLatin1String("SCAN a") || p.startsWith(QLatin1String("SCAN a ")) ||
            p.startsWith(QLatin1String("SCAN PET_")))
            return true;
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    Bancada bancada(argc, argv);
    const int repeticoes = argumento(argc, argv, 50, 3);

    Pasta pasta;
    Banco b;
    const double preparo = segundos([&b] { b = preenche(); });
    out() << "Banco: " << b.linhas << " linhas de descrição em " << kLaminas + 1 << " lâminas, preparado em "
          << QString::number(preparo, 'f', 1) << " s\n";
    setFonteAfloramentoAtual([] { return AfloramentoAtual{101, QStringLiteral("Serra Dourada"), QStringLiteral("AB-0101")}; });
    const qint64 alvo = b.alvo;
    ganchosPetrografia().laminaAtual = [alvo] {
        return LaminaAtual{alvo, alvo, QStringLiteral("GOIA-AB-R-0101"), QStringLiteral("1")};
    };

    // Warm-up opening, recording its SELECTs; every list must hold the 30
    // rows of the measured section.
    const QStringList sqlAbertura = grava([] { Forms::get<Hub>(); }, cnPetrografia);
    Hub *h = Forms::loaded<Hub>();
    auto confere = [&h](const char *quando) {
        for (int i = 0; i < h->listas(); ++i)
            if (h->painel(i).grid->rows() != kPorLista + 1 || !h->painel(i).grid->isEnabled()) {
                out() << "a lista " << h->painel(i).decl.nomeGrid << " tem " << h->painel(i).grid->rows() - 1
                      << " linhas " << quando << ", não " << kPorLista << "\n";
                return false;
            }
        return true;
    };
    if (!confere("na abertura") || !bancada.semCaixas() || h->listas() != 12) {
        out() << "o hub não abriu as doze listas: " << bancada.textos() << "\n";
        return 1;
    }

    std::vector<double> tAbre, tRecarga, tDireto;
    int linhasDiretas = 0;
    for (int i = 0; i < repeticoes; ++i) {
        descarta(Forms::loaded<Hub>());
        tAbre.push_back(segundos([&h] { h = &Forms::get<Hub>(); }));
        tRecarga.push_back(segundos([h] {
            h->MONTA_GRID();
            h->PREENCHE_GRID();
        }));
        tDireto.push_back(segundos([&] { linhasDiretas = direto(sqlAbertura, 0, cnPetrografia); }));
    }
    if (!confere("na recarga") || !bancada.semCaixas()) {
        out() << "caixas inesperadas: " << bancada.textos() << "\n";
        return 1;
    }
    // Twelve lists of 30 rows, the gate's two answers.
    const int linhasEsperadas = 12 * kPorLista + 2;
    if (linhasDiretas != linhasEsperadas) {
        out() << "os SELECTs diretos leram " << linhasDiretas << " linhas, não " << linhasEsperadas << "\n";
        return 1;
    }
    descarta(Forms::loaded<Hub>());

    const double abre = mediana(tAbre), recarga = mediana(tRecarga), dir = mediana(tDireto);
    out() << "Lâmina medida: " << kPorLista << " linhas em cada uma das doze listas; medianas de " << repeticoes
          << " repetições\n";
    out() << "Os " << sqlAbertura.size() << " SELECTs da abertura (portão e protólito incluídos), diretos no SQLite: "
          << ms(dir) << "\n";
    out() << "Primeira abertura (Forms::get): " << ms(abre) << "  -> razão " << razao(abre, dir) << "\n";
    out() << "Recarga do hub aberto (MONTA_GRID + PREENCHE_GRID): " << ms(recarga) << "  -> razão "
          << razao(recarga, dir) << "\n";

    bool varre = false;
    out() << "Planos dos SELECTs:\n";
    for (const QString &s : sqlAbertura) {
        const QStringList p = plano(s, 0, cnPetrografia);
        varre = varre || varreDescricao(p);
        out() << "  " << s.section(QLatin1String(" FROM "), 1).section(QLatin1Char(' '), 0, 0) << ": "
              << p.join(QLatin1String("; ")) << "\n";
    }

    bool ok = !varre;
    if (varre)
        out() << "FAIL: um SELECT lê uma tabela de descrições inteira\n";
    const bool abreOk = abre < kLimite;
    out() << (abreOk ? "PASS" : "FAIL") << ": primeira abertura " << ms(abre) << " (meta < " << ms(kLimite) << ")\n";
    const bool recargaOk = recarga < kLimite;
    out() << (recargaOk ? "PASS" : "FAIL") << ": recarga das doze listas " << ms(recarga) << " (meta < " << ms(kLimite)
          << ")\n";
    ok = ok && abreOk && recargaOk;
    out().flush();

    ganchosPetrografia().laminaAtual = {};
    bancada.encerra();
    // A plan that reads a whole table is no matter of speed: it fails.
    return varre ? 1 : fim(ok);
}
