// Helpers, registry, grid and the lookup combo with its type-ahead.
#include "Apoio.h"
#include "Auxiliares.h"
#include "Declaracoes.h"
#include "Form.h"
#include "Grid.h"
#include "ListaGrid.h"
#include "LookupCombo.h"
#include "Numeros.h"
#include "Teclado.h"
#include "db/Database.h"

#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>
#include <limits>
#include <stdexcept>
#include <cfenv>
#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {
// A window with the controls LimpaCampos meets, and a combo whose reaction
// disables another input when nothing is chosen.
class frmCampos : public Form {
public:
    frmCampos() : Form(QStringLiteral("frmCampos"))
    {
        auto *l = new QVBoxLayout(this);
        txt = new QLineEdit(QStringLiteral("texto"), this);
        mascarado = new QLineEdit(QStringLiteral("AB-0001"), this);
        marcaCampoMascarado(mascarado);
        chk = new QCheckBox(this);
        chk->setChecked(true);
        opcao = new QRadioButton(this);
        opcao->setChecked(true);
        cb = new LookupCombo(LookupCombo::Lista, this);
        cb->addItem(QStringLiteral("Um"), 1);
        cb->addItem(QStringLiteral("Dois"), 2);
        cb->setCurrentIndex(1);
        dependente = new QLineEdit(this);
        for (QWidget *w : {static_cast<QWidget *>(txt), static_cast<QWidget *>(mascarado), static_cast<QWidget *>(chk),
                           static_cast<QWidget *>(opcao), static_cast<QWidget *>(cb), static_cast<QWidget *>(dependente)})
            l->addWidget(w);
        connect(cb, &QComboBox::currentIndexChanged, this, [this](int i) { dependente->setEnabled(i >= 0); });
        connect(txt, &QLineEdit::textChanged, this, [this] { ++reacoesTexto; });
        connect(chk, &QCheckBox::toggled, this, [this] { ++reacoesMarca; });
    }
    QLineEdit *txt, *mascarado, *dependente;
    QCheckBox *chk;
    QRadioButton *opcao;
    LookupCombo *cb;
    int reacoesTexto = 0, reacoesMarca = 0;
    static inline int cargas = 0, descargas = 0;
    static inline QString publica;

protected:
    void Form_Load() override { ++cargas; }
    void Form_Unload() override { ++descargas; }
};

LookupCombo *comboRochas(QWidget *pai = nullptr)
{
    auto *cb = new LookupCombo(LookupCombo::Digitavel, pai);
    for (const char *n : {"Andesito", "Anfibolito", "Basalto"})
        cb->addItem(QString::fromLatin1(n), qint64(cb->count() + 1));
    cb->setCurrentIndex(-1);
    cb->setEditText(QString());
    return cb;
}

void tecla(QWidget *w, Qt::Key k, const QString &texto)
{
    QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, texto);
    QApplication::sendEvent(w, &e);
    QKeyEvent s(QEvent::KeyRelease, k, Qt::NoModifier, texto);
    QApplication::sendEvent(w, &s);
}

// Types a sequence where "\r" is Enter and "<" Backspace.
void digita(QWidget *w, const QString &seq)
{
    for (QChar c : seq) {
        if (c == u'\r')
            QTest::keyClick(w, Qt::Key_Return);
        else if (c == u'<')
            QTest::keyClick(w, Qt::Key_Backspace);
        else
            tecla(w, Qt::Key_unknown, QString(c));
    }
}
} // namespace

class TstForms : public QObject {
    Q_OBJECT
private slots:
    void init() { Forms::setFimDoPrograma([] {}); }
    void cleanup()
    {
        Forms::descartaTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void limpaCampos();
    void selecionaCombo_data();
    void selecionaCombo();
    void selecionaComboNaoNumerico();
    void registro();
    void fechaPelaBarraDescarrega();
    void gridBasico();
    void gridLote();
    void gridReservada_data();
    void gridReservada();
    void gridTextoGrandeDemais();
    void gridReservaSemMemoria();
    void gridFocoPorTeclado();
    void gridColunaEstendida_data();
    void gridColunaEstendida();
    void iniciosDasCaixas();
    void gridTextos_data();
    void gridTextos();
    void gridReescritas();
    void listaGridMontaEPreenche();
    void lookupPreenche();
    void completa_data();
    void completa();
    void completaReacaoEFoco();
    void completaFechaLista();
    void listaSemDigitacao();
    void nomeDigitado_data();
    void nomeDigitado();
    void nomeNaListaAberta();
    void voltaAoAnterior_data();
    void voltaAoAnterior();
    void novaBuscaAposPrograma_data();
    void novaBuscaAposPrograma();
    void decimais_data();
    void decimais();
    void decimaisIdaEVolta();
    void arredondaPar_data();
    void arredondaPar();
};

void TstForms::limpaCampos()
{
    frmCampos &f = Forms::get<frmCampos>();
    LimpaCampos(&f);
    QCOMPARE(f.txt->text(), QString());
    QCOMPARE(f.reacoesTexto, 1);
    QVERIFY(!f.chk->isChecked());
    QCOMPARE(f.reacoesMarca, 1);
    QCOMPARE(f.cb->currentIndex(), -1);
    // the combo's reaction ran and disabled its dependent input
    QVERIFY(!f.dependente->isEnabled());
    // masked boxes and option buttons are left alone
    QCOMPARE(f.mascarado->text(), QStringLiteral("AB-0001"));
    QVERIFY(f.opcao->isChecked());
}

void TstForms::selecionaCombo_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<int>("indice");
    QTest::addColumn<int>("reacoes");
    QTest::newRow("primeira de duas iguais") << QStringLiteral("7") << 1 << 1;
    QTest::newRow("sem entrada mantém") << QStringLiteral("99") << 0 << 0;
    QTest::newRow("código com espaços") << QStringLiteral(" 5 ") << 0 << 0;
    QTest::newRow("zero é o branco") << QStringLiteral("0") << 3 << 1;
}

void TstForms::selecionaCombo()
{
    QFETCH(QString, codigo);
    QFETCH(int, indice);
    QFETCH(int, reacoes);
    QComboBox cb;
    cb.addItem(QStringLiteral("Cinco"), 5);
    cb.addItem(QStringLiteral("Sete A"), 7);
    cb.addItem(QStringLiteral("Sete B"), 7);
    cb.addItem(QString(), 0);
    cb.setCurrentIndex(0);
    QSignalSpy reacao(&cb, &QComboBox::currentIndexChanged);
    SelecionaCombo(&cb, codigo);
    QCOMPARE(cb.currentIndex(), indice);
    QCOMPARE(reacao.size(), reacoes);
}

void TstForms::selecionaComboNaoNumerico()
{
    QComboBox cb;
    cb.addItem(QStringLiteral("Um"), 1);
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, SelecionaCombo(&cb, QStringLiteral("x")));
}

