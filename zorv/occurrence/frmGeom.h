#pragma once
// Ore bodies of a resource: the list (frmGeom) and the record window beside
// it (frmIncluir_Geom).

#include "ListaRecurso.h"
#include "ListasRecurso.h"

class frmIncluir_Geom : public RecordWindowT<frmIncluir_Geom, RegistroListaRecurso> {
    Q_OBJECT
public:
    frmIncluir_Geom();
    QLineEdit *txtCodGeom, *txtNomCorpo, *txtComprim, *txtEspess, *txtArea, *txtProfun, *txtCapeam, *txtAzimute,
        *txtAngulo, *txtRelacao;

protected:
    void aoMostrar() override;

private:
    struct Medida {
        QLineEdit *caixa;
        QString coluna;
    };
    QList<Medida> m_medidas;
};

class frmGeom : public ListaRecurso {
    Q_OBJECT
public:
    frmGeom();
    void PREENCHE_GRID() override;
    // The resource window's "&Geometria".
    static void abre();
};
