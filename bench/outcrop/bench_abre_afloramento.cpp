// Times the opening of a stored outcrop that has 50 rocks, as the main
// window's double click and the outcrop window's "&Rochas" do it: the outcrop
// window's load and show of the stored row (the geologist dialog left out),
// and the rock list's load and fill. Each is set against the very SELECTs
// the window ran (recorded with SQLite's statement trace during a warm-up
// opening) replayed directly through the SQLite C API on the same connection,
// every row stepped and every column read. Prints medians and ratios.
//
// Usage: bench_abre_afloramento [repetitions, default 50]

#include "AfloramentoBench.h"
#include "ApoioBench.h"
#include "GanchosAfloramento.h"
#include "Grid.h"
#include "RegistroAfloramento.h"
#include "RegistroRocha.h"
#include "SessaoUsuario.h"
#include "frmAfloramento.h"
#include "frmMain.h"
#include "frmRochas.h"

#include <QLineEdit>

using namespace bench;

int main(int argc, char **argv)
{
    Bancada bancada(argc, argv);
    const int repeticoes = argumento(argc, argv, 50, 3);
    Pasta pasta(true);
    sessaoDemo();

    // One complete outcrop, as the window saves it, with 50 rocks at 50
    // elevations, types and descriptors taken from the shipped lookups.
    qint64 pk = 0;
    {
        db::Transaction tr(cnPrincipal);
        pk = insereAfloramentoCompleto();
        std::vector<qint64> tipos;
        auto st = cnPrincipal.query(QStringLiteral("SELECT COD_ROCHA FROM BB_TIPOS_ROCHA ORDER BY COD_ROCHA"));
        while (st.next())
            tipos.push_back(st.int64(0));
        for (int i = 0; i < 50; ++i)
            cnPrincipal.exec(QStringLiteral("INSERT INTO BV_ROCHAS (COD_AFLORAMENTO_TEMP, COD_TIPO_ROCHA, COTA,"
                                            " PERCENTAGEM_RX_AFLORAMENTO, DIMENSAO_M, COD_GRAU_INTEMPERISMO,"
                                            " COD_COR_RX_SA) VALUES (?1, ?2, ?3, 100, ?4, ?5, ?6)"),
                             {pk, tipos[size_t(i * 7) % tipos.size()], QStringLiteral("%1.5").arg(800 + i), i % 9 + 1,
                              i % 4 + 1, i % 6 + 1});
        tr.commit();
    }

    registraJanelasAfloramento();
    registraJanelasRocha();
    const auto abreAfloramento = [pk] {
        ganchosPrincipal().mostraAfloramento(pk); // the main window's double click, before the dialog
        QCoreApplication::processEvents();        // polish, layout and first paint
    };
    const auto fechaAfloramento = [] { descarta(Forms::loaded<frmAfloramento>()); };
    const auto abreRochas = [] {
        ganchosAfloramento().abreRochas(); // the outcrop window's "&Rochas"
        QCoreApplication::processEvents();
    };
    const auto fechaRochas = [] { descarta(Forms::loaded<frmRochas>()); };

    // Warm-up opening, recording the SELECTs of each piece.
    const QStringList sqlAfloramento = grava(abreAfloramento);
    frmAfloramento *a = Forms::loaded<frmAfloramento>();
    if (!a || a->txtCodBrelvo->text() != QLatin1String("AR-0050") || !bancada.semCaixas()) {
        out() << "a janela de afloramento não mostrou o registro: " << bancada.textos() << "\n";
        return 1;
    }
    const QStringList sqlRochas = grava(abreRochas);
    frmRochas *r = Forms::loaded<frmRochas>();
    if (!r || r->grid->rows() != 51) {
        out() << "a lista de rochas não tem as 50 rochas\n";
        return 1;
    }
    const QStringList sqlPreenche = grava([r] { r->MONTA_GRID(); r->PREENCHE_GRID(); });
    fechaRochas();
    QStringList sqlLinha{QStringLiteral("SELECT * FROM BV_CADASTRO_LOCALIZACAO WHERE COD_AFLORAMENTO_TEMP = %1").arg(pk)};

    // The controls alone: each window built and dropped outside the registry
    // (no load step, no query), the share of the opening that is not data.
    std::vector<double> tMontaAflo, tMontaLista;
    for (int i = 0; i < repeticoes; ++i) {
        tMontaAflo.push_back(segundos([] { frmAfloramento f; }));
        tMontaLista.push_back(segundos([] { frmRochas l; }));
    }

    std::vector<double> tAflo, tAfloSql, tLinha, tLista, tListaSql, tPreenche, tPreencheSql;
    int linhasAflo = 0, linhasLista = 0;
    for (int i = 0; i < repeticoes; ++i) {
        fechaAfloramento();
        tAflo.push_back(segundos(abreAfloramento));
        tAfloSql.push_back(segundos([&] { linhasAflo = direto(sqlAfloramento); }));
        tLinha.push_back(segundos([&] { direto(sqlLinha); }));

        tLista.push_back(segundos(abreRochas));
        r = Forms::loaded<frmRochas>();
        tPreenche.push_back(segundos([r] {
            r->MONTA_GRID();
            r->PREENCHE_GRID();
        }));
        fechaRochas();

        tListaSql.push_back(segundos([&] { linhasLista = direto(sqlRochas); }));
        tPreencheSql.push_back(segundos([&] { direto(sqlPreenche); }));
    }
    fechaAfloramento();
    if (!bancada.semCaixas()) {
        out() << "caixas inesperadas: " << bancada.textos() << "\n";
        return 1;
    }

    const double af = mediana(tAflo), afs = mediana(tAfloSql), li = mediana(tLinha);
    const double ls = mediana(tLista), lss = mediana(tListaSql), pr = mediana(tPreenche), prs = mediana(tPreencheSql);
    out() << "Afloramento gravado com 50 rochas; medianas de " << repeticoes << " aberturas\n";
    out() << "Janela de afloramento, carga + exibição do registro (sem o diálogo do geólogo): " << ms(af) << "\n";
    out() << "  os " << sqlAfloramento.size() << " SELECTs que ela executa, diretos no SQLite (" << linhasAflo
          << " linhas): " << ms(afs) << "  -> razão " << razao(af, afs, 1) << "\n";
    out() << "  só o SELECT da linha do afloramento: " << ms(li) << "  -> razão " << razao(af, li, 0) << "\n";
    out() << "  dos quais a construção dos controles da janela (sem consulta): " << ms(mediana(tMontaAflo)) << "\n";
    out() << "Lista de rochas, carga + preenchimento + exibição (\"&Rochas\"): " << ms(ls) << "\n";
    out() << "  os " << sqlRochas.size() << " SELECTs que ela executa, diretos no SQLite (" << linhasLista
          << " linhas): " << ms(lss) << "  -> razão " << razao(ls, lss, 1) << "\n";
    out() << "  dos quais a construção dos controles da lista (sem consulta): " << ms(mediana(tMontaLista)) << "\n";
    out() << "Lista de rochas, só MONTA_GRID + PREENCHE_GRID (50 linhas): " << ms(pr) << "\n";
    out() << "  o SELECT da lista, direto no SQLite: " << ms(prs) << "  -> razão " << razao(pr, prs, 1) << "\n";
    out() << "SELECTs da janela de afloramento:\n";
    for (const QString &s : sqlAfloramento)
        out() << "  " << s.left(150) << "\n";
    out().flush();

    bancada.encerra();
    return 0;
}
