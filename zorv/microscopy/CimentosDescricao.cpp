#include "CimentosDescricao.h"

#include "Conexoes.h"
#include "FichaPetrografia.h"
#include "Mensagens.h"
#include "Montagem.h"
#include "RegrasMicroscopia.h"
#include "RegrasSedimentoMicro.h"
#include "frmMicro_FragMatriz.h"
#include "frmMicro_Sedimentar.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>

const MembroCimentos &membroCimentos(int membro)
{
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

template <class D>
RegistroCimentoDescricao<D>::RegistroCimentoDescricao(const MembroCimentos &m) : RecordWindowT<D>(m.registro)
{
    using R = RecordWindow;
    R::Ficha f = fichaItemPetrografia(QStringLiteral("Microscopia"), m.tabela, m.chave);
    f.fraseGravar = frase::inclusao;
    f.pai = paiDe<frmListaCimentosDescricao<D::kMembro>>();
    this->declara(f);

    QGroupBox *caixa = nullptr;
    QFormLayout *q = quadro(this, QStringLiteral("  Cadastrar"), &caixa);
    cbNatCim = new LookupCombo(QStringLiteral("cbNatCim"), LookupCombo::Lista, this);
    cbNatCim->setMinimumWidth(tw(4000));
    q->addRow(QStringLiteral("Natureza do Cimento*"), cbNatCim);
    txtPerCim = new QLineEdit(this);
    txtPerCim->setObjectName(QStringLiteral("txtPerCim"));
    txtPerCim->setMaxLength(3);
    txtPerCim->setFixedWidth(tw(700));
    q->addRow(QStringLiteral("Percentagem Cimento*"), txtPerCim);
    this->corpo()->addWidget(caixa);

    // The description on screen, read at every save, an update included;
    // none stored (NULL) is refused by the table.
    this->valor(m.colunaPai, [&m] {
        const qint64 k = m.descricao();
        return k > 0 ? db::Value(k) : db::Value();
    });
    this->lookup(cbNatCim, QStringLiteral("COD_NATUREZA_CIMENTO"),
                 QStringLiteral("SELECT COD_NAT_CIMENTO, DES_NAT_CIMENTO FROM BB_NAT_CIMENTO "
                                "ORDER BY DES_NAT_CIMENTO COLLATE PTBR"),
                 false)
        .regra([this] { return cbNatCim->escolhido() ? true : this->recusa(cbNatCim, msgCimento::natureza); });
    // Stored as the whole number read, never as the text typed.
    this->inteiro(txtPerCim, QStringLiteral("NUM_PERC_CIMENTO")).semNumero().regra([this] {
        return conferePercentual();
    });
    this->layout()->setSizeConstraint(QLayout::SetFixedSize);
}

template <class D> bool RegistroCimentoDescricao<D>::conferePercentual()
{
    const MembroCimentos &m = D::linha();
    FalhaCimento falha;
    try {
        // An edited cement leaves its own share out of the total.
        falha = confereCimento(cnPetrografia, m.regra, txtPerCim->text(), m.descricao(),
                               this->acao == 2 ? this->pk : 0);
    } catch (const std::exception &e) {
        MsgErroSuporte(e, frase::inclusao);
        return false;
    }
    if (falha == FalhaCimento::Nenhuma)
        return true;
    // Blanks alone stay in a siliciclastic cement's box.
    if (!(falha == FalhaCimento::Vazio && m.regra == RegraCimento::Siliciclastica))
        txtPerCim->clear();
    return this->recusa(txtPerCim, mensagemCimento(m.regra, falha));
}

template <class D> ListaCimentosDescricao<D>::ListaCimentosDescricao(const MembroCimentos &m) : ListWindow(m.lista)
{
    Declaracao d;
    d.titulo = QStringLiteral("Natureza Cimento");
    d.tituloCabecalho = QStringLiteral("  Lâmina");
    d.tituloLista = QStringLiteral("  Cimento ");
    d.nomeGrid = QStringLiteral("MSF_MicroFragMatriz");
    d.tipo = QStringLiteral("Cimento");
    d.nomeIncluir = m.nomeIncluir;
    d.dicaIncluir = QStringLiteral("Incluir novo Mineral");
    d.abrirUm = QStringLiteral("um ítem");
    d.larguraColuna0 = 300;
    d.colunas = {{QStringLiteral("Nº"), 700, 6},
                 {QStringLiteral("Natureza"), 4500, 2},
                 {QStringLiteral("% cimento"), 1000, 2, true}};
    // Inner join: a cement whose nature is no lookup entry is not listed.
    d.consulta = QStringLiteral("SELECT a.%1, b.DES_NAT_CIMENTO, a.NUM_PERC_CIMENTO FROM %2 a, BB_NAT_CIMENTO b "
                                "WHERE a.%3 = ?1 AND a.COD_NATUREZA_CIMENTO = b.COD_NAT_CIMENTO ORDER BY a.%1")
                     .arg(m.chave, m.tabela, m.colunaPai);
    d.conexao = &cnPetrografia;
    d.registro = abridorDe<frmCimentoDescricao<D::kMembro>>();
    d.abertura = Abertura::Modal;
    declara(d);
    txtCodLamina = cabecalho(QStringLiteral("txtCodLamina"), QStringLiteral("Cod Lâmina"), 10);
    txtCodMicroNatCim = cabecalho(QStringLiteral("txtCodMicroNatCim"), QStringLiteral("Cod Cimento"), 180);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

template <class D> qint64 ListaCimentosDescricao<D>::chaveDono() const
{
    return txtCodMicroNatCim->text().trimmed().toLongLong();
}

template <class D> void ListaCimentosDescricao<D>::preencheCabecalho()
{
    txtCodMicroNatCim->setText(QString::number(D::linha().descricao()));
    txtCodLamina->setText(QString::number(laminaMicroscopia()));
}

template class RegistroCimentoDescricao<frmMicroFragMatriz>;
template class RegistroCimentoDescricao<frmMicroFragMatriz2>;
template class ListaCimentosDescricao<frmIncluir_MicroFragMatriz>;
template class ListaCimentosDescricao<frmIncluir_MicroFragMatriz2>;

namespace {
template <int M> void abreLista()
{
    if (membroCimentos(M).descricao() <= 0) {
        MsgInformacao(msgSedimentoMicro::semAmostra);
        return;
    }
    Forms::get<frmListaCimentosDescricao<M>>().mostraModal();
}
} // namespace

void abreCimentosFragMatriz() { abreLista<CimentosFragMatriz>(); }
void abreCimentosSedimentar() { abreLista<CimentosSedimentar>(); }
