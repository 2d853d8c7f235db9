// Mining-title processes of a resource: the year and number rules, the
// record's checks in order, numbers stored as numbers, the list and the
// record beside it.
#include "ApoioListasRecurso.h"
#include "RegrasListasRecurso.h"
#include "frmProcesso.h"

#include <QPushButton>
#include <memory>

namespace {
// The refusal texts are compared whole against what confereAnoProcesso, confereNumeroProcesso and
// the recorder give back, so a change of wording in the rules has to be made here too.
const QString kAnoObrigatorio = QStringLiteral("O preenchimento do campo ANO PROCESSO é obrigatório.");
const QString kNumeroObrigatorio = QStringLiteral("O preenchimento do campo Nº PROCESSO é obrigatório.");
const QString kNumerico = QStringLiteral("Campo numérico.");
const QString kQuatroDigitos = QStringLiteral("O Ano deve ter 4 dígitos.");

// Writes a process row straight into RM_PROCESSO_DNPM without the window, binding ?1..?3 to
// resource, year and number in that order, and returns what insereRm gives back, which the tests
// use as the row's COD_PROCESSO_DNPM. Year and number go in as ints, the way the window is
// expected to store them.
qint64 insereProcesso(qint64 recurso, int ano, int numero)
{
    return insereRm(QStringLiteral("INSERT INTO RM_PROCESSO_DNPM (COD_REC_MIN, ANO_PROCESSO_DNPM, PROCESSO_DNPM) VALUES (?1, ?2, ?3)"),
                    {recurso, ano, numero});
}
} // namespace

// Each test runs against its own AmbienteRecurso, built in init and dropped in cleanup, so rows
// written by one test are not seen by the next; amb->recurso is the resource under test and
// amb->outro a second one whose rows must neither show nor change.
class TstProcesso : public QObject {
    Q_OBJECT
    std::unique_ptr<AmbienteRecurso> amb;
    // Dereferences amb, so it is only usable between init and cleanup.
    MessageRecorder &rec() { return amb->rec; }

private slots:
    void init() { amb = std::make_unique<AmbienteRecurso>(); }
    void cleanup() { amb.reset(); }

    void regras_data();
    void regras();
    void verificacoes_data();
    void verificacoes();
    void alteraProcesso();
    void lista();
    void aoLado();
};

// The rows give the order of the checks. Blanks count as empty ("  " gets the required message).
// The digits-only check runs before the length check, so "ab" is refused as non-numeric, not as
// too short. A sign or a comma is not a digit. esvazia is true for every format refusal and false
// for the required ones. The number has no length rule, so "000123" is accepted.
void TstProcesso::regras_data()
{
    QTest::addColumn<bool>("ano"); // false: the process number
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("mensagem"); // empty: accepted
    QTest::addColumn<bool>("esvazia");
    QTest::newRow("ano vazio") << true << "" << kAnoObrigatorio << false;
    QTest::newRow("ano brancos") << true << "  " << kAnoObrigatorio << false;
    QTest::newRow("ano letras") << true << "abcd" << kNumerico << true;
    QTest::newRow("ano letras curtas") << true << "ab" << kNumerico << true;
    QTest::newRow("ano com vírgula") << true << "20,1" << kNumerico << true;
    QTest::newRow("ano com sinal") << true << "-202" << kNumerico << true;
    QTest::newRow("ano de três") << true << "202" << kQuatroDigitos << true;
    QTest::newRow("ano de cinco") << true << "20201" << kQuatroDigitos << true;
    QTest::newRow("ano 2020") << true << "2020" << "" << false;
    QTest::newRow("número vazio") << false << "" << kNumeroObrigatorio << false;
    QTest::newRow("número letras") << false << "12a" << kNumerico << true;
    QTest::newRow("número com vírgula") << false << "1,5" << kNumerico << true;
    QTest::newRow("número com sinal") << false << "+15" << kNumerico << true;
    QTest::newRow("número 815") << false << "815" << "" << false;
    QTest::newRow("número 000123") << false << "000123" << "" << false;
}

