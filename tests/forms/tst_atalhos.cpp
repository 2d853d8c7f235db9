// Access keys of windows whose captions ask for one letter twice: every
// letter drawn, pressed as a user presses it (through the application's
// shortcut map, on the focused control), presses the control it is drawn
// under and nothing else; the captions that gave way are the ones written
// below. And a delete is never what one key answers: its question keeps
// the row on Return, Space and Escape.
#include "Apoio.h"
#include "Conexoes.h"
#include "Declaracoes.h"
#include "LetrasDaJanela.h"
#include "Montagem.h"
#include "RecordWindow.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// The rock's, the outcrop's and the resource's bars in small: "&Contatos"
// usable in both modes beside "&Confirmar", "&Substância" beside "&Sair",
// "&Petrografia" beside "A&pagar", and a label "&Contato" for its input.
class frmRegistroAtalhos : public RecordWindowT<frmRegistroAtalhos> {
public:
    QLineEdit *txtNome;
    QPushButton *cmdContatos, *cmdSubst, *cmdPetro;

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
        cmdPetro = botaoExtra(QStringLiteral("cmdPetro"), QStringLiteral("&Petrografia"), QString());
        txtNome = caixaTexto(this, QStringLiteral("txtNome"), 20);
        auto *g = new QGridLayout;
        auto *rotulo = new QLabel(QStringLiteral("&Contato"), this);
        rotulo->setObjectName(QStringLiteral("lblNome"));
        rotulo->setBuddy(txtNome);
        g->addWidget(rotulo, 0, 0);
        g->addWidget(txtNome, 1, 0);
        corpo()->addWidget(grupo(this, QStringLiteral(" Dados"), g));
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
                                              "INSERT INTO TT_ATALHO (NOME) VALUES ('Ponto'), ('Rocha');"));
        Forms::setFimDoPrograma([] {});
    }
    ~Ambiente()
    {
        Forms::descartaTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

qint64 linhas()
{
    return cnPrincipal.scalar(QStringLiteral("SELECT COUNT(*) FROM TT_ATALHO"))->toLongLong();
}

frmRegistroAtalhos *navegando()
{
    frmRegistroAtalhos::pk = 1;
    return &Forms::get<frmRegistroAtalhos>();
}

void mostra(Form *f)
{
    f->show();
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f));
}

using Prepara = std::function<Form *()>;
using Legendas = QHash<QString, QString>;

} // namespace
Q_DECLARE_METATYPE(Prepara)
Q_DECLARE_METATYPE(Legendas)

class TstAtalhos : public QObject {
    Q_OBJECT
    std::unique_ptr<Ambiente> amb;

private slots:
    void init() { amb = std::make_unique<Ambiente>(); }
    void cleanup() { amb.reset(); }
    void cadaLetraAperta_data();
    void cadaLetraAperta();
    void legendaTrocadaNaHora();
    void perguntaDeExclusao_data();
    void perguntaDeExclusao();
};

void TstAtalhos::cadaLetraAperta_data()
{
    QTest::addColumn<Prepara>("prepara");
    QTest::addColumn<Legendas>("legendas"); // the captions the letters were handed out to
    auto editando = [] {
        frmRegistroAtalhos *f = navegando();
        f->Alterar();
        return static_cast<Form *>(f);
    };
    QTest::newRow("navegando: Sair fica com S, A&pagar cede a Petrografia")
        << Prepara([] { return static_cast<Form *>(navegando()); })
        << Legendas{{"cmdSair", "&Sair"}, {"cmdSubst", "S&ubstância"}, {"cmdPetro", "&Petrografia"},
                    {"cmdDelete", "Apa&gar"}, {"cmdContatos", "&Contatos"}, {"lblNome", "C&ontato"}};
    QTest::newRow("editando: Confirmar fica com C")
        << Prepara(editando)
        << Legendas{{"cmdOK", "&Confirmar"}, {"cmdContatos", "C&ontatos"}, {"lblNome", "Co&ntato"},
                    {"cmdDelete", "&Apagar"}, {"cmdSubst", "S&ubstância"}};
    QTest::newRow("de volta à navegação: as letras de antes")
        << Prepara([editando] {
               auto *f = static_cast<frmRegistroAtalhos *>(editando());
               f->cmdCancel->click();
               return static_cast<Form *>(f);
           })
        << Legendas{{"cmdContatos", "&Contatos"}, {"cmdDelete", "Apa&gar"}, {"lblNome", "C&ontato"}};
    QTest::newRow("registro novo")
        << Prepara([] {
               frmRegistroAtalhos::pk = 0;
               return static_cast<Form *>(&Forms::get<frmRegistroAtalhos>());
           })
        << Legendas{{"cmdOK", "&Confirmar"}, {"cmdContatos", "C&ontatos"}};
    QTest::newRow("sem modo: o primeiro lido fica com a letra")
        << Prepara([] { return static_cast<Form *>(new frmSemModo); })
        << Legendas{{"cmdXis", "&Xis"}, {"cmdXadrez", "X&adrez"}};
    QTest::newRow("um atalho da janela guarda a sua letra")
        << Prepara([] {
               auto *f = new frmSemModo;
               new QShortcut(QKeySequence(Qt::ALT | Qt::Key_X), f);
               return static_cast<Form *>(f);
           })
        << Legendas{{"cmdXis", "X&is"}, {"cmdXadrez", "X&adrez"}};
}

