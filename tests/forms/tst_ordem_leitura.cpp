// Tab walks every kind of window in reading order, pressed as a user presses
// it: controls made in another order than they stand, an editable combo made
// editable after the boxes around it, a frame shown later, the buttons a mode
// switch swaps, a body in a scroll area, a window's own order. Qt's own
// chain holds the order, so the window also opens on its first control.
#include "Apoio.h"
#include "Conexoes.h"
#include "HubWindow.h"
#include "ListWindow.h"
#include "Montagem.h"
#include "RecordWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

QLineEdit *caixa(QWidget *pai, const char *nome)
{
    auto *c = new QLineEdit(pai);
    c->setObjectName(QLatin1String(nome));
    return c;
}

QPushButton *botao(QWidget *pai, const char *nome)
{
    auto *b = new QPushButton(QLatin1String(nome), pai);
    b->setObjectName(QLatin1String(nome));
    b->setAutoDefault(false);
    return b;
}

// The shape of the program's dialogs (login, export, the geologist's):
// boxes in a grid, a check box that shows a frame, a row of buttons below.
// Everything is made bottom up, the frame last, and the combo is made
// editable after the boxes.
class frmDialogo : public Form {
public:
    QLineEdit *txtA, *txtB, *txtC, *txtQ;
    QComboBox *cbD;
    QCheckBox *chkE;
    QGroupBox *quadro;
    QPushButton *cmdOK, *cmdCancelar;

    explicit frmDialogo(int alturaExtra = 0) : Form(QStringLiteral("frmDialogo"))
    {
        cmdCancelar = botao(this, "cmdCancelar");
        cmdOK = botao(this, "cmdOK");
        chkE = new QCheckBox(QStringLiteral("Mais"), this);
        chkE->setObjectName(QStringLiteral("chkE"));
        cbD = new QComboBox(this);
        cbD->setObjectName(QStringLiteral("cbD"));
        txtC = caixa(this, "txtC");
        txtB = caixa(this, "txtB");
        txtA = caixa(this, "txtA");
        cbD->setEditable(true);
        quadro = new QGroupBox(QStringLiteral("Quadro"), this);
        auto *lq = new QVBoxLayout(quadro);
        txtQ = caixa(quadro, "txtQ");
        lq->addWidget(txtQ);
        quadro->hide();
        connect(chkE, &QCheckBox::toggled, quadro, &QWidget::setVisible);

        auto *g = new QGridLayout(this);
        g->addWidget(txtA, 0, 0);
        g->addWidget(txtB, 0, 1);
        g->addWidget(txtC, 1, 0);
        g->addWidget(cbD, 1, 1);
        g->addWidget(chkE, 2, 0);
        g->addWidget(quadro, 3, 0, 1, 2);
        if (alturaExtra > 0) {
            auto *alto = new QWidget(this);
            alto->setMinimumSize(200, alturaExtra);
            g->addWidget(alto, 4, 0, 1, 2);
        }
        g->addWidget(cmdOK, 5, 0);
        g->addWidget(cmdCancelar, 5, 1);
        g->setSizeConstraint(QLayout::SetFixedSize);
    }
    void propria(const QList<QWidget *> &ordem) { ordemPropria(ordem); }
};

// A record laid out as the rock's: a header box, then a frame holding two
// columns of fields side by side (declared columns, or not), made row by row
// across the columns.
class frmColunas : public Form {
public:
    explicit frmColunas(bool declara) : Form(QStringLiteral("frmColunas"))
    {
        auto *v = new QVBoxLayout(this);
        v->addWidget(caixa(this, "txtCab"));
        auto *quadro = new QGroupBox(QStringLiteral("Quadro"), this);
        auto *esquerda = new QFormLayout;
        auto *direita = new QFormLayout;
        for (const char *par : {"a1b1", "a2b2", "a3b3"}) {
            const QByteArray n(par);
            esquerda->addRow(QStringLiteral("Esquerda"), caixa(this, ("txt" + n.left(2)).constData()));
            auto *b = new QComboBox(this);
            b->setObjectName(QString::fromLatin1("cb" + n.mid(2)));
            direita->addRow(QStringLiteral("Direita"), b);
        }
        if (declara) {
            colunaDeLeitura(esquerda);
            colunaDeLeitura(direita);
        }
        auto *colunas = new QHBoxLayout;
        colunas->addLayout(esquerda);
        colunas->addLayout(direita);
        auto *lq = new QFormLayout(quadro);
        lq->addRow(colunas);
        v->addWidget(quadro);
        v->addWidget(botao(this, "cmdOK"));
        v->setSizeConstraint(QLayout::SetFixedSize);
    }
};

