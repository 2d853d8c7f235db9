// A mineral of a thin section through its window: the buttons and lists it
// opens with, the checks in order with the boxes they empty, the numbers
// stored as REALs and shown again in their shortest text, the texts in their
// own columns, the states of "&Novo" and of the characteristics button, the
// mineral the characteristics hub reads, large keys, the delete taking the
// mineral's characteristics with it, failures and the hub's refresh.
#include "ApoioMicroscopia.h"
#include "Teclado.h"
#include "GanchosMicroscopia.h"
#include "RegrasMineralLamina.h"
#include "frmMicro_Minerais.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace micro_teste;

namespace {
using F = frmMicro_Minerais;

// Every query, count and failure set-up in the tests names this table; deletes of characteristics
// are checked in the other tables separately.
const QString kTabela = QStringLiteral("PET_MICRO_MINERAL");
// Key column of PET_MICRO_MINERAL, also used to count characteristics rows, whose tables carry the
// same column name.
const QString kChave = QStringLiteral("COD_MICRO_MINERAL");
// guardado() reads these columns in this order, so each expected "gravado" string starts with the
// section, mineral, percentage type and percentage, and ends with the qualifier.
const QString kColunas = QStringLiteral(
    "COD_LAMINA, COD_NOME_MINERAL, COD_TP_PERCENTUAL, NU_PERCENTUAL_MINERAL, COD_ORDEM_SEQ_MINERAL, TAMANHO_MAX, "
    "TAMANHO_MEDIO, TAMANHO_MIN, COR_MINERAL, INTENSIDADE_REFLEXAO_INTERNA, COR_REFLEXAO_INTERNA, COD_QUALIFICADOR");
// What the window shows of a row, in this order.
const QStringList kTela{"txtPer", "txtTamMax", "txtTamMed", "txtTamMin", "txtCor",
                        "txtIntReflex", "txtCorReflex", "cbQual", "cbOrd"};
// Biotite, visual estimate: the least a row needs besides its percentage.
const QString kMinimo = QStringLiteral("cbMineral=32;cbTPer=1;");
// The message a click on the characteristics button gives when no mineral is stored; estados
// expects it after a new row is cancelled.
const QString kSemAmostra = QStringLiteral("Não há amostra selecionada.");
// Shown with an information icon when the button is clicked and no characteristics hook is
// registered.
const QString kIndisponivel = QStringLiteral("Esta função ainda não está disponível nesta versão do aplicativo.");

// The stored row as a string of kColunas values joined by '|', with NULL written as <NULL>; for
// example, the quartz from insere() in section kLamina reads
// "7|1|2|12.5|3|2.0|0.75|0.1|incolor|fraca|branca|6".
QString guardado(qint64 k) { return linha(kColunas, kTabela, kChave, k); }

// The window's view of a row in kTela order, taking what follows the first '=' of each
// "name=value" that mostrado gives. A stored quartz reads
// "12,5|2|0,75|0,1|incolor|fraca|branca|6|3", and a new or cleared window reads "|||||||0|0",
// because the two lists show 0 when nothing is chosen.
QString tela(QWidget &f)
{
    QStringList l;
    for (const QString &n : kTela)
        l << mostrado(f, n).section(QLatin1Char('='), 1);
    return l.join(QLatin1Char('|'));
}

// A quartz of `lamina` with every column filled; `chave` NULL for the next key.
qint64 insere(qint64 lamina = kLamina, const QVariant &chave = {})
{
    // ?1 takes the key: an empty QVariant binds NULL, so the database picks the next key, while
    // chaveGrande passes an explicit key and expects it back. ?2 is the section.
    cnPetrografia.exec(QStringLiteral("INSERT INTO PET_MICRO_MINERAL (COD_MICRO_MINERAL, COD_LAMINA, COD_NOME_MINERAL, "
                                      "COD_TP_PERCENTUAL, NU_PERCENTUAL_MINERAL, COD_ORDEM_SEQ_MINERAL, TAMANHO_MAX, "
                                      "TAMANHO_MEDIO, TAMANHO_MIN, COR_MINERAL, INTENSIDADE_REFLEXAO_INTERNA, "
                                      "COR_REFLEXAO_INTERNA, COD_QUALIFICADOR) "
                                      "VALUES (?1, ?2, 1, 2, 12.5, 3, 2.0, 0.75, 0.1, 'incolor', 'fraca', 'branca', 6)"),
                       {chave, lamina});
    // The key of the row just written, whether it was given or generated.
    return cnPetrografia.lastInsertId();
}

// A row with only what is required: every optional column NULL.
qint64 insereMinimo()
{
    // Sizes, texts, order and qualifier are left out, so they are NULL. mostra expects such a row
    // to show only "7" in the percentage and 0 in both lists.
    cnPetrografia.exec(QStringLiteral("INSERT INTO PET_MICRO_MINERAL (COD_LAMINA, COD_NOME_MINERAL, COD_TP_PERCENTUAL, "
                                      "NU_PERCENTUAL_MINERAL) VALUES (?1, 93, 1, 7.0)"),
                       {kLamina});
    // Returned so the test can open the window on this row.
    return cnPetrografia.lastInsertId();
}

// One row in each characteristics table of a mineral.
const QStringList kCaracteristicas{
    QStringLiteral("INSERT INTO PET_MIN_FORMA (COD_MICRO_MINERAL, COD_FORMA) VALUES (?1, 1)"),
    QStringLiteral("INSERT INTO PET_MIN_FENOTIPO (COD_MICRO_MINERAL, COD_FENOTIPO) VALUES (?1, 1)"),
    QStringLiteral("INSERT INTO PET_MIN_INCLUSAO (COD_MICRO_MINERAL, COD_NM_MINERAL) VALUES (?1, 104)"),
    QStringLiteral("INSERT INTO PET_MIN_INTERCRESCIMENTO (COD_MICRO_MINERAL, COD_NM_MINERAL) VALUES (?1, 1)"),
    QStringLiteral("INSERT INTO PET_MIN_ALTERACAO (COD_MICRO_MINERAL, COD_NM_MINERAL) VALUES (?1, 30)"),
    QStringLiteral("INSERT INTO PET_MIN_SUBSTITUICAO (COD_MICRO_MINERAL, COD_NM_MINERAL) VALUES (?1, 30)"),
    QStringLiteral("INSERT INTO PET_MIN_FELDSPATO (COD_MICRO_MINERAL, COD_GEMINACAO, NUM_PERCENTUAL_AN) "
                   "VALUES (?1, 1, 2.5)"),
};
// Kept in the same order as kCaracteristicas, so position i of caracteristicas() counts the rows
// that insert i wrote.
const QStringList kTabelasCaracteristicas{"PET_MIN_FORMA", "PET_MIN_FENOTIPO", "PET_MIN_INCLUSAO",
                                          "PET_MIN_INTERCRESCIMENTO", "PET_MIN_ALTERACAO",
                                          "PET_MIN_SUBSTITUICAO", "PET_MIN_FELDSPATO"};

// The characteristics rows of a mineral, table by table.
QString caracteristicas(qint64 k)
{
    // Counts are joined with ',', giving "2,2,2,2,2,2,2" when apaga inserted each characteristic
    // twice.
    QStringList l;
    for (const QString &t : kTabelasCaracteristicas)
        l << QString::number(conta(t, kChave, k));
    return l.join(QLatin1Char(','));
}

// The characteristics hub as the mineral module registers it: each opening
// records the mineral it would show.
struct GanchoCaracteristicas {
    // One entry per opening of the hub. The tests expect exactly one after a click that reaches
    // the hub, and none otherwise.
    QList<MineralAtual> vistos;
    GanchoCaracteristicas()
    {
        // The hook is captured by this pointer, so it must not outlive the object. It reads
        // F::mineralAtual() at the moment of the click, after the window has updated it.
        ganchosMicroscopia().abreCaracteristicasMineral = [this] { vistos << F::mineralAtual(); };
    }
    // Clearing the hook stops the next test from calling into a destroyed object. It also leaves
    // caracteristicasIndisponiveis with no hook, so that test sees its message.
    ~GanchoCaracteristicas() { ganchosMicroscopia().abreCaracteristicasMineral = {}; }
};
} // namespace

