// The thin-section register: the laboratory-number boxes (leaving them and
// at the save), the field number from cost centre and outcrop, the save's
// checks in order, the stored numbers shown back, the sample kept as the
// window's context, a storage place of code 0, and the current thin section
// handed to the microscopy.
#include "ApoioPetrografia.h"
#include "RegrasLamina.h"
#include "frmClasPetro.h"
#include "frmIncluir_Petro.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace petro_teste;

class TstLamina : public QObject {
    Q_OBJECT
    std::unique_ptr<Ambiente> amb;
    MessageRecorder &rec() { return amb->rec; }
    qint64 amostra = 0;

    // The register on its registered sample, the thin-section register opened from it.
    frmClasPetro &abre()
    {
        frmIncluir_Petro::pk = amostra;
        Forms::get<frmIncluir_Petro>().Microscopia();
        return *Forms::loaded<frmClasPetro>();
    }
    void preenche(frmClasPetro &f)
    {
        QVERIFY(escolhe(f.cbNPetrografo, QStringLiteral("Roberto Tavares")));
        QVERIFY(escolhe(f.cbTSecao, QStringLiteral("Lâmina delgada")));
        QVERIFY(escolhe(f.cbArmSecao, QStringLiteral("Superintendência Regional de Belém")));
    }
    QString coluna(const QString &c)
    {
        return valorEm(cnPetrografia, QStringLiteral("SELECT %1 FROM PET_CADASTRO_LAMINA WHERE COD_LAMINA = ?1").arg(c),
                       {frmClasPetro::pk})
            .toString();
    }

private slots:
    void init()
    {
        amb = std::make_unique<Ambiente>();
        amostra = amb->amostra(amb->granito, QStringLiteral("AR-0001-A"));
        amb->registra(amostra, QStringLiteral("AR-0001-A"));
        amb->petrografo(4, QStringLiteral("Roberto Tavares"));
    }
    void cleanup() { amb.reset(); }

    void caixasLab_data();
    void caixasLab();
    void caixaLabAoSair();
    void caixaLabAceitaPassaFoco_data();
    void caixaLabAceitaPassaFoco();
    void confirmarConfereCaixa_data();
    void confirmarConfereCaixa();
    void numeroCampo_data();
    void numeroCampo();
    void obrigatorios_data();
    void obrigatorios();
    void numeroLabGravado_data();
    void numeroLabGravado();
    void letraDoCampo();
    void abreLaminaGravada();
    void novoAposCancelarGravaParaAAmostra();
    void localCodigoZero();
    void apaga();
    void laminaAtual();
    void relacaoPetrografo();
};

void TstLamina::caixasLab_data()
{
    QTest::addColumn<int>("caixa"); // 0 letters, 1 digits, 2 letter
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("depois");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("duas letras") << 0 << "ab" << "" << "Tamanho inválido.";
    QTest::newRow("letra número letra") << 0 << "a1c" << "" << "Por favor informe somente três letras.";
    QTest::newRow("número no meio sem ser 1o 2o ou último") << 0 << "1ab" << "" << "Por favor informe somente três letras.";
    QTest::newRow("espaço no meio") << 0 << "a c" << "" << "Por favor informe somente três letras.";
    QTest::newRow("acento") << 0 << "ção" << "" << "Por favor informe somente três letras.";
    QTest::newRow("três letras") << 0 << "abc" << "ABC" << "";
    QTest::newRow("um dígito") << 1 << "7" << "007" << "";
    QTest::newRow("dois dígitos") << 1 << "42" << "042" << "";
    QTest::newRow("três dígitos") << 1 << "123" << "123" << "";
    QTest::newRow("dígito e letra") << 1 << "4x" << "" << "Por favor informe somente três números.";
    QTest::newRow("vírgula") << 1 << "1,5" << "" << "Por favor informe somente três números.";
    QTest::newRow("sinal") << 1 << "-1" << "" << "Por favor informe somente três números.";
    QTest::newRow("número na letra") << 2 << "3" << "" << "Por favor informe somente uma letra.";
    QTest::newRow("letra minúscula") << 2 << "b" << "B" << "";
    QTest::newRow("cedilha") << 2 << "ç" << "" << "Por favor informe somente uma letra.";
}

