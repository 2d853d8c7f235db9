// Times the substance list's refresh at a switch of the substance record's
// mode (the grid emptied and filled again for the resource) on a
// mineral-occurrence database with 100,000 resources and 300,000 substances,
// the measured resource among them with 8 substances. Prints the medians of
// the refresh alone and of a whole switch ("&Alterar" then "Cancela&r",
// each refreshing the list and narrowing the record's lists), the query
// plans of the SELECTs a switch runs, and PASS or FAIL against the target:
// the refresh under 5 ms, no SELECT walking the whole substance table.
// Exits with 1 on FAIL.
//
// Usage: bench_substancia [repetitions, default 200]

#include "ApoioBench.h"
#include "Grid.h"
#include "RecursoAtual.h"
#include "frmIncluir_Substancia.h"
#include "frmSubstancia.h"

using namespace bench;

namespace {

constexpr int kRecursos = 100000;
constexpr int kPorRecurso = 3;     // substances of every other resource
constexpr int kDoMedido = 8;       // substances of the measured resource
constexpr double kLimite = 0.005;  // seconds

// The measured resource's key.
qint64 preenche()
{
    db::Transaction tr(cnRecMin);
    const int substancias = cnRecMin.scalar(QStringLiteral("SELECT count(*) FROM BB_SUBST_MINERAL"))->toInt();
    const int importancias = cnRecMin.scalar(QStringLiteral("SELECT count(*) FROM BB_TIPOSIMPORTANCIA"))->toInt();
    if (substancias < kDoMedido || importancias < kDoMedido)
        qFatal("lookups curtos");
    db::Statement rec(cnRecMin, QStringLiteral("INSERT INTO RM_RECURSOSMINERAIS (COD_AFLO) VALUES (?1)"));
    db::Statement sub(cnRecMin, QStringLiteral("INSERT INTO RM_RECMIN_SUBSTMIN (COD_REC_MIN, COD_SUBSTMIN, "
                                               "COD_TP_GENETICO, COD_TPIMPO, IDA_MINERALIZACAO) "
                                               "VALUES (?1, ?2, ?3, ?4, ?5)"));
    qint64 medido = 0;
    for (int i = 0; i < kRecursos; ++i) {
        rec.reset();
        rec.bindAll({qint64(i + 1)}).run();
        const qint64 r = cnRecMin.lastInsertId();
        const bool alvo = i == kRecursos / 2;
        if (alvo)
            medido = r;
        const int n = alvo ? kDoMedido : kPorRecurso;
        for (int j = 0; j < n; ++j) {
            sub.reset();
            sub.bindAll({r, qint64((i + j) % substancias + 1), qint64(j % 4 + 1), qint64(j + 1), 1.5 + j}).run();
        }
    }
    tr.commit();
    cnRecMin.exec(QStringLiteral("ANALYZE"));
    return medido;
}

} // namespace

int main(int argc, char **argv)
{
    Bancada bancada(argc, argv);
    const int repeticoes = argumento(argc, argv, 200, 3);

    Pasta pasta;
    qint64 medido = 0;
    const double preparo = segundos([&medido] { medido = preenche(); });
    out() << "Banco: " << kRecursos << " recursos, "
          << cnRecMin.scalar(QStringLiteral("SELECT count(*) FROM RM_RECMIN_SUBSTMIN"))->toLongLong()
          << " substâncias, preparado em " << QString::number(preparo, 'f', 1) << " s\n";
    setFonteRecursoAtual([medido] { return RecursoAtual{medido, QStringLiteral("1")}; });

    frmSubstancia &lista = Forms::get<frmSubstancia>();
    lista.mostra();
    // A secondary substance open beside the list, browsing.
    lista.grid->setRow(2);
    lista.DuploClique();
    frmIncluir_Substancia *registro = Forms::loaded<frmIncluir_Substancia>();
    if (!registro || lista.grid->rows() != kDoMedido + 1 || !bancada.semCaixas()) {
        out() << "FAIL: a lista ou o registro não abriu como esperado (" << bancada.textos() << ")\n";
        return 1;
    }

    std::vector<double> refresco, troca;
    for (int i = 0; i < repeticoes; ++i)
        refresco.push_back(segundos([&lista] { lista.PREENCHE_GRID(); }));
    for (int i = 0; i < repeticoes; ++i)
        troca.push_back(segundos([registro] {
            registro->Alterar();
            registro->Cancelar();
        }));
    const bool linhasCertas = lista.grid->rows() == kDoMedido + 1 && bancada.semCaixas();

    const QStringList sql = grava([registro] {
        registro->Alterar();
        registro->Cancelar();
    }, cnRecMin);
    bool varre = false;
    out() << "SELECTs de \"&Alterar\" + \"Cancela&r\":\n";
    QStringList vistos;
    for (const QString &s : sql) {
        if (vistos.contains(s))
            continue;
        vistos << s;
        const QStringList p = plano(s, 0, cnRecMin);
        out() << "  " << s << "\n";
        for (const QString &passo : p) {
            out() << "      " << passo << "\n";
            if (passo.startsWith(QLatin1String("SCAN a")) || passo.startsWith(QLatin1String("SCAN RM_RECMIN_SUBSTMIN")))
                varre = true;
        }
    }

    const double mRefresco = mediana(refresco), mTroca = mediana(troca);
    out() << "Atualização da lista (mediana de " << repeticoes << "): " << ms(mRefresco) << "\n";
    out() << "\"&Alterar\" + \"Cancela&r\" (duas trocas, mediana): " << ms(mTroca) << "\n";
    const bool ok = mRefresco < kLimite && !varre && linhasCertas;
    out() << (ok ? "PASS" : "FAIL") << ": atualização abaixo de " << ms(kLimite, 0)
          << (varre ? ", mas um SELECT varre a tabela de substâncias" : "")
          << (linhasCertas ? "" : ", mas a lista perdeu linhas ou houve caixas") << "\n";
    bancada.encerra();
    setFonteRecursoAtual({});
    // Wrong rows or a plan that reads a whole table are no matter of speed.
    return varre || !linhasCertas ? 1 : fim(ok);
}
