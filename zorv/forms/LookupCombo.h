#pragma once
// Lookup combo: entries show a description and carry the lookup's code as
// item data. A drop-down list (Lista) or an editable combo with our own
// type-ahead (Digitavel, light cyan): typing selects the first entry that
// begins with the typed text and highlights the completed part.
// Both kinds match a typed text case and accents aside ("superintendencia"
// finds "Superintendência"), at the entry's start or, for a text that
// begins with a letter, at any later word ("horizonte" finds "Belo
// Horizonte"; in lists whose entries begin with a code, "210  Quartzito
// ...", "1 - SAD-69", the name's words). A typed text that finds no entry
// puts the list back as it was before that text was typed (never a
// half-match that looks chosen) and marks it (light red, and a beep as the
// mark comes) until the keyboard leaves it, another entry is chosen or a
// key finds one; the keys that follow go on with the text that found
// nothing. In the type-ahead, a key after the program changed the list
// (a mode switch's fill, a row shown) starts a new search: it replaces
// what the list shows.

#include "db/Database.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QPalette>
#include <QStringList>
#include <functional>
#include <optional>

// Where a typed text finds its entry among these texts, searching from
// `inicio` to the end and round to the one before it: the first text that
// begins with it; failing that, when it begins with a letter, the first with
// a later word beginning with it (after the code, in a text that begins
// with one: digits, then blanks). Case and accents aside both ways. -1 when
// none; *onde takes where the match begins in the text, *fim where the
// typed part ends in it.
int procuraEntrada(const QStringList &textos, const QString &busca, int inicio, int *onde = nullptr,
                   int *fim = nullptr);
// Only the second way: the later words.
int procuraPeloNome(const QStringList &textos, const QString &busca, int inicio, int *onde = nullptr,
                    int *fim = nullptr);

class LookupCombo : public QComboBox {
    Q_OBJECT
public:
    enum Tipo { Lista, Digitavel };
    explicit LookupCombo(Tipo tipo = Lista, QWidget *parent = nullptr);
    explicit LookupCombo(const QString &nome, Tipo tipo = Lista, QWidget *parent = nullptr);

    Tipo tipo() const { return m_tipo; }

    // Fills from a SELECT of (code, description, ...); an optional lookup
    // first gets a blank entry without item data. No entry is current after it
    // and no selection reaction runs. Throws on a failure, the list then
    // empty (its blank entry only). A text builder may compose the entry's
    // text from the row.
    using TextoEntrada = std::function<QString(const db::Statement &)>;
    void preenche(db::Connection &cn, const QString &sql, bool comBranco,
                  const db::Params &params = {}, const TextoEntrada &texto = {});
    // The same in two halves, for a step that reads first and shows after:
    // le runs the SELECT and touches no widget; aplica fills the list from
    // what was read and runs no statement. A failed read changes nothing.
    struct Entradas {
        bool comBranco = false;
        QStringList textos;
        QList<qint64> codigos;
    };
    static Entradas le(db::Connection &cn, const QString &sql, bool comBranco, const db::Params &params = {},
                       const TextoEntrada &texto = {});
    void aplica(const Entradas &e);

    // The choice put back on the entry of that code (nullopt: no entry),
    // without the reactions to a choice: a reaction whose read was given up
    // leaves the list as it stood before it.
    void voltaPara(std::optional<qint64> codigo);

    // Whether a listed entry is current. Every listed code is a choice, 0
    // included (BB_SUREG 0 is a real unit); no entry and the blank entry are
    // not.
    bool escolhido() const;
    // The current entry's code; 0 also for no entry or the blank entry, so
    // ask escolhido() before taking 0 as a code.
    qint64 codigo() const;
    // The code as a statement value: NULL for no entry or the blank entry.
    db::Value valor() const;

    // The type-ahead step for one key (code 32 and above, or 13 for Enter);
    // public so that windows can reuse it. Returns false when the key is not
    // one it handles.
    bool completa(int k);

    // Whether the last key typed found no entry (the list shows it).
    bool semCorrespondencia() const { return m_semEntrada; }

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void inputMethodEvent(QInputMethodEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    bool eventFilter(QObject *alvo, QEvent *e) override;

private:
    void textoEditado();
    // The drop-down list's search for a typed text; false when the key is
    // not one it takes (Qt's own handling then).
    bool procuraNaLista(const QString &texto);
    // The type-ahead's search for a text: the entry found chosen, or the
    // list put back and marked. False when nothing was found.
    bool buscaDigitada(const QString &busca, bool enter);
    // Backspace while a typed text finds nothing: that text one shorter.
    bool encurtaBusca();
    // The list as it was before the text that found nothing, with the
    // reactions of a choice.
    void volta();
    void marca(bool semEntrada);
    QStringList textos() const;
    Tipo m_tipo;
    // The list's typed search and when its last key came.
    QString m_buscaLista;
    QElapsedTimer m_ultimaTecla;
    // The type-ahead's name search: what was typed and the entry's text it
    // selected, while that text stands unchanged.
    QString m_nome, m_textoDoNome;
    // The list before the search under way: its entry and (type-ahead) its
    // text.
    struct Antes {
        int indice = -1;
        QString texto;
    } m_antes;
    // The typed text that found nothing, while the keys go on.
    QString m_semAchar;
    // A typed search under way in the type-ahead (m_antes is its start).
    bool m_buscando = false;
    // The type-ahead's changes: counted when they come from anywhere but the
    // user's keys; the count the last key left. A key meeting another count
    // starts a new search.
    quint64 m_mudancas = 0, m_mudancasDaBusca = 0;
    bool m_teclaEmCurso = false;
    bool m_semEntrada = false;
    bool m_paletaPropria = false;
    QPalette m_paletaAntes;
};

// Background of editable lookups (the type-ahead ones).
inline constexpr unsigned kCorDigitavel = 0xC0FFFF;
// Background of a lookup whose typed key found no entry.
inline constexpr unsigned kCorSemEntrada = 0xFF9A9A;
