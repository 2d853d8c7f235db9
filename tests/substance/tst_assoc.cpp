// The mineral association of a substance: the two lists pruned by "&Novo"
// and "&Alterar" of what the substance's other associations use, the
// mandatory mineral and order, saves, changes and deletes, the unique
// guard, and the hub refreshed at unload.
#include "ApoioTeores.h"
#include "Auxiliares.h"
#include "Conexoes.h"
#include "frmIncluir_Substancia.h"
#include "frmSubs_Assoc.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <memory>

using teor_teste::HubFalso;
using teor_teste::kSemItem;
using teor_teste::kPergunta;

namespace {

const QString kMineral = QStringLiteral("O preenchimento do campo MINERAL é obrigatório.");
const QString kOrdem = QStringLiteral("O preenchimento do campo ORDEM é obrigatório.");

// A resource with two substances; the first is on the substance record.
using Ambiente = teor_teste::AmbienteTeores;

qint64 insereAssoc(qint64 sub, qint64 mineral, qint64 ordem)
{
    cnRecMin.exec(QStringLiteral("INSERT INTO RM_ASSOCMIN_X_SUBS (COD_RECMIN_SUBSTMIN, COD_MINERAL_MINERIO, ORDEM) "
                                 "VALUES (?1, ?2, ?3)"),
                  {sub, mineral, ordem});
    return cnRecMin.lastInsertId();
}

// "1:1,3:2" (mineral:order) for the substance; their keys in that order.
QList<qint64> insereVarias(qint64 sub, const QString &s)
{
    QList<qint64> k;
    for (const QString &p : s.split(u',', Qt::SkipEmptyParts))
        k << insereAssoc(sub, p.section(u':', 0, 0).toLongLong(), p.section(u':', 1).toLongLong());
    return k;
}

// Opened as the hub opens it.
frmSubs_Assoc &abre(qint64 pk)
{
    frmSubs_Assoc::pk = pk;
    if (pk < 0)
        frmSubs_Assoc::acao = -1;
    frmSubs_Assoc &f = Forms::get<frmSubs_Assoc>();
    f.show();
    QApplication::setActiveWindow(&f);
    return f;
}

QList<qint64> codigos(const QComboBox *c)
{
    QList<qint64> l;
    for (int i = 0; i < c->count(); ++i)
        l << c->itemData(i).toLongLong();
    return l;
}

QList<qint64> lista(const QString &s)
{
    QList<qint64> l;
    for (const QString &c : s.split(u',', Qt::SkipEmptyParts))
        l << c.toLongLong();
    return l;
}

QList<qint64> todosMinerais()
{
    QList<qint64> l;
    db::Statement st = cnRecMin.query(
        QStringLiteral("SELECT COD_MINERAL_MINERIO FROM BB_MINERAL_MINERIO ORDER BY DES_MINERAL_MINERIO COLLATE PTBR"));
    while (st.next())
        l << st.int64(0);
    return l;
}

QList<qint64> sem(QList<qint64> todos, const QList<qint64> &fora)
{
    todos.removeIf([&](qint64 c) { return fora.contains(c); });
    return todos;
}

// "mineral:order" chosen in the window, 0 for none.
QString escolhido(const frmSubs_Assoc &f)
{
    return QStringLiteral("%1:%2").arg(f.cbAssoc->codigo()).arg(f.cbOrdem->codigo());
}

void escolhe(LookupCombo *c, qint64 codigo)
{
    c->setCurrentIndex(-1);
    if (codigo)
        SelecionaCombo(c, codigo);
}

// The substance's associations, "mineral:order" by key.
QString gravadas(qint64 sub)
{
    db::Statement st = cnRecMin.query(QStringLiteral("SELECT COD_MINERAL_MINERIO, ORDEM FROM RM_ASSOCMIN_X_SUBS "
                                                     "WHERE COD_RECMIN_SUBSTMIN = ?1 ORDER BY COD_ASSOCMIN_SUBS"),
                                      {sub});
    QStringList l;
    while (st.next())
        l << st.text(0) + u':' + st.text(1);
    return l.join(u',');
}

QString foco() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

const QList<qint64> kOrdens = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

} // namespace

