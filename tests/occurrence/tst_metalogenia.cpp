// Metallogeny of a resource: the cascade of process, classification,
// deposit model and mineralization type over the shipped lookups, the
// record's check, a stored row shown whole, and the list beside its record.
#include "ApoioListasRecurso.h"
#include "RegrasListasRecurso.h"
#include "frmMetalog.h"

#include <QPushButton>
#include <memory>

namespace {
// Shipped codes the cases rely on.
const qint64 kHidrotermalMagmatico = 3, kSedimentarDetritico = 6;
// Used with classeTemModelos: classes 9 and 16 lie in the range that lookups shows has deposit
// models, while 8 and 17 lie outside it.
const qint64 kPlacer = 8, kPorfiro = 9, kMvt = 16, kFormacaoFerrifera = 17;
// A deposit model of class kPorfiro, chosen under process kHidrotermalMagmatico.
const qint64 kCuMoPorfiro = 2;

// Collects column 1 of each row, with ?1 bound to codigo. Callers therefore select code, then
// description.
QStringList descricoes(const QString &sql, qint64 codigo)
{
    QStringList l;
    db::Statement st = cnRecMin.query(sql, {codigo});
    while (st.next())
        l << st.text(1);
    return l;
}

// Four combos wired into a CascataMetalogenia without a form, so the cascade can be driven
// directly. The combos are declared before c, so they are constructed before it receives their
// addresses.
struct Cascata {
    LookupCombo processo, classe, modelo, tipo;
    CascataMetalogenia c{cnRecMin, &processo, &classe, &modelo, &tipo};
    Cascata()
    {
        // Only the process list is filled up front, in code order. The cases expect the lower
        // lists to be filled by the cascade.
        processo.preenche(cnRecMin, QStringLiteral("SELECT COD_PROCESSO, DES_PROCESSO FROM BB_PROCESSO ORDER BY COD_PROCESSO"),
                          false);
    }
};

// Only the tipologia is required. The other codes default to NULL.
qint64 insereMetalogenia(qint64 recurso, qint64 tipologia, const QVariant &processo = {}, const QVariant &classe = {},
                         const QVariant &modelo = {}, const QVariant &tipo = {})
{
    return insereRm(QStringLiteral("INSERT INTO RM_METALOGENIA (COD_REC_MIN, COD_TIPOLOGIA, COD_PROCESSO, COD_CLASSIFICACAO, "
                                   "COD_MOD_DEPOSITO, COD_TP_MINERALIZACAO) VALUES (?1, ?2, ?3, ?4, ?5, ?6)"),
                    {recurso, tipologia, processo, classe, modelo, tipo});
}

// Smallest type code under a model. It serves as the first expected type and, plus one, as a type
// that is not first.
qint64 primeiroTipoDoModelo(qint64 modelo)
{
    return valorRm(QStringLiteral("SELECT min(COD_TP_MINERALIZACAO) FROM BB_TP_MINERALIZACAO WHERE COD_MOD_DEPOSITO = ?1"), {modelo})
        .toLongLong();
}
// Smallest type code attached to the class itself, with no deposit model.
qint64 primeiroTipoDaClasse(qint64 classe)
{
    return valorRm(QStringLiteral("SELECT min(COD_TP_MINERALIZACAO) FROM BB_TP_MINERALIZACAO WHERE COD_CLASSIFICACAO = ?1 "
                                  "AND COD_MOD_DEPOSITO IS NULL"),
                   {classe})
        .toLongLong();
}
} // namespace

class TstMetalogenia : public QObject {
    Q_OBJECT
    std::unique_ptr<AmbienteRecurso> amb;
    MessageRecorder &rec() { return amb->rec; }

private slots:
    void init() { amb = std::make_unique<AmbienteRecurso>(); }
    void cleanup() { amb.reset(); }

    void lookups();
    void classe_data();
    void classe();
    void trocaDeClasse_data();
    void trocaDeClasse();
    void trocaDeProcesso();
    void grava_data();
    void grava();
    void linhaGravadaMostraTudo_data();
    void linhaGravadaMostraTudo();
    void lista();
    void aoLado();
};

