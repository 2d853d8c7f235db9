/*
 * Builds the microscopy hub: twelve lists of the current thin section's rows, each a query over
 * one table joined to its lookup tables and tied to its editor window. The lists must be appended
 * in the order of the ListaHub enum, because the editors and the gate are then set by indexing
 * with those values. Each fill asks the gate once. The classification list is always usable, and
 * every other list only while the last answer was open. The caption shows the outcrop's number and
 * the section's full number.
 */
#include "frmMicro_Complementos.h"

#include "Auxiliares.h"
#include "Conexoes.h"
#include "GanchosPetrografia.h"
#include "Mensagens.h"
#include "RegrasMicroscopia.h"
#include "frmClassificacao.h"
#include "frmMicro_Deform.h"
#include "frmMicro_Estrut.h"
#include "frmMicro_FragGrao.h"
#include "frmMicro_FragMatriz.h"
#include "frmMicro_Hidrotermal.h"
#include "frmMicro_Ilustracao.h"
#include "frmMicro_Metamorfismo.h"
#include "frmMicro_Minerais.h"
#include "frmMicro_Petrogenese.h"
#include "frmMicro_Sedimentar.h"
#include "frmMicro_Textura.h"

#include <QGroupBox>
#include <QLayout>
#include <QPushButton>

namespace {

// Alignment defaults to 0 when a column does not give one.
ColunaGrid coluna(const QString &titulo, int largura, int alinhamento = 0) { return {titulo, largura, alinhamento}; }

enum Lado { Esquerda, Direita };

// A list of the section's rows of `tabela` (named "a" in the joins), in key
// order: the number column, then `colunas` showing `campos`.
HubWindow::Lista lista(const QString &titulo, const QString &sufixo, const QString &grid, Lado lado, int linha,
                       const QString &tabela, const QString &chave, const QList<ColunaGrid> &colunas,
                       const QString &campos, const QString &juncoes)
{
    // Every list is owned through the COD_LAMINA column on the petrography connection.
    return HubWindow::listaDoDono(&cnPetrografia, QStringLiteral("COD_LAMINA"), titulo, sufixo, grid, lado, linha, tabela,
                                  chave, colunas, campos, juncoes);
}

} // namespace

