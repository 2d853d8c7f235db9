#pragma once
// The six links of a substance to one lookup entry each: an ore texture, an
// ore structure, a utility class, a hydrothermal alteration type, an
// enclosing rock and a host rock. One design; the table below is all that
// sets the members apart. A link always names an entry (no blank entry);
// the same entry may be linked more than once.

#include "EditorSubstancia.h"
#include "FamiliaDeLista.h"

namespace msgLigacao {
inline const QString &emBranco = EditorDoHub::kEmBranco;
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
    EditorDoHub::Fonte fonte; // the lookup
};
const Ligacao &ligacao(int membro);

// The members' editors, built from their rows.
const MembroDeEntrada &editorLigacao(int membro);

template <int M> using frmSubs_Ligacao = MembroDaFamilia<EditorDeEntrada, &editorLigacao, M>;

using frmSubs_Textura = frmSubs_Ligacao<LigTextura>;
using frmSubs_Estrut = frmSubs_Ligacao<LigEstrutura>;
using frmSubs_Classe = frmSubs_Ligacao<LigClasse>;
using frmSubs_Hidrotermal = frmSubs_Ligacao<LigHidrotermal>;
using frmSubs_Encaixante = frmSubs_Ligacao<LigEncaixante>;
using frmSubs_Hospedeira = frmSubs_Ligacao<LigHospedeira>;
