// The editor of a hub's row (EditorDoHub): the owner's rows only or the
// whole table, the owner's key written at insert or at every save, the one
// lookup entry of a row, a list button of the stored row, the hub rebuilt at
// unload, and what the declaration sets of the window's look.
#include "Apoio.h"
#include "Auxiliares.h"
#include "Conexoes.h"
#include "EditorDoHub.h"
#include "Grid.h"
#include "JanelasTeste.h"
#include "Montagem.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace {

const EditorDoHub::Fonte kCores{QStringLiteral("TT_COR"), QStringLiteral("COD_COR"), QStringLiteral("DES_COR")};

db::Value donoDoHub() { return db::Value(frmTeste_Hub::dono); }

// The owner's rows only; the owner written by the insert alone; the
// framework's reference look.
class frmTeste_NotaDoDono : public EditorDoHubT<frmTeste_NotaDoDono> {
public:
    frmTeste_NotaDoDono()
        : EditorDoHubT(QStringLiteral("frmTeste_NotaDoDono"),
                       {.titulo = QStringLiteral("Cadastrar Nota"),
                        .tipo = QStringLiteral("Nota"),
                        .quadro = QStringLiteral(" Nota "),
                        .tabela = QStringLiteral("TT_NOTA"),
                        .chave = QStringLiteral("COD_NOTA"),
                        .dono = {QStringLiteral("COD_DONO"), donoDoHub},
                        .hub = QStringLiteral("frmTeste_Hub")})
    {
        cbCor = entradaUnica(QStringLiteral("cbCor"), QStringLiteral("Cor:"), LookupCombo::Digitavel,
                             QStringLiteral("COD_COR"), kCores);
        txtTexto = caixaTexto(this, QStringLiteral("txtTexto"));
        m_quadro->addRow(QStringLiteral("Texto:"), txtTexto);
        texto(txtTexto, QStringLiteral("TEXTO"));
        gravaDono();
    }
    LookupCombo *cbCor;
    QLineEdit *txtTexto;
};

// Any row by its key; the owner written by every save; a list button of the
// stored row; the larger title and fixed-width combos.
class frmTeste_NotaQualquer : public EditorDoHubT<frmTeste_NotaQualquer> {
public:
    frmTeste_NotaQualquer()
        : EditorDoHubT(QStringLiteral("frmTeste_NotaQualquer"),
                       {.titulo = QStringLiteral("Nota"),
                        .quadro = QStringLiteral(" Nota "),
                        .tabela = QStringLiteral("TT_NOTA"),
                        .chave = QStringLiteral("COD_NOTA"),
                        .linhas = Linhas::TabelaToda,
                        .apagarOculto = true,
                        .dono = {QStringLiteral("COD_DONO"), donoDoHub, true},
                        .hub = QStringLiteral("frmTeste_Hub"),
                        .tituloGrande = true,
                        .larguraCombo = 2000,
                        .larguraFixa = true})
    {
        cmdLista = botaoDoRegistro(QStringLiteral("cmdLista"), QStringLiteral("&Lista"), QStringLiteral("Lista"), true,
                                   [this] { ++listasAbertas; });
        combo(cbCor, QStringLiteral("cbCor"), QStringLiteral("Cor:"), LookupCombo::Lista, QStringLiteral("COD_COR"),
              kCores, true);
        txtTexto = caixaTexto(this, QStringLiteral("txtTexto"));
        m_quadro->addRow(rotuloDe(QStringLiteral("Texto:")), txtTexto);
        texto(txtTexto, QStringLiteral("TEXTO"));
    }
    LookupCombo *cbCor;
    QLineEdit *txtTexto;
    QPushButton *cmdLista;
    int listasAbertas = 0;
};

// Any row by its key; the owner written by the insert alone.
class frmTeste_NotaSoInclusao : public EditorDoHubT<frmTeste_NotaSoInclusao> {
public:
    frmTeste_NotaSoInclusao()
        : EditorDoHubT(QStringLiteral("frmTeste_NotaSoInclusao"),
                       {.quadro = QStringLiteral(" Nota "),
                        .tabela = QStringLiteral("TT_NOTA"),
                        .chave = QStringLiteral("COD_NOTA"),
                        .linhas = Linhas::TabelaToda,
                        .dono = {QStringLiteral("COD_DONO"), donoDoHub},
                        .hub = QStringLiteral("frmTeste_Hub")})
    {
        combo(cbCor, QStringLiteral("cbCor"), QStringLiteral("Cor:"), LookupCombo::Lista, QStringLiteral("COD_COR"),
              kCores, true);
        txtTexto = caixaTexto(this, QStringLiteral("txtTexto"));
        m_quadro->addRow(QStringLiteral("Texto:"), txtTexto);
        texto(txtTexto, QStringLiteral("TEXTO"));
        gravaDono();
    }
    LookupCombo *cbCor;
    QLineEdit *txtTexto;
};

