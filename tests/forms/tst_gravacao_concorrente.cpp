// A save never undoes what another user saved since the window read the row.
// "Another user" is a second connection to the same file, writing between
// the window's read and its "&Confirmar". A field changed here only is
// written, one changed only there is kept; one changed by both is a
// conflict (one box naming it, nothing written, the typing kept, "Cancela&r"
// shows the row as stored now); a row deleted meanwhile is never saved.
// A value the window composes is written only when one of its inputs
// changed. The checks over stored rows run again under the write lock, and
// every box comes after the rollback, with no lock held.
#include "Apoio.h"
#include "Auxiliares.h"
#include "Conexoes.h"
#include "Declaracoes.h"
#include "LookupCombo.h"
#include "RecordWindow.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace {

void criaTabelas()
{
    cnPrincipal.execScript(QStringLiteral(R"(
CREATE TABLE TT_COR (COD INTEGER PRIMARY KEY, NOME TEXT);
INSERT INTO TT_COR VALUES (1, 'Azul'), (2, 'Verde'), (3, 'Cinza');
CREATE TABLE TT_PONTO (COD INTEGER PRIMARY KEY AUTOINCREMENT, NOME TEXT, DIM REAL, COR INTEGER,
  MARCA INTEGER, NORTE INTEGER, LAT TEXT, NUM TEXT, TAM REAL, SERIE TEXT, CODIGO TEXT);
CREATE TABLE TT_SERIE (SERIE TEXT);
INSERT INTO TT_SERIE VALUES ('S1');
CREATE TABLE TT_RENUMERA (NUM TEXT);
)"));
}

// The other user: its own connection to the same file.
db::Connection g_outro;
// Run by the window between its checks and its transaction (a second user
// saving at that very moment).
std::function<void()> g_entreChecagemEGravacao;

class frmTeste_Ponto : public RecordWindowT<frmTeste_Ponto> {
public:
    QLineEdit *txtNome, *txtDim, *txtLat, *txtNum, *txtTam, *txtLetra;
    LookupCombo *cbCor;
    QCheckBox *chkMarca, *chkNorte;

    frmTeste_Ponto() : RecordWindowT(QStringLiteral("frmTeste_Ponto"))
    {
        Ficha f;
        f.titulo = QStringLiteral("Ponto");
        f.tabela = QStringLiteral("TT_PONTO");
        f.chave = QStringLiteral("COD");
        f.cabecalhoAfloramentoAtual = false;
        f.aposExcluir = AposExcluir::FicaVazia;
        declara(f);
        txtNome = new QLineEdit(this);
        txtNome->setObjectName(QStringLiteral("txtNome"));
        txtDim = new QLineEdit(this);
        txtDim->setObjectName(QStringLiteral("txtDim"));
        txtLat = new QLineEdit(this);
        txtLat->setObjectName(QStringLiteral("txtLat"));
        txtNum = new QLineEdit(this);
        txtNum->setObjectName(QStringLiteral("txtNum"));
        txtTam = new QLineEdit(this);
        txtTam->setObjectName(QStringLiteral("txtTam"));
        txtLetra = new QLineEdit(this);
        txtLetra->setObjectName(QStringLiteral("txtLetra"));
        cbCor = new LookupCombo(QStringLiteral("cbCor"), LookupCombo::Lista, this);
        chkMarca = new QCheckBox(QStringLiteral("&Marcado"), this);
        chkNorte = new QCheckBox(QStringLiteral("Norte?"), this);
        chkMarca->setObjectName(QStringLiteral("chkMarca"));
        chkNorte->setObjectName(QStringLiteral("chkNorte"));
        // Labels as the windows lay them: above the input in a grid, beside
        // it in a form.
        auto *g = new QGridLayout;
        g->addWidget(new QLabel(QStringLiteral("Nome do ponto*"), this), 0, 0);
        g->addWidget(txtNome, 1, 0);
        g->addWidget(new QLabel(QStringLiteral("Latitude*"), this), 0, 1);
        g->addWidget(txtLat, 1, 1);
        g->addWidget(chkNorte, 1, 2);
        corpo()->addLayout(g);
        auto *form = new QFormLayout;
        form->addRow(QStringLiteral("Dimensão:"), txtDim);
        form->addRow(QStringLiteral("Cor"), cbCor);
        form->addRow(QStringLiteral("Número"), txtNum);
        // A label laid out with its mark and unit apart.
        form->addRow(QStringLiteral("Tamanho Amostra:*     (cm)"), txtTam);
        form->addRow(QStringLiteral("Letra* :"), txtLetra);
        corpo()->addLayout(form);
        corpo()->addWidget(chkMarca);

        texto(txtNome, QStringLiteral("NOME"));
        decimal(txtDim, QStringLiteral("DIM"));
        lookup(cbCor, QStringLiteral("COR"), QStringLiteral("SELECT COD, NOME FROM TT_COR ORDER BY COD"), true);
        marca(chkMarca, QStringLiteral("MARCA"));
        marca(chkNorte, QStringLiteral("NORTE"));
        texto(txtLat, QString());
        texto(txtNum, QStringLiteral("NUM"));
        // Composed from its box and the tick, as the outcrop's latitude.
        valor(QStringLiteral("LAT"), [this] {
            return db::Value((chkNorte->isChecked() ? QString() : QStringLiteral("-")) + txtLat->text());
        }).chamado(QStringLiteral("Latitude"));
        decimal(txtTam, QStringLiteral("TAM"));
        // A code made of a parent's value (the series, another table) and a
        // letter of this row, stored whole.
        InsumoComposto letra = daColuna({txtLetra}, QString(), [this] { return db::Value(txtLetra->text()); });
        letra.gravado = [](db::Connection &, const LinhaLida &agora) {
            return db::Value(agora.valor(QStringLiteral("CODIGO")).toString().section(QLatin1Char('-'), 1));
        };
        composto(QStringLiteral("CODIGO"),
                 {doPai([](db::Connection &cn) { return *cn.scalar(QStringLiteral("SELECT SERIE FROM TT_SERIE")); }),
                  letra},
                 [](const QList<db::Value> &v) { return db::Value(v[0].toString() + QLatin1Char('-') + v[1].toString()); });
    }

    int renumeracoes = 0;

protected:
    void aoMostrar() override
    {
        const QString lat = rsT.valor(QStringLiteral("LAT")).toString();
        txtLat->setText(lat.startsWith(QLatin1Char('-')) ? lat.mid(1) : lat);
        txtLetra->setText(rsT.valor(QStringLiteral("CODIGO")).toString().section(QLatin1Char('-'), 1));
    }
    bool verificaRegistro() override
    {
        if (g_entreChecagemEGravacao)
            g_entreChecagemEGravacao();
        return true;
    }
    std::optional<Impedimento> confereGravados(db::Connection &cn, bool inclusao) override
    {
        const auto n = cn.scalar(QStringLiteral("SELECT count(*) FROM TT_PONTO WHERE NUM = ?1 AND COD <> ?2"),
                                 {txtNum->text(), inclusao ? qint64(0) : pk});
        if (n && n->toLongLong() > 0)
            return Impedimento{txtNum, QStringLiteral("Número já usado.")};
        return std::nullopt;
    }
    void gravaExtra(db::Connection &cn, bool inclusao, qint64) override
    {
        // What hangs from the number follows it only when it changed.
        if (!inclusao && gravaColuna(QStringLiteral("NUM")))
            cn.exec(QStringLiteral("INSERT INTO TT_RENUMERA VALUES (?1)"), {txtNum->text()});
    }
};

// Records each box and whether another connection could take the write
// lock at that moment (a box shown inside the transaction would hold it).
class SemTrava : public MessageSink {
public:
    SemTrava() : m_anterior(setMessageSink(this)) {}
    ~SemTrava() override { setMessageSink(m_anterior); }
    MsgResposta mostra(const MsgPedido &p) override
    {
        textos << p.texto;
        try {
            g_outro.exec(QStringLiteral("BEGIN IMMEDIATE"));
            g_outro.exec(QStringLiteral("ROLLBACK"));
        } catch (const std::exception &) {
            comTrava = true;
        }
        return MsgResposta::Ok;
    }
    QStringList textos;
    bool comTrava = false;

private:
    MessageSink *m_anterior;
};

struct Ambiente {
    PastaTeste pasta;
    SemTrava caixas;
    Ambiente()
    {
        criaTabelas();
        g_outro.open(pasta.caminho(QStringLiteral("bd/brelvo.db")));
        g_entreChecagemEGravacao = nullptr;
        Forms::setFimDoPrograma([] {});
    }
    ~Ambiente()
    {
        Forms::descartaTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        g_entreChecagemEGravacao = nullptr;
        g_outro.close();
    }
};

QString linha(qint64 cod)
{
    const auto v = cnPrincipal.scalar(
        QStringLiteral("SELECT quote(NOME)||'|'||quote(DIM)||'|'||quote(COR)||'|'||quote(MARCA)||'|'||quote(NORTE)"
                       "||'|'||quote(LAT)||'|'||quote(NUM) FROM TT_PONTO WHERE COD = ?1"),
        {cod});
    return v ? v->toString() : QStringLiteral("(nenhuma)");
}

const QString kInicial = QStringLiteral("'Ponto A'|40.0|1|0|1|'12.5'|'AR-0001'");

qint64 gravaInicial()
{
    cnPrincipal.exec(QStringLiteral("INSERT INTO TT_PONTO (NOME, DIM, COR, MARCA, NORTE, LAT, NUM)"
                                    " VALUES ('Ponto A', 40, 1, 0, 1, '12.5', 'AR-0001')"));
    return cnPrincipal.lastInsertId();
}

frmTeste_Ponto &abre(qint64 pk)
{
    frmTeste_Ponto::pk = pk;
    frmTeste_Ponto::acao = -1;
    return Forms::get<frmTeste_Ponto>();
}

// "txtNome=texto", "cbCor=Verde", "chkMarca" (a click): as the user would.
void digita(frmTeste_Ponto &f, const QString &mudancas)
{
    for (const QString &m : mudancas.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString nome = m.section(QLatin1Char('='), 0, 0), texto = m.section(QLatin1Char('='), 1);
        QWidget *w = f.findChild<QWidget *>(nome);
        QVERIFY2(w, qPrintable(nome));
        if (auto *c = qobject_cast<LookupCombo *>(w))
            c->setCurrentIndex(c->findText(texto));
        else if (auto *b = qobject_cast<QCheckBox *>(w))
            b->click();
        else
            static_cast<QLineEdit *>(w)->setText(texto);
    }
}

} // namespace

