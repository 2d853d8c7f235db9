// Times two rock complement editors opened on a stored row, as the hub's
// double click opens them, over tables of 200,000 rows spread over 10,000
// rocks: the structure editor (a row of BV_ROCHA_X_ESTRUTURAS with its
// attitude) and the sample editor (a row of BV_AMOSTRAS_COLETADAS with its
// list of analyses, BV_AMOSTRAS_ANALISES holding 200,000 rows too). Timed:
// the first open through the registry (controls built, lookups filled, row
// read and shown, detail list filled), the controls alone, and the first
// paint (outside the target). The opening is set against the SELECTs it ran
// (recorded with SQLite's statement trace during a warm-up opening) replayed
// directly through the SQLite C API on the same connection. Prints medians,
// the plans of the SELECTs that read the large tables, and PASS or FAIL
// against the target: an opening under 10 ms. Exits with 1 on FAIL.
//
// Usage: bench_editor_rocha [repetitions, default 50]

#include "BancoRochas.h"
#include "Grid.h"
#include "ListaDetalhe.h"
#include "LookupCombo.h"
#include "frmIncluir_Rochas.h"
#include "frmRochas_AmostrasColetadas.h"
#include "frmRochas_EstruturasdaRocha.h"

#include <QLineEdit>
#include <functional>

using namespace bench;
using namespace bench_rocha;

