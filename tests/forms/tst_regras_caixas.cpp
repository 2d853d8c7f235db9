// The rules every bound box follows, whatever way its window declares it:
// a stored value longer than the box's limit is shown whole and saved as it
// was read; a box stored as a decimal takes "." as ","; Tab goes through the
// inputs in reading order.
#include "Apoio.h"
#include "Colagem.h"
#include "Conexoes.h"
#include "Montagem.h"
#include "RecordWindow.h"
#include "Teclado.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace {

void criaTabela()
{
    cnPrincipal.execScript(QStringLiteral(R"(
CREATE TABLE TT_CAIXA (COD INTEGER PRIMARY KEY AUTOINCREMENT, TEXTO TEXT, NUMERO INTEGER, DECIMAL_TXT TEXT,
  VALOR_REAL REAL, MEDIDA TEXT, SITUACAO TEXT, CALCULADO REAL);
)"));
}

// Every kind of bound box, each with a typing limit, laid out in a grid
// whose boxes are made in another order than they stand.
class frmTeste_Caixas : public RecordWindowT<frmTeste_Caixas> {
public:
    QLineEdit *txtTexto, *txtNumero, *txtDecimal, *txtReal, *txtMedida, *txtCalculado;
    QComboBox *cbSituacao;

    frmTeste_Caixas() : RecordWindowT(QStringLiteral("frmTeste_Caixas"))
    {
        Ficha f;
        f.titulo = QStringLiteral("Caixas");
        f.tabela = QStringLiteral("TT_CAIXA");
        f.chave = QStringLiteral("COD");
        f.cabecalhoAfloramentoAtual = false;
        f.aposExcluir = AposExcluir::FicaVazia;
        declara(f);
        // Made bottom-right first: the order they were made is not the
        // order they stand in.
        txtCalculado = caixaTexto(this, QStringLiteral("txtCalculado"), 6);
        cbSituacao = new QComboBox(this);
        cbSituacao->setObjectName(QStringLiteral("cbSituacao"));
        cbSituacao->setEditable(true);
        cbSituacao->addItems({QStringLiteral("Ativa"), QStringLiteral("Inativa")});
        cbSituacao->lineEdit()->setMaxLength(12);
        cbSituacao->setCurrentIndex(-1);
        txtMedida = caixaTexto(this, QStringLiteral("txtMedida"), 8);
        filtraTamanho(txtMedida);
        txtReal = caixaTexto(this, QStringLiteral("txtReal"), 6);
        txtDecimal = caixaTexto(this, QStringLiteral("txtDecimal"), 6);
        txtNumero = caixaTexto(this, QStringLiteral("txtNumero"), 3);
        txtTexto = caixaTexto(this, QStringLiteral("txtTexto"), 10);

        QGridLayout *g = nullptr;
        QGroupBox *quadro = grupo(this, QStringLiteral(" Caixas"), &g);
        par(g, 0, 0, this, QStringLiteral("Texto"), txtTexto);
        par(g, 0, 1, this, QStringLiteral("Número"), txtNumero);
        par(g, 0, 2, this, QStringLiteral("Decimal"), txtDecimal);
        par(g, 2, 0, this, QStringLiteral("Real"), txtReal);
        par(g, 2, 1, this, QStringLiteral("Medida"), txtMedida);
        par(g, 4, 0, this, QStringLiteral("Situação"), cbSituacao);
        par(g, 4, 1, this, QStringLiteral("Calculado"), txtCalculado);
        corpo()->addWidget(quadro);

        texto(txtTexto, QStringLiteral("TEXTO"));
        inteiro(txtNumero, QStringLiteral("NUMERO"));
        decimal(txtDecimal, QStringLiteral("DECIMAL_TXT"));
        // A plain text declaration over a column the table holds as REAL.
        texto(txtReal, QStringLiteral("VALOR_REAL"));
        texto(txtMedida, QStringLiteral("MEDIDA"));
        texto(cbSituacao, QStringLiteral("SITUACAO"));
        // Read by the window itself and written as a number.
        texto(txtCalculado, QString());
        valor(QStringLiteral("CALCULADO"), [this] {
            const auto v = lerDecimal(txtCalculado->text());
            return v ? db::Value(*v) : db::Value();
        }).daCaixa(txtCalculado);
    }
};

struct Ambiente {
    PastaTeste pasta;
    MessageRecorder rec;
    Ambiente()
    {
        criaTabela();
        Forms::setFimDoPrograma([] {});
    }
    ~Ambiente()
    {
        Forms::descartaTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// The stored row as SQLite holds it, types included.
QString linha(qint64 cod)
{
    const auto v = cnPrincipal.scalar(
        QStringLiteral("SELECT quote(TEXTO)||'|'||quote(NUMERO)||'|'||quote(DECIMAL_TXT)||'|'||quote(VALOR_REAL)"
                       "||'|'||quote(MEDIDA)||'|'||quote(SITUACAO)||'|'||quote(CALCULADO) FROM TT_CAIXA WHERE COD = ?1"),
        {cod});
    return v ? v->toString() : QString();
}

frmTeste_Caixas &abre(qint64 pk)
{
    frmTeste_Caixas::pk = pk;
    return Forms::get<frmTeste_Caixas>();
}

QLineEdit *caixa(frmTeste_Caixas &f, const QString &nome)
{
    if (nome == QLatin1String("cbSituacao"))
        return f.cbSituacao->lineEdit();
    return f.findChild<QLineEdit *>(nome);
}

void digita(QWidget *w, const QString &texto)
{
    w->setFocus();
    QTest::keyClicks(w, texto);
}

} // namespace

class TstRegrasCaixas : public QObject {
    Q_OBJECT
    std::unique_ptr<Ambiente> amb;

private slots:
    void init() { amb = std::make_unique<Ambiente>(); }
    void cleanup() { amb.reset(); }

    void longoIntocado_data();
    void longoIntocado();
    void limiteSoNaDigitacao();
    void limiteVoltaDepoisDoLongo_data();
    void limiteVoltaDepoisDoLongo();
    void colaNoLimite_data();
    void colaNoLimite();
    void colaComOBotaoDoMeio();
    void mostraOInicio();
    void desfazSoAteOMostrado();
    void pontoNasCaixasDecimais_data();
    void pontoNasCaixasDecimais();
    void inteiroRecusaDecimal();
    void tabNaOrdemDeLeitura();
    void tabComOrdemPropria();
};

void TstRegrasCaixas::longoIntocado_data()
{
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QVariant>("gravado");
    QTest::addColumn<QString>("nomeCaixa");
    QTest::addColumn<QString>("mostrado");
    QTest::newRow("texto") << "TEXTO" << QVariant(QStringLiteral("Concordante com o bandamento")) << "txtTexto"
                           << "Concordante com o bandamento";
    QTest::newRow("número") << "NUMERO" << QVariant(qint64(123456)) << "txtNumero" << "123456";
    QTest::newRow("decimal") << "DECIMAL_TXT" << QVariant(QStringLiteral("12345.678")) << "txtDecimal"
                             << "12345,678";
    QTest::newRow("decimal em texto com zeros") << "DECIMAL_TXT" << QVariant(QStringLiteral("2.50")) << "txtDecimal"
                                                << "2,50";
    QTest::newRow("real longo") << "VALOR_REAL" << QVariant(123456.789) << "txtReal" << "123456,789";
    // Shown in 15 digits, saved as read, never as what the box shows.
    QTest::newRow("real de 17 dígitos") << "VALOR_REAL" << QVariant(0.1 + 0.2) << "txtReal" << "0,3";
    QTest::newRow("caixa filtrada") << "MEDIDA" << QVariant(QStringLiteral("0,000012345")) << "txtMedida"
                                    << "0,000012345";
    QTest::newRow("texto de combo") << "SITUACAO" << QVariant(QStringLiteral("Em avaliação preliminar detalhada"))
                                    << "cbSituacao" << "Em avaliação preliminar detalhada";
    QTest::newRow("texto vazio") << "TEXTO" << QVariant(QString()) << "txtTexto" << "";
}

// A stored value longer than its box: shown whole, and "&Alterar" then
// "&Confirmar" with nothing typed leaves the row as it was.
void TstRegrasCaixas::longoIntocado()
{
    QFETCH(QString, coluna);
    QFETCH(QVariant, gravado);
    QFETCH(QString, nomeCaixa);
    QFETCH(QString, mostrado);
    cnPrincipal.exec(QStringLiteral("INSERT INTO TT_CAIXA (%1) VALUES (?1)").arg(coluna), {gravado});
    const qint64 cod = cnPrincipal.lastInsertId();
    const QString antes = linha(cod);
    frmTeste_Caixas &f = abre(cod);
    QVERIFY(!f.emEdicao());
    QCOMPARE(caixa(f, nomeCaixa)->text(), mostrado);
    f.cmdEdit->click();
    QVERIFY(f.emEdicao());
    f.cmdSalvar->click();
    QVERIFY2(amb->rec.caixas.isEmpty(), qPrintable(amb->rec.textos().join(QLatin1Char('|'))));
    QVERIFY(!f.emEdicao());
    QCOMPARE(linha(cod), antes);
    QCOMPARE(caixa(f, nomeCaixa)->text(), mostrado);
}

// The limit still holds for what is typed: an empty box takes no more than
// it, and a longer stored text may be shortened but takes nothing typed
// until it fits the limit.
void TstRegrasCaixas::limiteSoNaDigitacao()
{
    cnPrincipal.exec(QStringLiteral("INSERT INTO TT_CAIXA (TEXTO) VALUES ('Concordante com o bandamento')"));
    const qint64 cod = cnPrincipal.lastInsertId();
    frmTeste_Caixas &f = abre(cod);
    f.cmdEdit->click();
    f.txtTexto->setFocus();
    f.txtTexto->end(false);
    QTest::keyClicks(f.txtTexto, QStringLiteral(" e xisto"));
    QCOMPARE(f.txtTexto->text(), QStringLiteral("Concordante com o bandamento"));
    QTest::keyClick(f.txtTexto, Qt::Key_Backspace);
    QTest::keyClick(f.txtTexto, Qt::Key_Backspace);
    QTest::keyClicks(f.txtTexto, QStringLiteral("osx"));
    QCOMPARE(f.txtTexto->text(), QStringLiteral("Concordante com o bandamen"));
    f.cmdSalvar->click();
    QCOMPARE(cnPrincipal.scalar(QStringLiteral("SELECT TEXTO FROM TT_CAIXA WHERE COD = ?1"), {cod})->toString(),
             QStringLiteral("Concordante com o bandamen"));
    // A new row: the boxes are back to their limits.
    f.cmdAdd->click();
    digita(f.txtTexto, QStringLiteral("Concordante com o bandamento"));
    QCOMPARE(f.txtTexto->text(), QStringLiteral("Concordant"));
    digita(f.txtNumero, QStringLiteral("12345"));
    QCOMPARE(f.txtNumero->text(), QStringLiteral("123"));
    QCOMPARE(limiteDigitacao(f.txtTexto), 10);
    QCOMPARE(limiteDigitacao(f.cbSituacao->lineEdit()), 12);
}

void TstRegrasCaixas::limiteVoltaDepoisDoLongo_data()
{
    QTest::addColumn<QString>("nomeCaixa");
    QTest::addColumn<QString>("caminho");
    // Every limited box that shows a stored value, each way back to its limit.
    for (const char *caixa : {"txtTexto", "txtNumero", "txtDecimal", "txtReal", "txtMedida", "cbSituacao"})
        for (const char *caminho : {"substitui", "apaga e digita", "novo", "cancelar", "outro registro"})
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(caixa), QLatin1String(caminho))))
                << QString::fromLatin1(caixa) << QString::fromLatin1(caminho);
}

