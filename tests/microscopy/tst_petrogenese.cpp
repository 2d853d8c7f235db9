// The petrogenesis editor of a thin section: its window and combos, the
// check order (process, then hierarchy), the notes as stored ('' when empty,
// line breaks and quotes kept), "&Novo" never offered while browsing, the
// notes box following the mode, updates, delete, a failed save, and the
// hub's refresh at unload.
#include "ApoioEditoresLamina.h"
#include "frmMicro_Petrogenese.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

using namespace micro_teste;
using namespace editores_teste;

namespace {

// Tests frmMicro_Petrogenese, the editor of petrogenesis rows of a thin section stored in
// PET_MICRO_PETROGENESE. It covers the layout and combos, the required-field refusals, how notes
// are stored and shown again, which buttons and inputs each mode offers, updates, failed saves and
// the hub refresh at unload. init gives each test a fresh Ambiente and a HubFalso form, and rec()
// returns the message boxes that Ambiente records. Rows are inserted directly with insere and read
// back with gravado, and the form is opened on a key with abrePet, where -1 means a new row.
const QString kTabela = QStringLiteral("PET_MICRO_PETROGENESE");
const QString kChave = QStringLiteral("COD_MICRO_PETROGENESE");
const QString kProcesso = QStringLiteral("O preenchimento do campo PROCESSO é obrigatório.");
const QString kHierarquia = QStringLiteral("O preenchimento do campo HIERARQUIA DO PROCESSO é obrigatório.");
// The inputs in form order; janela matches the layout's fields against this list, and habilitados
// reports the enabled ones joined by commas.
const QStringList kEntradas{QStringLiteral("cbProcesso"), QStringLiteral("cbHierarq"), QStringLiteral("txtNotas")};

// With -1 the form opens in edit mode with action 1 and pk 0, as janela checks.
frmMicro_Petrogenese &abrePet(qint64 pk) { return abre<frmMicro_Petrogenese>(pk); }

// Row k reads as 'lamina|processo|hierarquia|type|notes'. The SQLite typeof column shows the
// storage class, so empty notes stored as text read 'text|' and would read 'null|' if stored as
// NULL.
QString gravado(qint64 k)
{
    return linha(QStringLiteral("COD_LAMINA, COD_PROCESSO, COD_HIERARQUIA_PROCESSO, typeof(DES_NOTAS), DES_NOTAS"), kTabela,
                 kChave, k);
}

// Writes with plain SQL, bypassing the form, and returns the generated key.
qint64 insere(qint64 lamina, qint64 processo, qint64 hierarquia, const QString &notas)
{
    cnPetrografia.exec(QStringLiteral("INSERT INTO PET_MICRO_PETROGENESE (COD_LAMINA, COD_PROCESSO, "
                                      "COD_HIERARQUIA_PROCESSO, DES_NOTAS) VALUES (?1, ?2, ?3, ?4)"),
                       {lamina, processo, hierarquia, notas});
    return cnPetrografia.lastInsertId();
}

// Collects the first column of every row in the order the query returns them.
QStringList lookup(const QString &sql)
{
    QStringList l;
    db::Statement st = cnPetrografia.query(sql);
    while (st.next())
        l << st.text(0);
    return l;
}

} // namespace

// init rebuilds amb before each test and cleanup drops it, so no test sees another's rows or
// messages.
class TstPetrogenese : public QObject {
    Q_OBJECT
    std::unique_ptr<Ambiente> amb;
    HubFalso *hub = nullptr;
    MessageRecorder &rec() { return amb->rec; }

private slots:
    void init()
    {
        amb = std::make_unique<Ambiente>();
        hub = &Forms::get<HubFalso>();
    }
    void cleanup() { amb.reset(); }

    void janela();
    void ordemDasRecusas_data();
    void ordemDasRecusas();
    void notasGravadas_data();
    void notasGravadas();
    void modosEBotoes_data();
    void modosEBotoes();
    void novoPorAtalhoEmEdicao();
    void mostraGravado();
    void alteraReescreveLamina();
    void falhaNaGravacao_data();
    void falhaNaGravacao();
    void descarregaAtualizaHub();
};

