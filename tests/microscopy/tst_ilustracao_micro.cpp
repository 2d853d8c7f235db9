// The photomicrograph editor of a thin section: its window and type combo,
// the photo list of fotos/ (JPEG pictures while a stored row is browsed,
// every file after "&Novo" or "&Alterar"), stored names that are bad,
// missing or no picture, the check order, the stored values, the picture
// kept after a delete, a row of another section never changed, failures,
// and the hub's refresh at unload. The window copies, moves, deletes and
// overwrites no file and never changes the current folder.
#include "ApoioEditoresLamina.h"
#include "Teclado.h"
#include "NavegadorFotos.h"
#include "frmMicro_Ilustracao.h"

#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QtTest>
#include <memory>

using namespace micro_teste;
using namespace editores_teste;

namespace {

// Table and key column of the rows under test: gravado reads one row by kChave, and conta,
// falhaAoGravar and falhaAoApagar take kTabela.
const QString kTabela = QStringLiteral("PET_MICRO_ILUSTRACAO");
const QString kChave = QStringLiteral("COD_MICRO_ILUSTRACAO");
// The notes the picture box shows in place of a picture. mostradoNaFoto returns only a note's
// first line, so it is compared with these, and fotoGravada checks that the stored name follows on
// the next line.
const QString kInvalido = QStringLiteral("Nome de arquivo inválido:");
const QString kAusente = QStringLiteral("Arquivo não encontrado na pasta fotos:");
const QString kIlegivel = QStringLiteral("Não foi possível abrir a imagem:");

// fotos/ as the tests leave it: two JPEG pictures (one with an upper-case
// extension), a PNG picture, a text file, a text file named as a JPEG, and
// a subfolder holding a JPEG.
const QStringList kSoJpeg{"falsa.jpg", "lamina01.jpg", "Lamina02.JPG"};
// The full listing in alphabetical order, with no subfolder entry. Tests pick rows with
// kTodos.indexOf, so FileList must list in exactly this order. kSoJpeg, just above, keeps
// falsa.jpg because the JPEG list goes by extension, not content.
const QStringList kTodos{"detalhe.png", "falsa.jpg", "lamina01.jpg", "Lamina02.JPG", "notas.txt"};

// Writes a 90x60 plain green PNG. It returns false when the save fails, so preparaFotos and then
// init fail.
bool pngVerde(const QString &caminho)
{
    QImage img(QSize(90, 60), QImage::Format_RGB32);
    img.fill(QColor(20, 200, 20));
    return img.save(caminho, "PNG");
}

// Builds fotos/ in one && chain, so the first failing step skips the rest and init's QVERIFY
// fails. mkpath("sub") also creates fotos/ itself.
bool preparaFotos()
{
    const QDir d(fotos::pasta());
    return d.mkpath(QStringLiteral("sub")) && criaJpeg(d.filePath("lamina01.jpg"), QColor(20, 20, 220)) &&
           criaJpeg(d.filePath("Lamina02.JPG"), QColor(220, 20, 20)) &&
           criaJpeg(d.filePath("sub/x.jpg"), QColor(220, 20, 20)) &&
           pngVerde(d.filePath("detalhe.png")) &&
           escreve(d.filePath("notas.txt"), "lâmina 7, campo 3\n") && escreve(d.filePath("falsa.jpg"), "não sou uma foto");
}

// Opens the window on pk. The tests pass -1 for a new row (janela shows it starts editing with
// acao 1 and pk 0), 0 for a key that matches nothing, or a stored key.
frmMicro_Ilustracao &abreIl(qint64 pk) { return abre<frmMicro_Ilustracao>(pk); }

// One stored row as a pipe-joined string, e.g. "7|3|lamina01.jpg|text|", or "" when no row has key
// k (apagaMantemFoto). typeof() gives SQLite's storage class, so an empty text legend ("text|")
// differs from NULL.
QString gravado(qint64 k)
{
    return linha(QStringLiteral("COD_LAMINA, COD_TIPO_ILUSTRACAO, DES_ILUSTRACAO, typeof(LEG_ILUSTRACAO), LEG_ILUSTRACAO"),
                 kTabela, kChave, k);
}

// Inserts straight into the table, without the window, and returns the new key. falhas checks that
// the default legend comes back in txtLegenda.
qint64 insere(qint64 lamina, const QString &arquivo, const QString &legenda = QStringLiteral("Nicóis cruzados"), qint64 tipo = 2)
{
    cnPetrografia.exec(QStringLiteral("INSERT INTO PET_MICRO_ILUSTRACAO (COD_LAMINA, COD_TIPO_ILUSTRACAO, DES_ILUSTRACAO, "
                                      "LEG_ILUSTRACAO) VALUES (?1, ?2, ?3, ?4)"),
                       {lamina, tipo, arquivo, legenda});
    return cnPetrografia.lastInsertId();
}

// FileList's entry texts in display order, compared whole with kSoJpeg or kTodos.
QStringList listados(const frmMicro_Ilustracao &f)
{
    QStringList l;
    for (int i = 0; i < f.FileList->count(); ++i)
        l << f.FileList->item(i)->text();
    return l;
}

// What the picture box shows: the colour of the picture ("azul", "vermelha",
// "verde" for the PNG), the first line of a note, or "" when empty.
QString mostradoNaFoto(const frmMicro_Ilustracao &f)
{
    // A null pixmap means the label holds text: a note such as kAusente, or "" when the box was
    // never filled or was cleared.
    const QPixmap pm = f.picIlustracao->pixmap();
    if (pm.isNull())
        return f.picIlustracao->text().section(QLatin1Char('\n'), 0, 0);
    // Away from the diagonal line.
    const QColor c = pm.toImage().pixelColor(2, pm.height() - 3);
    // The limits are loose so JPEG's lossy compression still classifies the colours set in
    // preparaFotos (20,20,220 blue, 220,20,20 red, 20,200,20 green). Any other colour comes back
    // as its name, so a failure shows the colour.
    if (c.blue() > 150 && c.red() < 90)
        return QStringLiteral("azul");
    if (c.red() > 150 && c.blue() < 90)
        return QStringLiteral("vermelha");
    if (c.green() > 150 && c.red() < 90 && c.blue() < 90)
        return QStringLiteral("verde");
    return c.name();
}

// Clicks the entry named nome as a user would. It scrolls first so the item's rect lies in the
// viewport. A failed QVERIFY2 here returns only from this helper, and the calling test goes on.
void clica(frmMicro_Ilustracao &f, const QString &nome)
{
    const QList<QListWidgetItem *> l = f.FileList->findItems(nome, Qt::MatchExactly);
    QVERIFY2(l.size() == 1, qPrintable(nome));
    f.FileList->scrollToItem(l.first());
    QTest::mouseClick(f.FileList->viewport(), Qt::LeftButton, {}, f.FileList->visualItemRect(l.first()).center());
}

} // namespace

