#pragma once
// The microscopy hub of a thin section: twelve lists of what the microscope
// shows of the section shown in the thin-section register (classifications,
// minerals, textures, structures, hydrothermal alterations, deformational
// structures, siliciclastic sediment, fragmentary matrix and cement,
// fragment grains and clasts, photomicrographs, petrogenesis,
// metamorphism), each with its editor. The classifications are always
// usable; the other eleven lists only while the section is classified or its
// section type is 3, read once per fill.

#include "HubWindow.h"

class frmMicro_Complementos : public HubWindow {
    Q_OBJECT
public:
    frmMicro_Complementos();
    // Opens the hub modally over the thin-section register.
    static void abre();

    void PREENCHE_GRID() override;

    // The lists in their fill order (the classifications last).
    enum ListaHub {
        FragGrao, Texturas, Estruturas, Deformacao, Alteracoes, Petrogenese, Minerais, Ilustracoes, Metamorfismo,
        Sedimento, FragMatriz, Classificacao
    };
    // The gate's answer of the last fill.
    bool listasAbertas() const { return m_abertas; }

protected:
    qint64 chaveDono() const override;
    void aoCarregar() override;

private:
    bool m_abertas = false;
};