class TstGravacaoConcorrente : public QObject {
    Q_OBJECT
    std::unique_ptr<Ambiente> amb;

private slots:
    void init() { amb = std::make_unique<Ambiente>(); }
    void cleanup() { amb.reset(); }

    void outroUsuarioEntreLeituraEGravacao_data();
    void outroUsuarioEntreLeituraEGravacao();
    void conflitoMantemDigitadoECancelarMostraGravado();
    void excluidoNuncaGravaNemInclui();
    void alterarComecaDoGravado_data();
    void alterarComecaDoGravado();
    void conferenciaDentroDaTransacao_data();
    void conferenciaDentroDaTransacao();
    void compostoDoPaiEDaLinha_data();
    void compostoDoPaiEDaLinha();
};

void TstGravacaoConcorrente::outroUsuarioEntreLeituraEGravacao_data()
{
    QTest::addColumn<QString>("meu");    // what this window changes
    QTest::addColumn<QString>("outro");  // the other user's SET, after the read
    QTest::addColumn<QString>("depois"); // the row after "&Confirmar"
    QTest::addColumn<QString>("caixa");  // "" or the fields the conflict names
    QTest::addColumn<int>("renumera");   // rows the number's follow-up wrote

    QTest::newRow("um usuário") << "txtNome=Ponto B" << ""
                                << "'Ponto B'|40.0|1|0|1|'12.5'|'AR-0001'" << "" << 0;
    QTest::newRow("um usuário, número trocado") << "txtNum=AR-0002" << ""
                                                << "'Ponto A'|40.0|1|0|1|'12.5'|'AR-0002'" << "" << 1;
    QTest::newRow("campos diferentes") << "txtNome=Topo editado" << "DIM = 77"
                                       << "'Topo editado'|77.0|1|0|1|'12.5'|'AR-0001'" << "" << 0;
    QTest::newRow("campos diferentes, combo e marca") << "cbCor=Verde;chkMarca" << "NOME = 'Outro', DIM = 55"
                                                      << "'Outro'|55.0|2|1|1|'12.5'|'AR-0001'" << "" << 0;
    QTest::newRow("outro mudou o número") << "txtDim=41" << "NUM = 'AR-0009'"
                                          << "'Ponto A'|41.0|1|0|1|'12.5'|'AR-0009'" << "" << 0;
    QTest::newRow("composto aqui, simples lá") << "txtLat=13,25" << "NOME = 'Outro'"
                                               << "'Outro'|40.0|1|0|1|'13,25'|'AR-0001'" << "" << 0;
    QTest::newRow("simples aqui, composto lá") << "txtNome=Meu" << "LAT = '-9.5', NORTE = 0"
                                               << "'Meu'|40.0|1|0|0|'-9.5'|'AR-0001'" << "" << 0;
    QTest::newRow("mesmo campo") << "txtDim=55" << "DIM = 77"
                                 << "'Ponto A'|77.0|1|0|1|'12.5'|'AR-0001'" << "Dimensão" << 0;
    QTest::newRow("mesmo valor escrito pelos dois") << "txtNome=X" << "NOME = 'X'"
                                                    << "'X'|40.0|1|0|1|'12.5'|'AR-0001'" << "Nome do ponto" << 0;
    QTest::newRow("dois campos em conflito, um livre") << "txtNome=Meu;chkMarca;cbCor=Cinza"
                                                       << "NOME = 'Dele', MARCA = 1"
                                                       << "'Dele'|40.0|1|1|1|'12.5'|'AR-0001'"
                                                       << "Nome do ponto, Marcado" << 0;
    QTest::newRow("entrada do composto contra o composto") << "chkNorte" << "LAT = '7'"
                                                           << "'Ponto A'|40.0|1|0|1|'7'|'AR-0001'"
                                                           << "Latitude" << 0;
    QTest::newRow("número nos dois") << "txtNum=AR-0003" << "NUM = 'AR-0004'"
                                     << "'Ponto A'|40.0|1|0|1|'12.5'|'AR-0004'" << "Número" << 0;
    QTest::newRow("legenda com marca, dois-pontos e brancos") << "txtTam=5" << "TAM = 7"
                                                              << kInicial << "Tamanho Amostra (cm)" << 0;
}

