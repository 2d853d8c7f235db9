// Times the rock complements hub on a large database: 200,000 complement
// rows spread over about 10,000 rocks, and one rock with 100 samples and 20
// rows in each of its other nine lists (its type opens all ten lists).
// Timed: the first open through the registry, and apart its two parts (the
// controls alone; the load step of a fresh window, which makes and fills the
// ten lists), a refill of the open hub (MONTA_GRID and PREENCHE_GRID), and
// the first paint (outside the targets). Each is set against the ten list
// SELECTs run directly through the SQLite C API on the same connection,
// every row stepped and every column read. Prints medians, the query plans
// of the ten SELECTs, and PASS or FAIL against the targets: the first open
// and the refill under 50 ms, the refill within 2x of the direct SELECTs, no
// SELECT reading a whole table. Exits with 1 on FAIL.
//
// Usage: bench_hub_rocha [repetitions, default 50]

#include "BancoRochas.h"
#include "Grid.h"
#include "frmIncluir_Rochas.h"
#include "frmRochas_Complementos.h"

#include <optional>
#include <random>

using namespace bench;
using namespace bench_rocha;
using Hub = frmRochas_Complementos;

namespace {

constexpr qint64 kLinhas = 200000;   // complement rows in all
constexpr int kAmostrasAlvo = 100;   // samples of the measured rock
constexpr int kOutrasAlvo = 20;      // rows in each of its other lists
constexpr qint64 kTipoAlvo = 302;    // a class 3 fragmentary type: all ten lists open
constexpr double kLimite = 0.050;    // seconds
constexpr double kRazao = 2.0;

// The hub built outside the registry, its load step run by hand.
class HubAparte : public Hub {
public:
    void carrega() { Form_Load(); }
};

// Rows of each table per filler rock; 20 in all.
struct PorRocha {
    int amostras = 3, texturas = 2, estruturas = 2, alteracoes = 2, minerais = 2, enclaves = 1, metamorfismo = 1,
        sedimento = 1, marca = 1, matriz = 1;
    // plus one analysis per sample and one composition per matrix row
    int total() const
    {
        return 2 * amostras + texturas + estruturas + alteracoes + minerais + enclaves + metamorfismo + sedimento +
               marca + 2 * matriz;
    }
};

// The owners of the rows of one table: every filler rock `n` times and the
// measured rock `nAlvo` times, shuffled so the measured rock's rows lie
// scattered among the others, as rows typed over months do.
std::vector<qint64> donos(const std::vector<qint64> &rochas, int n, qint64 alvo, int nAlvo, std::mt19937 &rng)
{
    std::vector<qint64> d;
    d.reserve(rochas.size() * size_t(n) + size_t(nAlvo));
    for (qint64 r : rochas)
        for (int i = 0; i < n; ++i)
            d.push_back(r);
    d.insert(d.end(), size_t(nAlvo), alvo);
    std::shuffle(d.begin(), d.end(), rng);
    return d;
}

struct Banco {
    qint64 alvo = 0, afloramentoAlvo = 0, linhas = 0;
};

Banco preenche()
{
    const PorRocha por;
    const int linhasAlvo = 2 * kAmostrasAlvo + 10 * kOutrasAlvo; // samples, analyses, nine lists, compositions
    const int rochasExtras = int((kLinhas - linhasAlvo) / por.total());
    std::mt19937 rng(20260311);

    db::Transaction tr(cnPrincipal);
    std::vector<qint64> rochas = insereRochas(rochasExtras + 1);
    Banco b;
    b.alvo = rochas[rochas.size() / 2];
    rochas.erase(rochas.begin() + ptrdiff_t(rochas.size() / 2));
    cnPrincipal.exec(QStringLiteral("UPDATE BV_ROCHAS SET COD_TIPO_ROCHA = ?1 WHERE COD_ROCHA_TEMP = ?2"),
                     {kTipoAlvo, b.alvo});
    b.afloramentoAlvo =
        cnPrincipal.scalar(QStringLiteral("SELECT COD_AFLORAMENTO_TEMP FROM BV_ROCHAS WHERE COD_ROCHA_TEMP = ?1"), {b.alvo})
            ->toLongLong();

    const auto classes = codigos(QStringLiteral("BB_DADOS_CLASSE"), QStringLiteral("COD_CLASSE"),
                                 QStringLiteral("IND_BRELVO = 'S'"));
    const auto analises = codigos(QStringLiteral("BV_BB_TIPO_ANALISE"), QStringLiteral("COD_TIPO_ANALISE"));
    const auto texturas = codigos(QStringLiteral("BB_TEXTURA_IGNEA"), QStringLiteral("COD_TEXT_IGNEA"));
    const auto estruturas = codigos(QStringLiteral("BB_ESTRUTURAS_SED_IGN"), QStringLiteral("COD_ESTRUT_SED"));
    const auto sentidos = codigos(QStringLiteral("BB_SENTIDO"), QStringLiteral("COD_SENTIDO"));
    const auto alteracoes = codigos(QStringLiteral("BB_TIPO_ALTERACAO"), QStringLiteral("COD_TIPO_ALTERACAO"));
    const auto minerais = codigos(QStringLiteral("BB_MINERAL"), QStringLiteral("COD_MINERAL"));
    const auto tiposEnclave = codigos(QStringLiteral("BV_BB_TIPO_ENCLAVE"), QStringLiteral("COD_TIPO_ENCLAVE"));
    const auto naturezasEnclave = codigos(QStringLiteral("BV_BB_NATUREZA_ENCLAVE"), QStringLiteral("COD_NATUREZA_ENCLAVE"));
    const auto metamorfismos = codigos(QStringLiteral("BB_TIPO_METAMORF"), QStringLiteral("COD_TIPO_METAMORF"));
    const auto selecionamentos = codigos(QStringLiteral("BB_SELECIONAMENTO"), QStringLiteral("COD_SELECIONAMENTO"));
    const auto arredondamentos = codigos(QStringLiteral("BB_ARREDONDAMENTO"), QStringLiteral("COD_ARREDONDAMENTO"));
    const auto naturezasMatriz = codigos(QStringLiteral("BB_NAT_MATRIZ"), QStringLiteral("COD_NATUREZA_MATRIZ"));
    const auto relacoes = codigos(QStringLiteral("BV_BB_RELACAO_FRAGMENTO_MATRIZ"), QStringLiteral("COD_RELACAO_FRAGMENTO_MATRIZ"));
    const auto naturezasFragmento = codigos(QStringLiteral("BV_BB_NATUREZA_FRAGMENTO"), QStringLiteral("COD_NATUREZA_FRAGMENTO"));
    const auto tiposRocha = codigos(QStringLiteral("BB_TIPOS_ROCHA"), QStringLiteral("COD_ROCHA"));

    auto lista = [&](int n, int nAlvo) { return donos(rochas, n, b.alvo, nAlvo, rng); };

    auto d = lista(por.amostras, kAmostrasAlvo);
    const std::vector<qint64> amostras = insere(
        QStringLiteral("INSERT INTO BV_AMOSTRAS_COLETADAS (COD_ROCHA_TEMP, COD_TIPO_AMOSTRA, NUM_CAMPO_AMOSTRA)"
                       " VALUES (?1, ?2, ?3)"),
        d.size(), [&](size_t i) {
            return db::Params{d[i], escolhe(classes, qint64(i)),
                              QStringLiteral("AR-0001-%1").arg(QChar(u'A' + int(i % 26)))};
        });
    insere(QStringLiteral("INSERT INTO BV_AMOSTRAS_ANALISES (COD_AMOSTRA_TEMP, COD_TIPO_ANALISE) VALUES (?1, ?2)"),
           amostras.size(), [&](size_t i) { return db::Params{amostras[i], escolhe(analises, qint64(i))}; });

    d = lista(por.texturas, kOutrasAlvo);
    insere(QStringLiteral("INSERT INTO BV_ROCHA_X_TEXTURA (COD_ROCHA_TEMP, COD_TEXTURA_IGNEA) VALUES (?1, ?2)"),
           d.size(), [&](size_t i) { return db::Params{d[i], escolhe(texturas, qint64(i))}; });
    d = lista(por.estruturas, kOutrasAlvo);
    insere(QStringLiteral("INSERT INTO BV_ROCHA_X_ESTRUTURAS (COD_ROCHA_TEMP, COD_ESTRUTURAS_RX, ANG_NORTE,"
                          " MERGULHO_CAIMENTO, COD_SENTIDO) VALUES (?1, ?2, ?3, ?4, ?5)"),
           d.size(), [&](size_t i) {
               return db::Params{d[i], escolhe(estruturas, qint64(i)), int(i % 361), int(i % 91),
                                 escolhe(sentidos, qint64(i))};
           });
    d = lista(por.alteracoes, kOutrasAlvo);
    insere(QStringLiteral("INSERT INTO BV_ROCHA_X_ALTERACAO (COD_ROCHA_TEMP, COD_TIPO_ALTERACAO) VALUES (?1, ?2)"),
           d.size(), [&](size_t i) { return db::Params{d[i], escolhe(alteracoes, qint64(i))}; });
    d = lista(por.minerais, kOutrasAlvo);
    insere(QStringLiteral("INSERT INTO BV_ROCHA_X_MINERAIS (COD_ROCHA_TEMP, COD_MINERAL) VALUES (?1, ?2)"),
           d.size(), [&](size_t i) { return db::Params{d[i], escolhe(minerais, qint64(i) * 13)}; });
    d = lista(por.enclaves, kOutrasAlvo);
    insere(QStringLiteral("INSERT INTO BV_ROCHA_X_ENCLAVE (COD_ROCHA_TEMP, COD_TIPO_ENCLAVE, COD_NATUREZA_ENCLAVE,"
                          " DES_ENCLAVE) VALUES (?1, ?2, ?3, '')"),
           d.size(), [&](size_t i) {
               return db::Params{d[i], escolhe(tiposEnclave, qint64(i)), escolhe(naturezasEnclave, qint64(i))};
           });
    d = lista(por.metamorfismo, kOutrasAlvo);
    insere(QStringLiteral("INSERT INTO BV_ROCHA_X_METAMORFISMO (COD_ROCHA_TEMP, COD_TIPO_METAMORF) VALUES (?1, ?2)"),
           d.size(), [&](size_t i) { return db::Params{d[i], escolhe(metamorfismos, qint64(i))}; });
    d = lista(por.sedimento, kOutrasAlvo);
    insere(QStringLiteral("INSERT INTO BV_ROCHAS_SEDIMENTARES (COD_ROCHA_TEMP, COD_SELECIONAMENTO, COD_ARREDONDAMENTO)"
                          " VALUES (?1, ?2, ?3)"),
           d.size(), [&](size_t i) {
               return db::Params{d[i], escolhe(selecionamentos, qint64(i)), escolhe(arredondamentos, qint64(i))};
           });
    d = lista(por.marca, kOutrasAlvo);
    insere(QStringLiteral("INSERT INTO BV_INDICE_MARCA_ONDULADA (COD_ROCHA_TEMP, COMPRIMENTO_ONDA, AMPLITUDE,"
                          " INDICE_MARCA_ONDULADA) VALUES (?1, ?2, '2.5', ?3)"),
           d.size(), [&](size_t i) {
               const int c = 5 + int(i % 20);
               return db::Params{d[i], QStringLiteral("%1.5").arg(c), QString::number((c + 0.5) / 2.5, 'g', 15)};
           });
    d = lista(por.matriz, kOutrasAlvo);
    const std::vector<qint64> matrizes = insere(
        QStringLiteral("INSERT INTO BV_ROCHAS_FRAGMENTARIAS_X_MATRIZ (COD_ROCHA_TEMP, COD_NATUREZA_MATRIZ,"
                       " COD_RELACAO_FRAGMENTO_MATRIZ, PERCENTAGEM_MATRIZ_ROCHA) VALUES (?1, ?2, ?3, 40)"),
        d.size(), [&](size_t i) {
            return db::Params{d[i], escolhe(naturezasMatriz, qint64(i)), escolhe(relacoes, qint64(i))};
        });
    insere(QStringLiteral("INSERT INTO BV_COMPOSICAO_FRAGMENTOS_ROCHA (COD_ROCHA_FRAG_MATR, COD_NATUREZA_FRAGMENTO,"
                          " COD_TIPO_ROCHA, PERCENTUAL) VALUES (?1, ?2, ?3, 60)"),
           matrizes.size(), [&](size_t i) {
               return db::Params{matrizes[i], escolhe(naturezasFragmento, qint64(i)), escolhe(tiposRocha, qint64(i))};
           });
    tr.commit();

    for (const QString &t : tabelasComplemento())
        b.linhas += conta(t);
    return b;
}

} // namespace