// Each slot that has a matching _data slot runs once per row added there, with the columns read
// back by QFETCH.
class TstMicroMinerais : public TesteDescritor {
    Q_OBJECT
private slots:
    void novo();
    void botoes_data();
    void botoes();
    void regras_data();
    void regras();
    void recusas_data();
    void recusas();
    void mineralDigitado();
    void grava_data();
    void grava();
    void mostra();
    void altera();
    void estados_data();
    void estados();
    void caracteristicasIndisponiveis();
    void mineralAtual();
    void tabComRotulos();
    void teclas_data();
    void teclas();
    void chaveGrande_data();
    void chaveGrande();
    void apaga_data();
    void apaga();
    void falhas_data();
    void falhas();
    void combosFalham_data();
    void combosFalham();
    void descarregaAtualizaHub();
};

// A window opened with -1 starts a new row: acao 1 and pk 0. Every input is enabled, but the
// characteristics button and the code box are not, because a key exists only after a save.
void TstMicroMinerais::novo()
{
    F &f = abre<F>(-1);
    QCOMPARE(f.windowTitle(), QStringLiteral(" Microscopia"));
    const auto quadros = f.findChildren<QGroupBox *>();
    QCOMPARE(quadros.size(), 1);
    QCOMPARE(quadros.first()->title(), QStringLiteral(" Cadastrar Minerais"));
    QVERIFY(f.emEdicao());
    QCOMPARE(F::acao, 1);
    QCOMPARE(F::pk, 0);
    QVERIFY(rec().caixas.isEmpty());
    QVERIFY(!f.cmdCaracteristica->isEnabled());
    QVERIFY(!f.txtCodMineral->isEnabled());
    for (QWidget *w : std::initializer_list<QWidget *>{f.cbMineral, f.cbOrd, f.cbTPer, f.cbQual, f.txtPer,
                                                        f.txtTamMin, f.txtTamMed, f.txtTamMax, f.txtCor,
                                                        f.txtIntReflex, f.txtCorReflex})
        QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
    // Typing limits: 11 characters for the percentage, 8 for each size and 50 for each text box.
    QCOMPARE(limiteDigitacao(f.txtPer), 11);
    for (QLineEdit *t : {f.txtTamMin, f.txtTamMed, f.txtTamMax})
        QCOMPARE(limiteDigitacao(t), 8);
    for (QLineEdit *t : {f.txtCor, f.txtIntReflex, f.txtCorReflex})
        QCOMPARE(limiteDigitacao(t), 50);
    // Only the mineral takes typing; the qualifier and order start blank.
    QVERIFY(f.cbMineral->isEditable());
    QVERIFY(!f.cbOrd->isEditable() && !f.cbTPer->isEditable() && !f.cbQual->isEditable());
    const QStringList minerais = entradas(f.cbMineral);
    QVERIFY(minerais.contains(QStringLiteral("Quartzo")) && !minerais.contains(QString()));
    // sorted as a Brazilian reader expects, accents aside
    QVERIFY(minerais.indexOf(QStringLiteral("Zircão")) > minerais.indexOf(QStringLiteral("Biotita")));
    // The percentage types come in alphabetical order, with no blank entry, so a type must be
    // chosen.
    QCOMPARE(entradas(f.cbTPer), QStringList({"Análise de imagem", "Cálculo normativo", "Contagem modal de pontos",
                                              "Estimativa visual"}));
    // The qualifier and order lists start with a blank entry, which the "branco" recipe choices
    // select and which is stored as NULL.
    QCOMPARE(entradas(f.cbQual), QStringList({"", "<", ">", "≤", "≥", "≈", "tr"}));
    QCOMPARE(entradas(f.cbOrd), QStringList({"", "1", "2", "3", "4", "5", "6"}));
    // No list has a selection at start, so a row cannot be confirmed without choosing a mineral
    // and a type.
    for (LookupCombo *c : {f.cbMineral, f.cbOrd, f.cbTPer, f.cbQual})
        QCOMPARE(c->currentIndex(), -1);
}

// One row per button: its object name, its text with the '&' mnemonic, and its tooltip. The
// "Alterar " tooltip includes its trailing space.
void TstMicroMinerais::botoes_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("dica");
    QTest::newRow("novo") << "cmdAdd" << "&Novo" << "Incluir";
    QTest::newRow("confirmar") << "cmdOK" << "&Confirmar" << "Gravar";
    QTest::newRow("alterar") << "cmdEdit" << "&Alterar" << "Alterar ";
    QTest::newRow("cancelar") << "cmdCancel" << "Cancela&r" << "Cancelar";
    QTest::newRow("apagar") << "cmdDelete" << "A&pagar" << "Excluir";
    QTest::newRow("características") << "cmdCaracteristica" << "&Caracteristicas do Mineral"
                                     << "Incluir Caracteristicas";
    QTest::newRow("sair") << "cmdSair" << "&Sair" << "Voltar";
}

