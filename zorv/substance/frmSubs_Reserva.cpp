#include "frmSubs_Reserva.h"

#include "Montagem.h"
#include "UnidadeQuantidade.h"

#include <QLabel>
#include <QLineEdit>

namespace {
const QString kRotuloUnidade = QStringLiteral("Unidade minério");
} // namespace

frmSubs_Reserva::frmSubs_Reserva() : EditorComTeoresT(QStringLiteral("frmSubs_Reserva"), Teores::Reserva)
{
    cbClasReserva = lista(QStringLiteral("cbClasReserva"));
    cbTipoReserv = lista(QStringLiteral("cbTipoReserv"));
    txtAnoCubagem = caixa(QStringLiteral("txtAnoCubagem"), 4);
    cbCritClas = lista(QStringLiteral("cbCritClas"));
    txtQtdMinerio = caixa(QStringLiteral("txtQtdMinerio"));
    cbUndMinerio = lista(QStringLiteral("cbUndMinerio"));
    poe(0, 0, QStringLiteral("Classe da reserva"), cbClasReserva);
    poe(0, 1, QStringLiteral("Tipo Reserva/Recurso*"), cbTipoReserv);
    poe(1, 0, QStringLiteral("Ano da cubagem"), txtAnoCubagem);
    poe(1, 1, QStringLiteral("Critério  de classificação"), cbCritClas);
    poe(2, 0, QStringLiteral("Quantidade de minério"), txtQtdMinerio);
    Label3 = poe(2, 1, kRotuloUnidade, cbUndMinerio);
    Label3->setObjectName(QStringLiteral("Label3"));
    m_unidade = new UnidadeQuantidade(txtQtdMinerio, cbUndMinerio, Label3, kRotuloUnidade);

    // Declared in the order of the save's checks: the type first.
    lookupDe(cbTipoReserv, QStringLiteral("COD_TIPO_RESERVA"),
             {QStringLiteral("BB_CLAS_RESERVA"), QStringLiteral("COD_CLAS_RESERVA"), QStringLiteral("DES_CLAS_RESERVA")},
             false)
        .obrigatorio(QStringLiteral("TIPO RESERVA"));
    ano(txtAnoCubagem, QStringLiteral("ANO_CUBAGEM"));
    quantidade(txtQtdMinerio, QStringLiteral("QTMINERIO"),
               [](const QString &t) { return confereQuantidadePositiva(t, msgTeor::quantidadeMinerio); });
    // A unit chosen is stored even with no quantity typed.
    lookupDe(cbUndMinerio, QStringLiteral("COD_UNID_MINERIO"), kUnidadesMinerio, false)
        .regra([this] {
            if (preenchido(cbUndMinerio) || txtQtdMinerio->text().trimmed().isEmpty())
                return true;
            return recusa(cbUndMinerio, msgTeor::semUnidadeMinerio);
        });
    parteInferior();
    // Tab goes down the left column and on down the boxes below it, which
    // stand in line with it ("Quantidade de minério", then "Fonte da
    // informação": it went up to the type list, which took the source
    // typed), then down the right column.
    ordemPropria({cbClasReserva, txtAnoCubagem, txtQtdMinerio, txtFonteInf, txtQtdMinOxi, txtQtdMin, cbTipoReserv,
                  cbCritClas, cbUndMinerio});
    lookupDe(cbClasReserva, QStringLiteral("COD_CLAS_RES"),
             {QStringLiteral("BB_CLAS_RES"), QStringLiteral("COD_CLAS_RES"), QStringLiteral("DESCRICAO")}, true);
    lookupDe(cbCritClas, QStringLiteral("COD_CRITERIO"),
             {QStringLiteral("BB_CRITERIO"), QStringLiteral("COD_CRITERIO"), QStringLiteral("DESCRICAO")}, true);
}

void frmSubs_Reserva::aoHabilitar(bool navegar) { m_unidade->setEdicao(!navegar); }
