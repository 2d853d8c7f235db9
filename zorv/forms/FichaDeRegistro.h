#pragma once
// What a record window declares about its row: the table, key and owner, its
// choice at each variation point, the one-row-per-parent rule, a parent in
// another file, the columns unique together, and the kinds its checks and
// companion rows are made of. The window (RecordWindow) and its save
// (GravacaoDeRegistro) read the same declaration; the fields bound to
// columns are declared in Vinculo.h.

#include "Declaracoes.h"
#include "Vinculo.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace registro {

// Variation points; the first value of each is the reference choice.
enum class TesteCarga { PkPositivoMostra, PkNegativoNovo };
enum class AposExcluir { Descarrega, FicaVazia };
enum class ApagarEmEdicao { VisivelDesabilitado, Oculto };
enum class BotaoGravar { cmdUpdate, cmdOK };

struct Ficha {
    QString titulo;                 // caption
    QString tipo;                   // kind of row for the tool tips ("Rocha")
    bool feminino = true;           // "Incluir nova" / "Incluir novo"
    db::Connection *conexao = nullptr;
    QString tabela;
    QString chave;
    // Owner's rows only: the row must also carry this owner.
    QString colunaDono;
    std::function<db::Value()> dono;
    TesteCarga testeCarga = TesteCarga::PkPositivoMostra;
    bool limpaAoCarregar = false;
    bool cabecalhoAfloramentoAtual = true; // PreencheCabecalho after LimpaCampos
    BotaoGravar botaoGravar = BotaoGravar::cmdUpdate;
    QString fraseGravar = frase::execucao;
    QString fraseCarga = frase::cargaDados;   // ABRE_TABELA's failure sentence
    QString perguntaExcluir = frase::excluirItem;
    AposExcluir aposExcluir = AposExcluir::Descarrega;
    ApagarEmEdicao apagarEmEdicao = ApagarEmEdicao::VisivelDesabilitado;
    Relato combos = Relato::erro(frase::combos);
    QString fraseExibicao = frase::exibicaoTela; // MOSTRA_REGISTRO's failure, then the caption
    bool focoAoEditar = false;      // focus to the first input in edit mode
    // Single-row variant: "&Novo" never shows while browsing; while
    // editing it stands behind "&Confirmar", reached by Alt+N only.
    bool novoSoPorAtalho = false;
    // "&Novo" hidden after a stored row is loaded and after each save;
    // "Cancela&r" (browse mode) shows it again.
    bool novoOcultoNoRegistro = false;
    // The clearing or "Cancela&r" failed: an error box with this
    // sentence, then the caption.
    QString fraseTela = frase::tela;
    // Tool tips: "Incluir nova <tipo>" etc.; without a tipo the plain
    // "Incluir", "Alterar", "Excluir". dicaAlterar, when set, wins.
    QString dicaAlterar;
    JanelaPai pai;                  // rebuilt and shown again at unload
    // One row per value of this column (a parent's key). A new row whose
    // parent got a row from another user since the entry began is not
    // inserted: one box names the row and the parent ("a mesoscopia",
    // "esta amostra"), the typing stays, "Cancela&r" shows that row.
    struct UmPorPai {
        QString coluna;
        QString registro;
        QString paraPai;
    } umPorPai;
    // The row's parent lives in another database file, where no foreign
    // key reaches: that file is attached for the save and the parent's
    // row is looked for inside the save's transaction. `nome` names it in
    // the box ("a amostra").
    struct PaiEmOutroBanco {
        db::Connection *banco = nullptr;
        QString tabela;
        QString coluna;
        std::function<db::Value()> valor;
        QString nome;
    } paiEmOutroBanco;
    // Columns unique together in the table (a resource's substance, its
    // importance). The window offers only values free when the entry
    // began, so a row of another key holding what this save gives them
    // is another user's, recorded meanwhile: looked for inside the
    // save's transaction, one box names it as for umPorPai ("esta
    // substância", "este recurso"), nothing written, the typing stays,
    // "Cancela&r" shows that row.
    struct Unico {
        QStringList colunas;
        QString registro;
        QString paraPai;
    };
    QList<Unico> unicos;
};

// A check over stored rows refused the save: the input the focus goes to
// and the message, shown after the rollback (the input emptied first, when
// `esvazia`: the check itself touches no widget).
struct Impedimento {
    QWidget *entrada = nullptr;
    QString mensagem;
    bool esvazia = false;
};

// A companion row (RecordWindow::companheira): the write its check
// prepared, run in the save's transaction under the new row's key.
using GravaCompanheira = std::function<void(db::Connection &, qint64 chave)>;
struct Companheira {
    QPointer<QWidget> quadro;                  // its inputs, shown for a new row only
    std::function<GravaCompanheira()> prepara; // reads and checks them; nothing stops the save
};

} // namespace registro