void TstLamina::caixasLab()
{
    QFETCH(int, caixa);
    QFETCH(QString, texto);
    QFETCH(QString, depois);
    QFETCH(QString, mensagem);
    frmClasPetro &f = abre();
    QLineEdit *c = QList<QLineEdit *>{f.txtNumLabLam_Char, f.txtNumLabLam_Num, f.txtLetraNumLab}[caixa];
    c->setText(texto);
    QCOMPARE(f.confereCaixaLab(c), mensagem.isEmpty());
    QCOMPARE(c->text(), depois);
    QCOMPARE(rec().textos(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
}

void TstLamina::caixaLabAoSair()
{
    // Leaving a box runs its check; an accepted box hands the focus on.
    frmClasPetro &f = abre();
    f.show();
    QApplication::setActiveWindow(&f);
    QVERIFY(QTest::qWaitForWindowActive(&f));
    f.txtNumLabLam_Char->setFocus();
    f.txtNumLabLam_Char->setText(QStringLiteral("abc"));
    f.txtNotas->setFocus();
    QCOMPARE(f.txtNumLabLam_Char->text(), QStringLiteral("ABC"));
    f.txtNumLabLam_Num->setFocus();
    f.txtNumLabLam_Num->setText(QStringLiteral("1,5"));
    f.txtNotas->setFocus();
    QCOMPARE(rec().textos(), QStringList{"Por favor informe somente três números."});
    QVERIFY(f.txtNumLabLam_Num->text().isEmpty());
    QCOMPARE(f.focusWidget(), f.txtNumLabLam_Num);
}

void TstLamina::caixaLabAceitaPassaFoco_data()
{
    QTest::addColumn<int>("caixa");       // 0 letters, 1 digits
    QTest::addColumn<QString>("texto");   // typed into the box
    QTest::addColumn<QString>("saida");   // how it is left: "" not at all, "Tab", "clique"
    QTest::addColumn<QString>("depois");  // the box's text after its check
    QTest::addColumn<QString>("foco");    // where the keyboard stays
    // Filled by typing: the keyboard goes on to the next box of the number.
    QTest::newRow("letras digitadas até encher") << 0 << "abc" << "" << "ABC" << "txtNumLabLam_Num";
    QTest::newRow("dígitos digitados até encher") << 1 << "007" << "" << "007" << "txtLetraNumLab";
    QTest::newRow("dígito, Tab") << 1 << "7" << "Tab" << "007" << "txtLetraNumLab";
    // A click puts the keyboard where it was clicked ("Bom polimento" went
    // into the laboratory number).
    QTest::newRow("dígito, clique em Notas") << 1 << "7" << "clique" << "007" << "txtNotas";
    QTest::newRow("dois dígitos, clique em Notas") << 1 << "12" << "clique" << "012" << "txtNotas";
    // Refused as it is left: emptied, it takes the keyboard back (the Parts).
    QTest::newRow("duas letras, clique em Notas: recusadas") << 0 << "ab" << "clique" << "" << "txtNumLabLam_Char";
}

void TstLamina::caixaLabAceitaPassaFoco()
{
    QFETCH(int, caixa);
    QFETCH(QString, texto);
    QFETCH(QString, saida);
    QFETCH(QString, depois);
    QFETCH(QString, foco);
    frmClasPetro &f = abre();
    f.show();
    QApplication::setActiveWindow(&f);
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QLineEdit *c = caixa == 0 ? f.txtNumLabLam_Char : f.txtNumLabLam_Num;
    c->setFocus();
    for (QChar k : texto)
        QTest::keyClicks(QApplication::focusWidget(), QString(k));
    if (saida == QLatin1String("Tab"))
        QTest::keyClick(c, Qt::Key_Tab);
    else if (saida == QLatin1String("clique"))
        QTest::mouseClick(f.txtNotas->viewport(), Qt::LeftButton);
    QCOMPARE(c->text(), depois);
    QTRY_COMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), foco);
    // and it stays there: typed, it goes there
    QTest::qWait(20);
    QCOMPARE(QApplication::focusWidget()->objectName(), foco);
    if (foco == QLatin1String("txtNotas")) {
        QTest::keyClicks(f.txtNotas, QStringLiteral("Bom polimento W1"));
        QCOMPARE(f.txtNotas->toPlainText(), QStringLiteral("Bom polimento W1"));
        QVERIFY(!f.txtLetraNumLab->text().contains(QLatin1Char('W')));
    }
    if (depois.isEmpty())
        QCOMPARE(rec().textos(), QStringList{"Tamanho inválido."});
    else
        QVERIFY(rec().caixas.isEmpty());
}

