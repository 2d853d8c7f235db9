/*
 * Builds the rock complements hub. Each of its ten lists is filled in through lista(): caption,
 * button-name suffix, grid name, grid cell, columns, a query filtered by ?1 on COD_ROCHA_TEMP,
 * table, key column and editor. Each is then registered with adicionaLista. Five lists get a
 * usavel callback that reads m_listas. PREENCHE_GRID refreshes m_listas from leListasDaRocha
 * before the base fill, so their availability follows the rock as read at that fill. The sample
 * list also sends its delete and its delete preparation through the sample rules.
 */
#include "frmRochas_Complementos.h"

#include "Auxiliares.h"
#include "RegrasAmostra.h"
#include "frmIncluir_Rochas.h"
#include "frmRochas_AlteracoesdaRocha.h"
#include "frmRochas_AmostrasColetadas.h"
#include "frmRochas_EnclavesdaRocha.h"
#include "frmRochas_EstruturasdaRocha.h"
#include "frmRochas_Fragmentarias.h"
#include "frmRochas_MarcaOndulada.h"
#include "frmRochas_Metamorfismos.h"
#include "frmRochas_MineraisdaRocha.h"
#include "frmRochas_Sedimentares.h"
#include "frmRochas_TexturasdaRocha.h"

namespace {

// The first column of every list holds the row key: caption Nº, width 700, alignment 6.
ColunaGrid numero() { return {QStringLiteral("Nº"), 700, 6}; }
// A plain column; the alignment is 0 unless given.
ColunaGrid texto(const QString &titulo, int largura, int alinhamento = 0)
{
    return {titulo, largura, alinhamento};
}

// The grid cell a list occupies in the hub, copied into Lista::linha and Lista::coluna.
struct Lugar {
    int linha, coluna;
};

// The include and delete button names come from the suffix. For example, "AC" gives cmdACAdd and
// cmdACDel, so each suffix must be unique within the hub. The columns and the editor are moved
// into the list.
HubWindow::Lista lista(const QString &titulo, const QString &sufixo, const QString &grid, Lugar lugar,
                       QList<ColunaGrid> colunas, const QString &consulta, const QString &tabela,
                       const QString &chave, Abridor editor)
{
    HubWindow::Lista l;
    l.titulo = titulo;
    l.nomeGrid = grid;
    l.nomeIncluir = QStringLiteral("cmd%1Add").arg(sufixo);
    l.nomeExcluir = QStringLiteral("cmd%1Del").arg(sufixo);
    l.colunas = std::move(colunas);
    l.consulta = consulta;
    l.tabela = tabela;
    l.chave = chave;
    l.editor = std::move(editor);
    l.linha = lugar.linha;
    l.coluna = lugar.coluna;
    return l;
}

} // namespace

