// Structures of an outcrop: record window (save, show, change, delete,
// range checks, key filters, check order) and list.
#include "ApoioFilhos.h"
#include "Teclado.h"
#include "frmEstruturas.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace {
// Two rocks go on the test outcrop: granite type 101 at level "12.5", and basalt type 123 with no
// level. A third rock goes on a second outcrop, 'AB-0002'. The rock list in the window must hold
// only the first two.
struct Ambiente : AmbienteAfloramento {
    qint64 granito = 0, basalto = 0;
    Ambiente()
    {
        const qint64 outro = insere(QStringLiteral("INSERT INTO BV_CADASTRO_LOCALIZACAO (AFLO_CAMPO) VALUES ('AB-0002')"), {});
        const QString sqlRocha = QStringLiteral("INSERT INTO BV_ROCHAS (COD_AFLORAMENTO_TEMP, COD_TIPO_ROCHA, COTA) VALUES (?1, ?2, ?3)");
        granito = insere(sqlRocha, {aflo, 101, QStringLiteral("12.5")});
        basalto = insere(sqlRocha, {aflo, 123, QVariant()});
        insere(sqlRocha, {outro, 102, QStringLiteral("1")});
    }
};

// A key of -1 opens a blank record, in edit mode with acao 1; a stored key opens that structure
// read-only.
frmIncluir_Estruturas &abre(qint64 pk) { return abreEditor<frmIncluir_Estruturas>(pk); }

// Counts structures of every outcrop, so a save made anywhere shows up in the count.
int conta() { return cnPrincipal.scalar(QStringLiteral("SELECT count(*) FROM BV_ATITUDE_ESTRUTURAS"))->toInt(); }

// The stored row as "col=value" texts, NULL shown as <NULL>.
QStringList linha(qint64 k)
{
    // The column order is fixed: 0 outcrop, 1 type, 2 name, 3 azimuth, 4 dip, 5 sense, 6 throw, 7
    // rock. The indexes used in mostraAlteraApaga and the grava_data rows depend on it.
    auto st = cnPrincipal.query(QStringLiteral("SELECT COD_AFLORAMENTO_TEMP, COD_ESTRUTURA, NM_ESTRUTURA, ANG_NORTE, "
                                               "MERGULHO_CAIMENTO, COD_SENTIDO, DESLOCAMENTO_M, COD_TIPO_ROCHA "
                                               "FROM BV_ATITUDE_ESTRUTURAS WHERE COD_ATITU_ESTRUTURA_TEMP = ?1"),
                                {k});
    // With no row the list stays empty. After a delete it compares equal to an empty QStringList.
    QStringList l;
    if (st.next())
        for (int i = 0; i < st.columnCount(); ++i)
            l << (st.isNull(i) ? QStringLiteral("<NULL>") : st.text(i));
    return l;
}
} // namespace

class TstJanelaEstruturas : public QObject {
    Q_OBJECT
    std::unique_ptr<Ambiente> amb;
    // The recorder belongs to the environment, so each test function and each data row starts with
    // no recorded messages.
    MessageRecorder &rec() { return amb->rec; }

private slots:
    // A fresh environment for each run: new outcrop, rocks and recorder.
    void init() { amb = std::make_unique<Ambiente>(); }
    void cleanup() { amb.reset(); }

    void novaEstrutura();
    void grava_data();
    void grava();
    void mostraAlteraApaga();
    void faixas_data();
    void faixas();
    void teclas();
    void faixaSoAoTrocarDeControle();
    void ordemDasVerificacoes_data();
    void ordemDasVerificacoes();
    void lista();
};