// Each test function gets its own Ambiente: init builds it with a fresh fotos/ and cleanup resets
// it.
class TstIlustracaoMicro : public QObject {
    Q_OBJECT
    std::unique_ptr<Ambiente> amb;
    HubFalso *hub = nullptr;
    // Snapshots taken in init. cleanup compares against them, and semPastaFotos clears fotosAntes
    // because it removes the folder.
    QString pastaInicial;
    QStringList fotosAntes;
    // The message recorder of the current Ambiente, valid only between init and cleanup.
    MessageRecorder &rec() { return amb->rec; }

private slots:
    // fotos/ must be empty before preparaFotos. A file left by an earlier test would change every
    // listing and cleanup's snapshot.
    void init()
    {
        amb = std::make_unique<Ambiente>();
        hub = &Forms::get<HubFalso>();
        QVERIFY(QDir(fotos::pasta()).isEmpty());
        QVERIFY(preparaFotos());
        fotosAntes = retrato(fotos::pasta());
        pastaInicial = QDir::currentPath();
    }
    // The snapshot checks run only when the test passed, so a failure is not reported twice.
    // amb.reset() runs either way, so the next init starts fresh.
    void cleanup()
    {
        // Whatever a test did, fotos/ and the current folder are as they were.
        if (!QTest::currentTestFailed()) {
            QCOMPARE(retrato(fotos::pasta()), fotosAntes);
            QCOMPARE(QDir::currentPath(), pastaInicial);
        }
        amb.reset();
    }

    void janela();
    void listaDeFotos_data();
    void listaDeFotos();
    void ordemDasRecusas_data();
    void ordemDasRecusas();
    void gravaNomeELegenda_data();
    void gravaNomeELegenda();
    void fotoGravada_data();
    void fotoGravada();
    void cliqueNaLista_data();
    void cliqueNaLista();
    void alterarPedeArquivoDeNovo();
    void linhaDeOutraLamina();
    void apagaMantemFoto();
    void semPastaFotos();
    void falhas_data();
    void falhas();
    void descarregaAtualizaHub();
};