// Runs the year rule or the number rule on the text. An accepted text yields no RecusaEntrada; a
// refused one must carry exactly the row's message and emptying flag.
void TstProcesso::regras()
{
    QFETCH(bool, ano);
    QFETCH(QString, texto);
    QFETCH(QString, mensagem);
    QFETCH(bool, esvazia);
    const std::optional<RecusaEntrada> r = ano ? confereAnoProcesso(texto) : confereNumeroProcesso(texto);
    if (mensagem.isEmpty()) {
        QVERIFY(!r);
        return;
    }
    QVERIFY(r);
    QCOMPARE(r->mensagem, mensagem);
    QCOMPARE(r->esvazia, esvazia);
}

// foco is the objectName expected to hold focus after a refusal; anoDepois and numeroDepois are
// the field texts after Confirmar. The year is checked before the number: "nada" reports only the
// year, and a bad year empties only the year, leaving "12" in the number. A bad number empties
// only the number and keeps "2020". After a save, "000123" reads back as "123".
void TstProcesso::verificacoes_data()
{
    QTest::addColumn<QString>("ano");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("mensagem"); // empty: saved
    QTest::addColumn<QString>("foco");
    QTest::addColumn<QString>("anoDepois");
    QTest::addColumn<QString>("numeroDepois");
    QTest::newRow("nada") << "" << "" << kAnoObrigatorio << "txtAnoProcesso" << "" << "";
    QTest::newRow("ano letras antes do tamanho") << "abc" << "12" << kNumerico << "txtAnoProcesso" << "" << "12";
    QTest::newRow("ano curto") << "202" << "" << kQuatroDigitos << "txtAnoProcesso" << "" << "";
    QTest::newRow("ano com vírgula") << "20,1" << "12" << kNumerico << "txtAnoProcesso" << "" << "12";
    QTest::newRow("número só depois do ano") << "2020" << "" << kNumeroObrigatorio << "txtProcesso" << "2020" << "";
    QTest::newRow("número letras") << "2020" << "12a" << kNumerico << "txtProcesso" << "2020" << "";
    QTest::newRow("número com vírgula") << "2020" << "1,5" << kNumerico << "txtProcesso" << "2020" << "";
    QTest::newRow("gravado") << "2020" << "815432" << "" << "" << "2020" << "815432";
    QTest::newRow("zeros à esquerda") << "1999" << "000123" << "" << "" << "1999" << "123";
}

// Opens a new record (key -1) on the process list, types both fields and confirms. A refusal must
// show one message, put focus on the field, keep edit mode with acao 1 and write no row. A save
// must set pk, show it in txtCodProcesso and store both columns as integers, which typeof checks.
void TstProcesso::verificacoes()
{
    QFETCH(QString, ano);
    QFETCH(QString, numero);
    QFETCH(QString, mensagem);
    QFETCH(QString, foco);
    QFETCH(QString, anoDepois);
    QFETCH(QString, numeroDepois);
    frmIncluir_Processo &f = abreRegistro<frmProcesso, frmIncluir_Processo>(-1);
    f.show();
    f.txtAnoProcesso->setText(ano);
    f.txtProcesso->setText(numero);
    const bool salvo = f.Confirmar();
    QCOMPARE(f.txtAnoProcesso->text(), anoDepois);
    QCOMPARE(f.txtProcesso->text(), numeroDepois);
    if (!mensagem.isEmpty()) {
        QVERIFY(!salvo);
        QCOMPARE(rec().textos(), QStringList{mensagem});
        QCOMPARE(f.focusWidget()->objectName(), foco);
        QVERIFY(f.emEdicao());
        QCOMPARE(frmIncluir_Processo::acao, 1);
        QCOMPARE(contaRm(QStringLiteral("SELECT count(*) FROM RM_PROCESSO_DNPM")), 0);
        return;
    }
    QVERIFY2(salvo, qPrintable(rec().textos().join('|')));
    const qint64 k = frmIncluir_Processo::pk;
    QCOMPARE(f.txtCodProcesso->text(), QString::number(k));
    QCOMPARE(valorRm(QStringLiteral("SELECT typeof(ANO_PROCESSO_DNPM) || typeof(PROCESSO_DNPM) FROM RM_PROCESSO_DNPM "
                                    "WHERE COD_PROCESSO_DNPM = ?1 AND COD_REC_MIN = ?2"),
                     {k, amb->recurso})
                 .toString(),
             QStringLiteral("integerinteger"));
    // contaRm is used here to read back the stored year itself and compare it with the typed text
    // as an int, e.g. "1999" against 1999; the next line compares the number the same way,
    // "000123" against 123.
    QCOMPARE(contaRm(QStringLiteral("SELECT ANO_PROCESSO_DNPM FROM RM_PROCESSO_DNPM WHERE COD_PROCESSO_DNPM = ?1"), {k}), ano.toInt());
    QCOMPARE(contaRm(QStringLiteral("SELECT PROCESSO_DNPM FROM RM_PROCESSO_DNPM WHERE COD_PROCESSO_DNPM = ?1"), {k}), numero.toInt());
}