void TstJanelaEstruturas::novaEstrutura()
{
    frmIncluir_Estruturas &f = abre(-1);
    QCOMPARE(f.windowTitle(), QStringLiteral("Cadastrar Estrutura do Afloramento"));
    QVERIFY(f.emEdicao());
    QCOMPARE(frmIncluir_Estruturas::acao, 1);
    QCOMPARE(f.cmdAdd->toolTip(), QStringLiteral("Incluir nova Estrutura do Afloramento"));
    QCOMPARE(f.cmdEdit->toolTip(), QStringLiteral("Alterar Estrutura do Afloramento"));
    QCOMPARE(f.cmdDelete->toolTip(), QStringLiteral("Excluir Estrutura do Afloramento"));
    // rocks: blank first, then by type name, the type code first
    QCOMPARE(entradas(f.cbRocha), QStringList({"", "123  Basalto  1  13  Cota:", "101  Granito  1  11  Cota:12,5"}));
    // The blank entry carries 0. Choosing it stores NULL as the rock, as shown later in
    // mostraAlteraApaga.
    QCOMPARE(f.cbRocha->itemData(0).toLongLong(), 0);
    const QStringList sentidos = entradas(f.cbSentido);
    QCOMPARE(sentidos.value(0), QString());
    QVERIFY(sentidos.contains(QStringLiteral("1   N")));
    QVERIFY(entradas(f.cbEstrutura).contains(QStringLiteral("Foliação")));
    QVERIFY(f.cbEstrutura->isEditable());
    QVERIFY(!f.cbRocha->isEditable() && !f.cbSentido->isEditable());
    // Typing limits per box: azimuth 3 digits, dip 2, throw 6, name 100.
    QCOMPARE(limiteDigitacao(f.TxtAngulo), 3);
    QCOMPARE(limiteDigitacao(f.TxtMergulho), 2);
    QCOMPARE(limiteDigitacao(f.TxtValor), 6);
    QCOMPARE(limiteDigitacao(f.txtNomeEstrut), 100);
}

void TstJanelaEstruturas::grava_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("angulo");
    QTest::addColumn<QString>("mergulho");
    QTest::addColumn<QString>("rejeito");
    QTest::addColumn<bool>("comRocha");
    QTest::addColumn<int>("sentido");
    // An empty name and an empty throw are stored as empty text, while empty azimuth, dip, sense
    // and rock are stored as NULL. Sense 0 is the blank entry, so it also gives NULL.
    QTest::addColumn<QStringList>("gravado"); // from COD_ESTRUTURA on
    QTest::newRow("só o tipo") << "" << "" << "" << "" << false << 0
                               << QStringList({"4", "", "<NULL>", "<NULL>", "<NULL>", "", "<NULL>"});
    // An azimuth of only spaces is stored like an empty one: NULL, not "  ".
    QTest::newRow("brancos na direção") << "" << "  " << "" << "" << false << 0
                                        << QStringList({"4", "", "<NULL>", "<NULL>", "<NULL>", "", "<NULL>"});
    // The throw typed as "12,5" is stored with a dot as "12.5". "ROCHA" stands for the granite
    // key, which is only known once the environment exists.
    QTest::newRow("completa") << "S0 principal" << "360" << "90" << "12,5" << true << 3
                              << QStringList({"4", "S0 principal", "360", "90", "3", "12.5", "ROCHA"});
    QTest::newRow("zeros") << "x" << "0" << "0" << "0" << false << 0
                           << QStringList({"4", "x", "0", "0", "<NULL>", "0", "<NULL>"});
}

void TstJanelaEstruturas::grava()
{
    QFETCH(QString, nome);
    QFETCH(QString, angulo);
    QFETCH(QString, mergulho);
    QFETCH(QString, rejeito);
    QFETCH(bool, comRocha);
    QFETCH(int, sentido);
    QFETCH(QStringList, gravado);
    frmIncluir_Estruturas &f = abre(-1);
    // Type code 4 is chosen in every row; the expected rows all begin with "4".
    escolhe(f.cbEstrutura, 4);
    f.txtNomeEstrut->setText(nome);
    f.TxtAngulo->setText(angulo);
    f.TxtMergulho->setText(mergulho);
    f.TxtValor->setText(rejeito);
    escolhe(f.cbRocha, comRocha ? amb->granito : 0);
    escolhe(f.cbSentido, sentido);
    // On failure the recorded message texts are printed, so the reason for the refused save is
    // visible.
    QVERIFY2(f.Confirmar(), qPrintable(rec().textos().join('|')));
    QVERIFY(rec().caixas.isEmpty());
    // Confirmar leaves the new key in the static pk, and that key is how the row is found.
    const qint64 k = frmIncluir_Estruturas::pk;
    QVERIFY(k > 0);
    QVERIFY(!f.emEdicao());
    gravado.replaceInStrings(QStringLiteral("ROCHA"), QString::number(amb->granito));
    // The outcrop key is prepended because linha returns it as column 0.
    QCOMPARE(linha(k), QStringList{QString::number(amb->aflo)} + gravado);
    // shown again as stored, the throw with ","
    QCOMPARE(f.TxtValor->text(), rejeito);
    // The azimuth box shows the trimmed text, so "  " reads back as "".
    QCOMPARE(f.TxtAngulo->text(), angulo.trimmed());
    QCOMPARE(f.txtNomeEstrut->text(), nome);
}