class TstAssoc : public QObject {
    Q_OBJECT
    std::unique_ptr<Ambiente> amb;
    MessageRecorder &rec() { return amb->rec; }

private slots:
    void init() { amb = std::make_unique<Ambiente>(); }
    void cleanup() { amb.reset(); }

    void janela();
    void poda_data();
    void poda();
    void podaNaoVolta();
    void semEntradaLivre_data();
    void semEntradaLivre();
    void obrigatorios_data();
    void obrigatorios();
    void grava();
    void altera();
    void semItem();
    void duplicataRecusada();
    void mineralForaDaLista();
    void falhaAoLerUsados();
    void abertaPeloHub();
};

void TstAssoc::janela()
{
    // A new association: edit mode, both drop-down lists complete (nothing
    // used yet), nothing chosen; the orders 1 to 10, each its own code.
    frmSubs_Assoc &f = abre(-1);
    QCOMPARE(f.windowTitle(), QStringLiteral("Cadastrar Associação Mineralógica"));
    QCOMPARE(f.cmdSalvar->objectName(), QStringLiteral("cmdOK"));
    QVERIFY(f.emEdicao());
    QCOMPARE(frmSubs_Assoc::acao, 1);
    QVERIFY(!f.cbAssoc->isEditable() && !f.cbOrdem->isEditable());
    QVERIFY(f.cbAssoc->isEnabled() && f.cbOrdem->isEnabled());
    QCOMPARE(codigos(f.cbAssoc), todosMinerais());
    QCOMPARE(codigos(f.cbOrdem), kOrdens);
    QStringList textos;
    for (int i = 0; i < f.cbOrdem->count(); ++i)
        textos << f.cbOrdem->itemText(i);
    QCOMPARE(textos.join(u' '), QStringLiteral("1 2 3 4 5 6 7 8 9 10"));
    QCOMPARE(escolhido(f), QStringLiteral("0:0"));
    QVERIFY(rec().caixas.isEmpty());
}

void TstAssoc::poda_data()
{
    QTest::addColumn<QString>("deste");     // the substance's associations, mineral:order
    QTest::addColumn<QString>("daOutra");   // another substance's
    QTest::addColumn<int>("passo");         // 0 opened new; n > 0: row n opened; with "&Alterar" when alterar
    QTest::addColumn<bool>("alterar");
    QTest::addColumn<QString>("semMinerais");
    QTest::addColumn<QString>("semOrdens");
    QTest::addColumn<QString>("escolha");
    QTest::newRow("nova, nada usado") << "" << "5:5" << 0 << false << "" << "" << "0:0";
    QTest::newRow("nova, duas usadas") << "1:1,3:2" << "" << 0 << false << "1,3" << "1,2" << "0:0";
    QTest::newRow("nova, a outra substância não restringe")
        << "1:1" << "3:2,6:3" << 0 << false << "1" << "1" << "0:0";
    QTest::newRow("gravada aberta: listas completas") << "1:1,3:2,6:4" << "" << 2 << false << "" << "" << "3:2";
    QTest::newRow("alterar: a própria fica e escolhida")
        << "1:1,3:2,6:4" << "7:7" << 2 << true << "1,6" << "1,4" << "3:2";
    QTest::newRow("alterar a única") << "12:10" << "" << 1 << true << "" << "" << "12:10";
}

void TstAssoc::poda()
{
    QFETCH(QString, deste);
    QFETCH(QString, daOutra);
    QFETCH(int, passo);
    QFETCH(bool, alterar);
    QFETCH(QString, semMinerais);
    QFETCH(QString, semOrdens);
    QFETCH(QString, escolha);
    const QList<qint64> chaves = insereVarias(amb->substancia, deste);
    insereVarias(amb->outra, daOutra);
    frmSubs_Assoc &f = abre(passo ? chaves[passo - 1] : -1);
    if (alterar)
        f.Alterar();
    QCOMPARE(codigos(f.cbAssoc), sem(todosMinerais(), lista(semMinerais)));
    QCOMPARE(codigos(f.cbOrdem), sem(kOrdens, lista(semOrdens)));
    QCOMPARE(escolhido(f), escolha);
    QCOMPARE(f.emEdicao(), passo == 0 || alterar);
    QVERIFY(rec().caixas.isEmpty());
}