// Each button is found by object name, so a renamed button fails at QVERIFY(b) instead of at the
// text check.
void TstMicroMinerais::botoes()
{
    QFETCH(QString, nome);
    QFETCH(QString, texto);
    QFETCH(QString, dica);
    F &f = abre<F>(-1);
    auto *b = f.findChild<QPushButton *>(nome);
    QVERIFY(b);
    QCOMPARE(b->text(), texto);
    QCOMPARE(b->toolTip(), dica);
}

// The number rules alone, without a window.
void TstMicroMinerais::regras_data()
{
    // Each row is typed text read both as a percentage and as a size. The two rules differ only
    // above 100: "100.0001" is AcimaDoValor as a percentage but the size 100,0001.
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<int>("estado");
    QTest::addColumn<QString>("percentual"); // shown again
    QTest::addColumn<QString>("tamanho");    // read as a size and shown again; "x" not a number
    const int v = PercentualMineral::Valido, n = PercentualMineral::NaoNumerico, a = PercentualMineral::AcimaDoValor;
    // Empty and blank-only input is Vazio, not NaoNumerico, so the window can give the
    // "obrigatório" message instead of "Campo numérico.".
    QTest::newRow("vazio") << "" << int(PercentualMineral::Vazio) << "" << "x";
    QTest::newRow("brancos") << "   " << int(PercentualMineral::Vazio) << "" << "x";
    // "100" and "100,0" are both accepted and shown as "100", so exactly 100 is the upper limit.
    QTest::newRow("cem") << "100" << v << "100" << "100";
    QTest::newRow("cem com vírgula") << "100,0" << v << "100" << "100";
    QTest::newRow("pouco acima de cem") << "100.0001" << a << "" << "100,0001";
    QTest::newRow("100,5") << "100,5" << a << "" << "100,5";
    QTest::newRow("vírgula") << "12,5" << v << "12,5" << "12,5";
    QTest::newRow("ponto") << "12.5" << v << "12,5" << "12,5";
    QTest::newRow("zeros à esquerda") << "007" << v << "7" << "7";
    QTest::newRow("zeros à direita") << "12,50" << v << "12,5" << "12,5";
    QTest::newRow("sem parte inteira") << ",25" << v << "0,25" << "0,25";
    QTest::newRow("sem decimais") << "3," << v << "3" << "3";
    // Negative values pass both rules, and "-0" is shown as "0" with no sign.
    QTest::newRow("negativo") << "-3,5" << v << "-3,5" << "-3,5";
    QTest::newRow("menos zero") << "-0" << v << "0" << "0";
    QTest::newRow("brancos em volta") << " 4,5 " << v << "4,5" << "4,5";
    QTest::newRow("letras") << "abc" << n << "" << "x";
    QTest::newRow("dois separadores") << "1,2,3" << n << "" << "x";
    // A point and a comma together are refused, so "1.234,5" is not read as a thousands separator.
    QTest::newRow("milhar e decimal") << "1.234,5" << n << "" << "x";
    QTest::newRow("expoente") << "1e2" << n << "" << "x";
    QTest::newRow("só o sinal") << "-" << n << "" << "x";
    QTest::newRow("só a vírgula") << "," << n << "" << "x";
    QTest::newRow("número e texto") << "12 mm" << n << "" << "x";
}

// The percentage is shown again only when it is Valido. A size that reads as nothing is written
// "x" so that it can be compared in the same column.
void TstMicroMinerais::regras()
{
    QFETCH(QString, digitado);
    QFETCH(int, estado);
    QFETCH(QString, percentual);
    QFETCH(QString, tamanho);
    const PercentualMineral p = lePercentualMineral(digitado);
    QCOMPARE(int(p.estado), estado);
    if (p.estado == PercentualMineral::Valido)
        QCOMPARE(percentualParaTela(p.valor), percentual);
    const auto t = leTamanhoMineral(digitado);
    QCOMPARE(t ? tamanhoParaTela(*t) : QStringLiteral("x"), tamanho);
}

// Each row is a recipe of box=value pairs, the message expected, the box that should get focus,
// and the text of txtPer, txtTamMax, txtTamMed and txtTamMin afterwards.
void TstMicroMinerais::recusas_data()
{
    QTest::addColumn<QString>("receita");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("foco");
    QTest::addColumn<QString>("numeros"); // the four number boxes afterwards
    const QString percentual = QStringLiteral("O preenchimento do campo PERCENTUAL DO MINERAL é obrigatório.");
    const QString mineral = QStringLiteral("O preenchimento do campo NOME DO MINERAL é obrigatório.");
    const QString tipo = QStringLiteral("O preenchimento do campo TIPO DO PERCENTUAL é obrigatório.");
    const QString numerico = QStringLiteral("Campo numérico.");
    const QString acima = QStringLiteral("PERCENTAGEM acima do valor.");
    // With nothing filled, the percentage is checked first, so its message comes before the
    // mineral's.
    QTest::newRow("tudo vazio") << "" << percentual << "txtPer" << "|||";
    // A missing percentage is refused before the sizes are read, so "abc" in txtTamMax stays as
    // typed.
    QTest::newRow("só o percentual falta") << kMinimo + "txtTamMax=abc" << percentual << "txtPer" << "|abc||";
    // A blank percentage keeps its spaces, while refused non-numeric or excessive percentages
    // leave the box empty.
    QTest::newRow("brancos") << kMinimo + "txtPer=   " << percentual << "txtPer" << "   |||";
    QTest::newRow("letras") << kMinimo + "txtPer=abc" << numerico << "txtPer" << "|||";
    QTest::newRow("dois separadores") << kMinimo + "txtPer=1,2,3" << numerico << "txtPer" << "|||";
    QTest::newRow("100,5") << kMinimo + "txtPer=100,5" << acima << "txtPer" << "|||";
    QTest::newRow("pouco acima de 100") << kMinimo + "txtPer=100.001" << acima << "txtPer" << "|||";
    // The percentage first, then the sizes from the largest, then the lists.
    QTest::newRow("percentual antes dos tamanhos") << "txtPer=x;txtTamMax=y" << numerico << "txtPer" << "|y||";
    QTest::newRow("máximo antes do mínimo")
        << kMinimo + "txtPer=5;txtTamMax=1,2,3;txtTamMin=z" << numerico << "txtTamMax" << "5|||z";
    // Boxes checked before the refused one are rewritten with a point ("0,5" becomes "0.5"), the
    // refused box is emptied, and later boxes keep their text ("z").
    QTest::newRow("médio") << kMinimo + "txtPer=5;txtTamMax=0,5;txtTamMed=,;txtTamMin=z" << numerico << "txtTamMed"
                           << "5|0.5||z";
    QTest::newRow("mínimo") << kMinimo + "txtPer=5,5;txtTamMax=2;txtTamMed=1,5;txtTamMin=1-" << numerico
                            << "txtTamMin" << "5.5|2|1.5|";
    // Without kMinimo the mineral is missing too, yet the bad medium size is reported first: the
    // numbers are checked before the lists.
    QTest::newRow("tamanho antes do mineral") << "txtPer=5;txtTamMed=1..2" << numerico << "txtTamMed" << "5|||";
    QTest::newRow("só o percentual") << "txtPer=12,5" << mineral << "cbMineral" << "12.5|||";
    QTest::newRow("sem mineral") << "cbTPer=1;cbQual=2;cbOrd=3;txtPer=7;txtTamMin=0,1" << mineral << "cbMineral"
                                 << "7|||0.1";
    // A mineral chosen but no percentage type gives the type message, with focus on cbTPer.
    QTest::newRow("sem tipo") << "cbMineral=1;cbQual=2;txtPer=7" << tipo << "cbTPer" << "7|||";
}

