#pragma once
// Key filter of a number box: the characters it takes, "." turned into ","
// where asked, and whether Backspace and Enter reach it. Every other key
// shows "Valor inválido" (title "Atenção") and is dropped. The Delete key
// and the caret keys always act as usual.

#include <QObject>
#include <QString>

class QLineEdit;

struct RegraTeclas {
    QString aceitos;            // characters that reach the box
    bool pontoVirgula = false;  // "." reaches the box as ","
    bool retrocesso = false;    // Backspace reaches the box
    bool enter = false;         // Enter reaches the box
};

class FiltroNumerico : public QObject {
    Q_OBJECT
public:
    // Installs itself on the box, which owns it.
    FiltroNumerico(QLineEdit *caixa, const RegraTeclas &regra);
    const RegraTeclas &regra() const { return m_regra; }

protected:
    bool eventFilter(QObject *alvo, QEvent *evento) override;

private:
    bool recusa();
    QLineEdit *m_caixa;
    RegraTeclas m_regra;
};