void TstAssoc::podaNaoVolta()
{
    // What "&Novo" took out stays out after "Cancela&r"; a second "&Novo"
    // takes nothing more until a row is added. A saved association stays
    // listed and chosen until the next "&Novo" takes it out too.
    insereVarias(amb->substancia, QStringLiteral("1:1"));
    frmSubs_Assoc &f = abre(-1);
    const QList<qint64> minerais = sem(todosMinerais(), {1});
    f.Cancelar();
    QVERIFY(!f.emEdicao());
    QCOMPARE(codigos(f.cbAssoc), minerais);
    f.Novo();
    QCOMPARE(codigos(f.cbAssoc), minerais);
    QCOMPARE(codigos(f.cbOrdem), sem(kOrdens, {1}));

    escolhe(f.cbAssoc, 4);
    escolhe(f.cbOrdem, 2);
    QVERIFY(f.Confirmar());
    QCOMPARE(codigos(f.cbAssoc), minerais);
    QCOMPARE(escolhido(f), QStringLiteral("4:2"));
    f.Novo();
    QCOMPARE(codigos(f.cbAssoc), sem(todosMinerais(), {1, 4}));
    QCOMPARE(codigos(f.cbOrdem), sem(kOrdens, {1, 2}));
    QCOMPARE(escolhido(f), QStringLiteral("0:0"));
}

void TstAssoc::semEntradaLivre_data()
{
    QTest::addColumn<bool>("poucosMinerais"); // the lookup cut down to three minerals
    QTest::addColumn<QString>("deste");
    QTest::addColumn<QString>("vazia");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("dez ordens usadas") << false << "1:1,2:2,3:3,4:4,5:5,6:6,7:7,8:8,9:9,10:10" << "cbOrdem"
                                       << kOrdem;
    QTest::newRow("todos os minerais usados") << true << "1:1,2:2,3:3" << "cbAssoc" << kMineral;
}

void TstAssoc::semEntradaLivre()
{
    // Nothing left to offer: the list empty, and "&Confirmar" names the
    // field, focuses it and stores nothing.
    QFETCH(bool, poucosMinerais);
    QFETCH(QString, deste);
    QFETCH(QString, vazia);
    QFETCH(QString, mensagem);
    if (poucosMinerais)
        cnRecMin.exec(QStringLiteral("DELETE FROM BB_MINERAL_MINERIO WHERE COD_MINERAL_MINERIO > 3"));
    insereVarias(amb->substancia, deste);
    frmSubs_Assoc &f = abre(-1);
    auto *c = f.findChild<LookupCombo *>(vazia);
    QCOMPARE(c->count(), 0);
    if (!poucosMinerais)
        escolhe(f.cbAssoc, 11);
    QVERIFY(!f.Confirmar());
    QCOMPARE(rec().textos(), QStringList{mensagem});
    QCOMPARE(foco(), vazia);
    QVERIFY(f.emEdicao());
    QCOMPARE(gravadas(amb->substancia), deste);
}

void TstAssoc::obrigatorios_data()
{
    QTest::addColumn<qint64>("mineral");
    QTest::addColumn<qint64>("ordem");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("focoEsperado");
    QTest::newRow("nada escolhido: mineral primeiro") << qint64(0) << qint64(0) << kMineral << "cbAssoc";
    QTest::newRow("sem mineral") << qint64(0) << qint64(3) << kMineral << "cbAssoc";
    QTest::newRow("sem ordem") << qint64(5) << qint64(0) << kOrdem << "cbOrdem";
}

