#include "MesoscopiaListas.h"

#include "Conexoes.h"
#include "FichaPetrografia.h"
#include "Montagem.h"
#include "frmIncluir_Meso.h"
#include "frmIncluir_Petro.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

const ListaMeso &listaMeso(int membro)
{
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
    return membros[membro];
}

template <class D> RegistroMeso<D>::RegistroMeso(const ListaMeso &m) : RecordWindowT<D>(m.registro)
{
    using R = RecordWindow;
    R::Ficha f = fichaItemPetrografia(m.titulo, m.tabela, m.chave);
    f.fraseGravar = frase::inclusao;
    f.pai = paiDe<frmIncluir_Meso_Lista<D::kMembro>>();
    this->declara(f);
    this->cmdAdd->setToolTip(QStringLiteral("Incluir"));
    this->cmdEdit->setToolTip(QStringLiteral("Alterar"));
    this->cmdDelete->setToolTip(QStringLiteral("Excluir"));

    QFormLayout *l = quadro(this, QStringLiteral("  Cadastrar"));
    combo = new LookupCombo(m.combo, LookupCombo::Digitavel, this);
    combo->setMinimumWidth(tw(4000));
    l->addRow(m.rotuloCombo, combo);
    this->corpo()->addWidget(l->parentWidget());

    this->lookup(combo, m.coluna,
                 QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %2 COLLATE PTBR").arg(m.codigoLookup, m.textoLookup, m.lookup),
                 false)
        .regra([this] {
            return combo->escolhido() ? true
                                      : this->recusa(nullptr, QStringLiteral("Não é possível gravar item em branco."));
        });
    // The mesoscopy's sample, at every save.
    this->valor(QStringLiteral("COD_AMOSTRA"), [] { return db::Value(frmIncluir_Meso::pk); });
    this->layout()->setSizeConstraint(QLayout::SetFixedSize);
}

template <class D> ListaMesoJanela<D>::ListaMesoJanela(const ListaMeso &m) : ListWindow(m.lista)
{
    Declaracao d;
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
    d.registro = abridorDe<frmMeso_Item<D::kMembro>>();
    d.pai = paiDe<frmIncluir_Meso>();
    declara(d);
    txtCodRocha = cabecalho(QStringLiteral("txtCodRocha"), QStringLiteral("Num Rocha"), 10);
    txtCodAmostra = cabecalho(QStringLiteral("txtCodAmostra"), QStringLiteral("Num Amostra"), 180);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

template <class D> qint64 ListaMesoJanela<D>::chaveDono() const
{
    return txtCodAmostra->text().trimmed().toLongLong();
}

template <class D> void ListaMesoJanela<D>::preencheCabecalho()
{
    txtCodAmostra->setText(QString::number(frmIncluir_Meso::pk));
    if (const frmIncluir_Petro *p = Forms::loaded<frmIncluir_Petro>())
        txtCodRocha->setText(QString::number(p->rochaAberta()));
}

template class RegistroMeso<frmMeso_Mineral>;
template class RegistroMeso<frmMeso_Estrut>;
template class RegistroMeso<frmMeso_Textura>;
template class ListaMesoJanela<frmIncluir_Meso_Mineral>;
template class ListaMesoJanela<frmIncluir_Meso_Estrut>;
template class ListaMesoJanela<frmIncluir_Meso_Textura>;