void TstForms::registro()
{
    frmCampos::cargas = frmCampos::descargas = 0;
    // Writing a public variable does not load the window.
    frmCampos::publica = QStringLiteral("valor");
    QVERIFY(!Forms::isLoaded<frmCampos>());
    QCOMPARE(frmCampos::cargas, 0);
    // Touching a control does, once.
    Forms::get<frmCampos>().txt->setText(QStringLiteral("x"));
    Forms::get<frmCampos>().txt->setText(QStringLiteral("y"));
    QCOMPARE(frmCampos::cargas, 1);
    QVERIFY(Forms::porNome(QStringLiteral("frmCampos")));
    Forms::get<frmCampos>().unload();
    QCOMPARE(frmCampos::descargas, 1);
    QVERIFY(!Forms::isLoaded<frmCampos>());
    // The public variable survives; the controls start afresh.
    QCOMPARE(frmCampos::publica, QStringLiteral("valor"));
    QCOMPARE(Forms::get<frmCampos>().txt->text(), QStringLiteral("texto"));
    QCOMPARE(frmCampos::cargas, 2);
}

void TstForms::fechaPelaBarraDescarrega()
{
    frmCampos::descargas = 0;
    frmCampos &f = Forms::get<frmCampos>();
    f.mostra();
    QVERIFY(f.isVisible());
    f.close();
    QCOMPARE(frmCampos::descargas, 1);
    QVERIFY(!Forms::isLoaded<frmCampos>());
}

void TstForms::gridBasico()
{
    Grid g;
    g.setCols(4);
    g.setRows(1);
    QCOMPARE(g.rows(), 1);
    g.setTextMatrix(0, 1, QStringLiteral("Código"));
    g.adicionaLinha({QStringLiteral("10"), QStringLiteral("Basalto")});
    g.adicionaLinha({QStringLiteral("11")});
    QCOMPARE(g.rows(), 3);
    QCOMPARE(g.textMatrix(0, 1), QStringLiteral("Código"));
    QCOMPARE(g.textMatrix(1, 0), QString()); // the fixed empty column
    QCOMPARE(g.textMatrix(1, 1), QStringLiteral("10"));
    QCOMPARE(g.textMatrix(1, 2), QStringLiteral("Basalto"));
    QCOMPARE(g.textMatrix(2, 2), QString());
    QCOMPARE(g.row(), 0);
    g.setRow(2);
    g.setCol(1);
    QCOMPARE(g.row(), 2);
    QCOMPARE(g.text(), QStringLiteral("11"));
    g.setRow(0);
    QCOMPARE(g.row(), 0);
}

void TstForms::gridFocoPorTeclado()
{
    // Reaching a filled grid by Tab selects no row, and Tab moves on to the
    // next control instead of walking the cells.
    QWidget w;
    auto *l = new QVBoxLayout(&w);
    auto *antes = new QLineEdit(&w);
    auto *g = new Grid(&w);
    auto *depois = new QLineEdit(&w);
    l->addWidget(antes);
    l->addWidget(g);
    l->addWidget(depois);
    g->setCols(3);
    g->adicionaLinha({QStringLiteral("1"), QStringLiteral("a")});
    g->adicionaLinha({QStringLiteral("2"), QStringLiteral("b")});
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    antes->setFocus();
    QTest::keyClick(antes, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), g);
    QCOMPARE(g->row(), 0);
    QTest::keyClick(g, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), depois);
    // A row the user picked stays picked when focus comes back.
    g->setRow(2);
    QTest::keyClick(depois, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), g);
    QCOMPARE(g->row(), 2);
}

void TstForms::gridColunaEstendida_data()
{
    QTest::addColumn<int>("linhas");
    QTest::addColumn<int>("tamanho"); // characters of the longest text
    QTest::newRow("cabe, sem barra vertical") << 3 << 20;
    QTest::newRow("cabe, com barra vertical") << 40 << 20;
    QTest::newRow("texto mais largo, sem barra vertical") << 3 << 150;
    QTest::newRow("texto mais largo, com barra vertical") << 40 << 150;
}

// The last column takes the room the others leave in the view, or its widest
// text when wider; the view then scrolls by pixels to the column's end, and
// every cell's tip is its whole text.
void TstForms::gridColunaEstendida()
{
    QFETCH(int, linhas);
    QFETCH(int, tamanho);
    QWidget w;
    auto *g = new Grid(&w);
    g->setGeometry(0, 0, 400, 200);
    g->setCols(3);
    g->setColWidth(0, 400);
    g->setColWidth(1, 1300);
    const QString longo = QStringLiteral("Início ") + QString(tamanho - 11, QLatin1Char('m')) + QStringLiteral(" fim");
    for (int i = 0; i < linhas; ++i)
        g->adicionaLinha({QString::number(i), i == linhas / 2 ? longo : QStringLiteral("curto")});
    g->estendeColuna(2);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCoreApplication::processEvents();
    QCOMPARE(g->larguraVisivel(), g->viewport()->width());
    QCOMPARE(g->verticalScrollBar()->isVisible(), linhas > 5);
    const int total = g->columnWidth(0) + g->columnWidth(1) + g->columnWidth(2);
    QVERIFY(g->columnWidth(2) > g->fontMetrics().horizontalAdvance(longo));
    if (total > g->viewport()->width())
        QCOMPARE(g->columnWidth(2), g->larguraDoTexto(2));
    else
        QCOMPARE(total, g->viewport()->width());
    QScrollBar *barra = g->horizontalScrollBar();
    QCOMPARE(barra->maximum(), std::max(0, total - g->viewport()->width()));
    barra->setValue(barra->maximum());
    QCOMPARE(g->columnViewportPosition(2) + g->columnWidth(2), std::max(total, g->viewport()->width())
                                                                   - (total > g->viewport()->width() ? total - g->viewport()->width() : 0));
    QCOMPARE(g->model()->data(g->model()->index(linhas / 2, 2), Qt::ToolTipRole).toString(), longo);
    QCOMPARE(g->modelo()->maisLongas(2, 1), std::vector<int>{linhas / 2});
}

// A long text the program writes into a box shows its start, before or after
// the window's show; what the user types keeps the caret where it is, and so
// does a write into the box the user is in.
void TstForms::iniciosDasCaixas()
{
    const QString longo = QStringLiteral("Início ") + QString(200, QLatin1Char('m')) + QStringLiteral(" fim");
    frmCampos &f = Forms::get<frmCampos>();
    f.txt->setText(longo); // before the show
    f.mostra();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QCOMPARE(f.txt->cursorPosition(), 0);
    f.dependente->setText(longo); // after it, by an opener or a rule
    QCOMPARE(f.dependente->cursorPosition(), 0);
    QTest::keyClicks(f.dependente, QStringLiteral("xy"));
    QCOMPARE(f.dependente->text(), QStringLiteral("xy") + longo);
    QCOMPARE(f.dependente->cursorPosition(), 2);
    QCoreApplication::processEvents(); // the keys handled, as before any next step of the user's
    f.activateWindow();
    f.txt->setFocus();
    QVERIFY(QTest::qWaitFor([&] { return f.txt->hasFocus(); }, 2000));
    f.txt->setText(longo + QStringLiteral("!"));
    QCOMPARE(f.txt->cursorPosition(), longo.size() + 1);
    f.dependente->setText(longo);
    QCOMPARE(f.dependente->cursorPosition(), 0);
    // After a row is shown even the box the user is in shows its start.
    mostraInicios(&f);
    QCOMPARE(f.txt->cursorPosition(), 0);
}

