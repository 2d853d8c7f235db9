#pragma once
// The editors of one mineral's characteristics, opened modally by the
// mineral's hub: a shape, a phenotype, an included or intergrown mineral
// (one lookup entry per row), an alteration or substitution mineral with its
// optional intensity, and a feldspar's twinning, perthite and anorthite
// share. Every row belongs to the mineral the section's mineral editor
// shows, written again by every save; the same entry may be stored any
// number of times. After a delete the window stays open, emptied; its
// unload rebuilds the hub.

#include "RecordWindow.h"

class QFormLayout;
class QLabel;
class QLineEdit;

// The mineral on screen as a value to store: NULL without one, so no row
// is ever written for no mineral.
db::Value mineralParaGravar();

namespace msgMineral {
inline const QString emBranco = QStringLiteral("Não é possível gravar item em branco.");
inline const QString acimaDoValor = QStringLiteral("PERCENTAGEM acima do valor.");
} // namespace msgMineral

// What the editors of the hub share: caption, connection, lifecycle, the
// hub as parent and the mineral's key in every row.
class EditorMineral : public RecordWindow {
public:
    struct Declaracao {
        QString tabela, chave;
        QString quadro; // the frame's title
    };

protected:
    EditorMineral(const QString &nome, qint64 &pk, int &acao, const Declaracao &d);
    // The frame below the button bar, bold 12-point title.
    QFormLayout *quadro() const { return m_quadro; }
    // A label in the window's normal font.
    QLabel *rotuloDe(const QString &texto);

private:
    QFormLayout *m_quadro;
};

template <class D> class EditorMineralT : public RecordWindowT<D, EditorMineral> {
protected:
    explicit EditorMineralT(const QString &nome, const EditorMineral::Declaracao &d)
        : RecordWindowT<D, EditorMineral>(nome, d)
    {
    }
};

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

template <int M> class frmMineral_UmCombo : public EditorMineralT<frmMineral_UmCombo<M>> {
public:
    frmMineral_UmCombo();
    LookupCombo *combo;
};

using frmMineral_Forma = frmMineral_UmCombo<MinForma>;
using frmMineral_Fenotipo = frmMineral_UmCombo<MinFenotipo>;
using frmMineral_Inclusao = frmMineral_UmCombo<MinInclusao>;
using frmMineral_Intercres = frmMineral_UmCombo<MinIntercres>;

extern template class frmMineral_UmCombo<MinForma>;
extern template class frmMineral_UmCombo<MinFenotipo>;
extern template class frmMineral_UmCombo<MinInclusao>;
extern template class frmMineral_UmCombo<MinIntercres>;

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

template <int M> class frmMineral_Intensidade : public EditorMineralT<frmMineral_Intensidade<M>> {
public:
    frmMineral_Intensidade();
    LookupCombo *mineral;     // required, type-ahead
    LookupCombo *intensidade; // optional, no blank entry
};

using frmMineral_Alteracao = frmMineral_Intensidade<MinAlteracao>;
using frmMineral_Substituicao = frmMineral_Intensidade<MinSubstituicao>;

extern template class frmMineral_Intensidade<MinAlteracao>;
extern template class frmMineral_Intensidade<MinSubstituicao>;

// ---- feldspar --------------------------------------------------------------

// The anorthite share: blank (NULL), or a decimal typed with "," whose
// rounded value is at most 100. The percentage is checked first, although
// it is the lowest input on screen.
class frmMineral_Feldspato : public EditorMineralT<frmMineral_Feldspato> {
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
