// The seven editors of a mineral's characteristics: what each stores from
// what is typed (the current mineral in every row, by inserts and updates),
// their refusals and the order of the feldspar's checks, the anorthite
// share's number rule, the optional intensities, deletes, "Cancela&r",
// failed saves, and the hub refreshed whenever an editor unloads.
#include "ApoioMineral.h"

#include <QFormLayout>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>
#include <memory>

using namespace mineral_teste;

namespace {

// The exact texts the editors show; the tests compare recorded boxes against them character for
// character, so any change to an editor's wording must be made here too.
const QString kEmBranco = QStringLiteral("Não é possível gravar item em branco.");
const QString kNumerico = QStringLiteral("Campo numérico.");
const QString kAcima = QStringLiteral("PERCENTAGEM acima do valor.");
const QString kGeminacao = QStringLiteral("O preenchimento do campo GEMINAÇÃO é obrigatório.");
// Shown when "&Alterar" or "&Apagar" is used while the window has no row, e.g. after a cancelled
// new row or a delete.
const QString kSemItem = QStringLiteral("Não há item selecionado.");
const QString kPergunta = QStringLiteral("Deseja realmente excluir este item?");
// Expected in the support report for failed updates as well as failed inserts.
const QString kInclusao = QStringLiteral("Ocorreu um erro na inclusão.");

// What each editor writes, as the tests read it back.
struct Editor {
    // Holds a hub enumerator used directly as an index into caracteristicas(), so Hub::Inclusao,
    // Hub::Forma and the rest must equal their positions in that list's fill order.
    int lista;       // place in caracteristicas()
    // Read back in this order and joined with '|', e.g. feldspar's three columns come back as
    // "2|6|35.0" in gravaNova.
    QString colunas; // stored columns read back, after COD_MICRO_MINERAL
    // Empty for the four editors with one required choice; opcionalNaoSeRemove uses only
    // alteração, substituição and feldspato.
    QString opcional; // the optional lookup's column, if any
};

const Editor &editor(const QString &nome)
{
    // Keyed by the accented names the data rows use, so a data row's "nome" must match one of
    // these seven keys exactly.
    static const QHash<QString, Editor> e = {
        {QStringLiteral("forma"), {Hub::Forma, QStringLiteral("COD_FORMA"), {}}},
        {QStringLiteral("fenótipo"), {Hub::Fenotipo, QStringLiteral("COD_FENOTIPO"), {}}},
        {QStringLiteral("inclusão"), {Hub::Inclusao, QStringLiteral("COD_NM_MINERAL"), {}}},
        {QStringLiteral("intercrescimento"), {Hub::Intercrescimento, QStringLiteral("COD_NM_MINERAL"), {}}},
        {QStringLiteral("alteração"),
         {Hub::Alteracao, QStringLiteral("COD_NM_MINERAL, COD_INT_ALTERACAO"), QStringLiteral("COD_INT_ALTERACAO")}},
        {QStringLiteral("substituição"),
         {Hub::Substituicao, QStringLiteral("COD_NM_MINERAL, COD_INT_SUBSTITUICAO"),
          QStringLiteral("COD_INT_SUBSTITUICAO")}},
        {QStringLiteral("feldspato"),
         {Hub::Feldspato, QStringLiteral("COD_GEMINACAO, COD_PERTITA, NUM_PERCENTUAL_AN"), QStringLiteral("COD_PERTITA")}},
    };
    // Callers pass only one of the seven keys above.
    return *e.find(nome);
}

QString gravado(const Caracteristica &c, const Editor &e, qint64 k)
{
    // Puts COD_MICRO_MINERAL first, so tests can compare against the mineral's key, '|' and the
    // expected choices.
    return linha(QStringLiteral("COD_MICRO_MINERAL, ") + e.colunas, c.tabela, c.chave, k);
}

} // namespace

// Each test function opens editors against a fresh section and mineral and reads back both the
// database and the recorded message boxes.
class TstEditoresMineral : public QObject {
    Q_OBJECT
    std::unique_ptr<AmbienteMineral> amb;
    // The environment's recorder, so each test sees only the boxes shown since its own init().
    MessageRecorder &rec() { return amb->rec; }

private slots:
    // QtTest runs init() before every data row, so each row starts with new rows, keys and an
    // empty recorder.
    void init() { amb = std::make_unique<AmbienteMineral>(); }
    // Destroying the environment clears the current-mineral hook, whose lambda captures the
    // environment's this and must not outlive it.
    void cleanup() { amb.reset(); }

