// Illustrations of an outcrop: the photo rules of fotos/, the record window
// with its file browser and preview, and the list.
#include "ApoioFilhos.h"
#include "Colagem.h"
#include "Auxiliares.h"
#include "Conexoes.h"
#include "EsperaBanco.h"
#include "OutroPrograma.h"
#include "PastaPrograma.h"
#include "frmIlustracoes.h"
#include "NavegadorFotos.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>
#include <sys/stat.h>

namespace {
// Per-test fixture, built in init and destroyed in cleanup, so every test function starts with a
// fresh outside folder. Besides what AmbienteAfloramento supplies, it points the record window's
// browse folder at that outside folder for the whole test.
struct Ambiente : AmbienteAfloramento {
    QTemporaryDir fora; // photos chosen outside the program
    // Taken when the fixture is built, before any window opens, so cleanup can prove that neither
    // the window nor its browser changed the process's working folder.
    QString pastaInicial = QDir::currentPath();
    // pastaNavegacao is reached through the class, so every record window sees it; setting it here
    // makes abre(-1) open the browser in the outside folder rather than anywhere else.
    Ambiente() { frmIncluir_Ilustracao::pastaNavegacao = fora.path(); }
    // Cleared so the next test, with its own temporary folder, does not start from a path that no
    // longer exists.
    ~Ambiente() { frmIncluir_Ilustracao::pastaNavegacao.clear(); }
};

// A small JPEG whose colour tells the content apart.
void criaJpeg(const QString &caminho, QColor cor)
{
    // The fill colour makes the bytes differ between photos: copiaParaFotos uses dark green for
    // the chosen photo and dark red for "outra", so equal bytes mean the same photo. The white
    // diagonal only adds detail to the image.
    QImage img(160, 120, QImage::Format_RGB32);
    img.fill(cor);
    QPainter p(&img);
    p.setPen(Qt::white);
    p.drawLine(0, 0, 159, 119);
    p.end();
    // Saving as "JPG" needs Qt's image format plugin; a failed save is recorded as a test failure
    // here.
    QVERIFY(img.save(caminho, "JPG"));
}

// Reads the whole file; a file that is absent or cannot be opened reads as an empty array.
QByteArray conteudo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList arquivosEmFotos() { return QDir(fotos::pasta()).entryList(QDir::Files, QDir::Name); }
// Every file of fotos/, a save's own hidden copy too.
QStringList todosEmFotos() { return QDir(fotos::pasta()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

// In these tests -1 opens a new illustration, which starts in edit mode; a stored key opens that
// record for browsing.
frmIncluir_Ilustracao &abre(qint64 pk) { return abreEditor<frmIncluir_Ilustracao>(pk); }

// Writes the row straight to BV_ILUSTRACOES, without the window and without touching fotos/, so a
// test can store a name whose file is absent or invalid. The four values bind to ?1..?4 in order,
// and the new key comes from lastInsertId.
qint64 insereIlustracao(qint64 aflo, int tipo, const QString &nome, const QString &legenda = QStringLiteral("leg"))
{
    cnPrincipal.exec(QStringLiteral("INSERT INTO BV_ILUSTRACOES (COD_AFLORAMENTO_TEMP, COD_TIPO_ILUSTRACAO, "
                                    "LEGENDA_ILUSTRACAO, NAME) VALUES (?1, ?2, ?3, ?4)"),
                     {aflo, tipo, legenda, nome});
    return cnPrincipal.lastInsertId();
}

// The preview counts as showing a photo only when the label holds a pixmap; a text warning (as in
// abreGravada) leaves the pixmap null.
bool temFoto(const QLabel *l) { return !l->pixmap().isNull(); }
} // namespace

// Each private slot below is one test function; a slot ending in _data fills the rows that the
// slot of the same name, without the suffix, runs once per row.
class TstJanelaIlustracoes : public QObject {
    Q_OBJECT
    std::unique_ptr<Ambiente> amb;
    // The fixture's message recorder: caixas holds the message boxes shown, and textos() gives
    // their texts; limpa() empties it between steps.
    MessageRecorder &rec() { return amb->rec; }
    // Absolute path inside the outside folder; a name with a subfolder, such as "sub/b.JPG",
    // resolves below it.
    QString fora(const QString &nome) const { return QDir(amb->fora.path()).filePath(nome); }

private slots:
    // QtTest calls init before each test function and each data row, so no state from a previous
    // row survives.
    void init() { amb = std::make_unique<Ambiente>(); }
    void cleanup()
    {
        const QString inicial = amb->pastaInicial;
        // The fixture is destroyed first so the check also covers what its teardown does to the
        // working folder.
        amb.reset();
        QCOMPARE(QDir::currentPath(), inicial); // never moved
    }

    void copiaParaFotos_data();
    void copiaParaFotos();
    void semPastaFotos();
    void nomeGuardado_data();
    void nomeGuardado();
    void incluiComFoto();
    void mesmoNomeOutroConteudoNaJanela();
    void abreGravada_data();
    void abreGravada();
    void legendaNoLimite_data();
    void legendaNoLimite();
    void legendaComOBotaoDoMeio();
    void legendaInteira_data();
    void legendaInteira();
    void verificacoes_data();
    void verificacoes();
    void apagar();
    void navegador();
    void lista();
    void fotoComAPartilhaDaPasta();
    void desistenciaNaoDeixaFoto_data();
    void desistenciaNaoDeixaFoto();
};

// Rows for fotos::trazParaFotos. "igual" puts a copy of the chosen photo at that name and "outra"
// a different photo. The name taken is the chosen name when it is free or already holds the same
// bytes; otherwise a suffix _2, _3... is tried in turn. For example, with foto.jpg holding another
// photo and foto_2.jpg holding the same one, foto_2.jpg is reused and nothing is added.
void TstJanelaIlustracoes::copiaParaFotos_data()
{
    QTest::addColumn<QString>("jaEmFotos");     // what fotos/foto.jpg holds first: "", "igual", "outra"
    QTest::addColumn<QString>("segundoLivre");  // what fotos/foto_2.jpg holds first
    QTest::addColumn<bool>("escolhidaEmFotos"); // the chosen file is fotos/foto.jpg itself
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("novos");             // files added to fotos/
    QTest::newRow("nome novo: copiado") << "" << "" << false << "foto.jpg" << 1;
    QTest::newRow("mesmo nome, mesmo conteúdo: reaproveitado") << "igual" << "" << false << "foto.jpg" << 0;
    QTest::newRow("mesmo nome, outro conteúdo: nome livre") << "outra" << "" << false << "foto_2.jpg" << 1;
    QTest::newRow("nome livre já com o mesmo conteúdo") << "outra" << "igual" << false << "foto_2.jpg" << 0;
    QTest::newRow("segundo nome também ocupado") << "outra" << "outra" << false << "foto_3.jpg" << 1;
    // A photo chosen from fotos/ itself keeps its own name, and nothing is copied.
    QTest::newRow("escolhida dentro de fotos") << "" << "" << true << "foto.jpg" << 0;
}

void TstJanelaIlustracoes::copiaParaFotos()
{
    QFETCH(QString, jaEmFotos);
    QFETCH(QString, segundoLivre);
    QFETCH(bool, escolhidaEmFotos);
    QFETCH(QString, nome);
    QFETCH(int, novos);
    const QDir f(fotos::pasta());
    criaJpeg(fora(QStringLiteral("foto.jpg")), Qt::darkGreen);
    criaJpeg(fora(QStringLiteral("outra.jpg")), Qt::darkRed);
    // Puts either the chosen green photo ("igual") or the red one into fotos/ under alvo; an empty
    // value leaves that name free.
    auto poe = [&](const QString &oque, const QString &alvo) {
        if (!oque.isEmpty())
            QVERIFY(QFile::copy(fora(oque == QStringLiteral("igual") ? QStringLiteral("foto.jpg") : QStringLiteral("outra.jpg")),
                                f.filePath(alvo)));
    };
    poe(jaEmFotos, QStringLiteral("foto.jpg"));
    poe(segundoLivre, QStringLiteral("foto_2.jpg"));
    QString origem = fora(QStringLiteral("foto.jpg"));
    // Makes the chosen file fotos/foto.jpg itself, so the call gets a source that is already
    // inside fotos/.
    if (escolhidaEmFotos) {
        QVERIFY(QFile::copy(origem, f.filePath(QStringLiteral("foto.jpg"))));
        origem = f.filePath(QStringLiteral("foto.jpg"));
    }
    // Names and bytes of everything present before the call, to prove below that the call
    // overwrote none of them.
    const QStringList antes = arquivosEmFotos();
    QMap<QString, QByteArray> conteudos;
    for (const QString &a : antes)
        conteudos[a] = conteudo(f.filePath(a));

    QCOMPARE(fotos::trazParaFotos(origem), nome);
    // Hidden files are counted too, so a hidden copy left behind would break the count. For
    // example, in "segundo nome também ocupado" two files were present and one is added, giving 3.
    QCOMPARE(todosEmFotos().size(), antes.size() + novos);
    // the stored name holds the chosen photo; nothing there was replaced
    QCOMPARE(conteudo(f.filePath(nome)), conteudo(fora(QStringLiteral("foto.jpg"))));
    for (auto it = conteudos.cbegin(); it != conteudos.cend(); ++it)
        QCOMPARE(conteudo(f.filePath(it.key())), it.value());
}

// With fotos/ removed, trazParaFotos throws std::runtime_error; the window must turn that into the
// support report, stay in edit mode and store no row.
void TstJanelaIlustracoes::semPastaFotos()
{
    criaJpeg(fora(QStringLiteral("foto.jpg")), Qt::blue);
    QVERIFY(QDir(fotos::pasta()).removeRecursively());
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, fotos::trazParaFotos(fora(QStringLiteral("foto.jpg"))));

    // in the window: the support report, nothing stored
    frmIncluir_Ilustracao &w = abre(-1);
    // The browse folder is set explicitly, so the chosen file comes from the outside folder and
    // not from whatever folder the window starts in.
    w.navegador->setPasta(amb->fora.path());
    QVERIFY(w.navegador->selecionaArquivo(QStringLiteral("foto.jpg")));
    // A type is chosen so that both required-field checks pass and the failure can only come from
    // copying the photo.
    SelecionaCombo(w.cbIlustracao, 1);
    QVERIFY(!w.Confirmar());
    QCOMPARE(rec().caixas.size(), 1);
    QVERIFY(rec().caixas[0].texto.startsWith(QStringLiteral("Ocorreu um erro na execução da tarefa.\n\nMensagem para suporte:")));
    QVERIFY(w.emEdicao());
    QCOMPARE(cnPrincipal.scalar(QStringLiteral("SELECT count(*) FROM BV_ILUSTRACOES"))->toInt(), 0);
}

// Accepted names are plain file names, including inner double dots, accents, spaces and an
// upper-case extension. A separator of either kind, an absolute path, a drive prefix, ".." alone
// or an empty name are rejected.
void TstJanelaIlustracoes::nomeGuardado_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<bool>("valido");
    QTest::newRow("simples") << "foto.jpg" << true;
    QTest::newRow("pontos no meio") << "a..b.jpg" << true;
    QTest::newRow("acentos e espaço") << "afloramento ção.JPG" << true;
    QTest::newRow("pasta acima") << "../foto.jpg" << false;
    QTest::newRow("pasta acima windows") << "..\\foto.jpg" << false;
    QTest::newRow("subpasta") << "sub/foto.jpg" << false;
    QTest::newRow("absoluto") << "/etc/foto.jpg" << false;
    QTest::newRow("unidade") << "C:foto.jpg" << false;
    QTest::newRow("ponto ponto") << ".." << false;
    QTest::newRow("vazio") << "" << false;
}

