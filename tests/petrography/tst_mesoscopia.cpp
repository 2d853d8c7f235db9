// The mesoscopy record: opened on the register's sample, its save checks in
// order, the size's number rule, the contact rule, one row per sample (a
// second one refused by its key), the sample kept as the context, and the
// delete that takes the mesoscopy's lists with it.
#include "ParadasDeTab.h"
#include "ApoioPetrografia.h"
#include "MesoscopiaListas.h"
#include "frmIncluir_Meso.h"
#include "frmIncluir_Petro.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace petro_teste;

namespace {
const QString kLinha = QStringLiteral(
    "SELECT COD_GRAU_INTEMPERISMO || '|' || TAMANHO_AMOSTRA_CM || '|' || COD_COR_RX_FRESCA || '|' || "
    "ifnull(COD_COR_RX_INTEMPERIZADA, 'N') || '|' || COD_GRANULACAO_MAX || '|' || COD_GRANULACAO_MED || '|' || "
    "COD_GRANULACAO_MIN || '|' || ifnull(COD_SELECAO, 'N') || '|' || COD_CONSIST_AMOSTRA || '|' || "
    "IND_TP_AMOSTRA_CONTATO || '|' || ifnull(COD_CONTATO, 'N') FROM PET_MESOSCOPIA WHERE COD_AMOSTRA = ?1");
}


// Each test runs on its own Ambiente, made in init and dropped in cleanup, so no rows carry over
// from one test to the next.
class TstMesoscopia : public QObject {
    Q_OBJECT
    std::unique_ptr<Ambiente> amb;
    // The recorder of the message boxes shown in the current environment; it is only valid between
    // init and cleanup.
    MessageRecorder &rec() { return amb->rec; }
    // The key of the sample that init registers, used by abre and by every check on
    // PET_MESOSCOPIA.
    qint64 amostra = 0;

    // Sets the register's static key to the sample before the register form is got, so the form
    // opens on that sample. Its Mesoscopia action is then expected to have loaded the mesoscopy
    // form, which is returned.
    frmIncluir_Meso &abre()
    {
        frmIncluir_Petro::pk = amostra;
        frmIncluir_Petro &p = Forms::get<frmIncluir_Petro>();
        p.Mesoscopia();
        return *Forms::loaded<frmIncluir_Meso>();
    }
    // The required inputs in the order of the checks.
    static QList<QWidget *> obrigatorios(frmIncluir_Meso &f)
    {
        // Index i here goes with message i in ordemDasVerificacoes_data and with the focus
        // expected when only the first i inputs are filled.
        return {f.txtTam, f.cbGImp, f.cbIndTContato, f.cbCorFresca, f.cbGMax, f.cbGMed, f.cbGMin, f.cbConsist};
    }
    // Fills the first ate required inputs, so ate must stay between 0 and 8. With ate 3 only
    // txtTam, cbGImp and cbIndTContato are filled.
    static void preenche(frmIncluir_Meso &f, int ate = 8)
    {
        const QList<QWidget *> l = obrigatorios(f);
        for (int i = 0; i < ate; ++i) {
            // Combos take entry 0, which for a required combo is a real value, not a blank. Every
            // other input is taken to be a line edit, which is only true of txtTam.
            if (auto *c = qobject_cast<LookupCombo *>(l[i]))
                c->setCurrentIndex(0);
            else
                static_cast<QLineEdit *>(l[i])->setText(QStringLiteral("12,5"));
        }
    }
    // QVERIFY returns only from this helper, so a failed save here does not stop the calling test
    // by itself.
    void gravaUma(frmIncluir_Meso &f)
    {
        preenche(f);
        QVERIFY(f.Confirmar());
    }

private slots:
    void tabTipoContato_data();
    void tabTipoContato();
    void init()
    {
        amb = std::make_unique<Ambiente>();
        // The test expects 12345 to be the code that the mesoscopy form shows in txtCodAmostra.
        amostra = amb->amostra(amb->granito, QStringLiteral("AR-0001-A"), 9, 12345);
        // The sample is registered under its number so that the register can open the mesoscopy on
        // it.
        amb->registra(amostra, QStringLiteral("AR-0001-A"));
    }
    void cleanup() { amb.reset(); }