// A list whose header has a box of its own to type in (the main window's
// search), made after the grid.
class frmListaOrdem : public ListWindow {
public:
    QLineEdit *txtFiltro;
    frmListaOrdem() : ListWindow(QStringLiteral("frmListaOrdem"))
    {
        Declaracao d;
        d.titulo = QStringLiteral("Lista");
        d.nomeGrid = QStringLiteral("MSF_Lista");
        d.nomeIncluir = QStringLiteral("cmdIncluir");
        d.colunas = {{QStringLiteral("Nº"), 700, 6}};
        declara(d);
        txtFiltro = cabecalho(QStringLiteral("txtFiltro"), QStringLiteral("Filtro"), 10);
        txtFiltro->setEnabled(true);
    }
};

// A hub whose lists are declared in another order than they stand.
class frmHubOrdem : public HubWindow {
public:
    frmHubOrdem() : HubWindow(QStringLiteral("frmHubOrdem"), {})
    {
        for (const char *s : {"B", "A"}) {
            Lista l;
            l.titulo = QLatin1String(s);
            l.nomeGrid = QStringLiteral("MSF_") + QLatin1String(s);
            l.nomeIncluir = QStringLiteral("cmd%1Add").arg(QLatin1String(s));
            l.nomeExcluir = QStringLiteral("cmd%1Del").arg(QLatin1String(s));
            l.colunas = {{QStringLiteral("Nº"), 700, 6}};
            l.linha = *s == 'A' ? 0 : 1;
            l.coluna = 0;
            adicionaLista(l);
        }
    }

protected:
    qint64 chaveDono() const override { return 0; }
};

// A record window whose boxes are made bottom up and whose remark frame,
// made last, shows above them while it edits.
class frmRegistroOrdem : public RecordWindowT<frmRegistroOrdem> {
public:
    QLineEdit *txtNome, *txtCota, *txtObs;
    QGroupBox *quadroObs;

    frmRegistroOrdem() : RecordWindowT(QStringLiteral("frmRegistroOrdem"))
    {
        Ficha f;
        f.titulo = QStringLiteral("Registro");
        f.tabela = QStringLiteral("TT_ORDEM");
        f.chave = QStringLiteral("COD");
        f.cabecalhoAfloramentoAtual = false;
        declara(f);
        txtCota = caixaTexto(this, QStringLiteral("txtCota"), 6);
        txtNome = caixaTexto(this, QStringLiteral("txtNome"), 20);
        QGridLayout *g = nullptr;
        QGroupBox *dados = grupo(this, QStringLiteral(" Dados"), &g);
        par(g, 0, 0, this, QStringLiteral("Nome"), txtNome);
        par(g, 0, 1, this, QStringLiteral("Cota"), txtCota);
        txtObs = caixaTexto(this, QStringLiteral("txtObs"), 20);
        QGridLayout *go = nullptr;
        quadroObs = grupo(this, QStringLiteral(" Observação"), &go);
        par(go, 0, 0, this, QStringLiteral("Obs."), txtObs);
        quadroObs->hide();
        corpo()->addWidget(quadroObs);
        corpo()->addWidget(dados);
        texto(txtNome, QStringLiteral("NOME"));
        texto(txtCota, QStringLiteral("COTA"));
        texto(txtObs, QStringLiteral("OBS"));
    }

protected:
    void aoHabilitar(bool navegar) override { quadroObs->setVisible(!navegar); }
};

QString nome(QWidget *w) { return w ? w->objectName() : QStringLiteral("(nenhum)"); }

