// The mesoscopy's three lists, as one table of cases: header, empty grid,
// add, change and delete of a row through its record form, the blank
// choice, a code no longer in its lookup, and the chain of windows shown
// and hidden.
#include "ApoioPetrografia.h"
#include "MesoscopiaListas.h"
#include "frmIncluir_Meso.h"
#include "frmIncluir_Petro.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace petro_teste;

namespace {
// One member's windows, reached without naming its class.
struct Membro {
    // abre runs the mesoscopy form's button for the member. lista and registro return the loaded
    // windows or null. combo is null while no record form is loaded. pk refers to the record
    // form's static key.
    std::function<void(frmIncluir_Meso &)> abre;
    std::function<ListWindow *()> lista;
    std::function<RecordWindow *()> registro;
    std::function<LookupCombo *()> combo;
    std::function<qint64 &()> pk;
};

// M picks the list and item class instances, and botao is the mesoscopy action that opens that
// list.
template <int M> Membro membro(void (frmIncluir_Meso::*botao)())
{
    return {[botao](frmIncluir_Meso &f) { (f.*botao)(); },
            [] { return static_cast<ListWindow *>(Forms::loaded<frmIncluir_Meso_Lista<M>>()); },
            [] { return static_cast<RecordWindow *>(Forms::loaded<frmMeso_Item<M>>()); },
            [] { auto *r = Forms::loaded<frmMeso_Item<M>>(); return r ? r->combo : nullptr; },
            []() -> qint64 & { return frmMeso_Item<M>::pk; }};
}

// Any value other than MesoMineral and MesoEstrutura yields the texture member.
Membro membroDe(int m)
{
    switch (m) {
    case MesoMineral:
        return membro<MesoMineral>(&frmIncluir_Meso::Mineral);
    case MesoEstrutura:
        return membro<MesoEstrutura>(&frmIncluir_Meso::Estrutura);
    default:
        return membro<MesoTextura>(&frmIncluir_Meso::Textura);
    }
}
} // namespace

class TstMesoscopiaListas : public QObject {
    Q_OBJECT
    std::unique_ptr<Ambiente> amb;
    MessageRecorder &rec() { return amb->rec; }
    qint64 amostra = 0;

    // The register is opened on the outcrop and rock, then its key is set to the sample before
    // Mesoscopia. The stored mesoscopy row from init is what enables the list buttons.
    frmIncluir_Meso &meso()
    {
        frmIncluir_Petro::abre(QString::number(amb->aflo), QString::number(amb->granito));
        frmIncluir_Petro::pk = amostra;
        Forms::loaded<frmIncluir_Petro>()->Mesoscopia();
        return *Forms::loaded<frmIncluir_Meso>();
    }
    // Row 0 is the header and is skipped. Each row gives "code|name", and an empty name gives
    // "code|".
    QStringList linhas(ListWindow *l)
    {
        QStringList r;
        for (int i = 1; i < l->grid->rows(); ++i)
            r << l->grid->textMatrix(i, 1) + QLatin1Char('|') + l->grid->textMatrix(i, 2);
        return r;
    }

private slots:
    void init()
    {
        amb = std::make_unique<Ambiente>();
        amostra = amb->amostra(amb->granito, QStringLiteral("AR-0001-A"));
        amb->registra(amostra, QStringLiteral("AR-0001-A"));
        // Every test starts with a stored mesoscopy for the sample, with contact 'nao'.
        cnPetrografia.exec(QStringLiteral("INSERT INTO PET_MESOSCOPIA (COD_AMOSTRA, IND_TP_AMOSTRA_CONTATO) VALUES (?1, 'nao')"),
                           {amostra});
    }
    void cleanup() { amb.reset(); }

    void percursoDoItem_data();
    void percursoDoItem();
    // This reuses percursoDoItem's table. itemEmBranco reads only m, and codigoSemLookup reads m
    // and tabela.
    void itemEmBranco_data() { percursoDoItem_data(); }
    void itemEmBranco();
    void codigoSemLookup_data() { percursoDoItem_data(); }
    void codigoSemLookup();
};

void TstMesoscopiaListas::percursoDoItem_data()
{
    QTest::addColumn<int>("m");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("incluir");
    QTest::addColumn<QString>("primeiro");
    QTest::addColumn<QString>("segundo");
    QTest::addColumn<QString>("tabela");
    QTest::newRow("mineral") << int(MesoMineral) << "Mesoscopia - Mineral" << "&Incluir Mineral" << "Quartzo"
                             << "Biotita" << "PET_AMOSTRA_MINERAL";
    QTest::newRow("estrutura") << int(MesoEstrutura) << "Mesoscopia - Estrutura" << "&Incluir Estrutura" << "Bandada"
                               << "Foliada" << "PET_AMOSTRA_ESTRUTURA";
    QTest::newRow("textura") << int(MesoTextura) << "Mesoscopia - Textura" << "&Incluir Textura" << "Fanerítica"
                             << "Porfirítica" << "PET_AMOSTRA_TEXTURA";
}

