// Times the opening of the mineral-resource window from the outcrop window
// ("&Ocorrência mineral") on a mineral-occurrence database with 100,000
// resources and 300,000 substances: the load step, the stored resource shown
// with its lists filled, the window shown and painted. Also the opening on an
// outcrop without a resource (a new one with the main-substance lists). Each
// is set against the SELECTs the window ran, replayed directly through the
// SQLite C API. Prints medians, the query plans, and PASS or FAIL against the
// target: a stored resource's window filled in under 30 ms, no SELECT walking
// a whole resource or substance table. Exits with 1 on FAIL.
//
// Usage: bench_recurso [repetitions, default 50]

#include "ApoioBench.h"
#include "RegistroAfloramento.h"
#include "SessaoUsuario.h"
#include "frmAfloramento.h"
#include "frmIncluir_Recursos.h"

#include <QLineEdit>

using namespace bench;

namespace {

constexpr int kRecursos = 100000;
constexpr int kPorRecurso = 3;
constexpr double kLimite = 0.030; // seconds
// Demo outcrops of DEMO's sheet: 1 has the demo resource, 2 none.
constexpr qint64 kComRecurso = 1;
constexpr qint64 kSemRecurso = 2;

void preenche()
{
    db::Transaction tr(cnRecMin);
    db::Statement rec(cnRecMin, QStringLiteral(
        "INSERT INTO RM_RECURSOSMINERAIS (COD_AFLO, COD_STATUS_GRAUIMPO, COD_STATUS_ECON, COD_PROV_RMINERAIS, "
        "COD_SIT_MINA, COD_MINA_INATIVA, COD_SIT_GARIMPO, COD_GARIMPO_INATIVO, POSICAO_N_H, POSICAO_E_H, "
        "COD_LOC_MINA, COD_FOLHA) VALUES (?1, ?2, ?3, 1, ?4, ?5, ?6, NULL, '20,5', '43,5', 1, '206232130')"));
    db::Statement sub(cnRecMin, QStringLiteral("INSERT INTO RM_RECMIN_SUBSTMIN (COD_REC_MIN, COD_SUBSTMIN, "
                                               "COD_TP_GENETICO, COD_TPIMPO, IDA_MINERALIZACAO) "
                                               "VALUES (?1, ?2, ?3, ?4, ?5)"));
    const int substancias = cnRecMin.scalar(QStringLiteral("SELECT count(*) FROM BB_SUBST_MINERAL"))->toInt();
    // The demo's resource is one; the rest belong to outcrops of other folders.
    for (int i = 1; i < kRecursos; ++i) {
        const bool mina = i % 2;
        rec.reset();
        rec.bindAll({qint64(1000 + i), qint64(mina ? 1 : 2), qint64(mina ? 1 : 2), mina ? QVariant(2) : QVariant(),
                     mina ? QVariant(1) : QVariant(), mina ? QVariant() : QVariant(1)})
            .run();
        const qint64 r = cnRecMin.lastInsertId();
        for (int j = 0; j < kPorRecurso; ++j) {
            sub.reset();
            sub.bindAll({r, qint64((i + j) % substancias + 1), qint64(j % 4 + 1), qint64(j + 1), 2.5 + j}).run();
        }
    }
    tr.commit();
    cnRecMin.exec(QStringLiteral("ANALYZE"));
}

} // namespace

