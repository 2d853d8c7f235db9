// The program's message boxes under a real window manager (openbox on Xvfb):
// a box of a short text must be wide enough for its whole title in the
// title bar, beside the bar's icon and buttons, for every title the program
// gives its boxes; a web address or a file path in a box's text stays whole
// on one line.
//
// The executable runs itself again on the virtual display; with
// BRELVO_FOTOS_CAIXAS set to a folder it leaves there a picture of the
// screen with each box up.

#include "Mensagens.h"
#include "QuadroX.h"
#include "TelaVirtual.h"
#include "frmMain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTemporaryDir>
#include <QMessageBox>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <QtTest>

namespace {

const char *kNaTela = "--na-tela";

struct Medida {
    QRect quadro;  // the frame as the window manager drew it
    QRect cliente; // the box itself
    int larguraTitulo = 0;
};

} // namespace

// On the virtual screen: each box shown as the program shows it.
class TstCaixasNaTela : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void tituloInteiro_data();
    void tituloInteiro();
    void enderecoInteiro_data();
    void enderecoInteiro();
};

void TstCaixasNaTela::initTestCase()
{
    // On a loaded machine openbox may still be starting.
    const QString erro = esperaGerenciador(30000);
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
}

void TstCaixasNaTela::tituloInteiro_data()
{
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<int>("icone");
    QTest::addColumn<int>("botoes");
    QTest::addColumn<QString>("texto");
    // Every title the program's boxes carry, with the shortest texts they show.
    QTest::newRow("Atenção") << kTituloAtencao << int(MsgIcone::Informacao) << int(MsgBotoes::Ok)
                             << QStringLiteral("Valor inválido");
    QTest::newRow("Atenção sem ícone") << kTituloAtencao << int(MsgIcone::Nenhum) << int(MsgBotoes::Ok)
                                       << QStringLiteral("12.5");
    QTest::newRow("Brelvo") << kTituloBrelvo << int(MsgIcone::Informacao) << int(MsgBotoes::Ok)
                            << QStringLiteral("Escolha um afloramento.");
    QTest::newRow("Brelvo sem ícone") << kTituloBrelvo << int(MsgIcone::Nenhum) << int(MsgBotoes::Ok)
                                      << QStringLiteral("Ok");
    QTest::newRow("Aviso") << kTituloAviso << int(MsgIcone::Aviso) << int(MsgBotoes::Ok) << QStringLiteral("Aviso");
    QTest::newRow("Zorv") << kTituloPrograma << int(MsgIcone::Nenhum) << int(MsgBotoes::SimNao)
                          << QStringLiteral("Atualizar?");
    QTest::newRow("Zorv com aviso") << kTituloPrograma << int(MsgIcone::Aviso) << int(MsgBotoes::Ok)
                                    << QStringLiteral("x");
}