void TstForms::gridLote()
{
    Grid g;
    g.setCols(3);
    QSignalSpy reset(g.model(), &QAbstractItemModel::modelReset);
    QSignalSpy inseridas(g.model(), &QAbstractItemModel::rowsInserted);
    {
        Grid::Lote lote(g, 5000);
        for (int i = 0; i < 5000; ++i)
            g.adicionaLinha({QString::number(i), QStringLiteral("x")});
    }
    QCOMPARE(reset.size(), 1);
    QCOMPARE(inseridas.size(), 0);
    QCOMPARE(g.rows(), 5001);
    QCOMPARE(g.textMatrix(5000, 1), QStringLiteral("4999"));
}

// A fill sized beforehand (the rows announced to the batch) holds the same
// cells as one that grows: fewer rows than announced, more, texts much longer
// than the first rows let expect, buffers past the size that gets a mapping
// of its own; and a second fill after emptying reuses the room.
void TstForms::gridReservada_data()
{
    QTest::addColumn<int>("anunciadas");
    QTest::addColumn<int>("linhas");
    QTest::addColumn<int>("longasDesde"); // rows from here on have a long text
    QTest::newRow("sem anúncio") << 0 << 3000 << -1;
    QTest::newRow("exatas") << 3000 << 3000 << -1;
    QTest::newRow("menos que o anúncio") << 5000 << 1200 << -1;
    QTest::newRow("menos que a amostra") << 5000 << 100 << -1;
    QTest::newRow("mais que o anúncio") << 1000 << 4000 << -1;
    QTest::newRow("textos longos depois da amostra") << 3000 << 3000 << 400;
    QTest::newRow("buffers grandes") << 60000 << 70000 << 50000;
}

void TstForms::gridReservada()
{
    QFETCH(int, anunciadas);
    QFETCH(int, linhas);
    QFETCH(int, longasDesde);
    const auto texto = [&](int i) {
        QString t = QStringLiteral("Toponímia %1 à beira do córrego").arg(i);
        if (longasDesde >= 0 && i >= longasDesde)
            t += QString(200 + i % 50, QChar(u'ç'));
        return t;
    };
    Grid g;
    g.setCols(4);
    for (int volta = 0; volta < 2; ++volta) {
        g.setRows(1);
        QSignalSpy reset(g.model(), &QAbstractItemModel::modelReset);
        {
            Grid::Lote lote(g, volta == 0 ? anunciadas : 0);
            for (int i = 0; i < linhas; ++i) {
                const QByteArray campo = QByteArray::number(i);
                const QByteArray topo = texto(i).toUtf8();
                g.adicionaLinhaUtf8({QByteArrayView("AB-1"), QByteArrayView(campo), QByteArrayView(topo)});
            }
        }
        QCOMPARE(reset.size(), 1);
        QCOMPARE(g.rows(), linhas + 1);
        QVERIFY(g.linhasComLugar() >= linhas);
        for (int i = 0; i < linhas; ++i) {
            if (g.textMatrix(i + 1, 2) != QString::number(i) || g.textMatrix(i + 1, 3) != texto(i)
                || g.textMatrix(i + 1, 1) != QLatin1String("AB-1") || !g.textMatrix(i + 1, 0).isEmpty())
                QFAIL(qPrintable(QStringLiteral("volta %1, linha %2: %3 | %4").arg(volta).arg(i + 1)
                                     .arg(g.textMatrix(i + 1, 2), g.textMatrix(i + 1, 3))));
        }
    }
}

// A text past what a cell's place can address is refused and leaves the
// grid as it was, its other rows and the row count untouched.
// A batch announcing more rows than a memory-limited process can hold at
// once (a count gone wrong, a huge sheet): the count is a hint only, the rows
// come all the same, and the batch ends, so the view shows this fill and
// every later one.
void TstForms::gridReservaSemMemoria()
{
#ifndef Q_OS_LINUX
    QSKIP("the address-space limit is set through Linux's setrlimit");
#else
    Grid g;
    g.setCols(4);
    QSignalSpy reset(g.model(), &QAbstractItemModel::modelReset);
    rlimit antes{};
    QCOMPARE(getrlimit(RLIMIT_AS, &antes), 0);
    long paginas = 0;
    {
        QFile statm(QStringLiteral("/proc/self/statm"));
        QVERIFY(statm.open(QIODevice::ReadOnly));
        paginas = statm.readAll().split(' ').value(0).toLong();
    }
    QVERIFY(paginas > 0);
    // The room the process holds now and 256 MB more: 100 million rows of
    // four cells want 3.2 GB for their places alone.
    const rlim_t limite = rlim_t(paginas) * rlim_t(sysconf(_SC_PAGESIZE)) + (rlim_t(256) << 20);
    rlimit limitado = antes;
    limitado.rlim_cur = std::min(limite, antes.rlim_cur);
    QCOMPARE(setrlimit(RLIMIT_AS, &limitado), 0);
    bool lancou = false;
    try {
        Grid::Lote lote(g, 100'000'000);
        for (int i = 0; i < 3000; ++i)
            g.adicionaLinha({QString::number(i), QStringLiteral("Serra do Cipó")});
    } catch (const std::bad_alloc &) {
        lancou = true;
    }
    setrlimit(RLIMIT_AS, &antes);
    QVERIFY2(!lancou, "a reserve that cannot be had stops the fill");
    QCOMPARE(reset.size(), 1);
    QCOMPARE(g.rows(), 3001);
    QCOMPARE(g.textMatrix(3000, 1), QStringLiteral("2999"));
    // A later search empties the grid and fills it again: the view sees it.
    g.setRows(1);
    {
        Grid::Lote lote(g, 2);
        g.adicionaLinha({QStringLiteral("AR-0001"), QStringLiteral("Itabira")});
        g.adicionaLinha({QStringLiteral("AR-0002"), QStringLiteral("Ouro Preto")});
    }
    QCOMPARE(reset.size(), 2);
    QCOMPARE(g.verticalHeader()->count(), 2);
    QCOMPARE(g.model()->rowCount(), 2);
    QCOMPARE(g.textMatrix(2, 2), QStringLiteral("Ouro Preto"));
#endif
}

void TstForms::gridTextoGrandeDemais()
{
    Grid g;
    g.setCols(3);
    g.adicionaLinhaUtf8({QByteArrayView("a"), QByteArrayView("b")});
    QSignalSpy inseridas(g.model(), &QAbstractItemModel::rowsInserted);
    // A view that claims more bytes than a cell can address: refused on its
    // size, never read.
    static const char um = 'x';
    const QByteArrayView enorme(&um, qsizetype(std::numeric_limits<quint32>::max()) + 1);
    QVERIFY_THROWS_EXCEPTION(std::length_error, g.adicionaLinhaUtf8({QByteArrayView("c"), enorme}));
    QCOMPARE(inseridas.size(), 0);
    QCOMPARE(g.rows(), 2);
    g.adicionaLinhaUtf8({QByteArrayView("d"), QByteArrayView("e")});
    QCOMPARE(g.textMatrix(1, 1), QStringLiteral("a"));
    QCOMPARE(g.textMatrix(1, 2), QStringLiteral("b"));
    QCOMPARE(g.textMatrix(2, 1), QStringLiteral("d"));
    QCOMPARE(g.textMatrix(2, 2), QStringLiteral("e"));
}

