// The substance-complements road through the real windows, wired as the
// program wires them: AR-0001's iron mine, its iron ore's "Complementos",
// a mining with its starred unit, a production with two grades, a reserve
// with a grade, the six links (type-ahead in the four editable ones), an
// associated mineral, deletes from the hub (the production taking its
// grades), back to the substance record; then the resource turned a
// Depósito, whose hub takes no new mining, production or reserve.

#include "AplicacaoDeTeste.h"
#include "ApoioPercurso.h"
#include "EditoresLigacao.h"
#include "ListaDetalhe.h"
#include "LookupCombo.h"
#include "frmIncluir_Recursos.h"
#include "frmIncluir_Substancia.h"
#include "frmProd_Teor.h"
#include "frmReser_Teor.h"
#include "frmSubs_Assoc.h"
#include "frmSubs_Complementos.h"
#include "frmSubs_Lavra.h"
#include "frmSubs_Producao.h"
#include "frmSubs_Reserva.h"
#include "frmSubstancia.h"

#include <QLabel>

using namespace percurso_teste;
using Hub = frmSubs_Complementos;

namespace {

int rm(const QString &sql, const db::Params &p = {}) { return cnRecMin.scalar(sql, p)->toInt(); }

// An editor E opened by the hub's add button of list `l`, filled by `preenche`,
// saved and closed; false when it did not come up.
template <class E> bool adiciona(Hub *h, int l, std::function<void(E *)> preenche)
{
    bool visto = false;
    quandoAberta<E>([&](E *e) {
        preenche(e);
        clica(e->cmdSalvar);
        clica(e->cmdSair);
    }, &visto);
    clica(h->painel(l).cmdIncluir);
    return visto;
}

// A grade added from a record editor's grade list.
template <class T> bool adicionaTeor(ListaDetalhe *teores, const QString &metal, const QString &teor)
{
    bool visto = false;
    quandoAberta<T>([&](T *t) {
        escolhe(t->cbCodSubsMetal, metal);
        redigita(t->txtTeor, teor);
        escolhe(t->cbUndTeor, QStringLiteral("%"));
        clica(t->cmdSalvar);
        clica(t->cmdSair);
    }, &visto);
    clica(teores->cmdIncluir);
    return visto;
}

// A link editor: `digitado` typed into its editable combo, or `escolhido` picked from its list.
template <class L> bool liga(Hub *h, int l, const QString &digitado, const QString &escolhido, QString *visto)
{
    return adiciona<L>(h, l, [&](L *e) {
        if (!digitado.isEmpty()) {
            e->combo->setFocus();
            QTest::keyClicks(e->combo, digitado);
        } else {
            escolhe(e->combo, escolhido);
        }
        *visto = e->combo->currentText();
    });
}

// The resource's substance list, and the iron ore's record opened from it.
frmIncluir_Substancia *abreMinerioDeFerro(frmIncluir_Recursos *r)
{
    clica(r->cmdSubst);
    frmSubstancia *l = Forms::loaded<frmSubstancia>();
    if (!l)
        return nullptr;
    duploClique(l->grid, linhaCom(l->grid, 2, QStringLiteral("Minério de ferro")));
    return Forms::loaded<frmIncluir_Substancia>();
}

} // namespace

class TstPercursoComplementos : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { encerraPercurso(); }
    void complementosDoMinerioDeFerro();
};

