/*
 * Builds the three mineral families from one table. membroMinerais holds each member's names,
 * tables and lookup. editorDe turns a row into the editor's declaration, and listaDe turns it into
 * the list's declaration, with a grid query and three key boxes. editorMinerais and listaMinerais
 * keep the built windows in static arrays made on first call. The abre functions open a list for
 * the description window's key. Index order follows IndiceMinerais throughout.
 */
#include "MineraisDescricao.h"

#include "Conexoes.h"
#include "FichaMicroscopia.h"
#include "GanchosPetrografia.h"
#include "RegrasMicroscopia.h"
#include "frmMicro_Deform.h"
#include "frmMicro_Hidrotermal.h"
#include "frmMicro_Metamorfismo.h"

const MembroMinerais &membroMinerais(int membro)
{
    // Rows are in IndiceMinerais order, and membro must be 0, 1 or 2. Each descricao reads its
    // window's pk at the moment it is called.
    static const MembroMinerais membros[] = {
        {QStringLiteral("frmIncluir_MicroDefMineral"), QStringLiteral("frmMicroDefMineral"),
         QStringLiteral("txtCodMicroDef"), QStringLiteral("Cod Estrutura"), QStringLiteral("MSF_MicroDefMineral"),
         QStringLiteral("Mineral"), QStringLiteral("Mineral:"), LookupCombo::Digitavel, 6330,
         QStringLiteral("PET_ESTR_DEF_MINERAL"), QStringLiteral("COD_ESTR_DEF_MINERAL"),
         QStringLiteral("COD_MICRO_ESTR_DEF"), QStringLiteral("COD_MINERAL_ASSOC_ESTR"), QStringLiteral("BB_MINERAL"),
         QStringLiteral("COD_MINERAL"), QStringLiteral("DES_MINERAL"), [] { return frmMicro_Deform::pk; }},
        {QStringLiteral("frmIncluir_MicroMetamorf"), QStringLiteral("frmMicroMetamorf"),
         QStringLiteral("txtCodMicroMet"), QStringLiteral("Cod Metamorfismo"), QStringLiteral("MSF_MicroMetamorf"),
         QStringLiteral("Indice"), QStringLiteral("Mineral Indice:"), LookupCombo::Digitavel, 6240,
         QStringLiteral("PET_METAMORF_MINERAL_INDICE"), QStringLiteral("COD_METAMORF_MINERAL_INDICE"),
         QStringLiteral("COD_MICRO_METAMORF"), QStringLiteral("COD_MINERAL_INDICE"), QStringLiteral("BB_MIN_INDICE1"),
         QStringLiteral("COD_MIN_INDICE1"), QStringLiteral("DES_MIN_INDICE1"), [] { return frmMicro_Metamorfismo::pk; }},
        {QStringLiteral("frmIncluir_MicroHidrot"), QStringLiteral("frmMicroHidrot"),
         QStringLiteral("txtCodMicroHidrot"), QStringLiteral("Cod Alteração"), QStringLiteral("MSF_MicroHidrot"),
         QStringLiteral("Mineral"), QStringLiteral("Mineral:"), LookupCombo::Lista, 6240,
         QStringLiteral("PET_ALT_HIDRO_MINERAL"), QStringLiteral("COD_ALT_HIDRO_MINERAL"),
         QStringLiteral("COD_MICRO_ALT_HIDRO"), QStringLiteral("COD_MIN_ALTERACAO"), QStringLiteral("BB_MINERAL"),
         QStringLiteral("COD_MINERAL"), QStringLiteral("DES_MINERAL"), [] { return frmMicro_Hidrotermal::pk; }},
    };
    return membros[membro];
}

