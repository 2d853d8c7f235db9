#pragma once
// Illustrations of the current outcrop: the list (frmIlustracoes) and the
// record window (frmIncluir_Ilustracao), modal over the list. Photos are
// kept in the program's fotos/ folder; a row stores the bare file name.

#include "FilhosAfloramento.h"
#include "ListWindow.h"
#include "NavegadorFotos.h"
#include "RecordWindow.h"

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

    // The save; the photo's copy it made under its own name goes with it,
    // named in fotos/ only inside its transaction (a give-up, a refusal or a
    // failure leaves no file, and never removes one).
    bool Confirmar() override;

protected:
    bool verificaRegistro() override;
    void gravaExtra(db::Connection &cn, bool inclusao, qint64 chave) override;
    void aoMostrar() override;
    void aoHabilitar(bool navegar) override;
    void aposApagar() override;
    void aoFicarSemRegistro() override;

private:
    QString m_nomeGravar; // the name in fotos/ the save stores
    fotos::FotoTrazida m_foto; // the photo of the save under way
};

class frmIlustracoes : public ListaDoAfloramento {
    Q_OBJECT
public:
    frmIlustracoes();
};

// The outcrop window's "&Ilustrações".
void abreIlustracoes();