void TstJanelaEstruturas::mostraAlteraApaga()
{
    // The stored throw '0.75' uses a dot. The window must show it as "0,75".
    cnPrincipal.exec(QStringLiteral("INSERT INTO BV_ATITUDE_ESTRUTURAS (COD_AFLORAMENTO_TEMP, COD_ESTRUTURA, NM_ESTRUTURA, "
                                    "ANG_NORTE, MERGULHO_CAIMENTO, COD_SENTIDO, DESLOCAMENTO_M, COD_TIPO_ROCHA) "
                                    "VALUES (?1, 5, 'Sn', 120, 45, 2, '0.75', ?2)"),
                     {amb->aflo, amb->basalto});
    const qint64 k = cnPrincipal.lastInsertId();
    frmIncluir_Estruturas &f = abre(k);
    QVERIFY(!f.emEdicao());
    QVERIFY(!f.TxtAngulo->isEnabled() && !f.cbEstrutura->isEnabled());
    // Type code 5 is shown by its name from the lookup.
    QCOMPARE(f.cbEstrutura->currentText(), QStringLiteral("Xistosidade"));
    QCOMPARE(f.txtNomeEstrut->text(), QStringLiteral("Sn"));
    QCOMPARE(f.TxtAngulo->text(), QStringLiteral("120"));
    QCOMPARE(f.TxtMergulho->text(), QStringLiteral("45"));
    QCOMPARE(f.TxtValor->text(), QStringLiteral("0,75"));
    QCOMPARE(f.cbSentido->currentData().toLongLong(), 2);
    QCOMPARE(f.cbRocha->currentData().toLongLong(), amb->basalto);

    // Alterar enables the boxes that the read-only view had disabled.
    f.Alterar();
    QVERIFY(f.TxtAngulo->isEnabled());
    f.TxtAngulo->setText(QStringLiteral("7"));
    escolhe(f.cbRocha, 0); // the blank entry: NULL
    QVERIFY(f.Confirmar());
    // The key does not change, so Confirmar updated the existing row instead of inserting a new
    // one.
    QCOMPARE(frmIncluir_Estruturas::pk, k);
    QCOMPARE(linha(k).value(3), QStringLiteral("7"));
    QCOMPARE(linha(k).value(7), QStringLiteral("<NULL>"));

    // The recorder answers the confirmation with OK. The row is gone and pk becomes -1. The window
    // stays open with its boxes cleared, but the outcrop code is kept.
    f.Apagar(); // OK
    QCOMPARE(rec().textos(), QStringList{"Deseja realmente excluir esta Estrutura?"});
    QCOMPARE(conta(), 0);
    QCOMPARE(frmIncluir_Estruturas::pk, -1);
    QVERIFY(Forms::isLoaded<frmIncluir_Estruturas>());
    QCOMPARE(f.TxtAngulo->text(), QString());
    QCOMPARE(f.txtCod->text(), QString::number(amb->aflo));
    rec().limpa();
    // With pk at -1 there is nothing to delete, so only the warning appears.
    f.Apagar();
    QCOMPARE(rec().textos(), QStringList{"Não há item selecionado."});
}

void TstJanelaEstruturas::faixas_data()
{
    // Azimuth must be in 0..360 and dip in 0..90. An out-of-range value is cleared with a message.
    // Blanks and "1 2" are cleared without any message.
    QTest::addColumn<bool>("angulo"); // else dip
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("depois");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("360") << true << "360" << "360" << "";
    QTest::newRow("0") << true << "0" << "0" << "";
    QTest::newRow("361") << true << "361" << "" << "ÂNGULO fora do intervalo.";
    QTest::newRow("brancos") << true << "   " << "" << "";
    QTest::newRow("dígitos separados") << true << "1 2" << "" << "";
    QTest::newRow("mergulho 90") << false << "90" << "90" << "";
    QTest::newRow("mergulho 91") << false << "91" << "" << "MERGULHO fora do intervalo.";
}

