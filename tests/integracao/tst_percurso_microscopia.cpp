// The microscope road through the real windows, wired as the program wires
// them: the demo granite's sample registered, a thin section (a plain thin
// section, whose lists wait for a classification), the microscopy hub:
// the classification that opens the other lists, a mineral with its seven
// kinds of characteristics, a petrogenesis, a photomicrograph with its
// picture, the mineral lists of three descriptions and the cements of two
// (the siliciclastic total refused past 100 %), and a mineral deleted in
// the hub taking its characteristics with it.

#include "AplicacaoDeTeste.h"
#include "ApoioPercurso.h"
#include "CimentosDescricao.h"
#include "EditoresMineral.h"
#include "HubWindow.h"
#include "LookupCombo.h"
#include "MineraisDescricao.h"
#include "frmClasPetro.h"
#include "frmClassificacao.h"
#include "frmIncluir_Petro.h"
#include "frmMicro_Complementos.h"
#include "frmMicro_Deform.h"
#include "frmMicro_FragMatriz.h"
#include "frmMicro_Hidrotermal.h"
#include "frmMicro_Ilustracao.h"
#include "frmMicro_Metamorfismo.h"
#include "frmMicro_Minerais.h"
#include "frmMicro_Petrogenese.h"
#include "frmMicro_Sedimentar.h"
#include "frmMineral_Complementos.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>

using namespace percurso_teste;
using Hub = frmMicro_Complementos;
using HubMineral = frmMineral_Complementos;

namespace {

// Counts through the petrography connection. Callers pass only COUNT queries, which give one row
// even when nothing matches, so the value is read directly and a missing row is not mapped to -1.
int conta(const QString &sql, const db::Params &p)
{
    return cnPetrografia.scalar(sql, p)->toInt();
}

// The hub's add button of a list, the editor E filled and saved by `preenche`
// and closed; false when the editor did not come up.
template <class E> bool adiciona(HubWindow::Painel &p, std::function<void(E *)> preenche)
{
    // Set by quandoAberta when editor E came up; it is what the function returns, so a caller can
    // tell an editor that never opened from one that saved nothing.
    bool visto = false;
    // The callback is armed before the click below, so it runs when that click opens E. Inside it,
    // E is filled, saved and then closed, in that order, so the hub's grid has the new row by the
    // time the click returns.
    quandoAberta<E>([&](E *e) {
        preenche(e);
        clica(e->cmdSalvar);
        clica(e->cmdSair);
    }, &visto);
    // This click is what opens E. Everything in the callback above happens during it.
    clica(p.cmdIncluir);
    return visto;
}

// A description listed in the hub, opened by a double click; its list button
// opens the list L, whose add button opens the editor R, where `grava` does
// its part. Gives the list's rows after the editor closed.
template <class D, class L, class R>
QStringList listaDaDescricao(HubWindow::Painel &p, QPushButton *D::*botao, std::function<void(R *)> grava)
{
    // Rows are copied out here while list L is still open, because L is closed before this
    // function returns.
    QStringList vistas;
    // One flag per level. A failure at any depth (description, list or editor) yields the sentinel
    // below instead of a partial list.
    bool descricao = false, lista = false, registro = false;
    // The three callbacks are nested, each armed before the click that opens its window. D's
    // callback arms L and presses the list button. L's callback arms R and presses add. R's
    // callback does `grava` and closes. Each window closes only after the one it opened has
    // closed.
    quandoAberta<D>([&](D *d) {
        quandoAberta<L>([&](L *l) {
            quandoAberta<R>([&](R *r) {
                // `grava` decides whether to save. Here R is only closed afterwards, so an editor
                // that saves nothing leaves L's rows unchanged.
                grava(r);
                clica(r->cmdSair);
            }, &registro);
            clica(l->cmdIncluir);
            // Read after cmdIncluir returns, that is after R's callback has saved and closed R, so
            // the new row is included.
            vistas = linhas(l->grid);
            clica(l->cmdSair);
        }, &lista);
        // The member pointer picks which button of D opens L. Different descriptions name it
        // differently (cmdMinEstrut, cmdMinIndice, cmdNatCim…).
        clica(d->*botao);
        clica(d->cmdSair);
    }, &descricao);
    // Row 1 is the first row under the grid's header; counts elsewhere take rows() minus one for
    // the same reason. This double click opens D and so runs the whole chain.
    duploClique(p.grid, 1);
    // The sentinel is one row, so a size check of 1 alone would pass. The endsWith checks on the
    // row's text are what catch a window that never opened.
    if (!descricao || !lista || !registro)
        return {QStringLiteral("janela não aberta")};
    return vistas;
}

} // namespace