// After a stored value longer than the box, what the user types is held to
// the box's limit again: replacing the text, shortening it below the limit,
// after "&Novo", after "Cancela&r", after another row. Saved as typed.
void TstRegrasCaixas::limiteVoltaDepoisDoLongo()
{
    QFETCH(QString, nomeCaixa);
    QFETCH(QString, caminho);
    const QString longo = QStringLiteral("1234567890123456789,5");
    cnPrincipal.exec(QStringLiteral("INSERT INTO TT_CAIXA (TEXTO, NUMERO, DECIMAL_TXT, VALOR_REAL, MEDIDA, SITUACAO, "
                                    "CALCULADO) VALUES (?1, ?2, ?3, ?4, ?5, ?1, ?4)"),
                     {QStringLiteral("Concordante com o bandamento"), qint64(1234567890), QStringLiteral("12345.678"),
                      123456.789, QStringLiteral("0,000012345")});
    const qint64 longa = cnPrincipal.lastInsertId();
    cnPrincipal.exec(QStringLiteral("INSERT INTO TT_CAIXA (TEXTO) VALUES ('Curto')"));
    const qint64 curta = cnPrincipal.lastInsertId();
    frmTeste_Caixas &f = abre(longa);
    QLineEdit *c = caixa(f, nomeCaixa);
    const int limite = limiteDigitacao(c);
    QVERIFY(limite > 0);
    QVERIFY(c->text().size() > limite);
    f.cmdEdit->click();
    if (caminho == QLatin1String("apaga e digita")) {
        // Shortened below the limit, it takes no more than the limit.
        c->setFocus();
        c->end(false);
        while (c->text().size() > limite - 1)
            QTest::keyClick(c, Qt::Key_Backspace);
        c->home(false);
    } else if (caminho == QLatin1String("novo")) {
        f.cmdCancel->click();
        f.cmdAdd->click();
    } else if (caminho == QLatin1String("cancelar")) {
        f.cmdCancel->click();
        f.cmdEdit->click();
    } else if (caminho == QLatin1String("outro registro")) {
        f.cmdCancel->click();
        frmTeste_Caixas::pk = curta;
        f.mostraChave();
        f.cmdEdit->click();
    }
    QVERIFY(f.emEdicao());
    c->setFocus();
    if (caminho != QLatin1String("apaga e digita"))
        c->selectAll();
    QTest::keyClicks(c, longo);
    QVERIFY2(c->text().size() <= limite, qPrintable(QStringLiteral("\"%1\", limite %2").arg(c->text()).arg(limite)));
    f.cmdSalvar->click();
    QVERIFY2(!f.emEdicao(), qPrintable(amb->rec.textos().join(QLatin1Char('|'))));
}