// The controls the key visits from `inicio`, once round, as a user presses
// it on the focused control.
QStringList volta(QWidget *janela, QWidget *inicio, bool paraTras = false)
{
    inicio->setFocus();
    QStringList nomes{nome(janela->focusWidget())};
    for (int i = 0; i < 40; ++i) {
        QWidget *f = janela->focusWidget();
        if (paraTras)
            QTest::keyClick(f ? f : janela, Qt::Key_Backtab, Qt::ShiftModifier);
        else
            QTest::keyClick(f ? f : janela, Qt::Key_Tab);
        f = janela->focusWidget();
        if (f == inicio)
            return nomes;
        nomes << nome(f);
    }
    nomes << QStringLiteral("(não voltou ao início)");
    return nomes;
}

QStringList aoContrario(const QStringList &l)
{
    QStringList r{l.first()};
    for (qsizetype i = l.size() - 1; i > 0; --i)
        r << l[i];
    return r;
}

struct Ambiente {
    PastaTeste pasta;
    MessageRecorder rec;
    Ambiente()
    {
        cnPrincipal.execScript(QStringLiteral(
            "CREATE TABLE TT_ORDEM (COD INTEGER PRIMARY KEY AUTOINCREMENT, NOME TEXT, COTA TEXT, OBS TEXT);"));
        Forms::setFimDoPrograma([] {});
    }
    ~Ambiente()
    {
        Forms::descartaTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

using Fabrica = std::function<Form *()>;

} // namespace
Q_DECLARE_METATYPE(Fabrica)

class TstOrdemLeitura : public QObject {
    Q_OBJECT
    std::unique_ptr<Ambiente> amb;

private slots:
    void init() { amb = std::make_unique<Ambiente>(); }
    void cleanup() { amb.reset(); }
    void cadaJanela_data();
    void cadaJanela();
    void quadroMostradoDepois();
    void trocaDeModo();
    void corpoRolavel();
};

void TstOrdemLeitura::cadaJanela_data()
{
    QTest::addColumn<Fabrica>("fabrica");
    QTest::addColumn<QStringList>("ordem");
    // The control it opens on, where not the first in Tab order: a window
    // that opens on a new record opens on its first input.
    QTest::addColumn<QString>("abre");
    QTest::newRow("diálogo") << Fabrica([] { return new frmDialogo; })
                             << QStringList{"txtA", "txtB", "txtC", "cbD", "chkE", "cmdOK", "cmdCancelar"} << QString();
    QTest::newRow("diálogo com ordem própria")
        << Fabrica([] {
               auto *f = new frmDialogo;
               f->propria({f->cbD, f->txtA, f->chkE, f->txtB});
               return f;
           })
        << QStringList{"cbD", "txtA", "txtC", "chkE", "txtB", "cmdOK", "cmdCancelar"} << QString();
    QTest::newRow("colunas declaradas")
        << Fabrica([] { return new frmColunas(true); })
        << QStringList{"txtCab", "txta1", "txta2", "txta3", "cbb1", "cbb2", "cbb3", "cmdOK"} << QString();
    QTest::newRow("colunas sem declaração")
        << Fabrica([] { return new frmColunas(false); })
        << QStringList{"txtCab", "txta1", "cbb1", "txta2", "cbb2", "txta3", "cbb3", "cmdOK"} << QString();
    QTest::newRow("lista") << Fabrica([] { return new frmListaOrdem; })
                           << QStringList{"cmdIncluir", "cmdSair", "txtFiltro", "MSF_Lista"} << QString();
    QTest::newRow("hub") << Fabrica([] { return new frmHubOrdem; })
                         << QStringList{"MSF_A", "cmdAAdd", "cmdADel", "MSF_B", "cmdBAdd", "cmdBDel", "cmdSair"} << QString();
    QTest::newRow("registro navegando") << Fabrica([] {
        frmRegistroOrdem::pk = 0;
        Forms::get<frmRegistroOrdem>().Cancelar();
        return &Forms::get<frmRegistroOrdem>();
    }) << QStringList{"cmdAdd", "cmdEdit", "cmdDelete", "cmdSair"} << QString();
    QTest::newRow("registro editando") << Fabrica([] {
        frmRegistroOrdem::pk = 0;
        return &Forms::get<frmRegistroOrdem>();
    }) << QStringList{"cmdUpdate", "cmdCancel", "cmdSair", "txtObs", "txtNome", "txtCota"} << QStringLiteral("txtObs");
}


// Tab and Shift+Tab round the window, and the control it opens on.
void TstOrdemLeitura::cadaJanela()
{
    QFETCH(Fabrica, fabrica);
    QFETCH(QStringList, ordem);
    Form *f = fabrica();
    const bool doRegistro = Forms::carregadas().contains(f);
    f->show();
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f));
    QFETCH(QString, abre);
    QCOMPARE(nome(QApplication::focusWidget()), abre.isEmpty() ? ordem.first() : abre);
    QWidget *inicio = f->findChild<QWidget *>(ordem.first());
    QCOMPARE(volta(f, inicio), ordem);
    QCOMPARE(volta(f, inicio, true), aoContrario(ordem));
    if (!doRegistro)
        delete f;
}