// Shown, then every letter in sight pressed; the letters given way are
// those written.
void TstAtalhos::cadaLetraAperta()
{
    QFETCH(Prepara, prepara);
    QFETCH(Legendas, legendas);
    Form *f = prepara();
    std::unique_ptr<Form> propria(Forms::carregadas().contains(f) ? nullptr : f);
    mostra(f);
    QCoreApplication::processEvents();
    for (auto it = legendas.cbegin(); it != legendas.cend(); ++it) {
        auto *w = f->findChild<QWidget *>(it.key());
        QVERIFY2(w, qPrintable(it.key()));
        QCOMPARE(letras::legendaDe(w), it.value());
    }
    const QStringList falhas = letras::confere(f, QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join(QLatin1Char('\n'))));
}

// Captions a window writes while shown, a key pressed at once, with no
// event in between: the letters are handed out before the key is matched.
void TstAtalhos::legendaTrocadaNaHora()
{
    frmSemModo f;
    mostra(&f);
    QCoreApplication::processEvents();
    f.cmdXadrez->setText(QStringLiteral("&Zulu"));
    f.cmdXis->setText(QStringLiteral("&Zebra"));
    QCOMPARE(letras::aperta(&f, f.cmdXis, QStringLiteral("Z")), QString());
    QCOMPARE(f.cmdXis->text(), QStringLiteral("&Zebra"));
    QCOMPARE(f.cmdXadrez->text(), QStringLiteral("Z&ulu"));
    QCOMPARE(letras::aperta(&f, f.cmdXadrez, QStringLiteral("U")), QString());
}

void TstAtalhos::perguntaDeExclusao_data()
{
    // The question: a delete, or leaving a window whose typing was not saved
    // (Alt+S, Return threw away a new outcrop typed in full).
    QTest::addColumn<bool>("sair");
    QTest::addColumn<int>("tecla");
    for (const bool sair : {false, true}) {
        const char *q = sair ? "sair sem gravar" : "exclusão";
        QTest::addRow("%s, Return", q) << sair << int(Qt::Key_Return);
        QTest::addRow("%s, Enter", q) << sair << int(Qt::Key_Enter);
        QTest::addRow("%s, Espaço", q) << sair << int(Qt::Key_Space);
        QTest::addRow("%s, Esc", q) << sair << int(Qt::Key_Escape);
    }
}

// The delete's own letter (or "&Sair"'s over typed work), then one key on
// the question as the program shows it: the row (or the typing) stays, and
// the question told its default.
void TstAtalhos::perguntaDeExclusao()
{
    QFETCH(bool, sair);
    QFETCH(int, tecla);
    frmRegistroAtalhos *f = navegando();
    mostra(f);
    QCoreApplication::processEvents();
    QPointer<frmRegistroAtalhos> pf(f);
    if (sair) {
        f->Alterar();
        QVERIFY(f->emEdicao());
        f->txtNome->setFocus();
        f->txtNome->selectAll();
        QTest::keyClicks(f->txtNome, QStringLiteral("Ponto de coleta"));
        QCoreApplication::processEvents();
    }
    const QString letra = letras::letraDesenhada((sair ? f->cmdSair : f->cmdDelete)->text());
    QVERIFY(!letra.isEmpty());
    setMessageSink(nullptr); // the boxes the program shows
    struct Volta {
        MessageSink *r;
        ~Volta() { setMessageSink(r); }
    } volta{&amb->rec};
    QString pergunta;
    bool cancelarPadrao = false;
    bool ficouAberta = false; // the key did not answer the box
    QTimer olho;
    olho.setInterval(20);
    connect(&olho, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || !box->isActiveWindow())
            return;
        olho.stop();
        pergunta = box->text();
        cancelarPadrao = box->defaultButton() == box->button(QMessageBox::Cancel);
        QWidget *foco = QApplication::focusWidget() && QApplication::focusWidget()->window() == box
                            ? QApplication::focusWidget()
                            : static_cast<QWidget *>(box);
        QTest::keyClick(foco, Qt::Key(tecla));
        if (QApplication::activeModalWidget() == box) {
            ficouAberta = true;
            box->done(QMessageBox::Cancel);
        }
    });
    olho.start();
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : f, Qt::Key(QKeySequence(letra)[0].key()),
                    Qt::AltModifier);
    QTRY_VERIFY(!pergunta.isEmpty());
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(pergunta, sair ? frase::sairSemGravar : QStringLiteral("Deseja realmente excluir este item?"));
    QVERIFY(cancelarPadrao);
    QVERIFY(!ficouAberta);
    QCOMPARE(linhas(), qint64(2));
    if (sair) {
        QCoreApplication::processEvents();
        QVERIFY(pf && Forms::isLoaded<frmRegistroAtalhos>() && pf->emEdicao());
        QCOMPARE(pf->txtNome->text(), QStringLiteral("Ponto de coleta"));
    }

    // The recorder sees the same default.
    setMessageSink(&amb->rec);
    amb->rec.responde(MsgResposta::Cancelar);
    (sair ? f->cmdSair : f->cmdDelete)->click();
    QCOMPARE(amb->rec.caixas.size(), 1);
    QCOMPARE(amb->rec.caixas[0].padrao, MsgResposta::Cancelar);
    QCOMPARE(amb->rec.caixas[0].botoes, MsgBotoes::OkCancelar);
    QCOMPARE(linhas(), qint64(2));
}

QTEST_MAIN(TstAtalhos)
#include "tst_atalhos.moc"
