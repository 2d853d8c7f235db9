// The petrographic register: the rock's rock samples, the stored sample
// number and the update of a registered sample, the buttons after a save,
// the return to the rock window on its rock, and the road from the rock
// window up to the thin section and back.
#include "ApoioPetrografia.h"
#include "MesoscopiaListas.h"
#include "RegrasLamina.h"
#include "frmClasPetro.h"
#include "frmIncluir_Meso.h"
#include "frmIncluir_Petro.h"
#include "frmIncluir_Rochas.h"
#include "RegistroRocha.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace petro_teste;

// Each test starts with a fresh Ambiente and no registered sample.
class TstRegistroPetrografia : public QObject {
    Q_OBJECT
    std::unique_ptr<Ambiente> amb;
    MessageRecorder &rec() { return amb->rec; }

    // The register is opened through the rock hooks' abrePetrografia with the outcrop and rock
    // codes as text, the way the rock window does it.
    frmIncluir_Petro &abre()
    {
        ganchosRocha().abrePetrografia(QString::number(amb->aflo), QString::number(amb->granito));
        return *Forms::loaded<frmIncluir_Petro>();
    }

private slots:
    void init() { amb = std::make_unique<Ambiente>(); }
    void cleanup() { amb.reset(); }

    void numeroDaEntrada_data();
    void numeroDaEntrada();
    void listaAmostrasDaRocha();
    void registra_data();
    void registra();
    void semEscolha();
    void amostraRegistradaAtualiza();
    void botoesSemAmostra_data();
    void botoesSemAmostra();
    void apagaSoORegistro();
    void devolveARocha_data();
    void devolveARocha();
    void percurso();
    void daJanelaDaRocha();
};

// The number is the entry text before " (". A text without one, such as "AR-01", comes back whole.
void TstRegistroPetrografia::numeroDaEntrada_data()
{
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<QString>("numero");
    QTest::newRow("com letra") << "AR-0001-B (Granito)" << "AR-0001-B";
    QTest::newRow("sem letra") << "AR-0001 (Granito)" << "AR-0001";
    QTest::newRow("curto") << "AR-01" << "AR-01";
}

void TstRegistroPetrografia::numeroDaEntrada()
{
    QFETCH(QString, entrada);
    QFETCH(QString, numero);
    QCOMPARE(numeroAmostraDaEntrada(entrada), numero);
}

void TstRegistroPetrografia::listaAmostrasDaRocha()
{
    // Every rock sample of the rock, with or without analyses, by number;
    // samples of other types and of other rocks are not listed.
    amb->amostra(amb->granito, QStringLiteral("AR-0001-B"));
    // "B" is created before "A" but listed after it, so the entries are ordered by number.
    amb->amostra(amb->granito, QStringLiteral("AR-0001-A"));
    // The 3 makes a sample that is left out of the list, as is the one of rock 207 below.
    amb->amostra(amb->granito, QStringLiteral("AR-0001-C"), 3);
    amb->amostra(amb->rocha(207), QStringLiteral("AR-0001-D"));
    frmIncluir_Petro &f = abre();
    QStringList textos;
    for (int i = 0; i < f.cbAmColetada->count(); ++i)
        textos << f.cbAmColetada->itemText(i);
    QCOMPARE(textos, QStringList({"AR-0001-A (Granito)", "AR-0001-B (Granito)"}));
    // A new entry in edit mode, the ways on closed.
    QCOMPARE(f.txtCodAflo->text(), QString::number(amb->aflo));
    QCOMPARE(f.txtCodRocha->text(), QString::number(amb->granito));
    QVERIFY(f.cbAmColetada->isEnabled());
    QVERIFY(!f.cmdMesoscopia->isEnabled());
    QVERIFY(!f.cmdClasPetro->isEnabled());
    // pk 0 means that nothing is registered yet.
    QCOMPARE(frmIncluir_Petro::pk, 0);
}

void TstRegistroPetrografia::registra_data()
{
    QTest::addColumn<QString>("numero");
    QTest::addColumn<qint64>("chave");
    QTest::newRow("com letra") << "AR-0001-A" << qint64(0);
    QTest::newRow("sem letra") << "AR-0001" << qint64(0);
    // A key of 70000 is past the 16-bit range, so it checks that the stored key is kept whole.
    QTest::newRow("chave acima de 32767") << "AR-0001-Z" << qint64(70000);
}

