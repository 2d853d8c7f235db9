/*
 * Builds the two windows for the current outcrop's illustrations: a record window that pairs a
 * photo browser with a type combo and a caption, and a list of the outcrop's illustrations whose
 * rows open that window. Picking a file in the browser shows a scaled preview, and showing a
 * stored row selects its file in fotos/ and previews it. A save first has verificaRegistro copy
 * the photo into fotos/ under a name of its own, which the NAME value writes to the row. Inside
 * the save's transaction, gravaExtra then gives the copy its final name and rewrites NAME if that
 * name changed. Confirmar drops the held photo whatever the save's outcome.
 */
#include "frmIlustracoes.h"

#include "FilhosAfloramento.h"

#include "Auxiliares.h"
#include "Mensagens.h"
#include "Montagem.h"
#include "NavegadorFotos.h"
#include "Teclado.h"
#include "db/Borda.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <stdexcept>

namespace {
// Longest caption accepted, applied to txtLegenda through limitaTexto below.
constexpr int kLimiteLegenda = 255;
} // namespace

frmIncluir_Ilustracao::frmIncluir_Ilustracao() : RecordWindowT(QStringLiteral("frmIncluir_Ilustracao"))
{
    // Starts from what fichaEditorAfloramento returns; the fields set next override it for this
    // table.
    Ficha f = fichaEditorAfloramento();
    f.titulo = QStringLiteral("Cadastrar Ilustração");
    f.tipo = QStringLiteral("Ilustração");
    f.tabela = QStringLiteral("BV_ILUSTRACOES");
    f.chave = QStringLiteral("COD_ILUSTRACAO_TEMP");
    f.perguntaExcluir = QStringLiteral("Deseja realmente excluir esta Ilustração?");
    // The list window frmIlustracoes is this window's parent.
    f.pai = paiDe<frmIlustracoes>();
    declara(f);
    cmdEdit->setToolTip(QStringLiteral("Alterar Ilustração  "));
    // The window takes the fixed size of its contents and cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    QFormLayout *cab = quadro(this, QStringLiteral("  Afloramento  "));
    txtCod = caixaCabecalho(this, QStringLiteral("txtCod"), 10);
    txtToponimia = caixaCabecalho(this, QStringLiteral("txtToponimia"), 180);
    cab->addRow(QStringLiteral("Nº do afloramento"), txtCod);
    cab->addRow(QStringLiteral("Toponímia"), txtToponimia);
    corpo()->addWidget(cab->parentWidget());

    auto *quadroIlustracao = new QGroupBox(QStringLiteral("Ilustração"), this);
    quadroIlustracao->setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; }"));
    auto *g = new QGridLayout(quadroIlustracao);
    cbIlustracao = new LookupCombo(QStringLiteral("cbIlustracao"), LookupCombo::Lista, this);
    navegador = new NavegadorFotos(this);
    navegador->setFixedWidth(twipsParaPixels(3600));
    marcaListaArquivos(navegador->FileList);
    txtLegenda = new QPlainTextEdit(this);
    txtLegenda->setObjectName(QStringLiteral("txtLegenda"));
    txtLegenda->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtLegenda->setFixedHeight(twipsParaPixels(900));
    picIlustracao = new QLabel(this);
    picIlustracao->setObjectName(QStringLiteral("picIlustracao"));
    picIlustracao->setFrameShape(QFrame::Box);
    picIlustracao->setAlignment(Qt::AlignCenter);
    // The preview box has a fixed size, and mostraPreview scales every picture to it, so a large
    // photo never grows the window.
    picIlustracao->setFixedSize(twipsParaPixels(6480), twipsParaPixels(4800));

    auto *lblTipo = new QLabel(QStringLiteral("Tipo de Ilustração*"), this);
    auto *lblLegenda = new QLabel(QStringLiteral("Legenda"), this);
    g->addWidget(lblTipo, 0, 0);
    g->addWidget(cbIlustracao, 1, 0);
    g->addWidget(navegador, 2, 0);
    // The preview spans rows 0 to 2 of column 1, beside the label, combo and browser; the
    // caption's label and box below span both columns.
    g->addWidget(picIlustracao, 0, 1, 3, 1);
    g->addWidget(lblLegenda, 3, 0, 1, 2);
    g->addWidget(txtLegenda, 4, 0, 1, 2);
    corpo()->addWidget(quadroIlustracao);

    // The file comes before the type, and the file message does not move the
    // focus.
    lookup(cbIlustracao, QStringLiteral("COD_TIPO_ILUSTRACAO"),
           QStringLiteral("SELECT COD_TIPO_ILUSTRACAO, DES_TIPO_ILUSTRACAO FROM BB_TIPO_ILUSTRACAO "
                          "ORDER BY COD_TIPO_ILUSTRACAO"),
           false)
        .rotulo(lblTipo)
        .regra([this] {
            // Checked first, so a save with neither a file nor a type reports only the missing
            // file; false stops the save.
            if (navegador->arquivo().isEmpty()) {
                MsgInformacao(QStringLiteral("A escolha de um ARQUIVO é obrigatória."));
                return false;
            }
            if (!preenchido(cbIlustracao))
                return recusa(cbIlustracao, frase::obrigatorio.arg(QStringLiteral("TIPO DE ILUSTRAÇÃO")));
            return true;
        });
    texto(txtLegenda, QStringLiteral("LEGENDA_ILUSTRACAO")).vazioComoTexto().rotulo(lblLegenda);
    // Read when the row is written, so it takes whatever verificaRegistro or gravaExtra last put
    // in m_nomeGravar.
    valor(QStringLiteral("NAME"), [this] { return db::Value(m_nomeGravar); });
    // Written only on an insert; an edit keeps the row's outcrop.
    valor(QStringLiteral("COD_AFLORAMENTO_TEMP"), [] { return db::Value(afloramentoAtual().cod); })
        .soNaInclusao();

    limitaTexto(txtLegenda, kLimiteLegenda);
    // An empty path, meaning no file is selected, clears the preview instead of trying to read it.
    db::liga(navegador, &NavegadorFotos::arquivoMudou, this, [this](const QString &caminho) {
        if (caminho.isEmpty())
            limpaPreview();
        else
            mostraPreview(caminho);
    });
    // Remembers the folder so the next opening starts there.
    db::liga(navegador, &NavegadorFotos::pastaMudou, this, [](const QString &p) { pastaNavegacao = p; });

    // When the remembered folder cannot be shown (empty on the first opening, or no longer there),
    // the browser falls back to the home folder.
    if (!navegador->setPasta(pastaNavegacao))
        navegador->setPasta(QDir::homePath());
}

