#pragma once
// The rock list of an outcrop: opens the rock record for a new rock or for
// the rock double-clicked, modeless with the list hidden.

#include "ListWindow.h"

class frmRochas : public ListWindow {
    Q_OBJECT
public:
    frmRochas();
    QLineEdit *txtCodBrelvo, *txtToponimia;

    // The outcrop window's "&Rochas": the list of the current outcrop shown,
    // the outcrop window hidden.
    static void abre();
};