void TstCaixasNaTela::tituloInteiro()
{
    QFETCH(QString, titulo);
    QFETCH(int, icone);
    QFETCH(int, botoes);
    QFETCH(QString, texto);
    Medida m;
    bool vista = false;
    QTimer vigia;
    vigia.setInterval(20);
    QElapsedTimer desde;
    desde.start();
    QRect anterior;
    int estavel = 0;
    connect(&vigia, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || !box->windowHandle())
            return;
        // Framed once the frame is taller than the box (the title bar), and
        // measured once it has stayed put for a moment.
        const QRect quadro = quadroNoServidor(box->windowHandle());
        const bool emoldurada = quadro.height() > box->height();
        estavel = (emoldurada && quadro == anterior) ? estavel + 1 : 0;
        anterior = quadro;
        if (estavel < 10 && desde.elapsed() < prazoTeste(10000))
            return;
        vigia.stop();
        vista = emoldurada;
        m.quadro = quadro;
        m.cliente = box->geometry();
        QFont f = box->font();
        f.setBold(true);
        m.larguraTitulo = QFontMetrics(f).horizontalAdvance(titulo.trimmed());
        const QString pasta = qEnvironmentVariable("BRELVO_FOTOS_CAIXAS");
        if (!pasta.isEmpty())
            box->screen()->grabWindow(0).save(QDir(pasta).filePath(QStringLiteral("caixa_%1.png")
                                                                      .arg(QString::fromUtf8(QTest::currentDataTag())
                                                                               .replace(QLatin1Char(' '), QLatin1Char('_')))));
        box->done(QMessageBox::Ok);
    });
    vigia.start();
    MsgCaixa(static_cast<MsgIcone>(icone), titulo, texto, static_cast<MsgBotoes>(botoes));
    QVERIFY2(vista, "a caixa não recebeu a moldura do gerenciador de janelas");
    // The title bar's height as drawn: the frame's top above the box.
    const int barra = m.cliente.top() - m.quadro.top();
    QVERIFY2(barra > 0, qPrintable(QStringLiteral("quadro %1,%2 %3x%4, caixa %5,%6")
                                       .arg(m.quadro.x()).arg(m.quadro.y()).arg(m.quadro.width()).arg(m.quadro.height())
                                       .arg(m.cliente.x()).arg(m.cliente.y())));
    // Beside the title the bar holds the window's icon and three buttons,
    // each about as wide as the bar is high, and the paddings between them
    // and at its ends: with openbox's own theme, about five and a half bar
    // heights in all (a box that leaves only five shows "At… ão").
    const int precisa = m.larguraTitulo + 11 * barra / 2;
    QVERIFY2(m.quadro.width() >= precisa,
             qPrintable(QStringLiteral("\"%1\": moldura de %2 px; o título (%3 px) com o ícone e os botões da barra "
                                       "(%4 px de altura) pede %5 px")
                            .arg(titulo).arg(m.quadro.width()).arg(m.larguraTitulo).arg(barra).arg(precisa)));
}

void TstCaixasNaTela::enderecoInteiro_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("inteiros"); // each on one line of the box, all of it
    // A manual in a program folder some levels down a user's folder.
    const QString manual = QDir::toNativeSeparators(
        QStringLiteral("/home/geologa-campo/Documentos/brelvo-4.2/programa/help/Manual_BRELVO.pdf"));
    QTest::newRow("A&juda sem leitor de PDF") << frmMain::kSemLeitorPdf + frmMain::kLocalManual.arg(manual)
                                             << QStringList{QStringLiteral("https://okular.kde.org,"), manual + u'.'};
    const QString banco = QDir::toNativeSeparators(QStringLiteral("/home/geologa-campo/brelvo-4.2/programa/bd/brelvo.db"));
    QTest::newRow("sem permissão") << kMsgSemPermissao.arg(banco) << QStringList{banco};
}

// The lines of the box's text as its label lays them out (a plain text
// wrapped at word boundaries within the label), with the joiners it may
// hold taken out, and how wide each is.
static QList<QPair<QString, qreal>> linhasDoRotulo(const QLabel *rotulo)
{
    QTextDocument d;
    d.setDefaultFont(rotulo->font());
    d.setDocumentMargin(0);
    QTextOption o;
    o.setWrapMode(QTextOption::WordWrap);
    d.setDefaultTextOption(o);
    d.setPlainText(rotulo->text());
    d.setTextWidth(rotulo->contentsRect().width());
    d.size(); // lays it out
    QList<QPair<QString, qreal>> linhas;
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
        for (int i = 0; i < b.layout()->lineCount(); ++i) {
            const QTextLine l = b.layout()->lineAt(i);
            linhas.append({b.text().mid(l.textStart(), l.textLength()).remove(QChar(0x2060)).trimmed(),
                           l.naturalTextWidth()});
        }
    }
    return linhas;
}