void TstForms::gridTextos_data()
{
    QTest::addColumn<QString>("texto");
    QTest::newRow("vazio") << QString();
    QTest::newRow("ascii") << QStringLiteral("AR-0001");
    QTest::newRow("acentos") << QStringLiteral("Córrego do Açude, São João");
    QTest::newRow("fora do plano básico") << QStringLiteral("Gruta 🪨 do 𝔐ato");
    QTest::newRow("aspas e barras") << QStringLiteral("x'\\\"%_");
    QTest::newRow("longo") << QStringLiteral("Notas de campo ").repeated(5000);
}

// Every way into a cell gives the same text back, and a neighbour is never
// touched by it.
void TstForms::gridTextos()
{
    QFETCH(QString, texto);
    Grid g;
    g.setCols(4);
    g.adicionaLinha({QStringLiteral("a"), texto, QStringLiteral("b")});
    const QByteArray utf8 = texto.toUtf8();
    g.adicionaLinhaUtf8({QByteArrayView("a"), QByteArrayView(utf8), QByteArrayView("b")});
    g.addItem({texto, QStringLiteral("a"), QString(), QStringLiteral("b")});
    g.setRows(5);
    g.setTextMatrix(4, 3, texto);
    QCOMPARE(g.textMatrix(1, 2), texto);
    QCOMPARE(g.textMatrix(2, 2), texto);
    QCOMPARE(g.textMatrix(3, 0), texto);
    QCOMPARE(g.textMatrix(4, 3), texto);
    QCOMPARE(g.modelo()->data(g.modelo()->index(1, 2), Qt::DisplayRole).toString(), texto);
    for (int r = 1; r <= 2; ++r) {
        QCOMPARE(g.textMatrix(r, 0), QString());
        QCOMPARE(g.textMatrix(r, 1), QStringLiteral("a"));
        QCOMPARE(g.textMatrix(r, 3), QStringLiteral("b"));
    }
    QCOMPARE(g.textMatrix(3, 1), QStringLiteral("a"));
    QCOMPARE(g.textMatrix(3, 3), QStringLiteral("b"));
    QCOMPARE(g.textMatrix(4, 2), QString());
}

// Cells rewritten many times, columns and rows cut and added, the grid
// emptied and filled again: each cell holds what was last written to it.
void TstForms::gridReescritas()
{
    Grid g;
    g.setCols(3);
    QList<QStringList> esperado; // data rows, columns 0..2
    // The first cell that differs from esperado, empty when none does.
    const auto diferenca = [&]() -> QString {
        if (g.rows() != int(esperado.size()) + 1)
            return QStringLiteral("%1 linhas").arg(g.rows());
        for (int r = 0; r < esperado.size(); ++r)
            for (int c = 0; c < g.cols(); ++c)
                if (g.textMatrix(r + 1, c) != esperado[r].value(c))
                    return QStringLiteral("linha %1, coluna %2: '%3' em vez de '%4'")
                        .arg(r + 1).arg(c).arg(g.textMatrix(r + 1, c), esperado[r].value(c));
        return {};
    };
#define CONFERE(quando) QVERIFY2(diferenca().isEmpty(), qPrintable(QStringLiteral(quando ": ") + diferenca()))
    for (int r = 0; r < 40; ++r) {
        const QStringList linha{QString(), QStringLiteral("N%1").arg(r), QStringLiteral("Toponímia %1").arg(r)};
        g.adicionaLinha({linha[1], linha[2]});
        esperado << linha;
    }
    CONFERE("preenchida");
    // Enough rewrites of one column that the replaced texts outweigh the live ones.
    for (int volta = 0; volta < 30; ++volta)
        for (int r = 0; r < 40; r += 3) {
            const QString t = QStringLiteral("v%1-%2 ").arg(volta).arg(r).repeated(volta % 4 + 1);
            g.setTextMatrix(r + 1, 2, t);
            esperado[r][2] = t;
        }
    CONFERE("reescrita");
    g.setTextMatrix(5, 1, QString());
    esperado[4][1].clear();
    CONFERE("célula esvaziada");

    g.setCols(2);
    for (QStringList &l : esperado)
        l.removeLast();
    CONFERE("coluna cortada");
    g.setCols(4);
    for (QStringList &l : esperado)
        l << QString() << QString();
    CONFERE("colunas acrescentadas");
    g.setTextMatrix(40, 3, QStringLiteral("nova"));
    esperado[39][3] = QStringLiteral("nova");

    g.setRows(11);
    esperado.resize(10);
    CONFERE("linhas cortadas");
    g.setRows(14);
    for (int i = 0; i < 3; ++i)
        esperado << QStringList{QString(), QString(), QString(), QString()};
    CONFERE("linhas acrescentadas vazias");

    g.clear();
    for (QStringList &l : esperado)
        l = QStringList{QString(), QString(), QString(), QString()};
    CONFERE("limpa");
    QCOMPARE(g.textMatrix(0, 1), QString());

    // Emptied and filled again, as every new list is: no text of the last one shows.
    g.setRows(1);
    esperado.clear();
    g.setRows(3);
    esperado << QStringList{QString(), QString(), QString(), QString()} << QStringList{QString(), QString(), QString(), QString()};
    CONFERE("vazia de novo");
    g.adicionaLinhaUtf8({"Z-1", "1", "Fim"});
    esperado << QStringList{QString(), QStringLiteral("Z-1"), QStringLiteral("1"), QStringLiteral("Fim")};
    CONFERE("preenchida de novo");
#undef CONFERE
}

void TstForms::listaGridMontaEPreenche()
{
    db::Connection cn;
    cn.open(QStringLiteral(":memory:"), true);
    cn.exec(QStringLiteral("CREATE TABLE t (k INTEGER PRIMARY KEY, dono INTEGER, v TEXT, d TEXT)"));
    cn.exec(QStringLiteral("INSERT INTO t VALUES (1, 5, 'a', '12.5'), (2, 5, NULL, '3'), (3, 6, 'c', NULL)"));
    Grid g;
    ListaGrid l;
    l.grid = &g;
    l.colunas = {{QStringLiteral("Nº"), 700, 6}, {QStringLiteral("Valor"), 2000, 2}, {QStringLiteral("Dec"), 900, 6, true}};
    l.consulta = QStringLiteral("SELECT k, v, d FROM t WHERE dono = ?1 ORDER BY k");
    l.conexao = &cn;
    l.monta();
    QCOMPARE(l.preenche(5), 2);
    QCOMPARE(g.textMatrix(1, 3), QStringLiteral("12,5"));
    QCOMPARE(g.textMatrix(2, 2), QString()); // NULL leaves the cell empty
    g.setRow(1);
    l.monta(); // rebuild: header only, no current data row
    QCOMPARE(g.rows(), 1);
    QCOMPARE(g.row(), 0);
    QCOMPARE(g.cols(), 4);
    QCOMPARE(g.textMatrix(0, 0), QString());
    QCOMPARE(g.textMatrix(0, 2), QStringLiteral("Valor"));
    QCOMPARE(g.colWidth(1), twipsParaPixels(700) * 15);
    QCOMPARE(l.preenche(6), 1);
    QCOMPARE(g.textMatrix(1, 2), QStringLiteral("c"));

    // Another list on the same grid: its own columns, nothing of the old one.
    l.colunas = {{QStringLiteral("Código"), 900, 6}, {QStringLiteral("Texto"), 2000, 2}};
    l.consulta = QStringLiteral("SELECT k, v FROM t WHERE dono = ?1 ORDER BY k");
    l.monta();
    QCOMPARE(g.cols(), 3);
    QCOMPARE(g.rows(), 1);
    QCOMPARE(g.textMatrix(0, 1), QStringLiteral("Código"));
    QCOMPARE(g.textMatrix(0, 2), QStringLiteral("Texto"));
    QCOMPARE(g.colWidth(1), twipsParaPixels(900) * 15);
    QCOMPARE(l.preenche(5), 2);
    QCOMPARE(g.textMatrix(2, 1), QStringLiteral("2"));
}