namespace {
MembroDeEntrada editorDe(const MembroMinerais &m)
{
    // m is an element of membroMinerais' static table, so the reference captured here lasts for
    // the whole program.
    const auto descricao = [&m] { return chaveParaGravar(m.descricao()); };
    return {m.registro,
            daDescricao(m.lista, {.quadro = QStringLiteral("  Cadastrar"),
                                  .tabela = m.tabela,
                                  .chave = m.chave,
                                  .dono = {m.colunaPai, descricao},
                                  .larguraCombo = m.larguraTwips - 2000}),
            // No entry chosen, or a typed text that is no entry: the focus
            // to the combo.
            {QStringLiteral("cbMineral"), m.rotuloCombo, m.tipoCombo, m.colunaMineral,
             {m.lookup, m.codigoLookup, m.textoLookup}, true}};
}

template <int M> MembroDeLista listaDe()
{
    const MembroMinerais &m = membroMinerais(M);
    // The list opens the editor of the same member M.
    ListWindow::Declaracao d = listaDaDescricaoDe<frmMineralDescricao<M>>();
    d.titulo = QStringLiteral("Mineral");
    d.tituloLista = QStringLiteral("  Mineral ");
    d.nomeGrid = m.nomeGrid;
    d.tipo = QStringLiteral("Mineral");
    d.nomeIncluir = QStringLiteral("cmdIncluirMineral");
    // There are two columns: the row's number, 700 wide, and the mineral's text under the member's
    // heading, 5000 wide. For deformation the query reads SELECT a.COD_ESTR_DEF_MINERAL,
    // b.DES_MINERAL FROM PET_ESTR_DEF_MINERAL a, BB_MINERAL b WHERE a.COD_MICRO_ESTR_DEF = ?1 AND
    // a.COD_MINERAL_ASSOC_ESTR = b.COD_MINERAL ORDER BY a.COD_ESTR_DEF_MINERAL, so rows come in
    // key order.
    d.colunas = {{QStringLiteral("Nº"), 700, 6}, {m.cabecalhoGrid, 5000, 2}};
    // Inner join: a row whose mineral is no lookup entry is not listed.
    d.consulta = QStringLiteral("SELECT a.%1, b.%2 FROM %3 a, %4 b WHERE a.%5 = ?1 AND a.%6 = b.%7 ORDER BY a.%1")
                     .arg(m.chave, m.textoLookup, m.tabela, m.lookup, m.colunaPai, m.colunaMineral, m.codigoLookup);
    // The sample's key sits in the button bar, between the two buttons.
    return {m.lista, d,
            {{QStringLiteral("txtCodAmostra"), QString(), 0,
              [] {
                  // The hook is read when the lambda runs; with no hook the sample box shows 0.
                  const auto &lamina = ganchosPetrografia().laminaAtual;
                  return QString::number(lamina ? lamina().amostra : 0);
              }},
             {QStringLiteral("txtCodLamina"), QStringLiteral("Cod Lâmina"), 10,
              [] { return QString::number(laminaMicroscopia()); }},
             {m.caixaPai, m.rotuloPai, 180, [&m] { return QString::number(m.descricao()); }, true}}};
}
} // namespace

const MembroDeEntrada &editorMinerais(int membro)
{
    // Built once, on the first call, in enum order.
    static const MembroDeEntrada membros[] = {editorDe(membroMinerais(MineraisDeformacao)),
                                              editorDe(membroMinerais(MineraisMetamorfismo)),
                                              editorDe(membroMinerais(MineraisHidrotermal))};
    return membros[membro];
}

const MembroDeLista &listaMinerais(int membro)
{
    static const MembroDeLista membros[] = {listaDe<MineraisDeformacao>(), listaDe<MineraisMetamorfismo>(),
                                            listaDe<MineraisHidrotermal>()};
    return membros[membro];
}

// Each opener hands the list its description window's current pk.
void abreMineraisDeformacao() { abreListaDoRegistro<frmIncluir_MicroDefMineral>(frmMicro_Deform::pk); }
void abreMineraisMetamorfismo() { abreListaDoRegistro<frmIncluir_MicroMetamorf>(frmMicro_Metamorfismo::pk); }
void abreMineraisHidrotermal() { abreListaDoRegistro<frmIncluir_MicroHidrot>(frmMicro_Hidrotermal::pk); }
