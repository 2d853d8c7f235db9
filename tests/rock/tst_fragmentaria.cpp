// The matrix of a fragmentary rock and its fragment compositions through
// their windows: the single-row variant, the matrix share read at focus-out
// and strictly at save, the composition list (add, double click, delete,
// rebuilt after "A&pagar"), the 100 % rule of the fragments, every check in
// order, '' and NULL of optional values, and failures of the save and of the
// 100 % check.
#include "ApoioSedimentar.h"
#include "Teclado.h"
#include "RegrasFragmentaria.h"
#include "frmRochas_ComposicaoFragmentos.h"
#include "frmRochas_Fragmentarias.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace sedimentar_teste;

namespace {
// Reads the stored matrix row by its key. The first column is the parent rock code, so matrizGrava
// puts the conglomerate fixture in front of the four expected values: nature, grain size, relation
// and share.
const QString kSqlMatriz = QStringLiteral(
    "SELECT COD_ROCHA_TEMP, COD_NATUREZA_MATRIZ, COD_GRANULACAO_MATRIZ, COD_RELACAO_FRAGMENTO_MATRIZ, "
    "PERCENTAGEM_MATRIZ_ROCHA FROM BV_ROCHAS_FRAGMENTARIAS_X_MATRIZ WHERE COD_ROCHA_FRAG_MATR_TEMP = ?1");
// Reads a stored composition by its key. The tests index its columns: 3 is PERCENTUAL, 4
// TAMANHO_MAXIMO and 8 FORMA, as read by value(3), value(4) and value(8) below.
const QString kSqlFragmento = QStringLiteral(
    "SELECT COD_ROCHA_FRAG_MATR, COD_NATUREZA_FRAGMENTO, COD_TIPO_ROCHA, PERCENTUAL, TAMANHO_MAXIMO, TAMANHO_MINIMO, "
    "COD_ESFERICIDADE, COD_ARREDONDAMENTO, FORMA FROM BV_COMPOSICAO_FRAGMENTOS_ROCHA WHERE COD_COMP_FRAG_TEMP = ?1");
// Used with conta, falhaAoIncluir and falhaAoApagar to count rows in a table or make writes to it
// fail.
const QString kTabelaFragmentos = QStringLiteral("BV_COMPOSICAO_FRAGMENTOS_ROCHA");
const QString kTabelaMatriz = QStringLiteral("BV_ROCHAS_FRAGMENTARIAS_X_MATRIZ");

// The two windows, for the cases they share.
enum Janela { Matriz, Fragmento };

// Lets the shared tests open either window with one call. Any value other than Matriz opens the
// composition window.
RecordWindow &abreJanela(int janela, qint64 pk)
{
    if (janela == Matriz)
        return abre<frmRochas_Fragmentarias>(pk);
    return abre<frmRochas_ComposicaoFragmentos>(pk);
}

// Reads the static key of the chosen window. apagaFalha uses it to check that a failed delete
// leaves the key unchanged.
qint64 pkDe(int janela) { return janela == Matriz ? frmRochas_Fragmentarias::pk : frmRochas_ComposicaoFragmentos::pk; }

// A new composition of the matrix row shown beneath, as its add button opens it.
frmRochas_ComposicaoFragmentos &novoFragmento(qint64 matriz, const QString &percentual)
{
    // The composition window takes its matrix row from the static pk of the matrix window, so that
    // pk must be set before the open. Opening with -1 starts a new composition in editing.
    frmRochas_Fragmentarias::pk = matriz;
    frmRochas_ComposicaoFragmentos &f = abre<frmRochas_ComposicaoFragmentos>(-1);
    // Nature 2 and basalt are fixed so that only the share varies. fragmentoGrava expects "2" and
    // kBasalto in the stored row before its own columns.
    escolhe(f.cbNatu, 2);
    escolhe(f.cbTipo, rocha_teste::kBasalto);
    f.txtPerc->setText(percentual);
    return f;
}
} // namespace

// Each test slot runs against a fresh Ambiente built in init and dropped in cleanup, so stored
// rows and recorded boxes never carry over between tests.
class TstFragmentaria : public QObject {
    Q_OBJECT
    std::unique_ptr<Ambiente> amb;
    // The recorder belongs to amb, so it is only usable between init and cleanup.
    MessageRecorder &rec() { return amb->rec; }

private slots:
    void init()
    {
        amb = std::make_unique<Ambiente>();
        // Sets the parent rock for the matrix window to the conglomerate fixture. matrizGrava
        // expects COD_ROCHA_TEMP to be this value.
        frmIncluir_Rochas::pk = amb->conglomerado;
    }
    void cleanup() { amb.reset(); }

    void matrizNova();
    void matrizGrava_data();
    void matrizGrava();
    void matrizVerificacoes_data();
    void matrizVerificacoes();
    void matrizPercentualAoSair_data();
    void matrizPercentualAoSair();
    void matrizPercentualSoAoTrocarDeControle_data();
    void matrizPercentualSoAoTrocarDeControle();
    void matrizTeclas();
    void matrizMostraNovoPorAtalho();
    void matrizApagaLevaFragmentos();
    void matrizFalhaNaGravacao();
    void listaDeFragmentos();
    void listaFalhas();

    void fragmentoNovo();
    void fragmentoGrava_data();
    void fragmentoGrava();
    void fragmentoVerificacoes_data();
    void fragmentoVerificacoes();
    void cemPorCento();
    void verificacaoQueNaoRodaPara();
    void fragmentoFalhaNaGravacao();
    void fragmentoTeclas();
    void fragmentoMostraApaga();

    void cancelaNovo_data();
    void cancelaNovo();
    void apagaFalha_data();
    void apagaFalha();
    void combosFalham_data();
    void combosFalham();

};

