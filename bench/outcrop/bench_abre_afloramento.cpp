// Times the opening of a stored outcrop that has 50 rocks, as the main
// window's double click and the outcrop window's "&Rochas" do it: the outcrop
// window's load and show of the stored row (the geologist dialog left out),
// and the rock list's load and fill. Each is set against the very SELECTs
// the window ran (recorded with SQLite's statement trace during a warm-up
// opening) replayed directly through the SQLite C API on the same connection,
// every row stepped and every column read. Prints medians and ratios.
//
// Usage: bench_abre_afloramento [repetitions, default 50]

#include "Conexoes.h"
#include "CriaBanco.h"
#include "Form.h"
#include "GanchosAfloramento.h"
#include "Grid.h"
#include "Mensagens.h"
#include "PastaPrograma.h"
#include "RegistroAfloramento.h"
#include "RegistroRocha.h"
#include "SessaoUsuario.h"
#include "frmAfloramento.h"
#include "frmMain.h"
#include "frmRochas.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <sqlite3.h>
#include <vector>

namespace {

QTextStream out(stdout);
volatile size_t g_lidos = 0; // keeps the column reads from being optimised away

// Any box the windows raise is counted and answered, never shown.
class Caixas : public MessageSink {
public:
    MsgResposta mostra(const MsgPedido &p) override
    {
        textos << p.texto;
        return MsgResposta::Ok;
    }
    QStringList textos;
};

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The SELECTs a piece of window code runs, with their bound values inlined.
struct Gravador {
    QStringList sql;
    static int ao(unsigned, void *ctx, void *p, void *)
    {
        auto *g = static_cast<Gravador *>(ctx);
        if (char *s = sqlite3_expanded_sql(static_cast<sqlite3_stmt *>(p))) {
            const QString t = QString::fromUtf8(s).trimmed();
            if (t.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive))
                g->sql << t;
            sqlite3_free(s);
        }
        return 0;
    }
};

template <class F> QStringList grava(F &&passo)
{
    Gravador g;
    sqlite3_trace_v2(cnPrincipal.handle(), SQLITE_TRACE_STMT, &Gravador::ao, &g);
    passo();
    sqlite3_trace_v2(cnPrincipal.handle(), 0, nullptr, nullptr);
    return g.sql;
}

// Prepares, steps to the end and reads every column as text; returns the rows.
int direto(const QStringList &sql)
{
    sqlite3 *bd = cnPrincipal.handle();
    int linhas = 0;
    size_t bytes = 0;
    for (const QString &s : sql) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(bd, s.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
            continue;
        const int n = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < n; ++c) {
                sqlite3_column_text(st, c);
                bytes += size_t(sqlite3_column_bytes(st, c));
            }
            ++linhas;
        }
        sqlite3_finalize(st);
    }
    g_lidos = g_lidos + bytes;
    return linhas;
}