void TstGravacaoConcorrente::outroUsuarioEntreLeituraEGravacao()
{
    QFETCH(QString, meu);
    QFETCH(QString, outro);
    QFETCH(QString, depois);
    QFETCH(QString, caixa);
    QFETCH(int, renumera);
    const qint64 cod = gravaInicial();
    frmTeste_Ponto &f = abre(cod);
    f.cmdEdit->click();
    QVERIFY(f.emEdicao());
    digita(f, meu);
    if (!outro.isEmpty())
        g_outro.exec(QStringLiteral("UPDATE TT_PONTO SET %1 WHERE COD = ?1").arg(outro), {cod});
    const QString antes = linha(cod);
    const bool gravou = f.Confirmar();
    QCOMPARE(gravou, caixa.isEmpty());
    QCOMPARE(linha(cod), depois);
    if (caixa.isEmpty()) {
        QCOMPARE(amb->caixas.textos, QStringList());
        QVERIFY(!f.emEdicao());
    } else {
        QCOMPARE(amb->caixas.textos, QStringList{kMsgAlteradoPorOutro.arg(caixa)});
        QVERIFY(!amb->caixas.comTrava);
        QCOMPARE(linha(cod), antes); // nothing of this window written
        QVERIFY(f.emEdicao());
    }
    const auto n = cnPrincipal.scalar(QStringLiteral("SELECT count(*) FROM TT_RENUMERA"));
    QCOMPARE(n->toInt(), renumera);
}

