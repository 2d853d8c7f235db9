#pragma once
// A family of windows of one design whose members differ only in their row
// of the family's table (names, captions, table, lookup...). The design is
// written once, as a class template over the window class D, so that every
// member is a class of its own (its own pk and acao, its own instance in the
// registry), built from its row:
//
//   struct MembroCimentos { QString lista, registro, ...; };   // what sets a member apart
//   const MembroCimentos &membroCimentos(int membro);          // the family's table
//   template <class D> class RegistroCimentoDescricao : public EditorDoHubT<D> {
//   public:
//       explicit RegistroCimentoDescricao(const MembroCimentos &m); // defined in the module's .cpp
//   };
//   template <int M> using frmCimentoDescricao = MembroDaFamilia<RegistroCimentoDescricao, &membroCimentos, M>;
//   using frmMicroFragMatriz = frmCimentoDescricao<CimentosFragMatriz>;
//
// A module's design is defined in its .cpp and instantiated there for every
// member (`template class RegistroCimentoDescricao<frmMicroFragMatriz>;`);
// its header says so with `extern template`, so no other file builds a
// member of its own. A list and its one-entry editor need no design of the
// module's: FamiliaDeLista.h.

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