// For a valid name, caminho is just fotos/ joined with it; for an invalid one it throws
// std::invalid_argument instead of returning a path.
void TstJanelaIlustracoes::nomeGuardado()
{
    QFETCH(QString, nome);
    QFETCH(bool, valido);
    QCOMPARE(fotos::nomeValido(nome), valido);
    if (valido)
        QCOMPARE(fotos::caminho(nome), QDir(fotos::pasta()).filePath(nome));
    else
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, fotos::caminho(nome));
}

// A full new record: the photo is chosen outside and saved with type 2 and a legend containing an
// apostrophe. The row, the copy in fotos/ and the browser now pointing at fotos/ are then checked.
void TstJanelaIlustracoes::incluiComFoto()
{
    criaJpeg(fora(QStringLiteral("campo.jpg")), Qt::darkYellow);
    frmIncluir_Ilustracao &w = abre(-1);
    QCOMPARE(w.windowTitle(), QStringLiteral("Cadastrar Ilustração"));
    QVERIFY(w.emEdicao());
    QCOMPARE(w.cmdEdit->toolTip(), QStringLiteral("Alterar Ilustração  "));
    QCOMPARE(w.navegador->pastaAtual(), QDir(amb->fora.path()).absolutePath()); // its own folder
    QVERIFY(w.navegador->selecionaArquivo(QStringLiteral("campo.jpg")));
    QVERIFY(temFoto(w.picIlustracao));
    SelecionaCombo(w.cbIlustracao, 2);
    w.txtLegenda->setPlainText(QStringLiteral("Vista do afloramento, 'norte'"));
    QVERIFY2(w.Confirmar(), qPrintable(rec().textos().join('|')));
    // After a successful Confirmar, the static pk holds the key of the saved illustration.
    const qint64 k = frmIncluir_Ilustracao::pk;
    QVERIFY(k > 0);
    // A successful save leaves edit mode.
    QVERIFY(!w.emEdicao());
    auto st = cnPrincipal.query(QStringLiteral("SELECT COD_AFLORAMENTO_TEMP, COD_TIPO_ILUSTRACAO, LEGENDA_ILUSTRACAO, NAME "
                                               "FROM BV_ILUSTRACOES WHERE COD_ILUSTRACAO_TEMP = ?1"),
                                {k});
    QVERIFY(st.next());
    QCOMPARE(st.int64(0), amb->aflo);
    QCOMPARE(st.int64(1), 2);
    QCOMPARE(st.text(2), QStringLiteral("Vista do afloramento, 'norte'"));
    QCOMPARE(st.text(3), QStringLiteral("campo.jpg"));
    // The photo was copied under its own name, and it is the only file in fotos/.
    QCOMPARE(arquivosEmFotos(), QStringList{"campo.jpg"});
    // shown again from fotos/
    QCOMPARE(w.navegador->pastaAtual(), QDir(fotos::pasta()).absolutePath());
    QCOMPARE(w.navegador->arquivo(), QStringLiteral("campo.jpg"));
    QVERIFY(temFoto(w.picIlustracao));
    QCOMPARE(w.cbIlustracao->currentData().toLongLong(), 2);
}

