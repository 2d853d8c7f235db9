#pragma once
// An editor of a row owned by something (a rock, a substance, a thin section,
// a mineral), opened modally by a hub, which it refreshes when it unloads.
// The owner's key is read at each use and written into the row; one frame of
// inputs below the button bar; "&Confirmar" is cmdOK; after a delete the
// window stays open, emptied; lookup failures get the support report. A
// module says where its owner, hub and connection are in one declaration
// function; each editor declares only what is its own.

#include "RecordWindow.h"

class QFormLayout;
class QGridLayout;
class QLabel;

class EditorDoHub : public RecordWindow {
public:
    // How much of the table the editor reads: only the owner's rows (the
    // key must also carry the owner) or any row by its key.
    enum class Linhas { DoDono, TabelaToda };

    // Where the owner is and when its key is written.
    struct Dono {
        QString coluna;                   // the owner's key in the row
        std::function<db::Value()> valor; // read at each use; NULL: no owner
        // Written by every save, the update included; otherwise the editor
        // says so (gravaDono) and the update leaves it.
        bool emCadaGravacao = false;
    };

    struct Declaracao {
        // The editor's own.
        QString titulo;
        QString tipo;            // tool tips "Incluir nova <tipo>", ...; empty: plain tips
        bool feminino = true;
        QString quadro;          // the frame's title
        QString tabela;
        QString chave;
        Linhas linhas = Linhas::DoDono;
        QString fraseGravar = frase::execucao;
        bool limpaAoCarregar = true;
        bool apagarOculto = false; // "A&pagar" hidden in edit mode
        // The module's.
        Dono dono;
        QString hub;                       // the window name of the hub
        db::Connection *conexao = nullptr; // nullptr: the main database
        bool novoSoPorAtalho = false;      // see RecordWindow::Ficha
        bool tituloGrande = false;         // the frame's title in 12 points, the inputs in the window's font
        int larguraCombo = 4200;           // twips, the least width of the frame's combos
        bool larguraFixa = false;          // ... or their exact width
        // The frame's inputs in a grid of labels above them (grade(), par)
        // instead of label and input rows (quadro()).
        bool emGrade = false;
        // The record window's remaining choices where an editor departs from
        // the above (its own delete question, save button...), applied last.
        std::function<void(RecordWindow::Ficha &)> ficha;
    };

    // A lookup: its table, code and text columns.
    struct Fonte {
        QString tabela, codigo, texto;
    };

    // The one lookup entry of a row, as a family's table declares it
    // (entradaUnica).
    struct Entrada {
        QString combo, rotulo;
        LookupCombo::Tipo tipo = LookupCombo::Digitavel;
        QString coluna;
        Fonte fonte;
        bool focoNaEntrada = false;
        int larguraRotulo = 0; // twips from the label's left to the combo's; 0: as the frame lays it
    };

    // A blank or typed-but-unknown entry of a one-entry editor.
    static inline const QString kEmBranco = QStringLiteral("Não é possível gravar item em branco.");
    // A list button pressed before the row is stored.
    static inline const QString kSemAmostra = QStringLiteral("Não há amostra selecionada.");

    // The owner's key as the editor writes it.
    db::Value dono() const;

protected:
    EditorDoHub(const QString &nome, qint64 &pk, int &acao, const Declaracao &d);

    // The frame below the button bar: its rows, or its grid (emGrade).
    QFormLayout *quadro() const { return m_quadro; }
    QGridLayout *grade() const { return m_grade; }
    // A label in the editor's input font.
    QLabel *rotuloDe(const QString &texto);
    // A combo in its row of the frame (screen order), at the editors' width
    // unless one is given; in a grid the editor places it.
    LookupCombo *novoCombo(const QString &nome, const QString &rotulo, LookupCombo::Tipo tipo, int larguraTwips = 0);
    // The combo bound to its column (check order), filled from the lookup
    // sorted as a Brazilian reader expects; an optional one (branco) starts
    // with a blank entry.
    Campo &lookupDe(LookupCombo *c, const QString &coluna, const Fonte &fonte, bool branco = false);
    // Both at once, where the screen and the checks go the same way.
    Campo &combo(LookupCombo *&c, const QString &nome, const QString &rotulo, LookupCombo::Tipo tipo,
                 const QString &coluna, const Fonte &fonte, bool branco = false);
    // The one lookup entry of a row: no blank, no typed text that is no
    // entry (kEmBranco; the focus stays, or goes to the combo).
    LookupCombo *entradaUnica(const QString &nome, const QString &rotulo, LookupCombo::Tipo tipo,
                              const QString &coluna, const Fonte &fonte, bool focoNaEntrada = false);
    LookupCombo *entrada(const Entrada &e);
    // The owner's key, written by the insert and, where asked, by the update
    // (for owners the module leaves to each editor).
    void gravaDono(bool tambemNaAlteracao = false);
    // Inside the save (confereGravados): the owner the row is written under,
    // as confirmed (the declared owner, or the owner's field as the save
    // writes it).
    db::Value donoDaGravacao(db::Connection &cn) const;
    // A button of a list that belongs to the stored row: without one,
    // kSemAmostra and nothing opens.
    QPushButton *botaoDoRegistro(const QString &nome, const QString &texto, const QString &dica, bool tambemEmEdicao,
                                 std::function<void()> abre);

    QFormLayout *m_quadro = nullptr;
    QGridLayout *m_grade = nullptr;

private:
    Dono m_dono;
    Campo *m_campoDono = nullptr; // gravaDono's
    int m_largura;
    bool m_larguraFixa;
    bool m_fonteDaJanela;
};

template <class D> class EditorDoHubT : public RecordWindowT<D, EditorDoHub> {
protected:
    EditorDoHubT(const QString &nome, const EditorDoHub::Declaracao &d) : RecordWindowT<D, EditorDoHub>(nome, d) {}
};