void TstForms::lookupPreenche()
{
    db::Connection cn;
    cn.open(QStringLiteral(":memory:"), true);
    cn.exec(QStringLiteral("CREATE TABLE L (C INTEGER, D TEXT)"));
    cn.exec(QStringLiteral("INSERT INTO L VALUES (1, 'Basalto'), (2, 'ácido'), (3, 'Acido'), (4, 'Zeólita')"));
    LookupCombo cb;
    QSignalSpy reacao(&cb, &QComboBox::currentIndexChanged);
    cb.preenche(cn, QStringLiteral("SELECT C, D FROM L ORDER BY D COLLATE PTBR, C"), true);
    QCOMPARE(cb.count(), 5);
    QCOMPARE(cb.itemText(0), QString());
    QCOMPARE(cb.itemData(0).toLongLong(), 0);
    // accents and case aside, the two spellings sort together
    QCOMPARE(QSet<QString>({cb.itemText(1), cb.itemText(2)}), QSet<QString>({"ácido", "Acido"}));
    QCOMPARE(cb.itemText(3), QStringLiteral("Basalto"));
    QCOMPARE(cb.currentIndex(), -1);
    QCOMPARE(reacao.size(), 0);
    QCOMPARE(cb.codigo(), 0);
    QVERIFY(cb.valor().isNull());
    cb.setCurrentIndex(0); // the blank entry counts as none
    QVERIFY(cb.valor().isNull());
    cb.setCurrentIndex(3);
    QCOMPARE(cb.codigo(), 1);
    QCOMPARE(cb.valor().toLongLong(), 1);
    // A failing query: the list is left empty (its blank entry, never the
    // entries of the fill before), the failure reaches the caller.
    QVERIFY_THROWS_EXCEPTION(db::DbError, cb.preenche(cn, QStringLiteral("SELECT C, D FROM NADA"), true));
    QCOMPARE(cb.count(), 1);
    // Qt's own completion and insertion are off.
    LookupCombo dig(LookupCombo::Digitavel);
    QVERIFY(!dig.completer());
    QCOMPARE(dig.insertPolicy(), QComboBox::NoInsert);
    QCOMPARE(dig.palette().color(QPalette::Base), QColor(0xC0, 0xFF, 0xFF));
    QVERIFY(!cb.isEditable());
}

void TstForms::completa_data()
{
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<int>("indice");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("selecionado");
    QTest::newRow("a: segunda entrada primeiro") << "a" << 1 << "Anfibolito" << "nfibolito";
    QTest::newRow("an mantém") << "an" << 1 << "Anfibolito" << "fibolito";
    QTest::newRow("and volta à primeira") << "and" << 0 << "Andesito" << "esito";
    // A text that finds no entry: the list as before it, no half-match.
    QTest::newRow("andx volta ao que era") << "andx" << -1 << "" << "";
    QTest::newRow("andx e mais teclas seguem sem achar") << "andxe" << -1 << "" << "";
    QTest::newRow("andx, Backspace: and acha de novo") << "andx<" << 0 << "Andesito" << "esito";
    QTest::newRow("ANDÉ sem caixa nem acento") << "ANDÉ" << 0 << "Andesito" << "sito";
    QTest::newRow("B maiúsculo") << "B" << 2 << "Basalto" << "asalto";
    QTest::newRow("b minúsculo") << "b" << 2 << "Basalto" << "asalto";
    QTest::newRow("Enter confirma") << "and\r" << 0 << "Andesito" << "Andesito";
    QTest::newRow("Enter sem seleção") << "\r" << -1 << "" << "";
    QTest::newRow("sem correspondência") << "z" << -1 << "" << "";
    QTest::newRow("espaço também é tratado") << " " << -1 << "" << "";
    QTest::newRow("Backspace desmarca") << "and<" << -1 << "And" << "";
    QTest::newRow("Backspace e nova letra") << "and<e" << 0 << "Andesito" << "sito";
}

void TstForms::completa()
{
    QFETCH(QString, teclas);
    QFETCH(int, indice);
    QFETCH(QString, texto);
    QFETCH(QString, selecionado);
    std::unique_ptr<LookupCombo> cb(comboRochas());
    digita(cb.get(), teclas);
    QCOMPARE(cb->currentIndex(), indice);
    QCOMPARE(cb->lineEdit()->text(), texto);
    QCOMPARE(cb->lineEdit()->selectedText(), selecionado);
}

