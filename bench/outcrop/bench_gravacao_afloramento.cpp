// Times the outcrop window's "&Alterar" + "&Confirmar" of one changed box
// on a file of 300,000 outcrops, and the part of it that reads stored rows
// again under the write lock (the row by its key, the field number's use,
// the sheet's rights): the save as it was ran the same steps without them.
// Target: that part costs at most 1 ms a save.
//
// Usage: bench_gravacao_afloramento [saves, default 200] [outcrops, default 300000]

#include "AfloramentoBench.h"
#include "ApoioBench.h"
#include "NumeroCampo.h"
#include "RegistroAfloramento.h"
#include "RegrasAfloramento.h"
#include "SessaoUsuario.h"
#include "frmAfloramento.h"

#include <QHash>
#include <QLineEdit>
#include <QPushButton>

using namespace bench;

int main(int argc, char **argv)
{
    Bancada bancada(argc, argv);
    const int repeticoes = argumento(argc, argv, 200, 5);
    const int afloramentos = argc > 2 ? std::max(1000, std::atoi(argv[2])) : 300000;
    Pasta pasta(true);
    const qint64 folha = kFolhaDemo;
    sessaoDemo();

    qint64 pk = 0;
    {
        db::Transaction tr(cnPrincipal);
        db::Statement ins(cnPrincipal,
                          QStringLiteral("INSERT INTO BV_CADASTRO_LOCALIZACAO (AFLO_CAMPO, COD_FOLHA, TOPONIMIA,"
                                         " COD_CENTRO_DE_CUSTO, LATITUDE, LONGITUDE) VALUES (?1, ?2, ?3, 1, '-20.1', '-43.9')"));
        for (int i = 0; i < afloramentos; ++i) {
            const QChar a(QLatin1Char(char('B' + i % 24)));
            const QChar b(QLatin1Char(char('A' + (i / 24) % 26)));
            ins.bind(1, QStringLiteral("%1%2-%3").arg(a).arg(b).arg(i % 10000, 4, 10, QLatin1Char('0')));
            ins.bind(2, folha + i % 2);
            ins.bind(3, QStringLiteral("Afloramento de teste número %1, estrada vicinal").arg(i));
            ins.run();
            ins.reset();
        }
        pk = insereAfloramentoCompleto();
        tr.commit();
    }

    registraJanelasAfloramento();
    frmAfloramento::acao = -1;
    frmAfloramento::pk = pk;
    frmAfloramento &f = Forms::get<frmAfloramento>();
    if (f.txtCodBrelvo->text() != QLatin1String("AR-0050") || !bancada.semCaixas()) {
        out() << "a janela de afloramento não mostrou o registro: " << bancada.textos() << "\n";
        return 1;
    }

    // The reads the save now adds, each timed inside a write transaction as
    // in the save (the transaction itself the save had already).
    double tLinha = 0, tNumero = 0, tFolha = 0;
    const auto releituras = [&] {
        db::Transaction t(cnPrincipal);
        tLinha = segundos([&] {
            db::Statement st = cnPrincipal.query(
                QStringLiteral("SELECT * FROM BV_CADASTRO_LOCALIZACAO WHERE COD_AFLORAMENTO_TEMP = ?1"), {pk});
            QHash<QString, db::Value> linha;
            if (st.next())
                for (int i = 0; i < st.columnCount(); ++i)
                    linha.insert(st.columnName(i).toUpper(), st.value(i));
            g_lidos = g_lidos + size_t(linha.size());
        });
        tNumero = segundos([&] {
            g_lidos = g_lidos + size_t(NumeroCampo::emUso(cnPrincipal, QStringLiteral("AR-0050"), 1, pk));
        });
        tFolha = segundos([&] { g_lidos = g_lidos + size_t(afloramentoDoUsuario(cnPrincipal, pk, strBaseUsuario)); });
        return tLinha + tNumero + tFolha;
    };

    std::vector<double> tGrava, tReleitura, tL, tN, tF;
    for (int i = 0; i < repeticoes; ++i) {
        f.cmdEdit->click();
        f.txtToponimia->setText(QStringLiteral("Serra da Moeda, corte %1").arg(i));
        tGrava.push_back(segundos([&] { f.Confirmar(); }));
        tReleitura.push_back(releituras());
        tL.push_back(tLinha);
        tN.push_back(tNumero);
        tF.push_back(tFolha);
    }
    const QString gravado = cnPrincipal
                                .scalar(QStringLiteral("SELECT TOPONIMIA FROM BV_CADASTRO_LOCALIZACAO"
                                                       " WHERE COD_AFLORAMENTO_TEMP = ?1"),
                                        {pk})
                                ->toString();
    if (!bancada.semCaixas() || gravado != QStringLiteral("Serra da Moeda, corte %1").arg(repeticoes - 1)) {
        out() << "a gravação falhou: " << bancada.textos() << "\n";
        return 1;
    }

    const double g = mediana(tGrava), r = mediana(tReleitura);
    out() << afloramentos << " afloramentos; medianas de " << repeticoes << " gravações\n";
    out() << "\"&Confirmar\" de uma caixa alterada: " << ms(g) << "\n";
    out() << "  das quais as leituras sob a trava: " << ms(r) << " (a linha " << ms(mediana(tL)) << ", o número de campo "
          << ms(mediana(tN)) << ", a folha " << ms(mediana(tF)) << ")\n";
    out() << "  a gravação sem elas, como era: " << ms(g - r) << "\n";
    out() << "Meta: leituras a mais até 1 ms -> " << (r <= 0.001 ? "OK" : "FORA DA META") << "\n";
    out().flush();
    bancada.encerra();
    return fim(r <= 0.001);
}
