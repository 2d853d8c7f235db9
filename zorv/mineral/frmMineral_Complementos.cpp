/*
 * The mineral's hub: seven lists of the current mineral's rows, each joined to its lookup to get a
 * readable text and each opening its own editor from EditoresMineral. chaveDono takes the owner
 * key from the microscopy hook's current mineral. aoCarregar rebuilds the caption from the current
 * outcrop and mineral, and abre shows the window modally.
 */
#include "frmMineral_Complementos.h"

#include "Auxiliares.h"
#include "Conexoes.h"
#include "EditoresMineral.h"
#include "GanchosMicroscopia.h"
#include "Grid.h"

namespace {

// Which of the hub's two columns a list goes in.
enum Lado { Esquerda, Direita };

// A list of the mineral's rows of `tabela` joined with its lookup (rows
// whose code has no lookup row are left out), in key order.
HubWindow::Lista lista(const QString &titulo, const QString &grid, const QString &sufixo, Lado lado, int linha,
                       const QString &cabecalho, const QString &tabela, const QString &chave,
                       const QString &lookup, const QString &texto, const QString &juncao, Abridor editor)
{
    // Each list is filtered by COD_MICRO_MINERAL and shows one column, 4200 wide, read from the
    // lookup aliased b, which is joined to the rows aliased a.
    HubWindow::Lista l = HubWindow::listaDoDono(
        &cnPetrografia, QStringLiteral("COD_MICRO_MINERAL"), titulo, sufixo, grid, lado, linha, tabela, chave,
        {{cabecalho, 4200, 0}}, QStringLiteral("b.") + texto, QStringLiteral("JOIN %1 b ON %2 ").arg(lookup, juncao));
    l.editor = std::move(editor);
    return l;
}

// The join shared by the four lists that store a mineral code read from BB_MINERAL.
const QString kPeloMineral = QStringLiteral("b.COD_MINERAL = a.COD_NM_MINERAL");

} // namespace

frmMineral_Complementos::frmMineral_Complementos()
    : HubWindow(QStringLiteral("frmMineral_Complementos"), paiChamado(QStringLiteral("frmMicro_Minerais")))
{
    setWindowTitle(QStringLiteral("Microscopia "));
    resize(twipsParaPixels(11790), twipsParaPixels(6105));

    // Added in the fill order; each list in its place of the two columns.
    adicionaLista(lista(QStringLiteral(" Mineral de Inclusão "), QStringLiteral("MSF_TexturasRocha"), QStringLiteral("TR"),
                        Direita, 1, QStringLiteral("Mineral Incluso"), QStringLiteral("PET_MIN_INCLUSAO"),
                        QStringLiteral("COD_MIN_INCLUSAO"), QStringLiteral("BB_MINERAL"), QStringLiteral("DES_MINERAL"),
                        kPeloMineral, abridorDe<frmMineral_Inclusao>()));
    // On screen, the left column holds, top down, form (0), feldspar (1), intergrowth (2) and
    // phenotype (3); the right column holds alteration (0), inclusion (1) and substitution (2).
    adicionaLista(lista(QStringLiteral(" Forma do Mineral"), QStringLiteral("MSF_EstruturasRocha"), QStringLiteral("EsR"),
                        Esquerda, 0, QStringLiteral("Forma"), QStringLiteral("PET_MIN_FORMA"),
                        QStringLiteral("COD_MIN_FORMA"), QStringLiteral("BB_MORFOLOGIA"), QStringLiteral("MORFOLOGIA"),
                        QStringLiteral("b.COD_MORFOLOGIA = a.COD_FORMA"), abridorDe<frmMineral_Forma>()));
    adicionaLista(lista(QStringLiteral(" Mineral de Substituição "), QStringLiteral("MSF_MineraisRocha"),
                        QStringLiteral("MR"), Direita, 2, QStringLiteral("Mineral"), QStringLiteral("PET_MIN_SUBSTITUICAO"),
                        QStringLiteral("COD_MIN_SUBSTITUICAO"), QStringLiteral("BB_MINERAL"),
                        QStringLiteral("DES_MINERAL"), kPeloMineral, abridorDe<frmMineral_Substituicao>()));
    adicionaLista(lista(QStringLiteral(" Fenótipo do Mineral"), QStringLiteral("MSF_EnclavesRocha"), QStringLiteral("EnR"),
                        Esquerda, 3, QStringLiteral("Fenotipo"), QStringLiteral("PET_MIN_FENOTIPO"),
                        QStringLiteral("COD_MIN_FENOTIPO"), QStringLiteral("BB_FENOTIPO"), QStringLiteral("DES_FENOTIPO"),
                        QStringLiteral("b.COD_FENOTIPO = a.COD_FENOTIPO"), abridorDe<frmMineral_Fenotipo>()));
    adicionaLista(lista(QStringLiteral(" Mineral de Intercrescimento"), QStringLiteral("MSF_Metamorfismos"),
                        QStringLiteral("Meta"), Esquerda, 2, QStringLiteral("Mineral"),
                        QStringLiteral("PET_MIN_INTERCRESCIMENTO"), QStringLiteral("COD_MIN_INTERCRESCIMENTO"),
                        QStringLiteral("BB_MINERAL"), QStringLiteral("DES_MINERAL"), kPeloMineral,
                        abridorDe<frmMineral_Intercres>()));
    adicionaLista(lista(QStringLiteral(" Mineral de Alteração"), QStringLiteral("MSF_RochasSedimentares"),
                        QStringLiteral("RS"), Direita, 0, QStringLiteral("Mineral"), QStringLiteral("PET_MIN_ALTERACAO"),
                        QStringLiteral("COD_MIN_ALTERACAO"), QStringLiteral("BB_MINERAL"), QStringLiteral("DES_MINERAL"),
                        kPeloMineral, abridorDe<frmMineral_Alteracao>()));
    Lista feldspato = lista(QStringLiteral("Descrição de Mineral de Feldspato"), QStringLiteral("MSF_MarcaOndulada"),
                            QStringLiteral("MO"), Esquerda, 1, QStringLiteral("Geminação"),
                            QStringLiteral("PET_MIN_FELDSPATO"), QStringLiteral("COD_MIN_FELDSPATO"),
                            QStringLiteral("BB_GEMINACAO"), QStringLiteral("DES_GEMINACAO"),
                            QStringLiteral("b.COD_GEMINACAO = a.COD_GEMINACAO"), abridorDe<frmMineral_Feldspato>());
    // Only the feldspar list sets semLinhaExcluir; the other six keep what listaDoDono gave them.
    feldspato.semLinhaExcluir = QStringLiteral("Selecione um item.");
    adicionaLista(feldspato);
}

void frmMineral_Complementos::abre()
{
    // Forms::get supplies the window's instance, which is then shown modally.
    Forms::get<frmMineral_Complementos>().mostraModal();
}

// The lists' owner key: the mineral the microscopy hook holds at the moment of each call.
qint64 frmMineral_Complementos::chaveDono() const { return mineralMicroscopia().cod; }

// Replaces the plain caption set in the constructor with one naming the outcrop and the mineral.
void frmMineral_Complementos::aoCarregar()
{
    QString afloramento;
    try {
        // When afloramentoAtual throws, the number stays empty and the caption reads like
        // "Afloramento Nº  - Mineral Quartzo".
        afloramento = QString::number(afloramentoAtual().cod);
    } catch (const std::exception &) {
        // No outcrop window behind: the caption goes without its number.
    }
    setWindowTitle(QStringLiteral("Microscopia da Rocha - Afloramento Nº %1 - Mineral %2")
                       .arg(afloramento, mineralMicroscopia().texto));
}