int main(int argc, char **argv)
{
    Bancada bancada(argc, argv);
    const int repeticoes = argumento(argc, argv, 50, 3);
    Pasta pasta(true);
    // The outcrop window as the program has it: the header's source the
    // resource window reads its outcrop from.
    registraJanelasAfloramento();
    strUsuario = QStringLiteral("DEMO");
    strBaseUsuario = QStringLiteral("206232130");
    const double preparo = segundos(preenche);
    out() << "Banco: " << cnRecMin.scalar(QStringLiteral("SELECT count(*) FROM RM_RECURSOSMINERAIS"))->toLongLong()
          << " recursos, " << cnRecMin.scalar(QStringLiteral("SELECT count(*) FROM RM_RECMIN_SUBSTMIN"))->toLongLong()
          << " substâncias, preparado em " << QString::number(preparo, 'f', 1) << " s\n";

    const auto abreAfloramento = [](qint64 aflo) {
        descarta(Forms::loaded<frmAfloramento>());
        frmAfloramento::pk = aflo;
        frmAfloramento::acao = -1;
        Forms::get<frmAfloramento>().mostra();
        QCoreApplication::processEvents();
    };
    const auto abreRecurso = [] {
        frmIncluir_Recursos::abre(); // the outcrop window's "&Ocorrência mineral"
        QCoreApplication::processEvents(); // polish, layout and first paint
    };
    const auto fechaRecurso = [] { descarta(Forms::loaded<frmIncluir_Recursos>()); };

    bool passou = true, algumaVarre = false;
    for (const auto &[aflo, nome] : {std::pair{kComRecurso, QStringLiteral("recurso gravado")},
                                     std::pair{kSemRecurso, QStringLiteral("novo recurso")}}) {
        abreAfloramento(aflo);
        const QStringList sql = grava(abreRecurso, cnRecMin);
        frmIncluir_Recursos *f = Forms::loaded<frmIncluir_Recursos>();
        const bool gravado = aflo == kComRecurso;
        if (!f || !f->isVisible() || (gravado && f->cbStatus->currentText() != QLatin1String("Mina")) ||
            (!gravado && !f->emEdicao()) || !bancada.semCaixas()) {
            out() << "a janela de recurso não abriu como esperado (" << nome << "): "
                  << (!f ? QStringLiteral("não carregada")
                         : QStringLiteral("visível %1, situação \"%2\", em edição %3")
                               .arg(f->isVisible())
                               .arg(f->cbStatus->currentText())
                               .arg(f->emEdicao()))
                  << "; caixas: " << bancada.textos() << "\n";
            return 1;
        }
        fechaRecurso();

        std::vector<double> tJanela, tSql;
        int linhas = 0;
        for (int i = 0; i < repeticoes; ++i) {
            abreAfloramento(aflo);
            tJanela.push_back(segundos(abreRecurso));
            fechaRecurso();
            tSql.push_back(segundos([&] { linhas = direto(cnRecMin.handle(), sql, {}); }));
        }
        const double j = mediana(tJanela), s = mediana(tSql);
        out() << "Janela de recurso, " << nome << " (carga, exibição, pintura): " << ms(j) << "\n";
        out() << "  os " << sql.size() << " SELECTs que ela executa, diretos no SQLite (" << linhas
              << " linhas): " << ms(s) << "  -> razão " << razao(j, s, 1) << "\n";
        bool varre = false;
        for (const QString &q : sql) {
            const QStringList p = plano(q, 0, cnRecMin);
            const bool tabelaGrande = q.contains(QLatin1String("RM_RECURSOSMINERAIS")) ||
                                      q.contains(QLatin1String("RM_RECMIN_SUBSTMIN"));
            if (tabelaGrande && varreTabela(p))
                varre = true;
            out() << "  " << q.left(140) << "\n      " << p.join(QLatin1String(" / ")) << "\n";
        }
        if (gravado) {
            const bool ok = j < kLimite && !varre;
            passou = passou && j < kLimite;
            algumaVarre = algumaVarre || varre;
            out() << (ok ? "PASS" : "FAIL") << ": recurso gravado em " << ms(j) << " (meta " << ms(kLimite, 0)
                  << ")" << (varre ? ", um SELECT varre uma tabela grande" : "") << "\n";
        }
    }
    if (!bancada.semCaixas()) {
        out() << "caixas inesperadas: " << bancada.textos() << "\n";
        return 1;
    }
    out().flush();
    bancada.encerra();
    // A plan that reads a whole large table is no matter of speed: it fails.
    return algumaVarre ? 1 : fim(passou);
}
