/*
 * Builds the editor of one lookup entry. The constructor declares the record with the hub as
 * parent, frames a single labelled combo and binds it and COD_LAMINA. The combo's rule refuses an
 * entry that is not chosen.
 */
#include "EditorItemLamina.h"

#include "Conexoes.h"
#include "FichaPetrografia.h"
#include "Mensagens.h"
#include "Montagem.h"
#include "RegrasMicroscopia.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>

EditorItemLamina::EditorItemLamina(const QString &nome, qint64 &pk, int &acao, const Declaracao &d)
    : RecordWindow(nome, pk, acao)
{
    Ficha f = fichaItemPetrografia(QStringLiteral("Microscopia"), d.tabela, d.chave);
    f.fraseGravar = frase::inclusao;
    f.apagarEmEdicao = ApagarEmEdicao::VisivelDesabilitado;
    f.pai = paiChamado(QStringLiteral("frmMicro_Complementos"));
    declara(f);
    cmdAdd->setToolTip(QStringLiteral("Incluir"));
    cmdEdit->setToolTip(QStringLiteral("Alterar"));
    cmdDelete->setToolTip(QStringLiteral("Excluir"));
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    QGroupBox *caixa = nullptr;
    QFormLayout *q = quadro(this, d.quadro, &caixa);
    // Only the frame's caption gets 12 points. The label and the combo are set back to the
    // window's font, since otherwise they would inherit the frame's font.
    QFont fonte = caixa->font();
    fonte.setPointSize(12);
    caixa->setFont(fonte);
    corpo()->addWidget(caixa);
    m_combo = new LookupCombo(d.nomeCombo, LookupCombo::Digitavel, this);
    m_combo->setMinimumWidth(tw(4200));
    m_combo->setFont(font());
    auto *rotulo = new QLabel(d.rotulo, this);
    rotulo->setFont(font());
    q->addRow(rotulo, m_combo);

    // The section is the register's, read at each save, also by an update.
    valor(QStringLiteral("COD_LAMINA"), [] { return laminaParaGravar(); });
    // There is no blank entry (false), and entries come ordered by their text in PTBR collation.
    lookup(m_combo, d.coluna,
           QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %2 COLLATE PTBR").arg(d.codigo, d.descricao, d.lookup), false)
        .regra([this] {
            // No entry chosen, or a typed text that is no entry.
            if (m_combo->escolhido())
                return true;
            // The user is told first, then false refuses the entry.
            MsgInformacao(kEmBranco);
            return false;
        });
}