void TstRegistroPetrografia::registra()
{
    QFETCH(QString, numero);
    QFETCH(qint64, chave);
    const qint64 a = amb->amostra(amb->granito, numero, 9, chave);
    frmIncluir_Petro &f = abre();
    QVERIFY(escolhe(f.cbAmColetada, numero + QStringLiteral(" (Granito)")));
    QVERIFY(f.Confirmar());
    QVERIFY(rec().caixas.isEmpty());
    // After the save, the register's key is the sample's key as returned by amb->amostra.
    QCOMPARE(frmIncluir_Petro::pk, a);
    // The stored row holds the sample number, the outcrop, kFolha and the rock, joined by '|'.
    QCOMPARE(valorEm(cnPetrografia, QStringLiteral("SELECT NUM_CAMPO_AMOSTRA || '|' || COD_AFLORAMENTO || '|' || "
                                                   "COD_FOLHA || '|' || COD_ROCHA FROM PET_CADASTRO WHERE COD_AMOSTRA = ?1"),
                     {a})
                 .toString(),
             QStringLiteral("%1|%2|%3|%4").arg(numero).arg(amb->aflo).arg(kFolha).arg(amb->granito));
    // The entry is done: only the ways on and "&Sair" remain.
    for (QPushButton *b : {f.cmdAdd, f.cmdEdit, f.cmdDelete, f.cmdSalvar, f.cmdCancel})
        QVERIFY2(b->isHidden(), qPrintable(b->objectName()));
    QVERIFY(f.cmdMesoscopia->isEnabled());
    QVERIFY(f.cmdClasPetro->isEnabled());
    // The sample choice is locked once it is registered, and it keeps showing the chosen entry.
    QVERIFY(!f.cbAmColetada->isEnabled());
    QCOMPARE(f.cbAmColetada->currentText(), numero + QStringLiteral(" (Granito)"));
}

void TstRegistroPetrografia::semEscolha()
{
    amb->amostra(amb->granito, QStringLiteral("AR-0001-A"));
    frmIncluir_Petro &f = abre();
    // A save without a choice is refused with one message, stays in edit mode and writes nothing.
    QVERIFY(!f.Confirmar());
    QCOMPARE(rec().textos(), QStringList{"É necessário escolher um ítem."});
    QVERIFY(f.emEdicao());
    QCOMPARE(valorEm(cnPetrografia, QStringLiteral("SELECT COUNT(*) FROM PET_CADASTRO")).toInt(), 0);
}

void TstRegistroPetrografia::amostraRegistradaAtualiza()
{
    // A sample registered before (its number changed since) is updated, not
    // registered twice; only its number changes.
    const qint64 a = amb->amostra(amb->granito, QStringLiteral("AR-0001-A"));
    // The older row has a different number and outcrop 5, sheet 6 and rock 7.
    cnPetrografia.exec(QStringLiteral("INSERT INTO PET_CADASTRO (COD_AMOSTRA, NUM_CAMPO_AMOSTRA, COD_AFLORAMENTO, "
                                      "COD_FOLHA, COD_ROCHA) VALUES (?1, 'XX-0009', 5, 6, 7)"),
                       {a});
    frmIncluir_Petro &f = abre();
    QVERIFY(escolhe(f.cbAmColetada, QStringLiteral("AR-0001-A (Granito)")));
    QVERIFY(f.Confirmar());
    QCOMPARE(valorEm(cnPetrografia, QStringLiteral("SELECT COUNT(*) FROM PET_CADASTRO")).toInt(), 1);
    // Only the number takes the new value. Outcrop, sheet and rock keep 5, 6 and 7, and the
    // outcrop box then shows 5.
    QCOMPARE(valorEm(cnPetrografia, QStringLiteral("SELECT NUM_CAMPO_AMOSTRA || '|' || COD_AFLORAMENTO || '|' || "
                                                   "COD_FOLHA || '|' || COD_ROCHA FROM PET_CADASTRO"))
                 .toString(),
             QStringLiteral("AR-0001-A|5|6|7"));
    QCOMPARE(frmIncluir_Petro::pk, a);
    QCOMPARE(f.txtCodAflo->text(), QStringLiteral("5"));
}

void TstRegistroPetrografia::botoesSemAmostra_data()
{
    QTest::addColumn<bool>("mesoscopia");
    QTest::newRow("mesoscopia") << true;
    QTest::newRow("microscopia") << false;
}

void TstRegistroPetrografia::botoesSemAmostra()
{
    // After "Cancela&r" of the opening entry there is no registered sample.
    QFETCH(bool, mesoscopia);
    amb->amostra(amb->granito, QStringLiteral("AR-0001-A"));
    frmIncluir_Petro &f = abre();
    f.Cancelar();
    QVERIFY(!f.emEdicao());
    // Either way on, with no registered sample, gives the same message and loads neither window.
    mesoscopia ? f.Mesoscopia() : f.Microscopia();
    QCOMPARE(rec().textos(), QStringList{"Não há amostra selecionada."});
    QVERIFY(!Forms::isLoaded<frmIncluir_Meso>());
    QVERIFY(!Forms::isLoaded<frmClasPetro>());
}

