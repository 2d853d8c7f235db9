/*
 * Builds the still splash shown before the animated one. Its label takes the same geometry the
 * animated splash gives its animation and holds a drawn still of the waiting strip, with a fixed
 * status text raised above it.
 */
#include "frmSplash_Inicial.h"

#include "Montagem.h"

#include <QLabel>
#include <QPainter>

namespace {

// A still of the waiting strip: a track with its blocks at rest.
QPixmap desenhaEspera(int w, int h)
{
    QPixmap p(w, h);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(150, 95, 50), 1));
    g.setBrush(QColor(250, 238, 222));
    g.drawRoundedRect(QRectF(0.5, h * 0.25, w - 1, h * 0.5), h * 0.25, h * 0.25);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(176, 100, 50));
    // Each block is a square one third of the height, and the blocks start half a height in, 1.6
    // sides apart. At h = 30 the sides are 10, so the blocks start at x = 15, 31, 47, 63 and 79.
    const int lado = h / 3;
    for (int i = 0; i < 5; ++i)
        g.drawRoundedRect(QRectF(h * 0.5 + i * lado * 1.6, (h - lado) / 2.0, lado, lado), 3, 3);
    return p;
}

} // namespace

frmSplash_Inicial::frmSplash_Inicial() : BaseSplash(QStringLiteral("frmSplash_Inicial"))
{
    imgEspera = new QLabel(moldura);
    imgEspera->setObjectName(QStringLiteral("imgEspera"));
    imgEspera->setGeometry(tw(1800), tw(8205), tw(7695), tw(480));
    imgEspera->setPixmap(desenhaEspera(imgEspera->width(), imgEspera->height()));
    lblStatus->setText(QStringLiteral("Iniciando download dos arquivos ..."));
    lblStatus->raise();
}