frmMicro_Complementos::frmMicro_Complementos()
    : HubWindow(QStringLiteral("frmMicro_Complementos"), paiChamado(QStringLiteral("frmClasPetro")))
{
    // This is only the starting size; aoCarregar maximizes the window.
    resize(twipsParaPixels(11895), twipsParaPixels(8745));

    // Rows whose code has no lookup row are left out by the inner joins
    // (they cannot be opened from here); each list is in key order.
    QList<Lista> l;
    // A fragment without a type is still listed, so it can be reopened and
    // deleted.
    l << lista(QStringLiteral(" Composição Fragmento Grão / Clasto Rocha"), QStringLiteral("AC"),
               QStringLiteral("MSF_AmostrasColetadas"), Direita, 2, QStringLiteral("PET_MICRO_COMP_FRAG_GRA_CLA"),
               QStringLiteral("COD_MICRO_COMP_FRAG_GRAOS"), {coluna(QStringLiteral("Natureza"), 4200, 2)},
               QStringLiteral("b.DESC_ROCHA"),
               QStringLiteral("LEFT JOIN BB_TIPOS_ROCHA b ON b.COD_ROCHA = a.COD_TP_ROCHA_MINERAL_FOSSIL "));
    // Lists are placed by side and row, six on each side in rows 0 to 5, with the classifications
    // and the siliciclastic sediment at the top.
    l << lista(QStringLiteral(" Textura da Lâmina"), QStringLiteral("TR"), QStringLiteral("MSF_TexturasRocha"), Esquerda,
               2, QStringLiteral("PET_MICRO_TEXTURA"), QStringLiteral("COD_MICRO_TEXTURA"),
               {coluna(QStringLiteral("Descrição"), 4200, 2)}, QStringLiteral("b.DES_TEXTURA_MICRO"),
               QStringLiteral("JOIN PET_BB_TEXTURA_MICRO b ON b.COD_TEXTURA_MICRO = a.COD_TEXTURA "));
    l << lista(QStringLiteral(" Estrutura da Lâmina"), QStringLiteral("EsR"), QStringLiteral("MSF_EstruturasRocha"),
               Esquerda, 3, QStringLiteral("PET_MICRO_ESTRUTURA"), QStringLiteral("COD_MICRO_ESTRUTURA"),
               {coluna(QStringLiteral("Descrição"), 4200, 2)}, QStringLiteral("b.DES_ESTRUTURA_MICRO"),
               QStringLiteral("JOIN PET_BB_ESTRUTURA_MICRO b ON b.COD_ESTRUTURA_MICRO = a.COD_ESTRUTURA "));
    // Both joins are inner joins, so a structure lacking either its type or its movement code in
    // the lookups is not listed.
    l << lista(QStringLiteral(" Estrutura Deformacional da Lâmina"), QStringLiteral("MO"),
               QStringLiteral("MSF_MarcaOndulada"), Esquerda, 5, QStringLiteral("PET_MICRO_ESTR_DEFORMACIONAL"),
               QStringLiteral("COD_MICRO_ESTR_DEF"),
               {coluna(QStringLiteral("Deformação"), 2800, 2), coluna(QStringLiteral("Movimento"), 1200, 2)},
               QStringLiteral("b.DES_ESTR_DEFORMACIONAL, c.DES_MOVIMENTO"),
               QStringLiteral("JOIN BB_TIPO_ESTR_DEFORMACIONAL b ON b.COD_ESTR_DEFORMACIONAL = a.COD_TIPO_ESTR_DEFORMACIONAL "
                              "JOIN BB_MOVIMENTO c ON c.COD_MOVIMENTO = a.COD_TIPO_MOVIMENTO "));
    l << lista(QStringLiteral(" Alteração Hidrotermal da Lâmina"), QStringLiteral("AR"),
               QStringLiteral("MSF_AlteracoesRocha"), Esquerda, 4, QStringLiteral("PET_MICRO_ALT_HIDROTERMAL"),
               QStringLiteral("COD_MICRO_ALT_HIDRO"), {coluna(QStringLiteral("Zona Alteração"), 4200)},
               QStringLiteral("b.TIPO_ALTERACAO"),
               QStringLiteral("JOIN BB_TIPO_ALTERACAO b ON b.COD_TIPO_ALTERACAO = a.COD_NM_ZONA_ALTERACAO "));
    l << lista(QStringLiteral(" Petrogênese da Lâmina"), QStringLiteral("Pet"), QStringLiteral("MSF_Petrogenese"), Direita,
               4, QStringLiteral("PET_MICRO_PETROGENESE"), QStringLiteral("COD_MICRO_PETROGENESE"),
               {coluna(QStringLiteral("Processo"), 4200, 2)}, QStringLiteral("b.DES_PROCESSO"),
               QStringLiteral("JOIN PET_BB_PROCESSO b ON b.COD_PROCESSO = a.COD_PROCESSO "));
    l << lista(QStringLiteral(" Mineral da Lâmina "), QStringLiteral("MR"), QStringLiteral("MSF_MineraisRocha"), Esquerda,
               1, QStringLiteral("PET_MICRO_MINERAL"), QStringLiteral("COD_MICRO_MINERAL"),
               {coluna(QStringLiteral("Descrição"), 4200, 2)}, QStringLiteral("b.DES_MINERAL"),
               QStringLiteral("JOIN BB_MINERAL b ON b.COD_MINERAL = a.COD_NOME_MINERAL "));
    l << lista(QStringLiteral(" Ilustração da Lâmina"), QStringLiteral("EnR"), QStringLiteral("MSF_EnclavesRocha"), Direita,
               3, QStringLiteral("PET_MICRO_ILUSTRACAO"), QStringLiteral("COD_MICRO_ILUSTRACAO"),
               {coluna(QStringLiteral("Tipo"), 1600), coluna(QStringLiteral("Legenda"), 2600)},
               QStringLiteral("b.DES_TIPO_ILUSTRACAO, a.LEG_ILUSTRACAO"),
               QStringLiteral("JOIN BB_TIPO_ILUSTRACAO b ON b.COD_TIPO_ILUSTRACAO = a.COD_TIPO_ILUSTRACAO "));
    l << lista(QStringLiteral(" Metamorfismo da Lâmina"), QStringLiteral("Meta"), QStringLiteral("MSF_Metamorfismos"),
               Direita, 5, QStringLiteral("PET_MICRO_METAMORFISMO"), QStringLiteral("COD_MICRO_METAMORF"),
               {coluna(QStringLiteral("Tipo"), 4200)}, QStringLiteral("b.TIPO_METAMORF"),
               QStringLiteral("JOIN BB_TIPO_METAMORF b ON b.COD_TIPO_METAMORF = a.COD_TP_METAMORFISMO "));
    // This list also uses two inner joins: a description is listed only when both its sorting and
    // its rounding codes are found.
    l << lista(QStringLiteral("Sedimentar Siliciclástica da Lâmina"), QStringLiteral("RS"),
               QStringLiteral("MSF_RochasSedimentares"), Direita, 0, QStringLiteral("PET_MICRO_SED_SILICICLASTICA"),
               QStringLiteral("COD_MICRO_SED_SILICI"),
               {coluna(QStringLiteral("Selecionamento"), 1900), coluna(QStringLiteral("Arredondamento"), 2500)},
               QStringLiteral("b.DES_SELECIONAMENTO, c.DES_ARREDONDAMENTO"),
               QStringLiteral("JOIN BB_SELECIONAMENTO b ON b.COD_SELECIONAMENTO = a.COD_SELECAO "
                              "JOIN BB_ARREDONDAMENTO c ON c.COD_ARREDONDAMENTO = a.COD_ARREDONDAMENTO "));
    l << lista(QStringLiteral(" Rocha Fragmentária  x  Matriz Cimento"), QStringLiteral("RF"),
               QStringLiteral("MSF_RochasFragmentarias"), Direita, 1, QStringLiteral("PET_MICRO_FRAG_MATRIZ_CIMENTO"),
               QStringLiteral("COD_MICRO_ROCHA_FRAG"), {coluna(QStringLiteral("Natureza Matriz"), 4200)},
               QStringLiteral("b.DES_NATUREZA_MATRIZ"),
               QStringLiteral("JOIN BB_NAT_MATRIZ b ON b.COD_NATUREZA_MATRIZ = a.COD_NATUREZA_MATRIZ "));
    // The protolith is optional: an empty cell without one.
    l << lista(QStringLiteral(" Classificação da Lâmina"), QStringLiteral("Clas"), QStringLiteral("MSF_Classif"), Esquerda,
               0, QStringLiteral("PET_CLASSIFICACAO"), QStringLiteral("COD_CLASSIFICACAO"),
               {coluna(QStringLiteral("Rocha"), 2000), coluna(QStringLiteral("Protólito"), 2000)},
               QStringLiteral("b.DESC_ROCHA, p.DESC_ROCHA"),
               QStringLiteral("JOIN BB_TIPOS_ROCHA b ON b.COD_ROCHA = a.COD_NM_ROCHA "
                              "LEFT JOIN BB_TIPOS_ROCHA p ON p.COD_ROCHA = a.COD_NM_PROTOLITO "));

    // These assignments index by ListaHub, so they are right only while the append order above
    // matches the enum.
    l[Texturas].editor = abridorDe<frmMicro_Textura>();
    l[Estruturas].editor = abridorDe<frmMicro_Estrut>();
    l[Sedimento].editor = abridorDe<frmMicro_Sedimentar>();
    l[FragMatriz].editor = abridorDe<frmMicro_FragMatriz>();
    l[FragGrao].editor = abridorDe<frmMicro_FragGrao>();
    l[Deformacao].editor = abridorDe<frmMicro_Deform>();
    l[Metamorfismo].editor = abridorDe<frmMicro_Metamorfismo>();
    l[Alteracoes].editor = abridorDe<frmMicro_Hidrotermal>();
    l[Classificacao].editor = abridorDe<frmClassificacao>();
    l[Minerais].editor = abridorDe<frmMicro_Minerais>();
    l[Petrogenese].editor = abridorDe<frmMicro_Petrogenese>();
    // The photomicrograph editor lists fotos/ by its own path: the current
    // folder stays as it is.
    l[Ilustracoes].editor = abridorDe<frmMicro_Ilustracao>();
    // Only these two lists set their own text for a delete attempted with no row selected.
    for (int i : {Deformacao, Classificacao})
        l[i].semLinhaExcluir = QStringLiteral("Selecione um item.");
    // The gate lambda reads m_abertas each time it is called, so a later fill's answer applies
    // without rebuilding the lists.
    for (int i = 0; i < l.size(); ++i) {
        if (i != Classificacao)
            l[i].usavel = [this] { return m_abertas; };
        adicionaLista(l[i]);
    }
    // Little room above and below each list: the twelve stay whole on a
    // 768-pixel-high screen in fonts with taller lines than DejaVu Sans's
    // (Noto Sans).
    for (QGroupBox *q : findChildren<QGroupBox *>()) {
        // Only the top and bottom margins change; the left and right margins of each group box's
        // layout are kept.
        QMargins margens = q->layout()->contentsMargins();
        margens.setTop(2);
        margens.setBottom(4);
        q->layout()->setContentsMargins(margens);
    }
}

