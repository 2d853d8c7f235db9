// Gangue minerals of a resource: the record's check, its stored row and
// cleared resource box, the list and the record beside it.
#include "ApoioListasRecurso.h"
#include "frmGanga.h"

#include <QPushButton>
#include <memory>

namespace {
// Mineral codes that the cases both choose in the combo and look for in stored rows; lista expects
// kQuartzo and kCalcita to show as Quartzo and Calcita.
const qint64 kQuartzo = 6, kCalcita = 7, kBarita = 8;

// Adds one gangue row straight through SQL, without the form. The cases use the returned value as
// the row's COD_GANGA key.
qint64 insereGanga(qint64 recurso, qint64 mineral)
{
    return insereRm(QStringLiteral("INSERT INTO RM_GANGA (COD_REC_MIN, COD_MINERAL_MINERIO) VALUES (?1, ?2)"),
                    {recurso, mineral});
}
} // namespace

class TstGanga : public QObject {
    Q_OBJECT
    std::unique_ptr<AmbienteRecurso> amb;
    // Messages shown while a case runs are captured by the environment's recorder. Cases read them
    // back as texts and as boxes.
    MessageRecorder &rec() { return amb->rec; }

private slots:
    // QTest calls init before each test function and each data row, so every case starts from a
    // fresh environment. Keys inserted by one case never reach another.
    void init() { amb = std::make_unique<AmbienteRecurso>(); }
    void cleanup() { amb.reset(); }

    void minerais();
    void grava_data();
    void grava();
    void cancelaNovo();
    void lista();
    void aoLado();
};

void TstGanga::minerais()
{
    // Key -1 opens the record empty, as for a new item. The title and tooltips must name the
    // gangue.
    frmIncluir_Ganga &f = abreRegistro<frmGanga, frmIncluir_Ganga>(-1);
    QCOMPARE(f.windowTitle(), QStringLiteral("Cadastrar Ganga"));
    QCOMPARE(f.cmdAdd->toolTip(), QStringLiteral("Incluir nova Ganga"));
    QCOMPARE(f.cmdEdit->toolTip(), QStringLiteral("Alterar Ganga"));
    QCOMPARE(f.cmdDelete->toolTip(), QStringLiteral("Excluir Ganga"));
    const QStringList l = entradas(f.cbCodMineral);
    // Every mineral once, by name, without a blank entry.
    QCOMPARE(l.size(), contaRm(QStringLiteral("SELECT count(*) FROM BB_MINERAL_MINERIO")));
    for (const QString &m : {"Pirita", "Calcopirita", "Galena", "Cassiterita", "Quartzo", "Calcita", "Barita", "Fluorita", "Sericita"})
        QVERIFY2(l.contains(m), qPrintable(m));
    QVERIFY(!l.contains(QString()));
    // Each neighbouring pair must be non-decreasing under db::compareFolded, so the list is sorted
    // by that comparison. The first entry out of order is reported.
    for (int i = 1; i < l.size(); ++i)
        QVERIFY2(db::compareFolded(l[i - 1], l[i]) <= 0, qPrintable(l[i]));
    // A new record starts with no mineral selected.
    QCOMPARE(f.cbCodMineral->currentIndex(), -1);
}

void TstGanga::grava_data()
{
    QTest::addColumn<qint64>("mineral"); // 0: none chosen
    QTest::addColumn<bool>("alteracao");
    // Two new records and two edits, each with and without a mineral. A 0 row is expected to be
    // refused.
    QTest::newRow("sem mineral") << qint64(0) << false;
    QTest::newRow("quartzo") << kQuartzo << false;
    QTest::newRow("alterada sem mineral") << qint64(0) << true;
    QTest::newRow("alterada para barita") << kBarita << true;
}