int main(int argc, char **argv)
{
    Bancada bancada(argc, argv);
    const int repeticoes = argumento(argc, argv, 50, 3);

    Pasta pasta;
    Banco b;
    const double preparo = segundos([&b] { b = preenche(); });
    out() << "Banco: " << b.linhas << " linhas de complemento, " << conta(QStringLiteral("BV_ROCHAS"))
          << " rochas, preparado em " << QString::number(preparo, 'f', 1) << " s\n";
    apontaAfloramento(b.afloramentoAlvo);

    // The rock record on the measured rock: the hub reads its key and the
    // type chosen in it.
    frmIncluir_Rochas::pk = b.alvo;
    frmIncluir_Rochas &registro = Forms::get<frmIncluir_Rochas>();
    if (registro.cbRocha->codigo() != kTipoAlvo || !bancada.semCaixas()) {
        out() << "a janela da rocha não mostrou a rocha medida: " << bancada.textos() << "\n";
        return 1;
    }

    // Warm-up opening, recording the SELECTs; every list must hold the rows
    // of the measured rock.
    const QStringList sqlAbertura = grava([] { Forms::get<Hub>(); });
    Hub *h = Forms::loaded<Hub>();
    QStringList consultas;
    int linhasEsperadas = 0;
    for (int i = 0; i < h->listas(); ++i) {
        const int esperado = i == Hub::Amostras ? kAmostrasAlvo : kOutrasAlvo;
        linhasEsperadas += esperado;
        if (h->painel(i).grid->rows() != esperado + 1 || !h->painel(i).grid->isEnabled()) {
            out() << "a lista " << h->painel(i).decl.nomeGrid << " tem " << h->painel(i).grid->rows() - 1
                  << " linhas, não " << esperado << "\n";
            return 1;
        }
        consultas << h->painel(i).decl.consulta;
    }
    if (consultas.size() != 10 || !bancada.semCaixas()) {
        out() << "o hub não abriu as dez listas: " << bancada.textos() << "\n";
        return 1;
    }
    const QStringList sqlRecarga = grava([h] { h->MONTA_GRID(); h->PREENCHE_GRID(); });

    std::vector<double> tAbre, tCarga, tRecarga, tDireto, tDiretoTodos, tMonta, tExibe;
    int linhasDiretas = 0;
    for (int i = 0; i < repeticoes; ++i) {
        // The two parts of a first open, apart: the controls alone, then the
        // load step (caption, MONTA_GRID, PREENCHE_GRID) of a fresh window.
        {
            std::optional<HubAparte> soControles;
            tMonta.push_back(segundos([&] { soControles.emplace(); }));
            tCarga.push_back(segundos([&] { soControles->carrega(); }));
        }

        descarta(Forms::loaded<Hub>());
        tAbre.push_back(segundos([&h] { h = &Forms::get<Hub>(); }));
        tRecarga.push_back(segundos([h] {
            h->MONTA_GRID();
            h->PREENCHE_GRID();
        }));

        tDireto.push_back(segundos([&] { linhasDiretas = direto(consultas, b.alvo); }));
        tDiretoTodos.push_back(segundos([&] { direto(sqlRecarga); }));

        // Shown as the modal opening shows it (maximized), up to the first paint.
        tExibe.push_back(segundos([h] {
            h->show();
            QCoreApplication::processEvents();
        }));
        h->hide();
    }
    for (int i = 0; i < h->listas(); ++i)
        if (h->painel(i).grid->rows() != (i == Hub::Amostras ? kAmostrasAlvo : kOutrasAlvo) + 1) {
            out() << "a lista " << h->painel(i).decl.nomeGrid << " perdeu linhas na recarga\n";
            return 1;
        }
    descarta(Forms::loaded<Hub>());
    if (!bancada.semCaixas()) {
        out() << "caixas inesperadas: " << bancada.textos() << "\n";
        return 1;
    }
    if (linhasDiretas != linhasEsperadas) {
        out() << "os SELECTs diretos leram " << linhasDiretas << " linhas, não " << linhasEsperadas << "\n";
        return 1;
    }

    const double abre = mediana(tAbre), carga = mediana(tCarga), recarga = mediana(tRecarga), dir = mediana(tDireto);
    out() << "Rocha medida: " << kAmostrasAlvo << " amostras e " << kOutrasAlvo << " linhas em cada outra lista ("
          << linhasEsperadas << " linhas); medianas de " << repeticoes << " repetições\n";
    out() << "Os dez SELECTs das listas, diretos no SQLite: " << ms(dir) << "\n";
    out() << "  os " << sqlRecarga.size() << " SELECTs da recarga (com classe e IND_FRAG da rocha), diretos: "
          << ms(mediana(tDiretoTodos)) << "\n";
    out() << "Primeira abertura (Forms::get; " << sqlAbertura.size() << " SELECTs): " << ms(abre) << "  -> razão "
          << razao(abre, dir) << "\n";
    out() << "  construção dos controles (sem consulta): " << ms(mediana(tMonta)) << "\n";
    out() << "  carga da janela nova (título, MONTA_GRID, PREENCHE_GRID): " << ms(carga) << "  -> razão "
          << razao(carga, dir) << "\n";
    out() << "Recarga do hub aberto (MONTA_GRID + PREENCHE_GRID): " << ms(recarga) << "  -> razão "
          << razao(recarga, dir) << "\n";
    out() << "Exibição maximizada até a primeira pintura (fora das metas): " << ms(mediana(tExibe)) << "\n";

    bool varre = false;
    out() << "Planos dos dez SELECTs:\n";
    for (const QString &c : consultas) {
        const QStringList p = plano(c, b.alvo);
        varre = varre || varreTabela(p);
        out() << "  " << c.section(QLatin1String(" FROM "), 1).section(QLatin1Char(' '), 0, 0) << ": "
              << p.join(QLatin1String("; ")) << "\n";
    }

    // The first open is held to the time limit only: building the controls
    // of ten grids costs several times what the ten SELECTs do, so a ratio
    // there would time the widgets, not the lists. The ratio is held on the
    // refill, where the lists' own work is all there is.
    bool ok = !varre;
    if (varre)
        out() << "FAIL: um SELECT lê a tabela inteira\n";
    const bool abreOk = abre < kLimite;
    out() << (abreOk ? "PASS" : "FAIL") << ": primeira abertura " << ms(abre) << " (meta < " << ms(kLimite) << ")\n";
    const bool recargaOk = recarga < kLimite && recarga <= kRazao * dir;
    out() << (recargaOk ? "PASS" : "FAIL") << ": recarga das dez listas " << ms(recarga) << ", razão "
          << razao(recarga, dir) << " (metas < " << ms(kLimite) << " e <= " << QString::number(kRazao, 'f', 1)
          << "x)\n";
    ok = ok && abreOk && recargaOk;
    out().flush();

    bancada.encerra();
    // A plan that reads a whole table is no matter of speed: it fails.
    return varre ? 1 : fim(ok);
}