struct Ambiente {
    PastaTeste pasta;
    MessageRecorder rec;
    Ambiente()
    {
        criaTabelasTeste();
        Forms::setFimDoPrograma([] {});
        frmTeste_Hub::dono = 1;
    }
    ~Ambiente()
    {
        Forms::descartaTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

qint64 insereNota(qint64 dono, const QString &texto, const QVariant &cor = {})
{
    cnPrincipal.exec(QStringLiteral("INSERT INTO TT_NOTA (COD_DONO, TEXTO, COD_COR) VALUES (?1, ?2, ?3)"),
                     {dono, texto, cor});
    return cnPrincipal.lastInsertId();
}

QVariant coluna(const QString &sql, const db::Params &p = {})
{
    const auto v = cnPrincipal.scalar(sql, p);
    return v ? *v : QVariant();
}

template <class F> F &abre(qint64 pk)
{
    F::pk = pk;
    F::acao = pk > 0 ? 2 : -1;
    return Forms::get<F>();
}

void escolhe(LookupCombo *c, qint64 codigo)
{
    for (int i = 0; i < c->count(); ++i)
        if (c->itemData(i).isValid() && c->itemData(i).toLongLong() == codigo) {
            c->setCurrentIndex(i);
            return;
        }
    QFAIL("no such entry");
}

} // namespace

class TstEditorHub : public QObject {
    Q_OBJECT
    std::unique_ptr<Ambiente> amb;

private slots:
    void init() { amb = std::make_unique<Ambiente>(); }
    void cleanup() { amb.reset(); }

    // A row of another owner: read only by the editor of the whole table.
    void linhasDeOutroDono_data()
    {
        QTest::addColumn<bool>("tabelaToda");
        QTest::newRow("só do dono") << false;
        QTest::newRow("tabela toda") << true;
    }
    void linhasDeOutroDono()
    {
        QFETCH(bool, tabelaToda);
        const qint64 alheia = insereNota(2, QStringLiteral("de outro"));
        EditorDoHub &f = tabelaToda ? static_cast<EditorDoHub &>(abre<frmTeste_NotaQualquer>(alheia))
                                    : static_cast<EditorDoHub &>(abre<frmTeste_NotaDoDono>(alheia));
        auto *texto = f.findChild<QLineEdit *>(QStringLiteral("txtTexto"));
        QCOMPARE(texto->text(), tabelaToda ? QStringLiteral("de outro") : QString());
        QCOMPARE(f.rsT.eof(), !tabelaToda);
        if (!tabelaToda) {
            // Nor changed.
            f.Alterar();
            QVERIFY(!f.emEdicao());
            QCOMPARE(amb->rec.textos(), QStringList{frase::semItem});
        }
    }

    // The owner's key: the insert writes the hub's owner; an update writes it
    // again only where the module says every save does.
    void donoGravado_data()
    {
        QTest::addColumn<bool>("emCadaGravacao");
        QTest::newRow("só na inclusão") << false;
        QTest::newRow("em cada gravação") << true;
    }
    void donoGravado()
    {
        QFETCH(bool, emCadaGravacao);
        frmTeste_Hub::dono = 1;
        EditorDoHub &f = emCadaGravacao ? static_cast<EditorDoHub &>(abre<frmTeste_NotaQualquer>(-1))
                                        : static_cast<EditorDoHub &>(abre<frmTeste_NotaSoInclusao>(-1));
        auto *cor = f.findChild<LookupCombo *>(QStringLiteral("cbCor"));
        auto *texto = f.findChild<QLineEdit *>(QStringLiteral("txtTexto"));
        QVERIFY(f.emEdicao());
        escolhe(cor, 2);
        texto->setText(QStringLiteral("nova"));
        QVERIFY(f.Confirmar());
        const qint64 nova = f.chaveAtual();
        QVERIFY(nova > 0);
        QCOMPARE(coluna(QStringLiteral("SELECT COD_DONO FROM TT_NOTA WHERE COD_NOTA = ?1"), {nova}).toLongLong(), 1);

        // The hub's owner is another now; both editors read the whole table.
        frmTeste_Hub::dono = 2;
        f.Alterar();
        texto->setText(QStringLiteral("alterada"));
        QVERIFY(f.Confirmar());
        QCOMPARE(coluna(QStringLiteral("SELECT TEXTO FROM TT_NOTA WHERE COD_NOTA = ?1"), {nova}).toString(),
                 QStringLiteral("alterada"));
        QCOMPARE(coluna(QStringLiteral("SELECT COD_DONO FROM TT_NOTA WHERE COD_NOTA = ?1"), {nova}).toLongLong(),
                 emCadaGravacao ? 2 : 1);
        QVERIFY(amb->rec.caixas.isEmpty());
    }