void TstFragmentaria::matrizNova()
{
    frmRochas_Fragmentarias &f = abre<frmRochas_Fragmentarias>(-1);
    QCOMPARE(f.windowTitle(), QStringLiteral("Cadastrar Rocha Fragmentária"));
    QVERIFY(f.emEdicao());
    // acao 1 marks a new record. It is the same value that Alt+N sets in
    // matrizMostraNovoPorAtalho.
    QCOMPARE(frmRochas_Fragmentarias::acao, 1);
    QCOMPARE(f.cmdAdd->toolTip(), QStringLiteral("Incluir nova Rocha Fragmentária"));
    // The single-row matrix window hides add while a new row is being edited. It shows only save.
    QVERIFY(!visivel(f.cmdAdd) && visivel(f.cmdSalvar) && !visivel(f.cmdDelete));
    QVERIFY(!entradas(f.cbNatu).contains(QString()));
    QVERIFY(entradas(f.cbNatu).contains(QStringLiteral("Arenosa")));
    QVERIFY(entradas(f.cbRel).contains(QStringLiteral("Matriz-suportado (arcabouço aberto)")));
    // grain size: a blank entry, then name, three blanks, size range
    QCOMPARE(entradas(f.cbGranu).value(0), QString());
    QVERIFY(entradas(f.cbGranu).contains(QStringLiteral("Areia fina   0,125 a 0,25 mm")));
    // The share box accepts at most three characters, which is enough for 100.
    QCOMPARE(limiteDigitacao(f.txtMR), 3);
    // the composition list: header only; its add needs a stored matrix row
    Grid *g = f.composicoes->grid;
    QCOMPARE(g->objectName(), QStringLiteral("MSF"));
    QCOMPARE(g->rows(), 1);
    QCOMPARE(QStringList({g->textMatrix(0, 0), g->textMatrix(0, 1), g->textMatrix(0, 2), g->textMatrix(0, 3)}),
             QStringList({"", "Nº", "Natureza", "Tipo"}));
    QCOMPARE(f.composicoes->cmdIncluir->objectName(), QStringLiteral("cmdEsRAdd"));
    QCOMPARE(f.composicoes->cmdExcluir->objectName(), QStringLiteral("cmdEsRDel"));
    // Add stays enabled, but with no stored matrix row it only shows the message, and no
    // composition window is loaded.
    QVERIFY(f.composicoes->cmdIncluir->isEnabled());
    f.composicoes->Incluir();
    QCOMPARE(rec().textos(), QStringList{"Não há Rocha Fragmentária."});
    QVERIFY(!Forms::isLoaded<frmRochas_ComposicaoFragmentos>());
}

void TstFragmentaria::matrizGrava_data()
{
    // Holds the -1/0/n convention: -1 leaves the combo alone, 0 chooses the blank entry and n
    // chooses code n.
    QTest::addColumn<int>("granulacao"); // -1 untouched, 0 the blank entry
    QTest::addColumn<QString>("percentual");
    QTest::addColumn<QStringList>("gravado"); // from COD_NATUREZA_MATRIZ on
    // An empty share or untouched grain size is stored as NULL. "050" is stored as 50, and " 5 "
    // is trimmed to 5. The blank grain-size entry also gives NULL.
    QTest::newRow("opcionais vazios") << -1 << "" << QStringList({"1", "<NULL>", "3", "<NULL>"});
    QTest::newRow("granulação em branco") << 0 << "  " << QStringList({"1", "<NULL>", "3", "<NULL>"});
    QTest::newRow("100") << 7 << "100" << QStringList({"1", "7", "3", "100"});
    QTest::newRow("0") << 11 << "0" << QStringList({"1", "11", "3", "0"});
    QTest::newRow("050") << -1 << "050" << QStringList({"1", "<NULL>", "3", "50"});
    QTest::newRow("brancos em volta") << -1 << " 5 " << QStringList({"1", "<NULL>", "3", "5"});
}

void TstFragmentaria::matrizGrava()
{
    QFETCH(int, granulacao);
    QFETCH(QString, percentual);
    QFETCH(QStringList, gravado);
    frmRochas_Fragmentarias &f = abre<frmRochas_Fragmentarias>(-1);
    escolhe(f.cbNatu, 1);
    if (granulacao == 0)
        escolheBranco(f.cbGranu);
    else if (granulacao > 0)
        escolhe(f.cbGranu, granulacao);
    escolhe(f.cbRel, 3);
    f.txtMR->setText(percentual);
    // If the save fails, QVERIFY2 prints every recorded message joined by '|'.
    QVERIFY2(f.Confirmar(), qPrintable(rec().textos().join('|')));
    QVERIFY(rec().caixas.isEmpty());
    const qint64 k = frmRochas_Fragmentarias::pk;
    // Worked example for row "100": the expected row is {conglomerado, "1", "7", "3", "100"},
    // where nature 1, grain 7 and relation 3 come from the escolhe calls above.
    QCOMPARE(linha(kSqlMatriz, k), QStringList{QString::number(amb->conglomerado)} + gravado);
    QVERIFY(!f.emEdicao());
    QVERIFY(!visivel(f.cmdAdd) && visivel(f.cmdEdit) && visivel(f.cmdDelete));
    // the list belongs to the stored row now: its add opens the composition
    QTimer::singleShot(0, this, [] {
        frmRochas_ComposicaoFragmentos &c = *Forms::loaded<frmRochas_ComposicaoFragmentos>();
        QVERIFY(c.emEdicao());
        c.Sair();
    });
    f.composicoes->Incluir();
    QVERIFY(rec().caixas.isEmpty());
}

void TstFragmentaria::matrizVerificacoes_data()
{
    QTest::addColumn<int>("natureza");
    QTest::addColumn<int>("relacao");
    QTest::addColumn<QString>("percentual");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("foco");
    QTest::addColumn<QString>("depois"); // the box after the refusal
    // The nature check runs first. The share of 101 stays in its box because the refusal stops
    // before the share is looked at. "sem relação" is the second check, with the same result.
    QTest::newRow("sem natureza") << 0 << 0 << "101" << "O preenchimento do campo NATUREZA DA MATRIZ é obrigatório."
                                  << "cbNatu" << "101";
    QTest::newRow("sem relação") << 2 << 0 << "101"
                                 << "O preenchimento do campo RELAÇÃO_FRAGMENTO-MATRIZ é obrigatório." << "cbRel"
                                 << "101";
    // A share refusal empties the box, so "depois" is "". Every malformed share below gets the
    // same single message.
    QTest::newRow("acima de 100") << 2 << 1 << "101" << "PERCENTAGEM acima do valor." << "txtMR" << "";
    QTest::newRow("999") << 2 << 1 << "999" << "PERCENTAGEM acima do valor." << "txtMR" << "";
    // anything but empty or a whole 0 to 100: the box's one message
    QTest::newRow("dígitos separados") << 2 << 1 << "1 2" << "PERCENTAGEM acima do valor." << "txtMR" << "";
    QTest::newRow("colado") << 2 << 1 << "5%" << "PERCENTAGEM acima do valor." << "txtMR" << "";
    QTest::newRow("negativo colado") << 2 << 1 << "-5" << "PERCENTAGEM acima do valor." << "txtMR" << "";
    QTest::newRow("decimal colado") << 2 << 1 << "5,5" << "PERCENTAGEM acima do valor." << "txtMR" << "";
}

void TstFragmentaria::matrizVerificacoes()
{
    QFETCH(int, natureza);
    QFETCH(int, relacao);
    QFETCH(QString, percentual);
    QFETCH(QString, mensagem);
    QFETCH(QString, foco);
    QFETCH(QString, depois);
    frmRochas_Fragmentarias &f = abre<frmRochas_Fragmentarias>(-1);
    // The window is activated so that the focus set by the refused check can be read by foco().
    ativa(f);
    escolhe(f.cbNatu, natureza);
    escolhe(f.cbRel, relacao);
    // Focus is moved to the grain-size combo so that setting txtMR does not run the box's
    // focus-out check. Only the save's own checks are then seen.
    f.cbGranu->setFocus();
    // set while another box has the focus: as a paste and an access key
    // that never passed through the box's own check
    f.txtMR->setText(percentual);
    QVERIFY(!f.Confirmar());
    QCOMPARE(rec().textos(), QStringList{mensagem});
    QCOMPARE(sedimentar_teste::foco(), foco);
    QCOMPARE(f.txtMR->text(), depois);
    QVERIFY(f.emEdicao());
    // No refused save writes a matrix row.
    QCOMPARE(conta(QStringLiteral("BV_ROCHAS_FRAGMENTARIAS_X_MATRIZ")), 0);
}

