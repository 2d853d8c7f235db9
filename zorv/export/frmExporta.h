#pragma once
// The export window: the user ticks which of the eight queries to write into
// the query database for GIS (bd/Consultas.db) and starts the export. Modal
// over the main window; holds no data of its own.

#include "ConsultasExportacao.h"
#include "Form.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QMovie;
class QPushButton;

class frmExporta : public Form {
    Q_OBJECT
public:
    frmExporta();

    // Shows the window modally above dono (the main window).
    static void abre(QWidget *dono);

    QWidget *picButtons;
    QPushButton *cmdExporta;
    QPushButton *cmdSair;
    QLabel *QProGIF1;  // images/aguarde.gif
    QLabel *QProGIF2;  // images/waiting.gif
    QGroupBox *fraConsultas;
    QCheckBox *Check10;
    std::array<QCheckBox *, exportacao::kNumConsultas> chk;  // chk01 .. chk08

    // Writes the ticked queries into the query database; throws on failure,
    // leaving the file as it was.
    void EXPORTA_CONSULTAS();
    void cmdExporta_Click();
    void cmdSair_Click();

    bool exportando() const { return m_exportando; }
    QMovie *animacao(int i) const { return i == 1 ? m_gif1 : m_gif2; }

    static inline const QString kCaption = QStringLiteral("Exporta");
    static inline const QString kMsgSelecione = QStringLiteral("Por favor selecione pelo menos uma consulta!");
    static inline const QString kMsgSucesso = QStringLiteral("Os dados foram exportados com sucesso!");
    // After the damaged file's own box (the export is all or nothing): the
    // ticked queries, one title a line.
    static inline const QString kMsgNaoExportadas = QStringLiteral(
        "Os dados não foram exportados, porque um banco de dados que as consultas leem está danificado. "
        "Consultas não exportadas:\n\n%1");

    // Every query reads the outcrops of the main database: damage met in
    // another file (a query's own source) leaves the window open.
    const db::Connection *banco() const override;

protected:
    void Form_Load() override;
    bool podeDescarregar() override { return !m_exportando; }
    void showEvent(QShowEvent *e) override;

private:
    void Check10_Click(bool marcado);
    void mostraAnimacoes(bool mostra);
    void repinta();
    QMovie *m_gif1 = nullptr;
    QMovie *m_gif2 = nullptr;
    bool m_exportando = false;
};
