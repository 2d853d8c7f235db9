#include "Mensagens.h"

#include "db/Database.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpacerItem>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sqlite3.h>

ErroCapturado ErroCapturado::de(const std::exception &e)
{
    if (auto *d = dynamic_cast<const db::DbError *>(&e)) {
        // SQLite's English text gives way to the cause in Portuguese; a text
        // of our own already says what happened.
        QString descricao = descricaoCausa(causaErro(*d));
        if (descricao.isEmpty())
            descricao = d->message();
        else if (!d->arquivo().isEmpty())
            // The whole path: two program folders may sit on one computer.
            descricao += QStringLiteral(" (arquivo %1)").arg(QDir::toNativeSeparators(QFileInfo(d->arquivo()).absoluteFilePath()));
        return {d->code(), descricao};
    }
    return {-1, QString::fromUtf8(e.what())};
}

CausaErro causaErro(const db::DbError &erro)
{
    if (!erro.textoDoSqlite())
        return CausaErro::Outra;
    // The system's cause is the sharper one: SQLite says "unable to open"
    // for a missing file and for a read-only folder alike.
    const CausaErro sistema = causaErro(OrigemErro::Sistema, erro.erroSistema());
    return sistema != CausaErro::Outra ? sistema : causaErro(OrigemErro::Sqlite, erro.code());
}

CausaErro causaErro(OrigemErro origem, int codigo)
{
    if (origem == OrigemErro::Sistema) {
        switch (codigo) {
        case ENOSPC:
#ifdef EDQUOT
        case EDQUOT:
#endif
            return CausaErro::DiscoCheio;
        case EROFS:
        case EACCES:
        case EPERM:
            return CausaErro::SomenteLeitura;
        case ENOENT:
        case ENOTDIR:
            return CausaErro::Ausente;
        case EBUSY:
        case ETXTBSY:
            return CausaErro::EmUso;
        case EIO:
            return CausaErro::FalhaDisco;
        default:
            return CausaErro::Outra;
        }
    }
    // The extended codes that tell a cause apart from their primary's.
    switch (codigo) {
    case SQLITE_READONLY_DBMOVED:
        return CausaErro::Ausente;
    case SQLITE_IOERR_NOMEM:
        return CausaErro::Outra;
    case SQLITE_IOERR_CORRUPTFS:
        return CausaErro::Danificado;
    default:
        break;
    }
    switch (codigo & 0xff) {
    case SQLITE_FULL:
        return CausaErro::DiscoCheio;
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return CausaErro::SomenteLeitura;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return CausaErro::Danificado;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return CausaErro::EmUso;
    case SQLITE_CANTOPEN:
        return CausaErro::Ausente;
    case SQLITE_IOERR:
        return CausaErro::FalhaDisco;
    default:
        return CausaErro::Outra;
    }
}

bool semPermissao(int erroSistema) { return erroSistema == EACCES || erroSistema == EPERM; }

bool semPermissao(const db::DbError &erro)
{
    if (!erro.textoDoSqlite())
        return false;
    if (semPermissao(erro.erroSistema()))
        return true;
    // Read-only for want of rights, not a hot journal, a moved file or a
    // connection opened to read.
    return erro.code() == SQLITE_READONLY || erro.code() == SQLITE_READONLY_DIRECTORY;
}

ArquivoSemPermissao::ArquivoSemPermissao(const QString &arquivo, int erroSistema)
    : std::runtime_error(QStringLiteral("%1: %2").arg(arquivo, QString::fromLocal8Bit(strerror(erroSistema))).toStdString()),
      m_arquivo(arquivo), m_erroSistema(erroSistema)
{
}

QString descricaoCausa(CausaErro causa)
{
    switch (causa) {
    case CausaErro::DiscoCheio:
        return QStringLiteral("O disco está cheio. Libere espaço no disco e tente novamente.");
    case CausaErro::SomenteLeitura:
        return QStringLiteral("O arquivo ou a sua pasta não permite gravação (somente leitura ou sem permissão). "
                              "Peça a permissão de gravação ao responsável pelo computador e tente novamente.");
    case CausaErro::Danificado:
        return QStringLiteral("O arquivo do banco de dados está danificado ou não é um banco de dados do Brelvo. "
                              "Procure o suporte; as cópias de segurança ficam na pasta backup.");
    case CausaErro::EmUso:
        return QStringLiteral("O banco de dados está em uso por outro usuário ou programa. "
                              "Aguarde alguns segundos e tente novamente.");
    case CausaErro::Ausente:
        return QStringLiteral("O arquivo ou a pasta não foi encontrado ou não pôde ser aberto.");
    case CausaErro::FalhaDisco:
        return QStringLiteral("Erro de leitura ou gravação no disco. Verifique o disco (ou a rede, se a pasta "
                              "do programa estiver em outro computador) e tente novamente.");
    case CausaErro::Outra:
        break;
    }
    return {};
}

