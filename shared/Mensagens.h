#pragma once
// The program's message boxes. Every box goes through one sink: the program
// shows QMessageBox, tests install a recorder that answers.

#include <QString>
#include <QStringList>
#include <exception>
#include <stdexcept>

class QMessageBox;
class QWidget;
namespace db {
class DbError;
}

// What a handler caught, as the support report shows it.
struct ErroCapturado {
    qint64 numero = 0;
    QString descricao;
    static ErroCapturado de(const std::exception &e);
};

enum class MsgIcone { Nenhum, Informacao, Erro, Aviso };
enum class MsgBotoes { Ok, OkCancelar, SimNao };
enum class MsgResposta { Ok = 1, Cancelar = 2, Sim = 6, Nao = 7 };

struct MsgPedido {
    MsgIcone icone = MsgIcone::Nenhum;
    MsgBotoes botoes = MsgBotoes::Ok;
    QString titulo;
    QString texto;
    // The button Return (and Space, on the focused button) answers with.
    MsgResposta padrao = MsgResposta::Ok;
};

class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual MsgResposta mostra(const MsgPedido &pedido) = 0;
};

// Installs a sink (nullptr restores the QMessageBox one). Returns the old one.
MessageSink *setMessageSink(MessageSink *sink);

inline const QString kTituloBrelvo = QStringLiteral(" Brelvo");
inline const QString kTituloAviso = QStringLiteral(" Aviso");
inline const QString kTituloAtencao = QStringLiteral("Atenção");
inline const QString kTituloPrograma = QStringLiteral("Zorv");

// A save that met another user's work on its row since the window read it:
// nothing was written. %1: the captions of the fields both changed.
inline const QString kMsgAlteradoPorOutro = QStringLiteral(
    "Outro usuário alterou este registro depois que ele foi aberto nesta tela. Campos alterados pelos dois: %1."
    " Nada foi gravado. Use \"Cancelar\" para ver o registro como está gravado agora.");
// The same when the fields differ but belong to one unit written together
// (a position: latitude, longitude, datum): the fields both changed, those
// only the other user changed in a unit this window changed too, and this
// window's own fields of such a unit. With only the first list it is
// kMsgAlteradoPorOutro.
QString textoAlteradoPorOutro(const QStringList &pelosDois, const QStringList &soPeloOutro,
                              const QStringList &soNestaTela);
inline const QString kMsgExcluidoPorOutro = QStringLiteral(
    "Outro usuário excluiu este registro depois que ele foi aberto nesta tela. Nada foi gravado.");

QString textoSuporte(const ErroCapturado &erro, const QString &frase);

// Where an error number comes from: SQLite's result codes (extended ones
// included) or the system's (errno).
enum class OrigemErro { Sqlite, Sistema };
// The causes a user can act on; anything else is Outra.
enum class CausaErro { Outra, DiscoCheio, SomenteLeitura, Danificado, EmUso, Ausente, FalhaDisco };
CausaErro causaErro(OrigemErro origem, int codigo);
// The cause of a database failure told in SQLite's words (the errno behind
// it first, when it says more); Outra for a text of our own.
CausaErro causaErro(const db::DbError &erro);
// The Portuguese description of a cause; empty for Outra (the caller keeps
// the original text, which support reads).
QString descricaoCausa(CausaErro causa);
inline QString descricaoErro(OrigemErro origem, int codigo) { return descricaoCausa(causaErro(origem, codigo)); }

// A write the system refused this user for want of permission on the file
// or its folder: the errno EACCES or EPERM; SQLite's read-only result (a
// file it could open only to read: SQLITE_READONLY, or its folder refused
// the journal), or a file it could not open or create for one of those
// errnos. Never a fault for support: the box names the file and says whom
// to ask (MsgSemPermissao).
bool semPermissao(int erroSistema);
bool semPermissao(const db::DbError &erro);

// A file the program could not make or write for permission (the errno
// behind it, EACCES or EPERM): MsgErroSuporte tells it as MsgSemPermissao.
class ArquivoSemPermissao : public std::runtime_error {
public:
    ArquivoSemPermissao(const QString &arquivo, int erroSistema);
    QString arquivo() const { return m_arquivo; }
    int erroSistema() const { return m_erroSistema; }

private:
    QString m_arquivo;
    int m_erroSistema;
};

// %1: the file, its whole path.
inline const QString kMsgSemPermissao = QStringLiteral(
    "O arquivo %1 não pode ser gravado pelo seu usuário do computador (somente leitura ou sem permissão). "
    "A operação não foi feita. Peça ao responsável pelo computador a permissão de gravação neste arquivo e na sua "
    "pasta, e tente novamente.");
// The warning box of kMsgSemPermissao.
void MsgSemPermissao(const QString &arquivo);

// While set, error boxes with only OK (MsgErro, MsgErroSuporte, MsgCaixa
// with the error icon) are not shown: a failure whose own box is on its way
// (a database found damaged) is not told again in other words by every
// step it stops. Questions are always shown.
void setErrosSilenciados(bool silenciados);
bool errosSilenciados();

