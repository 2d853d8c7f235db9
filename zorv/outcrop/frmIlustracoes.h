#pragma once
// Illustrations of the current outcrop: the list (frmIlustracoes) and the
// record window (frmIncluir_Ilustracao), modal over the list. Photos are
// kept in the program's fotos/ folder; a row stores the bare file name.

#include "FilhosAfloramento.h"
#include "ListWindow.h"
#include "RecordWindow.h"

class NavegadorFotos;
class QLabel;
class QPlainTextEdit;

class frmIncluir_Ilustracao : public RecordWindowT<frmIncluir_Ilustracao> {
    Q_OBJECT
public:
    frmIncluir_Ilustracao();
    QLineEdit *txtCod, *txtToponimia;
    LookupCombo *cbIlustracao;
    NavegadorFotos *navegador;
    QPlainTextEdit *txtLegenda;
    QLabel *picIlustracao;

    // The folder the file browser shows, kept across openings (a new
    // illustration starts where the last one was chosen; empty: the home
    // folder). A stored illustration is shown from fotos/.
    static inline QString pastaNavegacao;

    // Loads a picture into the preview, scaled to fit it; false (and a note
    // in the preview) when the file cannot be read as a picture.
    bool mostraPreview(const QString &caminho);
    void limpaPreview();

    // The save; a photo it copied into fotos/ goes again when no row was
    // written (the wait for another user given up, a refusal, a failure).
    bool Confirmar() override;

protected:
    bool verificaRegistro() override;
    void aoMostrar() override;
    void aoHabilitar(bool navegar) override;
    void aposApagar() override;
    void aoFicarSemRegistro() override;

private:
    QString m_nomeGravar; // the name in fotos/ the save stores
    QString m_fotoCopiada; // the file the save under way made in fotos/
};

class frmIlustracoes : public ListaDoAfloramento {
    Q_OBJECT
public:
    frmIlustracoes();
};

// The outcrop window's "&Ilustrações".
void abreIlustracoes();