void TstPetrogenese::janela()
{
    frmMicro_Petrogenese &f = abrePet(-1);
    QCOMPARE(f.objectName(), QStringLiteral("frmMicro_Petrogenese"));
    QCOMPARE(f.windowTitle(), QStringLiteral(" Microscopia"));
    auto *caixa = f.findChild<QGroupBox *>();
    QCOMPARE(caixa->title(), QStringLiteral(" Cadastrar Petrogênese"));
    auto *q = caixa->findChild<QFormLayout *>();
    const QStringList rotulos{"Processo:*", "Hierarquia do Processo:*", "Notas:"};
    for (int i = 0; i < rotulos.size(); ++i) {
        // The two labels with '*' are the required fields that ordemDasRecusas exercises.
        QCOMPARE(static_cast<QLabel *>(q->itemAt(i, QFormLayout::LabelRole)->widget())->text(), rotulos[i]);
        QCOMPARE(q->itemAt(i, QFormLayout::FieldRole)->widget()->objectName(), kEntradas[i]);
    }
    QVERIFY(f.cbProcesso->isEditable());
    QCOMPARE(f.cbProcesso->palette().color(QPalette::Base), QColor::fromRgb(kCorDigitavel));
    QVERIFY(!f.cbHierarq->isEditable());
    // Every lookup row in the reader's order, no blank entry.
    const QStringList processos = lookup(QStringLiteral("SELECT DES_PROCESSO FROM PET_BB_PROCESSO ORDER BY DES_PROCESSO COLLATE PTBR"));
    // Requiring more than ten entries keeps the next comparison from passing on two empty lists.
    QVERIFY(processos.size() > 10);
    QCOMPARE(entradas(f.cbProcesso), processos);
    QCOMPARE(entradas(f.cbHierarq),
             lookup(QStringLiteral("SELECT DES_HIERARQUIA_PROC FROM BB_HIERARQUIA_PROCESSO ORDER BY DES_HIERARQUIA_PROC COLLATE PTBR")));
    // The save button keeps the object name cmdOK, which is the name the expected button lists in
    // modosEBotoes use.
    QCOMPARE(f.cmdSalvar->objectName(), QStringLiteral("cmdOK"));
    const QList<QPair<QPushButton *, QString>> dicas{{f.cmdAdd, "Incluir"},   {f.cmdSalvar, "Gravar"},
                                                     {f.cmdEdit, "Alterar"},  {f.cmdCancel, "Cancelar"},
                                                     {f.cmdDelete, "Excluir"}, {f.cmdSair, "Voltar"}};
    for (const auto &[b, dica] : dicas)
        QCOMPARE(b->toolTip(), dica);
    // Opened for a new row: editing, all three inputs enabled.
    QVERIFY(f.emEdicao());
    QCOMPARE(frmMicro_Petrogenese::acao, 1);
    QCOMPARE(frmMicro_Petrogenese::pk, qint64(0));
    QCOMPARE(habilitados(f, kEntradas), kEntradas.join(','));
    QVERIFY(rec().caixas.isEmpty());
}

// Each receita is a ';' list of combo=code steps, where code 0 clears a choice. Process is checked
// before hierarchy, so with neither chosen the process message and focus win, and the last row
// (process chosen, then cleared) is still refused on the process.
void TstPetrogenese::ordemDasRecusas_data()
{
    QTest::addColumn<QString>("receita");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("focado");
    QTest::newRow("nada escolhido") << "" << kProcesso << "cbProcesso";
    QTest::newRow("só a hierarquia") << "cbHierarq=2" << kProcesso << "cbProcesso";
    QTest::newRow("só o processo") << "cbProcesso=3" << kHierarquia << "cbHierarq";
    QTest::newRow("processo desfeito") << "cbProcesso=3;cbProcesso=0;cbHierarq=2" << kProcesso << "cbProcesso";
}

void TstPetrogenese::ordemDasRecusas()
{
    QFETCH(QString, receita);
    QFETCH(QString, mensagem);
    QFETCH(QString, focado);
    frmMicro_Petrogenese &f = abrePet(-1);
    f.txtNotas->setPlainText(QStringLiteral("Notas digitadas"));
    confereRecusa(rec(), f, receita, mensagem, focado, kTabela);
    // The values typed stay.
    QCOMPARE(f.txtNotas->toPlainText(), QStringLiteral("Notas digitadas"));
    QCOMPARE(frmMicro_Petrogenese::acao, 1);
}

void TstPetrogenese::notasGravadas_data()
{
    QTest::addColumn<QString>("notas");
    QTest::addColumn<QString>("guardado"); // typeof|value
    QTest::newRow("vazias") << "" << "text|";
    QTest::newRow("várias linhas") << "Cristais zonados.\nBordas corroídas.\n\nFim" << "text|Cristais zonados.\nBordas corroídas.\n\nFim";
    QTest::newRow("aspas") << "Grão d'água \"turvo\"" << "text|Grão d'água \"turvo\"";
    // The SQL-looking text must be stored literally; the count of 2 in notasGravadas also shows
    // the other row survived.
    QTest::newRow("parece SQL") << "x'); DELETE FROM PET_MICRO_PETROGENESE; --" << "text|x'); DELETE FROM PET_MICRO_PETROGENESE; --";
    QTest::newRow("espaços nas pontas") << "  recuada\n" << "text|  recuada\n";
}

