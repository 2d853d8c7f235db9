#pragma once
// One grade of a production: the contained metal, its grade and the
// contained quantity, each with its unit. A new grade belongs to the
// production the production window shows.

#include "EditoresTeor.h"

class frmProd_Teor : public EditorTeorT<frmProd_Teor> {
    Q_OBJECT
public:
    frmProd_Teor();
};
