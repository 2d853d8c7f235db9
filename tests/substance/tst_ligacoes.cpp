// The six link editors of a substance (ore texture and structure, utility
// class, hydrothermal alteration, enclosing and host rock): their windows
// and lookups, saves and updates, the refusal of no choice, the type-ahead
// of the four editable combos, "Cancela&r", "A&pagar", rows of another
// substance, failed saves, the hub refreshed at every unload, and what the
// database itself keeps (the rock links' relation).
#include "ApoioTeores.h"
#include "Auxiliares.h"
#include "Conexoes.h"
#include "EditoresLigacao.h"
#include "Grid.h"
#include "frmIncluir_Substancia.h"

#include <QApplication>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

using teor_teste::HubFalso;
using teor_teste::kSemItem;
using teor_teste::kPergunta;
using teor_teste::kInclusao;

namespace {

const QString kEmBranco = QStringLiteral("Não é possível gravar item em branco.");

// A resource with two substances, gold (on the substance record) and copper.
using Ambiente = teor_teste::AmbienteTeores;

// Opened as the hub opens it: add sets pk and acao to -1, a double click
// sets pk only.
template <class F> RecordWindow &abreComo(qint64 pk)
{
    F::pk = pk;
    if (pk < 0)
        F::acao = -1;
    return Forms::get<F>();
}

RecordWindow &abre(int membro, qint64 pk)
{
    switch (membro) {
    case LigTextura: return abreComo<frmSubs_Textura>(pk);
    case LigEstrutura: return abreComo<frmSubs_Estrut>(pk);
    case LigClasse: return abreComo<frmSubs_Classe>(pk);
    case LigHidrotermal: return abreComo<frmSubs_Hidrotermal>(pk);
    case LigEncaixante: return abreComo<frmSubs_Encaixante>(pk);
    default: return abreComo<frmSubs_Hospedeira>(pk);
    }
}

LookupCombo *comboDe(RecordWindow &f, int membro)
{
    return f.findChild<LookupCombo *>(ligacao(membro).combo);
}

void escolhe(LookupCombo *c, qint64 codigo)
{
    c->setCurrentIndex(-1);
    if (codigo)
        SelecionaCombo(c, codigo);
}

// A stored link of the member; its key.
qint64 insereLigacao(int membro, qint64 substancia, qint64 codigo)
{
    const Ligacao &l = ligacao(membro);
    cnRecMin.exec(QStringLiteral("INSERT INTO %1 (COD_RECMIN_SUBSTMIN, %2) VALUES (?1, ?2)").arg(l.tabela, l.coluna),
                  {substancia, codigo});
    return cnRecMin.lastInsertId();
}

// "substance|code" of the stored link; empty without the row.
QString gravado(int membro, qint64 chave)
{
    const Ligacao &l = ligacao(membro);
    db::Statement st = cnRecMin.query(
        QStringLiteral("SELECT COD_RECMIN_SUBSTMIN, %1 FROM %2 WHERE %3 = ?1").arg(l.coluna, l.tabela, l.chave), {chave});
    return st.next() ? st.text(0) + QLatin1Char('|') + st.text(1) : QString();
}

int conta(int membro)
{
    return cnRecMin.scalar(QStringLiteral("SELECT count(*) FROM ") + ligacao(membro).tabela)->toInt();
}

qint64 maiorChave(int membro)
{
    const Ligacao &l = ligacao(membro);
    return cnRecMin.scalar(QStringLiteral("SELECT max(%1) FROM %2").arg(l.chave, l.tabela))->toLongLong();
}

// The lookup's code for a description.
qint64 codigoDe(int membro, const QString &texto)
{
    const EditorDoHub::Fonte &f = ligacao(membro).fonte;
    return cnRecMin.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?1").arg(f.codigo, f.tabela, f.texto), {texto})
        ->toLongLong();
}

// The n-th code of the member's lookup (0 = lowest).
qint64 cod(int membro, int n)
{
    const EditorDoHub::Fonte &f = ligacao(membro).fonte;
    return cnRecMin.scalar(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1 LIMIT 1 OFFSET ?1").arg(f.codigo, f.tabela), {n})
        ->toLongLong();
}

bool visivel(QWidget *w) { return !w->isHidden(); }

void addMembros()
{
    QTest::addColumn<int>("membro");
    for (int m = LigTextura; m <= LigHospedeira; ++m)
        QTest::newRow(qPrintable(ligacao(m).janela)) << m;
}

} // namespace

class TstLigacoes : public QObject {
    Q_OBJECT
    std::unique_ptr<Ambiente> amb;
    MessageRecorder &rec() { return amb->rec; }

private slots:
    void init() { amb = std::make_unique<Ambiente>(); }
    void cleanup() { amb.reset(); }