void TstIlustracaoMicro::janela()
{
    frmMicro_Ilustracao &f = abreIl(-1);
    QCOMPARE(f.objectName(), QStringLiteral("frmMicro_Ilustracao"));
    QCOMPARE(f.windowTitle(), QStringLiteral(" Microscopia"));
    auto *caixa = f.findChild<QGroupBox *>();
    QCOMPARE(caixa->title(), QStringLiteral("Cadastrar Ilustração"));
    auto *q = caixa->findChild<QFormLayout *>();
    const QStringList rotulos{"Tipo da Ilustração:*", "Nome do Arquivo:*", "Legenda:"};
    const QList<QWidget *> campos{f.cbIlustracao, f.FileList, f.txtLegenda};
    for (int i = 0; i < rotulos.size(); ++i) {
        // Rows are checked by index: the label text, and that the field is that very member
        // widget. Reordering the form breaks this.
        QCOMPARE(static_cast<QLabel *>(q->itemAt(i, QFormLayout::LabelRole)->widget())->text(), rotulos[i]);
        QCOMPARE(q->itemAt(i, QFormLayout::FieldRole)->widget(), campos[i]);
    }
    QCOMPARE(f.picIlustracao->objectName(), QStringLiteral("picIlustracao"));
    QCOMPARE(limiteDigitacao(f.txtLegenda), 255);
    // "<code>   <name>" in code order, no blank entry, no typing.
    QVERIFY(!f.cbIlustracao->isEditable());
    QStringList tipos;
    // The expected entries are built from the lookup table with the same "<code>   <name>" format,
    // so the test follows the table's contents. The next lines pin the first entry.
    db::Statement st = cnPetrografia.query(QStringLiteral(
        "SELECT COD_TIPO_ILUSTRACAO || '   ' || DES_TIPO_ILUSTRACAO FROM BB_TIPO_ILUSTRACAO ORDER BY COD_TIPO_ILUSTRACAO"));
    while (st.next())
        tipos << st.text(0);
    QCOMPARE(entradas(f.cbIlustracao), tipos);
    QCOMPARE(tipos.first(), QStringLiteral("1   Fotografia do afloramento"));
    // The test expects index 1 to carry code 2.
    f.cbIlustracao->setCurrentIndex(1);
    QCOMPARE(f.cbIlustracao->codigo(), qint64(2));
    QCOMPARE(f.cmdSalvar->objectName(), QStringLiteral("cmdUpdate"));
    const QList<QPair<QPushButton *, QString>> dicas{{f.cmdAdd, "Incluir"},   {f.cmdSalvar, "Gravar"},
                                                     {f.cmdEdit, "Alterar"},  {f.cmdCancel, "Cancelar"},
                                                     {f.cmdDelete, "Excluir"}, {f.cmdSair, "Voltar"}};
    for (const auto &[b, dica] : dicas)
        QCOMPARE(b->toolTip(), dica);
    // acao and pk are static. A window opened on -1 is inserting: acao 1, pk 0, and only Gravar
    // and Cancelar are shown.
    QVERIFY(f.emEdicao());
    QCOMPARE(frmMicro_Ilustracao::acao, 1);
    QCOMPARE(frmMicro_Ilustracao::pk, qint64(0));
    QCOMPARE(botoes(f), QStringLiteral("cmdUpdate,cmdCancel"));
    QVERIFY(rec().caixas.isEmpty());
}

void TstIlustracaoMicro::listaDeFotos_data()
{
    // passos is a ';'-separated list of steps, and the first step chooses the key. lista is the
    // expected listing, escolhido the selected name, foto what mostradoNaFoto returns, and
    // habilitados the enabled fields.
    QTest::addColumn<QString>("passos");
    QTest::addColumn<QStringList>("lista");
    QTest::addColumn<QString>("escolhido");
    QTest::addColumn<QString>("foto");
    QTest::addColumn<QString>("habilitados");
    QTest::newRow("nova") << "nova" << kTodos << "" << "" << "cbIlustracao,FileList,txtLegenda";
    // A stored row is browsed with the JPEG-only list, its file selected and its picture shown,
    // and only FileList enabled.
    QTest::newRow("gravada") << "gravada" << kSoJpeg << "lamina01.jpg" << "azul" << "FileList";
    // Novo and Alterar switch to every file and drop the selection, but the previous picture stays
    // on screen.
    QTest::newRow("gravada, novo") << "gravada;novo" << kTodos << "" << "azul" << "cbIlustracao,FileList,txtLegenda";
    QTest::newRow("gravada, alterar") << "gravada;alterar" << kTodos << "" << "azul" << "cbIlustracao,FileList,txtLegenda";
    // Cancel re-selects the stored file and goes back to browsing, yet the list still holds every
    // file.
    QTest::newRow("gravada, alterar, cancelar") << "gravada;alterar;cancelar" << kTodos << "lamina01.jpg" << "azul" << "FileList";
    QTest::newRow("nova, gravar") << "nova;gravar" << kTodos << "Lamina02.JPG" << "vermelha" << "FileList";
    // Key 0 matches no row: the JPEG list, nothing chosen and an empty picture box.
    QTest::newRow("chave 0") << "zero" << kSoJpeg << "" << "" << "FileList";
}