    void abreNova();
    void ordemDasVerificacoes_data();
    void ordemDasVerificacoes();
    void tamanho_data();
    void tamanho();
    void contato_data();
    void contato();
    void ordemTab_data();
    void ordemTab();
    void gravaEMostra();
    void segundaDaAmostraRecusada();
    void novoAposCancelarGravaParaAAmostra();
    void apaga_data();
    void apaga();
    void sairMostraORegistro();
    void leituraFalha();
};

// A new mesoscopy has pk 0, meaning no stored row yet. It starts in edit mode and has the register
// window hidden.
void TstMesoscopia::abreNova()
{
    frmIncluir_Meso &f = abre();
    QVERIFY(Forms::loaded<frmIncluir_Petro>()->isHidden());
    QCOMPARE(f.txtCodAmostra->text(), QStringLiteral("12345"));
    QVERIFY(f.emEdicao());
    QCOMPARE(frmIncluir_Meso::pk, 0);
    // Add, change and delete stay hidden, and the list buttons stay disabled, until a row is
    // stored; gravaEMostra checks that they are enabled after the save.
    for (QPushButton *b : {f.cmdAdd, f.cmdEdit, f.cmdDelete})
        QVERIFY2(b->isHidden(), qPrintable(b->objectName()));
    for (QPushButton *b : {f.cmdMesoMineral, f.cmdMesoEstrut, f.cmdMesoTextura})
        QVERIFY(!b->isEnabled());
    QVERIFY(f.cbTContato->isHidden());
    QVERIFY(f.lblTContato->isHidden());
    // Optional combos start with their blank entry, the required ones without.
    QCOMPARE(f.cbCorIntemp->itemText(0), QString());
    QVERIFY(!f.cbCorFresca->itemText(0).isEmpty());
    // The contact choice has exactly two entries, "Sim" at 0 and "Não" at 1, and the indices in
    // contato_data rely on this.
    QCOMPARE(f.cbIndTContato->count(), 2);
    QCOMPARE(f.cbIndTContato->itemText(0), QStringLiteral("Sim"));
    QCOMPARE(f.cbIndTContato->itemText(1), QStringLiteral("Não"));
}

void TstMesoscopia::ordemDasVerificacoes_data()
{
    QTest::addColumn<int>("preenchidos");
    QTest::addColumn<QString>("mensagem");
    // The texts must match the form's messages exactly as it shows them, character for character.
    const QStringList m{"O preenchimento do campo TAMANHO AMOSTRA é obrigatório.",
                        "O preenchimento do campo GRAU IMTEMPERISMO é obrigatório.",
                        "O preenchimento do campo CONTATO é obrigatório.",
                        "O preenchimento do campo COR ROCHA FRESCA é obrigatório.",
                        "O preenchimento do campo GRANULAÇÂO MÁXIMA é obrigatório.",
                        "O preenchimento do campo GRANULAÇÂO MÉDIA é obrigatório.",
                        "O preenchimento do campo GRANULAÇÂO MÍNIMA é obrigatório.",
                        "O preenchimento do campo CONSISTÊNCIA é obrigatório."};
    // Row i fills i inputs. Row 0 fills nothing and so expects the size message, and row 7 leaves
    // only the consistency empty.
    for (int i = 0; i < m.size(); ++i)
        QTest::addRow("%d", i) << i << m[i];
}

void TstMesoscopia::ordemDasVerificacoes()
{
    // The inputs before the missing one are filled, the ones after it empty:
    // only the first missing one is reported, with the focus on it.
    QFETCH(int, preenchidos);
    QFETCH(QString, mensagem);
    frmIncluir_Meso &f = abre();
    // The form is shown and made active so the focus set by the failed check can be read back.
    f.show();
    QApplication::setActiveWindow(&f);
    preenche(f, preenchidos);
    QVERIFY(!f.Confirmar());
    QCOMPARE(rec().textos(), QStringList{mensagem});
    // The first unfilled input. For example, preenchidos 3 expects cbCorFresca.
    QCOMPARE(f.focusWidget(), obrigatorios(f)[preenchidos]);
    QVERIFY(f.emEdicao());
    // A refused save writes no row for the sample.
    QCOMPARE(conta(cnPetrografia, QStringLiteral("PET_MESOSCOPIA"), QStringLiteral("COD_AMOSTRA"), amostra), 0);
}

