// The mineral-resource window: what each status opens and closes (choosing
// it, in edit mode, after "Cancela&r", at the save), the inactive details,
// the save's checks in order, blanks written as NULL, the resource and its
// main substance saved as one, the delete starting a new resource, the
// reopening of a stored resource and the list buttons.

#include "Apoio.h"
#include "Auxiliares.h"
#include "Conexoes.h"
#include "Form.h"
#include "Montagem.h"
#include "OrdemDeLeitura.h"
#include "RecursoAtual.h"
#include "RegistroAfloramento.h"
#include "RegrasRecurso.h"
#include "SessaoUsuario.h"
#include "frmAfloramento.h"
#include "frmIncluir_Recursos.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QtTest>
#include <memory>

namespace {
// Demo outcrops of DEMO's sheet: 1 holds the demo resource, 2 has none.
constexpr qint64 kAfloComRecurso = 1;
constexpr qint64 kAfloSemRecurso = 2;
// Base sheet of the user DEMO, written to strBaseUsuario in init. A saved resource is expected to
// carry it in COD_FOLHA, and the reopened window to show it in txtCodBase.
constexpr qint64 kFolhaDemo = 206232130;

// Scalar of the first row, or an invalid QVariant when the query gives none. So isNull() is true
// both for a missing row and for a NULL column, and toLongLong() of either is 0.
QVariant rm(const QString &sql, const db::Params &p = {})
{
    const auto v = cnRecMin.scalar(sql, p);
    return v ? *v : QVariant();
}
// Counts the rows of tabela, appending " WHERE onde" only when onde is not empty, so
// contaRm("RM_RECURSOSMINERAIS") counts the whole table. Table and condition are pasted into the
// text and only the values in p are bound, e.g. contaRm("RM_RECURSOSMINERAIS", "COD_AFLO = ?1",
// {2}).
qint64 contaRm(const QString &tabela, const QString &onde = QString(), const db::Params &p = {})
{
    return rm(QStringLiteral("SELECT count(*) FROM ") + tabela + (onde.isEmpty() ? QString() : QStringLiteral(" WHERE ") + onde), p)
        .toLongLong();
}

// A selection made as the user makes it (the reactions run).
void escolhe(LookupCombo *c, qint64 codigo)
{
    // Clearing first makes the selection a change even when the same code was already chosen, so
    // the window's reactions run again. With codigo 0 the combo is left with nothing chosen.
    c->setCurrentIndex(-1);
    if (codigo)
        SelecionaCombo(c, codigo);
}
// A selection forced without the reactions: a state the rules must still
// cope with at the save.
void forca(LookupCombo *c, qint64 codigo)
{
    // The blocker silences the combo's signals until the end of the scope, so the selection
    // changes without the window hiding, enabling or clearing anything in reply.
    const QSignalBlocker b(c);
    SelecionaCombo(c, codigo);
}

// Tests the widget's own hidden flag rather than isVisible(), so the answer does not depend on
// whether its window or parents are shown.
bool visivel(const QWidget *w) { return !w->isHidden(); }
} // namespace

// Each test gets a fresh PastaTeste and MessageRecorder in init, dropped in cleanup after every
// window has been discarded. Windows are reached through Forms and through the frmIncluir_Recursos
// statics pk and acao, which keep their values between calls.
class TstRecurso : public QObject {
    Q_OBJECT

    std::unique_ptr<PastaTeste> pasta;
    std::unique_ptr<MessageRecorder> rec;

    // Sets the outcrop window's static key, and acao to -1, before Forms::get, so the outcrop
    // window loads that outcrop for browsing. It then opens the resource window from it and
    // returns the loaded instance; the Q_ASSERT checks only in debug builds.
    frmIncluir_Recursos &abre(qint64 aflo)
    {
        frmAfloramento::pk = aflo;
        frmAfloramento::acao = -1;
        frmAfloramento &o = Forms::get<frmAfloramento>();
        o.mostra();
        frmIncluir_Recursos::abre();
        frmIncluir_Recursos *f = Forms::loaded<frmIncluir_Recursos>();
        Q_ASSERT(f);
        return *f;
    }

    // A new resource that passes every check once a status and its first
    // concentration type are chosen.
    void preencheSubstancia(frmIncluir_Recursos &f, const QString &idade = QString())
    {
        escolhe(f.cbSubstancia, 1);
        escolhe(f.cbTipoGenetico, 1);
        escolhe(f.cbImportancia, 1);
        // An empty age is accepted and stored as NULL, as idade_data shows.
        f.txtIdaMin->setText(idade);
    }
    // Picks the status as the user would, then the first concentration type when the status offers
    // any. Status 6 offers none, so the type stays unchosen.
    void escolheStatus(frmIncluir_Recursos &f, qint64 codigo)
    {
        escolhe(f.cbStatus, codigo);
        if (f.cbGrauImp->count())
            f.cbGrauImp->setCurrentIndex(0);
    }