// confereRecusa applies the recipe, confirms, and checks the message and focus for kTabela. The
// early return keeps a failure there from piling further mismatches on top.
void TstMicroMinerais::recusas()
{
    QFETCH(QString, receita);
    QFETCH(QString, mensagem);
    QFETCH(QString, foco);
    QFETCH(QString, numeros);
    F &f = abre<F>(-1);
    confereRecusa(rec(), f, receita, mensagem, foco, kTabela);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(QStringList({f.txtPer->text(), f.txtTamMax->text(), f.txtTamMed->text(), f.txtTamMin->text()})
                 .join(QLatin1Char('|')),
             numeros);
    // A refusal leaves the window in insert mode, so the user can correct the boxes and confirm
    // again.
    QCOMPARE(F::acao, 1);
}

// The mineral combo is editable, so its text can stop matching any entry even after a valid
// choice.
void TstMicroMinerais::mineralDigitado()
{
    F &f = abre<F>(-1);
    ativa(f);
    aplica(f, kMinimo + "txtPer=10");
    QCOMPARE(f.cbMineral->currentText(), QStringLiteral("Biotita"));
    // One letter taken back by hand: "Biotit" is no entry.
    f.cbMineral->setFocus();
    f.cbMineral->lineEdit()->end(false);
    QTest::keyClick(f.cbMineral, Qt::Key_Backspace);
    QCOMPARE(f.cbMineral->currentText(), QStringLiteral("Biotit"));
    // Confirmar returns false and nothing is written: "Biotit" counts as no mineral, not as a new
    // one.
    QVERIFY(!f.Confirmar());
    QCOMPARE(rec().textos(), QStringList{QStringLiteral("O preenchimento do campo NOME DO MINERAL é obrigatório.")});
    QCOMPARE(conta(kTabela), 0);
}

// "gravado" follows kColunas; "mostrado" follows kTela. In nada the three empty text columns are
// stored as empty strings, while the order, the sizes and the qualifier are stored as NULL.
void TstMicroMinerais::grava_data()
{
    QTest::addColumn<QString>("receita");
    QTest::addColumn<QString>("gravado"); // kColunas
    QTest::addColumn<QString>("mostrado"); // kTela, after the save and when opened again
    const QString nada = QStringLiteral("<NULL>|<NULL>|<NULL>|<NULL>||||<NULL>");
    // kMinimo supplies 32 and 1; 7 is the section kLamina. The percentage is stored as the REAL
    // 100.0 and shown again as "100".
    QTest::newRow("cem") << "txtPer=100" << "7|32|1|100.0|" + nada << "100|||||||0|0";
    QTest::newRow("12,5") << "txtPer=12,5" << "7|32|1|12.5|" + nada << "12,5|||||||0|0";
    QTest::newRow("12.5") << "txtPer=12.5" << "7|32|1|12.5|" + nada << "12,5|||||||0|0";
    QTest::newRow("007") << "txtPer=007" << "7|32|1|7.0|" + nada << "7|||||||0|0";
    QTest::newRow("brancos em volta") << "txtPer= 12,50 " << "7|32|1|12.5|" + nada << "12,5|||||||0|0";
    QTest::newRow("negativo") << "txtPer=-3" << "7|32|1|-3.0|" + nada << "-3|||||||0|0";
    QTest::newRow("zero") << "txtPer=0" << "7|32|1|0.0|" + nada << "0|||||||0|0";
    QTest::newRow("tamanhos com vírgula")
        << "txtPer=5;txtTamMax=2;txtTamMed=0,75;txtTamMin=,1"
        << "7|32|1|5.0|<NULL>|2.0|0.75|0.1||||<NULL>" << "5|2|0,75|0,1||||0|0";
    QTest::newRow("tamanhos com ponto") << "txtPer=5;txtTamMax=1.5;txtTamMed=3,;txtTamMin=0.25"
                                        << "7|32|1|5.0|<NULL>|1.5|3.0|0.25||||<NULL>" << "5|1,5|3|0,25||||0|0";
    QTest::newRow("só o mínimo") << "txtPer=5;txtTamMin=0,02" << "7|32|1|5.0|<NULL>|<NULL>|<NULL>|0.02||||<NULL>"
                                 << "5|||0,02||||0|0";
    QTest::newRow("textos em suas colunas")
        << "txtPer=5;txtCor=verde;txtIntReflex=forte;txtCorReflex=vermelho sangue"
        << "7|32|1|5.0|<NULL>|<NULL>|<NULL>|<NULL>|verde|forte|vermelho sangue|<NULL>"
        << "5||||verde|forte|vermelho sangue|0|0";
    // Quotes in the texts reach the database and come back unchanged, so values are not cut at an
    // apostrophe.
    QTest::newRow("aspas") << "txtPer=5;txtCor=verde-'oliva';txtIntReflex=\"forte\";txtCorReflex=d'água"
                           << "7|32|1|5.0|<NULL>|<NULL>|<NULL>|<NULL>|verde-'oliva'|\"forte\"|d'água|<NULL>"
                           << "5||||verde-'oliva'|\"forte\"|d'água|0|0";
    // The order goes to the fifth column and the qualifier to the last; both lists show their
    // stored codes, 6 and 2.
    QTest::newRow("qualificador e ordem") << "txtPer=0,5;cbQual=6;cbOrd=2"
                                          << "7|32|1|0.5|2|<NULL>|<NULL>|<NULL>||||6" << "0,5|||||||6|2";
    QTest::newRow("qualificador e ordem em branco") << "txtPer=1;cbQual=branco;cbOrd=branco"
                                                    << "7|32|1|1.0|" + nada << "1|||||||0|0";
}