// The same name with different bytes, when chosen through the window: the stored name takes the
// suffix, the file already in fotos/ keeps its bytes, and the browser selects the stored name.
void TstJanelaIlustracoes::mesmoNomeOutroConteudoNaJanela()
{
    criaJpeg(QDir(fotos::pasta()).filePath(QStringLiteral("campo.jpg")), Qt::red);
    const QByteArray original = conteudo(QDir(fotos::pasta()).filePath(QStringLiteral("campo.jpg")));
    criaJpeg(fora(QStringLiteral("campo.jpg")), Qt::blue);
    frmIncluir_Ilustracao &w = abre(-1);
    QVERIFY(w.navegador->selecionaArquivo(QStringLiteral("campo.jpg")));
    SelecionaCombo(w.cbIlustracao, 1);
    QVERIFY(w.Confirmar());
    QCOMPARE(cnPrincipal.scalar(QStringLiteral("SELECT NAME FROM BV_ILUSTRACOES"))->toString(), QStringLiteral("campo_2.jpg"));
    QCOMPARE(conteudo(QDir(fotos::pasta()).filePath(QStringLiteral("campo.jpg"))), original);
    QCOMPARE(conteudo(QDir(fotos::pasta()).filePath(QStringLiteral("campo_2.jpg"))), conteudo(fora(QStringLiteral("campo.jpg"))));
    QCOMPARE(w.navegador->arquivo(), QStringLiteral("campo_2.jpg"));
}

// aviso is the expected start of the preview label's text; when it is empty, no text is checked.
void TstJanelaIlustracoes::abreGravada_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<bool>("selecionada");
    QTest::addColumn<QString>("aviso");     // start of the preview's text
    QTest::newRow("em fotos") << "campo.jpg" << true << "";
    QTest::newRow("ausente") << "sumiu.jpg" << false << "Arquivo não encontrado na pasta fotos:";
    QTest::newRow("fora de fotos") << "../fora.jpg" << false << "Nome de arquivo inválido:";
}