    // Each _data slot feeds the test of the same name, which then runs once per row it adds.
    void janela_data();
    void janela();
    void gravaNova_data();
    void gravaNova();
    void recusas_data();
    void recusas();
    void percentualAnortita_data();
    void percentualAnortita();
    void anortitaTeclaPonto();
    void ordemDasChecagensDoFeldspato();
    void alteracaoReescreveMineral_data();
    void alteracaoReescreveMineral();
    void opcionalNaoSeRemove_data();
    void opcionalNaoSeRemove();
    void cancelar_data();
    void cancelar();
    void apagar_data();
    void apagar();
    void falhaAoGravar_data();
    void falhaAoGravar();
    void semMineralNaoGrava();
    void hubAoDescarregar_data();
    void hubAoDescarregar();
};

// Substituição is the one editor whose visual order (intensity above mineral) differs from its
// focus order (mineral first).
void TstEditoresMineral::janela_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("combos"); // each combo: name = whether it takes typing, in focus order
    QTest::addColumn<QString>("linhas"); // the combos' rows, top down
    QTest::newRow("forma") << "forma" << "cbForma=1" << "cbForma";
    QTest::newRow("fenótipo") << "fenótipo" << "cbFenotipo=0" << "cbFenotipo";
    QTest::newRow("inclusão") << "inclusão" << "cbMinInclu=1" << "cbMinInclu";
    QTest::newRow("intercrescimento") << "intercrescimento" << "cbMinInter=1" << "cbMinInter";
    QTest::newRow("alteração") << "alteração" << "cbMinAlterado=1;cbIntAlteracao=0" << "cbMinAlterado;cbIntAlteracao";
    QTest::newRow("substituição") << "substituição" << "cbMineral=1;cbIntSubs=0" << "cbIntSubs;cbMineral";
    QTest::newRow("feldspato") << "feldspato" << "cbGeminacao=0;cbPertita=0" << "cbGeminacao;cbPertita";
}

void TstEditoresMineral::janela()
{
    // Caption, plain tool tips, which combos take typing, and lists filled
    // without a blank entry in the lookup's order.
    QFETCH(QString, nome);
    QFETCH(QString, combos);
    QFETCH(QString, linhas);
    // The editor's hub index picks its characteristic and, through it, the window to open.
    const Caracteristica &c = caracteristicas()[editor(nome).lista];
    // Opening with -1 starts a new row, so the combos are already enabled.
    RecordWindow &f = c.abre(-1);
    QCOMPARE(f.windowTitle(), QStringLiteral("Microscopia"));
    QCOMPARE(f.objectName(), c.janela);
    QCOMPARE(QStringList({f.cmdAdd->toolTip(), f.cmdEdit->toolTip(), f.cmdDelete->toolTip(), f.cmdSalvar->toolTip(),
                          f.cmdCancel->toolTip(), f.cmdSair->toolTip()}),
             QStringList({"Incluir", "Alterar", "Excluir", "Gravar", "Cancelar", "Voltar"}));
    // Each part is split at '=' into the widget name and a flag, 1 meaning editable.
    for (const QString &parte : combos.split(';')) {
        auto *cb = f.findChild<LookupCombo *>(parte.section('=', 0, 0));
        QVERIFY2(cb, qPrintable(parte));
        QCOMPARE(cb->isEditable(), parte.section('=', 1) == "1");
        // More than one entry and a real first item with data shows no blank entry was added at
        // the top.
        QVERIFY(cb->count() > 1);
        QVERIFY(!cb->itemText(0).isEmpty());
        QVERIFY(cb->itemData(0).isValid());
        QVERIFY(cb->isEnabled()); // a new row: edit mode at once
        // Consecutive items must be non-decreasing under db::compareFolded.
        for (int i = 1; i < cb->count(); ++i)
            QVERIFY2(db::compareFolded(cb->itemText(i - 1), cb->itemText(i)) <= 0, qPrintable(cb->itemText(i)));
    }
    // The rows as the screen shows them; the focus goes the mineral first
    // (the substitution shows its intensity above it).
    auto *quadro = f.findChild<QFormLayout *>();
    QVERIFY(quadro);
    QStringList vistas;
    // Only the field column of each form row is read, keeping the LookupCombo widgets, which gives
    // the top-down order on screen.
    for (int r = 0; r < quadro->rowCount(); ++r)
        if (QLayoutItem *item = quadro->itemAt(r, QFormLayout::FieldRole))
            if (auto *cb = qobject_cast<LookupCombo *>(item->widget()))
                vistas << cb->objectName();
    QCOMPARE(vistas.join(u';'), linhas);
    QStringList foco;
    QWidget *w = &f;
    // Walks the focus chain from the window round to itself; a name is kept only once in case the
    // chain passes a combo again.
    do {
        w = w->nextInFocusChain();
        if (auto *cb = qobject_cast<LookupCombo *>(w); cb && !foco.contains(cb->objectName()))
            foco << cb->objectName();
    } while (w != &f);
    // The expected focus order is the names from the "combos" column, in the order they are
    // listed.
    QStringList esperado;
    for (const QString &parte : combos.split(u';'))
        esperado << parte.section(u'=', 0, 0);
    QCOMPARE(foco, esperado);
    // Opening an editor must not show any message box.
    QVERIFY(rec().caixas.isEmpty());
}

