#pragma once
// Rules of an outcrop's mineral resource, apart from the window: what a
// status opens and closes (mine group, garimpo group, the three lists that
// only a mine or a garimpo has), what the save clears by status, the order
// of the save's checks, the age of mineralization as typed, and the resource
// and main-substance rows.
//
// Positions are places in a combo's list (0 = first); the situation lists
// start with their blank entry, so position 2 is the second situation, the
// inactive one. The status list has no blank entry: position 0 is the
// smallest status code. Some rules go by the status's position, others by
// its code.

#include "db/Database.h"

#include <QString>
#include <optional>
#include <variant>

namespace msgRecurso {
inline const QString caption = QStringLiteral("Recursos Minerais");
inline const QString semRecurso = QStringLiteral("Não há recurso selecionado.");
inline const QString indisponivel =
    QStringLiteral("Esta função ainda não está disponível nesta versão do aplicativo.");
inline const QString status = QStringLiteral("O preenchimento do campo STATUS é obrigatório.");
inline const QString grauImportancia = QStringLiteral("O preenchimento do campo GRAU IMPORTÂNCIA é obrigatório.");
inline const QString substancia = QStringLiteral("O preenchimento do campo SUBSTÂNCIA é obrigatório.");
inline const QString tipoGenetico = QStringLiteral("O preenchimento do campo TIPO GENÉTICO é obrigatório.");
inline const QString importancia = QStringLiteral("O preenchimento do campo IMPORTÂNCIA é obrigatório.");
inline const QString perguntaExcluir = QStringLiteral(
    "Deseja realmente excluir este ítem?\r\n\r\n"
    "Esta operação excluirá todas as informações associadas ao recurso (Geometria, Ganga etc.)");
inline const QString excluirOutraFolha = QStringLiteral(
    "Este recurso mineral é de um afloramento de outra folha cartográfica e não pode ser excluído com este usuário.");
inline const QString combosTela = QStringLiteral("Ocorreu um erro no preenchimento dos combos da tela ");
inline const QString tela = QStringLiteral("Ocorreu um erro na na tela ");
} // namespace msgRecurso

// Status codes the rules know by name.
inline constexpr qint64 kStatusMina = 1;
inline constexpr qint64 kStatusGarimpo = 2;
// The situation that opens the inactive detail, by position.
inline constexpr int kPosicaoInativa = 2;

// Which side a status's position keeps its situation lists for.
enum class LadoStatus { Mina, Garimpo, Nenhum };
LadoStatus ladoPorPosicao(int posicao);

// Choosing a status, by its code: the groups shown, the combos opened, and
// whether "&Geometria", "G&anga" and "&Metalogenia" are closed.
struct EfeitoStatus {
    bool grupoMina = false;
    bool grupoGarimpo = false;
    bool abreMina = false;          // mine location and mine situation enabled
    bool abreGarimpo = false;       // garimpo situation enabled
    bool fechaListas = false;
};
// No status chosen: nothing (nullopt).
std::optional<EfeitoStatus> efeitoDoStatus(std::optional<qint64> codigo);

// The five mine and garimpo combos in edit mode, by the status's position
// (-1: none) and the situations' positions.
struct CombosLavra {
    bool locMina = false, sitMina = false, minaInativa = false, sitGarimpo = false, garimpoInativo = false;
    bool operator==(const CombosLavra &) const = default;
};
CombosLavra combosEmEdicao(int posicaoStatus, int posicaoSitMina, int posicaoSitGarimpo);

// The groups "Cancela&r" shows, by the status's position (-1: none).
struct Grupos {
    bool mina = false, garimpo = false;
    bool operator==(const Grupos &) const = default;
};
Grupos gruposAoCancelar(int posicaoStatus);

// What "&Confirmar" clears before writing, by the status code last chosen.
struct Limpeza {
    bool sitMina = false, minaInativa = false, sitGarimpo = false, garimpoInativo = false, locMina = false;
    bool operator==(const Limpeza &) const = default;
};
Limpeza limpezaAoGravar(qint64 codigoStatus);

// Whether a resource of this status has ore bodies, gangue and metallogeny.
bool temListasDeLavra(qint64 codigoStatus);