// An empty "gravado" marks a refused size, and then an empty box is expected too. "1.234" is
// refused, so a dot is not taken as a thousands separator.
void TstMesoscopia::tamanho_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("gravado");
    QTest::addColumn<QString>("caixa");
    QTest::newRow("vírgula") << "12,5" << "12.5" << "12,5";
    QTest::newRow("inteiro") << "30" << "30" << "30";
    QTest::newRow("letras") << "abc" << "" << "";
    QTest::newRow("ponto de milhar") << "1.234" << "" << "";
}

void TstMesoscopia::tamanho()
{
    // A size that is no number is refused with the box emptied; a valid one
    // is stored with "." and shown with ",".
    QFETCH(QString, texto);
    QFETCH(QString, gravado);
    QFETCH(QString, caixa);
    frmIncluir_Meso &f = abre();
    preenche(f);
    f.txtTam->setText(texto);
    // Confirmar succeeds only for the rows with a stored value.
    QCOMPARE(f.Confirmar(), !gravado.isEmpty());
    QCOMPARE(rec().textos(), gravado.isEmpty() ? QStringList{"Campo numérico."} : QStringList());
    QCOMPARE(f.txtTam->text(), caixa);
    if (!gravado.isEmpty())
        QCOMPARE(valorEm(cnPetrografia, QStringLiteral("SELECT TAMANHO_AMOSTRA_CM FROM PET_MESOSCOPIA")).toString(), gravado);
}

// In the last row a type is chosen while "Sim" is shown, and then "Não" is picked. The hidden type
// is still stored as "2". "<branco>" picks the blank entry 0, which is stored as NULL and read as
// "N".
void TstMesoscopia::contato_data()
{
    QTest::addColumn<int>("contato");   // 0 Sim, 1 Não
    QTest::addColumn<QString>("tipo");  // type chosen while "Sim" was shown; "" none
    QTest::addColumn<bool>("visivel");
    QTest::addColumn<QString>("ind");
    QTest::addColumn<QString>("gravado");
    QTest::newRow("sim com tipo") << 0 << "Gradacional" << true << "sim" << "2";
    QTest::newRow("sim sem tipo") << 0 << "" << true << "sim" << "N";
    QTest::newRow("sim com branco") << 0 << "<branco>" << true << "sim" << "N";
    QTest::newRow("não com tipo escolhido antes") << 1 << "Gradacional" << false << "nao" << "2";
}

void TstMesoscopia::contato()
{
    QFETCH(int, contato);
    QFETCH(QString, tipo);
    QFETCH(bool, visivel);
    QFETCH(QString, ind);
    QFETCH(QString, gravado);
    frmIncluir_Meso &f = abre();
    preenche(f);
    // "Sim" is chosen first so the type combo is shown and a type can be picked, whatever the
    // case's final choice.
    f.cbIndTContato->setCurrentIndex(0);
    QVERIFY(!f.cbTContato->isHidden());
    QVERIFY(!f.lblTContato->isHidden());
    if (tipo == QLatin1String("<branco>"))
        f.cbTContato->setCurrentIndex(0);
    else if (!tipo.isEmpty())
        QVERIFY(escolhe(f.cbTContato, tipo));
    // The type and its label follow the final choice: they are shown for index 0 and hidden for
    // index 1.
    f.cbIndTContato->setCurrentIndex(contato);
    QCOMPARE(!f.cbTContato->isHidden(), visivel);
    QCOMPARE(!f.lblTContato->isHidden(), visivel);
    QVERIFY(f.Confirmar());
    // The row is split into the eleven fields of kLinha. value() gives an empty string instead of
    // failing if fewer fields come back.
    const QStringList l = valorEm(cnPetrografia, kLinha, {amostra}).toString().split(QLatin1Char('|'));
    QCOMPARE(l.value(9), ind);
    QCOMPARE(l.value(10), gravado);
    // Saving leaves the type's visibility as the final choice set it.
    QCOMPARE(!f.cbTContato->isHidden(), visivel);
}

