// Collected samples and their analyses: the sample number's rules, the
// duplicate rule, the save and delete over the main and petrography
// databases (nothing half-written when the second one fails), the analyses
// list of the sample window and the analysis editor, with their messages.
#include "ApoioAmostras.h"
#include "Teclado.h"
#include "RegrasAmostra.h"
#include "RegrasRocha.h"
#include "frmIncluir_Rochas.h"
#include "frmRochas_AmostrasColetadas.h"
#include "frmRochas_AnaliseAmostra.h"
#include "PastaPrograma.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace amostra_teste;

namespace {
using Amostras = frmRochas_AmostrasColetadas;
using Analise = frmRochas_AnaliseAmostra;

// The rock key goes into frmIncluir_Rochas::pk before Forms::get, because the window takes its
// header and its duplicate check from that rock.
Amostras &abre(qint64 rocha, qint64 pk)
{
    frmIncluir_Rochas::pk = rocha;
    Amostras::pk = pk;
    // acao is reset before every opening. With pk -1 the window turns it to 1 and opens in edit
    // mode, as janelaNova checks; a stored key opens in browse mode.
    Amostras::acao = -1;
    Amostras &f = Forms::get<Amostras>();
    // The window is shown so that isVisible checks on buttons and the focus walk in ordemTab see a
    // real state.
    f.mostra();
    return f;
}

// Skips header row 0 and joins columns 1 and 2, the number and the analysis type, as
// "12|Petrográfica". A grid with only its header gives an empty list.
QStringList linhas(Grid *g)
{
    QStringList l;
    for (int r = 1; r < g->rows(); ++r)
        l << g->textMatrix(r, 1) + QLatin1Char('|') + g->textMatrix(r, 2);
    return l;
}

// Error boxes can carry further lines after the first, so only the trimmed first line of each text
// is compared.
QStringList primeirasLinhas(const QStringList &textos)
{
    QStringList l;
    for (const QString &t : textos)
        l << t.section(QLatin1Char('\n'), 0, 0).trimmed();
    return l;
}

// Each entry is written as text=data (for example "9   Rocha=9"), so a comparison covers both what
// is shown and the code behind it.
QStringList entradas(QComboBox *c)
{
    QStringList l;
    for (int i = 0; i < c->count(); ++i)
        l << c->itemText(i) + QLatin1Char('=') + c->itemData(i).toString();
    return l;
}
} // namespace

// init builds a fresh AmbienteAmostras for every test function and data row, and cleanup drops it.
// Rows, open forms and recorded boxes therefore never carry over.
class TstAmostras : public QObject {
    Q_OBJECT
    std::unique_ptr<AmbienteAmostras> amb;
    MessageRecorder &rec() { return amb->rec; }

private slots:
    void init() { amb = std::make_unique<AmbienteAmostras>(); }
    void cleanup() { amb.reset(); }

    void numero_data();
    void numero();
    void letraDoNumero_data();
    void letraDoNumero();
    void duplicadaNoBanco_data();
    void duplicadaNoBanco();
    void excluiAmostraDuasBases_data();
    void excluiAmostraDuasBases();

    void janelaNova();
    void ordemTab();
    void mostraRegistro_data();
    void mostraRegistro();
    void semItemSelecionado_data();
    void semItemSelecionado();
    void cancela_data();
    void cancela();
    void verificacoes_data();
    void verificacoes();
    void filtroLetra_data();
    void filtroLetra();
    void duplicadaNaMesmaAbertura();
    void alteracaoLevaPrefixoAtual();
    void alteracaoSemMudarLetra();
    void letraZeroGravaSemSufixo();
    void alteracaoFalhaNaPetrografia();
    void alteracaoParaNumeroDeOutra();
    void semPetrografia_data();
    void semPetrografia();
    void apagaComCadastro_data();
    void apagaComCadastro();
    void botoesSeguemAmostra_data();
    void botoesSeguemAmostra();
    void classesOferecidas();

    void analisesSemAmostra();
    void analisesIncluiAlteraExclui();
    void analiseVerificacoes();
    void analiseMesmoTipoDuasVezes();
    void listaSegueAmostra();
    void analisesEmEdicao();
    void analiseNovaAposNovo();
    void analiseSobreAmostra();
    void portaDaPetrografia();
};

// ---- rules without a window -------------------------------------------------

void TstAmostras::numero_data()
{
    // Each row gives an outcrop number, a typed letter, the number numeroAmostra must build from
    // them, and whether numeroAmostraValido accepts that number.
    QTest::addColumn<QString>("afloramento");
    QTest::addColumn<QString>("letra");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<bool>("valido");
    QTest::newRow("com letra") << "AR-0001" << "A" << "AR-0001-A" << true;
    QTest::newRow("sem letra") << "AR-0001" << "" << "AR-0001" << true;
    QTest::newRow("letra em branco") << "AR-0001" << " " << "AR-0001" << true;
    // An outcrop number already ending in a letter has it replaced: "AR-0001-B" with "C" builds
    // "AR-0001-C".
    QTest::newRow("afloramento com letra") << "AR-0001-B" << "C" << "AR-0001-C" << true;
    // An outcrop number starting with a digit is accepted as well.
    QTest::newRow("unidade regional") << "1C-0420" << "Z" << "1C-0420-Z" << true;
    // With no outcrop the built number is just "-A", which is refused.
    QTest::newRow("sem afloramento") << "" << "A" << "-A" << false;
    QTest::newRow("minúscula") << "AR-0001" << "a" << "AR-0001-a" << false;
    QTest::newRow("dígito") << "AR-0001" << "1" << "AR-0001-1" << false;
}

void TstAmostras::numero()
{
    QFETCH(QString, afloramento);
    QFETCH(QString, letra);
    QFETCH(QString, numero);
    QFETCH(bool, valido);
    const QString prefixo = prefixoAmostra(afloramento);
    // The prefix is valid in every row except the one with no outcrop number.
    QCOMPARE(prefixoValido(prefixo), !afloramento.isEmpty());
    QCOMPARE(numeroAmostra(prefixo, letra), numero);
    QCOMPARE(numeroAmostraValido(numero), valido);
    // letraValida is given the trimmed letter, so the blank row counts like the no-letter row.
    // Only the lowercase and the digit rows must fail.
    QCOMPARE(letraValida(letra.trimmed()), letra != QLatin1String("a") && letra != QLatin1String("1"));
}

void TstAmostras::letraDoNumero_data()
{
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("letra");
    QTest::newRow("com letra") << "AR-0001-A" << "A";
    QTest::newRow("sem letra") << "AR-0001" << "";
    // A trailing "-0" reads as no letter, which letraZeroGravaSemSufixo relies on when the sample
    // is saved back without the suffix.
    QTest::newRow("zero") << "AR-0001-0" << "";
    QTest::newRow("vazio") << "" << "";
}

void TstAmostras::letraDoNumero()
{
    QFETCH(QString, numero);
    QFETCH(QString, letra);
    QCOMPARE(letraDaAmostra(numero), letra);
}

void TstAmostras::duplicadaNoBanco_data()
{
    QTest::addColumn<QString>("numero");
    QTest::addColumn<bool>("outraRocha");
    QTest::addColumn<bool>("propria");
    QTest::addColumn<bool>("duplicada");
    QTest::newRow("mesmo número") << "AR-0001" << false << false << true;
    QTest::newRow("com letra") << "AR-0001-A" << false << false << false;
    QTest::newRow("outra rocha") << "AR-0001" << true << false << false;
    QTest::newRow("a própria amostra") << "AR-0001" << false << true << false;
}

void TstAmostras::duplicadaNoBanco()
{
    QFETCH(QString, numero);
    QFETCH(bool, outraRocha);
    QFETCH(bool, propria);
    QFETCH(bool, duplicada);
    // One stored "AR-0001" on the granite. A duplicate needs the same rock and the same number on
    // another key: passing the existing key as the exclusion hides it, while 0 excludes nothing.
    const qint64 existente = amb->amostra(amb->granito, QStringLiteral("AR-0001"));
    const qint64 rocha = outraRocha ? amb->gnaisse : amb->granito;
    QCOMPARE(existeAmostraIgual(cnPrincipal, rocha, numero, propria ? existente : 0), duplicada);
}

