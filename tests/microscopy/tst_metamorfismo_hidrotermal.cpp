// Metamorphism and hydrothermal alteration of a thin section, two windows of
// one make: their captions and lists, the checks in order, NULL for the
// optional codes, the section written by insert and update, the mineral
// buttons (the metamorphism's only while browsing, the alteration's always),
// Alt+N, the delete and the hub's refresh.
#include "ApoioMicroscopia.h"
#include "frmMicro_Hidrotermal.h"
#include "frmMicro_Metamorfismo.h"

#include <QGroupBox>
#include <QPushButton>
#include <QtTest>

using namespace micro_teste;

namespace {
// The two windows sharing these tests. Data rows carry the value as int.
enum Janela { Metamorfismo, Hidrotermal };

struct Dados {
    // Each window's table, key column and columns, with its list names and a minimal recipe.
    QString tabela, chave, colunas; // colunas: COD_LAMINA, then the window's three in screen order
    QStringList combos;             // screen order
    // An aplica recipe of "name=index" pairs that fills only what the save requires.
    QString minimo;                 // the required lists only
};

// The two descriptions are built once as static locals. Any j other than Metamorfismo selects
// hidro.
const Dados &dados(int j)
{
    static const Dados meta{QStringLiteral("PET_MICRO_METAMORFISMO"), QStringLiteral("COD_MICRO_METAMORF"),
                            QStringLiteral("COD_LAMINA, COD_TP_METAMORFISMO, COD_TRAJETORIA_PTX, COD_FACIES_METAMORFICA"),
                            {"cbTMetamorf", "cbTrajetoria", "cbFacies"},
                            QStringLiteral("cbTMetamorf=1;cbFacies=3")};
    static const Dados hidro{QStringLiteral("PET_MICRO_ALT_HIDROTERMAL"), QStringLiteral("COD_MICRO_ALT_HIDRO"),
                             QStringLiteral("COD_LAMINA, COD_NM_ZONA_ALTERACAO, COD_INT_ALTERACAO, COD_HIERARQ_ALTERACAO"),
                             {"cbZonaAlt", "cbIntAlt", "cbHAlt"},
                             QStringLiteral("cbZonaAlt=5")};
    return j == Metamorfismo ? meta : hidro;
}

// Returned as RecordWindow so that the tests use only the shared members.
RecordWindow &abreJanela(int j, qint64 pk)
{
    if (j == Metamorfismo)
        return abre<frmMicro_Metamorfismo>(pk);
    return abre<frmMicro_Hidrotermal>(pk);
}
// pk and acao are static per class, so they are read from the class of the window under test.
qint64 pkDe(int j) { return j == Metamorfismo ? frmMicro_Metamorfismo::pk : frmMicro_Hidrotermal::pk; }
int acaoDe(int j) { return j == Metamorfismo ? frmMicro_Metamorfismo::acao : frmMicro_Hidrotermal::acao; }
// The mineral button is found by object name, which differs per window. It is null if absent,
// which novo checks.
QPushButton *mineral(RecordWindow &f, int j)
{
    return f.findChild<QPushButton *>(j == Metamorfismo ? QStringLiteral("cmdMinIndice") : QStringLiteral("cmdMinAlt"));
}
QString gravado(int j, qint64 k) { return linha(dados(j).colunas, dados(j).tabela, dados(j).chave, k); }

// A stored row of section 99: its three codes in screen order (NULL where
// empty).
qint64 insere(int j, const QVariant &a, const QVariant &b, const QVariant &c)
{
    const Dados &d = dados(j);
    // Rows inserted here use section 99, while rows saved through the windows get 7. This lets
    // mostraAltera show that an update rewrites the section, and lets novoPorAtalho show that the
    // old row kept 99.
    cnPetrografia.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (99, ?1, ?2, ?3)").arg(d.tabela, d.colunas), {a, b, c});
    return cnPetrografia.lastInsertId();
}

// The mineral list the window's button opens, with the row's key: what
// abreListaPeloBotao reports.
QString listaDe(int j, qint64 k)
{
    return (j == Metamorfismo ? QStringLiteral("frmIncluir_MicroMetamorf=") : QStringLiteral("frmIncluir_MicroHidrot="))
           + QString::number(k);
}
QString caixaPai(int j) { return j == Metamorfismo ? QStringLiteral("txtCodMicroMet") : QStringLiteral("txtCodMicroHidrot"); }
const QString kSemAmostra = QStringLiteral("Não há amostra selecionada.");
} // namespace