// A frame shown by a check box: its box is visited where the frame stands,
// and passed over again once the frame hides.
void TstOrdemLeitura::quadroMostradoDepois()
{
    frmDialogo f;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    const QStringList sem{"txtA", "txtB", "txtC", "cbD", "chkE", "cmdOK", "cmdCancelar"};
    QStringList com = sem;
    com.insert(5, QStringLiteral("txtQ"));
    f.chkE->setChecked(true);
    QTRY_COMPARE(volta(&f, f.txtA), com);
    QCOMPARE(volta(&f, f.txtA, true), aoContrario(com));
    f.chkE->setChecked(false);
    QTRY_COMPARE(volta(&f, f.txtA), sem);
}

// A mode switch swaps the buttons and shows a frame: the next Tab, pressed
// at once, already follows them.
void TstOrdemLeitura::trocaDeModo()
{
    frmRegistroOrdem::pk = 0;
    frmRegistroOrdem &f = Forms::get<frmRegistroOrdem>();
    f.txtNome->setText(QStringLiteral("Ponto"));
    f.Confirmar();
    QVERIFY(!f.emEdicao());
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QCOMPARE(volta(&f, f.cmdAdd), (QStringList{"cmdAdd", "cmdEdit", "cmdDelete", "cmdSair"}));
    f.Alterar();
    QCOMPARE(volta(&f, f.cmdSalvar), (QStringList{"cmdUpdate", "cmdCancel", "cmdSair", "txtObs", "txtNome", "txtCota"}));
    QCOMPARE(volta(&f, f.txtObs, true), (QStringList{"txtObs", "cmdSair", "cmdCancel", "cmdUpdate", "txtCota", "txtNome"}));
    f.Cancelar();
    QCOMPARE(volta(&f, f.cmdAdd), (QStringList{"cmdAdd", "cmdEdit", "cmdDelete", "cmdSair"}));
}

// A window taller than the screen has its body in a scroll area: Tab passes
// over the area itself and brings each control it reaches into sight.
void TstOrdemLeitura::corpoRolavel()
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    frmDialogo f(area.height() * 3 / 2);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QVERIFY(f.rolavel());
    QCOMPARE(volta(&f, f.txtA), (QStringList{"txtA", "txtB", "txtC", "cbD", "chkE", "cmdOK", "cmdCancelar"}));
    f.chkE->setFocus();
    QTest::keyClick(f.chkE, Qt::Key_Tab);
    QCOMPARE(f.focusWidget(), f.cmdOK);
    auto *rolagem = f.findChild<QScrollArea *>();
    QVERIFY(rolagem);
    const QRect naArea(f.cmdOK->mapTo(rolagem->viewport(), QPoint(0, 0)), f.cmdOK->size());
    QVERIFY2(rolagem->viewport()->rect().contains(naArea), "o botão alcançado ficou fora da vista");
}

QTEST_MAIN(TstOrdemLeitura)
#include "tst_ordem_leitura.moc"