QString ms(double s) { return QString::number(s * 1000.0, 'f', 3) + QStringLiteral(" ms"); }

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const int repeticoes = argc > 1 ? std::max(3, atoi(argv[1])) : 50;
    Caixas caixas;
    setMessageSink(&caixas);
    Forms::setFimDoPrograma([] {});

    QTemporaryDir dir;
    preparaPastaPrograma(dir.path(), QStringLiteral(BRELVO_DB_DIR), true);
    setPastaPrograma(dir.path());
    ConectaPrincipal();
    ConectaRecMin();
    ConectaPetrografia();
    const qint64 folha = 206232130; // SF-23-X-A-III, DEMO's base sheet
    strUsuario = QStringLiteral("DEMO");
    strBaseUsuario = QString::number(folha);

    // One complete outcrop, as the window saves it, with 50 rocks at 50
    // elevations, types and descriptors taken from the shipped lookups.
    qint64 pk = 0;
    {
        db::Transaction tr(cnPrincipal);
        cnPrincipal.exec(QStringLiteral(
            "INSERT INTO BV_CADASTRO_LOCALIZACAO (AFLO_CAMPO, LATITUDE, STNORTE, LONGITUDE, COD_DATUM, ALTITUDE_M,"
            " COD_FOLHA, COD_MUNICIPIO, DATA_CADASTRO, DIMENSAO_M, TOPONIMIA, COD_METODO_GEOPOS, ERRO_LOCACIONAL,"
            " COD_CENTRO_DE_CUSTO, COD_TIPO_AFLORAMENTO, NOTAS, COD_GEOLOGO, wgs_lat, wgs_lon) VALUES"
            " ('AR-0050', '-20.25', 0, '-43.75', 2, '1050', ?1, 3106200, '20/03/2026', '30',"
            " 'Serra da Moeda, corte da rodovia', 1, 'Dezenas de metros (5 a 15 m)', 1, 1,"
            " 'Sequência de quartzitos e filitos com intrusões básicas.', 1,"
            " '-20,2503293936304', '-43,7501937210056')"),
            {folha});
        pk = cnPrincipal.lastInsertId();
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
    const auto fechaAfloramento = [] {
        if (frmAfloramento *a = Forms::loaded<frmAfloramento>())
            a->unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    const auto abreRochas = [] {
        ganchosAfloramento().abreRochas(); // the outcrop window's "&Rochas"
        QCoreApplication::processEvents();
    };
    const auto fechaRochas = [] {
        if (frmRochas *r = Forms::loaded<frmRochas>())
            r->unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };

    // Warm-up opening, recording the SELECTs of each piece.
    const QStringList sqlAfloramento = grava(abreAfloramento);
    frmAfloramento *a = Forms::loaded<frmAfloramento>();
    if (!a || a->txtCodBrelvo->text() != QLatin1String("AR-0050") || !caixas.textos.isEmpty()) {
        out << "a janela de afloramento não mostrou o registro: " << caixas.textos.join(QLatin1String(" | ")) << "\n";
        return 1;
    }
    const QStringList sqlRochas = grava(abreRochas);
    frmRochas *r = Forms::loaded<frmRochas>();
    if (!r || r->grid->rows() != 51) {
        out << "a lista de rochas não tem as 50 rochas\n";
        return 1;
    }
    const QStringList sqlPreenche = grava([r] { r->MONTA_GRID(); r->PREENCHE_GRID(); });
    fechaRochas();
    QStringList sqlLinha{QStringLiteral("SELECT * FROM BV_CADASTRO_LOCALIZACAO WHERE COD_AFLORAMENTO_TEMP = %1").arg(pk)};

    // The controls alone: each window built and dropped outside the registry
    // (no load step, no query), the share of the opening that is not data.
    std::vector<double> tMontaAflo, tMontaLista;
    QElapsedTimer t;
    for (int i = 0; i < repeticoes; ++i) {
        t.restart();
        { frmAfloramento f; }
        tMontaAflo.push_back(t.nsecsElapsed() / 1e9);
        t.restart();
        { frmRochas l; }
        tMontaLista.push_back(t.nsecsElapsed() / 1e9);
    }

    std::vector<double> tAflo, tAfloSql, tLinha, tLista, tListaSql, tPreenche, tPreencheSql;
    int linhasAflo = 0, linhasLista = 0;
    for (int i = 0; i < repeticoes; ++i) {
        fechaAfloramento();
        t.restart();
        abreAfloramento();
        tAflo.push_back(t.nsecsElapsed() / 1e9);

        t.restart();
        linhasAflo = direto(sqlAfloramento);
        tAfloSql.push_back(t.nsecsElapsed() / 1e9);
        t.restart();
        direto(sqlLinha);
        tLinha.push_back(t.nsecsElapsed() / 1e9);

        t.restart();
        abreRochas();
        tLista.push_back(t.nsecsElapsed() / 1e9);
        r = Forms::loaded<frmRochas>();
        t.restart();
        r->MONTA_GRID();
        r->PREENCHE_GRID();
        tPreenche.push_back(t.nsecsElapsed() / 1e9);
        fechaRochas();

        t.restart();
        linhasLista = direto(sqlRochas);
        tListaSql.push_back(t.nsecsElapsed() / 1e9);
        t.restart();
        direto(sqlPreenche);
        tPreencheSql.push_back(t.nsecsElapsed() / 1e9);
    }
    fechaAfloramento();
    if (!caixas.textos.isEmpty()) {
        out << "caixas inesperadas: " << caixas.textos.join(QLatin1String(" | ")) << "\n";
        return 1;
    }

    const double af = mediana(tAflo), afs = mediana(tAfloSql), li = mediana(tLinha);
    const double ls = mediana(tLista), lss = mediana(tListaSql), pr = mediana(tPreenche), prs = mediana(tPreencheSql);
    out << "Afloramento gravado com 50 rochas; medianas de " << repeticoes << " aberturas\n";
    out << "Janela de afloramento, carga + exibição do registro (sem o diálogo do geólogo): " << ms(af) << "\n";
    out << "  os " << sqlAfloramento.size() << " SELECTs que ela executa, diretos no SQLite (" << linhasAflo
        << " linhas): " << ms(afs) << "  -> razão " << QString::number(af / afs, 'f', 1) << "x\n";
    out << "  só o SELECT da linha do afloramento: " << ms(li) << "  -> razão " << QString::number(af / li, 'f', 0)
        << "x\n";
    out << "  dos quais a construção dos controles da janela (sem consulta): " << ms(mediana(tMontaAflo)) << "\n";
    out << "Lista de rochas, carga + preenchimento + exibição (\"&Rochas\"): " << ms(ls) << "\n";
    out << "  os " << sqlRochas.size() << " SELECTs que ela executa, diretos no SQLite (" << linhasLista
        << " linhas): " << ms(lss) << "  -> razão " << QString::number(ls / lss, 'f', 1) << "x\n";
    out << "  dos quais a construção dos controles da lista (sem consulta): " << ms(mediana(tMontaLista)) << "\n";
    out << "Lista de rochas, só MONTA_GRID + PREENCHE_GRID (50 linhas): " << ms(pr) << "\n";
    out << "  o SELECT da lista, direto no SQLite: " << ms(prs) << "  -> razão " << QString::number(pr / prs, 'f', 1)
        << "x\n";
    out << "SELECTs da janela de afloramento:\n";
    for (const QString &s : sqlAfloramento)
        out << "  " << s.left(150) << "\n";
    out.flush();

    setMessageSink(nullptr);
    Forms::descartaTodas();
    FechaConexaoPrincipal();
    FechaConexaoRecMin();
    FechaConexaoPetrografia();
    return 0;
}
