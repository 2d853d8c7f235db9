// What the user did not change is saved as it was read: a code its list no
// longer offers (deleted from the lookup, filtered out, in a list another
// choice fills), a tick stored with another value, a value the window
// computes from a combo. The combo shows no entry for such a code; an
// untouched save keeps it and a required one counts as filled. What the user
// changes (the blank entry included) is written as shown.
#include "Apoio.h"
#include "Auxiliares.h"
#include "Conexoes.h"
#include "Declaracoes.h"
#include "LookupCombo.h"
#include "RecordWindow.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

namespace {

void criaTabelas()
{
    cnPrincipal.execScript(QStringLiteral(R"(
CREATE TABLE TT_COR (COD INTEGER PRIMARY KEY, NOME TEXT, GRUPO INTEGER);
INSERT INTO TT_COR VALUES (1, 'Azul', 1), (2, 'Verde', 1), (3, 'Cinza', 2), (4, 'Ocre', 2);
CREATE TABLE TT_TOM (COD INTEGER PRIMARY KEY, NOME TEXT, COR INTEGER);
INSERT INTO TT_TOM VALUES (11, 'Claro', 1), (12, 'Escuro', 1), (21, 'Pálido', 2);
CREATE TABLE TT_FICHA (COD INTEGER PRIMARY KEY AUTOINCREMENT, COR INTEGER, MATIZ INTEGER, FONTE INTEGER,
  MARCA INTEGER, NIVEL INTEGER, TOM INTEGER, TEXTO TEXT);
)"));
}

// The group the filtered list offers (the current record's owner).
qint64 g_grupo = 1;

class frmTeste_Lidos : public RecordWindowT<frmTeste_Lidos> {
public:
    LookupCombo *cbCor, *cbMatiz, *cbFonte, *cbNivel, *cbTom;
    QCheckBox *chkMarca;
    QLineEdit *txtTexto;

    frmTeste_Lidos() : RecordWindowT(QStringLiteral("frmTeste_Lidos"))
    {
        Ficha f;
        f.titulo = QStringLiteral("Lidos");
        f.tabela = QStringLiteral("TT_FICHA");
        f.chave = QStringLiteral("COD");
        f.cabecalhoAfloramentoAtual = false;
        f.aposExcluir = AposExcluir::FicaVazia;
        declara(f);
        cbCor = new LookupCombo(QStringLiteral("cbCor"), LookupCombo::Lista, this);
        cbMatiz = new LookupCombo(QStringLiteral("cbMatiz"), LookupCombo::Digitavel, this);
        cbFonte = new LookupCombo(QStringLiteral("cbFonte"), LookupCombo::Lista, this);
        cbNivel = new LookupCombo(QStringLiteral("cbNivel"), LookupCombo::Lista, this);
        cbTom = new LookupCombo(QStringLiteral("cbTom"), LookupCombo::Lista, this);
        chkMarca = new QCheckBox(QStringLiteral("Marca"), this);
        txtTexto = new QLineEdit(this);
        for (QWidget *w : std::initializer_list<QWidget *>{cbCor, cbMatiz, cbFonte, cbNivel, cbTom, chkMarca, txtTexto})
            corpo()->addWidget(w);

        const QString todas = QStringLiteral("SELECT COD, NOME FROM TT_COR ORDER BY COD");
        lookup(cbCor, QStringLiteral("COR"), todas, false).obrigatorio(QStringLiteral("COR"));
        lookup(cbMatiz, QStringLiteral("MATIZ"), todas, true);
        lookup(cbFonte, QStringLiteral("FONTE"), QStringLiteral("SELECT COD, NOME FROM TT_COR WHERE GRUPO = ?1"), true)
            .parametros([] { return db::Params{g_grupo}; });
        // Written by the window from its combo, as the outcrop's municipality.
        lookup(cbNivel, QString(), todas, false).obrigatorio(QStringLiteral("NÍVEL"));
        valor(QStringLiteral("NIVEL"), [this] { return cbNivel->valor(); }).daCaixa(cbNivel);
        // A list the colour's choice fills.
        valor(QStringLiteral("TOM"), [this] { return cbTom->valor(); }).daCaixa(cbTom);
        marca(chkMarca, QStringLiteral("MARCA"));
        texto(txtTexto, QStringLiteral("TEXTO"));
        connect(cbCor, &QComboBox::currentIndexChanged, this, [this] {
            esqueceLidoDe(cbTom); // another colour: its shades, not the stored one
            cbTom->preenche(cnPrincipal, QStringLiteral("SELECT COD, NOME FROM TT_TOM WHERE COR = ?1 ORDER BY COD"),
                            false, {cbCor->codigo()});
        });
    }

protected:
    void aoMostrar() override
    {
        // Shown by the window itself, as the outcrop shows its municipality;
        // the list the colour filled offers the stored shade, if it can.
        SelecionaCombo(cbNivel, rsT.valor(QStringLiteral("NIVEL")).toLongLong());
        SelecionaCombo(cbTom, rsT.valor(QStringLiteral("TOM")).toLongLong());
    }
};

struct Ambiente {
    PastaTeste pasta;
    MessageRecorder rec;
    Ambiente()
    {
        criaTabelas();
        g_grupo = 1;
        Forms::setFimDoPrograma([] {});
    }
    ~Ambiente()
    {
        Forms::descartaTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

const QString kColunas = QStringLiteral("COR, MATIZ, FONTE, MARCA, NIVEL, TOM, TEXTO");

QString linha(qint64 cod)
{
    const auto v = cnPrincipal.scalar(
        QStringLiteral("SELECT quote(COR)||'|'||quote(MATIZ)||'|'||quote(FONTE)||'|'||quote(MARCA)||'|'||quote(NIVEL)"
                       "||'|'||quote(TOM)||'|'||quote(TEXTO) FROM TT_FICHA WHERE COD = ?1"),
        {cod});
    return v ? v->toString() : QString();
}

// A row of the given values (kColunas' order, SQL literals).
qint64 grava(const QString &valores)
{
    cnPrincipal.exec(QStringLiteral("INSERT INTO TT_FICHA (%1) VALUES (%2)").arg(kColunas, valores));
    return cnPrincipal.lastInsertId();
}

frmTeste_Lidos &abre(qint64 pk)
{
    frmTeste_Lidos::pk = pk;
    frmTeste_Lidos::acao = -1;
    return Forms::get<frmTeste_Lidos>();
}

const QString kCompleta = QStringLiteral("1, 2, 1, 1, 2, 11, 'Xisto'");

} // namespace

class TstValoresLidos : public QObject {
    Q_OBJECT
    std::unique_ptr<Ambiente> amb;

private slots:
    void init() { amb = std::make_unique<Ambiente>(); }
    void cleanup() { amb.reset(); }

    void intocadoGuardaOLido_data();
    void intocadoGuardaOLido();
    void mudadoGravaOMostrado_data();
    void mudadoGravaOMostrado();
    void regraQueEsvaziaGravaVazio();
    void novoNaoHerdaOLido();
};

void TstValoresLidos::intocadoGuardaOLido_data()
{
    QTest::addColumn<QString>("valores");  // kColunas
    QTest::addColumn<QString>("apaga");    // lookup rows deleted after the save
    QTest::addColumn<QString>("comboVazio"); // a combo that shows no entry
    QTest::newRow("obrigatório apagado da lista") << kCompleta << "DELETE FROM TT_COR WHERE COD = 1" << "cbCor";
    QTest::newRow("opcional apagado da lista") << kCompleta << "DELETE FROM TT_COR WHERE COD = 2" << "cbMatiz";
    QTest::newRow("fora do filtro do registro") << "1, 2, 3, 1, 2, 11, 'Xisto'" << "" << "cbFonte";
    QTest::newRow("calculado de combo obrigatório") << "1, 2, 1, 1, 9, 11, 'Xisto'" << "" << "cbNivel";
    QTest::newRow("lista que outra escolha enche") << kCompleta << "DELETE FROM TT_TOM WHERE COD = 11" << "cbTom";
    QTest::newRow("marca com outro valor") << "1, 2, 1, 2, 2, 11, 'Xisto'" << "" << "";
    QTest::newRow("marca e texto nulos") << "1, 2, 1, NULL, 2, 11, NULL" << "" << "";
    QTest::newRow("todos de uma vez") << "7, 8, 4, 5, 9, 99, 'Xisto'" << "" << "cbCor";
}

// "&Alterar", "&Confirmar" with nothing touched: the row as it was, no word.
void TstValoresLidos::intocadoGuardaOLido()
{
    QFETCH(QString, valores);
    QFETCH(QString, apaga);
    QFETCH(QString, comboVazio);
    const qint64 cod = grava(valores);
    if (!apaga.isEmpty())
        cnPrincipal.exec(apaga);
    const QString antes = linha(cod);
    frmTeste_Lidos &f = abre(cod);
    if (!comboVazio.isEmpty()) {
        // As the lists say: no entry for a code they do not offer.
        auto *c = f.findChild<LookupCombo *>(comboVazio);
        QCOMPARE(c->currentIndex(), -1);
    }
    f.cmdEdit->click();
    QVERIFY(f.emEdicao());
    f.cmdSalvar->click();
    QVERIFY2(amb->rec.caixas.isEmpty(), qPrintable(amb->rec.textos().join(QLatin1Char('|'))));
    QVERIFY(!f.emEdicao());
    QCOMPARE(linha(cod), antes);
    // Saved, shown again, and again untouched: still as it was.
    f.cmdEdit->click();
    f.cmdSalvar->click();
    QVERIFY(amb->rec.caixas.isEmpty());
    QCOMPARE(linha(cod), antes);
}

void TstValoresLidos::mudadoGravaOMostrado_data()
{
    QTest::addColumn<QString>("valores");
    QTest::addColumn<QString>("muda");   // combo=entry text ("" the blank entry), or chkMarca, or txtTexto=text
    QTest::addColumn<QString>("depois"); // the row after the save
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("entrada em branco") << "1, 8, 1, 1, 2, 11, 'Xisto'" << "cbMatiz=" << "1|NULL|1|1|2|11|'Xisto'" << "";
    QTest::newRow("outra entrada") << "7, 2, 1, 1, 2, 11, 'Xisto'" << "cbCor=Verde" << "2|2|1|1|2|NULL|'Xisto'" << "";
    QTest::newRow("outra cor enche outra lista") << "1, 2, 1, 1, 2, 99, 'Xisto'" << "cbCor=Verde"
                                                  << "2|2|1|1|2|NULL|'Xisto'" << "";
    QTest::newRow("fora do filtro, em branco") << "1, 2, 3, 1, 2, 11, 'Xisto'" << "cbFonte=" << "1|2|NULL|1|2|11|'Xisto'"
                                               << "";
    QTest::newRow("marca tocada") << "1, 2, 1, 2, 2, 11, 'Xisto'" << "chkMarca" << "1|2|1|1|2|11|'Xisto'" << "";
    QTest::newRow("texto apagado") << "7, 2, 1, 1, 2, 11, 'Xisto'" << "txtTexto=" << "7|2|1|1|2|11|NULL" << "";
    QTest::newRow("obrigatório calculado trocado") << "1, 2, 1, 1, 9, 11, 'Xisto'" << "cbNivel=Cinza"
                                                   << "1|2|1|1|3|11|'Xisto'" << "";
}

// What the user changes is written as it shows, a lost code or not.
void TstValoresLidos::mudadoGravaOMostrado()
{
    QFETCH(QString, valores);
    QFETCH(QString, muda);
    QFETCH(QString, depois);
    QFETCH(QString, mensagem);
    const qint64 cod = grava(valores);
    frmTeste_Lidos &f = abre(cod);
    f.cmdEdit->click();
    const QString nome = muda.section(QLatin1Char('='), 0, 0), texto = muda.section(QLatin1Char('='), 1);
    if (auto *c = f.findChild<LookupCombo *>(nome)) {
        const int i = c->findText(texto);
        QVERIFY(i >= 0);
        c->setCurrentIndex(i);
    } else if (nome == QLatin1String("chkMarca")) {
        f.chkMarca->click();
    } else {
        f.txtTexto->setText(texto);
    }
    f.cmdSalvar->click();
    QCOMPARE(amb->rec.textos().join(QLatin1Char('|')), mensagem);
    QCOMPARE(linha(cod), depois);
}

// A rule of the window that empties an input on purpose writes it empty.
void TstValoresLidos::regraQueEsvaziaGravaVazio()
{
    const qint64 cod = grava(QStringLiteral("1, 8, 1, 1, 2, 11, 'Xisto'"));
    frmTeste_Lidos &f = abre(cod);
    f.cmdEdit->click();
    f.cbMatiz->setCurrentIndex(-1);
    f.esqueceLido(f.cbMatiz);
    f.cmdSalvar->click();
    QVERIFY(amb->rec.caixas.isEmpty());
    QCOMPARE(linha(cod), QStringLiteral("1|NULL|1|1|2|11|'Xisto'"));
}

// A new row after a row with codes no list offers: none of them goes with it.
void TstValoresLidos::novoNaoHerdaOLido()
{
    const qint64 cod = grava(QStringLiteral("7, 8, 4, 5, 9, 99, 'Xisto'"));
    frmTeste_Lidos &f = abre(cod);
    f.cmdAdd->click();
    QVERIFY(f.emEdicao());
    f.cmdSalvar->click();
    QCOMPARE(amb->rec.textos(), QStringList{frase::obrigatorio.arg(QStringLiteral("COR"))});
    amb->rec.limpa();
    f.cbCor->setCurrentIndex(f.cbCor->findText(QStringLiteral("Azul")));
    f.cmdSalvar->click();
    QCOMPARE(amb->rec.textos(), QStringList{frase::obrigatorio.arg(QStringLiteral("NÍVEL"))});
    amb->rec.limpa();
    f.cbNivel->setCurrentIndex(f.cbNivel->findText(QStringLiteral("Verde")));
    f.cmdSalvar->click();
    QVERIFY(amb->rec.caixas.isEmpty());
    QCOMPARE(linha(frmTeste_Lidos::pk), QStringLiteral("1|NULL|NULL|0|2|NULL|NULL"));
}

QTEST_MAIN(TstValoresLidos)
#include "tst_valores_lidos.moc"