// The parent is the rock record window.
frmRochas_Complementos::frmRochas_Complementos()
    : HubWindow(QStringLiteral("frmRochas_Complementos"), paiDe<frmIncluir_Rochas>())
{
    setWindowTitle(QStringLiteral("Complementos da Rocha "));
    // This is only a starting size, because aoCarregar maximises the window on each load.
    resize(twipsParaPixels(11775), twipsParaPixels(8235));

    // Rows whose code has no lookup row are left out by the inner joins; the
    // optional codes are outer-joined so rows without them are listed.
    Lista amostras = lista(
        QStringLiteral(" Amostra Coletada "), QStringLiteral("AC"), QStringLiteral("MSF_AmostrasColetadas"), {4, 1},
        {numero(), texto(QStringLiteral("Tipo"), 2200, 2), texto(QStringLiteral("Nº campo da amostra"), 2230, 2)},
        QStringLiteral("SELECT a.COD_AMOSTRA_TEMP, b.CLASSE, a.NUM_CAMPO_AMOSTRA "
                       "FROM BV_AMOSTRAS_COLETADAS a JOIN BB_DADOS_CLASSE b ON b.COD_CLASSE = a.COD_TIPO_AMOSTRA "
                       "WHERE a.COD_ROCHA_TEMP = ?1 ORDER BY a.COD_AMOSTRA_TEMP"),
        QStringLiteral("BV_AMOSTRAS_COLETADAS"), QStringLiteral("COD_AMOSTRA_TEMP"),
        abridorDe<frmRochas_AmostrasColetadas>());
    // The sample and its petrography register row go together.
    amostras.exclui = [](qint64 chave) { excluiAmostra(chave); };
    // A sample that carries analyses or a register row is not deleted by
    // one key; a described one not at all.
    amostras.preparaExclusao = [](qint64 chave) { return preparaExclusaoAmostra(chave); };
    // The sample list sits at row 4, column 1. Its exclui and preparaExclusao hooks are set before
    // the list is registered, so the registered copy carries them.
    adicionaLista(amostras);

    // The texture query has no ORDER BY, so its rows come in whatever order the database returns
    // them. The ripple-mark query is the same.
    adicionaLista(lista(
        QStringLiteral(" Textura  "), QStringLiteral("TR"), QStringLiteral("MSF_TexturasRocha"), {1, 1},
        {numero(), texto(QStringLiteral("Descrição"), 4430, 2)},
        QStringLiteral("SELECT x.COD_RX_X_TEXT_TEMP, t.TEXTURA_IGNEA "
                       "FROM BV_ROCHA_X_TEXTURA x JOIN BB_TEXTURA_IGNEA t ON t.COD_TEXT_IGNEA = x.COD_TEXTURA_IGNEA "
                       "WHERE x.COD_ROCHA_TEMP = ?1"),
        QStringLiteral("BV_ROCHA_X_TEXTURA"), QStringLiteral("COD_RX_X_TEXT_TEMP"),
        abridorDe<frmRochas_TexturasdaRocha>()));

    // The structure list sits in the top-left cell, row 0, column 0.
    adicionaLista(lista(
        QStringLiteral(" Estrutura  "), QStringLiteral("EsR"), QStringLiteral("MSF_EstruturasRocha"), {0, 0},
        {numero(), texto(QStringLiteral("Descrição"), 4430, 2)},
        QStringLiteral("SELECT x.COD_RX_X_ESTRUTURAS_TEMP, e.ESTRUT_SED "
                       "FROM BV_ROCHA_X_ESTRUTURAS x JOIN BB_ESTRUTURAS_SED_IGN e ON e.COD_ESTRUT_SED = x.COD_ESTRUTURAS_RX "
                       "WHERE x.COD_ROCHA_TEMP = ?1 ORDER BY x.COD_RX_X_ESTRUTURAS_TEMP"),
        QStringLiteral("BV_ROCHA_X_ESTRUTURAS"), QStringLiteral("COD_RX_X_ESTRUTURAS_TEMP"),
        abridorDe<frmRochas_EstruturasdaRocha>()));

    // The type column keeps the default alignment 0, unlike the aligned descriptions of the
    // texture and mineral lists.
    adicionaLista(lista(
        QStringLiteral(" Alteração  "), QStringLiteral("AR"), QStringLiteral("MSF_AlteracoesRocha"), {3, 1},
        {numero(), texto(QStringLiteral("Tipo"), 4430)},
        QStringLiteral("SELECT x.COD_RX_X_ALTERACAO_TEMP, t.TIPO_ALTERACAO "
                       "FROM BV_ROCHA_X_ALTERACAO x JOIN BB_TIPO_ALTERACAO t ON t.COD_TIPO_ALTERACAO = x.COD_TIPO_ALTERACAO "
                       "WHERE x.COD_ROCHA_TEMP = ?1 ORDER BY x.COD_RX_X_ALTERACAO_TEMP"),
        QStringLiteral("BV_ROCHA_X_ALTERACAO"), QStringLiteral("COD_RX_X_ALTERACAO_TEMP"),
        abridorDe<frmRochas_AlteracoesdaRocha>()));

    adicionaLista(lista(
        QStringLiteral(" Mineral  "), QStringLiteral("MR"), QStringLiteral("MSF_MineraisRocha"), {2, 1},
        {numero(), texto(QStringLiteral("Descrição"), 4430, 2)},
        QStringLiteral("SELECT x.COD_RX_X_MINERAL_TEMP, m.DES_MINERAL "
                       "FROM BV_ROCHA_X_MINERAIS x JOIN BB_MINERAL m ON m.COD_MINERAL = x.COD_MINERAL "
                       "WHERE x.COD_ROCHA_TEMP = ?1 ORDER BY x.COD_RX_X_MINERAL_TEMP"),
        QStringLiteral("BV_ROCHA_X_MINERAIS"), QStringLiteral("COD_RX_X_MINERAL_TEMP"),
        abridorDe<frmRochas_MineraisdaRocha>()));

    // An enclave row needs both its type and its nature to be found in their lookup tables to be
    // listed.
    Lista enclaves = lista(
        QStringLiteral(" Enclave  "), QStringLiteral("EnR"), QStringLiteral("MSF_EnclavesRocha"), {3, 0},
        {numero(), texto(QStringLiteral("Tipo"), 2600), texto(QStringLiteral("Natureza"), 1830)},
        QStringLiteral("SELECT x.COD_RX_X_ENCLAVE_TEMP, t.DES_TIPO_ENCLAVE, n.DES_NATUREZA_ENCLAVE "
                       "FROM BV_ROCHA_X_ENCLAVE x "
                       "JOIN BV_BB_TIPO_ENCLAVE t ON t.COD_TIPO_ENCLAVE = x.COD_TIPO_ENCLAVE "
                       "JOIN BV_BB_NATUREZA_ENCLAVE n ON n.COD_NATUREZA_ENCLAVE = x.COD_NATUREZA_ENCLAVE "
                       "WHERE x.COD_ROCHA_TEMP = ?1 ORDER BY x.COD_RX_X_ENCLAVE_TEMP"),
        QStringLiteral("BV_ROCHA_X_ENCLAVE"), QStringLiteral("COD_RX_X_ENCLAVE_TEMP"),
        abridorDe<frmRochas_EnclavesdaRocha>());
    // The lambda captures this, so it reads m_listas when it is called, not the value at
    // construction. The flag it sees is the one the latest successful PREENCHE_GRID stored.
    enclaves.usavel = [this] { return m_listas.enclaves; };
    adicionaLista(enclaves);

    // The metamorphism list sits at row 2, column 0, beside the mineral list at row 2, column 1.
    Lista metamorfismo = lista(
        QStringLiteral(" Metamorfismo"), QStringLiteral("Meta"), QStringLiteral("MSF_Metamorfismos"), {2, 0},
        {numero(), texto(QStringLiteral("Tipo"), 4430)},
        QStringLiteral("SELECT x.COD_RX_X_METAMORFISMO_TEMP, t.TIPO_METAMORF "
                       "FROM BV_ROCHA_X_METAMORFISMO x JOIN BB_TIPO_METAMORF t ON t.COD_TIPO_METAMORF = x.COD_TIPO_METAMORF "
                       "WHERE x.COD_ROCHA_TEMP = ?1 ORDER BY x.COD_RX_X_METAMORFISMO_TEMP"),
        QStringLiteral("BV_ROCHA_X_METAMORFISMO"), QStringLiteral("COD_RX_X_METAMORFISMO_TEMP"),
        abridorDe<frmRochas_Metamorfismos>());
    // The metamorphism list opens by the metamorphism flag of the latest fill.
    metamorfismo.usavel = [this] { return m_listas.metamorfismo; };
    adicionaLista(metamorfismo);

    Lista sedimento = lista(
        QStringLiteral("Sedimento"), QStringLiteral("RS"), QStringLiteral("MSF_RochasSedimentares"), {0, 1},
        {numero(), texto(QStringLiteral("Selecionamento"), 2100), texto(QStringLiteral("Arredondamento"), 2330)},
        QStringLiteral("SELECT x.COD_RX_SEDI_TEMP, s.DES_SELECIONAMENTO, a.DES_ARREDONDAMENTO "
                       "FROM BV_ROCHAS_SEDIMENTARES x "
                       "JOIN BB_SELECIONAMENTO s ON s.COD_SELECIONAMENTO = x.COD_SELECIONAMENTO "
                       "JOIN BB_ARREDONDAMENTO a ON a.COD_ARREDONDAMENTO = x.COD_ARREDONDAMENTO "
                       "WHERE x.COD_ROCHA_TEMP = ?1 ORDER BY x.COD_RX_SEDI_TEMP"),
        QStringLiteral("BV_ROCHAS_SEDIMENTARES"), QStringLiteral("COD_RX_SEDI_TEMP"),
        abridorDe<frmRochas_Sedimentares>());
    // The sediment list opens by the sediment flag of the latest fill.
    sedimento.usavel = [this] { return m_listas.sedimento; };
    // Only the sediment and fragmentary lists set incluiSoVazia; the other eight keep the default.
    sedimento.incluiSoVazia = true;
    adicionaLista(sedimento);

    Lista fragmentaria = lista(
        QStringLiteral(" Rocha Fragmentária  "), QStringLiteral("RF"), QStringLiteral("MSF_RochasFragmentarias"),
        {4, 0}, {numero(), texto(QStringLiteral("Natureza"), 1880), texto(QStringLiteral("Fragmento/Matriz"), 2550)},
        QStringLiteral("SELECT a.COD_ROCHA_FRAG_MATR_TEMP, b.DES_NATUREZA_MATRIZ, d.DES_RELACAO_FRAGMENTO "
                       "FROM BV_ROCHAS_FRAGMENTARIAS_X_MATRIZ a "
                       "JOIN BB_NAT_MATRIZ b ON b.COD_NATUREZA_MATRIZ = a.COD_NATUREZA_MATRIZ "
                       "JOIN BV_BB_RELACAO_FRAGMENTO_MATRIZ d "
                       "ON d.COD_RELACAO_FRAGMENTO_MATRIZ = a.COD_RELACAO_FRAGMENTO_MATRIZ "
                       "WHERE a.COD_ROCHA_TEMP = ?1 ORDER BY a.COD_ROCHA_FRAG_MATR_TEMP"),
        QStringLiteral("BV_ROCHAS_FRAGMENTARIAS_X_MATRIZ"), QStringLiteral("COD_ROCHA_FRAG_MATR_TEMP"),
        abridorDe<frmRochas_Fragmentarias>());
    // The fragmentary list opens by the fragmentary flag of m_listas.
    fragmentaria.usavel = [this] { return m_listas.fragmentaria; };
    // Set to match the sediment list.
    fragmentaria.incluiSoVazia = true;
    adicionaLista(fragmentaria);

    // The lengths are stored as text with "." as the point; shown with ",".
    ColunaGrid comprimento{QStringLiteral("Comprimento de Onda"), 1900, 6};
    ColunaGrid amplitude{QStringLiteral("Amplitude"), 900, 6};
    ColunaGrid indice{QStringLiteral("Índice Marca Ond."), 1630, 6};
    // The decimal flag is set on the three measure columns only, never on the key column.
    for (ColunaGrid *c : {&comprimento, &amplitude, &indice})
        c->decimal = true;
    // The three measures are read straight from BV_INDICE_MARCA_ONDULADA, with no join, so no
    // ripple-mark row is dropped for a missing lookup.
    Lista marca = lista(
        QStringLiteral(" Marca Ondulada"), QStringLiteral("MO"), QStringLiteral("MSF_MarcaOndulada"), {1, 0},
        {numero(), comprimento, amplitude, indice},
        QStringLiteral("SELECT COD_IND_MARCA_ONDU_TEMP, COMPRIMENTO_ONDA, AMPLITUDE, INDICE_MARCA_ONDULADA "
                       "FROM BV_INDICE_MARCA_ONDULADA WHERE COD_ROCHA_TEMP = ?1"),
        QStringLiteral("BV_INDICE_MARCA_ONDULADA"), QStringLiteral("COD_IND_MARCA_ONDU_TEMP"),
        abridorDe<frmRochas_MarcaOndulada>());
    // The ripple-mark list opens by the ripple-mark flag of the latest fill.
    marca.usavel = [this] { return m_listas.marcaOndulada; };
    // No other list in the hub sets its own semLinhaExcluir text.
    marca.semLinhaExcluir = QStringLiteral("Selecione um item.");
    adicionaLista(marca);
}