// Each notes value must be stored exactly as typed and as text, shown again unchanged after the
// save, and the other thin section's row must be left in place.
void TstPetrogenese::notasGravadas()
{
    QFETCH(QString, notas);
    QFETCH(QString, guardado);
    // This row of another thin section makes the expected count 2.
    const qint64 alheia = insere(amb->outra, 1, 1, QStringLiteral("de outra lâmina"));
    frmMicro_Petrogenese &f = abrePet(-1);
    aplica(f, "cbProcesso=3;cbHierarq=2");
    f.txtNotas->setPlainText(notas);
    QVERIFY(f.Confirmar());
    QVERIFY2(rec().caixas.isEmpty(), qPrintable(rec().textos().join('/')));
    // After a save the static pk holds the new key, which is the table's maximum.
    const qint64 k = frmMicro_Petrogenese::pk;
    QCOMPARE(k, cnPetrografia.scalar(QStringLiteral("SELECT max(COD_MICRO_PETROGENESE) FROM PET_MICRO_PETROGENESE"))->toLongLong());
    // For the empty notes, for example, the expected value is the lamina key followed by
    // '|3|2|text|'.
    QCOMPARE(gravado(k), QStringLiteral("%1|3|2|").arg(amb->lamina) + guardado);
    QCOMPARE(conta(kTabela), 2);
    QVERIFY(!gravado(alheia).isEmpty());
    // Shown again as stored.
    QCOMPARE(f.txtNotas->toPlainText(), notas);
    QCOMPARE(mostrado(f, "cbProcesso;cbHierarq"), QStringLiteral("cbProcesso=3;cbHierarq=2"));
    QCOMPARE(frmMicro_Petrogenese::acao, -1);
}

// passos begins with 'gravada' (open the inserted row) or 'nova' (a new row with both combos set),
// followed by clicks in order. botoesEsperados lists the visible buttons, and habilitadas lists
// the enabled inputs, which is empty while browsing.
void TstPetrogenese::modosEBotoes_data()
{
    QTest::addColumn<QString>("passos");
    QTest::addColumn<QString>("botoesEsperados");
    QTest::addColumn<QString>("habilitadas");
    const QString todas = kEntradas.join(',');
    // "&Novo" is never offered while browsing; the notes follow the mode.
    QTest::newRow("carga de linha gravada") << "gravada" << "cmdEdit,cmdDelete" << "";
    QTest::newRow("carga, alterar") << "gravada;alterar" << "cmdOK,cmdCancel" << todas;
    QTest::newRow("carga, alterar, cancelar") << "gravada;alterar;cancelar" << "cmdEdit,cmdDelete" << "";
    QTest::newRow("carga, alterar, gravar") << "gravada;alterar;gravar" << "cmdEdit,cmdDelete" << "";
    QTest::newRow("nova") << "nova" << "cmdOK,cmdCancel" << todas;
    QTest::newRow("nova, gravar") << "nova;gravar" << "cmdEdit,cmdDelete" << "";
    QTest::newRow("nova, cancelar") << "nova;cancelar" << "cmdEdit,cmdDelete" << "";
}

void TstPetrogenese::modosEBotoes()
{
    QFETCH(QString, passos);
    QFETCH(QString, botoesEsperados);
    QFETCH(QString, habilitadas);
    const qint64 k = insere(amb->lamina, 2, 1, QStringLiteral("guardada"));
    const QStringList l = passos.split(';');
    frmMicro_Petrogenese &f = abrePet(l.first() == "gravada" ? k : -1);
    if (l.first() == "nova")
        aplica(f, "cbProcesso=5;cbHierarq=3");
    for (const QString &p : l.mid(1)) {
        if (p == "alterar")
            f.cmdEdit->click();
        else if (p == "cancelar")
            f.cmdCancel->click();
        else if (p == "gravar")
            f.cmdSalvar->click();
    }
    QVERIFY2(rec().caixas.isEmpty(), qPrintable(rec().textos().join('/')));
    QCOMPARE(botoes(f), botoesEsperados);
    QCOMPARE(habilitados(f, kEntradas), habilitadas);
    // Edit mode must hold exactly when some input is enabled.
    QCOMPARE(f.emEdicao(), !habilitadas.isEmpty());
}

