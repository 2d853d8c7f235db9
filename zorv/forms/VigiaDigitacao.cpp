#include "VigiaDigitacao.h"

#include "Vinculo.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {
// A control whose value the user sets: a box, a list, a tick.
bool tomaValor(const QWidget *w)
{
    if (qobject_cast<const QComboBox *>(w) || qobject_cast<const QPlainTextEdit *>(w)
        || qobject_cast<const QTextEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w))
        return true;
    if (auto *b = qobject_cast<const QAbstractButton *>(w))
        return b->isCheckable();
    // A combo's or spin box's own line is read through its owner.
    if (qobject_cast<const QLineEdit *>(w))
        return !qobject_cast<const QComboBox *>(w->parentWidget())
               && !qobject_cast<const QAbstractSpinBox *>(w->parentWidget());
    return false;
}
} // namespace

VigiaDigitacao::VigiaDigitacao(QWidget *janela) : QObject(janela), m_janela(janela) {}

void VigiaDigitacao::vigia()
{
    if (m_vigiando)
        return;
    m_vigiando = true;
    for (QWidget *w : m_janela->findChildren<QWidget *>()) {
        if (!tomaValor(w))
            continue;
        m_entradas << w;
        // Keys and clicks may land on the control's own parts (a combo's
        // line, a text area's viewport).
        w->installEventFilter(this);
        for (QWidget *parte : w->findChildren<QWidget *>())
            parte->installEventFilter(this);
    }
}

void VigiaDigitacao::recomeca(bool emEdicao)
{
    m_edicao = emEdicao;
    m_antes.reset();
}

bool VigiaDigitacao::eventFilter(QObject *, QEvent *e)
{
    switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::Drop:
        if (m_edicao && !m_antes)
            m_antes = estados();
        break;
    default:
        break;
    }
    return false;
}

QStringList VigiaDigitacao::estados() const
{
    QStringList l;
    for (const QPointer<QWidget> &w : m_entradas)
        l << estadoDaEntrada(w);
    return l;
}

bool VigiaDigitacao::pendente() const
{
    return m_edicao && m_antes && estados() != *m_antes;
}