    void janela_data();
    void janela();
    void gravaEAltera_data() { addMembros(); }
    void gravaEAltera();
    void semEscolha_data();
    void semEscolha();
    void digitacao_data();
    void digitacao();
    void cancelar_data() { addMembros(); }
    void cancelar();
    void apagar_data() { addMembros(); }
    void apagar();
    void linhaDeOutraSubstancia_data() { addMembros(); }
    void linhaDeOutraSubstancia();
    void falhaAoGravar_data() { addMembros(); }
    void falhaAoGravar();
    void hubAoDescarregar_data() { addMembros(); }
    void hubAoDescarregar();
    void rochasLigadasAoTipo_data();
    void rochasLigadasAoTipo();
};

void TstLigacoes::janela_data()
{
    QTest::addColumn<int>("membro");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("quadro");
    QTest::addColumn<QString>("rotulo");
    QTest::addColumn<QString>("combo");
    QTest::addColumn<bool>("digitavel");
    QTest::addColumn<QString>("lookup");
    QTest::newRow("textura") << int(LigTextura) << "Cadastrar Textura" << "  Textura" << "Textura:" << "cbTextura"
                             << true << "BB_TEXTURA_MINERIO";
    QTest::newRow("estrutura") << int(LigEstrutura) << "Cadastrar Estrutura" << " Estrutura" << "Estrutura:"
                               << "cbEstrutura" << true << "BB_ESTRUT_MINERIO";
    QTest::newRow("classe") << int(LigClasse) << "Cadastrar Classe" << "  Classe Utilitária" << "Classe:"
                            << "cbClasse" << false << "BB_CLASS_UTILITARIA";
    QTest::newRow("hidrotermal") << int(LigHidrotermal) << "Cadastrar Alteração Hidrotermal" << "  Alteração"
                                 << "Tipo de Alteração:" << "cbHidrotermal" << false << "BB_TIPO_ALTERACAO";
    QTest::newRow("encaixante") << int(LigEncaixante) << "Cadastrar Rocha Encaixante" << "  Rocha"
                                << "Rocha Encaixante:" << "cbEncaixante" << true << "BB_TIPOS_ROCHA";
    QTest::newRow("hospedeira") << int(LigHospedeira) << "Cadastrar Rocha Hospedeira" << "  Rocha"
                                << "Rocha Hospedeira:" << "cbHospedeira" << true << "BB_TIPOS_ROCHA";
}

void TstLigacoes::janela()
{
    // Caption, frame, label, combo kind and colour; every lookup row once,
    // by description, without a blank entry; plain tool tips; a new row
    // starts in edit mode with nothing chosen.
    QFETCH(int, membro);
    QFETCH(QString, titulo);
    QFETCH(QString, quadro);
    QFETCH(QString, rotulo);
    QFETCH(QString, combo);
    QFETCH(bool, digitavel);
    QFETCH(QString, lookup);
    RecordWindow &f = abre(membro, -1);
    QCOMPARE(f.windowTitle(), titulo);
    QCOMPARE(f.objectName(), ligacao(membro).janela);
    LookupCombo *c = f.findChild<LookupCombo *>(combo);
    QVERIFY(c);
    QCOMPARE(f.findChildren<LookupCombo *>().size(), 1);
    auto *caixa = qobject_cast<QGroupBox *>(c->parentWidget());
    QVERIFY(caixa);
    QCOMPARE(caixa->title(), quadro);
    QVERIFY(caixa->font().pointSize() > f.font().pointSize());
    auto *forma = qobject_cast<QFormLayout *>(caixa->layout());
    QVERIFY(forma);
    auto *r = qobject_cast<QLabel *>(forma->labelForField(c));
    QVERIFY(r);
    QCOMPARE(r->text(), rotulo);
    QCOMPARE(c->font(), f.font());

    QCOMPARE(c->isEditable(), digitavel);
    QCOMPARE(c->palette().color(QPalette::Base) == QColor::fromRgb(kCorDigitavel), digitavel);
    QCOMPARE(QStringList({f.cmdAdd->toolTip(), f.cmdEdit->toolTip(), f.cmdDelete->toolTip(), f.cmdSalvar->toolTip(),
                          f.cmdCancel->toolTip(), f.cmdSair->toolTip()}),
             QStringList({"Incluir", "Alterar", "Excluir", "Gravar", "Cancelar", "Voltar"}));
    QCOMPARE(QStringList({f.cmdAdd->text(), f.cmdEdit->text(), f.cmdDelete->text(), f.cmdSalvar->text(),
                          f.cmdCancel->text(), f.cmdSair->text()}),
             QStringList({"&Novo", "&Alterar", "A&pagar", "&Confirmar", "Cancela&r", "&Sair"}));

    const int linhas = cnRecMin.scalar(QStringLiteral("SELECT count(*) FROM ") + lookup)->toInt();
    QVERIFY(linhas > 5);
    QCOMPARE(c->count(), linhas);
    QSet<qint64> codigos;
    for (int i = 0; i < c->count(); ++i) {
        QVERIFY(c->itemData(i).isValid());
        codigos << c->itemData(i).toLongLong();
        QCOMPARE(codigoDe(membro, c->itemText(i)), c->itemData(i).toLongLong());
        if (i > 0)
            QVERIFY2(db::compareFolded(c->itemText(i - 1), c->itemText(i)) <= 0, qPrintable(c->itemText(i)));
    }
    QCOMPARE(codigos.size(), linhas);

    QVERIFY(f.emEdicao());
    QVERIFY(c->isEnabled());
    // Editing: "&Confirmar" and "Cancela&r" alone beside "&Sair".
    QVERIFY(visivel(f.cmdSalvar) && visivel(f.cmdCancel) && visivel(f.cmdSair));
    QVERIFY(!visivel(f.cmdAdd) && !visivel(f.cmdEdit) && !visivel(f.cmdDelete));
    QCOMPARE(c->currentIndex(), -1);
    QCOMPARE(f.acaoAtual(), 1);
    QCOMPARE(f.chaveAtual(), qint64(0));
    QVERIFY(rec().caixas.isEmpty());
}

void TstLigacoes::gravaEAltera()
{
    // A new link: the substance and the chosen code stored, the window
    // browsing the new row with the stored entry shown. The same entry once
    // more is a second row. An update changes the code of that row alone.
    QFETCH(int, membro);
    RecordWindow &f = abre(membro, -1);
    LookupCombo *c = comboDe(f, membro);
    const qint64 primeiro = c->itemData(1).toLongLong();
    const qint64 segundo = c->itemData(2).toLongLong();
    escolhe(c, primeiro);
    QVERIFY(f.Confirmar());
    QVERIFY2(rec().caixas.isEmpty(), qPrintable(rec().textos().join('/')));
    const qint64 k = maiorChave(membro);
    QCOMPARE(f.chaveAtual(), k);
    QCOMPARE(f.acaoAtual(), -1);
    QVERIFY(!f.emEdicao());
    QVERIFY(!c->isEnabled());
    QVERIFY(visivel(f.cmdAdd) && visivel(f.cmdEdit) && visivel(f.cmdDelete));
    QVERIFY(!visivel(f.cmdSalvar) && !visivel(f.cmdCancel));
    QCOMPARE(gravado(membro, k), QStringLiteral("%1|%2").arg(amb->substancia).arg(primeiro));
    QCOMPARE(c->codigo(), primeiro);

    f.Novo();
    QCOMPARE(c->currentIndex(), -1);
    escolhe(c, primeiro);
    QVERIFY(f.Confirmar());
    QCOMPARE(conta(membro), 2);
    const qint64 k2 = maiorChave(membro);
    QVERIFY(k2 > k);
    QCOMPARE(gravado(membro, k2), gravado(membro, k));

    f.Alterar();
    QCOMPARE(f.acaoAtual(), 2);
    QVERIFY(c->isEnabled());
    escolhe(c, segundo);
    QVERIFY(f.Confirmar());
    QCOMPARE(f.chaveAtual(), k2);
    QCOMPARE(conta(membro), 2);
    QCOMPARE(gravado(membro, k2), QStringLiteral("%1|%2").arg(amb->substancia).arg(segundo));
    QCOMPARE(gravado(membro, k), QStringLiteral("%1|%2").arg(amb->substancia).arg(primeiro));

    // Opened again by a double click, the stored entry shows, browsing.
    f.unload();
    RecordWindow &g = abre(membro, k2);
    QVERIFY(!g.emEdicao());
    QCOMPARE(comboDe(g, membro)->codigo(), segundo);
    QCOMPARE(codigoDe(membro, comboDe(g, membro)->currentText()), segundo);
    QVERIFY(!comboDe(g, membro)->isEnabled());
}

void TstLigacoes::semEscolha_data()
{
    QTest::addColumn<int>("membro");
    QTest::addColumn<bool>("retocado"); // an entry's text edited by hand: no entry
    QTest::addColumn<bool>("alteracao");
    for (int m = LigTextura; m <= LigHospedeira; ++m) {
        const QString n = ligacao(m).janela;
        QTest::newRow(qPrintable(n + " nova")) << m << false << false;
        QTest::newRow(qPrintable(n + " alteração sem entrada")) << m << false << true;
        if (ligacao(m).digitavel)
            QTest::newRow(qPrintable(n + " texto retocado")) << m << true << false;
    }
}

void TstLigacoes::semEscolha()
{
    // No entry chosen (nor a typed text that is none): the one message,
    // still editing, nothing written or changed.
    QFETCH(int, membro);
    QFETCH(bool, retocado);
    QFETCH(bool, alteracao);
    const qint64 guardada = alteracao ? insereLigacao(membro, amb->substancia, cod(membro, 2)) : 0;
    RecordWindow &f = abre(membro, alteracao ? guardada : -1);
    LookupCombo *c = comboDe(f, membro);
    if (alteracao) {
        f.Alterar();
        QVERIFY(f.emEdicao());
    }
    c->setCurrentIndex(-1);
    if (retocado) {
        f.show();
        QApplication::setActiveWindow(&f);
        escolhe(c, cod(membro, 3));
        const QString texto = c->currentText();
        c->setFocus();
        c->lineEdit()->end(false);
        QTest::keyClick(c, Qt::Key_Backspace);
        QCOMPARE(c->currentText(), texto.chopped(1));
        QVERIFY(!c->escolhido());
    }
    const int antes = conta(membro);
    QVERIFY(!f.Confirmar());
    QCOMPARE(rec().textos(), QStringList{kEmBranco});
    QCOMPARE(rec().caixas.first().icone, MsgIcone::Informacao);
    QVERIFY(f.emEdicao());
    QCOMPARE(f.acaoAtual(), alteracao ? 2 : 1);
    QCOMPARE(conta(membro), antes);
    if (alteracao)
        QCOMPARE(gravado(membro, guardada), QStringLiteral("%1|%2").arg(amb->substancia).arg(cod(membro, 2)));
}

void TstLigacoes::digitacao_data()
{
    // The search starts after the first entry and tries it last; a text that
    // no entry begins with leaves the list as it was before it (none chosen),
    // marked.
    QTest::addColumn<int>("membro");
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<QString>("marcado"); // the completed part, highlighted
    QTest::newRow("textura co") << int(LigTextura) << "co" << "Coloforme" << "loforme";
    QTest::newRow("textura b: não a primeira") << int(LigTextura) << "b" << "Botrioidal" << "otrioidal";
    QTest::newRow("textura ba: a primeira por último") << int(LigTextura) << "ba" << "Bandada" << "ndada";
    QTest::newRow("textura maiúsculas") << int(LigTextura) << "MAC" << "Maciça" << "iça";
    QTest::newRow("textura coq: nenhuma, marcada") << int(LigTextura) << "coq" << "" << "";
    QTest::newRow("estrutura st") << int(LigEstrutura) << "st" << "Stockwork" << "ockwork";
    QTest::newRow("estrutura ve") << int(LigEstrutura) << "ve" << "Veio" << "io";
    QTest::newRow("encaixante gran") << int(LigEncaixante) << "gran" << "Granito" << "ito";
    QTest::newRow("encaixante granu") << int(LigEncaixante) << "granu" << "Granulito" << "lito";
    QTest::newRow("hospedeira a: não a primeira") << int(LigHospedeira) << "a" << "Aluvião" << "luvião";
    QTest::newRow("hospedeira ag: a primeira") << int(LigHospedeira) << "ag" << "Aglomerado vulcânico"
                                               << "lomerado vulcânico";
}

void TstLigacoes::digitacao()
{
    // Typing picks the entry, and "&Confirmar" stores its code.
    QFETCH(int, membro);
    QFETCH(QString, teclas);
    QFETCH(QString, entrada);
    QFETCH(QString, marcado);
    RecordWindow &f = abre(membro, -1);
    f.show();
    QApplication::setActiveWindow(&f);
    LookupCombo *c = comboDe(f, membro);
    c->setFocus();
    QTest::keyClicks(c, teclas);
    QCOMPARE(c->currentText(), entrada);
    if (entrada.isEmpty()) {
        QVERIFY(!c->escolhido());
        QVERIFY(c->semCorrespondencia());
        return;
    }
    QVERIFY(c->escolhido());
    QCOMPARE(c->lineEdit()->selectedText(), marcado);
    QVERIFY(f.Confirmar());
    QCOMPARE(gravado(membro, f.chaveAtual()), QStringLiteral("%1|%2").arg(amb->substancia).arg(codigoDe(membro, entrada)));
}

void TstLigacoes::cancelar()
{
    // After "&Alterar" and a new choice, "Cancela&r" shows the stored entry
    // and stores nothing; opened again, the stored entry shows.
    // "&Novo" then "Cancela&r": empty, no row, so "&Alterar" and "A&pagar"
    // have nothing to act on.
    QFETCH(int, membro);
    const qint64 k = insereLigacao(membro, amb->substancia, cod(membro, 1));
    RecordWindow &f = abre(membro, k);
    LookupCombo *c = comboDe(f, membro);
    QCOMPARE(c->codigo(), cod(membro, 1));
    f.Alterar();
    escolhe(c, cod(membro, 3));
    f.Cancelar();
    QVERIFY(!f.emEdicao());
    QCOMPARE(c->codigo(), cod(membro, 1));
    QCOMPARE(gravado(membro, k), QStringLiteral("%1|%2").arg(amb->substancia).arg(cod(membro, 1)));
    f.unload();
    RecordWindow &g = abre(membro, k);
    LookupCombo *d = comboDe(g, membro);
    QCOMPARE(d->codigo(), cod(membro, 1));

    g.Novo();
    escolhe(d, cod(membro, 4));
    g.Cancelar();
    QVERIFY(!g.emEdicao());
    QCOMPARE(d->currentIndex(), -1);
    QCOMPARE(g.chaveAtual(), qint64(0));
    g.Alterar();
    g.Apagar();
    QCOMPARE(rec().textos(), QStringList({kSemItem, kSemItem}));
    QVERIFY(!g.emEdicao());
    QCOMPARE(conta(membro), 1);
}

void TstLigacoes::apagar()
{
    // Cancel keeps the row; OK deletes it after the question and leaves the
    // window open, empty, with no row.
    QFETCH(int, membro);
    const qint64 k = insereLigacao(membro, amb->substancia, cod(membro, 2));
    const qint64 outra = insereLigacao(membro, amb->substancia, cod(membro, 2));
    RecordWindow &f = abre(membro, k);
    rec().responde(MsgResposta::Cancelar);
    f.Apagar();
    QCOMPARE(rec().textos(), QStringList{kPergunta});
    QCOMPARE(conta(membro), 2);
    QCOMPARE(f.chaveAtual(), k);
    rec().limpa();
    f.Apagar();
    QCOMPARE(rec().textos(), QStringList{kPergunta});
    QVERIFY(gravado(membro, k).isEmpty());
    QVERIFY(!gravado(membro, outra).isEmpty());
    QCOMPARE(Forms::porNome(ligacao(membro).janela), &f); // still open
    QCOMPARE(f.chaveAtual(), qint64(-1));
    QCOMPARE(comboDe(f, membro)->currentIndex(), -1);
    QVERIFY(!f.emEdicao());
    rec().limpa();
    f.Alterar();
    f.Apagar();
    QCOMPARE(rec().textos(), QStringList({kSemItem, kSemItem}));
}

void TstLigacoes::linhaDeOutraSubstancia()
{
    // Only the substance's own rows are shown: a key of another substance,
    // or one no longer stored, shows nothing and cannot be changed.
    QFETCH(int, membro);
    const qint64 deOutra = insereLigacao(membro, amb->outra, cod(membro, 2));
    for (qint64 k : {deOutra, deOutra + 100}) {
        RecordWindow &f = abre(membro, k);
        QVERIFY(!f.emEdicao());
        QCOMPARE(comboDe(f, membro)->currentIndex(), -1);
        f.Alterar();
        QVERIFY(!f.emEdicao());
        f.unload();
    }
    QCOMPARE(rec().textos(), QStringList({kSemItem, kSemItem}));
    QCOMPARE(gravado(membro, deOutra), QStringLiteral("%1|%2").arg(amb->outra).arg(cod(membro, 2)));
}

void TstLigacoes::falhaAoGravar()
{
    // A refused insert: the support report with the insert's sentence, still
    // editing, the choice kept, nothing stored.
    QFETCH(int, membro);
    cnRecMin.exec(QStringLiteral("CREATE TEMP TRIGGER falha BEFORE INSERT ON main.%1 "
                                 "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END")
                      .arg(ligacao(membro).tabela));
    RecordWindow &f = abre(membro, -1);
    LookupCombo *c = comboDe(f, membro);
    escolhe(c, cod(membro, 2));
    QVERIFY(!f.Confirmar());
    QCOMPARE(rec().caixas.size(), 1);
    QVERIFY(rec().textos()[0].startsWith(kInclusao + QStringLiteral("\n\n")));
    QVERIFY(f.emEdicao());
    QCOMPARE(f.acaoAtual(), 1);
    QCOMPARE(c->codigo(), cod(membro, 2));
    QCOMPARE(conta(membro), 0);
    cnRecMin.exec(QStringLiteral("DROP TRIGGER temp.falha"));
    QVERIFY(f.Confirmar());
    QCOMPARE(conta(membro), 1);
}

void TstLigacoes::hubAoDescarregar()
{
    // Closed browsing or in the middle of an edit, the hub's lists are
    // rebuilt; an unconfirmed choice is dropped.
    QFETCH(int, membro);
    HubFalso &hub = Forms::get<HubFalso>();
    RecordWindow &f = abre(membro, -1);
    escolhe(comboDe(f, membro), cod(membro, 2));
    f.Sair();
    QCOMPARE(hub.chamadas, QStringList({"MONTA_GRID", "PREENCHE_GRID"}));
    QCOMPARE(conta(membro), 0);
    QVERIFY(!Forms::porNome(ligacao(membro).janela));

    hub.chamadas.clear();
    const qint64 k = insereLigacao(membro, amb->substancia, cod(membro, 2));
    RecordWindow &g = abre(membro, k);
    g.close();
    QCOMPARE(hub.chamadas, QStringList({"MONTA_GRID", "PREENCHE_GRID"}));
}

void TstLigacoes::rochasLigadasAoTipo_data()
{
    addMembros();
}

void TstLigacoes::rochasLigadasAoTipo()
{
    // The rock links name a rock type of the lookup: a type in use cannot be
    // removed, a code without a type cannot be stored. The other links keep
    // plain codes; a removed substance takes its links along.
    QFETCH(int, membro);
    const bool rocha = membro == LigEncaixante || membro == LigHospedeira;
    const qint64 tipo = comboDe(abre(membro, -1), membro)->itemData(0).toLongLong();
    Forms::descartaTodas();
    const qint64 k = insereLigacao(membro, amb->substancia, tipo);
    const Ligacao &l = ligacao(membro);
    bool recusado = false;
    try {
        cnRecMin.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?1").arg(l.fonte.tabela, l.fonte.codigo), {tipo});
    } catch (const db::DbError &) {
        recusado = true;
    }
    QCOMPARE(recusado, rocha);
    recusado = false;
    try {
        insereLigacao(membro, amb->substancia, 999999);
    } catch (const db::DbError &) {
        recusado = true;
    }
    QCOMPARE(recusado, rocha);

    cnRecMin.exec(QStringLiteral("DELETE FROM RM_RECMIN_SUBSTMIN WHERE COD_RECMIN_SUBSTMIN = ?1"), {amb->substancia});
    QVERIFY(gravado(membro, k).isEmpty());
    QCOMPARE(conta(membro), 0);
}

QTEST_MAIN(TstLigacoes)
#include "tst_ligacoes.moc"