// What "&Confirmar" finds on screen, and the first check that refuses it.
struct EstadoGravacao {
    bool status = false;
    bool afloramento = false;       // the outcrop key box holds a key
    bool grauImportancia = false;
    bool inclusao = false;          // a new resource: its main substance too
    QString idade;                  // age of mineralization as typed
    bool substancia = false;
    bool tipoGenetico = false;
    bool importancia = false;
};
enum class Recusa { Nenhuma, Status, Afloramento, GrauImportancia, Idade, Substancia, TipoGenetico, Importancia };
// The resource's own checks: status, outcrop key, concentration type.
Recusa recusaRecurso(const EstadoGravacao &e);
// The main substance's: age, substance, genetic type, importance.
Recusa recusaSubstancia(const EstadoGravacao &e);
// Both in the save's order; the main substance only for a new resource.
Recusa primeiraRecusa(const EstadoGravacao &e);

// The age of mineralization (millions of years) as it is stored: NULL when
// blank, the number read by the Brazilian rule ("2,5"); nullopt when the
// rule cannot read it.
std::optional<db::Value> idadeMineralizacao(const QString &texto);

// COD_REC_MIN of the outcrop's resource, or -1 when it has none.
qint64 recursoDoAfloramento(db::Connection &cn, qint64 afloramento);

// The first substance row of a new resource, in the caller's transaction.
struct SubstanciaPrincipal {
    db::Value substancia, tipoGenetico, importancia, idade, metodo;
};
void gravaSubstanciaPrincipal(db::Connection &cn, qint64 recurso, const SubstanciaPrincipal &s);

// The main substance as typed: the age's text and the lists' codes (none
// when nothing is chosen).
struct DigitacaoSubstancia {
    QString idade;
    std::optional<db::Value> substancia, tipoGenetico, importancia;
    db::Value metodo;
};
// Checked in the save's order (recusaSubstancia): the row to write, or the
// first refusal.
std::variant<SubstanciaPrincipal, Recusa> validaSubstanciaPrincipal(const DigitacaoSubstancia &d);

// Lookups of the window (code, text).
namespace sqlRecurso {
inline const QString provincias = QStringLiteral(
    "SELECT COD_PROV_RMINERAIS, NMPROVINCIA, SGPROVINCIA FROM BB_PROVINCIAS WHERE trim(IND_RECMIN) = 'S' "
    "ORDER BY SGPROVINCIA");
inline const QString status =
    QStringLiteral("SELECT COD_STATUS_ECON, DES_STATUS_ECON FROM BB_STATUS_ECON ORDER BY COD_STATUS_ECON");
inline const QString situacoes = QStringLiteral(
    "SELECT COD_SIT_MINAGARIMPO, DES_SITUACAO FROM BB_SITUACAO_MINAGARIMPO ORDER BY COD_SIT_MINAGARIMPO");
inline const QString locaisMina =
    QStringLiteral("SELECT COD_LOC_MINA, DES_LOC_MINA FROM BB_LOC_MINA ORDER BY COD_LOC_MINA");
inline const QString inativos = QStringLiteral(
    "SELECT COD_MINAGARIMPO_INATIVO, DES_MINAGARIMPO_INATIVO FROM BB_MINAGARIMPO_INATIVO "
    "ORDER BY COD_MINAGARIMPO_INATIVO");
// ?1 = the status code; the entry's code is the pair's own.
inline const QString concentracoes = QStringLiteral(
    "SELECT a.COD_STATUS_GRAUIMPO, b.DES_GRAU_IMP FROM BB_STATUS_X_GRAUIMPO a, BB_GRAUIMPORTANCIA b "
    "WHERE a.COD_STATUS_ECON = ?1 AND a.COD_GRAU_IMP = b.COD_GRAU_IMP ORDER BY a.COD_GRAU_IMP");
inline const QString substancias = QStringLiteral(
    "SELECT COD_SUBSTMIN, DES_SUBSTMIN FROM BB_SUBST_MINERAL ORDER BY DES_SUBSTMIN COLLATE PTBR");
inline const QString tiposGeneticos = QStringLiteral(
    "SELECT COD_TP_GENETICO, DES_TIPO_GENETICO FROM BB_TIPO_GENETICO ORDER BY DES_TIPO_GENETICO COLLATE PTBR");
inline const QString importanciaPrincipal =
    QStringLiteral("SELECT COD_TPIMPO, DES_TPIMPORTANCIA FROM BB_TIPOSIMPORTANCIA WHERE COD_TPIMPO = 1");
inline const QString metodosGeocron = QStringLiteral(
    "SELECT COD_METODO_GEOCRON, DES_METODO_GEOCRON FROM BB_METODO_GEOCRON ORDER BY DES_METODO_GEOCRON COLLATE PTBR");
} // namespace sqlRecurso