// A recipe sets inputs as name=value joined by ';'; 0 leaves a combo without a choice, which
// stores NULL, and blanks in txtPer also store NULL and show empty.
void TstEditoresMineral::gravaNova_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("receita");
    QTest::addColumn<QString>("guardado"); // after COD_MICRO_MINERAL
    QTest::addColumn<QString>("tela");
    QTest::newRow("forma") << "forma" << "cbForma=6" << "6" << "cbForma=6";
    QTest::newRow("fenótipo") << "fenótipo" << "cbFenotipo=4" << "4" << "cbFenotipo=4";
    QTest::newRow("inclusão") << "inclusão" << "cbMinInclu=1" << "1" << "cbMinInclu=1";
    QTest::newRow("intercrescimento") << "intercrescimento" << "cbMinInter=4" << "4" << "cbMinInter=4";
    QTest::newRow("alteração com intensidade")
        << "alteração" << "cbMinAlterado=2;cbIntAlteracao=3" << "2|3" << "cbMinAlterado=2;cbIntAlteracao=3";
    QTest::newRow("alteração sem intensidade")
        << "alteração" << "cbMinAlterado=2;cbIntAlteracao=0" << "2|<NULL>" << "cbMinAlterado=2;cbIntAlteracao=0";
    QTest::newRow("substituição com intensidade")
        << "substituição" << "cbMineral=10;cbIntSubs=6" << "10|6" << "cbMineral=10;cbIntSubs=6";
    QTest::newRow("substituição sem intensidade")
        << "substituição" << "cbMineral=10;cbIntSubs=0" << "10|<NULL>" << "cbMineral=10;cbIntSubs=0";
    QTest::newRow("feldspato completo") << "feldspato" << "cbGeminacao=2;cbPertita=6;txtPer=35" << "2|6|35.0"
                                        << "cbGeminacao=2;cbPertita=6;txtPer=35";
    QTest::newRow("feldspato só geminação") << "feldspato" << "cbGeminacao=1;cbPertita=0;txtPer=" << "1|<NULL>|<NULL>"
                                            << "cbGeminacao=1;cbPertita=0;txtPer=";
    QTest::newRow("feldspato percentual em branco") << "feldspato" << "cbGeminacao=1;cbPertita=2;txtPer=   "
                                                    << "1|2|<NULL>" << "cbGeminacao=1;cbPertita=2;txtPer=";
}

void TstEditoresMineral::gravaNova()
{
    // Saved from a new row: the current mineral and the choices stored, the
    // window browsing the new row (the highest key) with its inputs showing
    // what was stored; the same choice once more gives a second row.
    QFETCH(QString, nome);
    QFETCH(QString, receita);
    QFETCH(QString, guardado);
    QFETCH(QString, tela);
    const Editor &e = editor(nome);
    const Caracteristica &c = caracteristicas()[e.lista];
    RecordWindow &f = c.abre(-1);
    // acaoAtual is 1 for a new row, 2 after "&Alterar" and -1 when browsing; a new row has key 0
    // until saved.
    QCOMPARE(f.acaoAtual(), 1);
    QCOMPARE(f.chaveAtual(), qint64(0));
    aplica(f, receita);
    QVERIFY(f.Confirmar());
    QVERIFY2(rec().caixas.isEmpty(), qPrintable(rec().textos().join('/')));
    // The table is empty before the save, so the highest key is the row just written.
    const qint64 k = maiorChave(c.tabela, c.chave);
    QCOMPARE(f.chaveAtual(), k);
    QCOMPARE(f.acaoAtual(), -1);
    QVERIFY(!f.emEdicao());
    QVERIFY(visivel(f.cmdEdit) && visivel(f.cmdDelete));
    QVERIFY(!visivel(f.cmdSalvar) && !visivel(f.cmdCancel));
    // COD_MICRO_MINERAL comes from the environment's current-mineral hook, not from any input.
    QCOMPARE(gravado(c, e, k), QString::number(amb->mineral) + '|' + guardado);
    QCOMPARE(mostrado(f, tela), tela);
    // Browsing after a save disables every combo.
    for (QWidget *w : f.findChildren<LookupCombo *>())
        QVERIFY(!w->isEnabled());

    // Repeating the same choice is not refused: a second identical row is stored for the same
    // mineral.
    f.Novo();
    aplica(f, receita);
    QVERIFY(f.Confirmar());
    QCOMPARE(conta(c.tabela, QStringLiteral("COD_MICRO_MINERAL"), amb->mineral), 2);
    QCOMPARE(gravado(c, e, maiorChave(c.tabela, c.chave)), gravado(c, e, k));
}