void TstAmostras::excluiAmostraDuasBases_data()
{
    QTest::addColumn<bool>("falha");
    QTest::newRow("apagada nas duas") << false;
    QTest::newRow("falha na segunda: nada muda") << true;
}

void TstAmostras::excluiAmostraDuasBases()
{
    QFETCH(bool, falha);
    // Sample a has an analysis and a register row. The second registered sample shows that the
    // delete touches only a's rows.
    const qint64 a = amb->amostra(amb->granito, QStringLiteral("AR-0001-A"));
    amb->analise(a, 1);
    amb->registra(a, QStringLiteral("AR-0001-A"));
    const qint64 outra = amb->amostra(amb->granito, QStringLiteral("AR-0001-B"));
    amb->registra(outra, QStringLiteral("AR-0001-B"));
    if (falha) {
        // The trigger aborts the petrography delete and excluiAmostra must throw. The main
        // database's deletes of the sample and its analysis are undone too, so resta is 1 in all
        // three tables.
        amb->falhaNaPetrografia(QStringLiteral("DELETE"));
        QVERIFY_THROWS_EXCEPTION(std::exception, excluiAmostra(a));
    } else {
        excluiAmostra(a);
    }
    const int resta = falha ? 1 : 0;
    QCOMPARE(amb->conta(cnPrincipal, QStringLiteral("BV_AMOSTRAS_COLETADAS"), QStringLiteral("COD_AMOSTRA_TEMP"), a), resta);
    QCOMPARE(amb->conta(cnPrincipal, QStringLiteral("BV_AMOSTRAS_ANALISES"), QStringLiteral("COD_AMOSTRA_TEMP"), a), resta);
    QCOMPARE(amb->conta(cnPetrografia, QStringLiteral("PET_CADASTRO"), QStringLiteral("COD_AMOSTRA"), a), resta);
    // The other sample's register row survives either way.
    QCOMPARE(amb->conta(cnPetrografia, QStringLiteral("PET_CADASTRO"), QStringLiteral("COD_AMOSTRA"), outra), 1);
    // The connection is usable afterwards: nothing stays attached or open.
    QVERIFY(!cnPrincipal.inTransaction());
    QVERIFY(!valorEm(cnPrincipal, QStringLiteral("SELECT count(*) FROM pragma_database_list WHERE name = 'pet'")).toInt());
}

// ---- the sample window ------------------------------------------------------

