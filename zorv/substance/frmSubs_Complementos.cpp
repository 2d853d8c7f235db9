/*
 * Builds and fills the hub of one substance's complements. The constructor describes ten lists
 * through listaDoDono, each bound to the substance by COD_RECMIN_SUBSTMIN, gives each its editor,
 * and hands them to the HubWindow base. On each fill, PREENCHE_GRID first reads the resource's
 * economic status. Only when that read succeeds are the lists filled. The status it stores gates
 * adding reserves, mining and production until the next fill.
 */
#include "frmSubs_Complementos.h"

#include "Conexoes.h"
#include "LeituraExibicao.h"
#include "EditoresLigacao.h"
#include "Mensagens.h"
#include "RecursoAtual.h"
#include "frmIncluir_Substancia.h"
#include "frmSubs_Assoc.h"
#include "frmSubs_Lavra.h"
#include "frmSubs_Producao.h"
#include "frmSubs_Reserva.h"

#include <stdexcept>

// The substance row leads to its resource, and the resource's COD_STATUS_ECON decides the answer.
bool statusFechaProducao(db::Connection &cn, qint64 substancia)
{
    // The resource is the substance's own: the same the substance record
    // shows in its resource box.
    db::Statement st = cn.query(QStringLiteral("SELECT r.COD_STATUS_ECON FROM RM_RECMIN_SUBSTMIN s "
                                               "JOIN RM_RECURSOSMINERAIS r ON r.COD_REC_MIN = s.COD_REC_MIN "
                                               "WHERE s.COD_RECMIN_SUBSTMIN = ?1"),
                                {substancia});
    // No row means the substance has no resource to judge by. The exception ends the fill before
    // any list is read.
    if (!st.next())
        throw std::runtime_error("substância sem recurso");
    // Status 3 gives true, while 2 or NULL give false. The NULL test comes first because a NULL
    // read as a number would not tell those cases apart.
    return !st.isNull(0) && st.int64(0) > 2;
}

namespace {

// Alignment defaults to 0 for columns that pass none.
ColunaGrid coluna(const QString &titulo, int largura, int alinhamento = 0) { return {titulo, largura, alinhamento}; }

// The column each list takes in the hub: 0 left, 1 right.
enum Lado { Esquerda, Direita };

// A list of the substance's rows of `tabela` (named "a" in the joins): the
// number column, then `colunas` showing `campos`, in `ordem` (the key when
// empty).
HubWindow::Lista lista(const QString &titulo, const QString &sufixo, const QString &grid, Lado lado, int linha,
                       const QString &tabela, const QString &chave, const QList<ColunaGrid> &colunas,
                       const QString &campos, const QString &juncoes, const QString &ordem = QString())
{
    // Fixes the connection and the owner column shared by all ten lists, so each call gives only
    // its own table, columns and joins.
    return HubWindow::listaDoDono(&cnRecMin, QStringLiteral("COD_RECMIN_SUBSTMIN"), titulo, sufixo, grid, lado, linha,
                                  tabela, chave, colunas, campos, juncoes, ordem);
}

// The substance's name, through its own row.
const QString kSubstancia = QStringLiteral("JOIN RM_RECMIN_SUBSTMIN e ON e.COD_RECMIN_SUBSTMIN = a.COD_RECMIN_SUBSTMIN "
                                           "JOIN BB_SUBST_MINERAL s ON s.COD_SUBSTMIN = e.COD_SUBSTMIN ");

} // namespace