void TstJanelaEstruturas::faixas()
{
    QFETCH(bool, angulo);
    QFETCH(QString, texto);
    QFETCH(QString, depois);
    QFETCH(QString, mensagem);
    frmIncluir_Estruturas &f = abre(-1);
    f.show();
    // Without an active window, setFocus sends no FocusOut, and the check would not run.
    QApplication::setActiveWindow(&f); // focus events need the active window
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QLineEdit *caixa = angulo ? f.TxtAngulo : f.TxtMergulho;
    caixa->setFocus();
    caixa->setText(texto);
    f.txtNomeEstrut->setFocus(); // leaving the box runs its range check
    QCOMPARE(caixa->text(), depois);
    QCOMPARE(rec().textos(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
    // On an error the focus returns to the box, so the user stays on the bad value.
    if (!mensagem.isEmpty())
        QCOMPARE(f.focusWidget(), caixa);

    // the save runs the same check: an out-of-range value is never written
    rec().limpa();
    // A type is chosen so that the missing-type check cannot be the reason for a refusal.
    escolhe(f.cbEstrutura, 1);
    caixa->setText(texto);
    QCOMPARE(f.Confirmar(), mensagem.isEmpty());
    QCOMPARE(rec().textos(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
    // Blank or cleared values still save a row; only an out-of-range value prevents the insert.
    QCOMPARE(conta(), mensagem.isEmpty() ? 1 : 0);
}

void TstJanelaEstruturas::faixaSoAoTrocarDeControle()
{
    // The window losing the activation (its own "Valor inválido" box, another
    // window) is no leaving of the box: one message at a time.
    frmIncluir_Estruturas &f = abre(-1);
    // 999 is above the 360 limit for the azimuth.
    f.TxtAngulo->setText(QStringLiteral("999"));
    // Activation and popup reasons must not run the range check, so no message is recorded and the
    // text stays unchanged.
    for (Qt::FocusReason r : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
        QFocusEvent saida(QEvent::FocusOut, r);
        QCoreApplication::sendEvent(f.TxtAngulo, &saida);
    }
    QCOMPARE(rec().textos(), QStringList());
    QCOMPARE(f.TxtAngulo->text(), QStringLiteral("999"));
    // A Tab focus-out counts as leaving the box and gives the range message.
    QFocusEvent tab(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(f.TxtAngulo, &tab);
    QCOMPARE(rec().textos(), QStringList{QStringLiteral("ÂNGULO fora do intervalo.")});
}

void TstJanelaEstruturas::teclas()
{
    frmIncluir_Estruturas &f = abre(-1);
    f.show();
    // The letter is dropped with a "Valor inválido" box titled "Atenção", and the digits on both
    // sides are kept.
    QTest::keyClicks(f.TxtAngulo, QStringLiteral("1a2"));
    QCOMPARE(f.TxtAngulo->text(), QStringLiteral("12"));
    QCOMPARE(rec().caixas.size(), 1);
    QCOMPARE(rec().caixas[0].texto, QStringLiteral("Valor inválido"));
    QCOMPARE(rec().caixas[0].titulo, QStringLiteral("Atenção"));
    QCOMPARE(rec().caixas[0].icone, MsgIcone::Informacao);
    // The minus sign is refused in the dip box, and each refused key adds one more box.
    QTest::keyClicks(f.TxtMergulho, QStringLiteral("-4"));
    QCOMPARE(f.TxtMergulho->text(), QStringLiteral("4"));
    QCOMPARE(rec().caixas.size(), 2);
    QTest::keyClick(f.TxtMergulho, Qt::Key_Backspace);
    QCOMPARE(f.TxtMergulho->text(), QString());
    rec().limpa();
    // A typed dot in the throw becomes a comma.
    QTest::keyClicks(f.TxtValor, QStringLiteral("12.5"));
    QCOMPARE(f.TxtValor->text(), QStringLiteral("12,5"));
    // The name box takes letters and dots without a box.
    QTest::keyClicks(f.txtNomeEstrut, QStringLiteral("S1.a"));
    QCOMPARE(f.txtNomeEstrut->text(), QStringLiteral("S1.a"));
    QVERIFY(rec().caixas.isEmpty());
}

void TstJanelaEstruturas::ordemDasVerificacoes_data()
{
    QTest::addColumn<QString>("rejeito");
    QTest::addColumn<bool>("comTipo");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("foco");
    // The throw is checked before the type. "1,2,3" fails as "Campo numérico." even when no type
    // is chosen.
    QTest::newRow("rejeito antes do tipo") << "1,2,3" << false << "Campo numérico." << "TxtValor";
    QTest::newRow("rejeito com tipo") << "abc" << true << "Campo numérico." << "TxtValor";
    // A valid throw "1,5" without a type reaches the type check, which moves the focus to the type
    // box.
    QTest::newRow("sem tipo") << "1,5" << false << "O preenchimento do campo TIPO DE ESTRUTURA é obrigatório."
                              << "cbEstrutura";
}

void TstJanelaEstruturas::ordemDasVerificacoes()
{
    QFETCH(QString, rejeito);
    QFETCH(bool, comTipo);
    QFETCH(QString, mensagem);
    QFETCH(QString, foco);
    frmIncluir_Estruturas &f = abre(-1);
    f.show();
    f.TxtValor->setText(rejeito);
    escolhe(f.cbEstrutura, comTipo ? 2 : 0);
    // The focus starts on the name box, so the focus checked afterwards shows where the failing
    // check put it.
    f.txtNomeEstrut->setFocus();
    QVERIFY(!f.Confirmar());
    QCOMPARE(rec().textos(), QStringList{mensagem});
    QCOMPARE(f.focusWidget()->objectName(), foco);
    if (foco == QStringLiteral("TxtValor"))
        QCOMPARE(f.TxtValor->text(), QString()); // emptied
    // A refused save keeps the window in edit mode and writes nothing.
    QVERIFY(f.emEdicao());
    QCOMPARE(conta(), 0);
}

void TstJanelaEstruturas::lista()
{
    // Only the first row can be listed. The second has type 999, which the test expects to be left
    // out, and the third belongs to another outcrop key.
    cnPrincipal.exec(QStringLiteral("INSERT INTO BV_ATITUDE_ESTRUTURAS (COD_AFLORAMENTO_TEMP, COD_ESTRUTURA, NM_ESTRUTURA) "
                                    "VALUES (?1, 4, 'S1'), (?1, 999, 'sem tipo no cadastro'), (?1 + 1, 4, 'outro')"),
                     {amb->aflo});
    frmEstruturas &l = Forms::get<frmEstruturas>();
    QVERIFY(colunasInteiras(l, l.grid));
    QCOMPARE(l.windowTitle(), QStringLiteral("Estrutura do Afloramento"));
    QCOMPARE(l.cmdIncluir->text(), QStringLiteral("&Incluir Estrutura"));
    QCOMPARE(l.cmdIncluir->toolTip(), QStringLiteral("Incluir nova Estrutura"));
    QCOMPARE(l.lblDica->text(), QStringLiteral("Dê um duplo clique numa linha do grid para abrir uma estrutura."));
    QCOMPARE(l.grid->objectName(), QStringLiteral("MSF_Estrutura"));
    // Two rows means the header row plus the row for S1 alone.
    QCOMPARE(l.grid->rows(), 2);
    QCOMPARE(QStringList({l.grid->textMatrix(0, 1), l.grid->textMatrix(0, 2), l.grid->textMatrix(0, 3)}),
             QStringList({"Nº", "Tipo", "Nome"}));
    QCOMPARE(l.grid->textMatrix(1, 2), QStringLiteral("Foliação"));
    QCOMPARE(l.grid->textMatrix(1, 3), QStringLiteral("S1"));
    // Before a data row is selected, a double click only gives the selection warning.
    l.DuploClique();
    QCOMPARE(rec().textos(), QStringList{"Selecione um item no grid."});
    rec().limpa();

    // Double click on the row: the record window opens modally on it.
    QString visto;
    // The zero-delay timer runs inside the modal loop that DuploClique opens. It reads the window,
    // and Sair closes it so that DuploClique can return.
    QTimer::singleShot(0, this, [&] {
        frmIncluir_Estruturas &f = Forms::get<frmIncluir_Estruturas>();
        visto = f.txtNomeEstrut->text() + QLatin1Char('|') + f.txtCod->text() + QLatin1Char('|') +
                (f.isModal() ? QStringLiteral("modal") : QString());
        f.Sair();
    });
    l.mostra();
    // Row 1 is the first data row; row 0 holds the headers.
    l.grid->setRow(1);
    l.DuploClique();
    QCOMPARE(visto, QStringLiteral("S1|%1|modal").arg(amb->aflo));
    QVERIFY(rec().caixas.isEmpty());
}

QTEST_MAIN(TstJanelaEstruturas)
#include "tst_janela_estruturas.moc"
