#include "LookupCombo.h"
#include "db/Borda.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QInputMethodEvent>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QSignalBlocker>

namespace {
// Case and accents aside: "Córrego" reads as "corrego".
QString dobrado(const QString &s)
{
    const QString d = s.normalized(QString::NormalizationForm_D);
    QString r;
    r.reserve(d.size());
    for (QChar c : d)
        if (c.category() != QChar::Mark_NonSpacing)
            r += c;
    return r.toCaseFolded();
}

// Where the folded search ends in t when t, read from `de`, begins with it
// (case and accents aside), or -1: each character of t folded on its own, so
// a letter with its accent counts as the one character it shows.
qsizetype fimDoComeco(const QString &t, qsizetype de, const QString &buscaDobrada)
{
    qsizetype lido = 0;
    for (qsizetype i = de; i < t.size();) {
        if (lido == buscaDobrada.size())
            return i;
        // Plain ASCII, no accent after it (most letters): folded at once.
        if (const char16_t c = t[i].unicode();
            c < 128 && (i + 1 >= t.size() || t[i + 1].category() != QChar::Mark_NonSpacing)) {
            if (buscaDobrada[lido].unicode() != (c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c))
                return -1;
            ++lido;
            ++i;
            continue;
        }
        // A surrogate pair and the marks that follow a letter go with it.
        qsizetype ate = i + 1;
        if (t[i].isHighSurrogate() && ate < t.size())
            ++ate;
        while (ate < t.size() && t[ate].category() == QChar::Mark_NonSpacing)
            ++ate;
        const QString d = dobrado(t.mid(i, ate - i));
        const QStringView resto = QStringView(buscaDobrada).mid(lido);
        if (resto.size() < d.size())
            return d.startsWith(resto) ? ate : -1; // the search ends inside this letter ("ß" for "s")
        if (!resto.startsWith(d))
            return -1;
        lido += d.size();
        i = ate;
    }
    return lido == buscaDobrada.size() ? t.size() : -1;
}

// Where the later words begin: after the entry's leading code (digits, then
// at least one blank) when it has one, else after its first character.
qsizetype inicioDasPalavras(const QString &t)
{
    qsizetype i = 0;
    while (i < t.size() && t[i].isDigit())
        ++i;
    if (i == 0 || i >= t.size() || !t[i].isSpace())
        return 1;
    return i;
}

// Where a later word of the entry begins with the folded search, or -1;
// *fim where the search ends in it.
qsizetype palavraQueComeca(const QString &t, const QString &buscaDobrada, qsizetype *fim)
{
    for (qsizetype i = inicioDasPalavras(t); i < t.size(); ++i) {
        if (!t[i].isLetterOrNumber() || (i > 0 && t[i - 1].isLetterOrNumber()))
            continue;
        if (const qsizetype f = fimDoComeco(t, i, buscaDobrada); f >= 0) {
            *fim = f;
            return i;
        }
    }
    return -1;
}

// A key that types a character into a search: printable, not a blank.
bool digitavel(const QString &texto)
{
    return !texto.isEmpty() && texto.at(0).isPrint() && !texto.at(0).isSpace();
}
} // namespace

int procuraPeloNome(const QStringList &textos, const QString &busca, int inicio, int *onde, int *fim)
{
    const int n = int(textos.size());
    if (n == 0 || busca.isEmpty() || !busca.at(0).isLetter())
        return -1;
    inicio = ((inicio % n) + n) % n;
    const QString b = dobrado(busca);
    for (int j = 0; j < n; ++j) {
        const int i = (inicio + j) % n;
        qsizetype f = 0;
        if (const qsizetype p = palavraQueComeca(textos[i], b, &f); p >= 0) {
            if (onde)
                *onde = int(p);
            if (fim)
                *fim = int(f);
            return i;
        }
    }
    return -1;
}

int procuraEntrada(const QStringList &textos, const QString &busca, int inicio, int *onde, int *fim)
{
    const int n = int(textos.size());
    if (n == 0 || busca.isEmpty())
        return -1;
    inicio = ((inicio % n) + n) % n;
    const QString b = dobrado(busca);
    for (int j = 0; j < n; ++j) {
        const int i = (inicio + j) % n;
        if (const qsizetype f = fimDoComeco(textos[i], 0, b); f >= 0) {
            if (onde)
                *onde = 0;
            if (fim)
                *fim = int(f);
            return i;
        }
    }
    return procuraPeloNome(textos, busca, inicio, onde, fim);
}

