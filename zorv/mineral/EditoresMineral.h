#pragma once
// The editors of one mineral's characteristics, opened modally by the
// mineral's hub: a shape, a phenotype, an included or intergrown mineral
// (one lookup entry per row), an alteration or substitution mineral with its
// optional intensity, and a feldspar's twinning, perthite and anorthite
// share. Every row belongs to the mineral the section's mineral editor
// shows, written again by every save; the same entry may be stored any
// number of times. After a delete the window stays open, emptied; its
// unload rebuilds the hub.

#include "FamiliaDeLista.h"

class QFormLayout;
class QLabel;
class QLineEdit;

// The mineral on screen as a value to store: NULL without one, so no row
// is ever written for no mineral.
db::Value mineralParaGravar();

namespace msgMineral {
inline const QString &emBranco = EditorDoHub::kEmBranco;
inline const QString acimaDoValor = QStringLiteral("PERCENTAGEM acima do valor.");
} // namespace msgMineral

// The mineral's part of the hub's editors: caption, connection, the hub as
// parent, the mineral's key in every row, the frame's larger title and
// combos at least 3495 twips wide.
EditorDoHub::Declaracao doMineral(EditorDoHub::Declaracao d);

// ---- one lookup entry per row ---------------------------------------------

enum MembroUmCombo { MinForma, MinFenotipo, MinInclusao, MinIntercres };

struct UmCombo {
    QString janela;
    QString tabela, chave, coluna;
    QString quadro, rotulo, combo;
    bool digitavel = true;            // editable with type-ahead, light cyan
    QString lookup, codigo, descricao; // the lookup's table and columns
};
const UmCombo &umCombo(int membro);

const MembroDeEntrada &editorUmCombo(int membro);
template <int M> using frmMineral_UmCombo = MembroDaFamilia<EditorDeEntrada, &editorUmCombo, M>;

using frmMineral_Forma = frmMineral_UmCombo<MinForma>;
using frmMineral_Fenotipo = frmMineral_UmCombo<MinFenotipo>;
using frmMineral_Inclusao = frmMineral_UmCombo<MinInclusao>;
using frmMineral_Intercres = frmMineral_UmCombo<MinIntercres>;

// ---- a mineral and its intensity ------------------------------------------

enum MembroIntensidade { MinAlteracao, MinSubstituicao };

struct ComIntensidade {
    QString janela;
    QString tabela, chave;
    QString quadro;
    bool mineralAcima;               // the mineral's row above the intensity's
    QString rotuloMineral, comboMineral, nomeMineral; // nomeMineral: the message's field name
    QString rotuloIntensidade, comboIntensidade, colunaIntensidade;
    QString lookupIntensidade, codigoIntensidade, descricaoIntensidade;
};
const ComIntensidade &comIntensidade(int membro);

template <class D> class EditorComIntensidade : public EditorDoHubT<D> {
public:
    explicit EditorComIntensidade(const ComIntensidade &c);
    LookupCombo *mineral;     // required, type-ahead
    LookupCombo *intensidade; // optional, no blank entry
};

template <int M> using frmMineral_Intensidade = MembroDaFamilia<EditorComIntensidade, &comIntensidade, M>;

using frmMineral_Alteracao = frmMineral_Intensidade<MinAlteracao>;
using frmMineral_Substituicao = frmMineral_Intensidade<MinSubstituicao>;

extern template class EditorComIntensidade<frmMineral_Alteracao>;
extern template class EditorComIntensidade<frmMineral_Substituicao>;

// ---- feldspar --------------------------------------------------------------

// The anorthite share: blank (NULL), or a decimal typed with "," whose
// rounded value is at most 100. The percentage is checked first, although
// it is the lowest input on screen.
class frmMineral_Feldspato : public EditorDoHubT<frmMineral_Feldspato> {
public:
    frmMineral_Feldspato();
    LookupCombo *cbGeminacao;
    LookupCombo *cbPertita;
    QLineEdit *txtPer;

    // How many characters the share box takes: "100,0", "12,75".
    static constexpr int kTamanhoPercentual = 5;

private:
    bool conferePercentual();
};