void TstGravacaoConcorrente::conflitoMantemDigitadoECancelarMostraGravado()
{
    const qint64 cod = gravaInicial();
    frmTeste_Ponto &f = abre(cod);
    QCOMPARE(f.txtDim->text(), QStringLiteral("40"));
    f.cmdEdit->click();
    digita(f, QStringLiteral("txtDim=55;txtNome=Meu nome"));
    g_outro.exec(QStringLiteral("UPDATE TT_PONTO SET DIM = 77 WHERE COD = ?1"), {cod});
    f.cmdSalvar->click();
    QCOMPARE(amb->caixas.textos, QStringList{kMsgAlteradoPorOutro.arg(QStringLiteral("Dimensão"))});
    // The typing stays, in edit mode; a second try meets the same change.
    QVERIFY(f.emEdicao());
    QCOMPARE(f.txtDim->text(), QStringLiteral("55"));
    QCOMPARE(f.txtNome->text(), QStringLiteral("Meu nome"));
    f.cmdSalvar->click();
    QCOMPARE(amb->caixas.textos.size(), 2);
    QCOMPARE(linha(cod), QStringLiteral("'Ponto A'|77.0|1|0|1|'12.5'|'AR-0001'"));
    // "Cancela&r": the row as stored now.
    f.cmdCancel->click();
    QVERIFY(!f.emEdicao());
    QCOMPARE(f.txtDim->text(), QStringLiteral("77"));
    QCOMPARE(f.txtNome->text(), QStringLiteral("Ponto A"));
    // Edited again from there, it saves.
    f.cmdEdit->click();
    digita(f, QStringLiteral("txtDim=55"));
    QVERIFY(f.Confirmar());
    QCOMPARE(linha(cod), QStringLiteral("'Ponto A'|55.0|1|0|1|'12.5'|'AR-0001'"));
    QCOMPARE(amb->caixas.textos.size(), 2);
}

