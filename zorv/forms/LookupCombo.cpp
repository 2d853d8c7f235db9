#include "LookupCombo.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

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
        connect(lineEdit(), &QLineEdit::textEdited, this, &LookupCombo::textoEditado);
    }
}

LookupCombo::LookupCombo(const QString &nome, Tipo tipo, QWidget *parent) : LookupCombo(tipo, parent)
{
    setObjectName(nome);
}

void LookupCombo::preenche(db::Connection &cn, const QString &sql, bool comBranco, const db::Params &params,
                           const TextoEntrada &texto)
{
    const QSignalBlocker bloqueio(this);
    clear();
    struct Fim {
        LookupCombo *c;
        ~Fim()
        {
            c->setCurrentIndex(-1);
            if (c->isEditable())
                c->setEditText(QString());
        }
    } fim{this};
    if (comBranco)
        addItem(QString()); // no item data: the blank entry is no code, not code 0
    db::Statement st = cn.query(sql, params);
    while (st.next())
        addItem(texto ? texto(st) : st.text(1), st.int64(0));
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

bool LookupCombo::completa(int k)
{
    if (m_tipo != Digitavel || ((k < 32 || k > 127) && k != 13))
        return false;
    QLineEdit *le = lineEdit();
    const QString texto = le->text();
    const bool enter = k == 13;
    QString busca;
    if (!le->hasSelectedText())
        busca = texto + QChar(enter ? u'\r' : char16_t(k));
    else if (enter)
        busca = texto.left(le->selectionStart());
    else
        busca = texto.left(le->selectionStart()) + QChar(char16_t(k));

    hidePopup();
    // From the second entry to the end, then the first one last.
    int achado = -1;
    if (!busca.isEmpty()) {
        const int n = count();
        for (int j = 1; j <= n && achado < 0; ++j) {
            const int i = j % n;
            if (itemText(i).startsWith(busca, Qt::CaseInsensitive))
                achado = i;
        }
    }
    if (achado >= 0) {
        setCurrentIndex(achado);
        const QString inteiro = itemText(achado);
        if (le->text() != inteiro)
            le->setText(inteiro);
        if (enter)
            le->selectAll();
        else
            le->setSelection(busca.size(), inteiro.size() - busca.size());
    }
    return true;
}

void LookupCombo::keyPressEvent(QKeyEvent *e)
{
    if (m_tipo == Digitavel && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        int k = 0;
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
            k = 13;
        else if (e->text().size() == 1)
            k = e->text().at(0).unicode();
        if (completa(k)) {
            e->accept();
            return;
        }
    }
    QComboBox::keyPressEvent(e);
}

void LookupCombo::focusInEvent(QFocusEvent *e)
{
    QComboBox::focusInEvent(e);
    if (m_tipo == Digitavel)
        lineEdit()->selectAll();
}