void TstJanelaIlustracoes::abreGravada()
{
    QFETCH(QString, nome);
    QFETCH(bool, selecionada);
    QFETCH(QString, aviso);
    criaJpeg(QDir(fotos::pasta()).filePath(QStringLiteral("campo.jpg")), Qt::darkCyan);
    // A real file just outside fotos/, so that the "../fora.jpg" row fails because of the name and
    // not because the file is absent.
    criaJpeg(QDir(fotos::pasta()).filePath(QStringLiteral("../fora.jpg")), Qt::darkCyan); // a real file there
    const qint64 k = insereIlustracao(amb->aflo, 4, nome, QStringLiteral("Legenda guardada"));
    // A stored key opens in browse mode, with the legend and type loaded from the row.
    frmIncluir_Ilustracao &w = abre(k);
    QVERIFY(!w.emEdicao());
    QCOMPARE(w.txtLegenda->toPlainText(), QStringLiteral("Legenda guardada"));
    QCOMPARE(w.cbIlustracao->currentData().toLongLong(), 4);
    // An empty arquivo() means the browser selected nothing.
    QCOMPARE(!w.navegador->arquivo().isEmpty(), selecionada);
    QCOMPARE(temFoto(w.picIlustracao), selecionada);
    if (!aviso.isEmpty())
        QVERIFY2(w.picIlustracao->text().startsWith(aviso), qPrintable(w.picIlustracao->text()));
    // A missing or invalid stored photo is reported only in the preview, never in a message box.
    QVERIFY(rec().caixas.isEmpty());
    // the browser stays usable in browse mode; a click only changes the preview
    QVERIFY(w.navegador->FileList->isEnabled());
    // In browse mode the legend and the type are disabled while the file list stays enabled.
    QVERIFY(!w.txtLegenda->isEnabled() && !w.cbIlustracao->isEnabled());
}

// The middle button's rows of legendaNoLimite, on the virtual screen.
void TstJanelaIlustracoes::legendaComOBotaoDoMeio()
{
    // When meioFica() is false, the Meio rows of legendaNoLimite run in the normal run, and this
    // test has nothing to add.
    if (!colagem::meioFica())
        QSKIP("esta tela cola com o botão do meio: as linhas rodam em legendaNoLimite");
    // Runs those rows through colagem::meioNaTela on the virtual screen. When falta is set, the
    // run could not take place and is reported as a skip; any other error text fails.
    const colagem::ResultadoMeio r = colagem::meioNaTela({QStringLiteral("legendaNoLimite")});
    if (r.falta)
        QSKIP(qPrintable(r.erro));
    QVERIFY2(r.erro.isEmpty(), qPrintable(r.erro));
}

// Each text is crossed with four ways of entering it: paste, menu, drag and typing. Starting from
// a 250-character legend, only 5 fit. "abcd" plus e and a combining accent needs 6 places, so it
// is stored composed as é. "abcdx" plus an accent keeps just "abcd": the x and its accent are
// dropped together. "abc" plus e and accent plus "z" keeps the five decomposed units and drops the
// z.
void TstJanelaIlustracoes::legendaInteira_data()
{
    QTest::addColumn<int>("modo");
    QTest::addColumn<QString>("posto");
    QTest::addColumn<QString>("gravada");
    // After a stored legend of 250 characters: room for 5, counted as the
    // database counts them (a pictograph is one) and cut between whole
    // characters (a letter keeps its combining accent, composed where only
    // that fits); typed key by key as pasted.
    const QString rosto = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString eAgudo = QStringLiteral("e\u0301");
    const QList<std::tuple<const char *, QString, QString>> textos{
        {"pictogramas", rosto.repeated(8), rosto.repeated(5)},
        {"pictograma no último lugar", QStringLiteral("abcd") + rosto + QStringLiteral("z"), QStringLiteral("abcd") + rosto},
        {"acento decomposto no último lugar", QStringLiteral("abcd") + eAgudo, QStringLiteral("abcd\u00e9")},
        {"acento sem letra composta sem lugar", QStringLiteral("abcdx\u0301"), QStringLiteral("abcd")},
        {"acento decomposto no limite", QStringLiteral("abc") + eAgudo + QStringLiteral("z"), QStringLiteral("abc") + eAgudo},
    };
    for (const auto &[nome, posto, gravada] : textos)
        for (colagem::Modo m : {colagem::Modo::CtrlV, colagem::Modo::Menu, colagem::Modo::Arrasta, colagem::Modo::Digita})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(nome), QLatin1String(colagem::nome(m)))))
                << int(m) << posto << gravada;
}

