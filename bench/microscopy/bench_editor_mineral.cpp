// Times the mineral editor of a thin section over a mineral lookup of 6,000
// rows (the shipped minerals and their varieties). Timed: the load of the
// editor for a stored mineral through the registry (the four lookups filled,
// the row read and shown), set against its SELECTs replayed directly through
// the SQLite C API; and one type-ahead key in the mineral combo
// (LookupCombo::completa): a first letter, a letter deep in a long common
// prefix, and a letter no entry continues (the whole list walked). Prints
// medians and PASS or FAIL against the targets: the load under 60 ms, each
// key under 2 ms; and the query plans of the load's SELECTs. Exits with 1 on
// FAIL.
//
// Usage: bench_editor_mineral [repetitions, default 50]

#include "ApoioBench.h"
#include "GanchosPetrografia.h"
#include "frmMicro_Minerais.h"

#include <QLineEdit>

using namespace bench;
using F = frmMicro_Minerais;

namespace {

constexpr int kMinerais = 6000;
constexpr double kLimiteCarga = 0.060; // seconds
constexpr double kLimiteTecla = 0.002;

// Tops the shipped minerals up to kMinerais rows with varieties of them
// ("Quartzo, variedade 0042"), so many entries share a prefix as real
// lists of varieties do.
void preencheMinerais()
{
    QStringList nomes;
    {
        db::Statement st = cnPetrografia.query(QStringLiteral("SELECT DES_MINERAL FROM BB_MINERAL"));
        while (st.next())
            nomes << st.text(0);
    }
    if (nomes.isEmpty())
        qFatal("BB_MINERAL vazio");
    const int faltam = kMinerais - int(nomes.size());
    db::Transaction tr(cnPetrografia);
    db::Statement st(cnPetrografia, QStringLiteral("INSERT INTO BB_MINERAL (COD_MINERAL, DES_MINERAL) VALUES (?1, ?2)"));
    for (int i = 0; i < faltam; ++i) {
        st.reset();
        st.bindAll({qint64(100000 + i), QStringLiteral("%1, variedade %2").arg(nomes[i % nomes.size()]).arg(i, 4, 10, QLatin1Char('0'))})
            .run();
    }
    tr.commit();
}

qint64 insereMineral()
{
    cnPetrografia.exec(QStringLiteral("INSERT INTO PET_MICRO_MINERAL (COD_LAMINA, COD_NOME_MINERAL, COD_TP_PERCENTUAL, "
                                      "NU_PERCENTUAL_MINERAL, COD_ORDEM_SEQ_MINERAL, TAMANHO_MAX, TAMANHO_MEDIO, "
                                      "TAMANHO_MIN, COR_MINERAL, INTENSIDADE_REFLEXAO_INTERNA, COR_REFLEXAO_INTERNA, "
                                      "COD_QUALIFICADOR) VALUES (1, 1, 2, 12.5, 3, 2.0, 0.75, 0.1, 'incolor', 'fraca', "
                                      "'branca', 6)"));
    return cnPetrografia.lastInsertId();
}

// One key on the mineral combo typed after `antes` (no selection); the
// entry it must choose begins with antes + tecla, or none when `nada`.
struct Tecla {
    const char *nome;
    QString antes;
    char tecla;
    bool nada;
};

} // namespace