void TstCaixasNaTela::enderecoInteiro()
{
    QFETCH(QString, texto);
    QFETCH(QStringList, inteiros);
    QList<QPair<QString, qreal>> linhas;
    int largura = 0;
    QString copiado;
    QTimer vigia;
    vigia.setInterval(20);
    connect(&vigia, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        vigia.stop();
        auto *rotulo = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        if (rotulo) {
            linhas = linhasDoRotulo(rotulo);
            largura = rotulo->contentsRect().width();
            // The text selected whole and copied, as a user copies the path.
            QApplication::clipboard()->clear();
            rotulo->setSelection(0, int(rotulo->text().size()));
            rotulo->setFocus();
            QTest::keyClick(rotulo, Qt::Key_C, Qt::ControlModifier);
            copiado = QApplication::clipboard()->text();
        }
        box->done(QMessageBox::Ok);
    });
    vigia.start();
    MsgCaixa(MsgIcone::Aviso, kTituloAviso, texto);
    QVERIFY2(!linhas.isEmpty(), "a caixa não apareceu");
    QStringList vistas;
    for (const auto &l : std::as_const(linhas))
        vistas << QStringLiteral("\"%1\" (%2 px)").arg(l.first).arg(qRound(l.second));
    for (const QString &inteiro : std::as_const(inteiros)) {
        const bool numaLinha = std::any_of(linhas.cbegin(), linhas.cend(), [&](const QPair<QString, qreal> &l) {
            return l.first.contains(inteiro) && l.second <= largura + 1;
        });
        QVERIFY2(numaLinha, qPrintable(QStringLiteral("\"%1\" não está inteiro numa linha da caixa de %2 px: %3")
                                           .arg(inteiro).arg(largura).arg(vistas.join(QStringLiteral(", ")))));
        QVERIFY2(copiado.contains(inteiro), qPrintable(QStringLiteral("copiado: ") + copiado));
    }
}

// Offscreen: a display and a window manager for the test above.
class TstCaixasXvfb : public QObject {
    Q_OBJECT
private slots:
    void displayEmDuasEscritas();
    void caixas();
};

// Xvfb writes its display's number and the line's end in two writes; on a
// busy machine the line comes in pieces, a while apart, and the start waits
// for the whole of it.
void TstCaixasXvfb::displayEmDuasEscritas()
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        QSKIP("Xvfb não encontrado (pacote xvfb)");
    QTemporaryDir dir;
    const QString lento = dir.filePath(QStringLiteral("Xvfb-lento"));
    QFile f(lento);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral(R"(#!/bin/bash
d=$(mktemp -d)
mkfifo "$d/n"
(IFS= read -r n <"$d/n"; printf '%s' "$n"; for i in 1 2 3 4 5 6; do sleep 0.2; printf ' '; done; printf '\n'; rm -rf "$d") &
exec '%1' "$@" >"$d/n"
)").arg(xvfb).toUtf8());
    f.close();
    QVERIFY(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    TelaVirtual x;
    QVERIFY2(x.inicia(QStringLiteral("640x480x24"), lento), qPrintable(x.erro()));
    QVERIFY2(x.display().size() > 1, qPrintable(x.display()));
}

void TstCaixasXvfb::caixas()
{
    TelaVirtual x;
    if (!x.inicia(QStringLiteral("1366x768x24")) || !x.iniciaGerenciador()) {
        if (x.faltaFerramenta())
            QSKIP(qPrintable(x.erro()));
        QFAIL(qPrintable(x.erro()));
    }
    QByteArray saida;
    QVERIFY2(x.executa(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kNaTela)}, 120000, &saida),
             saida.constData());
}

int main(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], kNaTela) == 0) {
        std::vector<char *> args{argv[0]};
        for (int i = 2; i < argc; ++i)
            args.push_back(argv[i]);
        int n = int(args.size());
        QApplication app(n, args.data());
        TstCaixasNaTela t;
        return QTest::qExec(&t, n, args.data());
    }
    QApplication app(argc, argv);
    TstCaixasXvfb t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_caixas_xvfb.moc"
