/*
 * Declares the two cement members of a microscopy description, fragment/matrix and siliciclastic,
 * each with its form names, table, key and parent columns, rule and parent key. From them it
 * builds the record window that edits one cement and the list that shows a description's cements.
 * The record window refuses a missing nature or a percentage that breaks the member's rule. Then,
 * under the save's lock, it checks the description's stored cements against the total.
 */
#include "CimentosDescricao.h"

#include "Conexoes.h"
#include "FichaMicroscopia.h"
#include "Mensagens.h"
#include "Montagem.h"
#include "RegrasMicroscopia.h"
#include "frmMicro_FragMatriz.h"
#include "frmMicro_Sedimentar.h"

#include <QFormLayout>
#include <QLineEdit>

const MembroCimentos &membroCimentos(int membro)
{
    // A function-local static: built once on the first call, so the references handed out stay
    // valid for the whole run; index 0 is the fragment/matrix member, 1 the siliciclastic one.
    static const MembroCimentos membros[] = {
        {QStringLiteral("frmIncluir_MicroFragMatriz"), QStringLiteral("frmMicroFragMatriz"),
         QStringLiteral("cmdIncluirMineral"), QStringLiteral("PET_ROCHA_FRAG_CIMENTO"),
         QStringLiteral("COD_ROCHA_FRAG_CIMENTO"), QStringLiteral("COD_MICRO_ROCHA_FRAG"), RegraCimento::FragMatriz,
         [] { return frmMicro_FragMatriz::pk; }},
        {QStringLiteral("frmIncluir_MicroFragMatriz2"), QStringLiteral("frmMicroFragMatriz2"),
         QStringLiteral("cmdIncluirMineral2"), QStringLiteral("PET_SED_SILICLAST_CIMENTO"),
         QStringLiteral("COD_SED_SILICI_CIMENTO"), QStringLiteral("COD_MICRO_SED_SILICI"), RegraCimento::Siliciclastica,
         [] { return frmMicro_Sedimentar::pk; }},
    };
    return membros[membro];
}

namespace {
EditorDoHub::Declaracao declaracao(const MembroCimentos &m)
{
    // The owner lambda captures m by reference; that is sound only because m always refers into
    // the static array of membroCimentos, never into a temporary.
    return daDescricao(m.lista, {.quadro = QStringLiteral("  Cadastrar"),
                                 .tabela = m.tabela,
                                 .chave = m.chave,
                                 .dono = {m.colunaPai, [&m] { return chaveParaGravar(m.descricao()); }},
                                 .larguraCombo = 4000});
}
} // namespace

template <class D>
RegistroCimentoDescricao<D>::RegistroCimentoDescricao(const MembroCimentos &m)
    : EditorDoHubT<D>(m.registro, declaracao(m))
{
    // The nature combo offers only its list's entries; its codes come from BB_NAT_CIMENTO through
    // the lookup declared below.
    cbNatCim = this->novoCombo(QStringLiteral("cbNatCim"), QStringLiteral("Natureza do Cimento*"), LookupCombo::Lista);
    txtPerCim = new QLineEdit(this);
    txtPerCim->setObjectName(QStringLiteral("txtPerCim"));
    // Three characters at most: enough for 100, the largest share a cement can take.
    txtPerCim->setMaxLength(3);
    txtPerCim->setFixedWidth(tw(700));
    this->quadro()->addRow(QStringLiteral("Percentagem Cimento*"), txtPerCim);

    // The rule runs at save: an empty nature refuses the save and puts the focus on the combo.
    this->lookupDe(cbNatCim, QStringLiteral("COD_NATUREZA_CIMENTO"),
                   {QStringLiteral("BB_NAT_CIMENTO"), QStringLiteral("COD_NAT_CIMENTO"),
                    QStringLiteral("DES_NAT_CIMENTO")})
        .regra([this] { return this->preenchido(cbNatCim) ? true : this->recusa(cbNatCim, msgCimento::natureza); });
    // Stored as the whole number read, never as the text typed.
    m_percentual = &this->inteiro(txtPerCim, QStringLiteral("NUM_PERC_CIMENTO")).semNumero().regra([this] {
        // The window's own numeric check is off (semNumero), so this rule alone decides which
        // texts pass, with the member's messages.
        return conferePercentual();
    });
}