void TstLamina::confirmarConfereCaixa_data()
{
    QTest::addColumn<bool>("atalho");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("gravado");
    for (const bool atalho : {false, true}) {
        // The access key clicks the button without moving the focus.
        const char *como = atalho ? "tecla de acesso" : "clique";
        QTest::addRow("recusado, %s", como) << atalho << "a c" << "Por favor informe somente três letras." << "";
        QTest::addRow("aceito, %s", como) << atalho << "abc" << "" << "ABC";
    }
}

void TstLamina::confirmarConfereCaixa()
{
    // "&Confirmar" (click or Alt+C) with the focus still in a box checks it
    // first; a refusal stops the save.
    QFETCH(bool, atalho);
    QFETCH(QString, texto);
    QFETCH(QString, mensagem);
    QFETCH(QString, gravado);
    frmClasPetro &f = abre();
    preenche(f);
    f.show();
    QApplication::setActiveWindow(&f);
    QVERIFY(QTest::qWaitForWindowActive(&f));
    f.txtNumLabLam_Char->setFocus();
    f.txtNumLabLam_Char->setText(texto);
    if (atalho)
        f.Confirmar();
    else
        QTest::mouseClick(f.cmdSalvar, Qt::LeftButton);
    QCOMPARE(rec().textos(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
    QCOMPARE(valorEm(cnPetrografia, QStringLiteral("SELECT COUNT(*) FROM PET_CADASTRO_LAMINA")).toInt(),
             gravado.isEmpty() ? 0 : 1);
    if (!gravado.isEmpty())
        QCOMPARE(coluna(QStringLiteral("NUM_LAB_LAMINA")), gravado);
    else
        QVERIFY(f.emEdicao());
}

void TstLamina::numeroCampo_data()
{
    QTest::addColumn<QString>("centro");
    QTest::addColumn<QString>("afloramento");
    QTest::addColumn<QString>("numero");
    QTest::newRow("completo") << "1523" << "AR-0001" << "1523-AR-R-0001";
    QTest::newRow("centro vazio") << "" << "AR-0001" << "-AR-R-0001";
    QTest::newRow("centro longo") << "152399" << "AR-0001" << "1523-AR-R-0001";
    QTest::newRow("afloramento curto") << "1523" << "AR-01" << "1523-AR-R-01";
}

void TstLamina::numeroCampo()
{
    // Built at the opening from the sample's outcrop as stored (its cost
    // centre the session's while the outcrop has none), and stored.
    QFETCH(QString, centro);
    QFETCH(QString, afloramento);
    QFETCH(QString, numero);
    strCentroCusto = centro;
    *amb->numeroCampo = afloramento;
    cnPrincipal.exec(QStringLiteral("UPDATE BV_CADASTRO_LOCALIZACAO SET AFLO_CAMPO = ?1 WHERE COD_AFLORAMENTO_TEMP = ?2"),
                     {afloramento, amb->aflo});
    QCOMPARE(numeroCampoLamina(centro, afloramento), numero);
    frmClasPetro &f = abre();
    QCOMPARE(f.txtNumCampoLam->text(), numero);
    QVERIFY(!f.txtNumCampoLam->isEnabled());
    preenche(f);
    QVERIFY(f.Confirmar());
    QCOMPARE(coluna(QStringLiteral("NUM_CAMPO_LAMINA")), numero);
}

void TstLamina::obrigatorios_data()
{
    QTest::addColumn<int>("faltando");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("petrógrafo") << 0 << "O preenchimento do campo NOME DO PETRÓGRAFO é obrigatório.";
    QTest::newRow("tipo de seção") << 1 << "O preenchimento do campo TIPO DE SEÇÃO é obrigatório.";
    QTest::newRow("local") << 2 << "O preenchimento do campo LOCAL DE ARMAZENAMENTO DA SEÇÃO é obrigatório.";
}

void TstLamina::obrigatorios()
{
    // Each missing choice is reported alone, in screen order: the ones
    // before it are chosen, the ones after it are left empty.
    QFETCH(int, faltando);
    QFETCH(QString, mensagem);
    frmClasPetro &f = abre();
    const QList<LookupCombo *> combos{f.cbNPetrografo, f.cbTSecao, f.cbArmSecao};
    for (int i = 0; i < faltando; ++i)
        combos[i]->setCurrentIndex(0);
    QVERIFY(!f.Confirmar());
    QCOMPARE(rec().textos(), QStringList{mensagem});
    QVERIFY(f.emEdicao());
    QCOMPARE(valorEm(cnPetrografia, QStringLiteral("SELECT COUNT(*) FROM PET_CADASTRO_LAMINA")).toInt(), 0);
}

void TstLamina::numeroLabGravado_data()
{
    QTest::addColumn<QString>("letras");
    QTest::addColumn<QString>("numeros");
    QTest::addColumn<QString>("letra");
    QTest::addColumn<QString>("gravado");
    QTest::newRow("nenhum") << "" << "" << "" << "";
    QTest::newRow("só letras") << "ABC" << "" << "" << "ABC";
    QTest::newRow("sem letra final") << "ABC" << "001" << "" << "ABC001";
    QTest::newRow("completo") << "ABC" << "001" << "A" << "ABC001A";
}

void TstLamina::numeroLabGravado()
{
    // Stored joined as the boxes hold it ('' for none, never NULL), shown
    // back by fixed positions.
    QFETCH(QString, letras);
    QFETCH(QString, numeros);
    QFETCH(QString, letra);
    QFETCH(QString, gravado);
    frmClasPetro &f = abre();
    preenche(f);
    f.txtNumLabLam_Char->setText(letras);
    f.txtNumLabLam_Num->setText(numeros);
    f.txtLetraNumLab->setText(letra);
    QVERIFY(f.Confirmar());
    QCOMPARE(valorEm(cnPetrografia, QStringLiteral("SELECT NUM_LAB_LAMINA IS NULL FROM PET_CADASTRO_LAMINA")).toInt(), 0);
    QCOMPARE(coluna(QStringLiteral("NUM_LAB_LAMINA")), gravado);
    QCOMPARE(f.txtNumLabLam_Char->text(), letras);
    QCOMPARE(f.txtNumLabLam_Num->text(), numeros);
    QCOMPARE(f.txtLetraNumLab->text(), letra);
}

void TstLamina::letraDoCampo()
{
    // The letter box takes letters only, in upper case; the stored number
    // ends with "-" and the letter.
    frmClasPetro &f = abre();
    preenche(f);
    f.txtLetra1->setFocus();
    QTest::keyClicks(f.txtLetra1, QStringLiteral("1-"));
    QKeyEvent acento(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QStringLiteral("é"));
    QCoreApplication::sendEvent(f.txtLetra1, &acento);
    QVERIFY(f.txtLetra1->text().isEmpty());
    QTest::keyClicks(f.txtLetra1, QStringLiteral("a"));
    QCOMPARE(f.txtLetra1->text(), QStringLiteral("A"));
    QVERIFY(f.Confirmar());
    QCOMPARE(coluna(QStringLiteral("NUM_CAMPO_LAMINA")), QStringLiteral("1523-AR-R-0001-A"));
    QCOMPARE(f.txtLetra1->text(), QStringLiteral("A"));
}

void TstLamina::abreLaminaGravada()
{
    // A stored section (of a sample above 9999) is found again and shown in
    // browse mode, its number rebuilt from the outcrop's present number as
    // stored, and saved so.
    amostra = amb->amostra(amb->granito, QStringLiteral("AR-0001-B"), 9, 12345);
    amb->registra(amostra, QStringLiteral("AR-0001-B"));
    cnPetrografia.exec(QStringLiteral("INSERT INTO PET_CADASTRO_LAMINA (COD_AMOSTRA, COD_TP_SECAO, COD_ARM_SECAO, "
                                      "NUM_LAB_LAMINA, NUM_CAMPO_LAMINA, NM_PETROGRAFO, DES_NOTAS) "
                                      "VALUES (?1, 3, 1, 'XYZ042B', '9999-AR-R-0001-C', 4, 'polida')"),
                       {amostra});
    const qint64 lamina = cnPetrografia.lastInsertId();
    *amb->numeroCampo = QStringLiteral("BB-0002");
    cnPrincipal.exec(QStringLiteral("UPDATE BV_CADASTRO_LOCALIZACAO SET AFLO_CAMPO = 'BB-0002' WHERE COD_AFLORAMENTO_TEMP = ?1"),
                     {amb->aflo});
    frmClasPetro &f = abre();
    QCOMPARE(frmClasPetro::pk, lamina);
    QVERIFY(!f.emEdicao());
    QVERIFY(f.cmdAdd->isHidden());
    QCOMPARE(f.txtTCodLamina->text(), QString::number(lamina));
    QCOMPARE(f.txtCodAmostra->text(), QStringLiteral("12345"));
    QCOMPARE(f.txtNumCampoLam->text(), QStringLiteral("1523-BB-R-0002"));
    QCOMPARE(f.txtLetra1->text(), QStringLiteral("C"));
    QCOMPARE(f.txtNumLabLam_Char->text() + f.txtNumLabLam_Num->text() + f.txtLetraNumLab->text(), QStringLiteral("XYZ042B"));
    QCOMPARE(f.cbTSecao->currentText(), QStringLiteral("Seção polida"));
    QCOMPARE(f.cbNPetrografo->currentText(), QStringLiteral("Roberto Tavares"));
    QCOMPARE(f.txtNotas->toPlainText(), QStringLiteral("polida"));
    f.Alterar();
    QVERIFY(f.Confirmar());
    QCOMPARE(coluna(QStringLiteral("NUM_CAMPO_LAMINA")), QStringLiteral("1523-BB-R-0002-C"));
    QCOMPARE(coluna(QStringLiteral("COD_AMOSTRA")), QStringLiteral("12345"));
    f.Alterar();
    f.txtLetra1->setText(QStringLiteral("D"));
    QVERIFY(f.Confirmar());
    QCOMPARE(coluna(QStringLiteral("NUM_CAMPO_LAMINA")), QStringLiteral("1523-BB-R-0002-D"));
}

void TstLamina::novoAposCancelarGravaParaAAmostra()
{
    // "Cancela&r" and "&Novo" keep the sample and the built number: the
    // entry begun then saves for the sample.
    frmClasPetro &f = abre();
    f.Cancelar();
    QCOMPARE(f.txtCodAmostra->text(), QString::number(amostra));
    QVERIFY(!f.cmdAdd->isHidden());
    f.Novo();
    QCOMPARE(f.txtNumCampoLam->text(), QStringLiteral("1523-AR-R-0001"));
    preenche(f);
    QVERIFY(f.Confirmar());
    QVERIFY(rec().caixas.isEmpty());
    QCOMPARE(coluna(QStringLiteral("COD_AMOSTRA")), QString::number(amostra));
    QCOMPARE(coluna(QStringLiteral("NUM_CAMPO_LAMINA")), QStringLiteral("1523-AR-R-0001"));
}

void TstLamina::localCodigoZero()
{
    // The head office (code 0) is a storage place like any other.
    frmClasPetro &f = abre();
    QVERIFY(escolhe(f.cbNPetrografo, QStringLiteral("Roberto Tavares")));
    QVERIFY(escolhe(f.cbTSecao, QStringLiteral("Lâmina delgada")));
    QVERIFY(escolhe(f.cbArmSecao, QStringLiteral("Escritório Central")));
    QVERIFY(f.Confirmar());
    QVERIFY(rec().caixas.isEmpty());
    QCOMPARE(valorEm(cnPetrografia, QStringLiteral("SELECT typeof(COD_ARM_SECAO) || COD_ARM_SECAO FROM PET_CADASTRO_LAMINA"))
                 .toString(),
             QStringLiteral("integer0"));
    QCOMPARE(f.cbArmSecao->currentText(), QStringLiteral("Escritório Central"));
}

void TstLamina::apaga()
{
    // Only the section's row goes; then there is no section to describe.
    frmClasPetro &f = abre();
    preenche(f);
    QVERIFY(f.Confirmar());
    const qint64 lamina = frmClasPetro::pk;
    cnPetrografia.exec(QStringLiteral("INSERT INTO PET_CLASSIFICACAO (COD_LAMINA, COD_NM_ROCHA) VALUES (?1, 101)"), {lamina});
    f.Apagar();
    QCOMPARE(rec().textos(), QStringList{"Deseja realmente excluir este ítem?"});
    QCOMPARE(conta(cnPetrografia, QStringLiteral("PET_CADASTRO_LAMINA"), QStringLiteral("COD_LAMINA"), lamina), 0);
    QCOMPARE(conta(cnPetrografia, QStringLiteral("PET_CLASSIFICACAO"), QStringLiteral("COD_LAMINA"), lamina), 1);
    QCOMPARE(frmClasPetro::pk, -1);
    QVERIFY(f.txtTCodLamina->text().isEmpty());
    rec().limpa();
    f.DescricaoMicroscopica();
    f.Alterar();
    QCOMPARE(rec().textos(), QStringList({"Não há amostra selecionada.", "Não há item selecionado."}));
}

void TstLamina::laminaAtual()
{
    frmClasPetro &f = abre();
    QCOMPARE(ganchosPetrografia().laminaAtual().cod, 0);
    preenche(f);
    f.txtLetra1->setText(QStringLiteral("A"));
    QVERIFY(f.Confirmar());
    const LaminaAtual l = ganchosPetrografia().laminaAtual();
    QCOMPARE(l.cod, frmClasPetro::pk);
    QCOMPARE(l.amostra, amostra);
    QCOMPARE(l.numeroCampo, QStringLiteral("1523-AR-R-0001"));
    // The whole number, for the microscopy hub's title: two sections of one
    // sample differ by their letter only.
    QCOMPARE(l.numeroCompleto, QStringLiteral("1523-AR-R-0001-A"));
    QCOMPARE(l.tipoSecao, QStringLiteral("1"));
    // Without the module the button says so.
    f.DescricaoMicroscopica();
    QCOMPARE(rec().textos(), QStringList{"A descrição microscópica ainda não está disponível nesta versão do aplicativo."});
    int aberta = 0;
    ganchosPetrografia().abreMicroscopia = [&] { ++aberta; };
    f.DescricaoMicroscopica();
    QCOMPARE(aberta, 1);
}

void TstLamina::relacaoPetrografo()
{
    // The petrographer is an enforced reference: a code gone from the
    // lookup is not saved (the window stays in edit mode with its values),
    // and a petrographer with sections cannot be removed.
    frmClasPetro &f = abre();
    preenche(f);
    cnPetrografia.exec(QStringLiteral("DELETE FROM PET_BB_PETROGRAFO WHERE COD_PETROGRAFO = 4"));
    QVERIFY(!f.Confirmar());
    QCOMPARE(rec().caixas.size(), 1);
    QVERIFY(rec().textos().value(0).startsWith(QStringLiteral("Ocorreu um erro na inclusão.\n")));
    QVERIFY(f.emEdicao());
    QCOMPARE(f.cbNPetrografo->currentText(), QStringLiteral("Roberto Tavares"));
    QCOMPARE(valorEm(cnPetrografia, QStringLiteral("SELECT COUNT(*) FROM PET_CADASTRO_LAMINA")).toInt(), 0);
    amb->petrografo(4, QStringLiteral("Roberto Tavares"));
    QVERIFY(f.Confirmar());
    QVERIFY_THROWS_EXCEPTION(std::exception,
                             cnPetrografia.exec(QStringLiteral("DELETE FROM PET_BB_PETROGRAFO WHERE COD_PETROGRAFO = 4")));
    QCOMPARE(coluna(QStringLiteral("NM_PETROGRAFO")), QStringLiteral("4"));
}

QTEST_MAIN(TstLamina)
#include "tst_lamina.moc"