// Both roads open their own demo data. Only the ending is shared: each test calls iniciaPercurso
// itself, after its PastaTeste and MessageRecorder are in place.
class TstPercursoMicroscopia : public QObject {
    Q_OBJECT

private slots:
    // Runs after every test slot, even one that failed part-way, so windows left open by a failed
    // road do not leak into the next test.
    void cleanup() { encerraPercurso(); }
    void laminaDoGranitoAoMineral();
    void laminaDemoDoGnaisse();
};

// Walks the granite from rock to sample, thin section and microscopy hub. Every window is driven
// by clicks; results are captured in the callbacks and checked only after the hub has closed.
void TstPercursoMicroscopia::laminaDoGranitoAoMineral()
{
    PastaTeste pasta(true, true);
    MessageRecorder rec;
    // Started after the folder and the message recorder exist, so any box shown during start-up is
    // recorded.
    iniciaPercurso();
    qint64 aflo = 0, granito = 0;
    frmIncluir_Rochas *rocha = abreRochaDemo(QStringLiteral("AR-0006"), QStringLiteral("Granito"), &aflo, &granito);
    QVERIFY(rocha);

    // The sample registered, its thin section (a plain one) stored.
    clica(rocha->cmdPetro);
    frmIncluir_Petro *registro = Forms::loaded<frmIncluir_Petro>();
    QVERIFY(registro && registro->isVisible());
    QVERIFY(escolhe(registro->cbAmColetada, QStringLiteral("AR-0006-A (Granito)")));
    clica(registro->cmdSalvar);
    clica(registro->cmdClasPetro);
    frmClasPetro *lamina = Forms::loaded<frmClasPetro>();
    QVERIFY(lamina && lamina->isVisible());
    QVERIFY(escolhe(lamina->cbNPetrografo, QStringLiteral("Mariana Lopes da Silva")));
    QVERIFY(escolhe(lamina->cbTSecao, QStringLiteral("Lâmina delgada")));
    QVERIFY(escolhe(lamina->cbArmSecao, QStringLiteral("Escritório Central")));
    QTest::keyClicks(lamina->txtNumLabLam_Char, QStringLiteral("GRA"));
    QTest::keyClicks(lamina->txtNumLabLam_Num, QStringLiteral("207"));
    QTest::keyClicks(lamina->txtLetra1, QStringLiteral("a"));
    clica(lamina->cmdSalvar);
    SEM_CAIXAS(rec);
    // The key of the section just saved. Every direct insert and count below is keyed on it, so it
    // must be read before another window saves.
    const qint64 secao = frmClasPetro::pk;
    // The letter is typed as lower-case "a" but the hub's title is expected to end in "-A". For a
    // field number N, the title ends "N-A".
    const QString numeroDaSecao = lamina->txtNumCampoLam->text() + QStringLiteral("-A");
    QVERIFY(secao > 0);

    // Five descriptions of the section, written as their windows write them;
    // the siliciclastic one with a matrix of 40 %.
    for (const char *sql :
         {"INSERT INTO PET_MICRO_ESTR_DEFORMACIONAL (COD_LAMINA, COD_TIPO_ESTR_DEFORMACIONAL, COD_TIPO_MOVIMENTO) "
          "VALUES (?1, 1, 1)",
          "INSERT INTO PET_MICRO_METAMORFISMO (COD_LAMINA, COD_TP_METAMORFISMO, COD_FACIES_METAMORFICA) VALUES (?1, 1, 5)",
          "INSERT INTO PET_MICRO_ALT_HIDROTERMAL (COD_LAMINA, COD_NM_ZONA_ALTERACAO) VALUES (?1, 1)",
          "INSERT INTO PET_MICRO_FRAG_MATRIZ_CIMENTO (COD_LAMINA, COD_NATUREZA_MATRIZ) VALUES (?1, 1)",
          "INSERT INTO PET_MICRO_SED_SILICICLASTICA (COD_LAMINA, COD_ARREDONDAMENTO, COD_SELECAO, COD_ESFERICIDADE, "
          "COD_NATUREZA_MATRIZ, NUM_PERCENTUAL_MATRIZ) VALUES (?1, 1, 1, 1, 1, 40)"})
        cnPetrografia.exec(QString::fromUtf8(sql), {secao});

    // QVERIFY inside a lambda would only return from the lambda, not fail the test. So everything
    // the callbacks see is stored in these variables and checked after the click at the end.
    bool hubVisto = false;
    QString tituloHub;
    bool fechadaAntes = false, abertaDepois = false, novoOculto = false;
    QStringList classificacoes, minerais, caracteristicas, caracteristicasMostradas, petrogeneses, ilustracoes;
    QString tituloMineral, legendaVista;
    bool fotoVista = false, caracteristicasVistas = false;
    QStringList deformacao, metamorfismo, hidrotermal, cimentosFrag, cimentosSed;
    QStringList recusaSoma;
    qint64 mineral = 0;
    quandoAberta<Hub>([&](Hub *h) {
        tituloHub = h->windowTitle();
        // Before any classification exists, the minerals grid is disabled. This is the "lists wait
        // for a classification" rule.
        fechadaAntes = !h->painel(Hub::Minerais).grid->isEnabled();

        // The classification opens the other lists when it closes.
        bool classificada = false;
        quandoAberta<frmClassificacao>([&](frmClassificacao *c) {
            escolhe(c->cbNRocha, QStringLiteral("Granito"));
            clica(c->cmdSalvar);
            // After saving, the classification window leaves edit mode and hides its add button:
            // only one classification is offered.
            novoOculto = !c->cmdAdd->isVisible() && !c->emEdicao();
            clica(c->cmdSair);
        }, &classificada);
        clica(h->painel(Hub::Classificacao).cmdIncluir);
        classificacoes = linhas(h->painel(Hub::Classificacao).grid);
        // Read after the classification window closed, the moment the other lists are expected to
        // open.
        abertaDepois = h->painel(Hub::Minerais).grid->isEnabled();

        // A plagioclase and, from its editor, its characteristics.
        HubWindow::Painel &pm = h->painel(Hub::Minerais);
        bool mineralVisto = false;
        quandoAberta<frmMicro_Minerais>([&](frmMicro_Minerais *m) {
            escolhe(m->cbMineral, QStringLiteral("Plagioclásio"));
            escolhe(m->cbTPer, QStringLiteral("Estimativa visual"));
            // Percentage typed with a comma and size with a point; both separators are fed through
            // the same kind of field.
            QTest::keyClicks(m->txtPer, QStringLiteral("30,5"));
            QTest::keyClicks(m->txtTamMax, QStringLiteral("2.5"));
            // Set directly rather than typed, so a text holding a quote and an accented letter
            // reaches the save unchanged.
            m->txtCor->setText(QStringLiteral("Incolor, 'límpido'"));
            clica(m->cmdSalvar);
            // Read right after the save, before any characteristic editor saves. It keys the check
            // at the end that the deleted mineral's characteristic rows are gone.
            mineral = frmMicro_Minerais::pk;
            quandoAberta<HubMineral>([&](HubMineral *hm) {
                tituloMineral = hm->windowTitle();
                // Seven lists, one editor each, added in this order. The hub shows them in its own
                // panel order, which the checks below follow.
                adiciona<frmMineral_Forma>(hm->painel(HubMineral::Forma),
                                           [](frmMineral_Forma *e) { escolhe(e->combo, QStringLiteral("Tabular")); });
                adiciona<frmMineral_Fenotipo>(hm->painel(HubMineral::Fenotipo), [](frmMineral_Fenotipo *e) {
                    escolhe(e->combo, QStringLiteral("Fenocristal"));
                });
                adiciona<frmMineral_Inclusao>(hm->painel(HubMineral::Inclusao),
                                              [](frmMineral_Inclusao *e) { escolhe(e->combo, QStringLiteral("Apatita")); });
                adiciona<frmMineral_Intercres>(hm->painel(HubMineral::Intercrescimento), [](frmMineral_Intercres *e) {
                    escolhe(e->combo, QStringLiteral("Quartzo"));
                });
                adiciona<frmMineral_Alteracao>(hm->painel(HubMineral::Alteracao), [](frmMineral_Alteracao *e) {
                    escolhe(e->mineral, QStringLiteral("Sericita"));
                    escolhe(e->intensidade, QStringLiteral("Fraca"));
                });
                adiciona<frmMineral_Substituicao>(hm->painel(HubMineral::Substituicao), [](frmMineral_Substituicao *e) {
                    escolhe(e->mineral, QStringLiteral("Epidoto"));
                });
                adiciona<frmMineral_Feldspato>(hm->painel(HubMineral::Feldspato), [](frmMineral_Feldspato *e) {
                    escolhe(e->cbGeminacao, QStringLiteral("Albita"));
                    QTest::keyClicks(e->txtPer, QStringLiteral("28,5"));
                });
                // One string per panel, rows joined by commas. A panel with no rows gives an empty
                // string.
                for (int i = 0; i < hm->listas(); ++i)
                    caracteristicas << linhas(hm->painel(i).grid).join(QLatin1Char(','));
                // The feldspar reopened shows its percentage as typed.
                quandoAberta<frmMineral_Feldspato>([&](frmMineral_Feldspato *e) {
                    // The percentage typed as "28,5" must come back as that text when the feldspar
                    // is reopened from its grid.
                    caracteristicasMostradas << e->txtPer->text() << e->cbGeminacao->currentText();
                    clica(e->cmdSair);
                }, &caracteristicasVistas);
                // Row 1 is the feldspar's only row. The double click reopens it through the
                // callback just armed.
                duploClique(hm->painel(HubMineral::Feldspato).grid, 1);
                clica(hm->cmdSair);
            }, &caracteristicasVistas);
            // Opens the mineral's own hub while the mineral editor is still open; the mineral
            // editor is closed only after that hub returns.
            clica(m->cmdCaracteristica);
            clica(m->cmdSair);
        }, &mineralVisto);
        // Opens the mineral editor. Everything from the plagioclase to its seven characteristics
        // runs inside this click.
        clica(pm.cmdIncluir);
        minerais = linhas(pm.grid);

        adiciona<frmMicro_Petrogenese>(h->painel(Hub::Petrogenese), [](frmMicro_Petrogenese *e) {
            escolhe(e->cbProcesso, QStringLiteral("Cristalização magmática"));
            escolhe(e->cbHierarq, QStringLiteral("Principal"));
            e->txtNotas->setPlainText(QStringLiteral("Textura hipidiomórfica preservada."));
        });
        petrogeneses = linhas(h->painel(Hub::Petrogenese).grid);

        // The demo's photomicrograph in fotos/, chosen and shown.
        adiciona<frmMicro_Ilustracao>(h->painel(Hub::Ilustracoes), [&](frmMicro_Ilustracao *e) {
            escolhe(e->cbIlustracao, QStringLiteral("Fotomicrografia (nicóis cruzados)"));
            // The picture is chosen by clicking its item in the file list at the item's centre. If
            // the file is not listed, no click happens and fotoVista stays false.
            const auto achados = e->FileList->findItems(QStringLiteral("js0002a_nicois_cruzados.jpg"), Qt::MatchExactly);
            if (!achados.isEmpty()) {
                const QRect r = e->FileList->visualItemRect(achados.first());
                QTest::mouseClick(e->FileList->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
            }
            // A non-null pixmap means the chosen file was loaded into the preview.
            fotoVista = !e->picIlustracao->pixmap().isNull();
            e->txtLegenda->setText(QStringLiteral("Plagioclásio com geminação albita"));
        });
        ilustracoes = linhas(h->painel(Hub::Ilustracoes).grid);

        // The mineral lists of three descriptions and the cements of two.
        deformacao = listaDaDescricao<frmMicro_Deform, frmIncluir_MicroDefMineral, frmMicroDefMineral>(
            h->painel(Hub::Deformacao), &frmMicro_Deform::cmdMinEstrut,
            [](frmMicroDefMineral *r) { escolhe(r->combo, QStringLiteral("Quartzo")); clica(r->cmdSalvar); });
        // Same helper, another description. Each call opens a different panel's first row and its
        // own list button.
        metamorfismo = listaDaDescricao<frmMicro_Metamorfismo, frmIncluir_MicroMetamorf, frmMicroMetamorf>(
            h->painel(Hub::Metamorfismo), &frmMicro_Metamorfismo::cmdMinIndice,
            [](frmMicroMetamorf *r) { escolhe(r->combo, QStringLiteral("Granada")); clica(r->cmdSalvar); });
        hidrotermal = listaDaDescricao<frmMicro_Hidrotermal, frmIncluir_MicroHidrot, frmMicroHidrot>(
            h->painel(Hub::Alteracoes), &frmMicro_Hidrotermal::cmdMinAlt,
            [](frmMicroHidrot *r) { escolhe(r->combo, QStringLiteral("Clorita")); clica(r->cmdSalvar); });
        cimentosFrag = listaDaDescricao<frmMicro_FragMatriz, frmIncluir_MicroFragMatriz, frmMicroFragMatriz>(
            h->painel(Hub::FragMatriz), &frmMicro_FragMatriz::cmdNatCim, [](frmMicroFragMatriz *r) {
                // A calcitic cement of 60 % in the fragmentary-matrix description, which was
                // inserted without a percentage of matrix.
                escolhe(r->cbNatCim, QStringLiteral("Calcítico"));
                QTest::keyClicks(r->txtPerCim, QStringLiteral("60"));
                clica(r->cmdSalvar);
            });
        // Matrix 40 + 60 fills the siliciclastic description: a further 1 % is
        // refused, the 60 stays.
        cimentosSed = listaDaDescricao<frmMicro_Sedimentar, frmIncluir_MicroFragMatriz2, frmMicroFragMatriz2>(
            h->painel(Hub::Sedimento), &frmMicro_Sedimentar::cmdNatCim, [&](frmMicroFragMatriz2 *r) {
                // The siliciclastic description was inserted with 40 % matrix, so this 60 % brings
                // the sum to exactly 100 and is accepted.
                escolhe(r->cbNatCim, QStringLiteral("Calcítico"));
                QTest::keyClicks(r->txtPerCim, QStringLiteral("60"));
                clica(r->cmdSalvar);
                // A second, new row: 1 % more would give 40 + 60 + 1 = 101, past 100.
                clica(r->cmdAdd);
                escolhe(r->cbNatCim, QStringLiteral("Dolomítico"));
                QTest::keyClicks(r->txtPerCim, QStringLiteral("1"));
                // The recorder is cleared just before the refused save, so recusaSoma holds only
                // that save's message.
                rec.limpa();
                clica(r->cmdSalvar);
                recusaSoma = rec.textos();
                // Cleared again so the refusal does not trip the SEM_CAIXAS check after the hub.
                rec.limpa();
                // Drops the refused row, leaving only the 60 % cement in the list that is read
                // afterwards.
                clica(r->cmdCancel);
            });

        // The mineral deleted in the hub: its characteristics go with it.
        cliqueNaLinha(pm.grid, 1);
        // Deletes the plagioclase, the minerals grid's only row, selected by the click on row 1.
        clica(pm.cmdExcluir);
        clica(h->cmdSair);
    }, &hubVisto);
    // Opens the hub. All the steps in the callback above run inside this click.
    clica(lamina->cmdMicroscopia);
    QVERIFY(hubVisto);
    // The section's whole number, its letter too.
    QCOMPARE(tituloHub, QStringLiteral(" Afloramento Nº %1 -  Identificação da Lâmina  %2").arg(aflo).arg(numeroDaSecao));
    // The refusal message was already cleared. Any box still recorded here came from a step that
    // should have shown none.
    SEM_CAIXAS(rec);

    QVERIFY(fechadaAntes);
    QVERIFY(novoOculto);
    QCOMPARE(classificacoes.size(), 1);
    // The row ends in an empty column after the rock's name, hence the trailing separator.
    QVERIFY(classificacoes[0].endsWith(QStringLiteral("|Granito|")));
    QVERIFY(abertaDepois);

    QCOMPARE(minerais.size(), 1);
    QVERIFY(minerais[0].endsWith(QStringLiteral("|Plagioclásio")));
    QVERIFY(mineral > 0);
    // The mineral hub's title carries the outcrop key and the mineral's name.
    QCOMPARE(tituloMineral, QStringLiteral("Microscopia da Rocha - Afloramento Nº %1 - Mineral Plagioclásio").arg(aflo));
    QVERIFY(caracteristicasVistas);
    // In the hub's fill order, each list's row as "key|text".
    QCOMPARE(caracteristicas.size(), 7);
    // Panel order, read from these texts: inclusion, form, substitution, phenotype, intergrowth,
    // alteration, feldspar.
    const QStringList textos{"Apatita", "Tabular", "Epidoto", "Fenocristal", "Quartzo", "Sericita", "Albita"};
    for (int i = 0; i < 7; ++i)
        QVERIFY2(caracteristicas[i].endsWith(QLatin1Char('|') + textos[i]), qPrintable(caracteristicas.join(';')));
    QCOMPARE(caracteristicasMostradas, QStringList({"28,5", "Albita"}));

    QCOMPARE(petrogeneses.size(), 1);
    QVERIFY(petrogeneses[0].endsWith(QStringLiteral("|Cristalização magmática")));
    QVERIFY(fotoVista);
    QCOMPARE(ilustracoes.size(), 1);
    // The grid shows the type and then the caption typed in the editor.
    QVERIFY(ilustracoes[0].endsWith(QStringLiteral("|Fotomicrografia (nicóis cruzados)|Plagioclásio com geminação albita")));
    // What is stored for the illustration is the picture's file name, not the caption.
    QCOMPARE(cnPetrografia.scalar(QStringLiteral("SELECT DES_ILUSTRACAO FROM PET_MICRO_ILUSTRACAO WHERE COD_LAMINA = ?1"),
                                  {secao})->toString(),
             QStringLiteral("js0002a_nicois_cruzados.jpg"));

    QCOMPARE(deformacao.size(), 1);
    QVERIFY(deformacao[0].endsWith(QStringLiteral("|Quartzo")));
    QCOMPARE(metamorfismo.size(), 1);
    QVERIFY(metamorfismo[0].endsWith(QStringLiteral("|Granada")));
    QCOMPARE(hidrotermal.size(), 1);
    QVERIFY(hidrotermal[0].endsWith(QStringLiteral("|Clorita")));
    QCOMPARE(cimentosFrag.size(), 1);
    QVERIFY(cimentosFrag[0].endsWith(QStringLiteral("|Calcítico|60")));
    QCOMPARE(cimentosSed.size(), 1);
    // The refused 1 % left no row: only the accepted 60 % is listed.
    QVERIFY(cimentosSed[0].endsWith(QStringLiteral("|Calcítico|60")));
    // The exact text of the refusal box, compared word for word.
    QCOMPARE(recusaSoma, QStringList{"Soma %matriz + %cimento excedeu 100%."});

    // The deleted mineral and all its characteristics are gone.
    QCOMPARE(conta(QStringLiteral("SELECT count(*) FROM PET_MICRO_MINERAL WHERE COD_LAMINA = ?1"), {secao}), 0);
    // Each characteristic table is keyed on the mineral's key read at save time. A zero in every
    // table shows the deletion reached all seven.
    for (const char *t : {"PET_MIN_FORMA", "PET_MIN_FENOTIPO", "PET_MIN_INCLUSAO", "PET_MIN_INTERCRESCIMENTO",
                          "PET_MIN_ALTERACAO", "PET_MIN_SUBSTITUICAO", "PET_MIN_FELDSPATO"})
        QCOMPARE(conta(QStringLiteral("SELECT count(*) FROM %1 WHERE COD_MICRO_MINERAL = ?1").arg(QLatin1String(t)),
                       {mineral}),
                 0);

    // Back down the chain to the rock.
    clica(lamina->cmdSair);
    // Leaving the register after the section is closed returns to the rock's window.
    clica(registro->cmdSair);
    QVERIFY(rocha->isVisible());
    SEM_CAIXAS(rec);
}

// The demo's described section (JS-0002's gneiss) as the user finds it:
// classified, every list open and filled, its photomicrograph on screen,
// its plagioclase's characteristics listed. With ZORV_CAPTURAS set, the
// windows are saved there for review.
void TstPercursoMicroscopia::laminaDemoDoGnaisse()
{
    // Opens an already described section of the demo and only reads it. Nothing is added or saved
    // except the register's confirmation.
    PastaTeste pasta(true, true);
    MessageRecorder rec;
    iniciaPercurso();
    // Unset or empty means no pictures are written; the checks run the same either way.
    const QString capturas = qEnvironmentVariable("ZORV_CAPTURAS");
    // Grabs the widget as drawn and saves it as demo-<name>.png in the folder the variable names.
    auto captura = [&](QWidget *w, const QString &nome) {
        if (!capturas.isEmpty())
            w->grab().save(capturas + QStringLiteral("/demo-") + nome + QStringLiteral(".png"));
    };
    qint64 aflo = 0, gnaisse = 0;
    frmIncluir_Rochas *rocha = abreRochaDemo(QStringLiteral("JS-0002"), QStringLiteral("Gnaisse"), &aflo, &gnaisse);
    QVERIFY(rocha);
    clica(rocha->cmdPetro);
    frmIncluir_Petro *registro = Forms::loaded<frmIncluir_Petro>();
    QVERIFY(registro && registro->isVisible());
    // Its registered sample chosen and confirmed: the register shows it.
    QVERIFY(escolhe(registro->cbAmColetada, QStringLiteral("JS-0002-A (Gnaisse)")));
    clica(registro->cmdSalvar);
    // Confirming the demo's sample must select its existing register, compared with the demo's
    // fixed key, rather than create another.
    QCOMPARE(frmIncluir_Petro::pk, qint64(3));
    clica(registro->cmdClasPetro);
    frmClasPetro *lamina = Forms::loaded<frmClasPetro>();
    QVERIFY(lamina && lamina->isVisible());
    // Likewise the section opened is the demo's existing one, not a new row.
    QCOMPARE(frmClasPetro::pk, qint64(1));
    // The field number shown must be the demo section's own.
    QCOMPARE(lamina->txtNumCampoLam->text(), QStringLiteral("2402-JS-R-0002"));

    bool hubVisto = false, fotoVista = false, caracteristicasVistas = false;
    QStringList contagens, caracteristicas;
    QString legenda;
    quandoAberta<Hub>([&](Hub *h) {
        // A fixed size before the grab, so the picture does not depend on the default window size.
        h->resize(1400, 900);
        captura(h, QStringLiteral("hub-microscopia"));
        // rows() counts the header row, so one is taken off. A grid with a header and six minerals
        // gives "6".
        for (int i = 0; i < h->listas(); ++i)
            contagens << QString::number(h->painel(i).grid->rows() - 1);
        HubWindow::Painel &pi = h->painel(Hub::Ilustracoes);
        bool visto = false;
        quandoAberta<frmMicro_Ilustracao>([&](frmMicro_Ilustracao *e) {
            fotoVista = !e->picIlustracao->pixmap().isNull();
            legenda = e->txtLegenda->text();
            captura(e, QStringLiteral("fotomicrografia"));
            clica(e->cmdSair);
        }, &visto);
        // Row 1 is the section's only illustration.
        duploClique(pi.grid, 1);
        HubWindow::Painel &pm = h->painel(Hub::Minerais);
        quandoAberta<frmMicro_Minerais>([&](frmMicro_Minerais *m) {
            captura(m, QStringLiteral("mineral"));
            quandoAberta<HubMineral>([&](HubMineral *hm) {
                captura(hm, QStringLiteral("hub-mineral"));
                for (int i = 0; i < hm->listas(); ++i)
                    caracteristicas << linhas(hm->painel(i).grid).join(QLatin1Char(','));
                clica(hm->cmdSair);
            }, &caracteristicasVistas);
            clica(m->cmdCaracteristica);
            clica(m->cmdSair);
        }, &visto);
        // The plagioclase is found by its name in column 2, since the grid has six minerals and
        // its row number is not fixed.
        duploClique(pm.grid, linhaCom(pm.grid, 2, QStringLiteral("Plagioclásio")));
        clica(h->cmdSair);
    }, &hubVisto);
    clica(lamina->cmdMicroscopia);
    QVERIFY(hubVisto);
    SEM_CAIXAS(rec);
    // Fill order: fragments, textures, structures, deformation, hydrothermal,
    // petrogenesis, minerals, illustrations, metamorphism, siliciclastic,
    // fragmentary matrix, classifications.
    QCOMPARE(contagens, QStringList({"0", "1", "1", "0", "0", "2", "6", "1", "1", "0", "0", "1"}));
    QVERIFY(fotoVista);
    QVERIFY(legenda.startsWith(QStringLiteral("Bandamento gnáissico")));
    QVERIFY(caracteristicasVistas);
    // The plagioclase: no inclusion, tabular, no substitution nor phenotype,
    // quartz intergrown, sericite, albite twinning.
    QCOMPARE(caracteristicas.size(), 7);
    // The inclusion panel is empty, and an empty row list joins to an empty string.
    QCOMPARE(caracteristicas[0], QString());
    QVERIFY(caracteristicas[1].endsWith(QStringLiteral("|Tabular")));
    QVERIFY(caracteristicas[4].endsWith(QStringLiteral("|Quartzo")));
    QVERIFY(caracteristicas[5].endsWith(QStringLiteral("|Sericita")));
    QVERIFY(caracteristicas[6].endsWith(QStringLiteral("|Albita")));
}

// The class with Q_OBJECT is defined in this source file, so its moc output is included right
// after the entry point.
BRELVO_TEST_MAIN(TstPercursoMicroscopia)
#include "tst_percurso_microscopia.moc"
