#pragma once
// The outcrop window's frame "  Posição em Coordenadas  " and its rules: the
// field number's box (its check on saving), and the position: a changed coordinate has no sheet
// until the lookup runs; leaving a coordinate box, or ticking "Norte?",
// looks the sheet up at the user's scale (a position outside every sheet is
// refused and its box emptied); the save's presence and range checks of the
// coordinates. The sheet found, or stored with the row shown, is kept here.

#include "FolhaCartografica.h"

#include <QObject>
#include <QString>
#include <functional>

class LookupCombo;
class QCheckBox;
class QGroupBox;
class QLineEdit;

class CoordenadasAfloramento : public QObject {
public:
    // The frame built in the window, this a child of it; `prefixo` gives the
    // field number's prefix ("AR-").
    CoordenadasAfloramento(QWidget *janela, std::function<QString()> prefixo);

    QGroupBox *quadro;
    QLineEdit *txtCodBrelvo, *txtLatitude, *txtLongitude, *txtAltitude, *txtBaseCart;
    QCheckBox *chkHNorte;
    LookupCombo *cbDatum;

    // COD_FOLHA of the sheet found or stored; "" none.
    const QString &codFolha() const { return m_codFolha; }
    // Which coordinate the last check rejected.
    CoordenadaRejeitada rejeitada() const { return m_rejeitada; }
    // True while the window writes the boxes itself: no lookup then.
    bool silencio = false;

    // The sheet stored with the row shown (MOSTRA_FOLHA): its international
    // code in the box, which is then disabled. Read in a part of the step:
    // given up, the box stays empty.
    void mostraGravada(const QString &codFolha);
    // The rule of the focus and click handlers; `latitude` says which box
    // is emptied when no sheet holds the position. The sheet is read in a
    // part of the step: given up, the position has no sheet (the box
    // empty) until the lookup runs again, and nothing else changes.
    void regraFolha(bool latitude);
    // Range check of the whole degrees; shows its message when one is rejected.
    CoordenadaRejeitada VerifCoord(int varint, int varintlon);
    // The save's checks of the number (padded first: prefix, four digits,
    // optional letter) and of the coordinates (both present, then the
    // range); message and focus on a refusal.
    bool confereNumero();
    bool confere();

protected:
    bool eventFilter(QObject *alvo, QEvent *evento) override;

private:
    QString m_codFolha;
    CoordenadaRejeitada m_rejeitada = CoordenadaRejeitada::Nenhuma;
};
