// The skeleton of a family of lists and their one-entry editors
// (FamiliaDeLista.h) and what an editor of a hub declares beyond the common
// look: a member's list shows its owner's rows with its header boxes and
// opens its own editor, whose one entry refuses a blank with the focus
// where the member says; the opener of a list refuses a record not stored;
// an editor's own record-window choices and a grid frame.
#include "Apoio.h"
#include "Conexoes.h"
#include "FamiliaDeLista.h"
#include "Grid.h"
#include "JanelasTeste.h"
#include "Montagem.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <algorithm>
#include <memory>

namespace {

qint64 g_dono = 0;        // the owner on screen (a description's pk)
QString g_outra;          // the other header box's text

enum { Foco, SemFoco };

const MembroDeEntrada &editorNota(int membro);
const MembroDeLista &listaNota(int membro);
template <int M> using frmTeste_NotaFam = MembroDaFamilia<EditorDeEntrada, &editorNota, M>;
template <int M> using frmTeste_ListaFam = MembroDaFamilia<ListaDaFamilia, &listaNota, M>;

MembroDeEntrada editorDe(int membro)
{
    const QString n = QString::number(membro);
    return {QStringLiteral("frmTeste_NotaFam") + n,
            {.titulo = QStringLiteral("Nota"),
             .quadro = QStringLiteral(" Nota "),
             .tabela = QStringLiteral("TT_NOTA"),
             .chave = QStringLiteral("COD_NOTA"),
             .linhas = EditorDoHub::Linhas::TabelaToda,
             .dono = {QStringLiteral("COD_DONO"), [] { return db::Value(g_dono); }, true},
             .hub = QStringLiteral("frmTeste_ListaFam") + n},
            {QStringLiteral("cbCor"), QStringLiteral("Cor:"), LookupCombo::Lista, QStringLiteral("COD_COR"),
             {QStringLiteral("TT_COR"), QStringLiteral("COD_COR"), QStringLiteral("DES_COR")}, membro == Foco,
             membro == Foco ? 3000 : 0}};
}

template <int M> MembroDeLista listaDe()
{
    ListWindow::Declaracao d;
    d.titulo = QStringLiteral("Notas");
    d.tituloCabecalho = QStringLiteral(" Dono");
    d.tituloLista = QStringLiteral(" Notas");
    d.nomeGrid = QStringLiteral("MSF_Notas");
    d.tipo = QStringLiteral("Nota");
    d.nomeIncluir = QStringLiteral("cmdIncluirNota");
    d.dicaIncluir = QStringLiteral("Incluir nova Nota");
    d.abrirUm = QStringLiteral("uma nota");
    d.colunas = {{QStringLiteral("Nº"), 700, 6}, {QStringLiteral("Texto"), 3000, 2}};
    d.consulta = QStringLiteral("SELECT COD_NOTA, TEXTO FROM TT_NOTA WHERE COD_DONO = ?1 ORDER BY COD_NOTA");
    d.registro = abridorDe<frmTeste_NotaFam<M>>();
    d.abertura = ListWindow::Abertura::Modal;
    return {QStringLiteral("frmTeste_ListaFam") + QString::number(M), d,
            {{QStringLiteral("txtBarra"), QString(), 0, [] { return QStringLiteral("b"); }},
             {QStringLiteral("txtOutra"), QStringLiteral("Outra"), 10, [] { return g_outra; }},
             {QStringLiteral("txtDono"), QStringLiteral("Dono"), 10, [] { return QString::number(g_dono); }, true}}};
}

const MembroDeEntrada &editorNota(int membro)
{
    static const MembroDeEntrada membros[] = {editorDe(Foco), editorDe(SemFoco)};
    return membros[membro];
}

const MembroDeLista &listaNota(int membro)
{
    static const MembroDeLista membros[] = {listaDe<Foco>(), listaDe<SemFoco>()};
    return membros[membro];
}

// An editor with record-window choices of its own and its inputs in a grid.
class frmTeste_NotaEmGrade : public EditorDoHubT<frmTeste_NotaEmGrade> {
public:
    frmTeste_NotaEmGrade()
        : EditorDoHubT(QStringLiteral("frmTeste_NotaEmGrade"),
                       {.quadro = QStringLiteral(" Nota "),
                        .tabela = QStringLiteral("TT_NOTA"),
                        .chave = QStringLiteral("COD_NOTA"),
                        .linhas = Linhas::TabelaToda,
                        .dono = {QStringLiteral("COD_DONO"), [] { return db::Value(g_dono); }, true},
                        .hub = QStringLiteral("frmTeste_Hub"),
                        .emGrade = true,
                        .ficha = [](Ficha &f) {
                            f.botaoGravar = BotaoGravar::cmdUpdate;
                            f.perguntaExcluir = QStringLiteral("Excluir a nota?");
                        }})
    {
        cbCor = novoCombo(QStringLiteral("cbCor"), QStringLiteral("Cor:"), LookupCombo::Lista);
        txtTexto = caixaTexto(this, QStringLiteral("txtTexto"));
        par(grade(), 0, 0, this, QStringLiteral("Cor:"), cbCor);
        par(grade(), 0, 1, this, QStringLiteral("Texto:"), txtTexto);
        lookupDe(cbCor, QStringLiteral("COD_COR"),
                 {QStringLiteral("TT_COR"), QStringLiteral("COD_COR"), QStringLiteral("DES_COR")}, true);
        texto(txtTexto, QStringLiteral("TEXTO"));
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
        g_dono = 1;
        g_outra = QStringLiteral("7");
    }
    ~Ambiente()
    {
        Forms::descartaTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

qint64 insereNota(qint64 dono, const QString &texto)
{
    cnPrincipal.exec(QStringLiteral("INSERT INTO TT_NOTA (COD_DONO, TEXTO, COD_COR) VALUES (?1, ?2, 1)"), {dono, texto});
    return cnPrincipal.lastInsertId();
}

QString caixa(const QWidget &w, const QString &nome) { return w.findChild<QLineEdit *>(nome)->text(); }

} // namespace

class TstFamiliaLista : public QObject {
    Q_OBJECT
    std::unique_ptr<Ambiente> amb;

private slots:
    void init() { amb = std::make_unique<Ambiente>(); }
    void cleanup() { amb.reset(); }