// The hub is fetched through Forms::get and shown modally.
void frmRochas_Complementos::abre()
{
    Forms::get<frmRochas_Complementos>().mostraModal();
}

// The owner key is frmIncluir_Rochas::pk, read on every call, so the hub follows whichever rock
// the rock record holds at that moment.
qint64 frmRochas_Complementos::chaveDono() const { return frmIncluir_Rochas::pk; }

void frmRochas_Complementos::aoCarregar()
{
    // The title combines the outcrop code and the rock key. For example, outcrop 12 and rock 345
    // give " Afloramento Nº 12 - Rocha Nº 345".
    setWindowTitle(QStringLiteral(" Afloramento Nº %1 - Rocha Nº %2")
                       .arg(afloramentoAtual().cod)
                       .arg(frmIncluir_Rochas::pk));
    // The maximised flag is OR-ed into the current state, so the other state flags are kept.
    setWindowState(windowState() | Qt::WindowMaximized);
}

void frmRochas_Complementos::PREENCHE_GRID()
{
    // One lookup of the class and the flag per fill: a failing lookup
    // reports once and then opens what "" and no flag open. Given up, the
    // lists and what they open stay as they were.
    const std::optional<ListasDaRocha> l = leListasDaRocha();
    if (!l)
        return;
    // m_listas is stored before the base fill, so the usavel callbacks called from then on read
    // these values.
    m_listas = *l;
    HubWindow::PREENCHE_GRID();
}
