#pragma once
// A photomicrograph (or another illustration) of the open thin section: its
// type, the name of a picture of the program's fotos/ folder and a legend.
// The window lists fotos/ by its own path and shows the chosen picture; it
// stores the bare file name and never copies, moves, deletes or overwrites a
// file, nor changes the process's current folder. Only rows of the open
// section are shown and changed.

#include "FichaMicroscopia.h"

class QLabel;
class QLineEdit;
class QListWidget;

class frmMicro_Ilustracao : public EditorDoHubT<frmMicro_Ilustracao> {
    Q_OBJECT
public:
    frmMicro_Ilustracao();

    LookupCombo *cbIlustracao;
    QListWidget *FileList;
    QLineEdit *txtLegenda;
    QLabel *picIlustracao;

    // Whether the list shows every file of fotos/ (after "&Novo" or
    // "&Alterar") rather than its JPEG pictures only.
    bool listaTodos() const { return m_todos; }
    // The file chosen (selected) in the list; "" without one.
    QString arquivoEscolhido() const;

    void Alterar() override;

    static const QString kArquivoObrigatorio;

protected:
    bool verificaRegistro() override;
    void aoNovo() override;
    void aoMostrar() override;

private:
    // Lists fotos/ again under the current pattern; nothing chosen after it.
    void listaFotos();
    // Shows the picture of that name of fotos/, or a note saying why not.
    void mostraFoto(const QString &nome);
    void nota(const QString &texto);
    void escolheNenhum();

    bool m_todos = false;
};