void TstRegistroPetrografia::apagaSoORegistro()
{
    const qint64 a = amb->amostra(amb->granito, QStringLiteral("AR-0001-A"));
    frmIncluir_Petro &f = abre();
    QVERIFY(escolhe(f.cbAmColetada, QStringLiteral("AR-0001-A (Granito)")));
    QVERIFY(f.Confirmar());
    // A thin-section row for the sample is added, and it must outlive the delete of the register
    // row.
    cnPetrografia.exec(QStringLiteral("INSERT INTO PET_CADASTRO_LAMINA (COD_AMOSTRA, NUM_CAMPO_LAMINA) VALUES (?1, 'X')"), {a});
    // Apagar is hidden after the save; reopen on the registered sample.
    f.Sair();
    frmIncluir_Petro::pk = a;
    // The lambda returns the address of the form that Forms::get loads on pk a.
    frmIncluir_Petro &g = *[] { return &Forms::get<frmIncluir_Petro>(); }();
    QVERIFY(g.cmdAdd->isHidden());
    rec().limpa();
    // The Cancel answer covers the first question. The second Apagar then deletes the register
    // row.
    rec().responde(MsgResposta::Cancelar);
    g.Apagar();
    QCOMPARE(conta(cnPetrografia, QStringLiteral("PET_CADASTRO"), QStringLiteral("COD_AMOSTRA"), a), 1);
    g.Apagar();
    QCOMPARE(rec().textos(), QStringList({"Deseja realmente excluir este ítem?", "Deseja realmente excluir este ítem?"}));
    QCOMPARE(conta(cnPetrografia, QStringLiteral("PET_CADASTRO"), QStringLiteral("COD_AMOSTRA"), a), 0);
    QCOMPARE(conta(cnPetrografia, QStringLiteral("PET_CADASTRO_LAMINA"), QStringLiteral("COD_AMOSTRA"), a), 1);
    // After the delete, pk is -1 and the rock box is emptied.
    QCOMPARE(frmIncluir_Petro::pk, -1);
    QVERIFY(g.txtCodRocha->text().isEmpty());
}

void TstRegistroPetrografia::devolveARocha_data()
{
    // 0 leaves at once, 1 leaves after a cancel, and 2 leaves after a save and delete with the
    // rock box cleared by hand.
    QTest::addColumn<int>("antes");
    QTest::newRow("sair") << 0;
    QTest::newRow("apos cancelar") << 1;
    QTest::newRow("apos apagar") << 2;
}

void TstRegistroPetrografia::devolveARocha()
{
    // The rock window gets the rock it opened the register for, even when
    // the register's rock box was emptied.
    QFETCH(int, antes);
    const qint64 a = amb->amostra(amb->granito, QStringLiteral("AR-0001-A"));
    frmIncluir_Petro &f = abre();
    if (antes == 1) {
        f.Cancelar();
        QVERIFY(!f.emEdicao());
    } else if (antes == 2) {
        QVERIFY(escolhe(f.cbAmColetada, QStringLiteral("AR-0001-A (Granito)")));
        QVERIFY(f.Confirmar());
        // Apagar is hidden after a save, so it is shown by hand to reach the delete.
        f.cmdDelete->show();
        f.Apagar();
        QCOMPARE(conta(cnPetrografia, QStringLiteral("PET_CADASTRO"), QStringLiteral("COD_AMOSTRA"), a), 0);
        f.txtCodRocha->clear();
    }
    f.Sair();
    // voltas records exactly one return to the rock window, carrying the granite's key.
    QCOMPARE(amb->voltas, QList<qint64>{amb->granito});
    QVERIFY(!Forms::isLoaded<frmIncluir_Petro>());
}