// rec() comes from TesteDescritor.
class TstMetamorfismoHidrotermal : public TesteDescritor {
    Q_OBJECT

    void janelas()
    {
        QTest::addColumn<int>("janela");
        QTest::newRow("metamorfismo") << int(Metamorfismo);
        QTest::newRow("hidrotermal") << int(Hidrotermal);
    }

private slots:
    void novo_data() { janelas(); }
    void novo();
    void listas();
    void obrigatorios_data();
    void obrigatorios();
    void grava_data();
    void grava();
    void mostraAltera_data() { janelas(); }
    void mostraAltera();
    void mineralAoAlterar_data();
    void mineralAoAlterar();
    void novoPorAtalho_data() { janelas(); }
    void novoPorAtalho();
    void apaga_data() { janelas(); }
    void apaga();
    void falhaNaGravacao_data() { janelas(); }
    void falhaNaGravacao();
    void descarregaAtualizaHub_data() { janelas(); }
    void descarregaAtualizaHub();
};

void TstMetamorfismoHidrotermal::novo()
{
    QFETCH(int, janela);
    RecordWindow &f = abreJanela(janela, -1);
    QCOMPARE(f.windowTitle(), QStringLiteral(" Microscopia"));
    QCOMPARE(f.findChild<QGroupBox *>()->title(),
             janela == Metamorfismo ? QStringLiteral(" Cadastrar Metamorfismo") : QStringLiteral(" Cadastrar Alteração Hidrotermal"));
    QVERIFY(f.emEdicao());
    QCOMPARE(acaoDe(janela), 1);
    // A new row: insert mode, pk 0, and only the save and cancel buttons visible.
    QCOMPARE(pkDe(janela), 0);
    QCOMPARE(f.cmdSalvar->objectName(), QStringLiteral("cmdOK"));
    // The delete tooltip is pinned as it stands in both windows.
    QCOMPARE(f.cmdDelete->toolTip(), QStringLiteral("Excluir Sedimento"));
    QVERIFY(visivel(f.cmdSalvar) && visivel(f.cmdCancel));
    QVERIFY(!visivel(f.cmdAdd) && !visivel(f.cmdEdit) && !visivel(f.cmdDelete));
    QPushButton *m = mineral(f, janela);
    QVERIFY(m && visivel(m));
    QCOMPARE(m->text(), janela == Metamorfismo ? QStringLiteral("&Mineral Indice") : QStringLiteral("&Mineral Alteração"));
    QCOMPARE(m->toolTip(), QStringLiteral("Incluir Mineral Indice"));
    // metamorphism: no mineral list while editing; alteration: the button
    // answers, but a new row has no list yet
    QCOMPARE(m->isEnabled(), janela == Hidrotermal);
    if (m->isEnabled()) {
        m->click();
        // On a new row the alteration's button gives only kSemAmostra and the edit goes on.
        QCOMPARE(rec().textos(), QStringList{kSemAmostra});
        QVERIFY(f.emEdicao());
    }
    for (const QString &nome : dados(janela).combos) {
        auto *c = f.findChild<LookupCombo *>(nome);
        QVERIFY(c->isEnabled());
        QVERIFY(!c->isEditable());
        // Every list starts enabled, not editable and with no selection.
        QCOMPARE(c->currentIndex(), -1);
    }
}