// Only alteração, substituição and feldspato move the focus to the missing input; the
// single-choice editors refuse a blank save without moving it.
void TstEditoresMineral::recusas_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("receita");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("focoEsperado"); // "" where the focus is not moved
    // Per-editor texts for the required mineral; they stay local because only these rows use them.
    const QString minAlt = QStringLiteral("O preenchimento do campo MINERAL DE ALTERAÇÃO é obrigatório.");
    const QString min = QStringLiteral("O preenchimento do campo MINERAL é obrigatório.");
    QTest::newRow("forma") << "forma" << "cbForma=0" << kEmBranco << "";
    QTest::newRow("fenótipo") << "fenótipo" << "cbFenotipo=0" << kEmBranco << "";
    QTest::newRow("inclusão") << "inclusão" << "cbMinInclu=0" << kEmBranco << "";
    QTest::newRow("intercrescimento") << "intercrescimento" << "cbMinInter=0" << kEmBranco << "";
    QTest::newRow("alteração sem nada") << "alteração" << "cbMinAlterado=0;cbIntAlteracao=0" << minAlt
                                        << "cbMinAlterado";
    QTest::newRow("alteração só intensidade") << "alteração" << "cbMinAlterado=0;cbIntAlteracao=2" << minAlt
                                              << "cbMinAlterado";
    QTest::newRow("substituição sem nada") << "substituição" << "cbMineral=0;cbIntSubs=0" << min << "cbMineral";
    QTest::newRow("substituição só intensidade") << "substituição" << "cbMineral=0;cbIntSubs=5" << min << "cbMineral";
    QTest::newRow("feldspato sem geminação") << "feldspato" << "cbGeminacao=0;cbPertita=3;txtPer=40" << kGeminacao
                                             << "cbGeminacao";
}

void TstEditoresMineral::recusas()
{
    // The one message, still editing, nothing written.
    QFETCH(QString, nome);
    QFETCH(QString, receita);
    QFETCH(QString, mensagem);
    QFETCH(QString, focoEsperado);
    const Caracteristica &c = caracteristicas()[editor(nome).lista];
    RecordWindow &f = c.abre(-1);
    // The window is activated first so that setFocus and foco() reflect its focus.
    ativa(f);
    // Putting focus on the save button first shows whether the refusal moves it; rows with an
    // empty focoEsperado expect it to stay there.
    f.cmdSalvar->setFocus();
    aplica(f, receita);
    QVERIFY(!f.Confirmar());
    // Exactly one message, as an information box, and the row stays in new-row editing.
    QCOMPARE(rec().textos(), QStringList{mensagem});
    QCOMPARE(rec().caixas.first().icone, MsgIcone::Informacao);
    QCOMPARE(foco(), focoEsperado.isEmpty() ? f.cmdSalvar->objectName() : focoEsperado);
    QVERIFY(f.emEdicao());
    QCOMPARE(f.acaoAtual(), 1);
    QCOMPARE(conta(c.tabela), 0);
}

// Only a comma is taken as the decimal mark, and the limit is checked after rounding: 100,4 rounds
// to 100 and passes, storing 100.4 unrounded; 100,5 rounds to 101 and is refused.
void TstEditoresMineral::percentualAnortita_data()
{
    // What is stored (with its SQLite type) and shown back; or the refusal,
    // with the box emptied.
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("guardado");
    QTest::addColumn<QString>("mostrado");
    // Whole numbers are stored as real, e.g. "100" reads back as 100.0 with typeof real, and are
    // shown without decimals.
    QTest::newRow("100 passa") << "100" << "" << "100.0|real" << "100";
    QTest::newRow("0 passa") << "0" << "" << "0.0|real" << "0";
    QTest::newRow("decimal com vírgula") << "2,5" << "" << "2.5|real" << "2,5";
    QTest::newRow("dois dígitos e decimal") << "12,5" << "" << "12.5|real" << "12,5";
    // Leading zeros and surrounding blanks are dropped from what is shown again: "007" shows "7",
    // " 45 " shows "45".
    QTest::newRow("zero à esquerda") << "007" << "" << "7.0|real" << "7";
    QTest::newRow("brancos em volta") << " 45 " << "" << "45.0|real" << "45";
    QTest::newRow("arredonda para 100") << "100,4" << "" << "100.4|real" << "100,4";
    QTest::newRow("arredonda para 101") << "100,5" << kAcima << "" << "";
    QTest::newRow("101") << "101" << kAcima << "" << "";
    QTest::newRow("muito acima") << "99999" << kAcima << "" << "";
    QTest::newRow("letras") << "abc" << kNumerico << "" << "";
    // Text set directly with a dot is refused; only the key press turns "." into "," (see
    // anortitaTeclaPonto).
    QTest::newRow("ponto decimal") << "2.5" << kNumerico << "" << "";
    QTest::newRow("expoente") << "1e2" << kNumerico << "" << "";
    QTest::newRow("duas vírgulas") << "1,2,3" << kNumerico << "" << "";
    QTest::newRow("moeda") << "R$5" << kNumerico << "" << "";
}