void TstMetalogenia::lookups()
{
    // Exactly the classes 9 to 16 have deposit models; every other class
    // has types of its own, and every model has types.
    QCOMPARE(valorRm(QStringLiteral("SELECT group_concat(DISTINCT COD_CLASSIFICACAO) FROM "
                                    "(SELECT COD_CLASSIFICACAO FROM BB_MOD_DEPOSITO ORDER BY 1)"))
                 .toString(),
             QStringLiteral("9,10,11,12,13,14,15,16"));
    // Counts classes where "code in 9..16" equals "has types of its own". Class 8, for instance,
    // gives false against true and is not counted, so zero proves the rule both ways.
    QCOMPARE(contaRm(QStringLiteral("SELECT count(*) FROM BB_CLASSIFICACAO c WHERE (c.COD_CLASSIFICACAO BETWEEN 9 AND 16) = "
                                    "EXISTS (SELECT 1 FROM BB_TP_MINERALIZACAO t WHERE t.COD_CLASSIFICACAO = c.COD_CLASSIFICACAO "
                                    "AND t.COD_MOD_DEPOSITO IS NULL)")),
             0);
    // No deposit model may be left without types.
    QCOMPARE(contaRm(QStringLiteral("SELECT count(*) FROM BB_MOD_DEPOSITO m WHERE NOT EXISTS "
                                    "(SELECT 1 FROM BB_TP_MINERALIZACAO t WHERE t.COD_MOD_DEPOSITO = m.COD_MOD_DEPOSITO)")),
             0);
    // Codes from 1 without gaps; the five process groups.
    for (const char *t : {"BB_TIPOLOGIA:COD_TIPOLOGIA", "BB_PROCESSO:COD_PROCESSO", "BB_CLASSIFICACAO:COD_CLASSIFICACAO",
                          "BB_MOD_DEPOSITO:COD_MOD_DEPOSITO", "BB_TP_MINERALIZACAO:COD_TP_MINERALIZACAO",
                          "BB_MINERAL_MINERIO:COD_MINERAL_MINERIO"}) {
        const QString tabela = QString::fromLatin1(t).section(':', 0, 0), chave = QString::fromLatin1(t).section(':', 1);
        // min = 1 together with max = count means codes 1..n with no gaps when each code appears
        // once. For example, codes 1, 2, 4 give max 4 against count 3 and fail.
        QCOMPARE(valorRm(QStringLiteral("SELECT min(%1) = 1 AND max(%1) = count(*) FROM %2").arg(chave, tabela)).toInt(), 1);
    }
    // COD_PROC_AUX groups the processes. The classes offered for a process are those sharing its
    // group (see classe).
    QCOMPARE(valorRm(QStringLiteral("SELECT group_concat(DISTINCT COD_PROC_AUX) FROM (SELECT COD_PROC_AUX FROM BB_PROCESSO ORDER BY 1)"))
                 .toString(),
             QStringLiteral("1,2,3,4,5"));
}

void TstMetalogenia::classe_data()
{
    QTest::addColumn<qint64>("processo");
    QTest::addColumn<qint64>("classe");
    QTest::addColumn<QStringList>("modelos");
    QTest::addColumn<QStringList>("tipos");
    // Classes 8 and 17 list their own types and no models. Classes 9 and 16 list models, and no
    // types until a model is chosen.
    QTest::newRow("classe 8") << kSedimentarDetritico << kPlacer << QStringList() << QStringList{"Aluvionar", "Eluvionar", "Coluvionar"};
    QTest::newRow("classe 9") << kHidrotermalMagmatico << kPorfiro
                              << QStringList{"Cu-Au pórfiro", "Cu-Mo pórfiro", "Mo pórfiro (tipo Climax)"} << QStringList();
    QTest::newRow("classe 16") << kHidrotermalMagmatico << kMvt
                               << QStringList{"MVT de Zn-Pb em carbonatos", "MVT de fluorita-barita"} << QStringList();
    QTest::newRow("classe 17") << kSedimentarDetritico << kFormacaoFerrifera << QStringList()
                               << QStringList{"Bandada", "Maciça", "Friável"};
}

