#include "Teclado.h"

#include <QCoreApplication>
#include <QFocusEvent>

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QValidator>
#include <utility>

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
const char *kMostrado = "brelvoTextoMostrado"; // a longer stored text as shown
constexpr int kSemLimite = 32767; // QLineEdit's own default

bool livre(const QObject *caixa) { return caixa->property(kLivre).toBool(); }

// Whether `texto` is the longer stored text the box was shown with: kept
// whole, also when undo brings it back.
bool comoMostrado(const QObject *caixa, const QString &texto)
{
    const QVariant v = caixa->property(kMostrado);
    return v.isValid() && v.toString() == texto;
}

// `depois` is `antes` with one stretch replaced, the stretch starting no
// later than `inicioMax` and ending no earlier than `fimMin` (the caret or
// the selection the change was made at: a paste that begins as the old text
// began still replaces it from the start). Cuts what came in so the text is
// no longer than the limit, or than what is left of `antes` when that alone
// is longer; *cursor goes after what stays of it. False when it all fits.
bool cortaAcrescimo(const QString &antes, QString &depois, int limite, qsizetype inicioMax, qsizetype fimMin,
                    int *cursor)
{
    if (depois.size() <= limite)
        return false;
    const qsizetype menor = qMin(antes.size(), depois.size());
    const qsizetype prefixoMax = qBound<qsizetype>(0, inicioMax, menor);
    qsizetype inicio = 0;
    while (inicio < prefixoMax && antes.at(inicio) == depois.at(inicio))
        ++inicio;
    const qsizetype sufixoMax = qMin(menor - inicio, qMax<qsizetype>(0, antes.size() - fimMin));
    qsizetype fim = 0;
    while (fim < sufixoMax && antes.at(antes.size() - 1 - fim) == depois.at(depois.size() - 1 - fim))
        ++fim;
    const qsizetype novo = depois.size() - inicio - fim;
    qsizetype cabe = qMax<qsizetype>(0, limite - (depois.size() - novo));
    if (novo <= cabe)
        return false;
    if (cabe > 0 && depois.at(inicio + cabe - 1).isHighSurrogate())
        --cabe; // never half a character
    depois.remove(inicio + cabe, novo - cabe);
    *cursor = int(inicio + cabe);
    return true;
}

// QLineEdit's maximum length counts the room before a selection is
// replaced: over a selected text longer than the limit a paste keeps that
// longer length. The validator runs inside every change of the text, before
// anyone hears of it, and cuts what came in. A validator the box had is
// asked first.
class GuardaLimite : public QValidator {
public:
    GuardaLimite(QLineEdit *caixa, int limite)
        : QValidator(caixa), m_caixa(caixa), m_limite(limite), m_outro(caixa->validator()), m_antes(caixa->text())
    {
        anotaPosicao();
        // Heard after each change, so they hold where the next one is made.
        connect(caixa, &QLineEdit::selectionChanged, this, &GuardaLimite::anotaPosicao);
        connect(caixa, &QLineEdit::cursorPositionChanged, this, &GuardaLimite::anotaPosicao);
    }

    State validate(QString &texto, int &pos) const override
    {
        State estado = Acceptable;
        if (m_outro)
            estado = m_outro->validate(texto, pos);
        // setText leaves the box unmodified: what the program writes is its
        // own business (a longer text it writes is cut by the maximum).
        if (m_caixa->isModified() && !livre(m_caixa) && !comoMostrado(m_caixa, texto)
            && cortaAcrescimo(m_antes, texto, m_limite, m_inicio, m_fim, &pos) && estado == Invalid) {
            // Over a text the other validator already refused (a longer
            // stored value) the box keeps what it is given: give it the cut.
            estado = Intermediate;
        }
        if (estado != Invalid)
            m_antes = texto;
        return estado;
    }

    void fixup(QString &texto) const override
    {
        if (m_outro)
            m_outro->fixup(texto);
    }