namespace {
// The row whose every box holds a stored value longer than the box.
qint64 insereLonga()
{
    cnPrincipal.exec(QStringLiteral("INSERT INTO TT_CAIXA (TEXTO, NUMERO, DECIMAL_TXT, VALOR_REAL, MEDIDA, SITUACAO, "
                                    "CALCULADO) VALUES (?1, ?2, ?3, ?4, ?5, ?1, ?4)"),
                     {QStringLiteral("Concordante com o bandamento"), qint64(1234567890), QStringLiteral("12345.678"),
                      123456.789, QStringLiteral("0,000012345")});
    return cnPrincipal.lastInsertId();
}
} // namespace

// The middle button's rows of colaNoLimite, on the virtual screen.
void TstRegrasCaixas::colaComOBotaoDoMeio()
{
    if (!colagem::meioFica())
        QSKIP("esta tela cola com o botão do meio: as linhas rodam em colaNoLimite");
    const colagem::ResultadoMeio r = colagem::meioNaTela({QStringLiteral("colaNoLimite")});
    if (r.falta)
        QSKIP(qPrintable(r.erro));
    QVERIFY2(r.erro.isEmpty(), qPrintable(r.erro));
}

void TstRegrasCaixas::colaNoLimite_data()
{
    QTest::addColumn<QString>("nomeCaixa");
    QTest::addColumn<int>("modo");
    QTest::addColumn<QString>("sobre");
    // Every limited box, every way text goes in, over a longer stored text
    // selected whole (also by a text that begins as it does), after it (the
    // caret at its end) and into an empty box.
    for (const char *caixa : {"txtTexto", "txtNumero", "txtDecimal", "txtReal", "txtMedida", "cbSituacao"})
        for (colagem::Modo m : colagem::modos())
            for (const char *sobre : {"longo inteiro", "longo inteiro, mesmo começo", "fim do longo", "vazia"})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2 %3").arg(QLatin1String(caixa),
                                                                        QLatin1String(colagem::nome(m)),
                                                                        QLatin1String(sobre))))
                    << QString::fromLatin1(caixa) << int(m) << QString::fromLatin1(sobre);
}