// After a save the window leaves editing (acao -1), pk and the code box hold the new key, and
// reopening by that key must show the same values.
void TstMicroMinerais::grava()
{
    QFETCH(QString, receita);
    QFETCH(QString, gravado);
    QFETCH(QString, mostrado);
    F &f = abre<F>(-1);
    aplica(f, kMinimo + receita);
    QVERIFY(f.Confirmar());
    QVERIFY2(rec().caixas.isEmpty(), qPrintable(rec().textos().join(QLatin1Char('/'))));
    // The largest key is the row just written, since the table holds only this one row, as the
    // conta check confirms.
    const qint64 k = cnPetrografia.scalar(QStringLiteral("SELECT max(COD_MICRO_MINERAL) FROM PET_MICRO_MINERAL"))
                         ->toLongLong();
    QCOMPARE(conta(kTabela), 1);
    QCOMPARE(guardado(k), gravado);
    QCOMPARE(F::pk, k);
    QCOMPARE(F::acao, -1);
    QVERIFY(!f.emEdicao());
    QCOMPARE(f.txtCodMineral->text(), QString::number(k));
    QCOMPARE(tela(f), mostrado);
    QCOMPARE(f.cbMineral->currentText(), QStringLiteral("Biotita"));
    // Opened again from the hub's list.
    f.Sair();
    F &g = abre<F>(k);
    QCOMPARE(tela(g), mostrado);
    QVERIFY(!g.emEdicao());
    QVERIFY(rec().caixas.isEmpty());
}

void TstMicroMinerais::mostra()
{
    // The full quartz is read back with every column set. Its mineral code 1 and type 2 come back
    // through mostrado as the two list selections.
    const qint64 cheio = insere();
    F &f = abre<F>(cheio);
    QVERIFY(rec().caixas.isEmpty());
    QVERIFY(!f.emEdicao());
    QCOMPARE(f.txtCodMineral->text(), QString::number(cheio));
    QCOMPARE(tela(f), QStringLiteral("12,5|2|0,75|0,1|incolor|fraca|branca|6|3"));
    QCOMPARE(mostrado(f, "cbMineral;cbTPer"), QStringLiteral("cbMineral=1;cbTPer=2"));
    QCOMPARE(f.cbMineral->currentText(), QStringLiteral("Quartzo"));
    f.Sair();
    // NULLs leave the boxes empty and the lists unselected.
    const qint64 minimo = insereMinimo();
    F &g = abre<F>(minimo);
    // NULL sizes and texts show as empty boxes, and NULL order and qualifier show as 0 in the
    // lists.
    QCOMPARE(tela(g), QStringLiteral("7|||||||0|0"));
    QCOMPARE(g.cbMineral->currentText(), QStringLiteral("Granada"));
}

// Only what the recipe names is changed: txtTamMin keeps 0.1 and txtIntReflex keeps "fraca". An
// emptied txtTamMax becomes NULL, an emptied txtCor becomes an empty string, and a blank qualifier
// becomes NULL.
void TstMicroMinerais::altera()
{
    // A row of another section: the update leaves its section alone.
    const qint64 k = insere(kOutraLamina);
    const qint64 outro = insere();
    F &f = abre<F>(k);
    f.Alterar();
    QVERIFY(f.emEdicao());
    QCOMPARE(F::acao, 2);
    aplica(f, "cbMineral=30;cbTPer=4;txtPer=33,3;txtTamMax=;txtTamMed=1,25;cbQual=branco;cbOrd=1;txtCor=;"
              "txtCorReflex=d'água");
    QVERIFY(f.Confirmar());
    QVERIFY(rec().caixas.isEmpty());
    QCOMPARE(guardado(k), QStringLiteral("8|30|4|33.3|1|<NULL>|1.25|0.1||fraca|d'água|<NULL>"));
    // The other row, in kLamina, must match what insere() wrote, which shows the update touched
    // only key k.
    QCOMPARE(guardado(outro), QStringLiteral("7|1|2|12.5|3|2.0|0.75|0.1|incolor|fraca|branca|6"));
    QCOMPARE(F::pk, k);
    QCOMPARE(F::acao, -1);
    QCOMPARE(conta(kTabela), 2);
    QCOMPARE(tela(f), QStringLiteral("33,3||1,25|0,1||fraca|d'água|0|1"));
}