void TstForms::completaReacaoEFoco()
{
    std::unique_ptr<LookupCombo> cb(comboRochas());
    QSignalSpy reacao(cb.get(), &QComboBox::currentIndexChanged);
    digita(cb.get(), QStringLiteral("a"));
    QCOMPARE(reacao.size(), 1);
    digita(cb.get(), QStringLiteral("n"));
    QCOMPARE(reacao.size(), 1); // same entry
    digita(cb.get(), QStringLiteral("d"));
    QCOMPARE(reacao.size(), 2);
    // Backspace: no current entry, no selection reaction, the text stays.
    digita(cb.get(), QStringLiteral("<"));
    QCOMPARE(reacao.size(), 2);
    QCOMPARE(cb->currentIndex(), -1);
    QCOMPARE(cb->currentText(), QStringLiteral("And"));
    // An accented letter reaches the search as typed, accents aside.
    tecla(cb.get(), Qt::Key_unknown, QStringLiteral("é"));
    QCOMPARE(cb->lineEdit()->text(), QStringLiteral("Andesito"));
    QCOMPARE(cb->currentIndex(), 0);
    // Focus selects the whole text.
    cb->setCurrentIndex(2);
    QFocusEvent foco(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(cb.get(), &foco);
    QCOMPARE(cb->lineEdit()->selectedText(), QStringLiteral("Basalto"));
}

void TstForms::completaFechaLista()
{
    QWidget janela;
    LookupCombo *cb = comboRochas(&janela);
    janela.show();
    cb->showPopup();
    QVERIFY(cb->view()->isVisible());
    tecla(cb, Qt::Key_unknown, QStringLiteral("b"));
    QVERIFY(!cb->view()->isVisible());
    QCOMPARE(cb->currentText(), QStringLiteral("Basalto"));
}

void TstForms::listaSemDigitacao()
{
    // A drop-down list has no type-ahead and no text field.
    LookupCombo cb(LookupCombo::Lista);
    cb.addItem(QStringLiteral("Andesito"), 1);
    cb.addItem(QStringLiteral("Anfibolito"), 2);
    cb.setCurrentIndex(-1);
    QVERIFY(!cb.lineEdit());
    QVERIFY(!cb.completa('a'));
    QTest::keyClick(&cb, Qt::Key_A); // Qt's own search: the first entry
    QCOMPARE(cb.currentIndex(), 0);
}

// Lists whose entries begin with a code, of both kinds: a typed name
// selects the entry with a word of its name beginning with it (case and
// accents aside), a digit still goes by code, and a key that finds nothing
// marks the list. The plain type-ahead's boxes keep their rule.
void TstForms::nomeDigitado_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QStringList>("entradas");
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<QString>("escolhida"); // the current entry's text; "" none
    QTest::addColumn<QString>("selecionado"); // the type-ahead's highlighted part
    QTest::addColumn<bool>("marcada");
    const QStringList datum{"1 - SAD-69", "2 - Córrego Alegre", "3 - WGS-84", "4 - SIRGAS 2000"};
    const QStringList amostra{"7   Amostra de sondagem", "9   Rocha"};
    const QStringList rochas{"120  Granito  1  11  Cota:850", "200  Filito  3  31  Cota:900",
                             "210  Quartzito  2  21  Cota:1180,5", "215  Ardósia  3  32"};
    const int L = LookupCombo::Lista, D = LookupCombo::Digitavel;
    QTest::newRow("Datum S") << L << datum << "S" << "1 - SAD-69" << "" << false;
    QTest::newRow("Datum s") << L << datum << "s" << "1 - SAD-69" << "" << false;
    QTest::newRow("Datum si") << L << datum << "si" << "4 - SIRGAS 2000" << "" << false;
    QTest::newRow("Datum ss: a seguinte com S") << L << datum << "ss" << "4 - SIRGAS 2000" << "" << false;
    QTest::newRow("Datum cor sem acento") << L << datum << "cor" << "2 - Córrego Alegre" << "" << false;
    QTest::newRow("Datum CÓRREGO") << L << datum << "CÓRREGO" << "2 - Córrego Alegre" << "" << false;
    QTest::newRow("Datum alegre: outra palavra") << L << datum << "alegre" << "2 - Córrego Alegre" << "" << false;
    QTest::newRow("Datum 3 pelo código") << L << datum << "3" << "3 - WGS-84" << "" << false;
    QTest::newRow("Datum 20: dígitos só pelo código") << L << datum << "20" << "" << "" << true;
    QTest::newRow("Datum x") << L << datum << "x" << "" << "" << true;
    QTest::newRow("Datum sadx volta a nenhum") << L << datum << "sadx" << "" << "" << true;
    QTest::newRow("Tipo Amostra r") << L << amostra << "r" << "9   Rocha" << "" << false;
    QTest::newRow("Tipo Amostra R") << L << amostra << "R" << "9   Rocha" << "" << false;
    QTest::newRow("Tipo Amostra so") << L << amostra << "so" << "7   Amostra de sondagem" << "" << false;
    QTest::newRow("Tipo Amostra 9") << L << amostra << "9" << "9   Rocha" << "" << false;
    QTest::newRow("Tipo Amostra rel") << L << amostra << "rel" << "" << "" << true;
    QTest::newRow("Rocha fil") << D << rochas << "fil" << "200  Filito  3  31  Cota:900" << "ito  3  31  Cota:900"
                               << false;
    QTest::newRow("Rocha FIL") << D << rochas << "FIL" << "200  Filito  3  31  Cota:900" << "ito  3  31  Cota:900"
                               << false;
    QTest::newRow("Rocha filit segue o nome") << D << rochas << "filit" << "200  Filito  3  31  Cota:900"
                                              << "o  3  31  Cota:900" << false;
    QTest::newRow("Rocha filx volta a nenhuma") << D << rochas << "filx" << "" << "" << true;
    QTest::newRow("Rocha q") << D << rochas << "q" << "210  Quartzito  2  21  Cota:1180,5"
                             << "uartzito  2  21  Cota:1180,5" << false;
    QTest::newRow("Rocha ardó com acento") << D << rochas << "ardó" << "215  Ardósia  3  32" << "sia  3  32" << false;
    QTest::newRow("Rocha ardo sem acento") << D << rochas << "ardo" << "215  Ardósia  3  32" << "sia  3  32" << false;
    QTest::newRow("Rocha 21 pelo código") << D << rochas << "21" << "210  Quartzito  2  21  Cota:1180,5"
                                          << "0  Quartzito  2  21  Cota:1180,5" << false;
    QTest::newRow("Rocha 2: segunda entrada primeiro") << D << rochas << "2" << "200  Filito  3  31  Cota:900"
                                                       << "00  Filito  3  31  Cota:900" << false;
    QTest::newRow("Rocha x") << D << rochas << "x" << "" << "" << true;
    // Every list: the first word or a later one, case and accents aside.
    QTest::newRow("simples: ros acha Granito Rosa")
        << D << QStringList{"Andesito", "Granito Rosa"} << "ros" << "Granito Rosa" << "a" << false;
    QTest::newRow("simples: lista sem código") << L << QStringList{"Andesito", "Granito Rosa"} << "ros"
                                               << "Granito Rosa" << "" << false;
    const QStringList sureg{"Escritório Central", "Superintendência Regional de Belém",
                            "Superintendência Regional de Belo Horizonte", "Superintendência Regional de Manaus"};
    for (const int t : {L, D}) {
        const char *k = t == L ? "lista" : "digitável";
        QTest::addRow("%s: superintendencia regional de belo, sem acento", k)
            << t << sureg << "superintendencia regional de belo" << "Superintendência Regional de Belo Horizonte"
            << (t == D ? " Horizonte" : "") << false;
        QTest::addRow("%s: SUPERINTENDÊNCIA", k) << t << sureg << "SUPERINTENDÊNCIA"
                                                 << "Superintendência Regional de Belém"
                                                 << (t == D ? " Regional de Belém" : "") << false;
        QTest::addRow("%s: belo, palavra do meio", k) << t << sureg << "belo"
                                                      << "Superintendência Regional de Belo Horizonte"
                                                      << (t == D ? " Horizonte" : "") << false;
        QTest::addRow("%s: superintendencia regional de belx não fica em Belém", k)
            << t << sureg << "superintendencia regional de belx" << "" << "" << true;
    }
    const QStringList municipios{"Belo Horizonte", "Campo Belo", "Sabará", "Santa Luzia", "São Gonçalo do Rio Abaixo",
                                 "São João del Rei"};
    for (const int t : {L, D}) {
        const char *k = t == L ? "lista" : "digitável";
        QTest::addRow("%s: sao jo", k) << t << municipios << "sao jo" << "São João del Rei"
                                       << (t == D ? "ão del Rei" : "") << false;
        QTest::addRow("%s: sao g", k) << t << municipios << "sao g" << "São Gonçalo do Rio Abaixo"
                                      << (t == D ? "onçalo do Rio Abaixo" : "") << false;
        QTest::addRow("%s: sao x não fica em Sabará", k) << t << municipios << "sao x" << "" << "" << true;
        QTest::addRow("%s: belo, primeira palavra", k) << t << municipios << "belo" << "Belo Horizonte"
                                                       << (t == D ? " Horizonte" : "") << false;
        QTest::addRow("%s: campo b", k) << t << municipios << "campo b" << "Campo Belo" << (t == D ? "elo" : "")
                                        << false;
    }
}