void TstMetamorfismoHidrotermal::listas()
{
    // Which lists start with a blank entry, and what they hold.
    frmMicro_Metamorfismo &m = abre<frmMicro_Metamorfismo>(-1);
    // cbTMetamorf is required yet has a blank entry. obrigatorios checks that choosing it is
    // refused.
    QCOMPARE(entradas(m.cbTMetamorf).value(0), QString());
    QVERIFY(entradas(m.cbTMetamorf).contains(QStringLiteral("Regional")));
    QCOMPARE(entradas(m.cbTrajetoria).value(0), QString());
    QVERIFY(entradas(m.cbTrajetoria).contains(QStringLiteral("Anti-horária")));
    // The required cbFacies and cbZonaAlt have no blank entry.
    QVERIFY(!entradas(m.cbFacies).contains(QString()));
    QVERIFY(m.cbFacies->count() > 3);
    frmMicro_Hidrotermal &h = abre<frmMicro_Hidrotermal>(-1);
    QVERIFY(!entradas(h.cbZonaAlt).contains(QString()));
    QVERIFY(entradas(h.cbZonaAlt).contains(QStringLiteral("Propilítica")));
    QCOMPARE(entradas(h.cbIntAlt).value(0), QString());
    QVERIFY(h.cbIntAlt->count() > 2);
    QCOMPARE(entradas(h.cbHAlt), QStringList({"", "Precoce", "Principal", "Secundária", "Sobreposta", "Subordinada", "Tardia"}));
}

void TstMetamorfismoHidrotermal::obrigatorios_data()
{
    QTest::addColumn<int>("janela");
    // A recipe of "name=index" pairs, where "branco" chooses the blank entry. The first missing
    // required list gives the message and takes the focus.
    QTest::addColumn<QString>("receita");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("foco");
    // The type is checked before the facies.
    const QString tipo = QStringLiteral("O preenchimento do campo TIPO METAMORFISMO é obrigatório.");
    const QString facies = QStringLiteral("O preenchimento do campo FACIES METAMORFICA é obrigatório.");
    const QString zona = QStringLiteral("O preenchimento do campo ZONA DE ALTERAÇÂO é obrigatório.");
    QTest::newRow("metamorfismo: nada") << int(Metamorfismo) << "" << tipo << "cbTMetamorf";
    QTest::newRow("metamorfismo: tipo em branco") << int(Metamorfismo) << "cbTMetamorf=branco;cbFacies=2" << tipo
                                                  << "cbTMetamorf";
    QTest::newRow("metamorfismo: sem fácies") << int(Metamorfismo) << "cbTMetamorf=2;cbTrajetoria=1" << facies
                                              << "cbFacies";
    QTest::newRow("hidrotermal: nada") << int(Hidrotermal) << "" << zona << "cbZonaAlt";
    QTest::newRow("hidrotermal: só os opcionais") << int(Hidrotermal) << "cbIntAlt=1;cbHAlt=2" << zona << "cbZonaAlt";
}

void TstMetamorfismoHidrotermal::obrigatorios()
{
    QFETCH(int, janela);
    QFETCH(QString, receita);
    QFETCH(QString, mensagem);
    QFETCH(QString, foco);
    confereRecusa(rec(), abreJanela(janela, -1), receita, mensagem, foco, dados(janela).tabela);
}

void TstMetamorfismoHidrotermal::grava_data()
{
    QTest::addColumn<int>("janela");
    QTest::addColumn<QString>("receita");
    // "<NULL>" marks a NULL column.
    QTest::addColumn<QString>("gravado"); // section, then screen order
    // A list left empty and its blank entry both store NULL, not 0.
    QTest::newRow("metamorfismo: sem trajetória") << int(Metamorfismo) << "cbTMetamorf=1;cbFacies=3" << "7|1|<NULL>|3";
    QTest::newRow("metamorfismo: trajetória em branco")
        << int(Metamorfismo) << "cbTMetamorf=1;cbFacies=3;cbTrajetoria=branco" << "7|1|<NULL>|3";
    QTest::newRow("metamorfismo: todos") << int(Metamorfismo) << "cbTMetamorf=4;cbFacies=2;cbTrajetoria=2" << "7|4|2|2";
    QTest::newRow("hidrotermal: só a zona") << int(Hidrotermal) << "cbZonaAlt=5" << "7|5|<NULL>|<NULL>";
    QTest::newRow("hidrotermal: opcionais em branco")
        << int(Hidrotermal) << "cbZonaAlt=5;cbIntAlt=branco;cbHAlt=branco" << "7|5|<NULL>|<NULL>";
    QTest::newRow("hidrotermal: todos") << int(Hidrotermal) << "cbZonaAlt=3;cbIntAlt=2;cbHAlt=6" << "7|3|2|6";
}