    // The text as the box now holds it (a change the other validator refused
    // is taken back without asking again).
    void anota(const QString &texto) { m_antes = texto; }

private:
    void anotaPosicao()
    {
        const bool selecao = m_caixa->hasSelectedText();
        m_inicio = selecao ? m_caixa->selectionStart() : m_caixa->cursorPosition();
        m_fim = selecao ? m_caixa->selectionEnd() : m_inicio;
    }

    QLineEdit *m_caixa;
    int m_limite;
    QPointer<const QValidator> m_outro;
    mutable QString m_antes;
    int m_inicio = 0, m_fim = 0; // the selection (or the caret) a change replaces
};

// The validator holds the limit from now on; the box's own maximum stays as
// the window left it (its limit, or a longer stored text's length), as
// setting it writes the text again and loses the box's undo history.
void vigiaLimite(QLineEdit *caixa, int limite)
{
    auto *guarda = new GuardaLimite(caixa, limite);
    caixa->setValidator(guarda);
    QObject::connect(caixa, &QLineEdit::textChanged, guarda, [caixa, guarda] { guarda->anota(caixa->text()); });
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

// The same for a multi-line box: the document tells where a change went in
// and how long it is; once it is in, what passes the limit is taken out
// again, in the same undo step.
class GuardaTexto : public QObject {
public:
    GuardaTexto(QPlainTextEdit *caixa, int limite) : QObject(caixa), m_caixa(caixa), m_limite(limite)
    {
        connect(caixa->document(), &QTextDocument::contentsChange, this, [this](int pos, int, int acrescentados) {
            m_pos = pos;
            m_acrescentados = acrescentados;
        });
        connect(caixa, &QPlainTextEdit::textChanged, this, &GuardaTexto::confere);
    }

private:
    void confere()
    {
        const int pos = m_pos;
        const int acrescentados = m_acrescentados;
        m_pos = -1;
        m_acrescentados = 0;
        if (pos < 0 || livre(m_caixa))
            return;
        const QString t = m_caixa->toPlainText();
        if (t.size() <= m_limite || comoMostrado(m_caixa, t))
            return;
        // A change into an empty document counts its closing paragraph too.
        const int novo = qBound(0, acrescentados, int(t.size()) - pos);
        int cabe = qMax(0, m_limite - (int(t.size()) - novo));
        if (novo <= cabe)
            return;
        if (cabe > 0 && t.at(pos + cabe - 1).isHighSurrogate())
            --cabe;
        QTextCursor c(m_caixa->document());
        c.joinPreviousEditBlock();
        c.setPosition(pos + cabe);
        c.setPosition(pos + novo, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        c.endEditBlock();
        QTextCursor cursor = m_caixa->textCursor();
        cursor.setPosition(pos + cabe);
        m_caixa->setTextCursor(cursor);
    }

    QPlainTextEdit *m_caixa;
    int m_limite;
    int m_pos = -1;
    int m_acrescentados = 0;
};

// Marks what a box shows when it is longer than its limit.
void anotaMostrado(QObject *caixa, const QString &texto, int limite)
{
    caixa->setProperty(kMostrado, texto.size() > limite ? QVariant(texto) : QVariant());
}
} // namespace

int limiteDigitacao(const QLineEdit *caixa)
{
    const QVariant v = caixa->property(kLimite);
    if (v.isValid())
        return v.toInt();
    return caixa->maxLength() < kSemLimite ? caixa->maxLength() : 0;
}

void limitaTexto(QPlainTextEdit *caixa, int limite)
{
    if (limite <= 0 || caixa->property(kLimite).isValid())
        return;
    caixa->setProperty(kLimite, limite);
    new GuardaTexto(caixa, limite);
}

int limiteDigitacao(const QPlainTextEdit *caixa)
{
    return caixa->property(kLimite).toInt();
}

void liberaLimites(QWidget *janela)
{
    const auto caixas = janela->findChildren<QLineEdit *>();
    for (QLineEdit *c : caixas)
        if (limiteDe(c) > 0) {
            c->setProperty(kLivre, true);
            c->setMaxLength(kSemLimite);
        }
    for (QPlainTextEdit *c : janela->findChildren<QPlainTextEdit *>())
        if (limiteDigitacao(c) > 0)
            c->setProperty(kLivre, true);
}

void restauraLimites(QWidget *janela)
{
    const auto caixas = janela->findChildren<QLineEdit *>();
    for (QLineEdit *c : caixas) {
        const int limite = limiteDe(c);
        c->setProperty(kLivre, QVariant());
        // Never below what the box shows: setting a shorter maximum cuts it.
        if (limite > 0) {
            anotaMostrado(c, c->text(), limite);
            c->setMaxLength(qMax(limite, int(c->text().size())));
        }
    }
    for (QPlainTextEdit *c : janela->findChildren<QPlainTextEdit *>())
        if (const int limite = limiteDigitacao(c); limite > 0) {
            c->setProperty(kLivre, QVariant());
            anotaMostrado(c, c->toPlainText(), limite);
        }
}

namespace {
// Whether the text is wider than the room the box shows it in. A text that
// fits is seen whole wherever the caret is, and the caret stays where the
// program left it (after a field number's prefix, say, for the user to go on).
bool naoCabe(const QLineEdit *c)
{
    if (c->text().isEmpty())
        return false;
    QStyleOptionFrame op;
    op.initFrom(c);
    op.rect = c->rect();
    op.lineWidth = c->hasFrame() ? c->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &op, c) : 0;
    const QRect area = c->style()->subElementRect(QStyle::SE_LineEditContents, &op, c).marginsRemoved(c->textMargins());
    return c->fontMetrics().horizontalAdvance(c->text()) > area.width() - 4; // QLineEdit's own side margins
}

// From now on, whatever the program writes into the box shows its start.
// The user's own edits (typed, pasted, undone: textEdited comes first) keep
// the caret where they leave it, and so do a key filter's rewrite of the
// text while a key is handled and a write into the box the user is in (a
// type-ahead puts its caret and selection itself).
class InicioVisivel : public QObject {
public:
    static inline const QString kNome = QStringLiteral("inicioVisivel");
    explicit InicioVisivel(QLineEdit *c) : QObject(c)
    {
        setObjectName(kNome);
        // Installed after the box's key filters, so it sees a key first.
        c->installEventFilter(this);
        connect(c, &QLineEdit::textEdited, this, [this] { m_doUsuario = true; });
        connect(c, &QLineEdit::textChanged, this, [this, c] {
            if (std::exchange(m_doUsuario, false) || m_tecla)
                return;
            if (!c->hasFocus() && naoCabe(c))
                c->setCursorPosition(0);
        });
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::InputMethod) {
            // Until the key has been handled, filters and all.
            m_tecla = true;
            QTimer::singleShot(0, this, [this] { m_tecla = false; });
        }
        return false;
    }

private:
    bool m_doUsuario = false;
    bool m_tecla = false;
};

void acompanhaInicio(QLineEdit *c)
{
    // Found by name: without Q_OBJECT a cast by type would take any child.
    if (!c->findChild<QObject *>(InicioVisivel::kNome, Qt::FindDirectChildrenOnly))
        new InicioVisivel(c);
}
} // namespace

void mostraInicios(QWidget *janela)
{
    for (QLineEdit *c : janela->findChildren<QLineEdit *>()) {
        acompanhaInicio(c);
        c->setCursorPosition(0);
    }
}

void acompanhaInicios(QWidget *janela)
{
    for (QLineEdit *c : janela->findChildren<QLineEdit *>()) {
        acompanhaInicio(c);
        if (!c->hasFocus() && naoCabe(c))
            c->setCursorPosition(0);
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