    // The one entry of a row: neither blank nor a typed text that is no entry.
    void entradaUnica_data()
    {
        QTest::addColumn<QString>("digitado"); // "" with no entry chosen
        QTest::addColumn<qint64>("escolhido"); // 0: none
        QTest::addColumn<bool>("grava");
        QTest::newRow("em branco") << QString() << qint64(0) << false;
        QTest::newRow("texto sem entrada") << QStringLiteral("Roxo") << qint64(0) << false;
        QTest::newRow("entrada escolhida") << QString() << qint64(1) << true;
    }
    void entradaUnica()
    {
        QFETCH(QString, digitado);
        QFETCH(qint64, escolhido);
        QFETCH(bool, grava);
        frmTeste_NotaDoDono &f = abre<frmTeste_NotaDoDono>(-1);
        if (escolhido)
            escolhe(f.cbCor, escolhido);
        else
            f.cbCor->setEditText(digitado);
        QCOMPARE(f.Confirmar(), grava);
        QCOMPARE(coluna(QStringLiteral("SELECT count(*) FROM TT_NOTA")).toInt(), grava ? 1 : 0);
        QCOMPARE(amb->rec.textos(), grava ? QStringList() : QStringList{EditorDoHub::kEmBranco});
        QCOMPARE(f.emEdicao(), !grava);
    }

    // A list of the stored row opens for a stored row only.
    void botaoDoRegistro()
    {
        frmTeste_NotaQualquer &f = abre<frmTeste_NotaQualquer>(-1);
        QVERIFY(f.cmdLista->isEnabled()); // in edit mode too
        f.cmdLista->click();
        QCOMPARE(f.listasAbertas, 0);
        QCOMPARE(amb->rec.textos(), QStringList{EditorDoHub::kSemAmostra});
        f.Sair();
        amb->rec.limpa();

        frmTeste_NotaQualquer &g = abre<frmTeste_NotaQualquer>(insereNota(1, QStringLiteral("n")));
        g.cmdLista->click();
        QCOMPARE(g.listasAbertas, 1);
        QVERIFY(amb->rec.caixas.isEmpty());
    }

    // Its unload rebuilds the hub named by the declaration.
    void hubRefeitoAoDescarregar()
    {
        insereNota(1, QStringLiteral("n1"));
        frmTeste_Hub &h = Forms::get<frmTeste_Hub>();
        QCOMPARE(h.painel(0).grid->rows(), 2);
        frmTeste_NotaDoDono &f = abre<frmTeste_NotaDoDono>(-1);
        escolhe(f.cbCor, 1);
        f.txtTexto->setText(QStringLiteral("n2"));
        QVERIFY(f.Confirmar());
        QCOMPARE(h.painel(0).grid->rows(), 2); // not before the unload
        f.Sair();
        QCOMPARE(h.painel(0).grid->rows(), 3);
        QCOMPARE(h.painel(0).grid->textMatrix(2, 2), QStringLiteral("n2"));
    }

    // What the declaration sets of the look: the save button, the tool tips,
    // "A&pagar" in edit mode, the frame's title and the combos' width.
    void aparencia()
    {
        frmTeste_NotaDoDono &a = abre<frmTeste_NotaDoDono>(-1);
        frmTeste_NotaQualquer &b = abre<frmTeste_NotaQualquer>(-1);
        for (EditorDoHub *f : {static_cast<EditorDoHub *>(&a), static_cast<EditorDoHub *>(&b)})
            QCOMPARE(f->cmdSalvar->objectName(), QStringLiteral("cmdOK"));
        QCOMPARE(a.cmdAdd->toolTip(), QStringLiteral("Incluir nova Nota"));
        QCOMPARE(b.cmdAdd->toolTip(), QStringLiteral("Incluir"));
        QVERIFY(!a.cmdDelete->isHidden());
        QVERIFY(b.cmdDelete->isHidden());

        const int normal = a.font().pointSize();
        QCOMPARE(a.findChild<QGroupBox *>()->font().pointSize(), normal);
        QCOMPARE(b.findChild<QGroupBox *>()->font().pointSize(), 12);
        // The larger title leaves the inputs and their labels in the window's font.
        QCOMPARE(b.cbCor->font().pointSize(), b.font().pointSize());
        auto *rotulo = qobject_cast<QLabel *>(b.findChild<QFormLayout *>()->labelForField(b.cbCor));
        QVERIFY(rotulo);
        QCOMPARE(rotulo->font().pointSize(), b.font().pointSize());

        QCOMPARE(a.cbCor->minimumWidth(), tw(4200));
        QVERIFY(a.cbCor->maximumWidth() > tw(4200));
        QCOMPARE(b.cbCor->minimumWidth(), tw(2000));
        QCOMPARE(b.cbCor->maximumWidth(), tw(2000));
    }
};

QTEST_MAIN(TstEditorHub)
#include "tst_editor_hub.moc"
