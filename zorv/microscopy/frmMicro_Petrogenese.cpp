#include "frmMicro_Petrogenese.h"

#include "FichaPetrografia.h"
#include "Montagem.h"
#include "RegrasMicroscopia.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>

frmMicro_Petrogenese::frmMicro_Petrogenese() : RecordWindowT(QStringLiteral("frmMicro_Petrogenese"))
{
    Ficha f = fichaItemPetrografia(QStringLiteral(" Microscopia"), QStringLiteral("PET_MICRO_PETROGENESE"),
                                   QStringLiteral("COD_MICRO_PETROGENESE"));
    f.limpaAoCarregar = true;
    f.novoSoPorAtalho = true;
    f.pai = paiChamado(QStringLiteral("frmMicro_Complementos"));
    declara(f);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    QGroupBox *caixa = nullptr;
    QFormLayout *q = quadro(this, QStringLiteral(" Cadastrar Petrogênese"), &caixa);
    corpo()->addWidget(caixa);
    cbProcesso = new LookupCombo(QStringLiteral("cbProcesso"), LookupCombo::Digitavel, this);
    cbHierarq = new LookupCombo(QStringLiteral("cbHierarq"), LookupCombo::Lista, this);
    for (LookupCombo *c : {cbProcesso, cbHierarq})
        c->setMinimumWidth(tw(4200));
    txtNotas = new QPlainTextEdit(this);
    txtNotas->setObjectName(QStringLiteral("txtNotas"));
    txtNotas->setTabChangesFocus(true);
    txtNotas->setFixedSize(tw(4200), tw(1500));
    q->addRow(rotulo(this, QStringLiteral("Processo:*")), cbProcesso);
    q->addRow(rotulo(this, QStringLiteral("Hierarquia do Processo:*")), cbHierarq);
    q->addRow(rotulo(this, QStringLiteral("Notas:")), txtNotas);

    // The section is the register's, read at each save, by an update too.
    valor(QStringLiteral("COD_LAMINA"), [] { return laminaParaGravar(); });
    lookup(cbProcesso, QStringLiteral("COD_PROCESSO"),
           QStringLiteral("SELECT COD_PROCESSO, DES_PROCESSO FROM PET_BB_PROCESSO ORDER BY DES_PROCESSO COLLATE PTBR"),
           false)
        .obrigatorio(QStringLiteral("PROCESSO"));
    lookup(cbHierarq, QStringLiteral("COD_HIERARQUIA_PROCESSO"),
           QStringLiteral("SELECT COD_HIERARQUIA_PROC, DES_HIERARQUIA_PROC FROM BB_HIERARQUIA_PROCESSO "
                          "ORDER BY DES_HIERARQUIA_PROC COLLATE PTBR"),
           false)
        .obrigatorio(QStringLiteral("HIERARQUIA DO PROCESSO"));
    // Notes as typed, line breaks kept; '' without notes, never NULL. The box
    // follows the mode like the combos: text typed while browsing would be
    // lost without a word.
    texto(txtNotas, QStringLiteral("DES_NOTAS")).vazioComoTexto();
}
