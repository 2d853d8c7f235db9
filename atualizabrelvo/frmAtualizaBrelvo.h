#pragma once
// The updater's only window: a fixed text, a progress bar and a status line.
// One timer tick after it is shown it runs the update once and then ends.

#include "Atualizador.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

class QLabel;
class QProgressBar;

class frmAtualizaBrelvo : public QWidget, public TelaAtualizacao {
    Q_OBJECT
public:
    // pastaPropria: the folder the updater runs from.
    explicit frmAtualizaBrelvo(const QString &pastaPropria, const OpcoesAtualizacao &opcoes = {});

    void Form_Load();
    // The run (Timer1's tick); emits terminou at its end.
    void Timer1_Timer();
    bool executando() const { return m_executando; }

    QLabel *Label1;
    QProgressBar *ProgressBar1;
    QLabel *lblStatus;
    QTimer Timer1;

    void iniciaArquivo(qint64 total) override;
    void progresso(qint64 recebidos, qint64 total) override;
    void processaEventos() override;

signals:
    void terminou(bool atualizado);

protected:
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    QString m_pastaPropria;
    OpcoesAtualizacao m_opcoes;
    bool m_executando = false;
    int m_escala = 1; // bytes per bar step, so a large file fits the bar
    QElapsedTimer m_ultimaPintura;
};