template <class D> bool RegistroCimentoDescricao<D>::conferePercentual()
{
    const MembroCimentos &m = D::linha();
    // Only the failure kind is used here; the percentage value itself is read again at save
    // through the binding.
    const FalhaCimento falha = lePercentualCimento(txtPerCim->text()).falha;
    if (falha == FalhaCimento::Nenhuma)
        return true;
    // Blanks alone stay in a siliciclastic cement's box.
    if (!(falha == FalhaCimento::Vazio && m.regra == RegraCimento::Siliciclastica))
        txtPerCim->clear();
    return this->recusa(txtPerCim, mensagemCimento(m.regra, falha));
}

template <class D>
std::optional<RecordWindow::Impedimento> RegistroCimentoDescricao<D>::confereGravados(db::Connection &cn, bool inclusao)
{
    // The description's 100 % over its cements as stored now, under the
    // save's lock: a cement another user stored meanwhile counts. An edited
    // cement leaves its own share out of the total.
    const MembroCimentos &m = D::linha();
    // Both values are taken as they will be written: the owner's key and the percentage, each read
    // through the connection under the save's lock.
    const qint64 descricao = this->donoDaGravacao(cn).toLongLong();
    const qint64 percentual = this->valorNaGravacao(*m_percentual, cn).toLongLong();
    // A new cement has no stored share yet, so 0 is passed as the cement to leave out of the sum.
    if (this->comFrase(frase::inclusao,
                       [&] { return cimentoCabe(cn, m.regra, descricao, inclusao ? 0 : this->pk, percentual); }))
        return std::nullopt;
    return RecordWindow::Impedimento{txtPerCim, mensagemCimento(m.regra, FalhaCimento::Soma), true};
}

namespace {
template <int M> MembroDeLista listaDe()
{
    const MembroCimentos &m = membroCimentos(M);
    // Starts from the description's list declaration and overrides titles, grid name and columns
    // for cements.
    ListWindow::Declaracao d = listaDaDescricaoDe<frmCimentoDescricao<M>>();
    d.titulo = QStringLiteral("Natureza Cimento");
    d.tituloLista = QStringLiteral("  Cimento ");
    d.nomeGrid = QStringLiteral("MSF_MicroFragMatriz");
    d.tipo = QStringLiteral("Cimento");
    d.nomeIncluir = m.nomeIncluir;
    d.colunas = {{QStringLiteral("Nº"), 700, 6},
                 {QStringLiteral("Natureza"), 4500, 2},
                 {QStringLiteral("% cimento"), 1000, 2, true}};
    // Inner join: a cement whose nature is no lookup entry is not listed.
    d.consulta = QStringLiteral("SELECT a.%1, b.DES_NAT_CIMENTO, a.NUM_PERC_CIMENTO FROM %2 a, BB_NAT_CIMENTO b "
                                "WHERE a.%3 = ?1 AND a.COD_NATUREZA_CIMENTO = b.COD_NAT_CIMENTO ORDER BY a.%1")
                     .arg(m.chave, m.tabela, m.colunaPai);
    // The two header fields compute their text when shown, so they follow the slide and
    // description open at that moment.
    return {m.lista, d,
            {{QStringLiteral("txtCodLamina"), QStringLiteral("Cod Lâmina"), 10,
              [] { return QString::number(laminaMicroscopia()); }},
             {QStringLiteral("txtCodMicroNatCim"), QStringLiteral("Cod Cimento"), 180,
              [&m] { return QString::number(m.descricao()); }, true}}};
}
} // namespace

const MembroDeLista &listaCimentos(int membro)
{
    static const MembroDeLista membros[] = {listaDe<CimentosFragMatriz>(), listaDe<CimentosSedimentar>()};
    return membros[membro];
}

// The member definitions live only in this file, so these explicit instantiations are what other
// files link against.
template class RegistroCimentoDescricao<frmMicroFragMatriz>;
template class RegistroCimentoDescricao<frmMicroFragMatriz2>;

void abreCimentosFragMatriz() { abreListaDoRegistro<frmIncluir_MicroFragMatriz>(frmMicro_FragMatriz::pk); }
void abreCimentosSedimentar() { abreListaDoRegistro<frmIncluir_MicroFragMatriz2>(frmMicro_Sedimentar::pk); }