void TstMesoscopia::ordemTab_data()
{
    // -1 leaves the choice unset and gives the same order as "Não". The expected list starts with
    // cmdSalvar's successors.
    QTest::addColumn<int>("contato"); // -1 none chosen, 0 Sim, 1 Não
    QTest::addColumn<QStringList>("ordem");
    const QStringList botoes{"cmdOK", "cmdCancel", "cmdSair"};
    const QStringList resto{"cbGImp", "txtTam", "cbConsist", "cbCorFresca", "cbCorIntemp", "cbSelecao", "cbGMax", "cbGMed", "cbGMin"};
    QTest::newRow("nada escolhido") << -1 << botoes + QStringList{"cbIndTContato"} + resto;
    QTest::newRow("Não") << 1 << botoes + QStringList{"cbIndTContato"} + resto;
    // The type appears beside the choice, and Tab takes it on the way.
    QTest::newRow("Sim") << 0 << botoes + QStringList{"cbIndTContato", "cbTContato"} + resto;
}

// A new mesoscopy opens with the keyboard on its first input; Tab then goes
// as the window is read, row by row, the contact type shown or not.
void TstMesoscopia::ordemTab()
{
    QFETCH(int, contato);
    QFETCH(QStringList, ordem);
    frmIncluir_Meso &f = abre();
    // After the window is exposed, QTRY_COMPARE polls until the opening focus lands on the contact
    // choice.
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QTRY_COMPARE(f.focusWidget(), static_cast<QWidget *>(f.cbIndTContato));
    f.cbIndTContato->setCurrentIndex(contato);
    QCoreApplication::processEvents();
    // Tab starts from cmdSalvar, and the loop ends when the focus wraps back to it.
    f.cmdSalvar->setFocus(Qt::TabFocusReason);
    QStringList visitados{f.cmdSalvar->objectName()};
    // The bound of twice the expected length ends a cycle that never returns to cmdSalvar; the
    // extra stops then fail the final compare.
    for (int i = 0; i < 2 * ordem.size(); ++i) {
        QTest::keyClick(f.focusWidget(), Qt::Key_Tab);
        QWidget *w = f.focusWidget();
        // The focus is walked up to its nearest named ancestor below the form.
        while (w && w != &f && w->objectName().isEmpty())
            w = w->parentWidget(); // a combo's own parts
        // A focus with no named ancestor, or on the form itself, fails here.
        QVERIFY(w && w != &f);
        if (w == f.cmdSalvar)
            break;
        visitados << w->objectName();
    }
    QCOMPARE(visitados, ordem);
}

void TstMesoscopia::gravaEMostra()
{
    // Saved under the sample's whole key, found again at the next opening
    // and shown as stored.
    frmIncluir_Meso &f = abre();
    preenche(f);
    QVERIFY(escolhe(f.cbCorIntemp, QStringLiteral("Branca")));
    QVERIFY(f.Confirmar());
    // After the save, the record's key is the sample's key.
    QCOMPARE(frmIncluir_Meso::pk, amostra);
    QVERIFY(f.cmdAdd->isHidden());
    QVERIFY(f.cmdMesoMineral->isEnabled());
    // "Branca" is stored as 1. The three granulations share entry 0's data, hence %3 three times.
    // The selection is left blank and so reads "N", the indicator is "sim", and a missing type
    // reads "N".
    QCOMPARE(valorEm(cnPetrografia, kLinha, {amostra}).toString(),
             QStringLiteral("%1|12.5|%2|1|%3|%3|%3|N|%4|sim|N")
                 .arg(f.cbGImp->itemData(0).toString(), f.cbCorFresca->itemData(0).toString(),
                      f.cbGMax->itemData(0).toString(), f.cbConsist->itemData(0).toString()));
    // Leaving and reopening loads the stored row in view mode, with the size shown with a comma
    // again.
    f.Sair();
    frmIncluir_Meso &g = abre();
    QCOMPARE(frmIncluir_Meso::pk, amostra);
    QVERIFY(!g.emEdicao());
    QVERIFY(g.cmdAdd->isHidden());
    QCOMPARE(g.txtTam->text(), QStringLiteral("12,5"));
    QCOMPARE(g.cbCorIntemp->currentText(), QStringLiteral("Branca"));
    QCOMPARE(g.cbIndTContato->currentText(), QStringLiteral("Sim"));
    QVERIFY(!g.cbTContato->isHidden());
    // Alterar must come before the edit. The update keeps the single row and stores 7.
    g.Alterar();
    g.txtTam->setText(QStringLiteral("7"));
    QVERIFY(g.Confirmar());
    QCOMPARE(valorEm(cnPetrografia, QStringLiteral("SELECT TAMANHO_AMOSTRA_CM FROM PET_MESOSCOPIA WHERE COD_AMOSTRA = ?1"),
                     {amostra})
                 .toString(),
             QStringLiteral("7"));
}

