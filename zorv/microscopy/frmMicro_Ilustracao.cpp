#include "frmMicro_Ilustracao.h"

#include "Auxiliares.h"
#include "Mensagens.h"
#include "Montagem.h"
#include "RegrasMicroscopia.h"
#include "NavegadorFotos.h"
#include "db/Borda.h"

#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QSignalBlocker>
#include <QImage>

const QString frmMicro_Ilustracao::kArquivoObrigatorio =
    QStringLiteral("O preenchimento do campo NOME DO ARQUIVO é obrigatório.");

namespace {
constexpr int kLimiteLegenda = 255;

// A row of another section is neither shown nor changed: an update of one
// matches no row and fails.
EditorDoHub::Declaracao soDaLamina(EditorDoHub::Declaracao d)
{
    d = daLamina(d);
    d.linhas = EditorDoHub::Linhas::DoDono;
    return d;
}
} // namespace

frmMicro_Ilustracao::frmMicro_Ilustracao()
    : EditorDoHubT(QStringLiteral("frmMicro_Ilustracao"),
                   soDaLamina({.titulo = QStringLiteral(" Microscopia"),
                             .quadro = QStringLiteral("Cadastrar Ilustração"),
                             .tabela = QStringLiteral("PET_MICRO_ILUSTRACAO"),
                             .chave = QStringLiteral("COD_MICRO_ILUSTRACAO"),
                             .limpaAoCarregar = false,
                             .apagarOculto = true,
                             .ficha = [](Ficha &f) {
                                 f.botaoGravar = BotaoGravar::cmdUpdate;
                                 f.combos = Relato::erro(frase::combos);
                                 f.testeCarga = TesteCarga::PkNegativoNovo;
                                 f.perguntaExcluir = QStringLiteral("Deseja realmente excluir esta Ilustração?");
                             }}))
{
    cbIlustracao = new LookupCombo(QStringLiteral("cbIlustracao"), LookupCombo::Lista, this);
    cbIlustracao->setMinimumWidth(tw(4200));
    FileList = new QListWidget(this);
    FileList->setObjectName(QStringLiteral("FileList"));
    FileList->setSelectionMode(QAbstractItemView::SingleSelection);
    FileList->setFixedSize(tw(4200), tw(1800));
    marcaListaArquivos(FileList);
    txtLegenda = caixaTexto(this, QStringLiteral("txtLegenda"), kLimiteLegenda);
    txtLegenda->setMinimumWidth(tw(6000));
    // A photomicrograph may be far larger than the screen: it is shown
    // scaled into a box of fixed size, keeping its proportions.
    picIlustracao = new QLabel(this);
    picIlustracao->setObjectName(QStringLiteral("picIlustracao"));
    picIlustracao->setFrameShape(QFrame::Box);
    picIlustracao->setAlignment(Qt::AlignCenter);
    picIlustracao->setWordWrap(true);
    picIlustracao->setFixedSize(tw(6000), tw(4200));
    quadro()->addRow(rotuloDe(QStringLiteral("Tipo da Ilustração:*")), cbIlustracao);
    quadro()->addRow(rotuloDe(QStringLiteral("Nome do Arquivo:*")), FileList);
    quadro()->addRow(rotuloDe(QStringLiteral("Legenda:")), txtLegenda);
    quadro()->addRow(picIlustracao);

    // The user's choice (click or keys), in either mode: its picture. No
    // choice leaves the picture as it was. The choice is the selected entry,
    // not the current one: a list taking the focus makes its first entry
    // current without choosing it.
    db::liga(FileList, &QListWidget::itemSelectionChanged, this, [this] {
        const QString nome = arquivoEscolhido();
        if (!nome.isEmpty())
            mostraFoto(nome);
    });

    lookup(cbIlustracao, QStringLiteral("COD_TIPO_ILUSTRACAO"),
           QStringLiteral("SELECT COD_TIPO_ILUSTRACAO, DES_TIPO_ILUSTRACAO FROM BB_TIPO_ILUSTRACAO "
                          "ORDER BY COD_TIPO_ILUSTRACAO"),
           false)
        .textoEntrada([](const db::Statement &st) { return st.text(0) + QStringLiteral("   ") + st.text(1); })
        .obrigatorio(QStringLiteral("TIPO DE ILUSTRAÇÂO"));
    // Checked in verificaRegistro, after the type.
    valor(QStringLiteral("DES_ILUSTRACAO"), [this] { return db::Value(arquivoEscolhido()); });
    texto(txtLegenda, QStringLiteral("LEG_ILUSTRACAO")).vazioComoTexto();

    listaFotos();
}