void TstMetamorfismoHidrotermal::grava()
{
    QFETCH(int, janela);
    QFETCH(QString, receita);
    QFETCH(QString, gravado);
    RecordWindow &f = abreJanela(janela, -1);
    aplica(f, receita);
    QVERIFY2(f.Confirmar(), qPrintable(rec().textos().join('|')));
    QVERIFY(rec().caixas.isEmpty());
    const qint64 k = pkDe(janela);
    // The save leaves the new key in the static pk.
    QVERIFY(k > 0);
    QCOMPARE(::gravado(janela, k), gravado);
    // browse mode with the new key, no Novo, the mineral button usable
    QVERIFY(!f.emEdicao());
    QCOMPARE(acaoDe(janela), -1);
    QVERIFY(!visivel(f.cmdAdd) && !visivel(f.cmdSalvar));
    QVERIFY(visivel(f.cmdEdit) && visivel(f.cmdDelete));
    QVERIFY(mineral(f, janela)->isEnabled());
    // In browse mode the button opens the list for the new key.
    QCOMPARE(abreListaPeloBotao(mineral(f, janela), rec(), caixaPai(janela)), listaDe(janela, k));
    // a NULL leaves its list without selection
    const QStringList partes = gravado.split('|');
    for (int i = 1; i < partes.size(); ++i)
        if (partes[i] == QStringLiteral("<NULL>"))
            QCOMPARE(f.findChild<LookupCombo *>(dados(janela).combos[i - 1])->currentIndex(), -1);
}

void TstMetamorfismoHidrotermal::mostraAltera()
{
    QFETCH(int, janela);
    // The middle code is NULL, and mostrado reports it as 0.
    const qint64 k = insere(janela, 2, QVariant(), 1);
    RecordWindow &f = abreJanela(janela, k);
    QVERIFY(!f.emEdicao());
    QVERIFY(!visivel(f.cmdAdd));
    QVERIFY(visivel(f.cmdEdit) && visivel(f.cmdDelete) && visivel(f.cmdSair));
    const QStringList &c = dados(janela).combos;
    QCOMPARE(mostrado(f, c), QStringLiteral("%1=2;%2=0;%3=1").arg(c[0], c[1], c[2]));
    for (const QString &nome : c)
        QVERIFY(!f.findChild<LookupCombo *>(nome)->isEnabled());

    f.Alterar();
    aplica(f, c[1] + QStringLiteral("=1"));
    QVERIFY(f.Confirmar());
    QCOMPARE(pkDe(janela), k);
    // the update also moves the row to the section on screen
    QCOMPARE(gravado(janela, k), QStringLiteral("7|2|1|1"));
    // The update adds no row.
    QCOMPARE(conta(dados(janela).tabela), 1);
}

void TstMetamorfismoHidrotermal::mineralAoAlterar_data()
{
    QTest::addColumn<int>("janela");
    QTest::addColumn<bool>("habilitado");
    QTest::newRow("metamorfismo") << int(Metamorfismo) << false;
    QTest::newRow("hidrotermal") << int(Hidrotermal) << true;
}

void TstMetamorfismoHidrotermal::mineralAoAlterar()
{
    QFETCH(int, janela);
    QFETCH(bool, habilitado);
    const qint64 k = insere(janela, 2, 1, 1);
    RecordWindow &f = abreJanela(janela, k);
    f.Alterar();
    const QString &segundo = dados(janela).combos[1];
    aplica(f, segundo + QStringLiteral("=2"));
    QPushButton *m = mineral(f, janela);
    QCOMPARE(m->isEnabled(), habilitado);
    if (habilitado) {
        // the list of the row being changed; back from it the edit goes on
        QCOMPARE(abreListaPeloBotao(m, rec(), caixaPai(janela)), listaDe(janela, k));
        QVERIFY(rec().caixas.isEmpty());
        QVERIFY(f.emEdicao());
        // The value changed before opening the list survives the visit.
        QCOMPARE(mostrado(f, {segundo}), segundo + QStringLiteral("=2"));
    }
    QVERIFY(f.Confirmar());
    QCOMPARE(gravado(janela, k), QStringLiteral("7|2|2|1"));
    // browsing again: the button is usable in both windows
    QVERIFY(m->isEnabled());
}

