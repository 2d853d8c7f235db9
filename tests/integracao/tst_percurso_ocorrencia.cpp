// The mineral-occurrence road through the real windows, wired as the program
// wires them: AR-0002's "&Ocorrência mineral", a new resource (an inactive
// underground gold mine) saved with its main substance, a second substance,
// an ore body, a gangue mineral and the metallogeny from lists whose record
// windows open beside them, the resource turned into an active garimpo,
// reopened from the outcrop window, deleted (a new resource starts), entered
// again as a plain occurrence and finally deleted with its outcrop.

#include "AplicacaoDeTeste.h"
#include "ApoioPercurso.h"
#include "LookupCombo.h"
#include "frmGanga.h"
#include "frmGeom.h"
#include "frmIncluir_Recursos.h"
#include "frmIncluir_Substancia.h"
#include "frmMetalog.h"
#include "frmSubs_Complementos.h"
#include "frmSubstancia.h"

#include <QGroupBox>

using namespace percurso_teste;

namespace {

QVariant rm(const QString &sql, const db::Params &p = {})
{
    const auto v = cnRecMin.scalar(sql, p);
    return v ? *v : QVariant();
}

// Rows of the resource in each child table, "substances/ore bodies/gangue/metallogeny".
QString filhos(qint64 recurso)
{
    QStringList n;
    for (const char *t : {"RM_RECMIN_SUBSTMIN", "RM_GEOMETRIA", "RM_GANGA", "RM_METALOGENIA"})
        n << rm(QStringLiteral("SELECT count(*) FROM %1 WHERE COD_REC_MIN = ?1").arg(QLatin1String(t)), {recurso})
                 .toString();
    return n.join(QLatin1Char('/'));
}

// The resource row's status columns, "status grau | loc sitMina minaInat | sitGar garInat" (NULL as "-").
QString colunasStatus(qint64 recurso)
{
    db::Statement st = cnRecMin.query(
        QStringLiteral("SELECT COD_STATUS_ECON, COD_STATUS_GRAUIMPO, COD_LOC_MINA, COD_SIT_MINA, COD_MINA_INATIVA, "
                       "COD_SIT_GARIMPO, COD_GARIMPO_INATIVO FROM RM_RECURSOSMINERAIS WHERE COD_REC_MIN = ?1"),
        {recurso});
    if (!st.next())
        return QStringLiteral("(sem linha)");
    QStringList v;
    for (int i = 0; i < 7; ++i)
        v << (st.value(i).isNull() ? QStringLiteral("-") : st.value(i).toString());
    return v.mid(0, 2).join(u' ') + QStringLiteral(" | ") + v.mid(2, 3).join(u' ') + QStringLiteral(" | ") +
           v.mid(5, 2).join(u' ');
}

// A list button of the resource window: the list L in its place.
template <class L> L *abreLista(frmIncluir_Recursos *r, QPushButton *botao)
{
    clica(botao);
    L *l = Forms::loaded<L>();
    return l && l->isVisible() && !r->isVisible() ? l : nullptr;
}

// The list's add button: its record window R beside it, the list still up.
template <class R> R *incluiAoLado(ListWindow *l)
{
    clica(l->cmdIncluir);
    R *f = Forms::loaded<R>();
    return f && f->isVisible() && !f->isModal() && l->isVisible() && f->emEdicao() ? f : nullptr;
}

// Leaves a list and its record window, as the user does: the record first.
template <class R> void saiDaLista(ListWindow *l)
{
    if (R *f = Forms::loaded<R>())
        clica(f->cmdSair);
    clica(l->cmdSair);
}

} // namespace

class TstPercursoOcorrencia : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { encerraPercurso(); }
    void garimpoDoCardoso();
};