void TstEditoresMineral::percentualAnortita()
{
    QFETCH(QString, digitado);
    QFETCH(QString, mensagem);
    QFETCH(QString, guardado);
    QFETCH(QString, mostrado);
    frmMineral_Feldspato &f = abre<frmMineral_Feldspato>(-1);
    ativa(f);
    aplica(f, QStringLiteral("cbGeminacao=1;txtPer=") + digitado);
    // Confirms the recipe put the text in unchanged before the save judges it.
    QCOMPARE(f.txtPer->text(), digitado);
    const bool gravou = f.Confirmar();
    // On refusal the box is emptied and gets the focus, editing continues and no row is written.
    if (!mensagem.isEmpty()) {
        QVERIFY(!gravou);
        QCOMPARE(rec().textos(), QStringList{mensagem});
        QVERIFY(f.txtPer->text().isEmpty());
        QCOMPARE(foco(), QStringLiteral("txtPer"));
        QVERIFY(f.emEdicao());
        QCOMPARE(conta(QStringLiteral("PET_MIN_FELDSPATO")), 0);
        return;
    }
    QVERIFY2(gravou, qPrintable(rec().textos().join('/')));
    const qint64 k = frmMineral_Feldspato::pk;
    // Reads the value and its SQLite typeof joined, so "2,5" must come back as "2.5|real".
    QCOMPARE(linha(QStringLiteral("NUM_PERCENTUAL_AN, typeof(NUM_PERCENTUAL_AN)"), QStringLiteral("PET_MIN_FELDSPATO"),
                   QStringLiteral("COD_MIN_FELDSPATO"), k),
             guardado);
    QCOMPARE(f.txtPer->text(), mostrado);
    // Opened again from the hub, the stored share shows the same.
    f.unload();
    frmMineral_Feldspato &g = abre<frmMineral_Feldspato>(k);
    QCOMPARE(g.txtPer->text(), mostrado);
}

void TstEditoresMineral::anortitaTeclaPonto()
{
    // The "." key types "," in the anorthite box, as in every decimal box:
    // "28.5" typed is taken and stored as 28.5.
    frmMineral_Feldspato &f = abre<frmMineral_Feldspato>(-1);
    ativa(f);
    aplica(f, QStringLiteral("cbGeminacao=1;txtPer="));
    // Typed key by key, so the window's key handling applies; text placed by aplica would keep its
    // dot.
    QTest::keyClicks(f.txtPer, QStringLiteral("28.5"));
    QCOMPARE(f.txtPer->text(), QStringLiteral("28,5"));
    QVERIFY2(f.Confirmar(), qPrintable(rec().textos().join('/')));
    QCOMPARE(linha(QStringLiteral("NUM_PERCENTUAL_AN, typeof(NUM_PERCENTUAL_AN)"), QStringLiteral("PET_MIN_FELDSPATO"),
                   QStringLiteral("COD_MIN_FELDSPATO"), frmMineral_Feldspato::pk),
             QStringLiteral("28.5|real"));
}

void TstEditoresMineral::ordemDasChecagensDoFeldspato()
{
    // The share is checked first although it is the lowest input: with no
    // twinning and a bad share only the share's message comes; once the
    // share is right (or blank), the twinning's.
    frmMineral_Feldspato &f = abre<frmMineral_Feldspato>(-1);
    ativa(f);
    // The twinning combo is never set, so every step lacks it; each step changes only the share.
    const QList<QPair<QString, QString>> passos = {
        {QStringLiteral("txtPer=xyz"), kNumerico},
        {QStringLiteral("txtPer=150"), kAcima},
        {QStringLiteral("txtPer=50"), kGeminacao},
        {QStringLiteral("txtPer="), kGeminacao},
    };
    for (const auto &[receita, mensagem] : passos) {
        // Cleared before each step so each save is judged by its one message.
        rec().limpa();
        aplica(f, receita);
        QVERIFY(!f.Confirmar());
        QCOMPARE(rec().textos(), QStringList{mensagem});
    }
    // After the last, twinning-only refusal, the focus rests on the twinning combo.
    QCOMPARE(foco(), QStringLiteral("cbGeminacao"));
    QCOMPARE(conta(QStringLiteral("PET_MIN_FELDSPATO")), 0);
}

void TstEditoresMineral::alteracaoReescreveMineral_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("receita");
    QTest::addColumn<QString>("guardado");
    QTest::newRow("forma") << "forma" << "cbForma=10" << "10";
    QTest::newRow("fenótipo") << "fenótipo" << "cbFenotipo=7" << "7";
    QTest::newRow("inclusão") << "inclusão" << "cbMinInclu=9" << "9";
    QTest::newRow("intercrescimento") << "intercrescimento" << "cbMinInter=1" << "1";
    QTest::newRow("alteração") << "alteração" << "cbMinAlterado=1;cbIntAlteracao=5" << "1|5";
    QTest::newRow("substituição") << "substituição" << "cbMineral=2;cbIntSubs=1" << "2|1";
    QTest::newRow("feldspato") << "feldspato" << "cbGeminacao=4;cbPertita=1;txtPer=7,5" << "4|1|7.5";
}

