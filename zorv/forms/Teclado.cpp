#include "Teclado.h"
#include "db/Borda.h"

#include <QCoreApplication>
#include <QFocusEvent>

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextBoundaryFinder>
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

qsizetype caracteres(QStringView texto)
{
    qsizetype n = texto.size();
    for (qsizetype i = 0; i + 1 < texto.size(); ++i)
        if (texto.at(i).isHighSurrogate() && texto.at(i + 1).isLowSurrogate()) {
            --n;
            ++i;
        }
    return n;
}

namespace {
const char *kLimite = "brelvoLimiteDigitacao";
const char *kLivre = "brelvoLimiteLivre";
const char *kMostrado = "brelvoTextoMostrado"; // a longer stored text as shown
constexpr int kSemLimite = 32767; // QLineEdit's own default

// What stays of the stretch [inicio, fim) of `texto` in `cabe` characters:
// its whole characters from the start while they fit, a letter with its
// accents being one (a grapheme), so neither half of a surrogate pair nor a
// letter without its accent is kept. One that does not fit as it came goes
// in composed when that fits ("e" and its combining accent as "é", one
// character as the database counts): the accent typed after a letter that
// filled the box keeps its "é". The stretch ends before the first character
// that fits in neither form.
QString cabeInteiro(const QString &texto, qsizetype inicio, qsizetype fim, qsizetype cabe)
{
    QTextBoundaryFinder limites(QTextBoundaryFinder::Grapheme, texto);
    limites.setPosition(inicio);
    QString fica;
    qsizetype contados = 0;
    qsizetype de = inicio;
    for (qsizetype p = limites.toNextBoundary(); p > 0 && p <= fim; p = limites.toNextBoundary()) {
        QString letra = texto.mid(de, p - de);
        qsizetype n = caracteres(letra);
        if (contados + n > cabe) {
            letra = letra.normalized(QString::NormalizationForm_C);
            n = caracteres(letra);
            if (contados + n > cabe)
                break;
        }
        fica += letra;
        contados += n;
        de = p;
    }
    return fica;
}

// Where the character that holds `pos` begins: a change that goes on a
// character begun before it (an accent typed after its letter) is judged
// with the whole of that character.
qsizetype inicioDoCaractere(const QString &texto, qsizetype pos)
{
    if (pos <= 0 || pos >= texto.size())
        return pos;
    QTextBoundaryFinder limites(QTextBoundaryFinder::Grapheme, texto);
    limites.setPosition(pos);
    if (limites.isAtBoundary())
        return pos;
    const qsizetype antes = limites.toPreviousBoundary();
    return antes < 0 ? pos : antes;
}

// The last change of a box that did not fit: the text it left and where
// what was left out began. An accent typed right there belongs to the
// letter left out, not to the one before it.
struct Recusa {
    QString texto;
    qsizetype em = -1;
    bool continua(const QString &antes, qsizetype inicio) const { return em >= 0 && inicio == em && antes == texto; }
};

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
// is longer; *cursor goes after what stays of it. A stretch that goes on a
// character begun before it takes that character in (it stays whole or
// composed, or goes whole), unless that stretch continues one just refused
// (`recusa`). False when it all fits.
bool cortaAcrescimo(const QString &antes, QString &depois, int limite, qsizetype inicioMax, qsizetype fimMin,
                    const Recusa &recusa, int *cursor)
{
    if (caracteres(depois) <= limite)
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
    // Two characters that share their first (or last) half: the stretch
    // takes the whole of each.
    if (inicio > 0 && inicio < depois.size() && depois.at(inicio).isLowSurrogate() && depois.at(inicio - 1).isHighSurrogate())
        --inicio;
    if (fim > 0 && depois.at(depois.size() - fim).isLowSurrogate() && depois.size() - fim > inicio)
        --fim;
    if (!recusa.continua(antes, inicio))
        inicio = inicioDoCaractere(depois, inicio);
    const qsizetype fimNovo = depois.size() - fim;
    const qsizetype fora = caracteres(QStringView(depois).left(inicio)) + caracteres(QStringView(depois).mid(fimNovo));
    const qsizetype cabe = qMax<qsizetype>(0, limite - fora);
    if (caracteres(QStringView(depois).mid(inicio, fimNovo - inicio)) <= cabe)
        return false;
    const QString fica = cabeInteiro(depois, inicio, fimNovo, cabe);
    depois.replace(inicio, fimNovo - inicio, fica);
    *cursor = int(inicio + fica.size());
    return true;
}

// QLineEdit's maximum length counts the room before a selection is
// replaced: over a selected text longer than the limit a paste keeps that
// longer length. The validator runs inside every change of the text, before
// anyone hears of it, and cuts what came in. A validator the box had is
// asked first.
class GuardaLimite : public db::ValidadorNaBorda {
public:
    GuardaLimite(QLineEdit *caixa, int limite)
        : db::ValidadorNaBorda(caixa), m_caixa(caixa), m_limite(limite), m_outro(caixa->validator()), m_antes(caixa->text())
    {
        anotaPosicao();
        // Heard after each change, so they hold where the next one is made.
        db::liga(caixa, &QLineEdit::selectionChanged, this, &GuardaLimite::anotaPosicao);
        db::liga(caixa, &QLineEdit::cursorPositionChanged, this, &GuardaLimite::anotaPosicao);
    }

protected:
    State valida(QString &texto, int &pos) const override
    {
        // setText leaves the box unmodified: what the program writes is its
        // own business. The cut comes first, on the text as the change left
        // it (another validator may rewrite it, upper-casing a letter), and
        // that validator judges what stays.
        const QString antes = m_antes;
        const bool cortou = m_caixa->isModified() && !livre(m_caixa) && !comoMostrado(m_caixa, texto)
                            && cortaAcrescimo(antes, texto, m_limite, m_inicio, m_fim, m_recusa, &pos);
        if (cortou)
            m_recusa = {texto, pos};
        else if (texto != antes)
            m_recusa = {};
        // Nothing of the change fits: the text as it was, untouched by the
        // other validator (Invalid would leave the change in where the text
        // was already refused, as a longer stored value is).
        if (cortou && texto == m_antes)
            return Intermediate;
        State estado = Acceptable;
        if (m_outro)
            estado = m_outro->validate(texto, pos);
        // Over a text the other validator already refused (a longer stored
        // value) the box keeps what it is given: give it the cut.
        if (cortou && estado == Invalid)
            estado = Intermediate;
        if (estado != Invalid) {
            m_antes = texto;
            if (cortou)
                m_recusa.texto = texto;
        }
        return estado;
    }