void TstAssoc::obrigatorios()
{
    QFETCH(qint64, mineral);
    QFETCH(qint64, ordem);
    QFETCH(QString, mensagem);
    QFETCH(QString, focoEsperado);
    frmSubs_Assoc &f = abre(-1);
    escolhe(f.cbAssoc, mineral);
    escolhe(f.cbOrdem, ordem);
    QVERIFY(!f.Confirmar());
    QCOMPARE(rec().textos(), QStringList{mensagem});
    QCOMPARE(rec().caixas.first().icone, MsgIcone::Informacao);
    QCOMPARE(foco(), focoEsperado);
    QVERIFY(f.emEdicao());
    QCOMPARE(escolhido(f), QStringLiteral("%1:%2").arg(mineral).arg(ordem));
    QCOMPARE(gravadas(amb->substancia), QString());
}

void TstAssoc::grava()
{
    // A new association stored under the substance on the substance record;
    // the window browsing it (the highest key), shown chosen.
    insereVarias(amb->outra, QStringLiteral("22:1"));
    frmSubs_Assoc &f = abre(-1);
    escolhe(f.cbAssoc, 22);
    escolhe(f.cbOrdem, 1);
    QVERIFY(f.Confirmar());
    QVERIFY(rec().caixas.isEmpty());
    QCOMPARE(gravadas(amb->substancia), QStringLiteral("22:1"));
    QCOMPARE(frmSubs_Assoc::pk,
             cnRecMin.scalar(QStringLiteral("SELECT max(COD_ASSOCMIN_SUBS) FROM RM_ASSOCMIN_X_SUBS"))->toLongLong());
    QCOMPARE(frmSubs_Assoc::acao, -1);
    QVERIFY(!f.emEdicao());
    QVERIFY(!f.cbAssoc->isEnabled());
    QCOMPARE(escolhido(f), QStringLiteral("22:1"));
    QCOMPARE(f.cbAssoc->currentText(), QStringLiteral("Ouro nativo"));
}

void TstAssoc::altera()
{
    // The row changed in place (same key, no new row), its substance kept;
    // the order moved to a free one.
    const QList<qint64> k = insereVarias(amb->substancia, QStringLiteral("1:1,3:2"));
    frmSubs_Assoc &f = abre(k[1]);
    f.Alterar();
    QCOMPARE(frmSubs_Assoc::acao, 2);
    escolhe(f.cbAssoc, 5);
    escolhe(f.cbOrdem, 7);
    QVERIFY(f.Confirmar());
    QVERIFY(rec().caixas.isEmpty());
    QCOMPARE(gravadas(amb->substancia), QStringLiteral("1:1,5:7"));
    QCOMPARE(frmSubs_Assoc::pk, k[1]);
    QCOMPARE(escolhido(f), QStringLiteral("5:7"));
    QVERIFY(!f.emEdicao());
}

void TstAssoc::semItem()
{
    // "&Alterar" and "A&pagar" without a stored row shown: the message only,
    // the lists untouched; also for another substance's row.
    const qint64 alheia = insereAssoc(amb->outra, 1, 1);
    for (qint64 pk : {qint64(-1), alheia}) {
        frmSubs_Assoc &f = abre(pk);
        if (pk < 0)
            f.Cancelar();
        const QList<qint64> antes = codigos(f.cbAssoc);
        rec().limpa();
        f.Alterar();
        f.Apagar();
        QCOMPARE(rec().textos(), QStringList({kSemItem, kSemItem}));
        QVERIFY(!f.emEdicao());
        QCOMPARE(codigos(f.cbAssoc), antes);
        f.Sair();
    }
    QCOMPARE(gravadas(amb->outra), QStringLiteral("1:1"));
}

void TstAssoc::duplicataRecusada()
{
    // A mineral and an order taken meanwhile (the lists were pruned before):
    // another user's row, and the box says so (never the unique guard's
    // text); nothing is stored twice and the window stays editing.
    frmSubs_Assoc &f = abre(-1);
    insereAssoc(amb->substancia, 2, 9);
    const QString antes = gravadas(amb->substancia);
    const struct {
        qint64 mineral, ordem;
        QString registro;
    } casos[] = {{2, 1, QStringLiteral("este mineral")}, {4, 9, QStringLiteral("um mineral nesta ordem")}};
    for (const auto &c : casos) {
        rec().limpa();
        escolhe(f.cbAssoc, c.mineral);
        escolhe(f.cbOrdem, c.ordem);
        QVERIFY(!f.Confirmar());
        QCOMPARE(rec().textos(), QStringList{kMsgGravadoPorOutro.arg(c.registro, QStringLiteral("esta substância"))});
        QCOMPARE(rec().caixas.first().icone, MsgIcone::Informacao);
        QVERIFY(f.emEdicao());
        QCOMPARE(gravadas(amb->substancia), antes);
    }
}

