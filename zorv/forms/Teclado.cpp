#include "Teclado.h"

#include <QCoreApplication>
#include <QFocusEvent>

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

TipoTecla classificaTecla(QEvent *evento, QString *texto)
{
    if (evento->type() == QEvent::InputMethod) {
        // Composed characters (accents by dead keys) arrive here.
        const QString s = static_cast<QInputMethodEvent *>(evento)->commitString();
        if (s.isEmpty())
            return TipoTecla::Livre;
        *texto = s;
        return TipoTecla::Texto;
    }
    if (evento->type() != QEvent::KeyPress)
        return TipoTecla::Livre;
    auto *k = static_cast<QKeyEvent *>(evento);
    switch (k->key()) {
    case Qt::Key_Backspace:
        return TipoTecla::Retrocesso;
    case Qt::Key_Tab: case Qt::Key_Backtab: case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Escape:
        return TipoTecla::Livre;
    case Qt::Key_Delete:
        return TipoTecla::Outra;
    case Qt::Key_Shift: case Qt::Key_Control: case Qt::Key_Alt: case Qt::Key_AltGr: case Qt::Key_Meta:
        return TipoTecla::Livre;
    default:
        break;
    }
    if (k->matches(QKeySequence::Copy) || k->matches(QKeySequence::SelectAll))
        return TipoTecla::Livre;
    if (k->matches(QKeySequence::Paste) || k->matches(QKeySequence::Cut) || k->matches(QKeySequence::Undo)
        || k->matches(QKeySequence::Redo) || k->matches(QKeySequence::DeleteEndOfLine)
        || k->matches(QKeySequence::DeleteEndOfWord) || k->matches(QKeySequence::DeleteStartOfWord)
        || k->matches(QKeySequence::DeleteCompleteLine))
        return TipoTecla::Outra;
    if (k->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return TipoTecla::Outra;
    if (k->modifiers() & Qt::AltModifier)
        return TipoTecla::Livre; // an access key without a match types nothing
    const QString s = k->text();
    if (s.isEmpty())
        return TipoTecla::Livre; // caret moves, function keys, modifiers alone
    for (const QChar c : s)
        if (!c.isPrint())
            return TipoTecla::Outra;
    *texto = s;
    return TipoTecla::Texto;
}

namespace {
const char *kLimite = "brelvoLimiteDigitacao";
const char *kLivre = "brelvoLimiteLivre";
constexpr int kSemLimite = 32767; // QLineEdit's own default

// Each change of the text gives the box back its limit, or the length of
// what it now holds when that is longer (a stored text being shortened):
// typing can shorten a long text, never lengthen it, and once it fits the
// limit is whole again. Not while the program writes stored values.
void vigiaLimite(QLineEdit *caixa, int limite)
{
    QObject::connect(caixa, &QLineEdit::textChanged, caixa, [caixa, limite](const QString &t) {
        if (caixa->property(kLivre).toBool())
            return;
        const int maximo = qMax(limite, int(t.size()));
        if (caixa->maxLength() == maximo)
            return;
        // Setting the maximum writes the text again: the caret and the
        // selection stay where the user left them.
        const int cursor = caixa->cursorPosition();
        const int inicio = caixa->selectionStart();
        const int tamanho = caixa->selectionLength();
        caixa->setMaxLength(maximo);
        if (inicio >= 0 && tamanho > 0)
            caixa->setSelection(inicio == cursor ? inicio + tamanho : inicio, inicio == cursor ? -tamanho : tamanho);
        else
            caixa->setCursorPosition(cursor);
    });
}

// The designed limit, noted the first time the box is seen.
int limiteDe(QLineEdit *caixa)
{
    const QVariant v = caixa->property(kLimite);
    if (v.isValid())
        return v.toInt();
    const int limite = caixa->maxLength() < kSemLimite ? caixa->maxLength() : 0;
    caixa->setProperty(kLimite, limite);
    if (limite > 0)
        vigiaLimite(caixa, limite);
    return limite;
}
} // namespace

int limiteDigitacao(const QLineEdit *caixa)
{
    const QVariant v = caixa->property(kLimite);
    if (v.isValid())
        return v.toInt();
    return caixa->maxLength() < kSemLimite ? caixa->maxLength() : 0;
}

void liberaLimites(QWidget *janela)
{
    const auto caixas = janela->findChildren<QLineEdit *>();
    for (QLineEdit *c : caixas)
        if (limiteDe(c) > 0) {
            c->setProperty(kLivre, true);
            c->setMaxLength(kSemLimite);
        }
}

void restauraLimites(QWidget *janela)
{
    const auto caixas = janela->findChildren<QLineEdit *>();
    for (QLineEdit *c : caixas) {
        const int limite = limiteDe(c);
        c->setProperty(kLivre, QVariant());
        // Never below what the box shows: setting a shorter maximum cuts it.
        if (limite > 0)
            c->setMaxLength(qMax(limite, int(c->text().size())));
    }
}

void acrescentaNoFim(QLineEdit *caixa, const QString &texto)
{
    caixa->setText(caixa->text() + texto); // setText cuts at maxLength
    caixa->end(false);
}

void preparaCaixaFiltrada(QLineEdit *caixa)
{
    caixa->setContextMenuPolicy(Qt::NoContextMenu);
    caixa->setAcceptDrops(false);
}

bool saiuDaCaixa(QEvent *evento)
{
    if (evento->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason r = static_cast<QFocusEvent *>(evento)->reason();
    return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
}

namespace {
class FiltroTamanho : public QObject {
public:
    explicit FiltroTamanho(QLineEdit *caixa) : QObject(caixa), m_caixa(caixa)
    {
        preparaCaixaFiltrada(caixa);
        caixa->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *alvo, QEvent *evento) override
    {
        if (alvo != m_caixa)
            return false;
        if (evento->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent *>(evento)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter)
                return true;
            if (k == Qt::Key_Delete)
                return false;
        }
        QString texto;
        switch (classificaTecla(evento, &texto)) {
        case TipoTecla::Livre:
        case TipoTecla::Retrocesso:
            return false;
        case TipoTecla::Outra:
            return true; // paste, cut, undo, control characters
        case TipoTecla::Texto:
            break;
        }
        QString entra;
        for (QChar c : texto) {
            if (c == QLatin1Char('.'))
                c = QLatin1Char(',');
            const bool digito = c >= QLatin1Char('0') && c <= QLatin1Char('9');
            if (!digito && c != QLatin1Char(','))
                return true;
            entra += c;
        }
        if (entra == texto)
            return false; // the box types it itself
        m_caixa->insert(entra);
        return true;
    }

private:
    QLineEdit *m_caixa;
};
} // namespace

void filtraTamanho(QLineEdit *caixa) { new FiltroTamanho(caixa); }

namespace {
class FiltroDecimal : public QObject {
public:
    explicit FiltroDecimal(QLineEdit *caixa) : QObject(caixa), m_caixa(caixa) { caixa->installEventFilter(this); }

protected:
    bool eventFilter(QObject *alvo, QEvent *evento) override
    {
        if (alvo != m_caixa || evento->type() != QEvent::KeyPress)
            return false;
        auto *k = static_cast<QKeyEvent *>(evento);
        if (k->text() != QLatin1String(".") || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            return false;
        // The same key as "," from the start, so the box's own filters (a
        // size box, a coordinate) judge it as they judge a typed ",".
        QKeyEvent virgula(QEvent::KeyPress, Qt::Key_Comma, k->modifiers(), QStringLiteral(","), k->isAutoRepeat());
        QCoreApplication::sendEvent(m_caixa, &virgula);
        return true;
    }

private:
    QLineEdit *m_caixa;
};
} // namespace

void filtraDecimal(QLineEdit *caixa)
{
    static const char *kMarca = "brelvoFiltroDecimal";
    if (!caixa || caixa->property(kMarca).toBool())
        return;
    caixa->setProperty(kMarca, true);
    new FiltroDecimal(caixa);
}