// Whatever way the user puts a text in, the box ends no longer than its
// limit, unless nothing went in and what stays of a longer stored text is
// longer; and so it is saved.
void TstRegrasCaixas::colaNoLimite()
{
    QFETCH(QString, nomeCaixa);
    QFETCH(int, modo);
    QFETCH(QString, sobre);
    const auto m = colagem::Modo(modo);
    const bool inteiro = sobre.startsWith(QLatin1String("longo inteiro"));
    QString posto = QStringLiteral("1234567890123456789,5");
    frmTeste_Caixas &f = abre(sobre == QLatin1String("vazia") ? -1 : insereLonga());
    QLineEdit *c = caixa(f, nomeCaixa);
    const int limite = limiteDigitacao(c);
    if (sobre.endsWith(QLatin1String("mesmo começo")))
        posto = c->text() + posto;
    QVERIFY(limite > 0 && limite < posto.size());
    if (sobre != QLatin1String("vazia")) {
        QVERIFY(c->text().size() > limite);
        f.cmdEdit->click();
    }
    QVERIFY(f.emEdicao());
    f.show(); // drops land where the box is drawn
    c->setFocus();
    if (inteiro)
        c->selectAll();
    else
        c->end(false);
    // A drop and the middle button put the text where the pointer is and
    // replace no selection.
    const bool substitui = m != colagem::Modo::Arrasta && m != colagem::Modo::Meio;
    const QString antes = c->text();
    const QString resto = substitui && inteiro ? QString() : antes;
    if (!colagem::poe(c, m, posto))
        QSKIP("a caixa não oferece esse caminho");
    // A box may also refuse the text whole (a paste into a box with a key filter).
    const QString depois = c->text();
    QVERIFY2(depois.size() <= limite || depois == resto || depois == antes,
             qPrintable(QStringLiteral("\"%1\" (%2 caracteres), limite %3").arg(depois).arg(depois.size()).arg(limite)));
    f.cmdSalvar->click();
    QVERIFY2(!f.emEdicao(), qPrintable(amb->rec.textos().join(QLatin1Char('|'))));
    f.mostraChave();
    const QString gravado = c->text();
    QVERIFY2(gravado.size() <= limite || gravado == depois,
             qPrintable(QStringLiteral("gravado \"%1\", limite %2").arg(gravado).arg(limite)));
    f.hide();
}

