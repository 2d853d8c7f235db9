/*
 * The updater's window, implementing TelaAtualizacao. The constructor builds the label, progress
 * bar and status line. Form_Load centres the window and starts Timer1; its first tick runs
 * executaAtualizacao synchronously inside the event loop. Progress calls repaint through
 * processEvents, and m_executando blocks closing, Escape and a second run while the update works.
 */
#include "frmAtualizaBrelvo.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>
#include <limits>

frmAtualizaBrelvo::frmAtualizaBrelvo(const QString &pastaPropria, const OpcoesAtualizacao &opcoes)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_pastaPropria(pastaPropria), m_opcoes(opcoes)
{
    setObjectName(QStringLiteral("frmAtualizaBrelvo"));
    setWindowTitle(QStringLiteral("Brelvo Update"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(8);
    Label1 = new QLabel(QStringLiteral("Aguarde a atualização"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    lblStatus = new QLabel(QStringLiteral("status"), this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    layout->addWidget(Label1);
    layout->addWidget(ProgressBar1);
    layout->addWidget(lblStatus);
    setFixedSize(380, 110);
    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer1.setInterval(800);
    connect(&Timer1, &QTimer::timeout, this, &frmAtualizaBrelvo::Timer1_Timer);
}

void frmAtualizaBrelvo::Form_Load()
{
    if (const QScreen *tela = QGuiApplication::primaryScreen()) {
        const QRect r = tela->availableGeometry();
        // Centred horizontally and placed a third of the way down the available area.
        move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 3);
    }
    lblStatus->setText(QString());
    Timer1.start();
}

void frmAtualizaBrelvo::Timer1_Timer()
{
    // Stopped at once so the 800 ms timer fires only one run; m_executando also guards a direct
    // second call.
    Timer1.stop();
    if (m_executando)
        return;
    m_executando = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = executaAtualizacao(m_pastaPropria, *this, m_opcoes);
    QApplication::restoreOverrideCursor();
    m_executando = false;
    emit terminou(ok);
}

void frmAtualizaBrelvo::iniciaArquivo(qint64 total)
{
    lblStatus->setText(QString());
    m_escala = 1;
    // Keeps the bar's range within int: for example, 3 GiB (3221225472 bytes) exceeds 2147483647,
    // so the scale becomes 1024 and the range becomes 3145728.
    while (total / m_escala > std::numeric_limits<int>::max())
        m_escala *= 1024;
    ProgressBar1->setRange(0, static_cast<int>(total / m_escala));
    ProgressBar1->setValue(0);
    m_ultimaPintura.invalidate();
    processaEventos();
}

void frmAtualizaBrelvo::progresso(qint64 recebidos, qint64 total)
{
    // qMin keeps the bar from going past its range when more bytes are reported than expected.
    ProgressBar1->setValue(static_cast<int>(qMin(recebidos, total) / m_escala));
    lblStatus->setText(textoStatus(recebidos, total));
    // Every notification updates the texts; the screen is repainted at
    // most every 40 ms, which the eye cannot tell from every packet.
    if (!m_ultimaPintura.isValid() || m_ultimaPintura.elapsed() >= 40 || recebidos >= total) {
        m_ultimaPintura.start();
        processaEventos();
    }
}

void frmAtualizaBrelvo::processaEventos() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void frmAtualizaBrelvo::closeEvent(QCloseEvent *e)
{
    // No closing while files are being replaced.
    if (m_executando)
        e->ignore();
    else
        QWidget::closeEvent(e);
}

void frmAtualizaBrelvo::keyPressEvent(QKeyEvent *e)
{
    // Escape is swallowed only while the run is working.
    if (m_executando && e->key() == Qt::Key_Escape)
        return;
    QWidget::keyPressEvent(e);
}