void TstAmostras::janelaNova()
{
    // A new sample: the number box holds the current outcrop number "AR-0001", disabled, so only
    // the letter and the class are typed.
    Amostras &f = abre(amb->granito, -1);
    QCOMPARE(f.windowTitle(), QStringLiteral("Cadastrar Amostra Coletada"));
    QVERIFY(f.emEdicao());
    QCOMPARE(Amostras::acao, 1);
    QCOMPARE(f.txtAmCampo->text(), QStringLiteral("AR-0001"));
    QVERIFY(!f.txtAmCampo->isEnabled());
    QCOMPARE(limiteDigitacao(f.txtAmCampo), 15);
    QVERIFY(f.txtLetra->isEnabled() && f.cbTipoAmostra->isEnabled());
    // The header boxes show the outcrop key and the rock key, both disabled.
    QCOMPARE(f.txtCodBrelvo->text(), QString::number(amb->aflo));
    QCOMPARE(f.txtCodRocha->text(), QString::number(amb->granito));
    QCOMPARE(f.cmdSalvar->objectName(), QStringLiteral("cmdOK"));
    QCOMPARE(f.cmdAdd->toolTip(), QStringLiteral("Incluir nova Amostra"));
    QCOMPARE(f.cmdEdit->toolTip(), QStringLiteral("Alterar Amostra"));
    QCOMPARE(f.cmdDelete->toolTip(), QStringLiteral("Excluir Amostra"));
    QCOMPARE(f.analises->title(), QStringLiteral(" Amostra Analisada"));
    QCOMPARE(f.analises->grid->objectName(), QStringLiteral("MSF"));
    QCOMPARE(f.analises->grid->rows(), 1);
    QCOMPARE(f.analises->grid->textMatrix(0, 1), QStringLiteral("Nº"));
    QCOMPARE(f.analises->grid->textMatrix(0, 2), QStringLiteral("Tipo de Análise"));
    QCOMPARE(f.analises->cmdIncluir->objectName(), QStringLiteral("cmdAaAdd"));
    QCOMPARE(f.analises->cmdExcluir->objectName(), QStringLiteral("cmdAaDel"));
    QCOMPARE(f.cmdSalvar->toolTip(), QStringLiteral("Gravar"));
    QCOMPARE(f.cmdCancel->toolTip(), QStringLiteral("Cancelar"));
    QCOMPARE(f.cmdSair->toolTip(), QStringLiteral("Voltar"));
    QStringList quadros;
    for (QGroupBox *g : f.findChildren<QGroupBox *>())
        quadros << g->title();
    QCOMPARE(quadros, QStringList({"  Afloramento - Rocha  ", " Amostra Coletada  ", " Amostra Analisada"}));
    QStringList rotulos;
    for (QLabel *l : f.findChildren<QLabel *>())
        rotulos << l->text();
    for (const QString &r : {QStringLiteral("Cód. Afloramento"), QStringLiteral("Cód. Rocha"), QStringLiteral("Tipo Amostra* :"),
                             QStringLiteral("Nº campo da amostra* :"), QStringLiteral("-"), QStringLiteral("Ex.: AR-0001-A")})
        QVERIFY2(rotulos.contains(r), qPrintable(r));
    QVERIFY(!f.txtCodBrelvo->isEnabled() && !f.txtCodRocha->isEnabled());
    QCOMPARE(limiteDigitacao(f.txtLetra), 1);
    QVERIFY(!f.cbTipoAmostra->isEditable());
    // Fixed border, no minimise or maximise button.
    QVERIFY(!(f.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    // Equal minimum and maximum sizes are how the fixed border shows.
    QCOMPARE(f.minimumSize(), f.maximumSize());

    SelecionaCombo(f.cbTipoAmostra, qint64(9));
    f.txtLetra->setText(QStringLiteral("A"));
    // Class 9 and letter A build "AR-0001-A". Confirmar returns true with no box and leaves the
    // new key in Amostras::pk.
    QVERIFY(f.Confirmar());
    QVERIFY(rec().caixas.isEmpty());
    const qint64 nova = Amostras::pk;
    QVERIFY(nova > 0);
    QCOMPARE(amb->numeroPrincipal(nova).toString(), QStringLiteral("AR-0001-A"));
    QCOMPARE(valorEm(cnPrincipal, QStringLiteral("SELECT COD_ROCHA_TEMP || '|' || COD_TIPO_AMOSTRA FROM BV_AMOSTRAS_COLETADAS "
                                                "WHERE COD_AMOSTRA_TEMP = ?1"), {nova})
                 .toString(),
             QStringLiteral("%1|9").arg(amb->granito));
    // Nothing written to the register for a new sample.
    QCOMPARE(amb->conta(cnPetrografia, QStringLiteral("PET_CADASTRO"), QStringLiteral("COD_AMOSTRA"), nova), 0);
    QVERIFY(!f.emEdicao());
    // After the save, acao is back to -1 and the window is in browse mode, with the letter kept
    // but disabled.
    QCOMPARE(Amostras::acao, -1);
    QVERIFY(!f.txtLetra->isEnabled());
    QCOMPARE(f.txtLetra->text(), QStringLiteral("A"));
    // The combo text is the code, three spaces, then the name.
    QCOMPARE(f.cbTipoAmostra->currentText(), QStringLiteral("9   Rocha"));
}

void TstAmostras::ordemTab()
{
    // A new sample starts on its class; Tab walks the sample, the buttons
    // shown in edit mode, then the analyses, and comes back.
    Amostras &f = abre(amb->granito, -1);
    // Focus only moves inside the active window, so the window is activated before the walk.
    QApplication::setActiveWindow(&f);
    QStringList visitados;
    // Records the focus owner before each of nine Tab presses. The ninth is cbTipoAmostra again,
    // which proves the eight widgets form a closed cycle.
    for (int i = 0; i < 9; ++i) {
        QWidget *w = QApplication::focusWidget();
        QVERIFY(w);
        visitados << w->objectName();
        QTest::keyClick(w, Qt::Key_Tab);
    }
    QCOMPARE(visitados, QStringList({"cbTipoAmostra", "txtLetra", "cmdOK", "cmdCancel", "cmdSair", "MSF", "cmdAaAdd",
                                     "cmdAaDel", "cbTipoAmostra"}));
}

void TstAmostras::mostraRegistro_data()
{
    // A stored sample as the window shows it (under the outcrop's current
    // prefix), then "&Alterar" and "&Confirmar" without touching anything.
    QTest::addColumn<QVariant>("numero");
    QTest::addColumn<QVariant>("tipo");
    QTest::addColumn<QString>("afloramento");
    QTest::addColumn<QString>("letra");
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QVariant>("gravado");
    const QString semTipo = QStringLiteral("O preenchimento do campo TIPO AMOSTRA é obrigatório.");
    // Each row gives the stored number and class, the outcrop number in the source, what the
    // window must show, the refusal expected on saving untouched, and the number stored
    // afterwards.
    QTest::newRow("com letra") << QVariant("AR-0001-A") << QVariant(9) << "AR-0001" << "A" << "9   Rocha" << ""
                               << QVariant("AR-0001-A");
    QTest::newRow("sem letra") << QVariant("AR-0001") << QVariant(7) << "AR-0001" << "" << "7   Amostra de sondagem" << ""
                               << QVariant("AR-0001");
    // A stored "-0" suffix shows no letter and is saved back as the bare prefix.
    QTest::newRow("letra 0") << QVariant("AR-0001-0") << QVariant(9) << "AR-0001" << "" << "9   Rocha" << ""
                             << QVariant("AR-0001");
    // A NULL or empty stored number still takes the current prefix and is saved as "AR-0001".
    QTest::newRow("número nulo") << QVariant() << QVariant(9) << "AR-0001" << "" << "9   Rocha" << "" << QVariant("AR-0001");
    QTest::newRow("número vazio") << QVariant("") << QVariant(9) << "AR-0001" << "" << "9   Rocha" << ""
                                  << QVariant("AR-0001");
    // A NULL class stops Confirmar with the TIPO AMOSTRA message. The stored number stays and the
    // window stays in edit mode.
    QTest::newRow("classe nula") << QVariant("AR-0001-B") << QVariant() << "AR-0001" << "B" << "" << semTipo
                                 << QVariant("AR-0001-B");
    // an unlisted class shows no entry but, untouched, counts as filled
    QTest::newRow("classe não oferecida") << QVariant("AR-0001-C") << QVariant(3) << "AR-0001" << "C" << "" << ""
                                          << QVariant("AR-0001-C");
    // With the outcrop renumbered to "BR-0002", the letter A is kept and the untouched save writes
    // "BR-0002-A".
    QTest::newRow("afloramento renumerado") << QVariant("AR-0001-A") << QVariant(9) << "BR-0002" << "A" << "9   Rocha" << ""
                                            << QVariant("BR-0002-A");
}

void TstAmostras::mostraRegistro()
{
    QFETCH(QVariant, numero);
    QFETCH(QVariant, tipo);
    QFETCH(QString, afloramento);
    QFETCH(QString, letra);
    QFETCH(QString, classe);
    QFETCH(QString, mensagem);
    QFETCH(QVariant, gravado);
    // The insert is written by hand instead of using amb->amostra so that a NULL class or number
    // can be bound.
    cnPrincipal.exec(QStringLiteral("INSERT INTO BV_AMOSTRAS_COLETADAS (COD_ROCHA_TEMP, COD_TIPO_AMOSTRA, NUM_CAMPO_AMOSTRA) "
                                    "VALUES (?1, ?2, ?3)"),
                     {amb->granito, tipo, numero});
    const qint64 a = cnPrincipal.lastInsertId();
    // The outcrop window shows its number as stored.
    *amb->numeroCampo = afloramento;
    // The stored outcrop row gets the same number the source now returns.
    cnPrincipal.exec(QStringLiteral("UPDATE BV_CADASTRO_LOCALIZACAO SET AFLO_CAMPO = ?1 WHERE COD_AFLORAMENTO_TEMP = ?2"),
                     {afloramento, amb->aflo});
    Amostras &f = abre(amb->granito, a);
    QVERIFY(!f.emEdicao());
    QCOMPARE(f.txtAmCampo->text(), afloramento);
    QCOMPARE(f.txtLetra->text(), letra);
    QCOMPARE(f.cbTipoAmostra->currentText(), classe);
    QVERIFY(rec().caixas.isEmpty());
    f.Alterar();
    // Confirmar must succeed exactly when no message is expected.
    QCOMPARE(f.Confirmar(), mensagem.isEmpty());
    QCOMPARE(rec().textos(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
    QCOMPARE(amb->numeroPrincipal(a), gravado);
    // the class as read, whether saved untouched or refused
    QCOMPARE(valorEm(cnPrincipal, QStringLiteral("SELECT quote(COD_TIPO_AMOSTRA) FROM BV_AMOSTRAS_COLETADAS "
                                                 "WHERE COD_AMOSTRA_TEMP = ?1"),
                     {a})
                 .toString(),
             tipo.isNull() ? QStringLiteral("NULL") : tipo.toString());
    QCOMPARE(f.emEdicao(), !mensagem.isEmpty());
}

void TstAmostras::semItemSelecionado_data()
{
    // "&Alterar" and "A&pagar" with no stored row shown: a window just
    // cancelled out of "&Novo", or opened on a key that no longer exists.
    QTest::addColumn<bool>("analise");
    QTest::addColumn<qint64>("chave");
    QTest::addColumn<bool>("apagar");
    // Eight rows: the sample window and the analysis editor, each for a cancelled new record (-1)
    // and for key 9999, each tried with Alterar and with Apagar.
    for (bool analise : {false, true}) {
        const char *janela = analise ? "análise" : "amostra";
        for (qint64 chave : {qint64(-1), qint64(9999)}) {
            const char *estado = chave < 0 ? "nova cancelada" : "chave inexistente";
            QTest::addRow("%s, %s, Alterar", janela, estado) << analise << chave << false;
            QTest::addRow("%s, %s, Apagar", janela, estado) << analise << chave << true;
        }
    }
}

void TstAmostras::semItemSelecionado()
{
    QFETCH(bool, analise);
    QFETCH(qint64, chave);
    QFETCH(bool, apagar);
    const qint64 a = amb->amostra(amb->granito, QStringLiteral("AR-0001-A"));
    const qint64 an = amb->analise(a, 1);
    RecordWindow *janela = nullptr;
    // The editor needs the sample key in Amostras::pk before Forms::get; here it is opened without
    // the sample window.
    if (analise) {
        Amostras::pk = a;
        Analise::pk = chave;
        janela = &Forms::get<Analise>();
    } else {
        janela = &abre(amb->granito, chave);
    }
    // With -1 the window starts in edit mode, so Cancelar first brings it to browse mode, as
    // "&Alterar" and "A&pagar" are used from there.
    if (chave < 0)
        janela->Cancelar();
    QVERIFY(!janela->emEdicao());
    if (apagar)
        janela->Apagar();
    else
        janela->Alterar();
    QCOMPARE(rec().textos(), QStringList{"Não há item selecionado."});
    QVERIFY(!janela->emEdicao());
    // Both rows must survive, because neither action reached the database.
    QCOMPARE(amb->conta(cnPrincipal, QStringLiteral("BV_AMOSTRAS_COLETADAS"), QStringLiteral("COD_AMOSTRA_TEMP"), a), 1);
    QCOMPARE(amb->conta(cnPrincipal, QStringLiteral("BV_AMOSTRAS_ANALISES"), QStringLiteral("COD_ANALISE_TEMP"), an), 1);
}

void TstAmostras::cancela_data()
{
    QTest::addColumn<bool>("gravada");
    QTest::newRow("nova: a janela se esvazia") << false;
    QTest::newRow("gravada: mostra o gravado, nada gravado") << true;
}

void TstAmostras::cancela()
{
    QFETCH(bool, gravada);
    // A stored sample is switched to edit mode before the class is changed to 7 and the letter to
    // C; a new one already is in edit mode.
    const qint64 a = gravada ? amb->amostra(amb->granito, QStringLiteral("AR-0001-A")) : -1;
    Amostras &f = abre(amb->granito, a);
    if (gravada)
        f.Alterar();
    SelecionaCombo(f.cbTipoAmostra, qint64(7));
    f.txtLetra->setText(QStringLiteral("C"));
    f.Cancelar();
    QVERIFY(rec().caixas.isEmpty());
    QVERIFY(!f.emEdicao());
    QVERIFY(f.cmdAdd->isVisible() && f.cmdEdit->isVisible() && !f.cmdSalvar->isVisible() && !f.cmdCancel->isVisible());
    QVERIFY(!f.txtLetra->isEnabled() && !f.cbTipoAmostra->isEnabled());
    // Cancelar redisplays the stored sample as "AR-0001-A" class 9, while a new one empties its
    // fields.
    QCOMPARE(f.txtLetra->text(), gravada ? QStringLiteral("A") : QString());
    QCOMPARE(f.txtAmCampo->text(), gravada ? QStringLiteral("AR-0001") : QString());
    QCOMPARE(f.cbTipoAmostra->currentIndex() >= 0, gravada);
    // The header still names the outcrop and the rock.
    QCOMPARE(f.txtCodRocha->text(), QString::number(amb->granito));
    // group_concat over zero rows is NULL, hence the invalid QVariant expected for the new sample.
    QCOMPARE(valorEm(cnPrincipal, QStringLiteral("SELECT group_concat(NUM_CAMPO_AMOSTRA || ':' || COD_TIPO_AMOSTRA) "
                                                "FROM BV_AMOSTRAS_COLETADAS")),
             gravada ? QVariant(QStringLiteral("AR-0001-A:9")) : QVariant());
}

void TstAmostras::verificacoes_data()
{
    // Check order: the number's rule first, then the class.
    QTest::addColumn<QString>("numeroAfloramento");
    QTest::addColumn<QString>("letra");
    QTest::addColumn<qint64>("classe");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("letraDepois");
    QTest::addColumn<QString>("foco");
    const QString dup = QStringLiteral("Já existe uma amostra com este mesmo número de campo para esta rocha.");
    const QString tipo = QStringLiteral("O preenchimento do campo TIPO AMOSTRA é obrigatório.");
    // With "AR-0001" stored and no letter typed, the built number repeats it. The duplicate
    // message comes whether or not a class is chosen, so it is checked before the class.
    QTest::newRow("duplicada antes da classe") << "AR-0001" << "" << qint64(0) << dup << "" << "txtLetra";
    QTest::newRow("duplicada com classe") << "AR-0001" << "" << qint64(9) << dup << "" << "txtLetra";
    // Here the letter is kept and focus goes to the class combo.
    QTest::newRow("sem classe") << "AR-0001" << "B" << qint64(0) << tipo << "B" << "cbTipoAmostra";
    // "1" and "AB" can only get in by pasting. They are refused with the single-letter message,
    // left as typed, and focus stays on the letter.
    QTest::newRow("letra colada: dígito") << "AR-0001" << "1" << qint64(9)
                                           << "A letra da amostra deve ser uma única letra, de A a Z." << "1" << "txtLetra";
    QTest::newRow("letra colada: duas") << "AR-0001" << "AB" << qint64(9)
                                         << "A letra da amostra deve ser uma única letra, de A a Z." << "AB" << "txtLetra";
    // With no outcrop number, that message wins even though the class and the letter are fine.
    QTest::newRow("sem afloramento") << "" << "B" << qint64(9) << "Não há afloramento selecionado." << "B" << "txtLetra";
}

void TstAmostras::verificacoes()
{
    QFETCH(QString, numeroAfloramento);
    QFETCH(QString, letra);
    QFETCH(qint64, classe);
    QFETCH(QString, mensagem);
    QFETCH(QString, letraDepois);
    QFETCH(QString, foco);
    // "AR-0001" is stored first so the duplicate rows have something to hit; after every refusal
    // the count is still 1.
    amb->amostra(amb->granito, QStringLiteral("AR-0001"));
    *amb->numeroCampo = numeroAfloramento;
    Amostras &f = abre(amb->granito, -1);
    QApplication::setActiveWindow(&f);
    if (classe)
        SelecionaCombo(f.cbTipoAmostra, classe);
    // Pasted text reaches the box past the validator's typing rule.
    f.txtLetra->setMaxLength(5);
    f.txtLetra->setText(letra);
    QVERIFY(!f.Confirmar());
    QCOMPARE(rec().textos(), QStringList{mensagem});
    // Every refusal here uses the information icon.
    QCOMPARE(rec().caixas[0].icone, MsgIcone::Informacao);
    QCOMPARE(f.txtLetra->text(), letraDepois);
    QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), foco);
    QVERIFY(f.emEdicao());
    QCOMPARE(valorEm(cnPrincipal, QStringLiteral("SELECT count(*) FROM BV_AMOSTRAS_COLETADAS")).toInt(), 1);
}

void TstAmostras::filtroLetra_data()
{
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<QString>("texto");
    // Lowercase is turned into uppercase; digits, blanks, hyphens and accented letters are
    // dropped; a second letter is stopped by the one-character limit.
    QTest::newRow("minúscula") << "b" << "B";
    QTest::newRow("maiúscula") << "Q" << "Q";
    QTest::newRow("dígito") << "7" << "";
    QTest::newRow("branco") << " " << "";
    QTest::newRow("hífen") << "-" << "";
    QTest::newRow("acento") << "é" << "";
    QTest::newRow("segunda letra") << "ab" << "A";
}

void TstAmostras::filtroLetra()
{
    QFETCH(QString, teclas);
    QFETCH(QString, texto);
    Amostras &f = abre(amb->granito, -1);
    // Sent one by one with their text, accented letters included.
    for (const QChar c : teclas)
        QTest::sendKeyEvent(QTest::Click, f.txtLetra, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    QCOMPARE(f.txtLetra->text(), texto);
    // Backspace passes.
    QTest::keyClick(f.txtLetra, Qt::Key_Backspace);
    // The cleared box proves Backspace is not filtered out like the refused keys.
    QCOMPARE(f.txtLetra->text(), QString());
}

void TstAmostras::duplicadaNaMesmaAbertura()
{
    Amostras &f = abre(amb->granito, -1);
    SelecionaCombo(f.cbTipoAmostra, qint64(9));
    f.txtLetra->setText(QStringLiteral("A"));
    // After "AR-0001-A" is saved, Novo with the same letter and another class is refused: the
    // check looks at the number only.
    QVERIFY(f.Confirmar());
    f.Novo();
    SelecionaCombo(f.cbTipoAmostra, qint64(7));
    f.txtLetra->setText(QStringLiteral("A"));
    QVERIFY(!f.Confirmar());
    QCOMPARE(rec().textos(), QStringList{"Já existe uma amostra com este mesmo número de campo para esta rocha."});
    // The same number on another rock of the outcrop is accepted.
    rec().limpa();
    // frmIncluir_Rochas::pk is switched to the gneiss without reopening, and the test expects the
    // next save to land on that rock, giving two "AR-0001-A" rows.
    frmIncluir_Rochas::pk = amb->gnaisse;
    f.txtLetra->setText(QStringLiteral("A"));
    QVERIFY(f.Confirmar());
    QCOMPARE(valorEm(cnPrincipal, QStringLiteral("SELECT count(*) FROM BV_AMOSTRAS_COLETADAS WHERE NUM_CAMPO_AMOSTRA = 'AR-0001-A'"))
                 .toInt(),
             2);
    QVERIFY(rec().caixas.isEmpty());
}

void TstAmostras::alteracaoLevaPrefixoAtual()
{
    const qint64 a = amb->amostra(amb->granito, QStringLiteral("AR-0001-A"));
    amb->registra(a, QStringLiteral("AR-0001-A"));
    *amb->numeroCampo = QStringLiteral("BR-0002");
    cnPrincipal.exec(QStringLiteral("UPDATE BV_CADASTRO_LOCALIZACAO SET AFLO_CAMPO = 'BR-0002' WHERE COD_AFLORAMENTO_TEMP = ?1"),
                     {amb->aflo});
    Amostras &f = abre(amb->granito, a);
    QCOMPARE(f.txtCodBrelvo->text(), QString::number(amb->aflo));
    QCOMPARE(f.txtCodRocha->text(), QString::number(amb->granito));
    QVERIFY(!f.emEdicao());
    QVERIFY(!f.txtLetra->isEnabled());
    QCOMPARE(f.txtLetra->text(), QStringLiteral("A"));
    f.Alterar();
    // In edit mode the number box shows the current prefix. Typing only C thus saves "BR-0002-C"
    // in both databases.
    QCOMPARE(f.txtAmCampo->text(), QStringLiteral("BR-0002"));
    f.txtLetra->setText(QStringLiteral("C"));
    QVERIFY(f.Confirmar());
    QCOMPARE(amb->numeroPrincipal(a).toString(), QStringLiteral("BR-0002-C"));
    QCOMPARE(amb->numeroPetrografia(a).toString(), QStringLiteral("BR-0002-C"));
    // An edit keeps the sample's key.
    QCOMPARE(Amostras::pk, a);
    QVERIFY(rec().caixas.isEmpty());
}

void TstAmostras::alteracaoSemMudarLetra()
{
    // Its own row never counts as a duplicate; a sample not registered
    // in petrography changes nothing there.
    const qint64 a = amb->amostra(amb->granito, QStringLiteral("AR-0001-A"));
    Amostras &f = abre(amb->granito, a);
    f.Alterar();
    SelecionaCombo(f.cbTipoAmostra, qint64(7));
    // The number stays "AR-0001-A", the row's own, and Confirmar succeeds because its own key is
    // left out of the duplicate check.
    QVERIFY(f.Confirmar());
    QVERIFY(rec().caixas.isEmpty());
    QCOMPARE(valorEm(cnPrincipal, QStringLiteral("SELECT COD_TIPO_AMOSTRA FROM BV_AMOSTRAS_COLETADAS WHERE COD_AMOSTRA_TEMP = ?1"), {a})
                 .toInt(),
             7);
    // The edit creates no PET_CADASTRO row.
    QCOMPARE(valorEm(cnPetrografia, QStringLiteral("SELECT count(*) FROM PET_CADASTRO")).toInt(), 0);
}

void TstAmostras::letraZeroGravaSemSufixo()
{
    const qint64 a = amb->amostra(amb->granito, QStringLiteral("AR-0001-0"));
    Amostras &f = abre(amb->granito, a);
    QCOMPARE(f.txtAmCampo->text(), QStringLiteral("AR-0001"));
    QCOMPARE(f.txtLetra->text(), QString());
    f.Alterar();
    // Saved untouched, "AR-0001-0" becomes "AR-0001".
    QVERIFY(f.Confirmar());
    QCOMPARE(amb->numeroPrincipal(a).toString(), QStringLiteral("AR-0001"));
}

void TstAmostras::alteracaoFalhaNaPetrografia()
{
    const qint64 a = amb->amostra(amb->granito, QStringLiteral("AR-0001-A"));
    amb->registra(a, QStringLiteral("AR-0001-A"));
    // The petrography update aborts. The main update must not remain either, so both databases
    // keep "AR-0001-A".
    amb->falhaNaPetrografia(QStringLiteral("UPDATE"));
    Amostras &f = abre(amb->granito, a);
    f.Alterar();
    f.txtLetra->setText(QStringLiteral("B"));
    QVERIFY(!f.Confirmar());
    QCOMPARE(primeirasLinhas(rec().textos()), QStringList{"Ocorreu um erro na execução da tarefa."});
    QCOMPARE(rec().caixas[0].icone, MsgIcone::Erro);
    QCOMPARE(amb->numeroPrincipal(a).toString(), QStringLiteral("AR-0001-A"));
    QCOMPARE(amb->numeroPetrografia(a).toString(), QStringLiteral("AR-0001-A"));
    QVERIFY(f.emEdicao());
    // The window stays in edit mode with acao 2 and the typed B, so the retry below needs no
    // retyping.
    QCOMPARE(Amostras::acao, 2);
    QCOMPARE(f.txtLetra->text(), QStringLiteral("B"));
    // Once the register accepts again, a second "&Confirmar" stores both.
    cnPetrografia.exec(QStringLiteral("DROP TRIGGER FALHA_TESTE"));
    rec().limpa();
    QVERIFY(f.Confirmar());
    QCOMPARE(amb->numeroPrincipal(a).toString(), QStringLiteral("AR-0001-B"));
    QCOMPARE(amb->numeroPetrografia(a).toString(), QStringLiteral("AR-0001-B"));
}

void TstAmostras::alteracaoParaNumeroDeOutra()
{
    // An edit into the number another sample of the rock carries is refused
    // before the class is looked at; both samples stay as they were.
    const qint64 a = amb->amostra(amb->granito, QStringLiteral("AR-0001-A"));
    const qint64 b = amb->amostra(amb->granito, QStringLiteral("AR-0001-B"));
    Amostras &f = abre(amb->granito, b);
    QApplication::setActiveWindow(&f);
    f.Alterar();
    // The class is cleared so that a class refusal would show instead if the duplicate rule did
    // not come first.
    f.cbTipoAmostra->setCurrentIndex(-1);
    f.txtLetra->setText(QStringLiteral("A"));
    QVERIFY(!f.Confirmar());
    QCOMPARE(rec().textos(), QStringList{"Já existe uma amostra com este mesmo número de campo para esta rocha."});
    // On a duplicate the letter box is emptied and focus goes to it.
    QCOMPARE(f.txtLetra->text(), QString());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.txtLetra));
    QVERIFY(f.emEdicao());
    QCOMPARE(amb->numeroPrincipal(a).toString(), QStringLiteral("AR-0001-A"));
    QCOMPARE(amb->numeroPrincipal(b).toString(), QStringLiteral("AR-0001-B"));
}

void TstAmostras::semPetrografia_data()
{
    // The petrography database cannot be reached: what needs it is refused
    // whole, what does not goes on, and the checks still come first.
    QTest::addColumn<QString>("passo");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("numeroB");
    QTest::addColumn<int>("amostras");
    // Letter A on sample B hits the duplicate before the petrography database is needed.
    QTest::newRow("alteração duplicada: a regra primeiro")
        << "duplicada" << "Já existe uma amostra com este mesmo número de campo para esta rocha." << "AR-0001-B" << 2;
    // %1: the petrography database's whole path.
    QTest::newRow("alteração: nada gravado") << "altera" << "O banco de dados %1 não pôde ser aberto." << "AR-0001-B" << 2;
    QTest::newRow("exclusão: nada apagado") << "apaga" << "O banco de dados %1 não pôde ser aberto." << "AR-0001-B" << 2;
    // A new sample writes nothing to the register, so it is saved with the register closed and the
    // count reaches 3.
    QTest::newRow("inclusão: só a base principal") << "inclui" << "" << "AR-0001-B" << 3;
}

void TstAmostras::semPetrografia()
{
    QFETCH(QString, passo);
    QFETCH(QString, mensagem);
    QFETCH(QString, numeroB);
    QFETCH(int, amostras);
    amb->amostra(amb->granito, QStringLiteral("AR-0001-A"));
    const qint64 b = amb->amostra(amb->granito, QStringLiteral("AR-0001-B"));
    // cnPetrografia is closed before the window opens, for every row.
    cnPetrografia.close();
    // The expected message names the register file by its absolute path with native separators.
    if (mensagem.contains(QLatin1String("%1")))
        mensagem = mensagem.arg(QDir::toNativeSeparators(
            QFileInfo(caminhoPrograma(QStringLiteral("bd/petrografia.db"))).absoluteFilePath()));
    Amostras &f = abre(amb->granito, passo == QLatin1String("inclui") ? -1 : b);
    if (passo == QLatin1String("apaga")) {
        f.Apagar();
    } else {
        if (passo != QLatin1String("inclui"))
            f.Alterar();
        SelecionaCombo(f.cbTipoAmostra, qint64(9));
        f.txtLetra->setText(passo == QLatin1String("duplicada") ? QStringLiteral("A") : QStringLiteral("C"));
        QCOMPARE(f.Confirmar(), mensagem.isEmpty());
        QCOMPARE(f.emEdicao(), !mensagem.isEmpty());
    }
    // In general only the last box is compared with the expected message.
    const QStringList vistos = primeirasLinhas(rec().textos());
    if (mensagem.isEmpty())
        QVERIFY(vistos.isEmpty());
    else
        QCOMPARE(vistos.last(), mensagem);
    // A delete that cannot happen is not asked about.
    if (passo == QLatin1String("apaga"))
        QCOMPARE(vistos, QStringList{mensagem});
    // Sample B keeps its number. No transaction or "pet" database is left behind even though
    // opening failed.
    QCOMPARE(amb->numeroPrincipal(b).toString(), numeroB);
    QCOMPARE(valorEm(cnPrincipal, QStringLiteral("SELECT count(*) FROM BV_AMOSTRAS_COLETADAS")).toInt(), amostras);
    QVERIFY(!cnPrincipal.inTransaction());
    QVERIFY(!valorEm(cnPrincipal, QStringLiteral("SELECT count(*) FROM pragma_database_list WHERE name = 'pet'")).toInt());
}

void TstAmostras::apagaComCadastro_data()
{
    QTest::addColumn<bool>("falha");
    QTest::addColumn<bool>("cancela");
    QTest::newRow("apagada") << false << false;
    QTest::newRow("cancelada") << false << true;
    QTest::newRow("falha na petrografia") << true << false;
}

void TstAmostras::apagaComCadastro()
{
    QFETCH(bool, falha);
    QFETCH(bool, cancela);
    const qint64 a = amb->amostra(amb->granito, QStringLiteral("AR-0001-A"));
    amb->analise(a, 1);
    amb->registra(a, QStringLiteral("AR-0001-A"));
    if (falha)
        amb->falhaNaPetrografia(QStringLiteral("DELETE"));
    Amostras &f = abre(amb->granito, a);
    // One analysis is listed before the delete.
    QCOMPARE(linhas(f.analises->grid).size(), 1);
    // The recorder answers the confirmation question with Cancelar, so nothing is deleted and only
    // the question is recorded.
    if (cancela)
        rec().responde(MsgResposta::Cancelar);
    f.Apagar();
    const bool apagada = !falha && !cancela;
    QStringList esperado{"Deseja realmente excluir este item?"};
    if (falha)
        esperado << QStringLiteral("Ocorreu um erro na exclusão.");
    // The question always comes first; with the trigger, the exclusion error follows and all three
    // rows stay.
    QCOMPARE(primeirasLinhas(rec().textos()), esperado);
    const int resta = apagada ? 0 : 1;
    QCOMPARE(amb->conta(cnPrincipal, QStringLiteral("BV_AMOSTRAS_COLETADAS"), QStringLiteral("COD_AMOSTRA_TEMP"), a), resta);
    QCOMPARE(amb->conta(cnPrincipal, QStringLiteral("BV_AMOSTRAS_ANALISES"), QStringLiteral("COD_AMOSTRA_TEMP"), a), resta);
    QCOMPARE(amb->conta(cnPetrografia, QStringLiteral("PET_CADASTRO"), QStringLiteral("COD_AMOSTRA"), a), resta);
    QVERIFY(Forms::isLoaded<Amostras>());
    // A successful delete empties the window while it stays loaded: pk -1, only the grid header,
    // no letter.
    QCOMPARE(Amostras::pk, apagada ? qint64(-1) : a);
    QCOMPARE(f.analises->grid->rows(), apagada ? 1 : 2);
    QCOMPARE(f.txtLetra->text(), apagada ? QString() : QStringLiteral("A"));
    QVERIFY(!f.emEdicao());
    if (apagada) {
        rec().limpa();
        // With no sample shown, adding an analysis is refused.
        f.analises->Incluir();
        QCOMPARE(rec().textos(), QStringList{"Não há Amostra Coletada."});
    }
}

void TstAmostras::botoesSeguemAmostra_data()
{
    // How the window came to have no stored sample.
    QTest::addColumn<QString>("como");
    QTest::newRow("apagada aqui") << "aqui";
    QTest::newRow("apagada por outro usuário durante a alteração") << "outro";
    QTest::newRow("nova cancelada") << "cancelada";
}

// What acts on the stored sample ("&Alterar", "A&pagar", the analyses) is
// offered only while the window shows one; the emptied window offers "&Novo"
// and "&Sair", and a sample saved from there brings the rest back.
void TstAmostras::botoesSeguemAmostra()
{
    QFETCH(QString, como);
    const qint64 a = amb->amostra(amb->granito, QStringLiteral("AR-0001-A"));
    amb->analise(a, 1);
    Amostras &f = abre(amb->granito, como == QLatin1String("cancelada") ? -1 : a);
    // habilitados lists by object name those of these four buttons that are both visible and
    // enabled.
    const QList<QPushButton *> daAmostra{f.cmdEdit, f.cmdDelete, f.analises->cmdIncluir, f.analises->cmdExcluir};
    const auto habilitados = [&] {
        QStringList l;
        for (QPushButton *b : daAmostra)
            if (b->isVisible() && b->isEnabled())
                l << b->objectName();
        return l;
    };
    const QStringList todos{"cmdEdit", "cmdDelete", "cmdAaAdd", "cmdAaDel"};
    // A second connection to the same main database file stands for the other user; it is opened
    // only in that case.
    db::Connection outro;
    if (como == QLatin1String("aqui")) {
        QCOMPARE(habilitados(), todos);
        // No answer is preset, and the count below expects the row gone.
        f.cmdDelete->click();
        QCOMPARE(rec().textos(), QStringList{"Deseja realmente excluir este item?"});
    } else if (como == QLatin1String("outro")) {
        f.cmdEdit->click();
        QVERIFY(f.emEdicao());
        outro.open(amb->pasta.caminho(QStringLiteral("bd/brelvo.db")));
        // The row is deleted from outside while the edit is open. The save then reports
        // kMsgExcluidoPorOutro with " A tela será limpa." and empties the window.
        outro.exec(QStringLiteral("DELETE FROM BV_AMOSTRAS_COLETADAS WHERE COD_AMOSTRA_TEMP = ?1"), {a});
        f.cmdSalvar->click();
        QCOMPARE(rec().textos(), QStringList{kMsgExcluidoPorOutro + QStringLiteral(" A tela será limpa.")});
    } else {
        // A window opened on -1 starts in edit mode; "Cancelar" empties it.
        QVERIFY(f.emEdicao());
        f.cmdCancel->click();
    }
    if (como != QLatin1String("cancelada"))
        QCOMPARE(amb->conta(cnPrincipal, QStringLiteral("BV_AMOSTRAS_COLETADAS"), QStringLiteral("COD_AMOSTRA_TEMP"), a), 0);
    QVERIFY(!f.emEdicao());
    // Any non-positive key counts here as no stored sample.
    QVERIFY(Amostras::pk <= 0);
    QCOMPARE(habilitados(), QStringList());
    QVERIFY(f.cmdAdd->isVisible() && f.cmdAdd->isEnabled() && f.cmdSair->isEnabled());

    // A new sample from the emptied window.
    rec().limpa();
    f.cmdAdd->click();
    QVERIFY(f.emEdicao());
    SelecionaCombo(f.cbTipoAmostra, qint64(9));
    f.txtLetra->setText(QStringLiteral("C"));
    f.cmdSalvar->click();
    QVERIFY2(rec().caixas.isEmpty(), qPrintable(rec().textos().join(QLatin1Char('|'))));
    QVERIFY(Amostras::pk > 0);
    // A save from the emptied window brings all four buttons back.
    QCOMPARE(habilitados(), todos);
}

void TstAmostras::classesOferecidas()
{
    Amostras &f = abre(amb->granito, -1);
    // Only classes 7 and 9 are offered, which is why a stored class 3 shows no entry in
    // mostraRegistro.
    QCOMPARE(entradas(f.cbTipoAmostra), QStringList({"7   Amostra de sondagem=7", "9   Rocha=9"}));
}

// ---- analyses ---------------------------------------------------------------

void TstAmostras::analisesSemAmostra()
{
    Amostras &f = abre(amb->granito, -1);
    // With an unsaved new sample, adding is refused.
    f.analises->Incluir();
    QCOMPARE(rec().textos(), QStringList{"Não há Amostra Coletada."});
    rec().limpa();
    f.analises->DuploClique();
    f.analises->Excluir();
    // DuploClique and Excluir on the empty grid each ask for a selection, in that order, and no
    // editor gets loaded.
    QCOMPARE(rec().textos(), QStringList({"Selecione um item no grid.", "Selecione um item."}));
    QVERIFY(!Forms::isLoaded<Analise>());
}

void TstAmostras::analisesIncluiAlteraExclui()
{
    const qint64 a = amb->amostra(amb->granito, QStringLiteral("AR-0001-A"));
    const qint64 outra = amb->amostra(amb->granito, QStringLiteral("AR-0001-B"));
    // An analysis of another sample, which must neither be listed here nor be deleted.
    amb->analise(outra, 3);
    Amostras &f = abre(amb->granito, a);
    QVERIFY(linhas(f.analises->grid).isEmpty());

    // Add: the editor opens modally for a new analysis of this sample.
    QString visto;
    // Incluir opens the editor modally and returns only once it closes. The editor is therefore
    // driven from a zero-time timer queued before the call, which fires inside the modal loop.
    QTimer::singleShot(0, this, [&] {
        Analise &e = Forms::get<Analise>();
        visto = QStringLiteral("%1|%2|%3").arg(e.isModal()).arg(Analise::acao).arg(e.emEdicao());
        SelecionaCombo(e.cbTipo, qint64(1));
        e.Confirmar();
        e.Sair();
    });
    f.analises->Incluir();
    // "1|1|1" means modal, acao 1 and edit mode.
    QCOMPARE(visto, QStringLiteral("1|1|1"));
    // The new analysis has the largest key.
    const qint64 an = valorEm(cnPrincipal, QStringLiteral("SELECT max(COD_ANALISE_TEMP) FROM BV_AMOSTRAS_ANALISES")).toLongLong();
    // The editor's unload rebuilt the list.
    QCOMPARE(linhas(f.analises->grid), QStringList{QStringLiteral("%1|Petrográfica").arg(an)});
    // After the rebuild the current row is 0, the header.
    QCOMPARE(f.analises->grid->row(), 0);

    // Double click: opens on the row; a new type keeps key and sample.
    QTimer::singleShot(0, this, [&] {
        Analise &e = Forms::get<Analise>();
        visto = e.cbTipo->currentText();
        e.Alterar();
        SelecionaCombo(e.cbTipo, qint64(2));
        e.Confirmar();
        e.Sair();
    });
    // Row 1 is selected before the double click, as a click on it would.
    f.analises->grid->setRow(1);
    f.analises->DuploClique();
    QCOMPARE(visto, QStringLiteral("Petrográfica"));
    QCOMPARE(linhas(f.analises->grid), QStringList{QStringLiteral("%1|Química de rocha total").arg(an)});
    // Still one analysis for a: the change updated the row instead of adding one.
    QCOMPARE(amb->conta(cnPrincipal, QStringLiteral("BV_AMOSTRAS_ANALISES"), QStringLiteral("COD_AMOSTRA_TEMP"), a), 1);

    // Delete: at once, without a question, and rebuilt.
    f.analises->grid->setRow(1);
    // Column 2 is current, and the test expects row 1's analysis to be deleted anyway.
    f.analises->grid->setCol(2);
    f.analises->Excluir();
    QVERIFY(rec().caixas.isEmpty());
    QVERIFY(linhas(f.analises->grid).isEmpty());
    QCOMPARE(amb->conta(cnPrincipal, QStringLiteral("BV_AMOSTRAS_ANALISES"), QStringLiteral("COD_AMOSTRA_TEMP"), a), 0);
    QCOMPARE(amb->conta(cnPrincipal, QStringLiteral("BV_AMOSTRAS_ANALISES"), QStringLiteral("COD_AMOSTRA_TEMP"), outra), 1);
    // After the rebuild no row is selected.
    f.analises->Excluir();
    QCOMPARE(rec().textos(), QStringList{"Selecione um item."});
}

void TstAmostras::analiseVerificacoes()
{
    const qint64 a = amb->amostra(amb->granito, QStringLiteral("AR-0001-A"));
    // The editor is opened directly on a new analysis of sample a.
    Amostras::pk = a;
    Analise::pk = -1;
    Analise &e = Forms::get<Analise>();
    QCOMPARE(e.windowTitle(), QStringLiteral("Cadastrar Análise da Amostra "));
    QCOMPARE(e.cmdSalvar->objectName(), QStringLiteral("cmdOK"));
    QCOMPARE(e.cmdSalvar->toolTip(), QStringLiteral("Gravar "));
    QCOMPARE(e.cmdAdd->toolTip(), QStringLiteral("Incluir nova Análise"));
    QCOMPARE(e.cmdEdit->toolTip(), QStringLiteral("AlterarAnálise"));
    QCOMPARE(e.cmdDelete->toolTip(), QStringLiteral("Excluir Análise"));
    // The first entry is a type, not a blank one.
    QCOMPARE(e.cbTipo->itemText(0), QStringLiteral("Difratometria de raios X"));
    QVERIFY(!e.Confirmar());
    QCOMPARE(rec().textos(), QStringList{"O preenchimento do campo TIPO ANÁLISE é obrigatório."});
    // A sample gone meanwhile: the database refuses, the inclusion report.
    rec().limpa();
    SelecionaCombo(e.cbTipo, qint64(1));
    Amostras::pk = -1;
    // With sample key -1 the insert fails and the inclusion error is shown; the editor stays in
    // edit mode and nothing is stored.
    QVERIFY(!e.Confirmar());
    QCOMPARE(primeirasLinhas(rec().textos()), QStringList{"Ocorreu um erro na inclusão."});
    QVERIFY(e.emEdicao());
    QCOMPARE(valorEm(cnPrincipal, QStringLiteral("SELECT count(*) FROM BV_AMOSTRAS_ANALISES")).toInt(), 0);
    // "A&pagar" of a stored analysis: the question, then an empty window.
    rec().limpa();
    Amostras::pk = a;
    // With the key restored the same input saves. Apagar then asks once, deletes, and empties the
    // editor to pk -1 while it stays loaded.
    QVERIFY(e.Confirmar());
    e.Apagar();
    QCOMPARE(rec().textos(), QStringList{"Deseja realmente excluir este item?"});
    QCOMPARE(Analise::pk, qint64(-1));
    QVERIFY(Forms::isLoaded<Analise>());
    QCOMPARE(valorEm(cnPrincipal, QStringLiteral("SELECT count(*) FROM BV_AMOSTRAS_ANALISES")).toInt(), 0);
}

void TstAmostras::analiseMesmoTipoDuasVezes()
{
    const qint64 a = amb->amostra(amb->granito, QStringLiteral("AR-0001-A"));
    Amostras &f = abre(amb->granito, a);
    // Two rounds, each adding type 1: both rows are listed and no box appears, so a repeated type
    // is accepted.
    for (int i = 0; i < 2; ++i) {
        QTimer::singleShot(0, this, [&] {
            Analise &e = Forms::get<Analise>();
            SelecionaCombo(e.cbTipo, qint64(1));
            e.Confirmar();
            e.Sair();
        });
        f.analises->Incluir();
    }
    QCOMPARE(linhas(f.analises->grid).size(), 2);
    QVERIFY(rec().caixas.isEmpty());
}

void TstAmostras::listaSegueAmostra()
{
    // The list shows the analyses of the sample shown: after a save, "&Novo"
    // and a delete it follows the key.
    const qint64 a = amb->amostra(amb->granito, QStringLiteral("AR-0001-A"));
    amb->analise(a, 1);
    amb->analise(a, 4);
    // A type without a lookup row is not listed (the list joins the lookup).
    amb->analise(a, 99);
    Amostras &f = abre(amb->granito, a);
    // Types 1 and 4 are listed; 99 is not.
    QCOMPARE(linhas(f.analises->grid).size(), 2);
    f.Novo();
    // Novo empties the list to the header, and Cancelar leaves it that way since the window then
    // shows no sample.
    QCOMPARE(f.analises->grid->rows(), 1);
    f.Cancelar();
    QCOMPARE(f.analises->grid->rows(), 1);
    Amostras::pk = a;
    // The window is unloaded and reopened on a, so its list is built from scratch.
    Forms::get<Amostras>().unload();
    Amostras &g = abre(amb->granito, a);
    g.Alterar();
    QVERIFY(g.Confirmar());
    // An untouched save keeps both rows.
    QCOMPARE(linhas(g.analises->grid).size(), 2);
    // Another sample's analyses are not this one's.
    const qint64 b = amb->amostra(amb->granito, QStringLiteral("AR-0001-B"));
    amb->analise(b, 2);
    Forms::get<Amostras>().unload();
    Amostras &h = abre(amb->granito, b);
    // Only b's own analysis, type 2, is listed.
    QCOMPARE(linhas(h.analises->grid), QStringList{QStringLiteral("%1|Química de rocha total")
                                                       .arg(valorEm(cnPrincipal, QStringLiteral("SELECT max(COD_ANALISE_TEMP) FROM BV_AMOSTRAS_ANALISES")).toString())});
}

void TstAmostras::analisesEmEdicao()
{
    // The analyses list stays usable while the sample is being edited, and
    // its editor leaves the edit as it was.
    const qint64 a = amb->amostra(amb->granito, QStringLiteral("AR-0001-A"));
    Amostras &f = abre(amb->granito, a);
    f.Alterar();
    f.txtLetra->setText(QStringLiteral("B"));
    // The grid and its buttons stay enabled in edit mode.
    QVERIFY(f.analises->grid->isEnabled() && f.analises->cmdIncluir->isEnabled() && f.analises->cmdExcluir->isEnabled());
    QTimer::singleShot(0, this, [&] {
        Analise &e = Forms::get<Analise>();
        SelecionaCombo(e.cbTipo, qint64(1));
        e.Confirmar();
        e.Sair();
    });
    f.analises->Incluir();
    QCOMPARE(linhas(f.analises->grid).size(), 1);
    QVERIFY(f.emEdicao());
    // After the editor closes, the sample is still in edit mode with B kept.
    QCOMPARE(f.txtLetra->text(), QStringLiteral("B"));
    QVERIFY(f.Confirmar());
    // Its own Confirmar then saves "AR-0001-B" and leaves the list intact.
    QCOMPARE(amb->numeroPrincipal(a).toString(), QStringLiteral("AR-0001-B"));
    QCOMPARE(linhas(f.analises->grid).size(), 1);
    QVERIFY(rec().caixas.isEmpty());
}

void TstAmostras::analiseNovaAposNovo()
{
    // Opened on a stored analysis it shows it in browse mode; "&Novo" there
    // stores a new one for the sample shown beneath.
    const qint64 a = amb->amostra(amb->granito, QStringLiteral("AR-0001-A"));
    const qint64 b = amb->amostra(amb->granito, QStringLiteral("AR-0001-B"));
    const qint64 an = amb->analise(a, 3);
    Amostras &f = abre(amb->granito, a);
    QString visto;
    QTimer::singleShot(0, this, [&] {
        Analise &e = Forms::get<Analise>();
        // Expected "0|0|Geocronológica": browse mode, combo disabled, type 3 shown.
        visto = QStringLiteral("%1|%2|%3").arg(e.emEdicao()).arg(e.cbTipo->isEnabled()).arg(e.cbTipo->currentText());
        // Novo in the editor with type 4 stores a second analysis of a, the sample beneath, and
        // none of b.
        e.Novo();
        SelecionaCombo(e.cbTipo, qint64(4));
        e.Confirmar();
        e.Sair();
    });
    f.analises->grid->setRow(1);
    f.analises->DuploClique();
    QCOMPARE(visto, QStringLiteral("0|0|Geocronológica"));
    // The test expects the new key to be an + 1.
    QCOMPARE(linhas(f.analises->grid),
             QStringList({QStringLiteral("%1|Geocronológica").arg(an),
                          QStringLiteral("%1|Mineragráfica").arg(an + 1)}));
    QCOMPARE(amb->conta(cnPrincipal, QStringLiteral("BV_AMOSTRAS_ANALISES"), QStringLiteral("COD_AMOSTRA_TEMP"), b), 0);

    // An analysis removed meanwhile: its change is refused with the box
    // that says so, nothing inserted; the editor is emptied as after a
    // delete, and the sample's list, still beneath it, no longer shows it.
    QTimer::singleShot(0, this, [&] {
        Analise &e = Forms::get<Analise>();
        e.Alterar();
        // After Alterar, the row is deleted behind the open editor.
        cnPrincipal.exec(QStringLiteral("DELETE FROM BV_AMOSTRAS_ANALISES WHERE COD_ANALISE_TEMP = ?1"), {an});
        SelecionaCombo(e.cbTipo, qint64(2));
        // The grid is read inside the timer, while the editor is still open. Expected: Confirmar
        // false, edit mode over, key -1, and only the Mineragráfica row listed.
        visto = QStringLiteral("%1|%2|%3|%4")
                    .arg(e.Confirmar())
                    .arg(e.emEdicao())
                    .arg(e.chaveAtual())
                    .arg(linhas(f.analises->grid).join(QLatin1Char(';')));
        e.Sair();
    });
    // Row 1 is the analysis an, listed first.
    f.analises->grid->setRow(1);
    f.analises->DuploClique();
    QCOMPARE(visto, QStringLiteral("0|0|-1|%1|Mineragráfica").arg(an + 1));
    QCOMPARE(rec().textos(), QStringList{kMsgExcluidoPorOutro + QStringLiteral(" A tela será limpa.")});
    QCOMPARE(linhas(f.analises->grid), QStringList{QStringLiteral("%1|Mineragráfica").arg(an + 1)});
}

void TstAmostras::analiseSobreAmostra()
{
    // The analysis window opens centred over the sample window, wherever the
    // user moved it.
    const qint64 a = amb->amostra(amb->granito, QStringLiteral("AR-0001-A"));
    Amostras &f = abre(amb->granito, a);
    // The window is moved away from its opening place, so the test checks centring over it rather
    // than over the screen.
    f.move(30, 40);
    QPoint centroAnalise;
    QTimer::singleShot(0, this, [&] {
        Analise &e = Forms::get<Analise>();
        centroAnalise = e.frameGeometry().center();
        e.Sair();
    });
    f.analises->Incluir();
    const QPoint d = centroAnalise - f.frameGeometry().center();
    // Up to 2 pixels of rounding is allowed between the two frame centres.
    QVERIFY2(d.manhattanLength() <= 2, qPrintable(QStringLiteral("%1,%2").arg(d.x()).arg(d.y())));
}

void TstAmostras::portaDaPetrografia()
{
    // A rock sample with a petrographic analysis opens the petrography gate.
    QVERIFY(!temAmostraPetrografica(cnPrincipal, amb->granito));
    Amostras &f = abre(amb->granito, -1);
    SelecionaCombo(f.cbTipoAmostra, qint64(9));
    f.txtLetra->setText(QStringLiteral("A"));
    // A class 9 sample is saved first, so the analyses list has a sample to add to.
    QVERIFY(f.Confirmar());
    QTimer::singleShot(0, this, [&] {
        Analise &e = Forms::get<Analise>();
        // Type 1 is the one listed as Petrográfica.
        SelecionaCombo(e.cbTipo, qint64(1));
        e.Confirmar();
        e.Sair();
    });
    f.analises->Incluir();
    QVERIFY(temAmostraPetrografica(cnPrincipal, amb->granito));
    // The gneiss, which has no sample, stays closed.
    QVERIFY(!temAmostraPetrografica(cnPrincipal, amb->gnaisse));
}

// Creates the application object the widget tests need and runs every private slot, each between
// init and cleanup.
QTEST_MAIN(TstAmostras)
#include "tst_amostras.moc"