frmSubs_Complementos::frmSubs_Complementos()
    : HubWindow(QStringLiteral("frmSubs_Complementos"), paiDe<frmIncluir_Substancia>())
{
    setWindowTitle(QStringLiteral("Complementos de Substância Mineral "));
    // The design size is given in twips and turned into pixels for the screen.
    resize(twipsParaPixels(11820), twipsParaPixels(8235));

    // Rows whose code has no lookup row are left out by the inner joins; a
    // reserve or mining row without a unit is listed with an empty cell. The
    // reserve type and mining method columns are wide enough for our
    // lookups' longer names.
    QList<Lista> l;
    // The append order is the fill order and must match ListaHub. The side and row place each list
    // on screen instead. The left column holds Lavra, Reserva, Associação, Estrutura and
    // Hospedeira in rows 0 to 4. The right holds Produção, Textura, Classe, Encaixante and
    // Hidrotermal.
    l << lista(QStringLiteral(" Reserva"), QStringLiteral("MO"), QStringLiteral("MSF_Reserva"), Esquerda, 1,
               QStringLiteral("RM_RESERVA_X_SUBS"), QStringLiteral("COD_RESERVA_X_SUBS"),
               {coluna(QStringLiteral("Substância"), 1500, 2), coluna(QStringLiteral("Tipo"), 2200),
                coluna(QStringLiteral("Unidade"), 1000)},
               QStringLiteral("s.DES_SUBSTMIN, c.DES_CLAS_RESERVA, u.DES_UNIDADE"),
               kSubstancia + QStringLiteral("JOIN BB_CLAS_RESERVA c ON c.COD_CLAS_RESERVA = a.COD_TIPO_RESERVA "
                                            "LEFT JOIN BB_UNID_MINERIO u ON u.COD_UNID_MINERIO = a.COD_UNID_MINERIO "));
    l << lista(QStringLiteral(" Lavra"), QStringLiteral("EsR"), QStringLiteral("MSF_Lavra"), Esquerda, 0,
               QStringLiteral("RM_LAVRA_X_SUBS"), QStringLiteral("COD_LAVRA_X_SUBS"),
               {coluna(QStringLiteral("Tipo"), 3000, 2), coluna(QStringLiteral("Ano Inicio"), 900),
                coluna(QStringLiteral("Unidade"), 1000)},
               QStringLiteral("m.METODO_LAVRA, a.INI_LAVRA, u.DES_UNIDADE"),
               QStringLiteral("JOIN BB_METODO_LAVRA m ON m.COD_MET_LAVRA = a.COD_MET_LAVRA "
                              "LEFT JOIN BB_UNID_MINERIO u ON u.COD_UNID_MINERIO = a.COD_UND_PROD "));
    l << lista(QStringLiteral(" Rocha Encaixante "), QStringLiteral("AR"), QStringLiteral("MSF_Encaixante"), Direita, 3,
               QStringLiteral("RM_RENCA_X_SUBS"), QStringLiteral("COD_RENCA_X_SUBS"),
               {coluna(QStringLiteral("Tipo Rocha"), 4400)}, QStringLiteral("b.DESC_ROCHA"),
               QStringLiteral("JOIN BB_TIPOS_ROCHA b ON b.COD_ROCHA = a.COD_TIPO_ROCHA "));
    l << lista(QStringLiteral(" Classe Utilitária"), QStringLiteral("MR"), QStringLiteral("MSF_Classe"), Direita, 2,
               QStringLiteral("RM_CLASUTL_X_SUBS"), QStringLiteral("COD_CLASUTIL_X_SUBS"),
               {coluna(QStringLiteral("Classe"), 4400, 2)}, QStringLiteral("b.DES_CLASS_UTILITARIA"),
               QStringLiteral("JOIN BB_CLASS_UTILITARIA b ON b.COD_CLASS_UTILITARIA = a.COD_CLASS_UTILITARIA "));
    l << lista(QStringLiteral(" Estrutura"), QStringLiteral("EnR"), QStringLiteral("MSF_Estrutura"), Esquerda, 3,
               QStringLiteral("RM_ESTRMIN_X_SUBS"), QStringLiteral("COD_ESTRMIN_X_SUBS"),
               {coluna(QStringLiteral("Estrutura"), 4400)}, QStringLiteral("b.DES_ESTRUTURA_MIN"),
               QStringLiteral("JOIN BB_ESTRUT_MINERIO b ON b.COD_ESTRUTURA_MIN = a.COD_ESTRUTURA_MIN "));
    l << lista(QStringLiteral(" Textura  "), QStringLiteral("TR"), QStringLiteral("MSF_Textura"), Direita, 1,
               QStringLiteral("RM_TEXTMIN_X_SUBS"), QStringLiteral("COD_TEXTMIN_X_SUBS"),
               {coluna(QStringLiteral("Textura"), 4400)}, QStringLiteral("b.DES_TEXTURA_MINERIO"),
               QStringLiteral("JOIN BB_TEXTURA_MINERIO b ON b.COD_TEXTURA_MIN = a.COD_TEXTURA_MIN "));
    l << lista(QStringLiteral(" Alteração Hidrotermal"), QStringLiteral("AC"), QStringLiteral("MSF_Hidrotermal"), Direita,
               4, QStringLiteral("RM_TPALT_X_SUBS"), QStringLiteral("COD_TPALT_X_SUBS"),
               {coluna(QStringLiteral("Alteração"), 4400)}, QStringLiteral("b.TIPO_ALTERACAO"),
               QStringLiteral("JOIN BB_TIPO_ALTERACAO b ON b.COD_TIPO_ALTERACAO = a.COD_TIPO_ALTERACAO "));
    // Production rows show their class through an inner join, so a row whose class code is missing
    // from BB_CLAS_PROD is not listed.
    l << lista(QStringLiteral(" Produção"), QStringLiteral("RS"), QStringLiteral("MSF_Producao"), Direita, 0,
               QStringLiteral("RM_PRODUCAO_X_SUBS"), QStringLiteral("COD_PRODUCAO_X_SUBS"),
               {coluna(QStringLiteral("Ano Inicio"), 1000), coluna(QStringLiteral("Substância"), 2200),
                coluna(QStringLiteral("Período"), 1200)},
               QStringLiteral("a.ANO_INICIO, s.DES_SUBSTMIN, c.DES_CLASSIFICACAO"),
               kSubstancia + QStringLiteral("JOIN BB_CLAS_PROD c ON c.COD_CLAS_PRODUCAO = a.COD_CLAS_PRODUCAO "));
    l << lista(QStringLiteral(" Rocha Hospedeira  "), QStringLiteral("RF"), QStringLiteral("MSF_Hospedeira"), Esquerda, 4,
               QStringLiteral("RM_RHOSP_X_SUBS"), QStringLiteral("COD_RHOSP_X_SUBS"),
               {coluna(QStringLiteral("Tipo Rocha"), 4400)}, QStringLiteral("b.DESC_ROCHA"),
               QStringLiteral("JOIN BB_TIPOS_ROCHA b ON b.COD_ROCHA = a.COD_TIPO_ROCHA "));
    // Associated minerals in their order of abundance.
    l << lista(QStringLiteral(" Associação Mineralógica"), QStringLiteral("Meta"), QStringLiteral("MSF_Associacao"),
               Esquerda, 2, QStringLiteral("RM_ASSOCMIN_X_SUBS"), QStringLiteral("COD_ASSOCMIN_SUBS"),
               {coluna(QStringLiteral("Minério"), 3200), coluna(QStringLiteral("Ordem"), 1200)},
               QStringLiteral("b.DES_MINERAL_MINERIO, a.ORDEM"),
               QStringLiteral("JOIN BB_MINERAL_MINERIO b ON b.COD_MINERAL_MINERIO = a.COD_MINERAL_MINERIO "),
               QStringLiteral("a.ORDEM, a.COD_ASSOCMIN_SUBS"));

    // Indexing by ListaHub reaches the right list only because the lists were appended in the
    // enum's order. For example, Textura is 5, the sixth list appended.
    l[Textura].editor = abridorDe<frmSubs_Textura>();
    l[Estrutura].editor = abridorDe<frmSubs_Estrut>();
    l[Classe].editor = abridorDe<frmSubs_Classe>();
    l[Hidrotermal].editor = abridorDe<frmSubs_Hidrotermal>();
    l[Encaixante].editor = abridorDe<frmSubs_Encaixante>();
    l[Hospedeira].editor = abridorDe<frmSubs_Hospedeira>();
    l[Lavra].editor = abridorDe<frmSubs_Lavra>();
    l[Producao].editor = abridorDe<frmSubs_Producao>();
    l[Reserva].editor = abridorDe<frmSubs_Reserva>();
    l[Associacao].editor = abridorDe<frmSubs_Assoc>();

    // Only the association list replaces the message shown when deleting with no row chosen.
    l[Associacao].semLinhaExcluir = QStringLiteral("Selecione um item.");
    // The lambda reads m_producaoFechada each time adding is tried, so it follows the status of
    // the last successful fill, not the status at construction.
    for (int i : {Reserva, Lavra, Producao})
        l[i].podeIncluir = [this] { return !m_producaoFechada; };
    // The lists are handed over only after their editors and gates are set, so each copy carries
    // them.
    for (const Lista &x : l)
        adicionaLista(x);
}

