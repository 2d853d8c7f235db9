#include "UnidadeQuantidade.h"
#include "db/Borda.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

UnidadeQuantidade::UnidadeQuantidade(QLineEdit *quantidade, QComboBox *unidade, QLabel *rotulo, const QString &texto)
    : QObject(quantidade), m_quantidade(quantidade), m_unidade(unidade), m_rotulo(rotulo), m_texto(texto)
{
    // textChanged, not textEdited: a shown or cleared value counts as much as a typed one.
    db::liga(m_quantidade, &QLineEdit::textChanged, this, &UnidadeQuantidade::atualiza);
    atualiza();
}

void UnidadeQuantidade::setEdicao(bool edicao)
{
    m_edicao = edicao;
    atualiza();
}

bool UnidadeQuantidade::aberta() const { return m_edicao && !m_quantidade->text().trimmed().isEmpty(); }

void UnidadeQuantidade::atualiza()
{
    const bool abre = aberta();
    m_unidade->setEnabled(abre);
    m_rotulo->setText(abre ? m_texto + QLatin1Char('*') : m_texto);
    // The label is as wide starred as plain: the star never widens the
    // window, which would move the buttons it holds at its right edge.
    if (m_folga < 0) // the label's own margins, read before it has a minimum
        m_folga = qMax(0, m_rotulo->sizeHint().width() - m_rotulo->fontMetrics().horizontalAdvance(m_rotulo->text()));
    m_rotulo->setMinimumWidth(m_rotulo->fontMetrics().horizontalAdvance(m_texto + QLatin1Char('*')) + m_folga);
}
