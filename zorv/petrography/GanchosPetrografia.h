#pragma once
// What the petrography windows offer the microscopy module: the thin section
// the thin-section register shows, and the opener of its microscopy hub.
// The microscopy module registers the opener at start; an opener not
// registered means the module is not part of this build.

#include <QString>
#include <functional>

// The thin section on screen in the thin-section register.
struct LaminaAtual {
    qint64 cod = 0;         // COD_LAMINA; 0 when no stored section is shown
    qint64 amostra = 0;     // COD_AMOSTRA, the registered sample
    QString numeroCampo;    // positions 1-14 of the field number, without the letter
    QString tipoSecao;      // the section-type code shown, as text ("" for none)
    QString numeroCompleto; // the whole field number shown, its letter included ("2401-MC-R-0013-A")
};

struct GanchosPetrografia {
    // "&Descrição Microscopica": the microscopy hub of the current thin
    // section, modal over the thin-section register.
    std::function<void()> abreMicroscopia;
    // Filled by the thin-section register while it is loaded.
    std::function<LaminaAtual()> laminaAtual;
};

GanchosPetrografia &ganchosPetrografia();
