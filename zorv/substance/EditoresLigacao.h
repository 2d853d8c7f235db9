#pragma once
// The six links of a substance to one lookup entry each: an ore texture, an
// ore structure, a utility class, a hydrothermal alteration type, an
// enclosing rock and a host rock. One design; the table below is all that
// sets the members apart. A link always names an entry (no blank entry);
// the same entry may be linked more than once.

#include "EditorSubstancia.h"

namespace msgLigacao {
inline const QString emBranco = QStringLiteral("Não é possível gravar item em branco.");
} // namespace msgLigacao

enum MembroLigacao { LigTextura, LigEstrutura, LigClasse, LigHidrotermal, LigEncaixante, LigHospedeira };

struct Ligacao {
    QString janela;          // the window's name
    QString titulo;          // caption
    QString quadro;          // the frame's title
    QString rotulo;          // the combo's label
    QString combo;           // the combo's name
    bool digitavel;          // editable with type-ahead (light cyan), or a drop-down list
    int larguraRotulo;       // twips from the label's left to the combo's
    QString tabela, chave, coluna; // link table, its key and the linked code
    EditorSubstancia::Fonte fonte; // the lookup
};
const Ligacao &ligacao(int membro);

template <int M> class frmSubs_Ligacao : public EditorSubstanciaT<frmSubs_Ligacao<M>> {
public:
    frmSubs_Ligacao();
    LookupCombo *escolha;
};

using frmSubs_Textura = frmSubs_Ligacao<LigTextura>;
using frmSubs_Estrut = frmSubs_Ligacao<LigEstrutura>;
using frmSubs_Classe = frmSubs_Ligacao<LigClasse>;
using frmSubs_Hidrotermal = frmSubs_Ligacao<LigHidrotermal>;
using frmSubs_Encaixante = frmSubs_Ligacao<LigEncaixante>;
using frmSubs_Hospedeira = frmSubs_Ligacao<LigHospedeira>;

extern template class frmSubs_Ligacao<LigTextura>;
extern template class frmSubs_Ligacao<LigEstrutura>;
extern template class frmSubs_Ligacao<LigClasse>;
extern template class frmSubs_Ligacao<LigHidrotermal>;
extern template class frmSubs_Ligacao<LigEncaixante>;
extern template class frmSubs_Ligacao<LigHospedeira>;