void TstGravacaoConcorrente::excluidoNuncaGravaNemInclui()
{
    for (const QString &meu : {QStringLiteral("txtNome=Meu"), QString()}) {
        const qint64 cod = gravaInicial();
        frmTeste_Ponto &f = abre(cod);
        f.cmdEdit->click();
        digita(f, meu);
        g_outro.exec(QStringLiteral("DELETE FROM TT_PONTO WHERE COD = ?1"), {cod});
        amb->caixas.textos.clear();
        QVERIFY(!f.Confirmar());
        // The box says what comes next; the window then stands as after a
        // delete (this one is emptied), browsing, with no key.
        QCOMPARE(amb->caixas.textos, QStringList{kMsgExcluidoPorOutro + QStringLiteral(" A tela será limpa.")});
        QVERIFY(!amb->caixas.comTrava);
        QCOMPARE(cnPrincipal.scalar(QStringLiteral("SELECT count(*) FROM TT_PONTO"))->toInt(), 0);
        QVERIFY(!f.emEdicao());
        QCOMPARE(f.txtNome->text(), QString());
        QCOMPARE(f.chaveAtual(), qint64(-1));
        QVERIFY(f.cmdCancel->isHidden());
        QVERIFY(!f.cmdSalvar->isVisibleTo(&f));
        QVERIFY(!f.cmdAdd->isHidden());
        QVERIFY(!f.digitacaoPendente());
        f.cmdEdit->click();
        QCOMPARE(amb->caixas.textos.last(), frase::semItem);
        QVERIFY(!f.emEdicao());
        f.unload();
        QVERIFY(!Forms::loaded<frmTeste_Ponto>());
    }
}