namespace {

constexpr int kLinhas = 200000;
constexpr int kRochas = 10000;
constexpr int kAnalisesAlvo = 8; // analyses of the measured sample
constexpr double kLimite = 0.010; // seconds

struct Banco {
    qint64 rocha = 0, afloramento = 0, estrutura = 0, amostra = 0;
    int estruturaEstrutura = 0, estruturaSentido = 0;
};

// Row i of a table of kLinhas belongs to rock i % kRochas, so one rock's rows
// lie scattered through the table. The measured rows sit in the middle.
Banco preenche()
{
    db::Transaction tr(cnPrincipal);
    const std::vector<qint64> rochas = insereRochas(kRochas);
    const auto estruturas = codigos(QStringLiteral("BB_ESTRUTURAS_SED_IGN"), QStringLiteral("COD_ESTRUT_SED"));
    const auto sentidos = codigos(QStringLiteral("BB_SENTIDO"), QStringLiteral("COD_SENTIDO"));
    const auto classes = codigos(QStringLiteral("BB_DADOS_CLASSE"), QStringLiteral("COD_CLASSE"),
                                 QStringLiteral("IND_BRELVO = 'S'"));
    const auto analises = codigos(QStringLiteral("BV_BB_TIPO_ANALISE"), QStringLiteral("COD_TIPO_ANALISE"));
    const auto dono = [&](size_t i) { return rochas[i % rochas.size()]; };

    const std::vector<qint64> chavesEstrutura = insere(
        QStringLiteral("INSERT INTO BV_ROCHA_X_ESTRUTURAS (COD_ROCHA_TEMP, COD_ESTRUTURAS_RX, ANG_NORTE,"
                       " MERGULHO_CAIMENTO, COD_SENTIDO) VALUES (?1, ?2, ?3, ?4, ?5)"),
        kLinhas, [&](size_t i) {
            return db::Params{dono(i), escolhe(estruturas, qint64(i)), int(i % 361), int(i % 91),
                              escolhe(sentidos, qint64(i))};
        });
    const std::vector<qint64> chavesAmostra = insere(
        QStringLiteral("INSERT INTO BV_AMOSTRAS_COLETADAS (COD_ROCHA_TEMP, COD_TIPO_AMOSTRA, NUM_CAMPO_AMOSTRA)"
                       " VALUES (?1, ?2, ?3)"),
        kLinhas, [&](size_t i) {
            return db::Params{dono(i), escolhe(classes, qint64(i)),
                              QStringLiteral("AR-%1-%2").arg(i / 50 % 9999 + 1, 4, 10, QLatin1Char('0'))
                                  .arg(QChar(u'A' + int(i / kRochas % 20)))};
        });
    const size_t meio = kLinhas / 2;
    Banco b;
    b.rocha = dono(meio);
    b.estrutura = chavesEstrutura[meio];
    b.amostra = chavesAmostra[meio];
    // One analysis per sample, the measured one's eight among them.
    insere(QStringLiteral("INSERT INTO BV_AMOSTRAS_ANALISES (COD_AMOSTRA_TEMP, COD_TIPO_ANALISE) VALUES (?1, ?2)"),
           kLinhas - kAnalisesAlvo, [&](size_t i) {
               const qint64 a = i < meio ? chavesAmostra[i] : chavesAmostra[(i + meio / 3) % chavesAmostra.size()];
               return db::Params{a, escolhe(analises, qint64(i))};
           });
    insere(QStringLiteral("INSERT INTO BV_AMOSTRAS_ANALISES (COD_AMOSTRA_TEMP, COD_TIPO_ANALISE) VALUES (?1, ?2)"),
           kAnalisesAlvo, [&](size_t i) { return db::Params{b.amostra, escolhe(analises, qint64(i))}; });
    tr.commit();

    b.afloramento = cnPrincipal.scalar(QStringLiteral("SELECT COD_AFLORAMENTO_TEMP FROM BV_ROCHAS WHERE COD_ROCHA_TEMP = ?1"),
                                       {b.rocha})->toLongLong();
    return b;
}

// One editor under measure: how the hub's double click opens it, how it is
// built alone, and whether it shows the stored row.
struct Editor {
    QString nome;
    std::function<Form &()> abre;
    std::function<Form *()> carregado;
    std::function<Form *()> soControles; // built outside the registry, not loaded
    std::function<QString()> confere; // empty when the row is shown
};

struct Resultado {
    double abre = 0, direto = 0, controles = 0, exibe = 0;
    int selects = 0, linhas = 0;
    QStringList sql;
};

Resultado mede(const Editor &e, int repeticoes, const Bancada &bancada, bool &falhou)
{
    Resultado r;
    r.sql = grava([&e] { e.abre(); });
    const QString erro = e.confere();
    if (!erro.isEmpty() || !bancada.semCaixas()) {
        out() << e.nome << " não mostrou o registro: " << erro << bancada.textos() << "\n";
        falhou = true;
        return r;
    }
    r.selects = int(r.sql.size());
    std::vector<double> tAbre, tDireto, tControles, tExibe;
    for (int i = 0; i < repeticoes; ++i) {
        Form *soControles = nullptr;
        tControles.push_back(segundos([&] { soControles = e.soControles(); }));
        delete soControles;

        descarta(e.carregado());
        Form *f = nullptr;
        tAbre.push_back(segundos([&] { f = &e.abre(); }));
        tDireto.push_back(segundos([&] { r.linhas = direto(r.sql); }));
        tExibe.push_back(segundos([f] {
            f->show();
            QCoreApplication::processEvents();
        }));
        f->hide();
    }
    // The last opening showed the row too.
    const QString depois = e.confere();
    descarta(e.carregado());
    if (!depois.isEmpty() || !bancada.semCaixas()) {
        out() << e.nome << " não mostrou o registro: " << depois << bancada.textos() << "\n";
        falhou = true;
    }
    r.abre = mediana(tAbre);
    r.direto = mediana(tDireto);
    r.controles = mediana(tControles);
    r.exibe = mediana(tExibe);
    return r;
}

} // namespace