void TstJanelaIlustracoes::legendaInteira()
{
    QFETCH(int, modo);
    QFETCH(QString, posto);
    QFETCH(QString, gravada);
    // "Legenda. " repeated 30 times is 270 characters, cut to exactly 250.
    const QString guardada = QStringLiteral("Legenda. ").repeated(30).left(250);
    criaJpeg(QDir(fotos::pasta()).filePath(QStringLiteral("campo.jpg")), Qt::darkCyan);
    frmIncluir_Ilustracao &w = abre(insereIlustracao(amb->aflo, 4, QStringLiteral("campo.jpg"), guardada));
    // Switching to edit mode clears the file choice (see verificacoes), so the photo is selected
    // again before saving.
    w.cmdEdit->click();
    QVERIFY(w.navegador->selecionaArquivo(QStringLiteral("campo.jpg")));
    // The window is shown and the box focused so that key, paste and drop events reach it; it
    // starts with the caret at the end of the stored text.
    w.show();
    QPlainTextEdit *c = w.txtLegenda;
    c->setFocus();
    c->moveCursor(QTextCursor::End);
    QVERIFY(colagem::poe(c, colagem::Modo(modo), posto));
    // A drop goes in where it is dropped (the end of the first line).
    const QString depois = c->toPlainText();
    bool inteira = false;
    // Tries each insertion point p from 0 to 250. The text passes when the expected piece sits at
    // p and removing it gives back the stored legend exactly, since a drop need not land at the
    // end.
    for (qsizetype p = 0; p <= guardada.size() && !inteira; ++p)
        inteira = depois.mid(p, gravada.size()) == gravada && depois.left(p) + depois.mid(p + gravada.size()) == guardada;
    // On failure, it shows the text from 20 characters before the end of the stored legend.
    QVERIFY2(inteira, qPrintable(depois.mid(guardada.size() - 20)));
    // The saved legend must be exactly what the box holds, so the database count agrees with the
    // cut the box made.
    QVERIFY2(w.Confirmar(), qPrintable(rec().textos().join('|')));
    QCOMPARE(cnPrincipal.scalar(QStringLiteral("SELECT LEGENDA_ILUSTRACAO FROM BV_ILUSTRACOES WHERE COD_ILUSTRACAO_TEMP = ?1"),
                                {frmIncluir_Ilustracao::pk})
                 ->toString(),
             depois);
    w.hide();
}

// Every mode from colagem::modos() against three starting states: a 300-character stored legend
// fully selected, a 250-character one with the caret at 100, and an empty new record.
void TstJanelaIlustracoes::legendaNoLimite_data()
{
    QTest::addColumn<int>("modo");
    QTest::addColumn<QString>("sobre");
    for (colagem::Modo m : colagem::modos())
        for (const char *sobre : {"longa inteira", "cheia no meio", "vazia"})
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(colagem::nome(m)), QLatin1String(sobre))))
                << int(m) << QString::fromLatin1(sobre);
}

// The legend takes 255 characters: a stored longer one is shown and kept
// whole; what the user types, pastes or drops is cut to what fits, and the
// text after the caret stays.
void TstJanelaIlustracoes::legendaNoLimite()
{
    QFETCH(int, modo);
    QFETCH(QString, sobre);
    const auto m = colagem::Modo(modo);
    const int limite = 255;
    QString guardada;
    // Appends numbered sentences until the text is at least 300 (or 250) characters long, then
    // cuts it to exactly that length.
    for (int i = 0; guardada.size() < (sobre == QLatin1String("longa inteira") ? 300 : 250); ++i)
        guardada += QStringLiteral("Linha %1 da legenda. ").arg(i);
    guardada = guardada.left(sobre == QLatin1String("longa inteira") ? 300 : 250);
    criaJpeg(QDir(fotos::pasta()).filePath(QStringLiteral("campo.jpg")), Qt::darkCyan);
    const bool vazia = sobre == QLatin1String("vazia");
    // The empty case opens a new record, which is already in edit mode; the other cases switch to
    // edit mode and choose the file again.
    frmIncluir_Ilustracao &w = abre(vazia ? -1 : insereIlustracao(amb->aflo, 4, QStringLiteral("campo.jpg"), guardada));
    QPlainTextEdit *c = w.txtLegenda;
    if (!vazia) {
        QCOMPARE(c->toPlainText(), guardada);
        w.cmdEdit->click();
        QVERIFY(w.navegador->selecionaArquivo(QStringLiteral("campo.jpg")));
    }
    QVERIFY(w.emEdicao() && c->isEnabled());
    w.show();
    c->setFocus();
    QTextCursor cursor = c->textCursor();
    // selectAll already sets the box's own selection; the other two cases move a copy of the
    // cursor and must put it back into the box.
    if (sobre == QLatin1String("longa inteira"))
        c->selectAll();
    else
        cursor.setPosition(vazia ? 0 : 100);
    if (sobre != QLatin1String("longa inteira"))
        c->setTextCursor(cursor);
    // Modes other than drag and middle button replace the selection. For them, the long selected
    // legend starts from nothing; for the other two, resto is the whole current text.
    const bool substitui = m != colagem::Modo::Arrasta && m != colagem::Modo::Meio;
    // After a drag or a middle-button paste onto the full selection, the box may still hold the
    // untouched 300-character legend, which is allowed below.
    const QString resto = substitui && sobre == QLatin1String("longa inteira") ? QString() : c->toPlainText();
    // 300 characters, always more than the room left.
    const QString posto = QStringLiteral("xyz").repeated(100);
    // poe returns false when the box offers no such path, and the row is then skipped.
    if (!colagem::poe(c, m, posto))
        QSKIP("a caixa não oferece esse caminho");
    const QString depois = c->toPlainText();
    // Either the box is within 255 characters or it is unchanged; on failure the length is shown.
    QVERIFY2(depois.size() <= limite || depois == resto, qPrintable(QString::number(depois.size())));
    if (sobre == QLatin1String("cheia no meio")) {
        // Only what came in is cut: the legend after it stays.
        QCOMPARE(depois.size(), limite);
        // p ends at the first character where the new text differs from the stored one, which is
        // the start of the insertion. The 5 characters from there are the inserted ones, so
        // removing them must give back the stored 250.
        qsizetype p = 0;
        while (p < guardada.size() && depois.at(p) == guardada.at(p))
            ++p;
        QCOMPARE(depois.left(p) + depois.mid(p + limite - guardada.size()), guardada);
    }
    // The empty case has no file chosen, so only stored records are saved.
    if (!vazia) {
        QVERIFY2(w.Confirmar(), qPrintable(rec().textos().join('|')));
        const QString gravada = cnPrincipal.scalar(QStringLiteral("SELECT LEGENDA_ILUSTRACAO FROM BV_ILUSTRACOES "
                                                                  "WHERE COD_ILUSTRACAO_TEMP = ?1"),
                                                   {frmIncluir_Ilustracao::pk})
                                    ->toString();
        // A stored 300-character legend that the user left alone is saved whole, above the limit.
        QCOMPARE(gravada, depois);
    }
    w.hide();
}