// A text longer than its box shows its start, whichever way the row came.
void TstRegrasCaixas::mostraOInicio()
{
    const qint64 longa = insereLonga();
    frmTeste_Caixas &f = abre(longa);
    QStringList erradas;
    auto confere = [&](const char *quando) {
        for (QLineEdit *c : f.findChildren<QLineEdit *>())
            if (c->cursorPosition() != 0)
                erradas << QStringLiteral("%1, %2: \"%3\" mostra a partir de %4")
                               .arg(QLatin1String(quando), c->objectName(), c->text())
                               .arg(c->cursorPosition());
    };
    confere("aberto");
    f.cmdEdit->click();
    f.cmdCancel->click();
    confere("Cancela&r");
    f.cmdEdit->click();
    f.cmdSalvar->click();
    QVERIFY(!f.emEdicao());
    confere("&Confirmar");
    f.mostraChave();
    confere("mostrado de novo");
    QVERIFY2(erradas.isEmpty(), qPrintable(erradas.join(QLatin1Char('\n'))));
}

// Undo gives a shortened stored text back as it was shown, and nothing
// longer than the limit besides.
void TstRegrasCaixas::desfazSoAteOMostrado()
{
    const qint64 cod = insereLonga();
    frmTeste_Caixas &f = abre(cod);
    const QString longo = f.txtTexto->text();
    f.cmdEdit->click();
    f.txtTexto->setFocus();
    f.txtTexto->end(false);
    QTest::keyClick(f.txtTexto, Qt::Key_Backspace);
    QCOMPARE(f.txtTexto->text(), longo.chopped(1));
    QTest::keySequence(f.txtTexto, QKeySequence(QKeySequence::Undo));
    QCOMPARE(f.txtTexto->text(), longo);
    // A paste cut to the limit, then every undo and redo there is.
    f.txtTexto->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("Xisto com granada e estaurolita"));
    QTest::keySequence(f.txtTexto, QKeySequence(QKeySequence::Paste));
    QCOMPARE(f.txtTexto->text(), QStringLiteral("Xisto com "));
    for (int i = 0; i < 3; ++i) {
        QTest::keySequence(f.txtTexto, QKeySequence(QKeySequence::Undo));
        QVERIFY2(f.txtTexto->text().size() <= 10 || f.txtTexto->text() == longo, qPrintable(f.txtTexto->text()));
        QTest::keySequence(f.txtTexto, QKeySequence(QKeySequence::Redo));
        QVERIFY2(f.txtTexto->text().size() <= 10 || f.txtTexto->text() == longo, qPrintable(f.txtTexto->text()));
    }
    f.cmdSalvar->click();
    QVERIFY(!f.emEdicao());
    const QString gravado =
        cnPrincipal.scalar(QStringLiteral("SELECT TEXTO FROM TT_CAIXA WHERE COD = ?1"), {cod})->toString();
    QVERIFY2(gravado.size() <= 10 || gravado == longo, qPrintable(gravado));
}