void TstEditoresMineral::alteracaoReescreveMineral()
{
    // A stored row opened from the hub browses without "&Novo"; "&Alterar"
    // and a save rewrite that row, with the mineral on screen now, and no
    // other.
    QFETCH(QString, nome);
    QFETCH(QString, receita);
    QFETCH(QString, guardado);
    const Editor &e = editor(nome);
    const Caracteristica &c = caracteristicas()[e.lista];
    // Two sets of rows for the other mineral: the first is edited, the second must stay as it was.
    const QList<qint64> k = umDeCadaCaracteristica(amb->outro);
    const QList<qint64> outras = umDeCadaCaracteristica(amb->outro);
    const QString antes = gravado(c, e, outras[e.lista]);
    RecordWindow &f = c.abre(k[e.lista]);
    QVERIFY(!f.emEdicao());
    QCOMPARE(f.chaveAtual(), k[e.lista]);
    // Switching to editing sets acaoAtual to 2.
    f.Alterar();
    QVERIFY(f.emEdicao());
    QCOMPARE(f.acaoAtual(), 2);
    aplica(f, receita);
    QVERIFY(f.Confirmar());
    QVERIFY2(rec().caixas.isEmpty(), qPrintable(rec().textos().join('/')));
    // The edited row now belongs to the mineral on screen, even though it was stored for the other
    // one.
    QCOMPARE(gravado(c, e, k[e.lista]), QString::number(amb->mineral) + '|' + guardado);
    QCOMPARE(gravado(c, e, outras[e.lista]), antes);
    QCOMPARE(f.chaveAtual(), k[e.lista]);
    QCOMPARE(f.acaoAtual(), -1);
    // mostrado reads back the inputs named in the recipe, so equality means the screen shows what
    // was typed.
    QCOMPARE(mostrado(f, receita), receita);
}

void TstEditoresMineral::opcionalNaoSeRemove_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QString>("lookup");
    QTest::newRow("intensidade da alteração") << "alteração" << "cbIntAlteracao" << "BB_INT_ALTERACAO";
    QTest::newRow("intensidade da substituição") << "substituição" << "cbIntSubs" << "BB_INT_SUBSTITUICAO";
    QTest::newRow("pertita") << "feldspato" << "cbPertita" << "BB_PERTITA";
}

void TstEditoresMineral::opcionalNaoSeRemove()
{
    // A row stored without the optional choice shows its combo empty; the
    // list has no blank entry, so a choice once made is written back by
    // every update; "&Novo" starts without one.
    QFETCH(QString, nome);
    QFETCH(QString, combo);
    QFETCH(QString, lookup);
    const Editor &e = editor(nome);
    const Caracteristica &c = caracteristicas()[e.lista];
    // The shipped insert fills the optional column, so it is then set to NULL directly to get a
    // row stored without it.
    cnPetrografia.exec(c.insere, {amb->mineral});
    const qint64 k = cnPetrografia.lastInsertId();
    // ifnull makes a NULL read back as the text NULL, which can be compared like any value.
    const QString ler = QStringLiteral("SELECT ifnull(%1, 'NULL') FROM %2 WHERE %3 = ?1").arg(e.opcional, c.tabela, c.chave);
    cnPetrografia.exec(QStringLiteral("UPDATE %1 SET %2 = NULL WHERE %3 = ?1").arg(c.tabela, e.opcional, c.chave), {k});
    RecordWindow &f = c.abre(k);
    auto *cb = f.findChild<LookupCombo *>(combo);
    // The combo shows nothing for a NULL, and its entry count equals the lookup table's row count,
    // so no blank entry is offered.
    QCOMPARE(cb->currentIndex(), -1);
    QCOMPARE(cb->count(), conta(lookup));
    f.Alterar();
    // Saving without touching the combo keeps the NULL.
    QVERIFY(f.Confirmar());
    QCOMPARE(texto(ler, {k}), QStringLiteral("NULL"));
    f.Alterar();
    escolhe(cb, 2);
    QVERIFY(f.Confirmar());
    QCOMPARE(texto(ler, {k}), QStringLiteral("2"));
    // With no blank entry the choice cannot be undone; a plain save writes the same code back.
    f.Alterar();
    QVERIFY(f.Confirmar());
    QCOMPARE(texto(ler, {k}), QStringLiteral("2"));
    // A new row starts with the optional combo empty again.
    f.Novo();
    QCOMPARE(cb->currentIndex(), -1);
}