void TstAssoc::mineralForaDaLista()
{
    // A stored mineral missing from the lookup shows none; the order shows.
    // Untouched, the mineral counts as filled and is kept; a listed one
    // chosen then is written.
    const qint64 k = insereAssoc(amb->substancia, 999, 4);
    frmSubs_Assoc &f = abre(k);
    QCOMPARE(escolhido(f), QStringLiteral("0:4"));
    f.Alterar();
    QVERIFY2(f.Confirmar(), qPrintable(rec().textos().join('|')));
    QVERIFY(rec().caixas.isEmpty());
    QCOMPARE(gravadas(amb->substancia), QStringLiteral("999:4"));
    f.Alterar();
    escolhe(f.cbAssoc, 4);
    QVERIFY2(f.Confirmar(), qPrintable(rec().textos().join('|')));
    QCOMPARE(gravadas(amb->substancia), QStringLiteral("4:4"));
}

void TstAssoc::falhaAoLerUsados()
{
    // The used entries cannot be read: a support report, the lists left
    // complete, the window editing the new association all the same.
    cnRecMin.exec(QStringLiteral("ALTER TABLE RM_ASSOCMIN_X_SUBS RENAME TO RM_ASSOCMIN_X_SUBS_FORA"));
    frmSubs_Assoc &f = abre(-1);
    QCOMPARE(rec().caixas.size(), 1);
    QCOMPARE(rec().caixas.first().icone, MsgIcone::Erro);
    QVERIFY(rec().caixas.first().texto.startsWith(QStringLiteral("Ocorreu um erro na seleção dos dados.")));
    QVERIFY(f.emEdicao());
    QCOMPARE(codigos(f.cbAssoc), todosMinerais());
    QCOMPARE(codigos(f.cbOrdem), kOrdens);
}

void TstAssoc::abertaPeloHub()
{
    // Shown modally as the hub shows it: saved and left by "&Sair", the hub
    // rebuilt; a stored row closed by the title bar rebuilds it too.
    HubFalso &hub = Forms::get<HubFalso>();
    const QStringList recarga{QStringLiteral("MONTA_GRID"), QStringLiteral("PREENCHE_GRID")};
    frmSubs_Assoc::pk = -1;
    frmSubs_Assoc::acao = -1;
    bool gravou = false;
    QTimer::singleShot(0, [&] {
        frmSubs_Assoc &f = *Forms::loaded<frmSubs_Assoc>();
        escolhe(f.cbAssoc, 6);
        escolhe(f.cbOrdem, 3);
        gravou = f.Confirmar();
        f.cmdSair->click();
    });
    Forms::get<frmSubs_Assoc>().mostraModal();
    QVERIFY(gravou);
    QVERIFY(!Forms::loaded<frmSubs_Assoc>());
    QCOMPARE(hub.chamadas, recarga);
    QCOMPARE(gravadas(amb->substancia), QStringLiteral("6:3"));

    hub.chamadas.clear();
    frmSubs_Assoc::pk = cnRecMin.scalar(QStringLiteral("SELECT max(COD_ASSOCMIN_SUBS) FROM RM_ASSOCMIN_X_SUBS"))->toLongLong();
    QTimer::singleShot(0, [] { Forms::loaded<frmSubs_Assoc>()->close(); });
    Forms::get<frmSubs_Assoc>().mostraModal();
    QCOMPARE(hub.chamadas, recarga);
    QVERIFY(rec().caixas.isEmpty());
}

QTEST_MAIN(TstAssoc)
#include "tst_assoc.moc"
