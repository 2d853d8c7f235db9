#pragma once
// What both update splash windows share: borderless, centred, 11310 x 9120
// twips, a light peach frame with the banner, the large picture, the title
// and the status line under the place of the animation.

#include "Form.h"

#include <functional>

class QFrame;
class QLabel;

class BaseSplash : public Form {
    Q_OBJECT
public:
    QLabel *lblTitulo = nullptr;
    QLabel *lblStatus = nullptr;

    // Writes the status line and repaints.
    void escreveStatus(const QString &texto);
    // Follows every status line written on either splash (whoever watches
    // the start: tests).
    static inline std::function<void(const QString &)> acompanhaStatus;

protected:
    explicit BaseSplash(const QString &nome);
    // The frame every control stands on.
    QFrame *moldura = nullptr;
};

// Lets pending window events run (paint, the animation's timer) while the
// start blocks on a transfer; the user's input waits.
void repintaSplash();
