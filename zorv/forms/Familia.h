#pragma once
// A family of windows of one design whose members differ only in their row
// of the family's table (names, captions, table, lookup...). The design is
// written once, as a class template over the window class D, so that every
// member is a class of its own (its own pk and acao, its own instance in the
// registry), built from its row:
//
//   struct Ligacao { QString janela; ... };         // what sets a member apart
//   const Ligacao &ligacao(int membro);             // the family's table
//   template <class D> class EditorLigacao : public EditorDoHubT<D> {
//   public:
//       explicit EditorLigacao(const Ligacao &l);   // defined in the module's .cpp
//       LookupCombo *escolha;
//   };
//   template <int M> using frmSubs_Ligacao = MembroDaFamilia<EditorLigacao, &ligacao, M>;
//   using frmSubs_Textura = frmSubs_Ligacao<LigTextura>;
//
// The module's .cpp defines the design and instantiates it for every member
// (`template class EditorLigacao<frmSubs_Textura>;`); its header says so with
// `extern template`, so no other file builds a member of its own.

template <template <class> class Desenho, auto tabela, int M>
class MembroDaFamilia : public Desenho<MembroDaFamilia<Desenho, tabela, M>> {
public:
    // The member's number, for the design's references to the other
    // windows of the same member (a list's record window).
    static constexpr int kMembro = M;
    // The member's row of the family's table.
    static const auto &linha() { return tabela(M); }

    MembroDaFamilia() : Desenho<MembroDaFamilia>(linha()) {}
};