// The file is checked before the type: with neither chosen, only the file message appears.
void TstJanelaIlustracoes::verificacoes_data()
{
    QTest::addColumn<bool>("arquivo");
    QTest::addColumn<bool>("tipo");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("nada") << false << false << "A escolha de um ARQUIVO é obrigatória.";
    QTest::newRow("só o tipo") << false << true << "A escolha de um ARQUIVO é obrigatória.";
    QTest::newRow("só o arquivo") << true << false << "O preenchimento do campo TIPO DE ILUSTRAÇÃO é obrigatório.";
}

void TstJanelaIlustracoes::verificacoes()
{
    QFETCH(bool, arquivo);
    QFETCH(bool, tipo);
    QFETCH(QString, mensagem);
    criaJpeg(fora(QStringLiteral("campo.jpg")), Qt::gray);
    frmIncluir_Ilustracao &w = abre(-1);
    if (arquivo)
        QVERIFY(w.navegador->selecionaArquivo(QStringLiteral("campo.jpg")));
    if (tipo)
        SelecionaCombo(w.cbIlustracao, 1);
    QVERIFY(!w.Confirmar());
    // Exactly one message, the first failing check.
    QCOMPARE(rec().textos(), QStringList{mensagem});
    QVERIFY(w.emEdicao());
    // A refused save copies nothing into fotos/.
    QVERIFY(arquivosEmFotos().isEmpty());

    // "&Alterar" on a stored one drops the file: it must be chosen again
    criaJpeg(QDir(fotos::pasta()).filePath(QStringLiteral("guardada.jpg")), Qt::gray);
    const qint64 k = insereIlustracao(amb->aflo, 1, QStringLiteral("guardada.jpg"));
    w.Cancelar();
    frmIncluir_Ilustracao::pk = k;
    w.ABRE_TABELA();
    w.MOSTRA_REGISTRO();
    QCOMPARE(w.navegador->arquivo(), QStringLiteral("guardada.jpg"));
    // Alterar clears the browser's selection, so Confirmar fails on the file even though the row
    // names one.
    w.Alterar();
    QCOMPARE(w.navegador->arquivo(), QString());
    // Clears the earlier message so the comparison sees only the new one.
    rec().limpa();
    QVERIFY(!w.Confirmar());
    QCOMPARE(rec().textos(), QStringList{"A escolha de um ARQUIVO é obrigatória."});
}

// The first Apagar is answered with Cancelar: the row stays but the preview is emptied. The second
// call deletes the row, so that answer covered only the first question.
void TstJanelaIlustracoes::apagar()
{
    criaJpeg(QDir(fotos::pasta()).filePath(QStringLiteral("campo.jpg")), Qt::darkMagenta);
    const qint64 k = insereIlustracao(amb->aflo, 1, QStringLiteral("campo.jpg"));
    frmIncluir_Ilustracao &w = abre(k);
    QVERIFY(temFoto(w.picIlustracao));
    rec().responde(MsgResposta::Cancelar);
    w.Apagar();
    QCOMPARE(rec().textos(), QStringList{"Deseja realmente excluir esta Ilustração?"});
    QCOMPARE(cnPrincipal.scalar(QStringLiteral("SELECT count(*) FROM BV_ILUSTRACOES"))->toInt(), 1);
    QVERIFY(!temFoto(w.picIlustracao)); // the preview is emptied whatever the answer
    w.Apagar();
    QCOMPARE(cnPrincipal.scalar(QStringLiteral("SELECT count(*) FROM BV_ILUSTRACOES"))->toInt(), 0);
    // After a deletion no record is current: pk is -1, and the outcrop key stays shown.
    QCOMPARE(frmIncluir_Ilustracao::pk, -1);
    // Deleting the row leaves its photo in fotos/.
    QCOMPARE(arquivosEmFotos(), QStringList{"campo.jpg"}); // the photo stays
    QCOMPARE(w.txtCod->text(), QString::number(amb->aflo));
    rec().limpa();
    // With no current record, Apagar only reports that nothing is selected.
    w.Apagar();
    QCOMPARE(rec().textos(), QStringList{"Não há item selecionado."});
}