bool frmIncluir_Ilustracao::mostraPreview(const QString &caminho)
{
    QImageReader leitor(caminho);
    // Applies the image's stored orientation, so a photo taken sideways is shown upright.
    leitor.setAutoTransform(true);
    const QImage img = leitor.read();
    if (img.isNull()) {
        // The old picture is dropped so the note is not shown next to it.
        picIlustracao->setPixmap(QPixmap());
        picIlustracao->setText(QStringLiteral("Não foi possível abrir a imagem."));
        return false;
    }
    // Scaled to the preview's size, keeping the photo's proportions.
    picIlustracao->setPixmap(QPixmap::fromImage(
        img.scaled(picIlustracao->contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    return true;
}

void frmIncluir_Ilustracao::limpaPreview()
{
    picIlustracao->setPixmap(QPixmap());
    picIlustracao->clear();
}

bool frmIncluir_Ilustracao::Confirmar()
{
    // The copy the save made under its own name goes with the save, whatever
    // came of it; the name it was given at the commit stays.
    const auto fim = qScopeGuard([this] { m_foto = {}; });
    // Cleared before the save as well, so only the photo this save prepares can reach gravaExtra.
    m_foto = {};
    return RecordWindowT::Confirmar();
}

bool frmIncluir_Ilustracao::verificaRegistro()
{
    // The photo is copied into fotos/ before the row is written, under a
    // name of this save's own: nobody else sees it until the commit.
    try {
        // Emptied first, so a failing preparaFoto leaves no photo from an earlier attempt behind.
        m_foto = {};
        m_foto = fotos::preparaFoto(navegador->caminhoArquivo());
        // The provisional name, which is what the row gets when it is first written.
        m_nomeGravar = m_foto.nome;
    } catch (const std::exception &e) {
        // A folder this user may not write gets the plain box.
        MsgErroSuporte(e, ficha().fraseGravar);
        return false;
    }
    return true;
}

void frmIncluir_Ilustracao::gravaExtra(db::Connection &cn, bool, qint64 chave)
{
    // Under the save's write lock, the copy gets its name in fotos/; a name
    // another user's save took meanwhile moves it to the next free one.
    const QString nome = fotos::colocaFoto(m_foto);
    // The copy kept its provisional name, which the row already holds, so nothing more is written.
    if (nome == m_nomeGravar)
        return;
    m_nomeGravar = nome;
    // Runs on the save's own connection, so the corrected name commits or rolls back together with
    // the row.
    cn.exec(QStringLiteral("UPDATE BV_ILUSTRACOES SET NAME = ?1 WHERE COD_ILUSTRACAO_TEMP = ?2"), {nome, chave});
}

void frmIncluir_Ilustracao::aoMostrar()
{
    // A row without a file name leaves the preview as it was.
    if (rsT.isNull(QStringLiteral("NAME")))
        return;
    const QString nome = rsT.valor(QStringLiteral("NAME")).toString();
    limpaPreview();
    if (!fotos::nomeValido(nome)) {
        // Only bare names inside fotos/ are opened.
        picIlustracao->setText(QStringLiteral("Nome de arquivo inválido:\n") + nome);
        return;
    }
    // Stored photos are always looked up in fotos/, whatever folder the browser showed before.
    navegador->setPasta(fotos::pasta());
    if (!navegador->selecionaArquivo(nome)) {
        picIlustracao->setText(QStringLiteral("Arquivo não encontrado na pasta fotos:\n") + nome);
        return;
    }
    // A file that is found but cannot be read as a picture is raised as an error rather than left
    // as a note in the preview.
    if (!mostraPreview(fotos::caminho(nome)))
        throw std::runtime_error("imagem ilegível: " + nome.toStdString());
}

void frmIncluir_Ilustracao::aoHabilitar(bool navegar)
{
    // Entering edit mode drops the file choice: the photo is chosen again
    // before a save.
    if (!navegar)
        navegador->FileList->setCurrentRow(-1);
}

// After a delete, or when no row is left to show, the preview is emptied.
void frmIncluir_Ilustracao::aposApagar() { limpaPreview(); }
void frmIncluir_Ilustracao::aoFicarSemRegistro() { limpaPreview(); }

frmIlustracoes::frmIlustracoes() : ListaDoAfloramento(QStringLiteral("frmIlustracoes"))
{
    Declaracao d = declaracaoListaAfloramento();
    d.titulo = QStringLiteral("Ilustração");
    d.tituloCabecalho = QStringLiteral("Afloramento");
    d.tituloLista = QStringLiteral("Ilustração  ");
    d.nomeGrid = QStringLiteral("MSF_Ilustracao");
    d.tipo = QStringLiteral("Ilustração");
    d.nomeIncluir = QStringLiteral("cmdIncluirIlustracao");
    d.dicaIncluir = QStringLiteral("Incluir nova Ilustração");
    d.larguraColuna0 = 300;
    d.colunas = {{QStringLiteral("Nº Ilustração"), 1100, 6},
                 {QStringLiteral("Tipo"), 2500, 0},
                 {QStringLiteral("Nome do Arquivo"), 2600, 0}};
    // The plain join drops any illustration whose type code has no entry in BB_TIPO_ILUSTRACAO; ?1
    // is the outcrop's code.
    d.consulta = QStringLiteral(
        "SELECT b.COD_ILUSTRACAO_TEMP, a.DES_TIPO_ILUSTRACAO, b.NAME FROM BB_TIPO_ILUSTRACAO a, BV_ILUSTRACOES b "
        "WHERE b.COD_AFLORAMENTO_TEMP = ?1 AND a.COD_TIPO_ILUSTRACAO = b.COD_TIPO_ILUSTRACAO "
        "ORDER BY b.COD_ILUSTRACAO_TEMP");
    // A double-clicked row opens frmIncluir_Ilustracao.
    d.registro = abridorDe<frmIncluir_Ilustracao>();
    declaraLista(d);
    // This list's hint has no full stop.
    lblDica->setText(QStringLiteral("Dê um duplo clique numa linha do grid para abrir uma ilustração"));
}

void abreIlustracoes() { abreListaAfloramento<frmIlustracoes>(); }