LookupCombo::LookupCombo(Tipo tipo, QWidget *parent) : QComboBox(parent), m_tipo(tipo)
{
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(12);
    if (tipo == Digitavel) {
        setEditable(true);
        // QCompleter matches differently; the type-ahead is ours.
        setCompleter(nullptr);
        QPalette p = palette();
        p.setColor(QPalette::Base, QColor::fromRgb(kCorDigitavel));
        setPalette(p);
        db::liga(lineEdit(), &QLineEdit::textEdited, this, &LookupCombo::textoEditado);
        // What the program writes into the list (a fill, a row shown, a
        // choice made by the mouse) ends the search under way.
        db::liga(lineEdit(), &QLineEdit::textChanged, this, [this] {
            if (!m_teclaEmCurso)
                ++m_mudancas;
        });
    }
    // Keys typed while the list is open reach its view.
    view()->installEventFilter(this);
    db::liga(this, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_teclaEmCurso)
            ++m_mudancas;
        marca(false);
    });
}

LookupCombo::LookupCombo(const QString &nome, Tipo tipo, QWidget *parent) : LookupCombo(tipo, parent)
{
    setObjectName(nome);
}

void LookupCombo::preenche(db::Connection &cn, const QString &sql, bool comBranco, const db::Params &params,
                           const TextoEntrada &texto)
{
    Entradas e;
    try {
        e = le(cn, sql, comBranco, params, texto);
    } catch (...) {
        // Never the entries of an earlier fill (another parent's, say).
        aplica(Entradas{comBranco, {}, {}});
        throw;
    }
    aplica(e);
}

LookupCombo::Entradas LookupCombo::le(db::Connection &cn, const QString &sql, bool comBranco,
                                      const db::Params &params, const TextoEntrada &texto)
{
    Entradas e;
    e.comBranco = comBranco;
    db::Statement st = cn.query(sql, params);
    while (st.next()) {
        e.textos << (texto ? texto(st) : st.text(1));
        e.codigos << st.int64(0);
    }
    return e;
}

void LookupCombo::aplica(const Entradas &e)
{
    const QSignalBlocker bloqueio(this);
    clear();
    if (e.comBranco)
        addItem(QString()); // no item data: the blank entry is no code, not code 0
    for (qsizetype i = 0; i < e.textos.size(); ++i)
        addItem(e.textos.at(i), e.codigos.at(i));
    setCurrentIndex(-1);
    if (isEditable())
        setEditText(QString());
    ++m_mudancas;
}

void LookupCombo::voltaPara(std::optional<qint64> codigo)
{
    int i = -1;
    for (int k = 0; codigo && k < count() && i < 0; ++k)
        if (itemData(k).isValid() && itemData(k).toLongLong() == *codigo)
            i = k;
    const QSignalBlocker bloqueio(this);
    setCurrentIndex(i);
    if (isEditable())
        setEditText(i >= 0 ? itemText(i) : QString());
    ++m_mudancas;
}

bool LookupCombo::escolhido() const
{
    return currentIndex() >= 0 && currentData().isValid();
}

qint64 LookupCombo::codigo() const
{
    return escolhido() ? currentData().toLongLong() : 0;
}

db::Value LookupCombo::valor() const
{
    return escolhido() ? db::Value(currentData().toLongLong()) : db::Value();
}

void LookupCombo::textoEditado()
{
    // Editing the text by hand leaves no current entry; the selection
    // reaction does not run, and the typed text stays.
    if (currentIndex() < 0)
        return;
    QLineEdit *le = lineEdit();
    const QString t = le->text();
    const int cursor = le->cursorPosition();
    {
        const QSignalBlocker bloqueio(this);
        setCurrentIndex(-1);
    }
    le->setText(t);
    le->setCursorPosition(cursor);
}

QStringList LookupCombo::textos() const
{
    QStringList t;
    t.reserve(count());
    for (int i = 0; i < count(); ++i)
        t << itemText(i);
    return t;
}