void TstGanga::grava()
{
    QFETCH(qint64, mineral);
    QFETCH(bool, alteracao);
    // A Calcita row of the other resource. A successful save must leave it as it was.
    const qint64 alheia = insereGanga(amb->outro, kCalcita);
    // For an edit, the record is seeded with Calcita and opened by its key. Otherwise -1 opens a
    // new record.
    const qint64 antes = alteracao ? insereGanga(amb->recurso, kCalcita) : -1;
    frmIncluir_Ganga &f = abreRegistro<frmGanga, frmIncluir_Ganga>(antes);
    if (alteracao) {
        QCOMPARE(f.cbCodMineral->codigo(), kCalcita);
        f.Alterar();
    }
    escolhe(f.cbCodMineral, mineral);
    const bool salvo = f.Confirmar();
    // Confirmar returns whether it stored the row, which happens only when a mineral is chosen.
    QCOMPARE(salvo, mineral != 0);
    if (!salvo) {
        QCOMPARE(rec().textos(), QStringList{"Não é possível gravar item em branco."});
        QVERIFY(f.emEdicao());
        // On refusal, this resource's Calcita rows are unchanged: one for an edit, none for a new
        // record.
        QCOMPARE(contaRm(QStringLiteral("SELECT count(*) FROM RM_GANGA WHERE COD_REC_MIN = ?1 AND COD_MINERAL_MINERIO = ?2"),
                         {amb->recurso, kCalcita}),
                 alteracao ? 1 : 0);
        return;
    }
    QVERIFY(rec().caixas.isEmpty());
    // The key is read from the class's static pk. On an edit it must still be the opened key.
    const qint64 k = frmIncluir_Ganga::pk;
    if (alteracao)
        QCOMPARE(k, antes);
    // The selected column is the mineral code, so contaRm yields that code rather than a count.
    // Filtering on both keys also proves the row belongs to this resource.
    QCOMPARE(contaRm(QStringLiteral("SELECT COD_MINERAL_MINERIO FROM RM_GANGA WHERE COD_GANGA = ?1 AND COD_REC_MIN = ?2"),
                     {k, amb->recurso}),
             int(mineral));
    QCOMPARE(f.txtCodGanga->text(), QString::number(k));
    QCOMPARE(f.txtCodRecMin->text(), QString::number(amb->recurso));
    QCOMPARE(f.cbCodMineral->codigo(), mineral);
    // After the save the fields show key, resource and mineral, and edit mode has ended.
    QVERIFY(!f.emEdicao());
    QCOMPARE(contaRm(QStringLiteral("SELECT COD_MINERAL_MINERIO FROM RM_GANGA WHERE COD_GANGA = ?1"), {alheia}), int(kCalcita));
}

void TstGanga::cancelaNovo()
{
    frmIncluir_Ganga &f = abreRegistro<frmGanga, frmIncluir_Ganga>(-1);
    QCOMPARE(f.txtCodRecMin->text(), QString::number(amb->recurso));
    escolhe(f.cbCodMineral, kQuartzo);
    // Cancelar on a new record also clears the resource box, so Novo must refill it before the
    // second attempt stores anything.
    f.Cancelar();
    QCOMPARE(f.txtCodRecMin->text(), QString());
    QCOMPARE(f.cbCodMineral->currentIndex(), -1);
    QVERIFY(!f.emEdicao());
    f.Novo();
    QCOMPARE(f.txtCodRecMin->text(), QString::number(amb->recurso));
    escolhe(f.cbCodMineral, kQuartzo);
    QVERIFY(f.Confirmar());
    // Exactly one row exists, so the cancelled attempt wrote nothing.
    QCOMPARE(contaRm(QStringLiteral("SELECT count(*) FROM RM_GANGA WHERE COD_REC_MIN = ?1"), {amb->recurso}), 1);
}

void TstGanga::lista()
{
    frmGanga &vazia = abreLista<frmGanga>();
    // With nothing stored, the grid has a single row. A double click then asks for a selection and
    // no record form is loaded.
    QCOMPARE(vazia.grid->rows(), 1);
    vazia.DuploClique();
    QCOMPARE(rec().textos(), QStringList{"Selecione um item no grid."});
    QVERIFY(!Forms::loaded<frmIncluir_Ganga>());
    vazia.Sair();

    // The same mineral twice: both listed, in key order.
    const qint64 a = insereGanga(amb->recurso, kQuartzo);
    // A row of the other resource, which the list must not show.
    insereGanga(amb->outro, kBarita);
    const qint64 b = insereGanga(amb->recurso, kCalcita);
    const qint64 c = insereGanga(amb->recurso, kQuartzo);
    frmGanga &l = abreLista<frmGanga>();
    QCOMPARE(l.windowTitle(), QStringLiteral("Ganga"));
    QCOMPARE(l.cmdIncluir->text(), QStringLiteral("&Incluir Ganga"));
    QCOMPARE(l.cmdIncluir->toolTip(), QStringLiteral("Incluir Ganga"));
    // Column 1 holds keys and column 2 mineral names, in key order, so Quartzo appears twice.
    QCOMPARE(colunaGrid(l.grid, 1), (QStringList{QString::number(a), QString::number(b), QString::number(c)}));
    QCOMPARE(colunaGrid(l.grid, 2), (QStringList{"Quartzo", "Calcita", "Quartzo"}));
}

void TstGanga::aoLado()
{
    const qint64 a = insereGanga(amb->recurso, kQuartzo);
    const qint64 b = insereGanga(amb->recurso, kCalcita);
    confereAoLado<frmGanga, frmIncluir_Ganga>(
        *amb, a, b, [](frmIncluir_Ganga &r) { return r.txtCodGanga; },
        [](frmIncluir_Ganga &r) -> std::function<QString()> {
            // The change made in the record is choosing Barita. The reader captures r by
            // reference, so it is valid only while the record form exists.
            escolhe(r.cbCodMineral, kBarita);
            return [&r] { return r.cbCodMineral->currentText(); };
        });
}

QTEST_MAIN(TstGanga)
#include "tst_ganga.moc"