// The box the program shows for a request, at least as wide as its title
// needs in a window manager's title bar.
void preparaCaixa(QMessageBox &box, const MsgPedido &pedido);
// The width a box needs for its title: the text in the window's bold font
// plus room for the title bar's icon and buttons.
int larguraParaTitulo(const QWidget &janela, const QString &titulo);

void MsgErroSuporte(const ErroCapturado &erro, const QString &frase);
void MsgErroSuporte(const std::exception &erro, const QString &frase);
void MsgInformacao(const QString &mensagem);
void MsgErro(const QString &mensagem);
// 1 when OK was pressed, 2 for Cancel or a closed box. For a question whose
// OK loses nothing (try a copy again).
int MsgConfirma(const QString &pergunta);
// The same for a question whose OK loses the user's work, with "Cancelar"
// the default: what one key answers (Return, Space on the focused button,
// Escape) keeps it. A delete (MsgConfirmaExclusao) and leaving a window
// whose typing was not saved (MsgConfirmaDescarte) ask this way.
int MsgConfirmaPerda(const QString &pergunta);
inline int MsgConfirmaExclusao(const QString &pergunta) { return MsgConfirmaPerda(pergunta); }
inline int MsgConfirmaDescarte(const QString &pergunta) { return MsgConfirmaPerda(pergunta); }
// Any other box: warnings titled " Aviso", rejected keys titled "Atenção",
// update prompts titled with the program's name.
MsgResposta MsgCaixa(MsgIcone icone, const QString &titulo, const QString &texto,
                     MsgBotoes botoes = MsgBotoes::Ok);

// What a window does after a save found its row (or the row's parent)
// deleted by another user: the last sentence of that box.
inline const QString kMsgTelaLimpa = QStringLiteral("A tela será limpa.");
inline const QString kMsgTelaFechada = QStringLiteral("A tela será fechada.");
// A save whose row's parent another user deleted since the window opened:
// nothing was written. %1: the parent ("a amostra").
inline const QString kMsgPaiExcluidoPorOutro =
    QStringLiteral("Outro usuário excluiu %1 deste registro depois que ele foi aberto nesta tela. Nada foi gravado.");
// A new row of a table that holds one row per parent, met by the row
// another user recorded for that parent meanwhile: nothing was written.
// %1: the row ("a mesoscopia"), %2: its parent ("esta amostra").
inline const QString kMsgGravadoPorOutro = QStringLiteral(
    "Outro usuário acabou de gravar %1 para %2. Nada foi gravado. Use \"Cancelar\" para ver o registro gravado.");
// A statement that waited for another user's or program's lock as long as
// the program waits (db::esperaLockMs) and gave up; told after its step has
// ended. %1: the database file, its whole path.
inline const QString kMsgBancoOcupado = QStringLiteral(
    "O banco de dados %1 continua em uso por outro usuário ou programa, e a espera terminou. Nada foi gravado; "
    "o que foi digitado continua na tela. Tente novamente quando o outro usuário terminar, ou feche o outro "
    "programa que está usando este arquivo.");
// A statement met another user's or program's lock where no wait fits
// (off the window thread, or inside a transaction it cannot run again in).
// %1: the database file, its whole path.
inline const QString kMsgBancoEmUso = QStringLiteral(
    "O banco de dados %1 está em uso por outro usuário ou programa. A operação não foi feita. Tente novamente "
    "quando o outro usuário terminar, ou feche o outro programa que está usando este arquivo.");
// The same for a step that reads (a window's rows, a list): nothing shown
// stands for what is stored.
inline const QString kMsgBancoOcupadoLeitura = QStringLiteral(
    "O banco de dados %1 continua em uso por outro usuário ou programa, e a espera terminou. Os dados não foram "
    "lidos. Tente novamente quando o outro usuário terminar, ou feche o outro programa que está usando este "
    "arquivo.");
// The same for the program's start (its files opened, brought up to date):
// the program ends, and starts whole the next time.
inline const QString kMsgBancoOcupadoInicio = QStringLiteral(
    "O banco de dados %1 continua em uso por outro usuário ou programa, e a espera terminou. O programa será "
    "encerrado. Abra-o novamente quando o outro usuário terminar, ou feche o outro programa que está usando este "
    "arquivo.");
// A save that committed and then gave up reading its row back (the user's
// "Cancelar" or the bound): what it wrote stays on screen, only the screen
// was not read again. %1: the database file, its whole path.
inline const QString kMsgGravadoSemReler = QStringLiteral(
    "Os dados foram gravados. A tela não foi atualizada, porque o banco de dados %1 está em uso por outro "
    "usuário ou programa; ela mostra o que foi gravado.");
// The same for the export: nothing of it was written.
inline const QString kMsgBancoOcupadoExportacao = QStringLiteral(
    "O banco de dados %1 continua em uso por outro usuário ou programa, e a espera terminou. Os dados não foram "
    "exportados. Tente novamente quando o outro usuário terminar, ou feche o outro programa que está usando este "
    "arquivo.");