    // The list shows the owner's rows only (the owner's box, not the first
    // one), its header boxes written at the load; the box without a label
    // stands in the button bar.
    void listaDoDono()
    {
        insereNota(1, QStringLiteral("minha"));
        insereNota(2, QStringLiteral("alheia"));
        insereNota(1, QStringLiteral("outra minha"));
        auto &l = Forms::get<frmTeste_ListaFam<SemFoco>>();
        QCOMPARE(l.objectName(), QStringLiteral("frmTeste_ListaFam1"));
        QCOMPARE(l.grid->rows(), 3); // header and the owner's two
        QCOMPARE(l.grid->textMatrix(1, 2), QStringLiteral("minha"));
        QCOMPARE(l.grid->textMatrix(2, 2), QStringLiteral("outra minha"));
        QCOMPARE(caixa(l, QStringLiteral("txtDono")), QStringLiteral("1"));
        QCOMPARE(caixa(l, QStringLiteral("txtOutra")), QStringLiteral("7"));
        QCOMPARE(caixa(l, QStringLiteral("txtBarra")), QStringLiteral("b"));
        auto *barra = qobject_cast<QBoxLayout *>(l.layout()->itemAt(0)->layout());
        QVERIFY(barra);
        QCOMPARE(barra->indexOf(l.findChild<QLineEdit *>(QStringLiteral("txtBarra"))), 1);
        // The owner's key is the box's, not the first box's.
        g_dono = 2;
        l.MONTA_GRID();
        l.PREENCHE_GRID();
        QCOMPARE(l.grid->rows(), 3);
        l.unload();
        auto &m = Forms::get<frmTeste_ListaFam<SemFoco>>();
        QCOMPARE(m.grid->rows(), 2);
        QCOMPARE(m.grid->textMatrix(1, 2), QStringLiteral("alheia"));
    }

    // Each member's list opens its own editor; the editor's owner is the one
    // on screen at its save, and its unload rebuilds its list.
    void editorDoMembro()
    {
        auto &l = Forms::get<frmTeste_ListaFam<Foco>>();
        frmTeste_NotaFam<Foco>::pk = -1;
        frmTeste_NotaFam<Foco>::acao = -1;
        auto &e = Forms::get<frmTeste_NotaFam<Foco>>();
        QVERIFY(!Forms::isLoaded<frmTeste_NotaFam<SemFoco>>());
        QCOMPARE(e.janelaMae(), &l);
        QCOMPARE(e.objectName(), QStringLiteral("frmTeste_NotaFam0"));
        QCOMPARE(e.combo->objectName(), QStringLiteral("cbCor"));
        e.combo->setCurrentIndex(e.combo->findData(2));
        QVERIFY(e.Confirmar());
        QCOMPARE(cnPrincipal.scalar(QStringLiteral("SELECT COD_DONO FROM TT_NOTA WHERE COD_COR = 2"))->toLongLong(), 1);
        e.Sair();
        QCOMPARE(l.grid->rows(), 2);
    }

