#pragma once
// A structure of the rock with its attitude: direction 0-360 and dip 0-90,
// whole numbers, and the dip's sense.

#include "EditoresRocha.h"

class frmRochas_EstruturasdaRocha : public EditorDoHubT<frmRochas_EstruturasdaRocha> {
    Q_OBJECT
public:
    frmRochas_EstruturasdaRocha();
    LookupCombo *cbEstrutura, *cbSentido;
    QLineEdit *TxtAngulo, *TxtMergulho;

    static inline const QString kMsgAngulo = QStringLiteral("ÂNGULO fora do intervalo.");
    static inline const QString kMsgMergulho = QStringLiteral("MERGULHO fora do intervalo.");

    // When a box loses the focus, and again at save: a number beyond the
    // range is refused (message, box emptied, focus back); a text that is
    // not a number is emptied silently (the save refuses it before).
    bool VALIDA_ANGULO();
    bool VALIDA_MERGULHO();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
};