    void corrige(QString &texto) const override
    {
        if (m_outro)
            m_outro->fixup(texto);
    }

public:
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
    mutable Recusa m_recusa;
    int m_inicio = 0, m_fim = 0; // the selection (or the caret) a change replaces
};

// The validator holds the limit from now on; the box's own maximum stays as
// the window left it (its limit, or a longer stored text's length), as
// setting it writes the text again and loses the box's undo history.
void vigiaLimite(QLineEdit *caixa, int limite)
{
    auto *guarda = new GuardaLimite(caixa, limite);
    caixa->setValidator(guarda);
    db::liga(caixa, &QLineEdit::textChanged, guarda, [caixa, guarda] { guarda->anota(caixa->text()); });
}

// The designed limit, noted the first time the box is seen.
int limiteDe(QLineEdit *caixa)
{
    const QVariant v = caixa->property(kLimite);
    if (v.isValid())
        return v.toInt();
    const int limite = caixa->maxLength() < kSemLimite ? caixa->maxLength() : 0;
    caixa->setProperty(kLimite, limite);
    if (limite > 0) {
        vigiaLimite(caixa, limite);
        // Qt's maximum counts halves of characters (UTF-16 units): it would
        // split a pair and hold 90 of 180 pictographs. The validator counts
        // as the database does.
        caixa->setMaxLength(kSemLimite);
    }
    return limite;
}

// The same for a multi-line box: the document tells where a change went in
// and how long it is; once it is in, what passes the limit is taken out
// again, in the same undo step.
class GuardaTexto : public QObject {
public:
    GuardaTexto(QPlainTextEdit *caixa, int limite) : QObject(caixa), m_caixa(caixa), m_limite(limite)
    {
        db::liga(caixa->document(), &QTextDocument::contentsChange, this,
                [this](int pos, int tirados, int acrescentados) {
                    m_pos = pos;
                    m_tirados = tirados;
                    m_acrescentados = acrescentados;
                });
        db::liga(caixa, &QPlainTextEdit::textChanged, this, &GuardaTexto::confere);
    }

private:
    void confere()
    {
        const int pos = m_pos;
        const int tirados = m_tirados;
        const int acrescentados = m_acrescentados;
        m_pos = -1;
        m_tirados = 0;
        m_acrescentados = 0;
        if (pos < 0 || livre(m_caixa))
            return;
        const QString t = m_caixa->toPlainText();
        if (caracteres(t) <= m_limite || comoMostrado(m_caixa, t) || pos > t.size()) {
            if (!comoMostrado(m_caixa, t))
                m_recusa = {};
            return;
        }
        // A change into an empty document counts its closing paragraph too.
        const int novo = qBound(0, acrescentados, int(t.size()) - pos);
        const QString antes = t.left(pos) + t.mid(pos + novo);
        const int inicio = tirados == 0 && m_recusa.continua(antes, pos) ? pos : int(inicioDoCaractere(t, pos));
        const qsizetype fora = caracteres(QStringView(t).left(inicio)) + caracteres(QStringView(t).mid(pos + novo));
        const qsizetype cabe = qMax<qsizetype>(0, m_limite - fora);
        if (caracteres(QStringView(t).mid(inicio, pos + novo - inicio)) <= cabe) {
            m_recusa = {};
            return;
        }
        const QString fica = cabeInteiro(t, inicio, pos + novo, cabe);
        QTextCursor c(m_caixa->document());
        c.joinPreviousEditBlock();
        c.setPosition(inicio);
        c.setPosition(pos + novo, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        if (!fica.isEmpty())
            c.insertText(fica);
        c.endEditBlock();
        const int corte = inicio + int(fica.size());
        QTextCursor cursor = m_caixa->textCursor();
        cursor.setPosition(corte);
        m_caixa->setTextCursor(cursor);
        m_recusa = {m_caixa->toPlainText(), corte};
    }

    QPlainTextEdit *m_caixa;
    int m_limite;
    Recusa m_recusa;
    int m_pos = -1;
    int m_tirados = 0;
    int m_acrescentados = 0;
};

// Marks what a box shows when it is longer than its limit.
void anotaMostrado(QObject *caixa, const QString &texto, int limite)
{
    caixa->setProperty(kMostrado, caracteres(texto) > limite ? QVariant(texto) : QVariant());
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
        if (limite > 0)
            anotaMostrado(c, c->text(), limite);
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
        db::liga(c, &QLineEdit::textEdited, this, [this] { m_doUsuario = true; });
        db::liga(c, &QLineEdit::textChanged, this, [this, c] {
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
    QString t = caixa->text() + texto;
    const int limite = limiteDigitacao(caixa);
    if (limite > 0 && caracteres(t) > limite) {
        const qsizetype cabe = qMax<qsizetype>(0, limite - caracteres(caixa->text()));
        t = caixa->text() + cabeInteiro(t, caixa->text().size(), t.size(), cabe);
    }
    caixa->setText(t); // a box not seen yet: its maximum cuts it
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
        if (alvo != m_caixa)
            return false;
        if (evento->type() == QEvent::InputMethod) {
            // What an input method (IBus, fcitx) passes on of the typing
            // comes as its commit, not as keys.
            auto *im = static_cast<QInputMethodEvent *>(evento);
            if (!im->commitString().contains(u'.'))
                return false;
            QInputMethodEvent virgulas(im->preeditString(), im->attributes());
            virgulas.setCommitString(QString(im->commitString()).replace(u'.', u','), im->replacementStart(),
                                     im->replacementLength());
            QCoreApplication::sendEvent(m_caixa, &virgulas);
            return true;
        }
        if (evento->type() != QEvent::KeyPress)
            return false;
        auto *k = static_cast<QKeyEvent *>(evento);
        if (!k->text().contains(u'.') || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            return false;
        // The same key as "," from the start, so the box's own filters (a
        // size box, a coordinate) judge it as they judge a typed ",". Keys
        // that piled up while the program was busy come as one event with
        // all their text (Qt's key compression, on for line boxes): each
        // "." in it is a "." key.
        const int tecla = k->key() == Qt::Key_Period ? int(Qt::Key_Comma) : k->key();
        QKeyEvent virgulas(QEvent::KeyPress, tecla, k->modifiers(), QString(k->text()).replace(u'.', u','),
                           k->isAutoRepeat(), k->count());
        QCoreApplication::sendEvent(m_caixa, &virgulas);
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
