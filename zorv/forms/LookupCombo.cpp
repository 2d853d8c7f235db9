#include "LookupCombo.h"
#include "db/Borda.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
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

// Where the name begins after the entry's leading code (digits, then at
// least one blank), or -1 for an entry without one.
qsizetype inicioDoNome(const QString &t)
{
    qsizetype i = 0;
    while (i < t.size() && t[i].isDigit())
        ++i;
    if (i == 0 || i >= t.size() || !t[i].isSpace())
        return -1;
    return i;
}

// Where a word of the entry's name begins with the folded search, or -1.
qsizetype palavraQueComeca(const QString &t, const QString &buscaDobrada)
{
    const qsizetype nome = inicioDoNome(t);
    if (nome < 0)
        return -1;
    for (qsizetype i = nome; i < t.size(); ++i) {
        if (!t[i].isLetterOrNumber() || (i > nome && t[i - 1].isLetterOrNumber()))
            continue;
        if (dobrado(t.mid(i)).startsWith(buscaDobrada))
            return i;
    }
    return -1;
}

// A key that types a character into a search: printable, not a blank.
bool digitavel(const QString &texto)
{
    return !texto.isEmpty() && texto.at(0).isPrint() && !texto.at(0).isSpace();
}
} // namespace

int procuraPeloNome(const QStringList &textos, const QString &busca, int inicio, int *onde)
{
    const int n = int(textos.size());
    if (n == 0 || busca.isEmpty() || !busca.at(0).isLetter())
        return -1;
    inicio = ((inicio % n) + n) % n;
    const QString b = dobrado(busca);
    for (int j = 0; j < n; ++j) {
        const int i = (inicio + j) % n;
        if (const qsizetype p = palavraQueComeca(textos[i], b); p >= 0) {
            if (onde)
                *onde = int(p);
            return i;
        }
    }
    return -1;
}

int procuraEntrada(const QStringList &textos, const QString &busca, int inicio, int *onde)
{
    const int n = int(textos.size());
    if (n == 0 || busca.isEmpty())
        return -1;
    inicio = ((inicio % n) + n) % n;
    for (int j = 0; j < n; ++j) {
        const int i = (inicio + j) % n;
        if (textos[i].startsWith(busca, Qt::CaseInsensitive)) {
            if (onde)
                *onde = 0;
            return i;
        }
    }
    return procuraPeloNome(textos, busca, inicio, onde);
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
    }
    // Keys typed while the list is open reach its view.
    view()->installEventFilter(this);
    db::liga(this, &QComboBox::currentIndexChanged, this, [this] { marca(false); });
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
    // Above 127 only a letter that continues a name: any other character
    // (and a letter that finds no name) acts as in a plain editable combo.
    const bool soNome = k > 127;
    if (soNome ? !QChar(char16_t(k)).isLetter() : (k < 32 && k != 13))
        return false;
    QLineEdit *le = lineEdit();
    const QString texto = le->text();
    const bool enter = k == 13;
    // Still on the entry a typed name chose: the name goes on.
    const bool noNome = !m_nome.isEmpty() && texto == m_textoDoNome && currentIndex() >= 0
                        && le->hasSelectedText() && le->selectionEnd() == texto.size();
    if (noNome && enter) {
        hidePopup();
        le->selectAll();
        return true;
    }
    QString busca;
    if (noNome)
        busca = m_nome + QChar(char16_t(k));
    else if (!le->hasSelectedText())
        busca = texto + QChar(enter ? u'\r' : char16_t(k));
    else if (enter)
        busca = texto.left(le->selectionStart());
    else
        busca = texto.left(le->selectionStart()) + QChar(char16_t(k));

    // From the second entry to the end, then the first one last.
    int onde = 0;
    const QStringList t = textos();
    const int achado = soNome ? procuraPeloNome(t, busca, 1, &onde) : procuraEntrada(t, busca, 1, &onde);
    if (soNome && achado < 0)
        return false;
    hidePopup();
    if (achado >= 0) {
        setCurrentIndex(achado);
        if (currentIndex() != achado)
            return true; // its reaction put the choice back (a read given up): the key is spent
        const QString inteiro = itemText(achado);
        if (le->text() != inteiro)
            le->setText(inteiro);
        if (enter)
            le->selectAll();
        else
            le->setSelection(onde + busca.size(), inteiro.size() - onde - busca.size());
        if (onde > 0) {
            m_nome = busca;
            m_textoDoNome = inteiro;
        } else {
            m_nome.clear();
        }
        marca(false);
    } else if (!enter) {
        marca(true); // the character is dropped: say so
    }
    return true;
}

bool LookupCombo::procuraNaLista(const QString &texto)
{
    // Keys within the keyboard interval make one search, as Qt's own; a
    // blank opens the list unless a search is under way.
    const bool continua = m_ultimaTecla.isValid() && m_ultimaTecla.elapsed() < QApplication::keyboardInputInterval()
                          && !m_buscaLista.isEmpty();
    if (!digitavel(texto) && !(continua && texto == QStringLiteral(" ")))
        return false;
    m_buscaLista = continua ? m_buscaLista + texto : texto;
    m_ultimaTecla.start();
    // The same letter again goes on to the next entry with it.
    const bool mesmaLetra = m_buscaLista.size() > 1 && m_buscaLista.count(m_buscaLista.back()) == m_buscaLista.size();
    const QString busca = mesmaLetra ? m_buscaLista.left(1) : m_buscaLista;
    const bool aberta = view()->isVisible();
    const int atual = aberta ? view()->currentIndex().row() : currentIndex();
    const int inicio = atual < 0 ? 0 : (m_buscaLista.size() == 1 || mesmaLetra ? atual + 1 : atual);
    const int achado = procuraEntrada(textos(), busca, inicio);
    if (achado < 0) {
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
    }
    QComboBox::keyPressEvent(e);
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
    if (!view()->isVisible())
        marca(false);
}

void LookupCombo::focusInEvent(QFocusEvent *e)
{
    QComboBox::focusInEvent(e);
    if (m_tipo == Digitavel)
        lineEdit()->selectAll();
}