// Two rows carry the same year and number, one of them on another resource. Changing k's year to
// 2011 must leave the other row at 2005, so the update is keyed by COD_PROCESSO_DNPM and not by
// the shown values. The fields are read-only while browsing, and Alterar opens them.
void TstProcesso::alteraProcesso()
{
    const qint64 k = insereProcesso(amb->recurso, 2005, 800123);
    const qint64 alheio = insereProcesso(amb->outro, 2005, 800123);
    frmIncluir_Processo &f = abreRegistro<frmProcesso, frmIncluir_Processo>(k);
    QCOMPARE(f.windowTitle(), QStringLiteral("Cadastrar Processo"));
    QCOMPARE(f.cmdAdd->toolTip(), QStringLiteral("Incluir novo Processo"));
    QCOMPARE(f.txtAnoProcesso->text(), QStringLiteral("2005"));
    QCOMPARE(f.txtProcesso->text(), QStringLiteral("800123"));
    QVERIFY(!f.txtAnoProcesso->isEnabled());
    f.Alterar();
    QVERIFY(f.txtAnoProcesso->isEnabled());
    f.txtAnoProcesso->setText(QStringLiteral("2011"));
    QVERIFY(f.Confirmar());
    QCOMPARE(contaRm(QStringLiteral("SELECT ANO_PROCESSO_DNPM FROM RM_PROCESSO_DNPM WHERE COD_PROCESSO_DNPM = ?1"), {k}), 2011);
    QCOMPARE(contaRm(QStringLiteral("SELECT ANO_PROCESSO_DNPM FROM RM_PROCESSO_DNPM WHERE COD_PROCESSO_DNPM = ?1"), {alheio}), 2005);
}

// Only the resource's own rows are listed; the other resource's 2001/1 row is left out. They come
// in the order written (2010 before 1998, so not sorted by year). Grid columns 1 to 3 hold key,
// year and number.
void TstProcesso::lista()
{
    const qint64 a = insereProcesso(amb->recurso, 2010, 815);
    insereProcesso(amb->outro, 2001, 1);
    const qint64 b = insereProcesso(amb->recurso, 1998, 830456);
    frmProcesso &l = abreLista<frmProcesso>();
    QCOMPARE(l.windowTitle(), QStringLiteral("Processos DNPM"));
    QCOMPARE(l.grid->objectName(), QStringLiteral("MSF_Processo"));
    QCOMPARE(l.cmdIncluir->text(), QStringLiteral("&Incluir Processo"));
    QCOMPARE(colunaGrid(l.grid, 1), (QStringList{QString::number(a), QString::number(b)}));
    QCOMPARE(colunaGrid(l.grid, 2), (QStringList{"2010", "1998"}));
    QCOMPARE(colunaGrid(l.grid, 3), (QStringList{"815", "830456"}));
}

void TstProcesso::aoLado()
{
    const qint64 a = insereProcesso(amb->recurso, 2010, 815);
    const qint64 b = insereProcesso(amb->recurso, 2012, 816);
    // confereAoLado gets the two keys, a getter for the key field and a step that edits the number
    // to "9" and returns a reader of that field. The reader captures the record by reference, so
    // it is valid only while that record lives.
    confereAoLado<frmProcesso, frmIncluir_Processo>(
        *amb, a, b, [](frmIncluir_Processo &r) { return r.txtCodProcesso; },
        [](frmIncluir_Processo &r) -> std::function<QString()> {
            r.txtProcesso->setText(QStringLiteral("9"));
            return [&r] { return r.txtProcesso->text(); };
        });
}

// Builds main() for this class; the moc include is needed because the Q_OBJECT class is declared
// in this .cpp.
QTEST_MAIN(TstProcesso)
#include "tst_processo.moc"