void TstGravacaoConcorrente::alterarComecaDoGravado_data()
{
    QTest::addColumn<QString>("outro"); // the other user's statement between the show and "&Alterar"
    QTest::addColumn<QString>("dim");   // txtDim once "&Alterar" is clicked; empty: the window emptied
    QTest::newRow("ninguém mudou") << "" << "40";
    QTest::newRow("outro mudou") << "UPDATE TT_PONTO SET DIM = 77 WHERE COD = ?1" << "77";
    QTest::newRow("outro excluiu") << "DELETE FROM TT_PONTO WHERE COD = ?1" << "";
}

// "&Alterar" starts from the row as stored now: another user's change since
// the row was shown is shown before the edit (so it is no conflict at the
// save), and a row another user deleted is told at once, the window as after
// a delete (before, the edit began on the old values and met the change or
// the delete only at the save).
void TstGravacaoConcorrente::alterarComecaDoGravado()
{
    QFETCH(QString, outro);
    QFETCH(QString, dim);
    const qint64 cod = gravaInicial();
    frmTeste_Ponto &f = abre(cod);
    QCOMPARE(f.txtDim->text(), QStringLiteral("40"));
    if (!outro.isEmpty())
        g_outro.exec(outro, {cod});
    f.cmdEdit->click();
    QCOMPARE(f.txtDim->text(), dim);
    if (dim.isEmpty()) {
        QCOMPARE(amb->caixas.textos, QStringList{kMsgExcluidoPorOutro + QStringLiteral(" A tela será limpa.")});
        QVERIFY(!f.emEdicao());
        QCOMPARE(f.chaveAtual(), qint64(-1));
        return;
    }
    QCOMPARE(amb->caixas.textos, QStringList());
    QVERIFY(f.emEdicao());
    digita(f, QStringLiteral("txtNome=Meu"));
    QVERIFY(f.Confirmar());
    QCOMPARE(amb->caixas.textos, QStringList());
    QCOMPARE(linha(cod), QStringLiteral("'Meu'|%1.0|1|0|1|'12.5'|'AR-0001'").arg(dim));
}

void TstGravacaoConcorrente::conferenciaDentroDaTransacao_data()
{
    QTest::addColumn<bool>("inclusao");
    QTest::newRow("novo") << true;
    QTest::newRow("alteração") << false;
}

// Another user takes the number after this window's own checks passed:
// the check under the write lock refuses it, after the rollback.
void TstGravacaoConcorrente::conferenciaDentroDaTransacao()
{
    QFETCH(bool, inclusao);
    const qint64 cod = gravaInicial();
    frmTeste_Ponto &f = abre(cod);
    (inclusao ? f.cmdAdd : f.cmdEdit)->click();
    digita(f, QStringLiteral("txtNome=Novo;txtNum=AR-0077"));
    g_entreChecagemEGravacao = [] {
        g_outro.exec(QStringLiteral("INSERT INTO TT_PONTO (NOME, NUM) VALUES ('Dele', 'AR-0077')"));
    };
    QVERIFY(!f.Confirmar());
    g_entreChecagemEGravacao = nullptr;
    QCOMPARE(amb->caixas.textos, QStringList{QStringLiteral("Número já usado.")});
    QVERIFY(!amb->caixas.comTrava);
    QCOMPARE(cnPrincipal.scalar(QStringLiteral("SELECT count(*) FROM TT_PONTO WHERE NUM = 'AR-0077'"))->toInt(), 1);
    QCOMPARE(linha(cod), kInicial);
    QVERIFY(f.emEdicao());
    QCOMPARE(f.focusWidget(), f.txtNum);
}