void TstMetalogenia::classe()
{
    QFETCH(qint64, processo);
    QFETCH(qint64, classe);
    QFETCH(QStringList, modelos);
    QFETCH(QStringList, tipos);
    Cascata c;
    // Choosing a process fills the class list and leaves the model and type lists empty.
    escolhe(&c.processo, processo);
    // The classes of the process's group, in code order.
    QCOMPARE(entradas(&c.classe),
             descricoes(QStringLiteral("SELECT a.COD_CLASSIFICACAO, a.DES_CLASSIFICACAO FROM BB_CLASSIFICACAO a, BB_PROCESSO b "
                                       "WHERE b.COD_PROCESSO = ?1 AND a.COD_PROC_AUX = b.COD_PROC_AUX ORDER BY 1"),
                        processo));
    QVERIFY(entradas(&c.modelo).isEmpty());
    QVERIFY(entradas(&c.tipo).isEmpty());
    escolhe(&c.classe, classe);
    QCOMPARE(c.classe.codigo(), classe);
    QCOMPARE(classeTemModelos(classe), !modelos.isEmpty());
    QCOMPARE(entradas(&c.modelo), modelos);
    QCOMPARE(entradas(&c.tipo), tipos);
    // The cascade fills the lower lists but selects nothing in them.
    QCOMPARE(c.modelo.currentIndex(), -1);
    QCOMPARE(c.tipo.currentIndex(), -1);
    if (!modelos.isEmpty()) {
        // Choosing the first model fills the type list with that model's types, in code order.
        c.modelo.setCurrentIndex(0);
        QCOMPARE(entradas(&c.tipo), descricoes(QStringLiteral("SELECT COD_TP_MINERALIZACAO, DES_TP_MINERALIZACAO FROM "
                                                               "BB_TP_MINERALIZACAO WHERE COD_MOD_DEPOSITO = ?1 ORDER BY 1"),
                                                c.modelo.codigo()));
        QVERIFY(c.tipo.count() > 0);
    }
}

void TstMetalogenia::trocaDeClasse_data()
{
    QTest::addColumn<qint64>("primeira");
    QTest::addColumn<qint64>("segunda");
    QTest::newRow("8 para 9") << kPlacer << kPorfiro;
    QTest::newRow("9 para 16") << kPorfiro << kMvt;
    QTest::newRow("9 para 8") << kPorfiro << kPlacer;
    QTest::newRow("17 para 8") << kFormacaoFerrifera << kPlacer;
}

void TstMetalogenia::trocaDeClasse()
{
    QFETCH(qint64, primeira);
    QFETCH(qint64, segunda);
    Cascata c;
    // A process whose group holds both classes is not needed: the class
    // list is filled here as the cascade would for each.
    const auto escolheClasse = [&c](qint64 classe) {
        // Picks the lowest process in the class's group and re-chooses it only when it differs.
        // When both classes share a group, the second choice then tests a class change alone.
        const qint64 processo = valorRm(QStringLiteral("SELECT min(b.COD_PROCESSO) FROM BB_PROCESSO b, BB_CLASSIFICACAO a "
                                                       "WHERE a.COD_CLASSIFICACAO = ?1 AND a.COD_PROC_AUX = b.COD_PROC_AUX"),
                                        {classe})
                                    .toLongLong();
        if (c.processo.codigo() != processo)
            escolhe(&c.processo, processo);
        escolhe(&c.classe, classe);
    };
    escolheClasse(primeira);
    // With models, a model must be chosen before types appear. Without models, the types are
    // already listed.
    if (classeTemModelos(primeira))
        c.modelo.setCurrentIndex(0);
    c.tipo.setCurrentIndex(0);
    QVERIFY(c.tipo.escolhido());
    // Kept to show that the type list was rebuilt for the new class.
    const QStringList tiposAntes = entradas(&c.tipo);
    escolheClasse(segunda);
    // No type of the class chosen before stays, nor any selection below.
    QVERIFY(!c.tipo.escolhido());
    QVERIFY(!c.modelo.escolhido());
    // A class with models leaves types empty until a model is chosen. A class without models
    // replaces the types with its own, starting from its lowest type code.
    if (classeTemModelos(segunda)) {
        QVERIFY(entradas(&c.tipo).isEmpty());
        QVERIFY(c.modelo.count() > 0);
    } else {
        QVERIFY(entradas(&c.modelo).isEmpty());
        QCOMPARE(c.tipo.itemData(0).toLongLong(), primeiroTipoDaClasse(segunda));
        QVERIFY(entradas(&c.tipo) != tiposAntes || primeira == segunda);
    }
}

void TstMetalogenia::trocaDeProcesso()
{
    Cascata c;
    escolhe(&c.processo, kHidrotermalMagmatico);
    escolhe(&c.classe, kPorfiro);
    escolhe(&c.modelo, kCuMoPorfiro);
    c.tipo.setCurrentIndex(0);
    // Changing the process clears the class choice and refills classes from the new group. Models
    // and types are emptied.
    escolhe(&c.processo, kSedimentarDetritico);
    QVERIFY(!c.classe.escolhido());
    QVERIFY(entradas(&c.classe).contains(QStringLiteral("Placer")));
    QVERIFY(!entradas(&c.classe).contains(QStringLiteral("Pórfiro")));
    QVERIFY(entradas(&c.modelo).isEmpty());
    QVERIFY(entradas(&c.tipo).isEmpty());
    // No process: nothing below.
    c.processo.setCurrentIndex(-1);
    QVERIFY(entradas(&c.classe).isEmpty());
}