void TstPercursoComplementos::complementosDoMinerioDeFerro()
{
    PastaTeste pasta(true, true);
    MessageRecorder rec;
    iniciaPercurso();
    qint64 aflo = 0;
    frmAfloramento *o = abreAfloramentoDemo(QStringLiteral("AR-0001"), &aflo);
    QVERIFY(o);
    clica(o->cmdRecMin);
    frmIncluir_Recursos *r = Forms::loaded<frmIncluir_Recursos>();
    QVERIFY(r && r->isVisible());
    const qint64 recurso = frmIncluir_Recursos::pk;
    frmIncluir_Substancia *s = abreMinerioDeFerro(r);
    QVERIFY(s && s->isVisible());
    const qint64 substancia = frmIncluir_Substancia::pk;
    SEM_CAIXAS(rec);

    bool hubVisto = false;
    QString titulo;
    bool maximizada = false, lavraVista = false, producaoVista = false, reservaVista = false, assocVista = false;
    QStringList demo, lavras, producoes, reservas, assocs, texturasDepois, semSelecao;
    QString textura, estrutura, classe, alteracao, encaixante, hospedeira;
    bool unidadeFechada = false, unidadeAberta = false, anoFimFechado = false;
    QStringList teoresProducao, teoresReserva;
    qint64 producao = 0;
    quandoAberta<Hub>([&](Hub *h) {
        titulo = h->windowTitle();
        maximizada = h->isMaximized();
        for (int l = 0; l < h->listas(); ++l)
            demo << QString::number(h->painel(l).grid->rows() - 1);

        // Mining: open pit in strips since 2019, 1,2 Mt a year.
        lavraVista = adiciona<frmSubs_Lavra>(h, Hub::Lavra, [&](frmSubs_Lavra *e) {
            escolhe(e->cbTipoLavra, QStringLiteral("Céu aberto em tiras"));
            redigita(e->txtRecup, QStringLiteral("88,5"));
            redigita(e->txtAnoInicio, QStringLiteral("2019"));
            unidadeFechada = !e->cbUnidProd->isEnabled() && e->Label1->text() == QStringLiteral("Unidade de produção");
            redigita(e->txtProdAnual, QStringLiteral("1,2"));
            unidadeAberta = e->cbUnidProd->isEnabled() && e->Label1->text() == QStringLiteral("Unidade de produção*");
            escolhe(e->cbUnidProd, QStringLiteral("Mt"));
        });
        lavras = linhas(h->painel(Hub::Lavra).grid);

        // Production of 2025 (annual: no last year), 30,1 Mt with two grades.
        producaoVista = adiciona<frmSubs_Producao>(h, Hub::Producao, [&](frmSubs_Producao *e) {
            escolhe(e->cbPerProducao, QStringLiteral("Anual"));
            anoFimFechado = !e->txtAnoFim->isEnabled();
            redigita(e->txtAnoInicio, QStringLiteral("2025"));
            redigita(e->txtQtdProd, QStringLiteral("30,1"));
            escolhe(e->cbUndProd, QStringLiteral("Mt"));
            clica(e->cmdSalvar);
            producao = frmSubs_Producao::pk;
            adicionaTeor<frmProd_Teor>(e->teores, QStringLiteral("Ferro (Fe)"), QStringLiteral("63,9"));
            adicionaTeor<frmProd_Teor>(e->teores, QStringLiteral("Sílica (SiO2)"), QStringLiteral("4,2"));
            teoresProducao = linhas(e->teores->grid);
        });
        producoes = linhas(h->painel(Hub::Producao).grid);

        // A probable reserve (JORC) of 310 Mt at 55 % Fe.
        reservaVista = adiciona<frmSubs_Reserva>(h, Hub::Reserva, [&](frmSubs_Reserva *e) {
            escolhe(e->cbTipoReserv, QStringLiteral("Reserva provável"));
            escolhe(e->cbCritClas, QStringLiteral("JORC"));
            redigita(e->txtAnoCubagem, QStringLiteral("2025"));
            redigita(e->txtQtdMinerio, QStringLiteral("310"));
            escolhe(e->cbUndMinerio, QStringLiteral("Mt"));
            clica(e->cmdSalvar);
            adicionaTeor<frmReser_Teor>(e->teores, QStringLiteral("Ferro (Fe)"), QStringLiteral("55"));
            teoresReserva = linhas(e->teores->grid);
        });
        reservas = linhas(h->painel(Hub::Reserva).grid);

        // The six links: type-ahead in the four editable combos.
        liga<frmSubs_Textura>(h, Hub::Textura, QStringLiteral("mac"), {}, &textura);
        liga<frmSubs_Estrut>(h, Hub::Estrutura, QStringLiteral("Len"), {}, &estrutura);
        liga<frmSubs_Classe>(h, Hub::Classe, {}, QStringLiteral("Minerais industriais"), &classe);
        liga<frmSubs_Hidrotermal>(h, Hub::Hidrotermal, {}, QStringLiteral("Silicificação"), &alteracao);
        liga<frmSubs_Encaixante>(h, Hub::Encaixante, QStringLiteral("Quartzit"), {}, &encaixante);
        liga<frmSubs_Hospedeira>(h, Hub::Hospedeira, QStringLiteral("Dolom"), {}, &hospedeira);

        // Goethite, fourth in abundance (the demo's three orders are taken).
        assocVista = adiciona<frmSubs_Assoc>(h, Hub::Associacao, [&](frmSubs_Assoc *e) {
            if (!entradas(e->cbOrdem).contains(QStringLiteral("3")))
                escolhe(e->cbOrdem, QStringLiteral("4"));
            escolhe(e->cbAssoc, QStringLiteral("Goethita"));
        });
        assocs = linhas(h->painel(Hub::Associacao).grid);

        // Deletes: the massive texture at once, then no row selected.
        Grid *g = h->painel(Hub::Textura).grid;
        cliqueNaLinha(g, linhaCom(g, 2, QStringLiteral("Maciça")));
        clica(h->painel(Hub::Textura).cmdExcluir);
        texturasDepois = linhas(g);
        clica(h->painel(Hub::Textura).cmdExcluir);
        clica(h->painel(Hub::Associacao).cmdExcluir);
        semSelecao = rec.textos();
        rec.limpa();
        // ... and the new production, with its grades.
        g = h->painel(Hub::Producao).grid;
        cliqueNaLinha(g, linhaCom(g, 2, QStringLiteral("2025")));
        clica(h->painel(Hub::Producao).cmdExcluir);
        clica(h->cmdSair);
    }, &hubVisto);
    clica(s->cmdComplementos);
    QVERIFY(hubVisto);
    SEM_CAIXAS(rec);
    QCOMPARE(titulo, QStringLiteral("Complementos da Substância - Recurso Mineral Nº %1 - Substância Nº %2")
                         .arg(recurso)
                         .arg(substancia));
    QVERIFY(maximizada);
    // The demo's complements: one reserve, one mining, one enclosing rock, one class,
    // one structure, two textures, one alteration, one production, one host rock, three minerals.
    QCOMPARE(demo.join(u' '), QStringLiteral("1 1 1 1 1 2 1 1 1 3"));

    QVERIFY(lavraVista && unidadeFechada && unidadeAberta);
    QCOMPARE(lavras.size(), 2);
    QVERIFY2(lavras.filter(QStringLiteral("Céu aberto em tiras|2019|Mt")).size() == 1, qPrintable(lavras.join(" / ")));
    QCOMPARE(cnRecMin.scalar(QStringLiteral("SELECT PROD_ANUAL FROM RM_LAVRA_X_SUBS WHERE COD_RECMIN_SUBSTMIN = ?1 "
                                            "AND INI_LAVRA = 2019"),
                             {substancia})->toString(),
             QStringLiteral("1.2"));

    QVERIFY(producaoVista && anoFimFechado && producao > 0);
    QCOMPARE(teoresProducao.size(), 2);
    QVERIFY(teoresProducao.filter(QStringLiteral("Ferro (Fe)|63,9")).size() == 1);
    QCOMPARE(producoes.size(), 2);

    QVERIFY(reservaVista);
    QCOMPARE(teoresReserva.size(), 1);
    QCOMPARE(reservas.size(), 2);
    QVERIFY2(reservas.filter(QStringLiteral("Minério de ferro|Reserva provável|Mt")).size() == 1,
             qPrintable(reservas.join(" / ")));

    QCOMPARE(QStringList({textura, estrutura, classe, alteracao, encaixante, hospedeira}),
             QStringList({"Maciça", "Lente", "Minerais industriais", "Silicificação", "Quartzito", "Dolomito"}));
    QVERIFY(assocVista);
    QCOMPARE(assocs.size(), 4);
    QVERIFY(assocs.filter(QStringLiteral("Goethita|4")).size() == 1);

    // The texture went at once; the second delete and the association's found no row.
    QCOMPARE(texturasDepois.size(), 2);
    QCOMPARE(texturasDepois.filter(QStringLiteral("Maciça")).size(), 1); // the demo's own
    QCOMPARE(rm(QStringLiteral("SELECT count(*) FROM RM_TEXTMIN_X_SUBS WHERE COD_RECMIN_SUBSTMIN = ?1"), {substancia}), 2);
    QCOMPARE(semSelecao, QStringList({QStringLiteral("Selecione um item no grid."), QStringLiteral("Selecione um item.")}));
    // The production went with its two grades; the demo's stays with its own.
    QCOMPARE(rm(QStringLiteral("SELECT count(*) FROM RM_PRODUCAO_X_SUBS WHERE COD_PRODUCAO_X_SUBS = ?1"), {producao}), 0);
    QCOMPARE(rm(QStringLiteral("SELECT count(*) FROM RM_TEOR_PRODUCAO WHERE COD_PRODUCAO_SUBS = ?1"), {producao}), 0);
    QCOMPARE(rm(QStringLiteral("SELECT count(*) FROM RM_TEOR_PRODUCAO")), 2);

    // Back at the substance record, which goes on as it was.
    QVERIFY(s->isVisible() && Forms::loaded<frmIncluir_Substancia>() == s);
    QCOMPARE(frmIncluir_Substancia::pk, substancia);

    // The resource becomes a Depósito: its hub takes no new mining, production or reserve.
    clica(s->cmdSair);
    clica(Forms::loaded<frmSubstancia>()->cmdSair);
    QVERIFY(r->isVisible());
    clica(r->cmdEdit);
    QVERIFY(escolhe(r->cbStatus, QStringLiteral("Depósito")));
    QVERIFY(escolhe(r->cbGrauImp, QStringLiteral("Jazida")));
    clica(r->cmdSalvar);
    SEM_CAIXAS(rec);
    s = abreMinerioDeFerro(r);
    QVERIFY(s);
    QStringList abertos;
    hubVisto = false;
    quandoAberta<Hub>([&](Hub *h) {
        for (int l = 0; l < h->listas(); ++l)
            abertos << (h->painel(l).cmdIncluir->isEnabled() ? QStringLiteral("+") : QStringLiteral("-"));
        clica(h->cmdSair);
    }, &hubVisto);
    clica(s->cmdComplementos);
    QVERIFY(hubVisto);
    // Reserve, mining, enclosing, class, structure, texture, alteration, production, host, association.
    QCOMPARE(abertos.join(QString()), QStringLiteral("--+++++-++"));
    SEM_CAIXAS(rec);
}

BRELVO_TEST_MAIN(TstPercursoComplementos)
#include "tst_percurso_complementos.moc"