    void fecha()
    {
        // Discards every window, then runs the pending deferred deletes at once, since no event
        // loop turns between test steps to do it.
        Forms::descartaTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private slots:
    void initTestCase()
    {
        // Replaces the end-of-program action with one that does nothing, so it has no effect
        // whenever windows close here. The outcrop windows are registered once for the whole run.
        Forms::setFimDoPrograma([] {});
        registraJanelasAfloramento();
    }

    void init()
    {
        // Every test starts on a new test folder, a new recorder, the user DEMO on the demo sheet
        // and no list hooks.
        pasta = std::make_unique<PastaTeste>(true, true);
        rec = std::make_unique<MessageRecorder>();
        strUsuario = QStringLiteral("DEMO");
        strBaseUsuario = QString::number(kFolhaDemo);
        ganchosRecurso() = {};
        // A status the shipped list lacks, with one concentration type, and
        // one without any.
        cnRecMin.exec(QStringLiteral("INSERT INTO BB_STATUS_ECON (COD_STATUS_ECON, DES_STATUS_ECON) VALUES "
                                     "(5, 'Em pesquisa'), (6, 'Sem tipo')"));
        // Link row 8 gives status 5 the concentration type 4. Status 6 gets no link row, which
        // mensagensDaGravacao uses to reach the refusal for a missing type.
        cnRecMin.exec(QStringLiteral("INSERT INTO BB_STATUS_X_GRAUIMPO (COD_STATUS_GRAUIMPO, COD_STATUS_ECON, COD_GRAU_IMP) "
                                     "VALUES (8, 5, 4)"));
    }

    void cleanup()
    {
        fecha();
        registraJanelasAfloramento(); // the outcrop window as the outcrop's source again
        // Clears any resource source set by a test, so recursoAtual does not carry over.
        setFonteRecursoAtual({});
        ganchosRecurso() = {};
        // The recorder and the folder go last, after fecha has destroyed the windows.
        rec.reset();
        pasta.reset();
    }

    // --- pure rules --------------------------------------------------------------

    void ordemDasRecusas_data()
    {
        // Columns follow EstadoGravacao's fields in order: status, outcrop, type, new record, age,
        // substance, genetic type, importance. The refusals come in this order: status, outcrop,
        // type, age, substance, genetic type, importance. "2.5" is refused as an age even when the
        // rest is complete, and with inclusao false the age and substance fields are not checked
        // at all.
        QTest::addColumn<bool>("status");
        QTest::addColumn<bool>("afloramento");
        QTest::addColumn<bool>("grau");
        QTest::addColumn<bool>("inclusao");
        QTest::addColumn<QString>("idade");
        QTest::addColumn<bool>("substancia");
        QTest::addColumn<bool>("tipo");
        QTest::addColumn<bool>("importancia");
        QTest::addColumn<int>("recusa");
        using R = Recusa;
        QTest::newRow("nada: só o status") << false << false << false << true << "abc" << false << false << false << int(R::Status);
        QTest::newRow("sem afloramento antes do tipo") << true << false << false << true << "" << true << true << true << int(R::Afloramento);
        QTest::newRow("tipo antes da substância") << true << true << false << true << "abc" << false << false << false << int(R::GrauImportancia);
        QTest::newRow("idade antes da substância") << true << true << true << true << "abc" << false << false << false << int(R::Idade);
        QTest::newRow("idade com ponto") << true << true << true << true << "2.5" << true << true << true << int(R::Idade);
        QTest::newRow("substância") << true << true << true << true << "2,5" << false << false << false << int(R::Substancia);
        QTest::newRow("tipo genético") << true << true << true << true << "" << true << false << false << int(R::TipoGenetico);
        QTest::newRow("importância") << true << true << true << true << "" << true << true << false << int(R::Importancia);
        QTest::newRow("completa") << true << true << true << true << "2,5" << true << true << true << int(R::Nenhuma);
        QTest::newRow("alteração ignora a substância") << true << true << true << false << "abc" << false << false << false << int(R::Nenhuma);
    }
    void ordemDasRecusas()
    {
        EstadoGravacao e;
        QFETCH(bool, status);
        QFETCH(bool, afloramento);
        QFETCH(bool, grau);
        QFETCH(bool, inclusao);
        QFETCH(QString, idade);
        QFETCH(bool, substancia);
        QFETCH(bool, tipo);
        QFETCH(bool, importancia);
        // The aggregate assignment follows EstadoGravacao's member order, so reordering its
        // members would silently shift these values onto other fields.
        e = {status, afloramento, grau, inclusao, idade, substancia, tipo, importancia};
        // The enum is compared as an int against the "recusa" column.
        QTEST(int(primeiraRecusa(e)), "recusa");
    }

    void idade_data()
    {
        // Only a comma is read as the decimal mark: "2.5" and "1.234" are refused, and ",5" reads
        // as 0.5. Blank text is accepted as a null value. lida false means no value came back at
        // all.
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("lida");
        QTest::addColumn<QVariant>("valor");
        QTest::newRow("vazia") << "" << true << QVariant();
        QTest::newRow("brancos") << "  " << true << QVariant();
        QTest::newRow("vírgula") << "2,5" << true << QVariant(2.5);
        QTest::newRow("inteira") << "2420" << true << QVariant(2420.0);
        QTest::newRow("só fração") << ",5" << true << QVariant(0.5);
        QTest::newRow("ponto") << "2.5" << false << QVariant();
        QTest::newRow("milhar") << "1.234" << false << QVariant();
        QTest::newRow("letras") << "abc" << false << QVariant();
    }
    void idade()
    {
        QFETCH(QString, texto);
        QFETCH(bool, lida);
        QFETCH(QVariant, valor);
        // Three outcomes: no optional (refused), a null QVariant (blank), or a double.
        const auto v = idadeMineralizacao(texto);
        QCOMPARE(v.has_value(), lida);
        if (lida) {
            QCOMPARE(v->isNull(), valor.isNull());
            if (!valor.isNull())
                QCOMPARE(v->toDouble(), valor.toDouble());
        }
    }

    void substanciaPrincipal()
    {
        // Refused in the save's order: age, substance, genetic type, importance.
        DigitacaoSubstancia d;
        // Age is checked first, so "abc" is refused before the missing substance is noticed. Each
        // following assignment clears one refusal and exposes the next.
        d.idade = QStringLiteral("abc");
        QCOMPARE(int(std::get<Recusa>(validaSubstanciaPrincipal(d))), int(Recusa::Idade));
        d.idade = QStringLiteral("2,5");
        QCOMPARE(int(std::get<Recusa>(validaSubstanciaPrincipal(d))), int(Recusa::Substancia));
        d.substancia = db::Value(3);
        QCOMPARE(int(std::get<Recusa>(validaSubstanciaPrincipal(d))), int(Recusa::TipoGenetico));
        d.tipoGenetico = db::Value(1);
        QCOMPARE(int(std::get<Recusa>(validaSubstanciaPrincipal(d))), int(Recusa::Importancia));
        d.importancia = db::Value(1);
        // Accepted: the row as its statement writes it (no method: NULL).
        const auto r = validaSubstanciaPrincipal(d);
        QVERIFY(std::holds_alternative<SubstanciaPrincipal>(r));
        const SubstanciaPrincipal &s = std::get<SubstanciaPrincipal>(r);
        QCOMPARE(s.substancia.toInt(), 3);
        QCOMPARE(s.tipoGenetico.toInt(), 1);
        QCOMPARE(s.importancia.toInt(), 1);
        QCOMPARE(s.idade.toDouble(), 2.5);
        QVERIFY(s.metodo.isNull());
        // With the age blank again, the accepted row carries a null age.
        d.idade.clear();
        QVERIFY(std::get<SubstanciaPrincipal>(validaSubstanciaPrincipal(d)).idade.isNull());
    }

    // --- status rules through the window ----------------------------------------------

    void regrasDoStatus_data()
    {
        QTest::addColumn<int>("codigo");             // 0: none
        // choosing it
        QTest::addColumn<bool>("mina");
        QTest::addColumn<bool>("garimpo");
        QTest::addColumn<bool>("abreLocSitMina");
        QTest::addColumn<bool>("abreSitGarimpo");
        // "&Confirmar": which of mine situation, garimpo situation, location stay
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<bool>("ficaSitMina");
        QTest::addColumn<bool>("ficaSitGarimpo");
        QTest::addColumn<bool>("ficaLocMina");
        QTest::addColumn<bool>("listasAposGravar");
        // edit mode of the stored resource: location, situations
        QTest::addColumn<bool>("edLoc");
        QTest::addColumn<bool>("edSitMina");
        QTest::addColumn<bool>("edSitGarimpo");
        // "Cancela&r"
        QTest::addColumn<bool>("cancMina");
        QTest::addColumn<bool>("cancGarimpo");

        // An empty expected message means the save must succeed.
        const QString ok;
        // No status: both groups are shown, the save is refused with the status message, and both
        // groups are still shown after "Cancela&r".
        QTest::newRow("nenhum") << 0 << true << true << false << false << msgRecurso::status << false << false
                                << false << false << false << false << false << true << true;
        QTest::newRow("1 mina") << 1 << true << false << true << false << ok << true << false << true << true
                                << true << true << false << true << false;
        // For a garimpo the forced mine location is still written (ficaLocMina true), though the
        // location combo stays closed in edit mode. Only the mine situation is dropped.
        QTest::newRow("2 garimpo") << 2 << false << true << false << true << ok << false << true << true << true
                                   << false << false << true << false << true;
        // Depósito: no group is shown, every forced value is dropped at the save, and the list
        // buttons are closed. After "Cancela&r" both groups stay hidden, unlike ocorrência below.
        QTest::newRow("3 depósito") << 3 << false << false << false << false << ok << false << false << false
                                    << false << false << false << false << false << false;
        QTest::newRow("4 ocorrência") << 4 << false << false << false << false << ok << false << false << false
                                      << false << false << false << false << true << true;
        // Status 5, added in init: no group is shown while it is chosen, yet all three forced
        // values are written, and both groups show after "Cancela&r".
        QTest::newRow("5 em pesquisa") << 5 << false << false << false << false << ok << true << true << true
                                       << false << false << false << false << true << true;
    }
    // Opens a new resource on the outcrop that has none, fills the substance and picks the status.
    // It then forces both situations and the location past the reactions, to see which ones the
    // save drops. A refused save is followed by "Cancela&r" on the new resource. A successful one
    // is followed by reading the row back, then Alterar and Cancelar on the stored resource.
    void regrasDoStatus()
    {
        QFETCH(int, codigo);
        frmIncluir_Recursos &f = abre(kAfloSemRecurso);
        preencheSubstancia(f);
        if (codigo)
            escolheStatus(f, codigo);
        QTEST(visivel(f.cbSitMina) && visivel(f.cbLocMina) && visivel(f.cbMinaInat), "mina");
        QTEST(visivel(f.cbSitGarimpo) && visivel(f.cbGarInat), "garimpo");
        QCOMPARE(visivel(f.cbSitMina), f.grupoMinaVisivel());
        QFETCH(bool, abreLocSitMina);
        QCOMPARE(f.cbLocMina->isEnabled(), abreLocSitMina);
        QCOMPARE(f.cbSitMina->isEnabled(), abreLocSitMina);
        QTEST(f.cbSitGarimpo->isEnabled(), "abreSitGarimpo");
        QVERIFY(!f.cbMinaInat->isEnabled() && !f.cbGarInat->isEnabled());
        // The type combo opens only once a status is chosen.
        QCOMPARE(f.cbGrauImp->isEnabled(), codigo != 0);
        // A new resource in edit mode: every list closed, whatever the status.
        for (QPushButton *b : {f.cmdSubst, f.cmdGeom, f.cmdGanga, f.cmdMetal})
            QVERIFY(!b->isEnabled());

        // Both situations and the location chosen behind the rules' back.
        forca(f.cbSitMina, 1);
        forca(f.cbSitGarimpo, 3);
        forca(f.cbLocMina, 2);
        // Everything else passes (substance filled, first type chosen), so only a missing status
        // can refuse the save.
        QCOMPARE(f.Confirmar(), codigo != 0);
        QFETCH(QString, mensagem);
        if (!mensagem.isEmpty()) {
            QCOMPARE(rec->textos(), QStringList{mensagem});
            QCOMPARE(contaRm(QStringLiteral("RM_RECURSOSMINERAIS"), QStringLiteral("COD_AFLO = ?1"), {kAfloSemRecurso}), 0);
            QVERIFY(f.emEdicao());
            // The new resource's state, then "Cancela&r": both groups shown.
            f.Cancelar();
            QTEST(f.grupoMinaVisivel(), "cancMina");
            QTEST(f.grupoGarimpoVisivel(), "cancGarimpo");
            QVERIFY(visivel(f.cmdAdd));
            return;
        }
        QVERIFY2(rec->caixas.isEmpty(), qPrintable(rec->textos().join('|')));
        QVERIFY(!f.emEdicao());
        const db::Params p{frmIncluir_Recursos::pk};
        // The row exists after the save, so a null here means the column was written as NULL.
        QTEST(!rm(QStringLiteral("SELECT COD_SIT_MINA FROM RM_RECURSOSMINERAIS WHERE COD_REC_MIN = ?1"), p).isNull(),
              "ficaSitMina");
        QTEST(!rm(QStringLiteral("SELECT COD_SIT_GARIMPO FROM RM_RECURSOSMINERAIS WHERE COD_REC_MIN = ?1"), p).isNull(),
              "ficaSitGarimpo");
        QTEST(!rm(QStringLiteral("SELECT COD_LOC_MINA FROM RM_RECURSOSMINERAIS WHERE COD_REC_MIN = ?1"), p).isNull(),
              "ficaLocMina");
        QCOMPARE(rm(QStringLiteral("SELECT COD_STATUS_ECON FROM RM_RECURSOSMINERAIS WHERE COD_REC_MIN = ?1"), p).toInt(),
                 codigo);
        QFETCH(bool, listasAposGravar);
        for (QPushButton *b : {f.cmdGeom, f.cmdGanga, f.cmdMetal})
            QCOMPARE(b->isEnabled(), listasAposGravar);
        QVERIFY(f.cmdSubst->isEnabled());
        QCOMPARE(f.txtCodRecMin->text(), QString::number(frmIncluir_Recursos::pk));

        // Edit mode of the stored resource.
        f.Alterar();
        QVERIFY(f.emEdicao());
        // In these tests acao is 2 in edit mode of a stored resource, 1 for a new one and -1 while
        // browsing.
        QCOMPARE(frmIncluir_Recursos::acao, 2);
        QVERIFY(f.cbStatus->isEnabled() && f.cbGrauImp->isEnabled());
        QTEST(f.cbLocMina->isEnabled(), "edLoc");
        QTEST(f.cbSitMina->isEnabled(), "edSitMina");
        QTEST(f.cbSitGarimpo->isEnabled(), "edSitGarimpo");
        QVERIFY(!f.cbMinaInat->isEnabled() && !f.cbGarInat->isEnabled()); // no stored situation is "Inativa"
        QVERIFY(visivel(f.cmdDelete) && !f.cmdDelete->isEnabled());
        for (QPushButton *b : {f.cmdSubst, f.cmdGeom, f.cmdGanga, f.cmdMetal})
            QVERIFY(!b->isEnabled());

        f.Cancelar();
        QVERIFY(!f.emEdicao());
        QTEST(f.grupoMinaVisivel(), "cancMina");
        QTEST(f.grupoGarimpoVisivel(), "cancGarimpo");
        QVERIFY(!visivel(f.cmdAdd));
        // "Cancela&r" opens every list button again, whatever the status.
        for (QPushButton *b : {f.cmdSubst, f.cmdGeom, f.cmdGanga, f.cmdMetal, f.cmdEdit, f.cmdDelete})
            QVERIFY(b->isEnabled());
        // The processes button stays hidden here, whatever the status.
        QVERIFY(!visivel(f.cmdProcesso));
    }

    // The list buttons a status closes, chosen while browsing a stored
    // resource's load.
    void listasAoCarregar_data()
    {
        // Geometry, gangue and metallogeny open only for statuses 1 and 2, while substances, edit
        // and delete stay open for every status. The mine group shows only for 1, the garimpo
        // group only for 2.
        QTest::addColumn<int>("codigo");
        QTest::addColumn<bool>("listas");
        QTest::addColumn<bool>("mina");
        QTest::addColumn<bool>("garimpo");
        QTest::newRow("1") << 1 << true << true << false;
        QTest::newRow("2") << 2 << true << false << true;
        QTest::newRow("3") << 3 << false << false << false;
        QTest::newRow("4") << 4 << false << false << false;
        QTest::newRow("5") << 5 << false << false << false;
    }
    void listasAoCarregar()
    {
        QFETCH(int, codigo);
        // Changes the demo resource's status before opening, so the window loads it with that
        // status.
        cnRecMin.exec(QStringLiteral("UPDATE RM_RECURSOSMINERAIS SET COD_STATUS_ECON = ?1 WHERE COD_AFLO = ?2"),
                      {codigo, kAfloComRecurso});
        frmIncluir_Recursos &f = abre(kAfloComRecurso);
        QVERIFY(!f.emEdicao());
        QFETCH(bool, listas);
        for (QPushButton *b : {f.cmdGeom, f.cmdGanga, f.cmdMetal})
            QCOMPARE(b->isEnabled(), listas);
        QVERIFY(f.cmdSubst->isEnabled() && f.cmdEdit->isEnabled() && f.cmdDelete->isEnabled());
        QTEST(f.grupoMinaVisivel(), "mina");
        QTEST(f.grupoGarimpoVisivel(), "garimpo");
        // While browsing, every status, type, location and situation combo is closed.
        for (QWidget *w : std::initializer_list<QWidget *>{f.cbStatus, f.cbGrauImp, f.cbLocMina, f.cbSitMina,
                                                          f.cbMinaInat, f.cbSitGarimpo, f.cbGarInat})
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
    }

    // --- situations ------------------------------------------------------------------

    void situacaoInativa_data()
    {
        // Position 2 is "Inativa", as asserted below. Only that position opens the detail combo,
        // filled with a blank entry and three details; the other positions leave it closed and
        // empty.
        QTest::addColumn<bool>("mina");
        QTest::addColumn<int>("posicao");
        QTest::addColumn<bool>("detalhe");
        for (bool mina : {true, false}) {
            const char *lado = mina ? "mina" : "garimpo";
            QTest::addRow("%s em branco", lado) << mina << 0 << false;
            QTest::addRow("%s ativa", lado) << mina << 1 << false;
            QTest::addRow("%s inativa", lado) << mina << 2 << true;
            QTest::addRow("%s em implantação", lado) << mina << 3 << false;
        }
    }
    void situacaoInativa()
    {
        QFETCH(bool, mina);
        QFETCH(int, posicao);
        QFETCH(bool, detalhe);
        frmIncluir_Recursos &f = abre(kAfloSemRecurso);
        // Status 1 opens the mine situation and status 2 the garimpo one, so the side under test
        // can be chosen.
        escolheStatus(f, mina ? 1 : 2);
        LookupCombo *sit = mina ? f.cbSitMina : f.cbSitGarimpo;
        LookupCombo *inat = mina ? f.cbMinaInat : f.cbGarInat;
        QCOMPARE(sit->itemText(2), QStringLiteral("Inativa"));
        sit->setCurrentIndex(posicao);
        QCOMPARE(inat->isEnabled(), detalhe);
        // Blank entry and the three details, or nothing.
        QCOMPARE(inat->count(), detalhe ? 4 : 0);
        if (detalhe) {
            QVERIFY(inat->itemText(0).isEmpty());
            QCOMPARE(inat->itemText(1), QStringLiteral("Exaurida"));
        }
    }

    void situacaoLimpaOutroLado_data()
    {
        QTest::addColumn<bool>("minaDepois");
        QTest::newRow("mina depois do garimpo") << true;
        QTest::newRow("garimpo depois da mina") << false;
    }
    // Choosing a situation on one side clears the other side's situation and its detail. With
    // minaDepois true, garimpo is set to "Inativa" with detail 1; then choosing mine situation 1
    // leaves garimpo and its detail at -1 and the mine at 1. setCurrentIndex also works on a
    // closed combo, so the garimpo side can be set under status 1.
    void situacaoLimpaOutroLado()
    {
        QFETCH(bool, minaDepois);
        frmIncluir_Recursos &f = abre(kAfloSemRecurso);
        escolheStatus(f, 1);
        LookupCombo *primeiro = minaDepois ? f.cbSitGarimpo : f.cbSitMina;
        LookupCombo *primeiroInat = minaDepois ? f.cbGarInat : f.cbMinaInat;
        LookupCombo *depois = minaDepois ? f.cbSitMina : f.cbSitGarimpo;
        primeiro->setCurrentIndex(2);
        primeiroInat->setCurrentIndex(1);
        QVERIFY(primeiroInat->escolhido());
        depois->setCurrentIndex(1);
        QCOMPARE(primeiro->currentIndex(), -1);
        QCOMPARE(primeiroInat->currentIndex(), -1);
        // The new choice itself stays.
        QCOMPARE(depois->currentIndex(), 1);
    }

    // --- the save ----------------------------------------------------------------------

    void mensagensDaGravacao_data()
    {
        // Each row fills the fields ahead of its expected refusal, then checks the message and the
        // focused widget. A status without types (6) cannot get past the type. An age that is not
        // comma-decimal is refused before a missing substance, and substance, genetic type and
        // importance follow in that order.
        QTest::addColumn<int>("status");       // 0 none
        QTest::addColumn<bool>("grau");
        QTest::addColumn<QString>("idade");
        QTest::addColumn<bool>("substancia");
        QTest::addColumn<bool>("tipo");
        QTest::addColumn<bool>("importancia");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("foco");
        const QString obrig = QStringLiteral("O preenchimento do campo %1 é obrigatório.");
        QTest::newRow("nada") << 0 << false << "abc" << false << false << false << msgRecurso::status << "cbStatus";
        QTest::newRow("status sem tipos") << 6 << false << "abc" << false << false << false
                                          << msgRecurso::grauImportancia << "cbGrauImp";
        QTest::newRow("tipo não escolhido") << 1 << false << "" << true << true << true << msgRecurso::grauImportancia
                                            << "cbGrauImp";
        QTest::newRow("idade abc") << 1 << true << "abc" << false << false << false << "Campo numérico." << "txtIdaMin";
        QTest::newRow("idade com ponto") << 1 << true << "2.5" << true << true << true << "Campo numérico." << "txtIdaMin";
        QTest::newRow("substância") << 1 << true << "2,5" << false << false << false << obrig.arg("SUBSTÂNCIA")
                                    << "cbSubstancia";
        QTest::newRow("tipo genético") << 1 << true << "" << true << false << false << obrig.arg("TIPO GENÉTICO")
                                       << "cbTipoGenetico";
        QTest::newRow("importância") << 2 << true << "" << true << true << false << obrig.arg("IMPORTÂNCIA")
                                     << "cbImportancia";
    }
    void mensagensDaGravacao()
    {
        QFETCH(int, status);
        QFETCH(bool, grau);
        QFETCH(QString, idade);
        frmIncluir_Recursos &f = abre(kAfloSemRecurso);
        if (status)
            escolhe(f.cbStatus, status);
        if (grau)
            f.cbGrauImp->setCurrentIndex(0);
        QFETCH(bool, substancia);
        QFETCH(bool, tipo);
        QFETCH(bool, importancia);
        if (substancia)
            escolhe(f.cbSubstancia, 3);
        if (tipo)
            escolhe(f.cbTipoGenetico, 1);
        if (importancia)
            escolhe(f.cbImportancia, 1);
        // Only the main importance is offered, so code 1 is the single entry escolhe can pick.
        QCOMPARE(f.cbImportancia->count(), 1); // only the main one is offered
        f.txtIdaMin->setText(idade);
        QVERIFY(!f.Confirmar());
        QFETCH(QString, mensagem);
        QCOMPARE(rec->textos(), QStringList{mensagem});
        // The focus widget may be null; it is then compared as an empty name.
        QTEST(f.focusWidget() ? f.focusWidget()->objectName() : QString(), "foco");
        // A numeric refusal also empties the age field.
        if (mensagem == frase::numerico)
            QVERIFY(f.txtIdaMin->text().isEmpty());
        QCOMPARE(contaRm(QStringLiteral("RM_RECURSOSMINERAIS"), QStringLiteral("COD_AFLO = ?1"), {kAfloSemRecurso}), 0);
        QVERIFY(f.emEdicao());
        // pk stays 0 and acao 1: no resource was made and the window stays on a new one.
        QCOMPARE(frmIncluir_Recursos::pk, qint64(0));
        QCOMPARE(frmIncluir_Recursos::acao, 1);
    }

    // Every check passes but the outcrop key is blank, so the insert itself fails. One box
    // appears, starting with the inclusion phrase, a blank line and "Mensagem para suporte:", and
    // only the demo's resource remains in the table.
    void semChaveDoAfloramento()
    {
        frmIncluir_Recursos &f = abre(kAfloSemRecurso);
        escolheStatus(f, 1);
        preencheSubstancia(f);
        f.txtCodAflo->clear();
        QVERIFY(!f.Confirmar());
        QCOMPARE(rec->caixas.size(), 1);
        QVERIFY(rec->caixas[0].texto.startsWith(frase::inclusao + QStringLiteral("\n\nMensagem para suporte:")));
        QCOMPARE(contaRm(QStringLiteral("RM_RECURSOSMINERAIS")), 1); // the demo's only
        QVERIFY(f.emEdicao());
    }

    // typeof of the stored age: a blank gives null, and both "2,5" and "2420" are stored as real,
    // the whole number too.
    void brancosComoNulo_data()
    {
        QTest::addColumn<QString>("idade");
        QTest::addColumn<QString>("tipoIdade");   // typeof(IDA_MINERALIZACAO)
        QTest::addColumn<double>("valorIdade");
        QTest::newRow("idade vazia") << "" << "null" << 0.0;
        QTest::newRow("idade 2,5") << "2,5" << "real" << 2.5;
        QTest::newRow("idade 2420") << "2420" << "real" << 2420.0;
    }
    void brancosComoNulo()
    {
        frmIncluir_Recursos &f = abre(kAfloSemRecurso);
        escolheStatus(f, 1);
        // Every optional combo on its blank entry.
        for (LookupCombo *c : {f.cbOrigem, f.cbLocMina, f.cbSitMina, f.cbMetGeocron}) {
            c->setCurrentIndex(0);
            QVERIFY(c->itemText(0).isEmpty());
        }
        // Then the mine situation is set to "Inativa" (index 2) with its detail on the blank
        // entry, so the stored situation is 2 and its detail NULL.
        f.cbSitMina->setCurrentIndex(2);
        f.cbMinaInat->setCurrentIndex(0);
        QFETCH(QString, idade);
        preencheSubstancia(f, idade);
        QVERIFY(f.Confirmar());
        QVERIFY(rec->caixas.isEmpty());
        const qint64 pk = frmIncluir_Recursos::pk;
        // The new resource is the one with the highest key.
        QCOMPARE(rm(QStringLiteral("SELECT max(COD_REC_MIN) FROM RM_RECURSOSMINERAIS")).toLongLong(), pk);
        // The expected text in column order: province NULL, location NULL, mine situation 2, mine
        // detail NULL, garimpo situation NULL, garimpo detail NULL. quote() writes NULL for each
        // blank.
        QCOMPARE(rm(QStringLiteral("SELECT quote(COD_PROV_RMINERAIS) || quote(COD_LOC_MINA) || quote(COD_SIT_MINA) || "
                                   "quote(COD_MINA_INATIVA) || quote(COD_SIT_GARIMPO) || quote(COD_GARIMPO_INATIVO) "
                                   "FROM RM_RECURSOSMINERAIS WHERE COD_REC_MIN = ?1"),
                    {pk})
                     .toString(),
                 QStringLiteral("NULLNULL2NULLNULLNULL"));
        // COD_AFLO is stored as an integer (2), COD_FOLHA as DEMO's sheet, both positions as comma
        // text without a sign, and COD_STATUS_GRAUIMPO as 1, from the first type offered for
        // status 1.
        QCOMPARE(rm(QStringLiteral("SELECT COD_AFLO || '|' || typeof(COD_AFLO) || '|' || COD_FOLHA || '|' || "
                                   "POSICAO_N_H || '|' || POSICAO_E_H || '|' || COD_STATUS_GRAUIMPO "
                                   "FROM RM_RECURSOSMINERAIS WHERE COD_REC_MIN = ?1"),
                    {pk})
                     .toString(),
                 QStringLiteral("2|integer|206232130|20,2101|43,8450|1"));
        // Exactly one substance row, the main one: no method (NULL), importance 1, substance 1.
        QCOMPARE(contaRm(QStringLiteral("RM_RECMIN_SUBSTMIN"), QStringLiteral("COD_REC_MIN = ?1"), {pk}), 1);
        QCOMPARE(rm(QStringLiteral("SELECT quote(COD_METODO_GEOCRON) || '|' || COD_TPIMPO || '|' || COD_SUBSTMIN "
                                   "FROM RM_RECMIN_SUBSTMIN WHERE COD_REC_MIN = ?1"),
                    {pk})
                     .toString(),
                 QStringLiteral("NULL|1|1"));
        QFETCH(QString, tipoIdade);
        QCOMPARE(rm(QStringLiteral("SELECT typeof(IDA_MINERALIZACAO) FROM RM_RECMIN_SUBSTMIN WHERE COD_REC_MIN = ?1"), {pk})
                     .toString(),
                 tipoIdade);
        QFETCH(double, valorIdade);
        // Only a non-null age has a value to compare.
        if (tipoIdade != QLatin1String("null"))
            QCOMPARE(rm(QStringLiteral("SELECT IDA_MINERALIZACAO FROM RM_RECMIN_SUBSTMIN WHERE COD_REC_MIN = ?1"), {pk})
                         .toDouble(),
                     valorIdade);
    }

    // A temporary trigger aborts the main substance's insert after the resource row has gone in.
    // The save must fail as a whole: no resource row for the outcrop, the substance count
    // unchanged, and the window still on a new resource with the typed age kept. After the trigger
    // is dropped, confirming again without reopening stores one resource and one main substance.
    void gravacaoAtomica()
    {
        frmIncluir_Recursos &f = abre(kAfloSemRecurso);
        escolheStatus(f, 1);
        preencheSubstancia(f, QStringLiteral("2,5"));
        // The main substance's row fails after the resource's was written.
        cnRecMin.exec(QStringLiteral("CREATE TEMP TRIGGER falha BEFORE INSERT ON RM_RECMIN_SUBSTMIN "
                                     "BEGIN SELECT RAISE(ABORT, 'falha injetada'); END"));
        // Counted after the trigger exists. The failure must leave this count unchanged, and the
        // retry must add exactly one.
        const qint64 substanciasAntes = contaRm(QStringLiteral("RM_RECMIN_SUBSTMIN"));
        QVERIFY(!f.Confirmar());
        QCOMPARE(rec->caixas.size(), 1);
        QVERIFY(rec->caixas[0].texto.startsWith(frase::inclusao));
        QVERIFY(rec->caixas[0].texto.contains(QStringLiteral("falha injetada")));
        QCOMPARE(contaRm(QStringLiteral("RM_RECURSOSMINERAIS"), QStringLiteral("COD_AFLO = ?1"), {kAfloSemRecurso}), 0);
        QCOMPARE(contaRm(QStringLiteral("RM_RECMIN_SUBSTMIN")), substanciasAntes);
        QVERIFY(f.emEdicao());
        QCOMPARE(frmIncluir_Recursos::pk, qint64(0));
        QCOMPARE(frmIncluir_Recursos::acao, 1);
        QVERIFY(visivel(f.fraSubstancia));
        QCOMPARE(f.txtIdaMin->text(), QStringLiteral("2,5"));

        cnRecMin.exec(QStringLiteral("DROP TRIGGER falha"));
        rec->limpa();
        QVERIFY(f.Confirmar());
        QVERIFY(rec->caixas.isEmpty());
        QCOMPARE(contaRm(QStringLiteral("RM_RECURSOSMINERAIS"), QStringLiteral("COD_AFLO = ?1"), {kAfloSemRecurso}), 1);
        const qint64 pk = frmIncluir_Recursos::pk;
        QCOMPARE(rm(QStringLiteral("SELECT COD_REC_MIN FROM RM_RECURSOSMINERAIS WHERE COD_AFLO = ?1"), {kAfloSemRecurso})
                     .toLongLong(),
                 pk);
        QCOMPARE(contaRm(QStringLiteral("RM_RECMIN_SUBSTMIN"), QStringLiteral("COD_REC_MIN = ?1 AND COD_TPIMPO = 1"), {pk}),
                 1);
        QCOMPARE(contaRm(QStringLiteral("RM_RECMIN_SUBSTMIN")), substanciasAntes + 1);
        // Browse mode on the stored resource, the short window.
        QVERIFY(!f.emEdicao());
        QCOMPARE(frmIncluir_Recursos::acao, -1);
        QVERIFY(!visivel(f.fraSubstancia));
        QVERIFY(!visivel(f.cmdAdd));
        QCOMPARE(f.alturaTwips(), frmIncluir_Recursos::kAlturaSemSubstancia);
        QCOMPARE(f.txtCodRecMin->text(), QString::number(pk));
    }

    // An update writes the shown values, the outcrop's current coordinates,
    // and never a main substance.
    void alteracao()
    {
        // The outcrop's coordinates become signed, period-decimal text, and the stored latitude a
        // different value. The window shows "20,5" and "43,25": taken from the outcrop, with the
        // sign dropped and a comma decimal, not the stored "-20,1234".
        cnPrincipal.exec(QStringLiteral("UPDATE BV_CADASTRO_LOCALIZACAO SET LATITUDE = '-20.5', LONGITUDE = '-43.25' "
                                        "WHERE COD_AFLORAMENTO_TEMP = ?1"),
                         {kAfloComRecurso});
        cnRecMin.exec(QStringLiteral("UPDATE RM_RECURSOSMINERAIS SET POSICAO_N_H = '-20,1234' WHERE COD_AFLO = ?1"),
                      {kAfloComRecurso});
        frmIncluir_Recursos &f = abre(kAfloComRecurso);
        QCOMPARE(f.txtLatitude->text(), QStringLiteral("20,5"));
        QCOMPARE(f.txtLongitude->text(), QStringLiteral("43,25"));
        const qint64 substancias = contaRm(QStringLiteral("RM_RECMIN_SUBSTMIN"));
        f.Alterar();
        escolheStatus(f, 2);
        QVERIFY(!f.grupoMinaVisivel() && f.grupoGarimpoVisivel());
        f.cbSitGarimpo->setCurrentIndex(2);
        f.cbGarInat->setCurrentIndex(3);
        QVERIFY(f.Confirmar());
        QVERIFY(rec->caixas.isEmpty());
        // An update writes no substance row.
        QCOMPARE(contaRm(QStringLiteral("RM_RECMIN_SUBSTMIN")), substancias);
        // Expected "2|2|NULL|2|3|1|20,5|43,25": status 2 and type link 2; the mine situation
        // cleared to NULL by the switch to garimpo; garimpo situation 2 ("Inativa") with detail 3;
        // the stored location 1 kept; and the outcrop's current coordinates.
        QCOMPARE(rm(QStringLiteral("SELECT COD_STATUS_ECON || '|' || COD_STATUS_GRAUIMPO || '|' || quote(COD_SIT_MINA) || "
                                   "'|' || COD_SIT_GARIMPO || '|' || COD_GARIMPO_INATIVO || '|' || COD_LOC_MINA || '|' || "
                                   "POSICAO_N_H || '|' || POSICAO_E_H FROM RM_RECURSOSMINERAIS WHERE COD_AFLO = ?1"),
                    {kAfloComRecurso})
                     .toString(),
                 QStringLiteral("2|2|NULL|2|3|1|20,5|43,25"));
        // Detail index 3 is "Abandonada". After the save the detail combo is closed again.
        QCOMPARE(f.cbGarInat->currentText(), QStringLiteral("Abandonada"));
        QVERIFY(!f.cbGarInat->isEnabled());
    }

    // --- opening ---------------------------------------------------------------------

    void reabreGravado()
    {
        // The stored mine situation and detail are set to 2, so the reopened window must show
        // "Inativa" and "Paralisada".
        cnRecMin.exec(QStringLiteral("UPDATE RM_RECURSOSMINERAIS SET COD_SIT_MINA = 2, COD_MINA_INATIVA = 2 "
                                     "WHERE COD_AFLO = ?1"),
                      {kAfloComRecurso});
        frmIncluir_Recursos &f = abre(kAfloComRecurso);
        QCOMPARE(frmIncluir_Recursos::pk, qint64(1));
        QCOMPARE(f.windowTitle(), QStringLiteral("Recursos Minerais"));
        QVERIFY(!f.emEdicao());
        // Browsing a stored resource shows the edit button and hides new, OK and cancel.
        QVERIFY(!visivel(f.cmdAdd) && visivel(f.cmdEdit) && !visivel(f.cmdOK) && !visivel(f.cmdCancel));
        QVERIFY(!visivel(f.fraSubstancia));
        QCOMPARE(f.alturaTwips(), frmIncluir_Recursos::kAlturaSemSubstancia);
        QCOMPARE(f.txtCodRecMin->text(), QStringLiteral("1"));
        QCOMPARE(f.txtCodAflo->text(), QString::number(kAfloComRecurso));
        QCOMPARE(f.txtLatitude->text(), QStringLiteral("20,1234"));
        QCOMPARE(f.cbStatus->currentText(), QStringLiteral("Mina"));
        QCOMPARE(f.cbGrauImp->currentText(), QStringLiteral("Jazida"));
        QCOMPARE(f.cbLocMina->currentText(), QStringLiteral("Céu aberto"));
        QCOMPARE(f.cbSitMina->currentText(), QStringLiteral("Inativa"));
        QCOMPARE(f.cbMinaInat->currentText(), QStringLiteral("Paralisada"));
        QCOMPARE(f.cbOrigem->currentText(), QStringLiteral("Quadrilátero Ferrífero"));
        QCOMPARE(f.txtCodBase->text(), QString::number(kFolhaDemo));
        QCOMPARE(f.txtMet->text(), QStringLiteral("1"));
        QVERIFY(f.grupoMinaVisivel() && !f.grupoGarimpoVisivel());
        // Loading the resource also sets recursoAtual to its key and outcrop.
        QCOMPARE(recursoAtual().cod, qint64(1));
        QCOMPARE(recursoAtual().afloramento, QString::number(kAfloComRecurso));
        // A stored coordinate with a sign is shown without it.
        cnRecMin.exec(QStringLiteral("UPDATE RM_RECURSOSMINERAIS SET POSICAO_E_H = '-43,9123' WHERE COD_REC_MIN = 1"));
        // Reloads the table and redisplays, so the changed longitude is read from the database
        // again.
        f.ABRE_TABELA();
        f.MOSTRA_REGISTRO();
        QCOMPARE(f.txtLongitude->text(), QStringLiteral("43,9123"));

        // In edit mode the stored "Inativa" opens its detail.
        f.Alterar();
        // Edit mode on a stored "Inativa" opens its detail and the mine location. The garimpo
        // situation stays closed for a mine, and the substance frame stays hidden.
        QVERIFY(f.cbMinaInat->isEnabled() && f.cbLocMina->isEnabled() && !f.cbSitGarimpo->isEnabled());
        QVERIFY(!visivel(f.fraSubstancia));
        f.Cancelar();
    }

    // The outcrop comes from the current-outcrop context alone: key, map
    // sheet, coordinates and their method as its source gives them.
    void afloramentoDoContexto()
    {
        // The source hands over signed comma text. Unlike coordinates read from a stored resource,
        // these are shown as given, sign included, and no outcrop window is loaded.
        setFonteAfloramentoAtual([] {
            AfloramentoAtual a{kAfloSemRecurso, QStringLiteral("Serra"), QStringLiteral("JS-0009")};
            a.folha = QStringLiteral("SE23ZC");
            a.latitude = QStringLiteral("-19,5");
            a.longitude = QStringLiteral("-43,25");
            a.metodo = QStringLiteral("2");
            return a;
        });
        frmIncluir_Recursos::abre();
        frmIncluir_Recursos *f = Forms::loaded<frmIncluir_Recursos>();
        QVERIFY(f && f->isVisible());
        QVERIFY(!Forms::isLoaded<frmAfloramento>());
        QCOMPARE(f->txtCodAflo->text(), QString::number(kAfloSemRecurso));
        QCOMPARE(f->txtCodBase->text(), QStringLiteral("SE23ZC"));
        QCOMPARE(f->txtLatitude->text(), QStringLiteral("-19,5"));
        QCOMPARE(f->txtLongitude->text(), QStringLiteral("-43,25"));
        QCOMPARE(f->txtMet->text(), QStringLiteral("2"));
        QCOMPARE(frmIncluir_Recursos::acao, 1); // that outcrop has no resource yet
    }

    void abreNovo()
    {
        // The outcrop window is hidden while the resource window is open, and Sair shows it again.
        // A new resource starts in edit mode at the tall height, with only the status open among
        // the status-dependent combos.
        frmIncluir_Recursos &f = abre(kAfloSemRecurso);
        frmAfloramento &o = *Forms::loaded<frmAfloramento>();
        QVERIFY(f.isVisible());
        QVERIFY(!o.isVisible());
        QCOMPARE(frmIncluir_Recursos::pk, qint64(0));
        QCOMPARE(frmIncluir_Recursos::acao, 1);
        QVERIFY(f.emEdicao());
        QVERIFY(visivel(f.fraSubstancia));
        QCOMPARE(f.alturaTwips(), frmIncluir_Recursos::kAlturaComSubstancia);
        // tw turns the twip height into the pixel height the widget really has.
        QCOMPARE(f.height(), tw(frmIncluir_Recursos::kAlturaComSubstancia));
        QVERIFY(f.cbStatus->isEnabled());
        for (QWidget *w : std::initializer_list<QWidget *>{f.cbGrauImp, f.cbLocMina, f.cbSitMina, f.cbMinaInat,
                                                          f.cbSitGarimpo, f.cbGarInat})
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        QVERIFY(f.cbSubstancia->isEnabled() && f.txtIdaMin->isEnabled());
        QVERIFY(!visivel(f.cmdAdd) && visivel(f.cmdOK) && visivel(f.cmdCancel) && !visivel(f.cmdEdit));
        QVERIFY(!f.cmdDelete->isEnabled() && !f.cmdSubst->isEnabled());
        QCOMPARE(f.txtLatitude->text(), o.txtLatitude->text());
        QCOMPARE(f.txtCodAflo->text(), QString::number(kAfloSemRecurso));
        // The six statuses include the two added in init.
        QCOMPARE(f.cbStatus->count(), 6);
        QCOMPARE(f.cbStatus->itemText(0), QStringLiteral("Mina"));
        // Only the mineral-resource provinces, after a blank entry.
        QVERIFY(f.cbOrigem->findText(QStringLiteral("Bacia do Paraná")) < 0);
        QCOMPARE(f.cbLocMina->itemText(0), QString());

        // "Cancela&r": no resource, browsing; "&Novo" back to a new one.
        f.Cancelar();
        QVERIFY(!f.emEdicao());
        QVERIFY(visivel(f.cmdAdd));
        // With no stored resource, edit, delete and substances stay closed after Cancelar, and the
        // substance frame stays shown with both groups.
        QVERIFY(!f.cmdEdit->isEnabled() && !f.cmdDelete->isEnabled() && !f.cmdSubst->isEnabled());
        QVERIFY(visivel(f.fraSubstancia));
        QVERIFY(f.grupoMinaVisivel() && f.grupoGarimpoVisivel());
        f.Novo();
        QVERIFY(f.emEdicao());
        QCOMPARE(frmIncluir_Recursos::acao, 1);
        QVERIFY(!visivel(f.cmdAdd));

        // "&Sair" shows the outcrop window again.
        f.Sair();
        QVERIFY(!Forms::isLoaded<frmIncluir_Recursos>());
        QVERIFY(o.isVisible());
    }

    // A status chosen hides a group of the frame: what stands below it (the
    // garimpo group under the mine's, the main substance's frame) stays
    // where it was, so a click aimed at "Substância*" lands there (choosing
    // "Mina" moved the frame up 44 px, under "Método Geocron.").
    void statusNaoMoveOAbaixo_data()
    {
        QTest::addColumn<int>("codigo");
        QTest::newRow("1 mina") << 1;
        QTest::newRow("2 garimpo") << 2;
        QTest::newRow("3 depósito") << 3;
        QTest::newRow("4 ocorrência") << 4;
    }
    void statusNaoMoveOAbaixo()
    {
        QFETCH(int, codigo);
        frmIncluir_Recursos &f = abre(kAfloSemRecurso);
        // Waits for the window to be exposed so the widgets have real geometry. lugares lays out
        // what is pending and records the y, in window coordinates, of the substance frame, its
        // combo, the geocron method combo and the garimpo combos.
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        const auto lugares = [&f] {
            fazLayoutsPendentes(&f);
            QStringList l;
            for (QWidget *w : std::initializer_list<QWidget *>{f.fraSubstancia, f.cbSubstancia, f.cbMetGeocron,
                                                              f.cbSitGarimpo, f.cbGarInat})
                l << QStringLiteral("%1 y=%2").arg(w->objectName()).arg(w->mapTo(&f, QPoint(0, 0)).y());
            return l;
        };
        const QStringList antes = lugares();
        escolheStatus(f, codigo);
        // Choosing the status, and later Cancelar then Novo, must leave every recorded y as it
        // was.
        QCOMPARE(lugares(), antes);
        // And back to both groups: nothing moves either.
        f.Cancelar();
        f.Novo();
        QCOMPARE(lugares(), antes);
    }

    // --- delete ----------------------------------------------------------------------

    void apagaIniciaNovo()
    {
        frmIncluir_Recursos &f = abre(kAfloComRecurso);
        // The demo resource 1 starts with two substance rows.
        QCOMPARE(contaRm(QStringLiteral("RM_RECMIN_SUBSTMIN"), QStringLiteral("COD_REC_MIN = 1")), 2);
        // The first question is answered with Cancelar. Its text is checked, and nothing is
        // deleted.
        rec->responde(MsgResposta::Cancelar);
        f.Apagar();
        QCOMPARE(rec->textos(), QStringList{QStringLiteral(
                                    "Deseja realmente excluir este ítem?\r\n\r\nEsta operação excluirá todas as "
                                    "informações associadas ao recurso (Geometria, Ganga etc.)")});
        QCOMPARE(contaRm(QStringLiteral("RM_RECURSOSMINERAIS"), QStringLiteral("COD_REC_MIN = 1")), 1);
        QCOMPARE(frmIncluir_Recursos::pk, qint64(1));

        // The second Apagar, after limpa, shows a single box and removes the resource with its
        // substance rows. The window then opens a new resource for the same outcrop.
        rec->limpa();
        f.Apagar();
        QCOMPARE(rec->caixas.size(), 1);
        QCOMPARE(contaRm(QStringLiteral("RM_RECURSOSMINERAIS"), QStringLiteral("COD_REC_MIN = 1")), 0);
        QCOMPARE(contaRm(QStringLiteral("RM_RECMIN_SUBSTMIN"), QStringLiteral("COD_REC_MIN = 1")), 0);
        // A new resource for the same outcrop.
        QCOMPARE(frmIncluir_Recursos::pk, qint64(0));
        QCOMPARE(frmIncluir_Recursos::acao, 1);
        QVERIFY(f.emEdicao());
        QVERIFY(visivel(f.fraSubstancia));
        QCOMPARE(f.alturaTwips(), frmIncluir_Recursos::kAlturaComSubstancia);
        QCOMPARE(f.txtCodAflo->text(), QString::number(kAfloComRecurso));
        QVERIFY(f.txtCodRecMin->text().isEmpty());
        QVERIFY(f.cbSubstancia->count() > 10);
        // Status 4 with the usual substance saves, and the new key is above 1, the demo resource's
        // key.
        escolheStatus(f, 4);
        preencheSubstancia(f);
        QVERIFY(f.Confirmar());
        QCOMPARE(contaRm(QStringLiteral("RM_RECURSOSMINERAIS"), QStringLiteral("COD_AFLO = ?1"), {kAfloComRecurso}), 1);
        QVERIFY(frmIncluir_Recursos::pk > 1);
    }

    // The outcrop's delete takes its resource and, with it, the substances.
    void apagaAfloramento()
    {
        // outro is outcrop 1's resource, and fica a resource written on outcrop 2 with one
        // substance. Deleting outcrop 1 must remove outro and its substances and leave fica's
        // substance row.
        const qint64 outro = rm(QStringLiteral("SELECT COD_REC_MIN FROM RM_RECURSOSMINERAIS WHERE COD_AFLO = 1")).toLongLong();
        cnRecMin.exec(QStringLiteral("INSERT INTO RM_RECURSOSMINERAIS (COD_AFLO, COD_STATUS_ECON) VALUES (?1, 2)"),
                      {kAfloSemRecurso});
        // Read right after the insert, before another statement can change it.
        const qint64 fica = cnRecMin.lastInsertId();
        cnRecMin.exec(QStringLiteral("INSERT INTO RM_RECMIN_SUBSTMIN (COD_REC_MIN, COD_SUBSTMIN, COD_TPIMPO) VALUES (?1, 1, 1)"),
                      {fica});
        frmAfloramento::pk = kAfloComRecurso;
        frmAfloramento &o = Forms::get<frmAfloramento>();
        o.Apagar();
        // The question is the only box, so the delete raised no error.
        QCOMPARE(rec->caixas.size(), 1); // the question only
        QCOMPARE(contaRm(QStringLiteral("RM_RECURSOSMINERAIS"), QStringLiteral("COD_REC_MIN = ?1"), {outro}), 0);
        QCOMPARE(contaRm(QStringLiteral("RM_RECMIN_SUBSTMIN"), QStringLiteral("COD_REC_MIN = ?1"), {outro}), 0);
        QCOMPARE(contaRm(QStringLiteral("RM_RECMIN_SUBSTMIN"), QStringLiteral("COD_REC_MIN = ?1"), {fica}), 1);
    }

    void apagaDeOutraFolha()
    {
        // The demo resource of DEMO's AR-0001, opened by a user of another
        // base sheet: refused before the question; the resource, its
        // substances and their complements stay.
        strBaseUsuario = QStringLiteral("206232120");
        frmIncluir_Recursos &f = abre(kAfloComRecurso);
        QCOMPARE(frmIncluir_Recursos::pk, qint64(1));
        const qint64 recursos = contaRm(QStringLiteral("RM_RECURSOSMINERAIS"));
        const qint64 substancias = contaRm(QStringLiteral("RM_RECMIN_SUBSTMIN"));
        const qint64 lavras = contaRm(QStringLiteral("RM_LAVRA_X_SUBS"));
        // Goes through the button's click rather than calling Apagar, so the refusal is checked on
        // the click path.
        f.cmdDelete->click();
        QCOMPARE(rec->textos(), QStringList{msgRecurso::excluirOutraFolha});
        QCOMPARE(int(rec->caixas[0].icone), int(MsgIcone::Informacao));
        QCOMPARE(contaRm(QStringLiteral("RM_RECURSOSMINERAIS")), recursos);
        QCOMPARE(contaRm(QStringLiteral("RM_RECMIN_SUBSTMIN")), substancias);
        QCOMPARE(contaRm(QStringLiteral("RM_LAVRA_X_SUBS")), lavras);
        // Makes sure the demo has rows in RM_LAVRA_X_SUBS, so their unchanged count above means
        // something.
        QVERIFY(lavras > 0);
        QCOMPARE(frmIncluir_Recursos::pk, qint64(1));
        QVERIFY(!f.emEdicao());
        QCOMPARE(f.txtCodRecMin->text(), QStringLiteral("1"));
    }

    void apagaSemRecurso()
    {
        frmIncluir_Recursos &f = abre(kAfloSemRecurso);
        // After Cancelar no resource is stored, so Apagar has nothing to delete and shows
        // frase::semItem.
        f.Cancelar();
        f.Apagar();
        QCOMPARE(rec->textos(), QStringList{frase::semItem});
    }

    // --- list buttons ---------------------------------------------------------------

    void botoesDasListas_data()
    {
        QTest::addColumn<QString>("botao");
        QTest::newRow("substâncias") << "cmdSubst";
        QTest::newRow("geometria") << "cmdGeom";
        QTest::newRow("ganga") << "cmdGanga";
        QTest::newRow("metalogenia") << "cmdMetal";
        QTest::newRow("processos") << "cmdProcesso";
    }
    void botoesDasListas()
    {
        // Runs one button's step three times. On an outcrop without a stored resource it gets the
        // semRecurso message and the hook is not called. On a stored resource with no hook it gets
        // indisponivel. With the hook set there is no box, and the hook is called once with
        // recursoAtual on resource 1 and its outcrop.
        QFETCH(QString, botao);
        auto clica = [&](frmIncluir_Recursos &f) {
            // Maps the button name to its click slot. An unknown name would yield a null member
            // pointer, so every row must name one of these five.
            const QHash<QString, void (frmIncluir_Recursos::*)()> passos{
                {"cmdSubst", &frmIncluir_Recursos::cmdSubst_Click},
                {"cmdGeom", &frmIncluir_Recursos::cmdGeom_Click},
                {"cmdGanga", &frmIncluir_Recursos::cmdGanga_Click},
                {"cmdMetal", &frmIncluir_Recursos::cmdMetal_Click},
                {"cmdProcesso", &frmIncluir_Recursos::cmdProcesso_Click}};
            (f.*passos.value(botao))();
        };
        RecursoAtual visto;
        int chamadas = 0;
        auto gancho = [&] {
            ++chamadas;
            visto = recursoAtual();
        };
        GanchosRecurso &g = ganchosRecurso();
        // alvo points at the row's button hook inside the shared ganchosRecurso(); cleanup resets
        // all of them.
        std::function<void()> *alvo = botao == "cmdSubst"  ? &g.abreSubstancias
                                      : botao == "cmdGeom"  ? &g.abreGeometria
                                      : botao == "cmdGanga" ? &g.abreGanga
                                      : botao == "cmdMetal" ? &g.abreMetalogenia
                                                            : &g.abreProcessos;

        // No stored resource.
        frmIncluir_Recursos &novo = abre(kAfloSemRecurso);
        *alvo = gancho;
        clica(novo);
        QCOMPARE(rec->textos(), QStringList{msgRecurso::semRecurso});
        QCOMPARE(chamadas, 0);
        // Closes the windows so the next abre loads a fresh one for the stored resource.
        fecha();

        // A stored resource, the list not there yet.
        rec->limpa();
        *alvo = {};
        frmIncluir_Recursos &f = abre(kAfloComRecurso);
        clica(f);
        QCOMPARE(rec->textos(), QStringList{msgRecurso::indisponivel});

        rec->limpa();
        *alvo = gancho;
        clica(f);
        QVERIFY(rec->caixas.isEmpty());
        QCOMPARE(chamadas, 1);
        QCOMPARE(visto.cod, qint64(1));
        QCOMPARE(visto.afloramento, QString::number(kAfloComRecurso));
    }

    // --- screenshots -------------------------------------------------------------------

};

// Builds main() for this class; the moc include is needed because the Q_OBJECT class is declared
// in this .cpp.
QTEST_MAIN(TstRecurso)
#include "tst_recurso.moc"