void TstMetalogenia::grava_data()
{
    QTest::addColumn<qint64>("tipologia"); // 0: the blank entry
    QTest::addColumn<bool>("cascata");      // process 3, class 9, model 2 and its first type
    QTest::addColumn<bool>("trocaClasse");  // then class 8 chosen: its types, none chosen
    QTest::newRow("sem tipologia") << qint64(0) << false << false;
    QTest::newRow("só tipologia") << qint64(4) << false << false;
    QTest::newRow("cadeia inteira") << qint64(18) << true << false;
    QTest::newRow("classe trocada") << qint64(27) << true << true;
}

void TstMetalogenia::grava()
{
    QFETCH(qint64, tipologia);
    QFETCH(bool, cascata);
    QFETCH(bool, trocaClasse);
    frmIncluir_Metalog &f = abreRegistro<frmMetalog, frmIncluir_Metalog>(-1);
    f.show();
    f.cbTipoRH->setCurrentIndex(0); // the blank entry counts as no choice
    // Entry 0 of the tipologia combo is blank, so a 0 row leaves it selected and Confirmar must
    // refuse.
    QVERIFY(f.cbTipoRH->itemText(0).isEmpty());
    if (tipologia)
        escolhe(f.cbTipoRH, tipologia);
    QVariant processo, classe, modelo, tipo;
    if (cascata) {
        escolhe(f.cbNatureza, kHidrotermalMagmatico);
        escolhe(f.cbClasse, kPorfiro);
        escolhe(f.cbModelo, kCuMoPorfiro);
        escolhe(f.cbAssocia, primeiroTipoDoModelo(kCuMoPorfiro));
        // Expected codes for columns 2 to 5 of the query below, in that order.
        processo = kHidrotermalMagmatico, classe = kPorfiro, modelo = kCuMoPorfiro, tipo = primeiroTipoDoModelo(kCuMoPorfiro);
        if (trocaClasse) {
            escolhe(f.cbNatureza, kSedimentarDetritico);
            escolhe(f.cbClasse, kPlacer);
            // After the class change only process and class are expected. Model and type are NULL
            // because class 8 has no models and no type was chosen.
            processo = kSedimentarDetritico, classe = kPlacer, modelo = QVariant(), tipo = QVariant();
        }
    }
    // Focus is put on the tipologia combo first, so a refusal can be shown to leave focus where it
    // was.
    f.cbTipoRH->setFocus();
    QWidget *foco = f.focusWidget();
    const bool salvo = f.Confirmar();
    QCOMPARE(salvo, tipologia != 0);
    if (!salvo) {
        QCOMPARE(rec().textos(), QStringList{"Tipo de Rocha Encaixante é Obrigatório."});
        QCOMPARE(f.focusWidget(), foco);
        QVERIFY(f.emEdicao());
        QCOMPARE(contaRm(QStringLiteral("SELECT count(*) FROM RM_METALOGENIA")), 0);
        return;
    }
    const qint64 k = frmIncluir_Metalog::pk;
    QCOMPARE(f.txtCodMetal->text(), QString::number(k));
    db::Statement st = cnRecMin.query(QStringLiteral("SELECT COD_REC_MIN, COD_TIPOLOGIA, COD_PROCESSO, COD_CLASSIFICACAO, "
                                                     "COD_MOD_DEPOSITO, COD_TP_MINERALIZACAO FROM RM_METALOGENIA "
                                                     "WHERE COD_METALOGENIA = ?1"),
                                      {k});
    QVERIFY(st.next());
    QCOMPARE(st.value(0).toLongLong(), amb->recurso);
    QCOMPARE(st.value(1).toLongLong(), tipologia);
    // A null expectation requires a NULL column. Otherwise the codes must match.
    const QVariant esperados[] = {processo, classe, modelo, tipo};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(st.value(2 + i).isNull(), esperados[i].isNull());
        if (!esperados[i].isNull())
            QCOMPARE(st.value(2 + i).toLongLong(), esperados[i].toLongLong());
    }
}

void TstMetalogenia::linhaGravadaMostraTudo_data()
{
    QTest::addColumn<qint64>("processo");
    QTest::addColumn<qint64>("classe");
    QTest::addColumn<qint64>("modelo"); // 0: none
    QTest::newRow("com modelo") << kHidrotermalMagmatico << kPorfiro << kCuMoPorfiro;
    QTest::newRow("classe 17") << kSedimentarDetritico << kFormacaoFerrifera << qint64(0);
}