void TstForms::nomeDigitado()
{
    QFETCH(int, tipo);
    QFETCH(QStringList, entradas);
    QFETCH(QString, teclas);
    QFETCH(QString, escolhida);
    QFETCH(QString, selecionado);
    QFETCH(bool, marcada);
    QWidget janela;
    auto *cb = new LookupCombo(LookupCombo::Tipo(tipo), &janela);
    for (const QString &e : entradas)
        cb->addItem(e, qint64(cb->count() + 1));
    cb->setCurrentIndex(-1);
    if (cb->isEditable())
        cb->setEditText(QString());
    const QColor fundo = cb->palette().color(QPalette::Button);
    const bool propria = cb->testAttribute(Qt::WA_SetPalette);
    // The list takes the keys as one search, however slowly they come.
    const int intervalo = QApplication::keyboardInputInterval();
    QApplication::setKeyboardInputInterval(600000);
    const auto volta = qScopeGuard([intervalo] { QApplication::setKeyboardInputInterval(intervalo); });
    digita(cb, teclas);
    QCOMPARE(cb->currentIndex() >= 0 ? cb->currentText() : QString(), escolhida);
    QCOMPARE(cb->escolhido(), !escolhida.isEmpty());
    if (cb->isEditable())
        QCOMPARE(cb->lineEdit()->selectedText(), selecionado);
    QCOMPARE(cb->semCorrespondencia(), marcada);
    QCOMPARE(cb->palette().color(QPalette::Button) != fundo, marcada);
    // The mark goes once the list leaves it behind: another entry chosen.
    cb->setCurrentIndex(cb->currentIndex() == 0 ? 1 : 0);
    QVERIFY(!cb->semCorrespondencia());
    QCOMPARE(cb->palette().color(QPalette::Button), fundo);
    QCOMPARE(cb->testAttribute(Qt::WA_SetPalette), propria); // an inherited palette inherited again
}

// Keys typed while the drop-down is open go to its view: the name moves the
// highlight there, a key that finds nothing marks the list.
void TstForms::nomeNaListaAberta()
{
    QWidget janela;
    auto *cb = new LookupCombo(LookupCombo::Lista, &janela);
    for (const char *e : {"7   Amostra de sondagem", "9   Rocha"})
        cb->addItem(QString::fromUtf8(e), qint64(cb->count() + 1));
    cb->setCurrentIndex(0);
    janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&janela));
    cb->showPopup();
    QTRY_VERIFY(cb->view()->isVisible());
    // One search however slowly the keys come.
    const int intervalo = QApplication::keyboardInputInterval();
    QApplication::setKeyboardInputInterval(600000);
    const auto volta = qScopeGuard([intervalo] { QApplication::setKeyboardInputInterval(intervalo); });
    digita(cb->view(), QStringLiteral("r"));
    QCOMPARE(cb->view()->currentIndex().row(), 1);
    QVERIFY(!cb->semCorrespondencia());
    // "rz" begins no name: the highlight goes back to where it was before "r".
    digita(cb->view(), QStringLiteral("z"));
    QCOMPARE(cb->view()->currentIndex().row(), 0);
    QVERIFY(cb->semCorrespondencia());
    QTest::keyClick(cb->view(), Qt::Key_Return);
    QTRY_VERIFY(!cb->view()->isVisible());
    QCOMPARE(cb->currentIndex(), 0);
}

// A typed text that finds no entry puts the list back as it was before that
// text (the entry chosen before it, with its reaction), never a half-match;
// the mark stays while the keys go on, until the keyboard leaves.
void TstForms::voltaAoAnterior_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("antes"); // the entry chosen before the keys; -1 none
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<int>("depois");
    QTest::addColumn<bool>("marcada");
    const int L = LookupCombo::Lista, D = LookupCombo::Digitavel;
    for (const int t : {L, D}) {
        const char *k = t == L ? "lista" : "digitável";
        QTest::addRow("%s: Ouro, px volta a Ouro", k) << t << 1 << "px" << 1 << true;
        QTest::addRow("%s: Ouro, pxa segue sem achar", k) << t << 1 << "pxa" << 1 << true;
        QTest::addRow("%s: nenhuma, cx volta a nenhuma", k) << t << -1 << "cx" << -1 << true;
        QTest::addRow("%s: Ouro, pr acha Prata", k) << t << 1 << "pr" << 2 << false;
    }
}

void TstForms::voltaAoAnterior()
{
    QFETCH(int, tipo);
    QFETCH(int, antes);
    QFETCH(QString, teclas);
    QFETCH(int, depois);
    QFETCH(bool, marcada);
    QWidget janela;
    auto *l = new QVBoxLayout(&janela);
    auto *cb = new LookupCombo(LookupCombo::Tipo(tipo), &janela);
    auto *outra = new QLineEdit(&janela);
    l->addWidget(cb);
    l->addWidget(outra);
    for (const char *e : {"Cobre", "Ouro", "Prata"})
        cb->addItem(QString::fromLatin1(e), qint64(cb->count() + 1));
    cb->setCurrentIndex(antes);
    if (cb->isEditable())
        cb->setEditText(antes >= 0 ? cb->itemText(antes) : QString());
    janela.show();
    QApplication::setActiveWindow(&janela);
    QVERIFY(QTest::qWaitForWindowActive(&janela));
    cb->setFocus(Qt::TabFocusReason);
    const int intervalo = QApplication::keyboardInputInterval();
    QApplication::setKeyboardInputInterval(600000);
    const auto volta = qScopeGuard([intervalo] { QApplication::setKeyboardInputInterval(intervalo); });
    QSignalSpy reacao(cb, &QComboBox::currentIndexChanged);
    digita(cb, teclas);
    QCOMPARE(cb->currentIndex(), depois);
    if (cb->isEditable())
        QCOMPARE(cb->currentText(), depois >= 0 ? cb->itemText(depois) : QString());
    QCOMPARE(cb->semCorrespondencia(), marcada);
    // The window heard the list come back to where it stands.
    if (!reacao.isEmpty())
        QCOMPARE(reacao.last().at(0).toInt(), depois);
    // The keyboard leaves: the mark goes, the list stays as it is.
    outra->setFocus(Qt::TabFocusReason);
    QVERIFY(!cb->semCorrespondencia());
    QCOMPARE(cb->currentIndex(), depois);
}

// The program changes a type-ahead list while it holds the keyboard ("&Alterar"
// refills a window's lists after giving it the keyboard, a row shown): the
// next key starts a new search that replaces what it shows ("Cadastrar
// Substância": "p" after "&Alterar" went after "Ouro", found nothing and
// turned the list red).
void TstForms::novaBuscaAposPrograma_data()
{
    QTest::addColumn<QString>("como");
    QTest::newRow("preenchida e escolhida") << "aplica";
    QTest::newRow("voltaPara") << "voltaPara";
    QTest::newRow("setCurrentIndex") << "setCurrentIndex";
    QTest::newRow("a mesma escolhida de novo") << "mesma";
}