void TstIlustracaoMicro::listaDeFotos()
{
    QFETCH(QString, passos);
    QFETCH(QStringList, lista);
    QFETCH(QString, escolhido);
    QFETCH(QString, foto);
    QFETCH(QString, habilitados);
    const qint64 k = insere(amb->lamina, QStringLiteral("lamina01.jpg"));
    const QStringList l = passos.split(';');
    // gravada opens the stored key k, zero opens key 0, and anything else opens -1 (a new row).
    frmMicro_Ilustracao &f = abreIl(l.first() == "gravada" ? k : l.first() == "zero" ? 0 : -1);
    // Before the steps, the required fields are filled. Lamina02.JPG is found by its kTodos row,
    // which is valid because a new window lists every file.
    if (l.contains("gravar")) {
        f.cbIlustracao->setCurrentIndex(0);
        f.FileList->setCurrentRow(kTodos.indexOf("Lamina02.JPG"));
    }
    // The remaining steps are clicked in order; a name not known here is ignored.
    for (const QString &p : l.mid(1)) {
        if (p == "novo")
            f.cmdAdd->click();
        else if (p == "alterar")
            f.cmdEdit->click();
        else if (p == "cancelar")
            f.cmdCancel->click();
        else if (p == "gravar")
            f.cmdSalvar->click();
    }
    QVERIFY2(rec().caixas.isEmpty(), qPrintable(rec().textos().join('/')));
    QCOMPARE(listados(f), lista);
    // listaTodos() must agree with which of the two listings is on screen.
    QCOMPARE(f.listaTodos(), lista == kTodos);
    QCOMPARE(f.arquivoEscolhido(), escolhido);
    QCOMPARE(mostradoNaFoto(f), foto);
    QCOMPARE(editores_teste::habilitados(f, {"cbIlustracao", "FileList", "txtLegenda"}), habilitados);
}

void TstIlustracaoMicro::ordemDasRecusas_data()
{
    // The type check comes first, so "só o arquivo" still reports the type. The file is checked
    // only once a type is set.
    QTest::addColumn<int>("tipo");       // entry index, -1 none
    QTest::addColumn<QString>("arquivo"); // "" none
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("focado");
    const QString tipo = QStringLiteral("O preenchimento do campo TIPO DE ILUSTRAÇÂO é obrigatório.");
    const QString arquivo = QStringLiteral("O preenchimento do campo NOME DO ARQUIVO é obrigatório.");
    QTest::newRow("nada") << -1 << "" << tipo << "cbIlustracao";
    QTest::newRow("só o arquivo") << -1 << "lamina01.jpg" << tipo << "cbIlustracao";
    QTest::newRow("só o tipo") << 3 << "" << arquivo << "FileList";
}

