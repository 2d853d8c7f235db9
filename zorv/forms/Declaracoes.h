#pragma once
// Small declarations shared by the record window, the list window and the
// hub: how a failure is reported, how a window is opened and grid columns.

#include "Form.h"
#include "Numeros.h"
#include "db/Database.h"

#include <QString>
#include <exception>
#include <functional>
#include <stdexcept>

// Sentences the windows report failures with.
namespace frase {
inline const QString execucao = QStringLiteral("Ocorreu um erro na execução da tarefa.");
inline const QString inclusao = QStringLiteral("Ocorreu um erro na inclusão.");
inline const QString exclusao = QStringLiteral("Ocorreu um erro na exclusão.");
inline const QString cargaDados = QStringLiteral("Ocorreu um erro na carga dos dados.");
inline const QString selecaoDados = QStringLiteral("Ocorreu um erro na seleção dos dados.");
inline const QString montagemGrid = QStringLiteral("Ocorreu um erro na montagem do Grid.");
inline const QString preenchimentoGrid = QStringLiteral("Ocorreu um erro no preenchimento do Grid.");
inline const QString combos = QStringLiteral("Ocorreu um erro no preenchimento dos combos.");
inline const QString combosSuporte = QStringLiteral("Ocorreu um erro na preenchimento dos combos.");
inline const QString exibicaoTela = QStringLiteral("Ocorreu um erro na exibição da tela ");
inline const QString tela = QStringLiteral("Ocorreu um erro na tela ");
inline const QString semItem = QStringLiteral("Não há item selecionado.");
inline const QString selecioneGrid = QStringLiteral("Selecione um item no grid.");
inline const QString excluirItem = QStringLiteral("Deseja realmente excluir este item?");
inline const QString obrigatorio = QStringLiteral("O preenchimento do campo %1 é obrigatório.");
inline const QString numerico = QStringLiteral("Campo numérico.");
// A window closing, by its own "&Sair" or with its parent, while what was
// typed in it is not saved.
inline const QString sairSemGravar =
    QStringLiteral("Os dados digitados nesta tela ainda não foram gravados. Deseja sair sem gravá-los?");
} // namespace frase

// Which box reports a failure and with which sentence.
struct Relato {
    enum Caixa { Erro, Suporte };
    Caixa caixa = Suporte;
    QString frase;
    void mostra(const std::exception &e) const;

    static Relato erro(const QString &f) { return {Erro, f}; }
    static Relato suporte(const QString &f) { return {Suporte, f}; }
};

// How an opener reaches a window with public pk/acao: set them, load it.
struct Abridor {
    std::function<void(qint64)> pk;
    std::function<void(int)> acao;
    std::function<Form &()> janela; // loads on first touch
    std::function<Form *()> carregada; // the loaded instance, or nullptr; never loads
    explicit operator bool() const { return bool(janela); }
};
template <class R> Abridor abridorDe()
{
    return {[](qint64 v) { R::pk = v; }, [](int v) { R::acao = v; },
            []() -> Form & { return Forms::get<R>(); },
            []() -> Form * { return Forms::loaded<R>(); }};
}

// The window that gets its list rebuilt and is shown again when a child unloads.
using JanelaPai = std::function<Form *()>;
template <class P> JanelaPai paiDe()
{
    return [] { return static_cast<Form *>(Forms::loaded<P>()); };
}

// A parent known by its window name (a hub and its editors are built apart,
// and the editors need not include the hub).
inline JanelaPai paiChamado(const QString &nome)
{
    return [nome] { return Forms::porNome(nome); };
}

// Windows with lists the children refresh when they unload.
class ComGrid {
public:
    virtual ~ComGrid() = default;
    virtual void MONTA_GRID() = 0;
    virtual void PREENCHE_GRID() = 0;
};

// A child's unload: the parent's MONTA_GRID and PREENCHE_GRID, and a hidden
// parent shown again.
void devolveAoPai(const JanelaPai &pai);
// Only rebuilds the parent's list (a row of it went while the child stays).
void refazPai(const JanelaPai &pai);
// Whether a parent's list is being rebuilt for a child that unloads (what
// it meets follows from that child's road, not from a new action).
bool refazendoPai();
// While one lives, a child's unload does not rebuild its parent's list (a
// child that never showed: nothing changed that the list could show).
class SemRefazerPai {
public:
    SemRefazerPai();
    ~SemRefazerPai();
    SemRefazerPai(const SemRefazerPai &) = delete;
    SemRefazerPai &operator=(const SemRefazerPai &) = delete;
};
// Only shows a hidden parent again (a list's owner window).
void mostraPai(const JanelaPai &pai);

// A rule checked under a write's own lock refused it: one box says why, no
// support report.
struct RecusaDaRegra : std::runtime_error {
    explicit RecusaDaRegra(const QString &m) : std::runtime_error(m.toStdString()), mensagem(m) {}
    QString mensagem;
};

// A delete chosen from a list, one step that waits out another user's lock.
// Failed: its box shown after the part (a refusal's own box included),
// nothing deleted. Given up: nothing deleted, no box, and the caller leaves
// its lists as they were (a refill would meet the held file).
enum class FimDaExclusao { Feita, Falhou, Desistida };
FimDaExclusao excluiNoPasso(const std::function<void()> &exclui);

// Before a list's delete, read in a part: a refusal (its box, nothing asked)
// or a question the user must answer with OK (default "Cancelar"); both
// empty: the delete runs at once.
struct PreparoExclusao {
    QString recusa;
    QString pergunta;
};
// Reads the preparation and shows what it asks: whether to go on with the
// delete. Given up or failed (its box), false.
bool confirmaExclusao(const std::function<PreparoExclusao()> &prepara);