// The outside folder holds a subfolder, a JPEG and a text file. The folder list shows ".." and the
// subfolders, and the file list shows the images only, with an upper-case extension accepted.
void TstJanelaIlustracoes::navegador()
{
    QVERIFY(QDir(amb->fora.path()).mkdir(QStringLiteral("sub")));
    criaJpeg(fora(QStringLiteral("sub/b.JPG")), Qt::green);
    criaJpeg(fora(QStringLiteral("a.jpg")), Qt::green);
    QFile texto(fora(QStringLiteral("notas.txt")));
    QVERIFY(texto.open(QIODevice::WriteOnly));
    texto.close();
    frmIncluir_Ilustracao &w = abre(-1);
    NavegadorFotos *n = w.navegador;
    auto itens = [](QListWidget *l) {
        QStringList s;
        for (int i = 0; i < l->count(); ++i)
            s << l->item(i)->text();
        return s;
    };
    QCOMPARE(itens(n->DirList), QStringList({"..", "sub"}));
    QCOMPARE(itens(n->FileList), QStringList({"a.jpg"}));
    // Emitting itemActivated stands in for a double click or Enter on that entry.
    emit n->DirList->itemActivated(n->DirList->item(1));
    QCOMPARE(itens(n->FileList), QStringList({"b.JPG"}));
    QVERIFY(n->selecionaArquivo(QStringLiteral("b.JPG")));
    QVERIFY(temFoto(w.picIlustracao));
    emit n->DirList->itemActivated(n->DirList->item(0)); // ".."
    QCOMPARE(n->pastaAtual(), QDir(amb->fora.path()).absolutePath());
    // Changing folder clears the selection and the preview.
    QVERIFY(!temFoto(w.picIlustracao)); // no file chosen in the new folder
    // the window keeps its folder for the next opening
    w.Sair();
    // Sair schedules the window's deletion; delivering deferred deletes now makes the next abre
    // build a new window, which must start in the same folder.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frmIncluir_Ilustracao &w2 = abre(-1);
    QCOMPARE(w2.navegador->pastaAtual(), QDir(amb->fora.path()).absolutePath());
}

// Two rows are inserted; the one with type 999 has no match in the type lookup and is left out, so
// the grid has a header row plus one row.
void TstJanelaIlustracoes::lista()
{
    criaJpeg(QDir(fotos::pasta()).filePath(QStringLiteral("campo.jpg")), Qt::darkBlue);
    insereIlustracao(amb->aflo, 3, QStringLiteral("campo.jpg"));
    insereIlustracao(amb->aflo, 999, QStringLiteral("sem_tipo.jpg")); // type not in the lookup: not listed
    frmIlustracoes &l = Forms::get<frmIlustracoes>();
    QCOMPARE(l.windowTitle(), QStringLiteral("Ilustração"));
    QCOMPARE(l.cmdIncluir->text(), QStringLiteral("&Incluir Ilustração"));
    QCOMPARE(l.cmdIncluir->toolTip(), QStringLiteral("Incluir nova Ilustração"));
    QCOMPARE(l.lblDica->text(), QStringLiteral("Dê um duplo clique numa linha do grid para abrir uma ilustração"));
    QCOMPARE(l.grid->objectName(), QStringLiteral("MSF_Ilustracao"));
    QCOMPARE(l.grid->rows(), 2);
    QCOMPARE(QStringList({l.grid->textMatrix(0, 1), l.grid->textMatrix(0, 2), l.grid->textMatrix(0, 3)}),
             QStringList({"Nº Ilustração", "Tipo", "Nome do Arquivo"}));
    QCOMPARE(l.grid->textMatrix(1, 2), QStringLiteral("Fotografia de amostra de mão"));
    QCOMPARE(l.grid->textMatrix(1, 3), QStringLiteral("campo.jpg"));
    // With no grid row chosen, a double click only asks for one.
    l.DuploClique();
    QCOMPARE(rec().textos(), QStringList{"Selecione um item no grid."});
    rec().limpa();

    // double click: the stored photo selected in fotos/ and previewed
    bool selecionada = false, comFoto = false, modal = false;
    // The double click opens the record window modally and blocks until it closes. This zero-delay
    // timer runs inside that modal loop, reads the window's state and closes it with Sair so that
    // DuploClique returns.
    QTimer::singleShot(0, this, [&] {
        frmIncluir_Ilustracao &w = Forms::get<frmIncluir_Ilustracao>();
        selecionada = w.navegador->arquivo() == QStringLiteral("campo.jpg");
        comFoto = temFoto(w.picIlustracao);
        modal = w.isModal();
        w.Sair();
    });
    l.mostra();
    l.grid->setRow(1);
    l.DuploClique();
    QVERIFY(selecionada);
    QVERIFY(comFoto);
    QVERIFY(modal);
    QVERIFY(rec().caixas.isEmpty());
}

// Makes fotos/ rwxrwxr-x and the chosen photo rw------- for the owner, then copies under umask
// 077. The copy must come out rw for the group and r for others with no execute bit anywhere: its
// mode follows the folder, not the source or the umask.
void TstJanelaIlustracoes::fotoComAPartilhaDaPasta()
{
    // fotos/ of a group: every member may write; the photo chosen is its
    // owner's alone, and the maker's umask would keep the group out.
    QVERIFY(QFile::setPermissions(fotos::pasta(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                      | QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
                                                      | QFile::ReadOther | QFile::ExeOther));
    criaJpeg(fora(QStringLiteral("campo.jpg")), Qt::darkCyan);
    QVERIFY(QFile::setPermissions(fora(QStringLiteral("campo.jpg")), QFile::ReadOwner | QFile::WriteOwner));
    // The process's umask is swapped for 077 just around the copy.
    const mode_t antes = ::umask(077);
    bool copiada = false;
    const QString nome = fotos::trazParaFotos(fora(QStringLiteral("campo.jpg")), &copiada);
    ::umask(antes);
    QCOMPARE(nome, QStringLiteral("campo.jpg"));
    // copiada reports whether a file was actually written.
    QVERIFY(copiada);
    const QString copia = fotos::caminho(nome);
    QCOMPARE(QFile::permissions(copia) & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                          | QFile::WriteOther | QFile::ExeOther | QFile::ExeOwner),
             QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther);
    QCOMPARE(conteudo(copia), conteudo(fora(QStringLiteral("campo.jpg"))));
    // The same photo again: nothing copied.
    QCOMPARE(fotos::trazParaFotos(fora(QStringLiteral("campo.jpg")), &copiada), nome);
    QVERIFY(!copiada);
}