QString frmMicro_Ilustracao::arquivoEscolhido() const
{
    const QList<QListWidgetItem *> l = FileList->selectedItems();
    return l.isEmpty() ? QString() : l.first()->text();
}

void frmMicro_Ilustracao::listaFotos()
{
    // By its own path: the process's current folder is never touched.
    QDir pasta(fotos::pasta());
    if (!m_todos)
        pasta.setNameFilters({QStringLiteral("*.jpg")}); // any case
    const QStringList nomes = pasta.exists() ? pasta.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase) : QStringList();
    const QSignalBlocker b(FileList);
    FileList->clear();
    for (const QString &n : nomes)
        if (fotos::nomeValido(n))
            FileList->addItem(n);
    escolheNenhum();
}

void frmMicro_Ilustracao::escolheNenhum()
{
    FileList->clearSelection();
    FileList->setCurrentRow(-1);
}

void frmMicro_Ilustracao::nota(const QString &texto)
{
    picIlustracao->setPixmap(QPixmap());
    picIlustracao->setText(texto);
}

void frmMicro_Ilustracao::mostraFoto(const QString &nome)
{
    if (!fotos::nomeValido(nome)) {
        // Only bare names inside fotos/ are opened.
        nota(QStringLiteral("Nome de arquivo inválido:\n") + nome);
        return;
    }
    const QString caminho = fotos::caminho(nome);
    if (!QFileInfo(caminho).isFile()) {
        nota(QStringLiteral("Arquivo não encontrado na pasta fotos:\n") + nome);
        return;
    }
    QImageReader leitor(caminho);
    leitor.setAutoTransform(true);
    const QImage img = leitor.read();
    if (img.isNull()) {
        nota(QStringLiteral("Não foi possível abrir a imagem:\n") + nome);
        return;
    }
    picIlustracao->setPixmap(QPixmap::fromImage(
        img.scaled(picIlustracao->contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void frmMicro_Ilustracao::aoNovo()
{
    // Every file of fotos/ from now on; the picture stays on screen.
    m_todos = true;
    listaFotos();
}

void frmMicro_Ilustracao::Alterar()
{
    RecordWindow::Alterar();
    if (!emEdicao())
        return;
    // Every file, none chosen: the picture is chosen again before a save.
    m_todos = true;
    listaFotos();
}

void frmMicro_Ilustracao::aoMostrar()
{
    if (rsT.isNull(QStringLiteral("DES_ILUSTRACAO")))
        return;
    const QString nome = rsT.valor(QStringLiteral("DES_ILUSTRACAO")).toString();
    // The listed entry of that name is chosen; a name the list does not
    // hold leaves it without a choice. Either way the picture of the stored
    // name is shown when fotos/ has it, or a note.
    const QList<QListWidgetItem *> achados =
        fotos::nomeValido(nome) ? FileList->findItems(nome, Qt::MatchFixedString | Qt::MatchCaseSensitive)
                                : QList<QListWidgetItem *>();
    {
        const QSignalBlocker b(FileList);
        escolheNenhum();
        if (!achados.isEmpty())
            FileList->setCurrentItem(achados.first(), QItemSelectionModel::ClearAndSelect);
    }
    mostraFoto(nome);
}

bool frmMicro_Ilustracao::verificaRegistro()
{
    if (!arquivoEscolhido().isEmpty())
        return true;
    escolheNenhum();
    return recusa(FileList, kArquivoObrigatorio);
}