void TstPercursoOcorrencia::garimpoDoCardoso()
{
    PastaTeste pasta(true, true);
    MessageRecorder rec;
    iniciaPercurso();
    qint64 aflo = 0;
    frmAfloramento *o = abreAfloramentoDemo(QStringLiteral("AR-0002"), &aflo);
    QVERIFY(o);
    SEM_CAIXAS(rec);

    // No resource yet: a new one, with its main substance, in the outcrop window's place.
    clica(o->cmdRecMin);
    frmIncluir_Recursos *r = Forms::loaded<frmIncluir_Recursos>();
    QVERIFY(r && r->isVisible() && !o->isVisible());
    QVERIFY(r->emEdicao());
    QCOMPARE(r->alturaTwips(), frmIncluir_Recursos::kAlturaComSubstancia);
    QVERIFY(!r->fraSubstancia->isHidden());
    QCOMPARE(r->txtCodAflo->text(), QString::number(aflo));

    // An inactive underground mine: the mine group and its inactive detail.
    QVERIFY(escolhe(r->cbStatus, QStringLiteral("Mina")));
    QVERIFY(r->grupoMinaVisivel() && !r->grupoGarimpoVisivel());
    QCOMPARE(entradas(r->cbGrauImp), QStringList{QStringLiteral("Jazida")});
    QVERIFY(escolhe(r->cbGrauImp, QStringLiteral("Jazida")));
    QVERIFY(escolhe(r->cbLocMina, QStringLiteral("Subterrânea")));
    QVERIFY(!r->cbMinaInat->isEnabled());
    QVERIFY(escolhe(r->cbSitMina, QStringLiteral("Inativa")));
    QVERIFY(r->cbMinaInat->isEnabled());
    QVERIFY(escolhe(r->cbMinaInat, QStringLiteral("Paralisada")));
    // Gold, primary, main, 2090,5 Ma by U-Pb.
    QVERIFY(escolhe(r->cbSubstancia, QStringLiteral("Ouro")));
    QVERIFY(escolhe(r->cbTipoGenetico, QStringLiteral("Primário")));
    QVERIFY(escolhe(r->cbImportancia, QStringLiteral("Principal")));
    QVERIFY(escolhe(r->cbMetGeocron, QStringLiteral("U-Pb")));
    redigita(r->txtIdaMin, QStringLiteral("2090,5"));
    clica(r->cmdSalvar);
    SEM_CAIXAS(rec);
    QVERIFY(!r->emEdicao());
    const qint64 recurso = frmIncluir_Recursos::pk;
    QVERIFY(recurso > 0);
    QCOMPARE(rm(QStringLiteral("SELECT COD_AFLO FROM RM_RECURSOSMINERAIS WHERE COD_REC_MIN = ?1"), {recurso}).toLongLong(),
             aflo);
    QCOMPARE(colunasStatus(recurso), QStringLiteral("1 1 | 2 2 2 | - -"));
    {
        db::Statement st = cnRecMin.query(QStringLiteral("SELECT COD_SUBSTMIN, COD_TP_GENETICO, COD_TPIMPO, "
                                                         "IDA_MINERALIZACAO, COD_METODO_GEOCRON FROM RM_RECMIN_SUBSTMIN "
                                                         "WHERE COD_REC_MIN = ?1"),
                                          {recurso});
        QVERIFY(st.next());
        QCOMPARE(st.value(0).toInt(), 1);
        QCOMPARE(st.value(1).toInt(), 1);
        QCOMPARE(st.value(2).toInt(), 1);
        QCOMPARE(st.value(3).toDouble(), 2090.5);
        QCOMPARE(st.value(4).toInt(), 1);
        QVERIFY(!st.next());
    }
    // Stored: the main-substance part goes, the window gets shorter.
    QVERIFY(r->fraSubstancia->isHidden());
    QCOMPARE(r->alturaTwips(), frmIncluir_Recursos::kAlturaSemSubstancia);

    // "&Substância": the list in the resource window's place, the main substance in it.
    frmSubstancia *subs = abreLista<frmSubstancia>(r, r->cmdSubst);
    QVERIFY(subs);
    QCOMPARE(linhas(subs->grid), QStringList{QString::number(rm(QStringLiteral(
                                                 "SELECT COD_RECMIN_SUBSTMIN FROM RM_RECMIN_SUBSTMIN WHERE COD_REC_MIN = ?1"),
                                                 {recurso}).toLongLong()) + QStringLiteral("|Ouro|Primário|Principal")});
    // Silver as the second: the record beside the list, gold and "Principal" no longer offered.
    frmIncluir_Substancia *s = incluiAoLado<frmIncluir_Substancia>(subs);
    QVERIFY(s);
    QVERIFY(!entradas(s->cbSubstancia).contains(QStringLiteral("Ouro")));
    QVERIFY(!entradas(s->cbImportancia).contains(QStringLiteral("Principal")));
    QVERIFY(escolhe(s->cbSubstancia, QStringLiteral("Prata")));
    QVERIFY(escolhe(s->cbTipoGenetico, QStringLiteral("Primário")));
    QVERIFY(escolhe(s->cbImportancia, QStringLiteral("Subproduto")));
    clica(s->cmdSalvar);
    SEM_CAIXAS(rec);
    QVERIFY(!s->emEdicao());
    QCOMPARE(subs->grid->rows(), 3);
    QVERIFY(linhaCom(subs->grid, 2, QStringLiteral("Prata")) > 0);
    // Its complements: the hub of the silver, modal over the record.
    QVERIFY(s->cmdComplementos->isEnabled());
    bool hubVisto = false;
    QString tituloHub;
    quandoAberta<frmSubs_Complementos>([&](frmSubs_Complementos *h) {
        tituloHub = h->windowTitle();
        clica(h->cmdSair);
    }, &hubVisto);
    clica(s->cmdComplementos);
    QVERIFY(hubVisto);
    QVERIFY(tituloHub.endsWith(QStringLiteral(" - Substância Nº ") + QString::number(frmIncluir_Substancia::pk)));
    SEM_CAIXAS(rec);
    // The main substance asked from the list while its record is open: shown, not deletable.
    duploClique(subs->grid, linhaCom(subs->grid, 2, QStringLiteral("Ouro")));
    QCOMPARE(Forms::loaded<frmIncluir_Substancia>(), s);
    QCOMPARE(s->cbSubstancia->currentText(), QStringLiteral("Ouro"));
    QVERIFY(!s->cmdDelete->isEnabled());
    saiDaLista<frmIncluir_Substancia>(subs);
    QVERIFY(!Forms::isLoaded<frmSubstancia>() && !Forms::isLoaded<frmIncluir_Substancia>());
    QVERIFY(r->isVisible());

    // "&Geometria": a quartz vein 120 m long, 0,8 m thick, plunging 70 to 045.
    frmGeom *geom = abreLista<frmGeom>(r, r->cmdGeom);
    QVERIFY(geom);
    QCOMPARE(geom->grid->rows(), 1);
    frmIncluir_Geom *g = incluiAoLado<frmIncluir_Geom>(geom);
    QVERIFY(g);
    redigita(g->txtNomCorpo, QStringLiteral("Veio do Cardoso"));
    redigita(g->txtComprim, QStringLiteral("120"));
    redigita(g->txtEspess, QStringLiteral("0,8"));
    redigita(g->txtAzimute, QStringLiteral("45"));
    redigita(g->txtAngulo, QStringLiteral("70"));
    clica(g->cmdSalvar);
    SEM_CAIXAS(rec);
    // The list beside is rebuilt when its record window closes.
    clica(g->cmdSair);
    QCOMPARE(geom->grid->rows(), 2);
    QVERIFY(linhaCom(geom->grid, 2, QStringLiteral("Veio do Cardoso")) > 0);
    QCOMPARE(rm(QStringLiteral("SELECT ESPESSURA FROM RM_GEOMETRIA WHERE COD_REC_MIN = ?1"), {recurso}).toDouble(), 0.8);
    saiDaLista<frmIncluir_Geom>(geom);
    QVERIFY(r->isVisible());

    // "G&anga": quartz.
    frmGanga *ganga = abreLista<frmGanga>(r, r->cmdGanga);
    QVERIFY(ganga);
    frmIncluir_Ganga *gg = incluiAoLado<frmIncluir_Ganga>(ganga);
    QVERIFY(gg);
    QVERIFY(escolhe(gg->cbCodMineral, QStringLiteral("Quartzo")));
    clica(gg->cmdSalvar);
    SEM_CAIXAS(rec);
    clica(gg->cmdSair);
    QVERIFY(linhaCom(ganga->grid, 2, QStringLiteral("Quartzo")) > 0);
    saiDaLista<frmIncluir_Ganga>(ganga);

    // "&Metalogenia": phyllite host, regional metamorphism → orogenic → gold in quartz veins → vein type.
    frmMetalog *metal = abreLista<frmMetalog>(r, r->cmdMetal);
    QVERIFY(metal);
    frmIncluir_Metalog *m = incluiAoLado<frmIncluir_Metalog>(metal);
    QVERIFY(m);
    QVERIFY(escolhe(m->cbTipoRH, QStringLiteral("Filito")));
    QVERIFY(escolhe(m->cbNatureza, QStringLiteral("Metamórfico regional")));
    QVERIFY(escolhe(m->cbClasse, QStringLiteral("Orogênico")));
    QVERIFY(escolhe(m->cbModelo, QStringLiteral("Ouro em veios de quartzo")));
    QCOMPARE(entradas(m->cbAssocia), QStringList({QStringLiteral("Filoneana"), QStringLiteral("Brechada")}));
    QVERIFY(escolhe(m->cbAssocia, QStringLiteral("Filoneana")));
    clica(m->cmdSalvar);
    SEM_CAIXAS(rec);
    clica(m->cmdSair);
    QCOMPARE(metal->grid->rows(), 2);
    {
        db::Statement st = cnRecMin.query(QStringLiteral("SELECT COD_TIPOLOGIA, COD_PROCESSO, COD_CLASSIFICACAO, "
                                                         "COD_MOD_DEPOSITO, COD_TP_MINERALIZACAO FROM RM_METALOGENIA "
                                                         "WHERE COD_REC_MIN = ?1"),
                                          {recurso});
        QVERIFY(st.next());
        QCOMPARE(QStringList({st.value(0).toString(), st.value(1).toString(), st.value(2).toString(),
                              st.value(3).toString(), st.value(4).toString()}),
                 QStringList({"14", "9", "11", "9", "57"}));
    }
    saiDaLista<frmIncluir_Metalog>(metal);
    QCOMPARE(filhos(recurso), QStringLiteral("2/1/1/1"));

    // "&Alterar": the mine was taken over by garimpeiros. The mine group goes,
    // its situation is cleared at the save, the location stays.
    clica(r->cmdEdit);
    QVERIFY(r->emEdicao());
    QVERIFY(escolhe(r->cbStatus, QStringLiteral("Garimpo")));
    QVERIFY(r->grupoGarimpoVisivel() && !r->grupoMinaVisivel());
    QCOMPARE(entradas(r->cbGrauImp), QStringList({QStringLiteral("Jazida"), QStringLiteral("Depósito")}));
    QVERIFY(escolhe(r->cbGrauImp, QStringLiteral("Depósito")));
    QVERIFY(escolhe(r->cbSitGarimpo, QStringLiteral("Ativa")));
    QVERIFY(!r->cbGarInat->isEnabled());
    clica(r->cmdSalvar);
    SEM_CAIXAS(rec);
    QVERIFY(!r->emEdicao());
    QCOMPARE(colunasStatus(recurso), QStringLiteral("2 3 | 2 - - | 1 -"));
    QCOMPARE(filhos(recurso), QStringLiteral("2/1/1/1"));

    // Back to the outcrop and in again: the stored resource, as saved.
    clica(r->cmdSair);
    QVERIFY(!Forms::isLoaded<frmIncluir_Recursos>());
    QVERIFY(o->isVisible());
    clica(o->cmdRecMin);
    r = Forms::loaded<frmIncluir_Recursos>();
    QVERIFY(r && r->isVisible() && !r->emEdicao());
    QCOMPARE(frmIncluir_Recursos::pk, recurso);
    QVERIFY(r->cbStatus->currentText().endsWith(QStringLiteral("Garimpo")));
    QVERIFY(r->cbGrauImp->currentText().endsWith(QStringLiteral("Depósito")));
    QVERIFY(r->grupoGarimpoVisivel() && !r->grupoMinaVisivel());
    QCOMPARE(r->alturaTwips(), frmIncluir_Recursos::kAlturaSemSubstancia);

    // "A&pagar", confirmed: everything of the resource goes; a new one starts.
    clica(r->cmdDelete);
    QCOMPARE(rec.textos(), QStringList{msgRecurso::perguntaExcluir});
    rec.limpa();
    QCOMPARE(rm(QStringLiteral("SELECT count(*) FROM RM_RECURSOSMINERAIS WHERE COD_AFLO = ?1"), {aflo}).toInt(), 0);
    QCOMPARE(filhos(recurso), QStringLiteral("0/0/0/0"));
    QVERIFY(r->isVisible() && r->emEdicao());
    QCOMPARE(r->alturaTwips(), frmIncluir_Recursos::kAlturaComSubstancia);
    QVERIFY(!r->fraSubstancia->isHidden());

    // A gold occurrence entered again ...
    QVERIFY(escolhe(r->cbStatus, QStringLiteral("Ocorrência")));
    QVERIFY(!r->grupoMinaVisivel() && !r->grupoGarimpoVisivel());
    QVERIFY(escolhe(r->cbGrauImp, QStringLiteral("Indício")));
    QVERIFY(escolhe(r->cbSubstancia, QStringLiteral("Ouro")));
    QVERIFY(escolhe(r->cbTipoGenetico, QStringLiteral("Aluvionar")));
    QVERIFY(escolhe(r->cbImportancia, QStringLiteral("Principal")));
    clica(r->cmdSalvar);
    SEM_CAIXAS(rec);
    const qint64 segundo = frmIncluir_Recursos::pk;
    QVERIFY(segundo > 0 && segundo != recurso);
    QCOMPARE(colunasStatus(segundo), QStringLiteral("4 7 | - - - | - -"));
    // (an occurrence has no ore bodies, gangue or metallogeny)
    QVERIFY(!r->cmdGeom->isEnabled() && !r->cmdGanga->isEnabled() && !r->cmdMetal->isEnabled());
    QVERIFY(r->cmdSubst->isEnabled());
    QCOMPARE(filhos(segundo), QStringLiteral("1/0/0/0"));

    // ... then the outcrop deleted from its window: the resource and its substance go with it.
    clica(r->cmdSair);
    QVERIFY(o->isVisible());
    clica(o->cmdDelete);
    QCOMPARE(rec.caixas.size(), 1);
    QCOMPARE(cnPrincipal.scalar(QStringLiteral("SELECT count(*) FROM BV_CADASTRO_LOCALIZACAO WHERE COD_AFLORAMENTO_TEMP = ?1"),
                                {aflo})->toInt(),
             0);
    QCOMPARE(rm(QStringLiteral("SELECT count(*) FROM RM_RECURSOSMINERAIS WHERE COD_AFLO = ?1"), {aflo}).toInt(), 0);
    QCOMPARE(filhos(segundo), QStringLiteral("0/0/0/0"));
    // The demo's own resource, on AR-0001, untouched.
    QCOMPARE(filhos(1), QStringLiteral("2/1/2/1"));
}

BRELVO_TEST_MAIN(TstPercursoOcorrencia)
#include "tst_percurso_ocorrencia.moc"