void TstMetamorfismoHidrotermal::novoPorAtalho()
{
    QFETCH(int, janela);
    const qint64 k = insere(janela, 2, 1, 1);
    RecordWindow &f = abreJanela(janela, k);
    ativa(f);
    QVERIFY(QTest::qWaitForWindowActive(&f));
    // While browsing, Alt+N does nothing, because Novo is hidden.
    QTest::keyClick(&f, Qt::Key_N, Qt::AltModifier);
    QVERIFY(!f.emEdicao());
    QCOMPARE(pkDe(janela), k);
    f.Alterar();
    // During Alterar, Alt+N starts a new row and drops the unsaved change: acao 1, pk 0 and the
    // lists cleared.
    QTest::keyClick(&f, Qt::Key_N, Qt::AltModifier);
    QVERIFY(f.emEdicao());
    QCOMPARE(acaoDe(janela), 1);
    QCOMPARE(pkDe(janela), 0);
    const QStringList &c = dados(janela).combos;
    QCOMPARE(mostrado(f, c), QStringLiteral("%1=0;%2=0;%3=0").arg(c[0], c[1], c[2]));
    aplica(f, dados(janela).minimo);
    QVERIFY(f.Confirmar());
    QVERIFY(pkDe(janela) > k);
    QCOMPARE(conta(dados(janela).tabela), 2);
    // The original row keeps section 99 and its codes.
    QCOMPARE(gravado(janela, k), QStringLiteral("99|2|1|1"));
}

void TstMetamorfismoHidrotermal::apaga()
{
    QFETCH(int, janela);
    const qint64 k = insere(janela, 2, 1, 1);
    RecordWindow &f = abreJanela(janela, k);
    // With the Cancelar answer the row stays. After limpa, the default answer deletes it.
    rec().responde(MsgResposta::Cancelar);
    f.Apagar();
    QCOMPARE(rec().textos(), QStringList{"Deseja realmente excluir este item?"});
    QCOMPARE(conta(dados(janela).tabela), 1);
    rec().limpa();
    f.Apagar();
    QCOMPARE(conta(dados(janela).tabela), 0);
    // After the delete, pk is -1 and the lists are cleared.
    QCOMPARE(pkDe(janela), -1);
    const QStringList &c = dados(janela).combos;
    QCOMPARE(mostrado(f, c), QStringLiteral("%1=0;%2=0;%3=0").arg(c[0], c[1], c[2]));
    QVERIFY(!f.emEdicao() && !visivel(f.cmdAdd));
    // emptied: only Sair leads on
    rec().limpa();
    // On the emptied window, Alterar and Apagar each report that no item is selected, and the
    // mineral button reports kSemAmostra.
    f.Alterar();
    f.Apagar();
    mineral(f, janela)->click();
    QCOMPARE(rec().textos(), QStringList({"Não há item selecionado.", "Não há item selecionado.", kSemAmostra}));
}

void TstMetamorfismoHidrotermal::falhaNaGravacao()
{
    QFETCH(int, janela);
    RecordWindow &f = abreJanela(janela, -1);
    aplica(f, dados(janela).minimo);
    // The failure is set up after the lists are filled and before the save.
    falhaAo(QStringLiteral("INSERT"), dados(janela).tabela);
    QVERIFY(!f.Confirmar());
    QCOMPARE(rec().caixas.size(), 1);
    QVERIFY(relatoSuporte(rec().caixas.first(), QStringLiteral("Ocorreu um erro na execução da tarefa.")));
    QVERIFY(f.emEdicao());
    QCOMPARE(acaoDe(janela), 1);
    // The first list keeps its value after the failure.
    QCOMPARE(mostrado(f, {dados(janela).combos[0]}), dados(janela).minimo.section(';', 0, 0));
    QCOMPARE(conta(dados(janela).tabela), 0);
}

void TstMetamorfismoHidrotermal::descarregaAtualizaHub()
{
    QFETCH(int, janela);
    confereHubAoDescarregar([janela](qint64 pk) -> RecordWindow & { return abreJanela(janela, pk); },
                            insere(janela, 1, 1, 1));
}

QTEST_MAIN(TstMetamorfismoHidrotermal)
#include "tst_metamorfismo_hidrotermal.moc"