void TstMesoscopiaListas::percursoDoItem()
{
    QFETCH(int, m);
    QFETCH(QString, titulo);
    QFETCH(QString, incluir);
    QFETCH(QString, primeiro);
    QFETCH(QString, segundo);
    QFETCH(QString, tabela);
    const Membro x = membroDe(m);
    frmIncluir_Meso &f = meso();
    x.abre(f);
    ListWindow *l = x.lista();
    QVERIFY(l);
    QVERIFY(f.isHidden());
    QCOMPARE(l->windowTitle(), titulo);
    QCOMPARE(l->cmdIncluir->text(), incluir);
    // The list shows the sample and rock codes of the mesoscopy it came from.
    QCOMPARE(l->findChild<QLineEdit *>(QStringLiteral("txtCodAmostra"))->text(), QString::number(amostra));
    QCOMPARE(l->findChild<QLineEdit *>(QStringLiteral("txtCodRocha"))->text(), QString::number(amb->granito));
    // No rows: header only, a double click does nothing.
    QCOMPARE(l->grid->rows(), 1);
    // A double click on an empty grid opens no record form and shows no box.
    l->DuploClique();
    QVERIFY(!x.registro());
    QVERIFY(rec().caixas.isEmpty());

    // Added twice: two rows.
    for (int i = 0; i < 2; ++i) {
        l->Incluir();
        RecordWindow *r = x.registro();
        QVERIFY(r && l->isHidden());
        QCOMPARE(r->windowTitle(), titulo);
        QVERIFY(escolhe(x.combo(), primeiro));
        QVERIFY(r->Confirmar());
        QVERIFY(!r->emEdicao());
        r->Sair();
        QVERIFY(!l->isHidden());
    }
    QCOMPARE(conta(cnPetrografia, tabela, QStringLiteral("COD_AMOSTRA"), amostra), 2);
    QStringList ls = linhas(l);
    QCOMPARE(ls.size(), 2);
    QVERIFY(ls[0].endsWith(QLatin1Char('|') + primeiro));
    // The first column of the first row is the item's own key, and it must survive the change.
    const QString chave = ls[0].section(QLatin1Char('|'), 0, 0);

    // Changed: the same number, the new name.
    l->grid->setRow(1);
    l->DuploClique();
    RecordWindow *r = x.registro();
    // The record form is opened on the key of the clicked row.
    QCOMPARE(x.pk(), chave.toLongLong());
    QCOMPARE(x.combo()->currentText(), primeiro);
    r->Alterar();
    QVERIFY(escolhe(x.combo(), segundo));
    QVERIFY(r->Confirmar());
    r->Sair();
    // The row keeps its key and shows the new name once the form is left.
    QCOMPARE(linhas(l).value(0), chave + QLatin1Char('|') + segundo);

    // Deleted: the form empties, the list loses the row when the form is left.
    l->grid->setRow(1);
    l->DuploClique();
    r = x.registro();
    r->Apagar();
    QCOMPARE(rec().textos(), QStringList{"Deseja realmente excluir este item?"});
    // After the delete, the combo is blank and pk is -1. The grid only loses the row when Sair is
    // called.
    QVERIFY(x.combo()->currentText().isEmpty());
    QCOMPARE(x.pk(), -1);
    r->Sair();
    QCOMPARE(linhas(l).size(), 1);
    QVERIFY(!linhas(l).value(0).startsWith(chave + QLatin1Char('|')));
    l->Sair();
    QVERIFY(!f.isHidden());
}

void TstMesoscopiaListas::itemEmBranco()
{
    // Nothing chosen, or a typed text that is no entry: nothing saved.
    QFETCH(int, m);
    const Membro x = membroDe(m);
    x.abre(meso());
    x.lista()->Incluir();
    RecordWindow *r = x.registro();
    QVERIFY(!r->Confirmar());
    // A typed text that matches no entry is treated like no choice.
    x.combo()->setEditText(QStringLiteral("zzz inexistente"));
    QVERIFY(!r->Confirmar());
    QCOMPARE(rec().textos(), QStringList({"Não é possível gravar item em branco.", "Não é possível gravar item em branco."}));
    QVERIFY(r->emEdicao());
}

void TstMesoscopiaListas::codigoSemLookup()
{
    // A row whose code is no longer in its lookup is listed with an empty
    // name, so it can still be opened and deleted.
    QFETCH(int, m);
    QFETCH(QString, tabela);
    // The column is picked by m, so this needs MesoMineral, MesoEstrutura and MesoTextura to be 0,
    // 1 and 2 in the order of the data rows.
    const QString coluna = QStringList{"COD_MINERAL", "COD_ESTRUTURA", "COD_TEXTURA"}[m];
    cnPetrografia.exec(QStringLiteral("INSERT INTO %1 (COD_AMOSTRA, %2) VALUES (?1, 999999)").arg(tabela, coluna), {amostra});
    const Membro x = membroDe(m);
    x.abre(meso());
    // The only row carries the key of the last insert and an empty name.
    QCOMPARE(linhas(x.lista()), QStringList{QString::number(cnPetrografia.lastInsertId()) + QLatin1Char('|')});
}

QTEST_MAIN(TstMesoscopiaListas)
#include "tst_mesoscopia_listas.moc"