    // A blank entry is refused; the member says whether the focus goes to the
    // combo; the label's width where the member gives one.
    void entradaEmBranco_data()
    {
        QTest::addColumn<int>("membro");
        QTest::newRow("foco na entrada") << int(Foco);
        QTest::newRow("foco onde está") << int(SemFoco);
    }
    void entradaEmBranco()
    {
        QFETCH(int, membro);
        EditorDoHub *e = nullptr;
        LookupCombo *c = nullptr;
        if (membro == Foco) {
            frmTeste_NotaFam<Foco>::pk = -1;
            frmTeste_NotaFam<Foco>::acao = -1;
            auto &f = Forms::get<frmTeste_NotaFam<Foco>>();
            e = &f, c = f.combo;
        } else {
            frmTeste_NotaFam<SemFoco>::pk = -1;
            frmTeste_NotaFam<SemFoco>::acao = -1;
            auto &f = Forms::get<frmTeste_NotaFam<SemFoco>>();
            e = &f, c = f.combo;
        }
        e->show();
        QVERIFY(QTest::qWaitForWindowExposed(e));
        e->activateWindow();
        e->cmdCancel->setFocus();
        QVERIFY(e->emEdicao());
        QVERIFY(!e->Confirmar());
        QCOMPARE(amb->rec.textos(), QStringList{EditorDoHub::kEmBranco});
        QCOMPARE(cnPrincipal.scalar(QStringLiteral("SELECT count(*) FROM TT_NOTA"))->toInt(), 0);
        QCOMPARE(c->hasFocus(), membro == Foco);
        auto *rotulo = qobject_cast<QLabel *>(e->findChild<QFormLayout *>()->labelForField(c));
        QVERIFY(rotulo);
        QCOMPARE(rotulo->minimumWidth(), membro == Foco ? tw(3000) : 0);
    }

    // The opener of a record's list: nothing opens for a record not stored.
    void abreListaDoRegistro_data()
    {
        QTest::addColumn<qint64>("dono");
        QTest::newRow("novo") << qint64(-1);
        QTest::newRow("zero") << qint64(0);
    }
    void abreListaDoRegistro()
    {
        QFETCH(qint64, dono);
        ::abreListaDoRegistro<frmTeste_ListaFam<Foco>>(dono);
        QCOMPARE(amb->rec.textos(), QStringList{EditorDoHub::kSemAmostra});
        QVERIFY(!Forms::isLoaded<frmTeste_ListaFam<Foco>>());
    }

    // An editor's own choices win over the common ones; a grid frame holds
    // the inputs the editor places.
    void fichaEGrade()
    {
        frmTeste_NotaEmGrade::pk = insereNota(1, QStringLiteral("n"));
        frmTeste_NotaEmGrade::acao = 2;
        auto &f = Forms::get<frmTeste_NotaEmGrade>();
        QCOMPARE(f.cmdSalvar->objectName(), QStringLiteral("cmdUpdate"));
        QCOMPARE(f.ficha().perguntaExcluir, QStringLiteral("Excluir a nota?"));
        QCOMPARE(f.ficha().aposExcluir, RecordWindow::AposExcluir::FicaVazia); // the common one stays
        QVERIFY(!f.findChild<QFormLayout *>());
        // The bar's paired buttons share grid cells too: the grid holding the combo.
        const QList<QGridLayout *> grades = f.findChildren<QGridLayout *>();
        QVERIFY(std::any_of(grades.begin(), grades.end(), [&](QGridLayout *g) { return g->indexOf(f.cbCor) >= 0; }));
        QCOMPARE(f.txtTexto->text(), QStringLiteral("n"));
        QCOMPARE(f.cbCor->currentData().toLongLong(), 1);
    }
};

QTEST_MAIN(TstFamiliaLista)
#include "tst_familia_lista.moc"