bool LookupCombo::completa(int k)
{
    if (m_tipo != Digitavel)
        return false;
    // Above 127 only a letter: any other character acts as in a plain
    // editable combo.
    if (k > 127 ? !QChar(char16_t(k)).isLetter() : (k < 32 && k != 13))
        return false;
    const QScopedValueRollback emCurso(m_teclaEmCurso, true);
    QLineEdit *le = lineEdit();
    const QString texto = le->text();
    const bool enter = k == 13;
    // The program changed the list since the last key: a new search, over
    // whatever the list shows.
    const bool nova = m_mudancas != m_mudancasDaBusca;
    if (nova) {
        m_nome.clear();
        m_semAchar.clear();
        m_buscando = false;
    }
    const auto fim = qScopeGuard([this] { m_mudancasDaBusca = m_mudancas; });
    // A text that found nothing goes on finding nothing; the list stays as
    // it was before it.
    if (!m_semAchar.isEmpty()) {
        hidePopup();
        if (!enter)
            m_semAchar += QChar(char16_t(k));
        return true;
    }
    // Still on the entry a typed name chose: the name goes on.
    const bool noNome = !nova && !m_nome.isEmpty() && texto == m_textoDoNome && currentIndex() >= 0
                        && le->hasSelectedText() && le->selectionEnd() == texto.size();
    if (noNome && enter) {
        hidePopup();
        le->selectAll();
        return true;
    }
    QString busca;
    if (nova)
        busca = enter ? texto : QString(QChar(char16_t(k)));
    else if (noNome)
        busca = m_nome + QChar(char16_t(k));
    else if (!le->hasSelectedText())
        busca = texto + QChar(enter ? u'\r' : char16_t(k));
    else if (enter)
        busca = texto.left(le->selectionStart());
    else
        busca = texto.left(le->selectionStart()) + QChar(char16_t(k));
    // The first key of a text: what the list was before it.
    if (!enter && (!m_buscando || busca.size() == 1)) {
        m_antes = {currentIndex(), texto};
        m_buscando = true;
    }
    hidePopup();
    buscaDigitada(busca, enter);
    return true;
}

bool LookupCombo::buscaDigitada(const QString &busca, bool enter)
{
    QLineEdit *le = lineEdit();
    // From the second entry to the end, then the first one last.
    int onde = 0, fim = 0;
    const int achado = procuraEntrada(textos(), busca, 1, &onde, &fim);
    if (achado < 0) {
        if (enter)
            return false; // Enter on a text that is no entry: nothing chosen, nothing marked
        volta();
        m_semAchar = busca;
        m_nome.clear();
        marca(true);
        return false;
    }
    m_semAchar.clear();
    setCurrentIndex(achado);
    if (currentIndex() != achado)
        return true; // its reaction put the choice back (a read given up): the key is spent
    const QString inteiro = itemText(achado);
    if (le->text() != inteiro)
        le->setText(inteiro);
    if (enter)
        le->selectAll();
    else
        le->setSelection(fim, inteiro.size() - fim);
    if (onde > 0) {
        m_nome = busca;
        m_textoDoNome = inteiro;
    } else {
        m_nome.clear();
    }
    marca(false);
    return true;
}

bool LookupCombo::encurtaBusca()
{
    if (m_semAchar.isEmpty() || m_mudancas != m_mudancasDaBusca)
        return false;
    const QScopedValueRollback emCurso(m_teclaEmCurso, true);
    const auto fim = qScopeGuard([this] { m_mudancasDaBusca = m_mudancas; });
    const QString busca = m_semAchar.chopped(1);
    m_semAchar.clear();
    if (busca.isEmpty()) {
        marca(false); // nothing typed is left
        return true;
    }
    buscaDigitada(busca, false);
    return true;
}

void LookupCombo::volta()
{
    if (isEditable()) {
        if (currentIndex() != m_antes.indice)
            setCurrentIndex(m_antes.indice);
        QLineEdit *le = lineEdit();
        const QString texto = m_antes.indice >= 0 && currentIndex() == m_antes.indice ? itemText(m_antes.indice)
                                                                                       : m_antes.texto;
        if (le->text() != texto)
            le->setText(texto);
        le->setCursorPosition(texto.size());
        return;
    }
    if (view()->isVisible()) {
        view()->setCurrentIndex(m_antes.indice >= 0 ? model()->index(m_antes.indice, modelColumn(), rootModelIndex())
                                                    : QModelIndex());
        return;
    }
    if (currentIndex() == m_antes.indice)
        return;
    setCurrentIndex(m_antes.indice);
    if (currentIndex() == m_antes.indice && m_antes.indice >= 0) {
        emit activated(m_antes.indice);
        emit textActivated(itemText(m_antes.indice));
    }
}