void frmMicro_Complementos::abre()
{
    // The hub is reached through Forms::get and shown modally.
    Forms::get<frmMicro_Complementos>().mostraModal();
}

// The owner key is the section the register shows, so the lists follow whatever section the
// register has open.
qint64 frmMicro_Complementos::chaveDono() const { return laminaMicroscopia(); }

void frmMicro_Complementos::aoCarregar()
{
    QString afloramento;
    try {
        // When no outcrop is found, afloramento stays empty and %1 is filled with nothing.
        afloramento = QString::number(afloramentoAtual().cod);
    } catch (const std::exception &) {
        // No outcrop window behind: the caption goes without its number.
    }
    const GanchosPetrografia &g = ganchosPetrografia();
    // The section's whole number, its letter included (the Parts give the
    // first 14 positions, which two sections of one sample share).
    const QString campo = g.laminaAtual ? g.laminaAtual().numeroCompleto : QString();
    // The two-argument arg fills %1 and %2 in one pass, so a "%" inside the section number is
    // never substituted again.
    setWindowTitle(QStringLiteral(" Afloramento Nº %1 -  Identificação da Lâmina  %2").arg(afloramento, campo));
    // Twelve lists do not fit the size the twips give with today's fonts.
    setWindowState(windowState() | Qt::WindowMaximized);
}

void frmMicro_Complementos::PREENCHE_GRID()
{
    // Both questions once per fill: a failing one reports once, not once
    // per list. Given up, the lists and the gate stay as they were.
    const std::optional<bool> abertas = leListasAbertas();
    // A read that was given up returns before the base fill, leaving both the lists and m_abertas
    // as they were.
    if (!abertas)
        return;
    // m_abertas is set before the base fill runs, so any gate read during that fill already sees
    // this answer.
    m_abertas = *abertas;
    HubWindow::PREENCHE_GRID();
}