void TstIlustracaoMicro::ordemDasRecusas()
{
    QFETCH(int, tipo);
    QFETCH(QString, arquivo);
    QFETCH(QString, mensagem);
    QFETCH(QString, focado);
    frmMicro_Ilustracao &f = abreIl(-1);
    // Activates the window so that foco() can report which field received the focus after a
    // refusal.
    ativa(f);
    f.cbIlustracao->setCurrentIndex(tipo);
    if (!arquivo.isEmpty())
        f.FileList->setCurrentRow(kTodos.indexOf(arquivo));
    f.txtLegenda->setText(QStringLiteral("legenda digitada"));
    // A refusal returns false, shows one information box, keeps insert mode and the typed legend,
    // and stores nothing.
    QVERIFY(!f.Confirmar());
    QCOMPARE(rec().textos(), QStringList{mensagem});
    QCOMPARE(rec().caixas.first().icone, MsgIcone::Informacao);
    QCOMPARE(foco(), focado);
    QVERIFY(f.emEdicao());
    QCOMPARE(frmMicro_Ilustracao::acao, 1);
    QCOMPARE(conta(kTabela), 0);
    QCOMPARE(f.txtLegenda->text(), QStringLiteral("legenda digitada"));
    // After the file refusal the list has no choice.
    if (focado == "FileList") {
        // The focus makes an entry current without choosing it: a second
        // try is refused the same way, nothing stored.
        QCOMPARE(f.arquivoEscolhido(), QString());
        // The recorder is cleared so that the second refusal's box is counted alone.
        rec().limpa();
        QVERIFY(!f.Confirmar());
        QCOMPARE(rec().textos(), QStringList{mensagem});
        QCOMPARE(conta(kTabela), 0);
    }
}

void TstIlustracaoMicro::gravaNomeELegenda_data()
{
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QString>("legenda");
    // Each case lists the chosen file, the legend as typed, "storage class|stored legend", and the
    // picture or note shown afterwards.
    QTest::addColumn<QString>("guardada"); // typeof|value
    QTest::addColumn<QString>("foto");
    const QString longa = QString(300, QLatin1Char('x'));
    // An empty legend is stored as empty text, not as NULL.
    QTest::newRow("sem legenda") << "lamina01.jpg" << "" << "text|" << "azul";
    QTest::newRow("aspas") << "Lamina02.JPG" << "Grão d'água, \"nicóis\" cruzados" << "text|Grão d'água, \"nicóis\" cruzados"
                           << "vermelha";
    // 300 characters are cut to the box's 255-character limit (checked in janela) before they are
    // stored.
    QTest::newRow("legenda longa") << "detalhe.png" << longa << "text|" + longa.left(255) << "verde";
    // A file that is not a picture is still stored by name, and the box shows the kIlegivel note.
    QTest::newRow("arquivo que não é foto") << "notas.txt" << "anotações" << "text|anotações" << kIlegivel;
}

void TstIlustracaoMicro::gravaNomeELegenda()
{
    QFETCH(QString, arquivo);
    QFETCH(QString, legenda);
    QFETCH(QString, guardada);
    QFETCH(QString, foto);
    // A row of another section, which must still exist after the insert.
    const qint64 alheia = insere(amb->outra, QStringLiteral("lamina01.jpg"));
    frmMicro_Ilustracao &f = abreIl(-1);
    // Index 2 is expected to be stored as type code 3.
    f.cbIlustracao->setCurrentIndex(2);
    f.FileList->setCurrentRow(kTodos.indexOf(arquivo));
    f.txtLegenda->insert(legenda); // as the user puts it in: the box's limit cuts it
    QVERIFY(f.Confirmar());
    QVERIFY2(rec().caixas.isEmpty(), qPrintable(rec().textos().join('/')));
    const qint64 k = frmMicro_Ilustracao::pk;
    // The static pk holds the new key, which must be the table's highest.
    QCOMPARE(k, cnPetrografia.scalar(QStringLiteral("SELECT max(COD_MICRO_ILUSTRACAO) FROM PET_MICRO_ILUSTRACAO"))->toLongLong());
    // The bare name, as listed.
    QCOMPARE(gravado(k), QStringLiteral("%1|3|%2|%3").arg(amb->lamina).arg(arquivo, guardada));
    QVERIFY(!gravado(alheia).isEmpty());
    // Shown again: the stored file chosen in the list and its picture.
    QVERIFY(!f.emEdicao());
    QCOMPARE(frmMicro_Ilustracao::acao, -1);
    QCOMPARE(f.arquivoEscolhido(), arquivo);
    QCOMPARE(mostradoNaFoto(f), foto);
    QCOMPARE(f.cbIlustracao->codigo(), qint64(3));
    QCOMPARE(f.txtLegenda->text(), guardada.section('|', 1));
}