void TstGravacaoConcorrente::compostoDoPaiEDaLinha_data()
{
    QTest::addColumn<QString>("meu");    // this window's typing
    QTest::addColumn<QString>("outro");  // the other user's writes, after the read
    QTest::addColumn<QString>("depois"); // CODIGO after "&Confirmar"
    QTest::addColumn<QString>("caixa");

    // The parent's value as stored now, never as this window read it.
    QTest::newRow("nada aqui, pai e linha lá")
        << "" << "UPDATE TT_SERIE SET SERIE = 'S2'; UPDATE TT_PONTO SET CODIGO = 'S2-A'" << "S2-A" << "";
    // Out of step with its parent as stored now: it follows it.
    QTest::newRow("nada aqui, só o pai lá") << "" << "UPDATE TT_SERIE SET SERIE = 'S2'" << "S2-A" << "";
    QTest::newRow("letra aqui, pai lá") << "txtLetra=B" << "UPDATE TT_SERIE SET SERIE = 'S2'" << "S2-B" << "";
    QTest::newRow("outro campo aqui, pai lá") << "txtNome=Outro" << "UPDATE TT_SERIE SET SERIE = 'S2'" << "S2-A" << "";
    QTest::newRow("outro campo aqui, letra lá") << "txtNome=Outro" << "UPDATE TT_PONTO SET CODIGO = 'S1-C'" << "S1-C" << "";
    QTest::newRow("letra aqui e lá") << "txtLetra=B" << "UPDATE TT_PONTO SET CODIGO = 'S1-C'" << "S1-C" << "Letra";
}

// A value composed from a parent row and an input of this row: written
// with the parent as stored now, the input from here when it changed here,
// else as stored now; never from what the window read of either.
void TstGravacaoConcorrente::compostoDoPaiEDaLinha()
{
    QFETCH(QString, meu);
    QFETCH(QString, outro);
    QFETCH(QString, depois);
    QFETCH(QString, caixa);
    const qint64 cod = gravaInicial();
    cnPrincipal.exec(QStringLiteral("UPDATE TT_PONTO SET CODIGO = 'S1-A' WHERE COD = ?1"), {cod});
    frmTeste_Ponto &f = abre(cod);
    QCOMPARE(f.txtLetra->text(), QStringLiteral("A"));
    f.cmdEdit->click();
    digita(f, meu);
    g_outro.execScript(outro);
    QCOMPARE(f.Confirmar(), caixa.isEmpty());
    QCOMPARE(amb->caixas.textos, caixa.isEmpty() ? QStringList() : QStringList{kMsgAlteradoPorOutro.arg(caixa)});
    QCOMPARE(cnPrincipal.scalar(QStringLiteral("SELECT CODIGO FROM TT_PONTO WHERE COD = ?1"), {cod})->toString(), depois);
    // A new row takes the parent as stored now.
    if (caixa.isEmpty()) {
        f.cmdAdd->click();
        digita(f, QStringLiteral("txtLetra=D;txtNum=AR-0100"));
        g_outro.exec(QStringLiteral("UPDATE TT_SERIE SET SERIE = 'S3'"));
        QVERIFY(f.Confirmar());
        QCOMPARE(cnPrincipal.scalar(QStringLiteral("SELECT CODIGO FROM TT_PONTO WHERE NUM = 'AR-0100'"))->toString(),
                 QStringLiteral("S3-D"));
    }
}

QTEST_MAIN(TstGravacaoConcorrente)
#include "tst_gravacao_concorrente.moc"