void TstMesoscopia::segundaDaAmostraRecusada()
{
    // "&Novo" after "Cancela&r" on a stored mesoscopy: the sample keeps one row.
    frmIncluir_Meso &f = abre();
    gravaUma(f);
    f.Alterar();
    f.Cancelar();
    QVERIFY(!f.cmdAdd->isHidden());
    // Novo keeps the sample code in its box, so the new row would go to the same sample.
    f.Novo();
    QCOMPARE(f.txtCodAmostra->text(), QStringLiteral("12345"));
    preenche(f);
    f.txtTam->setText(QStringLiteral("99"));
    // The second row for the sample is refused with one error box. The form stays in edit mode and
    // the stored row keeps 12.5.
    QVERIFY(!f.Confirmar());
    QCOMPARE(rec().caixas.size(), 1);
    QVERIFY(rec().textos().value(0).startsWith(QStringLiteral("Ocorreu um erro na inclusão.\n")));
    QVERIFY(f.emEdicao());
    QCOMPARE(valorEm(cnPetrografia, QStringLiteral("SELECT TAMANHO_AMOSTRA_CM FROM PET_MESOSCOPIA")).toString(),
             QStringLiteral("12.5"));
}

void TstMesoscopia::novoAposCancelarGravaParaAAmostra()
{
    frmIncluir_Meso &f = abre();
    // Cancelling a new mesoscopy and then pressing Novo still saves for the sample: one row and no
    // boxes.
    f.Cancelar();
    QCOMPARE(f.txtCodAmostra->text(), QStringLiteral("12345"));
    f.Novo();
    gravaUma(f);
    QVERIFY(rec().caixas.isEmpty());
    QCOMPARE(conta(cnPetrografia, QStringLiteral("PET_MESOSCOPIA"), QStringLiteral("COD_AMOSTRA"), amostra), 1);
}

void TstMesoscopia::apaga_data()
{
    QTest::addColumn<bool>("confirma");
    QTest::newRow("ok") << true;
    QTest::newRow("cancelar") << false;
}

void TstMesoscopia::apaga()
{
    // The question warns that the lists go too; they do, and only this
    // sample's.
    QFETCH(bool, confirma);
    // The other sample gets its own mesoscopy row and list rows, so the scope of the delete can be
    // checked. Its row is inserted before abre.
    const qint64 outra = amb->amostra(amb->granito, QStringLiteral("AR-0001-B"));
    cnPetrografia.exec(QStringLiteral("INSERT INTO PET_MESOSCOPIA (COD_AMOSTRA) VALUES (?1)"), {outra});
    frmIncluir_Meso &f = abre();
    gravaUma(f);
    for (const qint64 a : {amostra, outra}) {
        // Each sample gets one row with code 1 in each of the three lists.
        cnPetrografia.exec(QStringLiteral("INSERT INTO PET_AMOSTRA_MINERAL (COD_AMOSTRA, COD_MINERAL) VALUES (?1, 1)"), {a});
        cnPetrografia.exec(QStringLiteral("INSERT INTO PET_AMOSTRA_ESTRUTURA (COD_AMOSTRA, COD_ESTRUTURA) VALUES (?1, 1)"), {a});
        cnPetrografia.exec(QStringLiteral("INSERT INTO PET_AMOSTRA_TEXTURA (COD_AMOSTRA, COD_TEXTURA) VALUES (?1, 1)"), {a});
    }
    // The recorder answers the question with Ok or Cancel, depending on the case.
    rec().responde(confirma ? MsgResposta::Ok : MsgResposta::Cancelar);
    f.Apagar();
    QCOMPARE(rec().textos(), QStringList{"Deseja realmente excluir este ítem?\n\n"
                                         "Esta operação excluirá todas as informações associadas a Mesoscopia"});
    for (const QString &t : {QStringLiteral("PET_MESOSCOPIA"), QStringLiteral("PET_AMOSTRA_MINERAL"),
                             QStringLiteral("PET_AMOSTRA_ESTRUTURA"), QStringLiteral("PET_AMOSTRA_TEXTURA")}) {
        // With Ok, all four rows of this sample go; with Cancel, one of each remains. The other
        // sample keeps all of its rows either way.
        QCOMPARE(conta(cnPetrografia, t, QStringLiteral("COD_AMOSTRA"), amostra), confirma ? 0 : 1);
        QCOMPARE(conta(cnPetrografia, t, QStringLiteral("COD_AMOSTRA"), outra), 1);
    }
    // pk becomes -1 after a delete and stays the sample's key after a cancel.
    QCOMPARE(frmIncluir_Meso::pk, confirma ? -1 : amostra);
    QCOMPARE(f.cmdMesoMineral->isEnabled(), !confirma);
    if (!confirma)
        return;
    QVERIFY(f.txtTam->text().isEmpty());
    // After the delete, the list actions and Alterar each report that nothing is selected, and
    // none of them opens a window.
    rec().limpa();
    f.Estrutura();
    f.Textura();
    f.Alterar();
    QCOMPARE(rec().textos(), QStringList({"Não há amostra selecionada.", "Não há amostra selecionada.",
                                          "Não há item selecionado."}));
    QVERIFY(!Forms::isLoaded<frmIncluir_Meso_Estrut>());
}