void TstIlustracaoMicro::fotoGravada_data()
{
    // escolhido is "" when the stored name is not an entry of the JPEG-only list, even though the
    // picture may still be shown (the PNG).
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("escolhido");
    QTest::addColumn<QString>("foto");
    QTest::newRow("jpeg") << "lamina01.jpg" << "lamina01.jpg" << "azul";
    QTest::newRow("extensão maiúscula") << "Lamina02.JPG" << "Lamina02.JPG" << "vermelha";
    QTest::newRow("png fora do filtro") << "detalhe.png" << "" << "verde";
    // Any name with a folder part, a path or only dots gets kInvalido before the folder is
    // searched.
    QTest::newRow("pasta acima") << "../lamina01.jpg" << "" << kInvalido;
    QTest::newRow("subpasta") << "sub/x.jpg" << "" << kInvalido;
    QTest::newRow("caminho do Windows") << "C:\\fotos\\lamina01.jpg" << "" << kInvalido;
    QTest::newRow("só pontos") << ".." << "" << kInvalido;
    QTest::newRow("fora da pasta") << "sumiu.jpg" << "" << kAusente;
    // falsa.jpg is listed and selected by its extension, but it cannot be opened as a picture.
    QTest::newRow("não é foto, nome jpg") << "falsa.jpg" << "falsa.jpg" << kIlegivel;
    QTest::newRow("não é foto") << "notas.txt" << "" << kIlegivel;
}

void TstIlustracaoMicro::fotoGravada()
{
    // Whatever the stored name, the window opens without a box, shows the
    // picture or a note, and stays usable: the row can be edited and saved.
    QFETCH(QString, nome);
    QFETCH(QString, escolhido);
    QFETCH(QString, foto);
    const qint64 k = insere(amb->lamina, nome, QStringLiteral("Plagioclásio zonado"), 4);
    frmMicro_Ilustracao &f = abreIl(k);
    QVERIFY2(rec().caixas.isEmpty(), qPrintable(rec().textos().join('/')));
    QCOMPARE(f.arquivoEscolhido(), escolhido);
    QCOMPARE(mostradoNaFoto(f), foto);
    // Every note constant ends with ':', and the note gives the stored name on its next line.
    if (foto.endsWith(':'))
        QVERIFY(f.picIlustracao->text().endsWith('\n' + nome));
    QCOMPARE(f.txtLegenda->text(), QStringLiteral("Plagioclásio zonado"));
    QCOMPARE(f.cbIlustracao->codigo(), qint64(4));
    // Alterar switches to the full list, so lamina01.jpg's kTodos row is valid. Saving replaces
    // whatever name was stored.
    f.Alterar();
    QVERIFY(f.emEdicao());
    f.FileList->setCurrentRow(kTodos.indexOf("lamina01.jpg"));
    QVERIFY(f.Confirmar());
    QVERIFY(rec().caixas.isEmpty());
    QCOMPARE(gravado(k), QStringLiteral("%1|4|lamina01.jpg|text|Plagioclásio zonado").arg(amb->lamina));
    QCOMPARE(mostradoNaFoto(f), QStringLiteral("azul"));
}

void TstIlustracaoMicro::cliqueNaLista_data()
{
    // gravada opens the stored row for browsing; otherwise the window opens on a new row.
    QTest::addColumn<bool>("gravada");
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QString>("foto");
    QTest::newRow("navegando, outra foto") << true << "Lamina02.JPG" << "vermelha";
    QTest::newRow("navegando, nome jpg que não é foto") << true << "falsa.jpg" << kIlegivel;
    QTest::newRow("linha nova, png") << false << "detalhe.png" << "verde";
    QTest::newRow("linha nova, texto") << false << "notas.txt" << kIlegivel;
}

void TstIlustracaoMicro::cliqueNaLista()
{
    QFETCH(bool, gravada);
    QFETCH(QString, arquivo);
    QFETCH(QString, foto);
    const qint64 k = insere(amb->lamina, QStringLiteral("lamina01.jpg"));
    const QString antes = gravado(k);
    frmMicro_Ilustracao &f = abreIl(gravada ? k : -1);
    ativa(f);
    // FileList accepts clicks both while browsing and while inserting.
    QVERIFY(f.FileList->isEnabled());
    clica(f, arquivo);
    QCOMPARE(f.arquivoEscolhido(), arquivo);
    QCOMPARE(mostradoNaFoto(f), foto);
    QVERIFY(rec().caixas.isEmpty());
    // A click saves nothing.
    QCOMPARE(gravado(k), antes);
    // Still one row, so a click while inserting adds nothing either.
    QCOMPARE(conta(kTabela), 1);
}