void TstFragmentaria::matrizPercentualAoSair_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("depois");
    QTest::addColumn<QString>("mensagem");
    // At focus-out, 101 is emptied with the message, while "1 2" is emptied silently. The values
    // 100, 0, "050" and empty are kept as typed.
    QTest::newRow("101") << "101" << "" << "PERCENTAGEM acima do valor.";
    QTest::newRow("100") << "100" << "100" << "";
    QTest::newRow("0") << "0" << "0" << "";
    QTest::newRow("050") << "050" << "050" << "";
    QTest::newRow("vazio") << "" << "" << "";
    QTest::newRow("dígitos separados") << "1 2" << "" << "";
}

void TstFragmentaria::matrizPercentualAoSair()
{
    QFETCH(QString, texto);
    QFETCH(QString, depois);
    QFETCH(QString, mensagem);
    frmRochas_Fragmentarias &f = abre<frmRochas_Fragmentarias>(-1);
    ativa(f);
    // Focus is only given and taken from an active window, so without this wait the focus-out
    // check would never run.
    QVERIFY(QTest::qWaitForWindowActive(&f));
    f.txtMR->setFocus();
    f.txtMR->setText(texto);
    f.cbNatu->setFocus(); // leaving the box runs VALIDA_PERCENTUAL
    QCOMPARE(f.txtMR->text(), depois);
    // A box is expected only in the rows that name a message. When one appears, the focus goes
    // back to txtMR.
    QCOMPARE(rec().textos(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
    if (!mensagem.isEmpty())
        QCOMPARE(sedimentar_teste::foco(), QStringLiteral("txtMR"));
}

void TstFragmentaria::matrizPercentualSoAoTrocarDeControle_data()
{
    QTest::addColumn<int>("motivo");
    QTest::addColumn<bool>("verificado");
    // Tab, click and shortcut focus-outs run the share check. Focus lost to another window or a
    // popup does not.
    QTest::newRow("tab") << int(Qt::TabFocusReason) << true;
    QTest::newRow("clique") << int(Qt::MouseFocusReason) << true;
    QTest::newRow("atalho") << int(Qt::ShortcutFocusReason) << true;
    // a message box or another window taking the activation is no leaving
    QTest::newRow("janela ativa") << int(Qt::ActiveWindowFocusReason) << false;
    QTest::newRow("popup") << int(Qt::PopupFocusReason) << false;
}

void TstFragmentaria::matrizPercentualSoAoTrocarDeControle()
{
    QFETCH(int, motivo);
    QFETCH(bool, verificado);
    frmRochas_Fragmentarias &f = abre<frmRochas_Fragmentarias>(-1);
    f.txtMR->setText(QStringLiteral("150"));
    // A focus-out event is sent directly with the chosen reason, so no real focus change is
    // needed.
    QFocusEvent saida(QEvent::FocusOut, Qt::FocusReason(motivo));
    QCoreApplication::sendEvent(f.txtMR, &saida);
    QCOMPARE(rec().textos(), verificado ? QStringList{"PERCENTAGEM acima do valor."} : QStringList());
    // When the check runs, 150 is emptied. Otherwise it stays as typed.
    QCOMPARE(f.txtMR->text(), verificado ? QString() : QStringLiteral("150"));
}

void TstFragmentaria::matrizTeclas()
{
    frmRochas_Fragmentarias &f = abre<frmRochas_Fragmentarias>(-1);
    ativa(f);
    // While typing, digits, the space and Backspace pass without a box. "5 0" minus its last
    // character leaves "5 ".
    QTest::keyClicks(f.txtMR, QStringLiteral("5 0"));
    QCOMPARE(f.txtMR->text(), QStringLiteral("5 0"));
    QTest::keyClick(f.txtMR, Qt::Key_Backspace);
    QCOMPARE(f.txtMR->text(), QStringLiteral("5 "));
    QVERIFY(rec().caixas.isEmpty());
    // A letter and a comma are each refused with their own "Valor inválido" box titled "Atenção".
    // The text is left unchanged.
    QTest::keyClicks(f.txtMR, QStringLiteral("a"));
    QTest::keyClicks(f.txtMR, QStringLiteral(","));
    QCOMPARE(f.txtMR->text(), QStringLiteral("5 "));
    QCOMPARE(rec().textos(), QStringList({"Valor inválido", "Valor inválido"}));
    QCOMPARE(rec().caixas[0].titulo, QStringLiteral("Atenção"));
}

void TstFragmentaria::matrizMostraNovoPorAtalho()
{
    // The fixtures are a matrix row of the conglomerate and one composition with a share of 30,
    // which the window must list.
    const qint64 k = insereMatriz(amb->conglomerado);
    const qint64 c = insereFragmento(k, 30);
    frmRochas_Fragmentarias &f = abre<frmRochas_Fragmentarias>(k);
    QVERIFY(!f.emEdicao());
    QVERIFY(!visivel(f.cmdAdd));
    QCOMPARE(f.cbNatu->currentText(), QStringLiteral("Arenosa"));
    QCOMPARE(f.cbGranu->currentText(), QStringLiteral("Areia fina   0,125 a 0,25 mm"));
    QCOMPARE(f.cbRel->currentData().toLongLong(), 2);
    // 35 is the fixture's stored matrix share. apagaFalha expects the same value.
    QCOMPARE(f.txtMR->text(), QStringLiteral("35"));
    // A list row is key|nature|type name, class and subclass, joined by three spaces.
    // listaDeFragmentos shows that a NULL subclass becomes an empty tail.
    QCOMPARE(linhas(f.composicoes->grid), QStringList{QStringLiteral("%1|Epiclástico|Granito   1   11").arg(c)});
    // the list stays usable while browsing
    QVERIFY(f.composicoes->grid->isEnabled() && f.composicoes->cmdIncluir->isEnabled());

    ativa(f);
    QVERIFY(QTest::qWaitForWindowActive(&f));
    // While browsing, Alt+N is ignored, which the unchanged pk shows.
    QTest::keyClick(&f, Qt::Key_N, Qt::AltModifier); // nothing while browsing
    QCOMPARE(frmRochas_Fragmentarias::pk, k);
    // Once in editing, Alt+N starts a new row: pk 0, acao 1, an empty share and a list with only
    // its header.
    f.Alterar();
    QTest::keyClick(&f, Qt::Key_N, Qt::AltModifier);
    QCOMPARE(frmRochas_Fragmentarias::pk, 0);
    QCOMPARE(frmRochas_Fragmentarias::acao, 1);
    QCOMPARE(f.txtMR->text(), QString());
    QCOMPARE(f.composicoes->grid->rows(), 1); // a new row has no fragments
    escolhe(f.cbNatu, 6);
    escolhe(f.cbRel, 1);
    // Saving adds a second matrix row for the same rock, so the count by COD_ROCHA_TEMP goes from
    // 1 to 2.
    QVERIFY(f.Confirmar());
    QCOMPARE(cnPrincipal.scalar(QStringLiteral("SELECT count(*) FROM BV_ROCHAS_FRAGMENTARIAS_X_MATRIZ "
                                               "WHERE COD_ROCHA_TEMP = ?1"),
                                {amb->conglomerado})
                 ->toInt(),
             2);
}

void TstFragmentaria::matrizApagaLevaFragmentos()
{
    // Two compositions belong to k and one to the arenite's matrix row. The arenite rows must
    // survive deleting k.
    const qint64 k = insereMatriz(amb->conglomerado);
    insereFragmento(k, 30);
    insereFragmento(k, 20);
    const qint64 outra = insereMatriz(amb->arenito);
    insereFragmento(outra, 10);
    frmRochas_Fragmentarias &f = abre<frmRochas_Fragmentarias>(k);
    // Three rows: the header plus k's two compositions.
    QCOMPARE(f.composicoes->grid->rows(), 3);
    f.Apagar(); // OK
    QCOMPARE(rec().textos(), QStringList{"Deseja realmente excluir este item?"});
    // the fragments go with their matrix row, and the list is rebuilt
    QCOMPARE(conta(kTabelaFragmentos), 1);
    QCOMPARE(conta(QStringLiteral("BV_ROCHAS_FRAGMENTARIAS_X_MATRIZ")), 1);
    QCOMPARE(f.composicoes->grid->rows(), 1);
    // After the delete, the key is -1, the combos have no selection and the list is back to its
    // header.
    QCOMPARE(frmRochas_Fragmentarias::pk, -1);
    QVERIFY(!f.emEdicao() && !visivel(f.cmdAdd));
    QCOMPARE(f.cbNatu->currentIndex(), -1);
    rec().limpa();
    // With no stored row again, add refuses as it did for a new window.
    f.composicoes->Incluir();
    QCOMPARE(rec().textos(), QStringList{"Não há Rocha Fragmentária."});
}

void TstFragmentaria::matrizFalhaNaGravacao()
{
    frmRochas_Fragmentarias &f = abre<frmRochas_Fragmentarias>(-1);
    escolhe(f.cbNatu, 1);
    escolhe(f.cbRel, 1);
    f.txtMR->setText(QStringLiteral("40"));
    // Makes the insert into the matrix table fail, so Confirmar must report it and keep the typed
    // values.
    falhaAoIncluir(QStringLiteral("BV_ROCHAS_FRAGMENTARIAS_X_MATRIZ"));
    QVERIFY(!f.Confirmar());
    QCOMPARE(rec().caixas.size(), 1);
    QVERIFY(relatoSuporte(rec().caixas[0], QStringLiteral("Ocorreu um erro na execução da tarefa.")));
    QVERIFY(f.emEdicao());
    QCOMPARE(f.txtMR->text(), QStringLiteral("40"));
    // The key stays 0, and no matrix row is written.
    QCOMPARE(frmRochas_Fragmentarias::pk, 0);
    QCOMPARE(conta(QStringLiteral("BV_ROCHAS_FRAGMENTARIAS_X_MATRIZ")), 0);
}

void TstFragmentaria::listaDeFragmentos()
{
    // Rock type 990 has a NULL subclass, which shows how the list renders a missing subclass
    // column.
    cnPrincipal.exec(QStringLiteral("INSERT INTO BB_TIPOS_ROCHA (COD_ROCHA, DESC_ROCHA, CLASSE_ROCHA, SUBCLASSE_ROCHA, "
                                    "IND_FRAG) VALUES (990, 'Rocha sem subclasse', 1, NULL, 'N')"));
    const qint64 k = insereMatriz(amb->conglomerado);
    const qint64 a = insereFragmento(k, 30);
    const qint64 b = insereFragmento(k, 20, 990);
    // Nature 999 has no lookup row, so this composition is counted in the table but not listed.
    // With the arenite's row, the table holds 4 compositions while the list shows 2.
    cnPrincipal.exec(QStringLiteral("INSERT INTO BV_COMPOSICAO_FRAGMENTOS_ROCHA (COD_ROCHA_FRAG_MATR, "
                                    "COD_NATUREZA_FRAGMENTO, COD_TIPO_ROCHA, PERCENTUAL) VALUES (?1, 999, 101, 5)"),
                     {k}); // a nature without its lookup row is not listed
    insereFragmento(insereMatriz(amb->arenito), 10);
    frmRochas_Fragmentarias &f = abre<frmRochas_Fragmentarias>(k);
    ListaDetalhe &l = *f.composicoes;
    QCOMPARE(linhas(l.grid), QStringList({QStringLiteral("%1|Epiclástico|Granito   1   11").arg(a),
                                          QStringLiteral("%1|Epiclástico|Rocha sem subclasse   1   ").arg(b)}));
    // no data row chosen yet
    l.DuploClique();
    l.Excluir();
    QCOMPARE(rec().textos(), QStringList({"Selecione um item no grid.", "Selecione um item."}));
    QCOMPARE(conta(kTabelaFragmentos), 4);
    rec().limpa();

    // double click: the composition opens modally on its row; its unload
    // rebuilds the list
    QString visto;
    // This runs inside the modal composition window. It records share, type and modality, then
    // changes the nature to 2, saves and closes. The close rebuilds the list.
    QTimer::singleShot(0, this, [&] {
        frmRochas_ComposicaoFragmentos &c = *Forms::loaded<frmRochas_ComposicaoFragmentos>();
        visto = c.txtPerc->text() + QLatin1Char('|') + c.cbTipo->currentText() + QLatin1Char('|') +
                (c.isModal() ? QStringLiteral("modal") : QString());
        c.Alterar();
        escolhe(c.cbNatu, 2);
        QVERIFY(c.Confirmar());
        c.Sair();
    });
    // Row 2 is b (share 20). Column 2 is chosen on purpose: the key comes from column 1 whatever
    // the current column is.
    l.grid->setRow(2);
    l.grid->setCol(2); // the "Natureza" cell: the key is read from column 1
    l.DuploClique();
    QCOMPARE(visto, QStringLiteral("20|Rocha sem subclasse|modal"));
    // After the rebuild, the current row is back at the header. b's line now shows nature 2 as
    // "Piroclástico".
    QCOMPARE(l.grid->row(), 0);
    QVERIFY(linhas(l.grid).value(1).contains(QStringLiteral("|Piroclástico|")));

    // delete: at once, without a question, by the key of the row
    l.grid->setRow(1);
    l.grid->setCol(3);
    l.Excluir();
    QVERIFY(rec().caixas.isEmpty());
    QCOMPARE(linhas(l.grid).size(), 1);
    QVERIFY(linha(kSqlFragmento, a).isEmpty());
    QCOMPARE(conta(kTabelaFragmentos), 3);
}

void TstFragmentaria::listaFalhas()
{
    const qint64 k = insereMatriz(amb->conglomerado);
    const qint64 a = insereFragmento(k, 30);
    insereFragmento(k, 20);
    frmRochas_Fragmentarias &f = abre<frmRochas_Fragmentarias>(k);
    ListaDetalhe &l = *f.composicoes;
    QCOMPARE(linhas(l.grid).size(), 2);

    // a delete that fails is reported; the row stays listed
    falhaAoApagar(kTabelaFragmentos);
    l.grid->setRow(1);
    l.Excluir();
    QCOMPARE(rec().caixas.size(), 1);
    QVERIFY(relatoSuporte(rec().caixas[0], QStringLiteral("Ocorreu um erro na exclusão.")));
    QCOMPARE(conta(kTabelaFragmentos), 2);
    QCOMPARE(linhas(l.grid).value(0).section(QLatin1Char('|'), 0, 0), QString::number(a));
    // Unloading makes the next abre build the window again, so its grid is filled anew.
    f.unload();

    // a list that cannot be read: its report, the matrix row still shown
    rec().limpa();
    // Removing the nature lookup table makes the grid fill fail. The report appears, the grid
    // keeps only its header, and the matrix share and key are still loaded.
    someTabela(QStringLiteral("BV_BB_NATUREZA_FRAGMENTO"));
    frmRochas_Fragmentarias &g = abre<frmRochas_Fragmentarias>(k);
    QCOMPARE(rec().caixas.size(), 1);
    QVERIFY(relatoSuporte(rec().caixas[0], QStringLiteral("Ocorreu um erro no preenchimento do Grid.")));
    QCOMPARE(g.composicoes->grid->rows(), 1);
    QCOMPARE(g.txtMR->text(), QStringLiteral("35"));
    QCOMPARE(frmRochas_Fragmentarias::pk, k);
}

// ---- compositions -----------------------------------------------------------

void TstFragmentaria::fragmentoNovo()
{
    // The composition window needs a stored matrix row in the matrix window's pk before it opens.
    frmRochas_Fragmentarias::pk = insereMatriz(amb->conglomerado);
    frmRochas_ComposicaoFragmentos &f = abre<frmRochas_ComposicaoFragmentos>(-1);
    // The title is compared as it stands, with its two spaces.
    QCOMPARE(f.windowTitle(), QStringLiteral("Cadastrar  Fragmento da Rocha"));
    QVERIFY(f.emEdicao());
    QCOMPARE(f.cmdAdd->toolTip(), QStringLiteral("Incluir novo Fragmento da Rocha"));
    QCOMPARE(f.cmdEdit->toolTip(), QStringLiteral("Alterar Fragmento da Rocha"));
    QCOMPARE(f.cmdDelete->toolTip(), QStringLiteral("Excluir Fragmento da Rocha"));
    // Here the save button is named cmdOK.
    QCOMPARE(f.cmdSalvar->objectName(), QStringLiteral("cmdOK"));
    QVERIFY(!entradas(f.cbNatu).contains(QString()));
    QVERIFY(entradas(f.cbNatu).contains(QStringLiteral("Epiclástico")));
    // every rock type, fragmentary or not, no blank
    QVERIFY(entradas(f.cbTipo).contains(QStringLiteral("Granito")));
    QVERIFY(entradas(f.cbTipo).contains(QStringLiteral("Conglomerado")));
    QVERIFY(!entradas(f.cbTipo).contains(QString()));
    // Sphericity and rounding are optional, so their combos begin with a blank entry. Nature and
    // type are required and have none.
    QCOMPARE(entradas(f.cbEsf).value(0), QString());
    QCOMPARE(entradas(f.cbArr).value(0), QString());
    QVERIFY(entradas(f.cbArr).contains(QStringLiteral("Subanguloso")));
    QCOMPARE(limiteDigitacao(f.txtPerc), 3);
    // Sizes accept 18 characters, the shape 50 and the share 3.
    QCOMPARE(limiteDigitacao(f.txtMax), 18);
    QCOMPARE(limiteDigitacao(f.txtMin), 18);
    QCOMPARE(limiteDigitacao(f.txtForma), 50);
}

void TstFragmentaria::fragmentoGrava_data()
{
    QTest::addColumn<QString>("maximo");
    QTest::addColumn<QString>("minimo");
    QTest::addColumn<int>("esfericidade"); // -1 untouched, 0 the blank entry
    QTest::addColumn<int>("arredondamento");
    QTest::addColumn<QString>("forma");
    QTest::addColumn<QStringList>("gravado"); // from TAMANHO_MAXIMO on
    QTest::addColumn<QStringList>("mostrado"); // sizes and shape shown after the save
    // Empty or blank sizes and shape are stored as empty strings, while an untouched or blank
    // combo is stored as NULL.
    QTest::newRow("vazios") << "" << "" << -1 << -1 << "" << QStringList({"", "", "<NULL>", "<NULL>", ""})
                            << QStringList({"", "", ""});
    QTest::newRow("brancos e entradas em branco")
        << "  " << " " << 0 << 0 << "   " << QStringList({"", "", "<NULL>", "<NULL>", ""}) << QStringList({"", "", ""});
    // The decimal comma is stored as a point ("1,5" becomes "1.5") and shown back with a comma.
    // The shape is trimmed both in the table and in its box.
    QTest::newRow("completo") << "1,5" << "0,25" << 3 << 5 << "  Tabular alongada " 
                              << QStringList({"1.5", "0.25", "3", "5", "Tabular alongada"})
                              << QStringList({"1,5", "0,25", "Tabular alongada"});
    // A minimum above the maximum is stored as is, so no check compares the two sizes.
    QTest::newRow("mínimo acima do máximo") << "2" << "30" << -1 << 1 << "x"
                                           << QStringList({"2", "30", "<NULL>", "1", "x"}) << QStringList({"2", "30", "x"});
}

void TstFragmentaria::fragmentoGrava()
{
    QFETCH(QString, maximo);
    QFETCH(QString, minimo);
    QFETCH(int, esfericidade);
    QFETCH(int, arredondamento);
    QFETCH(QString, forma);
    QFETCH(QStringList, gravado);
    QFETCH(QStringList, mostrado);
    const qint64 m = insereMatriz(amb->conglomerado);
    frmRochas_ComposicaoFragmentos &f = novoFragmento(m, QStringLiteral("25"));
    f.txtMax->setText(maximo);
    f.txtMin->setText(minimo);
    // Applies the -1/0/n convention to both optional combos in one pass.
    for (const auto &[c, v] : QList<QPair<LookupCombo *, int>>{{f.cbEsf, esfericidade}, {f.cbArr, arredondamento}}) {
        if (v == 0)
            escolheBranco(c);
        else if (v > 0)
            escolhe(c, v);
    }
    f.txtForma->setText(forma);
    QVERIFY2(f.Confirmar(), qPrintable(rec().textos().join('|')));
    QVERIFY(rec().caixas.isEmpty());
    // Expected row: matrix key, nature 2, basalt, share 25, then the data row's columns from
    // TAMANHO_MAXIMO on.
    QCOMPARE(linha(kSqlFragmento, frmRochas_ComposicaoFragmentos::pk),
             (QStringList{QString::number(m), "2", QString::number(rocha_teste::kBasalto), "25"} + gravado));
    QCOMPARE(QStringList({f.txtMax->text(), f.txtMin->text(), f.txtForma->text()}), mostrado);
    QVERIFY(!f.emEdicao());
    // Unlike the matrix window, add stays visible after the save.
    QVERIFY(visivel(f.cmdAdd)); // not a single-row window
}

void TstFragmentaria::fragmentoVerificacoes_data()
{
    QTest::addColumn<int>("natureza");
    QTest::addColumn<qint64>("tipo");
    QTest::addColumn<QString>("percentual");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("foco");
    QTest::addColumn<QString>("depois");
    // The checks run in order: nature, type, empty share, digits only, then the range. A share of
    // 500 stays with "sem tipo" because the type refusal comes first.
    QTest::newRow("sem natureza") << 0 << qint64(0) << "" << "O preenchimento do campo NATUREZA DO FRAGMENTO é obrigatório."
                                  << "cbNatu" << "";
    QTest::newRow("sem tipo") << 1 << qint64(0) << "500" << "O preenchimento do campo TIPO ROCHA FRAGMENTO é obrigatório."
                              << "cbTipo" << "500";
    QTest::newRow("sem percentual") << 1 << qint64(101) << "" << "O preenchimento do campo PERCENTUAL é obrigatório."
                                    << "txtPerc" << "";
    // A blank share counts as empty, and its spaces are left in the box.
    QTest::newRow("percentual em branco") << 1 << qint64(101) << "  "
                                          << "O preenchimento do campo PERCENTUAL é obrigatório." << "txtPerc" << "  ";
    // Pasted non-digits get "Campo numérico." and are kept, unlike a share above 100, which is
    // emptied.
    QTest::newRow("colado com letra") << 1 << qint64(101) << "5a" << "Campo numérico." << "txtPerc" << "5a";
    QTest::newRow("colado com branco") << 1 << qint64(101) << " 5" << "Campo numérico." << "txtPerc" << " 5";
    QTest::newRow("colado com sinal") << 1 << qint64(101) << "-5" << "Campo numérico." << "txtPerc" << "-5";
    // above 100: emptied before the sum is looked at
    QTest::newRow("101") << 1 << qint64(101) << "101" << "PERCENTAGEM acima do valor." << "txtPerc" << "";
}

void TstFragmentaria::fragmentoVerificacoes()
{
    QFETCH(int, natureza);
    QFETCH(qint64, tipo);
    QFETCH(QString, percentual);
    QFETCH(QString, mensagem);
    QFETCH(QString, foco);
    QFETCH(QString, depois);
    // A stored matrix row is needed so the window can open on a new composition.
    frmRochas_Fragmentarias::pk = insereMatriz(amb->conglomerado);
    frmRochas_ComposicaoFragmentos &f = abre<frmRochas_ComposicaoFragmentos>(-1);
    ativa(f);
    escolhe(f.cbNatu, natureza);
    escolhe(f.cbTipo, tipo);
    f.txtPerc->setText(percentual);
    // Focus is moved off txtPerc so that the share's focus-out check does not run and only the
    // save's checks are seen.
    f.txtForma->setFocus();
    QVERIFY(!f.Confirmar());
    QCOMPARE(rec().textos(), QStringList{mensagem});
    QCOMPARE(sedimentar_teste::foco(), foco);
    QCOMPARE(f.txtPerc->text(), depois);
    QVERIFY(f.emEdicao());
    // No refused save writes a composition.
    QCOMPARE(conta(kTabelaFragmentos), 0);
}

void TstFragmentaria::cemPorCento()
{
    const qint64 m = insereMatriz(amb->conglomerado);
    // This 95 is in another matrix row. If it counted, 60 would already exceed 100.
    insereFragmento(insereMatriz(amb->arenito), 95); // another matrix row does not count
    const QString excedeu = QStringLiteral("Percentual dos fragmentos na rocha fragmentaria excedeu 100.");

    // 60 + 40: exactly 100 is stored
    frmRochas_ComposicaoFragmentos &f = novoFragmento(m, QStringLiteral("60"));
    QVERIFY(f.Confirmar());
    const qint64 k60 = frmRochas_ComposicaoFragmentos::pk;
    // Novo starts a new composition for the same matrix row in the same window.
    f.Novo();
    escolhe(f.cbNatu, 1);
    escolhe(f.cbTipo, rocha_teste::kGranito);
    f.txtPerc->setText(QStringLiteral("40"));
    QVERIFY(f.Confirmar());
    QVERIFY(rec().caixas.isEmpty());

    // then 1 is refused: nothing written, the value stays in its box
    ativa(f);
    f.Novo();
    escolhe(f.cbNatu, 1);
    escolhe(f.cbTipo, rocha_teste::kGranito);
    f.txtPerc->setText(QStringLiteral("1"));
    f.txtForma->setFocus();
    // 60 + 40 + 1 = 101 is refused. Unlike the above-100 check, the share is not emptied. The
    // count of 3 is 95, 60 and 40.
    QVERIFY(!f.Confirmar());
    QCOMPARE(rec().textos(), QStringList{excedeu});
    QCOMPARE(sedimentar_teste::foco(), QStringLiteral("txtPerc"));
    QCOMPARE(f.txtPerc->text(), QStringLiteral("1"));
    QVERIFY(f.txtPerc->isEnabled() && f.emEdicao());
    QCOMPARE(conta(kTabelaFragmentos), 3);

    // 0 is stored
    rec().limpa();
    // 0 keeps the sum at 100, so it is stored and the count becomes 4.
    f.txtPerc->setText(QStringLiteral("0"));
    QVERIFY(f.Confirmar());
    QCOMPARE(conta(kTabelaFragmentos), 4);

    // the 60 edited to 60 is kept, to 61 refused
    frmRochas_ComposicaoFragmentos::pk = k60;
    f.unload();
    frmRochas_ComposicaoFragmentos &g = Forms::get<frmRochas_ComposicaoFragmentos>();
    QCOMPARE(g.txtPerc->text(), QStringLiteral("60"));
    // When an edit is saved, the row's own stored share is not counted twice. The others total 40
    // + 0 = 40: 40 + 60 = 100 is kept, 40 + 61 = 101 is refused.
    g.Alterar();
    g.txtForma->setText(QStringLiteral("Angulosa"));
    QVERIFY(g.Confirmar());
    QCOMPARE(linha(kSqlFragmento, k60).value(8), QStringLiteral("Angulosa"));
    QVERIFY(rec().caixas.isEmpty());
    g.Alterar();
    g.txtPerc->setText(QStringLiteral("61"));
    QVERIFY(!g.Confirmar());
    QCOMPARE(rec().textos(), QStringList{excedeu});
    // The refused 61 leaves 60 in the table. Then 59 (sum 99) is accepted.
    QCOMPARE(linha(kSqlFragmento, k60).value(3), QStringLiteral("60"));
    rec().limpa();
    g.txtPerc->setText(QStringLiteral("59"));
    QVERIFY(g.Confirmar());
    QCOMPARE(linha(kSqlFragmento, k60).value(3), QStringLiteral("59"));
}

void TstFragmentaria::verificacaoQueNaoRodaPara()
{
    // A 100 % check that cannot run stops the save after its own report.
    const qint64 m = insereMatriz(amb->conglomerado);
    frmRochas_ComposicaoFragmentos &f = novoFragmento(m, QStringLiteral("10"));
    // Renaming PERCENTUAL makes the sum query fail. The save then stops after one report, with the
    // key still 0.
    cnPrincipal.exec(QStringLiteral("ALTER TABLE BV_COMPOSICAO_FRAGMENTOS_ROCHA RENAME COLUMN PERCENTUAL TO P"));
    QVERIFY(!f.Confirmar());
    QCOMPARE(rec().caixas.size(), 1);
    QVERIFY(relatoSuporte(rec().caixas[0], QStringLiteral("Ocorreu um erro no VerificaPercentualFrag.")));
    QVERIFY(f.emEdicao());
    QCOMPARE(frmRochas_ComposicaoFragmentos::pk, 0);
}

void TstFragmentaria::fragmentoFalhaNaGravacao()
{
    const qint64 m = insereMatriz(amb->conglomerado);
    frmRochas_ComposicaoFragmentos &f = novoFragmento(m, QStringLiteral("10"));
    f.txtMax->setText(QStringLiteral("1,5"));
    // Makes the composition insert fail. The typed size is kept, so the next Confirmar, once the
    // failure is lifted, stores it as "1.5".
    falhaAoIncluir(kTabelaFragmentos);
    QVERIFY(!f.Confirmar());
    QCOMPARE(rec().caixas.size(), 1);
    QVERIFY(relatoSuporte(rec().caixas[0], QStringLiteral("Ocorreu um erro na inclusão.")));
    QVERIFY(f.emEdicao());
    QCOMPARE(f.txtMax->text(), QStringLiteral("1,5"));
    semFalhaAoIncluir(kTabelaFragmentos);
    QVERIFY(f.Confirmar());
    QCOMPARE(linha(kSqlFragmento, frmRochas_ComposicaoFragmentos::pk).value(4), QStringLiteral("1.5"));
}

void TstFragmentaria::fragmentoTeclas()
{
    frmRochas_Fragmentarias::pk = insereMatriz(amb->conglomerado);
    frmRochas_ComposicaoFragmentos &f = abre<frmRochas_ComposicaoFragmentos>(-1);
    ativa(f);
    // sizes: "." becomes ","; blank, Backspace pass; "-" and "/" refused
    QTest::keyClicks(f.txtMax, QStringLiteral("1.5 "));
    QTest::keyClick(f.txtMax, Qt::Key_Backspace);
    QCOMPARE(f.txtMax->text(), QStringLiteral("1,5"));
    QVERIFY(rec().caixas.isEmpty());
    // The minus sign and the slash are each refused with a box, so the minimum stays empty.
    QTest::keyClicks(f.txtMin, QStringLiteral("-/"));
    QCOMPARE(f.txtMin->text(), QString());
    QCOMPARE(rec().textos(), QStringList({"Valor inválido", "Valor inválido"}));
    // share: digits only, not even Backspace nor Enter
    rec().limpa();
    // The share box accepts digits only. "a", Backspace and Return each raise a box, leaving "45"
    // and three messages.
    QTest::keyClicks(f.txtPerc, QStringLiteral("4a5"));
    QTest::keyClick(f.txtPerc, Qt::Key_Backspace);
    QTest::keyClick(f.txtPerc, Qt::Key_Return);
    QCOMPARE(f.txtPerc->text(), QStringLiteral("45"));
    QCOMPARE(rec().textos(), QStringList({"Valor inválido", "Valor inválido", "Valor inválido"}));
    QCOMPARE(rec().caixas[0].titulo, QStringLiteral("Atenção"));
    QCOMPARE(conta(kTabelaFragmentos), 0); // Enter saved nothing
}

void TstFragmentaria::fragmentoMostraApaga()
{
    const qint64 m = insereMatriz(amb->conglomerado);
    const qint64 k = insereFragmento(m, 30);
    // Rounding code 2 should show "Anguloso". Sphericity is left NULL and shown as no selection
    // (-1).
    cnPrincipal.exec(QStringLiteral("UPDATE BV_COMPOSICAO_FRAGMENTOS_ROCHA SET COD_ARREDONDAMENTO = 2 WHERE "
                                    "COD_COMP_FRAG_TEMP = ?1"),
                     {k});
    frmRochas_Fragmentarias::pk = m;
    frmRochas_ComposicaoFragmentos &f = abre<frmRochas_ComposicaoFragmentos>(k);
    QVERIFY(!f.emEdicao());
    QVERIFY(visivel(f.cmdAdd) && visivel(f.cmdEdit) && visivel(f.cmdDelete));
    QCOMPARE(f.cbNatu->currentText(), QStringLiteral("Epiclástico"));
    QCOMPARE(f.cbTipo->currentText(), QStringLiteral("Granito"));
    QCOMPARE(f.txtPerc->text(), QStringLiteral("30"));
    // The fixture's sizes come back with a decimal comma.
    QCOMPARE(f.txtMax->text(), QStringLiteral("12,5"));
    QCOMPARE(f.txtMin->text(), QStringLiteral("2"));
    QCOMPARE(f.cbEsf->currentIndex(), -1);
    QCOMPARE(f.cbArr->currentText(), QStringLiteral("Anguloso"));
    QCOMPARE(f.txtForma->text(), QStringLiteral("Tabular"));
    // After the delete, the window stays loaded with key -1 and empty fields.
    f.Apagar(); // OK
    QCOMPARE(rec().textos(), QStringList{"Deseja realmente excluir este item?"});
    QCOMPARE(conta(kTabelaFragmentos), 0);
    QCOMPARE(frmRochas_ComposicaoFragmentos::pk, -1);
    QCOMPARE(f.txtPerc->text(), QString());
    QVERIFY(Forms::isLoaded<frmRochas_ComposicaoFragmentos>());
}

// ---- both windows -----------------------------------------------------------

void TstFragmentaria::cancelaNovo_data()
{
    QTest::addColumn<int>("janela");
    QTest::addColumn<QString>("campo");
    // Only the composition window offers Novo while browsing. The matrix window keeps add hidden.
    QTest::addColumn<bool>("novo"); // "&Novo" offered while browsing
    QTest::newRow("matriz") << int(Matriz) << "cbNatu" << false;
    QTest::newRow("fragmento") << int(Fragmento) << "txtPerc" << true;
}

void TstFragmentaria::cancelaNovo()
{
    QFETCH(int, janela);
    QFETCH(QString, campo);
    QFETCH(bool, novo);
    // The composition case needs a stored matrix row. The matrix case opens with none.
    frmRochas_Fragmentarias::pk = janela == Matriz ? -1 : insereMatriz(amb->conglomerado);
    RecordWindow &f = abreJanela(janela, -1);
    // The field is either a combo or a line edit. A value is set so that Cancel can be seen to
    // clear it.
    if (auto *c = f.findChild<QComboBox *>(campo))
        c->setCurrentIndex(1);
    else
        f.findChild<QLineEdit *>(campo)->setText(QStringLiteral("12"));
    QVERIFY(!mostrado(f, campo).isEmpty());
    // After Cancel, the window is browsing with nothing shown. Edit and delete are visible, but
    // each refuses with "Não há item selecionado.".
    f.Cancelar();
    QVERIFY(!f.emEdicao());
    QCOMPARE(mostrado(f, campo), QString());
    QCOMPARE(visivel(f.cmdAdd), novo);
    QVERIFY(visivel(f.cmdEdit) && visivel(f.cmdDelete) && !visivel(f.cmdSalvar));
    QVERIFY(rec().caixas.isEmpty());
    f.Alterar();
    f.Apagar();
    QCOMPARE(rec().textos(), QStringList({"Não há item selecionado.", "Não há item selecionado."}));
    QVERIFY(!f.emEdicao());
    QCOMPARE(conta(kTabelaFragmentos), 0);
    // The cancelled matrix window still has no stored row, so the list's add keeps refusing and
    // the matrix table stays empty.
    if (janela == Matriz) {
        // still no stored matrix row for the list
        rec().limpa();
        frmRochas_Fragmentarias &m = static_cast<frmRochas_Fragmentarias &>(f);
        m.composicoes->Incluir();
        QCOMPARE(rec().textos(), QStringList{"Não há Rocha Fragmentária."});
        QCOMPARE(conta(kTabelaMatriz), 0);
    }
}

void TstFragmentaria::apagaFalha_data()
{
    QTest::addColumn<int>("janela");
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("esperado");
    // 35 and 30 are the fixtures' stored shares, which must still be shown after the failed
    // delete.
    QTest::newRow("matriz") << int(Matriz) << kTabelaMatriz << "txtMR" << "35";
    QTest::newRow("fragmento") << int(Fragmento) << kTabelaFragmentos << "txtPerc" << "30";
}

void TstFragmentaria::apagaFalha()
{
    QFETCH(int, janela);
    QFETCH(QString, tabela);
    QFETCH(QString, campo);
    QFETCH(QString, esperado);
    const qint64 m = insereMatriz(amb->conglomerado);
    const qint64 c = insereFragmento(m, 30);
    frmRochas_Fragmentarias::pk = m;
    // k is the key of whichever window is opened: the matrix row or its composition.
    const qint64 k = janela == Matriz ? m : c;
    RecordWindow &f = abreJanela(janela, k);
    falhaAoApagar(tabela);
    f.Apagar(); // OK
    // Two boxes appear: the confirmation question, then the failure report, whose text includes
    // "arquivo bloqueado".
    QCOMPARE(rec().caixas.size(), 2);
    QCOMPARE(rec().caixas[0].texto, QStringLiteral("Deseja realmente excluir este item?"));
    QVERIFY(relatoSuporte(rec().caixas[1], QStringLiteral("Ocorreu um erro na exclusão.")));
    QVERIFY(rec().caixas[1].texto.contains(QStringLiteral("arquivo bloqueado")));
    // the row (with its fragments), the fields and pk as they were
    QCOMPARE(conta(kTabelaMatriz), 1);
    QCOMPARE(conta(kTabelaFragmentos), 1);
    QCOMPARE(pkDe(janela), k);
    QCOMPARE(mostrado(f, campo), esperado);
    QVERIFY(!f.emEdicao());
    if (janela == Matriz)
        QCOMPARE(linhas(static_cast<frmRochas_Fragmentarias &>(f).composicoes->grid).size(), 1);
    rec().limpa();
    // Alterar enters editing without a message, so the row is still the current one.
    f.Alterar(); // still the row shown
    QVERIFY(f.emEdicao());
    QVERIFY(rec().caixas.isEmpty());
}

void TstFragmentaria::combosFalham_data()
{
    QTest::addColumn<int>("janela");
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QStringList>("cheios"); // combos filled before the failure
    // The expected names are listed alphabetically, not in fill order. They imply the combos are
    // filled in this order: matrix nature, grain size, relation; and composition nature, type,
    // sphericity, rounding.
    QTest::newRow("natureza da matriz") << int(Matriz) << "BB_NAT_MATRIZ" << QStringList();
    QTest::newRow("granulação") << int(Matriz) << "BB_GRANULOMETRIA" << QStringList({"cbNatu"});
    QTest::newRow("relação") << int(Matriz) << "BV_BB_RELACAO_FRAGMENTO_MATRIZ" << QStringList({"cbGranu", "cbNatu"});
    QTest::newRow("natureza do fragmento") << int(Fragmento) << "BV_BB_NATUREZA_FRAGMENTO" << QStringList();
    QTest::newRow("esfericidade") << int(Fragmento) << "BB_ESFERICIDADE" << QStringList({"cbNatu", "cbTipo"});
    QTest::newRow("arredondamento") << int(Fragmento) << "BB_ARREDONDAMENTO"
                                    << QStringList({"cbEsf", "cbNatu", "cbTipo"});
}

void TstFragmentaria::combosFalham()
{
    QFETCH(int, janela);
    QFETCH(QString, tabela);
    QFETCH(QStringList, cheios);
    frmRochas_Fragmentarias::pk = insereMatriz(amb->conglomerado);
    // The lookup table is dropped before the open, so the combo fill fails during loading.
    someTabela(tabela);
    RecordWindow &f = abreJanela(janela, -1);
    QCOMPARE(rec().caixas.size(), 1);
    // One report appears. Only the combos before the failing one are filled, and the window still
    // opens in editing.
    QVERIFY(relatoSuporte(rec().caixas[0], QStringLiteral("Ocorreu um erro na preenchimento dos combos.")));
    QCOMPARE(combosCheios(f), cheios);
    QVERIFY(f.emEdicao());
}

// Generates main(), which runs every private slot of TstFragmentaria, calling init before each
// slot and cleanup after it.
QTEST_MAIN(TstFragmentaria)
#include "tst_fragmentaria.moc"
