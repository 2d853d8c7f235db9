#include "MineraisDescricao.h"

#include "Conexoes.h"
#include "FichaPetrografia.h"
#include "GanchosPetrografia.h"
#include "Mensagens.h"
#include "Montagem.h"
#include "RegrasMicroscopia.h"
#include "RegrasSedimentoMicro.h"
#include "frmMicro_Deform.h"
#include "frmMicro_Hidrotermal.h"
#include "frmMicro_Metamorfismo.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>

const MembroMinerais &membroMinerais(int membro)
{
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

template <class D>
RegistroMineralDescricao<D>::RegistroMineralDescricao(const MembroMinerais &m) : RecordWindowT<D>(m.registro)
{
    using R = RecordWindow;
    R::Ficha f = fichaItemPetrografia(QStringLiteral("Microscopia"), m.tabela, m.chave);
    f.fraseGravar = frase::inclusao;
    f.pai = paiDe<frmListaMineraisDescricao<D::kMembro>>();
    this->declara(f);

    QGroupBox *caixa = nullptr;
    QFormLayout *q = quadro(this, QStringLiteral("  Cadastrar"), &caixa);
    cbMineral = new LookupCombo(QStringLiteral("cbMineral"), m.tipoCombo, this);
    cbMineral->setMinimumWidth(tw(m.larguraTwips - 2000));
    q->addRow(m.rotuloCombo, cbMineral);
    this->corpo()->addWidget(caixa);

    this->lookup(cbMineral, m.colunaMineral,
                 QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %2 COLLATE PTBR").arg(m.codigoLookup, m.textoLookup, m.lookup),
                 false)
        .regra([this] {
            // No entry chosen, or a typed text that is no entry.
            return cbMineral->escolhido()
                       ? true
                       : this->recusa(cbMineral, QStringLiteral("Não é possível gravar item em branco."));
        });
    // The description on screen, read at every save, an update included;
    // none stored (NULL) is refused by the table.
    this->valor(m.colunaPai, [&m] {
        const qint64 k = m.descricao();
        return k > 0 ? db::Value(k) : db::Value();
    });
    this->layout()->setSizeConstraint(QLayout::SetFixedSize);
}

template <class D> ListaMineraisDescricao<D>::ListaMineraisDescricao(const MembroMinerais &m) : ListWindow(m.lista)
{
    Declaracao d;
    d.titulo = QStringLiteral("Mineral");
    d.tituloCabecalho = QStringLiteral("  Lâmina");
    d.tituloLista = QStringLiteral("  Mineral ");
    d.nomeGrid = m.nomeGrid;
    d.tipo = QStringLiteral("Mineral");
    d.nomeIncluir = QStringLiteral("cmdIncluirMineral");
    d.dicaIncluir = QStringLiteral("Incluir novo Mineral");
    d.abrirUm = QStringLiteral("um ítem");
    d.larguraColuna0 = 300;
    d.colunas = {{QStringLiteral("Nº"), 700, 6}, {m.cabecalhoGrid, 5000, 2}};
    // Inner join: a row whose mineral is no lookup entry is not listed.
    d.consulta = QStringLiteral("SELECT a.%1, b.%2 FROM %3 a, %4 b WHERE a.%5 = ?1 AND a.%6 = b.%7 ORDER BY a.%1")
                     .arg(m.chave, m.textoLookup, m.tabela, m.lookup, m.colunaPai, m.colunaMineral, m.codigoLookup);
    d.conexao = &cnPetrografia;
    d.registro = abridorDe<frmMineralDescricao<D::kMembro>>();
    d.abertura = Abertura::Modal;
    declara(d);

    // The sample's key sits in the button bar, between the two buttons.
    txtCodAmostra = caixaCabecalho(this, QStringLiteral("txtCodAmostra"));
    txtCodAmostra->setReadOnly(true);
    txtCodAmostra->setFixedWidth(tw(1200));
    if (auto *barra = qobject_cast<QBoxLayout *>(layout()->itemAt(0)->layout()))
        barra->insertWidget(1, txtCodAmostra);
    txtCodLamina = cabecalho(QStringLiteral("txtCodLamina"), QStringLiteral("Cod Lâmina"), 10);
    txtCodPai = cabecalho(m.caixaPai, m.rotuloPai, 180);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

template <class D> qint64 ListaMineraisDescricao<D>::chaveDono() const
{
    return txtCodPai->text().trimmed().toLongLong();
}

template <class D> void ListaMineraisDescricao<D>::preencheCabecalho()
{
    txtCodPai->setText(QString::number(D::linha().descricao()));
    const auto &lamina = ganchosPetrografia().laminaAtual;
    txtCodAmostra->setText(QString::number(lamina ? lamina().amostra : 0));
    txtCodLamina->setText(QString::number(laminaMicroscopia()));
}

template class RegistroMineralDescricao<frmMicroDefMineral>;
template class RegistroMineralDescricao<frmMicroMetamorf>;
template class RegistroMineralDescricao<frmMicroHidrot>;
template class ListaMineraisDescricao<frmIncluir_MicroDefMineral>;
template class ListaMineraisDescricao<frmIncluir_MicroMetamorf>;
template class ListaMineraisDescricao<frmIncluir_MicroHidrot>;

namespace {
template <int M> void abreLista()
{
    if (membroMinerais(M).descricao() <= 0) {
        MsgInformacao(msgSedimentoMicro::semAmostra);
        return;
    }
    Forms::get<frmListaMineraisDescricao<M>>().mostraModal();
}
} // namespace

void abreMineraisDeformacao() { abreLista<MineraisDeformacao>(); }
void abreMineraisMetamorfismo() { abreLista<MineraisMetamorfismo>(); }
void abreMineraisHidrotermal() { abreLista<MineraisHidrotermal>(); }