void TstRegistroPetrografia::percurso()
{
    // Register, describe in hand specimen with a mineral, register the thin
    // section, open its microscopy, and go back down to the rock.
    const qint64 a = amb->amostra(amb->granito, QStringLiteral("AR-0001-A"));
    amb->petrografo(1, QStringLiteral("Ana Paula Ferreira"));
    int microscopias = 0;
    LaminaAtual vista;
    // The hook is replaced so that DescricaoMicroscopica's call is counted and the current thin
    // section is captured at that moment.
    ganchosPetrografia().abreMicroscopia = [&] {
        ++microscopias;
        vista = ganchosPetrografia().laminaAtual();
    };
    frmIncluir_Petro &p = abre();
    QVERIFY(escolhe(p.cbAmColetada, QStringLiteral("AR-0001-A (Granito)")));
    QVERIFY(p.Confirmar());

    p.Mesoscopia();
    frmIncluir_Meso &m = *Forms::loaded<frmIncluir_Meso>();
    QVERIFY(p.isHidden());
    QCOMPARE(m.txtCodAmostra->text(), QString::number(a));
    m.txtTam->setText(QStringLiteral("12,5"));
    // The mesoscopy's required inputs are filled by hand, the same way preenche does it.
    for (LookupCombo *c : {m.cbGImp, m.cbIndTContato, m.cbCorFresca, m.cbGMax, m.cbGMed, m.cbGMin, m.cbConsist})
        c->setCurrentIndex(0);
    QVERIFY(m.Confirmar());
    m.Mineral();
    auto &lista = *Forms::loaded<frmIncluir_Meso_Mineral>();
    lista.Incluir();
    auto &item = *Forms::loaded<frmMeso_Mineral>();
    QVERIFY(escolhe(item.combo, QStringLiteral("Quartzo")));
    QVERIFY(item.Confirmar());
    item.Sair();
    QCOMPARE(lista.grid->textMatrix(1, 2), QStringLiteral("Quartzo"));
    lista.Sair();
    QVERIFY(!m.isHidden());
    m.Sair();
    QVERIFY(!p.isHidden());

    // Unlike the mesoscopy, the microscopy leaves the register visible.
    p.Microscopia();
    frmClasPetro &c = *Forms::loaded<frmClasPetro>();
    QVERIFY(!p.isHidden());
    QVERIFY(escolhe(c.cbNPetrografo, QStringLiteral("Ana Paula Ferreira")));
    QVERIFY(escolhe(c.cbTSecao, QStringLiteral("Seção polida")));
    QVERIFY(escolhe(c.cbArmSecao, QStringLiteral("Escritório Central")));
    // The two parts of the lab number are stored joined, as "ABC001".
    c.txtNumLabLam_Char->setText(QStringLiteral("ABC"));
    c.txtNumLabLam_Num->setText(QStringLiteral("001"));
    QVERIFY(c.Confirmar());
    c.DescricaoMicroscopica();
    QCOMPARE(microscopias, 1);
    QCOMPARE(vista.cod, frmClasPetro::pk);
    QCOMPARE(vista.amostra, a);
    QCOMPARE(vista.numeroCampo, QStringLiteral("1523-AR-R-0001"));
    QCOMPARE(vista.tipoSecao, QStringLiteral("3"));
    c.Sair();
    p.Sair();
    // Leaving the register after the whole path still makes one return to the rock, with no boxes
    // shown.
    QCOMPARE(amb->voltas, QList<qint64>{amb->granito});
    QVERIFY(rec().caixas.isEmpty());
    QCOMPARE(valorEm(cnPetrografia, QStringLiteral("SELECT NUM_LAB_LAMINA FROM PET_CADASTRO_LAMINA")).toString(),
             QStringLiteral("ABC001"));
}

void TstRegistroPetrografia::daJanelaDaRocha()
{
    // The rock window's "&Petrografia" opens the register on its rock and
    // hides itself; leaving the register shows it again on the same rock,
    // whatever rock key it held meanwhile.
    registraJanelasRocha();
    registraJanelasPetrografia();
    const qint64 a = amb->amostra(amb->granito, QStringLiteral("AR-0001-A"));
    // The sample gets an analysis entry in the main database, and it is still the one entry in the
    // register's list.
    cnPrincipal.exec(QStringLiteral("INSERT INTO BV_AMOSTRAS_ANALISES (COD_AMOSTRA_TEMP, COD_TIPO_ANALISE) VALUES (?1, 1)"), {a});
    frmIncluir_Rochas::pk = amb->granito;
    frmIncluir_Rochas &r = Forms::get<frmIncluir_Rochas>();
    r.txtCodRocha->setText(QString::number(amb->granito));
    r.txtCod->setText(QString::number(amb->aflo));
    r.mostra();
    r.Petrografia();
    QVERIFY(r.isHidden());
    frmIncluir_Petro *p = Forms::loaded<frmIncluir_Petro>();
    QVERIFY(p && !p->isHidden());
    QCOMPARE(p->cbAmColetada->count(), 1);
    // The rock key is changed while the register is open, and leaving the register puts the
    // granite's key back.
    frmIncluir_Rochas::pk = 9999;
    p->Cancelar();
    p->Sair();
    QCOMPARE(frmIncluir_Rochas::pk, amb->granito);
    QVERIFY(!r.isHidden());
    QVERIFY(rec().caixas.isEmpty());
}

QTEST_MAIN(TstRegistroPetrografia)
#include "tst_registro_petrografia.moc"