void TstForms::novaBuscaAposPrograma()
{
    QFETCH(QString, como);
    QWidget janela;
    auto *l = new QVBoxLayout(&janela);
    auto *cb = new LookupCombo(LookupCombo::Digitavel, &janela);
    l->addWidget(cb);
    LookupCombo::Entradas e;
    e.textos = {"Cobre", "Ouro", "Prata"};
    e.codigos = {1, 2, 3};
    cb->aplica(e);
    cb->setCurrentIndex(1);
    janela.show();
    QApplication::setActiveWindow(&janela);
    QVERIFY(QTest::qWaitForWindowActive(&janela));
    cb->setFocus(Qt::TabFocusReason);
    QCOMPARE(cb->lineEdit()->selectedText(), QStringLiteral("Ouro"));
    // The program, with the keyboard in the list.
    if (como == QLatin1String("aplica")) {
        cb->aplica(e);
        cb->setCurrentIndex(1);
    } else if (como == QLatin1String("voltaPara")) {
        cb->voltaPara(2);
    } else if (como == QLatin1String("setCurrentIndex")) {
        cb->setCurrentIndex(0);
        cb->setCurrentIndex(1);
    } else {
        cb->lineEdit()->setCursorPosition(4); // the whole text no longer selected
        const QSignalBlocker b(cb);
        cb->setCurrentIndex(-1);
        cb->setCurrentIndex(1);
    }
    QCOMPARE(cb->currentText(), QStringLiteral("Ouro"));
    digita(cb, QStringLiteral("p"));
    QCOMPARE(cb->currentText(), QStringLiteral("Prata"));
    QVERIFY(!cb->semCorrespondencia());
    digita(cb, QStringLiteral("r"));
    QCOMPARE(cb->currentText(), QStringLiteral("Prata"));
    QCOMPARE(cb->lineEdit()->selectedText(), QStringLiteral("ata"));
}

void TstForms::decimais_data()
{
    // One row per typed text; an invalid QVariant means "not a number" for
    // that reading.
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QVariant>("decimal");        // lerDecimal: typed, ","
    QTest::addColumn<QVariant>("pontoOuVirgula"); // lerDecimalPontoOuVirgula
    QTest::addColumn<QVariant>("banco");          // lerDecimalBanco: stored, "."
    QTest::addColumn<QVariant>("inteiro");        // lerInteiro
    QTest::addColumn<bool>("digitos");            // soDigitos
    QTest::addColumn<bool>("ano");                // ehAno
    const QVariant nada;
    QTest::newRow("vírgula") << "12,5" << QVariant(12.5) << QVariant(12.5) << nada << nada << false << false;
    QTest::newRow("ponto") << "12.5" << nada << QVariant(12.5) << QVariant(12.5) << nada << false << false;
    QTest::newRow("inteiro") << "12" << QVariant(12.0) << QVariant(12.0) << QVariant(12.0) << QVariant(qint64(12)) << true
                             << false;
    QTest::newRow("ano") << "2026" << QVariant(2026.0) << QVariant(2026.0) << QVariant(2026.0)
                         << QVariant(qint64(2026)) << true << true;
    QTest::newRow("ano de dois dígitos") << "26" << QVariant(26.0) << QVariant(26.0) << QVariant(26.0)
                                         << QVariant(qint64(26)) << true << false;
    QTest::newRow("ano de cinco dígitos") << "20260" << QVariant(20260.0) << QVariant(20260.0) << QVariant(20260.0)
                                          << QVariant(qint64(20260)) << true << false;
    QTest::newRow("negativo") << "-3" << QVariant(-3.0) << QVariant(-3.0) << QVariant(-3.0) << QVariant(qint64(-3))
                              << false << false;
    QTest::newRow("negativo decimal") << "-0,25" << QVariant(-0.25) << QVariant(-0.25) << nada << nada << false << false;
    QTest::newRow("sinal +") << "+1" << QVariant(1.0) << QVariant(1.0) << QVariant(1.0) << QVariant(qint64(1)) << false
                             << false;
    QTest::newRow("dois sinais") << "+-1" << nada << nada << nada << nada << false << false;
    QTest::newRow("separador à frente") << ",5" << QVariant(0.5) << QVariant(0.5) << nada << nada << false << false;
    QTest::newRow("separador no fim") << "5," << QVariant(5.0) << QVariant(5.0) << nada << nada << false << false;
    QTest::newRow("brancos em volta") << " 7,25 " << QVariant(7.25) << QVariant(7.25) << nada << nada << false << false;
    QTest::newRow("milhar e decimal") << "1.234,5" << nada << nada << nada << nada << false << false;
    QTest::newRow("duas vírgulas") << "1,2,3" << nada << nada << nada << nada << false << false;
    QTest::newRow("separador sozinho") << "," << nada << nada << nada << nada << false << false;
    QTest::newRow("expoente") << "1e5" << nada << nada << nada << nada << false << false;
    QTest::newRow("inf") << "inf" << nada << nada << nada << nada << false << false;
    QTest::newRow("letras") << "abc" << nada << nada << nada << nada << false << false;
    QTest::newRow("vazio") << "" << nada << nada << nada << nada << false << false;
    QTest::newRow("só brancos") << "  " << nada << nada << nada << nada << false << false;
    QTest::newRow("além de 64 bits") << "99999999999999999999" << QVariant(1e20) << QVariant(1e20) << QVariant(1e20) << nada
                                     << true << false;
}

void TstForms::decimais()
{
    QFETCH(QString, texto);
    QFETCH(QVariant, decimal);
    QFETCH(QVariant, pontoOuVirgula);
    QFETCH(QVariant, banco);
    QFETCH(QVariant, inteiro);
    QFETCH(bool, digitos);
    QFETCH(bool, ano);
    const auto comoVariant = [](const auto &o) { return o ? QVariant(*o) : QVariant(); };
    QCOMPARE(comoVariant(lerDecimal(texto)), decimal);
    QCOMPARE(ehDecimal(texto), decimal.isValid());
    QCOMPARE(comoVariant(lerDecimalPontoOuVirgula(texto)), pontoOuVirgula);
    QCOMPARE(comoVariant(lerDecimalBanco(texto)), banco);
    QCOMPARE(comoVariant(lerInteiro(texto)), inteiro);
    QCOMPARE(soDigitos(texto), digitos);
    QCOMPARE(ehAno(texto), ano);
}

void TstForms::decimaisIdaEVolta()
{
    // Typed "2,5" -> stored "2.5" -> shown "2,5".
    const QString banco = decimalParaBanco(QStringLiteral(" 2,5 "));
    QCOMPARE(banco, QStringLiteral("2.5"));
    QCOMPARE(decimalParaTela(banco), QStringLiteral("2,5"));
    QCOMPARE(decimalParaBanco(QStringLiteral("2.5")), QStringLiteral("2.5"));
    QCOMPARE(formataDecimal(*lerDecimalBanco(banco)), QStringLiteral("2,5"));
}

void TstForms::arredondaPar_data()
{
    QTest::addColumn<double>("valor");
    QTest::addColumn<double>("arredondado");
    QTest::newRow("meio para o par abaixo") << 90.5 << 90.0;
    QTest::newRow("meio para o par acima") << 91.5 << 92.0;
    QTest::newRow("meio de zero") << 0.5 << 0.0;
    QTest::newRow("negativo meio") << -2.5 << -2.0;
    QTest::newRow("negativo meio ímpar") << -3.5 << -4.0;
    QTest::newRow("abaixo do meio") << 45.49 << 45.0;
    QTest::newRow("acima do meio") << 45.51 << 46.0;
    QTest::newRow("inteiro") << 100.0 << 100.0;
}

void TstForms::arredondaPar()
{
    QFETCH(double, valor);
    QFETCH(double, arredondado);
    // The same under every rounding mode of the floating-point unit.
    const int modoOriginal = std::fegetround();
    for (int modo : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        std::fesetround(modo);
        const double obtido = ::arredondaPar(valor);
        std::fesetround(modoOriginal);
        QCOMPARE(obtido, arredondado);
    }
}

QTEST_MAIN(TstForms)
#include "tst_forms.moc"