// fim chooses how the wait ends: the Cancelar button, Esc, or the wait limit running out with no
// action.
void TstJanelaIlustracoes::desistenciaNaoDeixaFoto_data()
{
    QTest::addColumn<QString>("fim");
    QTest::addColumn<bool>("jaEmFotos"); // fotos/ held the same photo before the save
    QTest::newRow("Cancelar") << QStringLiteral("cancelar") << false;
    QTest::newRow("Esc") << QStringLiteral("esc") << false;
    QTest::newRow("limite da espera") << QStringLiteral("limite") << false;
    QTest::newRow("Cancelar, foto que já estava em fotos") << QStringLiteral("cancelar") << true;
}

// Another program holds brelvo.db for writing while a new illustration is
// saved: the photo is copied under the save's own hidden name (nobody sees
// it under its name before the commit), then the save waits and is given
// up. fotos/ is left as before (no photo without its row, no copy), a photo
// it held already stays; the next save, the file free, stores both.
void TstJanelaIlustracoes::desistenciaNaoDeixaFoto()
{
    QFETCH(QString, fim);
    QFETCH(bool, jaEmFotos);
    // mostraEsperaMs is set to 200 for this test only; QScopedValueRollback restores the old value
    // when the function returns.
    const QScopedValueRollback<int> caixa(mostraEsperaMs, 200);
    // Only the "limite" row lowers db::esperaLockMs to 1500, so the save gives up by itself; the
    // other rows keep the current value and end by cancelling.
    const QScopedValueRollback<int> limite(db::esperaLockMs, fim == QLatin1String("limite") ? 1500 : db::esperaLockMs);
    criaJpeg(fora(QStringLiteral("campo.jpg")), Qt::darkYellow);
    if (jaEmFotos)
        QVERIFY(QFile::copy(fora(QStringLiteral("campo.jpg")), QDir(fotos::pasta()).filePath(QStringLiteral("campo.jpg"))));
    const QStringList antes = arquivosEmFotos();
    frmIncluir_Ilustracao &w = abre(-1);
    QVERIFY(w.navegador->selecionaArquivo(QStringLiteral("campo.jpg")));
    SelecionaCombo(w.cbIlustracao, 2);

    // Reads go on (the checks read), writes wait.
    OutroPrograma outro(cnPrincipal.path(), OutroPrograma::Trava::Escrita);
    QVERIFY2(outro.segura(), outro.saida().constData());
    int vezes = 0;
    QStringList emFotosNaEspera;
    QStringList todosNaEspera;
    QTimer t;
    t.setInterval(20);
    // Every 20 ms, the timer looks for the wait dialog. Once the dialog is present (and for every
    // row except "limite"), it notes what fotos/ holds at that moment, then presses Esc or clicks
    // cmdCancelar. vezes counts these actions.
    connect(&t, &QTimer::timeout, this, [&] {
        QDialog *d = dialogoEsperaBanco();
        if (!d || fim == QLatin1String("limite"))
            return;
        ++vezes;
        emFotosNaEspera = arquivosEmFotos();
        todosNaEspera = todosEmFotos();
        if (fim == QLatin1String("esc"))
            QTest::keyClick(d, Qt::Key_Escape);
        else if (auto *b = d->findChild<QPushButton *>(QStringLiteral("cmdCancelar")))
            QTest::mouseClick(b, Qt::LeftButton);
    });
    t.start();
    // The timer fires while Confirmar is waiting for the lock, inside its own event processing.
    const bool gravou = w.Confirmar();
    t.stop();
    QVERIFY(!gravou);
    if (fim != QLatin1String("limite")) {
        // One action is enough to end the wait.
        QCOMPARE(vezes, 1);
        // While the save waited, its copy was there under its own name only.
        QCOMPARE(emFotosNaEspera, antes);
        // During the wait, the visible names are unchanged; the hidden count grows by one only
        // when the photo was new, since an existing identical file needs no copy.
        QCOMPARE(todosNaEspera.size(), antes.size() + (jaEmFotos ? 0 : 1));
    }
    // Waits until the dialog has closed.
    QTRY_VERIFY(!dialogoEsperaBanco());
    // Hidden files are included: the save's copy is gone, and a photo present before is still
    // there.
    QCOMPARE(todosEmFotos(), antes);
    QCOMPARE(cnPrincipal.scalar(QStringLiteral("SELECT count(*) FROM BV_ILUSTRACOES"))->toInt(), 0);
    QVERIFY(w.emEdicao());
    // The busy message names the database by its absolute native path; QTRY_COMPARE waits up to
    // its default timeout for it to appear.
    if (fim == QLatin1String("limite"))
        QTRY_COMPARE(rec().textos(),
                     QStringList{kMsgBancoOcupado.arg(QDir::toNativeSeparators(QFileInfo(cnPrincipal.path()).absoluteFilePath()))});
    else
        QCOMPARE(rec().textos(), QStringList());
    rec().limpa();

    // Once the lock is released, the same window saves and fotos/ holds exactly the one photo
    // under its own name.
    outro.solta();
    QVERIFY2(w.Confirmar(), qPrintable(rec().textos().join('|')));
    QCOMPARE(todosEmFotos(), QStringList{QStringLiteral("campo.jpg")});
    QCOMPARE(cnPrincipal.scalar(QStringLiteral("SELECT NAME FROM BV_ILUSTRACOES"))->toString(), QStringLiteral("campo.jpg"));
}

QTEST_MAIN(TstJanelaIlustracoes)
#include "tst_janela_ilustracoes.moc"