int main(int argc, char **argv)
{
    Bancada bancada(argc, argv);
    const int repeticoes = argumento(argc, argv, 50, 3);

    Pasta pasta;
    preencheMinerais();
    const int linhas = cnPetrografia.scalar(QStringLiteral("SELECT count(*) FROM BB_MINERAL"))->toInt();
    const qint64 k = insereMineral();
    F::pk = k;

    // Warm-up load, recording its SELECTs.
    const QStringList sqlCarga = grava([] { Forms::get<F>(); }, cnPetrografia);
    F *f = Forms::loaded<F>();
    auto confere = [&f, linhas]() {
        return f->cbMineral->count() == linhas && f->cbMineral->currentText() == QLatin1String("Quartzo") &&
               f->txtPer->text() == QLatin1String("12,5") && f->txtTamMed->text() == QLatin1String("0,75") &&
               !f->emEdicao();
    };
    if (linhas != kMinerais || !confere() || !bancada.semCaixas()) {
        out() << "o editor não mostrou o mineral sobre " << linhas << " minerais: " << bancada.textos() << "\n";
        return 1;
    }

    std::vector<double> tCarga, tDireto;
    int linhasDiretas = 0;
    for (int i = 0; i < repeticoes; ++i) {
        descarta(Forms::loaded<F>());
        F::pk = k;
        tCarga.push_back(segundos([&f] { f = &Forms::get<F>(); }));
        tDireto.push_back(segundos([&] { linhasDiretas = direto(sqlCarga, k, cnPetrografia); }));
    }
    if (!confere() || !bancada.semCaixas()) {
        out() << "a carga repetida não mostrou o mineral: " << bancada.textos() << "\n";
        return 1;
    }

    // Type-ahead in edit mode.
    f->Alterar();
    LookupCombo *c = f->cbMineral;
    QLineEdit *le = c->lineEdit();
    // A variety deep in the sorted list: all but its last digit typed.
    QString variedade;
    for (int i = c->count() - 1; i >= 0 && variedade.isEmpty(); --i)
        if (c->itemText(i).contains(QLatin1String(", variedade ")))
            variedade = c->itemText(i);
    const Tecla teclas[] = {
        {"primeira letra", QString(), 'Z', false},
        {"dentro de um prefixo comum", variedade.chopped(1), variedade.back().toLatin1(), false},
        {"letra que nada continua", variedade, 'x', true},
    };
    bool teclasOk = true;
    std::vector<double> medianasTecla;
    for (const Tecla &t : teclas) {
        std::vector<double> tempos;
        QString visto;
        for (int i = 0; i < repeticoes * 4; ++i) {
            c->setCurrentIndex(-1);
            le->clear();
            // What came before typed as the user types it: a text the program
            // wrote would start a new search at the key.
            for (const QChar k : t.antes)
                c->completa(k.unicode());
            tempos.push_back(segundos([c, &t] { c->completa(t.tecla); }));
            visto = c->escolhido() ? c->currentText() : QString();
        }
        const QString busca = t.antes + QLatin1Char(t.tecla);
        if (t.nada ? !visto.isEmpty() : !visto.startsWith(busca, Qt::CaseInsensitive)) {
            out() << "tecla '" << t.tecla << "' (" << t.nome << ") escolheu \"" << visto << "\" após \"" << t.antes
                  << "\"\n";
            return 1;
        }
        medianasTecla.push_back(mediana(tempos));
    }

    const double carga = mediana(tCarga), dir = mediana(tDireto);
    out() << "BB_MINERAL: " << linhas << " linhas; medianas de " << repeticoes << " repetições\n";
    out() << "Os " << sqlCarga.size() << " SELECTs da carga, diretos no SQLite (" << linhasDiretas
          << " linhas): " << ms(dir) << "\n";
    out() << "Carga do editor de um mineral gravado (Forms::get): " << ms(carga) << "  -> razão " << razao(carga, dir)
          << "\n";
    // A mineral list sorted at each load ("USE TEMP B-TREE FOR ORDER BY")
    // pays the accent-folding collation for every comparison; an index on
    // the description in that collation lets the load walk it in order.
    out() << "Planos dos SELECTs:\n";
    for (const QString &s : sqlCarga)
        out() << "  " << s.section(QLatin1String(" FROM "), 1).section(QLatin1Char(' '), 0, 0) << ": "
              << plano(s, k, cnPetrografia).join(QLatin1String("; ")) << "\n";
    const bool cargaOk = carga < kLimiteCarga;
    out() << (cargaOk ? "PASS" : "FAIL") << ": carga " << ms(carga) << " (meta < " << ms(kLimiteCarga) << ")\n";
    for (size_t i = 0; i < medianasTecla.size(); ++i) {
        const bool ok = medianasTecla[i] < kLimiteTecla;
        teclasOk = teclasOk && ok;
        out() << (ok ? "PASS" : "FAIL") << ": uma tecla, " << teclas[i].nome << ": " << ms(medianasTecla[i])
              << " (meta < " << ms(kLimiteTecla) << ")\n";
    }
    out().flush();

    bancada.encerra();
    return fim(cargaOk && teclasOk);
}