void TstEditoresMineral::cancelar_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("receita");
    // What each input shows after cancelling a new row: 0 for an empty combo, nothing after
    // txtPer's '='.
    QTest::addColumn<QString>("vazio");
    QTest::newRow("forma") << "forma" << "cbForma=2" << "cbForma=0";
    QTest::newRow("fenótipo") << "fenótipo" << "cbFenotipo=2" << "cbFenotipo=0";
    QTest::newRow("inclusão") << "inclusão" << "cbMinInclu=2" << "cbMinInclu=0";
    QTest::newRow("intercrescimento") << "intercrescimento" << "cbMinInter=2" << "cbMinInter=0";
    QTest::newRow("alteração") << "alteração" << "cbMinAlterado=9;cbIntAlteracao=1" << "cbMinAlterado=0;cbIntAlteracao=0";
    QTest::newRow("substituição") << "substituição" << "cbMineral=9;cbIntSubs=2" << "cbMineral=0;cbIntSubs=0";
    QTest::newRow("feldspato") << "feldspato" << "cbGeminacao=9;cbPertita=9;txtPer=88"
                               << "cbGeminacao=0;cbPertita=0;txtPer=";
}

void TstEditoresMineral::cancelar()
{
    // "Cancela&r" on a new row empties the window, which then has nothing
    // to change or delete; on an edit it leaves the changed choices on
    // screen and stores nothing.
    QFETCH(QString, nome);
    QFETCH(QString, receita);
    QFETCH(QString, vazio);
    const Editor &e = editor(nome);
    const Caracteristica &c = caracteristicas()[e.lista];
    RecordWindow &f = c.abre(-1);
    aplica(f, receita);
    f.Cancelar();
    QVERIFY(!f.emEdicao());
    QVERIFY(visivel(f.cmdAdd));
    QCOMPARE(mostrado(f, receita), vazio);
    // With no row left, both "&Alterar" and "&Apagar" answer with the no-item message and nothing
    // is written.
    f.Alterar();
    f.Apagar();
    QCOMPARE(rec().textos(), QStringList({kSemItem, kSemItem}));
    QCOMPARE(conta(c.tabela), 0);
    rec().limpa();

    // A stored row for the current mineral; the first window is unloaded before the same editor is
    // opened on it.
    const qint64 k = umDeCadaCaracteristica(amb->mineral)[e.lista];
    const QString antes = gravado(c, e, k);
    f.unload();
    RecordWindow &g = c.abre(k);
    // The inputs as loaded from storage, read before editing so the cancel can be compared with
    // them.
    const QString guardado = mostrado(g, receita);
    g.Alterar();
    aplica(g, receita);
    g.Cancelar();
    QVERIFY(!g.emEdicao());
    QCOMPARE(mostrado(g, receita), guardado); // the row as stored
    QCOMPARE(gravado(c, e, k), antes);
    QVERIFY(rec().caixas.isEmpty());
}

void TstEditoresMineral::apagar_data()
{
    // Rows are named by the editor's window name and carry its index into caracteristicas().
    QTest::addColumn<int>("lista");
    for (int i = 0; i < caracteristicas().size(); ++i)
        QTest::newRow(qPrintable(caracteristicas()[i].janela)) << i;
}

void TstEditoresMineral::apagar()
{
    // The question; Cancel keeps the row, OK deletes only it and leaves the
    // window open, emptied, browsing, with no row to change or delete.
    QFETCH(int, lista);
    const Caracteristica &c = caracteristicas()[lista];
    const QList<qint64> k = umDeCadaCaracteristica(amb->mineral);
    // A second row of every characteristic for the same mineral, to show the delete removes only
    // the chosen key.
    const QList<qint64> outras = umDeCadaCaracteristica(amb->mineral);
    RecordWindow &f = c.abre(k[lista]);
    // The first question is answered with Cancel, so the row must survive.
    rec().responde(MsgResposta::Cancelar);
    f.Apagar();
    QCOMPARE(rec().textos(), QStringList{kPergunta});
    QCOMPARE(conta(c.tabela, c.chave, k[lista]), 1);
    // After clearing, the next question gets the recorder's default answer, which this test
    // expects to delete the row.
    rec().limpa();
    f.Apagar();
    QCOMPARE(rec().textos(), QStringList{kPergunta});
    QCOMPARE(conta(c.tabela, c.chave, k[lista]), 0);
    QCOMPARE(conta(c.tabela, c.chave, outras[lista]), 1);
    // The window stays registered under its name, so the delete did not close it.
    QCOMPARE(Forms::porNome(c.janela), static_cast<Form *>(&f));
    // After the delete the key is -1 and every combo and text box is empty.
    QCOMPARE(f.chaveAtual(), qint64(-1));
    QVERIFY(!f.emEdicao());
    for (LookupCombo *cb : f.findChildren<LookupCombo *>())
        QCOMPARE(cb->currentIndex(), -1);
    for (QLineEdit *t : f.findChildren<QLineEdit *>())
        QVERIFY(t->text().isEmpty());
    rec().limpa();
    // With no row both actions only give the no-item message.
    f.Apagar();
    f.Alterar();
    QCOMPARE(rec().textos(), QStringList({kSemItem, kSemItem}));
}