int main(int argc, char **argv)
{
    Bancada bancada(argc, argv);
    const int repeticoes = argumento(argc, argv, 50, 3);

    Pasta pasta;
    Banco b;
    const double preparo = segundos([&b] { b = preenche(); });
    out() << "Banco: " << conta(QStringLiteral("BV_ROCHA_X_ESTRUTURAS")) << " estruturas, "
          << conta(QStringLiteral("BV_AMOSTRAS_COLETADAS")) << " amostras, " << conta(QStringLiteral("BV_AMOSTRAS_ANALISES"))
          << " análises em " << conta(QStringLiteral("BV_ROCHAS")) << " rochas, preparado em "
          << QString::number(preparo, 'f', 1) << " s\n";
    apontaAfloramento(b.afloramento);
    // The editors take their rock from the rock record's key.
    frmIncluir_Rochas::pk = b.rocha;

    const auto gravado = [](const QString &sql, qint64 chave) {
        return cnPrincipal.scalar(sql, {chave})->toString();
    };
    const QString angulo = gravado(
        QStringLiteral("SELECT ANG_NORTE FROM BV_ROCHA_X_ESTRUTURAS WHERE COD_RX_X_ESTRUTURAS_TEMP = ?1"), b.estrutura);
    const qint64 estrutura = gravado(
        QStringLiteral("SELECT COD_ESTRUTURAS_RX FROM BV_ROCHA_X_ESTRUTURAS WHERE COD_RX_X_ESTRUTURAS_TEMP = ?1"),
        b.estrutura).toLongLong();
    const QString numero = gravado(
        QStringLiteral("SELECT NUM_CAMPO_AMOSTRA FROM BV_AMOSTRAS_COLETADAS WHERE COD_AMOSTRA_TEMP = ?1"), b.amostra);

    using Est = frmRochas_EstruturasdaRocha;
    using Am = frmRochas_AmostrasColetadas;
    const qint64 chaveEstrutura = b.estrutura, chaveAmostra = b.amostra;
    const QList<Editor> editores{
        {QStringLiteral("frmRochas_EstruturasdaRocha"),
         [chaveEstrutura]() -> Form & {
             Est::pk = chaveEstrutura;
             return Forms::get<Est>();
         },
         [] { return static_cast<Form *>(Forms::loaded<Est>()); }, []() -> Form * { return new Est; },
         [angulo, estrutura]() -> QString {
             Est *e = Forms::loaded<Est>();
             if (!e)
                 return QStringLiteral("janela não carregada");
             if (e->TxtAngulo->text() != angulo || e->cbEstrutura->codigo() != estrutura)
                 return QStringLiteral("ângulo \"%1\", estrutura %2").arg(e->TxtAngulo->text()).arg(e->cbEstrutura->codigo());
             return {};
         }},
        {QStringLiteral("frmRochas_AmostrasColetadas"),
         [chaveAmostra]() -> Form & {
             Am::pk = chaveAmostra;
             return Forms::get<Am>();
         },
         [] { return static_cast<Form *>(Forms::loaded<Am>()); }, []() -> Form * { return new Am; },
         [numero]() -> QString {
             Am *a = Forms::loaded<Am>();
             if (!a)
                 return QStringLiteral("janela não carregada");
             const QString mostrado = a->txtAmCampo->text() + QLatin1Char('-') + a->txtLetra->text();
             if (mostrado.right(1) != numero.right(1) || a->analises->grid->rows() != kAnalisesAlvo + 1)
                 return QStringLiteral("número \"%1\", %2 análises").arg(mostrado).arg(a->analises->grid->rows() - 1);
             return {};
         }},
    };

    bool falhou = false, ok = true, algumaVarre = false;
    out() << "Editores abertos num registro gravado; medianas de " << repeticoes << " aberturas\n";
    for (const Editor &e : editores) {
        const Resultado r = mede(e, repeticoes, bancada, falhou);
        if (falhou)
            return 1;
        out() << e.nome << ": abertura (Forms::get: controles, combos, registro";
        out() << (e.nome.contains(QLatin1String("Amostras")) ? ", análises" : "") << "): " << ms(r.abre) << "\n";
        out() << "  os " << r.selects << " SELECTs que ela executa, diretos no SQLite (" << r.linhas
              << " linhas): " << ms(r.direto) << "  -> razão " << razao(r.abre, r.direto) << "\n";
        out() << "  dos quais a construção dos controles (sem consulta): " << ms(r.controles) << "\n";
        out() << "  exibição até a primeira pintura (fora da meta): " << ms(r.exibe) << "\n";
        bool varre = false;
        for (const QString &s : r.sql) {
            if (!s.contains(QLatin1String("BV_AMOSTRAS")) && !s.contains(QLatin1String("BV_ROCHA_X")))
                continue;
            const QStringList p = plano(s);
            varre = varre || varreTabela(p);
            out() << "  plano: " << s.left(90) << " ... -> " << p.join(QLatin1String("; ")) << "\n";
        }
        const bool rapido = r.abre < kLimite;
        ok = ok && rapido;
        algumaVarre = algumaVarre || varre;
        if (varre)
            out() << "FAIL: " << e.nome << ": um SELECT lê a tabela grande inteira\n";
        out() << (rapido ? "PASS" : "FAIL") << ": " << e.nome << " " << ms(r.abre) << " (meta < " << ms(kLimite)
              << ")\n";
    }
    out().flush();

    bancada.encerra();
    // A plan that reads a whole table is no matter of speed: it fails.
    return algumaVarre ? 1 : fim(ok);
}