// "&Novo" and "&Caracteristicas do Mineral" along the steps from a new or a
// stored row; then a click on the characteristics button.
void TstMicroMinerais::estados_data()
{
    // gravada opens a stored quartz instead of a new row. passos are the actions taken in order,
    // each named after its method, with any other word meaning Confirmar.
    QTest::addColumn<bool>("gravada");
    QTest::addColumn<QString>("passos");
    QTest::addColumn<bool>("edicao");
    QTest::addColumn<bool>("novoVisivel");
    QTest::addColumn<bool>("caracteristicas"); // enabled
    QTest::addColumn<QString>("chave");        // "k" the stored row, "nova" a new one, or the number
    QTest::addColumn<QString>("clique");       // "hub", "nada" or the message
    // A new row cannot open characteristics: the button stays disabled and a click gives no
    // message and no hub.
    QTest::newRow("nova") << false << "" << true << false << false << "0" << "nada";
    QTest::newRow("gravada") << true << "" << false << false << true << "k" << "hub";
    QTest::newRow("alterando") << true << "Alterar" << true << false << false << "k" << "nada";
    QTest::newRow("alterada e gravada") << true << "Alterar;Confirmar" << false << false << true << "k" << "hub";
    QTest::newRow("alterada e cancelada") << true << "Alterar;Cancelar" << false << true << true << "k" << "hub";
    QTest::newRow("nova gravada") << false << "Confirmar" << false << false << true << "nova" << "hub";
    // Cancelling a new row leaves pk 0 with the button enabled, and a click then reports
    // kSemAmostra instead of opening the hub.
    QTest::newRow("nova cancelada") << false << "Cancelar" << false << true << true << "0" << kSemAmostra;
    QTest::newRow("cancelada, nova e gravada")
        << true << "Alterar;Cancelar;Novo;Confirmar" << false << false << true << "nova" << "hub";
    // After a delete pk is -1 and the button is disabled. Alterar then changes nothing, while Novo
    // starts a new row.
    QTest::newRow("apagada") << true << "Apagar" << false << false << false << "-1" << "nada";
    QTest::newRow("apagada e alterar") << true << "Apagar;Alterar" << false << false << false << "-1" << "nada";
    QTest::newRow("apagada e nova") << true << "Apagar;Novo" << true << false << false << "0" << "nada";
    QTest::newRow("apagada, nova e cancelada")
        << true << "Apagar;Novo;Cancelar" << false << true << true << "0" << kSemAmostra;
}

// The hook is set before the window opens, so a click anywhere in the steps is recorded.
void TstMicroMinerais::estados()
{
    QFETCH(bool, gravada);
    QFETCH(QString, passos);
    QFETCH(bool, edicao);
    QFETCH(bool, novoVisivel);
    QFETCH(bool, caracteristicas);
    QFETCH(QString, chave);
    QFETCH(QString, clique);
    GanchoCaracteristicas gancho;
    const qint64 k = gravada ? insere() : 0;
    F &f = abre<F>(gravada ? k : -1);
    for (const QString &p : passos.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (p == QLatin1String("Alterar")) {
            f.Alterar();
        } else if (p == QLatin1String("Cancelar")) {
            f.Cancelar();
        } else if (p == QLatin1String("Novo")) {
            f.Novo();
        } else if (p == QLatin1String("Apagar")) {
            f.Apagar();
        } else {
            // Only a new row (acao 1) needs the minimum filled. An altered stored row is confirmed
            // with its values unchanged.
            if (F::acao == 1)
                aplica(f, kMinimo + "txtPer=10");
            QVERIFY(f.Confirmar());
        }
    }
    QCOMPARE(f.emEdicao(), edicao);
    QCOMPARE(visivel(f.cmdAdd), novoVisivel);
    // "&Alterar" is visible exactly when the window is not editing, in every row.
    QCOMPARE(visivel(f.cmdEdit), !edicao);
    QCOMPARE(f.cmdCaracteristica->isEnabled(), caracteristicas);
    // "k" expects the opened key, "nova" the largest key after a save, and any other text is read
    // as a number, such as 0 for a new row or -1 after a delete.
    const qint64 esperada = chave == QLatin1String("k")      ? k
                            : chave == QLatin1String("nova") ? cnPetrografia.scalar(QStringLiteral(
                                                                   "SELECT max(COD_MICRO_MINERAL) FROM PET_MICRO_MINERAL"))
                                                                   ->toLongLong()
                                                             : chave.toLongLong();
    QCOMPARE(F::pk, esperada);
    if (chave == QLatin1String("nova"))
        QVERIFY(esperada > k);
    // Clears boxes from the steps, such as the delete confirmation, so only the click's messages
    // are compared.
    rec().limpa();
    f.cmdCaracteristica->click();
    if (clique == QLatin1String("hub")) {
        QVERIFY2(rec().caixas.isEmpty(), qPrintable(rec().textos().join(QLatin1Char('/'))));
        QCOMPARE(gancho.vistos.size(), 1);
        // The hub reads the window's key and the mineral text shown, so a cancelled change does
        // not reach it.
        QCOMPARE(gancho.vistos.first().cod, esperada);
        QCOMPARE(gancho.vistos.first().texto, f.cbMineral->currentText());
        QVERIFY(!gancho.vistos.first().texto.isEmpty());
    } else {
        QCOMPARE(rec().textos(), clique == QLatin1String("nada") ? QStringList() : QStringList{clique});
        QVERIFY(gancho.vistos.isEmpty());
    }
}

// With no characteristics hook set, a click on a stored mineral shows kIndisponivel with an
// information icon, not an error.
void TstMicroMinerais::caracteristicasIndisponiveis()
{
    F &f = abre<F>(insere());
    f.cmdCaracteristica->click();
    QCOMPARE(rec().textos(), QStringList{kIndisponivel});
    QCOMPARE(rec().caixas.first().icone, MsgIcone::Informacao);
}

void TstMicroMinerais::mineralAtual()
{
    const qint64 k = insere();
    // Before any window opens, the current mineral is key 0 with empty text.
    QCOMPARE(F::mineralAtual().cod, 0);
    QCOMPARE(F::mineralAtual().texto, QString());
    // Through the hook the mineral module reads.
    ganchosMicroscopia().mineralAtual = &F::mineralAtual;
    F &f = abre<F>(k);
    QCOMPARE(mineralMicroscopia().cod, k);
    QCOMPARE(mineralMicroscopia().texto, QStringLiteral("Quartzo"));
    // A choice cancelled: the hub is named by the stored mineral again.
    f.Alterar();
    // Choosing mineral 32 and then cancelling must restore the stored "Quartzo", not keep the
    // choice.
    escolhe(f.cbMineral, 32);
    f.Cancelar();
    QCOMPARE(mineralMicroscopia().cod, k);
    QCOMPARE(mineralMicroscopia().texto, QStringLiteral("Quartzo"));
    f.Sair();
    // Closing the window resets the current mineral to 0 and empty text, so the hub names no
    // mineral.
    QCOMPARE(mineralMicroscopia().cod, 0);
    QCOMPARE(mineralMicroscopia().texto, QString());
    // The hook is cleared so that later tests read no window.
    ganchosMicroscopia().mineralAtual = {};
}