int larguraParaTitulo(const QWidget &janela, const QString &titulo)
{
    // No window manager tells its title font or its buttons: the window's own
    // font in bold (title bars are bold, seldom larger), and room for the
    // window's icon and three buttons, each about as wide as the bar is high.
    QFont f = janela.font();
    f.setBold(true);
    const QFontMetrics fm(f);
    const int botao = fm.height() + 8;
    return fm.horizontalAdvance(titulo) + fm.averageCharWidth() + 4 * botao + 24;
}

namespace {

// A wrapped line breaks after a '/', a '-' or a '.' before a digit: a web
// address or a file path in a box's text came out in two pieces on two
// lines. A word joiner (drawn as nothing) on each side of every sign in one
// keeps it whole; the box then grows to hold it.
const QChar kJuntor(0x2060);

QString enderecosInteiros(const QString &texto)
{
    // An address (scheme://), a Windows path (C:\, \\server) or an absolute
    // path: a '/' that starts a word.
    static const QRegularExpression peca(
        QStringLiteral(R"((?:[A-Za-z][A-Za-z0-9+.-]*://|[A-Za-z]:[\\/]|\\\\|(?<![\w.:/])/)\S+)"));
    QString r;
    qsizetype fim = 0;
    for (auto it = peca.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        r += QStringView(texto).mid(fim, m.capturedStart() - fim);
        const QString p = m.captured();
        for (qsizetype i = 0; i < p.size(); ++i) {
            const bool sinal = !p[i].isLetterOrNumber();
            if (sinal && i > 0 && !r.endsWith(kJuntor))
                r += kJuntor;
            r += p[i];
            if (sinal && i + 1 < p.size())
                r += kJuntor;
        }
        fim = m.capturedEnd();
    }
    r += QStringView(texto).mid(fim);
    return r;
}

} // namespace