void TstMetalogenia::linhaGravadaMostraTudo()
{
    QFETCH(qint64, processo);
    QFETCH(qint64, classe);
    QFETCH(qint64, modelo);
    // A type that is not the first of its list.
    const qint64 tipo = (modelo ? primeiroTipoDoModelo(modelo) : primeiroTipoDaClasse(classe)) + 1;
    // Stored straight in SQL with tipologia 18. A case without a model stores NULL for it.
    const qint64 k = insereMetalogenia(amb->recurso, 18, processo, classe, modelo ? QVariant(modelo) : QVariant(), tipo);
    frmIncluir_Metalog &f = abreRegistro<frmMetalog, frmIncluir_Metalog>(k);
    QCOMPARE(frmIncluir_Metalog::pk, k);
    QCOMPARE(f.txtCodMetal->text(), QString::number(k));
    QCOMPARE(f.txtCodRecMin->text(), QString::number(amb->recurso));
    // Opening shows every stored code in its combo, including a type that is not the first of its
    // list.
    QCOMPARE(f.cbTipoRH->codigo(), 18);
    QCOMPARE(f.cbNatureza->codigo(), processo);
    QCOMPARE(f.cbClasse->codigo(), classe);
    // Without a stored model, nothing is selected and codigo gives 0.
    QCOMPARE(f.cbModelo->escolhido(), modelo != 0);
    QCOMPARE(f.cbModelo->codigo(), modelo);
    QCOMPARE(f.cbAssocia->codigo(), tipo);
    // Until Alterar, every combo is disabled.
    for (LookupCombo *c : {f.cbTipoRH, f.cbNatureza, f.cbClasse, f.cbModelo, f.cbAssocia})
        QVERIFY(!c->isEnabled());
    // Changed and saved again, the row keeps what was not touched.
    f.Alterar();
    escolhe(f.cbTipoRH, 2);
    QVERIFY(f.Confirmar());
    // Only the tipologia changed to 2. Process, class and type still match what was stored.
    QCOMPARE(contaRm(QStringLiteral("SELECT count(*) FROM RM_METALOGENIA WHERE COD_METALOGENIA = ?1 AND COD_TIPOLOGIA = 2 "
                                    "AND COD_PROCESSO = ?2 AND COD_CLASSIFICACAO = ?3 AND COD_TP_MINERALIZACAO = ?4"),
                     {k, processo, classe, tipo}),
             1);
    // Neither the edit nor the save showed a message box.
    QVERIFY(rec().caixas.isEmpty());
}

void TstMetalogenia::lista()
{
    // Only this resource's rows are listed, in key order, each with its tipologia description.
    const qint64 a = insereMetalogenia(amb->recurso, 18);
    insereMetalogenia(amb->outro, 1);
    const qint64 b = insereMetalogenia(amb->recurso, 1);
    frmMetalog &l = abreLista<frmMetalog>();
    QCOMPARE(l.windowTitle(), QStringLiteral("Metalogenia"));
    QCOMPARE(l.grid->objectName(), QStringLiteral("MSF_Metalog"));
    QCOMPARE(l.cmdIncluir->text(), QStringLiteral("&Incluir Metalogenia"));
    QCOMPARE(l.grid->textMatrix(0, 2), QStringLiteral("Tipologia Rocha Encaixante"));
    QCOMPARE(colunaGrid(l.grid, 1), (QStringList{QString::number(a), QString::number(b)}));
    QCOMPARE(colunaGrid(l.grid, 2), (QStringList{"Formação ferrífera bandada (itabirito)", "Granito"}));
}

void TstMetalogenia::aoLado()
{
    const qint64 a = insereMetalogenia(amb->recurso, 18);
    // Row b also stores process kHidrotermalMagmatico, the process under which kPorfiro is chosen
    // elsewhere in these cases.
    const qint64 b = insereMetalogenia(amb->recurso, 1, kHidrotermalMagmatico);
    confereAoLado<frmMetalog, frmIncluir_Metalog>(
        *amb, a, b, [](frmIncluir_Metalog &r) { return r.txtCodMetal; },
        [](frmIncluir_Metalog &r) -> std::function<QString()> {
            // The change made in the record is a class choice. The reader returns the class
            // combo's shown text.
            escolhe(r.cbClasse, kPorfiro);
            return [&r] { return r.cbClasse->currentText(); };
        });
}

QTEST_MAIN(TstMetalogenia)
#include "tst_metalogenia.moc"