// Tab from "Tipo do Percentual" reaches the qualifier, then the percentage,
// as they stand on screen, each under a label of its own that a newcomer
// reads (the qualifier had none: "12" typed where the percentage was read
// went into the "<, >, ≤" list).
void TstMicroMinerais::tabComRotulos()
{
    F &f = abre<F>(-1);
    ativa(f);
    // Focus starts on the percentage type, and two Tabs must land on cbQual and then txtPer.
    f.cbTPer->setFocus(Qt::TabFocusReason);
    QStringList vistos, rotulos;
    for (int i = 0; i < 2; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *w = QApplication::focusWidget();
        QVERIFY(w);
        vistos << w->objectName();
        // r is the text of the last visible label whose buddy is the focused widget; it stays
        // empty if there is none, and the comparison fails.
        QString r;
        for (QLabel *l : f.findChildren<QLabel *>())
            if (l->buddy() == w && l->isVisible())
                r = l->text();
        rotulos << r;
        // The label stands right above its box.
        for (QLabel *l : f.findChildren<QLabel *>())
            if (l->buddy() == w) {
                const QPoint pl = l->mapTo(&f, QPoint()), pw = w->mapTo(&f, QPoint());
                // Above means a smaller y in window coordinates; a 2-pixel tolerance on x allows
                // for small layout differences.
                QVERIFY2(pl.y() < pw.y() && qAbs(pl.x() - pw.x()) <= 2, qPrintable(l->text()));
            }
    }
    QCOMPARE(vistos, QStringList({"cbQual", "txtPer"}));
    QCOMPARE(rotulos, QStringList({"Qualificador:", "Percentual do Mineral:*"}));
}

void TstMicroMinerais::teclas_data()
{
    QTest::addColumn<QString>("caixa");
    // Each character is sent as a separate key click, so the size boxes filter it as it is typed.
    QTest::addColumn<QString>("teclas"); // "\b" Backspace
    QTest::addColumn<QString>("texto");
    // The size boxes turn '.' into ',', drop letters, signs and spaces, and stop at 8 characters.
    QTest::newRow("ponto vira vírgula") << "txtTamMax" << "0.25" << "0,25";
    QTest::newRow("vírgula") << "txtTamMed" << "1,5" << "1,5";
    QTest::newRow("letras engolidas") << "txtTamMin" << "1a2b" << "12";
    QTest::newRow("sinal e brancos engolidos") << "txtTamMax" << "-3 4+" << "34";
    QTest::newRow("retrocesso") << "txtTamMin" << "12\b3" << "13";
    QTest::newRow("no máximo oito") << "txtTamMed" << "1234567890" << "12345678";
    // txtPer only turns the point into a comma and lets everything else through; bad percentages
    // are refused by Confirmar, as recusas shows.
    QTest::newRow("percentual: o ponto vira vírgula, o resto passa") << "txtPer" << "a1.5-" << "a1,5-";
}

void TstMicroMinerais::teclas()
{
    QFETCH(QString, caixa);
    QFETCH(QString, teclas);
    QFETCH(QString, texto);
    F &f = abre<F>(-1);
    ativa(f);
    auto *t = f.findChild<QLineEdit *>(caixa);
    QVERIFY(t);
    t->setFocus();
    for (const QChar c : teclas) {
        if (c == QLatin1Char('\b'))
            QTest::keyClick(t, Qt::Key_Backspace);
        else
            QTest::keyClicks(t, QString(c));
    }
    QCOMPARE(t->text(), texto);
    // Filtered keys raise no message box.
    QVERIFY(rec().caixas.isEmpty());
}

// Keys beyond 16 and 32 bits open, save and delete like any other.
void TstMicroMinerais::chaveGrande_data()
{
    // 32768 is one past the largest signed 16-bit value, 70000 is past the largest unsigned 16-bit
    // value, 2147483648 is 2^31, and 5000000000 is past the largest unsigned 32-bit value.
    QTest::addColumn<qint64>("chave");
    QTest::newRow("32768") << qint64(32768);
    QTest::newRow("70000") << qint64(70000);
    QTest::newRow("2^31") << qint64(2147483648LL);
    QTest::newRow("5 bilhões") << qint64(5000000000LL);
}

void TstMicroMinerais::chaveGrande()
{
    QFETCH(qint64, chave);
    // The row is inserted with the given key, and insere must return it unchanged.
    QCOMPARE(insere(kLamina, chave), chave);
    F &f = abre<F>(chave);
    QCOMPARE(f.txtCodMineral->text(), QString::number(chave));
    QCOMPARE(f.txtPer->text(), QStringLiteral("12,5"));
    f.Alterar();
    aplica(f, "txtPer=50");
    QVERIFY(f.Confirmar());
    // The update found the row by its large key: the stored percentage is now 50, and pk did not
    // change.
    QCOMPARE(texto(QStringLiteral("SELECT NU_PERCENTUAL_MINERAL FROM PET_MICRO_MINERAL WHERE COD_MICRO_MINERAL = ?1"),
                   {chave}),
             QStringLiteral("50"));
    QCOMPARE(F::pk, chave);
    // The next new row takes the next key, whole ("&Novo" is back after
    // "Cancela&r").
    f.Alterar();
    f.Cancelar();
    QVERIFY(visivel(f.cmdAdd));
    f.cmdAdd->click();
    aplica(f, kMinimo + "txtPer=1");
    QVERIFY(f.Confirmar());
    // The next generated key is one above the large key, which shows the key was neither truncated
    // nor wrapped.
    QCOMPARE(F::pk, chave + 1);
    QCOMPARE(f.txtCodMineral->text(), QString::number(chave + 1));
    f.Apagar();
    // Deleting the new row sets pk to -1 and removes only that row.
    QCOMPARE(F::pk, -1);
    QCOMPARE(conta(kTabela, kChave, chave + 1), 0);
    f.Sair();
    F &g = abre<F>(chave);
    g.Apagar();
    QCOMPARE(conta(kTabela), 0);
    // Each of the two deletes asked for confirmation once, so the same question is recorded twice.
    QVERIFY2(rec().textos() == QStringList(2, QStringLiteral("Deseja realmente excluir este ítem?")),
             qPrintable(rec().textos().join(QLatin1Char('/'))));
}

void TstMicroMinerais::apaga_data()
{
    QTest::addColumn<bool>("confirma");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancelar") << false;
}

