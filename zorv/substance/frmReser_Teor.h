#pragma once
// One grade of a reserve: the contained metal, its grade and the contained
// quantity, each with its unit. A new grade belongs to the reserve the
// reserve window shows.

#include "EditoresTeor.h"

class frmReser_Teor : public EditorTeorT<frmReser_Teor> {
    Q_OBJECT
public:
    frmReser_Teor();
    QLineEdit *txtCodTeorRes; // the grade's own key, under this window's name
};
