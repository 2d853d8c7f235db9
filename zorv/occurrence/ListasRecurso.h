#pragma once
// What the record windows beside a resource's lists share (ore bodies,
// gangue, metallogeny, processes): the resource key in txtCodRecMin, copied
// from the list (and again by "&Novo"), the row's own key below it, rows
// read and updated only within that resource, the window kept open and
// emptied after a delete, the list rebuilt when the window closes.

#include "RecordWindow.h"

#include <optional>

class QFormLayout;
struct RecusaEntrada;

class RegistroListaRecurso : public RecordWindow {
    Q_OBJECT
public:
    QLineEdit *txtCodRecMin;

protected:
    // `lista`: the list window's name (its txtCodRecMin, its grid rebuilt).
    RegistroListaRecurso(const QString &nome, qint64 &pk, int &acao, const QString &lista);

    // The shared choices; the window adds caption, table and key.
    Ficha fichaListaRecurso() const;
    // The row's key box under the resource box ("Cod Geometria:").
    QLineEdit *caixaChaveRegistro(const QString &nome, const QString &rotulo, int maximo = 0);
    // The resource the rows belong to: this window's box, else the list's,
    // else the resource on screen (the box is written only after the load).
    qint64 codRecurso() const;

    void aoNovo() override;
    // The row's resource into txtCodRecMin; windows that show more call it.
    void aoMostrar() override;

private:
    QString m_lista;
    QFormLayout *m_chaves;
};

// The check of one box: nothing refused passes; otherwise the message, the
// box emptied where the rule says, the focus to the box, false.
bool confereCaixa(QLineEdit *caixa, const std::optional<RecusaEntrada> &r);