void preparaCaixa(QMessageBox &box, const MsgPedido &p)
{
    box.setWindowTitle(p.titulo);
    const QString mostrado = enderecosInteiros(p.texto);
    box.setText(mostrado);
    if (mostrado != p.texto) {
        // Ctrl+C in the box copies its text: the path as it is, no joiners.
        QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, &box, [] {
            QClipboard *c = QGuiApplication::clipboard();
            if (const QString t = c->text(); t.contains(kJuntor))
                c->setText(QString(t).remove(kJuntor));
        });
    }
    switch (p.icone) {
    case MsgIcone::Nenhum: box.setIcon(QMessageBox::NoIcon); break;
    case MsgIcone::Informacao: box.setIcon(QMessageBox::Information); break;
    case MsgIcone::Erro: box.setIcon(QMessageBox::Critical); break;
    case MsgIcone::Aviso: box.setIcon(QMessageBox::Warning); break;
    }
    switch (p.botoes) {
    case MsgBotoes::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MsgBotoes::OkCancelar:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(p.padrao == MsgResposta::Cancelar ? QMessageBox::Cancel : QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    case MsgBotoes::SimNao:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(p.padrao == MsgResposta::Nao ? QMessageBox::No : QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
        break;
    }
    if (auto *b = box.button(QMessageBox::Cancel))
        b->setText(QStringLiteral("Cancelar"));
    if (auto *b = box.button(QMessageBox::Yes))
        b->setText(QStringLiteral("Sim"));
    if (auto *b = box.button(QMessageBox::No))
        b->setText(QStringLiteral("Não"));
    // QMessageBox sizes itself to its layout's minimum (it leaves only a
    // little room for the title), so a spacer across the layout's columns
    // makes that minimum the title's width. Added last: setting the icon or
    // the text again builds a new layout.
    if (auto *grade = qobject_cast<QGridLayout *>(box.layout())) {
        const QMargins m = grade->contentsMargins();
        const int largura = larguraParaTitulo(box, p.titulo) - m.left() - m.right();
        grade->addItem(new QSpacerItem(std::max(0, largura), 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                       grade->rowCount(), 0, 1, std::max(1, grade->columnCount()));
    }
}

namespace {

class BoxSink : public MessageSink {
public:
    MsgResposta mostra(const MsgPedido &p) override
    {
        QMessageBox box(QApplication::activeWindow());
        preparaCaixa(box, p);
        switch (box.exec()) {
        case QMessageBox::Ok: return MsgResposta::Ok;
        case QMessageBox::Yes: return MsgResposta::Sim;
        case QMessageBox::No: return MsgResposta::Nao;
        default: return p.botoes == MsgBotoes::SimNao ? MsgResposta::Nao : MsgResposta::Cancelar;
        }
    }
};

BoxSink g_boxSink;
MessageSink *g_sink = &g_boxSink;
bool g_errosSilenciados = false;

} // namespace

MessageSink *setMessageSink(MessageSink *sink)
{
    MessageSink *old = g_sink;
    g_sink = sink ? sink : &g_boxSink;
    return old;
}

void setErrosSilenciados(bool silenciados) { g_errosSilenciados = silenciados; }
bool errosSilenciados() { return g_errosSilenciados; }

MsgResposta MsgCaixa(MsgIcone icone, const QString &titulo, const QString &texto, MsgBotoes botoes)
{
    if (g_errosSilenciados && icone == MsgIcone::Erro && botoes == MsgBotoes::Ok)
        return MsgResposta::Ok;
    MsgPedido p{icone, botoes, titulo, texto};
    if (botoes == MsgBotoes::SimNao)
        p.padrao = MsgResposta::Sim;
    return g_sink->mostra(p);
}

QString textoAlteradoPorOutro(const QStringList &pelosDois, const QStringList &soPeloOutro,
                              const QStringList &soNestaTela)
{
    const QString separador = QStringLiteral(", ");
    if (soPeloOutro.isEmpty())
        return kMsgAlteradoPorOutro.arg(pelosDois.join(separador));
    QString t = QStringLiteral("Outro usuário alterou este registro depois que ele foi aberto nesta tela.");
    if (!pelosDois.isEmpty())
        t += QStringLiteral(" Campos alterados pelos dois: %1.").arg(pelosDois.join(separador));
    t += QStringLiteral(" Campos alterados pelo outro usuário: %1.").arg(soPeloOutro.join(separador));
    if (!soNestaTela.isEmpty())
        t += QStringLiteral(" Eles são gravados junto com os campos alterados nesta tela: %1.")
                 .arg(soNestaTela.join(separador));
    return t + QStringLiteral(" Nada foi gravado. Use \"Cancelar\" para ver o registro como está gravado agora.");
}

QString textoSuporte(const ErroCapturado &erro, const QString &frase)
{
    return frase + QStringLiteral("\n\nMensagem para suporte:\nNº: ") + QString::number(erro.numero)
        + QStringLiteral("\nDescrição: ") + erro.descricao;
}

void MsgErroSuporte(const ErroCapturado &erro, const QString &frase)
{
    MsgCaixa(MsgIcone::Erro, kTituloBrelvo, textoSuporte(erro, frase));
}

void MsgSemPermissao(const QString &arquivo)
{
    MsgCaixa(MsgIcone::Aviso, kTituloAviso, kMsgSemPermissao.arg(QDir::toNativeSeparators(QFileInfo(arquivo).absoluteFilePath())));
}

void MsgErroSuporte(const std::exception &erro, const QString &frase)
{
    // A file this user may not write: whom to ask, not a report. Only when
    // the file is known; a bare SQLite result names none.
    if (auto *a = dynamic_cast<const ArquivoSemPermissao *>(&erro); a && !a->arquivo().isEmpty()) {
        MsgSemPermissao(a->arquivo());
        return;
    }
    if (auto *d = dynamic_cast<const db::DbError *>(&erro); d && !d->arquivo().isEmpty() && semPermissao(*d)) {
        MsgSemPermissao(d->arquivo());
        return;
    }
    // A file another user or program holds is no fault for support: the box
    // says so plainly, and a wait given up has its own box already.
    if (auto *d = dynamic_cast<const db::DbError *>(&erro); d && d->textoDoSqlite() && db::emUso(d->code())) {
        if (d->esperaDesistida())
            return;
        const QString arquivo = d->arquivo();
        MsgCaixa(MsgIcone::Aviso, kTituloAviso,
                 arquivo.isEmpty() ? QString(kMsgBancoEmUso).replace(QStringLiteral(" %1"), QString())
                                   : kMsgBancoEmUso.arg(QDir::toNativeSeparators(QFileInfo(arquivo).absoluteFilePath())));
        return;
    }
    MsgErroSuporte(ErroCapturado::de(erro), frase);
}

void MsgInformacao(const QString &mensagem)
{
    MsgCaixa(MsgIcone::Informacao, kTituloBrelvo, mensagem);
}

void MsgErro(const QString &mensagem)
{
    MsgCaixa(MsgIcone::Erro, kTituloBrelvo, mensagem);
}

int MsgConfirma(const QString &pergunta)
{
    return MsgCaixa(MsgIcone::Nenhum, kTituloBrelvo, pergunta, MsgBotoes::OkCancelar) == MsgResposta::Ok ? 1 : 2;
}

int MsgConfirmaPerda(const QString &pergunta)
{
    MsgPedido p;
    p.botoes = MsgBotoes::OkCancelar;
    p.titulo = kTituloBrelvo;
    p.texto = pergunta;
    p.padrao = MsgResposta::Cancelar;
    return g_sink->mostra(p) == MsgResposta::Ok ? 1 : 2;
}