// One window per type, taken from Forms and shown modally over its caller.
void frmSubs_Complementos::abre() { Forms::get<frmSubs_Complementos>().mostraModal(); }

// Every list's owner is the substance the substance record holds in its static pk, so the hub
// shows that substance's rows.
qint64 frmSubs_Complementos::chaveDono() const { return frmIncluir_Substancia::pk; }

void frmSubs_Complementos::aoCarregar()
{
    // Names both the current resource and the substance, since the hub only shows one substance of
    // that resource.
    setWindowTitle(QStringLiteral("Complementos da Substância - Recurso Mineral Nº %1 - Substância Nº %2")
                       .arg(recursoAtual().cod)
                       .arg(frmIncluir_Substancia::pk));
    // Ten lists do not fit the design size with today's fonts.
    setWindowState(windowState() | Qt::WindowMaximized);
}

// The status read and the base fill run as one step of leEMostra. The gate is stored just before
// the lists are filled, so the add buttons and the rows agree.
void frmSubs_Complementos::PREENCHE_GRID()
{
    // The gate first, once per fill; when it cannot be read the fill ends
    // there, every list with its header only and every button as it was.
    // Given up, the lists and the gate stay as they were.
    leEMostra([this] { return statusFechaProducao(cnRecMin, chaveDono()); },
              [this](bool fechada) {
                  m_producaoFechada = fechada;
                  HubWindow::PREENCHE_GRID();
              },
              avisaFalha(frase::preenchimentoGrid));
}
