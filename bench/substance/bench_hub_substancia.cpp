// Times the complements hub of a substance on a mineral-occurrence database
// of 100,000 substances, each with one row in every complement table, the
// one on screen with 100 rows in each of its ten lists: a refresh (the
// economic-status gate and the ten lists rebuilt, what every editor's unload
// and every delete runs) and the opening (load, fill, shown and painted).
// Each is set against the SELECTs it ran, replayed directly through the
// SQLite C API. Prints medians, the query plans, and PASS or FAIL against
// the targets: a refresh under 30 ms, an opening under 100 ms, no SELECT
// walking a complement or substance table. Exits with 1 on FAIL.
//
// Usage: bench_hub_substancia [repetitions, default 30]

#include "ApoioBench.h"
#include "Grid.h"
#include "frmIncluir_Recursos.h"
#include "frmIncluir_Substancia.h"
#include "frmSubs_Complementos.h"

using namespace bench;

namespace {

constexpr int kSubstancias = 100000;
constexpr int kPorLista = 100;
constexpr double kLimiteRefeita = 0.030;  // seconds
constexpr double kLimiteAbertura = 0.100; // seconds

// One row of each complement for a substance (?1), codes varying with ?2.
const QStringList &insercoes()
{
    static const QStringList l = {
        QStringLiteral("INSERT INTO RM_RESERVA_X_SUBS (COD_RECMIN_SUBSTMIN, COD_TIPO_RESERVA, COD_UNID_MINERIO, "
                       "QTMINERIO, FONTE_INFORMACAO) VALUES (?1, ?2 % 8 + 1, CASE WHEN ?2 % 5 = 0 THEN NULL "
                       "ELSE ?2 % 8 + 1 END, 1250.5, 'Relatório anual de lavra')"),
        QStringLiteral("INSERT INTO RM_LAVRA_X_SUBS (COD_RECMIN_SUBSTMIN, INI_LAVRA, COD_MET_LAVRA, PROD_ANUAL, "
                       "COD_UND_PROD) VALUES (?1, 1950 + ?2 % 70, ?2 % 10 + 1, '2.5', ?2 % 8 + 1)"),
        QStringLiteral("INSERT INTO RM_RENCA_X_SUBS (COD_RECMIN_SUBSTMIN, COD_TIPO_ROCHA) "
                       "SELECT ?1, COD_ROCHA FROM BB_TIPOS_ROCHA ORDER BY COD_ROCHA LIMIT 1 OFFSET ?2 % 80"),
        QStringLiteral("INSERT INTO RM_CLASUTL_X_SUBS (COD_RECMIN_SUBSTMIN, COD_CLASS_UTILITARIA) VALUES (?1, ?2 % 10 + 1)"),
        QStringLiteral("INSERT INTO RM_ESTRMIN_X_SUBS (COD_RECMIN_SUBSTMIN, COD_ESTRUTURA_MIN) VALUES (?1, ?2 % 17 + 1)"),
        QStringLiteral("INSERT INTO RM_TEXTMIN_X_SUBS (COD_RECMIN_SUBSTMIN, COD_TEXTURA_MIN) VALUES (?1, ?2 % 18 + 1)"),
        QStringLiteral("INSERT INTO RM_TPALT_X_SUBS (COD_RECMIN_SUBSTMIN, COD_TIPO_ALTERACAO) VALUES (?1, ?2 % 20 + 1)"),
        QStringLiteral("INSERT INTO RM_PRODUCAO_X_SUBS (COD_RECMIN_SUBSTMIN, COD_CLAS_PRODUCAO, ANO_INICIO) "
                       "VALUES (?1, ?2 % 3 + 1, 1950 + ?2 % 70)"),
        QStringLiteral("INSERT INTO RM_RHOSP_X_SUBS (COD_RECMIN_SUBSTMIN, COD_TIPO_ROCHA) "
                       "SELECT ?1, COD_ROCHA FROM BB_TIPOS_ROCHA ORDER BY COD_ROCHA LIMIT 1 OFFSET ?2 % 75"),
    };
    return l;
}

// 50,000 resources of two substances each, every substance with one row of
// each complement; returns the substance on screen, given 100 of each.
qint64 preenche()
{
    db::Transaction tr(cnRecMin);
    db::Statement rec(cnRecMin, QStringLiteral("INSERT INTO RM_RECURSOSMINERAIS (COD_AFLO, COD_STATUS_ECON) "
                                               "VALUES (?1, ?2)"));
    db::Statement sub(cnRecMin, QStringLiteral("INSERT INTO RM_RECMIN_SUBSTMIN (COD_REC_MIN, COD_SUBSTMIN, COD_TPIMPO) "
                                               "VALUES (?1, ?2, ?3)"));
    db::Statement assoc(cnRecMin, QStringLiteral("INSERT INTO RM_ASSOCMIN_X_SUBS (COD_RECMIN_SUBSTMIN, "
                                                 "COD_MINERAL_MINERIO, ORDEM) VALUES (?1, ?2, ?3)"));
    std::vector<db::Statement> complementos;
    for (const QString &s : insercoes())
        complementos.emplace_back(cnRecMin, s);
    auto umDeCada = [&](qint64 s, qint64 n) {
        for (db::Statement &c : complementos) {
            c.reset();
            c.bindAll({s, n}).run();
        }
    };
    qint64 tela = 0;
    for (int i = 0; i < kSubstancias / 2; ++i) {
        rec.reset();
        rec.bindAll({qint64(1000 + i), qint64(i % 4 + 1)}).run();
        const qint64 r = cnRecMin.lastInsertId();
        for (int j = 0; j < 2; ++j) {
            sub.reset();
            sub.bindAll({r, qint64(i % 20 * 2 + j + 1), qint64(j + 1)}).run();
            const qint64 s = cnRecMin.lastInsertId();
            umDeCada(s, i + j);
            assoc.reset();
            assoc.bindAll({s, qint64(i % 50 + 1), qint64(1)}).run();
            if (i == kSubstancias / 4 && j == 0)
                tela = s;
        }
    }
    // The substance on screen: 100 rows in each list (the association
    // keeps one mineral and one order per row, at most ten).
    for (int n = 1; n < kPorLista; ++n)
        umDeCada(tela, n);
    for (int n = 2; n <= 10; ++n) {
        assoc.reset();
        assoc.bindAll({tela, qint64(50 + n), qint64(n)}).run();
    }
    tr.commit();
    cnRecMin.exec(QStringLiteral("ANALYZE"));
    return tela;
}

// A plan that walks a complement table (a), the substances (e, s) or the
// resources (r) instead of searching them.
bool varreGrande(const QStringList &plano)
{
    for (const QString &p : plano)
        if (p.startsWith(QLatin1String("SCAN ")) &&
            QStringList({"a", "e", "s", "r"}).contains(p.section(QLatin1Char(' '), 1, 1)))
            return true;
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    Bancada bancada(argc, argv);
    const int repeticoes = argumento(argc, argv, 30, 3);
    Pasta pasta;
    qint64 tela = 0;
    const double preparo = segundos([&] { tela = preenche(); });
    frmIncluir_Substancia::pk = tela;
    frmIncluir_Recursos::pk =
        cnRecMin.scalar(QStringLiteral("SELECT COD_REC_MIN FROM RM_RECMIN_SUBSTMIN WHERE COD_RECMIN_SUBSTMIN = ?1"), {tela})
            ->toLongLong();
    out() << "Banco: " << cnRecMin.scalar(QStringLiteral("SELECT count(*) FROM RM_RECMIN_SUBSTMIN"))->toLongLong()
          << " substâncias, "
          << cnRecMin.scalar(QStringLiteral("SELECT count(*) FROM RM_TEXTMIN_X_SUBS"))->toLongLong()
          << " texturas (idem nas outras listas), preparado em " << QString::number(preparo, 'f', 1) << " s\n";

    const auto abre = [] {
        Forms::get<frmSubs_Complementos>().show();
        QCoreApplication::processEvents(); // polish, layout and first paint
    };
    const auto fecha = [] { descarta(Forms::loaded<frmSubs_Complementos>()); };

    // Once, to see it right and to record what it runs.
    const QStringList sqlAbertura = grava(abre, cnRecMin);
    frmSubs_Complementos *h = Forms::loaded<frmSubs_Complementos>();
    int linhas = 0;
    for (int i = 0; h && i < h->listas(); ++i)
        linhas += h->painel(i).grid->rows() - 1;
    if (!h || !h->isVisible() || linhas != 9 * kPorLista + 10 || !bancada.semCaixas()) {
        out() << "o hub não abriu como esperado (" << linhas << " linhas): " << bancada.textos() << "\n";
        for (int i = 0; h && i < h->listas(); ++i)
            out() << "  " << h->painel(i).decl.nomeGrid << ": " << h->painel(i).grid->rows() - 1 << "\n";
        return 1;
    }
    const auto refaz = [&h] {
        h->MONTA_GRID();
        h->PREENCHE_GRID();
    };
    const QStringList sqlRefeita = grava(refaz, cnRecMin);

    std::vector<double> tRefeita, tSqlRefeita;
    for (int i = 0; i < repeticoes; ++i) {
        tRefeita.push_back(segundos(refaz));
        tSqlRefeita.push_back(segundos([&] { direto(cnRecMin.handle(), sqlRefeita, {}); }));
    }
    fecha();
    std::vector<double> tAbertura, tSqlAbertura;
    for (int i = 0; i < repeticoes; ++i) {
        tAbertura.push_back(segundos(abre));
        fecha();
        tSqlAbertura.push_back(segundos([&] { direto(cnRecMin.handle(), sqlAbertura, {}); }));
    }

    const double r = mediana(tRefeita), rs = mediana(tSqlRefeita);
    const double a = mediana(tAbertura), as = mediana(tSqlAbertura);
    out() << "Refeita do hub (portão e dez listas, " << linhas << " linhas): " << ms(r) << "  (meta "
          << ms(kLimiteRefeita, 0) << ")\n";
    out() << "  os " << sqlRefeita.size() << " SELECTs diretos no SQLite: " << ms(rs) << "  -> razão " << razao(r, rs, 1)
          << "\n";
    out() << "Abertura do hub (carga, preenchimento, exibição, pintura): " << ms(a) << "  (meta "
          << ms(kLimiteAbertura, 0) << ")\n";
    out() << "  os " << sqlAbertura.size() << " SELECTs diretos no SQLite: " << ms(as) << "  -> razão "
          << razao(a, as, 1) << "\n";

    bool varre = false;
    for (const QString &q : sqlRefeita) {
        const QStringList p = plano(q, 0, cnRecMin);
        varre = varre || varreGrande(p);
        out() << "  " << q.left(140) << "\n      " << p.join(QLatin1String(" / ")) << "\n";
    }
    const bool okRefeita = r < kLimiteRefeita && !varre;
    const bool okAbertura = a < kLimiteAbertura;
    out() << (okRefeita ? "PASS" : "FAIL") << ": refeita em " << ms(r) << " (meta " << ms(kLimiteRefeita, 0) << ")"
          << (varre ? ", um SELECT varre uma tabela grande" : "") << "\n";
    out() << (okAbertura ? "PASS" : "FAIL") << ": abertura em " << ms(a) << " (meta " << ms(kLimiteAbertura, 0)
          << ")\n";
    if (!bancada.semCaixas()) {
        out() << "caixas inesperadas: " << bancada.textos() << "\n";
        return 1;
    }
    out().flush();
    frmIncluir_Substancia::pk = -1;
    bancada.encerra();
    // A plan that reads a whole table is no matter of speed: it fails.
    return varre ? 1 : fim(okRefeita && okAbertura);
}