void TstPetrogenese::novoPorAtalhoEmEdicao()
{
    // While editing, Alt+N still starts a new row; while browsing it does nothing.
    const qint64 k = insere(amb->lamina, 2, 1, QStringLiteral("guardada"));
    frmMicro_Petrogenese &f = abrePet(k);
    // The form is activated before the Alt+N key clicks are sent to it.
    ativa(f);
    QTest::keyClick(&f, Qt::Key_N, Qt::AltModifier);
    QCOMPARE(frmMicro_Petrogenese::pk, k);
    QCOMPARE(f.txtNotas->toPlainText(), QStringLiteral("guardada"));
    f.Alterar();
    QTest::keyClick(&f, Qt::Key_N, Qt::AltModifier);
    QCOMPARE(frmMicro_Petrogenese::pk, qint64(0));
    QCOMPARE(frmMicro_Petrogenese::acao, 1);
    QCOMPARE(f.txtNotas->toPlainText(), QString());
    QCOMPARE(mostrado(f, "cbProcesso;cbHierarq"), QStringLiteral("cbProcesso=0;cbHierarq=0"));
    QVERIFY(f.emEdicao());
    QVERIFY(rec().caixas.isEmpty());
}

// Loads row k (process 4, hierarchy 2): the combos must select those codes, the process text must
// match lookup code 4, and the multi-line notes must come back intact.
void TstPetrogenese::mostraGravado()
{
    const qint64 k = insere(amb->lamina, 4, 2, QStringLiteral("linha 1\nlinha 2"));
    frmMicro_Petrogenese &f = abrePet(k);
    QVERIFY(rec().caixas.isEmpty());
    QCOMPARE(frmMicro_Petrogenese::pk, k);
    QCOMPARE(mostrado(f, "cbProcesso;cbHierarq"), QStringLiteral("cbProcesso=4;cbHierarq=2"));
    QCOMPARE(f.cbProcesso->currentText(), texto(QStringLiteral("SELECT DES_PROCESSO FROM PET_BB_PROCESSO WHERE COD_PROCESSO = 4")));
    QCOMPARE(f.txtNotas->toPlainText(), QStringLiteral("linha 1\nlinha 2"));
}

// The row starts under amb->outra. Saving the update writes the open thin section amb->lamina into
// COD_LAMINA along with the new codes, and the emptied notes are stored as '' of type text.
void TstPetrogenese::alteraReescreveLamina()
{
    const qint64 k = insere(amb->outra, 2, 1, QStringLiteral("antes"));
    frmMicro_Petrogenese &f = abrePet(k);
    f.Alterar();
    // Action 2 is an update, 1 a new row and -1 browsing, as the other tests show.
    QCOMPARE(frmMicro_Petrogenese::acao, 2);
    aplica(f, "cbProcesso=6;cbHierarq=3");
    f.txtNotas->setPlainText(QString());
    QVERIFY(f.Confirmar());
    QVERIFY(rec().caixas.isEmpty());
    QCOMPARE(frmMicro_Petrogenese::pk, k);
    QCOMPARE(gravado(k), QStringLiteral("%1|6|3|text|").arg(amb->lamina));
    QCOMPARE(conta(kTabela), 1);
}

void TstPetrogenese::falhaNaGravacao_data()
{
    QTest::addColumn<bool>("nova");
    QTest::newRow("inclusão") << true;
    QTest::newRow("alteração") << false;
}

// For both a new row and an update, a failing write makes the save return false with one
// support-report message. The form keeps its action and the typed notes, and the stored row and
// the count do not change.
void TstPetrogenese::falhaNaGravacao()
{
    QFETCH(bool, nova);
    const qint64 k = insere(amb->lamina, 2, 1, QStringLiteral("antes"));
    const QString antes = gravado(k);
    // Set up after insere, so the seed row is already written, and before the form opens.
    falhaAoGravar(kTabela);
    frmMicro_Petrogenese &f = abrePet(nova ? -1 : k);
    if (!nova)
        f.Alterar();
    aplica(f, "cbProcesso=6;cbHierarq=3");
    f.txtNotas->setPlainText(QStringLiteral("depois"));
    QVERIFY(!f.Confirmar());
    QCOMPARE(rec().caixas.size(), 1);
    QVERIFY(relatoSuporte(rec().caixas.first(), QStringLiteral("Ocorreu um erro na execução da tarefa.")));
    QVERIFY(f.emEdicao());
    QCOMPARE(frmMicro_Petrogenese::acao, nova ? 1 : 2);
    QCOMPARE(f.txtNotas->toPlainText(), QStringLiteral("depois"));
    QCOMPARE(gravado(k), antes);
    QCOMPARE(conta(kTabela), 1);
}

// The lambda lets the shared check open row k itself and verify that unloading the form refreshes
// the hub.
void TstPetrogenese::descarregaAtualizaHub()
{
    const qint64 k = insere(amb->lamina, 2, 1, QString());
    confereHubAoDescarregar([](qint64 pk) -> RecordWindow & { return abrePet(pk); }, k);
    QVERIFY(rec().caixas.isEmpty());
}

QTEST_MAIN(TstPetrogenese)
#include "tst_petrogenese.moc"