void TstRegrasCaixas::pontoNasCaixasDecimais_data()
{
    QTest::addColumn<QString>("nomeCaixa");
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("guardado");
    QTest::newRow("declarada decimal") << "txtDecimal" << "DECIMAL_TXT" << "'1.5'";
    QTest::newRow("texto sobre coluna REAL") << "txtReal" << "VALOR_REAL" << "1.5";
    QTest::newRow("valor calculado da caixa") << "txtCalculado" << "CALCULADO" << "1.5";
}

// Typed "1.5" in every box stored as a decimal: shown "1,5", stored 1.5.
void TstRegrasCaixas::pontoNasCaixasDecimais()
{
    QFETCH(QString, nomeCaixa);
    QFETCH(QString, coluna);
    QFETCH(QString, guardado);
    frmTeste_Caixas &f = abre(-1);
    QLineEdit *c = caixa(f, nomeCaixa);
    digita(c, QStringLiteral("1.5"));
    QCOMPARE(c->text(), QStringLiteral("1,5"));
    f.cmdSalvar->click();
    QVERIFY2(amb->rec.caixas.isEmpty(), qPrintable(amb->rec.textos().join(QLatin1Char('|'))));
    QCOMPARE(cnPrincipal.scalar(QStringLiteral("SELECT quote(%1) FROM TT_CAIXA WHERE COD = ?1").arg(coluna),
                                {frmTeste_Caixas::pk})
                 ->toString(),
             guardado);
}

// A box for whole numbers refuses a decimal with "Campo numérico.".
void TstRegrasCaixas::inteiroRecusaDecimal()
{
    frmTeste_Caixas &f = abre(-1);
    digita(f.txtNumero, QStringLiteral("1.5"));
    QCOMPARE(f.txtNumero->text(), QStringLiteral("1.5"));
    f.cmdSalvar->click();
    QCOMPARE(amb->rec.textos(), QStringList{frase::numerico});
    QVERIFY(f.emEdicao());
    QCOMPARE(cnPrincipal.scalar(QStringLiteral("SELECT count(*) FROM TT_CAIXA"))->toInt(), 0);
}

namespace {
// The inputs Tab reaches from the first box, once round.
QStringList volta(frmTeste_Caixas &f, QWidget *inicio)
{
    inicio->setFocus();
    QStringList nomes;
    for (int i = 0; i < 30; ++i) {
        QWidget *w = f.focusWidget();
        QTest::keyClick(w ? w : &f, Qt::Key_Tab);
        w = f.focusWidget();
        if (w && qobject_cast<QComboBox *>(w->parentWidget()))
            w = w->parentWidget();
        if (!w || w == inicio)
            break;
        if (!qobject_cast<QPushButton *>(w))
            nomes << w->objectName();
    }
    return nomes;
}
} // namespace

void TstRegrasCaixas::tabNaOrdemDeLeitura()
{
    frmTeste_Caixas &f = abre(-1);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QCOMPARE(volta(f, f.txtTexto),
             (QStringList{"txtNumero", "txtDecimal", "txtReal", "txtMedida", "cbSituacao", "txtCalculado"}));
    // Shift+Tab goes back the same way.
    f.txtReal->setFocus();
    QTest::keyClick(f.txtReal, Qt::Key_Backtab);
    QCOMPARE(f.focusWidget(), f.txtDecimal);
    // A box hidden is passed over, and found in its place when shown again.
    f.txtReal->hide();
    QCOMPARE(volta(f, f.txtTexto),
             (QStringList{"txtNumero", "txtDecimal", "txtMedida", "cbSituacao", "txtCalculado"}));
    f.txtReal->show();
    QCOMPARE(volta(f, f.txtTexto),
             (QStringList{"txtNumero", "txtDecimal", "txtReal", "txtMedida", "cbSituacao", "txtCalculado"}));
    f.hide();
}

namespace {
class frmTeste_OrdemPropria : public frmTeste_Caixas {
public:
    frmTeste_OrdemPropria() { ordemPropria({txtDecimal, txtNumero}); }
};
} // namespace

// Where a window gives its own order, its inputs take the places the
// reading order gives them, in that order.
void TstRegrasCaixas::tabComOrdemPropria()
{
    frmTeste_Caixas::pk = -1;
    frmTeste_OrdemPropria f;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QCOMPARE(volta(f, f.txtTexto),
             (QStringList{"txtDecimal", "txtNumero", "txtReal", "txtMedida", "cbSituacao", "txtCalculado"}));
    f.hide();
}

QTEST_MAIN(TstRegrasCaixas)
#include "tst_regras_caixas.moc"