void TstMesoscopia::sairMostraORegistro()
{
    // Leaving the mesoscopy shows the hidden register again and unloads the mesoscopy form.
    frmIncluir_Meso &f = abre();
    frmIncluir_Petro *p = Forms::loaded<frmIncluir_Petro>();
    QVERIFY(p->isHidden());
    f.Sair();
    QVERIFY(!p->isHidden());
    QVERIFY(!Forms::isLoaded<frmIncluir_Meso>());
}

void TstMesoscopia::leituraFalha()
{
    // The sample's description cannot be read: the support report comes
    // first, and the window still opens, on no row.
    cnPetrografia.exec(QStringLiteral("ALTER TABLE PET_MESOSCOPIA RENAME TO PET_MESOSCOPIA_FORA"));
    frmIncluir_Petro::pk = amostra;
    Forms::get<frmIncluir_Petro>().Mesoscopia();
    QVERIFY(!rec().caixas.isEmpty());
    QCOMPARE(rec().caixas.first().icone, MsgIcone::Erro);
    QVERIFY2(rec().caixas.first().texto.startsWith(
                 QStringLiteral("Ocorreu um erro na carga dos dados.\n\nMensagem para suporte:\n")),
             qPrintable(rec().caixas.first().texto));
    QVERIFY(Forms::isLoaded<frmIncluir_Meso>());
    // No row is loaded, so pk is not a sample key.
    QVERIFY(frmIncluir_Meso::pk <= 0);
}

// "Contato" chosen by its keys, then Tab: "Tipo Contato", which comes with
// "Sim", next to it on screen and under its label, then the row below; with
// "Não" the row below at once.
void TstMesoscopia::tabTipoContato_data()
{
    QTest::addColumn<QString>("contato");
    QTest::addColumn<QStringList>("paradas");
    // Each stop is a widget's name followed by its label's text, and the two stops after the
    // choice are compared.
    QTest::newRow("Sim") << "s" << QStringList{"cbTContato (Tipo Contato:)", "cbGImp (Grau Intemperismo:*)"};
    QTest::newRow("Não") << "n" << QStringList{"cbGImp (Grau Intemperismo:*)", "txtTam (Tamanho Amostra:*     (cm))"};
}

void TstMesoscopia::tabTipoContato()
{
    QFETCH(QString, contato);
    QFETCH(QStringList, paradas);
    frmIncluir_Meso &f = abre();
    f.show();
    QApplication::setActiveWindow(&f);
    QVERIFY(QTest::qWaitForWindowActive(&f));
    f.cbIndTContato->setFocus(Qt::TabFocusReason);
    // The choice is made by typing "s" or "n". escolhido confirms that the typed key selected an
    // entry.
    QTest::keyClicks(f.cbIndTContato, contato);
    QVERIFY(f.cbIndTContato->escolhido());
    QCOMPARE(paradasDeTab(&f, f.cbIndTContato, 2), paradas);
}

QTEST_MAIN(TstMesoscopia)
#include "tst_mesoscopia.moc"
