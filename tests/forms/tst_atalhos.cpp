// Buttons in sight that share an access key: Alt+letter, pressed as a user
// presses it (through the application's shortcut map, on the focused
// control), presses the one of the window's mode, where Qt alone would only
// move the focus between them and press none.
#include "Apoio.h"
#include "Conexoes.h"
#include "Montagem.h"
#include "RecordWindow.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// The outcrop's and the resource's bars in small: "&Contatos" usable in
// both modes beside "&Confirmar", "&Substância" beside "&Sair" while
// browsing.
class frmRegistroAtalhos : public RecordWindowT<frmRegistroAtalhos> {
public:
    QLineEdit *txtNome;
    QPushButton *cmdContatos, *cmdSubst;

    frmRegistroAtalhos() : RecordWindowT(QStringLiteral("frmRegistroAtalhos"))
    {
        Ficha f;
        f.titulo = QStringLiteral("Registro");
        f.tabela = QStringLiteral("TT_ATALHO");
        f.chave = QStringLiteral("COD");
        f.cabecalhoAfloramentoAtual = false;
        f.botaoGravar = BotaoGravar::cmdOK;
        declara(f);
        cmdContatos = botaoExtra(QStringLiteral("cmdContatos"), QStringLiteral("&Contatos"), QString());
        cmdSubst = botaoExtra(QStringLiteral("cmdSubst"), QStringLiteral("&Substância"), QString());
        txtNome = caixaTexto(this, QStringLiteral("txtNome"), 20);
        QGridLayout *g = nullptr;
        QGroupBox *dados = grupo(this, QStringLiteral(" Dados"), &g);
        par(g, 0, 0, this, QStringLiteral("Nome"), txtNome);
        corpo()->addWidget(dados);
        texto(txtNome, QStringLiteral("NOME"));
    }

protected:
    // As the outcrop's "&Contatos": enabled by a rule of its own, in either mode.
    void aoHabilitar(bool) override { cmdContatos->setEnabled(true); }
};

// A window without modes (a hub's shape): two buttons of one letter.
class frmSemModo : public Form {
public:
    QPushButton *cmdXis, *cmdXadrez;
    frmSemModo() : Form(QStringLiteral("frmSemModo"))
    {
        auto *h = new QHBoxLayout(this);
        h->addWidget(new QLineEdit(this));
        // Made right to left: the one read first is the left one.
        cmdXadrez = new QPushButton(QStringLiteral("&Xadrez"), this);
        cmdXadrez->setObjectName(QStringLiteral("cmdXadrez"));
        cmdXis = new QPushButton(QStringLiteral("&Xis"), this);
        cmdXis->setObjectName(QStringLiteral("cmdXis"));
        h->addWidget(cmdXis);
        h->addWidget(cmdXadrez);
    }
};

struct Ambiente {
    PastaTeste pasta;
    MessageRecorder rec;
    Ambiente()
    {
        cnPrincipal.execScript(QStringLiteral("CREATE TABLE TT_ATALHO (COD INTEGER PRIMARY KEY AUTOINCREMENT, NOME TEXT);"
                                              "INSERT INTO TT_ATALHO (NOME) VALUES ('Ponto');"));
        Forms::setFimDoPrograma([] {});
    }
    ~Ambiente()
    {
        Forms::descartaTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

using Prepara = std::function<Form *()>;

} // namespace
Q_DECLARE_METATYPE(Prepara)

class TstAtalhos : public QObject {
    Q_OBJECT
    std::unique_ptr<Ambiente> amb;

private slots:
    void init() { amb = std::make_unique<Ambiente>(); }
    void cleanup() { amb.reset(); }
    void letraDividida_data();
    void letraDividida();
};

void TstAtalhos::letraDividida_data()
{
    QTest::addColumn<Prepara>("prepara");
    QTest::addColumn<int>("tecla");
    QTest::addColumn<QStringList>("dividem"); // the buttons in sight and enabled with the letter
    QTest::addColumn<QString>("apertado");
    auto navegando = [] {
        frmRegistroAtalhos::pk = 1;
        return static_cast<Form *>(&Forms::get<frmRegistroAtalhos>());
    };
    auto editando = [navegando] {
        Form *f = navegando();
        static_cast<frmRegistroAtalhos *>(f)->Alterar();
        return f;
    };
    auto novo = [] {
        frmRegistroAtalhos::pk = 0;
        return static_cast<Form *>(&Forms::get<frmRegistroAtalhos>());
    };
    QTest::newRow("editando: Confirmar, não Contatos")
        << Prepara(editando) << int(Qt::Key_C) << QStringList{"cmdContatos", "cmdOK"} << "cmdOK";
    QTest::newRow("registro novo: Confirmar, não Contatos")
        << Prepara(novo) << int(Qt::Key_C) << QStringList{"cmdContatos", "cmdOK"} << "cmdOK";
    QTest::newRow("navegando: Substância, não Sair")
        << Prepara(navegando) << int(Qt::Key_S) << QStringList{"cmdSair", "cmdSubst"} << "cmdSubst";
    QTest::newRow("sem modo: o primeiro lido")
        << Prepara([] { return static_cast<Form *>(new frmSemModo); }) << int(Qt::Key_X)
        << QStringList{"cmdXadrez", "cmdXis"} << "cmdXis";
}

void TstAtalhos::letraDividida()
{
    QFETCH(Prepara, prepara);
    QFETCH(int, tecla);
    QFETCH(QStringList, dividem);
    QFETCH(QString, apertado);
    Form *f = prepara();
    std::unique_ptr<Form> propria(Forms::carregadas().contains(f) ? nullptr : f);
    f->show();
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f));

    QStringList nomes;
    QList<QAbstractButton *> botoes;
    for (QAbstractButton *b : f->findChildren<QAbstractButton *>())
        if (b->isVisible() && b->isEnabled() && b->shortcut() == QKeySequence(Qt::ALT | Qt::Key(tecla))) {
            nomes << b->objectName();
            botoes << b;
        }
    nomes.sort();
    QCOMPARE(nomes, dividem);

    QList<std::shared_ptr<QSignalSpy>> espioes;
    for (QAbstractButton *b : botoes)
        espioes << std::make_shared<QSignalSpy>(b, &QAbstractButton::pressed);
    QWidget *foco = QApplication::focusWidget() ? QApplication::focusWidget() : f;
    QTest::keyClick(foco, Qt::Key(tecla), Qt::AltModifier);
    QStringList apertados;
    for (qsizetype i = 0; i < botoes.size(); ++i)
        if (!espioes[i]->isEmpty())
            apertados << botoes[i]->objectName();
    // The press's click is held back: the reactions are not what is checked.
    for (QAbstractButton *b : botoes)
        b->blockSignals(true);
    QTRY_VERIFY(std::none_of(botoes.begin(), botoes.end(), [](QAbstractButton *b) { return b->isDown(); }));
    for (QAbstractButton *b : botoes)
        b->blockSignals(false);
    QCOMPARE(apertados, QStringList{apertado});
}

QTEST_MAIN(TstAtalhos)
#include "tst_atalhos.moc"
