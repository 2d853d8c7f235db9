/*
 * Brings chosen photos into the program's fotos/ folder and browses folders for .jpg files.
 * preparaFoto walks the candidate names (foto.jpg, foto_2.jpg...) and either reuses a file that
 * already holds the same bytes or copies the photo into a new ArquivoNovo reserved for the first
 * free name. colocaFoto later gives that copy a name in fotos/, checking again because another
 * save may have taken the name meanwhile. trazParaFotos runs both steps. NavegadorFotos keeps its
 * folder in m_pasta, refills its lists in setPasta and reports the current file's full path
 * through arquivoMudou.
 */
#include "NavegadorFotos.h"

#include "Mensagens.h"
#include "PastaPrograma.h"
#include "db/Borda.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <cerrno>
#include <stdexcept>

namespace {
// Sizes are compared first, so files of different length are told apart without reading them;
// after that, 64 KiB blocks are compared in turn. A file that cannot be opened counts as
// different.
bool mesmoConteudo(const QString &a, const QString &b)
{
    QFile fa(a), fb(b);
    if (fa.size() != fb.size() || !fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
        return false;
    constexpr qint64 kBloco = 64 * 1024;
    while (!fa.atEnd()) {
        if (fa.read(kBloco) != fb.read(kBloco))
            return false;
    }
    return fb.atEnd();
}

// canonicalFilePath resolves links and relative parts and is empty for a missing file, so two
// missing paths never match.
bool mesmoArquivo(const QString &a, const QString &b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

std::runtime_error falha(const QString &texto) { return std::runtime_error(texto.toStdString()); }

// Copies an open photo into the save's own new file. false for a failed
// copy (the file is the caller's to drop).
bool copiaPara(QFile &origem, const QString &alvo)
{
    QFile destino(alvo);
    // Rewinds because the source may have been read already. ExistingOnly makes the open fail
    // unless the target already exists, so only a file created beforehand is written.
    bool ok = origem.seek(0) && destino.open(QIODevice::WriteOnly | QIODevice::ExistingOnly);
    while (ok && !origem.atEnd()) {
        const QByteArray bloco = origem.read(256 * 1024);
        // An empty read before the end, or a short write, ends the loop as a failure.
        ok = !bloco.isEmpty() && destino.write(bloco) == bloco.size();
    }
    ok = ok && destino.flush();
    destino.close();
    return ok && destino.error() == QFileDevice::NoError;
}

// The names a photo may take in fotos/: its own, then "nome_2.jpg"...
QString candidato(const QString &nome, int n)
{
    // n counts from 1, and the first candidate is the name unchanged. From 2 on, _n goes before
    // the last suffix: foto.jpg with n=3 gives foto_3.jpg, a.b.jpg gives a.b_2.jpg, and leia gives
    // leia_2.
    if (n == 1)
        return nome;
    const QFileInfo o(nome);
    const QString sufixo = o.suffix().isEmpty() ? QString() : QLatin1Char('.') + o.suffix();
    return QStringLiteral("%1_%2%3").arg(o.completeBaseName()).arg(n).arg(sufixo);
}
constexpr int kCandidatos = 10000;

} // namespace

namespace fotos {

QString pasta() { return caminhoPrograma(QStringLiteral("fotos")); }

bool nomeValido(const QString &nome)
{
    // Rejects blank names, the two folder names, separators, a drive colon and control characters
    // below 32.
    if (nome.trimmed().isEmpty() || nome == QStringLiteral(".") || nome == QStringLiteral(".."))
        return false;
    for (QChar c : nome)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 32)
            return false;
    return true;
}

QString caminho(const QString &nome)
{
    if (!nomeValido(nome))
        throw std::invalid_argument("nome de foto inválido: " + nome.toStdString());
    return QDir(pasta()).filePath(nome);
}

FotoTrazida preparaFoto(const QString &origem)
{
    const QFileInfo o(origem);
    if (!o.isFile())
        throw falha(QStringLiteral("arquivo inexistente: ") + origem);
    const QDir destino(pasta());
    if (!destino.exists())
        throw falha(QStringLiteral("pasta inexistente: ") + destino.path());
    QFile lida(origem);
    if (!lida.open(QIODevice::ReadOnly))
        throw falha(QStringLiteral("falha ao ler ") + origem + QStringLiteral(": ") + lida.errorString());
    FotoTrazida t;
    t.origem = o.fileName();
    // The first missing name wins and stops the search, so files past it are never compared. An
    // existing name whose file is the photo itself, or has the same bytes, is taken without
    // copying.
    for (int n = 1; n < kCandidatos; ++n) {
        const QString c = candidato(t.origem, n);
        if (!nomeValido(c))
            throw falha(QStringLiteral("nome de foto inválido: ") + c);
        const QString alvo = destino.filePath(c);
        if (!QFileInfo::exists(alvo)) {
            t.nome = c;
            break;
        }
        // A file of fotos/ is only ever there for a stored row or a
        // committed save: reused, never replaced.
        if (mesmoArquivo(origem, alvo) || mesmoConteudo(origem, alvo)) {
            t.nome = c;
            return t;
        }
    }
    // Reached without a name when every candidate below kCandidatos belongs to a different photo.
    if (t.nome.isEmpty())
        throw falha(QStringLiteral("nenhum nome livre para ") + t.origem);
    const QString alvo = destino.filePath(t.nome);
    // On any failure the copy is reset before the throw, so no FotoTrazida holding it reaches the
    // caller.
    t.copia = std::make_unique<ArquivoNovo>(alvo);
    if (const int erro = t.copia->erro()) {
        t.copia.reset();
        // The box names the photo's file in fotos/, not the save's own name.
        if (semPermissao(erro))
            throw ArquivoSemPermissao(alvo, erro);
        throw falha(QStringLiteral("falha ao copiar ") + origem + QStringLiteral(" para ") + alvo);
    }
    if (!copiaPara(lida, t.copia->caminho())) {
        t.copia.reset();
        throw falha(QStringLiteral("falha ao copiar ") + origem + QStringLiteral(" para ") + alvo);
    }
    return t;
}

QString colocaFoto(FotoTrazida &foto)
{
    if (!foto.copia)
        return foto.nome;
    // Run again (the save's transaction met a lock at its end): the name
    // given then is the copy's.
    const QString jaColocado = foto.copia->colocado();
    if (!jaColocado.isEmpty() && QFileInfo::exists(jaColocado))
        return QFileInfo(jaColocado).fileName();
    const QDir destino(pasta());
    for (int n = 1; n < kCandidatos; ++n) {
        const QString c = candidato(foto.origem, n);
        if (!nomeValido(c))
            throw falha(QStringLiteral("nome de foto inválido: ") + c);
        const QString alvo = destino.filePath(c);
        // A name already seen taken counts as EEXIST without an attempt. Otherwise coloca returns
        // an errno value, and 0 means the copy now bears that name.
        const int erro = QFileInfo::exists(alvo) ? EEXIST : foto.copia->coloca(alvo);
        if (erro == 0) {
            foto.nome = c;
            return c;
        }
        if (semPermissao(erro))
            throw ArquivoSemPermissao(alvo, erro);
        // Any error other than a taken name or missing permission ends the attempt. A taken name
        // moves on to the next candidate unless its content matches.
        if (erro != EEXIST)
            throw falha(QStringLiteral("falha ao gravar ") + alvo);
        // Named meanwhile by another user's save: the same photo is reused.
        if (QFileInfo::exists(alvo) && mesmoConteudo(foto.copia->caminho(), alvo)) {
            foto.nome = c;
            return c;
        }
    }
    throw falha(QStringLiteral("nenhum nome livre para ") + foto.origem);
}

QString trazParaFotos(const QString &origem, bool *copiada)
{
    // Cleared first, so a throw from preparaFoto or colocaFoto leaves it false.
    if (copiada)
        *copiada = false;
    FotoTrazida t = preparaFoto(origem);
    const QString nome = colocaFoto(t);
    // True only when this call placed its own copy; a reused file leaves copia null.
    if (copiada)
        *copiada = t.copia && !t.copia->colocado().isEmpty();
    return nome;
}

} // namespace fotos

NavegadorFotos::NavegadorFotos(QWidget *parent) : QWidget(parent)
{
    DriveList = new QComboBox(this);
    DriveList->setObjectName(QStringLiteral("DriveList"));
    // Each place carries its folder as item data, which is read back when the place is activated.
    DriveList->addItem(QStringLiteral("Fotos do programa"), fotos::pasta());
    DriveList->addItem(QStringLiteral("Pasta pessoal"), QDir::homePath());
    for (const QFileInfo &d : QDir::drives())
        DriveList->addItem(QDir::toNativeSeparators(d.absolutePath()), d.absolutePath());
    // No place starts selected, so the lists stay empty until setPasta runs or a place is
    // activated.
    DriveList->setCurrentIndex(-1);

    lblPasta = new QLabel(this);
    lblPasta->setObjectName(QStringLiteral("lblPasta"));
    lblPasta->setWordWrap(true);
    lblPasta->setFrameShape(QFrame::StyledPanel);
    DirList = new QListWidget(this);
    DirList->setObjectName(QStringLiteral("DirList"));
    FileList = new QListWidget(this);
    FileList->setObjectName(QStringLiteral("FileList"));
    FileList->setSelectionMode(QAbstractItemView::SingleSelection);
    DirList->setFixedHeight(96);
    FileList->setFixedHeight(120);

    auto *g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Local*"), this), 0, 0);
    g->addWidget(DriveList, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Diretório*"), this), 2, 0);
    g->addWidget(lblPasta, 3, 0);
    g->addWidget(DirList, 4, 0);
    g->addWidget(new QLabel(QStringLiteral("Arquivo*"), this), 5, 0);
    g->addWidget(FileList, 6, 0);

    db::liga(DriveList, &QComboBox::activated, this, [this](int i) { setPasta(DriveList->itemData(i).toString()); });
    db::liga(DirList, &QListWidget::itemActivated, this, [this](QListWidgetItem *i) { entra(i->text()); });
    // Every row change, including one to -1, reports the new full path, or "" when no file is
    // current.
    db::liga(FileList, &QListWidget::currentRowChanged, this, [this] { emit arquivoMudou(caminhoArquivo()); });
}

bool NavegadorFotos::setPasta(const QString &pasta)
{
    const QDir d(pasta);
    if (pasta.isEmpty() || !d.exists())
        return false;
    m_pasta = d.absolutePath();
    lblPasta->setText(QDir::toNativeSeparators(m_pasta));

    DirList->clear();
    // The root has no parent, so ".." is offered only below it.
    if (!d.isRoot())
        DirList->addItem(QStringLiteral(".."));
    DirList->addItems(d.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));

    // Read before clearing. The blocker silences the row changes of the refill, so a single
    // arquivoMudou("") follows only if a file was current before.
    const bool tinhaArquivo = FileList->currentRow() >= 0;
    {
        const QSignalBlocker bloqueio(FileList);
        FileList->clear();
        // "*.jpg" whatever the letters' case, as users name photos.
        const QStringList todos = QDir(m_pasta).entryList(QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
        for (const QString &a : todos)
            if (a.endsWith(QStringLiteral(".jpg"), Qt::CaseInsensitive))
                FileList->addItem(a);
        FileList->setCurrentRow(-1);
    }
    emit pastaMudou(m_pasta);
    if (tinhaArquivo)
        emit arquivoMudou(QString());
    return true;
}

void NavegadorFotos::entra(const QString &nome)
{
    QDir d(m_pasta);
    // cd and cdUp return false and leave d unchanged when the target cannot be entered; the
    // browser then stays where it is.
    if (nome == QStringLiteral("..") ? d.cdUp() : d.cd(nome))
        setPasta(d.absolutePath());
}

bool NavegadorFotos::selecionaArquivo(const QString &nome)
{
    for (int i = 0; i < FileList->count(); ++i) {
        // Exact, case-sensitive match. Setting the row emits arquivoMudou through the
        // currentRowChanged connection.
        if (FileList->item(i)->text() == nome) {
            FileList->setCurrentRow(i);
            return true;
        }
    }
    return false;
}

QString NavegadorFotos::arquivo() const
{
    const QListWidgetItem *i = FileList->currentItem();
    return i ? i->text() : QString();
}

QString NavegadorFotos::caminhoArquivo() const
{
    const QString a = arquivo();
    return a.isEmpty() ? QString() : QDir(m_pasta).filePath(a);
}