// Each characteristic is inserted twice for k and once for outro, so counts of 2 and 1 show which
// mineral lost rows.
void TstMicroMinerais::apaga()
{
    QFETCH(bool, confirma);
    const qint64 k = insere();
    const qint64 outro = insere();
    for (const QString &sql : kCaracteristicas) {
        cnPetrografia.exec(sql, {k});
        cnPetrografia.exec(sql, {k});
        cnPetrografia.exec(sql, {outro});
    }
    F &f = abre<F>(k);
    // The answer is set before Apagar because the confirmation box is shown during the call.
    rec().responde(confirma ? MsgResposta::Ok : MsgResposta::Cancelar);
    f.Apagar();
    QCOMPARE(rec().textos(), QStringList{QStringLiteral("Deseja realmente excluir este ítem?")});
    QCOMPARE(rec().caixas.first().botoes, MsgBotoes::OkCancelar);
    // Only the mineral is deleted; its characteristics go with it.
    QCOMPARE(conta(kTabela, kChave, k), confirma ? 0 : 1);
    QCOMPARE(caracteristicas(k), confirma ? QStringLiteral("0,0,0,0,0,0,0") : QStringLiteral("2,2,2,2,2,2,2"));
    QCOMPARE(caracteristicas(outro), QStringLiteral("1,1,1,1,1,1,1"));
    QCOMPARE(conta(kTabela, kChave, outro), 1);
    QVERIFY(!f.emEdicao());
    // A confirmed delete clears pk to -1, the code box and the display, and disables the
    // characteristics button. A cancelled one leaves the quartz as it was.
    QCOMPARE(F::pk, confirma ? -1 : k);
    QCOMPARE(f.txtCodMineral->text(), confirma ? QString() : QString::number(k));
    QCOMPARE(tela(f), confirma ? QStringLiteral("|||||||0|0") : QStringLiteral("12,5|2|0,75|0,1|incolor|fraca|branca|6|3"));
    QCOMPARE(f.cmdCaracteristica->isEnabled(), !confirma);
}

void TstMicroMinerais::falhas_data()
{
    QTest::addColumn<QString>("passo");
    QTest::newRow("inclusão") << "incluir";
    QTest::newRow("alteração") << "alterar";
    QTest::newRow("exclusão") << "apagar";
}

// One stored quartz exists in every case, so the table must still hold exactly that row
// afterwards, unchanged, whichever write failed.
void TstMicroMinerais::falhas()
{
    QFETCH(QString, passo);
    const qint64 k = insere();
    const QString antes = guardado(k);
    F &f = abre<F>(passo == QLatin1String("incluir") ? -1 : k);
    if (passo == QLatin1String("apagar")) {
        // On delete the confirmation box comes first and the error second, hence two boxes and the
        // check on the last one.
        falhaAoApagar(kTabela);
        f.Apagar();
        QCOMPARE(rec().caixas.size(), 2);
        QVERIFY(relatoSuporte(rec().caixas.last(), QStringLiteral("Ocorreu um erro na exclusão.")));
        QCOMPARE(F::pk, k);
        QVERIFY(f.cmdCaracteristica->isEnabled());
        // A failed delete keeps the row on screen and the key in pk, so characteristics can still
        // be opened.
        QCOMPARE(tela(f), QStringLiteral("12,5|2|0,75|0,1|incolor|fraca|branca|6|3"));
    } else {
        falhaAoGravar(kTabela);
        const bool inclui = passo == QLatin1String("incluir");
        if (!inclui)
            f.Alterar();
        aplica(f, kMinimo + "txtPer=20,5");
        QVERIFY(!f.Confirmar());
        QCOMPARE(rec().caixas.size(), 1);
        // Both the insert and the update are expected to report this same text.
        QVERIFY(relatoSuporte(rec().caixas.first(), QStringLiteral("Ocorreu um erro na inclusão.")));
        QVERIFY(f.emEdicao());
        QCOMPARE(F::acao, inclui ? 1 : 2);
        QCOMPARE(F::pk, inclui ? 0 : k);
        // The percentage was rewritten with a point during the checks, before the write failed,
        // and the window stays in editing with acao unchanged so the user can try again.
        QCOMPARE(f.txtPer->text(), QStringLiteral("20.5"));
        QVERIFY(!f.cmdCaracteristica->isEnabled());
    }
    QCOMPARE(conta(kTabela), 1);
    QCOMPARE(guardado(k), antes);
}

// Lists are filled in the order cbMineral, cbQual, cbTPer, cbOrd. cheios holds those filled before
// the named table fails.
void TstMicroMinerais::combosFalham_data()
{
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QStringList>("cheios"); // filled before the failure
    QTest::newRow("minerais") << "BB_MINERAL" << QStringList();
    QTest::newRow("qualificadores") << "PET_BB_QUALIFICADOR" << QStringList{"cbMineral"};
    QTest::newRow("tipos de percentual") << "BB_TIPO_PERCENTUAL" << QStringList{"cbMineral", "cbQual"};
    QTest::newRow("ordens") << "BB_ORDEM_ESTRUTURA" << QStringList{"cbMineral", "cbQual", "cbTPer"};
}

void TstMicroMinerais::combosFalham()
{
    QFETCH(QString, tabela);
    QFETCH(QStringList, cheios);
    // someTabela is applied before the window opens, so the failure happens while the lists are
    // being filled.
    someTabela(tabela);
    F &f = abre<F>(-1);
    QCOMPARE(rec().caixas.size(), 1);
    QCOMPARE(rec().caixas.first().icone, MsgIcone::Erro);
    // The doubled space before "Microscopia" matches the window title " Microscopia", which itself
    // starts with a space.
    QCOMPARE(rec().caixas.first().texto, QStringLiteral("Ocorreu um erro no preenchimento dos combos da tela  Microscopia"));
    QCOMPARE(sedimentar_teste::combosCheios(f), cheios);
    // The window is usable for what it could fill.
    QVERIFY(f.emEdicao());
    QCOMPARE(F::acao, 1);
}

void TstMicroMinerais::descarregaAtualizaHub()
{
    // Given the opener and a stored key, confereHubAoDescarregar checks the hub's refresh. The
    // early return skips the checks below if it fails.
    confereHubAoDescarregar(abre<F>, insere());
    if (QTest::currentTestFailed())
        return;
    // After unloading, no instance of the window is loaded, and the stored row is still there:
    // unloading does not delete.
    QVERIFY(!Forms::isLoaded<F>());
    QCOMPARE(conta(kTabela), 1);
}

// QTEST_MAIN supplies main() for this class, and including the .moc file is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TstMicroMinerais)
#include "tst_micro_minerais.moc"