bool LookupCombo::procuraNaLista(const QString &texto)
{
    // Keys within the keyboard interval make one search, as Qt's own; a
    // blank opens the list unless a search is under way.
    const bool continua = m_ultimaTecla.isValid() && m_ultimaTecla.elapsed() < QApplication::keyboardInputInterval()
                          && !m_buscaLista.isEmpty();
    if (!digitavel(texto) && !(continua && texto == QStringLiteral(" ")))
        return false;
    const bool aberta = view()->isVisible();
    const int atual = aberta ? view()->currentIndex().row() : currentIndex();
    if (!continua) {
        m_antes = {atual, QString()};
        m_semAchar.clear();
    }
    m_buscaLista = continua ? m_buscaLista + texto : texto;
    m_ultimaTecla.start();
    // A text that found nothing goes on finding nothing.
    if (!m_semAchar.isEmpty()) {
        m_semAchar = m_buscaLista;
        return true;
    }
    // The same letter again goes on to the next entry with it.
    const bool mesmaLetra = m_buscaLista.size() > 1 && m_buscaLista.count(m_buscaLista.back()) == m_buscaLista.size();
    const QString busca = mesmaLetra ? m_buscaLista.left(1) : m_buscaLista;
    const int inicio = atual < 0 ? 0 : (m_buscaLista.size() == 1 || mesmaLetra ? atual + 1 : atual);
    const int achado = procuraEntrada(textos(), busca, inicio);
    if (achado < 0) {
        // Back to the entry before the text, marked.
        volta();
        m_semAchar = m_buscaLista;
        marca(true);
        return true;
    }
    marca(false);
    if (aberta) {
        view()->setCurrentIndex(model()->index(achado, modelColumn(), rootModelIndex()));
    } else if (achado != currentIndex()) {
        setCurrentIndex(achado);
        if (currentIndex() != achado)
            return true; // put back by its reaction: nothing was chosen
        emit activated(achado);
        emit textActivated(itemText(achado));
    }
    return true;
}

void LookupCombo::marca(bool semEntrada)
{
    if (semEntrada == m_semEntrada)
        return;
    m_semEntrada = semEntrada;
    if (semEntrada) {
        // One beep as the mark comes; the colour stays while keys go on missing.
        QApplication::beep();
        m_paletaPropria = testAttribute(Qt::WA_SetPalette);
        m_paletaAntes = palette();
        QPalette p = m_paletaAntes;
        for (QPalette::ColorRole r : {QPalette::Base, QPalette::Button, QPalette::Window})
            p.setColor(r, QColor::fromRgb(kCorSemEntrada));
        setPalette(p);
    } else {
        // An inherited palette is inherited again.
        setPalette(m_paletaPropria ? m_paletaAntes : QPalette());
    }
}

void LookupCombo::keyPressEvent(QKeyEvent *e)
{
    if (!(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        int k = 0;
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
            k = 13;
        else if (e->text().size() == 1)
            k = e->text().at(0).unicode();
        if (m_tipo == Digitavel ? completa(k) : procuraNaLista(e->text())) {
            e->accept();
            return;
        }
        if (m_tipo == Digitavel && e->key() == Qt::Key_Backspace && encurtaBusca()) {
            e->accept();
            return;
        }
    }
    if (m_tipo != Digitavel) {
        QComboBox::keyPressEvent(e);
        return;
    }
    // The user's own edit of the text (Backspace, Delete, the arrows) is
    // part of the typing: the next key goes on from it, not from a text that
    // found nothing.
    const bool edicao = e->key() == Qt::Key_Left || e->key() == Qt::Key_Right || e->key() == Qt::Key_Home
                        || e->key() == Qt::Key_End || e->key() == Qt::Key_Delete || e->key() == Qt::Key_Backspace
                        || ((e->modifiers() & Qt::ControlModifier) && !e->text().isEmpty());
    if (edicao) {
        m_semAchar.clear();
        m_buscando = false;
    }
    const bool emDia = m_mudancas == m_mudancasDaBusca;
    {
        const QScopedValueRollback emCurso(m_teclaEmCurso, true);
        QComboBox::keyPressEvent(e);
    }
    if (emDia)
        m_mudancasDaBusca = m_mudancas;
}

void LookupCombo::inputMethodEvent(QInputMethodEvent *e)
{
    // A composed letter ("´" then "e") reaches the search as one key.
    if (m_tipo == Digitavel && e->preeditString().isEmpty() && e->commitString().size() == 1
        && completa(e->commitString().at(0).unicode())) {
        e->accept();
        return;
    }
    QComboBox::inputMethodEvent(e);
}

bool LookupCombo::eventFilter(QObject *alvo, QEvent *e)
{
    if (m_tipo == Lista && alvo == view() && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (!(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && procuraNaLista(k->text()))
            return true;
    }
    return QComboBox::eventFilter(alvo, e);
}

void LookupCombo::focusOutEvent(QFocusEvent *e)
{
    QComboBox::focusOutEvent(e);
    // Not when the list's own drop-down takes the keyboard.
    if (!view()->isVisible()) {
        marca(false);
        m_semAchar.clear();
        m_nome.clear();
        m_buscando = false;
    }
}

void LookupCombo::focusInEvent(QFocusEvent *e)
{
    QComboBox::focusInEvent(e);
    if (m_tipo == Digitavel)
        lineEdit()->selectAll();
}