void TstIlustracaoMicro::alterarPedeArquivoDeNovo()
{
    const qint64 k = insere(amb->lamina, QStringLiteral("lamina01.jpg"));
    const QString antes = gravado(k);
    frmMicro_Ilustracao &f = abreIl(k);
    ativa(f);
    // Alterar clears the file choice (see listaDeFotos), so saving at once is refused even though
    // the stored row has a file.
    f.cmdEdit->click();
    f.txtLegenda->setText(QStringLiteral("outra legenda"));
    QVERIFY(!f.Confirmar());
    QCOMPARE(rec().textos(), QStringList{QStringLiteral("O preenchimento do campo NOME DO ARQUIVO é obrigatório.")});
    QCOMPARE(foco(), QStringLiteral("FileList"));
    QCOMPARE(gravado(k), antes);
    // Still in update mode (acao 2) after the refusal.
    QCOMPARE(frmMicro_Ilustracao::acao, 2);
    rec().limpa();
    // After a new click, the save updates the same key k with the new file and legend.
    clica(f, QStringLiteral("detalhe.png"));
    QVERIFY(f.Confirmar());
    QVERIFY(rec().caixas.isEmpty());
    QCOMPARE(gravado(k), QStringLiteral("%1|2|detalhe.png|text|outra legenda").arg(amb->lamina));
    QCOMPARE(frmMicro_Ilustracao::pk, k);
}

void TstIlustracaoMicro::linhaDeOutraLamina()
{
    // A row of another section is not shown, so there is nothing to change.
    const qint64 alheia = insere(amb->outra, QStringLiteral("Lamina02.JPG"), QStringLiteral("alheia"));
    const QString antesAlheia = gravado(alheia);
    {
        frmMicro_Ilustracao &f = abreIl(alheia);
        QCOMPARE(f.txtLegenda->text(), QString());
        QCOMPARE(mostradoNaFoto(f), QString());
        // The window opened on another section's row shows nothing, so Alterar only reports that
        // no item is selected.
        f.Alterar();
        QCOMPARE(rec().textos(), QStringList{QStringLiteral("Não há item selecionado.")});
        QVERIFY(!f.emEdicao());
        // The window is unloaded before it is opened again on k below.
        f.unload();
    }
    // The register moves to another section while a row is being edited:
    // the update matches no row and is a failed save.
    rec().limpa();
    const qint64 k = insere(amb->lamina, QStringLiteral("lamina01.jpg"), QStringLiteral("minha"));
    const QString antes = gravado(k);
    frmMicro_Ilustracao &f = abreIl(k);
    f.Alterar();
    f.FileList->setCurrentRow(kTodos.indexOf("detalhe.png"));
    f.txtLegenda->setText(QStringLiteral("mudada"));
    // Changes the current section after Alterar and before the save. Besides the failed update,
    // the other section's row must stay as it was.
    amb->lamina = amb->outra;
    QVERIFY(!f.Confirmar());
    QCOMPARE(rec().caixas.size(), 1);
    QVERIFY(relatoSuporte(rec().caixas.first(), QStringLiteral("Ocorreu um erro na execução da tarefa.")));
    QVERIFY(f.emEdicao());
    QCOMPARE(frmMicro_Ilustracao::acao, 2);
    QCOMPARE(gravado(k), antes);
    QCOMPARE(gravado(alheia), antesAlheia);
}

void TstIlustracaoMicro::apagaMantemFoto()
{
    // A second row of the same section, which must survive the delete of k.
    const qint64 fica = insere(amb->lamina, QStringLiteral("Lamina02.JPG"));
    const qint64 k = insere(amb->lamina, QStringLiteral("lamina01.jpg"));
    frmMicro_Ilustracao &f = abreIl(k);
    QCOMPARE(mostradoNaFoto(f), QStringLiteral("azul"));
    f.cmdDelete->click();
    // The confirmation question is the only box, and the row is deleted with the recorder's
    // default answer.
    QCOMPARE(rec().textos(), QStringList{QStringLiteral("Deseja realmente excluir esta Ilustração?")});
    QVERIFY(gravado(k).isEmpty());
    QVERIFY(!gravado(fica).isEmpty());
    // Emptied, pk -1, still browsing; the picture stays on screen.
    QVERIFY(Forms::isLoaded<frmMicro_Ilustracao>());
    QCOMPARE(frmMicro_Ilustracao::pk, qint64(-1));
    QVERIFY(!f.emEdicao());
    QCOMPARE(f.txtLegenda->text(), QString());
    QCOMPARE(f.cbIlustracao->currentIndex(), -1);
    QCOMPARE(f.arquivoEscolhido(), QString());
    QCOMPARE(mostradoNaFoto(f), QStringLiteral("azul"));
    // The picture file stays in fotos/, and cleanup's snapshot check also confirms that nothing
    // there changed.
    QVERIFY(QFileInfo::exists(fotos::caminho(QStringLiteral("lamina01.jpg"))));
}

