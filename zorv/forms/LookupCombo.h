#pragma once
// Lookup combo: entries show a description and carry the lookup's code as
// item data. A drop-down list (Lista) or an editable combo with our own
// type-ahead (Digitavel, light cyan): typing selects the first entry that
// begins with the typed text and highlights the completed part.

#include "db/Database.h"

#include <QComboBox>
#include <functional>

class LookupCombo : public QComboBox {
    Q_OBJECT
public:
    enum Tipo { Lista, Digitavel };
    explicit LookupCombo(Tipo tipo = Lista, QWidget *parent = nullptr);
    explicit LookupCombo(const QString &nome, Tipo tipo = Lista, QWidget *parent = nullptr);

    Tipo tipo() const { return m_tipo; }

    // Fills from a SELECT of (code, description, ...); an optional lookup
    // first gets a blank entry without item data. No entry is current after it
    // and no selection reaction runs. Throws on a failure; entries added so
    // far stay. A text builder may compose the entry's text from the row.
    using TextoEntrada = std::function<QString(const db::Statement &)>;
    void preenche(db::Connection &cn, const QString &sql, bool comBranco,
                  const db::Params &params = {}, const TextoEntrada &texto = {});

    // Whether a listed entry is current. Every listed code is a choice, 0
    // included (BB_SUREG 0 is a real unit); no entry and the blank entry are
    // not.
    bool escolhido() const;
    // The current entry's code; 0 also for no entry or the blank entry, so
    // ask escolhido() before taking 0 as a code.
    qint64 codigo() const;
    // The code as a statement value: NULL for no entry or the blank entry.
    db::Value valor() const;

    // The type-ahead step for one key (code 32..127 or 13); public so that
    // windows can reuse it. Returns false when the key is not one it handles.
    bool completa(int k);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;

private:
    void textoEditado();
    Tipo m_tipo;
};

// Background of editable lookups (the type-ahead ones).
inline constexpr unsigned kCorDigitavel = 0xC0FFFF;