void TstEditoresMineral::falhaAoGravar_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("receita");
    QTest::newRow("forma") << "forma" << "cbForma=2";
    // One single-choice editor, one with an optional intensity, and the feldspar with its text
    // box.
    QTest::newRow("alteração") << "alteração" << "cbMinAlterado=9;cbIntAlteracao=1";
    QTest::newRow("feldspato") << "feldspato" << "cbGeminacao=9;cbPertita=9;txtPer=88";
}

void TstEditoresMineral::falhaAoGravar()
{
    // Insert and update alike: the support report with the insert
    // sentence; still editing with the choices made, acao unchanged.
    QFETCH(QString, nome);
    QFETCH(QString, receita);
    const Editor &e = editor(nome);
    const Caracteristica &c = caracteristicas()[e.lista];
    // Created before saves are made to fail, so the table holds one row to update.
    const qint64 k = umDeCadaCaracteristica(amb->mineral)[e.lista];
    const QString antes = gravado(c, e, k);
    // From here on saving to this table fails, as the following Confirmar calls show.
    micro_teste::falhaAoGravar(c.tabela);
    RecordWindow &f = c.abre(-1);
    aplica(f, receita);
    QVERIFY(!f.Confirmar());
    QCOMPARE(rec().caixas.size(), 1);
    QVERIFY(relatoSuporte(rec().caixas.first(), kInclusao));
    // A failed insert keeps editing with acaoAtual still 1 and the typed values on screen.
    QVERIFY(f.emEdicao());
    QCOMPARE(f.acaoAtual(), 1);
    QCOMPARE(mostrado(f, receita), receita);
    f.unload();
    rec().limpa();
    RecordWindow &g = c.abre(k);
    g.Alterar();
    aplica(g, receita);
    QVERIFY(!g.Confirmar());
    QCOMPARE(rec().caixas.size(), 1);
    QVERIFY(relatoSuporte(rec().caixas.first(), kInclusao));
    // A failed update likewise keeps acaoAtual at 2 and leaves the stored row untouched.
    QCOMPARE(g.acaoAtual(), 2);
    QVERIFY(g.emEdicao());
    QCOMPARE(gravado(c, e, k), antes);
    // Only the row made before the failure exists, so neither failed save added one.
    QCOMPARE(conta(c.tabela), 1);
}

void TstEditoresMineral::semMineralNaoGrava()
{
    // With no stored mineral on screen nothing can be written for it: the
    // save fails as a failed insert instead of storing a row for no mineral.
    amb->mineral = 0;
    frmMineral_Forma &f = abre<frmMineral_Forma>(-1);
    aplica(f, QStringLiteral("cbForma=3"));
    // The save fails with the insert-failure report and no row is stored.
    QVERIFY(!f.Confirmar());
    QCOMPARE(rec().caixas.size(), 1);
    QVERIFY(relatoSuporte(rec().caixas.first(), kInclusao));
    QCOMPARE(conta(QStringLiteral("PET_MIN_FORMA")), 0);
}

void TstEditoresMineral::hubAoDescarregar_data()
{
    QTest::addColumn<int>("lista");
    for (int i = 0; i < caracteristicas().size(); ++i)
        QTest::newRow(qPrintable(caracteristicas()[i].janela)) << i;
}

void TstEditoresMineral::hubAoDescarregar()
{
    // By "&Sair" on a new row and by the title bar's button on a stored
    // row, nothing saved either way: the hub rebuilds its lists.
    QFETCH(int, lista);
    const Caracteristica &c = caracteristicas()[lista];
    // A stored row for the title-bar case.
    const qint64 k = umDeCadaCaracteristica(amb->mineral)[lista];
    const QStringList recarga{QStringLiteral("MONTA_GRID"), QStringLiteral("PREENCHE_GRID")};
    // The counting hub carries the real hub's name; the test expects its calls list to fill, so
    // the editors reach it by that name.
    HubMineralFalso &hub = Forms::get<HubMineralFalso>();
    // "&Sair" on a new row unloads the editor, which asks the hub to rebuild its grid and refill
    // it, in that order.
    c.abre(-1).cmdSair->click();
    QCOMPARE(hub.chamadas, recarga);
    // After unloading, the window is no longer found by its name.
    QVERIFY(!Forms::porNome(c.janela));
    hub.chamadas.clear();
    RecordWindow &g = c.abre(k);
    // Shown and then closed, as by the title bar's button, with no save in between.
    g.show();
    g.close();
    QCOMPARE(hub.chamadas, recarga);
    QVERIFY(!Forms::porNome(c.janela));
}

// Builds the program's main, which runs every private slot of the class as a test.
QTEST_MAIN(TstEditoresMineral)
#include "tst_editores_mineral.moc"
