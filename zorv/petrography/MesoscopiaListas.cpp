/*
 * Describes the three mesoscopy item kinds (mineral, structure, texture) in one table, then
 * derives from each entry an editor description and a list-window description. Each of the three
 * tables is a function-local static built on its first call and then reused. editorMeso and
 * listaDaMeso place the kinds in the order MesoMineral, MesoEstrutura, MesoTextura. The list's
 * queries and the editor's combo both take their table and column names from the same entry, so a
 * kind's list and editor always read the same tables.
 */
#include "MesoscopiaListas.h"

#include "Conexoes.h"
#include "frmIncluir_Meso.h"
#include "frmIncluir_Petro.h"

const ListaMeso &listaMeso(int membro)
{
    // In the structure and texture entries, the row's code column and the lookup's code column
    // have different names, and the join pairs them explicitly.
    static const ListaMeso membros[] = {
        {QStringLiteral("frmIncluir_Meso_Mineral"), QStringLiteral("frmMeso_Mineral"), QStringLiteral("Mesoscopia - Mineral"),
         QStringLiteral("MSF_Meso_Mineral"), QStringLiteral("  Mineral "), QStringLiteral("Mineral"),
         QStringLiteral("cmdIncluirMineral"), QStringLiteral("Incluir novo Mineral"), QStringLiteral("cbMineral"),
         QStringLiteral("Mineral:"), QStringLiteral("PET_AMOSTRA_MINERAL"), QStringLiteral("COD_AMOSTRA_MINERAL"),
         QStringLiteral("COD_MINERAL"), QStringLiteral("BB_MINERAL"), QStringLiteral("COD_MINERAL"),
         QStringLiteral("DES_MINERAL")},
        {QStringLiteral("frmIncluir_Meso_Estrut"), QStringLiteral("frmMeso_Estrut"), QStringLiteral("Mesoscopia - Estrutura"),
         QStringLiteral("MSF_Meso_Estrut"), QStringLiteral("  Estrutura "), QStringLiteral("Estrutura"),
         QStringLiteral("cmdIncluirEstrut"), QStringLiteral("Incluir nova Estrutura"), QStringLiteral("cbEstrut"),
         QStringLiteral("Estrutura:"), QStringLiteral("PET_AMOSTRA_ESTRUTURA"), QStringLiteral("COD_AMOSTRA_ESTRUTURA"),
         QStringLiteral("COD_ESTRUTURA"), QStringLiteral("PET_BB_ESTRUTURA_MESO"), QStringLiteral("COD_ESTRUTURA_MESO"),
         QStringLiteral("DES_ESTRUTURA_MESO")},
        {QStringLiteral("frmIncluir_Meso_Textura"), QStringLiteral("frmMeso_Textura"), QStringLiteral("Mesoscopia - Textura"),
         QStringLiteral("MSF_Meso_Textura"), QStringLiteral("  Textura "), QStringLiteral("Textura"),
         QStringLiteral("cmdIncluirTextura"), QStringLiteral("Incluir nova Textura"), QStringLiteral("cbTextura"),
         QStringLiteral("Textura:"), QStringLiteral("PET_AMOSTRA_TEXTURA"), QStringLiteral("COD_AMOSTRA_TEXTURA"),
         QStringLiteral("COD_TEXTURA"), QStringLiteral("PET_BB_TEXTURA_MESO"), QStringLiteral("COD_TEXTURA_MESO"),
         QStringLiteral("DES_TEXTURA_MESO")},
    };
    // There are only three entries, so membro must be 0, 1 or 2.
    return membros[membro];
}

namespace {
// A kind's editor: its window name, record settings reached from the kind's list window, and a
// combo the user can type in, bound to the kind's code column and filled from its lookup table.
MembroDeEntrada editorDe(const ListaMeso &m)
{
    return {m.registro,
            daLista(m.lista, {.titulo = m.titulo,
                              .quadro = QStringLiteral("  Cadastrar"),
                              .tabela = m.tabela,
                              .chave = m.chave,
                              // The mesoscopy's sample.
                              .dono = {QStringLiteral("COD_AMOSTRA"), [] { return db::Value(frmIncluir_Meso::pk); }},
                              .conexao = &cnPetrografia,
                              .larguraCombo = 4000}),
            {m.combo, m.rotuloCombo, LookupCombo::Digitavel, m.coluna, {m.lookup, m.codigoLookup, m.textoLookup}}};
}

// The kind is a template parameter so that each kind's rows open a window type of their own,
// frmMeso_Item<M>.
template <int M> MembroDeLista listaDe()
{
    const ListaMeso &m = listaMeso(M);
    ListWindow::Declaracao d;
    d.titulo = m.titulo;
    d.tituloCabecalho = QStringLiteral("  Rocha");
    d.tituloLista = m.tituloGrid;
    d.nomeGrid = m.nomeGrid;
    d.tipo = m.tipo;
    d.nomeIncluir = m.nomeIncluir;
    d.dicaIncluir = m.dicaIncluir;
    d.abrirUm = QStringLiteral("um ítem");
    d.larguraColuna0 = 300;
    d.colunas = {{QStringLiteral("Nº"), 700, 6}, {QStringLiteral("Nome"), 5000, 2}};
    // A row whose code is no longer a lookup entry shows an empty name.
    d.consulta = QStringLiteral("SELECT a.%1, b.%2 FROM %3 a LEFT JOIN %4 b ON a.%5 = b.%6 "
                                "WHERE a.COD_AMOSTRA = ?1 ORDER BY a.%1")
                     .arg(m.chave, m.textoLookup, m.tabela, m.lookup, m.coluna, m.codigoLookup);
    d.conexao = &cnPetrografia;
    d.registro = abridorDe<frmMeso_Item<M>>();
    d.pai = paiDe<frmIncluir_Meso>();
    // The header shows the rock of the loaded frmIncluir_Petro and the sample in
    // frmIncluir_Meso::pk, each read when the box is filled.
    return {m.lista, d,
            {{QStringLiteral("txtCodRocha"), QStringLiteral("Num Rocha"), 10,
              [] {
                  // When no frmIncluir_Petro is loaded, the rock box stays empty.
                  const frmIncluir_Petro *p = Forms::loaded<frmIncluir_Petro>();
                  return p ? QString::number(p->rochaAberta()) : QString();
              }},
             {QStringLiteral("txtCodAmostra"), QStringLiteral("Num Amostra"), 180,
              [] { return QString::number(frmIncluir_Meso::pk); }, true}}};
}
} // namespace

const MembroDeEntrada &editorMeso(int membro)
{
    // Built once on the first call; every later call returns the same entries.
    static const MembroDeEntrada membros[] = {editorDe(listaMeso(MesoMineral)), editorDe(listaMeso(MesoEstrutura)),
                                              editorDe(listaMeso(MesoTextura))};
    return membros[membro];
}

const MembroDeLista &listaDaMeso(int membro)
{
    static const MembroDeLista membros[] = {listaDe<MesoMineral>(), listaDe<MesoEstrutura>(), listaDe<MesoTextura>()};
    return membros[membro];
}