void TstIlustracaoMicro::semPastaFotos()
{
    // No fotos/ folder: an empty list, no box, the window usable.
    const QStringList antes = fotosAntes;
    QVERIFY(QDir(fotos::pasta()).removeRecursively());
    // With the folder gone, cleanup compares with an empty snapshot.
    fotosAntes.clear();
    frmMicro_Ilustracao &f = abreIl(-1);
    QVERIFY(rec().caixas.isEmpty());
    QCOMPARE(listados(f), QStringList());
    f.cbIlustracao->setCurrentIndex(0);
    QVERIFY(!f.Confirmar());
    QCOMPARE(rec().textos(), QStringList{QStringLiteral("O preenchimento do campo NOME DO ARQUIVO é obrigatório.")});
    // Opening the window and refusing the save do not create fotos/.
    QVERIFY(!QFileInfo::exists(fotos::pasta()));
    Q_UNUSED(antes);
}

void TstIlustracaoMicro::falhas_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("frase");
    // suporte true means a support report checked by relatoSuporte; false means the exact text
    // with the error icon.
    QTest::addColumn<bool>("suporte");
    QTest::newRow("inclusão") << "incluir" << "Ocorreu um erro na execução da tarefa." << true;
    QTest::newRow("exclusão") << "apagar" << "Ocorreu um erro na exclusão." << true;
    QTest::newRow("combos") << "combos" << "Ocorreu um erro no preenchimento dos combos." << false;
}

void TstIlustracaoMicro::falhas()
{
    QFETCH(QString, caso);
    QFETCH(QString, frase);
    QFETCH(bool, suporte);
    const qint64 k = insere(amb->lamina, QStringLiteral("lamina01.jpg"));
    const QString antes = gravado(k);
    // Each failure is set up before the window opens. For combos, the lookup table disappears, so
    // the error comes while the lists are filled.
    if (caso == "incluir")
        falhaAoGravar(kTabela);
    if (caso == "apagar")
        falhaAoApagar(kTabela);
    if (caso == "combos")
        someTabela(QStringLiteral("BB_TIPO_ILUSTRACAO"));
    // Only the delete case needs the stored row on screen.
    frmMicro_Ilustracao &f = abreIl(caso == "apagar" ? k : -1);
    if (caso == "incluir") {
        f.cbIlustracao->setCurrentIndex(0);
        // Row 0 is kTodos.first(), detalhe.png. After the failed save the window keeps the choice
        // and stays in insert mode.
        f.FileList->setCurrentRow(0);
        QVERIFY(!f.Confirmar());
        QVERIFY(f.emEdicao());
        QCOMPARE(frmMicro_Ilustracao::acao, 1);
        QCOMPARE(f.arquivoEscolhido(), kTodos.first());
    }
    if (caso == "apagar") {
        f.Apagar();
        // After a failed delete, pk and the shown legend still belong to k.
        rec().caixas.removeFirst(); // the question
        QCOMPARE(frmMicro_Ilustracao::pk, k);
        QCOMPARE(f.txtLegenda->text(), QStringLiteral("Nicóis cruzados"));
    }
    QCOMPARE(rec().caixas.size(), 1);
    if (suporte) {
        QVERIFY2(relatoSuporte(rec().caixas.first(), frase), qPrintable(rec().caixas.first().texto));
    } else {
        QCOMPARE(rec().caixas.first().texto, frase);
        QCOMPARE(rec().caixas.first().icone, MsgIcone::Erro);
    }
    // In every case the stored row is untouched and there is still exactly one row.
    QCOMPARE(gravado(k), antes);
    QCOMPARE(conta(kTabela), 1);
}

void TstIlustracaoMicro::descarregaAtualizaHub()
{
    const qint64 k = insere(amb->lamina, QStringLiteral("lamina01.jpg"));
    // The shared unload check is given a way to open this window on a key, together with a stored
    // key. No box may appear.
    confereHubAoDescarregar([](qint64 pk) -> RecordWindow & { return abreIl(pk); }, k);
    QVERIFY(rec().caixas.isEmpty());
}

QTEST_MAIN(TstIlustracaoMicro)
#include "tst_ilustracao_micro.moc"
