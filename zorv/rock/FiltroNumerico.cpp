/*
 * Filters key events on one line edit. Enter, Backspace and typed text pass only as the rule
 * allows; each refused key shows the message and is swallowed. A "." typed under pontoVirgula is
 * inserted by the filter itself as ",".
 */
#include "FiltroNumerico.h"

#include "Teclado.h"
#include "Mensagens.h"
#include "RegrasRocha.h"

#include <QKeyEvent>
#include <QLineEdit>

FiltroNumerico::FiltroNumerico(QLineEdit *caixa, const RegraTeclas &regra)
    : QObject(caixa), m_caixa(caixa), m_regra(regra)
{
    preparaCaixaFiltrada(caixa);
    caixa->installEventFilter(this);
}

bool FiltroNumerico::recusa()
{
    MsgCaixa(MsgIcone::Informacao, kTituloAtencao, msgRocha::valorInvalido);
    return true;
}

bool FiltroNumerico::eventFilter(QObject *alvo, QEvent *evento)
{
    // Events sent to any other object pass untouched.
    if (alvo != m_caixa)
        return false;
    if (evento->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(evento)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter)
            return m_regra.enter ? false : recusa();
        // Delete is let through before classification, so it can never be refused.
        if (k == Qt::Key_Delete)
            return false;
    }
    QString texto;
    switch (classificaTecla(evento, &texto)) {
    case TipoTecla::Livre:
        return false;
    case TipoTecla::Retrocesso:
        return m_regra.retrocesso ? false : recusa();
    case TipoTecla::Outra:
        // Paste, cut, undo and control characters could bring in anything.
        return recusa();
    case TipoTecla::Texto:
        break;
    }
    QString entra;
    for (QChar c : texto) {
        // The swap comes before the check, so the accepted characters must include ",", not ".".
        if (c == QLatin1Char('.') && m_regra.pontoVirgula)
            c = QLatin1Char(',');
        if (!m_regra.aceitos.contains(c))
            return recusa();
        entra += c;
    }
    // When nothing was changed, returning false lets the box insert the text itself. Otherwise,
    // for example "." becoming ",", the filter inserts the result and eats the original event.
    if (entra == texto)
        return false; // the box types it itself
    m_caixa->insert(entra);
    return true;
}
